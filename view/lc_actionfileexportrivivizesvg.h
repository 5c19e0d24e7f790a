// Writes the drawing's visible shapes as an SVG file of outlines in millimetres.
#pragma once

#include "lc_actionfileexport.h"

class LC_ActionFileExportRivivIzeSVG : public LC_ActionFileExport {
public:
    LC_ActionFileExportRivivIzeSVG(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setExporthPath(const std::string& path) { setExportPath(path); }

protected:
    // A file that cannot be written is left as it was.
    LC_ExportResult write(RS_Graphic& drawing, const std::string& path) override;
};
