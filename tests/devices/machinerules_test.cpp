// The machine rules on their own: the laser mode both ways, the S scale the machine reports, the frame's beam, what
// each road is bound by (walked over the list of roads), and what a console line, a jog key, a click on the bed or a
// mode's start and end lines would do, judged on the machine as it is (its settings, power, tool depth and axes).
#include <QPointF>
#include <QRectF>
#include <QSerialPortInfo>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>

#include "controller.h"
#include "job_settings_scope.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_jobplacement.h"
#include "lc_machinesettings.h"
#include "lc_stock.h"
#include "machinebutton.h"
#include "machineline.h"
#include "machinelinemeasure.h"
#include "machinemodalstate.h"
#include "machinepass.h"
#include "machinepasstestdoor.h"
#include "machineprogrammeasure.h"
#include "machineroadmeasure.h"
#include "machinerules.h"

namespace {
using Rules = MachineRules;
using LineMeasure = MachineLineMeasure;
using ProgramMeasure = MachineProgramMeasure;
using RoadMeasure = MachineRoadMeasure;
using Path = MachineRules::Path;
using Step = MachineRules::LaserModeStep;
using Known = LC_MachineSettings::LaserMode;
using OnChoice = LaserDeviceSettings::LaserModeChoice;
using OffChoice = LaserDeviceSettings::LaserModeOffChoice;
using Kind = MachineRules::Verdict::Kind;
using Button = MachineButton;
using ButtonKind = MachineButton::Kind;

// A 400 by 300 mm bed with its zero front left, and a controller that is not connected: the head reads 0, 0.
std::unique_ptr<LaserDevice> rulesBench(LaserDef::CutOrigin cutOrigin = LaserDef::ABSOLUTE_POSITION,
                                        LaserDef::LaserOrigin origin = LaserDef::FRONT_LEFT)
{
    auto device = std::make_unique<LaserDevice>();
    device->setDeviceType(QStringLiteral("Own"));
    device->setXAxisStroke(400);
    device->setYAxisStroke(300);
    device->setLaserOrigin(origin);
    device->setControlType(LaserDef::GRBL);
    device->settleAxes();
    LaserDeviceSettings settings = device->getDeviceSettings();
    settings.setCutOrigin(cutOrigin);
    device->setDeviceSettings(settings);
    device->initController(LaserDef::GRBL, QSerialPortInfo(), nullptr, nullptr);
    return device;
}
// The machine's "$#" answer as the firmware gives it: G54's Z at g54Z, every other offset 0 and its stored
// positions at machine 0.
void reportOffsets(LaserDevice& device, double g54Z)
{
    device.getController()->handleMessage(QStringLiteral("[G54:0.000,0.000,%1]").arg(g54Z, 0, 'f', 3));
    for (const char* line : {"[G55:0.000,0.000,0.000]", "[G56:0.000,0.000,0.000]", "[G57:0.000,0.000,0.000]",
                             "[G58:0.000,0.000,0.000]", "[G59:0.000,0.000,0.000]", "[G28:0.000,0.000,0.000]",
                             "[G30:0.000,0.000,0.000]", "[G92:0.000,0.000,0.000]", "[TLO:0.000]"})
        device.getController()->handleMessage(QLatin1String(line));
}
// One stand of the machine for a command that moves and powers nothing, and what the rules tell of it there (empty:
// it goes).
struct Stand {
    const char* name;
    std::function<void(Rules::Machine&)> stand;
    QString told;
};

// The command of path on each stand: where it goes, its change runs once; where it is refused, with the words told,
// nothing of it runs.
void expectJudgedOnEachStand(Path path, const Rules::Machine& idle, std::initializer_list<Stand> stands)
{
    for (const Stand& c : stands) {
        SCOPED_TRACE(c.name);
        Rules::Machine machine = idle;
        c.stand(machine);
        int changed = 0;
        const Rules::Verdict verdict =
            Rules::check(Rules::Command::of(path), machine, [&changed](const MachinePass&) { ++changed; });
        EXPECT_EQ(verdict.reason, c.told);
        EXPECT_EQ(changed, c.told.isEmpty() ? 1 : 0);
    }
}

// A command of the road as its measure gives it, over the box with that S: the power switched on where the road's
// lines may switch it (the switch, the speed, a typed line), homing where they home ($H).
Rules::Command roadCommand(Path path, std::optional<Rules::Box> box = std::nullopt, std::optional<int> s = std::nullopt)
{
    Rules::Command command = Rules::Command::of(path, box);
    command.highestS = s;
    command.powers = s && (path == Path::Spindle || path == Path::SpindleSpeed || path == Path::ConsoleLine);
    command.homes = path == Path::Home;
    return command;
}

// A mill on the bench with its settings read, homing on and the tool's tip 5 mm above the work, locked by an alarm.
Rules::Machine lockedMill(LaserDevice& bench)
{
    Rules::Machine locked;
    locked.device = &bench;
    locked.settingsKnown = true;
    locked.laserWork = false;
    locked.laserMode = Known::Off;
    locked.homing = LC_MachineSettings::Homing::On;
    locked.sScale = 1000;
    locked.tipWorkZ = 5.0;
    locked.locked = true;
    return locked;
}

// Every road's command on a locked machine: those named go, every other is refused as locked, its words ending in why.
void expectOnlyTheseRoadsGo(const Rules::Machine& locked, const std::function<Rules::Command(Path)>& commandOf,
                            std::initializer_list<Path> going, const QString& why)
{
    for (const Path path : Rules::kPaths) {
        SCOPED_TRACE(Rules::nameOf(path));
        const bool goes = std::find(going.begin(), going.end(), path) != going.end();
        const Rules::Verdict verdict = Rules::check(commandOf(path), locked);
        EXPECT_EQ(verdict.kind, goes ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        EXPECT_EQ(verdict.locked, !goes);
        if (!goes)
            EXPECT_TRUE(verdict.reason.endsWith(why)) << verdict.reason.toStdString();
    }
}

// A line typed in the console, and whether it goes.
struct TypedLine {
    const char* line;
    bool goes;
};
// Each typed line on the machine: those refused say the line was not sent, and why.
void expectTypedLines(LaserDevice& bench, const Rules::Machine& machine, std::initializer_list<TypedLine> typed,
                      const QString& why)
{
    for (const TypedLine& c : typed) {
        SCOPED_TRACE(c.line);
        const Rules::Verdict verdict =
            Rules::check(LineMeasure::consoleCommand(bench, QString::fromUtf8(c.line)), machine);
        EXPECT_EQ(verdict.kind, c.goes ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        if (!c.goes)
            EXPECT_EQ(verdict.reason, QStringLiteral("The line was not sent: ") + why);
    }
}
} // namespace

// The one laser-mode rule, mirrored: a laser mode wants $32=1, milling wants $32=0. Each way the device's remembered
// answer is sent without asking; the laser's "keep it off" lets laser work go, but nothing lets milling go with
// laser mode on, and the laser's answers say nothing about milling.
TEST(MachineRulesTest, TheLaserModeRuleHoldsBothWays)
{
    const struct {
        const char* name;
        bool laserWork;
        Known known;
        OnChoice on;
        OffChoice off;
        Step step;
    } cases[] = {
        {"laser, off, not answered", true, Known::Off, OnChoice::Ask, OffChoice::Ask, Step::Ask},
        {"laser, off, turned on before", true, Known::Off, OnChoice::TurnOn, OffChoice::Ask, Step::TurnOn},
        {"laser, off, kept off before", true, Known::Off, OnChoice::KeepOff, OffChoice::Ask, Step::None},
        {"laser, on", true, Known::On, OnChoice::Ask, OffChoice::TurnOff, Step::None},
        {"laser, not known", true, Known::Unknown, OnChoice::Ask, OffChoice::Ask, Step::None},
        {"milling, on, not answered", false, Known::On, OnChoice::Ask, OffChoice::Ask, Step::Ask},
        {"milling, on, turned off before", false, Known::On, OnChoice::TurnOn, OffChoice::TurnOff, Step::TurnOff},
        {"milling, on, laser kept off before", false, Known::On, OnChoice::KeepOff, OffChoice::Ask, Step::Ask},
        {"milling, off", false, Known::Off, OnChoice::TurnOn, OffChoice::Ask, Step::None},
        {"milling, not known", false, Known::Unknown, OnChoice::Ask, OffChoice::Ask, Step::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Rules::laserModeStep(c.laserWork, c.known, c.on, c.off), c.step);
    }
}

// What the machine reports wins: full power is never above its $30, a device scale below it holds, and the frame's
// beam is 120 of 1000 of that, never above it.
TEST(MachineRulesTest, TheScaleIsNeverAboveTheMachinesAndTheFrameBeamIsOneShareOfIt)
{
    const struct {
        int device;
        int machine; // 0: not reported
        int accepted;
        int beam;
    } cases[] = {
        {1000, 0, 1000, 120},     {1000, 1000, 1000, 120}, {1000, 255, 255, 31},    {1000, 100, 100, 12},
        {12000, 1000, 1000, 120}, {255, 1000, 255, 31},    {12000, 0, 12000, 1440}, {1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.device << " against $30=" << c.machine);
        const int accepted = Rules::acceptedScale(c.device, c.machine);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(Rules::frameBeamS(accepted), c.beam);
        EXPECT_LE(Rules::frameBeamS(accepted), accepted);
    }
    EXPECT_EQ(Rules::frameBeamS(0), 0);
}

// Every road in the list, each put against every rule: which rules bind it, and the refusals before any question.
// A road added to the list is walked here the day it joins the check.
TEST(MachineRulesTest, EveryRoadIsBoundByItsRules)
{
    struct Binds {
        bool laserMode;       // work that must meet the machine's laser mode
        bool homing;          // refused on a machine that does not home
        bool powerOff;        // refused while the spindle or beam is on
        bool settings;        // refused while the machine's settings are not known (it moves or powers)
        bool underJob = true; // refused while a job is on the machine: it would run between the job's lines
    };
    const auto bindsOf = [](Path path) -> Binds {
        switch (path) {
        case Path::DesignJob:
        case Path::ProgramFile:
        case Path::VisualizerProgram:
        case Path::AlignmentJob:
        case Path::VendorJob:
            return {true, false, false, true, false};
        case Path::Spindle:
        case Path::SpindleSpeed:
        case Path::ConsoleLine:
            return {true, false, false, true}; // when they switch the power on
        case Path::Home:
            return {false, true, true, true}; // homing with the spindle on drives it wherever the tool stands
        case Path::Focus:
        case Path::Probe:
        case Path::Frame:
        case Path::WorkBoxFrame:
            return {false, false, true, true};
        case Path::ToolChange:
        case Path::LaserToggle:
            return {false, false, true, false};
        case Path::Zero:
        case Path::Unlock:
        case Path::Link:
        case Path::WorkMode:
            return {false, false, false, false};
        default:
            return {false, false, false, true};
        }
    };
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    Rules::Machine fine;
    fine.device = bench.get();
    fine.laserWork = false;
    fine.laserMode = Known::Off;
    fine.homing = LC_MachineSettings::Homing::On;
    fine.sScale = 1000;
    fine.settingsKnown = true;
    const Rules::Box inside{LaserDevice::Placement::Machine, QPointF(10, 10), QPointF(390, 290)};
    const Rules::Box past{LaserDevice::Placement::Machine, QPointF(10, 10), QPointF(420, 290)};
    for (const Path path : Rules::kPaths) {
        SCOPED_TRACE(Rules::nameOf(path));
        const Binds binds = bindsOf(path);
        Rules::Command command = roadCommand(path, inside, 800);
        // Only a command let go gets the pass the operations that move or power take, handed to its send at once.
        int sent = 0;
        const Rules::Verdict go = Rules::check(command, fine, [&sent](const MachinePass&) { ++sent; });
        EXPECT_EQ(go.kind, Kind::Go);
        EXPECT_EQ(sent, 1);

        // The machine's settings not read yet: nothing that moves or powers goes, whatever else holds.
        Rules::Machine unknown = fine;
        unknown.settingsKnown = false;
        const Rules::Verdict blind = Rules::check(command, unknown);
        EXPECT_EQ(blind.kind, binds.settings ? Kind::Refuse : Kind::Go);
        if (binds.settings)
            EXPECT_TRUE(blind.reason.endsWith(QLatin1String(
                "the machine has not reported its settings ($$) yet; wait until it has, or connect it again.")))
                << blind.reason.toStdString();

        // The spindle or beam switched on: whatever touches the material or the tool, traces the outline, or
        // changes the power's meaning waits.
        Rules::Machine powered = fine;
        powered.powered = true;
        int touchSent = 0;
        const Rules::Verdict touch = Rules::check(command, powered, [&touchSent](const MachinePass&) { ++touchSent; });
        EXPECT_EQ(touch.kind, binds.powerOff ? Kind::Refuse : Kind::Go);
        EXPECT_EQ(touchSent, binds.powerOff ? 0 : 1);
        if (binds.powerOff)
            EXPECT_TRUE(
                touch.reason.endsWith(QLatin1String("the spindle or laser is switched on; switch it off first.")))
                << touch.reason.toStdString();

        // A job on the machine: only its own lines, Hold, Resume, Stop and the overrides reach it.
        Rules::Machine busy = fine;
        busy.jobOnMachine = true;
        const Rules::Verdict underJob = Rules::check(command, busy);
        EXPECT_EQ(underJob.kind, binds.underJob ? Kind::Refuse : Kind::Go);
        if (binds.underJob)
            EXPECT_TRUE(underJob.reason.contains(QLatin1String("a job is on the machine")))
                << underJob.reason.toStdString();

        // A frame on the machine: whatever the road (a second frame too), nothing runs between its moves; only a
        // real-time byte typed alone (Hold, Resume, Stop) reaches it.
        Rules::Machine framing = fine;
        framing.frameOnMachine = true;
        const Rules::Verdict underFrame = Rules::check(command, framing);
        EXPECT_EQ(underFrame.kind, Kind::Refuse);
        // The link's and the work mode's own words say what they would do to the frame.
        const char* const frameWords = path == Path::Link ? "a frame is being traced, and a new connection"
            : path == Path::WorkMode                      ? "a frame is being traced for the work mode laid out"
                                                          : "a frame is being traced, and this would run between "
                                                            "its moves";
        EXPECT_TRUE(underFrame.reason.contains(QLatin1String(frameWords))) << underFrame.reason.toStdString();
        if (path == Path::ConsoleLine) {
            Rules::Command realtime = Rules::Command::of(Path::ConsoleLine);
            realtime.realtime = true;
            EXPECT_EQ(Rules::check(realtime, framing).kind, Kind::Go);
        }

        // Milling on a machine whose laser mode is on.
        Rules::Machine laserOn = fine;
        laserOn.laserMode = Known::On;
        const Rules::Verdict asked = Rules::check(command, laserOn);
        EXPECT_EQ(asked.kind, binds.laserMode ? Kind::LaserMode : Kind::Go);
        if (binds.laserMode)
            EXPECT_EQ(asked.step, Step::Ask);

        // Homing off in the machine's settings; a console line is bound when it homes.
        Rules::Machine noHoming = fine;
        noHoming.homing = LC_MachineSettings::Homing::Off;
        const Rules::Verdict home = Rules::check(command, noHoming);
        EXPECT_EQ(home.kind, binds.homing ? Kind::Refuse : Kind::Go);
        if (binds.homing)
            EXPECT_TRUE(home.reason.contains(QLatin1String("homing is off in the machine's settings ($22=0)")))
                << home.reason.toStdString();
        Rules::Command homes = command;
        homes.homes = true;
        EXPECT_EQ(Rules::check(homes, noHoming).kind, Kind::Refuse);

        // A small $30, and a box past the bed: refused on every road that sends them, before any question.
        Rules::Machine small = laserOn;
        small.sScale = 100;
        small.machineSScale = 100;
        const Rules::Verdict scale = Rules::check(command, small);
        EXPECT_EQ(scale.kind, Kind::Refuse);
        EXPECT_TRUE(scale.reason.contains(QLatin1String("S800 is above the highest S the machine takes, S100 ($30)")))
            << scale.reason.toStdString();
        // The device mode's scale below the machine's $30 is the bound, and is named as such.
        Rules::Machine deviceBound = laserOn;
        deviceBound.sScale = 255;
        deviceBound.machineSScale = 1000;
        const Rules::Verdict deviceScale = Rules::check(command, deviceBound);
        EXPECT_EQ(deviceScale.kind, Kind::Refuse);
        EXPECT_TRUE(deviceScale.reason.contains(
            QLatin1String("S800 is above the highest S this device's mode works with, S255")))
            << deviceScale.reason.toStdString();
        command.box = past;
        const Rules::Verdict overrun = Rules::check(command, laserOn);
        EXPECT_EQ(overrun.kind, Kind::Refuse);
        EXPECT_TRUE(overrun.reason.contains(QLatin1String("it would leave the work area by 20.00 mm past its X+ end")))
            << overrun.reason.toStdString();
        // A command that moves nowhere and sends no S is refused only by homing, on the road that homes.
        Rules::Machine smallNoHoming = noHoming;
        smallNoHoming.sScale = 100;
        EXPECT_EQ(Rules::check(roadCommand(path), smallNoHoming).kind, binds.homing ? Kind::Refuse : Kind::Go);
    }
}

// The spindle switched off and a console line that powers nothing need no laser mode; switched on they do.
TEST(MachineRulesTest, OnlyPowerSwitchedOnMeetsTheLaserMode)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    Rules::Machine milling;
    milling.device = bench.get();
    milling.laserWork = false;
    milling.laserMode = Known::On;
    milling.settingsKnown = true;
    for (const Path path : {Path::Spindle, Path::ConsoleLine}) {
        SCOPED_TRACE(Rules::nameOf(path));
        Rules::Command command{path};
        EXPECT_EQ(Rules::check(command, milling).kind, Kind::Go);
        command.powers = true;
        EXPECT_EQ(Rules::check(command, milling).kind, Kind::LaserMode);
    }
}

// "Active Laser" never turns the laser mode on for work that mills (a mill never works with it on); turning it off, or
// on for laser work, goes.
TEST(MachineRulesTest, TheLaserSwitchNeverTurnsLaserModeOnForMilling)
{
    const struct {
        bool laserWork;
        bool on;
        Kind kind;
    } cases[] = {
        {false, true, Kind::Refuse},
        {false, false, Kind::Go},
        {true, true, Kind::Go},
        {true, false, Kind::Go},
    };
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.laserWork ? "laser work, " : "milling, ") << (c.on ? "on" : "off"));
        Rules::Machine machine;
        machine.device = bench.get();
        machine.laserWork = c.laserWork;
        machine.laserMode = c.laserWork ? Known::Off : Known::On;
        Rules::Command toggle{Path::LaserToggle};
        toggle.laserModeOn = c.on;
        const Rules::Verdict verdict = Rules::check(toggle, machine);
        EXPECT_EQ(verdict.kind, c.kind);
        if (c.kind == Kind::Refuse)
            EXPECT_TRUE(verdict.reason.startsWith(QLatin1String("The laser mode was not switched: the work mode laid "
                                                                "out mills")))
                << verdict.reason.toStdString();
    }
}

// A console line as typed: homing, its S words and spindle words, and the box its move goes over on the machine,
// from the head, in the distance mode and units the line states (absolute work coordinates otherwise). Lines that
// set offsets, or move only Z, go over no box; a move to a place the machine's offsets decide is not known before
// the machine reports them.
TEST(MachineRulesTest, AConsoleLineIsReadForWhatItWouldDo)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    const std::unique_ptr<LaserDevice> unreported = rulesBench();
    reportOffsets(*bench, 0.0);
    const struct {
        const char* line;
        bool homes;
        std::optional<int> s;
        bool powers;
        std::optional<QRectF> box;
        bool unknownWithoutOffsets;
    } cases[] = {
        {"$H", true, std::nullopt, false, std::nullopt, false},
        {"$h", true, std::nullopt, false, std::nullopt, false},
        {"$$", false, std::nullopt, false, std::nullopt, false},
        {"$32=1", false, std::nullopt, false, std::nullopt, false},
        {"$SLP", false, std::nullopt, false, std::nullopt, false},
        {"M3 S1000", false, 1000, true, std::nullopt, false},
        {"m4s500", false, 500, true, std::nullopt, false},
        {"M30", false, std::nullopt, false, std::nullopt, false},
        {"S1200.4", false, 1201, false, std::nullopt, false},
        {"G1 X10 S300 F100 (burn at S9000)", false, 300, false, QRectF(0, 0, 10, 0), true},
        {"G0 X500 Y10", false, std::nullopt, false, QRectF(0, 0, 500, 10), true},
        {"G91 G0 X-10", false, std::nullopt, false, QRectF(-10, 0, 10, 0), false},
        {"G53 G0 X5 Y7", false, std::nullopt, false, QRectF(0, 0, 5, 7), false},
        {"G20 G0 X2", false, std::nullopt, false, QRectF(0, 0, 50.8, 0), true},
        {"$J=G91 X10 F1000", false, std::nullopt, false, QRectF(0, 0, 10, 0), false},
        {"G92 X0 Y0", false, std::nullopt, false, std::nullopt, false},
        {"G28 X10", false, std::nullopt, false, QRectF(0, 0, 10, 0), true},
        {"G38.2 Z-10 F100", false, std::nullopt, false, std::nullopt, false},
        {"G91 G38.2 X-10 F100", false, std::nullopt, false, QRectF(-10, 0, 10, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Rules::Command command = LineMeasure::consoleCommand(*bench, QLatin1String(c.line));
        EXPECT_EQ(command.path, Path::ConsoleLine);
        EXPECT_EQ(command.homes, c.homes);
        EXPECT_EQ(command.highestS, c.s);
        EXPECT_EQ(command.powers, c.powers);
        EXPECT_FALSE(command.placeUnknown);
        ASSERT_EQ(command.box.has_value(), c.box.has_value());
        if (command.box) {
            EXPECT_EQ(command.box->placement, LaserDevice::Placement::Machine);
            EXPECT_NEAR(command.box->low.x(), c.box->left(), 1e-9);
            EXPECT_NEAR(command.box->low.y(), c.box->top(), 1e-9);
            EXPECT_NEAR(command.box->high.x(), c.box->right(), 1e-9);
            EXPECT_NEAR(command.box->high.y(), c.box->bottom(), 1e-9);
        }
        // Without the machine's offsets the same line goes to a place not known, and is refused as such.
        const Rules::Command blind = LineMeasure::consoleCommand(*unreported, QLatin1String(c.line));
        EXPECT_EQ(blind.placeUnknown, c.unknownWithoutOffsets);
        if (c.unknownWithoutOffsets) {
            Rules::Machine machine{unreported.get()};
            machine.settingsKnown = true;
            const Rules::Verdict verdict = Rules::check(blind, machine);
            EXPECT_EQ(verdict.kind, Kind::Refuse);
            EXPECT_TRUE(verdict.reason.contains(QLatin1String("the machine has not reported its offsets ($#)")))
                << verdict.reason.toStdString();
        }
    }
}

// On a mill, a console line's move in X or Y with the tool's tip below the stock's top (work Z0) would drag the tool
// through the stock at the rapid rate, or with the spindle stopped: refused and said so, from where the head stands
// and wherever the line takes the tip on its way, the spindle as the line leaves it (an M5 or S0 in it stops it, an
// M3 starts it). A feed move or jog with the spindle turning is a cut and goes; a rapid from above the top goes; a
// laser has no stock to drag through.
TEST(MachineRulesTest, AMillsRapidNeverDragsTheToolThroughTheStock)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, -10.0);
    enum class Why { Goes, Rapid, Stopped };
    const struct {
        const char* name;
        double headZ; // machine Z; the work zero's Z is at machine -10
        bool turning; // the spindle turns before the line
        const char* line;
        bool laserWork;
        Why why;
        double at; // the tip's work Z the refusal names
    } cases[] = {
        {"rapid with the tip 2 mm in the stock", -12, true, "G0 X10", false, Why::Rapid, -2.0},
        {"rapid that rises on its way, from in the stock", -12, true, "G0 X10 Z5", false, Why::Rapid, -2.0},
        {"rapid that goes down into the stock", -5, true, "G0 X10 Y10 Z-1", false, Why::Rapid, -1.0},
        {"rapid in relative words down into the stock", -5, true, "G91 G0 X10 Z-6", false, Why::Rapid, -1.0},
        {"rapid to the stored position from in the stock", -12, true, "G28", false, Why::Rapid, -2.0},
        {"rapid above the top", -5, false, "G0 X10", false, Why::Goes, 0},
        {"rapid on the top", -10, false, "G0 X10", false, Why::Goes, 0},
        {"a cut in the stock", -12, true, "G1 X10 F100", false, Why::Goes, 0},
        {"a rise alone, from in the stock", -12, false, "G0 Z5", false, Why::Goes, 0},
        {"a jog in the stock, at its feed", -12, true, "$J=G91 X10 F1000", false, Why::Goes, 0},
        {"a laser's rapid", -12, false, "G0 X10", true, Why::Goes, 0},
        {"a cut in the stock, the spindle stopped", -12, false, "G1 X10 F100", false, Why::Stopped, -2.0},
        {"a jog in the stock, the spindle stopped", -10.2, false, "$J=G91 X10 F1000", false, Why::Stopped, -0.2},
        {"a cut that stops the spindle", -12, true, "M5 G1 X10 F100", false, Why::Stopped, -2.0},
        {"a cut at S0", -12, true, "G1 X10 S0 F100", false, Why::Stopped, -2.0},
        {"a cut that starts the spindle", -12, false, "M3 S1000 G1 X10 F100", false, Why::Goes, 0},
        {"a laser's cut, the beam off", -12, false, "G1 X10 F100", true, Why::Goes, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Controller& controller = *bench->getController();
        controller.handleMessage(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 %1 M9 T0 F0 S%2]")
                                     .arg(QLatin1String(c.turning ? "M3" : "M5"))
                                     .arg(c.turning ? 1000 : 0));
        controller.handleMessage(
            QStringLiteral("<Idle|MPos:0.000,0.000,%1|FS:0,0|WCO:0.000,0.000,-10.000>").arg(c.headZ, 0, 'f', 3));
        Rules::Machine machine;
        machine.device = bench.get();
        machine.settingsKnown = true;
        machine.laserWork = c.laserWork;
        machine.laserMode = c.laserWork ? Known::On : Known::Off;
        machine.powered = c.turning;
        const Rules::Verdict verdict =
            Rules::check(LineMeasure::consoleCommand(*bench, QLatin1String(c.line)), machine);
        if (c.why == Why::Goes) {
            EXPECT_EQ(verdict.kind, Kind::Go) << verdict.reason.toStdString();
            continue;
        }
        EXPECT_EQ(verdict.kind, Kind::Refuse);
        const QString told = c.why == Why::Rapid
            ? QStringLiteral("a rapid move in X or Y would drag the tool through the stock: its tip goes down to Z%1, "
                             "below the stock's top (Z0); raise it first.")
            : QStringLiteral("the spindle is stopped, and a move in X or Y would drag the tool through the stock: its "
                             "tip stands at Z%1, below the stock's top (Z0); raise it first.");
        EXPECT_TRUE(verdict.reason.endsWith(told.arg(c.at, 0, 'f', 2))) << verdict.reason.toStdString();
    }
}

// The jog keys, the go-to and the move to the work origin judge the tool where it stands: on a mill, an X or Y jog
// with the tip below the stock's top and the spindle stopped is refused ("raise it first"), with the spindle turning
// it is a cut the user makes; a tip whose depth is not known (no work offset reported) is refused. The go-to and the
// move to the origin rise to the travel height above the stock before they move in X or Y, so they go from in the
// stock, even where the stock's top lies at or above the machine's Z0 (which gave no clearance when the move rose to
// it). A Z jog is no move in X or Y.
TEST(MachineRulesTest, AStoppedCutterIsNeverDraggedThroughTheStock)
{
    const std::unique_ptr<LaserDevice> reported = rulesBench();
    const std::unique_ptr<LaserDevice> unreported = rulesBench();
    reportOffsets(*reported, -10.0);
    const std::unique_ptr<LaserDevice> above = rulesBench();
    reportOffsets(*above, 2.0);
    const std::unique_ptr<LaserDevice> atTop = rulesBench();
    reportOffsets(*atTop, 0.0);
    const auto jogX = [](const LaserDevice& d) { return RoadMeasure::jogCommand(d, 'X', false); };
    const auto jogY = [](const LaserDevice& d) { return RoadMeasure::jogCommand(d, 'Y', true); };
    const auto jogZ = [](const LaserDevice& d) { return RoadMeasure::jogCommand(d, 'Z', false); };
    const auto jogZUp = [](const LaserDevice& d) { return RoadMeasure::jogCommand(d, 'Z', true); };
    const auto goTo = [](const LaserDevice&) { return RoadMeasure::goToCommand(QPointF(50, 50)); };
    const auto origin = [](const LaserDevice& d) { return RoadMeasure::originCommand(d, 0); };
    const auto originX = [](const LaserDevice& d) { return RoadMeasure::originCommand(d, 'X'); };
    const QString stopped = QStringLiteral("The head was not moved: the spindle is stopped, and a move in X or Y would "
                                           "drag the tool through the stock: its tip stands at Z%1, below the "
                                           "stock's top (Z0); raise it first.");
    const QString unknown = QStringLiteral("The head was not moved: how deep the tool's tip stands is not known (the "
                                           "machine has not reported its position and work offsets), and a move in "
                                           "X or Y could drag it through the stock.");
    const QString down = QStringLiteral("The head was not moved: the spindle is stopped, and the move would take the "
                                        "tool into the stock: its tip would go down to Z%1, below the stock's top "
                                        "(Z0); start the spindle first.");
    const QString downUnknown = QStringLiteral("The head was not moved: how deep the tool's tip stands is not known "
                                               "(the machine has not reported its position and work offsets), and a "
                                               "move down could take it into the stock.");
    const struct {
        const char* name;
        std::function<Rules::Command(const LaserDevice&)> command;
        const LaserDevice* device;
        double headZ; // machine Z
        bool turning;
        bool laserWork;
        QString told; // empty: it goes
    } cases[] = {
        {"jog X- at Z-0.2, the spindle stopped", jogX, reported.get(), -10.2, false, false,
         stopped.arg(-0.2, 0, 'f', 2)},
        {"jog Y+ at Z-3, the spindle stopped", jogY, reported.get(), -13, false, false, stopped.arg(-3.0, 0, 'f', 2)},
        {"jog X- at Z-0.2, the spindle turning", jogX, reported.get(), -10.2, true, false, QString()},
        {"jog X- on the stock's top", jogX, reported.get(), -10, false, false, QString()},
        {"jog X- above the stock", jogX, reported.get(), -4, false, false, QString()},
        {"jog Z- in the stock, the spindle stopped", jogZ, reported.get(), -10.2, false, false,
         down.arg(-10.2, 0, 'f', 2)},
        {"jog Z- from above into the stock, the spindle stopped", jogZ, reported.get(), -4, false, false,
         down.arg(-4.0, 0, 'f', 2)},
        {"jog Z- staying above the stock", jogZ, reported.get(), 6, false, false, QString()},
        {"jog Z- onto the stock's top", jogZ, reported.get(), 0, false, false, QString()},
        {"jog Z- in the stock, the spindle turning", jogZ, reported.get(), -10.2, true, false, QString()},
        {"jog Z+ out of the stock, the spindle stopped", jogZUp, reported.get(), -10.2, false, false, QString()},
        {"jog Z-, no work offset reported", jogZ, unreported.get(), -10.2, false, false, downUnknown},
        {"jog Z- on a laser", jogZ, reported.get(), -4, false, true, QString()},
        {"jog X- on a laser, below its work zero", jogX, reported.get(), -10.2, false, true, QString()},
        {"jog X-, no work offset reported", jogX, unreported.get(), -10.2, false, false, unknown},
        {"go-to from in the stock: it rises first", goTo, reported.get(), -10.2, false, false, QString()},
        {"origin from in the stock: it rises first", origin, reported.get(), -10.2, false, false, QString()},
        {"origin X from in the stock", originX, reported.get(), -10.2, false, false, QString()},
        {"origin with the stock's top above the machine's Z0", origin, above.get(), -1, true, false, QString()},
        {"origin with the stock's top at the machine's Z0", origin, atTop.get(), -0.2, false, false, QString()},
        {"origin, no work offset reported", origin, unreported.get(), -1, false, false, QString()},
    };
    JobSettingsScope scope;
    LC_Stock::setSafeHeight(5.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LC_Device::setProcessType(c.laserWork ? RS2::ProcessLaser : RS2::ProcessCNC);
        c.device->getController()->handleMessage(
            QStringLiteral("<Idle|MPos:50.000,50.000,%1|FS:0,0>").arg(c.headZ, 0, 'f', 3));
        Rules::Machine machine;
        machine.device = c.device;
        machine.settingsKnown = true;
        machine.laserWork = c.laserWork;
        machine.powered = c.turning;
        const MachineModalState planned = LineMeasure::plannedState(*c.device);
        if (const double tip = planned.workZOf(planned.position()[2]); std::isfinite(tip))
            machine.tipWorkZ = tip;
        const Rules::Verdict verdict = Rules::check(c.command(*c.device), machine);
        EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        EXPECT_EQ(verdict.reason, c.told);
    }
}

// A jog key's step and a probe step go the way the machine is told, after the device's reversal; a frame is placed as
// its job is, whatever order its corners come in; Z and A jogs have no box.
TEST(MachineRulesTest, KeysAndFramesAreMeasuredOnTheMachinesAxes)
{
    const std::unique_ptr<LaserDevice> left = rulesBench();
    const std::unique_ptr<LaserDevice> right = rulesBench(LaserDef::CURRENT_POSITION, LaserDef::FRONT_RIGHT);
    for (LaserDevice* device : {left.get(), right.get()})
        device->changeCommandSettings([](Controller::CommandSettings& values) { values.jogXYStep = 5; });
    ASSERT_TRUE(right->getReverseXAxis());
    EXPECT_FALSE(RoadMeasure::jogBox(*left, 'Z', true));
    EXPECT_FALSE(RoadMeasure::jogBox(*left, 'A', true));
    EXPECT_FALSE(RoadMeasure::originBox(*left, 'Z'));

    // A probe goes its distance the way the machine is told and back; a Z probe stays above the head's point.
    for (LaserDevice* device : {left.get(), right.get()})
        device->changeCommandSettings([](Controller::CommandSettings& values) { values.probeStep = 12; });
    const auto jog = &RoadMeasure::jogBox;
    const auto probe = &RoadMeasure::probeBox;
    const struct {
        const char* name;
        std::optional<Rules::Box> (*measure)(const LaserDevice&, char, bool);
        const LaserDevice* device;
        char axis;
        bool plus;
        QPointF low;
        QPointF high;
    } steps[] = {
        {"jog X+", jog, left.get(), 'X', true, {0, 0}, {5, 0}},
        {"jog Y-", jog, left.get(), 'Y', false, {0, -5}, {0, 0}},
        {"jog X+ on a reversed X", jog, right.get(), 'X', true, {-5, 0}, {0, 0}},
        {"probe X+", probe, left.get(), 'X', true, {0, 0}, {12, 0}},
        {"probe Y-", probe, left.get(), 'Y', false, {0, -12}, {0, 0}},
        {"probe X+ on a reversed X", probe, right.get(), 'X', true, {-12, 0}, {0, 0}},
        {"probe Z-", probe, left.get(), 'Z', false, {0, 0}, {0, 0}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const std::optional<Rules::Box> box = step.measure(*step.device, step.axis, step.plus);
        ASSERT_TRUE(box);
        EXPECT_EQ(box->placement, LaserDevice::Placement::FromHead);
        EXPECT_EQ(box->low, step.low);
        EXPECT_EQ(box->high, step.high);
    }
    EXPECT_FALSE(RoadMeasure::probeBox(*left, 'A', true));

    LC_Device::Settings job;
    job.cutOrigin = RS2::CutOriginAbsolute;
    const LC_JobPlacement::Writer gcode = LC_JobPlacement::Writer::GCode;
    const Rules::Box absolute = RoadMeasure::frameBox(LC_JobPlacement::of(job, {10, 20}, gcode), {110, 70}, {10, 20});
    EXPECT_EQ(absolute.placement, LaserDevice::Placement::FromWorkZero);
    EXPECT_EQ(absolute.low, QPointF(10, 20));
    EXPECT_EQ(absolute.high, QPointF(110, 70));
    job.enableMachineCoordinates = true;
    EXPECT_EQ(RoadMeasure::frameBox(LC_JobPlacement::of(job, {10, 20}, gcode), {110, 70}, {10, 20}).placement,
              LaserDevice::Placement::Machine);
    job.cutOrigin = RS2::CutOriginCurrent;
    const Rules::Box fromHead = RoadMeasure::frameBox(LC_JobPlacement::of(job, {10, 20}, gcode), {110, 70}, {10, 20});
    EXPECT_EQ(fromHead.placement, LaserDevice::Placement::FromHead);
    EXPECT_EQ(fromHead.low, QPointF(0, 0));
    EXPECT_EQ(fromHead.high, QPointF(100, 50));
}

// A console line is refused, with words, where the rules cannot tell what it would do or it needs what the machine has
// not: a word the firmware's G-code has not (measured as the modal rapid it would otherwise be taken for), A words on
// a machine without a rotary axis, a Z move where the mode laid out has no Z axis (as a Z jog; setting a Z offset
// moves nothing), a startup line ($N) whose block moves or powers (the firmware runs it as it stores
// it, and again at every reset from wherever the head then stands), and, while the machine's settings are not known,
// anything that moves or powers; queries, settings and lines of modes alone go.
TEST(MachineRulesTest, AConsoleLineTheRulesCannotMeasureIsRefusedAndSaid)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    bench->getController()->handleMessage(QStringLiteral("<Idle|MPos:50.000,50.000,0.000|FS:0,0>"));
    const QString unread = QStringLiteral("%1 is a word this program cannot measure, so it cannot check where it would "
                                          "take the machine.");
    const QString noRotary = QStringLiteral("the machine has no rotary axis (A): the rotary is off in the device's "
                                            "settings and the machine reports no A axis.");
    const QString startup = QStringLiteral("a startup line ($N) that moves the machine or switches on its power runs "
                                           "again at every reset, from wherever the head then stands; keep only modes "
                                           "there (such as G21 G90 G54).");
    const QString unknown =
        QStringLiteral("the machine has not reported its settings ($$) yet; wait until it has, or connect it again.");
    const QString noZ = QStringLiteral("the work mode laid out has no Z axis (its device settings say so).");
    const QString stray =
        QStringLiteral("the character %1 in it would reach the machine as a command of its own, or be "
                       "dropped by it.");
    const QString underJob = QStringLiteral("a job is on the machine, and this would run between its lines; until the "
                                            "job has ended only Hold, Resume, Stop and the speed overrides reach the "
                                            "machine.");
    const struct {
        const char* line;
        bool rotary;
        bool settingsKnown;
        QString told; // what the refusal ends with; empty: it goes
        bool zAxis = true;
        bool jobOnMachine = false;
    } cases[] = {
        // Only what the machine reads is judged: a comment's characters never reach it, one outside a comment
        // would act on its own (a hold, a resume, a coolant toggle).
        {"G1 X50 F100 (careful!)", false, true, QString()},
        {"G1 X50 F100 (\u00A0space) ; and ~ here", false, true, QString()},
        {"G1 X50 F100 !", false, true, stray.arg(QLatin1String("\"!\""))},
        {"G1 X50\u00A0F100", false, true, stray.arg(QLatin1String("0xA0"))},
        // At either end too: a space of another script is no blank to the firmware.
        {"M3 S1000\u3000", false, true, stray.arg(QLatin1String("0x3000"))},
        {"\u00A0$32=1", false, true, stray.arg(QLatin1String("0xA0"))},
        {"G1 X50 (never closed ! F100", false, true, QString()},
        // A letter above 0x7E is found as written: a change of case would make an ASCII letter of it.
        {"G1 X10 \u017F1000", false, true, stray.arg(QLatin1String("0x17F"))},
        {"G1 X10 \u00DF1000", false, true, stray.arg(QLatin1String("0xDF"))},
        {"G1 X10 \u0131100", false, true, stray.arg(QLatin1String("0x131"))},
        {"!", false, true, QString()},
        {"~", false, false, QString()},
        // Nothing runs between the lines of a job on the machine but the real-time bytes: no offset, no move, no
        // query; a move is measured as any once the machine is free.
        {"G92 X0 Y0", false, true, underJob, true, true},
        {"G10 L20 P1 Z0", false, true, underJob, true, true},
        {"G43.1 Z2", false, true, underJob, true, true},
        {"$RST=#", false, true, underJob, true, true},
        {"$rst = #", false, true, underJob, true, true},
        {"G0 X10", false, true, underJob, true, true},
        {"M5", false, true, underJob, true, true},
        {"$$", false, true, underJob, true, true},
        {"!", false, true, QString(), true, true},
        {"~", false, true, QString(), true, true},
        {"G92 X0 Y0", false, true, QString(), true, false},
        {"G81 X10 Y10 Z-2 R1 F100", false, true, unread.arg(QLatin1String("G81"))},
        {"G0 Z-5", false, true, noZ, false},
        {"G1 X10 Z-1 F100", false, true, noZ, false},
        {"$J=G91 Z-1 F100", false, true, noZ, false},
        {"G92 Z0", false, true, QString(), false},
        {"G10 L20 P1 Z0", false, true, QString(), false},
        {"G0 X10 Y10", false, true, QString(), false},
        {"G0 Z-5", false, true, QString(), true},
        {"G5.1 X10 Y10 I1 J1", false, true, unread.arg(QLatin1String("G5.1"))},
        {"G0 X10 B5", true, true, unread.arg(QLatin1String("B5"))},
        {"M62 P1", false, true, unread.arg(QLatin1String("M62"))},
        {"G0 A10", false, true, noRotary},
        {"$J=G91 A10 F600", false, true, noRotary},
        {"G0 A10", true, true, QString()},
        {"$N0=G91G0X10", false, true, startup},
        {"$N1=M3 S100", false, true, startup},
        {"$N0=G21 G90 G54", false, true, QString()},
        {"$N0=", false, true, QString()},
        {"$N", false, true, QString()},
        {"G0 X10", false, true, QString()},
        {"G0 X10", false, false, unknown},
        {"G0 Z5", false, false, unknown},
        {"G38.2 Z-5 F100", false, false, unknown},
        {"M3 S100", false, false, unknown},
        {"S100", false, false, unknown},
        {"$H", false, false, unknown},
        {"$J=G91 X1 F100", false, false, unknown},
        {"$N0=G0 X10", false, false, unknown},
        {"$$", false, false, QString()},
        {"$32=1", false, false, QString()},
        {"G92 X0 Y0", false, false, QString()},
        {"G21 G90", false, false, QString()},
        {"M5", false, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << (c.rotary ? ", rotary" : "")
                                        << (c.settingsKnown ? "" : ", settings not known")
                                        << (c.zAxis ? "" : ", no Z axis") << (c.jobOnMachine ? ", a job running" : ""));
        Rules::Machine machine;
        machine.jobOnMachine = c.jobOnMachine;
        machine.device = bench.get();
        machine.laserMode = Known::On;
        machine.sScale = 1000;
        machine.rotaryAxis = c.rotary;
        machine.settingsKnown = c.settingsKnown;
        machine.zAxis = c.zAxis;
        const Rules::Verdict verdict =
            Rules::check(LineMeasure::consoleCommand(*bench, QString::fromUtf8(c.line)), machine);
        if (c.told.isEmpty()) {
            EXPECT_EQ(verdict.kind, Kind::Go) << verdict.reason.toStdString();
            continue;
        }
        EXPECT_EQ(verdict.kind, Kind::Refuse);
        EXPECT_EQ(verdict.reason, QStringLiteral("The line was not sent: ") + c.told);
    }
}

// The jog keys move only axes the machine has: a Z jog where the mode laid out has no Z axis, and a rotary jog on a
// machine without an A axis (the rotary off and no A axis in its settings), are refused with words.
TEST(MachineRulesTest, AJogMovesOnlyAxesTheMachineHas)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    bench->getController()->handleMessage(QStringLiteral("<Idle|MPos:50.000,50.000,0.000|FS:0,0>"));
    const QString noZ = QStringLiteral("The head was not moved: the work mode laid out has no Z axis (its device "
                                       "settings say so).");
    const QString noA = QStringLiteral("The head was not moved: the machine has no rotary axis (A): the rotary is off "
                                       "in the device's settings and the machine reports no A axis.");
    const struct {
        char axis;
        bool zAxis;
        bool rotary;
        QString told;
    } cases[] = {
        {'Z', false, true, noZ},       {'Z', true, false, QString()},  {'A', true, false, noA},
        {'A', false, true, QString()}, {'X', false, false, QString()}, {'Y', false, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << (c.zAxis ? ", Z axis" : ", no Z axis")
                                        << (c.rotary ? ", rotary" : ", no rotary"));
        Rules::Machine machine;
        machine.device = bench.get();
        machine.settingsKnown = true;
        machine.zAxis = c.zAxis;
        machine.rotaryAxis = c.rotary;
        for (const bool plus : {true, false}) {
            const Rules::Verdict verdict = Rules::check(RoadMeasure::jogCommand(*bench, c.axis, plus), machine);
            EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse);
            EXPECT_EQ(verdict.reason, c.told);
        }
    }
}

// A point clicked on the bed as the canvas draws it is a machine point: measured there, whatever work offset is set
// and whether it was reported or not. With G54 at 100, 100 a click inside the 400 by 300 mm bed goes and one 30 mm
// past its right end is refused by those 30 mm.
TEST(MachineRulesTest, AClickedPointIsMeasuredWhereItWasClicked)
{
    const std::unique_ptr<LaserDevice> offset = rulesBench();
    offset->getController()->handleMessage(QStringLiteral("[G54:100.000,100.000,0.000]"));
    offset->getController()->handleMessage(
        QStringLiteral("<Idle|MPos:10.000,10.000,0.000|FS:0,0|WCO:100.000,100.000,0.000>"));
    ASSERT_TRUE(offset->getController()->knowsWorkOffset());
    const std::unique_ptr<LaserDevice> unreported = rulesBench();
    const struct {
        QPointF click;
        QString told;
    } cases[] = {
        {{236.84, 211.76}, QString()},
        {{399, 299}, QString()},
        {{430, 100},
         QStringLiteral("The head was not moved: it would leave the work area by 30.00 mm past its X+ end.")},
        {{50, -5}, QStringLiteral("The head was not moved: it would leave the work area by 5.00 mm past its Y- end.")},
    };
    for (const LaserDevice* device : {offset.get(), unreported.get()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.click.x() << ", " << c.click.y()
                                            << (device == offset.get() ? ", G54 at 100, 100" : ", no offset reported"));
            const Rules::Command command = RoadMeasure::goToCommand(c.click);
            ASSERT_TRUE(command.box);
            EXPECT_EQ(command.box->placement, LaserDevice::Placement::Machine);
            EXPECT_EQ(command.box->low, c.click);
            Rules::Machine machine;
            machine.device = device;
            machine.settingsKnown = true;
            const Rules::Verdict verdict = Rules::check(command, machine);
            EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse);
            EXPECT_EQ(verdict.reason, c.told);
        }
    }
}

// The mode's start and end lines go to the machine with every job: they are measured with it. The start lines from
// where the head stands, in the machine's modes; the end lines from where the job leaves the head (anywhere in its
// box: from both its corners), in millimetres and either distance mode, since the job may leave G90 or G91. The job
// here runs over 100..380 x 50..250 on the 400 by 300 mm bed, from the work zero at the machine's zero.
TEST(MachineRulesTest, TheModesStartAndEndLinesAreMeasuredWithTheJob)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    bench->getController()->handleMessage(QStringLiteral("<Idle|MPos:10.000,10.000,0.000|FS:0,0|WCO:0,0,0>"));
    const std::unique_ptr<LaserDevice> unreported = rulesBench();
    const Rules::Box jobBox{LaserDevice::Placement::FromWorkZero, QPointF(100, 50), QPointF(380, 250)};
    // Each refusal names the line of the mode's start or end lines it stands at.
    const QString start = QStringLiteral("The job was not started: line 1 of the mode's start lines (%1): %2.");
    const QString end = QStringLiteral("The job was not started: line 1 of the mode's end lines (%1): %2.");
    const QString leaves = QStringLiteral("it would leave the work area %1");
    const struct {
        const char* name;
        const char* start;
        const char* end;
        const LaserDevice* device;
        QString told; // empty: it goes
    } cases[] = {
        {"the mill's stream markers", "[STREAM_START]", "[STREAM_END]", bench.get(), QString()},
        {"a pen lifted and the program ended", "G0Z0\n[STREAM_START]", "G90G0Z8\nM30\n[STREAM_END]", bench.get(),
         QString()},
        {"home at the end", "", "G90 G0 X0 Y0", bench.get(), QString()},
        {"a start past the bed", "G0 X500 Y10", "", bench.get(),
         start.arg(QLatin1String("G0 X500 Y10"), leaves.arg(QLatin1String("by 100.00 mm past its X+ end")))},
        {"a relative start from the head", "G91 G0 X-20", "", bench.get(),
         start.arg(QLatin1String("G91 G0 X-20"), leaves.arg(QLatin1String("by 10.00 mm past its X- end")))},
        {"a relative end past the job's right side", "", "G91 G0 X30", bench.get(),
         end.arg(QLatin1String("G91 G0 X30"), leaves.arg(QLatin1String("by 10.00 mm past its X+ end")))},
        {"an end in the distance mode the job leaves", "", "G0 X30", bench.get(),
         end.arg(QLatin1String("G0 X30"), leaves.arg(QLatin1String("by 10.00 mm past its X+ end")))},
        {"an end in inches", "", "g20 g90 g0 x20 (home)", bench.get(),
         end.arg(QLatin1String("G20 G90 G0 X20"), leaves.arg(QLatin1String("by 108.00 mm past its X+ end")))},
        {"a start above the scale", "M3 S2000", "", bench.get(),
         start.arg(QLatin1String("M3 S2000"),
                   QLatin1String("S2000 is above the highest S the machine takes, S1000 ($30)"))},
        {"an end word the rules cannot read", "", "G81 X10 Y10 Z-1 R1", bench.get(),
         end.arg(QLatin1String("G81 X10 Y10 Z-1 R1"),
                 QLatin1String("G81 is a word this program cannot measure, so it cannot check where it would take "
                               "the machine"))},
        {"an end move, the work offset not reported", "", "G90 G0 X0 Y0", unreported.get(),
         end.arg(QLatin1String("G90 G0 X0 Y0"),
                 QLatin1String("where it would take the head is not known: the machine has not reported its offsets "
                               "($#)"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rules::Command job{Path::DesignJob, jobBox};
        job = ProgramMeasure::withScripts(job, *c.device, QLatin1String(c.start), QLatin1String(c.end));
        Rules::Machine machine;
        machine.device = c.device;
        machine.settingsKnown = true;
        machine.laserMode = Known::On;
        machine.sScale = 1000;
        machine.machineSScale = 1000;
        const Rules::Verdict verdict = Rules::check(job, machine);
        EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse);
        EXPECT_EQ(verdict.reason, c.told);
    }
}

// The pass is proof that the rules judged this command just now: it cannot be copied, moved, assigned or made outside
// the check, so nothing keeps one for later; and a check without a machine to judge (no device) refuses every road
// with words and sends nothing, whatever else is known.
static_assert(!std::is_copy_constructible_v<MachinePass>, "a pass is not copied");
static_assert(!std::is_move_constructible_v<MachinePass>, "a pass is not moved into a keeper");
static_assert(!std::is_copy_assignable_v<MachinePass> && !std::is_move_assignable_v<MachinePass>, "nor assigned");
static_assert(!std::is_default_constructible_v<MachinePass>, "the check alone makes one");

TEST(MachineRulesTest, WithoutAMachineNoRoadGetsAPass)
{
    Rules::Machine none;
    none.laserMode = Known::On;
    none.homing = LC_MachineSettings::Homing::On;
    none.sScale = 1000;
    none.settingsKnown = true;
    for (const Path path : Rules::kPaths) {
        SCOPED_TRACE(Rules::nameOf(path));
        int sent = 0;
        const Rules::Verdict verdict = Rules::check({path}, none, [&sent](const MachinePass&) { ++sent; });
        EXPECT_EQ(verdict.kind, Kind::Refuse);
        EXPECT_TRUE(verdict.reason.endsWith(QLatin1String("no machine is connected."))) << verdict.reason.toStdString();
        EXPECT_EQ(sent, 0);
    }
}

// What the machine does while a job runs or a command waits: a laser job meets a machine whose laser mode is off
// ($32=0) by the device's answer (asked, turned on, or kept off, which refuses the job: it would burn along every rapid
// and wherever it pauses; the beam switched on where the head stands still goes); an X or Y jog with the beam on is
// refused on a laser, as Frame and Focus refuse that state, and goes on a mill as a cut the user makes; Focus where
// the mode has no Z axis is refused; a program whose table row was edited past the bed is measured as edited.
TEST(MachineRulesTest, TheJobAndTheMovesAroundItAreJudgedAsTheMachineStands)
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    bench->getController()->handleMessage(QStringLiteral("<Idle|MPos:50.000,50.000,0.000|FS:0,0>"));
    Rules::Machine laser;
    laser.device = bench.get();
    laser.settingsKnown = true;
    laser.laserWork = true;
    laser.laserMode = Known::Off;
    laser.sScale = 1000;
    const QString keptOff =
        QStringLiteral("The job was not started: the machine's laser mode is off ($32=0), as chosen "
                       "for this device, and a laser job would burn along its rapid moves and "
                       "wherever it pauses; turn laser mode on with \"Active Laser\", or choose "
                       "\"Ask again\" in the device's settings.");
    const struct {
        const char* name;
        Choice kept;
        Path path;
        Kind kind;
        Step step;
        QString told;
    } laserModeCases[] = {
        {"a laser job, not answered", Choice::Ask, Path::DesignJob, Kind::LaserMode, Step::Ask, QString()},
        {"a laser job, turned on before", Choice::TurnOn, Path::DesignJob, Kind::LaserMode, Step::TurnOn, QString()},
        {"a laser job, kept off before", Choice::KeepOff, Path::DesignJob, Kind::Refuse, Step::None, keptOff},
        {"a program, kept off before", Choice::KeepOff, Path::ProgramFile, Kind::Refuse, Step::None, keptOff},
        {"the beam switched on, kept off before", Choice::KeepOff, Path::Spindle, Kind::Go, Step::None, QString()},
    };
    for (const auto& c : laserModeCases) {
        SCOPED_TRACE(c.name);
        Rules::Machine machine = laser;
        machine.laserModeChoice = c.kept;
        Rules::Command command = Rules::Command::of(c.path);
        command.powers = c.path == Path::Spindle;
        const Rules::Verdict verdict = Rules::check(command, machine);
        EXPECT_EQ(verdict.kind, c.kind);
        EXPECT_EQ(verdict.step, c.step);
        EXPECT_EQ(verdict.reason, c.told);
    }

    const QString beamOn = QStringLiteral(
        "The head was not moved: the laser is switched on, and the head would burn a line along the way; "
        "switch it off first.");
    const QString noZ =
        QStringLiteral("The focus was not started: the work mode laid out has no Z axis (its device settings say so).");
    Rules::Command focus = Rules::Command::of(Path::Focus, RoadMeasure::headBox());
    focus.movesZ = true;
    const struct {
        const char* name;
        Rules::Command command;
        bool laserWork;
        bool powered;
        bool zAxis;
        QString told;
    } moveCases[] = {
        {"an X jog with the beam on", RoadMeasure::jogCommand(*bench, 'X', true), true, true, true, beamOn},
        {"a Y jog with the beam on", RoadMeasure::jogCommand(*bench, 'Y', false), true, true, true, beamOn},
        {"an X jog with the beam off", RoadMeasure::jogCommand(*bench, 'X', true), true, false, true, QString()},
        {"a Z jog with the beam on", RoadMeasure::jogCommand(*bench, 'Z', true), true, true, true, QString()},
        {"an X jog with a mill's spindle on", RoadMeasure::jogCommand(*bench, 'X', true), false, true, true, QString()},
        {"focus where the mode has no Z axis", focus, true, false, false, noZ},
        {"focus with a Z axis", focus, true, false, true, QString()},
    };
    for (const auto& c : moveCases) {
        SCOPED_TRACE(c.name);
        Rules::Machine machine = laser;
        machine.laserMode = c.laserWork ? Known::On : Known::Off;
        machine.laserWork = c.laserWork;
        machine.powered = c.powered;
        machine.zAxis = c.zAxis;
        machine.tipWorkZ = 0.0;
        const Rules::Verdict verdict = Rules::check(c.command, machine);
        EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        EXPECT_EQ(verdict.reason, c.told);
    }

    // A program is measured from its lines as they stand: a row edited past the bed's end is what is judged.
    reportOffsets(*bench, 0.0);
    const QStringList loaded{QStringLiteral("G0 X10 Y10"), QStringLiteral("G1 X100 Y10 F500")};
    QStringList edited = loaded;
    edited[1] = QStringLiteral("G1 X450 Y10 F500");
    EXPECT_EQ(ProgramMeasure::programOf(QStringLiteral("job.nc"), edited).lines, edited);
    Rules::Machine machine = laser;
    machine.laserMode = Known::On;
    const auto judged = [&machine, &bench](const QStringList& lines) {
        return Rules::check(ProgramMeasure::programCommand(Path::ProgramFile, *bench,
                                                           ProgramMeasure::programOf(QStringLiteral("job.nc"), lines)),
                            machine);
    };
    EXPECT_EQ(judged(loaded).kind, Kind::Go);
    EXPECT_EQ(judged(edited).reason,
              QStringLiteral("The job was not started: line 2 of the job (G1 X450 Y10 F500): it would leave the work "
                             "area by 50.00 mm past its X+ end."));
}

// A typed line is judged by the rule of the button that makes the same move: on a laser, a jog with the beam on is
// refused whatever the laser mode (the firmware keeps the beam on in a jog), and a rapid with the beam on is refused
// where laser mode is not on (only laser mode switches the beam off in rapids); a line that switches the beam off
// first, or on first, is judged as the machine will be when it moves. On a mill, a move down along Z alone that takes
// a stopped cutter below the stock's top is refused as the Z- jog is, a rapid plunge too; a move up, a probe (as the
// probe buttons move) and a cut with the spindle turning go. Words are read as the firmware reads them.
TEST(MachineRulesTest, ATypedLineIsJudgedAsItsButtonIs)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, -10.0);
    const QString beamJog = QStringLiteral("The line was not sent: the laser is switched on, and the head would burn a "
                                           "line along the way; switch it off first.");
    const QString beamRapid = QStringLiteral("The line was not sent: the laser is switched on and the machine's laser "
                                             "mode is not on ($32=1), so the beam stays on in a rapid move and would "
                                             "burn a line along the way; switch the laser off first.");
    const QString down = QStringLiteral("The line was not sent: the spindle is stopped, and the move would take the "
                                        "tool into the stock: its tip would go down to Z%1, below the stock's top "
                                        "(Z0); start the spindle first.");
    const QString rapidDown = QStringLiteral("The line was not sent: a rapid move down would drive the tool into the "
                                             "stock: its tip goes down to Z%1, below the stock's top (Z0).");
    const QString drag = QStringLiteral("The line was not sent: the spindle is stopped, and a move in X or Y would "
                                        "drag the tool through the stock: its tip stands at Z%1, below the stock's "
                                        "top (Z0); raise it first.");
    const QString powered = QStringLiteral("The line was not sent: the spindle or laser is switched on; switch it off "
                                           "first.");
    const struct {
        const char* line;
        bool laserWork;
        Known laserMode;
        const char* spindle; // the machine's spindle as "$G" reports it
        double tipZ;         // work Z of the tool's tip (the stock's top is 0)
        QString told;        // empty: it goes
    } cases[] = {
        {"G0 X10", true, Known::Off, "M3 S100", 0, beamRapid},
        {"g0x10", true, Known::Off, "M3 S100", 0, beamRapid},
        {"G0 X10", true, Known::Unknown, "M4 S500", 0, beamRapid},
        {"$J=G91X5F1000", true, Known::Off, "M4 S500", 0, beamJog},
        {"$ j = g91 x5 f1000", true, Known::Off, "M3 S100", 0, beamJog},
        {"$J=G91X5F1000", true, Known::On, "M3 S100", 0, beamJog},
        {"G0 X10", true, Known::On, "M3 S100", 0, QString()},
        {"G1 X10 F100", true, Known::Off, "M3 S100", 0, QString()},
        {"M5 G0 X10", true, Known::Off, "M3 S100", 0, QString()},
        {"G0 X10", true, Known::Off, "M5 S0", 0, QString()},
        {"M3 S100 G0 X10", true, Known::Off, "M5 S0", 0, beamRapid},
        {"G1 Z-0.5 F100", false, Known::Off, "M5 S0", -0.2, down.arg(-0.5, 0, 'f', 2)},
        {"G1 Z-0.2 F100", false, Known::Off, "M5 S0", 0, down.arg(-0.2, 0, 'f', 2)},
        {"g1 z - 0.2 f100", false, Known::Off, "M5 S0", 0, down.arg(-0.2, 0, 'f', 2)},
        {"G91 G1 Z-1 F100", false, Known::Off, "M5 S0", 0.5, down.arg(-0.5, 0, 'f', 2)},
        {"G0 Z5", false, Known::Off, "M5 S0", -0.2, QString()},
        {"G1 Z-0.1 F100", false, Known::Off, "M5 S0", -0.2, QString()},
        {"G1 Z2 F100", false, Known::Off, "M5 S0", 5, QString()},
        {"G1 X10 F100", false, Known::Off, "M5 S0", -0.2, drag.arg(-0.2, 0, 'f', 2)},
        {"G38.2 Z-5 F100", false, Known::Off, "M5 S0", 2, QString()},
        {"G38.2 Z-5 F100", false, Known::Off, "M3 S1000", 2, powered},
        {"G1 Z-0.5 F100", false, Known::Off, "M3 S1000", 0, QString()},
        {"G0 Z-0.5", false, Known::Off, "M3 S1000", 0, rapidDown.arg(-0.5, 0, 'f', 2)},
        {"$J=G91Z-10F600", false, Known::Off, "M5 S0", 2, down.arg(-8.0, 0, 'f', 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << (c.laserWork ? ", laser, " : ", mill, ") << c.spindle);
        bench->getController()->handleMessage(
            QStringLiteral("<Idle|MPos:50.000,50.000,%1|FS:0,0>").arg(c.tipZ - 10.0, 0, 'f', 3));
        bench->getController()->handleMessage(
            QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 %1 M9 T0 F0]").arg(QLatin1String(c.spindle)));
        Rules::Machine machine;
        machine.device = bench.get();
        machine.settingsKnown = true;
        machine.sScale = 1000;
        machine.laserWork = c.laserWork;
        machine.laserMode = c.laserMode;
        machine.laserModeChoice = LaserDeviceSettings::LaserModeChoice::KeepOff;
        const MachineModalState planned = LineMeasure::plannedState(*bench);
        machine.powered = planned.powered();
        machine.tipWorkZ = planned.workZOf(planned.position()[2]);
        const Rules::Verdict verdict =
            Rules::check(LineMeasure::consoleCommand(*bench, QString::fromUtf8(c.line)), machine);
        EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        EXPECT_EQ(verdict.reason, c.told);
    }
}

// A program is measured in the modes the machine will run it in, from where the lines before it leave the head: one
// without its own G90 or G21 after a typed G91 or G20 (or a startup line's) is judged as it will run, relative or in
// inches; its tape marks and its tool change's M6, which the firmware never reads, are no part of it.
TEST(MachineRulesTest, AProgramIsJudgedInTheModesItRunsIn)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    bench->getController()->handleMessage(QStringLiteral("<Idle|MPos:300.000,50.000,0.000|FS:0,0>"));
    const QStringList noModes{QStringLiteral("%"),      QStringLiteral("G0 X10 Y10"),
                              QStringLiteral("T2 M 6"), QStringLiteral("G1 X100 Y10 S400 F500"),
                              QStringLiteral("M 30"),   QStringLiteral("%")};
    const QStringList ownModes = QStringList{QStringLiteral("G90 G21")} + noModes;
    const struct {
        const char* name;
        const char* modes; // as "$G" reports them
        const QStringList& lines;
        QString told;
    } cases[] = {
        {"absolute, millimetres", "G90 G21", noModes, QString()},
        {"after G91", "G91 G21", noModes,
         QStringLiteral("The job was not started: line 4 of the job (G1 X100 Y10 S400 F500): it would leave the work "
                        "area by 10.00 mm past its X+ end.")},
        {"after G20", "G90 G20", noModes,
         QStringLiteral("The job was not started: line 4 of the job (G1 X100 Y10 S400 F500): it would leave the work "
                        "area by 2140.00 mm past its X+ end.")},
        {"after G91, the program's own G90 G21", "G91 G20", ownModes, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench->getController()->handleMessage(
            QStringLiteral("[GC:G0 G54 G17 %1 G94 M5 M9 T0 F0 S0]").arg(QLatin1String(c.modes)));
        Rules::Machine machine;
        machine.device = bench.get();
        machine.settingsKnown = true;
        machine.sScale = 1000;
        machine.laserWork = true;
        machine.laserMode = Known::On;
        const Rules::Command command = ProgramMeasure::programCommand(
            Path::ProgramFile, *bench, ProgramMeasure::programOf(QStringLiteral("job.nc"), c.lines));
        EXPECT_FALSE(command.strayCharacter);
        EXPECT_TRUE(command.unreadWord.isEmpty()) << command.unreadWord.toStdString();
        EXPECT_EQ(command.highestS, std::optional<int>(400));
        const Rules::Verdict verdict = Rules::check(command, machine);
        EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        EXPECT_EQ(verdict.reason, c.told);
    }
}

// A probe in a program (a touch-off as CAM programs write it) moves at most to its target: the program is measured
// so, and goes where every move stays inside; a probe past the bed is refused for that, and a move after a probe
// along X counts from wherever the probe may have stopped. Never for offsets the machine has reported.
TEST(MachineRulesTest, AProgramsProbeIsMeasuredToItsTarget)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    bench->getController()->handleMessage(QStringLiteral("<Idle|MPos:300.000,50.000,0.000|FS:0,0>"));
    bench->getController()->handleMessage(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]"));
    const struct {
        const char* name;
        const char* lines;
        QString told;
    } cases[] = {
        {"a touch-off, then the cut",
         "G90 G21\nG38.2 Z-1 F100\nG10 L20 P1 Z0\nG0 Z5\nG0 X10 Y10\nM3 S800\nG1 Z-1 F100\nG1 X50 F300\nG0 Z5\nM5\nM30",
         QString()},
        {"a touch-off written with G92", "G38.2 Z-1 F100\nG92 Z0\nG0 Z5\nG0 X10 Y10\nM30", QString()},
        {"a probe past the bed's right end", "G90 G21\nG38.2 X500 F100",
         QStringLiteral("The job was not started: line 2 of the job (G38.2 X500 F100): it would leave the work area "
                        "by 100.00 mm past its X+ end.")},
        {"a move after a probe along X, from where the probe may have stopped", "G91\nG38.2 X-50 F100\nG0 X140",
         QStringLiteral("The job was not started: line 3 of the job (G0 X140): it would leave the work area by 40.00 "
                        "mm past its X+ end.")},
        // Where a place is not known, the reason is the true one.
        {"a move along X alone after the program homes", "$H\nG0 X10",
         QStringLiteral("The job was not started: line 2 of the job (G0 X10): where it would take the head is not "
                        "known: where the head stands before it is not known (the machine has not reported it, or a "
                        "line before it homes the machine).")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rules::Machine machine;
        machine.device = bench.get();
        machine.settingsKnown = true;
        machine.sScale = 1000;
        machine.laserWork = false;
        machine.laserMode = Known::Off;
        const Rules::Command command = ProgramMeasure::programCommand(
            Path::ProgramFile, *bench,
            ProgramMeasure::programOf(QStringLiteral("probe.nc"), QString::fromLatin1(c.lines).split(u'\n')));
        const Rules::Verdict verdict = Rules::check(command, machine);
        EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        EXPECT_EQ(verdict.reason, c.told);
    }
}

// The link is a command of the rules: opening, closing or switching it (the connect dialog, Reconnect, another device
// chosen, the connected device rewritten) resets the machine or leaves a job half sent, so it never goes while a job
// (or a frame, which the gate counts as one) is on the machine; it moves and powers nothing, so it goes on a machine
// whose settings are not known, locked or with its spindle on.
TEST(MachineRulesTest, TheLinkNeverChangesUnderAJob)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    Rules::Machine idle;
    idle.device = bench.get();
    const QString underJob =
        QStringLiteral("The connection was not changed: a job is on the machine, and a new connection resets the "
                       "machine (a closed one leaves the job half sent); wait until the job has ended, or stop it.");
    const QString underFrame =
        QStringLiteral("The connection was not changed: a frame is being traced, and a new connection resets the "
                       "machine (a closed one "
                       "leaves the frame half traced); wait until the frame is done, or stop it.");
    expectJudgedOnEachStand(
        Path::Link, idle,
        {
            {"idle", [](Rules::Machine&) {}, QString()},
            {"settings not read", [](Rules::Machine& m) { m.settingsKnown = false; }, QString()},
            {"locked", [](Rules::Machine& m) { m.locked = true; }, QString()},
            {"spindle on", [](Rules::Machine& m) { m.powered = m.spindleTurning = true; }, QString()},
            {"a job on the machine", [](Rules::Machine& m) { m.jobOnMachine = true; }, underJob},
            {"a job on a locked machine", [](Rules::Machine& m) { m.jobOnMachine = m.locked = true; }, underJob},
            {"a frame on the machine", [](Rules::Machine& m) { m.frameOnMachine = true; }, underFrame},
        });
}

// Another work mode is a command of the rules too: the job or frame on the machine was written, and is judged, for the
// mode laid out, so the mode never changes under it; it moves and powers nothing, so it goes on a machine whose
// settings are not known, locked or with its spindle on.
TEST(MachineRulesTest, TheWorkModeNeverChangesUnderAJobOrAFrame)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    Rules::Machine idle;
    idle.device = bench.get();
    const QString underJob =
        QStringLiteral("The work mode was not changed: a job is on the machine, and its lines were made for the work "
                       "mode laid out; wait until the job has ended, or stop it.");
    const QString underFrame = QStringLiteral("The work mode was not changed: a frame is being traced for the work "
                                              "mode laid out; wait until the frame is done, or stop it.");
    expectJudgedOnEachStand(
        Path::WorkMode, idle,
        {
            {"idle", [](Rules::Machine&) {}, QString()},
            {"settings not read", [](Rules::Machine& m) { m.settingsKnown = false; }, QString()},
            {"locked", [](Rules::Machine& m) { m.locked = true; }, QString()},
            {"spindle on", [](Rules::Machine& m) { m.powered = m.spindleTurning = true; }, QString()},
            {"a job on the machine", [](Rules::Machine& m) { m.jobOnMachine = true; }, underJob},
            {"a job held at a frame's end", [](Rules::Machine& m) { m.jobOnMachine = m.frameOnMachine = true; },
             underJob},
            {"a frame on the machine", [](Rules::Machine& m) { m.frameOnMachine = true; }, underFrame},
        });
}

// The line the program writes on its own to meet the work's laser mode ("$32=1" for a laser mode, "$32=0" for
// milling) does what "Active Laser" does and what a typed $32 does: the three are judged alike. None goes under a job
// or a frame, into a locked machine, or with the spindle or beam on; the switch and the meeting never turn laser mode
// on for work that mills (a typed one is met at once instead).
TEST(MachineRulesTest, TheLaserModesOwnLineIsJudgedAsTheSwitchAndTheTypedLine)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    Rules::Machine idle;
    idle.device = bench.get();
    idle.settingsKnown = true;
    idle.homing = LC_MachineSettings::Homing::On;
    idle.sScale = 1000;
    const QString underJob = QStringLiteral("a job is on the machine, and this would run between its lines; until the "
                                            "job has ended only Hold, Resume, Stop and the speed overrides reach the "
                                            "machine.");
    const QString underFrame = QStringLiteral("a frame is being traced, and this would run between its moves; until "
                                              "the frame is done only Hold, Resume and Stop reach the machine.");
    const QString lock = QStringLiteral("the machine is locked (alarm) and takes no motion until it is unlocked; "
                                        "unlock it (Unlock), or home it, first.");
    const QString powered = QStringLiteral("the spindle or laser is switched on; switch it off first.");
    const struct {
        const char* name;
        std::function<void(Rules::Machine&)> stand;
        QString why; // empty: it goes
        bool locked;
    } cases[] = {
        {"idle", [](Rules::Machine&) {}, QString(), false},
        {"a job on the machine", [](Rules::Machine& m) { m.jobOnMachine = true; }, underJob, false},
        {"a job held at its tool change, locked", [](Rules::Machine& m) { m.jobOnMachine = m.locked = true; }, underJob,
         false},
        {"a frame on the machine", [](Rules::Machine& m) { m.frameOnMachine = true; }, underFrame, false},
        {"locked", [](Rules::Machine& m) { m.locked = true; }, lock, true},
        {"the beam on", [](Rules::Machine& m) { m.powered = true; }, powered, false},
        {"the spindle reported turning", [](Rules::Machine& m) { m.spindleTurning = true; }, powered, false},
    };
    for (const bool laserWork : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (laserWork ? ", laser work" : ", milling"));
            Rules::Machine machine = idle;
            machine.laserWork = laserWork;
            machine.laserMode = laserWork ? Known::Off : Known::On;
            c.stand(machine);
            // The meeting turns it on for a laser mode, off for milling; so does the switch clicked.
            const bool on = laserWork;
            const Rules::Verdict meeting = Rules::check(RoadMeasure::laserSwitchCommand(on), machine);
            const Rules::Verdict typed = Rules::check(
                LineMeasure::consoleCommand(*bench, on ? QStringLiteral("$32=1") : QStringLiteral("$ 32 = 0")),
                machine);
            if (c.why.isEmpty()) {
                EXPECT_EQ(meeting.kind, Kind::Go) << meeting.reason.toStdString();
                EXPECT_EQ(typed.kind, Kind::Go) << typed.reason.toStdString();
                continue;
            }
            EXPECT_EQ(meeting.reason, QStringLiteral("The laser mode was not switched: ") + c.why);
            EXPECT_EQ(typed.reason, QStringLiteral("The line was not sent: ") + c.why);
            EXPECT_EQ(meeting.locked, c.locked);
            EXPECT_EQ(typed.locked, c.locked);
        }
    }
    // Laser mode turned on for milling: the switch and the meeting never do; a typed one goes, and is met at once.
    Rules::Machine milling = idle;
    milling.laserWork = false;
    milling.laserMode = Known::Off;
    EXPECT_EQ(Rules::check(RoadMeasure::laserSwitchCommand(true), milling).kind, Kind::Refuse);
    EXPECT_EQ(Rules::check(LineMeasure::consoleCommand(*bench, QStringLiteral("$32=1")), milling).kind, Kind::Go);
}

// A locked machine (alarm) takes no motion and no power: every road that moves or powers it is refused naming the
// lock, with Unlock offered, and so is its laser mode switched, by the switch or typed; homing (the lock's own way
// out), Unlock, the link, the work mode and the firmware's other "$" commands go. The firmware refuses every G-code
// line while locked (error:9): the buttons that write one (the spindle's switch-off, a work zero) are refused as the
// same line typed is.
TEST(MachineRulesTest, ALockedMachineTakesNoMotionAndNoPower)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    bench->getController()->handleMessage(QStringLiteral("<Alarm|MPos:50.000,50.000,-5.000|FS:0,0>"));
    const Rules::Machine locked = lockedMill(*bench);
    const QString lock = QStringLiteral("the machine is locked (alarm) and takes no motion until it is unlocked; "
                                        "unlock it (Unlock), or home it, first.");
    const Rules::Box inside{LaserDevice::Placement::Machine, QPointF(10, 10), QPointF(390, 290)};
    expectOnlyTheseRoadsGo(
        locked, [&inside](Path path) { return roadCommand(path, inside, 800); },
        {Path::Home, Path::Unlock, Path::Link, Path::WorkMode, Path::Zero}, lock);
    const std::initializer_list<TypedLine> typed = {
        {"G0 Z5", false}, {"g 0 z - 1", false}, {"$J=G91X5F100", false}, {"M3 S100", false},
        {"$X", true},     {"$H", true},         {"$ h", true},           {"$$", true},
        {"?", true},      {"$32=0", false},     {"$ 3 2 = 1", false},    {"$30=1000", true},
        {"$#", true},     {"$G", true},
    };
    expectTypedLines(*bench, locked, typed, lock);
    const QString gcode = QStringLiteral("the machine is locked (alarm) and reads no G-code line until it is unlocked; "
                                         "unlock it (Unlock), or home it, first.");
    expectTypedLines(*bench, locked, {{"M5", false}, {"G21", false}, {"g92 x0 y0", false}, {"G10 L20 P0 X0", false}},
                     gcode);
    // A speed kept for a spindle that is off writes nothing, and goes.
    const Rules::Verdict kept =
        Rules::check(RoadMeasure::buttonCommand(*bench, Button::numbered(ButtonKind::SpindleSpeed, 800)), locked);
    EXPECT_EQ(kept.kind, Kind::Go) << kept.reason.toStdString();
    const struct {
        MachineButton button;
        QString why;
    } buttons[] = {
        {Button::of(ButtonKind::SpindleOff), QStringLiteral("The spindle was not switched off: ") + gcode},
        {Button::zero(0, std::nullopt), QStringLiteral("The work zero was not set: ") + gcode},
    };
    for (const auto& b : buttons) {
        const Rules::Verdict verdict = Rules::check(RoadMeasure::buttonCommand(*bench, b.button), locked);
        EXPECT_EQ(verdict.kind, Kind::Refuse);
        EXPECT_TRUE(verdict.locked);
        EXPECT_EQ(verdict.reason, b.why);
    }
}

// A machine locked by a limit's alarm reads no line until it is reset, its Unlock and homing included: every road that
// writes one is refused, saying to reset it first (Reset, then Unlock or Home); the real-time bytes (its reset among
// them), switching power off, a speed kept for the spindle, the link and the work mode go.
TEST(MachineRulesTest, ALockWaitingForItsResetTakesNoLineAtAll)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    Rules::Machine locked = lockedMill(*bench);
    locked.resetFirst = true;
    const QString reset = QStringLiteral("the machine stopped at a limit and takes nothing until it is reset; reset it "
                                         "(Reset), then unlock or home it.");
    const Rules::Box inside{LaserDevice::Placement::Machine, QPointF(10, 10), QPointF(390, 290)};
    expectOnlyTheseRoadsGo(
        locked,
        [&inside](Path path) {
            return Rules::Command{path, inside, 800, true};
        },
        {Path::Link, Path::WorkMode}, reset);
    // The spindle's switch-off writes its M5, which the firmware would not read: the alarm stopped the spindle.
    const Rules::Verdict off =
        Rules::check(RoadMeasure::buttonCommand(*bench, Button::of(ButtonKind::SpindleOff)), locked);
    EXPECT_EQ(off.kind, Kind::Refuse);
    EXPECT_EQ(off.reason, QStringLiteral("The spindle was not switched off: ") + reset);
    // A speed kept for a spindle that is off writes no line: it goes, as it does on a plain lock.
    const Rules::Command kept = Rules::Command::of(Path::SpindleSpeed);
    EXPECT_EQ(Rules::check(kept, locked).kind, Kind::Go) << Rules::check(kept, locked).reason.toStdString();
    expectTypedLines(
        *bench, locked,
        {{"$X", false}, {"$H", false}, {"$$", false}, {"G0 Z5", false}, {"?", true}, {"\x18", true}, {"!", true}},
        reset);
}

// Homing drives every axis at its seek rate wherever the tool stands: never with the spindle or beam on, as the lines
// given leave it or as the machine reports it turning (its status report's speed). A mill's spindle is never started
// with the tool's tip below the stock's top, by the switch or typed: a cutter started under load breaks or throws the
// work; above it, turning already (a new speed), or on a laser it goes.
TEST(MachineRulesTest, HomingAndTheSpindleAreJudgedAsTheMachineStands)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    Rules::Machine mill;
    mill.device = bench.get();
    mill.settingsKnown = true;
    mill.laserWork = false;
    mill.laserMode = Known::Off;
    mill.homing = LC_MachineSettings::Homing::On;
    mill.sScale = 24000;
    const QString turning = QStringLiteral("the spindle or laser is switched on; switch it off first.");
    const QString inStock = QStringLiteral("the tool's tip stands at Z%1, below the stock's top (Z0), and a cutter "
                                           "started in the stock breaks or throws the work; lift it first.");
    Rules::Command start = Rules::Command::of(Path::Spindle);
    start.powers = true;
    start.highestS = 1000;
    // The button as the line it writes ($H).
    const Rules::Command home = RoadMeasure::buttonCommand(*bench, MachineButton::of(MachineButton::Kind::Home));
    const struct {
        const char* name;
        Rules::Command command;
        bool laserWork;
        bool powered;  // as the lines given leave it
        bool reported; // the status report's speed above 0
        std::optional<double> tip;
        QString told;
    } cases[] = {
        {"Home, spindle off", home, false, false, false, 5.0, QString()},
        {"Home, spindle on", home, false, true, false, 5.0, QStringLiteral("The machine was not homed: ") + turning},
        {"Home, spindle reported turning", home, false, false, true, 5.0,
         QStringLiteral("The machine was not homed: ") + turning},
        {"typed $H, spindle reported turning", LineMeasure::consoleCommand(*bench, QStringLiteral("$H")), false, false,
         true, 5.0, QStringLiteral("The line was not sent: ") + turning},
        {"typed $ h, laser on", LineMeasure::consoleCommand(*bench, QStringLiteral("$ h")), true, true, false, 5.0,
         QStringLiteral("The line was not sent: ") + turning},
        {"spindle started, tip in the stock", start, false, false, false, -0.5,
         QStringLiteral("The spindle was not started: ") + inStock.arg(-0.5, 0, 'f', 2)},
        {"spindle started, tip on the top", start, false, false, false, 0.0, QString()},
        {"spindle started, tip above", start, false, false, false, 2.0, QString()},
        {"spindle turning, new speed", start, false, true, true, -0.5, QString()},
        // Behind a plunge still running, whose M5 waits for it: the machine still reports the spindle turning.
        {"typed M3 behind a queued plunge and M5", LineMeasure::consoleCommand(*bench, QStringLiteral("M3 S1000")),
         false, false, true, -0.3, QStringLiteral("The line was not sent: ") + inStock.arg(-0.3, 0, 'f', 2)},
        {"the spindle switched on behind a queued plunge and M5", start, false, false, true, -0.3,
         QStringLiteral("The spindle was not started: ") + inStock.arg(-0.3, 0, 'f', 2)},
        {"beam switched on, head low", start, true, false, false, -0.5, QString()},
        {"typed M3, tip in the stock", LineMeasure::consoleCommand(*bench, QStringLiteral("M3 S1000")), false, false,
         false, -0.5, QStringLiteral("The line was not sent: ") + inStock.arg(-0.5, 0, 'f', 2)},
        {"typed m 4 s 1000 g0 z5, tip in the stock",
         LineMeasure::consoleCommand(*bench, QStringLiteral("m 4 s 1000 g0 z5")), false, false, false, -0.5,
         QStringLiteral("The line was not sent: ") + inStock.arg(-0.5, 0, 'f', 2)},
        {"typed M5, tip in the stock", LineMeasure::consoleCommand(*bench, QStringLiteral("M5")), false, false, false,
         -0.5, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rules::Machine machine = mill;
        machine.laserWork = c.laserWork;
        machine.laserMode = c.laserWork ? Known::On : Known::Off;
        machine.powered = c.powered;
        machine.spindleTurning = c.reported;
        machine.tipWorkZ = c.tip;
        const Rules::Verdict verdict = Rules::check(c.command, machine);
        EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        EXPECT_EQ(verdict.reason, c.told);
    }
}

// The spindle's switch refused while a job is on the machine says what the user asked of the spindle as it stands:
// clicked while it turns (by the job's lines, or reported turning, which the switch never showed) it was not switched
// off, however the switch stood; clicked while it stands still, it was not started; a new speed was not given.
TEST(MachineRulesTest, ARefusedSpindleSwitchSaysWhatTheUserAskedOfIt)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    Rules::Machine underJob;
    underJob.device = bench.get();
    underJob.settingsKnown = true;
    underJob.laserWork = false;
    underJob.jobOnMachine = true;
    const QString why = QStringLiteral("a job is on the machine, and this would run between its lines; until the job "
                                       "has ended only Hold, Resume, Stop and the speed overrides reach the machine.");
    Rules::Command on = Rules::Command::of(Path::Spindle);
    on.powers = true;
    Rules::Command off = Rules::Command::of(Path::Spindle);
    off.switchesOff = true;
    Rules::Command speed = Rules::Command::of(Path::SpindleSpeed);
    speed.highestS = 8000;
    const struct {
        const char* name;
        Rules::Command command;
        bool powered;  // as the lines given leave it
        bool reported; // the status report's speed above 0
        const char* told;
    } cases[] = {
        {"switched on, the job's spindle turning", on, true, false, "The spindle was not switched off: "},
        // Still turning only until a queued M5 runs: the lines given leave it off, so the click starts it.
        {"switched on, reported turning behind a queued M5", on, false, true, "The spindle was not started: "},
        {"switched on, standing still", on, false, false, "The spindle was not started: "},
        {"switched off, turning", off, true, true, "The spindle was not switched off: "},
        {"switched off, standing still", off, false, false, "The spindle was not switched off: "},
        {"a new speed, turning", speed, true, true, "The spindle speed was not changed: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rules::Machine machine = underJob;
        machine.powered = c.powered;
        machine.spindleTurning = c.reported;
        const Rules::Verdict verdict = Rules::check(c.command, machine);
        EXPECT_EQ(verdict.kind, Kind::Refuse);
        EXPECT_EQ(verdict.reason.toStdString(), (QLatin1String(c.told) + why).toStdString());
    }
}

// Every button of a GRBL machine is measured by the lines its controller writes for it, and judged as the same lines
// typed one after another in that state: the verdict is the typed lines' (the road's own words apart), and the lines
// are those the machine is written. On a mill whose stock's top is machine Z-10: the speed slider after S0 with the tip
// in the stock is refused and the spindle stands, as "S24000" typed is, while S0 and a new speed of a spindle turning
// go; the switch, homing, the jog keys, the go-to and the move to the origin (each rising first), the probes (back to
// where they started), focus, the zero, the tool and the laser switch are judged as their lines typed.
TEST(MachineRulesTest, EveryButtonIsJudgedAsTheLinesItWritesTyped)
{
    const QString inStock = QStringLiteral("the tool's tip stands at Z%1, below the stock's top (Z0), and a cutter "
                                           "started in the stock breaks or throws the work; lift it first.");
    const QString turning = QStringLiteral("the spindle or laser is switched on; switch it off first.");
    const QString lock = QStringLiteral("the machine is locked (alarm) and takes no motion until it is unlocked; "
                                        "unlock it (Unlock), or home it, first.");
    // The machine as the row finds it.
    struct Stand {
        double x = 50;
        double headZ = 0; // machine Z; the stock's top is machine Z-10
        const char* modes = "M5";
        bool switchOn = false; // the page's spindle switch shows it on
        bool laserWork = false;
        bool locked = false;
        bool homes = true;
        const char* g54 = "[G54:0.000,0.000,-10.000]";
    };
    const struct {
        const char* name;
        Stand stand;
        Button button;
        QStringList lines;
        QString told; // empty: it goes
    } cases[] = {
        {"the speed slider after S0, the tip in the stock",
         {50, -10.3, "M3 S0", true},
         Button::numbered(ButtonKind::SpindleSpeed, 24000),
         {"S24000"},
         QStringLiteral("The spindle speed was not changed: ") + inStock.arg(-0.3, 0, 'f', 2)},
        {"the speed slider to S0, the tip in the stock",
         {50, -10.3, "M3 S12000", true},
         Button::numbered(ButtonKind::SpindleSpeed, 0),
         {"S0"},
         QString()},
        {"the speed slider while the spindle turns in the stock",
         {50, -10.3, "M3 S12000", true},
         Button::numbered(ButtonKind::SpindleSpeed, 24000),
         {"S24000"},
         QString()},
        {"the speed slider with the spindle switched off: kept, nothing written",
         {50, -10.3},
         Button::numbered(ButtonKind::SpindleSpeed, 24000),
         {},
         QString()},
        {"the speed slider above the machine's scale",
         {50, 0, "M3 S12000", true},
         Button::numbered(ButtonKind::SpindleSpeed, 30000),
         {"S30000"},
         QStringLiteral("The spindle speed was not changed: S30000 is above the highest S the machine takes, S24000 "
                        "($30).")},
        {"the spindle switched on, the tip in the stock",
         {50, -10.5},
         Button::of(ButtonKind::SpindleOn),
         {"M3 S12000"},
         QStringLiteral("The spindle was not started: ") + inStock.arg(-0.5, 0, 'f', 2)},
        {"the spindle switched on above the stock", {50, -4}, Button::of(ButtonKind::SpindleOn), {"M3 S12000"}, {}},
        {"Home with the spindle turning",
         {50, 0, "M3 S12000", true},
         Button::of(ButtonKind::Home),
         {"$H"},
         QStringLiteral("The machine was not homed: ") + turning},
        {"Home where the machine does not home",
         {50, 0, "M5", false, false, false, false},
         Button::of(ButtonKind::Home),
         {"$H"},
         QStringLiteral("The machine was not homed: homing is off in the machine's settings ($22=0).")},
        {"Home, the machine locked",
         {50, 0, "M5", false, false, true},
         Button::of(ButtonKind::Home),
         {"$H"},
         QString()},
        {"Unlock, the machine locked",
         {50, 0, "M5", false, false, true},
         Button::of(ButtonKind::Unlock),
         {"$X"},
         QString()},
        {"a jog X+ with a stopped cutter in the stock",
         {50, -10.2},
         Button::step(ButtonKind::Jog, 'X', true),
         {"$J=G21G91X10Y0F6000"},
         QStringLiteral("The head was not moved: the spindle is stopped, and a move in X or Y would drag the tool "
                        "through the stock: its tip stands at Z-0.20, below the stock's top (Z0); raise it first.")},
        {"a jog X+ with the spindle turning in the stock",
         {50, -10.2, "M3 S12000", true},
         Button::step(ButtonKind::Jog, 'X', true),
         {"$J=G21G91X10Y0F6000"},
         QString()},
        {"a jog Z- into the stock, the spindle stopped",
         {50, -4},
         Button::step(ButtonKind::Jog, 'Z', false),
         {"$J=G21G91Z-10F6000"},
         QStringLiteral(
             "The head was not moved: the spindle is stopped, and the move would take the tool into the "
             "stock: its tip would go down to Z-4.00, below the stock's top (Z0); start the spindle first.")},
        {"a jog, the machine locked",
         {50, 0, "M5", false, false, true},
         Button::step(ButtonKind::Jog, 'Y', true),
         {"$J=G21G91X0Y10F6000"},
         QStringLiteral("The head was not moved: ") + lock},
        {"the go-to from in the stock: up to the travel height first",
         {50, -10.2},
         Button::goTo(QPointF(50, 60)),
         {"G21G54G90G0Z5.000", "G21G53G90G1X50.000000Y60.000000F6000S0"},
         QString()},
        {"the move to a work origin past the bed",
         {50, 0, "M5", false, false, false, true, "[G54:450.000,50.000,-10.000]"},
         Button::origin(0),
         {"G21G54G90G0Z5.000", "G21G54G90G1X0.000000Y0.000000F6000S0"},
         QStringLiteral("The head was not moved: it would leave the work area by 50.00 mm past its X+ end.")},
        {"a probe X+ near the bed's X+ end",
         {395, 0},
         Button::step(ButtonKind::Probe, 'X', true),
         {"G21G91G38.2X10Y0F120", "G21G53G1X395.000Y50.000F6000S0", "G21G53G1Z0.000F6000S0", "G90G21"},
         QStringLiteral("The probe was not started: it would leave the work area by 5.00 mm past its X+ end.")},
        {"a probe X- near the bed's X+ end: back where it started",
         {395, 0},
         Button::step(ButtonKind::Probe, 'X', false),
         {"G21G91G38.2X-10Y0F120", "G21G53G1X395.000Y50.000F6000S0", "G21G53G1Z0.000F6000S0", "G90G21"},
         QString()},
        {"focus with the spindle turning",
         {50, 0, "M3 S12000", true},
         Button::of(ButtonKind::Focus),
         {"G21G38.2Z-85F300", "G92Z-4.5", "G0Z0", "G90G21"},
         QStringLiteral("The focus was not started: ") + turning},
        {"focus with the spindle stopped",
         {50, 0},
         Button::of(ButtonKind::Focus),
         {"G21G38.2Z-85F300", "G92Z-4.5", "G0Z0", "G90G21"},
         QString()},
        {"the work zero of X and Y", {}, Button::zero(0, std::nullopt), {"G92X0Y0"}, QString()},
        {"the tool change", {}, Button::numbered(ButtonKind::ChangeTool, 2), {"T2"}, QString()},
        {"the laser switch with the beam on",
         {50, 0, "M4 S100", false, true},
         Button::laser(ButtonKind::LaserSwitch, true),
         {"$32=1"},
         QStringLiteral("The laser mode was not switched: ") + turning},
    };
    JobSettingsScope scope;
    LC_Stock::setSafeHeight(5.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LC_Device::setProcessType(c.stand.laserWork ? RS2::ProcessLaser : RS2::ProcessCNC);
        const std::unique_ptr<LaserDevice> bench = rulesBench();
        Controller* controller = bench->getController();
        reportOffsets(*bench, -10.0);
        controller->handleMessage(QLatin1String(c.stand.g54));
        controller->handleMessage(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 %1 M9 T0 F0]").arg(c.stand.modes));
        controller->handleMessage(
            QStringLiteral("<Idle|MPos:%1,50.000,%2|FS:0,0>").arg(c.stand.x, 0, 'f', 3).arg(c.stand.headZ, 0, 'f', 3));
        if (c.stand.switchOn)
            controller->onCmdSpindleOn(testPass());
        Rules::Machine machine;
        machine.device = bench.get();
        machine.settingsKnown = true;
        machine.laserWork = c.stand.laserWork;
        machine.laserMode = c.stand.laserWork ? Known::On : Known::Off;
        machine.homing = c.stand.homes ? LC_MachineSettings::Homing::On : LC_MachineSettings::Homing::Off;
        machine.sScale = 24000;
        machine.machineSScale = 24000;
        machine.locked = c.stand.locked;

        // The lines the machine is written are the button's measure.
        ASSERT_EQ(bench->buttonLines(c.button).value_or(QStringList{QStringLiteral("(no lines)")}), c.lines);
        const MachineModalState planned = LineMeasure::plannedState(*bench);
        Rules::Machine before = machine;
        before.powered = planned.powered();
        if (const double tip = planned.workZOf(planned.position()[2]); std::isfinite(tip))
            before.tipWorkZ = tip;
        const Rules::Verdict pressed = Rules::check(RoadMeasure::buttonCommand(*bench, c.button), before);
        EXPECT_EQ(pressed.reason, c.told);
        EXPECT_EQ(pressed.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse);

        // The same lines typed one after another, each where the lines before it leave the machine.
        MachineModalState state = planned;
        QString typed;
        for (const QString& line : c.lines) {
            Rules::Machine now = machine;
            now.powered = state.powered();
            if (const double tip = state.workZOf(state.position()[2]); std::isfinite(tip))
                now.tipWorkZ = tip;
            const Rules::Verdict verdict = Rules::check(LineMeasure::lineCommand(state, line), now);
            if (verdict.kind != Kind::Go) {
                typed = verdict.reason;
                break;
            }
        }
        const auto why = [](const QString& reason) { return reason.section(QStringLiteral(": "), 1); };
        EXPECT_EQ(why(typed), why(c.told)) << "typed: " << typed.toStdString();
    }
}

// A typed settings line is read as the firmware reads it and judged as the switch that does the same: laser mode
// ($32, spaced or not) is switched only with the spindle or beam off (typed on while milling, the program meets it
// as it meets a machine found so); the S scale and least speed ($30, $31) change what the power does and wait for it
// to be off; the reports stay in millimetres ($13).
TEST(MachineRulesTest, ASettingsLineIsJudgedAsTheSwitchThatDoesTheSame)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    const QString powered = QStringLiteral("The line was not sent: the spindle or laser is switched on; switch it off "
                                           "first.");
    const QString inches = QStringLiteral("The line was not sent: the program reads the machine's positions in "
                                          "millimetres ($13=0), and reported in inches every position would be read "
                                          "wrong.");
    const struct {
        const char* line;
        bool laserWork;
        bool on; // the spindle or beam, as "$G" reports it
        QString told;
    } cases[] = {
        {"$ 32 = 0", true, true, powered},      {"$32=0", true, true, powered},
        {"$ 32 = 0", true, false, QString()},   {"$32=1", true, false, QString()},
        {"$32=1", false, true, powered},        {"$ 32 = 1", false, true, powered},
        {"$ 3 2 = 1", false, false, QString()}, {"$32=0", false, false, QString()},
        {"$30=1000", false, true, powered},     {"$31 = 100", true, true, powered},
        {"$30=1000", false, false, QString()},  {"$13=1", false, false, inches},
        {"$13=0", true, false, QString()},      {"$110=5000", false, true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << (c.laserWork ? ", laser" : ", mill")
                                        << (c.on ? ", power on" : ", power off"));
        bench->getController()->handleMessage(
            QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 %1 M9 T0 F0]").arg(c.on ? "M3 S100" : "M5 S0"));
        Rules::Machine machine;
        machine.device = bench.get();
        machine.settingsKnown = true;
        machine.sScale = 1000;
        machine.laserWork = c.laserWork;
        machine.laserMode = c.laserWork ? Known::On : Known::Off;
        machine.powered = LineMeasure::plannedState(*bench).powered();
        const Rules::Verdict verdict =
            Rules::check(LineMeasure::consoleCommand(*bench, QString::fromUtf8(c.line)), machine);
        EXPECT_EQ(verdict.kind, c.told.isEmpty() ? Kind::Go : Kind::Refuse) << verdict.reason.toStdString();
        EXPECT_EQ(verdict.reason, c.told);
    }
}

// A program's line is judged exactly as the same line typed, in the state the program's lines before it leave (and the
// mode's start lines, which run first), as the firmware runs it from a reset (no feed rate) or from the feed the lines
// given before left: on a mill whose tip stands at Z-0.50 in the stock, a first M3 there, a laser mode switched ($32=0)
// or homing ($H) after the program's own M3, a probe with the spindle on, a spindle at S0 turned on by an S word,
// homing where the machine does not home, the reports switched to inches, a feed move without a feed rate, a word the
// firmware has not (G43, G64, an O word), an A word without a rotary axis and a move past the work area are refused
// naming the line (the mode's start lines too); a startup line that moves is refused as typed. Lifted first, with the
// spindle stopped or a feed given, they go; so does a touch-off that only probes. The program's own offsets (G49, G10
// L20, G92, G43.1) are its own, never a new offset under the job it starts: they go, and every later line is measured
// by them (its box, the tip's depth). Each refusal is the one the same line typed gets in that state.
TEST(MachineRulesTest, AProgramsLineIsJudgedAsTheSameLineTyped)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, 0.0);
    bench->getController()->handleMessage(QStringLiteral("<Idle|MPos:50.000,50.000,-0.500|FS:0,0>"));
    const QString inStock = QStringLiteral("the tool's tip stands at Z-0.50, below the stock's top (Z0), and a cutter "
                                           "started in the stock breaks or throws the work; lift it first");
    const QString turning = QStringLiteral("the spindle or laser is switched on; switch it off first");
    const QString homingOff = QStringLiteral("homing is off in the machine's settings ($22=0)");
    const QString inches = QStringLiteral("the program reads the machine's positions in millimetres ($13=0), and "
                                          "reported in inches every position would be read wrong");
    const QString startup = QStringLiteral("a startup line ($N) that moves the machine or switches on its power runs "
                                           "again at every reset, from wherever the head then stands; keep only modes "
                                           "there (such as G21 G90 G54)");
    const QString noFeed =
        QStringLiteral("it feeds, and no feed rate is in force (after a reset the machine holds none "
                       "until a line gives one): the machine would refuse it (error:22); give it an "
                       "F word, or give one on a line before it");
    const QString inverseTime = QStringLiteral("it feeds in inverse time (G93) without an F word of its own, which "
                                               "every such move needs: the machine would refuse it (error:22)");
    const auto unread = [](const char* word) {
        return QStringLiteral("%1 is a word this program cannot measure, so it cannot check where it would take the "
                              "machine")
            .arg(QLatin1String(word));
    };
    const auto past = [](const char* side) {
        return QStringLiteral("it would leave the work area by %1").arg(QLatin1String(side));
    };
    const QString noRotary = QStringLiteral("the machine has no rotary axis (A): the rotary is off in the device's "
                                            "settings and the machine reports no A axis");
    const auto inStockAt = [](const char* z) {
        return QStringLiteral("the tool's tip stands at Z%1, below the stock's top (Z0), and a cutter started in the "
                              "stock breaks or throws the work; lift it first")
            .arg(QLatin1String(z));
    };
    using Part = Rules::Command::ProgramLine::Part;
    const struct {
        const char* name;
        const char* spindle; // as "$G" reports it before the job
        const char* start;   // the mode's start lines
        const char* lines;   // the job's
        bool homes = true;   // $22
        int refused = 0;     // the line refused, counted from 1 in its part; 0: it goes
        Part part = Part::Job;
        QString why;             // what the same line typed is told
        const char* feed = "F0"; // as "$G" reports it: F0 after a reset
    } cases[] = {
        {"a first M3 in the stock", "M5", "", "M3 S1000\nG0 Z5\nG1 X60 F300", true, 1, Part::Job, inStock},
        {"lifted before the M3", "M5", "", "G0 Z5\nM3 S1000\nG1 Z-1 F100\nG1 X60 F300\nG0 Z5\nM5", true},
        {"a first M3 in the stock among the start lines", "M5", "G21\nM3 S1000", "G0 Z5\nG1 X60 F300", true, 2,
         Part::StartLines, inStock},
        {"$32=0 after M3", "M5", "", "G0 Z5\nM3 S1000\n$32=0\nG1 X60 F300", true, 3, Part::Job, turning},
        {"$32=0 after M3 and M5", "M5", "", "G0 Z5\nM3 S1000\nM5\n$32=0\nG1 X60 F300", true},
        {"$H with the spindle on", "M5", "", "G0 Z5\nM3 S1000\n$H", true, 3, Part::Job, turning},
        {"$ h with the spindle stopped", "M5", "", "G0 Z5\n$ h", true},
        {"$H where the machine does not home", "M5", "", "G0 Z5\n$H", false, 2, Part::Job, homingOff},
        {"a probe with the spindle on", "M5", "", "G0 Z5\nM3 S1000\nG38.2 Z-5 F100", true, 3, Part::Job, turning},
        {"an S word turns a spindle at S0 on in the stock", "M3", "", "S1000\nG0 Z5", true, 1, Part::Job, inStock},
        {"the reports in inches", "M5", "", "G0 Z5\n$13=1", true, 2, Part::Job, inches},
        {"a touch-off alone", "M5", "", "G0 Z2\nG38.2 Z-5 F100\nG0 Z2", true},
        // The program runs in what the start lines leave.
        {"a probe with the spindle the start lines started", "M5", "G0 Z5\nM3 S1000", "G38.2 Z-5 F100", true, 1,
         Part::Job, turning},
        // The feed rate as the firmware holds it: none after a reset until a line gives one; a feed typed before the
        // program stays in force; inverse time needs an F on every feed move.
        {"a feed move after a reset, no F before it", "M5", "", "G0 Z5\nG0 X60\nG1 X70\nG1 X80 F300", true, 3,
         Part::Job, noFeed},
        {"an F of its own before the feed moves", "M5", "", "G0 Z5\nF300\nG1 X70\nG1 X80", true},
        {"an F among the start lines", "M5", "F300", "G0 Z5\nG1 X70", true},
        {"a feed typed before the program", "M5", "", "G0 Z5\nG1 X70", true, 0, Part::Job, QString(), "F300"},
        {"a probe without F", "M5", "", "G0 Z2\nG38.2 Z-5", true, 2, Part::Job, noFeed},
        {"inverse time, a move without F", "M5", "", "G0 Z5\nG93 G1 X60 F2\nG1 X70", true, 3, Part::Job, inverseTime,
         "F300"},
        // The words the firmware has not, and the moves it cannot make, named by their line.
        {"a tool length by G43", "M5", "", "G0 Z5\nG43 H1\nG0 X60", true, 2, Part::Job, unread("G43")},
        {"a path mode by G64", "M5", "", "G0 Z5\nG64\nG0 X60", true, 2, Part::Job, unread("G64")},
        {"a program number's O word", "M5", "", "G0 Z5\nO1000\nG0 X60", true, 2, Part::Job, unread("O1000")},
        {"an A word without a rotary axis", "M5", "", "G0 Z5\nG0 X60 A90", true, 2, Part::Job, noRotary},
        {"a move past the work area", "M5", "", "G0 Z5\nG0 X60\nG0 X450\nG0 X420", true, 3, Part::Job,
         past("50.00 mm past its X+ end")},
        // Homing with the spindle on is refused for that, before what its homing leaves unknown.
        {"$H with the spindle on, a move after it", "M5", "", "G0 Z5\nM3 S1000\n$H\nG0 X60", true, 3, Part::Job,
         turning},
        // The program's own offsets are the job's, measured for every line after them.
        {"G49 with the tool length already 0", "M5", "", "G49\nG0 Z5\nG0 X60 Y60", true},
        {"G10 L20 moves the work zero to the head", "M5", "", "G0 Z5\nG10 L20 P1 X0 Y0\nG0 X340 Y10", true},
        {"a move past the work area from G10 L20's zero", "M5", "", "G0 Z5\nG10 L20 P1 X0 Y0\nG0 X360 Y10", true, 3,
         Part::Job, past("10.00 mm past its X+ end")},
        {"a move past the work area from G92's zero", "M5", "", "G0 Z5\nG92 X0 Y0\nG0 X360 Y10", true, 3, Part::Job,
         past("10.00 mm past its X+ end")},
        {"G10 L20 puts the stock's top below the tip", "M5", "", "G10 L20 P1 Z1\nM3 S1000", true},
        {"G10 L20 puts the stock's top above the tip", "M5", "", "G10 L20 P1 Z-1\nM3 S1000", true, 2, Part::Job,
         inStockAt("-1.00")},
        {"a tool length lifts the tip above the stock, G49 takes it off", "M5", "",
         "G43.1 Z-1\nM3 S1000\nM5\nG49\nM3 S1000", true, 5, Part::Job, inStock},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench->getController()->handleMessage(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 %1 M9 T0 %2 S0]")
                                                  .arg(QLatin1String(c.spindle), QLatin1String(c.feed)));
        Rules::Machine mill;
        mill.device = bench.get();
        // As the gate judges a job whose lines begin: its own job is starting, no job it would run between.
        mill.jobOnMachine = true;
        mill.settingsKnown = true;
        mill.laserWork = false;
        mill.laserMode = Known::Off;
        mill.homing = c.homes ? LC_MachineSettings::Homing::On : LC_MachineSettings::Homing::Off;
        mill.sScale = 24000;
        const MachineModalState planned = LineMeasure::plannedState(*bench);
        mill.powered = planned.powered();
        mill.tipWorkZ = planned.workZOf(planned.position()[2]);
        const QStringList lines = QString::fromLatin1(c.lines).split(u'\n');
        const Rules::Command job = ProgramMeasure::programWithScripts(
            Path::ProgramFile, *bench, ProgramMeasure::programOf(QStringLiteral("job.nc"), lines),
            QLatin1String(c.start), QString());
        const Rules::Verdict verdict = Rules::check(job, mill);
        if (c.refused == 0) {
            EXPECT_EQ(verdict.kind, Kind::Go) << verdict.reason.toStdString();
            continue;
        }
        // The same line typed, once the lines before it are given.
        const QStringList part = c.part == Part::Job ? lines : QString::fromLatin1(c.start).split(u'\n');
        MachineModalState state = planned;
        if (c.part == Part::Job) {
            for (const QString& start : QString::fromLatin1(c.start).split(u'\n'))
                state.apply(start);
        }
        for (int at = 0; at + 1 < c.refused; ++at)
            state.apply(part.at(at));
        Rules::Machine typedIn = mill;
        typedIn.jobOnMachine = false;
        typedIn.powered = state.powered();
        typedIn.tipWorkZ = state.workZOf(state.position()[2]);
        const QString line = part.at(c.refused - 1);
        const Rules::Verdict typed = Rules::check(LineMeasure::lineCommand(state, line), typedIn);
        EXPECT_EQ(typed.reason, QStringLiteral("The line was not sent: %1.").arg(c.why));
        const QString where = c.part == Part::Job ? QStringLiteral("line %1 of the job (%2)")
                                                  : QStringLiteral("line %1 of the mode's start lines (%2)");
        EXPECT_EQ(verdict.kind, Kind::Refuse);
        EXPECT_EQ(verdict.reason,
                  QStringLiteral("The job was not started: %1: %2.")
                      .arg(where.arg(c.refused).arg(MachineLine::of(line)), c.why));
    }

    // A startup line that moves is refused in a program as typed.
    Rules::Machine mill;
    mill.device = bench.get();
    mill.settingsKnown = true;
    mill.laserWork = false;
    mill.laserMode = Known::Off;
    mill.sScale = 24000;
    mill.tipWorkZ = 5.0;
    const Rules::Command stores =
        ProgramMeasure::programCommand(Path::ProgramFile, *bench,
                                       ProgramMeasure::programOf(QStringLiteral("job.nc"),
                                                                 {QStringLiteral("G0 Z5"), QStringLiteral("$N0=G0 X10"),
                                                                  QStringLiteral("G1 X60 F300")}));
    EXPECT_EQ(Rules::check(stores, mill).reason,
              QStringLiteral("The job was not started: line 2 of the job ($N0=G0 X10): %1.").arg(startup));
    EXPECT_EQ(Rules::check(LineMeasure::consoleCommand(*bench, QStringLiteral("$N0=G0 X10")), mill).reason,
              QStringLiteral("The line was not sent: %1.").arg(startup));
}
