// Places one heart-shaped path of fixed size at the view's insertion point as soon as it starts.
#pragma once

#include "lc_actiondrawbase.h"

class RS_ActionDrawBezierHeart : public LC_ActionDrawBase {
public:
    RS_ActionDrawBezierHeart(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    // The heart, three times its drawn size, hanging from the insertion point; finishes.
    void trigger() override;
};
