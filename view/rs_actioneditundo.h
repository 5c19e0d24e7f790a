// Steps the drawing's undo history back (undo) or forward (redo) as soon as it starts.
#pragma once

#include "rs_actioninterface.h"

class RS_ActionEditUndo : public RS_ActionInterface {
public:
    // The type is the undo or the redo type, after the direction.
    RS_ActionEditUndo(bool undo, RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    // Without a drawing nothing happens and the tool stays; otherwise one step, the drawing marked modified and
    // repainted, and the tool finishes. What the step brings back into view becomes the selection, which the
    // selection tool then shows with its values; without any the selection stays.
    void trigger() override;

private:
    bool undo;
};
