// The JSON object of one device, as the settings file and the device profiles keep it.
#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "laserdef.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"

struct cJSON;
class LaserDevice;

class LaserDeviceJson {
public:
    // The settings file keeps every key; a device profile leaves out the job origins and the rotary, which belong to
    // the user's set-up rather than to the machine, names the mill's control type "GRBL" and writes each mode's
    // "S_Scale" as the scale its jobs are written with. Both keep the typed port and the user's answers to the
    // machine's questions.
    enum class Keys { SettingsFile, Profile };
    // How a list of nine numbers fills a 3 x 3 matrix: our files and the settings file go column by column.
    enum class MatrixOrder { ByColumns, ByRows };

    // A new object with every key of the device, its settings and modes; the caller owns it.
    static cJSON* write(const LaserDevice& device, Keys keys = Keys::SettingsFile);
    // Applies each key present (letter case ignored) to the device. Returns the laser-mode choice of the
    // device's current mode (one that mills gives false) when "Settings" was present and the index designates a mode.
    static std::optional<bool> read(const cJSON* object, LaserDevice& device);

    // Takes the camera calibration of the first device of a ".lbdev" profile into settings (keys in any case; a
    // matrix of the wrong size is skipped). A file that cannot be read changes nothing and gives the reason,
    // naming the file and the line.
    static bool readLbdevCamera(const QString& path, LaserDeviceSettings& settings, QString* error);

    // The one map from text to control type: "NONE", "GRBL", "ORREL", "LASER", "DRUMLIN" or "VELTRA" in any letter
    // case; nothing for any other text, the empty one included. Each reader says what nothing means to it.
    static std::optional<LaserDef::ControlType> controlTypeFromText(const QString& text);
    // The name a file is written with; NONE is written as "GRBL", so a device without a type comes back as GRBL.
    static QString controlTypeText(LaserDef::ControlType type);
    // A matrix from a list of exactly nine numbers; nothing for anything else.
    static std::optional<LaserDeviceSettings::Matrix3> matrixFromJson(const cJSON* list, MatrixOrder order);
    // A distortion vector from a list of exactly four numbers (x, y, z, w); nothing for anything else.
    static std::optional<QVector4D> distortionFromJson(const cJSON* list);
};
