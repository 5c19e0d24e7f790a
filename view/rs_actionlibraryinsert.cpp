// Library-insert tool.
#include "rs_actionlibraryinsert.h"

#include "qg_graphicview.h"

// setInsertFile records the path and resets the insertion point to the origin; trigger then clears
// any preview and hands both to RS_Creation, so the file must be set first.
RS_ActionLibraryInsert::RS_ActionLibraryInsert(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Library Insert", c, view)
{
    actionType = RS2::ActionLibraryInsert;
}

void RS_ActionLibraryInsert::setInsertFile(const std::string& path)
{
    data.file = path;
    data.insertionPoint = RS_Vector(0.0, 0.0);
}

void RS_ActionLibraryInsert::trigger()
{
    deletePreview();
    RS_Creation(&container, &graphicView, true).createLibraryInsert(data);
}
