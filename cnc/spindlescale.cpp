// The spindle's speed as a share of full speed.
#include "spindlescale.h"

#include <QList>
#include <algorithm>
#include <cmath>

#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "machinerules.h"

namespace {
constexpr int kSpindleFullPercent = 100;
} // namespace

int SpindleScale::of(const LaserDeviceSettings& settings, int mode)
{
    const QList<LaserDeviceMode> modes = settings.getDeviceModes();
    if (mode < 0 || mode >= modes.size())
        return -1;
    return MachineRules::acceptedScale(settings.sScaleOf(modes.at(mode)), LC_Device::machine().machineSScale);
}

int SpindleScale::speedOf(int percent, int scale)
{
    // Dividing as double matters, since 50 / 100 in integers would be 0; the cast then drops the
    // fraction, so 50 percent of scale 255 gives 127.
    return static_cast<int>(percent / static_cast<double>(kSpindleFullPercent) * scale);
}

int SpindleScale::percentOf(int speed, int scale)
{
    if (scale <= 0)
        return 0;
    // Rounding to nearest makes up for the fraction speedOf drops: 127 of 255 is 49.8 and comes
    // back as 50. A speed above scale reads as 100.
    return std::clamp(static_cast<int>(std::lround(speed * static_cast<double>(kSpindleFullPercent) / scale)), 0,
                      kSpindleFullPercent);
}
