// The canvas view's life, its cached layer pixmaps, the events of the canvas host and its tools.
#include "qg_graphicview.h"

#include <cmath>

#include <QFileInfo>
#include <QPainter>

#include "qc_applicationwindow.h"
#include "rs_actiondefault.h"
#include "rs_actionzoomin.h"
#include "rs_document.h"
#include "rs_eventhandler.h"
#include "rs_graphic.h"
#include "rs_grid.h"
#include "rs_painterskia.h"
#include "rs_previewactioninterface.h"
#include "rs_system.h"

namespace {
// Colours the view starts with.
const RS_Color ViewBackground(0xEE, 0xEE, 0xEE);
const RS_Color ViewSelected(0x00, 0xD1, 0xFF);
const RS_Color ViewRule(0xD2, 0xD2, 0xD2);
const RS_Color ViewRuleText(153, 153, 153);
const RS_Color ViewRuleBackground(255, 255, 255);
// A background closer to black than this gets a white foreground.
constexpr int ViewDarkBackgroundDistance = 20;
constexpr int ViewBorder = 10;
// A mouse move smaller than this is no move.
constexpr double ViewMouseEpsilon = 1e-10;
constexpr double ViewCursorAngleEpsilon = 1e-8;
// Wheel zoom: the step and how far beyond the mouse, seen from the view centre, the zoom centre lies.
constexpr double ViewWheelZoomFactor = 1.1;
constexpr double ViewWheelCentreReach = 1.2;

// The redraw bit of each layer, in layer order.
constexpr RS2::RedrawMethod ViewLayerBits[QG_GraphicView::LayerCount] = {RS2::RedrawBackground, RS2::RedrawDrawing,
                                                                         RS2::RedrawOverlay, RS2::RedrawCursor};
} // namespace

// The handler and the grid exist before the body runs, which the calls below rely on:
// setDefaultAction goes straight to the handler. Without a document the view has no container and
// gets no default tool.
QG_GraphicView::QG_GraphicView(RS_Document* doc)
    : eventHandler(std::make_unique<RS_EventHandler>()), grid(std::make_unique<RS_Grid>(this))
{
    grid->setIsometric(false);
    setBackground(ViewBackground);
    setSelectedColor(ViewSelected);
    ruleColor = ViewRule;
    ruleTextColor = ViewRuleText;
    ruleBackgroundColor = ViewRuleBackground;
    if (doc != nullptr) {
        setContainer(doc);
        doc->setGraphicView(this);
        setDefaultAction(new RS_ActionDefault(*doc, *this));
    }
    setFactorX(1.0);
    setFactorY(1.0);
    // The start offset leaves the left ruler's width free: a rule width of 20 at a density of 1.5
    // gives 30 screen pixels.
    setOffset(static_cast<int>(toScreenW(static_cast<int>(ruleWidth))), 0);
    // Fitting the page leaves room above it for the rotate handle of a shape along its top edge, below the ruler.
    const int handleRoom = RS_PreviewActionInterface::RotateHandleReach
        + static_cast<int>(std::ceil(RS_PainterSkia::RotateHandleRadius * RS_System::instance()->getLogicalDensity()));
    // The top border is the only one that differs: with a handle room of 30 the borders are 10,
    // 40, 10 and 10.
    setBorders(ViewBorder, ViewBorder + handleRoom, ViewBorder, ViewBorder);
}

QG_GraphicView::~QG_GraphicView()
{
    // The actions' destructors see the flag and leave the overlays alone; nothing keeps a handler whose
    // actions could outlive the drawing.
    cleanUp();
    eventHandler.reset();
    // Overlays go after the handler, because getOverlayContainer creates a missing overlay on
    // demand and a late call from an action would fill the map again.
    overlayContainers.clear();
    if (container != nullptr && container->isDocument()) {
        auto* doc = static_cast<RS_Document*>(container);
        // Another view may have become the drawing's view in the meantime; only a link that still
        // points here is cut.
        if (doc->getGraphicView() == this) {
            doc->setGraphicView(nullptr);
        }
    }
}

// Requests add up: bits are OR-ed in and stay set until onDraw clears them, so several calls
// before one repaint cost one painting per layer.
void QG_GraphicView::redraw(RS2::RedrawMethod method)
{
    redrawFlags |= method;
    QC_ApplicationWindow::getAppWindow()->requestAppWinRedraw();
}

// Marks layers without asking the window for a repaint, so the change shows with whichever repaint
// comes next. This suits a drawing pass that flags a later layer.
void QG_GraphicView::redrawFlag(RS2::RedrawMethod method) { redrawFlags |= method; }

// The size has to be stored before the fit, which works from it; until this call both are -1 and
// onDraw paints nothing. For a page with x 0 and height 300, new objects start at (0, 300).
void QG_GraphicView::initView(int w, int h)
{
    width = w;
    height = h;
    zoomPage(true, true, true);
    setBaseInsertPoint(RS_Vector(pageRect.x, pageRect.height));
}

// A fresh QPixmap has undefined content, so a caller that gets true must paint all of it before
// showing it. The view itself is unchanged; only the caller's pointer is replaced.
bool QG_GraphicView::getPixmapForView(std::unique_ptr<QPixmap>& pixmap) const
{
    if (pixmap && pixmap->width() == width && pixmap->height() == height) {
        return false;
    }
    pixmap = std::make_unique<QPixmap>(width, height);
    return true;
}

// Needs the layer's pixmap to exist already, which onDraw sees to. The old picture is wiped first,
// since a pass draws the whole layer anew.
void QG_GraphicView::paintLayer(Layer layer, bool antialias)
{
    QPixmap& pixmap = *pixmaps[layer];
    // Only the bottom layer is opaque. The others start transparent so that the layers beneath
    // show through when onDraw stacks them.
    pixmap.fill(layer == BackgroundLayer ? background.toColor() : QColor(Qt::transparent));
    RS_PainterSkia painter(&pixmap);
    if (antialias) {
        painter.setAntiAlias(true);
    }
    switch (layer) {
    case BackgroundLayer:
        drawLayer1(&painter);
        break;
    case DrawingLayer:
        drawLayer2(&painter);
        break;
    case OverlayLayer:
        drawLayer3(&painter);
        break;
    default:
        drawLayer4(&painter);
        break;
    }
}

void QG_GraphicView::onDraw(QPainter* painter)
{
    // Until the size is known (or while the canvas has no area) there is nothing to paint on.
    if (painter == nullptr || width <= 0 || height <= 0) {
        return;
    }
    for (int layer = 0; layer < LayerCount; ++layer) {
        // A new pixmap holds no picture yet: its layer is painted whatever the flags say.
        if (getPixmapForView(pixmaps[layer])) {
            redrawFlags |= ViewLayerBits[layer];
        }
    }
    // Flags are read again before each layer: a layer's painting may flag a later one.
    if (redrawFlags & RS2::RedrawBackground) {
        paintLayer(BackgroundLayer, false);
    }
    if (redrawFlags & RS2::RedrawDrawing) {
        paintLayer(DrawingLayer, true);
    }
    if (redrawFlags & RS2::RedrawOverlay) {
        paintLayer(OverlayLayer, true);
    }
    if (redrawFlags & RS2::RedrawCursor) {
        paintLayer(CursorLayer, true);
    }
    // Composing uses all the cached pixmaps, including those not repainted this time, from bottom
    // to top. Changing the order would hide the overlays behind the drawing or the background.
    painter->drawPixmap(0, 0, *pixmaps[BackgroundLayer]);
    painter->drawPixmap(0, 0, *pixmaps[DrawingLayer]);
    painter->drawPixmap(0, 0, *pixmaps[OverlayLayer]);
    // The cursor layer is kept up to date even while the mouse is outside; it is just left out of
    // the picture, so enterEvent can bring it back.
    if (mouseInside) {
        painter->drawPixmap(0, 0, *pixmaps[CursorLayer]);
    }
    // Clears everything, including bits raised during this painting. A pass may therefore flag
    // only layers that come after it; a bit for itself or an earlier layer is dropped here.
    redrawFlags = 0;
}

void QG_GraphicView::resizeEvent(int w, int h)
{
    adjustOffsetControls();
    adjustZoomControls();
    getOverlayContainer(RS2::Snapper)->clear();
    // Asked before the new size is stored, so the answer is about the view as it stood until now.
    // A view that was zoomed or panned since the last fit keeps its factor and offset through the
    // resize.
    const bool fitted = showsPageFit();
    width = w;
    height = h;
    if (fitted)
        zoomPage(true, true, true);
    redraw(RS2::RedrawAll);
}

void QG_GraphicView::mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    eventHandler->mousePressEvent(x, y, buttons, modifiers);
}

void QG_GraphicView::mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    eventHandler->mouseReleaseEvent(x, y, buttons, modifiers);
}

// The tool gets the event before the position is stored, so getMousePosition called from within
// its handling still gives the previous point. The tool should use the coordinates passed to it.
void QG_GraphicView::mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    eventHandler->mouseMoveEvent(x, y, buttons, modifiers);
    setMousePosition(x, y);
}

void QG_GraphicView::wheelEvent(double x, double y, double delta)
{
    if (container == nullptr) {
        return;
    }
    const RS_Vector mouse = toGraph(static_cast<int>(x), static_cast<int>(y));
    const RS_Vector centre = toGraph(width / 2, height / 2);
    // With the view centre at (100, 100) and the mouse at (150, 100) in the drawing, the zoom
    // centre is (160, 100). With the mouse on the view centre, all three points coincide.
    const RS_Vector zoomCentre = centre + (mouse - centre) * ViewWheelCentreReach;
    // Only the sign of delta counts: 120 and 240 both zoom in by one step, and zero counts as
    // zooming out.
    setCurrentAction(new RS_ActionZoomIn(*container, *this, delta > 0.0 ? RS2::In : RS2::Out, RS2::Both, &zoomCentre,
                                         ViewWheelZoomFactor));
}

void QG_GraphicView::enterEvent()
{
    mouseInside = true;
    redraw(RS2::RedrawCursor);
}

void QG_GraphicView::leaveEvent()
{
    mouseInside = false;
    redraw(RS2::RedrawCursor);
}

bool QG_GraphicView::generatePreview(const std::string& path)
{
    // Width and height are -1 until the view is sized, and an image without area cannot be saved,
    // hence at least one pixel each way.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGBA8888);
    image.fill(Qt::white);
    // Takes the cached picture as last painted, without repainting flagged changes first. If the
    // layer was never painted, the saved image is plain white.
    if (pixmaps[DrawingLayer]) {
        QPainter painter(&image);
        painter.drawPixmap(0, 0, *pixmaps[DrawingLayer]);
    }
    return image.save(QString::fromStdString(path));
}

void QG_GraphicView::layerEdited(RS_Layer*) { redraw(RS2::RedrawDrawing); }

void QG_GraphicView::layerRemoved(RS_Layer*) { redraw(RS2::RedrawDrawing); }

void QG_GraphicView::layerToggled(RS_Layer*) { redraw(RS2::RedrawDrawing); }

float QG_GraphicView::toScreenW(int w) const
{
    return static_cast<float>(w) * RS_System::instance()->getLogicalDensity();
}

int QG_GraphicView::getScreenRuleWidth() const
{
    // Multiplies before cutting to whole pixels, so a fractional rule width counts: 20.5 at
    // density 2 gives 41, while toScreenW, which takes an int, would give 40.
    return static_cast<int>(RS_System::instance()->getLogicalDensity() * ruleWidth);
}

RS_Vector QG_GraphicView::getMousePosition() const
{
    return toGraph(static_cast<int>(mousePosition.x), static_cast<int>(mousePosition.y));
}

LC_Rect QG_GraphicView::getViewRect() const { return LC_Rect(toGraph(0, 0), toGraph(width, height)); }

void QG_GraphicView::setMousePosition(double x, double y)
{
    if (std::fabs(x - mousePosition.x) > ViewMouseEpsilon || std::fabs(y - mousePosition.y) > ViewMouseEpsilon) {
        mousePosition = RS_Vector(x, y, 0.0);
        redraw(RS2::RedrawCursor);
    }
}

void QG_GraphicView::setBorders(int left, int top, int right, int bottom)
{
    borderLeft = left;
    borderTop = top;
    borderRight = right;
    borderBottom = bottom;
}

void QG_GraphicView::setBackground(const RS_Color& c)
{
    background = c;
    foreground = c.colorDistance(RS_Color(RS_Color::Black)) < ViewDarkBackgroundDistance ? RS_Color(RS_Color::White)
                                                                                         : RS_Color(RS_Color::Black);
}

bool QG_GraphicView::isGridOn() const
{
    const RS_Graphic* graphic = getGraphic();
    return graphic == nullptr || graphic->isGridOn();
}

bool QG_GraphicView::isRuleOn() const
{
    const RS_Graphic* graphic = getGraphic();
    return graphic == nullptr || graphic->isRuleOn();
}

RS_Vector QG_GraphicView::getBaseInsertPoint() const
{
    const double n = container != nullptr ? static_cast<double>(container->countVisible()) : 0.0;
    // Dividing by the factor keeps the step at 20 screen pixels at any zoom: with a factor of 2
    // and three visible objects, the point moves 30 units right and 30 down.
    RS_Vector p = baseInsertPoint + RS_Vector(20.0 / factor.x * n, -20.0 / factor.y * n, 0.0);
    // The sum must not decide validity: an insert point that was never set stays invalid for the
    // caller.
    p.valid = baseInsertPoint.valid;
    return p;
}

void QG_GraphicView::setPageRect(const RS_RectF& rect)
{
    pageRect = rect;
    // Two invalid points mean there is no box, so the marker is placed by the page, which has to
    // be stored before this call.
    updateRelativeZero(RS_Vector(false), RS_Vector(false));
    redraw(RS2::RedrawBackground);
}

void QG_GraphicView::setCursorShape(RS2::CursorType type)
{
    if (type != cursorType) {
        cursorType = type;
        redraw(RS2::RedrawCursor);
    }
}

void QG_GraphicView::setCursorAngle(double angle)
{
    if (std::fabs(angle - cursorAngle) > ViewCursorAngleEpsilon) {
        cursorAngle = angle;
        redraw(RS2::RedrawCursor);
    }
}

void QG_GraphicView::setDeviceOverlayPath(const std::string& path)
{
    const QString file = QString::fromStdString(path);
    if (!QFileInfo::exists(file)) {
        return;
    }
    QImage image(file);
    if (image.isNull()) {
        return;
    }
    // The loop below treats each pixel as one QRgb with alpha in the top byte, which holds only
    // for a 32-bit format such as this one.
    image = image.convertToFormat(QImage::Format_ARGB32);
    const float share = static_cast<float>(deviceOverlayTransparent) / 100.0f * 255.0f;
    // Despite the name, a higher percentage makes the picture more opaque: 50 gives 127.5, cut to
    // 127, and 100 gives 255. Values outside 0 to 100 end at the nearest limit.
    const int alpha = std::clamp(static_cast<int>(share), 0, 255);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Keeps the colour and replaces the alpha, so transparency stored in the file itself
            // is lost.
            line[x] = (line[x] & 0x00ffffffu) | (static_cast<QRgb>(alpha) << 24);
        }
    }
    deviceOverlayImage = image;
    redraw(RS2::RedrawBackground);
}

void QG_GraphicView::setDeviceOverlayTransparent(int percent)
{
    if (percent != deviceOverlayTransparent) {
        deviceOverlayTransparent = percent;
        redraw(RS2::RedrawBackground);
    }
}

// Unlike setRelativeZero, this also asks for the background layer to be repainted.
void QG_GraphicView::moveRelativeZero(const RS_Vector& p)
{
    relativeZero = p;
    redraw(RS2::RedrawBackground);
}

void QG_GraphicView::setDefaultSnapMode(const RS_SnapMode& mode)
{
    defaultSnapMode = mode;
    eventHandler->setSnapMode(mode);
}

void QG_GraphicView::setDefaultAction(RS_ActionInterface* action) { eventHandler->setDefaultAction(action); }

RS_ActionInterface* QG_GraphicView::getDefaultAction() const { return eventHandler->getDefaultAction(); }

void QG_GraphicView::setCurrentAction(RS_ActionInterface* action) { eventHandler->setCurrentAction(action); }

RS_ActionInterface* QG_GraphicView::getCurrentAction() const { return eventHandler->getCurrentAction(); }

void QG_GraphicView::killSelectActions() { eventHandler->killSelectActions(); }

void QG_GraphicView::killAllActions() { eventHandler->killAllActions(); }

RS_EntityContainer* QG_GraphicView::getOverlayContainer(RS2::OverlayGraphics kind)
{
    // Looking up a new kind inserts an empty entry, filled just below. Returned pointers stay
    // valid when other kinds are added, and end with the view.
    std::unique_ptr<RS_EntityContainer>& overlay = overlayContainers[kind];
    if (!overlay) {
        overlay = std::make_unique<RS_EntityContainer>(nullptr, true);
    }
    return overlay.get();
}

void QG_GraphicView::deleteEntity(RS_Entity* e)
{
    // The flag is on only during this one draw, so later passes paint normally. The method itself
    // does not take the entity out of the container.
    deleteMode = true;
    drawEntity(e);
    deleteMode = false;
    redraw(RS2::RedrawDrawing);
}
