// The JSON object of one device, as the settings file and the device profiles keep it.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "laserdef.h"
#include "laserdevicemode.h"

struct cJSON;
class LaserDeviceBase;
class LaserDeviceSettings;

class LaserDeviceJson {
public:
    // A new object with every key of the device, its settings and modes; the caller owns it.
    static cJSON* write(const LaserDeviceBase& device);
    // Applies each key present (letter case ignored) to the device. Returns the laser-mode choice of the
    // device's current mode ("CNC" gives false) when "Settings" was present and the index designates a mode.
    static std::optional<bool> read(const cJSON* object, LaserDeviceBase& device);

    // Takes the camera calibration of the first device of a ".lbdev" profile into settings (keys in any case; a
    // matrix of the wrong size is skipped). A file that cannot be read changes nothing and gives the reason,
    // naming the file and the line.
    static bool readLbdevCamera(const QString& path, LaserDeviceSettings& settings, QString* error);

    // "GRBL", "VELTRA", "LASER", "ORREL" or "DRUMLIN" in any case; any other text gives NONE.
    static LaserDef::ControlType controlTypeFromText(const QString& text);
    // NONE is written as "GRBL", so a device without a type comes back as GRBL.
    static QString controlTypeText(LaserDef::ControlType type);
    // The modes a device without stored modes gets, chosen by what its lower-cased type contains.
    static QList<LaserDeviceMode> defaultModes(const QString& deviceType);
};
