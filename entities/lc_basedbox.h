// Six-panel box with finger joints, laid out flat as cut-ready outlines with a label on each part.
#pragma once

#include "lc_boxgenerator.h"
#include "lc_generatorresult.h"

class RS_EntityContainer;
class RS_GraphicView;

class LC_BasedBox : public LC_BoxGenerator {
public:
    LC_BasedBox(RS_EntityContainer& container, RS_GraphicView& view);

private:
    // The six parts and their labels.
    LC_GeneratorResult layOut(double L, double W, double H, double g, double t, double k) override;

    // Fingers stand out by the thickness plus this, so that they are flush after sanding.
    double fingerAllowance = 0.2;
};
