// Path entity: SVG-style commands to Bézier children, elliptical arcs to cubics, closing line, painting.
#include "rs_polybezier.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QPainterPath>

#include "lc_clipperpaths.h"
#include "lc_polygon.h"
#include "lc_screenoutline.h"
#include "rs_bezier.h"
#include "rs_constants.h"
#include "rs_graphicview.h"
#include "rs_line.h"
#include "rs_math.h"
#include "lc_toolpathpreview.h"
#include "rs_painter.h"
#include "rs_toolpathconfig.h"

namespace {
// A quarter turn and a little: a full quarter circle stays one piece.
constexpr double ArcPieceLimit = 1.5717963267948964;
constexpr double EightThirds = 2.6666666666666665;
// How far a cubic piece may stray from the ellipse it stands for (drawing units, millimetres): with its chords'
// stray from the piece, what a job cuts of an arc stays within the flattening's tolerance of the true arc.
constexpr double ArcPieceTolerance = 0.001;
static_assert(ArcPieceTolerance + RS_Bezier::ChordStray <= RS_Bezier::FlatnessTolerance,
              "an arc's pieces and their chords together stay within the flattening's tolerance");
// More pieces than a full turn needs at any radius the drawing holds.
constexpr int MaxArcPieces = 4096;

// How far the cubic of a sweep of a unit circle strays from it, at most.
double arcPieceError(double sweep)
{
    const double s = std::sin(sweep / 4.0);
    const double c = std::cos(sweep / 4.0);
    return 2.0 / 27.0 * s * s * s * s * s * s / (c * c);
}

bool isOneOf(char c, const char* letters)
{
    for (const char* l = letters; *l != '\0'; ++l) {
        if (c == *l) {
            return true;
        }
    }
    return false;
}

RS_Vector reflect(const RS_Vector& control, const RS_Vector& about) { return about * 2.0 - control; }
} // namespace

RS_Polybezier::RS_Polybezier(RS_EntityContainer* parentContainer) : LC_Chain(parentContainer) {}

RS_Polybezier::RS_Polybezier(RS_EntityContainer* parentContainer, const RS_PolybezierData& d)
    : LC_Chain(parentContainer), data(d)
{
    calculateBorders();
}

RS_Entity* RS_Polybezier::clone() const
{
    const long closingSlot = slotInCopy(closingLine);
    auto* copy = new RS_Polybezier(*this);
    copy->initId();
    copy->closingLine = nullptr;
    if (closingSlot >= 0) {
        RS_Entity* e = copy->entityAt(static_cast<int>(closingSlot));
        if (e != nullptr && e->rtti() == RS2::EntityLine) {
            copy->closingLine = static_cast<RS_Line*>(e);
        }
    }
    return copy;
}

void RS_Polybezier::setStartpoint(const RS_Vector& p)
{
    data.startpoint = p;
    if (!data.endpoint.valid) {
        data.endpoint = p;
    }
}

void RS_Polybezier::setEndpoint(const RS_Vector& p) { data.endpoint = p; }

RS_VectorSolutions RS_Polybezier::getRefPoints() const
{
    RS_VectorSolutions ret;
    ret.push_back(data.startpoint);
    for (const RS_Entity* e : *this) {
        if (e == nullptr || e->rtti() != RS2::EntityBezier) {
            continue;
        }
        const std::vector<RS_Vector> cp = static_cast<const RS_Bezier*>(e)->getControlPoints();
        if (cp.size() >= 2 && cp.size() <= 4) {
            ret.push_back(cp.back());
        }
    }
    return ret;
}

RS_Vector RS_Polybezier::getNearestSelectedRef(const RS_Vector& coord, double* dist) const
{
    return RS_Entity::getNearestSelectedRef(coord, dist);
}

void RS_Polybezier::update()
{
    RS_EntityContainer::update();
    // The pieces have no extent until they are flattened; the path's box follows them. Each piece has just
    // measured itself, so their boxes are joined without walking the lines again.
    if (count() == 0) {
        calculateBorders();
        return;
    }
    resetBorders();
    for (RS_Entity* e : *this) {
        if (e != nullptr && e->isVisible()) {
            adjustBorders(e);
        }
    }
    if (borderMin.x > borderMax.x || borderMin.y > borderMax.y) {
        // Nothing flattened to a line: the container's rules for an empty box apply.
        calculateBorders();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Commands

void RS_Polybezier::moveTo(const RS_Vector& p)
{
    if (count() > 0 && parent != nullptr) {
        // The finished contour goes to the parent as a path of its own; this path starts the next one.
        RS_Entity* contour = clone();
        parent->addEntity(contour);
        if (parent->last() == contour) {
            clear();
            lastControlPoint = RS_Vector();
            currentPoint = RS_Vector();
            data = RS_PolybezierData();
            closingLine = nullptr;
        } else {
            // A parent that takes no children (a polyline) would leave the copy unowned.
            delete contour;
        }
    }
    // Without a parent to take it, the contour so far stays in this path rather than being lost.
    currentPoint = p;
    data.startpoint = p;
    data.endpoint = p;
    lastCommand = 'M';
}

void RS_Polybezier::moveToR(const RS_Vector& d)
{
    moveTo(currentPoint + d);
    lastCommand = 'm';
}

void RS_Polybezier::lineTo(const RS_Vector& p)
{
    if (p == currentPoint) {
        return;
    }
    RS_BezierData d(1);
    d.controlPoints = {currentPoint, p};
    addEntity(new RS_Bezier(this, std::move(d)));
    currentPoint = p;
    data.endpoint = p;
    lastCommand = 'L';
}

void RS_Polybezier::lineToR(const RS_Vector& d)
{
    lineTo(currentPoint + d);
    lastCommand = 'l';
}

void RS_Polybezier::horizontalLineTo(double x)
{
    lineTo(RS_Vector(x, currentPoint.y, 0.0));
    lastCommand = 'H';
}

void RS_Polybezier::horizontalLineToR(double dx)
{
    lineTo(RS_Vector(currentPoint.x + dx, currentPoint.y, 0.0));
    lastCommand = 'h';
}

void RS_Polybezier::verticalLineTo(double y)
{
    lineTo(RS_Vector(currentPoint.x, y, 0.0));
    lastCommand = 'V';
}

void RS_Polybezier::verticalLineToR(double dy)
{
    lineTo(RS_Vector(currentPoint.x, currentPoint.y + dy, 0.0));
    lastCommand = 'v';
}

void RS_Polybezier::cubicTo(const RS_Vector& c1, const RS_Vector& c2, const RS_Vector& p)
{
    if (currentPoint == c1 && currentPoint == c2 && currentPoint == p) {
        return;
    }
    RS_BezierData d(3);
    d.controlPoints = {currentPoint, c1, c2, p};
    addEntity(new RS_Bezier(this, std::move(d)));
    lastControlPoint = c2;
    currentPoint = p;
    data.endpoint = p;
    lastCommand = 'C';
}

void RS_Polybezier::cubicToR(const RS_Vector& d1, const RS_Vector& d2, const RS_Vector& d)
{
    const RS_Vector origin = currentPoint;
    cubicTo(origin + d1, origin + d2, origin + d);
    lastCommand = 'c';
}

void RS_Polybezier::smoothCubicTo(const RS_Vector& c2, const RS_Vector& p)
{
    const RS_Vector c1 = isOneOf(lastCommand, "CScs") ? reflect(lastControlPoint, currentPoint) : currentPoint;
    cubicTo(c1, c2, p);
    lastCommand = 'S';
}

void RS_Polybezier::smoothCubicToR(const RS_Vector& d2, const RS_Vector& d)
{
    const RS_Vector origin = currentPoint;
    smoothCubicTo(origin + d2, origin + d);
    lastCommand = 's';
}

void RS_Polybezier::quadTo(const RS_Vector& c, const RS_Vector& p)
{
    if (currentPoint == c && currentPoint == p) {
        return;
    }
    RS_BezierData d(2);
    d.controlPoints = {currentPoint, c, p};
    addEntity(new RS_Bezier(this, std::move(d)));
    lastControlPoint = c;
    currentPoint = p;
    data.endpoint = p;
    lastCommand = 'Q';
}

void RS_Polybezier::quadToR(const RS_Vector& dc, const RS_Vector& d)
{
    const RS_Vector origin = currentPoint;
    quadTo(origin + dc, origin + d);
    lastCommand = 'q';
}

void RS_Polybezier::smoothQuadTo(const RS_Vector& p)
{
    const RS_Vector c = isOneOf(lastCommand, "QTqt") ? reflect(lastControlPoint, currentPoint) : currentPoint;
    quadTo(c, p);
    lastCommand = 'T';
}

void RS_Polybezier::smoothQuadToR(const RS_Vector& d)
{
    smoothQuadTo(currentPoint + d);
    lastCommand = 't';
}

void RS_Polybezier::arcTo(double rx, double ry, double angle, int largeArc, int sweep, const RS_Vector& p)
{
    pathArc(rx, ry, angle, largeArc, sweep, p.x, p.y, currentPoint.x, currentPoint.y);
    lastCommand = 'A';
}

void RS_Polybezier::arcToR(double rx, double ry, double angle, int largeArc, int sweep, const RS_Vector& d)
{
    const RS_Vector p = currentPoint + d;
    pathArc(rx, ry, angle, largeArc, sweep, p.x, p.y, currentPoint.x, currentPoint.y);
    lastCommand = 'a';
}

void RS_Polybezier::closePath()
{
    data.closed = true;
    endPolybezier();
    returnToStart();
    lastCommand = 'Z';
}

void RS_Polybezier::closePathR()
{
    data.closed = true;
    endPolybezier();
    returnToStart();
    lastCommand = 'z';
}

void RS_Polybezier::returnToStart()
{
    // As in SVG, a command after a close continues from the sub-path's start, so that a relative move to
    // the next contour lands where the file means it to.
    if (data.startpoint.valid) {
        currentPoint = data.startpoint;
    }
}

void RS_Polybezier::setClosed(bool closed)
{
    data.closed = closed;
    endPolybezier();
}

void RS_Polybezier::endPolybezier()
{
    if (data.closed) {
        RS_Entity* firstChild = first();
        RS_Entity* lastChild = last();
        if (firstChild == nullptr || lastChild == nullptr) {
            return;
        }
        const RS_Vector s = firstChild->getStartpoint();
        const RS_Vector e = lastChild->getEndpoint();
        if (s.distanceTo(e) < ClosingTolerance) {
            return;
        }
        if (closingLine != nullptr) {
            removeEntity(closingLine);
            closingLine = nullptr;
        }
        closingLine = new RS_Line(this, RS_LineData(s, e, GeneralLine));
        RS_EntityContainer::addEntity(closingLine);
    }
    calculateBorders();
}

// ---------------------------------------------------------------------------------------------------------
// Elliptical arcs

void RS_Polybezier::pathArc(double rx, double ry, double angle, int largeArc, int sweep, double endX, double endY,
                            double curX, double curY)
{
    // Renderers draw an arc with a zero radius as a straight line to its end; dropping it would shift every
    // later relative command of the path.
    if ((rx == 0.0 || ry == 0.0) && std::isfinite(endX) && std::isfinite(endY)) {
        lineTo(RS_Vector(endX, endY, 0.0));
        return;
    }
    const double phi = RS_Math::deg2rad(angle);
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);

    const double dx = (curX - endX) / 2.0;
    const double dy = (curY - endY) / 2.0;
    const double x1p = cosPhi * dx + sinPhi * dy;
    const double y1p = cosPhi * dy - sinPhi * dx;

    // Radii too small to reach the end point grow until they just do.
    const double lambda = x1p * x1p / (rx * rx) + y1p * y1p / (ry * ry);
    if (lambda > 1.0) {
        rx = std::fabs(rx) * std::sqrt(lambda);
        ry = std::fabs(ry) * std::sqrt(lambda);
    } else {
        rx = std::fabs(rx);
        ry = std::fabs(ry);
    }

    // Into the unit-circle space of the ellipse.
    const double a00 = cosPhi / rx;
    const double a01 = sinPhi / rx;
    const double a10 = -sinPhi / ry;
    const double a11 = cosPhi / ry;
    const double x0u = a00 * curX + a01 * curY;
    const double y0u = a10 * curX + a11 * curY;
    const double x1u = a00 * endX + a01 * endY;
    const double y1u = a10 * endX + a11 * endY;

    const double d = (x1u - x0u) * (x1u - x0u) + (y1u - y0u) * (y1u - y0u);
    double sfactorSq = 1.0 / d - 0.25;
    if (sfactorSq < 0.0) {
        sfactorSq = 0.0;
    }
    double sfactor = std::sqrt(sfactorSq);
    if (largeArc == sweep) {
        sfactor = -sfactor;
    }
    const double xc = 0.5 * (x0u + x1u) - sfactor * (y1u - y0u);
    const double yc = 0.5 * (y0u + y1u) + sfactor * (x1u - x0u);

    const double theta0 = std::atan2(y0u - yc, x0u - xc);
    double thetaArc = std::atan2(y1u - yc, x1u - xc) - theta0;
    if (sweep != 0 && thetaArc < 0.0) {
        thetaArc += RS_Const::TwoPi;
    } else if (sweep == 0 && thetaArc > 0.0) {
        thetaArc -= RS_Const::TwoPi;
    }
    // An end point on the current point or a non-finite radius leaves no arc to draw.
    if (!std::isfinite(thetaArc) || !std::isfinite(xc) || !std::isfinite(yc)) {
        return;
    }

    int segments = static_cast<int>(std::ceil(std::fabs(thetaArc / ArcPieceLimit)));
    const double radius = std::max(rx, ry);
    while (segments < MaxArcPieces && radius * arcPieceError(std::fabs(thetaArc) / segments) > ArcPieceTolerance) {
        ++segments;
    }
    for (int i = 0; i < segments; ++i) {
        pathArcSegment(xc, yc, theta0 + i * thetaArc / segments, theta0 + (i + 1) * thetaArc / segments, rx, ry, angle);
    }
}

void RS_Polybezier::pathArcSegment(double xc, double yc, double theta0, double theta1, double rx, double ry,
                                   double angle)
{
    const double phi = RS_Math::deg2rad(angle);
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);

    const double a00 = cosPhi * rx;
    const double a01 = -sinPhi * ry;
    const double a10 = sinPhi * rx;
    const double a11 = cosPhi * ry;

    const double thHalf = 0.5 * (theta1 - theta0);
    const double sinQuarter = std::sin(thHalf * 0.5);
    const double t = EightThirds * sinQuarter * sinQuarter / std::sin(thHalf);
    const double x1 = xc + std::cos(theta0) - t * std::sin(theta0);
    const double y1 = yc + std::sin(theta0) + t * std::cos(theta0);
    const double x3 = xc + std::cos(theta1);
    const double y3 = yc + std::sin(theta1);
    const double x2 = x3 + t * std::sin(theta1);
    const double y2 = y3 - t * std::cos(theta1);

    cubicTo(RS_Vector(a00 * x1 + a01 * y1, a10 * x1 + a11 * y1, 0.0),
            RS_Vector(a00 * x2 + a01 * y2, a10 * x2 + a11 * y2, 0.0),
            RS_Vector(a00 * x3 + a01 * y3, a10 * x3 + a11 * y3, 0.0));
}

// ---------------------------------------------------------------------------------------------------------
// Painting

void RS_Polybezier::appendScreenPath(QPainterPath& path, RS_GraphicView* view) const
{
    const RS_Vector start = view->toGui(getStartpoint());
    path.moveTo(start.x, start.y);
    for (const RS_Entity* e : *this) {
        if (e == nullptr || e->rtti() != RS2::EntityBezier) {
            continue;
        }
        static_cast<const RS_Bezier*>(e)->appendScreenCurve(path, view);
    }
    if (isClosed()) {
        path.closeSubpath();
    }
}

void RS_Polybezier::drawToolpathPreview(RS_Painter* painter, RS_GraphicView* view) const
{
    const RS_ToolpathConfig* config = getToolpathConfig(false);
    if (config == nullptr || painter == nullptr) {
        return;
    }
    const LC_Polygon outline = LC_ScreenOutline::toScreen(LC_ClipperPaths::breakPolybezier(this), *view);
    LC_ToolpathPreview::drawOffsets(painter, config->type, outline, LC_ToolpathPreview::Distance, true);
}

namespace {
// The path children of group as one screen outline with the odd-even rule.
QPainterPath polybezierChildrenPath(const RS_EntityContainer& group, RS_GraphicView* view)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    double unusedOffset = 0.0;
    for (RS_Entity* child : group) {
        if (child != nullptr && child->rtti() == RS2::EntityPolybezier && !child->isOnHiddenLayer()) {
            child->createDrawPath(path, view, unusedOffset);
        }
    }
    return path;
}
} // namespace

void RS_Polybezier::drawPathChildren(const RS_EntityContainer& group, RS_Painter* painter, RS_GraphicView* view)
{
    if (view == nullptr || painter == nullptr) {
        return;
    }
    painter->drawPath(polybezierChildrenPath(group, view), RS2::Outline);
}
