// One vendor controller job: a snapshot of the drawing and settings, written to a job file or streamed to the
// controller, with its estimated time.
#pragma once

#include <string>

#include "lc_drawingsnapshot.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "lc_jobplacement.h"
#include "rs_vector.h"

class RS_Graphic;

// Used by the vendor-job export (a file the user picked) and by the job start on a Veltra controller (streamed
// over the open link).
//
// On the GUI thread, either call exportFile() at once, or construct a job (which copies the drawing and the
// machine settings) and hand it to a worker thread that calls save() or stream(). The link is held by that thread
// for the whole job, so the controller's status poll waits meanwhile.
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
    // Streams the job to the controller on the open link; callable once, on any thread.
    Result stream();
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
