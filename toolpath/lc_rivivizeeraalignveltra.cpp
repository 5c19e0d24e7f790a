// The camera-alignment target as a vendor controller job: the settings the target job is written with.
#include "lc_rivivizeeraalignveltra.h"

#include <memory>

#include "lc_device.h"
#include "lc_rivivizeveltra.h"
#include "rs_vector.h"

namespace {
// The target's own placement, in absolute coordinates.
LC_Device::Settings targetSettings(const LC_CameraAlignTarget& target)
{
    LC_Device::Settings device;
    // Its own page, laid as the marks burn: the target's box centred in the work area.
    device.layPage(target.outputMatrix(), RS_Vector(target.viewWidth(), target.viewHeight()));
    device.cutOrigin = RS2::CutOriginAbsolute;
    return device;
}
} // namespace

LC_RivivIzeeraAlignVeltra::LC_RivivIzeeraAlignVeltra() : target(DefaultSpeed, DefaultPower) {}

LC_RivivIzeeraAlignVeltra::Result LC_RivivIzeeraAlignVeltra::generate(const std::string&)
{
    written.reset();
    auto job = std::make_shared<LC_VeltraRecording>();
    const Result result = write(*job);
    if (result.done) {
        written = job;
    }
    return result;
}

LC_RivivIzeeraAlignVeltra::Result LC_RivivIzeeraAlignVeltra::write(LC_VeltraOutput& output)
{
    if (!target.loaded()) {
        return LC_CameraAlignTarget::notLoaded();
    }
    LC_RivivIzeVeltra writer(targetSettings(target), LC_RivivIzeVeltra::Subject::AlignTarget);
    writer.setGenerateFile(false);
    Result result;
    result.done = writer.write(&target.drawing(), output);
    if (!result.done) {
        result.error = writer.error();
    }
    return result;
}

LC_JobPlacement LC_RivivIzeeraAlignVeltra::placement() const
{
    return LC_JobPlacement::of(targetSettings(target), RS_Vector(0.0, 0.0), LC_JobPlacement::Writer::Vendor);
}
