// The rotary conversion of lengths and feeds, shared by the G-code job writer and the controllers' frame.
#include "lc_machinegeometry.h"

#include <cmath>

#include "rs_constants.h"

LC_MachineGeometry::LC_MachineGeometry(bool rotaryOn, bool inChuck, double roller, double object)
    : rotary(rotaryOn), chuck(inChuck), rollerDiameter(roller), objectDiameter(object)
{}

double LC_MachineGeometry::lengthToDegree(double y) const
{
    if (!rotary) {
        return y;
    }
    // The default 63.75 mm roller has a circumference of about 200.28 mm, so 100 mm becomes about
    // 179.75 degrees.
    return y / (RS_Const::Pi * turningDiameter()) * DegreesPerTurn;
}

double LC_MachineGeometry::speedToDegree(double dx, double dy, double speed) const
{
    if (!rotary) {
        return speed;
    }
    const double length = std::hypot(dx, dy);
    // Without a length the share below would be 0/0.
    if (length <= 0.0) {
        return speed;
    }
    const double share = std::fabs(dx) / length;
    if (std::fabs(share - 1.0) < ShareTolerance) {
        return speed;
    }
    // For dx = 3 and dy = 4 the share is 0.6, so a speed of 1000 gives 600.
    if (std::fabs(share) >= ShareTolerance) {
        return share * speed;
    }
    return speed * DegreesPerTurn / (RS_Const::Pi * turningDiameter());
}
