// DXF export tool.
#include "lc_actionfileexportdxf.h"

#include <string>

#include "lc_filefailure.h"
#include "lc_fileresult.h"
#include "rs_fileio.h"

LC_ActionFileExportDXF::LC_ActionFileExportDXF(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionFileExport("Export DXF", RS2::ActionFileExportDXF, c, view)
{}

LC_ExportResult LC_ActionFileExportDXF::write(RS_Graphic& drawing, const std::string& path)
{
    // An export, not a save as: a later save still writes the project file, with everything DXF cannot hold.
    LC_ExportResult result;
    const LC_FileResult written = RS_FileIO::instance()->fileExport(drawing, path, RS2::FormatDXF);
    result.saved = written.ok();
    result.content = written.content;
    if (!result.saved) {
        const std::string& why = written.error;
        result.failure = written.failure;
        // Nothing went wrong with the file: the reason is the whole story.
        result.error = result.failure == LC_FileFailure::NothingToWrite
            ? why
            : "The DXF file could not be written: " + path + (why.empty() ? "" : " (" + why + ")");
    }
    return result;
}
