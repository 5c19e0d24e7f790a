// Writes the drawing as a vendor controller job file. Only the device station streams a job to the controller, with
// the machine rules' pass.
#pragma once

#include "lc_actionfileexport.h"

class LC_ActionFileExportRivivIzeVeltra : public LC_ActionFileExport {
public:
    LC_ActionFileExportRivivIzeVeltra(RS_EntityContainer& container, QG_GraphicView& graphicView);

protected:
    // A job that did not get through whole is reported, and a job file begun for it removed.
    LC_ExportResult write(RS_Graphic& drawing, const std::string& path) override;
};
