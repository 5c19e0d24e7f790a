// The drawing of one project tab: owns its layers, blocks, engrave layers, toolpaths and variables; opens and saves.
#pragma once

#include <string>
#include <vector>

#include "rs.h"
#include "rs_blocklist.h"
#include "rs_document.h"
#include "rs_engravelayerlist.h"
#include "rs_layerlist.h"
#include "rs_toolpathlist.h"
#include "rs_variabledict.h"

class RS_Block;
class RS_LayerListListener;

class RS_Graphic : public RS_Document {
public:
    explicit RS_Graphic(RS_EntityContainer* parent = nullptr);
    ~RS_Graphic() override = default;

    RS2::EntityType rtti() const override { return RS2::EntityGraphic; }
    // Blocks and plain containers bring their children into the drawing's list as well.
    void addEntity(RS_Entity* e) override;

    RS_LayerList* getLayerList() override { return &layerList; }
    RS_BlockList* getBlockList() override { return &blockList; }
    RS_EngraveLayerList* getEngraveLayerList() override { return &engraveLayerList; }
    RS_ToolpathList* getToolpathList() override { return &toolpathList; }
    const RS_ToolpathList& toolpaths() const { return toolpathList; }
    RS_VariableDict* getVariableDict() { return &variableDict; }

    // Empties the drawing and gives it CAD layer "0" and engrave config 0; the variables stay.
    void newDoc() override;
    // False when the drawing is unmodified or has no target; otherwise the export's result.
    bool save(bool isAutoSave = false) override;
    // Saves under a new name and format; a failure restores name, autosave name and format.
    bool saveAs(const std::string& name, RS2::FormatType type, bool force = false) override;
    // Reads the file into a fresh drawing and takes its contents only on success; on failure (no filter for
    // the format, an unreadable or malformed file) this drawing is left exactly as it was. The registry's result:
    // why it failed, or what the file's reading left out.
    LC_FileResult open(const std::string& name, RS2::FormatType type) override;

    // --- CAD layers ---
    void clearLayers() { layerList.clear(); }
    unsigned countLayers() const { return layerList.count(); }
    RS_Layer* layerAt(unsigned i) const { return layerList.at(i); }
    RS_Layer* findLayer(const std::string& name) const { return layerList.find(name); }
    RS_Layer* getActiveLayer() const { return layerList.getActive(); }
    void activateLayer(const std::string& name) { layerList.activate(name, false); }
    void activateLayer(RS_Layer* l) { layerList.activate(l, false); }
    virtual void addLayer(RS_Layer* l) { layerList.add(l); }
    // Layer "0" stays; the drawing's entities on the layer are hidden in one undo cycle and moved to "0".
    virtual void removeLayer(RS_Layer* l);
    virtual void editLayer(RS_Layer* l, const RS_Layer& source) { layerList.edit(l, source); }
    void toggleLayer(const std::string& name) { layerList.toggle(name); }
    void toggleLayer(RS_Layer* l) { layerList.toggle(l); }
    void toggleLayerLock(RS_Layer* l) { layerList.toggleLock(l); }
    void toggleLayerPrint(RS_Layer* l) { layerList.togglePrint(l); }
    void toggleLayerConstruction(RS_Layer* l) { layerList.toggleConstruction(l); }
    void freezeAllLayers(bool freeze) { layerList.freezeAll(freeze); }
    void lockAllLayers(bool lock) { layerList.lockAll(lock); }
    void addLayerListListener(RS_LayerListListener* l) { layerList.addListener(l); }
    void removeLayerListListener(RS_LayerListListener* l) { layerList.removeListener(l); }

    // --- Blocks ---
    // Deletes every block.
    void clearBlocks() { blockList.clear(); }
    unsigned countBlocks() const { return blockList.count(); }
    // Throws std::out_of_range past the end.
    RS_Block* blockAt(unsigned i) const { return blockList.at(i); }
    void activateBlock(const std::string& name) { blockList.activate(name); }
    void activateBlock(RS_Block* b) { blockList.activate(b); }
    RS_Block* getActiveBlock() const { return blockList.getActive(); }
    RS_Block* findBlock(const std::string& name) const { return blockList.find(name); }
    std::string newBlockName(const std::string& suggestion) const { return blockList.newName(suggestion); }
    // Takes the block; false (and the block deleted) when its name is already listed.
    virtual bool addBlock(RS_Block* b, bool notify = true) { return blockList.add(b, notify); }
    virtual void addBlockNotification() { blockList.addNotification(); }
    // Deletes the block; inserts of its name then place nothing.
    virtual void removeBlock(RS_Block* b) { blockList.remove(b); }

    // --- Entities brought in from another drawing (clipboard copy and paste) ---
    // Moves entity and everything below it onto this drawing's CAD layers (by name), engrave layers (by id) and
    // toolpaths (by id), adding a copy of each that this drawing lacks, so that nothing keeps pointing into the
    // drawing it came from.
    void adoptLayers(RS_Entity& entity);
    // Copies the blocks that the inserts below entities use (and those that these blocks use in turn) from
    // source into this drawing. A name this drawing already lists is kept as it is when reuseListed is set;
    // otherwise the copy takes newBlockName() and the inserts are renamed to follow it.
    void adoptBlocks(const std::vector<RS_Entity*>& entities, const RS_BlockList& source, bool reuseListed);

    // --- Drawing variables ---
    void clearVariables() { variableDict.clear(); }
    int countVariables() const { return variableDict.count(); }
    void addVariable(const std::string& key, const RS_Vector& value, int code) { variableDict.add(key, value, code); }
    void addVariable(const std::string& key, const std::string& value, int code) { variableDict.add(key, value, code); }
    void addVariable(const std::string& key, int value, int code) { variableDict.add(key, value, code); }
    void addVariable(const std::string& key, double value, int code) { variableDict.add(key, value, code); }
    RS_Vector getVariableVector(const std::string& key, const RS_Vector& def) const
    {
        return variableDict.getVector(key, def);
    }
    std::string getVariableString(const std::string& key, const std::string& def) const
    {
        return variableDict.getString(key, def);
    }
    int getVariableInt(const std::string& key, int def) const { return variableDict.getInt(key, def); }
    double getVariableDouble(const std::string& key, double def) const { return variableDict.getDouble(key, def); }

    // --- Settings kept as drawing variables ---
    virtual void setUnit(RS2::Unit u);
    virtual RS2::Unit getUnit() const;
    bool isGridOn() const;
    void setGridOn(bool on);
    bool isIsometricGrid() const;
    void setIsometricGrid(bool on);
    bool isRuleOn() const;
    void setRuleOn(bool on);

    // --- Page and canvas settings ---
    // The drawing has no paper size: always the invalid zero vector.
    RS_Vector getPaperSize() const { return RS_Vector(false); }
    void setPaperSize(const RS_Vector&) {}
    void setCrosshairType(RS2::CrosshairType t) { crosshairType = t; }
    RS2::CrosshairType getCrosshairType() const { return crosshairType; }
    // Negative margins are left as they were.
    void setMargins(double left, double top, double right, double bottom);
    double getMarginLeft() const { return marginLeft; }
    double getMarginTop() const { return marginTop; }
    double getMarginRight() const { return marginRight; }
    double getMarginBottom() const { return marginBottom; }
    // Counts below 1 are left as they were.
    void setPagesNum(int horizontal, int vertical);
    // "<across>x<down>"; both halves must evaluate.
    void setPagesNum(const std::string& text);
    int getPagesNumHoriz() const { return pagesNumHoriz; }
    int getPagesNumVert() const { return pagesNumVert; }

private:
    // Takes the entities, layers, configs, toolpaths, variables and page settings of source, which is left
    // empty; this drawing's own entities and undo history are dropped.
    void takeContentsOf(RS_Graphic& source);

    // Declared in the order in which the drawing builds them; destroyed in reverse, before the entities.
    RS_LayerList layerList;
    RS_EngraveLayerList engraveLayerList;
    RS_ToolpathList toolpathList;
    // Owning, so that blocks do not outlive their drawing; inserts find their block by name each time.
    RS_BlockList blockList{true};
    RS_VariableDict variableDict;
    RS2::CrosshairType crosshairType = RS2::LeftCrosshair;
    double marginLeft = 0.0;
    double marginTop = 0.0;
    double marginRight = 0.0;
    double marginBottom = 0.0;
    int pagesNumHoriz = 1;
    int pagesNumVert = 1;
};
