// What the device, design and laser pages ask of the main window: units, the current device's read-outs, the
// jog and device commands, the canvas and edit commands and the layer dialogs. The main window implements it
// and installs itself; the pages reach it only through PageWindow::get().
#pragma once

#include <QList>
#include <QPointF>
#include <QString>
#include <memory>
#include <vector>

#include "laserdef.h"

class FluMenu;
class LaserDeviceBase;

class PageWindow {
public:
    virtual ~PageWindow();

    // The installed window; null before the main window is made and after it is gone.
    static PageWindow* get();
    // Installs window (null uninstalls); a window uninstalls itself only when it is the installed one.
    static void install(PageWindow* window);
    static void uninstall(PageWindow* window);

    // --- Units of the preferences ---
    virtual bool canvasUnitMm() const = 0;
    virtual bool laserFeedUnitSec() const = 0;

    // --- The current device and the selection ---
    virtual std::shared_ptr<LaserDeviceBase> getCurrentDevice() const = 0;
    virtual QString getDeviceThumbnailPath() const = 0;
    virtual ProduceState getDeviceProduceState() const = 0;
    virtual QList<int> getDeviceFileLineCount() const = 0;
    virtual int getSelectedEntityCount() const = 0;
    virtual void notifySelectEntity() = 0;

    // --- Jog; steps in mm, feed in mm/min. Without an open device each shows the not-connected alert ---
    virtual void onJogXPlusPressed() = 0;
    virtual void onJogXPlusReleased() = 0;
    virtual void onJogXMinusPressed() = 0;
    virtual void onJogXMinusReleased() = 0;
    virtual void onJogYPlusPressed() = 0;
    virtual void onJogYPlusReleased() = 0;
    virtual void onJogYMinusPressed() = 0;
    virtual void onJogYMinusReleased() = 0;
    virtual void onJogZPlusPressed() = 0;
    virtual void onJogZPlusReleased() = 0;
    virtual void onJogZMinusPressed() = 0;
    virtual void onJogZMinusReleased() = 0;
    virtual void onJogAPlusPressed() = 0;
    virtual void onJogAPlusReleased() = 0;
    virtual void onJogAMinusPressed() = 0;
    virtual void onJogAMinusReleased() = 0;
    virtual void onJogStopClicked() = 0;
    virtual void onJogXYStepValueChanged(double step) = 0;
    virtual void onJogZStepValueChanged(double step) = 0;
    virtual void onJogSpeedValueChanged(double feed) = 0;

    // --- Device buttons of the palettes ---
    virtual void onDeviceMove() = 0;
    virtual void onDeviceHomeClicked() = 0;
    virtual void onDeviceFocusClicked() = 0;
    virtual void onDlgConnectDevice() = 0;

    // --- The canvas host ---
    virtual void applyDeviceRect() = 0;
    virtual void applyDeviceMatrix() = 0;
    virtual void setPageRectInitedSize(double w, double h) = 0;
    virtual void canvasMouseEnter() = 0;
    virtual void canvasMouseLeave() = 0;
    virtual void onZoomPan() = 0;
    virtual void onEditKillAllActions() = 0;
    virtual void onModifyDeleteQuick() = 0;
    virtual void onEditUndo() = 0;
    virtual void onEditRedo() = 0;
    virtual void onEditGroup() = 0;
    virtual void onEditUnGroup() = 0;
    virtual void onEditCopy() = 0;
    virtual void onEditPaste() = 0;
    virtual void onSelectAll() = 0;
    // Drawing units; positive dy is upwards on the drawing.
    virtual void onModifyMoveOffset(double dx, double dy) = 0;
    // The rectangular and circular array of the selection; without one the select-entity notification.
    virtual void onModifyArray() = 0;
    virtual void onModifyArrayCircular() = 0;
    // The offset of the selection; without one the select-entity notification.
    virtual void onModifyOffset() = 0;
    // The box and gear creation dialog.
    virtual void onDrawCreation() = 0;
    // Opens a project or drawing file into the current project; true when it was read.
    virtual bool loadFile(const QString& path) = 0;

    // The current project tab's last cursor position in drawing coordinates; zeros on the home tab.
    virtual QPointF getGraphicCoord() const = 0;

    // --- The design page's tool bars ---
    // The main menu, owned by the window.
    virtual FluMenu* getMenuMain() const = 0;
    virtual void onFileSaveClicked() = 0;
    // The device's mode selector as the window last set it.
    virtual bool getDeviceModeVisible() const = 0;
    virtual QList<QString> getDeviceModeNames() const = 0;
    virtual int getDeviceCurrentMode() const = 0;
    virtual bool getDeviceSwitchLaser() const = 0;
    virtual bool getDeviceCameraButtonsVisible() const = 0;
    virtual void onDeviceModeIndexChanged(int index) = 0;
    virtual void onDrawLine() = 0;
    virtual void onDrawLineRectangle() = 0;
    virtual void onDrawEllipse() = 0;
    virtual void onDrawBezier() = 0;
    virtual void onModifyRefPoint() = 0;
    // Inserts a picture; an empty path asks for the file first.
    virtual void onDrawImage(const QString& path) = 0;
    // Open or close the current project tab's text and clip-art panels.
    virtual void onDrawText(bool checked) = 0;
    virtual void onDrawClipart(bool checked) = 0;
    virtual void setParamsWidgetDoneShow(bool show) = 0;

    // --- Layers, job page and work area ---
    // Makes the engrave layer with identifier 2 × layer the active one of the current project.
    virtual void onLayerActivate(int layer) = 0;
    virtual void onDlgDeleteLayer(int layerId) = 0;
    virtual void onLayerPropertiesClicked(int layerId) = 0;
    virtual void onMainLaserWorkflow() = 0;
    virtual void setDeviceRect(double x, double y, double w, double h) = 0;
    virtual void setDeviceMatrix(double a, double b, double c, double d, double e, double f) = 0;

    // --- The laser job page and the device control panel ---
    // Lists of doubles in mm, X, Y and Z first; zeros without a device.
    virtual QList<double> getDeviceMachineCoord() const = 0;
    virtual QList<double> getDeviceStoredCoord() const = 0;
    // The last reported machine state (1 idle); -1 without a device.
    virtual int getDeviceMachineState() const = 0;
    // The configured devices; the first is the selected one.
    virtual QList<std::shared_ptr<LaserDeviceBase>> getDeviceList() const = 0;
    // True when a current device is open; otherwise false, after the not-connected alert when alert is set.
    virtual bool checkDeviceValid(bool alert) = 0;
    // An empty path: the window writes the current drawing's job itself and starts it only when that succeeded.
    virtual void onDeviceProduceStartClicked(const QString& path) = 0;
    virtual void onDeviceProducePauseClicked() = 0;
    virtual void onDeviceProduceResumeClicked() = 0;
    virtual void onDeviceProduceStopClicked() = 0;
    virtual void onDeviceFrameClicked() = 0;
    virtual void onDeviceAxisMoveLaserOnClicked(bool on) = 0;
    virtual void onDeviceSpindleStateChanged(bool on) = 0;
    virtual void onDeviceActiveLaserClicked(bool on) = 0;
    // Asks for a file name and writes the current drawing's G-code there.
    virtual void onFileExportGCodeClicked() = 0;
    // Appends the current job's preview vertices (x, y, z) and colours (r, g, b) and gives its time in seconds.
    virtual void onFileExportPosition(std::vector<float>* positions, std::vector<float>* colours, long* seconds) = 0;
    // Device indexes outside the list are ignored.
    virtual void modifyDeviceCutOrigin(int deviceIndex, int cutOrigin) = 0;
    virtual void modifyDeviceJobOrigin(int deviceIndex, int alignH, int alignV) = 0;
};
