// Project export tool.
#include "lc_actionfileexportkep.h"

#include <string>

#include "lc_fileresult.h"
#include "rs_fileio.h"

// Writes the drawing through the shared file service in the project format, once the base's
// trigger has checked drawing and path, and turns the outcome into an export result.
LC_ActionFileExportKEP::LC_ActionFileExportKEP(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionFileExport("Export as KEP...", RS2::ActionFileExportKEP, c, view)
{}

LC_ExportResult LC_ActionFileExportKEP::write(RS_Graphic& drawing, const std::string& path)
{
    LC_ExportResult result;
    const LC_FileResult written = RS_FileIO::instance()->fileExport(drawing, path, RS2::FormatKEP);
    result.saved = written.ok();
    if (!result.saved) {
        const std::string& why = written.error;
        // The brackets appear only with a reason: a.kep (disk full), else just a.kep.
        result.error = "The project file could not be written: " + path + (why.empty() ? "" : " (" + why + ")");
        result.failure = written.failure;
    }
    return result;
}
