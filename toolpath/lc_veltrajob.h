// One vendor controller job: a snapshot of the drawing and settings, written to a job file or streamed to the
// controller, with its estimated time.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "lc_drawingsnapshot.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "lc_jobplacement.h"
#include "rs_vector.h"

class MachinePass;
class RS_Graphic;

// Used by the vendor-job export (a file the user picked) and by the job start on a Veltra controller (streamed
// over the open link).
//
// On the GUI thread, either call exportFile() at once, or construct a job (which copies the drawing and the
// machine settings) and hand it to a worker thread that calls save() or its streamer. The link is held by that
// thread for the whole job, so the controller's status poll waits meanwhile. Only the machine rules' pass gives a
// streamer: the job reaches the controller only once the rules let it go.
class LC_VeltraJob {
public:
    struct Result {
        bool written = false;       // false: the job did not get through whole; do not start or report it
        double estimatedTime = 0.0; // seconds
        std::string error;          // why it failed, for the user
        LC_FileFailure failure = LC_FileFailure::Other; // its kind; None once written
        LC_ExportContent content;                       // what the job found to cut: none, and nothing goes out
    };

    explicit LC_VeltraJob(RS_Graphic& drawing);

    // Writes the job file at path; callable once, on any thread.
    Result save(const std::string& path);
    // What streams the job to the controller on the open link: called once, on any thread (the one the link's calls
    // run on). Handed out only with the pass the machine rules made for this job's start.
    using Stream = std::function<Result()>;
    static Stream streamer(const std::shared_ptr<LC_VeltraJob>& job, const MachinePass& pass);
    // The process box the job would give the controller (mm) and where the job runs (what the box counts from),
    // before it is written or streamed; false when the job holds nothing. On the thread that made the job, before
    // the job runs.
    bool processBox(RS_Vector& low, RS_Vector& high, LC_JobPlacement& placement);
    // What the job cuts, as the job file's writer counts it, before it is written or streamed: one that cuts nothing
    // is neither. On the thread that made the job, before the job runs.
    LC_ExportContent content();

    // Snapshot and save in one call on the calling thread.
    static Result exportFile(RS_Graphic& drawing, const std::string& path);

private:
    Result run(bool toFile, const std::string& path);

    LC_DrawingSnapshot snapshot;
    bool used = false;
};
