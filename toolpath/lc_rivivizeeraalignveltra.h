// The camera-alignment target as a vendor controller job, streamed to the controller over the open link.
#pragma once

#include <string>

#include "lc_cameraaligntarget.h"

class LC_VeltraOutput;

// The twin of LC_RivivIzeeraAlignGCode for the vendor's controllers: the same target, border and marks; the job
// is written by the vendor job writer in absolute coordinates and streamed, not written to a file. The link is
// held for the whole job, so the controller's status poll waits until it is over.
class LC_RivivIzeeraAlignVeltra {
public:
    using Result = LC_CameraAlignTarget::Result;

    static constexpr int DefaultSpeed = 12000; // mm/min of both layers
    static constexpr int DefaultPower = 20;    // percent of both layers

    LC_RivivIzeeraAlignVeltra();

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

    // Streams the job to the controller; the path is not used (the job goes to no file). Fails with the reason
    // when a record is refused: the job stops there.
    Result generate(const std::string& path);
    // The same job, its calls handed to output.
    Result write(LC_VeltraOutput& output);

    const LC_CameraAlignTarget& alignTarget() const { return target; }

private:
    LC_CameraAlignTarget target;
};
