// Tests of the entity container: ownership, borders, iteration, queries, selection, transforms and large lists.
#include <algorithm>
#include <random>
#include <set>
#include <thread>

#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include "../geometry/test_canvas_doubles.h"
#include "../geometry/test_entity_doubles.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entityservices.h"
#include "rs_graphic.h"
#include "rs_information.h"
#include "rs_layer.h"
#include "rs_line.h"

namespace {

// Segment crossing of two lines, standing in for the intersection queries built later.
RS_VectorSolutions containerTestIntersection(const RS_Entity* e1, const RS_Entity* e2, bool onEntities)
{
    // Only a pair of plain lines is worked out; a null entity or another type gives an empty
    // solution list, so a container with mixed children simply gets no crossing from those pairs.
    if (e1 == nullptr || e2 == nullptr || e1->rtti() != RS2::EntityLine || e2->rtti() != RS2::EntityLine) {
        return RS_VectorSolutions();
    }
    // Both lines are written as a start plus a multiple of a direction, p + t*r and q + u*s, which
    // turns the crossing into two unknowns solved with cross products.
    const RS_Vector p = e1->getStartpoint();
    const RS_Vector r = e1->getEndpoint() - p;
    const RS_Vector q = e2->getStartpoint();
    const RS_Vector s = e2->getEndpoint() - q;
    const double denom = r.x * s.y - r.y * s.x;
    // The cross product of the directions is zero for parallel lines, and also for a line of no
    // length, so this test comes before the divisions. Overlapping lines count as having no
    // crossing too.
    if (std::fabs(denom) < 1e-12) {
        return RS_VectorSolutions();
    }
    const RS_Vector qp = q - p;
    // For (0,0)-(10,10) and (0,10)-(10,0), r is (10,10), s is (10,-10) and denom is -200. With qp
    // at (0,10) both t and u become -100 / -200 = 0.5, and p + r * 0.5 is (5,5).
    const double t = (qp.x * s.y - qp.y * s.x) / denom;
    const double u = (qp.x * r.y - qp.y * r.x) / denom;
    // Parameters from 0 to 1 lie on the segments. The small margin keeps lines that just touch at
    // an end from losing their crossing to rounding; with onEntities false the lines count as
    // endless and this check is skipped.
    if (onEntities && (t < -1e-10 || t > 1 + 1e-10 || u < -1e-10 || u > 1 + 1e-10)) {
        return RS_VectorSolutions();
    }
    return RS_VectorSolutions({p + r * t});
}

} // namespace

// Lines cross through a stand-in intersection query while a test runs; the temporary lines are the real ones.
class EntityContainerTest : public ::testing::Test {
protected:
    // The services are registered before the intersection function is set, so the test's own
    // function is the one in force whatever registration installs.
    void SetUp() override
    {
        RS_Information::registerServices();
        RS_EntityServices::setIntersection(&containerTestIntersection);
        RS_EntityContainer::isAutoUpdateBorders();
        // The flag is static and so shared by all containers. A test that left it off would upset
        // the border checks of the tests after it, so that is caught here before any container is
        // built.
        ASSERT_TRUE(RS_EntityContainer::isAutoUpdateBorders());
    }
    // The function pointer outlives the fixture, so it is cleared here; SetUp installs it afresh
    // for the next test.
    void TearDown() override { RS_EntityServices::setIntersection(nullptr); }

    // Builds the line with its parent and appends it to that parent as well. The returned pointer
    // is only borrowed when the parent owns its children; with a non-owning parent the test has to
    // delete the line itself.
    static RS_Line* line(RS_EntityContainer* parent, double x1, double y1, double x2, double y2)
    {
        auto* l = new RS_Line(parent, RS_Vector(x1, y1), RS_Vector(x2, y2));
        parent->addEntity(l);
        return l;
    }
};

TEST_F(EntityContainerTest, AddingNothingChangesNothing)
{
    RS_EntityContainer c(nullptr, true);
    c.addEntity(nullptr);
    c.insertEntity(0, nullptr);
    c.prependEntity(nullptr);
    EXPECT_EQ(c.count(), 0u);
    EXPECT_TRUE(c.isEmpty());
    // Removing the last child of an empty container has to be harmless, and both ends of the list
    // then read as null.
    c.pop_back();
    EXPECT_EQ(c.first(), nullptr);
    EXPECT_EQ(c.last(), nullptr);
}

TEST_F(EntityContainerTest, BordersGrowWithChildrenAndCollapseWhenEmpty)
{
    RS_EntityContainer c(nullptr, true);
    line(&c, 0, 0, 10, 5);
    EXPECT_EQ(c.getMin(), RS_Vector(0, 0));
    EXPECT_EQ(c.getMax(), RS_Vector(10, 5));
    c.addEntity(new RS_EntityContainer(&c, true)); // an empty child container changes nothing
    EXPECT_EQ(c.getMax(), RS_Vector(10, 5));

    // An empty container ends with both corners at (0,0) once its borders are calculated, which
    // differs from the state clear() leaves, checked in StateAndUpdatesReachTheChildren.
    RS_EntityContainer empty(nullptr, true);
    empty.calculateBorders();
    EXPECT_EQ(empty.getMin(), RS_Vector(0, 0));
    EXPECT_EQ(empty.getMax(), RS_Vector(0, 0));

    RS_EntityContainer hidden(nullptr, true);
    // The line is hidden only after it was added, when the borders had already grown to it, so the
    // recalculation has to drop it again and not merely skip an addition.
    line(&hidden, 3, 3, 4, 4)->setVisible(false);
    hidden.calculateBorders();
    EXPECT_EQ(hidden.getMin(), RS_Vector(0, 0));
    EXPECT_EQ(hidden.getMax(), RS_Vector(0, 0));
    // The forced form counts hidden children too.
    hidden.forcedCalculateBorders();
    EXPECT_EQ(hidden.getMax(), RS_Vector(4, 4));
}

TEST_F(EntityContainerTest, RemoveEntityOwnershipAndBorders)
{
    // The counter is declared before the containers so that it still exists when the owning one is
    // destroyed and its remaining segment reports its deletion.
    int deleted = 0;
    RS_EntityContainer owning(nullptr, true);
    RS_EntityContainer sharing(nullptr, false);
    auto* a = new StubSegment(&owning, RS_Vector(0, 0), RS_Vector(1, 1));
    auto* b = new StubSegment(&owning, RS_Vector(5, 5), RS_Vector(8, 9));
    a->deletions = &deleted;
    b->deletions = &deleted;
    owning.addEntity(a);
    owning.addEntity(b);
    // The same two segments sit in both lists, but only the first list may free them. The sharing
    // list is declared later and so is destroyed first, while the segments still exist.
    sharing.addEntity(a);
    sharing.addEntity(b);

    // Removal from the non-owning list drops the entry without deleting the segment, so a stays
    // usable through the owning list.
    EXPECT_TRUE(sharing.removeEntity(a));
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(sharing.count(), 1u);

    // Not a child: false, yet the borders are recalculated (the hidden child drops out).
    b->setVisible(false);
    StubSegment stranger(nullptr, RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_FALSE(owning.removeEntity(&stranger));
    // With b at (5,5)-(8,9) hidden, only a at (0,0)-(1,1) still counts, so the maximum falls from
    // (8,9) to (1,1) although nothing was removed.
    EXPECT_EQ(owning.getMax(), RS_Vector(1, 1));

    EXPECT_TRUE(owning.removeEntity(a));
    // Here the owner does free the segment, and the count of one shows that the earlier removal
    // from the sharing list had not.
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(owning.removeEntity(a));
    EXPECT_EQ(owning.count(), 1u);
    EXPECT_EQ(owning.entityAt(0), b);
}

TEST_F(EntityContainerTest, IndexAccessAndFindEntity)
{
    RS_EntityContainer c(nullptr, true);
    RS_Line* l0 = line(&c, 0, 0, 1, 0);
    RS_Line* l1 = line(&c, 1, 0, 2, 0);
    RS_Line* l2 = line(&c, 2, 0, 3, 0);
    // An index below zero or equal to the count gives null, so callers can step off either end
    // without checking the range first.
    EXPECT_EQ(c.entityAt(-1), nullptr);
    EXPECT_EQ(c.entityAt(static_cast<int>(c.count())), nullptr);
    EXPECT_EQ(c.entityAt(1), l1);
    RS_Line stranger(RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_EQ(c.findEntity(&stranger), -1);
    // findEntity moves the iteration to its result.
    EXPECT_EQ(c.findEntity(l1), 1);
    // After the lookup found index 1, the next step gives index 2. Code that calls findEntity in
    // the middle of a walk over the same container therefore loses its place.
    EXPECT_EQ(c.nextEntity(), l2);
    EXPECT_EQ(c.findEntity(l0), 0);
    EXPECT_EQ(c.nextEntity(), l1);
}

TEST_F(EntityContainerTest, ResolvingIterationEntersChildContainers)
{
    RS_EntityContainer c(nullptr, true);
    // The empty group comes first on purpose. The walks below take null as the end, so an
    // iteration that answered null for a container without children would stop before reaching the
    // others.
    auto* emptyGroup = new StubContainer(&c, RS2::EntityGroup);
    c.addEntity(emptyGroup);
    auto* insert = new StubContainer(&c, RS2::EntityInsert);
    c.addEntity(insert);
    RS_Line* inner1 = line(insert, 0, 0, 1, 1);
    RS_Line* inner2 = line(insert, 1, 1, 2, 2);
    auto* text = new StubContainer(&c, RS2::EntityText);
    c.addEntity(text);
    RS_Line* glyph = line(text, 5, 5, 6, 6);
    RS_Line* last = line(&c, 9, 9, 10, 10);

    // The position is kept inside the container and not in the loop, so each walk has to finish,
    // or be given up, before another starts on the same container.
    auto walk = [&](RS2::ResolveLevel level) {
        std::vector<RS_Entity*> seen;
        for (RS_Entity* e = c.firstEntity(level); e != nullptr; e = c.nextEntity(level)) {
            seen.push_back(e);
        }
        return seen;
    };
    auto walkBack = [&](RS2::ResolveLevel level) {
        std::vector<RS_Entity*> seen;
        for (RS_Entity* e = c.lastEntity(level); e != nullptr; e = c.prevEntity(level)) {
            seen.push_back(e);
        }
        return seen;
    };

    EXPECT_EQ(walk(RS2::ResolveNone), (std::vector<RS_Entity*>{emptyGroup, insert, text, last}));
    EXPECT_EQ(walk(RS2::ResolveAll), (std::vector<RS_Entity*>{inner1, inner2, glyph, last}));
    // The insert is handed out whole while the text is entered for its glyph line; the next check
    // swaps the two. The empty group appears in neither result, since it is entered and holds
    // nothing.
    EXPECT_EQ(walk(RS2::ResolveAllButInserts), (std::vector<RS_Entity*>{insert, glyph, last}));
    EXPECT_EQ(walk(RS2::ResolveAllButTexts), (std::vector<RS_Entity*>{inner1, inner2, text, last}));
    // Going backwards, a child container is entered at its last child, so inner2 comes before
    // inner1 and the result is the exact reverse of the forward walk.
    EXPECT_EQ(walkBack(RS2::ResolveAll), (std::vector<RS_Entity*>{last, glyph, inner2, inner1}));
    EXPECT_EQ(walkBack(RS2::ResolveNone), (std::vector<RS_Entity*>{last, text, insert, emptyGroup}));
    // A level the iteration does not handle gives null straight away, even though this container
    // has children.
    EXPECT_EQ(c.firstEntity(static_cast<RS2::ResolveLevel>(5)), nullptr);

    RS_EntityContainer empty(nullptr, true);
    empty.findEntity(&empty); // iteration index −1
    EXPECT_EQ(empty.lastEntity(), nullptr);
    EXPECT_EQ(empty.firstEntity(RS2::ResolveAll), nullptr);
}

TEST_F(EntityContainerTest, EveryCloneIsDeepAndOwnsItsCopies)
{
    // A non-owning scratch list: its clone must own what it copied, or the copies would be left to nobody.
    RS_EntityContainer c(nullptr, false);
    RS_Line* a = line(&c, 0, 0, 1, 0);
    RS_Line* temp = line(&c, 1, 0, 2, 0);
    // The flag alone decides that the clone leaves this line out, which is why the copy holds two
    // of the three children.
    temp->setFlag(RS2::FlagTemporary);
    auto* group = new StubContainer(nullptr, RS2::EntityGroup);
    c.addEntity(group);
    RS_Line* inner = line(group, 5, 5, 6, 6);

    std::unique_ptr<RS_EntityContainer> copy(static_cast<RS_EntityContainer*>(c.clone()));
    // The plain container keeps its id and UUID; its children's copies take new ids.
    EXPECT_EQ(copy->getId(), c.getId());
    EXPECT_EQ(copy->getUuid(), c.getUuid());
    EXPECT_TRUE(copy->isOwner());
    ASSERT_EQ(copy->count(), 2u); // the temporary child is not copied
    EXPECT_NE(copy->entityAt(0), a);
    EXPECT_NE(copy->entityAt(0)->getId(), a->getId());
    // A plain clone keeps each child's UUID although the id is new. Copies meant to live beside
    // their originals in one drawing need cloneAsNew() instead, as
    // CopiesAddedToADrawingHaveUniqueIdentifiers shows.
    EXPECT_EQ(copy->entityAt(0)->getUuid(), a->getUuid());
    // The copied child has to point at the copied container; a parent pointer left on c would
    // dangle once c is gone.
    EXPECT_EQ(copy->entityAt(0)->getParent(), copy.get());
    auto* groupCopy = static_cast<RS_EntityContainer*>(copy->entityAt(1));
    ASSERT_EQ(groupCopy->count(), 1u);
    // The group's own line is copied as well, so the clone and the original share no child at the
    // second level either.
    EXPECT_NE(groupCopy->entityAt(0), inner);

    // detach() on an owner replaces and frees its children; on a non-owner it leaves them to their owner.
    int deleted = 0; // outlives the container, whose copy reports its own deletion too
    RS_EntityContainer owning(nullptr, true);
    auto* counted = new StubSegment(&owning, RS_Vector(0, 0), RS_Vector(1, 0), RS2::EntityLine);
    counted->deletions = &deleted;
    owning.addEntity(counted);
    owning.detach();
    // Exactly one deletion has happened at this point: the original segment is freed, while its
    // copy, now the only child, is still alive.
    EXPECT_EQ(deleted, 1);
    ASSERT_EQ(owning.count(), 1u);
    EXPECT_NE(owning.entityAt(0), counted);

    // This list holds a, which c lists too. Detaching gives it a copy that it owns, so a itself
    // remains for the test to delete.
    RS_EntityContainer referring(nullptr, false);
    referring.addEntity(a);
    referring.detach();
    EXPECT_TRUE(referring.isOwner());
    EXPECT_NE(referring.entityAt(0), a);

    // c merely lists these three, so the test frees them, and only after the last check that reads
    // them.
    delete a;
    delete temp;
    delete group;
}

TEST_F(EntityContainerTest, ReparentReachesEveryDescendant)
{
    RS_EntityContainer top(nullptr, true);
    auto* group = new StubContainer(&top, RS2::EntityGroup);
    top.addEntity(group);
    auto* poly = new StubContainer(group, RS2::EntityPolyline);
    group->addEntity(poly);
    RS_Line* seg = line(poly, 0, 0, 1, 1);

    RS_EntityContainer other(nullptr, true);
    // Only parent pointers change: group stays in the child list of top, which still frees it, and
    // other gets no child.
    group->reparent(&other);
    EXPECT_EQ(group->getParent(), &other);
    // Every level gets the new parent itself, so poly points at other and no longer at the group
    // that contains it.
    EXPECT_EQ(poly->getParent(), &other);
    EXPECT_EQ(seg->getParent(), &other);

    // A cloned group's polyline segments have the new group as parent.
    std::unique_ptr<RS_Entity> clone(group->clone());
    auto* clonedPoly = static_cast<RS_EntityContainer*>(static_cast<RS_EntityContainer*>(clone.get())->entityAt(0));
    EXPECT_EQ(clonedPoly->getParent(), clone.get());
    // The same holds inside a clone: the segment's parent is the cloned group, not the cloned
    // polyline that lists it. Code climbing from a segment therefore skips the polyline.
    EXPECT_EQ(clonedPoly->entityAt(0)->getParent(), clone.get());
}

TEST_F(EntityContainerTest, NearestQueriesAndTheirTieRules)
{
    // The lines lie at y = 0 and y = 2, so (5,1) is exactly 1 from each and the tie rule decides.
    RS_EntityContainer c(nullptr, true);
    RS_Line* a = line(&c, 0, 0, 10, 0);
    RS_Line* b = line(&c, 0, 2, 10, 2);
    RS_Entity* hit = nullptr;
    // Equally far from both: the later child is reported.
    EXPECT_DOUBLE_EQ(c.getDistanceToPoint(RS_Vector(5, 1), &hit), 1.0);
    EXPECT_EQ(hit, b);

    RS_EntityContainer ends(nullptr, true);
    RS_Line* first = line(&ends, 0, 0, 1, 0);
    // This line runs from x = 3 back to x = 2, so its end at (2,0) is 0.5 from (1.5,0), just like
    // the end (1,0) of the first line. End points settle ties the other way round from the
    // distance query above.
    line(&ends, 3, 0, 2, 0);
    double d = 0.0;
    // Equally far from (1,0) and (2,0): the earlier child's end point.
    EXPECT_EQ(ends.getNearestEndpoint(RS_Vector(1.5, 0), &d), RS_Vector(1, 0));
    EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_EQ(ends.getNearestEndpoint(RS_Vector(1.5, 0), &d, &hit), RS_Vector(1, 0));
    EXPECT_EQ(hit, first);

    EXPECT_EQ(c.getNearestEntity(RS_Vector(5, -1), &d, RS2::ResolveNone), a);
    EXPECT_EQ(c.getNearestPointOnEntity(RS_Vector(5, -1)), RS_Vector(5, 0));
    // The centre of a line is its middle. From (4,3) the middle (5,2) is about 1.41 away and (5,0)
    // about 3.16, so the upper line wins.
    EXPECT_EQ(c.getNearestCenter(RS_Vector(4, 3), &d), RS_Vector(5, 2));
    EXPECT_EQ(c.getNearestMiddle(RS_Vector(4, 0.5), &d, 1), RS_Vector(5, 0));
    EXPECT_EQ(c.getNearestRef(RS_Vector(9, 2.5), &d), RS_Vector(10, 2));
    EXPECT_FALSE(c.getNearestSelectedRef(RS_Vector(9, 2.5), &d).valid);
    b->setSelected(true);
    // The closest reference point of all would be (0,0) on a, but a is not selected, so the answer
    // is (0,2) on b, which is farther away.
    EXPECT_EQ(c.getNearestSelectedRef(RS_Vector(1, 0.1), &d), RS_Vector(0, 2));

    // Nothing to find: invalid point, the "no distance" value.
    RS_EntityContainer empty(nullptr, true);
    // The distance is reset and hit still holds a line from above, so the checks prove that the
    // queries write both outputs even when they find nothing.
    d = 0.0;
    EXPECT_FALSE(empty.getNearestCenter(RS_Vector(0, 0), &d).valid);
    EXPECT_EQ(d, 1e10);
    EXPECT_EQ(empty.getDistanceToPoint(RS_Vector(0, 0), &hit), 1e10);
    EXPECT_EQ(hit, nullptr);

    // Crossing lines snap to their intersection.
    RS_EntityContainer cross(nullptr, true);
    line(&cross, 0, 0, 10, 10);
    line(&cross, 0, 10, 10, 0);
    EXPECT_EQ(cross.getNearestIntersection(RS_Vector(4, 5), &d), RS_Vector(5, 5));
}

TEST_F(EntityContainerTest, ChildrenOfTextsAndHatchesOfferNoSnapPoints)
{
    RS_EntityContainer c(nullptr, true);
    auto* text = new StubContainer(&c, RS2::EntityText);
    c.addEntity(text);
    line(text, 0, 0, 2, 0);
    double d = 0.0;
    // The query point lies exactly on the start of the text's line, so the invalid answer comes
    // from the container's type and not from distance.
    EXPECT_FALSE(text->getNearestEndpoint(RS_Vector(0, 0), &d).valid);
    EXPECT_FALSE(text->getNearestCenter(RS_Vector(0, 0), &d).valid);
    EXPECT_TRUE(text->ignoredOnModification());
    EXPECT_TRUE(text->ignoredSnap());
    EXPECT_FALSE(c.ignoredSnap());
}

TEST_F(EntityContainerTest, CountSelectedCountsNestedChildrenOfAnyType)
{
    RS_EntityContainer c(nullptr, true);
    line(&c, 0, 0, 1, 1)->setSelected(true);
    auto* group = new StubContainer(&c, RS2::EntityGroup);
    c.addEntity(group);
    group->addEntity(new StubSegment(group, RS_Vector(0, 0), RS_Vector(1, 0), RS2::EntityArc));
    group->addEntity(new StubSegment(group, RS_Vector(0, 0), RS_Vector(0, 1), RS2::EntityArc));
    // Selecting the group also selects the two arcs inside it, which the counts below rely on.
    group->setSelected(true);
    line(&c, 5, 5, 6, 6);

    // The type filter applies to direct children only: the selected line gives 1, the group fails
    // the filter, yet its two arcs still count, which makes 3.
    EXPECT_EQ(c.countSelected(true, {RS2::EntityLine}), 3u);
    // Without a type filter the group counts itself too: 1 line, 1 group and 2 arcs. The nested
    // children are counted even with the first argument false.
    EXPECT_EQ(c.countSelected(false, {}), 4u);
    EXPECT_EQ(c.countVisible(), 3u);
    // The deep count takes leaves and not the group that holds them, 2 lines and 2 arcs, while
    // countVisible() counts the 3 direct children.
    EXPECT_EQ(c.countDeep(), 4u);
}

TEST_F(EntityContainerTest, WindowSelectionInsideAndCrossing)
{
    RS_EntityContainer c(nullptr, true);
    RS_Line* inside = line(&c, 1, 1, 2, 2);
    RS_Line* crossing = line(&c, 5, 5, 15, 5);
    RS_Line* outside = line(&c, 20, 20, 30, 30);
    auto* group = new StubContainer(&c, RS2::EntityGroup);
    c.addEntity(group);
    line(group, 50, 50, 60, 60);
    line(group, 8, -5, 8, 5); // crosses the bottom side

    // The corners are given from upper right to lower left on purpose; the window must come out
    // the same in either order. The line from (5,5) to (15,5) leaves it at x = 10, so it is not
    // inside.
    c.selectWindow(RS_Vector(10, 10), RS_Vector(0, 0), true, false, false);
    EXPECT_TRUE(inside->isSelected());
    EXPECT_FALSE(crossing->isSelected());
    EXPECT_FALSE(group->isSelected());

    c.selectWindow(RS_Vector(0, 0), RS_Vector(10, 10), true, true, false);
    EXPECT_TRUE(crossing->isSelected());
    // A single child crossing the window selects the whole group, although its other line lies far
    // away at (50,50).
    EXPECT_TRUE(group->isSelected());
    EXPECT_FALSE(outside->isSelected());

    c.selectWindow(RS_Vector(0, 0), RS_Vector(10, 10), true, false, true);
    // With the last argument true, a line that was already selected loses its selection, even
    // though the first flag again asks for one.
    EXPECT_FALSE(inside->isSelected());
}

TEST_F(EntityContainerTest, TransformationsReachEveryChild)
{
    RS_EntityContainer c(nullptr, true);
    RS_Line* l = line(&c, 1, 1, 3, 1);
    // The line becomes (2,3)-(4,3), and the container's borders have to follow without a separate
    // call to recalculate them.
    c.move(RS_Vector(1, 2));
    EXPECT_EQ(l->getStartpoint(), RS_Vector(2, 3));
    EXPECT_EQ(c.getMin(), RS_Vector(2, 3));

    // The zero factor in x would flatten the line to a single point. The whole scaling is refused,
    // not just the x part.
    c.scale(RS_Vector(0, 0), RS_Vector(0, 1)); // a vanishing factor leaves the children
    EXPECT_EQ(l->getEndpoint(), RS_Vector(4, 3));
    c.scale(RS_Vector(0, 0), RS_Vector(2, 2));
    EXPECT_EQ(l->getEndpoint(), RS_Vector(8, 6));
    EXPECT_EQ(c.getMax(), RS_Vector(8, 6));

    c.mirror(RS_Vector(1, 1), RS_Vector(1, 1)); // coincident axis points: nothing
    EXPECT_EQ(l->getEndpoint(), RS_Vector(8, 6));
    c.mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    EXPECT_EQ(l->getEndpoint(), RS_Vector(-8, 6));

    // Half a turn about the origin takes (-8,6) to (8,-6). The results are compared with a margin
    // because the sine of the rounded Pi is not exactly zero.
    c.rotate(RS_Vector(0, 0), RS_Const::Pi);
    EXPECT_NEAR(l->getEndpoint().x, 8, 1e-12);
    EXPECT_NEAR(l->getEndpoint().y, -6, 1e-12);

    c.revertDirection(); // a single line keeps its direction
    EXPECT_NEAR(l->getEndpoint().x, 8, 1e-12);
}

TEST_F(EntityContainerTest, SortsAndMovesChildren)
{
    RS_EntityContainer c(nullptr, true);
    RS_Line* a = line(&c, 5, 0, 6, 1);
    RS_Line* b = line(&c, 1, 3, 2, 4);
    RS_Line* d = line(&c, 3, -1, 4, 0);
    // A value that is neither horizontal nor vertical leaves the order of insertion alone.
    c.sortBySpace(static_cast<RS2::SpaceType>(3));
    EXPECT_EQ(c.getEntityList(), (std::vector<RS_Entity*>{a, b, d}));
    // The x ranges are 5 to 6, 1 to 2 and 3 to 4 for a, b and d, which gives b, d, a. In y they
    // start at 0, 3 and -1, which gives d, a, b.
    c.sortBySpace(RS2::SpaceHorizontal);
    EXPECT_EQ(c.getEntityList(), (std::vector<RS_Entity*>{b, d, a}));
    c.sortBySpace(RS2::SpaceVertical);
    EXPECT_EQ(c.getEntityList(), (std::vector<RS_Entity*>{d, a, b}));

    a->setOrder(2);
    b->setOrder(0);
    d->setOrder(1);
    c.rearrangeEntities();
    EXPECT_EQ(c.getEntityList(), (std::vector<RS_Entity*>{b, d, a}));

    // Move d and a (and a stranger, which is dropped from the list) before b.
    RS_Line stranger(RS_Vector(0, 0), RS_Vector(1, 1));
    std::vector<RS_Entity*> moving{a, &stranger, d};
    // The moved children take the order of the passed vector, a before d, and not their order in
    // the container. The vector is changed by the call, so callers should read it afterwards to
    // see what was really moved.
    c.moveEntity(0, moving);
    EXPECT_EQ(moving, (std::vector<RS_Entity*>{a, d}));
    EXPECT_EQ(c.getEntityList(), (std::vector<RS_Entity*>{a, d, b}));
    std::vector<RS_Entity*> toEnd{a};
    // An index past the end means the end, so a goes behind b.
    c.moveEntity(99, toEnd);
    EXPECT_EQ(c.getEntityList(), (std::vector<RS_Entity*>{d, b, a}));
    std::vector<RS_Entity*> beforeB{a};
    c.moveEntity(1, beforeB);
    EXPECT_EQ(c.getEntityList(), (std::vector<RS_Entity*>{d, a, b}));
}

TEST_F(EntityContainerTest, OptimizeContoursChainsEdgesAndRestoresBorderUpdates)
{
    RS_EntityContainer c(nullptr, true);
    // A square whose sides are out of order.
    line(&c, 10, 0, 10, 10);
    // The sides are stored as right, left, bottom, top, and all run the same way round. Starting
    // from the first child, the chain has to become right, top, left, bottom, with each start on
    // the previous end.
    line(&c, 0, 10, 0, 0);
    line(&c, 0, 0, 10, 0);
    line(&c, 10, 10, 0, 10);
    EXPECT_TRUE(c.optimizeContours());
    ASSERT_EQ(c.count(), 4u);
    EXPECT_EQ(c.entityAt(0)->getStartpoint(), RS_Vector(10, 0));
    EXPECT_EQ(c.entityAt(1)->getStartpoint(), RS_Vector(10, 10));
    EXPECT_EQ(c.entityAt(2)->getStartpoint(), RS_Vector(0, 10));
    EXPECT_EQ(c.entityAt(3)->getStartpoint(), RS_Vector(0, 0));
    EXPECT_TRUE(RS_EntityContainer::isAutoUpdateBorders());

    // A gap: not closed, and still no lasting change to the border updates.
    RS_EntityContainer open(nullptr, true);
    line(&open, 0, 0, 1, 0);
    line(&open, 5, 5, 6, 5);
    EXPECT_FALSE(open.optimizeContours());
    EXPECT_TRUE(RS_EntityContainer::isAutoUpdateBorders());
    // A fresh container shows the effect as well as the flag: adding a line still grows its
    // borders at once.
    RS_EntityContainer later(nullptr, true);
    line(&later, 0, 0, 3, 4);
    EXPECT_EQ(later.getMax(), RS_Vector(3, 4));
}

TEST_F(EntityContainerTest, OptimizeContoursSetsAWholeEllipseApartAsItsOwnContour)
{
    RS_EntityContainer c(nullptr, true);
    RS_EllipseData whole;
    whole.center = RS_Vector(50, 50);
    whole.majorP = RS_Vector(5, 0);
    whole.ratio = 0.5;
    // The ellipse is added first, so chaining that blindly started from the first child would look
    // for a neighbour it cannot have.
    c.addEntity(new RS_Ellipse(&c, whole));
    line(&c, 0, 0, 10, 0);
    line(&c, 10, 0, 10, 10);
    line(&c, 10, 10, 0, 10);
    line(&c, 0, 10, 0, 0);
    // The ellipse has no ends to chain; it must not break the square into a gap.
    EXPECT_TRUE(c.optimizeContours());
    ASSERT_EQ(c.count(), 5u);
    EXPECT_EQ(c.entityAt(0)->rtti(), RS2::EntityEllipse);
    EXPECT_EQ(c.entityAt(1)->getStartpoint(), RS_Vector(0, 0));
    // After the ellipse, the four sides follow from (0,0) round to (0,0), so the square is still
    // recognised as closed.
    EXPECT_EQ(c.entityAt(4)->getEndpoint(), RS_Vector(0, 0));
}

TEST_F(EntityContainerTest, DrawingPaintsVisibleChildrenThroughTheView)
{
    StubGraphicView view(100, 100);
    RS_EntityContainer c(nullptr, true);
    line(&c, 0, 0, 10, 10);
    line(&c, 0, 10, 10, 0)->setVisible(false);
    line(&c, 5, 0, 5, 10);
    RecordingPainter painter;
    double offset = 0.0;
    c.draw(&painter, &view, offset);
    EXPECT_EQ(painter.countOf("line"), 2);
    // A missing painter or view makes the call do nothing, so the count stays at the two visible
    // lines drawn before.
    c.draw(nullptr, &view, offset);
    c.draw(&painter, nullptr, offset);
    EXPECT_EQ(painter.countOf("line"), 2);

    QPainterPath path;
    c.createDrawPath(path, &view, offset);
    // Each line adds two path elements, a move and a line, so three lines give 6. Freezing the
    // layer of one line below leaves 4.
    EXPECT_EQ(path.elementCount(), 6); // every child, visible or not

    // But not one on a hidden CAD layer.
    RS_Layer hidden("hidden");
    hidden.freeze(true);
    c.entityAt(2)->setLayer(&hidden);
    QPainterPath without;
    c.createDrawPath(without, &view, offset);
    EXPECT_EQ(without.elementCount(), 4);
    // The layer is a local declared after the container and so is destroyed first; clearing the
    // pointer keeps the line from referring to a layer that is gone.
    c.entityAt(2)->setLayer(nullptr);
}

// Removal leaves marked slots and a lookup table behind the scenes; compare against a plain list under
// random removals, insertions and lookups, duplicates included.
TEST_F(EntityContainerTest, LargeListsStayConsistentUnderMixedEdits)
{
    // The fixed seed makes every run take the same steps, so the step number in a failure message
    // can be reproduced.
    std::mt19937 rng(1234);
    RS_EntityContainer c(nullptr, false);
    std::vector<std::unique_ptr<RS_Line>> pool;
    // 400 lines exist but only the first 300 are added, so removals and lookups also meet entities
    // that are absent. The pool owns the lines, as the container is non-owning.
    for (int i = 0; i < 400; ++i) {
        pool.push_back(std::make_unique<RS_Line>(RS_Vector(i, 0), RS_Vector(i + 1, 1)));
    }
    std::vector<RS_Entity*> model;
    for (int i = 0; i < 300; ++i) {
        c.addEntity(pool[i].get());
        model.push_back(pool[i].get());
    }
    // Duplicates: the same pointer twice.
    c.addEntity(pool[5].get());
    model.push_back(pool[5].get());

    for (int step = 0; step < 3000; ++step) {
        RS_Entity* e = pool[rng() % pool.size()].get();
        switch (rng() % 5) {
        case 0:
        case 1: {
            auto it = std::find(model.begin(), model.end(), e);
            const bool inModel = it != model.end();
            if (inModel) {
                // Only the first of several equal entries is erased, and the container must choose
                // the same one; otherwise the order drifts apart and later lookups or the final
                // comparison fail.
                model.erase(it);
            }
            ASSERT_EQ(c.removeEntity(e), inModel) << "step " << step;
            break;
        }
        case 2:
            c.addEntity(e);
            model.push_back(e);
            break;
        case 3: {
            // The position may equal the size, which inserts at the very end; an empty list leaves
            // 0 as the only position.
            const int at = model.empty() ? 0 : static_cast<int>(rng() % (model.size() + 1));
            c.insertEntity(at, e);
            model.insert(model.begin() + at, e);
            break;
        }
        default: {
            auto it = std::find(model.begin(), model.end(), e);
            // With duplicates the first index is expected, counted as if removed entries took up
            // no place.
            const int expected = it == model.end() ? -1 : static_cast<int>(it - model.begin());
            ASSERT_EQ(c.findEntity(e), expected) << "step " << step;
            break;
        }
        }
        ASSERT_EQ(c.count(), model.size());
    }
    EXPECT_EQ(c.getEntityList(), model);
}

TEST_F(EntityContainerTest, CopiesAddedToADrawingHaveUniqueIdentifiers)
{
    RS_Graphic g;
    auto* group = new StubContainer(&g, RS2::EntityGroup);
    g.addEntity(group);
    line(group, 0, 0, 1, 1);
    line(group, 1, 1, 2, 0);
    line(&g, 5, 5, 6, 6);
    // Duplicate everything, as paste and arrays do.
    const std::vector<RS_Entity*> originals = g.getEntityList();
    for (RS_Entity* e : originals) {
        RS_Entity* copy = e->cloneAsNew();
        copy->reparent(&g);
        g.addEntity(copy);
    }
    std::set<boost::uuids::uuid> seen;
    std::size_t total = 0;
    for (RS_Entity* e = g.firstEntity(RS2::ResolveNone); e != nullptr; e = g.nextEntity(RS2::ResolveNone)) {
        ++total;
        seen.insert(e->getUuid());
        if (e->isContainer()) {
            // Looking one level down is enough here, since the group contains only lines.
            for (RS_Entity* child : *static_cast<RS_EntityContainer*>(e)) {
                ++total;
                seen.insert(child->getUuid());
            }
        }
    }
    // The drawing starts with the group, its two lines and one separate line, 4 in all, and the
    // copies double that. The set drops repeated UUIDs, so equal sizes mean that no two entities
    // share one.
    EXPECT_EQ(total, 8u);
    EXPECT_EQ(seen.size(), total);
}

TEST_F(EntityContainerTest, AnEntityCrossingTheViewIsVisibleInIt)
{
    StubGraphicView view(100, 100); // shows (0,0)-(100,100)
    // Neither end nor corner of the box lies in the view; only the crossing shows it.
    RS_Line across(RS_Vector(-50, 50), RS_Vector(150, 60));
    EXPECT_TRUE(across.isVisibleInWindow(&view));
    RS_Line beside(RS_Vector(-50, 150), RS_Vector(150, 160));
    EXPECT_FALSE(beside.isVisibleInWindow(&view));
    EXPECT_FALSE(across.isVisibleInWindow(nullptr));

    // Without a construction line to cast, the virtual intersection stays at the cursor.
    RS_EntityContainer c(nullptr, true);
    line(&c, 0, 0, 10, 0);
    EXPECT_EQ(c.getNearestVirtualIntersection(RS_Vector(5, 3), RS_Const::HalfPi), RS_Vector(5, 3));
}

TEST_F(EntityContainerTest, StateAndUpdatesReachTheChildren)
{
    RS_EntityContainer c(nullptr, true);
    RS_Line* a = line(&c, 0, 0, 1, 1);
    auto* group = new StubContainer(&c, RS2::EntityGroup);
    c.addEntity(group);
    RS_Line* inner = line(group, 2, 2, 3, 3);

    c.setHighlighted(true);
    EXPECT_TRUE(inner->isHighlighted());
    c.setEditable(true);
    EXPECT_TRUE(inner->isEditable());
    c.setVisible(false);
    EXPECT_FALSE(a->isVisible());
    EXPECT_FALSE(inner->isVisible());
    c.setVisible(true);

    // Selecting a container selects its visible children only.
    a->setVisible(false);
    c.setSelected(true);
    EXPECT_TRUE(inner->isSelected());
    // The flag itself is read, so the check does not depend on how isSelected() treats a hidden
    // line.
    EXPECT_FALSE(a->getFlag(RS2::FlagSelected));
    a->setVisible(true);

    EXPECT_TRUE(c.hasEndpointsWithinWindow(RS_Vector(0, 0), RS_Vector(1, 1)) == false);
    EXPECT_EQ(c.getStartpoint(), RS_Vector(0, 0));
    // The container gives an invalid end point although it has lines, so callers have to check
    // valid before they use it.
    EXPECT_FALSE(c.getEndpoint().valid);

    // Stretching a window over the whole container moves all of it.
    c.stretch(RS_Vector(-1, -1), RS_Vector(4, 4), RS_Vector(10, 0));
    EXPECT_EQ(inner->getStartpoint(), RS_Vector(12, 2));
    // A window over part of it stretches the children it touches.
    c.stretch(RS_Vector(9, -1), RS_Vector(10.5, 0.5), RS_Vector(0, -1));
    EXPECT_EQ(a->getStartpoint(), RS_Vector(10, -1));
    EXPECT_EQ(a->getEndpoint(), RS_Vector(11, 1));

    c.clear();
    EXPECT_EQ(c.count(), 0u);
    EXPECT_EQ(c.firstEntity(RS2::ResolveAll), nullptr);
    // Clearing leaves the minimum at 1e10 instead of the (0,0) that calculateBorders() gives an
    // empty container.
    EXPECT_EQ(c.getMin(), RS_Vector(1e10, 1e10));
}

// Workers read copies, never the live container: a clone taken after removals, before the borders caught
// up, carries the pending recalculation and catches up on the worker's thread alone.
TEST_F(EntityContainerTest, ClonesTakenAfterRemovalsCatchUpOnTheirWorkers)
{
    for (int round = 0; round < 20; ++round) {
        RS_EntityContainer c(nullptr, true);
        std::vector<RS_Entity*> all;
        for (int i = 0; i < 500; ++i) {
            all.push_back(line(&c, i, 0, i + 1, 1));
        }
        // This removes 250 lines and leaves the 250 odd ones. Taking out number 499 as well leaves
        // 249, the last of them 497, which runs from (497,0) to (498,1) and sets the expected
        // maximum.
        for (int i = 0; i < 500; i += 2) {
            c.removeEntity(all[i]);
        }
        c.removeEntity(all[499]);
        std::vector<std::unique_ptr<RS_Entity>> copies;
        for (int t = 0; t < 4; ++t) {
            // All clones are made on this thread before any worker starts, so copying never
            // overlaps with the edits to c further down.
            copies.emplace_back(c.clone());
        }
        std::vector<RS_Vector> maxima(4);
        std::vector<std::size_t> counts(4);
        std::vector<std::thread> readers;
        for (int t = 0; t < 4; ++t) {
            // The index is captured by value because the loop goes on changing it. Each worker
            // writes only its own element of the two result vectors, which are sized beforehand
            // and not resized, so no lock is needed.
            readers.emplace_back([&, t] {
                const auto& view = static_cast<const RS_EntityContainer&>(*copies[t]);
                // Reading the maximum through a const reference still has to bring the borders up
                // to date, so even a const read may change hidden state; two threads must not
                // share one copy.
                maxima[t] = view.getMax();
                std::size_t n = 0;
                for (RS_Entity* e : view) {
                    n += e != nullptr ? 1 : 0;
                }
                counts[t] = n;
            });
        }
        // Meanwhile the owner goes on editing its own container.
        for (int i = 1; i < 200; i += 2) {
            c.removeEntity(all[i]);
        }
        // The results may be read only after every worker has finished, and the joins also keep
        // the copies alive for as long as they are in use.
        for (auto& r : readers) {
            r.join();
        }
        for (int t = 0; t < 4; ++t) {
            EXPECT_EQ(maxima[t], RS_Vector(498, 1));
            EXPECT_EQ(counts[t], 249u);
        }
        EXPECT_EQ(c.count(), 149u);
    }
}
