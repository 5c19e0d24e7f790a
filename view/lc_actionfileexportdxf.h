// Writes the drawing as a DXF file; the document keeps its own name and format.
#pragma once

#include "lc_actionfileexport.h"

class LC_ActionFileExportDXF : public LC_ActionFileExport {
public:
    LC_ActionFileExportDXF(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setExporthPath(const std::string& path) { setExportPath(path); }

protected:
    LC_ExportResult write(RS_Graphic& drawing, const std::string& path) override;
};
