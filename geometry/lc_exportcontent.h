// What an export finds to write in a drawing, and the one rule every export keeps with it: no file of nothing.
#pragma once

#include <cstddef>
#include <string>

class RS_Entity;

// Each writer counts as it meets the drawing's visible shapes (a job writer: the entities its plan holds). A writer
// whose count holds nothing makes no file, leaves any file at the path as it was and fails with
// LC_FileFailure::NothingToWrite; the main window words the reason from the count, in the user's language.
struct LC_ExportContent {
    // Why a file would hold nothing.
    enum class Nothing {
        None,         // it holds something
        EmptyDrawing, // no visible shape
        OnlyPictures, // only pictures, which the file cannot hold
        NoneTaken,    // shapes, none of a kind the file holds
    };

    // Visible shapes met: the drawing's top-level ones (a job: the entities of the layers it cuts).
    std::size_t shapes = 0;
    // Of those, the ones the file holds something of.
    std::size_t written = 0;
    // Pictures left out because the file cannot hold them (DXF), wherever they were met.
    std::size_t pictures = 0;

    // Counts a visible shape met, and whether the file holds something of it. A container without pieces is no
    // shape: it draws nothing the user could miss.
    void count(const RS_Entity& shape, bool wrote);
    bool holdsNothing() const { return written == 0; }
    Nothing nothing() const;
    // Why the file holds nothing, for the log and callers without a window; empty when it holds something.
    std::string nothingReason() const;
};
