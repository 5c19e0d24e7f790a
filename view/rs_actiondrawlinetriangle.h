// Places one triangle of fixed size at the view's insertion point.
#pragma once

#include "lc_actiondrawbase.h"

class RS_ActionDrawLineTriangle : public LC_ActionDrawBase {
public:
    RS_ActionDrawLineTriangle(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // Apex at the insertion point plus (25, 0), base 50 below it; finishes.
    void trigger() override;
};
