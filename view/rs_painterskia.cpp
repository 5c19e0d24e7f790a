// Drawing primitives, point marks, selection frame and cursors of the canvas on a QPainter.
#include "rs_painterskia.h"

#include <cmath>

#include <QLine>
#include <QRect>
#include <QTransform>

#include "rs_math.h"
#include "rs_system.h"

namespace {
// Cursors are 1.3 times their design size at density 1.
constexpr double PainterCursorScale = 1.3;
// Point marks are 8 pixels whatever the density.
constexpr double PainterMarkHalf = 4.0;
// Twice PainterMarkHalf, and it has to stay so for a mark to be centred: a point at (100, 50) gets
// the box from (96, 46) to (104, 54).
constexpr double PainterMarkSize = 8.0;
const QColor PainterMarkOutline(0, 147, 136);
const QColor PainterZeroFill(124, 220, 124);
const QColor PainterZeroOutline(71, 119, 71);
const QColor PainterControlLine(178, 178, 178);
// Rubber band: green when dragged right to left (crossing), blue otherwise.
const QColor PainterBoxCrossing(50, 255, 50);
const QColor PainterBoxWindow(50, 50, 255);
// Selection frame.
const QColor PainterFrameLine(52, 140, 255);
const QColor PainterFrameHandle(52, 174, 255);
constexpr double PainterHandleRadius = 3.0;
// The rotate icon's box starts this many pixels up and left of the handle, whatever the density.
constexpr double PainterRotateIconOffset = 8.0;

// True when either coordinate is NaN. Converting NaN to int is undefined in C++, so
// drawSelectedOverlayBox tests its points with this before they reach painterIntegerLine.
bool painterIsNan(const RS_Vector& p) { return std::isnan(p.x) || std::isnan(p.y); }

// Conversion to whole pixels truncates toward zero.
QLine painterIntegerLine(const RS_Vector& a, const RS_Vector& b)
{
    // 10.9 becomes 10, and both -0.5 and 0.5 become 0, so the pixel at zero collects values from
    // either side.
    return QLine(static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y));
}

// Pen and brush by paint style: fill only, outline only, or both; any other style keeps the painter's.
void painterApplyStyle(QPainter& painter, RS2::PaintStyle style, const QPen& pen, const QBrush& brush)
{
    // Each handled style sets both pen and brush, because the painter still holds whatever the
    // previous primitive left there. Setting only one would let an old fill or outline show up in
    // the new path.
    switch (style) {
    case RS2::Fill:
        painter.setPen(Qt::NoPen);
        painter.setBrush(brush);
        break;
    case RS2::Outline:
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        break;
    case RS2::FillAndOutline:
        painter.setPen(pen);
        painter.setBrush(brush);
        break;
    default:
        break;
    }
}
} // namespace

RS_PainterSkia::RS_PainterSkia(QPaintDevice* device) : QPainter(device)
{
    // Read once per painter. Selection handles, cursors and icons are multiplied by it, while
    // point marks and line coordinates are not.
    density = RS_System::instance()->getLogicalDensity();
}

// --- Primitives ---

void RS_PainterSkia::drawLine(const RS_Vector& p1, const RS_Vector& p2)
{
    // setPaint only stores linePen and does not touch the painter, so each primitive that uses it
    // must apply it first. Marks, boxes and cursors replace the painter's pen in between.
    QPainter::setPen(linePen);
    QPainter::drawLine(painterIntegerLine(p1, p2));
}

void RS_PainterSkia::drawControlLine(const RS_Vector& p1, const RS_Vector& p2)
{
    // A fixed grey pen that bypasses linePen, so the next drawLine still gets the pen last given
    // to setPaint.
    QPainter::setPen(QPen(PainterControlLine));
    setBrush(Qt::NoBrush);
    QPainter::drawLine(painterIntegerLine(p1, p2));
}

void RS_PainterSkia::circleAt(const RS_Vector& centre, double radius)
{
    // QRectF keeps the fractions of centre and radius, unlike the line primitives. Pen and brush
    // are the caller's: drawSelectedOverlayBox calls this once to fill and once to outline.
    QPainter::drawEllipse(QRectF(centre.x - radius, centre.y - radius, 2.0 * radius, 2.0 * radius));
}

void RS_PainterSkia::rectBetween(const RS_Vector& a, const RS_Vector& b)
{
    // Minimum and absolute difference make the corners interchangeable and the size never
    // negative: (30, 10) and (10, 40) give a box at (10, 10), 20 wide and 30 high.
    QPainter::drawRect(QRectF(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
}

void RS_PainterSkia::drawImg(QImage image, const RS_Vector& pos, const RS_Matrix& matrix, const RS_Vector& factor)
{
    // The save and restore pair confines the world transform and the smoothing hint to this image.
    // Without it, later primitives would be drawn in the image's coordinates.
    QPainter::save();
    RS_Matrix m = matrix;
    m.setPos(pos);
    m.scale(factor);
    // The image's bottom-left corner sits on the transformed origin.
    setWorldTransform(m.toSkMatrix(), false);
    setRenderHint(QPainter::SmoothPixmapTransform, true);
    // QPainter places an image by its top-left corner, so an image 200 pixels high starts at y =
    // -200 and ends at y = 0.
    QPainter::drawImage(QPointF(0.0, -image.height()), image);
    QPainter::restore();
}

void RS_PainterSkia::drawRuleLine(const RS_Vector& p1, const RS_Vector& p2)
{
    QPainter::setPen(linePen);
    setBrush(Qt::NoBrush);
    QPainter::drawLine(painterIntegerLine(p1, p2));
}

void RS_PainterSkia::drawRuleTextH(int x, int y, const std::string& text)
{
    QPainter::setPen(linePen);
    // size() counts bytes, which is the length fromUtf8 expects, so characters of several bytes
    // are decoded whole.
    QPainter::drawText(QPoint(x, y), QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
}

void RS_PainterSkia::drawRuleTextV(int x, int y, const std::string& text)
{
    QPainter::save();
    QPainter::setPen(linePen);
    // The rotation comes before the text, so x and y are read along the turned axes: (x, y) lands
    // at (y, -x) of the axes in force before the call. Passing x = -100 and y = 12 starts the
    // label at (12, 100) when no other transform is set.
    rotate(-90.0);
    QPainter::drawText(QPoint(x, y), QString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
    QPainter::restore();
}

void RS_PainterSkia::fillRect(int x, int y, int w, int h, const RS_Color& colour)
{
    // With a pen, drawRect would grow by the pen's width; without one it covers w by h.
    QPainter::setPen(Qt::NoPen);
    setBrush(QBrush(colour.toColor(), Qt::SolidPattern));
    QPainter::drawRect(QRect(x, y, w, h));
}

void RS_PainterSkia::drawPath(const QPainterPath& path, RS2::PaintStyle style)
{
    // Only the colour of linePen is used here. Its width and dash pattern are dropped, and the
    // outline is a solid line one unit wide.
    const QColor colour = linePen.color();
    painterApplyStyle(*this, style, QPen(colour), QBrush(colour, Qt::SolidPattern));
    QPainter::drawPath(path);
}

void RS_PainterSkia::drawPath(const QPainterPath& path, RS2::PaintStyle style, QColor colour)
{
    // The given colour serves both outline and fill, and linePen is neither read nor changed.
    painterApplyStyle(*this, style, QPen(QBrush(colour), 1.0, Qt::SolidLine), QBrush(colour, Qt::SolidPattern));
    QPainter::drawPath(path);
}

void RS_PainterSkia::drawPolyline(const LC_Polygon&, const RS_Color&) {}

void RS_PainterSkia::setAntiAlias(bool on)
{
    if (on) {
        // Qt has separate hints for shapes and for text, so both have to be set.
        setRenderHint(QPainter::Antialiasing, true);
        setRenderHint(QPainter::TextAntialiasing, true);
    }
}

// --- Point marks ---

void RS_PainterSkia::drawGeneralPoint(const RS_Vector& p)
{
    if (painterIsNan(p)) {
        return;
    }
    const QRectF mark(p.x - PainterMarkHalf, p.y - PainterMarkHalf, PainterMarkSize, PainterMarkSize);
    // The fill goes first and the outline on top. In the reverse order the fill would cover the
    // inner half of the outline, since a pen is centred on the edge it draws.
    QPainter::setPen(Qt::NoPen);
    setBrush(Qt::white);
    QPainter::drawEllipse(mark);
    QPainter::setPen(QPen(PainterMarkOutline));
    setBrush(Qt::NoBrush);
    QPainter::drawEllipse(mark);
}

void RS_PainterSkia::drawControlPoint(const RS_Vector& p)
{
    // Half the size is subtracted before truncation, so the square moves in whole pixels: x =
    // 100.7 gives 96.7 and then a left edge at 96.
    const QRect mark(static_cast<int>(p.x - PainterMarkHalf), static_cast<int>(p.y - PainterMarkHalf),
                     static_cast<int>(PainterMarkSize), static_cast<int>(PainterMarkSize));
    QPainter::setPen(Qt::NoPen);
    setBrush(QBrush(Qt::white, Qt::SolidPattern));
    QPainter::drawRect(mark);
    QPainter::setPen(QPen(QBrush(PainterMarkOutline), 1.0, Qt::SolidLine));
    setBrush(Qt::NoBrush);
    QPainter::drawRect(mark);
}

void RS_PainterSkia::drawLatestPoint(const RS_Vector& p)
{
    if (painterIsNan(p)) {
        return;
    }
    // One solid disc without an edge, in the colour drawGeneralPoint uses for its outline; the
    // missing white middle tells the two apart.
    QPainter::setPen(Qt::NoPen);
    setBrush(QBrush(PainterMarkOutline, Qt::SolidPattern));
    QPainter::drawEllipse(QRectF(p.x - PainterMarkHalf, p.y - PainterMarkHalf, PainterMarkSize, PainterMarkSize));
}

void RS_PainterSkia::drawAbsoluteZero(const RS_Vector& p)
{
    // Same placement and two passes as drawControlPoint; only the colours differ.
    const QRect mark(static_cast<int>(p.x - PainterMarkHalf), static_cast<int>(p.y - PainterMarkHalf),
                     static_cast<int>(PainterMarkSize), static_cast<int>(PainterMarkSize));
    QPainter::setPen(Qt::NoPen);
    setBrush(QBrush(PainterZeroFill, Qt::SolidPattern));
    QPainter::drawRect(mark);
    QPainter::setPen(QPen(QBrush(PainterZeroOutline), 1.0, Qt::SolidLine));
    setBrush(Qt::NoBrush);
    QPainter::drawRect(mark);
}

void RS_PainterSkia::drawRelativeZero(const RS_Vector&) {}

// --- Boxes ---

void RS_PainterSkia::drawOverlayBox(const RS_Vector& c1, const RS_Vector& c2)
{
    // Outline only: the rubber band never hides what it selects.
    QPainter::setPen(QPen(c1.x > c2.x ? PainterBoxCrossing : PainterBoxWindow));
    // rectBetween paints with the current brush, and an earlier mark may have left a solid one.
    setBrush(Qt::NoBrush);
    // The order of the corners matters only for the colour. Dragging from (200, 50) to (120, 90)
    // gives green, and the box still comes out at (120, 50), 80 by 40. Equal x values give blue.
    rectBetween(c1, c2);
}

void RS_PainterSkia::drawSelectedOverlayBox(const RS_Vector& c1, const RS_Vector& c2, const RS_Vector& c3,
                                            const RS_Vector& c4, const RS_Vector& handle)
{
    // One NaN point drops the whole frame, because the side midpoints computed from it would be
    // NaN as well.
    if (painterIsNan(c1) || painterIsNan(c2) || painterIsNan(c3) || painterIsNan(c4) || painterIsNan(handle)) {
        return;
    }
    QPainter::setPen(QPen(PainterFrameLine));
    setBrush(Qt::NoBrush);
    // The corners must come in order around the frame, or two of these sides would run as
    // diagonals. Adjoining sides truncate their shared corner in the same way, so they meet on the
    // same pixel.
    QPainter::drawLine(painterIntegerLine(c4, c3));
    QPainter::drawLine(painterIntegerLine(c3, c2));
    QPainter::drawLine(painterIntegerLine(c2, c1));
    QPainter::drawLine(painterIntegerLine(c1, c4));

    // The four corners, then the midpoints of the four sides. A frame turned at an angle works
    // too, as the midpoints come from the corners and not from an upright box.
    const RS_Vector handles[] = {c4, c3, c2, c1, (c4 + c3) / 2.0, (c1 + c2) / 2.0, (c4 + c1) / 2.0, (c3 + c2) / 2.0};
    // At density 2 the small handles have a radius of 6 pixels and the rotate handle one of 16.
    const double small = PainterHandleRadius * density;
    const double large = RotateHandleRadius * density;
    QPainter::setPen(Qt::NoPen);
    setBrush(QBrush(Qt::white, Qt::SolidPattern));
    // All fills are drawn before any outline, so when handles overlap on a small frame no white
    // disc hides a neighbour's ring.
    for (const RS_Vector& h : handles) {
        circleAt(h, small);
    }
    circleAt(handle, large);
    QPainter::setPen(QPen(PainterFrameHandle));
    setBrush(Qt::NoBrush);
    for (const RS_Vector& h : handles) {
        circleAt(h, small);
    }
    circleAt(handle, large);
    // Must come last, or the white disc of the rotate handle would cover the icon. At density 1
    // the 16 by 16 icon box is centred on the handle.
    drawIconRotate(handle - RS_Vector(PainterRotateIconOffset, PainterRotateIconOffset));
}

// --- Cursors ---

void RS_PainterSkia::drawCursor(const RS_Vector& pos, RS2::CursorType type, double angle)
{
    // Types without a case of their own fall back to the arrow. The angle is handed to every
    // cursor, but drawCursorShape uses it for the rotate shape alone.
    switch (type) {
    case RS2::SizeVerCursor:
        drawCursorSizeVer(pos, angle);
        break;
    case RS2::SizeHorCursor:
        drawCursorSizeHor(pos, angle);
        break;
    case RS2::SizeBDiagCursor:
        drawCursorSizeBDiag(pos, angle);
        break;
    case RS2::SizeFDiagCursor:
        drawCursorSizeFDiag(pos, angle);
        break;
    case RS2::SizeAllCursor:
        drawCursorSizeAll(pos, angle);
        break;
    case RS2::OpenHandCursor:
        drawCursorOpenHand(pos, angle);
        break;
    case RS2::ClosedHandCursor:
        drawCursorCloseHand(pos, angle);
        break;
    case RS2::RotateCursor:
        drawCursorRotate(pos, angle);
        break;
    case RS2::LocationCursor:
        drawCursorLocation(pos, angle);
        break;
    case RS2::BezierPenCursor:
        drawCursorBezierPen(pos, angle);
        break;
    default:
        drawCursorArrow(pos, angle);
        break;
    }
}

// The named cursor methods only choose a shape; caching, placing and painting happen in
// drawCursorShape. A new cursor needs an enumerator before ShapeCount, which sizes the cache, a
// case in drawCursor, and its own outline and hot spot, as both of those default to the arrow's.
void RS_PainterSkia::drawCursorArrow(const RS_Vector& pos, double angle) { drawCursorShape(ShapeArrow, pos, angle); }
void RS_PainterSkia::drawCursorSizeAll(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeSizeAll, pos, angle);
}
void RS_PainterSkia::drawCursorSizeVer(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeSizeVer, pos, angle);
}
void RS_PainterSkia::drawCursorSizeHor(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeSizeHor, pos, angle);
}
void RS_PainterSkia::drawCursorSizeBDiag(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeSizeBDiag, pos, angle);
}
void RS_PainterSkia::drawCursorSizeFDiag(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeSizeFDiag, pos, angle);
}
void RS_PainterSkia::drawCursorRotate(const RS_Vector& pos, double angle) { drawCursorShape(ShapeRotate, pos, angle); }
void RS_PainterSkia::drawCursorOpenHand(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeOpenHand, pos, angle);
}
void RS_PainterSkia::drawCursorCloseHand(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeClosedHand, pos, angle);
}
void RS_PainterSkia::drawCursorLocation(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeLocation, pos, angle);
}
void RS_PainterSkia::drawCursorBezierPen(const RS_Vector& pos, double angle)
{
    drawCursorShape(ShapeBezierPen, pos, angle);
}

void RS_PainterSkia::drawCursorShape(CursorShape shape, const RS_Vector& pos, double angle)
{
    // A reference, so that the assignment below fills the cache slot itself. The index is
    // unchecked and must be below ShapeCount.
    QPainterPath& outline = cursorCache[shape];
    // A default-constructed path is empty, which marks a shape not yet built. The cache belongs to
    // this painter, so a shape is built at most once in the painter's life.
    if (outline.isEmpty()) {
        outline = cursorOutline(shape);
    }
    // At density 2 the factor is 2.6, so an outline 22 units high becomes 57.2 pixels.
    const double k = PainterCursorScale * density;
    const RS_Vector hot = cursorHotSpot(shape);
    QTransform t;
    // Qt applies these steps to a point in reverse order of the calls: hot spot to the origin,
    // turn, scale, then move to pos. The hot spot thus lands on pos and the turn pivots on it. For
    // the arrow at (100, 50) and density 1, design point (11.5, 10) is 10 right of and 10 below
    // the hot spot and maps to (113, 63).
    t.translate(static_cast<float>(pos.x), static_cast<float>(pos.y));
    t.scale(k, k);
    if (shape == ShapeRotate) {
        // With y pointing down, Qt's positive angles turn clockwise, so the difference turns a
        // positive angle counterclockwise: a quarter turn gives 270 degrees.
        t.rotate(360.0 - RS_Math::rad2deg(angle));
    }
    t.translate(-hot.x, -hot.y);
    // The path is mapped instead of the painter, so the pen width below is not multiplied by the
    // cursor scale.
    const QPainterPath mapped = t.map(outline);
    // A white rim one density pixel wide outside the black shape; holes stay transparent.
    QPainter::setPen(QPen(QBrush(Qt::white), 2.0 * density, Qt::SolidLine));
    setBrush(Qt::NoBrush);
    QPainter::drawPath(mapped);
    // The black fill must follow the white stroke. The stroke is centred on the edge, and the fill
    // hides its inner half; in the other order the white would eat into the shape.
    QPainter::setPen(Qt::NoPen);
    setBrush(QBrush(Qt::black, Qt::SolidPattern));
    QPainter::drawPath(mapped);
}

// --- Icons ---

QPainterPath RS_PainterSkia::placeIcon(const QPainterPath& outline, const RS_Vector& p) const
{
    // The outline is scaled first and moved afterwards, so p itself is not multiplied: at density
    // 2 with p = (40, 20), design point (16, 16) maps to (72, 52).
    QTransform t;
    t.translate(p.x, p.y);
    t.scale(density, density);
    return t.map(outline);
}

void RS_PainterSkia::drawIconRotate(const RS_Vector& p)
{
    // Built anew on each call, unlike the cursor outlines, which drawCursorShape caches.
    QPainterPath icon = placeIcon(iconRotateOutline(), p);
    icon.setFillRule(Qt::OddEvenFill);
    QPainter::setPen(Qt::NoPen);
    setBrush(QBrush(PainterFrameHandle, Qt::SolidPattern));
    QPainter::drawPath(icon);
}
