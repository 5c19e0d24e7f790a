// What one import or export of a file came to: done, or why not and of which kind, and what it left out.
#pragma once

#include <string>
#include <utility>

#include "lc_exportcontent.h"
#include "lc_filefailure.h"

// The registry hands one back from every call, so that a caller reads the outcome of its own call and of no other
// (exports run on workers while the GUI thread opens files).
struct LC_FileResult {
    // None: the file was read or written. A result says nothing worked until it is told so.
    LC_FileFailure failure = LC_FileFailure::Other;
    // Why it failed, for the user; empty after a success.
    std::string error;
    // What a successful import left out, in the user's words, one line per kind; empty when it took everything.
    // A file refused as holding nothing to draw (LC_FileFailure::NothingToRead) names here what it held.
    std::string notes;
    // What an export found to write and left out, for the exports that count it (DXF), failed or not.
    LC_ExportContent content;

    bool ok() const { return failure == LC_FileFailure::None; }
    explicit operator bool() const { return ok(); }

    static LC_FileResult done()
    {
        LC_FileResult result;
        result.failure = LC_FileFailure::None;
        return result;
    }
    // A failure of that kind for that reason; a failure that names no kind is of another kind.
    static LC_FileResult failed(LC_FileFailure kind, std::string reason)
    {
        LC_FileResult result;
        result.failure = kind == LC_FileFailure::None ? LC_FileFailure::Other : kind;
        result.error = std::move(reason);
        return result;
    }
};
