// The camera-alignment target as a G-code job: the machine settings the target job is written with.
#include "lc_rivivizeeraaligngcode.h"

#include <filesystem>

#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "rs_vector.h"

namespace {
// The wizard streams the job between these marks of its own.
constexpr const char* AlignStartScript = "[STREAM_START]";
constexpr const char* AlignEndScript = "M30\n[STREAM_END]";

// A laser job in the target's own placement: no rotary axis, no machine-coordinate words, the laser on M4 with its
// power in the S words, and the wizard's scripts in place of the user's. The camera is aligned by where the marks
// are burnt: they go where getPoints() says, wherever the user's own jobs start from.
LC_Device::Settings targetSettings(const LC_CameraAlignTarget& target, const LC_Device::Settings& machine)
{
    LC_Device::Settings device = machine;
    // Its own page, laid as the marks burn: the target's box centred in the work area.
    device.layPage(target.outputMatrix(), RS_Vector(target.viewWidth(), target.viewHeight()));
    device.processType = RS2::ProcessLaser;
    device.cutOrigin = RS2::CutOriginAbsolute;
    device.rotaryMode = false;
    device.enableMachineCoordinates = false;
    device.enablePWM = true;
    device.enableFinish = false;
    device.startGCode = AlignStartScript;
    device.endGCode = AlignEndScript;
    return device;
}
} // namespace

LC_RivivIzeeraAlignGCode::LC_RivivIzeeraAlignGCode() : target(DefaultSpeed, DefaultPower) {}

LC_RivivIzeeraAlignGCode::Result LC_RivivIzeeraAlignGCode::generate(const std::string& path)
{
    return generate(path, LC_Device::snapshot());
}

LC_RivivIzeeraAlignGCode::Result LC_RivivIzeeraAlignGCode::generate(const std::string& path,
                                                                    const LC_Device::Settings& machine)
{
    if (!target.loaded()) {
        // A job file left from before must not be started in place of this one.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(path, ignored)) {
            std::filesystem::remove(path, ignored);
        }
        return LC_CameraAlignTarget::notLoaded();
    }
    LC_RivivIzeGCode writer(targetSettings(target, machine), LC_Stock::Settings(),
                            LC_RivivIzeGCode::Subject::AlignTarget);
    Result result;
    result.done = writer.saveJob(&target.drawing(), path);
    if (!result.done) {
        result.error = writer.saveError();
    }
    return result;
}

LC_JobPlacement LC_RivivIzeeraAlignGCode::placement(const LC_Device::Settings& device) const
{
    return LC_JobPlacement::of(targetSettings(target, device), RS_Vector(0.0, 0.0), LC_JobPlacement::Writer::GCode);
}
