// What the pages, the jog pad, the console and the connect dialog ask of the main window about the machine: the
// devices it keeps, the current one's read-outs and modes, the work area it hands the canvas, and the commands it
// sends. The main window implements it, installs itself and alone reaches the machine.
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "installedwindow.h"
#include "laserdef.h"

class LaserDevice;

class MachineWindow : public InstalledWindow<MachineWindow> {
public:
    virtual ~MachineWindow();

    // --- The devices ---
    // The configured devices; the first is the selected one.
    virtual QList<std::shared_ptr<LaserDevice>> getDeviceList() const = 0;
    virtual std::shared_ptr<LaserDevice> getCurrentDevice() const = 0;
    virtual QString getDeviceThumbnailPath() const = 0;
    // True when a current device is open; otherwise false, after the not-connected alert when alert is set.
    virtual bool checkDeviceValid(bool alert) = 0;
    virtual void onDlgConnectDevice() = 0;
    virtual void disconnectUSBDevice() = 0;

    // --- The device list as the device dialogs change it; indexes outside the list are ignored ---
    // The built-in machines, made on the first call and kept.
    virtual QList<std::shared_ptr<LaserDevice>> getPresetDeviceList() = 0;
    // Appends a copy of the preset with its own identifier.
    virtual void addDeviceFromPresetList(int index) = 0;
    virtual void addDeviceToDeviceList(const QString& controlType, const QString& deviceType,
                                       const QString& displayName, double width, double height,
                                       LaserDef::LaserOrigin origin) = 0;
    virtual void modifyDeviceFromDeviceList(int index, const QString& controlType, const QString& deviceType,
                                            const QString& displayName, double width, double height,
                                            LaserDef::LaserOrigin origin) = 0;
    virtual void removeDeviceFromDeviceList(int index) = 0;
    // A device made elsewhere (read from a profile) joins the end of the list.
    virtual void appendDeviceToDeviceList(const std::shared_ptr<LaserDevice>& device) = 0;
    // The device becomes the first, selected one.
    virtual void selectDeviceFromDeviceList(int index) = 0;
    // Writes the settings file whole or not at all (the old file stays on a failure); false when not written.
    virtual bool saveSettings() = 0;
    virtual QString getSettingsFilePath() const = 0;
    // The folder the user last opened or saved a file in.
    virtual QString getLastFolderName() const = 0;
    // Tells the user there is no device to work on.
    virtual int dialogDeviceListEmpty() = 0;

    // --- The current device's read-outs ---
    virtual ProduceState getDeviceProduceState() const = 0;
    virtual QList<int> getDeviceFileLineCount() const = 0;
    // Lists of doubles in mm, X, Y and Z first; zeros without a device.
    virtual QList<double> getDeviceMachineCoord() const = 0;
    virtual QList<double> getDeviceStoredCoord() const = 0;
    // The last reported machine state (1 idle); -1 without a device.
    virtual int getDeviceMachineState() const = 0;

    // --- The device's modes as the window last set them ---
    virtual bool getDeviceModeVisible() const = 0;
    virtual QList<QString> getDeviceModeNames() const = 0;
    virtual int getDeviceCurrentMode() const = 0;
    // Laser work (true) or CNC work.
    virtual bool getDeviceSwitchLaser() const = 0;
    virtual bool getDeviceCameraButtonsVisible() const = 0;
    // Works on the selected device; needs no connection.
    virtual void onDeviceModeIndexChanged(int index) = 0;

    // --- The work area the canvas shows ---
    // Hand the facade the current mode's work area and drawing-to-machine matrix.
    virtual void applyDeviceRect() = 0;
    virtual void applyDeviceMatrix() = 0;
    // The work area's size on the canvas once it is first laid out.
    virtual void setPageRectInitedSize(double w, double h) = 0;
    // The current mode's work area in mm and its drawing-to-machine matrix, kept by the window and handed to the
    // facade (the CNC stock sets both).
    virtual void setDeviceRect(double x, double y, double w, double h) = 0;
    virtual void setDeviceMatrix(double a, double b, double c, double d, double e, double f) = 0;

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

    // --- Machine commands ---
    // The head goes at full speed to the point clicked next on the canvas.
    virtual void onDeviceMove() = 0;
    virtual void onDeviceHomeClicked() = 0;
    virtual void onDeviceFocusClicked() = 0;
    // Frames the drawing's bounding box from its lower-left corner.
    virtual void onDeviceFrameClicked() = 0;
    virtual void onDeviceAxisMoveLaserOnClicked(bool on) = 0;
    virtual void onDeviceSpindleStateChanged(bool on) = 0;
    virtual void onDeviceActiveLaserClicked(bool on) = 0;
    // A console line, as typed.
    virtual void onDeviceSendMessageClicked(const QString& message) = 0;

    // --- The mill's produce settings and tool change; without an open device each shows the not-connected alert ---
    // The work zero of X and Y, or of Z, where the head stands.
    virtual void onDeviceZeroXYClicked() = 0;
    virtual void onDeviceZeroZClicked() = 0;
    // Tool 1 the spindle, 7 the laser module.
    virtual void onDeviceChangeToolClicked(int index) = 0;
    // The head to a machine point in mm.
    virtual void onDeviceMovePositionClicked(double x, double y) = 0;
    // The head back to the work origin.
    virtual void onDeviceMoveOriginClicked() = 0;
    // Traces the box from min to max, starting at start; mm.
    virtual void onDeviceFrameClicked(double startX, double startY, double minX, double minY, double maxX,
                                      double maxY) = 0;
    // In the machine's S units.
    virtual void onDeviceSpindleSpeedChanged(int speed) = 0;

    // --- The job ---
    // An empty path: the window writes the current drawing's job itself and starts it only when that succeeded.
    virtual void onDeviceProduceStartClicked(const QString& path) = 0;
    virtual void onDeviceProducePauseClicked() = 0;
    virtual void onDeviceProduceResumeClicked() = 0;
    virtual void onDeviceProduceStopClicked() = 0;
    // Device indexes outside the list are ignored.
    virtual void modifyDeviceCutOrigin(int deviceIndex, int cutOrigin) = 0;
    virtual void modifyDeviceJobOrigin(int deviceIndex, int alignH, int alignV) = 0;
};
