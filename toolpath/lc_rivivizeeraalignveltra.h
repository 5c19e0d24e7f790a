// The camera-alignment target as a vendor controller job, streamed to the controller over the open link.
#pragma once

#include <string>

#include "lc_cameraaligntarget.h"
#include "lc_jobplacement.h"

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

    // The target this maker writes: read it (perpare), place it (setDeviceMatrix, setDeviceRect, setEngrave) and
    // ask for its border and marks there (getBorder, getPoints).
    LC_CameraAlignTarget& alignTarget() { return target; }
    const LC_CameraAlignTarget& alignTarget() const { return target; }

    // Streams the job to the controller; the path is not used (the job goes to no file). Fails with the reason
    // when a record is refused: the job stops there.
    Result generate(const std::string& path);
    // The same job, its calls handed to output.
    Result write(LC_VeltraOutput& output);
    // Where the target job runs: at its own place, in the controller's points.
    LC_JobPlacement placement() const;

private:
    LC_CameraAlignTarget target;
};
