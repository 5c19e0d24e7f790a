// The canvas view's zoom, pan, fit-to-drawing and fit-to-page, and the placing of the job-origin marker.
#include "qg_graphicview.h"

#include <climits>
#include <cmath>

#include "lc_device.h"
#include "lc_referencepoint.h"
#include "rs_entitycontainer.h"
#include "rs_math.h"
#include "rs_matrix.h"

namespace {
// Zoom factors below this are ignored.
constexpr double ZoomMinFactor = 1e-6;
// A window narrower or lower than this is degenerate and zooms to these fixed factors.
constexpr double ZoomMinWindow = 1e-6;
constexpr double ZoomDegenerateX = 480.0;
constexpr double ZoomDegenerateY = 640.0;
// Extents and fit factors outside these bounds are not used.
constexpr double ZoomMinExtent = 1e-10;
constexpr double ZoomMinFit = 1e-10;
constexpr double ZoomMaxFit = 1e10;
// Lines shorter than this in height do not change the vertical zoom.
constexpr double ZoomAutoYMinHeight = 1.0;
// Start values of the extent search: any line is above and below them.
constexpr double ZoomFar = 1e10;

// Truncates to int; false when the value does not fit.
bool zoomToPixel(double v, int& out)
{
    // The negated form also refuses NaN, for which both comparisons are false. Casting a double
    // that does not fit an int is undefined, so the cast may only follow this test; on false, out
    // keeps its old value.
    if (!(v > static_cast<double>(INT_MIN) && v < static_cast<double>(INT_MAX))) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}
} // namespace

void QG_GraphicView::zoomChanged()
{
    adjustOffsetControls();
    adjustZoomControls();
    redraw(RS2::RedrawAll);
}

// Takes two corners in drawing units, in any order. Each axis gets the factor that fills the view,
// and the offsets then centre the window. For a view of 800 by 600 and a window from (0, 0) to
// (100, 100) the factors are 8 and 6; with keepAspectRatio both become 6, the window is 600 pixels
// wide and offsetX is (0 - 600 + 800) / 2 - 0 = 100.
void QG_GraphicView::zoomWindow(RS_Vector p1, RS_Vector p2, bool keepAspectRatio)
{
    if (p1.x > p2.x) {
        std::swap(p1.x, p2.x);
    }
    if (p1.y > p2.y) {
        std::swap(p1.y, p2.y);
    }
    double zoomX = p2.x - p1.x > ZoomMinWindow ? width / (p2.x - p1.x) : ZoomDegenerateX;
    double zoomY = p2.y - p1.y > ZoomMinWindow ? height / (p2.y - p1.y) : ZoomDegenerateY;
    if (keepAspectRatio) {
        const double smaller = std::min(zoomX, zoomY);
        // The smaller factor lets the whole window fit. It is shared only if the view side it came
        // from is not zero, because a side of zero pixels gives factor 0, which would spoil the
        // other axis too.
        if (smaller == zoomX ? width != 0 : height != 0) {
            zoomX = smaller;
            zoomY = smaller;
        }
    }
    zoomX = std::fabs(zoomX);
    zoomY = std::fabs(zoomY);
    int x1 = 0;
    int x2 = 0;
    int y1 = 0;
    int y2 = 0;
    // All four pixel positions are tested before anything is stored, so a window too far out
    // leaves factor and offsets as they were.
    if (!zoomToPixel(p1.x * zoomX, x1) || !zoomToPixel(p2.x * zoomX, x2) || !zoomToPixel(p1.y * zoomY, y1)
        || !zoomToPixel(p2.y * zoomY, y2)) {
        return;
    }
    saveView();
    offsetX = (x1 - x2 + width) / 2 - x1;
    offsetY = (y2 - y1 + height) / 2 - y2;
    factor = RS_Vector(zoomX, zoomY);
    zoomChanged();
}

// Divides the distance of both view corners from the centre by f: with f = 2 and centre 50, a
// visible range of 0 to 100 becomes 25 to 75. An invalid centre means the mouse position. As
// zoomWindow is told to keep the aspect ratio, unequal factors left by zoomInX or zoomAutoY end
// here, with both axes on the smaller one.
void QG_GraphicView::zoomIn(double f, const RS_Vector& center)
{
    if (f < ZoomMinFactor) {
        return;
    }
    const RS_Vector c = center.valid ? center : getMousePosition();
    RS_Vector c1 = toGraph(0, 0);
    RS_Vector c2 = toGraph(width, height);
    c1 = c + (c1 - c) / f;
    c2 = c + (c2 - c) / f;
    zoomWindow(c1, c2, true);
    redraw(RS2::RedrawAll);
}

void QG_GraphicView::zoomOut(double f, const RS_Vector& center)
{
    if (f < ZoomMinFactor) {
        return;
    }
    zoomIn(1.0 / f, center);
}

void QG_GraphicView::zoomInX(double f)
{
    factor.x *= f;
    // The offset is scaled about the middle of the view, so the drawing point shown there stays:
    // with width 800, offset 100 and f = 2 the result is (100 - 400) * 2 + 400 = -200.
    offsetX = static_cast<int>((offsetX - width / 2) * f) + width / 2;
    zoomChanged();
}

void QG_GraphicView::zoomInY(double f)
{
    factor.y *= f;
    offsetY = static_cast<int>((offsetY - height / 2) * f) + height / 2;
    zoomChanged();
}

void QG_GraphicView::zoomOutX(double f)
{
    if (f < ZoomMinFactor) {
        return;
    }
    factor.x /= f;
    offsetX = static_cast<int>(offsetX / f);
    zoomChanged();
}

void QG_GraphicView::zoomOutY(double f)
{
    if (f < ZoomMinFactor) {
        return;
    }
    factor.y /= f;
    offsetY = static_cast<int>(offsetY / f);
    zoomChanged();
}

void QG_GraphicView::zoomPan(int dx, int dy)
{
    offsetX += dx;
    // dy is a screen distance and grows downwards, while offsetY counts from the view's bottom
    // edge upwards, so it is subtracted.
    offsetY -= dy;
    adjustOffsetControls();
    redraw(RS2::RedrawAll);
}

double QG_GraphicView::fitFactorX(double sizeX) const
{
    if (!(sizeX > ZoomMinExtent)) {
        return 0.0;
    }
    const int rule = getScreenRuleWidth();
    return (width - (borderLeft + rule) - borderRight) / sizeX;
}

double QG_GraphicView::fitFactorY(double sizeY) const
{
    if (!(sizeY > ZoomMinExtent)) {
        return 0.0;
    }
    const int rule = getScreenRuleWidth();
    return (height - (borderTop + rule) - borderBottom) / sizeY;
}

// Returns false and leaves the view alone if neither factor is usable. A factor of 0 stands for an
// axis without extent, which borrows the other's: a horizontal line with fx = 4 and fy = 0 is
// shown at 4 on both. Callers must work out the offsets afterwards, since centredOffsetX and
// centredOffsetY read the factor set here.
bool QG_GraphicView::applyFitFactors(double fx, double fy, bool keepAspectRatio)
{
    const bool hasX = fx != 0.0;
    const bool hasY = fy != 0.0;
    if (!hasX && !hasY) {
        return false;
    }
    if (!hasX) {
        fx = fy;
    } else if (!hasY) {
        fy = fx;
    } else if (keepAspectRatio) {
        fx = fy = std::min(fx, fy);
    }
    auto inRange = [](double f) { return f >= ZoomMinFit && f <= ZoomMaxFit; };
    if (!inRange(fx) && !inRange(fy)) {
        return false;
    }
    if (!inRange(fx)) {
        fx = 1.0;
    }
    if (!inRange(fy)) {
        fy = 1.0;
    }
    saveView();
    factor = RS_Vector(std::fabs(fx), std::fabs(fy));
    adjustZoomControls();
    return true;
}

// Centres the box in the free width, then shifts it by minX. With width 800, rule 20, borders of
// 10, factor 2, minX 5 and sizeX 100 this is (760 - 200) * 0.5 - 10 + 30 = 300, so minX shows at 5
// * 2 + 300 = 310.
int QG_GraphicView::centredOffsetX(double minX, double sizeX, int rule) const
{
    return static_cast<int>(((width - (rule + borderLeft) - borderRight) - sizeX * factor.x) * 0.5 - minX * factor.x)
        + static_cast<int>(rule + borderLeft);
}

int QG_GraphicView::centredOffsetY(double minY, double sizeY, int rule) const
{
    return borderBottom
        + static_cast<int>(((height - (rule + borderTop) - borderBottom) - sizeY * factor.y) * 0.5 - minY * factor.y);
}

void QG_GraphicView::zoomAuto(bool axis, bool keepAspectRatio, bool keepRule)
{
    if (container == nullptr) {
        return;
    }
    container->calculateBorders();
    const RS_Vector min = container->getMin();
    const RS_Vector max = container->getMax();
    RS_Vector size = max - min;
    if (axis) {
        size = RS_Vector(std::max(max.x, 0.0) - std::min(min.x, 0.0), std::max(max.y, 0.0) - std::min(min.y, 0.0));
    }
    if (size.y < 0.0) {
        size.y = 0.0;
    }
    if (!applyFitFactors(fitFactorX(size.x), fitFactorY(size.y), keepAspectRatio)) {
        return;
    }
    centerOffsetX(keepRule);
    centerOffsetY(keepRule);
    adjustOffsetControls();
    redraw(RS2::RedrawAll);
}

void QG_GraphicView::zoomAutoY(bool axis)
{
    if (container == nullptr) {
        return;
    }
    double minY = ZoomFar;
    double maxY = -ZoomFar;
    for (RS_Entity* e : *container) {
        if (e == nullptr || e->rtti() != RS2::EntityLine) {
            continue;
        }
        const RS_Vector start = e->getStartpoint();
        const RS_Vector end = e->getEndpoint();
        const double sx = toGuiX(start.x);
        const double ex = toGuiX(end.x);
        if ((sx > 0.0 && sx < width) || (ex > 0.0 && ex < width)) {
            minY = std::min({minY, start.y, end.y});
            maxY = std::max({maxY, start.y, end.y});
        }
    }
    const double visibleHeight = axis ? std::max(maxY, 0.0) - std::min(minY, 0.0) : maxY - minY;
    double fy = factor.y;
    if (visibleHeight > ZoomMinWindow) {
        if (factor.y < ZoomMinFactor) {
            return;
        }
        fy = (height - borderTop - borderBottom) / visibleHeight;
    }
    // Also the way out when no line was found: the start values then give -2e10, or 0 with axis
    // set, and both are below the limit.
    if (visibleHeight < ZoomAutoYMinHeight) {
        return;
    }
    factor.y = std::fabs(fy);
    offsetY = borderBottom
        + static_cast<int>(((height - borderTop - borderBottom) - visibleHeight * factor.y) * 0.5 - minY * factor.y);
    adjustOffsetControls();
    adjustZoomControls();
}

void QG_GraphicView::zoomPage(bool, bool keepAspectRatio, bool keepRule)
{
    if (!pageRect.hasArea()) {
        return;
    }
    if (!applyFitFactors(fitFactorX(pageRect.width), fitFactorY(pageRect.height), keepAspectRatio)) {
        return;
    }
    const int rule = keepRule ? getScreenRuleWidth() : 0;
    offsetX = centredOffsetX(pageRect.x, pageRect.width, rule);
    offsetY = centredOffsetY(pageRect.y, pageRect.height, rule);
    pageFit = PageFit{factor, offsetX, offsetY, pageRect};
    adjustOffsetControls();
    redraw(RS2::RedrawAll);
}

// True while factor, offsets and page all equal the copies zoomPage kept. Nothing has to reset
// them after a zoom or pan, because the comparison fails by itself.
bool QG_GraphicView::showsPageFit() const
{
    if (!pageFit)
        return false;
    const RS_RectF& page = pageFit->page;
    return pageFit->factor == factor && pageFit->offsetX == offsetX && pageFit->offsetY == offsetY
        && page.x == pageRect.x && page.y == pageRect.y && page.width == pageRect.width
        && page.height == pageRect.height;
}

void QG_GraphicView::centerOffsetX(bool keepRule)
{
    if (container == nullptr) {
        return;
    }
    const int rule = keepRule ? getScreenRuleWidth() : 0;
    offsetX = centredOffsetX(container->getMin().x, container->getSize().x, rule);
}

void QG_GraphicView::centerOffsetY(bool keepRule)
{
    if (container == nullptr) {
        return;
    }
    const int rule = keepRule ? getScreenRuleWidth() : 0;
    offsetY = centredOffsetY(container->getMin().y, container->getSize().y, rule);
}

void QG_GraphicView::centerX(double x)
{
    offsetX = static_cast<int>(x * factor.x - (width - borderLeft - borderRight) * 0.5);
}

void QG_GraphicView::centerY(double y)
{
    offsetY = static_cast<int>(y * factor.y - (height - borderTop - borderBottom) * 0.5);
}

void QG_GraphicView::setViewTransform(float x, float y, float scale, float, float)
{
    // The drawing point under (x, y) stays under it.
    const double gx = (x - offsetX) / factor.x;
    const double gy = (height - y - offsetY) / factor.y;
    factor = RS_Vector(std::fabs(scale), std::fabs(scale));
    const double sx = gx * factor.x + offsetX;
    const double sy = height - gy * factor.y - offsetY;
    // sx and sy are where the point would land with the new factor and the old offsets; the
    // offsets take up the difference. With x = 100, offset 0 and a factor going from 1 to 2, sx is
    // 200 and offsetX becomes -100.
    offsetX += static_cast<int>(x - sx);
    offsetY += static_cast<int>(sy - y);
    adjustOffsetControls();
    adjustZoomControls();
    redraw(RS2::RedrawAll);
}

void QG_GraphicView::setViewTranslation(int x, int y)
{
    setOffset(x, y);
    adjustOffsetControls();
    redraw(RS2::RedrawAll);
}

// Puts the marker on the machine's zero when there is no page or the device mills. Otherwise it
// moves only while the container is empty: to the machine's zero for an absolute cut origin, else
// to the job origin's point on a box, which is p1 to p2 if both are valid and the page if not.
// With entities in the container it stays where it was.
void QG_GraphicView::updateRelativeZero(const RS_Vector& p1, const RS_Vector& p2)
{
    const RS_Vector machineOrigin = LC_Device::getInverseMatrix().map(RS_Vector(0.0, 0.0));
    if (!pageRect.hasArea() || LC_Device::snapshot().mills()) {
        relativeZero = machineOrigin;
    } else {
        RS_Vector a = toGui(RS_Vector(pageRect.x, pageRect.y));
        RS_Vector b = toGui(RS_Vector(pageRect.x + pageRect.width, pageRect.y + pageRect.height));
        if (p1.valid && p2.valid) {
            a = toGui(p1);
            b = toGui(p2);
        }
        const RS_Vector low = RS_Vector::minimum(a, b);
        const RS_Vector high = RS_Vector::maximum(a, b);
        if (container != nullptr && container->isEmpty()) {
            if (LC_Device::getCutOrigin() == RS2::CutOriginAbsolute) {
                relativeZero = machineOrigin;
            } else {
                // The screen's y runs down: the box's bottom left corner is at its greatest y, its height upwards
                // negative.
                const int j = static_cast<int>(LC_Device::getJobOrigin());
                const RS_Vector p =
                    LC_ReferencePoint::on(j, RS_Vector(low.x, high.y), high.x - low.x, -(high.y - low.y));
                relativeZero = toGraph(static_cast<int>(RS_Math::round(p.x)), static_cast<int>(RS_Math::round(p.y)));
            }
        }
    }
    redraw(RS2::RedrawBackground);
}
