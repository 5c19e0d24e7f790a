// Edits of the selected entities: each replaces (or copies) the selection by edited clones in one undo step.
#pragma once

#include <vector>

#include "rs_vector.h"

class RS_Document;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_GraphicView;

// copies 0 replaces the selection; n >= 1 keeps it and adds n edited sets. The two flags put the new
// entities on the active pen and the active layers.
struct RS_MoveData {
    int copies = 0;
    bool toActivePen = false;
    bool toActiveLayer = false;
    RS_Vector offset;
};

struct RS_RotateData {
    int copies = 0;
    bool toActivePen = false;
    bool toActiveLayer = false;
    RS_Vector center;
    // Radians, counter-clockwise.
    double angle = 0.0;
};

struct RS_ScaleData {
    int copies = 0;
    bool toActivePen = false;
    bool toActiveLayer = false;
    RS_Vector origin;
    RS_Vector factor;
};

struct RS_MoveRefData {
    RS_Vector ref;
    RS_Vector offset;
    // Pick distance in drawing units.
    double tolerance = 0.0;
};

// Built on the stack for one operation. Looks at the container's direct children only; the source entities
// stay in the container, undone, so undo and redo toggle them back. GUI thread only.
class RS_Modification {
public:
    // view may be null; handleUndo false leaves the undo list alone.
    RS_Modification(RS_EntityContainer& container, RS_GraphicView* view, bool handleUndo = true);

    // Each is true when it ran.
    bool move(RS_MoveData& data);
    bool rotate(RS_RotateData& data);
    // Unequal factors turn circles and arcs into ellipses first.
    bool scale(RS_ScaleData& data);
    // Moves the reference point within the tolerance of ref; false for an invisible container.
    bool moveRef(RS_MoveRefData& data);

    // Deselects the selected children and, with remove, marks them undone.
    void deselectOriginals(bool remove);
    // Appends the entities to the container and repaints.
    void addNewEntities(std::vector<RS_Entity*>& list);

private:
    // The selected children, in order.
    std::vector<RS_Entity*> selection() const;
    // One undo step: the selection deselected (and removed when remove), then the new entities added.
    void commit(std::vector<RS_Entity*>& list, bool remove);

    RS_EntityContainer* container;
    RS_Graphic* graphic;
    RS_Document* document;
    RS_GraphicView* view;
    bool handleUndo;
};
