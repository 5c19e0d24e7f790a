// Base of the one-shot tools that write the current drawing to a file and report the result.
#pragma once

#include <string>

#include "lc_exportresult.h"
#include "rs_actioninterface.h"

class LC_ActionFileExport : public RS_ActionInterface {
public:
    LC_ActionFileExport(const char* name, RS2::ActionType type, RS_EntityContainer& container,
                        QG_GraphicView& graphicView);

    void setExportPath(const std::string& path) { exportPath = path; }
    const std::string& getExportPath() const { return exportPath; }
    // Writes the file (without a drawing or a path, nothing) and finishes; the result tells how it went.
    void trigger() override;
    const LC_ExportResult& getResult() const { return result; }
    std::int64_t getEstimatedTime() const { return result.estimatedTime; }

protected:
    // Writes the drawing to the path, on the calling thread.
    virtual LC_ExportResult write(RS_Graphic& drawing, const std::string& path) = 0;
    // Whether the export goes to a file, so that it cannot run without a path.
    virtual bool writesFile() const { return true; }

private:
    std::string exportPath;
    LC_ExportResult result;
};
