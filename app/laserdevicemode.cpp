// One named way of using a machine (laser, knife, pen, CNC): its power scale and the G-code around every job.
#include "laserdevicemode.h"

bool LaserDeviceMode::operator==(const LaserDeviceMode& other) const
{
    return modeName == other.modeName && scale == other.scale && startCode == other.startCode
        && endCode == other.endCode && zEnabled == other.zEnabled && userFinishEnabled == other.userFinishEnabled
        && finishX == other.finishX && finishY == other.finishY && pwmEnabled == other.pwmEnabled;
}
