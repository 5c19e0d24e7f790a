// The controller link library as the output of a vendor controller job: one export per call, the link held.
#include "lc_veltralink.h"

#include "veltralink.h"

namespace {
// Turns each job record into one call of the link library and hands the library's result back
// unchanged. The object's lifetime is the job's: the link is held from construction to
// destruction, and put() keeps nothing between calls, so the order of the calls is the caller's to
// get right. Arguments arrive as doubles, and those an export takes as int are cut to whole
// numbers here.
int wholeArgument(double value) { return static_cast<int>(value); }
} // namespace

LC_VeltraLink::LC_VeltraLink() { VT_HoldLink(); }

// Runs when the job is refused halfway too: the streamer keeps the link object as a local, so
// leaving its scope ends the hold.
LC_VeltraLink::~LC_VeltraLink() { VT_ReleaseLink(); }

int LC_VeltraLink::put(const LC_VeltraRecord& r)
{
    const auto& a = r.args;
    switch (r.call) {
    case LC_VeltraRecord::StrtWFile:
        // A null path goes through as it is: it selects streaming instead of a file.
        return VT_StrtWFile(r.path);
    case LC_VeltraRecord::SetRefPointMode:
        // The cast drops the fraction, so 2.9999 would arrive as 2: the record has to hold whole
        // numbers exactly.
        return VT_wSetRefPointMode(wholeArgument(a[0]));
    case LC_VeltraRecord::SetAbsProcess:
        return VT_wSetAbsProcess();
    case LC_VeltraRecord::StrtProcess:
        return VT_wStrtProcess();
    case LC_VeltraRecord::SetFeedRepeat:
        // A negative double has no defined conversion to an unsigned type, so a[0] must be zero or
        // more.
        return VT_wSetFeedRepeat(static_cast<unsigned long>(a[0]), a[1]);
    case LC_VeltraRecord::SetProcessTopLeft:
        return VT_wSetProcessTopLeft(a[0], a[1]);
    case LC_VeltraRecord::SetProcessBottomRight:
        return VT_wSetProcessBottomRight(a[0], a[1]);
    case LC_VeltraRecord::SetLayerDevice:
        return VT_wSetLayerDevice(wholeArgument(a[0]));
    case LC_VeltraRecord::SetLayerBlower:
        return VT_wSetLayerBlower(wholeArgument(a[0]));
    case LC_VeltraRecord::SetLayerNum:
        return VT_wSetLayerNum(wholeArgument(a[0]));
    case LC_VeltraRecord::EnLaserTube:
        return VT_wEnLaserTube(wholeArgument(a[0]), wholeArgument(a[1]));
    case LC_VeltraRecord::PListVel:
        return VT_wPListVel(wholeArgument(a[0]), a[1]);
    case LC_VeltraRecord::PListMinP:
        return VT_wPListMinP(wholeArgument(a[0]), wholeArgument(a[1]), a[2]);
    case LC_VeltraRecord::PListMaxP:
        return VT_wPListMaxP(wholeArgument(a[0]), wholeArgument(a[1]), a[2]);
    case LC_VeltraRecord::SetWorkMode:
        return VT_wSetWorkMode(wholeArgument(a[0]));
    case LC_VeltraRecord::SetPListMinPoint:
        return VT_wSetPListMinPoint(wholeArgument(a[0]), a[1], a[2]);
    case LC_VeltraRecord::SetPListMaxPoint:
        return VT_wSetPListMaxPoint(wholeArgument(a[0]), a[1], a[2]);
    case LC_VeltraRecord::PListColor:
        // A double holds every 32-bit whole number exactly, so a value of that size loses nothing
        // on its way through args.
        return VT_wPListColor(wholeArgument(a[0]), static_cast<long>(a[1]));
    case LC_VeltraRecord::ArrayStrt:
        return VT_wArrayStrt(wholeArgument(a[0]));
    case LC_VeltraRecord::ArrayMinPoint:
        return VT_wArrayMinPoint(a[0], a[1]);
    case LC_VeltraRecord::ArrayMaxPoint:
        return VT_wArrayMaxPoint(a[0], a[1]);
    case LC_VeltraRecord::ArrayAdd:
        return VT_wArrayAdd(a[0], a[1]);
    case LC_VeltraRecord::ArrayMirror:
        return VT_wArrayMirror(wholeArgument(a[0]), wholeArgument(a[1]), wholeArgument(a[2]), wholeArgument(a[3]));
    case LC_VeltraRecord::ArrayRepeat:
        return VT_wArrayRepeat(wholeArgument(a[0]), wholeArgument(a[1]), a[2], a[3]);
    case LC_VeltraRecord::MoveTo:
        return VT_wMoveTo(a[0], a[1]);
    case LC_VeltraRecord::LineTo:
        return VT_wLineTo(a[0], a[1]);
    case LC_VeltraRecord::ArrayEnd:
        return VT_wArrayEnd();
    case LC_VeltraRecord::SetBlockEnd:
        return VT_wSetBlockEnd();
    case LC_VeltraRecord::SetFileEnd:
        return VT_wSetFileEnd();
    }
    // Reached only when call holds none of the listed values. Nonzero counts as refused, so a
    // replay stops there instead of passing over the record.
    return 1;
}
