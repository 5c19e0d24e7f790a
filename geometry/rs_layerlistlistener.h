// Interface of objects told about changes of a CAD layer list (the canvas view redraws on them).
#pragma once

class RS_Layer;

class RS_LayerListListener {
public:
    RS_LayerListListener() = default;
    virtual ~RS_LayerListListener() = default;

    virtual void layerActivated(RS_Layer*) {}
    virtual void layerAdded(RS_Layer*) {}
    virtual void layerRemoved(RS_Layer*) {}
    virtual void layerEdited(RS_Layer*) {}
    // Null when every layer may have changed (freezeAll, lockAll).
    virtual void layerToggled(RS_Layer*) {}
    virtual void layerLockToggled(RS_Layer*) {}
    virtual void layerPrintToggled(RS_Layer*) {}
    virtual void layerConstructionToggled(RS_Layer*) {}
    virtual void layerListModified(bool) {}
};
