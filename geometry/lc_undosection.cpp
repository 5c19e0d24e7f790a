// Undo scope guard: one cycle per edit, closed through the document so that a recorded edit marks it modified.
#include "lc_undosection.h"

#include "rs_document.h"

LC_UndoSection::LC_UndoSection(RS_Document* doc, bool handleUndo)
    : document(doc), handlesUndo(doc != nullptr && handleUndo)
{
    if (handlesUndo) {
        document->startUndoCycle();
    }
}

LC_UndoSection::~LC_UndoSection()
{
    if (handlesUndo) {
        document->endUndoCycle();
    }
}

void LC_UndoSection::addUndoable(RS_Undoable* u)
{
    if (handlesUndo) {
        document->addUndoable(u);
    }
}
