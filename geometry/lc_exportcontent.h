// What an export finds to write in a drawing, and the one rule every export keeps with it: no file of nothing.
#pragma once

#include <cstddef>
#include <string>

class RS_Entity;
class RS_EntityContainer;

// Each writer counts as it meets the drawing's visible shapes (a job writer: the entities its plan holds). A writer
// whose count holds nothing makes no file, leaves any file at the path as it was and fails with
// LC_FileFailure::NothingToWrite; the main window words the reason from the count, in the user's language.
struct LC_ExportContent {
    // Why a file would hold nothing.
    enum class Nothing {
        None,         // it holds something
        EmptyDrawing, // no shape at all
        OnlyPictures, // only pictures, which the file cannot hold
        NoneTaken,    // shapes, none of a kind the file holds
        HiddenLayers, // a job's: the shapes are on engrave layers whose eye is off
        NoToolpaths,  // a mill's job: no shape carries a toolpath
        ToolpathsOff, // a mill's job: the toolpaths the shapes carry are switched off
        LayersOff,    // the shapes are on CAD layers switched off in the file they came from
    };

    // Visible shapes met: the drawing's top-level ones (a job: the entities of the layers it cuts).
    std::size_t shapes = 0;
    // Of those, the ones the file holds something of.
    std::size_t written = 0;
    // Pictures left out because the file cannot hold them (DXF), wherever they were met.
    std::size_t pictures = 0;
    // Shapes a job leaves out because their engrave layer is hidden (its eye off): a job cuts what the canvas
    // shows. The file writers write them.
    std::size_t onHiddenLayers = 0;
    // Shapes a mill's job leaves out because they carry no toolpath, which is all it mills.
    std::size_t withoutToolpath = 0;
    // Shapes a mill's job leaves out because their toolpath is switched off (disabled in the toolpath list).
    std::size_t toolpathsOff = 0;
    // The drawing's shapes on CAD layers switched off (hidden in the file they came from), which no export writes.
    std::size_t onLayersOff = 0;

    // Counts a visible shape met, and whether the file holds something of it. A container without pieces is no
    // shape: it draws nothing the user could miss.
    void count(const RS_Entity& shape, bool wrote);
    // Whether the entity is a shape a user could miss in a file: a container without pieces is none.
    static bool isShape(const RS_Entity& entity);
    // The shapes among the drawing's entities that only their CAD layer, switched off, keeps out of every export.
    static std::size_t shapesOnLayersOff(const RS_EntityContainer& drawing);
    bool holdsNothing() const { return written == 0; }
    Nothing nothing() const;
    // Why the file holds nothing, for the log and callers without a window; empty when it holds something.
    std::string nothingReason() const;
};
