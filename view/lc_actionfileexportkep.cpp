// Project export tool.
#include "lc_actionfileexportkep.h"

#include "rs_fileio.h"

LC_ActionFileExportKEP::LC_ActionFileExportKEP(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionFileExport("Export as KEP...", RS2::ActionFileExportKEP, c, view)
{}

LC_ExportResult LC_ActionFileExportKEP::write(RS_Graphic& drawing, const std::string& path)
{
    LC_ExportResult result;
    result.saved = RS_FileIO::instance()->fileExport(drawing, path, RS2::FormatKEP);
    if (!result.saved) {
        result.error = "The project file could not be written: " + path;
    }
    return result;
}
