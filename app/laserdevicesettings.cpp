// Everything about a machine beyond its identity and geometry: camera calibration, touch probe, rotary
// attachment, where a job starts, and its modes.
#include "laserdevicesettings.h"

// Seeds the list with one default mode, so the initial index 0 designates a mode; later setters
// check neither list nor index, which leaves that to the lookup below.
LaserDeviceSettings::LaserDeviceSettings() { modes.append(LaserDeviceMode()); }

const LaserDeviceMode* LaserDeviceSettings::currentDeviceMode() const
{
    // Replacing the modes keeps the index: with index 2 and a new list of one mode, 2 >= 1 gives
    // null.
    if (currentMode < 0 || currentMode >= modes.size())
        return nullptr;
    // Points into this object's own list, so it must not outlive these settings or a change of
    // their modes.
    return &modes.at(currentMode);
}

bool LaserDeviceSettings::operator==(const LaserDeviceSettings& other) const
{
    // Numbers compare exactly and modes in order; a field added to the class must be added here,
    // or settings differing only in it count as equal.
    return useCamera == other.useCamera && useTouch == other.useTouch && cameraIsFisheye == other.cameraIsFisheye
        && cameraMatrix == other.cameraMatrix && distortion == other.distortion
        && inversePerspective == other.inversePerspective && mapScale == other.mapScale
        && mirrorRotaryOutput == other.mirrorRotaryOutput && rotaryAxis == other.rotaryAxis
        && rotaryDiameter == other.rotaryDiameter && rotaryIsChuck == other.rotaryIsChuck
        && rotaryMode == other.rotaryMode && rotaryObjDiameter == other.rotaryObjDiameter
        && rotarySteps == other.rotarySteps && cutOrigin == other.cutOrigin && alignH == other.alignH
        && alignV == other.alignV && currentMode == other.currentMode && modes == other.modes
        && machineSScale == other.machineSScale && keptAgainstSScale == other.keptAgainstSScale
        && laserModeChoice == other.laserModeChoice && laserModeOffChoice == other.laserModeOffChoice;
}
