// The machine's G-code state as its firmware keeps it from one line to the next (distance mode, units, plane, motion
// and feed rate as MachineModes reads them, the work coordinate systems and their offsets, the G92 and tool-length
// offsets, the stored G28 and G30 positions, the spindle), and where each line takes the head. A controller follows
// every line the machine takes, the "$G" and "$#" answers, its soft resets and its reports at rest; the machine rules
// measure a console line by it.
#pragma once

#include <QPointF>
#include <QString>
#include <array>
#include <limits>
#include <optional>

#include "machinemodes.h"

class MachineModalState {
public:
    // X, Y and Z in mm; NaN where the value is not known.
    using Axes = std::array<double, 3>;
    // G54 to G59.
    static constexpr int kWorkSystems = 6;

    // What one line does to the head in X and Y, in machine coordinates.
    struct Travel {
        enum class Kind {
            Stays,    // nothing moves in X or Y
            Measured, // the head goes over the box from low to high
            Unknown,  // it moves in X or Y, but to a place an offset or stored position not yet reported decides
        };
        Kind kind = Kind::Stays;
        QPointF low;
        QPointF high;
        // At the rapid rate (G0, or on the way to a stored position), which cuts nothing it passes through.
        bool rapid = false;
        // The lowest the tool's tip goes on the way, in work coordinates, of any move (along Z alone too); NaN while
        // not known.
        double lowestWorkZ = std::numeric_limits<double>::quiet_NaN();
        // The line moves the head along some axis (Z alone too): a probe, a jog, a move, a return to a stored
        // position.
        bool moves = false;
        // A jog ("$J="), or a probe (G38.2 to G38.5), which stops where it touches.
        bool jog = false;
        bool probe = false;
        // Unknown because where the head stands before the line is not known in X or Y (not reported, or homed by a
        // line before), not for an offset or stored position.
        bool fromUnknownPlace = false;
        // Where the tool's tip stands in work Z before the line and once it is done; NaN while not known.
        double fromWorkZ = std::numeric_limits<double>::quiet_NaN();
        double toWorkZ = std::numeric_limits<double>::quiet_NaN();
        // The firmware refuses the line for want of a feed rate (error:22), and why: it moves and changes nothing.
        MachineModes::MissingFeed missingFeed = MachineModes::MissingFeed::None;
    };

    // Nothing known but the firmware's default modes (the feed rate in force not known): how a machine is found
    // before its reset.
    MachineModalState();

    // A soft reset: the firmware's default modes, no feed rate, no G92 or tool-length offset, the spindle off; the
    // work offsets and stored positions are kept (the machine stores them), the head's place is no longer known.
    void reset();
    // Takes one line as the machine takes it ("$J=" jogs, "$H" and the block of a "$N" startup line, which the
    // firmware runs to check it, included; other "$" lines and bracketed commands change nothing) and says where it
    // takes the head. A line the firmware would refuse changes nothing (one refused for want of a feed rate says
    // so).
    // A probe moves at most to its target: the head is taken there in X and Y, and at the lower of its start and
    // target in Z (the deeper a tip, the stricter the stock's rule).
    Travel apply(const QString& line);
    // The first word of a G-code line that this state does not follow as the firmware reads it (a G or M code it
    // has not, a letter that is neither an axis nor a parameter: "G81", "G5.1", "B5"); empty when it reads them all.
    // The A axis's words are read as a rotary axis's, which moves nothing in X, Y or Z.
    static QString unreadWord(const QString& line);
    // A "$RST=" line: the firmware restores what it names (settings, offsets, startup lines), so what it held is not
    // known again until the machine is read.
    static bool restoresStored(const QString& line);
    // The "$G" answer: "[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]" (F0: no feed rate in force).
    void takeParserState(const QString& report);
    // A line of the "$#" answer: "[G54:x,y,z]" .. "[G59:...]", "[G28:...]", "[G30:...]", "[G92:...]", "[TLO:z]".
    void takeOffsetReport(const QString& line);
    // The machine at rest with nothing left to do: the head is where it reports, and the work offset it reports
    // (when the report holds one) is that of the active system with the G92 and tool-length offsets.
    void takeRest(const Axes& machinePosition, const Axes* workOffset);
    // The head stopped where no line says (a jog cancelled, an alarm).
    void forgetPosition();
    // Where the head will be once the lines taken are done; used for the axes not known.
    void seedPosition(const Axes& machinePosition);

    const Axes& position() const { return head; }
    bool knowsPosition() const;
    bool relative() const { return modes.relative(); }
    bool inches() const { return modes.inches(); }
    // The feed rate in force (mm/min; in inverse time the last line's); 0: none; NaN: not known.
    double feed() const { return modes.feed(); }
    // 0 for G54 .. 5 for G59.
    int workSystem() const { return system; }
    // The spindle or beam is switched on (M3 or M4) at a speed above 0.
    bool powered() const;
    // The tool the machine was last told of (a T word); 0 after a reset, -1 while nothing is known.
    int tool() const { return toolNumber; }
    // A machine Z as a work Z (the active system's, G92's and the tool length's offsets taken off); NaN while not
    // known.
    double workZOf(double machineZ) const;

private:
    // The offset of the work coordinates from the machine's on one axis: the active system's, G92's and, on Z,
    // the tool length's.
    double workOffset(int axis) const;

    MachineModes modes;
    int system = 0;
    std::array<Axes, kWorkSystems> systems;
    Axes g92;
    double toolLength;
    Axes g28;
    Axes g30;
    Axes head;
    // How far below and above head the head may stand in X and Y (mm): a probe stops where it touches, anywhere
    // between where it started and its target, and head holds its target. A later move to a place given in absolute
    // terms (G90, G53) ends there on that axis; one relative to the head, or an axis not named, carries the slack
    // along, until the machine says where the head is.
    std::array<double, 2> slackBelow{0.0, 0.0};
    std::array<double, 2> slackAbove{0.0, 0.0};
    // 3, 4 or 5.
    int spindle = 5;
    double speed = 0.0;
    int toolNumber = -1;
};
