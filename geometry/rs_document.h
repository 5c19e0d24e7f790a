// Root of an editable set of entities: an owning container with modified flag, active pen, file names and view.
#pragma once

#include <string>

#include "rs.h"
#include "rs_entitycontainer.h"
#include "rs_pen.h"

class RS_EngraveLayerList;
class RS_GraphicView;
class RS_LayerList;
class RS_ToolpathList;

class RS_Document : public RS_EntityContainer {
public:
    explicit RS_Document(RS_EntityContainer* parent = nullptr);
    ~RS_Document() override = default;

    bool isDocument() const override { return true; }

    virtual RS_LayerList* getLayerList() = 0;
    virtual RS_EngraveLayerList* getEngraveLayerList() = 0;
    virtual RS_ToolpathList* getToolpathList() = 0;
    virtual void setModified(bool m) { modified = m; }
    virtual bool isModified() const { return modified; }

    RS_Pen getActivePen() const { return activePen; }
    void setActivePen(const RS_Pen& p) { activePen = p; }
    void setGraphicView(RS_GraphicView* view) { graphicView = view; }
    RS_GraphicView* getGraphicView() const { return graphicView; }
    std::string getFilename() const { return fileName; }
    std::string getAutoSaveFilename() const { return autosaveFileName; }
    RS2::FormatType getFormatType() const { return formatType; }

protected:
    bool modified = false;
    // By default new entities take everything from their layer.
    RS_Pen activePen;
    std::string fileName;
    std::string autosaveFileName;
    RS2::FormatType formatType = RS2::FormatNone;
    RS_GraphicView* graphicView = nullptr;
};
