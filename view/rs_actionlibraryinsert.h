// The command that places a drawing from a library file; the creation service places nothing yet.
#pragma once

#include "rs_creation.h"
#include "rs_previewactioninterface.h"

class RS_ActionLibraryInsert : public RS_PreviewActionInterface {
public:
    RS_ActionLibraryInsert(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The file, at the origin.
    void setInsertFile(const std::string& path);
    // Hands the file to the creation service; with nothing placed the tool stays current.
    void trigger() override;

    const RS_LibraryInsertData& getData() const { return data; }

private:
    RS_LibraryInsertData data;
};
