// DXF import tool.
#include "lc_actionfileimportdxf.h"

// Sets the import command's name and action type, and nothing more.
LC_ActionFileImportDXF::LC_ActionFileImportDXF(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Import DXF", c, view)
{
    actionType = RS2::ActionFileImportDXF;
}
