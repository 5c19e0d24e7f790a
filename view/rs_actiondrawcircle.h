// Places one circle of fixed size at the view's insertion point as soon as it starts.
#pragma once

#include "lc_actiondrawbase.h"

class RS_ActionDrawCircle : public LC_ActionDrawBase {
public:
    RS_ActionDrawCircle(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    // Radius 25, its box reaching right and down from the insertion point; finishes.
    void trigger() override;
};
