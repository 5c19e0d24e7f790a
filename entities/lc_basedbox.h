// Six-panel box with finger joints, laid out flat as cut-ready outlines with a label on each part.
#pragma once

#include "lc_boxgenerator.h"
#include "lc_generatorresult.h"

class RS_EntityContainer;
class RS_GraphicView;

// The creation dialog sets the parameters and runs createBox() again after every change.
class LC_BasedBox : public LC_BoxGenerator {
public:
    LC_BasedBox(RS_EntityContainer& container, RS_GraphicView& view);

    // Replaces the container's content with the six parts and their labels, or leaves it empty and says why.
    LC_GeneratorResult createBox();

private:
    // Fingers stand out by the thickness plus this, so that they are flush after sanding.
    double fingerAllowance = 0.2;
};
