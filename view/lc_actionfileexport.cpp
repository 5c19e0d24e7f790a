// Export tools: the shared trigger and its failures.
#include "lc_actionfileexport.h"

#include "lc_exportcontent.h"
#include "lc_viewlog.h"
#include "rs_graphic.h"

// Runs an export in one trigger: the drawing and the path are checked first, then the subclass's
// write makes the file, and its result is kept for the caller to read once the action has
// finished.
LC_ActionFileExport::LC_ActionFileExport(const char* name, RS2::ActionType type, RS_EntityContainer& c,
                                         QG_GraphicView& view)
    : RS_ActionInterface(name, c, view)
{
    actionType = type;
}

void LC_ActionFileExport::trigger()
{
    result = LC_ExportResult();
    if (graphic == nullptr) {
        result.error = "There is no drawing to export.";
    } else if (exportPath.empty() && writesFile()) {
        result.error = "No file name was given for the export.";
    } else {
        result = write(*graphic, exportPath);
        // Must follow write, whose return value replaces the whole result and would wipe the
        // count.
        result.noteLayersOff(LC_ExportContent::shapesOnLayersOff(*graphic));
    }
    if (!result.saved) {
        qCWarning(lcView) << getName().c_str() << "failed:" << result.error.c_str();
    }
    finish(false);
}
