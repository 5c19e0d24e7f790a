// What an export reports back: whether the file was written, why not, and the job's running time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "lc_exportcontent.h"
#include "lc_filefailure.h"

struct LC_ExportResult {
    // False: no usable file is at the path; nothing may be streamed or reported as exported.
    bool saved = false;
    // Why it failed, for the user.
    std::string error;
    // Its kind, for the user.
    LC_FileFailure failure = LC_FileFailure::Other;
    // What the file holds of the drawing and what it left out (a project file counts nothing).
    LC_ExportContent content;
    // Whole seconds, for the job writers; 0 for the others.
    std::int64_t estimatedTime = 0;

    // Notes the drawing's shapes on CAD layers switched off (LC_ExportContent::shapesOnLayersOff), which no writer
    // meets: a refusal for nothing to write then gives the whole reason.
    void noteLayersOff(std::size_t shapes);
};
