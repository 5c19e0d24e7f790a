// The drawing walk under the job writers: layer order, entity kinds, flattening, fills, picture runs, CNC passes.
#include "lc_jobwalk.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <vector>

#include "lc_clipperpaths.h"
#include "lc_millcut.h"
#include "lc_millrings.h"
#include "lc_milloutlines.h"
#include "lc_polygon.h"
#include "lc_scanfill.h"
#include "lc_toolpathlog.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_document.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "rs_units.h"

namespace {
// Tolerance of the matrix tests for a mapping that keeps circles circles.
constexpr double ConformalTolerance = 1e-9;

bool isFillLayer(const RS_EngraveConfig& layer) { return layer.mode == RS2::EngraveFill; }

// By drawing order; equal orders keep the order in which they were met. The orders are read once: a sort that
// asked each entity again would wander through the whole drawing at every step.
void sortByOrder(std::vector<RS_Entity*>& entities)
{
    // The order numbers are copied beside the pointers, and the same pass notes whether they
    // already rise. A list in order returns untouched; otherwise the sorted pointers are written
    // back. Orders 5, 2, 5 become 2, 5, 5, with the two fives in the order they came.
    std::vector<std::pair<unsigned, RS_Entity*>> keyed;
    keyed.reserve(entities.size());
    bool sorted = true;
    for (RS_Entity* e : entities) {
        sorted = sorted && (keyed.empty() || keyed.back().first <= e->getOrder());
        keyed.emplace_back(e->getOrder(), e);
    }
    if (sorted) {
        return;
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        entities[k] = keyed[k].second;
    }
}

// The points are in drawing coordinates, so callers map them. pathStart and walkEllipse both take
// their first point from here, which keeps the layer's opening travel and the start of the cut on
// the same spot.
LC_Polygon outlineOf(const RS_Ellipse* ellipse)
{
    LC_Polygon outline;
    LC_ClipperPaths::createEllipse(outline, ellipse->getCenter(), ellipse->getMajorRadius(), ellipse->getMinorRadius(),
                                   ellipse->getAngle(), ellipse->getAngle1(), ellipse->getAngle2(),
                                   ellipse->isReversed());
    return outline;
}

// The box of outlines; empty (from above the largest to below the smallest number) without a point.
struct OutlineBox {
    // With these inverted limits the first point sets all four sides without a special case. A box
    // that got no point has its left side at plus infinity, so meetingGroups takes it last and
    // finds it meeting nothing.
    double x0 = std::numeric_limits<double>::infinity();
    double y0 = std::numeric_limits<double>::infinity();
    double x1 = -std::numeric_limits<double>::infinity();
    double y1 = -std::numeric_limits<double>::infinity();
};

OutlineBox boxOf(const Clip::PathsD& outlines)
{
    OutlineBox box;
    for (const Clip::PathD& path : outlines) {
        for (const Clip::PointD& p : path) {
            box.x0 = std::min(box.x0, p.x);
            box.y0 = std::min(box.y0, p.y);
            box.x1 = std::max(box.x1, p.x);
            box.y1 = std::max(box.y1, p.y);
        }
    }
    return box;
}

// For each box, the smallest index of the boxes it meets, directly or through others. Swept along x: a box can
// meet only those whose right side it has not yet passed.
std::vector<std::size_t> meetingGroups(const std::vector<OutlineBox>& boxes)
{
    // A forest of indices in which a root points at itself. At first each box is a group of its
    // own.
    std::vector<std::size_t> root(boxes.size());
    for (std::size_t k = 0; k < root.size(); ++k) {
        root[k] = k;
    }
    const auto rootOf = [&root](std::size_t k) {
        while (root[k] != k) {
            // Hangs the index on its grandparent while climbing, which keeps later climbs short
            // without changing the root that is found.
            k = root[k] = root[root[k]];
        }
        return k;
    };
    std::vector<std::size_t> byLeft = root;
    std::sort(byLeft.begin(), byLeft.end(),
              [&boxes](std::size_t a, std::size_t b) { return boxes[a].x0 < boxes[b].x0; });
    std::vector<std::size_t> open;
    for (const std::size_t k : byLeft) {
        const OutlineBox& box = boxes[k];
        // A box left of the sweep can meet neither this box nor a later one, since later left
        // sides are no smaller. The test is strict, so boxes that only touch at an edge still
        // count as meeting.
        open.erase(std::remove_if(open.begin(), open.end(), [&](std::size_t o) { return boxes[o].x1 < box.x0; }),
                   open.end());
        for (const std::size_t o : open) {
            if (boxes[o].y0 <= box.y1 && box.y0 <= boxes[o].y1) {
                const std::size_t a = rootOf(k);
                const std::size_t b = rootOf(o);
                // The smaller root wins, which is what makes the result the smallest index of the
                // group. Take boxes spanning x 0 to 10, 8 to 20 and 18 to 30 at the same height:
                // box 1 joins 0, box 2 meets only box 1 but climbs to root 0, and the answer is 0,
                // 0, 0.
                root[std::max(a, b)] = std::min(a, b);
            }
        }
        open.push_back(k);
    }
    // Joins made late in the sweep can leave indices pointing at a former root, so each one is
    // resolved before the list is handed out.
    for (std::size_t k = 0; k < root.size(); ++k) {
        root[k] = rootOf(k);
    }
    return root;
}

// A container that carries a toolpath of its own is milled as one shape.
bool millsAsOneShape(RS2::EntityType type)
{
    return type == RS2::EntityGroup || type == RS2::EntityInsert || type == RS2::EntityClipart
        || type == RS2::EntityText || type == RS2::EntityMText || type == RS2::EntityCharacter;
}

// The toolpath an entity is milled with: its own or a container's, else the first one a piece it holds carries;
// null when it holds none.
const RS_ToolpathConfig* toolpathHeld(const RS_Entity* entity)
{
    // The resolved toolpath wins over the pieces. The search below is depth first, skips hidden
    // children and stops at the first find, so a container whose pieces carry different toolpaths
    // answers with the first one met.
    if (const RS_ToolpathConfig* resolved = entity->getToolpathConfig(true)) {
        return resolved;
    }
    if (!entity->isContainer() || !millsAsOneShape(entity->rtti())) {
        return nullptr;
    }
    for (const RS_Entity* child : *static_cast<const RS_EntityContainer*>(entity)) {
        if (child == nullptr || !child->isVisible()) {
            continue;
        }
        if (const RS_ToolpathConfig* held = toolpathHeld(child)) {
            return held;
        }
    }
    return nullptr;
}
} // namespace

LC_JobWalk::LC_JobWalk(const Options& walkOptions) : options(walkOptions) {}

RS_Vector LC_JobWalk::map(const RS_Vector& p) const { return options.matrix.map(p); }

bool LC_JobWalk::isFinite(const RS_Vector& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void LC_JobWalk::drawingBox(RS_Graphic& graphic, RS_Vector& min, RS_Vector& max)
{
    graphic.calculateBorders();
    // The zero box is the answer for a drawing with nothing visible or with borders that are not
    // finite or stand the wrong way round. Callers thus get finite numbers in either case, but
    // cannot tell an empty drawing from one of no size at the origin.
    min = RS_Vector(0.0, 0.0, 0.0);
    max = RS_Vector(0.0, 0.0, 0.0);
    const RS_Vector lo = graphic.getMin();
    const RS_Vector hi = graphic.getMax();
    if (graphic.countVisible() > 0 && isFinite(lo) && isFinite(hi) && lo.x <= hi.x && lo.y <= hi.y) {
        min = lo;
        max = hi;
    }
}

LC_Polygon LC_JobWalk::circlePoints(const RS_Vector& start, double radius)
{
    // The start is the circle's rightmost point, so the centre lies one radius to its left. The
    // first sample is dropped, which leaves the points that follow it; an empty sampling is
    // returned as it is.
    LC_Polygon samples;
    LC_ClipperPaths::createEllipse(samples, RS_Vector(start.x - radius, start.y), radius, radius, 0.0, 0.0, 0.0, false);
    if (!samples.empty()) {
        samples.erase(samples.begin());
    }
    return samples;
}

// A mapping keeps circles round if it is a rotation or a reflection, with one scale for both axes.
// A diagonal of 2 and 2 passes as a rotation, 1 and -1 as a reflection, while 2 and 1 fails both
// tests.
bool LC_JobWalk::keepsCircles(const RS_Matrix& m)
{
    const bool rotation =
        std::fabs(m.m11() - m.m22()) < ConformalTolerance && std::fabs(m.m12() + m.m21()) < ConformalTolerance;
    const bool reflection =
        std::fabs(m.m11() + m.m22()) < ConformalTolerance && std::fabs(m.m12() - m.m21()) < ConformalTolerance;
    // A matrix of zeros passes both comparisons, so the determinant has to rule out a mapping that
    // flattens the drawing.
    return (rotation || reflection) && std::fabs(m.m11() * m.m22() - m.m12() * m.m21()) > 0.0;
}

double LC_JobWalk::overscanOf(const RS_EngraveConfig& layer) const
{
    // The length the head covers in the overscan time at the layer's speed. A time of 0.1 and a
    // speed that converts to 100 per second give 10; with fill overscan off it is 0.
    return options.fillOverscan ? options.overscanTime * RS_Units::perMinuteToPerSecond(layer.speed) : 0.0;
}

LC_RasterChain LC_JobWalk::chainOf(const RS_EngraveConfig& layer) const
{
    // Pictures have a switch of their own, apart from that of the fills. The length is turned into
    // raster points and cut to a whole number: at 10 points per unit, an overscan of 2.55 gives 25
    // points.
    const double overscan =
        options.pictureOverscan ? options.overscanTime * RS_Units::perMinuteToPerSecond(layer.speed) : 0.0;
    return LC_RasterChain(layer.minPower, layer.maxPower, options.pictureOverscan,
                          static_cast<int>(layer.resolution * overscan));
}

// walkLayer hands a fill layer to fillLayer as a whole and does not walk its entities singly. This
// test therefore matters for a piece whose own layer is a fill while the layer being walked is
// not, such as one inside a text.
bool LC_JobWalk::fillsOwn(const RS_EngraveConfig& layer) const { return options.ownFills && isFillLayer(layer); }

LC_JobSink::Feed LC_JobWalk::feedOf(const RS_EngraveConfig& layer) const
{
    LC_JobSink::Feed feed;
    feed.speed = layer.speed;
    feed.power = layer.maxPower;
    feed.rows = layer.mode == RS2::EngraveFill || layer.mode == RS2::EngraveImage;
    return feed;
}

// Needs an open layer when the entity resolves to none: walkLayer sets current before it walks and
// resets it to null at the end. Code that runs before that, such as pathStart and millsOn, asks
// the entity or takes the layer as an argument.
const RS_EngraveConfig& LC_JobWalk::layerOf(const RS_Entity* entity) const
{
    // A grouped entity without a layer of its own was put on the layer of the one before it.
    const RS_EngraveConfig* own = entity->getEngraveConfig(true);
    return own != nullptr ? *own : *current;
}

// The root of the determinant's size is the factor for lengths under a mapping that keeps circles.
// A diagonal of 3 and 3 has the determinant 9 and gives 3; a mirrored one of -2 and 2 gives 2, as
// the sign is dropped.
double LC_JobWalk::matrixScale() const
{
    const RS_Matrix& m = options.matrix;
    return std::sqrt(std::fabs(m.m11() * m.m22() - m.m12() * m.m21()));
}

// A negative determinant turns the sense of rotation round, so walkArc needs this to name the
// direction of an arc after mapping.
bool LC_JobWalk::matrixMirrors() const
{
    const RS_Matrix& m = options.matrix;
    return m.m11() * m.m22() - m.m12() * m.m21() < 0.0;
}

RS_Vector LC_JobWalk::circleStart(const RS_Circle* circle) const
{
    // The radius is added after mapping, so the start lies to the right of the centre on the
    // machine even if the matrix turns the drawing. Under a quarter turn, a circle of radius 5
    // about the origin starts at (5, 0), not at the mapped point (0, 5). The sink's circle call
    // gets this start and the radius.
    const RS_Vector c = map(circle->getCenter());
    return RS_Vector(c.x + circle->getRadius() * matrixScale(), c.y, 0.0);
}

// ---------------------------------------------------------------------------------------------------------
// Layers

LC_JobWalk::Plan LC_JobWalk::plan(RS_Document& document) const
{
    // The plan is made in stages: collect the visible leaves by layer id, pick and order the
    // layers, drop what carries no toolpath if that is asked for, then reorder for milling. It
    // stores pointers, so the drawing must outlive it unchanged.
    Plan out;
    RS_EngraveLayerList* layers = document.getEngraveLayerList();
    if (layers == nullptr) {
        return out;
    }

    // Leaves by layer id, buckets in the order their ids are first met; groups are opened with a stack (last
    // child first).
    struct Bucket {
        std::vector<RS_Entity*> entities;
        // Set once the entities have been handed to the plan. A second layer in the list with the
        // same id would otherwise find a vector that was moved from.
        bool written = false;
        // Keeps a bucket's shapes from being counted as hidden twice if two hidden layers share an
        // id.
        bool leftOut = false;
    };
    std::vector<Bucket> buckets;
    std::unordered_map<int, std::size_t> bucketOf;
    auto addLeaf = [&](int id, RS_Entity* e) {
        // The insertion takes effect only for a new id, and the number offered is then the index
        // of the bucket appended next. An id already known yields the index it got before.
        const auto found = bucketOf.emplace(id, buckets.size());
        if (found.second) {
            buckets.emplace_back();
        }
        buckets[found.first->second].entities.push_back(e);
    };
    // A group that carries a CNC toolpath of its own is milled as one shape, its pieces inside one another holes.
    const auto keptWhole = [this](const RS_Entity* e) {
        // Other kinds than groups stay whole. The toolpath is asked of the group itself and not of
        // its containers, so a group that merely lies in a milled one is still opened.
        return e->rtti() != RS2::EntityGroup || (options.cncPasses && e->getToolpathConfig(false) != nullptr);
    };
    for (RS_Entity* top : document) {
        if (top == nullptr || !top->isVisible()) {
            continue;
        }
        if (keptWhole(top)) {
            const RS_EngraveConfig* c = top->getEngraveConfig(true);
            // A top-level entity without a layer goes under -1. Unlike a piece of a group, it does
            // not take over the layer of its neighbour.
            addLeaf(c != nullptr ? c->id : -1, top);
            continue;
        }
        // Starts afresh for each top-level group, so a layer is not handed on from one group to
        // the next.
        int previousId = -1;
        // Children are pushed in order and taken from the back, so a group of A, B, C yields C, B,
        // A. The inherited layer follows this order: if A has no layer and B is on layer 3, B
        // comes first and A goes to layer 3 as well.
        std::vector<RS_Entity*> stack{top};
        while (!stack.empty()) {
            RS_Entity* e = stack.back();
            stack.pop_back();
            if (!keptWhole(e)) {
                for (RS_Entity* child : *static_cast<RS_EntityContainer*>(e)) {
                    if (child != nullptr && child->isVisible()) {
                        stack.push_back(child);
                    }
                }
                continue;
            }
            const RS_EngraveConfig* c = e->getEngraveConfig(true);
            const int id = c != nullptr ? c->id : previousId;
            addLeaf(id, e);
            // Stores the id actually used, so a layer passes on through several pieces in a row
            // that have none.
            previousId = id;
        }
    }

    // Counted before entities are moved out or filtered, since this is the total that progress is
    // measured against.
    for (const Bucket& bucket : buckets) {
        out.entitiesMet += bucket.entities.size();
    }
    // What a hidden layer keeps out of the job is said when the job holds nothing.
    const auto leaveOut = [&out](Bucket& bucket) {
        if (bucket.leftOut) {
            return;
        }
        bucket.leftOut = true;
        for (const RS_Entity* e : bucket.entities) {
            out.shapesOnHiddenLayers += LC_ExportContent::isShape(*e) ? 1 : 0;
        }
    };
    if (options.order == LayerOrder::EngraveList) {
        for (const RS_EngraveConfig* layer : *layers) {
            if (layer == nullptr) {
                continue;
            }
            // A layer may hold nothing in the drawing, or its bucket may have been taken by an
            // earlier layer with the same id.
            const auto found = bucketOf.find(layer->id);
            if (found == bucketOf.end() || buckets[found->second].written) {
                continue;
            }
            Bucket& bucket = buckets[found->second];
            if (!holdsLayer(*layer)) {
                leaveOut(bucket);
                continue;
            }
            bucket.written = true;
            // Sorting comes before the filter, which keeps the order of what remains. Both must
            // precede the move into the plan, because the bucket is empty afterwards.
            sortByOrder(bucket.entities);
            keepToolpaths(bucket.entities, layer, out);
            if (!bucket.entities.empty()) {
                out.layers.push_back({layer, std::move(bucket.entities)});
            }
        }
    } else {
        // Here the layers follow the order in which their ids were first met, and the entities are
        // not sorted. Asking the first entity suffices: a bucket is created together with its
        // first entity, and an id is handed on only after an entity that carries it was added.
        for (Bucket& bucket : buckets) {
            // Entities without any layer have no settings to be written with.
            const RS_EngraveConfig* layer = bucket.entities.front()->getEngraveConfig(true);
            if (layer != nullptr && holdsLayer(*layer)) {
                keepToolpaths(bucket.entities, layer, out);
                if (!bucket.entities.empty()) {
                    out.layers.push_back({layer, std::move(bucket.entities)});
                }
            } else if (layer != nullptr) {
                leaveOut(bucket);
            }
        }
    }
    if (options.cncPasses) {
        // Comes last because it works on the finished layers. It may break a layer into several
        // entries, so the same layer can be opened more than once in a milling job.
        millInToolpathOrder(out, *document.getToolpathList());
    }
    return out;
}

void LC_JobWalk::millInToolpathOrder(Plan& plan, const RS_ToolpathList& toolpaths)
{
    // The size before insertion serves as the place, so the toolpaths are numbered 0, 1, 2 in list
    // order, and a repeated pointer uses up no number.
    std::unordered_map<const RS_ToolpathConfig*, std::size_t> place;
    for (const RS_ToolpathConfig* toolpath : toolpaths) {
        place.emplace(toolpath, place.size());
    }
    // One past the last place, so it sorts behind the listed toolpaths. Shapes whose toolpath is
    // not in the list get it too.
    const std::size_t none = place.size();
    // Each layer's entities in runs of one toolpath; the runs by the toolpath's place, a layer's before the next
    // layer's where they share one, shapes without a toolpath last.
    struct Run {
        std::size_t place;
        const RS_EngraveConfig* config;
        std::vector<RS_Entity*> entities;
    };
    std::vector<Run> runs;
    for (PlannedLayer& layer : plan.layers) {
        std::vector<Run> ofLayer;
        for (RS_Entity* e : layer.entities) {
            const auto found = place.find(toolpathHeld(e));
            const std::size_t at = found != place.end() ? found->second : none;
            // Entities of one toolpath are gathered even if others lie between them, and keep
            // their order within the run.
            auto run = std::find_if(ofLayer.begin(), ofLayer.end(), [at](const Run& r) { return r.place == at; });
            if (run == ofLayer.end()) {
                ofLayer.push_back({at, layer.config, {}});
                run = std::prev(ofLayer.end());
            }
            run->entities.push_back(e);
        }
        std::move(ofLayer.begin(), ofLayer.end(), std::back_inserter(runs));
    }
    // Being stable, the sort leaves runs of one toolpath in layer order. If layer A holds shapes
    // with toolpaths 1, 0, 1 and layer B one with toolpath 0, the runs become A with 0, B with 0,
    // A with 1, and the plan opens A, then B, then A again.
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.place < b.place; });
    plan.layers.clear();
    for (Run& run : runs) {
        // Neighbouring runs on the same layer become one entry again, so the layer is not closed
        // and reopened between two of its toolpaths.
        if (!plan.layers.empty() && plan.layers.back().config == run.config) {
            std::vector<RS_Entity*>& entities = plan.layers.back().entities;
            entities.insert(entities.end(), run.entities.begin(), run.entities.end());
        } else {
            plan.layers.push_back({run.config, std::move(run.entities)});
        }
    }
}

void LC_JobWalk::keepToolpaths(std::vector<RS_Entity*>& entities, const RS_EngraveConfig* layer, Plan& plan) const
{
    if (!options.toolpathsOnly) {
        return;
    }
    // Splits the list in place: shapes that give something to mill stay in front in their order,
    // the others collect behind the returned position until they are counted and erased.
    const auto without = std::stable_partition(entities.begin(), entities.end(),
                                               [&](const RS_Entity* e) { return holdsToolpath(e, layer); });
    for (auto e = without; e != entities.end(); ++e) {
        const std::size_t shape = LC_ExportContent::isShape(**e) ? 1 : 0;
        // A shape left out because its toolpath is switched off is counted apart from one that has
        // none. A toolpath that is switched on but does not mill, as on a shape its own layer
        // fills, counts as having none. Entities that are no shapes add zero.
        const RS_ToolpathConfig* held = toolpathHeld(*e);
        (held != nullptr && !held->enabled ? plan.shapesWithToolpathOff : plan.shapesWithoutToolpath) += shape;
    }
    entities.erase(without, entities.end());
}

bool LC_JobWalk::holdsLayer(const RS_EngraveConfig& layer) { return layer.visible; }

LC_ExportContent LC_JobWalk::content(const Plan& plan) const
{
    LC_ExportContent found;
    found.onHiddenLayers = plan.shapesOnHiddenLayers;
    // Shapes met that the file holds nothing of: with none that carries a toolpath, nothing is written.
    found.shapes += plan.shapesWithoutToolpath + plan.shapesWithToolpathOff;
    found.withoutToolpath = plan.shapesWithoutToolpath;
    found.toolpathsOff = plan.shapesWithToolpathOff;
    for (const PlannedLayer& layer : plan.layers) {
        for (const RS_Entity* e : layer.entities) {
            // The walk cuts from where a path starts: an entity without one gives nothing to cut.
            found.count(*e, pathStart(e).valid);
        }
    }
    return found;
}

// True if a layer without power holds at least one entity that would be milled and has a start to
// cut from. The layer is passed to millsOn explicitly, because a plan can be asked before a layer
// is open.
bool LC_JobWalk::millsWithSpindleStopped(const Plan& plan) const
{
    for (const PlannedLayer& layer : plan.layers) {
        if (layer.config == nullptr || layer.config->maxPower > 0) {
            continue;
        }
        for (const RS_Entity* e : layer.entities) {
            if (millsOn(e, layer.config) && pathStart(e).valid) {
                return true;
            }
        }
    }
    return false;
}

bool LC_JobWalk::heldBox(const Plan& plan, RS_Vector& min, RS_Vector& max)
{
    RS_Vector lo(false);
    RS_Vector hi(false);
    for (const PlannedLayer& layer : plan.layers) {
        for (const RS_Entity* e : layer.entities) {
            // An empty container has no extent, as it adds none to the drawing's box.
            if (e->isContainer() && static_cast<const RS_EntityContainer*>(e)->count() == 0) {
                continue;
            }
            lo = RS_Vector::minimum(e->getMin(), lo);
            hi = RS_Vector::maximum(e->getMax(), hi);
        }
    }
    // Both vectors begin as invalid, so a plan that gave no extent fails here. The caller's min
    // and max are written only on success and keep their values on a false return.
    if (!lo.valid || !hi.valid || !isFinite(lo) || !isFinite(hi) || lo.x > hi.x || lo.y > hi.y) {
        return false;
    }
    min = lo;
    max = hi;
    return true;
}

bool LC_JobWalk::heldCorner(const Plan& plan, RS_Vector& corner) const
{
    RS_Vector lo;
    RS_Vector hi;
    if (!heldBox(plan, lo, hi)) {
        return false;
    }
    RS_Vector low = map(lo);
    RS_Vector high = low;
    // The mapping may turn the box, so its four corners have to be mapped. Turned by 45 degrees, a
    // square's lower left and upper right corners can land on one vertical line, and a box made
    // from those two alone would have no width.
    for (const RS_Vector& p : {RS_Vector(hi.x, lo.y), RS_Vector(lo.x, hi.y), hi}) {
        const RS_Vector q = map(p);
        low = RS_Vector::minimum(low, q);
        high = RS_Vector::maximum(high, q);
    }
    corner = headCorner(low, high, options.positiveX, options.positiveY);
    return true;
}

RS_Vector LC_JobWalk::headCorner(const RS_Vector& min, const RS_Vector& max, bool positiveX, bool positiveY)
{
    // An axis that runs positive starts from its smaller side, the other way round from its larger
    // one. For a box from (2, 3) to (10, 8) with positive X and negative Y, the corner is (2, 8).
    return RS_Vector(positiveX ? min.x : max.x, positiveY ? min.y : max.y, 0.0);
}

void LC_JobWalk::walkLayers(RS_Document& document, LC_JobSink& target) { walkPlan(plan(document), target); }

void LC_JobWalk::walkPlan(const Plan& plan, LC_JobSink& target)
{
    // The sink is borrowed for the length of this call and reset at the end. The methods below
    // that write through it depend on being called from here.
    sink = &target;
    entitiesDone = 0;
    entitiesTotal = plan.entitiesMet;
    for (const PlannedLayer& layer : plan.layers) {
        walkLayer(*layer.config, layer.entities);
    }
    // Entities on hidden layers or on none are counted but never walked: the end is the end.
    entitiesDone = entitiesTotal;
    progress(0.0);
    sink = nullptr;
}

void LC_JobWalk::progress(double share) const
{
    // The share is the part done of the entity in hand, used by pictures row by row: 3 of 10
    // entities done and half of the fourth give 0.35. A total of zero reports nothing, which also
    // avoids the division.
    if (reportProgress && entitiesTotal > 0) {
        reportProgress(std::min(1.0, (static_cast<double>(entitiesDone) + share) / static_cast<double>(entitiesTotal)));
    }
}

void LC_JobWalk::walkLayer(const RS_EngraveConfig& layer, const std::vector<RS_Entity*>& entities)
{
    // The first entity with a usable start decides where the layer opens; earlier ones without one
    // are passed over here just as the walk writes nothing for them.
    RS_Vector start(false);
    for (const RS_Entity* e : entities) {
        start = pathStart(e);
        if (start.valid) {
            break;
        }
    }
    // Set before the sink hears of the layer and cleared after its end, so the layer is known for
    // the whole time in between.
    current = &layer;
    const LC_JobSink::Layer opened{layer, start, entities};
    sink->beginLayer(opened);
    // Only an opening that went to the first path lets that path leave out its own travel; a first cut from
    // wherever the head stood would be a wrong cut.
    firstMove = options.layerTravels && start.valid;
    // A fill layer is written in one go, since its rows run across the shapes together, and its
    // entities are counted as done in one step. With rows off, the layer is still opened and
    // closed around nothing.
    if (isFillLayer(layer)) {
        if (options.fillRows) {
            fillLayer(entities, layer);
        }
        entitiesDone += entities.size();
        progress(0.0);
    } else {
        std::vector<MillRegion> regions;
        // An entry of -1 sends the entity through the ordinary walk; another value is the index of
        // the pocket region it belongs to.
        const std::vector<int> regionOf = pocketRegions(entities, regions);
        for (std::size_t k = 0; k < entities.size(); ++k) {
            if (regionOf[k] < 0) {
                walkEntity(entities[k]);
            } else if (MillRegion& region = regions[static_cast<std::size_t>(regionOf[k])]; !region.milled) {
                // The region is milled when its first member comes up, with the outlines of its
                // members together. The later members cut nothing more but still count towards
                // progress.
                region.milled = true;
                millOutlines(region.first, region.outlines);
            }
            ++entitiesDone;
            progress(0.0);
        }
    }
    sink->endLayer(opened);
    current = nullptr;
}

// Gives the mapped point at which the walk of this entity begins. It has to agree with the walk
// methods, because after an opening that travelled here openPath drops the path's own travel; a
// different point would turn the first cut into a line from the wrong place.
RS_Vector LC_JobWalk::pathStart(const RS_Entity* entity) const
{
    if (entity == nullptr || !entity->isVisible()) {
        return RS_Vector(false);
    }
    // The walk leaves out an entity whose start is no number, so the layer's travel must not go there.
    const auto finite = [](const RS_Vector& s) { return isFinite(s) ? s : RS_Vector(false); };
    switch (entity->rtti()) {
    case RS2::EntityLine:
    case RS2::EntityPolyline:
    case RS2::EntityBezier:
    case RS2::EntityPolybezier: {
        const RS_Vector s = entity->getStartpoint();
        return s.valid ? finite(map(s)) : RS_Vector(false);
    }
    case RS2::EntityCircle: {
        const auto* circle = static_cast<const RS_Circle*>(entity);
        // Asked before the layer is open: only the circle's own layer can make it a fill.
        const RS_EngraveConfig* own = circle->getEngraveConfig(true);
        // A circle kept whole starts to the right of its mapped centre. One that is broken into
        // points starts at the mapped image of its rightmost point, which under a turning or
        // distorting matrix is somewhere else.
        if (options.keepArcs || (own != nullptr && fillsOwn(*own))) {
            return finite(circleStart(circle));
        }
        return finite(map(circle->getCenter() + RS_Vector(circle->getRadius(), 0.0)));
    }
    case RS2::EntityEllipse: {
        const LC_Polygon outline = outlineOf(static_cast<const RS_Ellipse*>(entity));
        return outline.empty() ? RS_Vector(false) : finite(map(outline.front()));
    }
    case RS2::EntityImage:
        // The same corner that walkImage opens its block at.
        return map(entity->getMin());
    case RS2::EntityInsert:
    case RS2::EntityCharacter:
    case RS2::EntityText:
    case RS2::EntityGroup:
    case RS2::EntityClipart:
        // The first child with a start speaks for the container, in the order in which
        // walkChildren visits them; nested containers are searched the same way.
        for (const RS_Entity* child : *static_cast<const RS_EntityContainer*>(entity)) {
            const RS_Vector s = pathStart(child);
            if (s.valid) {
                return s;
            }
        }
        return RS_Vector(false);
    default:
        return RS_Vector(false);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Entities

void LC_JobWalk::walkEntity(RS_Entity* entity)
{
    if (entity == nullptr || !entity->isVisible()) {
        return;
    }
    // Milling is asked first, so a container with its own toolpath is cut as one shape before its
    // children can be walked.
    if (millsInPasses(entity)) {
        walkCncPasses(entity);
        return;
    }
    // A container passes this test if something inside it is milled. Its children then come
    // through here one by one, and those without a toolpath drop out.
    if (options.toolpathsOnly && !holdsToolpath(entity, current)) {
        return;
    }
    switch (entity->rtti()) {
    case RS2::EntityInsert:
        walkFilledOrChildren(static_cast<RS_EntityContainer*>(entity), &LC_ClipperPaths::breakInsert);
        break;
    case RS2::EntityLine:
        walkLine(entity);
        break;
    case RS2::EntityBezier:
        walkBezier(static_cast<RS_EntityContainer*>(entity));
        break;
    case RS2::EntityPolyline:
        walkPolyline(static_cast<RS_Polyline*>(entity));
        break;
    case RS2::EntityPolybezier:
        walkPolybezier(static_cast<RS_Polybezier*>(entity));
        break;
    case RS2::EntityCharacter:
        walkFilledOrChildren(static_cast<RS_EntityContainer*>(entity), &LC_ClipperPaths::breakCharacter);
        break;
    case RS2::EntityCircle:
        walkCircle(static_cast<RS_Circle*>(entity));
        break;
    case RS2::EntityEllipse:
        walkEllipse(static_cast<RS_Ellipse*>(entity));
        break;
    case RS2::EntityText:
    case RS2::EntityGroup:
        walkChildren(static_cast<RS_EntityContainer*>(entity));
        break;
    case RS2::EntityImage:
        walkImage(static_cast<RS_Image*>(entity));
        break;
    case RS2::EntityClipart:
        walkFilledOrChildren(static_cast<RS_EntityContainer*>(entity), &LC_ClipperPaths::breakClipart);
        break;
    default:
        break;
    }
}

void LC_JobWalk::walkChildren(const RS_EntityContainer* container)
{
    for (RS_Entity* child : *container) {
        walkEntity(child);
    }
}

void LC_JobWalk::openPath(const RS_Vector& start, const RS_EngraveConfig& layer)
{
    // The mark is good for a single path: the first one to open uses it up, and those after it
    // write their travel.
    if (firstMove) {
        firstMove = false;
        return;
    }
    sink->travel(start, feedOf(layer));
}

void LC_JobWalk::openBlock(const RS_Vector& start, const LC_JobSink::Block& block)
{
    // Some outputs want the travel inside the block and some before it. The order is settled here,
    // so callers only name the start and the block.
    if (options.travelsInBlock) {
        sink->beginBlock(block);
        openPath(start, block.config);
    } else {
        openPath(start, block.config);
        sink->beginBlock(block);
    }
}

// A null result means that nothing was written, and the caller must not close the block. With a
// layer returned, the block is open, the head is at the start, and closeOutline has to follow with
// the same layer.
const RS_EngraveConfig* LC_JobWalk::openOutline(const RS_Entity* entity)
{
    const RS_Vector start = entity->getStartpoint();
    if (!start.valid || !isFinite(start)) {
        return nullptr;
    }
    const RS_EngraveConfig& layer = layerOf(entity);
    openBlock(map(start), {LC_JobSink::Block::Outline, layer, entity});
    return &layer;
}

void LC_JobWalk::closeOutline(const RS_Entity* entity, const RS_EngraveConfig& layer)
{
    sink->endBlock({LC_JobSink::Block::Outline, layer, entity});
}

void LC_JobWalk::walkLine(const RS_Entity* line)
{
    const RS_EngraveConfig* layer = openOutline(line);
    if (layer == nullptr) {
        return;
    }
    sink->cut(map(line->getEndpoint()), feedOf(*layer));
    closeOutline(line, *layer);
}

// Shared frame of the shapes that are either filled or cut along their line. The outline comes as
// a callable so that it is worked out only for a fill; the cuts run with the head already at the
// shape's start.
template <class Outline, class Cuts>
void LC_JobWalk::walkFillable(const RS_EntityContainer* shape, Outline outline, Cuts cuts)
{
    const RS_EngraveConfig* layer = openOutline(shape);
    if (layer == nullptr) {
        return;
    }
    if (fillsOwn(*layer)) {
        ownFill(shape, outline(), Clip::FillRule::NonZero, *layer);
    } else {
        cuts(*layer);
    }
    // Also after a fill: the block's opening needs its counterpart.
    closeOutline(shape, *layer);
}

void LC_JobWalk::walkPolyline(const RS_Polyline* polyline)
{
    walkFillable(
        polyline, [polyline] { return LC_ClipperPaths::breakPolyline(polyline); },
        [this, polyline](const RS_EngraveConfig& layer) {
            const LC_JobSink::Feed feed = feedOf(layer);
            // The pieces are cut in turn to their endpoints, so each is taken to begin where the
            // one before it ended. Pieces that are not atomic are passed over.
            for (const RS_Entity* child : *polyline) {
                if (child == nullptr || !child->isAtomic()) {
                    continue;
                }
                if (child->rtti() == RS2::EntityArc) {
                    walkArc(static_cast<const RS_Arc*>(child), layer);
                } else {
                    sink->cut(map(child->getEndpoint()), feed);
                }
            }
        });
}

void LC_JobWalk::walkArc(const RS_Arc* arc, const RS_EngraveConfig& layer)
{
    const LC_JobSink::Feed feed = feedOf(layer);
    const RS_Vector end = map(arc->getEndpoint());
    const double radius = arc->getRadius() * matrixScale();
    // Without a usable centre or radius there is no curve to follow, so the arc shrinks to one
    // straight cut to its end.
    if (!isFinite(end) || !isFinite(arc->getCenter()) || !std::isfinite(radius)) {
        sink->cut(end, feed);
        return;
    }
    if (options.keepArcs && radius >= MinArcRadius) {
        LC_JobSink::Arc kept;
        kept.end = end;
        kept.centre = map(arc->getCenter());
        // A mirroring matrix swaps the direction. A reversed arc under a mirror gives true against
        // true, thus counterclockwise, while a forward arc under the same mirror becomes
        // clockwise.
        kept.clockwise = arc->isReversed() != matrixMirrors();
        kept.length = arc->getLength() * matrixScale();
        kept.sweep = arc->getAngleLength();
        // The sink may decline an arc by returning false. It is then sampled below, as are arcs
        // under the smallest radius and jobs that keep no arcs.
        if (sink->arc(kept, feed)) {
            return;
        }
    }
    LC_Polygon samples;
    LC_ClipperPaths::createEllipse(samples, arc->getCenter(), arc->getRadius(), arc->getRadius(), 0.0, arc->getAngle1(),
                                   arc->getAngle2(), arc->isReversed());
    // The first sample is where the head stands, and the last is replaced by the arc's own mapped
    // endpoint, so rounding in the sampling does not open a gap to the next piece. Five samples
    // give three cuts here and one after the loop. Adding to k rather than subtracting from the
    // size keeps an empty list from wrapping round.
    for (std::size_t k = 1; k + 1 < samples.size(); ++k) {
        sink->cut(map(samples[k]), feed);
    }
    sink->cut(end, feed);
}

void LC_JobWalk::walkCircle(const RS_Circle* circle)
{
    const RS_Vector start = circleStart(circle);
    if (!isFinite(start)) {
        return;
    }
    const RS_EngraveConfig& layer = layerOf(circle);
    const LC_JobSink::Block block{LC_JobSink::Block::Outline, layer, circle};
    // The block is opened without a travel because ownFill writes one for each of its pieces.
    if (fillsOwn(layer)) {
        sink->beginBlock(block);
        ownFill(circle, LC_ClipperPaths::breakCircle(circle), Clip::FillRule::NonZero, layer);
        sink->endBlock(block);
        return;
    }
    if (!options.keepArcs) {
        // A rotary axis or a distorting machine mapping: the circle is no circle on the machine.
        LC_Polygon samples;
        LC_ClipperPaths::createEllipse(samples, circle->getCenter(), circle->getRadius(), circle->getRadius(), 0.0, 0.0,
                                       0.0, false);
        // The polygon walk opens and closes a block itself, so none may be open at this point.
        walkPolygon(samples, circle, layer);
        return;
    }
    const double radius = circle->getRadius() * matrixScale();
    openBlock(start, block);
    // A circle without a centre offset is refused by a controller, which would stop the job there.
    if (radius >= MinArcRadius) {
        sink->circle(start, radius, feedOf(layer));
    }
    sink->endBlock(block);
}

void LC_JobWalk::walkPolygon(const LC_Polygon& polygon, const RS_Entity* entity, const RS_EngraveConfig& layer)
{
    // The points are in drawing coordinates, and the entity serves merely to name the block. No
    // closing cut is added: an outline that should close has to repeat its first point at the end.
    // Five points give one opening and four cuts.
    if (polygon.empty() || !isFinite(polygon.front())) {
        return;
    }
    const LC_JobSink::Feed feed = feedOf(layer);
    const LC_JobSink::Block block{LC_JobSink::Block::Outline, layer, entity};
    openBlock(map(polygon.front()), block);
    for (std::size_t k = 1; k < polygon.size(); ++k) {
        sink->cut(map(polygon[k]), feed);
    }
    sink->endBlock(block);
}

void LC_JobWalk::walkEllipse(const RS_Ellipse* ellipse)
{
    const LC_Polygon outline = outlineOf(ellipse);
    if (outline.empty() || !isFinite(outline.front())) {
        // A broken ellipse is left out, as its start is by the layer walk.
        return;
    }
    const RS_EngraveConfig& layer = layerOf(ellipse);
    if (fillsOwn(layer)) {
        const LC_JobSink::Block block{LC_JobSink::Block::Outline, layer, ellipse};
        sink->beginBlock(block);
        ownFill(ellipse, LC_ClipperPaths::breakPolygon(&outline), Clip::FillRule::NonZero, layer);
        sink->endBlock(block);
        return;
    }
    walkPolygon(outline, ellipse, layer);
}

bool LC_JobWalk::millsInPasses(const RS_Entity* shape) const { return millsOn(shape, current); }

// Decides whether a shape is cut in depth passes rather than drawn. The layer argument stands in
// for shapes without a layer of their own, so the question can be put both while planning and
// while a layer is open.
bool LC_JobWalk::millsOn(const RS_Entity* shape, const RS_EngraveConfig* layer) const
{
    const RS_ToolpathConfig* toolpath = shape->getToolpathConfig(true);
    // A toolpath switched off leaves its shapes out until it is switched on again.
    if (!options.cncPasses || toolpath == nullptr || !toolpath->enabled) {
        return false;
    }
    const RS_EngraveConfig* own = shape->getEngraveConfig(true);
    const RS_EngraveConfig* resolved = own != nullptr ? own : layer;
    // A shape that its own fill layer fills is filled, toolpath or not.
    const bool filled = resolved != nullptr && fillsOwn(*resolved);
    switch (shape->rtti()) {
    case RS2::EntityLine:
    case RS2::EntityPolyline:
    case RS2::EntityBezier:
    case RS2::EntityPolybezier:
    case RS2::EntityCircle:
    case RS2::EntityEllipse:
        return !filled;
    default:
        // A container must carry the toolpath itself. One that merely lies in a milled container
        // is opened instead, and its simple pieces, which resolve to the same toolpath, are milled
        // one at a time.
        return millsAsOneShape(shape->rtti()) && shape->getToolpathConfig(false) != nullptr && !filled;
    }
}

// Tells whether walking the shape would mill anything, itself or at some depth inside. It follows
// the branches of walkEntity, so a change to which containers are opened there has to be made here
// as well.
bool LC_JobWalk::holdsToolpath(const RS_Entity* shape, const RS_EngraveConfig* layer) const
{
    if (shape == nullptr || !shape->isVisible()) {
        return false;
    }
    if (millsOn(shape, layer)) {
        return true;
    }
    const RS_EngraveConfig* own = shape->getEngraveConfig(true);
    const RS_EngraveConfig* resolved = own != nullptr ? own : layer;
    switch (shape->rtti()) {
    case RS2::EntityInsert:
    case RS2::EntityCharacter:
    case RS2::EntityClipart:
        // Filled as a whole by a fill layer of their own, otherwise walked child by child.
        if (resolved != nullptr && fillsOwn(*resolved)) {
            // A container filled as a whole is not walked child by child, so toolpaths on its
            // pieces would not be reached.
            return false;
        }
        break;
    case RS2::EntityText:
    case RS2::EntityGroup:
        break;
    default:
        return false;
    }
    const auto* container = static_cast<const RS_EntityContainer*>(shape);
    // The layer found for this container is handed down, so a child without a layer is judged by
    // that one.
    return std::any_of(container->begin(), container->end(),
                       [&](const RS_Entity* child) { return holdsToolpath(child, resolved); });
}

std::vector<int> LC_JobWalk::pocketRegions(const std::vector<RS_Entity*>& entities,
                                           std::vector<MillRegion>& regions) const
{
    // Entities that keep -1 are walked singly. Pockets of one toolpath are merged if they meet, so
    // that overlapping or nested shapes are seen as one area and not each cleared by itself.
    std::vector<int> regionOf(entities.size(), -1);
    if (!options.cncPasses) {
        return regionOf;
    }
    // The pocketed shapes by their toolpath.
    std::vector<const RS_ToolpathConfig*> toolpaths;
    std::vector<std::vector<std::size_t>> pocketed;
    for (std::size_t k = 0; k < entities.size(); ++k) {
        const RS_Entity* e = entities[k];
        if (e == nullptr || !e->isVisible() || !millsInPasses(e)) {
            continue;
        }
        const RS_ToolpathConfig* toolpath = e->getToolpathConfig(true);
        if (toolpath->type != RS_ToolpathConfig::PocketType) {
            continue;
        }
        // Toolpaths are told apart by address and kept in the order met; the list of indices at
        // the same position belongs to them and rises with the entities.
        const auto found = std::find(toolpaths.begin(), toolpaths.end(), toolpath);
        if (found == toolpaths.end()) {
            toolpaths.push_back(toolpath);
            pocketed.push_back({k});
        } else {
            pocketed[static_cast<std::size_t>(found - toolpaths.begin())].push_back(k);
        }
    }
    for (const std::vector<std::size_t>& indices : pocketed) {
        if (indices.size() < 2) {
            continue;
        }
        std::vector<LC_MillOutlines> outlines;
        std::vector<OutlineBox> boxes;
        for (const std::size_t k : indices) {
            outlines.push_back(LC_MillOutlines::of(entities[k]));
            // The box covers the closed outlines only. A shape made up of open paths gets an empty
            // box and therefore meets no other.
            boxes.push_back(boxOf(outlines.back().closed));
        }
        // Shapes whose boxes meet, directly or through others, are one region; one apart from the others is
        // milled where it stands, as if pocketed alone. Open paths enclose nothing and join no region.
        const std::vector<std::size_t> group = meetingGroups(boxes);
        // Counts, at the index of each group's root, the shapes that bring a closed outline. If
        // pockets 0 and 2 overlap and 1 stands apart, the groups are 0, 1, 0 and the counts 2, 1,
        // 0: shapes 0 and 2 form a region, and shape 1 keeps its -1.
        std::vector<std::size_t> members(indices.size(), 0);
        for (std::size_t m = 0; m < indices.size(); ++m) {
            members[group[m]] += outlines[m].closed.empty() ? 0 : 1;
        }
        std::vector<int> regionOfGroup(indices.size(), -1);
        for (std::size_t m = 0; m < indices.size(); ++m) {
            if (members[group[m]] < 2 || outlines[m].closed.empty()) {
                continue;
            }
            int& region = regionOfGroup[group[m]];
            // Made when the first member turns up. As the indices rise, that is also the member
            // walkLayer reaches first, and it supplies the toolpath and the layer for the whole
            // region. The index runs on across toolpaths because the regions share one list.
            if (region < 0) {
                region = static_cast<int>(regions.size());
                regions.push_back({{}, entities[indices[m]], false});
            }
            LC_MillOutlines& into = regions[static_cast<std::size_t>(region)].outlines;
            into.closed.insert(into.closed.end(), outlines[m].closed.begin(), outlines[m].closed.end());
            into.open.insert(into.open.end(), outlines[m].open.begin(), outlines[m].open.end());
            regionOf[indices[m]] = region;
        }
    }
    return regionOf;
}

void LC_JobWalk::walkCncPasses(const RS_Entity* shape) { millOutlines(shape, LC_MillOutlines::of(shape)); }

void LC_JobWalk::millOutlines(const RS_Entity* shape, const LC_MillOutlines& outlines)
{
    // The shape must resolve to a toolpath, which callers make sure of through millsOn. For a
    // region it is the first member, and the others resolve to the same toolpath.
    const RS_ToolpathConfig& toolpath = *shape->getToolpathConfig(true);
    std::vector<LC_MillPart> parts = LC_MillRings::partsOf(outlines.closed, toolpath, toolpath.tool.radius());
    std::vector<LC_MillPart> openParts = LC_MillRings::openPartsOf(outlines.open, toolpath);
    if (openParts.size() < outlines.open.size()) {
        // Closing an open path would cut across the gap between its ends, which the drawing never shows.
        qCInfo(lcToolpath,
               "The toolpath \"%s\" asks for an inside or a side of %zu open path(s), which have none: they are "
               "not milled. A contour on the line follows an open path.",
               toolpath.name.c_str(), outlines.open.size() - openParts.size());
    }
    std::move(openParts.begin(), openParts.end(), std::back_inserter(parts));
    // The passes write their own travels.
    firstMove = false;
    if (parts.empty()) {
        qCInfo(lcToolpath, "A toolpath \"%s\" on a shape without an inside gave no rings: only the retract is written.",
               toolpath.name.c_str());
        // Written even though nothing is cut, so the head is raised before whatever comes next.
        sink->lift(options.safeHeight);
        return;
    }
    // The tool the project keeps, whatever the library of this start holds.
    const LC_MillCut& cut = toolpath.tool;
    // The tool is announced before the first move that depends on it.
    sink->millTool(cut);
    // The power comes from the shape's layer, but the speed is replaced by the tool's feed rate,
    // rounded to a whole number: 599.6 becomes 600.
    LC_JobSink::Feed feed = feedOf(layerOf(shape));
    feed.speed = static_cast<int>(std::lround(cut.feedRate));
    feed.rows = false;
    for (const LC_MillPart& part : parts) {
        walkPartPasses(toolpath, part, feed, cut.plungeRate);
        // Up before the head travels on: separate pieces are never joined at depth.
        sink->lift(options.safeHeight);
    }
}

std::vector<double> LC_JobWalk::passDepths(double startDepth, double maxDepth)
{
    std::vector<double> depths;
    // The first pass cuts one step below the start, the last reaches the maximum depth: none cuts air at the start
    // and none goes deeper.
    const double passes = std::ceil((maxDepth - startDepth) / DepthStep);
    // Written as a negation so that a result that is no number is caught too. A maximum not below
    // the start, or more passes than allowed, yields an empty list, and walkPartPasses then cuts
    // nothing.
    if (!(passes >= 1.0) || passes > MaxDepthPasses) {
        return depths;
    }
    for (int pass = 1; pass <= static_cast<int>(passes); ++pass) {
        // Single precision, so that the last pass lands on the maximum depth as the depth table does.
        const float stepped = static_cast<float>(startDepth + pass * DepthStep);
        // The cap shortens the last step and also catches a single precision value that rounds to
        // slightly more than the maximum.
        depths.push_back(std::min(static_cast<double>(stepped), maxDepth));
    }
    return depths;
}

void LC_JobWalk::walkPartPasses(const RS_ToolpathConfig& toolpath, const LC_MillPart& part,
                                const LC_JobSink::Feed& feed, double plungeRate)
{
    // The tabs of each ring, planned once for all its passes; tabs that meet cover the whole ring.
    const double tabsTop = toolpath.tabsTop();
    std::vector<std::vector<LC_TabStretch>> ringTabs(part.rings.size());
    std::vector<bool> wholeTab(part.rings.size(), false);
    if (toolpath.leavesTabs()) {
        for (std::size_t r = 0; r < part.rings.size(); ++r) {
            const double length = LC_MillRings::ringLength(part.rings[r]);
            ringTabs[r] = LC_MillRings::tabStretches(toolpath, length);
            // A single stretch that begins at the ring's start is taken to cover all of it. Such a
            // ring is not cut up and down but run along the tabs' top.
            wholeTab[r] = ringTabs[r].size() == 1 && ringTabs[r].front().from <= 0.0;
            if (wholeTab[r]) {
                qCInfo(lcToolpath,
                       "The %d tabs of %g mm of the toolpath \"%s\" meet along a contour of %g mm: they are one, and "
                       "the contour is cut no deeper than their top.",
                       toolpath.tabsCount, toolpath.tabsWidth, toolpath.name.c_str(), length);
            }
        }
    }
    // An open path is cut to its end and back again, pass by pass: each pass goes down where the last one ended
    // and follows the path alone. Its tabs, by length from the other end, lie where they did.
    std::vector<LC_Polygon> backRings;
    std::vector<std::vector<LC_TabStretch>> backTabs;
    if (part.open) {
        for (std::size_t r = 0; r < part.rings.size(); ++r) {
            backRings.emplace_back(part.rings[r].rbegin(), part.rings[r].rend());
            const double length = LC_MillRings::ringLength(part.rings[r]);
            std::vector<LC_TabStretch> mirrored;
            // Read from the back, so the mirrored stretches rise again as cutRing needs them. On a
            // path of length 100, a tab from 20 to 30 becomes one from 70 to 80.
            for (auto tab = ringTabs[r].rbegin(); tab != ringTabs[r].rend(); ++tab) {
                mirrored.push_back({length - tab->to, length - tab->from});
            }
            backTabs.push_back(std::move(mirrored));
        }
    }
    const std::vector<LC_TabStretch> noTabs;
    // These carry over from ring to ring and from pass to pass: whether the tool is in the
    // material, which way the path is followed, and the point it last reached in drawing
    // coordinates.
    bool down = false;
    bool backwards = false;
    RS_Vector last(false);
    for (const double depth : passDepths(toolpath.startDepth, toolpath.maxDepth)) {
        // Passes down to the tabs' top cut the whole ring.
        const bool overTabs = depth > tabsTop + RS_Const::Tolerance;
        bool passOpen = false;
        for (std::size_t k = 0; k < part.rings.size(); ++k) {
            // On the way back the order of the rings is turned round as well, so the pass begins
            // with the ring on which the last one ended.
            const std::size_t r = backwards ? part.rings.size() - 1 - k : k;
            const LC_Polygon& ring = backwards ? backRings[r] : part.rings[r];
            if (ring.empty()) {
                continue;
            }
            // Tabs over the whole ring: the pass runs along their top.
            const bool alongTop = overTabs && wholeTab[r];
            const double ringDepth = alongTop ? tabsTop : depth;
            const RS_Vector& start = ring.front();
            // A closed ring ends where it starts: the next pass goes down on the spot.
            const bool there = down && last.distanceTo(start) < RS_Const::Tolerance;
            const bool linked = there || (down && part.linkStaysInside(last, start));
            if (!linked) {
                // Before the part's first ring the head is not down yet, so there is a travel
                // without a lift. Later a ring that cannot be linked needs the lift first, or the
                // travel would run through the material.
                if (down) {
                    sink->lift(options.safeHeight);
                }
                sink->travel(map(start), feed);
            } else if (!there) {
                // Over ground cleared at this depth or the one above.
                sink->cut(map(start), feed);
            }
            // The move to the ring's start comes before the plunge: a pass linked to the one above
            // crosses at the old depth and then goes down on the spot.
            if (!passOpen || !linked) {
                sink->plunge(-ringDepth, plungeRate, feed.power);
            }
            down = true;
            passOpen = true;
            const std::vector<LC_TabStretch>& tabs = backwards ? backTabs[r] : ringTabs[r];
            // Tabs are handed over only if this pass goes below their top and they do not cover
            // the whole ring. The callback raises the tool to that top or takes it back to the
            // depth of the pass.
            cutRing(ring, overTabs && !alongTop ? tabs : noTabs, feed,
                    [&](bool rise) { sink->plunge(rise ? -tabsTop : -depth, plungeRate, feed.power); });
            last = ring.back();
        }
        // The direction alternates for an open path only; closed rings are cut the same way round
        // in each pass.
        backwards = part.open && !backwards;
    }
}

void LC_JobWalk::cutRing(const LC_Polygon& ring, const std::vector<LC_TabStretch>& tabs, const LC_JobSink::Feed& feed,
                         const std::function<void(bool)>& rise)
{
    // The head must already stand at the ring's first point, and the tabs must rise by length
    // without overlapping. On a straight piece from 0 to 10 with a tab from 4 to 6, the steps are:
    // cut to 4, up, cut to 6, down, cut to 10.
    if (tabs.empty()) {
        for (std::size_t k = 1; k < ring.size(); ++k) {
            sink->cut(map(ring[k]), feed);
        }
        return;
    }
    std::size_t next = 0;
    bool raised = false;
    double along = 0.0;
    RS_Vector here = ring.front();
    for (std::size_t k = 1; k < ring.size(); ++k) {
        const RS_Vector& from = ring[k - 1];
        const RS_Vector& to = ring[k];
        const double length = from.distanceTo(to);
        bool split = false;
        // Each tab edge on this piece: cut up to it, then up onto the tab or back down after it.
        while (next < tabs.size()) {
            // While the tool is raised the next edge is the tab's end, otherwise its beginning. A
            // piece can hold several edges, and a tab can run on over several pieces, so this
            // state outlives the piece.
            const double edge = raised ? tabs[next].to : tabs[next].from;
            if (edge > along + length) {
                break;
            }
            // The clamp takes care of an edge that rounding has put just behind the piece's start,
            // and a piece without length places the edge at its own beginning.
            const double share = length > 0.0 ? std::clamp((edge - along) / length, 0.0, 1.0) : 0.0;
            const RS_Vector at = from + (to - from) * share;
            if (at.distanceTo(here) > RS_Const::Tolerance) {
                sink->cut(map(at), feed);
                here = at;
            }
            rise(!raised);
            raised = !raised;
            // The index moves on only after coming down, because a tab has both an upward and a
            // downward edge.
            next += raised ? 0 : 1;
            split = true;
        }
        // If the last edge fell on the piece's end, the head is there already and a second cut to
        // the same point is left out. A piece without an edge is written in any case.
        if (!split || to.distanceTo(here) > RS_Const::Tolerance) {
            sink->cut(map(to), feed);
        }
        here = to;
        along += length;
    }
    // A tab's end rounded past the ring's: down again before the head goes on.
    if (raised) {
        rise(false);
    }
}

void LC_JobWalk::walkBezier(const RS_EntityContainer* bezier)
{
    const RS_EngraveConfig* layer = openOutline(bezier);
    if (layer == nullptr) {
        return;
    }
    const LC_JobSink::Feed feed = feedOf(*layer);
    // The curve is held as small atomic pieces, and a cut to the end of each one traces it from
    // the start at which the block was opened.
    for (const RS_Entity* child : *bezier) {
        if (child != nullptr && child->isAtomic()) {
            sink->cut(map(child->getEndpoint()), feed);
        }
    }
    closeOutline(bezier, *layer);
}

void LC_JobWalk::walkPolybezier(const RS_Polybezier* path)
{
    walkFillable(
        path, [path] { return LC_ClipperPaths::breakPolybezier(path); },
        [this, path](const RS_EngraveConfig&) {
            // Tracks where the head is, in drawing coordinates, so that the direction of a closing
            // line can be told. Each piece is cut with the feed of its own layer, not with that of
            // the whole path.
            RS_Vector at = path->getStartpoint();
            for (const RS_Entity* child : *path) {
                if (child == nullptr) {
                    continue;
                }
                if (child->rtti() == RS2::EntityBezier) {
                    for (const RS_Entity* piece : *static_cast<const RS_EntityContainer*>(child)) {
                        if (piece != nullptr && piece->isAtomic()) {
                            at = piece->getEndpoint();
                            sink->cut(map(at), feedOf(layerOf(piece)));
                        }
                    }
                } else if (child->rtti() == RS2::EntityLine) {
                    // The straight closing edge of a closed path, whichever way round it was made.
                    const RS_Vector a = child->getStartpoint();
                    const RS_Vector b = child->getEndpoint();
                    // The nearer end is taken as the one the head is at, and the cut goes to the
                    // other. From (0, 0), a line stored as (5, 0) to (0, 0) is cut to (5, 0). If
                    // both are equally near, the stored direction holds.
                    at = at.distanceTo(a) <= at.distanceTo(b) ? b : a;
                    sink->cut(map(at), feedOf(layerOf(child)));
                }
            }
        });
}

void LC_JobWalk::walkFilledOrChildren(const RS_EntityContainer* container,
                                      Clip::PathsD (*outline)(const RS_EntityContainer*))
{
    const RS_EngraveConfig& layer = layerOf(container);
    if (!fillsOwn(layer)) {
        walkChildren(container);
        return;
    }
    const LC_JobSink::Block block{LC_JobSink::Block::Outline, layer, container};
    sink->beginBlock(block);
    // The even-odd rule leaves an outline lying inside another one empty, as the inner ring of an
    // O should be, whichever way round the outlines run.
    ownFill(container, outline(container), Clip::FillRule::EvenOdd, layer);
    sink->endBlock(block);
}

// ---------------------------------------------------------------------------------------------------------
// Fills

void LC_JobWalk::ownFill(const RS_Entity* entity, const Clip::PathsD& outline, Clip::FillRule rule,
                         const RS_EngraveConfig& layer)
{
    // The fill writes its own travels, so a layer opening that went elsewhere has nothing to leave out.
    firstMove = false;
    const LC_JobSink::Feed feed = feedOf(layer);
    // Clipping works in drawing coordinates, and the points are mapped only as they are written. A
    // piece does not repeat its first point, so the last cut returns to it: four corners give a
    // travel, three cuts and the closing one.
    for (const Clip::PathD& piece : LC_ScanFill::pieces(entity->getMin(), entity->getMax(), outline, rule)) {
        const RS_Vector first = map(RS_Vector(piece.front().x, piece.front().y, 0.0));
        sink->travel(first, feed);
        for (std::size_t k = 1; k < piece.size(); ++k) {
            sink->cut(map(RS_Vector(piece[k].x, piece[k].y, 0.0)), feed);
        }
        sink->cut(first, feed);
    }
}

void LC_JobWalk::fillLayer(const std::vector<RS_Entity*>& entities, const RS_EngraveConfig& layer)
{
    // The rows write their own travels, so the layer's opening must not be left standing as the
    // first one.
    firstMove = false;
    RS_Vector min(false);
    RS_Vector max(false);
    for (const RS_Entity* e : entities) {
        const RS_Vector lo = e->getMin();
        const RS_Vector hi = e->getMax();
        if (!lo.valid || !hi.valid || !isFinite(lo) || !isFinite(hi) || lo.x > hi.x || lo.y > hi.y) {
            continue; // an entity without extent adds nothing to the box
        }
        min = min.valid ? RS_Vector::minimum(min, lo) : lo;
        max = max.valid ? RS_Vector::maximum(max, hi) : hi;
    }
    Clip::PathsD pieces;
    if (min.valid && max.valid) {
        // The whole layer is clipped at once, so overlaps and holes follow the even-odd rule across its shapes.
        RS_Group bucket(nullptr, false);
        for (RS_Entity* e : entities) {
            bucket.addEntity(e);
        }
        pieces = LC_ScanFill::pieces(min, max, LC_ClipperPaths::breakGroup(&bucket), Clip::FillRule::EvenOdd);
        // The group merely lends the entities to the clipping. It is emptied before it goes out of
        // scope, as they belong to the drawing and are still used by the plan.
        bucket.clear();
    }
    // With nothing to burn, the block is left out unless the output wants one for an empty fill
    // too.
    if (pieces.empty() && !options.emptyFillBlocks) {
        return;
    }

    const double ov = overscanOf(layer);
    const LC_JobSink::Feed feed = feedOf(layer);
    auto output = [this](const Clip::PointD& p) { return map(RS_Vector(p.x, p.y, 0.0)); };
    // Turns over after each written row, so the head burns one row forwards and the next one
    // backwards instead of returning empty.
    int parity = 0;
    auto writeRow = [&](std::vector<Clip::PathD*>& row) {
        if (row.empty()) {
            return;
        }
        // Both the order of the pieces and the points within them are turned round. A row with
        // pieces from 0 to 4 and 6 to 10 is then burnt from 10 to 6 and from 4 to 0; with an
        // overscan of 2 the head comes in from 12 and runs out to -2.
        if (parity == 1) {
            std::reverse(row.begin(), row.end());
            for (Clip::PathD* piece : row) {
                std::reverse(piece->begin(), piece->end());
            }
        }
        const Clip::PointD& first = row.front()->front();
        const Clip::PointD& last = row.back()->back();
        // Lead-in and run-out get the head to speed where burning begins and ends.
        if (options.fillOverscan) {
            sink->travel(output(Clip::PointD(parity == 0 ? first.x - ov : first.x + ov, first.y)), feed);
        }
        // The beam is on only along a piece. The gap to the next one is crossed as a travel with
        // the beam off, so holes in the shapes stay unburnt.
        for (Clip::PathD* piece : row) {
            sink->travel(output(piece->front()), feed);
            sink->beam(true);
            for (std::size_t k = 1; k < piece->size(); ++k) {
                sink->cut(output((*piece)[k]), feed);
            }
            sink->beam(false);
        }
        if (options.fillOverscan) {
            sink->travel(output(Clip::PointD(parity == 0 ? last.x + ov : last.x - ov, last.y)), feed);
        }
        parity = 1 - parity;
        row.clear();
    };

    const LC_JobSink::Block block{LC_JobSink::Block::Rows, layer, nullptr};
    sink->beginBlock(block);
    // The row points into the list of pieces, which must therefore not grow or shrink until the
    // last row has been written.
    std::vector<Clip::PathD*> row;
    double rowY = 0.0;
    for (Clip::PathD& piece : pieces) {
        const double y = piece.front().y;
        // Compared with the height of the row's first piece rather than the one before, so small
        // differences cannot add up and merge neighbouring rows. This relies on the pieces
        // arriving row by row.
        if (!row.empty() && std::fabs(y - rowY) > RowTolerance) {
            writeRow(row);
        }
        if (row.empty()) {
            rowY = y;
        }
        row.push_back(&piece);
    }
    // The loop writes a row when the next one begins, so the last one is still waiting here.
    writeRow(row);
    sink->endBlock(block);
}

// ---------------------------------------------------------------------------------------------------------
// Pictures

void LC_JobWalk::walkImage(RS_Image* image)
{
    // The layer opening went to this picture's corner; whatever happens below, the next path must travel
    // itself.
    const bool openingWentHere = firstMove;
    // Cleared before the early returns below. A picture that cannot be written then leaves no mark
    // behind that would make the next path skip its travel.
    firstMove = false;
    if (image == nullptr) {
        return;
    }
    RS_EngraveConfig* layer = image->getEngraveConfig(true);
    const QImage* picture = image->getOriginalImage();
    const RS_Vector min = image->getMin();
    const RS_Vector max = image->getMax();
    // The picture needs a layer it resolves to itself; the open layer does not stand in, as it
    // does for outlines. The resolution is a divisor further down, so zero and values that are no
    // number are turned away.
    if (layer == nullptr || picture == nullptr || picture->isNull() || !std::isfinite(layer->resolution)
        || layer->resolution <= 0.0 || !isFinite(min) || !isFinite(max)) {
        return;
    }
    const double res = layer->resolution;

    // A record of the last picture written, which the previews read; the runs below do not read it back.
    layer->imageOrigin.x = min.x;
    layer->imageOrigin.y = min.y;
    const RS_Matrix& m = options.matrix;
    // The signs of the matrix diagonal give the quadrant: positive X and Y give 0, then 1, 2 and 3
    // as X, both, or only Y is negative. A diagonal with a zero, as under a quarter turn, leaves
    // the earlier value in place.
    if (m.m11() > 0.0 && m.m22() > 0.0) {
        layer->scanQuadrant = 0;
    } else if (m.m11() < 0.0 && m.m22() > 0.0) {
        layer->scanQuadrant = 1;
    } else if (m.m11() < 0.0 && m.m22() < 0.0) {
        layer->scanQuadrant = 2;
    } else if (m.m11() > 0.0 && m.m22() < 0.0) {
        layer->scanQuadrant = 3;
    }

    // A dithering chosen for the job takes precedence over the layer's own image mode.
    const QImage raster =
        LC_RasterChain::paint(*image, min, max, res, layer->negative, options.dithering.value_or(layer->imageMode));
    if (raster.isNull()) {
        return;
    }
    LC_JobSink::Feed run = feedOf(*layer);
    const LC_JobSink::Block block{LC_JobSink::Block::Rows, *layer, image};
    // Put back only now that the picture is certain to open at this corner, so that openBlock may
    // leave out the travel.
    firstMove = openingWentHere;
    openBlock(map(min), block);
    // A sink that writes pictures in its own way takes the raster here and returns true. Otherwise
    // the raster is broken into runs below.
    if (sink->picture({*layer, *image, raster, min, res})) {
        sink->endBlock(block);
        return;
    }

    LC_RasterChain chain = chainOf(*layer);
    const int width = raster.width();
    // Reading the buffer as whole numbers needs an image of 32 bits per pixel. Qt aligns lines to
    // 32 bits, so such lines follow one another without padding.
    const int* pixels = reinterpret_cast<const int*>(raster.constBits());
    // One row's points at a time, after the last point of the row before.
    std::vector<LC_RasterChain::Segment> points;
    points.reserve(2 * static_cast<std::size_t>(width) + 8);
    bool first = true;
    bool beamOn = false;
    int before = 0;
    for (int y = 0; y < raster.height(); ++y) {
        progress(static_cast<double>(y) / raster.height());
        // Skips the point carried over from the row before, which has already been written. The
        // index is 0 for the first row and 1 after a row that left a point.
        const std::size_t from = points.size();
        chain.row(pixels, width, y, points);
        for (std::size_t k = from; k < points.size(); ++k) {
            const LC_RasterChain::Segment& s = points[k];
            // A move burns with the power of the run it ends.
            run.power = first ? s.power : before;
            // The power belongs to the point the move leaves. For points with the powers 0, 80, 0,
            // the approach to the first is dark, the move to the second still has power 0, and the
            // move to the third burns at 80.
            const bool burns = !first && run.power > 0;
            // The beam is switched only when its state changes, not at each point.
            if (burns != beamOn) {
                sink->beam(burns);
                beamOn = burns;
            }
            // Raster points become drawing units on division by the resolution. With the corner at
            // 10 and 5 points per unit, point 20 lies at 14.
            sink->cut(map(RS_Vector(min.x + s.x / res, min.y + s.y / res, 0.0)), run);
            before = s.power;
            first = false;
        }
        if (!points.empty()) {
            // The last point stays, so the next row's chain can go on from it, and the list does
            // not grow with the height of the picture.
            points.erase(points.begin(), points.end() - 1);
        }
    }
    // The last move may have been a burning one, and the block must not end with the beam on.
    if (beamOn) {
        sink->beam(false);
    }
    sink->endBlock(block);
}
