// Involute spur gear: all teeth as one polyline, with optional reference circles and the line of action.
#pragma once

#include <vector>

#include "lc_generatorresult.h"
#include "lc_generatortarget.h"
#include "rs_vector.h"

class RS_EntityContainer;
class RS_GraphicView;

// The creation dialog sets the parameters and runs createGear() again after every change. Lengths are
// millimetres, angles degrees.
class LC_Gear {
public:
    LC_Gear(RS_EntityContainer& container, RS_GraphicView& view);

    void setRotationAngle(double v) { rotationAngle = v; }
    void setTeethNumber(double v) { teethNumber = v; }
    void setModulus(double v) { modulus = v; }
    void setPressureAngle(double v) { pressureAngle = v; }
    void setAddendum(double v) { addendum = v; }
    void setDedendum(double v) { dedendum = v; }
    void setDedendumSegments(double v) { dedendumSegments = v; }
    void setAddendumSegments(double v) { addendumSegments = v; }
    void setInterferenceSegments(double v) { interferenceSegments = v; }
    void setDrawAllTeeth(bool v) { drawAllTeeth = v; }
    void setDrawSymmetricFace(bool v) { drawSymmetricFace = v; }
    void setDrawAddendumCircle(bool v) { drawAddendumCircle = v; }
    void setDrawPitchCircle(bool v) { drawPitchCircle = v; }
    void setDrawBaseCircle(bool v) { drawBaseCircle = v; }
    void setDrawRootCircle(bool v) { drawRootCircle = v; }
    void setDrawPressureLine(bool v) { drawPressureLine = v; }
    void setDrawPressureLimits(bool v) { drawPressureLimits = v; }
    void setCalculateInterference(bool v) { calculateInterference = v; }

    // Replaces the container's content with the gear, or leaves it empty and says why.
    LC_GeneratorResult createGear();

    // Each adds one entity to the container.
    void addPolyline(const std::vector<RS_Vector>& vertices, bool closed);
    void addCircle(const RS_Vector& centre, double radius);
    void addLine(const RS_Vector& p1, const RS_Vector& p2);

private:
    LC_GeneratorTarget target;
    double rotationAngle = 0.0;
    // Used truncated to a whole number.
    double teethNumber = 20.0;
    // The pitch radius is modulus × teeth / 2.
    double modulus = 1.0;
    double pressureAngle = 20.0;
    // Tip and root distances from the pitch circle, in moduli.
    double addendum = 1.0;
    double dedendum = 1.25;
    // Involute steps below and above the pitch circle.
    double dedendumSegments = 16.0;
    double addendumSegments = 16.0;
    bool drawAllTeeth = true;
    bool drawSymmetricFace = true;
    bool drawAddendumCircle = true;
    bool drawPitchCircle = false;
    bool drawBaseCircle = true;
    bool drawRootCircle = false;
    bool drawPressureLine = true;
    bool drawPressureLimits = false;
    bool calculateInterference = false;
    double interferenceSegments = 16.0;
};
