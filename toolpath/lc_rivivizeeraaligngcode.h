// The camera-alignment target as a G-code job: the target read, placed in the work area and engraved.
#pragma once

#include <string>

#include "lc_cameraaligntarget.h"
#include "lc_device.h"
#include "lc_jobplacement.h"

// Serves the camera alignment wizard: perpare() with the target file, setDeviceMatrix(), setDeviceRect(), then
// getBorder() to frame it, getPoints() for the marks the user finds in the camera picture, and generate() for
// the job file the machine runs. The job is written by the G-code job writer from the target's own drawing, so
// it speaks the same words and numbers as every other job; each file is complete in itself (its first cut
// carries F and S, relative words start from the job's own start).
class LC_RivivIzeeraAlignGCode {
public:
    using Result = LC_CameraAlignTarget::Result;

    static constexpr int DefaultSpeed = 3600; // mm/min of both layers
    static constexpr int DefaultPower = 60;   // percent of both layers

    LC_RivivIzeeraAlignGCode();

    // The target this maker writes: read it (perpare), place it (setDeviceMatrix, setDeviceRect, setEngrave) and
    // ask for its border and marks there (getBorder, getPoints).
    LC_CameraAlignTarget& alignTarget() { return target; }
    const LC_CameraAlignTarget& alignTarget() const { return target; }

    // Writes the job file at path with the current machine settings. A job that could not be written whole
    // leaves no file at path.
    Result generate(const std::string& path);
    // The same with the given machine settings.
    Result generate(const std::string& path, const LC_Device::Settings& device);
    // Where the target job runs on a machine of these settings: at its own place, as its marks are read.
    LC_JobPlacement placement(const LC_Device::Settings& device) const;

private:
    LC_CameraAlignTarget target;
};
