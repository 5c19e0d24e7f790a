// Writes the drawing as a vendor controller job, to a file or straight to the connected controller.
#pragma once

#include "lc_actionfileexport.h"

class LC_ActionFileExportRivivIzeVeltra : public LC_ActionFileExport {
public:
    LC_ActionFileExportRivivIzeVeltra(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // True (the default): the job goes to the export path; false: it is sent on the open controller link.
    void setGenerateFile(bool toFile) { generateFile = toFile; }
    bool getGenerateFile() const { return generateFile; }

protected:
    // A job that did not get through whole is reported, and a job file begun for it removed.
    LC_ExportResult write(RS_Graphic& drawing, const std::string& path) override;
    bool writesFile() const override { return generateFile; }

private:
    bool generateFile = true;
};
