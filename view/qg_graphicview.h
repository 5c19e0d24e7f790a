// The canvas view: mapping and zoom, page, grid, tools and overlays, painted into four cached layers.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPixmap>

#include "lc_rect.h"
#include "rs_blocklistlistener.h"
#include "rs_graphicview.h"
#include "rs_layerlistlistener.h"
#include "rs_rectf.h"
#include "rs_snapmode.h"

class QPainter;
class RS_ActionInterface;
class RS_Document;
class RS_EventHandler;
class RS_Grid;

// Owns no widget: the canvas host forwards its paint, size, mouse and wheel events. GUI thread only.
// Ready to listen to a drawing's layer and block lists; nothing registers it yet.
class QG_GraphicView : public RS_GraphicView, public RS_LayerListListener, public RS_BlockListListener {
public:
    // Layers of the picture, in the order they are composed; each is painted again when its bit is set.
    enum Layer { BackgroundLayer, DrawingLayer, OverlayLayer, CursorLayer, LayerCount };

    // With a document, shows it, becomes its view and gets the selection tool as its default tool.
    explicit QG_GraphicView(RS_Document* doc);
    ~QG_GraphicView() override;

    // --- Size and repaint requests ---
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    // Marks the layers and asks the main window to repaint the canvas.
    void redraw(RS2::RedrawMethod method = RS2::RedrawAll) override;
    void redrawFlag(RS2::RedrawMethod method) override;
    int getRedrawFlags() const { return redrawFlags; }
    // Hooks for scroll bars and zoom fields; the canvas has none.
    virtual void adjustOffsetControls() {}
    virtual void adjustZoomControls() {}

    // --- Events forwarded by the canvas host ---
    // First sizing: fits the page and places new objects at its top-left.
    void initView(int w, int h);
    // Paints the flagged layers, then composes all of them onto painter.
    void onDraw(QPainter* painter);
    void resizeEvent(int w, int h);
    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers);
    // Zooms by 1.1 per step about a point beyond the mouse, seen from the view centre.
    void wheelEvent(double x, double y, double delta);
    void enterEvent();
    void leaveEvent();
    bool isMouseInside() const { return mouseInside; }
    // Keeps the pixmap when it has the view's size, else replaces it; true when replaced.
    bool getPixmapForView(std::unique_ptr<QPixmap>& pixmap) const;
    const QPixmap* getLayerPixmap(Layer layer) const { return pixmaps[layer].get(); }
    // The drawing layer on white, saved by the path's suffix; false when it could not be written.
    bool generatePreview(const std::string& path);

    void layerEdited(RS_Layer*) override;
    void layerRemoved(RS_Layer*) override;
    void layerToggled(RS_Layer*) override;
    void layerActivated(RS_Layer*) override {}

    // --- Mapping ---
    // Logical pixels to screen pixels.
    float toScreenW(int w) const;
    int getScreenRuleWidth() const;
    // The drawing point under the mouse, from whole pixels.
    RS_Vector getMousePosition() const;
    LC_Rect getViewRect() const;
    // Screen pixels; a change asks for the cursor layer.
    void setMousePosition(double x, double y);
    RS_Vector getMouseScreenPosition() const { return mousePosition; }
    void setBorders(int left, int top, int right, int bottom);
    void setRuleWidth(double w) { ruleWidth = w; }
    double getRuleWidth() const { return ruleWidth; }

    // --- State shown by the view ---
    void setDrawingMode(RS2::DrawingMode mode) { drawingMode = mode; }
    RS2::DrawingMode getDrawingMode() const { return drawingMode; }
    void setDeleteMode(bool on) { deleteMode = on; }
    bool getDeleteMode() const { return deleteMode; }
    // The foreground turns white on a background close to black.
    virtual void setBackground(const RS_Color& c);
    RS_Color getBackground() const { return background; }
    RS_Color getForeground() const { return foreground; }
    void setGridColor(const RS_Color& c) { gridColor = c; }
    void setMetaGridColor(const RS_Color& c) { metaGridColor = c; }
    void setHighlightedColor(const RS_Color& c) { highlightedColor = c; }
    void setStartHandleColor(const RS_Color& c) { startHandleColor = c; }
    void setHandleColor(const RS_Color& c) { handleColor = c; }
    void setEndHandleColor(const RS_Color& c) { endHandleColor = c; }
    void setRuleColor(const RS_Color& c) { ruleColor = c; }
    RS_Color getRuleColor() const { return ruleColor; }
    void setRuleTextColor(const RS_Color& c) { ruleTextColor = c; }
    RS_Color getRuleTextColor() const { return ruleTextColor; }
    void setRuleBackgroundColor(const RS_Color& c) { ruleBackgroundColor = c; }
    RS_Color getRuleBackgroundColor() const { return ruleBackgroundColor; }
    // The drawing's switches; on when there is no drawing.
    bool isGridOn() const;
    bool isRuleOn() const;
    RS_Grid* getGrid() const { return grid.get(); }

    // Where new objects go: each visible object moves the next one 20 pixels right and down.
    void setBaseInsertPoint(const RS_Vector& p) { baseInsertPoint = p; }
    RS_Vector getBaseInsertPoint() const;
    // The machine's work area; the job-origin marker follows it.
    void setPageRect(const RS_RectF& rect);
    RS_RectF getPageRect() const { return pageRect; }
    void setCursorShape(RS2::CursorType type);
    RS2::CursorType getCursorShape() const { return cursorType; }
    void setCursorAngle(double angle);
    double getCursorAngle() const { return cursorAngle; }
    // The camera picture of the bed under the drawing; a missing or unreadable file changes nothing.
    void setDeviceOverlayPath(const std::string& path);
    void setDeviceOverlayTransparent(int percent);
    int getDeviceOverlayTransparent() const { return deviceOverlayTransparent; }
    const QImage& getDeviceOverlayImage() const { return deviceOverlayImage; }

    // The job-origin marker.
    void setRelativeZero(const RS_Vector& p) { relativeZero = p; }
    void moveRelativeZero(const RS_Vector& p);
    RS_Vector getRelativeZero() const { return relativeZero; }
    // Places the marker on the page or on the box p1-p2 by the device's origins (empty drawing only).
    void updateRelativeZero(const RS_Vector& p1, const RS_Vector& p2);

    bool isPanning() const { return panningFlag; }
    void setPanning(bool on) { panningFlag = on; }
    // Tells the actions that the view is going away, so that they leave its overlays alone.
    void cleanUp() { cleanUpFlag = true; }
    bool isCleanUp() const { return cleanUpFlag; }

    // --- Tools ---
    RS_EventHandler* getEventHandler() const { return eventHandler.get(); }
    void setDefaultSnapMode(const RS_SnapMode& mode);
    RS_SnapMode getDefaultSnapMode() const { return defaultSnapMode; }
    void setDefaultAction(RS_ActionInterface* action);
    RS_ActionInterface* getDefaultAction() const;
    void setCurrentAction(RS_ActionInterface* action);
    RS_ActionInterface* getCurrentAction() const;
    void killSelectActions();
    void killAllActions();
    // The overlay of that kind, created empty on first use; owned by the view.
    RS_EntityContainer* getOverlayContainer(RS2::OverlayGraphics kind);

    void deleteEntity(RS_Entity* e) override;

    // --- Zoom and pan ---
    virtual void zoomIn(double f = 1.5, const RS_Vector& center = RS_Vector(false));
    virtual void zoomInX(double f = 1.5);
    virtual void zoomInY(double f = 1.5);
    virtual void zoomOut(double f = 1.5, const RS_Vector& center = RS_Vector(false));
    virtual void zoomOutX(double f = 1.5);
    virtual void zoomOutY(double f = 1.5);
    // Fits the drawing.
    virtual void zoomAuto(bool axis = true, bool keepAspectRatio = true, bool keepRule = true);
    // Fits the height of the lines seen on screen.
    virtual void zoomAutoY(bool axis = false);
    virtual void saveView() {}
    virtual void zoomWindow(RS_Vector p1, RS_Vector p2, bool keepAspectRatio = true);
    virtual void zoomPan(int dx, int dy);
    // Fits the page.
    virtual void zoomPage(bool, bool keepAspectRatio = true, bool keepRule = true);
    void centerOffsetX(bool keepRule);
    void centerOffsetY(bool keepRule);
    void centerX(double x);
    void centerY(double y);
    // scale pixels per unit, keeping the drawing point under (x, y) in place.
    void setViewTransform(float x, float y, float scale, float, float);
    void setViewTranslation(int x, int y);

    // --- Drawing passes, one per layer ---
    virtual void drawLayer1(RS_Painter* painter);
    virtual void drawLayer2(RS_Painter* painter);
    virtual void drawLayer3(RS_Painter* painter);
    virtual void drawLayer4(RS_Painter* painter);
    virtual void drawPageRect(RS_Painter* painter);
    virtual void drawDeviceOverlay(RS_Painter* painter);
    virtual void drawGrid(RS_Painter* painter);
    virtual void drawMetaGrid(RS_Painter* painter);
    virtual void drawAbsoluteZero(RS_Painter* painter);
    virtual void drawRelativeZero(RS_Painter* painter);
    virtual void drawOverlay(RS_Painter* painter);
    virtual void drawRule(RS_Painter* painter);

private:
    // The grid for the view as it is now, in the canvas unit.
    void updateGrid();
    // Screen x of the left edge and y of the bottom edge that centre an extent, as the page fit does.
    int centredOffsetX(double minX, double sizeX, int rule) const;
    int centredOffsetY(double minY, double sizeY, int rule) const;
    // Pixels per unit that fit a size into the view between the borders and the rulers; 0 for no size.
    double fitFactorX(double sizeX) const;
    double fitFactorY(double sizeY) const;
    // Applies two fit factors by the fit rules; false when neither is usable.
    bool applyFitFactors(double fx, double fy, bool keepAspectRatio);
    void paintLayer(Layer layer, bool antialias);
    // Grid lines at the given coordinates inside the page, cut to the view.
    void drawPageLines(RS_Painter* painter, const std::vector<double>& xs, const std::vector<double>& ys);
    void zoomChanged();
    // Whether the view is as the last page fit left it, on the same page: nothing zoomed or panned it since.
    bool showsPageFit() const;

    std::unique_ptr<RS_EventHandler> eventHandler;
    RS_Color background;
    RS_Color foreground;
    RS_Color gridColor;
    RS_Color metaGridColor;
    RS_Color highlightedColor;
    RS_Color startHandleColor;
    RS_Color handleColor;
    RS_Color endHandleColor;
    RS_Color ruleColor;
    RS_Color ruleTextColor;
    RS_Color ruleBackgroundColor;
    std::unique_ptr<RS_Grid> grid;
    RS_SnapMode defaultSnapMode;
    RS2::DrawingMode drawingMode = RS2::ModeFull;
    bool deleteMode = false;
    RS_Vector mousePosition = RS_Vector(0.0, 0.0, 0.0);
    RS2::CursorType cursorType = RS2::ArrowCursor;
    double cursorAngle = 0.0;
    QImage deviceOverlayImage;
    int deviceOverlayTransparent = 50;
    int borderLeft = 0;
    int borderTop = 0;
    int borderRight = 0;
    int borderBottom = 0;
    RS_RectF pageRect;
    // The view the last page fit made; a resize fits the page again while the view is still that one, so that the
    // window's sizes while it settles (a window manager maximising it after it showed) leave the page fitted.
    struct PageFit {
        RS_Vector factor;
        int offsetX = 0;
        int offsetY = 0;
        RS_RectF page;
    };
    std::optional<PageFit> pageFit;
    double ruleWidth = 20.0;
    RS_Vector baseInsertPoint;
    RS_Vector relativeZero = RS_Vector(0.0, 0.0, 0.0);
    std::map<RS2::OverlayGraphics, std::unique_ptr<RS_EntityContainer>> overlayContainers;
    bool cleanUpFlag = false;
    bool panningFlag = false;
    bool mouseInside = false;

    std::unique_ptr<QPixmap> pixmaps[LayerCount];
    int redrawFlags = RS2::RedrawAll;
    int width = -1;
    int height = -1;
};
