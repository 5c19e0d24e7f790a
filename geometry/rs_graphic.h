// The drawing of one project tab: a document owning its CAD layers, engrave layers, toolpaths and variables.
#pragma once

#include <string>

#include "rs.h"
#include "rs_document.h"
#include "rs_engravelayerlist.h"
#include "rs_layerlist.h"
#include "rs_toolpathlist.h"
#include "rs_variabledict.h"

class RS_Graphic : public RS_Document {
public:
    explicit RS_Graphic(RS_EntityContainer* parent = nullptr);
    ~RS_Graphic() override = default;

    RS2::EntityType rtti() const override { return RS2::EntityGraphic; }

    RS_LayerList* getLayerList() override { return &layerList; }
    RS_EngraveLayerList* getEngraveLayerList() override { return &engraveLayerList; }
    RS_ToolpathList* getToolpathList() override { return &toolpathList; }
    RS_VariableDict* getVariableDict() { return &variableDict; }

    unsigned countLayers() const { return layerList.count(); }
    RS_Layer* layerAt(unsigned i) const { return layerList.at(i); }
    RS_Layer* findLayer(const std::string& name) const { return layerList.find(name); }
    RS_Layer* getActiveLayer() const { return layerList.getActive(); }
    void activateLayer(const std::string& name) { layerList.activate(name, false); }
    void activateLayer(RS_Layer* l) { layerList.activate(l, false); }
    virtual void addLayer(RS_Layer* l) { layerList.add(l); }

    void clearVariables() { variableDict.clear(); }
    int countVariables() const { return variableDict.count(); }
    void addVariable(const std::string& key, const RS_Vector& value, int code) { variableDict.add(key, value, code); }
    void addVariable(const std::string& key, const std::string& value, int code) { variableDict.add(key, value, code); }
    void addVariable(const std::string& key, int value, int code) { variableDict.add(key, value, code); }
    void addVariable(const std::string& key, double value, int code) { variableDict.add(key, value, code); }
    RS_Vector getVariableVector(const std::string& key, const RS_Vector& def) const { return variableDict.getVector(key, def); }
    std::string getVariableString(const std::string& key, const std::string& def) const { return variableDict.getString(key, def); }
    int getVariableInt(const std::string& key, int def) const { return variableDict.getInt(key, def); }
    double getVariableDouble(const std::string& key, double def) const { return variableDict.getDouble(key, def); }

    virtual void setUnit(RS2::Unit u);
    virtual RS2::Unit getUnit() const;

private:
    // Declared in the order in which the drawing builds them; destroyed in reverse, before the entities.
    RS_LayerList layerList;
    RS_EngraveLayerList engraveLayerList;
    RS_ToolpathList toolpathList;
    RS_VariableDict variableDict;
    RS2::CrosshairType crosshairType = RS2::LeftCrosshair;
    double marginLeft = 0.0;
    double marginTop = 0.0;
    double marginRight = 0.0;
    double marginBottom = 0.0;
    int pagesNumHoriz = 1;
    int pagesNumVert = 1;
};
