// Base of the CNC path tools: one new toolpath configuration, attached to every selected entity; or new values for a
// toolpath the drawing has.
#pragma once

#include <string>

#include "lc_millcut.h"
#include "rs_previewactioninterface.h"

class RS_ToolpathConfig;

class LC_ActionPath : public RS_PreviewActionInterface {
public:
    LC_ActionPath(const char* name, RS2::ActionType type, RS_EntityContainer& container, QG_GraphicView& graphicView);

    void setPathName(const std::string& name) { pathName = name; }
    void setTool(const LC_MillCut& cut) { tool = cut; }
    void setFeaturesMode(RS2::FeaturesMode mode) { featuresMode = mode; }
    void setStartDepth(double depth) { startDepth = depth; }
    void setMaxDepth(double depth) { maxDepth = depth; }
    // The toolpath of that id takes the values instead of a new one; its shapes keep it, and it keeps its kind,
    // its order and whether it is enabled.
    void setEdited(int id) { edited = id; }
    // Adds the configuration (with the next toolpath id) to the drawing's list, even with nothing selected,
    // and gives it to the selected top-level entities; or gives the edited one its values (none of another kind).
    // One undo step; the drawing is modified. Finishes.
    void trigger() override;
    // The trigger changed the drawing.
    bool changed() const { return made; }

protected:
    // The settings of the path's own kind.
    virtual void fill(RS_ToolpathConfig& config) const = 0;

private:
    // The form's values and those of the path's kind.
    void fillValues(RS_ToolpathConfig& config) const;

    std::string pathName;
    LC_MillCut tool;
    RS2::FeaturesMode featuresMode = RS2::FeaturesSelection;
    double startDepth = 0.0;
    double maxDepth = 0.0;
    int edited = -1;
    bool made = false;
};
