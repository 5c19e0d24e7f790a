// Writes a copy of the drawing as a project file; the document keeps its own name.
#pragma once

#include "lc_actionfileexport.h"

class LC_ActionFileExportKEP : public LC_ActionFileExport {
public:
    LC_ActionFileExportKEP(RS_EntityContainer& container, QG_GraphicView& graphicView);

protected:
    LC_ExportResult write(RS_Graphic& drawing, const std::string& path) override;
};
