// Aligning and spacing the selection, and rectangular and circular arrays of it.
#include <algorithm>

#include "rs_constants.h"
#include "rs_entity.h"
#include "rs_entitycontainer.h"
#include "rs_math.h"
#include "rs_modification.h"

namespace {
// How far an entity with the box lo..hi moves to line up on the box min..max by an align code.
RS_Vector modificationAlignOffset(int code, const RS_Vector& min, const RS_Vector& max, const RS_Vector& lo,
                                  const RS_Vector& hi)
{
    // Only the edge or centre named by the code is matched, so the other axis stays at 0. With a
    // box from y 0 to 10, an entity from y 2 to 4 moves by 10 - 4 = 6 for code 1, by 5 - 3 = 2 for
    // code 2 and by 0 - 2 = -2 for code 3.
    switch (code) {
    case 1:
        return RS_Vector(0.0, max.y - hi.y);
    case 2:
        return RS_Vector(0.0, (min.y + max.y) / 2.0 - (lo.y + hi.y) / 2.0);
    case 3:
        return RS_Vector(0.0, min.y - lo.y);
    case 4:
        return RS_Vector(min.x - lo.x, 0.0);
    case 5:
        return RS_Vector((min.x + max.x) / 2.0 - (lo.x + hi.x) / 2.0, 0.0);
    case 6:
        return RS_Vector(max.x - hi.x, 0.0);
    default:
        return RS_Vector(0.0, 0.0);
    }
}
} // namespace

// The clones are lined up on their own common box, which is taken once before the first one moves,
// so the target edge stays fixed while they shift. The originals are not touched until
// commitMoved, which drops the clones when no offset reached the tolerance.
bool RS_Modification::align(RS_AlignData& data)
{
    std::vector<RS_Entity*> list = clonesOf(selectedEntities(), data);
    RS_Vector min;
    RS_Vector max;
    bool moved = false;
    if (boxOf(list, min, max)) {
        for (RS_Entity* e : list) {
            const RS_Vector offset = modificationAlignOffset(data.alignCode, min, max, e->getMin(), e->getMax());
            moved = moved || offset.squared() >= RS_Const::SquaredTolerance;
            e->move(offset);
        }
    }
    return commitMoved(list, data, moved);
}

bool RS_Modification::space(RS_SpaceData& data)
{
    std::vector<RS_Entity*> list = clonesOf(selectedEntities(), data);
    RS_Vector min;
    RS_Vector max;
    const bool horizontal = data.spaceType == RS2::SpaceHorizontal;
    bool moved = false;
    // Every step goes through here, so that an arrangement that moves nothing is known.
    const auto moveBy = [&moved](RS_Entity* e, const RS_Vector& offset) {
        moved = moved || offset.squared() >= RS_Const::SquaredTolerance;
        e->move(offset);
    };
    // The size test counts clones, so extra copies of a source are spaced as entities of their
    // own. When the test fails nothing moves, and commitMoved still decides whether copies or
    // active flags leave something to commit.
    if ((horizontal || data.spaceType == RS2::SpaceVertical) && boxOf(list, min, max) && list.size() >= 2) {
        // Sorted apart from the list, which keeps the cloning order for the commit.
        std::vector<RS_Entity*> sorted = list;
        std::sort(sorted.begin(), sorted.end(),
                  horizontal ? RS_EntityContainer::compareByMinX : RS_EntityContainer::compareByMinY);
        const auto along = [horizontal](const RS_Vector& v) { return horizontal ? v.x : v.y; };
        const auto shift = [horizontal](double d) { return horizontal ? RS_Vector(d, 0.0) : RS_Vector(0.0, d); };
        if (sorted.size() == 2) {
            // Two entities: the second is placed against the first.
            moveBy(sorted.back(), shift(along(sorted.front()->getMax()) - along(sorted.back()->getMin())));
        } else {
            double widths = 0.0;
            for (const RS_Entity* e : sorted) {
                widths += along(e->getSize());
            }
            // At least three entities get here, so the divisor is 2 or more. Spans 0..2, 3..5 and
            // 8..10 give (10 - 0 - 6) / 2 = 2; the gap turns negative, and neighbours overlap
            // evenly, when the widths add up to more than the box.
            const double gap = (along(max) - along(min) - widths) / static_cast<double>(sorted.size() - 1);
            double acc = 0.0;
            for (RS_Entity* e : sorted) {
                const double width = along(e->getSize());
                // acc is the distance from the box's start to this entity's new start. In the
                // example above it runs 0, 4, 8, so only the middle entity moves, by 0 - 3 + 4 =
                // 1.
                moveBy(e, shift(along(min) - along(e->getMin()) + acc));
                acc += gap + width;
            }
        }
    }
    return commitMoved(list, data, moved);
}

// Here copies only decides whether the sources are replaced or kept; rows and columns set the
// number of clones.
bool RS_Modification::array(RS_ArrayData& data)
{
    const std::vector<RS_Entity*> sources = selectedEntities();
    RS_Vector min;
    RS_Vector max;
    std::vector<RS_Entity*> list;
    if (boxOf(sources, min, max)) {
        const RS_Vector size = max - min;
        for (int i = 0; i < data.columns; ++i) {
            for (int j = 0; j < data.rows; ++j) {
                // The step is the size of the whole selection plus the gap: a width of 10 and a
                // columnGap of 2 put columns at 0, 12 and 24. Cell 0, 0 has no offset and lies on
                // the sources.
                const RS_Vector offset((size.x + data.columnGap) * i, (size.y + data.rowGap) * j);
                for (RS_Entity* e : sources) {
                    // Every copy is a new object of the drawing, also the one that takes the source's place.
                    RS_Entity* clone = e->cloneAsNew();
                    clone->move(offset);
                    finishClone(clone, data);
                    list.push_back(clone);
                }
            }
        }
    }
    commit(list, data.copies == 0);
    return true;
}

bool RS_Modification::arryCircular(RS_ArrayCircularData& data)
{
    const std::vector<RS_Entity*> sources = selectedEntities();
    std::vector<RS_Entity*> list;
    // count may be fractional: 2.5 gives the three passes 0, 1 and 2. The test for an empty
    // selection spares a loop that would clone nothing.
    for (long long i = 0; !sources.empty() && data.count > static_cast<double>(i); ++i) {
        // Each angle is worked out from i and not added up, so rounding errors do not accumulate.
        // A start of 30 and a step of 45 give 30, 75 and 120 degrees.
        const double angle = RS_Math::deg2rad(data.startAngle + static_cast<double>(i) * data.angleStep);
        for (RS_Entity* e : sources) {
            RS_Entity* clone = e->cloneAsNew();
            clone->rotate(data.center, angle);
            finishClone(clone, data);
            list.push_back(clone);
        }
    }
    commit(list, data.copies == 0);
    return true;
}
