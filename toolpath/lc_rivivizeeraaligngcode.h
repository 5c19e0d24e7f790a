// The camera-alignment target as a G-code job: the target read, placed in the work area and engraved.
#pragma once

#include <string>

#include "lc_cameraaligntarget.h"
#include "lc_device.h"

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

    Result perpare(const std::string& svgPath) { return target.perpare(svgPath); }
    void setDeviceMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
    {
        target.setDeviceMatrix(m11, m12, m21, m22, dx, dy);
    }
    void setDeviceRect(double x, double y, double width, double height) { target.setDeviceRect(x, y, width, height); }
    // The second to fifth numbers: speed (mm/min) and power (%) of the outlines, then of the marks; the others
    // are the wizard's and not used here.
    void setEngrave(double unused1, double cutSpeed, double cutPower, double fillSpeed, double fillPower,
                    double unused2, bool unused3);
    void getBorder(double& x1, double& y1, double& x2, double& y2) const { target.getBorder(x1, y1, x2, y2); }
    void getPoints(double& x1, double& y1, double& x2, double& y2) const { target.getPoints(x1, y1, x2, y2); }

    // Writes the job file at path with the current machine settings. A job that could not be written whole
    // leaves no file at path.
    Result generate(const std::string& path);
    // The same with the given machine settings.
    Result generate(const std::string& path, const LC_Device::Settings& device);

    const LC_CameraAlignTarget& alignTarget() const { return target; }

private:
    LC_CameraAlignTarget target;
};
