// Root of an editable set of entities: owning container, undo history, modified flag, pen, file names, view.
#pragma once

#include <cstdint>
#include <string>

#include "lc_fileresult.h"
#include "rs.h"
#include "rs_entitycontainer.h"
#include "rs_pen.h"
#include "rs_undo.h"

class RS_BlockList;
class RS_EngraveLayerList;
class RS_GraphicView;
class RS_LayerList;
class RS_Painter;
class RS_ToolpathList;

class RS_Document : public RS_EntityContainer, public RS_Undo {
public:
    explicit RS_Document(RS_EntityContainer* parent = nullptr);
    ~RS_Document() override = default;

    bool isDocument() const override { return true; }
    // Deletes the entities and forgets the undo history that recorded them.
    void clear() override;
    // Paints the children grouped by engrave layer, in the order of the engrave-layer list.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;

    virtual RS_LayerList* getLayerList() = 0;
    virtual RS_BlockList* getBlockList() = 0;
    virtual RS_EngraveLayerList* getEngraveLayerList() = 0;
    virtual RS_ToolpathList* getToolpathList() = 0;
    virtual void newDoc() = 0;
    virtual bool save(bool isAutoSave = false) = 0;
    virtual bool saveAs(const std::string& name, RS2::FormatType type, bool force = false) = 0;
    // What reading the file came to: why not, or what it left out.
    virtual LC_FileResult open(const std::string& name, RS2::FormatType type) = 0;
    // Deletes an entity that left the undo history while hidden (it can no longer come back).
    void removeUndoable(RS_Undoable* u) override;
    // An edit's undo cycle calls it, as undo, open and save do: each call gives the document a new change stamp.
    virtual void setModified(bool m);
    virtual bool isModified() const { return modified; }
    // A number no other state of any document shares: what was made of the document under one stamp (a job
    // written from it) is still of the document while the stamp stays.
    std::uint64_t changeStamp() const { return stamp; }
    // A cycle that recorded something marks the document modified.
    void endUndoCycle() override;

    RS_Pen getActivePen() const { return activePen; }
    void setActivePen(const RS_Pen& p) { activePen = p; }
    void setGraphicView(RS_GraphicView* view) { graphicView = view; }
    RS_GraphicView* getGraphicView() const { return graphicView; }
    std::string getFilename() const { return fileName; }
    std::string getAutoSaveFilename() const { return autosaveFileName; }
    RS2::FormatType getFormatType() const { return formatType; }

protected:
    // A deep copy of the entities and settings, with an undo history of its own (recorded cycles belong to
    // the source).
    RS_Document(const RS_Document& other);

    bool modified = false;
    std::uint64_t stamp;
    // By default new entities take everything from their layer.
    RS_Pen activePen;
    std::string fileName;
    std::string autosaveFileName;
    RS2::FormatType formatType = RS2::FormatNone;
    RS_GraphicView* graphicView = nullptr;
};
