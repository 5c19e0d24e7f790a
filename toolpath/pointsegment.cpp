// One parsed G-code point: where a move ends, how it got there (straight, arc, traverse) and its feed and units.
#include "pointsegment.h"
#include "rs_units.h"

namespace {
// The product is taken in double and narrowed once at the end, so the float result carries a
// single rounding of the product: 2 inches give 50.8.
float inchToMillimetre(float inches)
{
    return static_cast<float>(static_cast<double>(inches) * RS_Units::MillimetresPerInch);
}

QVector3D inchToMillimetre(const QVector3D& p)
{
    return {inchToMillimetre(p.x()), inchToMillimetre(p.y()), inchToMillimetre(p.z())};
}
} // namespace

// The flags are bit-fields without initialisers in the class, so they get their values here; the
// other constructors delegate to this one so that none is left indeterminate.
PointSegment::PointSegment()
    : arcPlane(XY),
      hasPosition(false),
      metric(true),
      zMovement(false),
      arcMove(false),
      fastTraverse(false),
      absolute(true)
{}

PointSegment::PointSegment(const QVector3D& point, int line) : PointSegment()
{
    setPoint(point);
    lineNumber = line;
}

PointSegment::PointSegment(const QVector3D& point, int line, const QVector3D& centre, double radius, bool clockwise)
    : PointSegment(point, line)
{
    arc = std::make_unique<ArcProperties>();
    arcMove = true;
    arc->centre = centre;
    arc->radius = radius;
    arc->clockwise = clockwise;
}

PointSegment::PointSegment(const PointSegment* source) : PointSegment()
{
    position = source->position;
    hasPosition = source->hasPosition;
    speed = source->speed;
    toolHead = source->toolHead;
    lineNumber = source->lineNumber;
    metric = source->metric;
    zMovement = source->zMovement;
    fastTraverse = source->fastTraverse;
    absolute = source->absolute;
    // The arc data has a single owner, so the copy gets its own. A source marked as an arc but
    // without a centre gives an arc with default data, and its radius is not carried over. For a
    // straight source the plane stays XY.
    if (source->arcMove) {
        arc = std::make_unique<ArcProperties>();
        if (source->arc && source->arc->centre) {
            arc->centre = source->arc->centre;
            arc->radius = source->arc->radius;
            arc->clockwise = source->arc->clockwise;
        }
        arcMove = true;
        arcPlane = source->arcPlane;
    }
}

PointSegment::~PointSegment() = default;

QList<double> PointSegment::points() const
{
    if (!hasPosition) {
        return {};
    }
    return {position.x(), position.y()};
}

// Allocates on first use, so a straight point costs only a null pointer, and radius or direction
// may be set before the centre.
ArcProperties& PointSegment::arcProperties()
{
    if (!arc) {
        arc = std::make_unique<ArcProperties>();
    }
    return *arc;
}

void PointSegment::setArcCenter(const QVector3D& centre)
{
    arcProperties().centre = centre;
    arcMove = true;
}

// The pointer leads into data this point owns, so it must not outlive the point.
QVector3D* PointSegment::center() { return arc && arc->centre ? &*arc->centre : nullptr; }

const QVector3D* PointSegment::center() const { return arc && arc->centre ? &*arc->centre : nullptr; }

QList<double> PointSegment::centerPoints() const
{
    const QVector3D* c = center();
    if (c == nullptr) {
        return {};
    }
    return {c->x(), c->y(), c->z()};
}

void PointSegment::setRadius(double radius) { arcProperties().radius = radius; }

double PointSegment::getRadius() const { return center() != nullptr ? arc->radius : 0.0; }

void PointSegment::setIsClockwise(bool clockwise) { arcProperties().clockwise = clockwise; }

bool PointSegment::isClockwise() const { return center() != nullptr && arc->clockwise; }

// The metric flag makes a second call do nothing. An end at (1, 2, 0) with radius 0.5 becomes
// (25.4, 50.8, 0) with radius 12.7; speed is left alone, being in mm/min already.
void PointSegment::convertToMetric()
{
    if (metric) {
        return;
    }
    metric = true;
    position = inchToMillimetre(position);
    if (arcMove && arc) {
        if (arc->centre) {
            arc->centre = inchToMillimetre(*arc->centre);
        }
        arc->radius *= RS_Units::MillimetresPerInch;
    }
}
