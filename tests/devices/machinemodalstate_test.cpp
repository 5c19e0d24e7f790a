// The machine's G-code state from one line to the next, as the firmware keeps it: where a program's last line takes
// the head after the lines before it changed the distance mode, units, work system and offsets, what the machine's
// own answers and resets make of it, the words it has not, its startup lines, and the tool's depth in work Z.
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

#include "machineline.h"
#include "machinemodalstate.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other tests of the folder.
namespace modalstate {
using Kind = MachineModalState::Travel::Kind;

// A machine fresh from its reset whose "$#" answer put G54 at (100, 50) and G55 at (200, 20), the head at rest at
// (380, 100) in machine coordinates.
MachineModalState benchState()
{
    MachineModalState state;
    state.reset();
    for (const char* line :
         {"[G54:100.000,50.000,0.000]", "[G55:200.000,20.000,0.000]", "[G56:0.000,0.000,0.000]",
          "[G57:0.000,0.000,0.000]", "[G58:0.000,0.000,0.000]", "[G59:0.000,0.000,0.000]", "[G28:10.000,10.000,0.000]",
          "[G30:0.000,0.000,0.000]", "[G92:0.000,0.000,0.000]", "[TLO:0.000]"})
        state.takeOffsetReport(QLatin1String(line));
    state.seedPosition({380.0, 100.0, -5.0});
    return state;
}

// Every line taken in turn; the travel of the last.
MachineModalState::Travel travelOfLast(MachineModalState& state, const QStringList& lines)
{
    MachineModalState::Travel travel;
    for (const QString& line : lines)
        travel = state.apply(line);
    return travel;
}

// A program read line by line as the firmware reads it: the box its last line's move goes over, from where the lines
// before it leave the head, in the modes they leave the machine in.
TEST(MachineModalState, EachLineIsMeasuredInTheModesTheLinesBeforeItLeave)
{
    const struct Case {
        const char* name;
        QStringList lines;
        Kind kind;
        QPointF low;
        QPointF high;
    } cases[] = {
        {"absolute, in G54", {"G0 X10 Y10"}, Kind::Measured, {110, 60}, {380, 100}},
        {"G91 on its own line, then a move", {"G91", "G0 X50"}, Kind::Measured, {380, 100}, {430, 100}},
        {"a short relative move near zero", {"G0 X-95 Y-45", "G91", "G0 X-3"}, Kind::Measured, {2, 5}, {5, 5}},
        {"back to G90", {"G91", "G90", "G0 X0"}, Kind::Measured, {100, 100}, {380, 100}},
        {"inches", {"G20", "G91", "G0 X1"}, Kind::Measured, {380, 100}, {405.4, 100}},
        {"G53 for its own line only", {"G53 G0 X5 Y7", "G0 X0 Y0"}, Kind::Measured, {5, 7}, {100, 50}},
        {"G55 selected before", {"G55", "G0 X0 Y0"}, Kind::Measured, {200, 20}, {380, 100}},
        {"G10 L2 changes the active system", {"G10 L2 P1 X0 Y0", "G0 X10 Y10"}, Kind::Measured, {10, 10}, {380, 100}},
        {"G10 L20: the head is the new zero", {"G10 L20 P0 X0 Y0", "G0 X15"}, Kind::Measured, {380, 100}, {395, 100}},
        {"G92 here, then G92.1", {"G92 X0 Y0", "G0 X15", "G92.1", "G0 X0"}, Kind::Measured, {100, 100}, {395, 100}},
        {"a jog's G91 holds for the jog alone", {"$J=G91 X10 F1000", "G0 X0"}, Kind::Measured, {100, 100}, {390, 100}},
        {"a jog in machine points", {"$J=G53 G90 X5 Y5 F1000"}, Kind::Measured, {5, 5}, {380, 100}},
        {"the modal motion moves on axis words alone", {"G1 F100", "X0"}, Kind::Measured, {100, 100}, {380, 100}},
        {"an arc counter-clockwise bulges down",
         {"G91", "G3 X20 Y0 I10 J0 F100"},
         Kind::Measured,
         {380, 90},
         {400, 100}},
        {"an arc clockwise bulges up", {"G91", "G2 X20 Y0 I10 J0 F100"}, Kind::Measured, {380, 100}, {400, 110}},
        {"an arc by its radius", {"G91", "G2 X20 Y0 R10 F100"}, Kind::Measured, {380, 100}, {400, 110}},
        {"a full circle", {"G91", "G2 X0 Y0 I10 F100"}, Kind::Measured, {380, 90}, {400, 110}},
        {"an arc in the XZ plane bulges along X",
         {"G18", "G91", "G2 X0 Z10 I-5 K5 F100"},
         Kind::Measured,
         {380, 100},
         {375 + 5 * std::sqrt(2.0), 100}},
        {"a probe goes over its whole way", {"G91", "G38.2 X-30 F100"}, Kind::Measured, {350, 100}, {380, 100}},
        // A probe moves at most to its target, and may stop anywhere short of it.
        {"after a probe along Z the head's X and Y are known",
         {"G38.2 Z-10 F100", "G0 X0 Y0"},
         Kind::Measured,
         {100, 50},
         {380, 100}},
        {"a touch-off: a probe down, its point the work zero, then a move",
         {"G38.2 Z-10 F100", "G92 Z0", "G0 Z5", "G0 X10 Y10"},
         Kind::Measured,
         {110, 60},
         {380, 100}},
        // The head stands anywhere between where the probe started and its target: a move relative to it carries
        // that along, one to a place given absolutely ends there.
        {"after a probe along X a later move counts from anywhere on the probe's way",
         {"G91", "G38.2 X-30 F100", "G0 X10"},
         Kind::Measured,
         {350, 100},
         {390, 100}},
        {"two probes add their ways",
         {"G91", "G38.2 X-30 F100", "G38.2 Y10 F100", "G0 X10"},
         Kind::Measured,
         {350, 100},
         {390, 110}},
        {"a probe twice along X adds its ways on the side it probes towards",
         {"G91", "G38.2 X-30 F100", "G38.2 X-20 F100", "G0 X0"},
         Kind::Measured,
         {330, 100},
         {380, 100}},
        {"back to where a probe started, in machine points",
         {"G91", "G38.2 X-30 F100", "G53 G0 X380"},
         Kind::Measured,
         {350, 100},
         {380, 100}},
        {"back to where a probe started, then a move from there",
         {"G91", "G38.2 X30 F100", "G53 G0 X380", "G0 X-10"},
         Kind::Measured,
         {370, 100},
         {380, 100}},
        {"an absolute X after a probe along Y keeps the Y slack",
         {"G91", "G38.2 Y10 F100", "G90", "G0 X280"},
         Kind::Measured,
         {380, 100},
         {380, 110}},
        {"G28 through a point to its stored place", {"G28 G91 X10"}, Kind::Measured, {10, 100}, {390, 100}},
        {"G28 with Z alone moves no X or Y", {"G91", "G28 Z5"}, Kind::Stays, {}, {}},
        {"M30 ends G91", {"G91", "M30", "G0 X0"}, Kind::Measured, {100, 100}, {380, 100}},
        {"a Z move stays", {"G0 Z-2"}, Kind::Stays, {}, {}},
        {"a line the firmware refuses changes nothing",
         {"G80 G91 X10", "G0 X0"},
         Kind::Measured,
         {100, 100},
         {380, 100}},
        {"settings, queries and bracketed commands move nothing",
         {"$32=1", "$#", "[LASER_MODE:1]"},
         Kind::Stays,
         {},
         {}},
        {"comments are no words", {"G0 X0 (G91 X500) ; G91"}, Kind::Measured, {100, 100}, {380, 100}},
        {"numbers as the firmware reads them",
         {"g91", "G0 X 1 0 Y-.5", "X+2.25"},
         Kind::Measured,
         {390, 99.5},
         {392.25, 99.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MachineModalState state = benchState();
        const MachineModalState::Travel travel = travelOfLast(state, c.lines);
        ASSERT_EQ(travel.kind, c.kind);
        if (c.kind != Kind::Measured)
            continue;
        EXPECT_NEAR(travel.low.x(), c.low.x(), 1e-6);
        EXPECT_NEAR(travel.low.y(), c.low.y(), 1e-6);
        EXPECT_NEAR(travel.high.x(), c.high.x(), 1e-6);
        EXPECT_NEAR(travel.high.y(), c.high.y(), 1e-6);
    }
}

// What is not known is never taken for a place inside: an offset or stored position the machine has not reported
// makes a move's place unknown, while a move relative to the head still measures; the head's place after homing is
// the machine's to report.
TEST(MachineModalState, WhatIsNotKnownStaysUnknownUntilTheMachineSaysIt)
{
    MachineModalState fresh;
    fresh.seedPosition({10, 10, 0});
    for (const char* line : {"G0 X5", "G28", "G55 G0 X5"}) {
        MachineModalState state = fresh;
        EXPECT_EQ(state.apply(QLatin1String(line)).kind, Kind::Unknown) << line;
    }
    MachineModalState relative = fresh;
    EXPECT_EQ(relative.apply(QStringLiteral("G91 G0 X5")).kind, Kind::Measured);
    // A move to a place not known leaves the head there: what follows is not known either, until the machine says.
    MachineModalState lost = fresh;
    lost.apply(QStringLiteral("G0 X5"));
    EXPECT_EQ(lost.apply(QStringLiteral("G91 G0 X5")).kind, Kind::Unknown);

    // After a reset G92 is cleared: the offset a report at rest gives is the active system's.
    MachineModalState reset;
    reset.reset();
    const MachineModalState::Axes reported{30, 40, 0};
    reset.takeRest({0, 0, 0}, &reported);
    const MachineModalState::Travel travel = reset.apply(QStringLiteral("G0 X1 Y1"));
    ASSERT_EQ(travel.kind, Kind::Measured);
    EXPECT_EQ(travel.high, QPointF(31, 41));

    MachineModalState homed = benchState();
    homed.apply(QStringLiteral("$H"));
    EXPECT_FALSE(homed.knowsPosition());
    homed.takeRest({0, 0, 0}, nullptr);
    EXPECT_TRUE(homed.knowsPosition());
}

// A probe moves at most to its target and stops where it touches: the head is taken at its target in X and Y, and
// in Z at the lower of its start and target (the stricter for the stock); the machine's report at rest says where
// it stopped, and nothing is widened after it.
TEST(MachineModalState, AProbeIsMeasuredToItsTarget)
{
    const struct {
        const char* probe;
        MachineModalState::Axes head;
    } cases[] = {
        {"G38.2 Z-10 F100", {380, 100, -10}},
        {"G38.3 Z5 F100", {380, 100, -5}},
        {"G91 G38.2 X-30 Z-2 F100", {350, 100, -7}},
        {"G38.4 Y60 F100", {380, 110, -5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        MachineModalState state = benchState();
        const MachineModalState::Travel travel = state.apply(QLatin1String(c.probe));
        EXPECT_TRUE(travel.probe);
        ASSERT_TRUE(state.knowsPosition());
        for (size_t a = 0; a < 3; ++a)
            EXPECT_NEAR(state.position()[a], c.head[a], 1e-9) << "axis " << a;
    }
    // The tip taken as deep as the probe may go: a move after it is measured from there.
    MachineModalState down = benchState();
    down.apply(QStringLiteral("G38.2 Z-10 F100"));
    EXPECT_NEAR(down.apply(QStringLiteral("G91 G1 X5 F100")).lowestWorkZ, -10.0, 1e-9);

    MachineModalState reported = benchState();
    reported.apply(QStringLiteral("G91 G38.2 X-30 F100"));
    reported.takeRest({365, 100, -5}, nullptr);
    const MachineModalState::Travel after = reported.apply(QStringLiteral("G0 X1"));
    ASSERT_EQ(after.kind, Kind::Measured);
    EXPECT_NEAR(after.low.x(), 365.0, 1e-9);
    EXPECT_NEAR(after.high.x(), 366.0, 1e-9);
}

// The modes the "$G" answer gives, a reset's defaults, and the spindle: on only with M3 or M4 at a speed above 0.
TEST(MachineModalState, TheParserStateAndTheSpindleFollowTheMachine)
{
    MachineModalState state = benchState();
    state.takeParserState(QStringLiteral("[GC:G1 G55 G17 G20 G91 G94 M3 M9 T0 F100 S250]"));
    EXPECT_TRUE(state.relative());
    EXPECT_TRUE(state.inches());
    EXPECT_EQ(state.workSystem(), 1);
    EXPECT_TRUE(state.powered());
    state.reset();
    EXPECT_FALSE(state.relative());
    EXPECT_FALSE(state.inches());
    EXPECT_EQ(state.workSystem(), 0);
    EXPECT_FALSE(state.powered());

    const struct {
        const char* lines;
        bool powered;
    } spindle[] = {
        {"M3 S100", true},      {"M4 S1", true},    {"M3 S0", false},
        {"M3 S100\nM5", false}, {"S500\nM4", true}, {"M3 S100\nM30", false},
    };
    for (const auto& c : spindle) {
        SCOPED_TRACE(c.lines);
        MachineModalState s = benchState();
        for (const QString& line : QString::fromLatin1(c.lines).split(u'\n'))
            s.apply(line);
        EXPECT_EQ(s.powered(), c.powered);
    }
}
// The words the firmware's G-code has not (it answers them with error 20 and takes nothing of the line) are named as
// written; A is a rotary axis's word, and bracketed and "$" lines are no G-code. A line with such a word changes
// nothing, as the firmware's refusal does.
TEST(MachineModalState, WordsTheFirmwareHasNotAreNamedAndChangeNothing)
{
    const struct {
        const char* line;
        const char* unread;
    } cases[] = {
        {"G81 X10 Y10 Z-2 R1 F100", "G81"},
        {"G5.1 X10 I1 J1", "G5.1"},
        {"G64", "G64"},
        {"G0 X1 B2", "B2"},
        {"T1 M6", "M6"},
        {"M62 P1", "M62"},
        {"g0 x1 (a comment) e5", "E5"},
        {"G0 A10", ""},
        {"G61 G91.1 G93 G94 G40 G49", ""},
        {"G43.1 Z1", ""},
        {"N10 G0 X3 M8", ""},
        {"G28.1", ""},
        {"$J=G91 X1 F100", ""},
        {"[STREAM_START]", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MachineModalState::unreadWord(QLatin1String(c.line)), QLatin1String(c.unread));
    }
    MachineModalState state = benchState();
    EXPECT_EQ(state.apply(QStringLiteral("G91 G81 X10 Y10 Z-2 R1")).kind, Kind::Stays);
    EXPECT_FALSE(state.relative());
}

// A startup line ($N) is stored and its block run by the firmware at once: the block moves and sets modes as typed.
// Which lines move at all, Z alone included, is told apart from those that set modes or offsets.
TEST(MachineModalState, AStartupLinesBlockRunsAsItIsStoredAndMovesAreToldApart)
{
    EXPECT_EQ(MachineLine::startupBlockOf(QStringLiteral("$N0=G21G90")), QStringLiteral("G21G90"));
    EXPECT_EQ(MachineLine::startupBlockOf(QStringLiteral("$n1=")), QString());
    EXPECT_FALSE(MachineLine::startupBlockOf(QStringLiteral("$N")));
    EXPECT_FALSE(MachineLine::startupBlockOf(QStringLiteral("$J=G91 X1 F10")));
    // Its number read as the firmware reads it, fraction and all.
    EXPECT_EQ(MachineLine::startupBlockOf(QStringLiteral("$N0.0=G0 Z-5")), QStringLiteral("G0Z-5"));
    EXPECT_FALSE(MachineLine::startupBlockOf(QStringLiteral("$N=G0 Z-5")));

    MachineModalState state = benchState();
    const MachineModalState::Travel stored = state.apply(QStringLiteral("$N0=G91G0X10"));
    ASSERT_EQ(stored.kind, Kind::Measured);
    EXPECT_TRUE(stored.moves);
    EXPECT_EQ(stored.high, QPointF(390, 100));
    EXPECT_TRUE(state.relative());

    const struct {
        const char* line;
        bool moves;
    } cases[] = {
        {"G0 Z5", true},
        {"G38.2 Z-5 F10", true},
        {"$J=G91 Z1 F100", true},
        {"G28", true},
        {"G0 X10", true},
        {"G92 X0 Y0", false},
        {"G10 L20 P1 Z0", false},
        {"G4 P1", false},
        {"G21 G90", false},
        {"M3 S100", false},
        {"$$", false},
        {"G80 X5", false},
        {"G43.1 Z2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        MachineModalState s = benchState();
        EXPECT_EQ(s.apply(QLatin1String(c.line)).moves, c.moves);
    }
}

// A "$RST=" line restores what it names on the machine, so nothing it held is known until the machine is read again;
// no other system line, and no G-code, does that.
TEST(MachineModalState, ARestoreOfStoredValuesIsToldFromEveryOtherLine)
{
    const struct {
        const char* line;
        bool restores;
    } cases[] = {
        {"$RST=*", true}, {"$RST=$", true}, {"$RST=#", true},  {"$RST", false}, {"$N0=G21", false},
        {"$$", false},    {"$#", false},    {"G92 X0", false}, {"$X", false},   {"(RST=*)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(MachineModalState::restoresStored(QLatin1String(c.line)), c.restores);
    }
}

// A machine Z as a work Z: the active system's, G92's and the tool length's offsets taken off; not known while any
// of them is not.
TEST(MachineModalState, AWorkZIsTheMachineZLessEveryOffset)
{
    MachineModalState state = benchState();
    EXPECT_DOUBLE_EQ(state.workZOf(-5.0), -5.0);
    state.apply(QStringLiteral("G10 L2 P1 Z-10"));
    EXPECT_NEAR(state.workZOf(-10.2), -0.2, 1e-9);
    state.apply(QStringLiteral("G43.1 Z1"));
    EXPECT_NEAR(state.workZOf(-10.2), -1.2, 1e-9);
    EXPECT_TRUE(std::isnan(MachineModalState().workZOf(0.0)));
}
} // namespace modalstate
