// Flattening of entities to polygon paths; curves are sampled by the ellipse curvature rule.
#include "lc_clipperpaths.h"

#include <algorithm>
#include <cmath>

#include "lc_polygon.h"
#include "rs_arc.h"
#include "rs_bezier.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_spline.h"

namespace {
// No span takes more steps than this, however flat the ellipse.
constexpr double kFlattenMaxStepsPerSpan = 2048.0;
// No step is longer than an eighth of a turn, however small the ellipse.
constexpr double kFlattenMaxStep = RS_Const::Pi / 4.0;
// Floor of the curvature denominator, so that a degenerate ellipse still advances.
constexpr double kFlattenMinCurvatureWeight = 1.5e-15;
// A closed polyline's last sampled point this near its start is the start.
constexpr double kFlattenClosingTolerance = 1e-9;
// An offset keeps its distance within a thousandth of a millimetre: its grid is far finer than that.
constexpr int kOffsetPrecision = Clip::kFinePrecision;
constexpr double kOffsetMiterLimit = 2.0;
// Round corners keep within the tolerance every curve of the drawing is flattened to.
constexpr double kOffsetArcTolerance = RS_Spline::ChordTolerance;
// Outline points closer than this to the line through their neighbours add nothing and are dropped; far below the
// offset's accuracy, so that no round corner loses its chords.
constexpr double kOffsetSimplifyEpsilon = 1e-4;

void appendFlattenedPoint(Clip::PathD& path, const RS_Vector& p) { path.emplace_back(p.x, p.y); }

// Appends the sampled points of a circular arc after its start point; the last one is the exact end.
void appendFlattenedArc(Clip::PathD& path, const RS_Vector& center, double radius, double angle1, double angle2,
                        bool reversed, const RS_Vector& end)
{
    LC_Polygon samples;
    LC_ClipperPaths::createEllipse(samples, center, radius, radius, 0.0, angle1, angle2, reversed);
    for (std::size_t i = 1; i + 1 < samples.size(); ++i) {
        appendFlattenedPoint(path, samples[i]);
    }
    appendFlattenedPoint(path, end);
}

// The path of a path entity: its start point, then the end of every line piece of its Bézier children.
Clip::PathD flattenedPolybezierPath(const RS_EntityContainer* polybezier)
{
    Clip::PathD path;
    appendFlattenedPoint(path, polybezier->getStartpoint());
    for (const RS_Entity* piece : *polybezier) {
        if (piece == nullptr || piece->rtti() != RS2::EntityBezier) {
            continue;
        }
        for (const RS_Entity* segment : *static_cast<const RS_EntityContainer*>(piece)) {
            if (segment != nullptr && segment->isAtomic()) {
                appendFlattenedPoint(path, segment->getEndpoint());
            }
        }
    }
    return path;
}

void appendFlattenedChild(Clip::PathsD& out, const RS_Entity* child);
} // namespace

void LC_ClipperPaths::createEllipse(LC_Polygon& polygon, const RS_Vector& center, double a, double b, double angle,
                                    double angle1, double angle2, bool reversed)
{
    polygon.clear();
    double span = RS_Math::getAngleDifference(angle1, angle2, reversed);
    double endParam;
    const bool wholeRing = span <= RS_Const::AngleTolerance;
    if (wholeRing) {
        span = RS_Const::TwoPi;
        endParam = angle1 + RS_Const::TwoPi;
    } else {
        endParam = reversed ? angle1 - span : angle1 + span;
    }
    const RS_Vector u(std::cos(angle), std::sin(angle));
    const RS_Vector v(-std::sin(angle), std::cos(angle));
    auto point = [&](double t) { return center + u * (a * std::cos(t)) + v * (b * std::sin(t)); };
    const double minStep = span / kFlattenMaxStepsPerSpan;
    // A step h keeps its chord within max(a, b) h^2 / 8 of the curve: no farther than a spline's pieces stray.
    const double reach = std::max(std::fabs(a), std::fabs(b));
    const double maxStep = reach > 0.0
        ? std::clamp(std::sqrt(8.0 * RS_Spline::ChordTolerance / reach), minStep, kFlattenMaxStep)
        : kFlattenMaxStep;
    double t = angle1;
    for (;;) {
        polygon.push_back(point(t));
        const double c = std::cos(t);
        const double s = std::sin(t);
        const double w = std::max(b * b * c * c + a * a * s * s, kFlattenMinCurvatureWeight);
        // The curvature at t: about one unit of arc per step on a circle, finer where the curve bends.
        double step = std::min(std::max(a * b / (w * std::sqrt(w)), minStep), maxStep);
        if (reversed) {
            step = -step;
        }
        // A parameter so large that the step is lost in its rounding would never reach the end.
        if (t + step == t) {
            break;
        }
        t += step;
        if (std::fabs(t - angle1) >= span || !std::isfinite(t)) {
            break;
        }
    }
    // A whole ring repeats its first point exactly, not up to the rounding of cos and sin at 2π.
    polygon.push_back(wholeRing ? polygon.front() : point(endParam));
}

Clip::PathsD LC_ClipperPaths::breakLine(const RS_Line* line)
{
    Clip::PathD path;
    appendFlattenedPoint(path, line->getStartpoint());
    appendFlattenedPoint(path, line->getEndpoint());
    return {path};
}

Clip::PathsD LC_ClipperPaths::breakPolyline(const RS_Polyline* polyline)
{
    Clip::PathD path;
    appendFlattenedPoint(path, polyline->getStartpoint());
    for (const RS_Entity* segment : *polyline) {
        if (segment == nullptr || !segment->isAtomic()) {
            continue;
        }
        if (segment->rtti() == RS2::EntityArc) {
            // A bulge is an arc: sampled like any curve, not replaced by its chord.
            const auto* arc = static_cast<const RS_Arc*>(segment);
            const RS_ArcData d = arc->getData();
            if (RS_Math::getAngleDifference(d.angle1, d.angle2, d.reversed) <= RS_Const::AngleTolerance) {
                // A bulge never sweeps a whole turn: a sweep this small (a bulge of about 1e-9, or two equal
                // vertices) is its chord, not a circle of huge radius.
                appendFlattenedPoint(path, arc->getEndpoint());
                continue;
            }
            appendFlattenedArc(path, d.center, d.radius, d.angle1, d.angle2, d.reversed, arc->getEndpoint());
        } else {
            appendFlattenedPoint(path, segment->getEndpoint());
        }
    }
    // A closing arc ends on the start up to rounding; the ring repeats its first point exactly.
    if (polyline->isClosed() && path.size() > 1
        && std::hypot(path.back().x - path.front().x, path.back().y - path.front().y) < kFlattenClosingTolerance) {
        path.back() = path.front();
    }
    return {path};
}

Clip::PathsD LC_ClipperPaths::breakCircle(const RS_Circle* circle)
{
    LC_Polygon polygon;
    createEllipse(polygon, circle->getCenter(), circle->getRadius(), circle->getRadius(), 0.0, 0.0, 0.0, false);
    return breakPolygon(&polygon);
}

Clip::PathsD LC_ClipperPaths::breakArc(const RS_Arc* arc)
{
    const RS_ArcData d = arc->getData();
    Clip::PathD path;
    appendFlattenedPoint(path, arc->getStartpoint());
    appendFlattenedArc(path, d.center, d.radius, d.angle1, d.angle2, d.reversed, arc->getEndpoint());
    return {path};
}

Clip::PathsD LC_ClipperPaths::breakPolybezier(const RS_Polybezier* polybezier)
{
    return {flattenedPolybezierPath(polybezier)};
}

Clip::PathsD LC_ClipperPaths::breakCharacter(const RS_EntityContainer* character)
{
    Clip::PathsD out;
    for (const RS_Entity* child : *character) {
        if (child != nullptr && child->rtti() == RS2::EntityPolybezier) {
            out.push_back(flattenedPolybezierPath(static_cast<const RS_EntityContainer*>(child)));
        }
    }
    return out;
}

Clip::PathsD LC_ClipperPaths::breakEllipse(const RS_Ellipse* ellipse)
{
    LC_Polygon polygon;
    createEllipse(polygon, ellipse->getCenter(), ellipse->getMajorRadius(),
                  ellipse->getMajorRadius() * ellipse->getRatio(), ellipse->getAngle(), ellipse->getAngle1(),
                  ellipse->getAngle2(), ellipse->isReversed());
    return breakPolygon(&polygon);
}

Clip::PathsD LC_ClipperPaths::breakPolygon(const LC_Polygon* polygon)
{
    Clip::PathD path;
    path.reserve(polygon->size());
    for (const RS_Vector& p : *polygon) {
        appendFlattenedPoint(path, p);
    }
    return {path};
}

Clip::PathsD LC_ClipperPaths::breakText(const RS_EntityContainer* text) { return breakEntityContainer(text); }
Clip::PathsD LC_ClipperPaths::breakGroup(const RS_EntityContainer* group) { return breakEntityContainer(group); }
Clip::PathsD LC_ClipperPaths::breakInsert(const RS_EntityContainer* insert) { return breakEntityContainer(insert); }
Clip::PathsD LC_ClipperPaths::breakClipart(const RS_EntityContainer* clipart) { return breakEntityContainer(clipart); }

Clip::PathsD LC_ClipperPaths::breakEntityContainer(const RS_EntityContainer* container)
{
    Clip::PathsD out;
    if (container == nullptr) {
        return out;
    }
    for (const RS_Entity* child : *container) {
        // What a hidden layer holds is not cut: its outline would become an edge of the fill.
        if (child != nullptr && !child->isOnHiddenLayer()) {
            appendFlattenedChild(out, child);
        }
    }
    return out;
}

namespace {
void appendFlattenedPaths(Clip::PathsD& out, Clip::PathsD&& more)
{
    for (Clip::PathD& p : more) {
        out.push_back(std::move(p));
    }
}

void appendFlattenedChild(Clip::PathsD& out, const RS_Entity* child)
{
    if (child == nullptr) {
        return;
    }
    switch (child->rtti()) {
    case RS2::EntityInsert:
    case RS2::EntityText:
    case RS2::EntityGroup:
    case RS2::EntityClipart:
        appendFlattenedPaths(out, LC_ClipperPaths::breakEntityContainer(static_cast<const RS_EntityContainer*>(child)));
        break;
    case RS2::EntityLine:
        appendFlattenedPaths(out, LC_ClipperPaths::breakLine(static_cast<const RS_Line*>(child)));
        break;
    case RS2::EntityPolyline:
        appendFlattenedPaths(out, LC_ClipperPaths::breakPolyline(static_cast<const RS_Polyline*>(child)));
        break;
    case RS2::EntityPolybezier:
        appendFlattenedPaths(out, LC_ClipperPaths::breakPolybezier(static_cast<const RS_Polybezier*>(child)));
        break;
    case RS2::EntityCharacter:
        appendFlattenedPaths(out, LC_ClipperPaths::breakCharacter(static_cast<const RS_EntityContainer*>(child)));
        break;
    case RS2::EntityEllipse:
        appendFlattenedPaths(out, LC_ClipperPaths::breakEllipse(static_cast<const RS_Ellipse*>(child)));
        break;
    case RS2::EntityCircle:
        appendFlattenedPaths(out, LC_ClipperPaths::breakCircle(static_cast<const RS_Circle*>(child)));
        break;
    case RS2::EntityArc:
        appendFlattenedPaths(out, LC_ClipperPaths::breakArc(static_cast<const RS_Arc*>(child)));
        break;
    default:
        break;
    }
}
} // namespace

Clip::PathsD LC_ClipperPaths::breakShape(const RS_Entity* shape)
{
    if (shape == nullptr) {
        return {};
    }
    switch (shape->rtti()) {
    case RS2::EntityInsert:
    case RS2::EntityText:
    case RS2::EntityGroup:
    case RS2::EntityClipart:
        return breakEntityContainer(static_cast<const RS_EntityContainer*>(shape));
    case RS2::EntityPolyline:
        return breakPolyline(static_cast<const RS_Polyline*>(shape));
    case RS2::EntityPolybezier:
        return breakPolybezier(static_cast<const RS_Polybezier*>(shape));
    case RS2::EntityCharacter:
        return breakCharacter(static_cast<const RS_EntityContainer*>(shape));
    case RS2::EntityEllipse:
        return breakEllipse(static_cast<const RS_Ellipse*>(shape));
    // Circles and arcs are outlines too: the circle tool's circles must combine and offset like ellipses.
    case RS2::EntityCircle:
        return breakCircle(static_cast<const RS_Circle*>(shape));
    case RS2::EntityArc:
        return breakArc(static_cast<const RS_Arc*>(shape));
    default:
        return {};
    }
}

Clip::PathsD LC_ClipperPaths::offsetOutlines(Clip::PathsD paths, double distance, int joinCode)
{
    if (paths.size() >= 2) {
        paths = Clip::Union(paths, Clip::FillRule::NonZero, kOffsetPrecision);
    }
    Clip::JoinType join = Clip::JoinType::Round;
    if (joinCode == 0) {
        join = Clip::JoinType::Miter;
    } else if (joinCode == 1) {
        join = Clip::JoinType::Bevel;
    }
    return Clip::SimplifyPaths(Clip::InflatePaths(paths, distance, join, Clip::EndType::Polygon, kOffsetMiterLimit,
                                                  kOffsetPrecision, kOffsetArcTolerance),
                               kOffsetSimplifyEpsilon, true);
}

RS_Polyline* LC_ClipperPaths::createClosedPolyline(const Clip::PathD& path, RS_EntityContainer* parent)
{
    auto* polyline = new RS_Polyline(parent);
    for (const Clip::PointD& p : path) {
        polyline->addVertex(RS_Vector(p.x, p.y, 0.0), 0.0);
    }
    polyline->setClosed(true);
    polyline->endPolyline();
    return polyline;
}
