// Scope guard of one edit: opens an undo cycle on the document when built and closes it when it ends.
#pragma once

class RS_Document;
class RS_Undoable;

class LC_UndoSection {
public:
    // With a null document, or handleUndo false, the guard does nothing at all.
    LC_UndoSection(RS_Document* document, bool handleUndo = true);
    ~LC_UndoSection();
    LC_UndoSection(const LC_UndoSection&) = delete;
    LC_UndoSection& operator=(const LC_UndoSection&) = delete;

    void addUndoable(RS_Undoable* u);

private:
    RS_Document* document;
    bool handlesUndo;
};
