// Six-panel box with finger joints, laid out flat as cut-ready outlines with a label on each part.
#pragma once

#include "lc_generatorresult.h"
#include "lc_generatortarget.h"

class RS_EntityContainer;
class RS_GraphicView;

// The creation dialog sets the parameters and runs createBox() again after every change.
class LC_BasedBox {
public:
    LC_BasedBox(RS_EntityContainer& container, RS_GraphicView& view);

    void setLength(double v) { length = v; }
    void setWidth(double v) { width = v; }
    void setHeight(double v) { height = v; }
    void setGroove(double v) { groove = v; }
    void setThickness(double v) { thickness = v; }
    void setLaserOffset(double v) { laserOffset = v; }

    // Replaces the container's content with the six parts and their labels, or leaves it empty and says why.
    LC_GeneratorResult createBox();

private:
    LC_GeneratorTarget target;
    // Distance between parts in the layout.
    double partGap = 2.0;
    // Fingers stand out by the thickness plus this, so that they are flush after sanding.
    double fingerAllowance = 0.2;
    double length = 50.0;
    double width = 50.0;
    double height = 50.0;
    double groove = 12.5;
    double thickness = 3.0;
    // Kerf compensation of slots and notches.
    double laserOffset = 0.1;
};
