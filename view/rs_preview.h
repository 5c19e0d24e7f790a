// What a tool is about to do: clones of entities and frames, shown in the view's preview overlay.
#pragma once

#include <climits>

#include "rs_entitycontainer.h"

class RS_Preview : public RS_EntityContainer {
public:
    // Owns its clones; parent is the tool's container, so clones find the drawing's layers.
    explicit RS_Preview(RS_EntityContainer* parent);

    RS2::EntityType rtti() const override { return RS2::EntityPreview; }
    // Each engrave layer's entities together: a fill layer is filled in its colour, then outlined.
    void draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset) override;
    void addEntity(RS_Entity* e) override;

    // A clone of e; null is ignored.
    void addCloneOf(RS_Entity* e);
    // Deselected clones of c's selected top-level entities, until maxEntities (counted deep) is reached.
    virtual void addSelectionFrom(RS_EntityContainer& c);
    // Deselected clones of all of c's top-level entities, within the same limit.
    virtual void addAllFrom(RS_EntityContainer& c);
    // Clones, keeping their selection, of c's visible entities (hatches left out) that lie inside the window
    // or have end points inside it.
    virtual void addStretchablesFrom(RS_EntityContainer& c, const RS_Vector& corner1, const RS_Vector& corner2);

    // Appends e and leaves the preview's box to be recomputed when next read: a preview of thousands of
    // clones that follow the mouse would otherwise recompute it on every move.
    void appendDeferred(RS_Entity* e);

    int getMaxEntities() const { return maxEntities; }

private:
    // Adds a clone of e and returns its deep count.
    unsigned addClone(RS_Entity* e, bool deselect);

    int maxEntities = INT_MAX;
};
