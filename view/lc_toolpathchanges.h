// What the toolpath list's menu does to a drawing's toolpaths: the order they are milled in, taking one off its
// shapes, leaving one out of the job, a copy for copies of its shapes, a new name. Each change is one undo step that
// marks the drawing modified; one that would change nothing changes nothing, its undo history included.
#pragma once

#include <string>

class RS_Graphic;

class LC_ToolpathChanges {
public:
    // Why a name is not taken for a toolpath.
    enum class NameRefusal {
        None,       // taken
        Empty,      // no name at all
        Taken,      // another toolpath the shapes carry has it
        NoToolpath, // the drawing's shapes carry no toolpath of that id
    };

    // A name as it is kept: without the spaces around it, which no one sees.
    static std::string nameOf(const std::string& typed);
    // Whether a toolpath other than the one of id except, which the drawing's shapes carry (shown or on hidden
    // layers), is named so.
    static bool nameTaken(const RS_Graphic& drawing, const std::string& name, int except = -1);
    // Why the toolpath of id (-1: a new one) may not be named so; None when it may.
    static NameRefusal nameRefusal(const RS_Graphic& drawing, const std::string& name, int id);

    // The toolpath of id, which shapes of the drawing carry, is milled first (or last) of those they carry.
    static bool move(RS_Graphic& drawing, int id, bool toFront);
    // Its shapes carry no toolpath after.
    static bool remove(RS_Graphic& drawing, int id);
    // Left out of the job until enabled again; kept by its shapes and in the project.
    static bool enable(RS_Graphic& drawing, int id, bool enabled);
    // A second toolpath of the same values, named so, for copies of the shapes that carry the toolpath, each where
    // its source stands and on its layers (a shape holds one toolpath: the same shapes could not hold both). It
    // is milled right after the toolpath. Its id, or -1 when none was made (the name refused too).
    static int copy(RS_Graphic& drawing, int id, const std::string& name);
    static NameRefusal rename(RS_Graphic& drawing, int id, const std::string& name);
};
