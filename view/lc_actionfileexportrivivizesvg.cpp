// SVG export tool.
#include "lc_actionfileexportrivivizesvg.h"

#include "lc_rivivizesvg.h"
#include "lc_xmlwriterqxmlstreamwriter.h"

namespace {
// Stroke width of the outlines, in millimetres.
constexpr double SvgExportLineWidth = 0.2;
} // namespace

LC_ActionFileExportRivivIzeSVG::LC_ActionFileExportRivivIzeSVG(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionFileExport("Export as CAM/plain SVG...", RS2::ActionFileExportSVG, c, view)
{}

LC_ExportResult LC_ActionFileExportRivivIzeSVG::write(RS_Graphic& drawing, const std::string& path)
{
    LC_RivivIzeSVG exporter(new LC_XMLWriterQXmlStreamWriter(), true, SvgExportLineWidth);
    // The order matters: the drawing is turned into SVG first, savedFile then writes it, and only
    // after that do the content and the last error describe this export.
    exporter.generate(&drawing);
    LC_ExportResult result;
    result.saved = exporter.savedFile(path);
    result.content = exporter.content();
    // After a success the error stays empty and the failure kind keeps its default, which then
    // means nothing.
    if (!result.saved) {
        result.error = exporter.lastError();
        result.failure = exporter.lastFailure();
    }
    return result;
}
