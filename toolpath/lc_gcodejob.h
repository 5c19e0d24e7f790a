// One G-code job export: a snapshot of the drawing and settings, written to a job file with its estimated time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "lc_drawingsnapshot.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "lc_jobplacement.h"
#include "rs_vector.h"

class RS_Graphic;

// Used by the job start (the cache file "temp.nc") and by the G-code export command.
//
// On the GUI thread, either call exportFile() at once, or construct a job (which copies the drawing and
// the machine and stock settings) and hand it to a worker thread that calls save().
class LC_GCodeJob {
public:
    struct Result {
        bool saved = false;         // false: no usable job file is at the path; do not stream or report it
        double estimatedTime = 0.0; // seconds
        std::size_t lineCount = 0;  // lines written
        std::string error;          // why it failed, for the user
        LC_FileFailure failure = LC_FileFailure::Other; // its kind; None once saved
        // What the job found to cut: nothing, and no file is written (NothingToWrite).
        LC_ExportContent content;
        // The box of every X and Y point the job sends the head to, counted as placement says (from the machine's
        // zero, the work zero or the head); unknown when it moves nowhere or its Y is a rotary axis.
        bool movesKnown = false;
        LC_JobPlacement placement;
        RS_Vector movesMin;
        RS_Vector movesMax;
    };

    explicit LC_GCodeJob(RS_Graphic& drawing);

    // How far the writing has come, from 0 to 1; called on the writing thread, often.
    using Progress = std::function<void(double)>;

    // Writes the job to path; callable once, on any thread.
    Result save(const std::string& path, Progress progress = {});

    // Snapshot and save in one call on the calling thread.
    static Result exportFile(RS_Graphic& drawing, const std::string& path);

private:
    LC_DrawingSnapshot snapshot;
    bool used = false;
};
