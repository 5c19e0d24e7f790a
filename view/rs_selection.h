// Changes which entities of a container are selected, then asks the view to repaint.
#pragma once

#include "rs_vector.h"

class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_GraphicView;

// Short-lived; the entities' own selected flags are the only record of the selection.
class RS_Selection {
public:
    // view may be null: then nothing is repainted.
    RS_Selection(RS_EntityContainer& container, RS_GraphicView* view);

    // Toggles e; null is ignored.
    void selectSingle(RS_Entity* e);
    // Every visible top-level entity; entities inside groups keep their own flags.
    void selectAll(bool select = true, bool editable = false);
    // Entities inside the window, with cross also those crossing its edges; toggled instead with toggle.
    void selectWindow(const RS_Vector& corner1, const RS_Vector& corner2, bool select = true, bool cross = false,
                      bool toggle = false);

private:
    RS_EntityContainer* container;
    RS_Graphic* graphic;
    RS_GraphicView* view;
};
