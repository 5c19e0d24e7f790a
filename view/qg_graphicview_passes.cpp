// What each layer of the canvas shows: page, camera picture and grid; drawing; markers, overlays and rulers; cursor.
#include "qg_graphicview.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <QColor>
#include <QPen>

#include "lc_device.h"
#include "qc_applicationwindow.h"
#include "rs_entitycontainer.h"
#include "rs_grid.h"
#include "rs_matrix.h"
#include "rs_painter.h"
#include "rs_system.h"
#include "rs_units.h"
#include "rs_utility.h"

namespace {
const QColor PassLayer1Pen(135, 137, 138);
const QColor PassGrid(220, 221, 222);
const RS_Color PassPage(255, 255, 255);
const QColor PassRelativeZero(255, 0, 0);
// The origin marker is drawn while any of it can be on screen; it reaches this far from its anchor.
constexpr double PassZeroReach = 48.0;
constexpr double PassZeroNear = 12.0;
// Offset of the origin marker, in logical pixels, on an axis that counts towards the negative side.
constexpr double PassZeroNegativeShift = -8.0;
// The relative-zero mark is this many pixels from its point.
constexpr double PassRelativeZeroReach = 5.0;
// Minor ticks stop this many logical pixels short of the ruler's outer edge.
constexpr double PassTickInset = 4.0;
// Ruler labels: pixels right of (or above) their line, and where their baseline lies across the ruler
// (the outer quarter stays for the ticks).
constexpr int PassLabelGap = 10;
constexpr double PassLabelBaselineShare = 0.75;
constexpr int PassLabelDecimals = 3;
constexpr double PassLabelZero = 0.5e-3;

QPen passPen(const QColor& colour) { return QPen(colour, 1); }

// A ruler label: a machine coordinate in the canvas unit; what rounds to nothing is 0, never "-0".
std::string passLabel(double millimetres, double unitLength)
{
    const double shown = millimetres / unitLength;
    return RS_Utility::doubleToString(std::fabs(shown) < PassLabelZero ? 0.0 : shown, PassLabelDecimals);
}
} // namespace

void QG_GraphicView::drawLayer1(RS_Painter* painter)
{
    painter->setPaint(passPen(PassLayer1Pen));
    drawPageRect(painter);
    drawDeviceOverlay(painter);
    drawGrid(painter);
    drawMetaGrid(painter);
}

void QG_GraphicView::drawLayer2(RS_Painter* painter) { RS_GraphicView::drawEntity(painter, container); }

void QG_GraphicView::drawLayer3(RS_Painter* painter)
{
    drawAbsoluteZero(painter);
    drawOverlay(painter);
    drawRule(painter);
}

void QG_GraphicView::drawLayer4(RS_Painter* painter) { painter->drawCursor(mousePosition, cursorType, cursorAngle); }

void QG_GraphicView::drawPageRect(RS_Painter* painter)
{
    if (!pageRect.hasArea()) {
        return;
    }
    painter->fillRect(static_cast<int>(toGuiX(pageRect.x)), static_cast<int>(toGuiY(pageRect.y + pageRect.height)),
                      static_cast<int>(pageRect.width * factor.x), static_cast<int>(pageRect.height * factor.y),
                      PassPage);
}

void QG_GraphicView::drawDeviceOverlay(RS_Painter* painter)
{
    if (deviceOverlayImage.isNull() || deviceOverlayTransparent == 0) {
        return;
    }
    // The picture covers the page.
    const RS_Vector scale(pageRect.width * factor.x / deviceOverlayImage.width(),
                          pageRect.height * factor.y / deviceOverlayImage.height());
    painter->drawImg(deviceOverlayImage, toGui(RS_Vector(0.0, 0.0)), RS_Matrix(), scale);
}

namespace {
// The grid pen: opaque without a camera picture, else as transparent as the picture is opaque.
QColor passGridColour(const QImage& overlay, int overlayPercent)
{
    QColor c = PassGrid;
    if (!overlay.isNull()) {
        c.setAlpha(static_cast<int>((100 - overlayPercent) / 100.0 * 255.0));
    }
    return c;
}
} // namespace

void QG_GraphicView::drawPageLines(RS_Painter* painter, const std::vector<double>& xs, const std::vector<double>& ys)
{
    painter->setPaint(passPen(passGridColour(deviceOverlayImage, deviceOverlayTransparent)));
    const double left = pageRect.x;
    const double right = pageRect.x + pageRect.width;
    const double bottom = pageRect.y;
    const double top = pageRect.y + pageRect.height;
    // One line per distinct coordinate, cut to the part of the page on screen.
    for (double x : xs) {
        if (x >= left && x <= right) {
            const double sx = toGuiX(x);
            painter->drawLine(RS_Vector(sx, std::min(toGuiY(bottom), static_cast<double>(height))),
                              RS_Vector(sx, std::max(toGuiY(top), 0.0)));
        }
    }
    for (double y : ys) {
        if (y >= bottom && y <= top) {
            const double sy = toGuiY(y);
            painter->drawLine(RS_Vector(std::max(toGuiX(left), 0.0), sy),
                              RS_Vector(std::min(toGuiX(right), static_cast<double>(width)), sy));
        }
    }
}

void QG_GraphicView::updateGrid()
{
    // The grid and the rulers count in the unit the user reads the canvas in, from the zero the position fields
    // count from: the machine's, through the device matrix.
    grid->setUnitLength(QC_ApplicationWindow::getAppWindow()->getCanvasUnitMm() ? 1.0 : RS_Units::MillimetresPerInch);
    grid->setOrigin(LC_Device::getInverseMatrix().map(RS_Vector(0.0, 0.0)));
    grid->updatePointArray();
}

void QG_GraphicView::drawGrid(RS_Painter* painter)
{
    if (!grid || !isGridOn() || !pageRect.hasArea()) {
        return;
    }
    updateGrid();
    drawPageLines(painter, grid->getPointX(), grid->getPointY());
}

void QG_GraphicView::drawMetaGrid(RS_Painter* painter)
{
    if (!grid || !isGridOn()) {
        return;
    }
    updateGrid();
    drawPageLines(painter, grid->getMetaX(), grid->getMetaY());
}

void QG_GraphicView::drawAbsoluteZero(RS_Painter* painter)
{
    const RS_Matrix m = LC_Device::getInverseMatrix();
    const int shift = static_cast<int>(QC_ApplicationWindow::getAppWindow()->getPixelRatio() * PassZeroNegativeShift);
    const double dx = LC_Device::getUsePositiveX() ? 1.0 : shift;
    const double dy = LC_Device::getUsePositiveY() ? 1.0 : shift;
    const RS_Vector a = toGui(m.map(RS_Vector(0.0, 0.0)));
    const RS_Vector b = toGui(m.map(RS_Vector(dx / factor.x, dy / factor.y)));
    const RS_Vector anchor = RS_Vector::minimum(a, b);
    if (anchor.x + PassZeroReach >= 0.0 && anchor.x - PassZeroNear <= width && anchor.y + PassZeroNear >= 0.0
        && anchor.y - PassZeroReach <= height) {
        painter->drawAbsoluteZero(anchor);
    }
}

void QG_GraphicView::drawRelativeZero(RS_Painter* painter)
{
    if (!relativeZero.valid) {
        return;
    }
    painter->setPaint(passPen(PassRelativeZero));
    const RS_Vector p = toGui(relativeZero);
    if (p.x + PassRelativeZeroReach >= 0.0 && p.x - PassRelativeZeroReach <= width && p.y + PassRelativeZeroReach >= 0.0
        && p.y - PassRelativeZeroReach <= height) {
        painter->drawRelativeZero(p);
    }
}

void QG_GraphicView::drawOverlay(RS_Painter* painter)
{
    double patternOffset = 0.0;
    // The map's order is the drawing order: highlight, preview, snap indicator.
    for (const auto& [kind, overlay] : overlayContainers) {
        for (RS_Entity* e : *overlay) {
            setPenForEntity(painter, e);
            e->draw(painter, this, patternOffset);
        }
    }
}

void QG_GraphicView::drawRule(RS_Painter* painter)
{
    const float density = RS_System::instance()->getLogicalDensity();
    const int r = getScreenRuleWidth();
    painter->fillRect(0, 0, width, r, ruleBackgroundColor);
    painter->fillRect(0, 0, r, height, ruleBackgroundColor);
    painter->setPaint(passPen(ruleColor.toColor()));
    painter->drawRuleLine(RS_Vector(r, r), RS_Vector(width, r));
    painter->drawRuleLine(RS_Vector(r, 0), RS_Vector(r, height));

    updateGrid();
    const double t = density * static_cast<int>(ruleWidth - PassTickInset);
    for (double x : grid->getPointX()) {
        const double sx = toGuiX(x);
        if (sx >= r) {
            painter->drawRuleLine(RS_Vector(sx, r), RS_Vector(sx, t));
        }
    }
    for (double y : grid->getPointY()) {
        const double sy = toGuiY(y);
        painter->drawRuleLine(RS_Vector(r, sy), RS_Vector(t, sy));
    }

    // The labels show machine coordinates in the canvas unit, inside the ruler at any density.
    const RS_Matrix m = LC_Device::getMatrix();
    const double unit = grid->getUnitLength();
    const int baseline = static_cast<int>(r * PassLabelBaselineShare);
    const QPen linePen = passPen(ruleColor.toColor());
    const QPen textPen = passPen(ruleTextColor.toColor());
    for (double x : grid->getMetaX()) {
        const double sx = toGuiX(x);
        if (sx >= r) {
            painter->setPaint(linePen);
            painter->drawRuleLine(RS_Vector(sx, r), RS_Vector(sx, 0));
            painter->setPaint(textPen);
            painter->drawRuleTextH(static_cast<int>(sx + PassLabelGap), baseline,
                                   passLabel(m.map(RS_Vector(x, 0.0)).x, unit));
        }
    }
    for (double y : grid->getMetaY()) {
        const double sy = toGuiY(y);
        painter->setPaint(linePen);
        painter->drawRuleLine(RS_Vector(r, sy), RS_Vector(0, sy));
        painter->setPaint(textPen);
        painter->drawRuleTextV(static_cast<int>(PassLabelGap - sy), baseline,
                               passLabel(m.map(RS_Vector(0.0, y)).y, unit));
    }
}
