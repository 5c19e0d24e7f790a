// G-code export tool.
#include "lc_actionfileexportrivivizegcode.h"

#include "lc_gcodejob.h"

// Passes drawing and path to the G-code job and copies its outcome into the result that the base's
// trigger keeps.
LC_ActionFileExportRivivIzeGCode::LC_ActionFileExportRivivIzeGCode(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionFileExport("Export as CAM/G-code...", RS2::ActionFileExportGCode, c, view)
{}

LC_ExportResult LC_ActionFileExportRivivIzeGCode::write(RS_Graphic& drawing, const std::string& path)
{
    const LC_GCodeJob::Result job = LC_GCodeJob::exportFile(drawing, path);
    LC_ExportResult result;
    result.saved = job.saved;
    // The error and its kind are copied for a saved job too, so saved alone decides.
    result.error = job.error;
    result.failure = job.failure;
    result.content = job.content;
    // Whole seconds, cut toward zero.
    result.estimatedTime = static_cast<std::int64_t>(job.estimatedTime);
    return result;
}
