// What both box generators share: the preview they draw into, the layout gap and the six box parameters.
#pragma once

#include <string>

#include "lc_generatorresult.h"
#include "lc_generatortarget.h"

class RS_EntityContainer;
class RS_GraphicView;

class LC_BoxGenerator {
public:
    void setLength(double v) { length = v; }
    void setWidth(double v) { width = v; }
    void setHeight(double v) { height = v; }
    void setGroove(double v) { groove = v; }
    void setThickness(double v) { thickness = v; }
    void setLaserOffset(double v) { laserOffset = v; }

    // Replaces the container's content with the box's parts, or leaves it empty and says why. The creation
    // dialog runs it again after every change.
    LC_GeneratorResult createBox();

protected:
    LC_BoxGenerator(RS_EntityContainer& container, RS_GraphicView& view, double defaultGroove)
        : target(container, view), groove(defaultGroove)
    {}
    virtual ~LC_BoxGenerator() = default;

    // The box itself, once the six shared parameters passed their checks: L length, W width, H height, g groove,
    // t thickness and k laser offset.
    virtual LC_GeneratorResult layOut(double L, double W, double H, double g, double t, double k) = 0;

    LC_GeneratorTarget target;
    // Distance between parts in the layout.
    double partGap = 2.0;
    double length = 50.0;
    double width = 50.0;
    double height = 50.0;
    double groove;
    double thickness = 3.0;
    // Kerf compensation of the receiving slots, notches and tabs.
    double laserOffset = 0.1;

private:
    // Why the six parameters cannot make a box, or empty.
    std::string checkParameters() const;
};
