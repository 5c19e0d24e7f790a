// How the firmware reads a block of G-code in the modes the blocks before it leave: its units, distance mode, plane,
// the motion in force, the feed rate mode and the feed rate in force, and whether it takes the block for its feed.
// The one reading of them for the machine rules (MachineModalState), the estimate (LC_GCodeTimer) and the previews
// (GCodeParser).
#pragma once

#include <limits>

#include "machineline.h"

class MachineModes {
public:
    // G codes as ten times their number, as the firmware compares them ("G38.2" is 382).
    static constexpr int kRapid = 0;
    static constexpr int kLinear = 10;
    static constexpr int kClockwise = 20;
    static constexpr int kCounterClockwise = 30;
    static constexpr int kProbeFirst = 382;
    static constexpr int kProbeLast = 385;
    static constexpr int kMotionCancel = 800;
    static constexpr int kPlaneXY = 170;
    static constexpr int kPlaneZX = 180;
    static constexpr int kPlaneYZ = 190;
    static constexpr double kMmPerInch = 25.4;

    static bool isProbe(int code) { return code >= kProbeFirst && code <= kProbeLast; }
    static bool isMotion(int code)
    {
        return code == kRapid || code == kLinear || code == kClockwise || code == kCounterClockwise || isProbe(code)
            || code == kMotionCancel;
    }

    // Why the firmware refuses a block for its feed rate (error:22): none.
    enum class MissingFeed {
        None,
        InForce,       // it feeds, and no feed rate is in force (after a reset none is, until a block gives F)
        OnInverseTime, // it feeds in inverse time (G93), where every such block needs its own F
        OnJog,         // a jog, which needs its own F
    };

    // One block as the firmware reads it in the modes before it.
    struct Block {
        // Millimetres per unit of its words (axes, arc offsets and radius, F unless the block leaves inverse time):
        // 25.4 in inches, by its own G20 or G21 wherever it stands in the block.
        double unit = 1.0;
        // Its axis words count from where the head stands (G91, its own or in force).
        bool relative = false;
        // The motion its axis words move by: a motion code of its own, or the one in force (kMotionCancel: none).
        int motion = kRapid;
        // It gives a motion code of its own.
        bool ownMotion = false;
        // It has axis words (X, Y, Z, A).
        bool axisWords = false;
        // Its axis words are another code's, not a move's (G10, G28, G30, G43.1 and G92 take theirs).
        bool axisWordsTaken = false;
        // It moves by that motion: a motion code of its own (G80 aside), or axis words that no other code of it
        // takes.
        bool moves = false;
        // Its feed rate: mm/min; in inverse time (G93), how many times a minute each of its moves is done. NaN while
        // the feed in force is not known.
        double feed = std::numeric_limits<double>::quiet_NaN();
        bool inverseTime = false;
        // Why the firmware refuses it for its feed rate; a block refused changes nothing.
        MissingFeed missingFeed = MissingFeed::None;
        // It ends the program (M2, M30).
        bool endsProgram = false;

        // The rate (mm/min) a feed move of the length (mm) runs at; NaN while not known.
        double rateOver(double length) const { return inverseTime ? feed * length : feed; }
    };

    // The firmware's modes after a reset: millimetres, absolute distances, the XY plane, G0, units per minute and no
    // feed rate.
    MachineModes() = default;

    // A soft reset: the modes above.
    void reset() { *this = MachineModes(); }
    // Reads a block (its words) as the firmware does and takes its modes, unless the firmware refuses it for its
    // feed.
    Block take(const MachineLine::Words& words);
    // The same of a jog's block (after "$J="): its modes hold for it alone, and it needs an F of its own.
    Block readJog(const MachineLine::Words& words) const;
    // The modes a "$G" answer reports (its words: "G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0"), the feed among them.
    void takeReport(const MachineLine::Words& words);
    // The feed rate in force is not known (nothing read of the machine): no block is refused for it.
    void forgetFeed() { feedRate = std::numeric_limits<double>::quiet_NaN(); }

    bool inches() const { return inch; }
    bool relative() const { return incremental; }
    // kPlaneXY, kPlaneZX or kPlaneYZ.
    int plane() const { return planeCode; }
    // The motion in force (kMotionCancel: none).
    int motion() const { return motionCode; }
    bool inverseTime() const { return inverse; }
    // The feed rate in force: mm/min, or in inverse time the last block's; 0: none; NaN: not known.
    double feed() const { return feedRate; }

private:
    // The block read, and the modes it leaves when the firmware takes it.
    Block read(const MachineLine::Words& words, MachineModes& after) const;

    bool inch = false;
    bool incremental = false;
    int planeCode = kPlaneXY;
    int motionCode = kRapid;
    bool inverse = false;
    double feedRate = 0.0;
};
