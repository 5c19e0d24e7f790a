// The DXF import command's tool: the facade opens DXF files itself, so the tool keeps the path and does nothing.
#pragma once

#include <string>

#include "rs_previewactioninterface.h"

class LC_ActionFileImportDXF : public RS_PreviewActionInterface {
public:
    LC_ActionFileImportDXF(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void requestFileOpen(const std::string& path) { filePath = path; }
    const std::string& getFilePath() const { return filePath; }

private:
    std::string filePath;
};
