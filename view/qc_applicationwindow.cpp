// The facade: set-up, machine settings, document windows and the current tab, main-window calls, creation preview.
#include "qc_applicationwindow.h"

#include <QtGlobal>

#include "lc_basedbox.h"
#include "lc_device.h"
#include "lc_flexbox.h"
#include "lc_gear.h"
#include "lc_rivivizeeraaligngcode.h"
#include "lc_rivivizeeraalignveltra.h"
#include "qc_exportrunner.h"
#include "qc_mainwindowx.h"
#include "qc_mdiwindow.h"
#include "qg_actionhandler.h"
#include "qg_graphicview.h"
#include "rs_filterkeprw.h"
#include "rs_graphic.h"
#include "rs_information.h"
#include "rs_previewactioninterface.h"

// Creates the process-wide facade and carries calls from the pages to the current tab, to the
// LC_Device settings, to the registered main window and to a separate creation preview. Tab calls
// go through currentWindow(), which turns the unchecked index into a window or null, so without a
// tab they do nothing or return null. Whatever changes the current tab must also clear the shared
// selection list and bind the action handler again, as slotFileNew and setCurrentWindowIndex do.
// The preview has its own drawing and view, which exist between slotCreationInit and
// slotCreationDestroy and need no tab.
QC_ApplicationWindow* QC_ApplicationWindow::getAppWindow()
{
    // Created once, safely against simultaneous first calls; kept to the end of the process, since the
    // views it owns must not outlive the toolkit at exit.
    static QC_ApplicationWindow* const instance = [] {
        // Nothing run inside this initializer may call getAppWindow(): entering the initialization
        // of a static again from the same thread is undefined behaviour.
        RS_Information::registerServices();
        auto* app = new QC_ApplicationWindow();
        RS_ApplicationServices::install(app);
        // The lambda keeps the raw pointer, which stays valid because this instance is never
        // deleted. It asks for the directory at each call, so a setCacheDir made later still takes
        // effect.
        RS_FilterKEPRW::setCacheDirProvider([app] { return app->getCacheDir(); });
        return app;
    }();
    Q_ASSERT_X(instance != nullptr, "getAppWindow", "instance != nullptr");
    return instance;
}

// The handler and the runner exist from construction on, so bindHandler and getExportRunner use
// them without a null check. The index starts at -1: no tab is current yet.
QC_ApplicationWindow::QC_ApplicationWindow()
    : actionHandler(std::make_unique<QG_ActionHandler>()), exportRunner(std::make_unique<QC_ExportRunner>())
{}

// Defined here because the header only forward-declares the types its unique_ptr members hold, and
// deleting them needs the complete types included above. After the body, members go in reverse
// order of declaration: generators before the preview's view and drawing, and the action handler
// before the windows it was bound to.
QC_ApplicationWindow::~QC_ApplicationWindow()
{
    // A facade that was never installed must not uninstall the one in use, so the services are
    // cleared only when they are this object.
    if (RS_ApplicationServices::current() == this) {
        RS_ApplicationServices::install(nullptr);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Set-up and the current tab

void QC_ApplicationWindow::setCanvasUnitMm(bool mm)
{
    // Stored before the redraw, so that a paint it causes already finds the new unit.
    canvasUnitMm = mm;
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->redraw(RS2::RedrawAll);
    }
}

QC_MDIWindow* QC_ApplicationWindow::currentWindow() const
{
    // The index is stored unchecked, so each lookup tests it: -1, or 2 with two windows open,
    // gives null. The negative test must precede the cast to size_t, which would turn -1 into a
    // huge index.
    if (currentWindowIndex < 0 || currentWindowIndex >= static_cast<int>(windows.size())) {
        return nullptr;
    }
    return windows[static_cast<std::size_t>(currentWindowIndex)].get();
}

void QC_ApplicationWindow::bindHandler(QC_MDIWindow* window)
{
    // A null window clears both the view and the document, so the handler does not keep pointers
    // into the tab bound before.
    actionHandler->set_view(window != nullptr ? window->getGraphicView() : nullptr);
    actionHandler->set_document(window != nullptr ? window->getDocument() : nullptr);
}

void QC_ApplicationWindow::setCurrentWindowIndex(int index)
{
    // Must come first: currentWindow() below reads this index to find the window to bind.
    currentWindowIndex = index;
    // The shared selection list names entities of the tab that was current.
    RS_PreviewActionInterface::selectedEntities().clear();
    bindHandler(currentWindow());
}

void QC_ApplicationWindow::setPageRect(double x, double y, double w, double h)
{
    // The rectangle is not kept here: a call without a tab is lost, and a tab opened later does
    // not receive it from this call.
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->setPageRect(RS_RectF{x, y, w, h});
    }
}

void QC_ApplicationWindow::slotFileNew(RS_Document* doc)
{
    windows.push_back(std::make_unique<QC_MDIWindow>(doc));
    // The raw pointer stays good when the vector grows, since growing moves the unique_ptrs and
    // not the windows they own.
    QC_MDIWindow* window = windows.back().get();
    RS_PreviewActionInterface::selectedEntities().clear();
    bindHandler(window);
    // The snap settings live on the shared handler; the new view has to be given them to start
    // with the same ones.
    window->getGraphicView()->setDefaultSnapMode(actionHandler->getSnaps());
    // With no tab before, this takes the index from -1 to 0, the place of the window just added.
    ++currentWindowIndex;
}

QC_MDIWindow* QC_ApplicationWindow::getMDIWindow() { return currentWindow(); }

const QC_MDIWindow* QC_ApplicationWindow::getMDIWindow() const { return currentWindow(); }

const QC_MDIWindow* QC_ApplicationWindow::getMDIWindow(int index) const
{
    // Looks a tab up without making it current: the index, the selection list and the handler's
    // binding stay as they are.
    if (index < 0 || index >= getWindowCount()) {
        return nullptr;
    }
    return windows[static_cast<std::size_t>(index)].get();
}

QG_GraphicView* QC_ApplicationWindow::getCurrentWindowGraphicView() const
{
    const QC_MDIWindow* window = currentWindow();
    return window != nullptr ? window->getGraphicView() : nullptr;
}

RS_Graphic* QC_ApplicationWindow::getCurrentWindowDocument() const
{
    const QC_MDIWindow* window = currentWindow();
    return window != nullptr ? window->getGraphic() : nullptr;
}

void QC_ApplicationWindow::initGraphicView(int w, int h)
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->initView(w, h);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Machine settings

RS_Matrix QC_ApplicationWindow::getDeviceMatrix() const { return LC_Device::getMatrix(); }
// These settings are held by LC_Device and not by a tab or this object, so they work without a tab
// and all tabs share them. Values are passed on as given, with no range check here.
void QC_ApplicationWindow::setDeviceEnableZAxis(bool on) { LC_Device::setEnableZAxis(on); }
bool QC_ApplicationWindow::getDeviceEnableZAxis() const { return LC_Device::getEnableZAxis(); }
int QC_ApplicationWindow::getDeviceCutOrigin() const { return LC_Device::getCutOrigin(); }
int QC_ApplicationWindow::getDevicePowerValueMax() const { return LC_Device::getPowerValueMax(); }
void QC_ApplicationWindow::setDeviceStartGCode(const std::string& text) { LC_Device::setStartGCode(text); }
std::string QC_ApplicationWindow::getDeviceStartGCode() const { return LC_Device::getStartGCode(); }
void QC_ApplicationWindow::setDeviceEndGCode(const std::string& text) { LC_Device::setEndGCode(text); }
std::string QC_ApplicationWindow::getDeviceEndGCode() const { return LC_Device::getEndGCode(); }
void QC_ApplicationWindow::setDeviceEnableFinish(bool on) { LC_Device::setEnableFinish(on); }
bool QC_ApplicationWindow::getDeviceEnableFinish() const { return LC_Device::getEnableFinish(); }
void QC_ApplicationWindow::setDeviceFinishPosition(double x, double y)
{
    // The finish position is set in the plane only; its z is fixed at 0.
    LC_Device::setFinishPosition(RS_Vector(x, y, 0.0));
}
RS_Vector QC_ApplicationWindow::getDeviceFinishPosition() const { return LC_Device::getFinishPosition(); }
void QC_ApplicationWindow::setDeviceEnablePWM(bool on) { LC_Device::setEnablePWM(on); }
bool QC_ApplicationWindow::getDeviceEnablePWM() const { return LC_Device::getEnablePWM(); }
void QC_ApplicationWindow::setDeviceEnableMachineCoordinates(bool on) { LC_Device::setEnableMachineCoordinates(on); }
bool QC_ApplicationWindow::getDeviceEnableMachineCoordinates() const
{
    return LC_Device::getEnableMachineCoordinates();
}
void QC_ApplicationWindow::setDeviceMirrorRotaryOutput(bool on) { LC_Device::setMirrorRotaryOutput(on); }
bool QC_ApplicationWindow::getDeviceMirrorRotaryOutput() const { return LC_Device::getMirrorRotaryOutput(); }
void QC_ApplicationWindow::setDeviceRotaryAxis(int axis) { LC_Device::setRotaryAxis(axis); }
int QC_ApplicationWindow::getDeviceRotaryAxis() const { return LC_Device::getRotaryAxis(); }
void QC_ApplicationWindow::setDeviceRotaryDiameter(double mm) { LC_Device::setRotaryDiameter(mm); }
double QC_ApplicationWindow::getDeviceRotaryDiameter() const { return LC_Device::getRotaryDiameter(); }
void QC_ApplicationWindow::setDeviceRotaryIsChuck(bool chuck) { LC_Device::setRotaryIsChuck(chuck); }
bool QC_ApplicationWindow::getDeviceRotaryIsChuck() const { return LC_Device::getRotaryIsChuck(); }
void QC_ApplicationWindow::setDeviceRotaryMode(bool on) { LC_Device::setRotaryMode(on); }
bool QC_ApplicationWindow::getDeviceRotaryMode() const { return LC_Device::getRotaryMode(); }
void QC_ApplicationWindow::setDeviceRotaryObjDiameter(double mm) { LC_Device::setRotaryObjDiameter(mm); }
double QC_ApplicationWindow::getDeviceRotaryObjDiameter() const { return LC_Device::getRotaryObjDiameter(); }
void QC_ApplicationWindow::setDeviceRotarySteps(double steps) { LC_Device::setRotarySteps(steps); }
double QC_ApplicationWindow::getDeviceRotarySteps() const { return LC_Device::getRotarySteps(); }
bool QC_ApplicationWindow::getDeviceUsePositiveX() const { return LC_Device::getUsePositiveX(); }
bool QC_ApplicationWindow::getDeviceUsePositiveY() const { return LC_Device::getUsePositiveY(); }

// ---------------------------------------------------------------------------------------------------------
// Calls to the main window

void QC_ApplicationWindow::setAppWinUndoEnable(bool enable)
{
    // The main window is a raw pointer that is not owned here. It has to be unregistered with
    // setMainWindowX(nullptr) before it is destroyed, since this test only catches null.
    if (mainWindowX != nullptr) {
        mainWindowX->setUndoEnable(enable);
    }
}

void QC_ApplicationWindow::setAppWinRedoEnable(bool enable)
{
    if (mainWindowX != nullptr) {
        mainWindowX->setRedoEnable(enable);
    }
}

void QC_ApplicationWindow::setAppWinParamsWidgetShow(bool show)
{
    if (mainWindowX != nullptr) {
        mainWindowX->setParamsWidgetShow(show);
    }
}

void QC_ApplicationWindow::setAppWinEntityParams(double x, double y, double w, double h, double count, double isUngroup,
                                                 double isImage)
{
    if (mainWindowX == nullptr) {
        return;
    }
    RS_Vector corner(x, y);
    if (getCurrentWindowDocument() != nullptr) {
        // Only the corner is mapped; w and h go on unchanged. With a matrix that just shifts by
        // (10, 5), the corner (2, 3) is passed as (12, 8) and a size of 40 by 20 stays 40 by 20.
        corner = LC_Device::getMatrix().map(corner);
    }
    mainWindowX->setEntityParams(corner.x, corner.y, w, h, count, isUngroup, isImage);
}

void QC_ApplicationWindow::setAppWinContextMenuShow(bool show)
{
    if (mainWindowX != nullptr) {
        mainWindowX->setContextMenuShow(show);
    }
}

void QC_ApplicationWindow::switchAppWinSelectTool()
{
    if (mainWindowX != nullptr) {
        mainWindowX->switchSelectTool();
    }
}

void QC_ApplicationWindow::requestAppWinRedraw()
{
    if (mainWindowX != nullptr) {
        mainWindowX->requestRedraw();
    }
}

void QC_ApplicationWindow::requestAppWinCreationRedraw()
{
    if (mainWindowX != nullptr) {
        mainWindowX->requestCreationRedraw();
    }
}

void QC_ApplicationWindow::requestAppWinLayerInfos()
{
    if (mainWindowX != nullptr) {
        mainWindowX->requestLayerInfos();
    }
}

void QC_ApplicationWindow::requestAppWinPictureArrived()
{
    // Which tab holds the picture is not known here: every canvas paints its drawing again.
    for (const std::unique_ptr<QC_MDIWindow>& window : windows) {
        // Unlike the calls around it, this one goes straight to the views, so it works with no
        // main window registered and also reaches tabs that are not current.
        if (window && window->getGraphicView() != nullptr) {
            window->getGraphicView()->redraw(RS2::RedrawDrawing);
        }
    }
}

void QC_ApplicationWindow::requestAppWinDeviceMove(double x, double y)
{
    if (mainWindowX != nullptr) {
        mainWindowX->requestDeviceMove(x, y);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Creation preview

void QC_ApplicationWindow::slotCreationInit(int w, int h)
{
    // A later call keeps the drawing with the shapes in it and only sizes the view again. The
    // drawing has to be made before the view, which is constructed on its raw pointer.
    if (!creationGraphic) {
        creationGraphic = std::make_unique<RS_Graphic>();
        creationGraphic->newDoc();
    }
    if (!creationView) {
        creationView = std::make_unique<QG_GraphicView>(creationGraphic.get());
    }
    creationView->initView(w, h);
}

void QC_ApplicationWindow::slotCreationDraw(QPainter* painter)
{
    if (creationView) {
        creationView->onDraw(painter);
    }
}

void QC_ApplicationWindow::slotCreationZoomAuto()
{
    if (creationView) {
        creationView->zoomAuto(true, true, true);
    }
}

void QC_ApplicationWindow::slotCreationDestroy()
{
    // The generators draw into the drawing and view: they go first, so none is left pointing at them.
    gear.reset();
    flexBox.reset();
    basedBox.reset();
    // The view goes before the drawing it was built on. Resetting leaves the pointers null, so
    // drawing and zooming do nothing until the next slotCreationInit, and a second destroy is
    // harmless.
    creationView.reset();
    creationGraphic.reset();
}
