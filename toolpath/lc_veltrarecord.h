// One call of a vendor controller job as the link library takes it: which export, with which arguments.
#pragma once

#include <array>
#include <cstddef>
#include <string>

struct LC_VeltraRecord {
    // The job-record exports a job calls, in the order of a job.
    enum Call : unsigned char {
        StrtWFile,
        SetRefPointMode,
        SetAbsProcess,
        StrtProcess,
        SetFeedRepeat,
        SetProcessTopLeft,
        SetProcessBottomRight,
        SetLayerDevice,
        SetLayerBlower,
        SetLayerNum,
        EnLaserTube,
        PListVel,
        PListMinP,
        PListMaxP,
        SetWorkMode,
        SetPListMinPoint,
        SetPListMaxPoint,
        PListColor,
        ArrayStrt,
        ArrayMinPoint,
        ArrayMaxPoint,
        ArrayAdd,
        ArrayMirror,
        ArrayRepeat,
        MoveTo,
        LineTo,
        ArrayEnd,
        SetBlockEnd,
        SetFileEnd,
    };

    Call call = StrtWFile;
    // The export's arguments in its order; its int and long arguments as whole numbers; the rest 0.
    std::array<double, 4> args{};
    // StrtWFile: the job file, or null to stream the job to the link. Not owned: valid during the call.
    const char* path = nullptr;

    // "VT_wLineTo".
    static const char* exportName(Call call);
    // How many of args the export takes.
    static int argumentCount(Call call);
    // The call as written: "VT_wLineTo(10, 0)".
    std::string toString() const;
    // Why a job stopped when this call, its number in the job (from 1), was refused: the job went to a file or was
    // streamed to the controller.
    std::string refusalText(std::size_t number, bool toFile) const;
    // Same export and arguments (the path compared as text).
    bool operator==(const LC_VeltraRecord& other) const;
    bool operator!=(const LC_VeltraRecord& other) const { return !(*this == other); }
};
