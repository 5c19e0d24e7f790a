// The camera-alignment target as a vendor controller job, kept as its calls for the start to stream.
#pragma once

#include <memory>
#include <string>

#include "lc_cameraaligntarget.h"
#include "lc_jobplacement.h"
#include "lc_veltrarecording.h"

class LC_VeltraOutput;

// The twin of LC_RivivIzeeraAlignGCode for the vendor's controllers: the same target, border and marks; the job
// is written by the vendor job writer in absolute coordinates into memory, not to a file. Nothing of it reaches the
// controller here: the start streams it, holding the link for the whole job, once the machine rules let it go.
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

    // Writes the job's calls and keeps them as job(); the path is not used (the job goes to no file).
    Result generate(const std::string& path);
    // The calls generate() last wrote; none before, or after a write that failed.
    std::shared_ptr<const LC_VeltraRecording> job() const { return written; }
    // The same job, its calls handed to output.
    Result write(LC_VeltraOutput& output);
    // Where the target job runs: at its own place, in the controller's points.
    LC_JobPlacement placement() const;

private:
    LC_CameraAlignTarget target;
    std::shared_ptr<const LC_VeltraRecording> written;
};
