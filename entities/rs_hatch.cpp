// Hatch entity: pattern tiling clipped to the loops, solid painting, and transforms that rebuild the pattern.
#include "rs_hatch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>

#include "lc_clipperpaths.h"
#include "lc_polygon.h"
#include "lc_screenoutline.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphicview.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_painter.h"
#include "rs_pattern.h"
#include "rs_patternlist.h"

namespace {
// Patterns and hatches smaller or larger than these in x or y are not tiled.
constexpr double HatchMinSize = 1e-6;
constexpr double HatchMaxSize = 9999999999.0;
// More pattern copies than this (hatch box area over pattern box area) are refused.
constexpr double HatchMaxCopies = 10000.0;
// Screen points closer than this (Manhattan, pixels) are one point.
constexpr double HatchScreenTolerance = 1.0;

// Both limits are inclusive, and a NaN extent fails as well. The lower limit also keeps
// buildPattern from dividing by a zero pattern size.
bool hatchSizeInRange(const RS_Vector& size)
{
    return size.x >= HatchMinSize && size.y >= HatchMinSize && size.x <= HatchMaxSize && size.y <= HatchMaxSize;
}

// The position of p along e from its start, for ordering the cut points.
double hatchCutKey(const RS_Entity& e, const RS_Vector& start, const RS_Vector& p)
{
    // Keys are lengths for lines and angles for curves, so they compare only between points of the
    // same entity.
    if (e.rtti() == RS2::EntityLine) {
        return start.distanceTo(p);
    }
    const RS_Vector center = e.getCenter();
    bool reversed = false;
    if (e.rtti() == RS2::EntityArc) {
        reversed = static_cast<const RS_Arc&>(e).isReversed();
    }
    double a0 = center.angleTo(start);
    double a = center.angleTo(p);
    if (e.rtti() == RS2::EntityEllipse) {
        const auto& ellipse = static_cast<const RS_Ellipse&>(e);
        reversed = ellipse.isReversed();
        a0 = ellipse.getEllipseAngle(start);
        a = ellipse.getEllipseAngle(p);
    }
    // The angle travelled from the start in the entity's own direction, folded into one turn: a
    // start at 350 degrees and a cut at 10 give -340, which becomes 20. Without the folding, cuts
    // past the zero angle would sort before the start.
    const double sweep = reversed ? a0 - a : a - a0;
    return RS_Math::correctAngle(sweep);
}

// The pieces of e between consecutive cuts by the loop edges.
void hatchTrim(const RS_Entity& e, const std::vector<RS_Entity*>& edges, std::vector<std::unique_ptr<RS_Entity>>& out)
{
    // Lines are cut into lines, and arcs and circles into arcs; entity types outside this list
    // leave no pieces. The pieces have no parent and belong to out.
    const RS2::EntityType t = e.rtti();
    if (t != RS2::EntityLine && t != RS2::EntityArc && t != RS2::EntityCircle && t != RS2::EntityEllipse) {
        return;
    }
    RS_Vector start = e.getStartpoint();
    RS_Vector end = e.getEndpoint();
    if (t == RS2::EntityCircle) {
        // A circle has no ends of its own, so it is opened at angle 0. With cuts at 90 and 180
        // degrees its pieces run 0 to 90, 90 to 180 and 180 back to 0.
        start = e.getCenter() + RS_Vector(e.getRadius(), 0.0);
        end = start;
    }
    std::vector<RS_Vector> cuts;
    for (RS_Entity* edge : edges) {
        const RS_VectorSolutions sol = RS_Information::getIntersection(&e, edge, true);
        for (const RS_Vector& v : sol) {
            if (v.valid) {
                cuts.push_back(v);
            }
        }
    }
    std::vector<RS_Vector> ordered{start};
    if (cuts.size() == 1) {
        ordered.push_back(cuts.front());
    } else {
        // Takes the cut nearest the start each time. A line from x = 0 to 10 with cuts at 7, 3 and
        // 3 gives 0, 3, 7 and then the end, so three pieces.
        while (!cuts.empty()) {
            std::size_t best = 0;
            double bestKey = hatchCutKey(e, start, cuts[0]);
            for (std::size_t i = 1; i < cuts.size(); ++i) {
                const double key = hatchCutKey(e, start, cuts[i]);
                if (key < bestKey) {
                    bestKey = key;
                    best = i;
                }
            }
            // Two edges meeting at a loop corner can both report the same cut; the repeat is
            // dropped here, as is a cut that falls on the start.
            if (cuts[best].distanceTo(ordered.back()) >= RS_Const::Tolerance) {
                ordered.push_back(cuts[best]);
            }
            cuts.erase(cuts.begin() + static_cast<long>(best));
        }
    }
    ordered.push_back(end);
    if (t == RS2::EntityEllipse) {
        return;
    }
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        const RS_Vector& a = ordered[i];
        const RS_Vector& b = ordered[i + 1];
        if (t == RS2::EntityLine) {
            out.push_back(std::make_unique<RS_Line>(nullptr, a, b));
            continue;
        }
        const RS_Vector center = e.getCenter();
        const double a1 = center.angleTo(a);
        const double a2 = center.angleTo(b);
        // Two ends at the same angle give no piece, for instance when a cut falls on an arc's
        // start: the angles alone could not tell an empty arc from a full turn.
        if (std::fabs(a1 - a2) <= RS_Const::AngleTolerance) {
            continue;
        }
        // The pieces keep the direction of a reversed arc; with the flag lost, the same two angles
        // would describe the rest of the circle.
        const bool reversed = t == RS2::EntityArc && static_cast<const RS_Arc&>(e).isReversed();
        out.push_back(std::make_unique<RS_Arc>(nullptr, RS_ArcData(center, center.distanceTo(a), a1, a2, reversed)));
    }
}

// Adds a screen point unless it repeats the polygon's last one.
void hatchAddScreenPoint(LC_Polygon& polygon, const RS_Vector& p)
{
    // Neighbouring edges share an end point that may differ slightly after conversion. (10.3, 5.4)
    // after (10.0, 5.0) is 0.7 away and dropped; (10.6, 5.5) is 1.1 away and kept.
    if (!polygon.empty() && (polygon.back() - p).manhattanLength() < HatchScreenTolerance) {
        return;
    }
    polygon.push_back(p);
}

QPolygonF hatchToQPolygon(const LC_Polygon& polygon)
{
    QPolygonF q;
    for (const RS_Vector& p : polygon) {
        q << QPointF(p.x, p.y);
    }
    return q;
}
} // namespace

RS_Hatch::RS_Hatch(RS_EntityContainer* parentContainer, const RS_HatchData& d)
    : RS_EntityContainer(parentContainer, true), data(d)
{}

RS_Hatch::RS_Hatch(const RS_Hatch& other)
    : RS_EntityContainer(other),
      data(other.data),
      updating(other.updating),
      contoursDirty(other.contoursDirty),
      updateError(other.updateError)
{
    // The pattern is temporary content: the copy builds its own.
}

RS_Entity* RS_Hatch::clone() const
{
    // The copy constructor does not pass on patternContainer, so update() has to build a pattern
    // for the copy before it is handed out.
    auto* copy = new RS_Hatch(*this);
    copy->initId();
    copy->update();
    return copy;
}

int RS_Hatch::countLoops() const
{
    const int n = static_cast<int>(count());
    // The pattern's container is a child like the loops: three loops and a pattern make a count of
    // 4 and a result of 3.
    return data.solid || patternContainer == nullptr ? n : n - 1;
}

bool RS_Hatch::validate()
{
    bool ok = true;
    for (RS_Entity* e : *this) {
        if (e != nullptr && e != patternContainer && e->rtti() == RS2::EntityContainer) {
            // The call stands before "&& ok" so that every loop is put in order even after an
            // earlier one has failed.
            ok = static_cast<RS_EntityContainer*>(e)->optimizeContours() && ok;
        }
    }
    return ok;
}

double RS_Hatch::getTotalArea() const
{
    double area = 0.0;
    for (const RS_Entity* e : *this) {
        if (e != nullptr && e != patternContainer) {
            area += e->areaLineIntegral();
        }
    }
    return area;
}

// Shows or hides the loops only. The pattern's container carries FlagTemporary and is left as it
// is, as are undone children.
void RS_Hatch::activateContour(bool on)
{
    for (RS_Entity* e : *this) {
        if (e != nullptr && !e->isUndone() && !e->getFlag(RS2::FlagTemporary)) {
            e->setVisible(on);
        }
    }
}

void RS_Hatch::calculateBorders()
{
    // The loops are normally hidden, so they are shown while the base class measures. Afterwards
    // they are hidden again, whatever their state was before.
    activateContour(true);
    RS_EntityContainer::calculateBorders();
    activateContour(false);
}

void RS_Hatch::dropPattern()
{
    if (patternContainer != nullptr) {
        RS_EntityContainer* old = patternContainer;
        // Cleared before the removal, so the member does not point at a container that is being
        // removed.
        patternContainer = nullptr;
        removeEntity(old);
    }
}

void RS_Hatch::update()
{
    updateError = NoError;
    // The updating flag stops a nested call from dropping the pattern while it is being built.
    // updateError has already been reset, so a skipped update reads as NoError.
    if (updating || !updateEnabled) {
        return;
    }
    if (data.solid) {
        calculateBorders();
        return;
    }
    updating = true;
    dropPattern();
    // An undone hatch loses its pattern and gets no new one until an update after it is restored.
    if (!isUndone()) {
        buildPattern();
    }
    updating = false;
}

// Checks the loops, lays turned copies of the pattern over their box, cuts these at the loop edges
// and keeps the pieces that lie inside. Each refusal sets updateError and returns before anything
// is added, leaving the hatch without a pattern. Call it through update(), which drops the old
// pattern first and guards against re-entry.
void RS_Hatch::buildPattern()
{
    RS_Layer* layer = getLayer(true);
    const RS_Pen pen = getPen(true);
    std::vector<RS_EntityContainer*> loops;
    for (RS_Entity* e : *this) {
        // The pattern's container is of this type too, so an old one still present would be taken
        // for a loop here.
        if (e != nullptr && e->rtti() == RS2::EntityContainer) {
            loops.push_back(static_cast<RS_EntityContainer*>(e));
        }
    }
    for (RS_EntityContainer* loop : loops) {
        if (!loop->optimizeContours()) {
            updateError = LoopNotClosed;
            return;
        }
    }
    RS_Pattern* registered = RS_PatternList::instance()->requestPattern(data.pattern);
    if (registered == nullptr) {
        updateError = UnknownPattern;
        return;
    }
    // A private copy, since scaling, turning and moving the registered pattern would change it for
    // every hatch that uses it.
    std::unique_ptr<RS_Entity> pattern(registered->clone());
    auto* patternLines = static_cast<RS_EntityContainer*>(pattern.get());
    patternLines->scale(RS_Vector(0.0, 0.0), RS_Vector(data.scale, data.scale));
    patternLines->forcedCalculateBorders();

    forcedCalculateBorders();
    // The loops turned back by the pattern angle: the tiles are counted in the pattern's own axes.
    RS_EntityContainer turned(*this);
    // The copy is a plain container, so this turn neither touches data.angle nor calls
    // RS_Hatch::update().
    turned.rotate(RS_Vector(0.0, 0.0), -data.angle);
    turned.forcedCalculateBorders();

    const RS_Vector patternSize = patternLines->getSize();
    const RS_Vector hatchSize = getSize();
    if (!hatchSizeInRange(patternSize) || !hatchSizeInRange(hatchSize)) {
        updateError = SizeOutOfRange;
        return;
    }
    // A 100 by 50 hatch with a 5 by 5 pattern gives 5000 / 25 = 200, well under the limit. The
    // check comes before tiling, which would otherwise clone the pattern's entities for each copy.
    if (hatchSize.x * hatchSize.y / (patternSize.x * patternSize.y) > HatchMaxCopies) {
        updateError = TooManyCopies;
        return;
    }

    // Rounding outwards covers the whole box: x from -12 to 23 with a pattern 10 wide gives i0 =
    // -2 and i1 = 3, so tiles -2 to 2 span -20 to 30.
    const int i0 = static_cast<int>(std::floor(turned.getMin().x / patternSize.x));
    const int i1 = static_cast<int>(std::ceil(turned.getMax().x / patternSize.x));
    const int j0 = static_cast<int>(std::floor(turned.getMin().y / patternSize.y));
    const int j1 = static_cast<int>(std::ceil(turned.getMax().y / patternSize.y));
    // The steps follow the pattern's turned axes. For a 10 by 5 pattern, angle 0 gives (10, 0) and
    // (0, 5), and a quarter turn gives (0, 10) and (-5, 0).
    const RS_Vector stepA = RS_Vector(data.angle) * patternSize.x;
    const RS_Vector stepB = RS_Vector(data.angle + RS_Const::HalfPi) * patternSize.y;

    // Read before the turn, which changes the box. Turning about this corner holds it still and
    // the move then takes it to the origin, so tile (i, j) has its corner at stepA * i + stepB *
    // j, matching the ranges counted above.
    const RS_Vector corner = patternLines->getMin();
    patternLines->rotate(corner, data.angle);
    patternLines->move(-corner);
    std::vector<std::unique_ptr<RS_Entity>> tiles;
    for (int i = i0; i < i1; ++i) {
        for (int j = j0; j < j1; ++j) {
            for (const RS_Entity* e : *patternLines) {
                if (e == nullptr) {
                    continue;
                }
                tiles.emplace_back(e->clone());
                tiles.back()->move(stepA * i + stepB * j);
            }
        }
    }

    // The edges of all loops are collected together, so a tile line crossing an inner loop is
    // split there as well as at the outer one.
    std::vector<RS_Entity*> edges;
    for (RS_EntityContainer* loop : loops) {
        for (RS_Entity* edge : *loop) {
            if (edge != nullptr) {
                edges.push_back(edge);
            }
        }
    }
    std::vector<std::unique_ptr<RS_Entity>> pieces;
    for (const auto& tile : tiles) {
        hatchTrim(*tile, edges, pieces);
    }

    // Kept apart from the children until it is filled, so the inside tests below see the loops and
    // not a half-built pattern.
    auto container = std::make_unique<RS_EntityContainer>(this, true);
    container->setPen(pen);
    container->setLayer(layer);
    // This flag is what keeps activateContour from hiding the pattern along with the loops.
    container->setFlag(RS2::FlagTemporary);
    for (const auto& piece : pieces) {
        const RS_Vector middle = piece->getMiddlePoint();
        // A second test point just beside the middle, for a middle that happens to fall on a
        // contour: on a piece 21 long the middle is at 10.5 and the probe 10 from one end. Either
        // point inside is enough to keep the piece.
        const RS_Vector probe = piece->getNearestDist(piece->getLength() / 2.1, true);
        if (!middle.valid) {
            continue;
        }
        if (RS_Information::isPointInsideContour(middle, this)
            || (probe.valid && RS_Information::isPointInsideContour(probe, this))) {
            // A clone is added because the piece itself still belongs to the pieces list and is
            // deleted with it.
            RS_Entity* kept = piece->clone();
            kept->setParent(container.get());
            kept->setPen(pen);
            kept->setLayer(layer);
            container->addEntity(kept);
        }
    }
    patternContainer = container.get();
    // Ownership passes to the hatch here. patternContainer is already set, so code that runs
    // during the call can tell the pattern from a loop.
    addEntity(container.release());
    forcedCalculateBorders();
    activateContour(false);
}

double RS_Hatch::getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity, RS2::ResolveLevel level,
                                    double solidDist) const
{
    if (!data.solid) {
        return RS_EntityContainer::getDistanceToPoint(coord, entity, level, solidDist);
    }
    // As far as its outline; inside, no farther than the caller's distance for a point on a solid area.
    double d = NoDistance;
    // Only the distance is wanted; the point returned is ignored. d stays at NoDistance when no
    // loop has a usable piece.
    getNearestPointOnEntity(coord, true, &d);
    if (RS_Information::isPointInsideContour(coord, const_cast<RS_Hatch*>(this))) {
        // With solidDist 3, a point inside and 8 from the outline is at 3, while one inside and 1
        // from it stays at 1.
        d = std::min(d, solidDist);
    }
    if (entity != nullptr) {
        *entity = d < NoDistance ? const_cast<RS_Hatch*>(this) : nullptr;
    }
    return d;
}

RS_Vector RS_Hatch::getNearestPointOnEntity(const RS_Vector& coord, bool onEntity, double* dist,
                                            RS_Entity** entity) const
{
    if (!data.solid) {
        return RS_EntityContainer::getNearestPointOnEntity(coord, onEntity, dist, entity);
    }
    // The loops' pieces, never the hatch itself: a solid hatch is its own nearest entity inside its outline.
    RS_Vector best(false);
    double bestDist = NoDistance;
    for (const RS_Entity* loop : *this) {
        if (loop == nullptr || !loop->isContainer()) {
            continue;
        }
        for (const RS_Entity* piece : *static_cast<const RS_EntityContainer*>(loop)) {
            double d = NoDistance;
            const RS_Vector p =
                piece != nullptr ? piece->getNearestPointOnEntity(coord, onEntity, &d) : RS_Vector(false);
            // The strict comparison keeps the first piece on a tie. If nothing valid is found, the
            // result is an invalid vector and the distance NoDistance.
            if (p.valid && d < bestDist) {
                best = p;
                bestDist = d;
            }
        }
    }
    if (dist != nullptr) {
        *dist = bestDist;
    }
    if (entity != nullptr) {
        *entity = const_cast<RS_Hatch*>(this);
    }
    return best;
}

void RS_Hatch::move(const RS_Vector& offset)
{
    // The base class shifts the children, then update() replaces the pattern. Tiles are counted
    // from the drawing's origin, so the loops move across a pattern grid that stays in place.
    RS_EntityContainer::move(offset);
    update();
}

void RS_Hatch::rotate(const RS_Vector& center, const double& angle)
{
    RS_EntityContainer::rotate(center, angle);
    // The angle has to be set before update(), as buildPattern reads it to lay the tiles.
    data.angle = RS_Math::correctAngle(data.angle + angle);
    update();
}

void RS_Hatch::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    RS_EntityContainer::rotate(center, angleVector);
    data.angle = RS_Math::correctAngle(data.angle + angleVector.angle());
    update();
}

void RS_Hatch::scale(const RS_Vector& center, const RS_Vector& factor)
{
    RS_EntityContainer::scale(center, factor);
    // The pattern has a single scale, taken from the x factor: (2, 3) doubles a scale of 1 to 2,
    // while the loops follow both factors.
    data.scale *= factor.x;
    update();
}

void RS_Hatch::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    RS_EntityContainer::mirror(axisPoint1, axisPoint2);
    data.angle = RS_Math::correctAngle(data.angle + 2.0 * axisPoint1.angleTo(axisPoint2));
    update();
}

void RS_Hatch::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    // Angle and scale stay as they are; the loops change shape and the pattern is cut afresh to
    // fit them.
    RS_EntityContainer::stretch(firstCorner, secondCorner, offset);
    update();
}

void RS_Hatch::draw(RS_Painter* painter, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    if (!data.solid) {
        for (RS_Entity* e : *this) {
            view->drawEntity(painter, e);
        }
        return;
    }
    std::vector<RS_EntityContainer*> loops;
    for (RS_Entity* e : *this) {
        if (e != nullptr && e->rtti() == RS2::EntityContainer) {
            loops.push_back(static_cast<RS_EntityContainer*>(e));
        }
    }
    // The outlines below are built by following the edges in order, so the loops are sorted first.
    // The flag spares later draws that work.
    if (contoursDirty) {
        for (RS_EntityContainer* loop : loops) {
            loop->optimizeContours();
        }
        contoursDirty = false;
    }
    RS_Layer* layer = getLayer(true);
    QPainterPath path;
    std::vector<LC_Polygon> closed;
    for (RS_EntityContainer* loop : loops) {
        loop->setLayer(layer);
        LC_Polygon current;
        for (RS_Entity* edge : *loop) {
            if (edge == nullptr) {
                continue;
            }
            switch (edge->rtti()) {
            case RS2::EntityLine:
                // The start usually repeats the previous edge's end and is then skipped. The end
                // is added without the tolerance test, so an edge shorter than a pixel still
                // carries the outline to its own end.
                hatchAddScreenPoint(current, view->toGui(edge->getStartpoint()));
                current.push_back(view->toGui(edge->getEndpoint()));
                break;
            case RS2::EntityArc: {
                // The arc as the job flattens it, not as the screen would.
                const LC_Polygon points =
                    LC_ScreenOutline::toScreen(LC_ClipperPaths::breakArc(static_cast<const RS_Arc*>(edge)), *view);
                for (const RS_Vector& p : points) {
                    hatchAddScreenPoint(current, p);
                }
                break;
            }
            case RS2::EntityCircle:
                // A circle is closed in itself and goes straight into the path, leaving the
                // outline being gathered in current untouched. A full ellipse is treated the same
                // way.
                path.addPolygon(hatchToQPolygon(LC_ScreenOutline::toScreen(
                    LC_ClipperPaths::breakCircle(static_cast<const RS_Circle*>(edge)), *view)));
                break;
            case RS2::EntityEllipse: {
                const auto* ellipse = static_cast<const RS_Ellipse*>(edge);
                const LC_Polygon points = LC_ScreenOutline::toScreen(LC_ClipperPaths::breakEllipse(ellipse), *view);
                if (ellipse->isEllipticArc()) {
                    for (const RS_Vector& p : points) {
                        hatchAddScreenPoint(current, p);
                    }
                } else {
                    path.addPolygon(hatchToQPolygon(points));
                }
                break;
            }
            default:
                break;
            }
            // Once the outline returns to its first point it is stored and a new one begins, so
            // one loop may hold several outlines. More than two points are needed, as a single
            // line gives just two.
            if (current.size() > 2 && current.front() == current.back()) {
                closed.push_back(current);
                current.clear();
            }
        }
        // An outline that did not meet its first point, perhaps because a close point was dropped,
        // is closed by repeating it. One or two points enclose nothing and are left out.
        if (current.size() >= 3) {
            current.push_back(current.front());
            closed.push_back(current);
        }
    }
    for (const LC_Polygon& polygon : closed) {
        // All outlines share one path, which by QPainterPath's default odd-even rule leaves a loop
        // inside another as a hole. Painting them one by one would fill it.
        path.addPolygon(hatchToQPolygon(polygon));
    }
    QColor colour(Qt::black);
    // The colour comes from the engrave layer named by the config's id, not from the pen; without
    // a config it stays black.
    if (const RS_EngraveConfig* config = getEngraveConfig(true)) {
        colour = QColor::fromRgba(RS_EngraveLayerList::getLayerColor(config->id));
    }
    painter->drawPath(path, getPen(false).getPaintStyle(), colour);
}
