// Writes the drawing as a G-code job file and reports the job's running time.
#pragma once

#include "lc_actionfileexport.h"

class LC_ActionFileExportRivivIzeGCode : public LC_ActionFileExport {
public:
    LC_ActionFileExportRivivIzeGCode(RS_EntityContainer& container, QG_GraphicView& graphicView);

protected:
    // A job that could not be written completely leaves no file at the path, so that no older job there is
    // streamed by mistake.
    LC_ExportResult write(RS_Graphic& drawing, const std::string& path) override;
};
