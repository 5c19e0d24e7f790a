// Design outlines of the canvas cursors and of the rotate icon: closed sub-paths in design units, y pointing down.
#include "rs_painterskia.h"
#include "rs_math.h"

#include <cmath>
#include <initializer_list>

#include <QPainterPathStroker>
#include <QPointF>
#include <QTransform>

namespace {
using ShapePoints = std::initializer_list<QPointF>;

// One closed straight-edged sub-path.
void shapePolygon(QPainterPath& path, ShapePoints points)
{
    bool first = true;
    for (const QPointF& p : points) {
        if (first) {
            path.moveTo(p);
            first = false;
        } else {
            path.lineTo(p);
        }
    }
    path.closeSubpath();
}

// A double arrow along x, centred on the origin: tips at ±half, heads 5 long and 10 wide, shaft 3 wide.
QPainterPath shapeDoubleArrow(double half)
{
    QPainterPath path;
    shapePolygon(path,
                 {{-half, 0},
                  {-half + 5, -5},
                  {-half + 5, -1.5},
                  {half - 5, -1.5},
                  {half - 5, -5},
                  {half, 0},
                  {half - 5, 5},
                  {half - 5, 1.5},
                  {-half + 5, 1.5},
                  {-half + 5, 5}});
    return path;
}

QPainterPath shapeDiagonalArrow(double degrees)
{
    QTransform t;
    t.translate(8, 8);
    t.rotate(degrees);
    return t.map(shapeDoubleArrow(11));
}

// A finger going up from (left, bottom) to a round tip at top and down to (right, valley).
void shapeFingerUp(QPainterPath& path, double left, double top, double right, double valley)
{
    const double w = right - left;
    path.lineTo(left, top + w / 2);
    path.cubicTo(left, top - w * 0.15, right, top - w * 0.15, right, top + w / 2);
    path.lineTo(right + 0.2, valley);
}

// A hand seen from the palm: the thumb to the left, four fingers up with thin gaps between them.
// tops are the fingers' tips, valley where the gaps end, thumbTip the thumb's upper end.
QPainterPath shapeHandOutline(const double tops[4], double valley, const QPointF& thumbTip, double bottom)
{
    const double fingerWidth = 3.2;
    const double first = 5.2;
    QPainterPath path;
    path.moveTo(first + 1.0, bottom);
    path.lineTo(first + 0.6, bottom - 5.0);
    // The thumb: out to its tip and back in above it.
    path.lineTo(thumbTip.x() + 1.0, thumbTip.y() + 3.0);
    path.cubicTo(thumbTip.x() - 0.5, thumbTip.y() + 1.5, thumbTip.x(), thumbTip.y() - 0.7, thumbTip.x() + 2.0,
                 thumbTip.y());
    path.lineTo(first, valley + 2.0);
    for (int i = 0; i < 4; ++i) {
        const double left = first + i * (fingerWidth + 0.3);
        shapeFingerUp(path, left, tops[i], left + fingerWidth, i < 3 ? valley : valley + 4.0);
    }
    const double right = first + 4 * fingerWidth + 0.9 + 0.2;
    path.cubicTo(right, bottom - 3.5, right - 1.0, bottom - 1.5, right - 2.0, bottom);
    path.closeSubpath();
    return path;
}

// The hand's outline and, inside it, the outline one unit in: a band with a hollow middle.
QPainterPath shapeHandCursor(const double tops[4], double valley, const QPointF& thumbTip, double bottom)
{
    const QPainterPath outer = shapeHandOutline(tops, valley, thumbTip, bottom);
    QPainterPathStroker rim;
    rim.setWidth(2.0);
    rim.setJoinStyle(Qt::RoundJoin);
    const QPainterPath inner = outer.subtracted(rim.createStroke(outer)).simplified();
    QPainterPath path = outer;
    path.addPath(inner);
    return path;
}

// A band along a circular arc with an arrow head at each end.
QPainterPath shapeRotateArrow()
{
    const QPointF centre(11.0, 15.5);
    const double radius = 13.0;
    const double band = 1.3;
    const double sweep = RS_Math::deg2rad(38.0);
    const int steps = 16;
    auto at = [&](double r, double a) { return QPointF(centre.x() + r * std::sin(a), centre.y() - r * std::cos(a)); };
    QPainterPath path;
    path.moveTo(at(radius + band, -sweep));
    for (int i = 1; i <= steps; ++i) {
        path.lineTo(at(radius + band, -sweep + 2.0 * sweep * i / steps));
    }
    // Head at the right end, pointing along the arc.
    const QPointF tipRight = at(radius, sweep + 0.35);
    path.lineTo(at(radius + band + 2.2, sweep));
    path.lineTo(tipRight);
    path.lineTo(at(radius - band - 2.2, sweep));
    for (int i = steps; i >= 0; --i) {
        path.lineTo(at(radius - band, -sweep + 2.0 * sweep * i / steps));
    }
    const QPointF tipLeft = at(radius, -sweep - 0.35);
    path.lineTo(at(radius - band - 2.2, -sweep));
    path.lineTo(tipLeft);
    path.lineTo(at(radius + band + 2.2, -sweep));
    path.closeSubpath();
    return path;
}

// A map pin with its tip at (10, 23): the pin's outline and a ring, each as an outer and inner sub-path.
QPainterPath shapeLocationPin()
{
    QPainterPath path;
    auto teardrop = [&path](double r) {
        const QPointF centre(10.0, 9.0);
        const QPointF tip(10.0, 9.0 + 14.0 * r / 9.0);
        const double d = tip.y() - centre.y();
        // Where the straight sides touch the round top.
        const double touch = RS_Math::rad2deg(std::asin(r / d));
        path.moveTo(tip);
        const QRectF box(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        path.arcTo(box, 180.0 + touch, -(180.0 + 2.0 * touch));
        path.closeSubpath();
    };
    teardrop(9.0);
    teardrop(7.0);
    path.addEllipse(QPointF(10.0, 9.0), 4.5, 4.5);
    path.addEllipse(QPointF(10.0, 9.0), 2.5, 2.5);
    return path;
}

// A pen nib whose tip is at (0, 22), pointing down and left, with a hole in its middle.
QPainterPath shapePenNib()
{
    QPainterPath nib;
    nib.moveTo(0, 0);
    nib.cubicTo(-3.0, -6.0, -7.5, -11.0, -7.5, -16.0);
    nib.lineTo(-5.0, -24.0);
    nib.lineTo(5.0, -24.0);
    nib.lineTo(7.5, -16.0);
    nib.cubicTo(7.5, -11.0, 3.0, -6.0, 0, 0);
    nib.closeSubpath();
    nib.addEllipse(QPointF(0, -12.0), 2.0, 2.0);
    QTransform t;
    t.translate(0, 22);
    t.rotate(45.0);
    return t.map(nib);
}
} // namespace

QPainterPath RS_PainterSkia::cursorOutline(CursorShape shape)
{
    QPainterPath path;
    switch (shape) {
    case ShapeSizeAll:
        shapePolygon(path,
                     {{11, 0},    {15, 4},      {12.5, 4},  {12.5, 9.5}, {18, 9.5}, {18, 7},    {22, 11},  {18, 15},
                      {18, 12.5}, {12.5, 12.5}, {12.5, 18}, {15, 18},    {11, 22},  {7, 18},    {9.5, 18}, {9.5, 12.5},
                      {4, 12.5},  {4, 15},      {0, 11},    {4, 7},      {4, 9.5},  {9.5, 9.5}, {9.5, 4},  {7, 4}});
        break;
    case ShapeSizeVer:
        shapePolygon(path,
                     {{5, 0}, {10, 5}, {6.5, 5}, {6.5, 17}, {10, 17}, {5, 22}, {0, 17}, {3.5, 17}, {3.5, 5}, {0, 5}});
        break;
    case ShapeSizeHor:
        shapePolygon(path,
                     {{0, 5}, {5, 0}, {5, 3.5}, {18, 3.5}, {18, 0}, {23, 5}, {18, 10}, {18, 6.5}, {5, 6.5}, {5, 10}});
        break;
    case ShapeSizeBDiag:
        path = shapeDiagonalArrow(-45.0);
        break;
    case ShapeSizeFDiag:
        path = shapeDiagonalArrow(45.0);
        break;
    case ShapeRotate:
        path = shapeRotateArrow();
        break;
    case ShapeOpenHand: {
        const double tops[4] = {2.5, 0.5, 1.0, 3.5};
        path = shapeHandCursor(tops, 10.0, QPointF(1.0, 10.0), 22.5);
        break;
    }
    case ShapeClosedHand: {
        const double tops[4] = {7.0, 6.0, 6.5, 7.5};
        path = shapeHandCursor(tops, 9.5, QPointF(1.0, 11.0), 21.0);
        break;
    }
    case ShapeLocation:
        path = shapeLocationPin();
        break;
    case ShapeBezierPen:
        path = shapePenNib();
        break;
    default:
        shapePolygon(path, {{1.5, 0}, {1.5, 16.5}, {5.2, 13.0}, {7.8, 19.2}, {10.3, 18.1}, {7.8, 12.1}, {12.6, 12.1}});
        break;
    }
    return path;
}

RS_Vector RS_PainterSkia::cursorHotSpot(CursorShape shape)
{
    switch (shape) {
    case ShapeSizeAll:
        return RS_Vector(11, 11);
    case ShapeSizeVer:
        return RS_Vector(5, 11);
    case ShapeSizeHor:
        return RS_Vector(11.5, 5);
    case ShapeSizeBDiag:
    case ShapeSizeFDiag:
        return RS_Vector(8, 8);
    case ShapeRotate:
        return RS_Vector(11, 4.5);
    case ShapeOpenHand:
        return RS_Vector(10.5, 11.5);
    case ShapeClosedHand:
        return RS_Vector(10, 10.5);
    case ShapeLocation:
        return RS_Vector(10, 23);
    case ShapeBezierPen:
        return RS_Vector(0, 22);
    default:
        return RS_Vector(1.5, 0);
    }
}

QPainterPath RS_PainterSkia::iconRotateOutline()
{
    // Three quarters of a ring with an arrow head, turning clockwise.
    const QPointF centre(8.5, 8.5);
    const double outer = 6.3;
    const double inner = 4.3;
    const double start = -60.0;
    const double span = 270.0;
    QPainterPath path;
    path.arcMoveTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), start);
    path.arcTo(QRectF(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer), start, span);
    const double endRad = RS_Math::deg2rad(start + span);
    const QPointF along(std::cos(endRad), -std::sin(endRad));
    const QPointF tangent(std::sin(endRad), std::cos(endRad));
    const double mid = (outer + inner) / 2.0;
    path.lineTo(centre + along * (outer + 1.8));
    path.lineTo(centre + along * mid + tangent * 3.2);
    path.lineTo(centre + along * (inner - 1.8));
    path.arcTo(QRectF(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner), start + span, -span);
    path.closeSubpath();
    return path;
}
