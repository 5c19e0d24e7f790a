// What the device station needs of the window around it: the page record it lays out for a device (its work area;
// the matrix is the job writers' machine settings, which the station writes itself), the connection state and
// notes the pages show, and the questions and alerts only a window can open.
#pragma once

#include <QRectF>
#include <QString>
#include <functional>
#include <string>

#include "laserdevicesettings.h"
#include "lc_filefailure.h"

class DeviceStationWindow {
public:
    virtual ~DeviceStationWindow() = default;

    // --- The page record ---
    // Whether the laser page record is the active one (the CNC one otherwise).
    virtual bool isLaserMode() const = 0;
    // Makes the laser or the CNC page record the active one, and switches the current project's pages.
    virtual void setDeviceSwitchLaser(bool laser) = 0;
    // The laser page record's work area.
    virtual void setLaserPageRect(const QRectF& rect) = 0;
    // The active page record's work area handed to the canvas; with zoom, shown whole.
    virtual void applyActivePageRecord(bool zoom) = 0;
    virtual void setModeSelectorVisible(bool visible) = 0;
    // The mode names, the mode selector and the camera and touch buttons a device's settings call for.
    virtual void showDeviceModes(const LaserDeviceSettings& settings) = 0;
    virtual int currentModeIndex() const = 0;
    virtual void setCurrentModeIndex(int index) = 0;

    // --- What the pages show ---
    virtual void showConnected(bool connected) = 0;
    // A short note on the page: ok shows it as a success, otherwise as a warning.
    virtual void showNote(bool ok, const QString& text) = 0;
    virtual void updateProduceStateInfo() = 0;
    // The spindle's switch as the machine was last told (on: M3 sent): after a refused switch-on the pages' switches
    // show it again.
    virtual void updateSpindleStateInfo(bool on) = 0;
    // The spindle's speed (S) as the machine was last told: after a refused speed the pages' speed controls show it
    // again.
    virtual void updateSpindleSpeedInfo(int speed) = 0;
    // The machine's laser mode as last known (on: laser use), which the pages' laser switches show.
    virtual void updateLaserModeInfo(bool on) = 0;
    // How far the job for the machine has been written (0 to 1), or -1 when none is being written.
    virtual void updateJobWriteInfo(double share) = 0;
    virtual void updateProduceEstimatedInfo(long estimatedMs) = 0;
    // The settings that jobs are written and timed with changed (handed over, read or accepted from the machine).
    virtual void updateMachineSettingsInfo() = 0;
    // An upload to the mill is over (stored: the mill acknowledged its end), or ended before it began.
    virtual void updateSendFileEndInfo(bool stored) = 0;
    // A console line was not sent: the console it was typed in says so, with why.
    virtual void noteConsoleLineRefused(const QString& reason) = 0;

    // --- Questions and alerts ---
    // Runs ask after the reply being handled, once the questions open now are answered.
    virtual void askInTurn(std::function<void()> ask) = 0;
    // Asks whether to home the machine just connected, once the questions open now are answered.
    virtual void askHomeInTurn() = 0;
    // The link broke (the port's error and its text).
    virtual void connectionBroken(int error, const QString& text) = 0;
    // A device command that was refused or went wrong, with its reason.
    virtual void dialogDeviceProblem(const QString& text) = 0;
    // A refusal in answer to the click being handled, told once that click is handled over the dialog it came from
    // (the device list's Edit and Remove, the connect dialog), not once that dialog has closed.
    virtual void tellRefusalOfClick(const QString& text) = 0;
    // A command refused for the machine's lock (alarm), with the reason and Unlock at hand.
    virtual void dialogMachineLockRefusal(const QString& text) = 0;
    // The machine's S range differs from the device's: true takes the machine's for every mode of the device.
    // spindle: the mode chosen mills, and S is the spindle's speed rather than the beam's power.
    virtual bool acceptMachinePowerScale(int machineScale, int deviceScale, bool spindle) = 0;
    // The machine's laser mode ($32) is off while the device works in a laser mode: the user's choice, turn it on or
    // keep it off; Ask when the question was dismissed without a choice.
    virtual LaserDeviceSettings::LaserModeChoice askMachineLaserMode() = 0;
    // The machine's laser mode ($32) is on while the device mills: true turns it off; false (kept on, or the question
    // dismissed) lets no milling go.
    virtual bool askMachineLaserModeOff() = 0;
    // The reason of a failed write as the user reads it.
    virtual QString fileFailureText(LC_FileFailure failure, const std::string& detail) const = 0;
    virtual QString getCacheDir() const = 0;
};
