// Project export tool.
#include "lc_actionfileexportkep.h"

#include <string>

#include "rs_fileio.h"

LC_ActionFileExportKEP::LC_ActionFileExportKEP(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionFileExport("Export as KEP...", RS2::ActionFileExportKEP, c, view)
{}

LC_ExportResult LC_ActionFileExportKEP::write(RS_Graphic& drawing, const std::string& path)
{
    LC_ExportResult result;
    result.saved = RS_FileIO::instance()->fileExport(drawing, path, RS2::FormatKEP);
    if (!result.saved) {
        const std::string why = RS_FileIO::lastError();
        result.error = "The project file could not be written: " + path + (why.empty() ? "" : " (" + why + ")");
        result.failure = RS_FileIO::lastFailure();
    }
    return result;
}
