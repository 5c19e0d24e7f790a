// Base of the one-shot tools that change one setting of one engrave layer, addressed by its id.
#pragma once

#include "rs_actioninterface.h"

class RS_EngraveLayerList;

// Not recorded for undo: engrave-layer settings are laser settings, not drawing edits.
class LC_ActionLayerModify : public RS_ActionInterface {
public:
    LC_ActionLayerModify(const char* name, RS2::ActionType type, bool redrawsDrawing, RS_EntityContainer& container,
                         QG_GraphicView& graphicView);

    // The low 16 bits are the engrave layer's id.
    void setTargetId(unsigned id) { targetId = id; }
    unsigned getTargetId() const { return targetId; }
    // Changes the layer of the drawing's list (an unknown id changes nothing) and finishes.
    void trigger() override;

protected:
    int layerId() const { return static_cast<int>(targetId & 0xffffu); }
    virtual void apply(RS_EngraveLayerList& list) = 0;

private:
    unsigned targetId = 0;
    // Settings that change how entities look repaint the drawing.
    bool redrawsDrawing;
};
