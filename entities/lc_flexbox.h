// Box with rounded corners: two tabbed panels and one wall strip made flexible by living-hinge cuts in its bends.
#pragma once

#include "lc_boxgenerator.h"
#include "lc_generatorresult.h"

class RS_EntityContainer;
class RS_GraphicView;

class LC_FlexBox : public LC_BoxGenerator {
public:
    LC_FlexBox(RS_EntityContainer& container, RS_GraphicView& view);

    void setRound(double v) { round = v; }
    void setHoriztonalSeparate(double v) { horizontalSeparation = v; }
    void setVerticalSeparate(double v) { verticalSeparation = v; }
    void setVerticalCount(int v) { verticalCount = v; }

private:
    // The panels, the wall and its hinge cuts.
    LC_GeneratorResult layOut(double L, double W, double H, double g, double t, double k) override;

    // Corner radius of the panels, and so the bend radius of the wall.
    double round = 12.0;
    // Distance between hinge cut columns.
    double horizontalSeparation = 1.0;
    // Uncut material between cuts in a column.
    double verticalSeparation = 2.0;
    // Cuts per even column.
    int verticalCount = 2;
};
