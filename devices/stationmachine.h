// What the station knows of the machine and hands on: the chosen device's job settings handed to the job writers in
// one go, the page records' matrices (the device's, and the stock set-up's once it placed the work), and the
// machine's own settings as it reports them ($$ and accepted "$n=" lines), offered to the user where they differ.
#pragma once

#include <QMap>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <functional>
#include <memory>
#include <optional>

#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "machinerules.h"

class LaserDevice;
struct StationRooms;

class StationMachine : public QObject {
public:
    using DevicePtr = std::shared_ptr<LaserDevice>;

    // The machine's settings by number: $22 homing, $30 the S value of full power (or top spindle speed), $32 the
    // laser mode.
    static constexpr int kHomingSetting = 22;
    static constexpr int kMaxSSetting = 30;
    static constexpr int kLaserModeSetting = 32;
    // The A axis's steps per unit: only a machine with a rotary axis has it.
    static constexpr int kRotaryStepsSetting = 103;
    // A laser-mode setting's value: unknown when it is no number.
    static LC_MachineSettings::LaserMode laserModeOf(const QString& value);
    // The drawing's number of the device's job-origin anchor.
    static int jobOriginOf(const LaserDeviceSettings& settings);

    // What the laser-mode room, above this one, hears of the machine: the station wires it.
    struct LaserModeNews {
        // What is known of the machine changed: the laser switch shows it again.
        std::function<void()> known;
        // The machine reported its settings: its laser mode is met, once the questions open now are answered
        // (asking: on connecting; read again after a reset, only a kept answer acts).
        std::function<void(const DevicePtr&, bool asking)> settingsRead;
        // The machine accepted a "$32" line.
        std::function<void(const DevicePtr&)> laserModeAccepted;
    };

    // Hears the stock set-up from now on.
    explicit StationMachine(StationRooms& rooms);
    ~StationMachine() override;
    StationMachine(const StationMachine&) = delete;
    StationMachine& operator=(const StationMachine&) = delete;
    void setLaserModeNews(LaserModeNews news);

    // --- The settings the job writers read, handed over at once ---
    // The station alone writes the machine's part of them (LC_MachineSettings): the page matrix, the S scale, the
    // laser mode and the limits, from the device and from what the machine answers.
    // A mode's job settings over the values in settings.
    static void putMode(LC_Device::Settings& settings, const LaserDevice& device, const LaserDeviceMode& mode);
    // The device's rotary settings and axis directions.
    static void putRotary(LC_Device::Settings& settings, const LaserDevice& device);
    // The device the jobs are made for: named in their header, and the kind of job the preview follows.
    static void putJobDevice(LC_Device::Settings& settings, const LaserDevice& device);
    // Hands the job writers the mode's settings (none: the mode's stay as they are) and, withDevice, the
    // device's rotary settings and name in one go; then sets the origins and the process for the active page.
    void handOverSettings(const LaserDevice& device, const LaserDeviceMode* mode, bool withDevice = true);
    // The laid-out device's work area and matrix, which the laser record takes (and the CNC record until the stock
    // places the work).
    void takeDevicePage(const LaserDevice& device);
    // The active page record's matrix written to the machine's settings the job writers read.
    void handOverPageMatrix();
    // Whether the stock set-up has placed the work: until then the CNC record takes the device's work area too.
    bool stockPlacesWork() const { return stockPageMatrix.has_value(); }

    // --- What the machine reports ---
    // The mode the pages are laid out in for the device, if it has that mode.
    std::optional<LaserDeviceMode> laidOutMode(const LaserDevice& device) const;
    // What the machine rules are told of the machine and the device's answers now.
    MachineRules::Machine machineNow() const;
    // A new machine is connected: nothing is known of its settings until it reports them.
    void forgetMachine();
    // The connected machine's settings as its controller read them: the job's time is estimated at its limits
    // from now on, a maximum S ($30) other than the device's S scale is offered as the device's scale, and its
    // laser mode ($32) is met, once the questions open now are answered.
    void takeMachineSettings(const DevicePtr& device, const QMap<int, QString>& settings);
    // Settings the machine accepted ("$n=value" answered "ok"): what the program knows of the machine follows, a
    // new maximum S is offered as above and a laser mode changed is met.
    void takeAcceptedSettings(const DevicePtr& device, const QMap<int, QString>& settings);

private:
    // The stock set-up has placed the work on the stock, whose corner or centre is the origin the CNC jobs are
    // written from: the CNC record lays the drawing on the machine's axes as drawn from now on, whatever device is
    // laid out; the laser record keeps following the device.
    void placeWorkOnStock();
    // The machine's limits and laser mode as the device's controller knows them now, for the job writers.
    void knowMachine(const LaserDevice& device, const QMap<int, QString>& settings);
    // $30 offered as the device's scale once the questions open now are answered.
    void offerMachinePowerScaleInTurn(const DevicePtr& device, const QMap<int, QString>& settings);
    void offerMachinePowerScale(const DevicePtr& device, const QMap<int, QString>& settings);

    StationRooms& rooms;
    LaserModeNews laserModeNews;
    // The page records' matrices: the laid-out device's, which the laser record takes, and the stock set-up's,
    // which the CNC record keeps once the stock placed the work (until then the CNC record takes the device's).
    QTransform devicePageMatrix;
    std::optional<QTransform> stockPageMatrix;
    // The laid-out device's work area, the page both matrices lay on the machine's axes.
    QSizeF devicePageSize;
    // The stock set-up's listener, removed when the station goes.
    int stockListener = 0;
    // The connected machine has reported its settings on this connection: it reports them again after every reset,
    // when only kept answers act and nothing is asked on the program's own.
    bool readOnConnection = false;
};
