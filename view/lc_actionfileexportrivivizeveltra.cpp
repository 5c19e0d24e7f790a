// Vendor job export tool.
#include "lc_actionfileexportrivivizeveltra.h"

#include "lc_veltrajob.h"

// Builds a controller job from the drawing, saves it to the path and hands the outcome to the
// base's trigger as the common export result.
LC_ActionFileExportRivivIzeVeltra::LC_ActionFileExportRivivIzeVeltra(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionFileExport("Export as CAM/VT...", RS2::ActionFileExportVeltra, c, view)
{}

LC_ExportResult LC_ActionFileExportRivivIzeVeltra::write(RS_Graphic& drawing, const std::string& path)
{
    // The job lives only for this call, so whatever the caller needs is copied out.
    LC_VeltraJob job(drawing);
    const LC_VeltraJob::Result written = job.save(path);
    LC_ExportResult result;
    result.saved = written.written;
    result.error = written.error;
    result.failure = written.failure;
    result.content = written.content;
    // Whole seconds, cut toward zero.
    result.estimatedTime = static_cast<std::int64_t>(written.estimatedTime);
    return result;
}
