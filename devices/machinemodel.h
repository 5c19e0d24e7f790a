// The vendor machines the program knows by their device type, one row each: the preset the preset dialog adds, the
// modes a device file without modes gets, the picture, how the drawing lies on the machine's axes, and what the
// program does differently for the model. Every question of the kind "is this device that model" asks here.
#pragma once

#include <QList>
#include <QString>
#include <QTransform>
#include <initializer_list>
#include <memory>

#include "laserdef.h"
#include "laserdevicemode.h"

class LaserDevice;
class LaserDeviceRecord;

class MachineModel {
public:
    enum class Kind { Other, KivoMax, Quenby, Kivo, Drumlin };

    // How the drawing is laid onto the machine's axes (the page record's matrix).
    enum class Axes {
        ByMirrorFlags, // each mirrored axis runs back from its stroke
        Turned,        // both axes run back from their strokes, whatever the mirror flags
        AsDrawn,       // the drawing's own coordinates
        YBelowZero,    // X as drawn; Y runs from minus the stroke up to 0 at the rear
    };

    // One mode as the tables below give it.
    struct Mode {
        const char* name;
        int sScale;
        const char* startGCode;
        const char* endGCode;
        bool enableZ;
        bool enableUserFinish;
        double finishX;
        double finishY;
        bool enablePWM;
        // Its jobs are a cutter's: the CNC page record, depth passes, the spindle.
        bool mills = false;

        LaserDeviceMode make() const;
    };

    // The device the preset dialog adds for the model; its axes follow from the control type and origin.
    struct Preset {
        const char* displayName;
        LaserDef::ControlType control;
        LaserDef::LaserOrigin origin;
        double width;
        double height;
        bool cameraAndTouch;
    };

    // The type text the program gives a machine the user describes himself, and a foreign profile's machine of no
    // known model.
    static constexpr const char* kOwnDeviceType = "Custome";

    // The model a device type names: the lower-cased type contains the model's word, tried in the order KivoMax,
    // Quenby, Kivo, Drumlin (so "kivomax" is found before "kivo"); Other for any other type.
    static const MachineModel& of(const QString& deviceType);
    static const MachineModel& of(const LaserDeviceRecord& device);
    static const MachineModel& of(Kind kind);
    // The models with a preset, in the preset dialog's order.
    static QList<const MachineModel*> presetModels();
    // Whether a mode mills (its work is a cutter's, laid out on the CNC page record): it is a milling mode of the
    // tables below, by which presets, device files and profiles name it. The one answer for every place that asks.
    static bool modeMills(const LaserDeviceMode& mode);
    // The display name the connect dialog reaches without a serial port, compared exactly as the list shows it.
    static bool isOwnLinkName(const QString& displayName);

    // Whether a laser of the model another program's profile names takes PWM: its "M3" GRBL runs the beam at
    // constant power (the lower-cased name holds "grbl-m3"); every other model does.
    static bool foreignModelTakesPwm(const QString& foreignModelName);

    // The lower-cased text contains the model's word (never for Other).
    bool named(const QString& text) const;
    // The drawing-to-machine matrix of a device of this model with these strokes and mirror flags.
    QTransform pageMatrix(double xStroke, double yStroke, bool mirrorX, bool mirrorY) const;
    QTransform pageMatrix(const LaserDeviceRecord& device) const;
    // A new device as the preset dialog adds it, with a fresh identifier; null for Other.
    std::shared_ptr<LaserDevice> makePresetDevice() const;
    // The preset's modes, and the modes a device file gives a device of this model when it stores none. The two
    // differ on purpose: the preset's Quenby laser mode has Z off and its pen mode lowers to Z0 without PWM.
    QList<LaserDeviceMode> presetModeList() const;
    QList<LaserDeviceMode> fileModeList() const;

    Kind kind;
    // The type text of a device of this model, as presets and imported profiles set it.
    const char* deviceType;
    // The lower-case word a device type names the model by.
    const char* word;
    const char* picture;
    bool hasPreset;
    Preset preset;
    std::initializer_list<Mode> presetModes;
    std::initializer_list<Mode> fileModes;
    Axes axes;
    // The device card shows the model's picture.
    bool showsCardPicture;
    // Choosing the device shows the mode selector even with a single mode.
    bool showsModeSelector;
    // The mill: jobs in absolute placement are written in machine coordinates, Y runs negative from the rear, the
    // frame can be traced with the beam on, and the machine changes its tool itself.
    bool isMill;
    // Reached over the vendor controller's own link rather than a serial port the user chooses.
    bool ownLink;
};
