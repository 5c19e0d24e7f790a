// Copies or cuts the selection to the clipboard as soon as it starts.
#pragma once

#include "rs_actioninterface.h"

class RS_ActionEditCopy : public RS_ActionInterface {
public:
    // copy false cuts: the selection leaves the drawing, undoably.
    RS_ActionEditCopy(bool copy, RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    void trigger() override;

private:
    bool copy;
};
