// The machine rules on their own: the laser mode both ways, the S scale the machine reports, the frame's beam, what
// each road is bound by (walked over the list of roads), and what a console line or a jog key would do.
#include <QRectF>
#include <QSerialPortInfo>
#include <QString>
#include <gtest/gtest.h>

#include "controller.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_jobplacement.h"
#include "lc_machinesettings.h"
#include "machinerules.h"

namespace {
using Rules = MachineRules;
using Path = MachineRules::Path;
using Step = MachineRules::LaserModeStep;
using Known = LC_MachineSettings::LaserMode;
using OnChoice = LaserDeviceSettings::LaserModeChoice;
using OffChoice = LaserDeviceSettings::LaserModeOffChoice;
using Kind = MachineRules::Verdict::Kind;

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
    device->initController(LaserDef::GRBL, QSerialPortInfo(), nullptr);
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
        bool laserMode; // work that must meet the machine's laser mode
        bool homing;    // refused on a machine that does not home
        bool powerOff;  // refused while the spindle or beam is on
    };
    const auto bindsOf = [](Path path) -> Binds {
        switch (path) {
        case Path::DesignJob:
        case Path::ProgramFile:
        case Path::VisualizerProgram:
        case Path::AlignmentJob:
        case Path::VendorJob:
            return {true, false, false};
        case Path::Spindle:
        case Path::ConsoleLine:
            return {true, false, false}; // when they switch the power on
        case Path::Home:
            return {false, true, false};
        case Path::Focus:
        case Path::Probe:
        case Path::ToolChange:
        case Path::LaserToggle:
            return {false, false, true};
        default:
            return {false, false, false};
        }
    };
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    Rules::Machine fine;
    fine.device = bench.get();
    fine.laserWork = false;
    fine.laserMode = Known::Off;
    fine.homing = LC_MachineSettings::Homing::On;
    fine.sScale = 1000;
    const Rules::Box inside{LaserDevice::Placement::Machine, QPointF(10, 10), QPointF(390, 290)};
    const Rules::Box past{LaserDevice::Placement::Machine, QPointF(10, 10), QPointF(420, 290)};
    for (const Path path : Rules::kPaths) {
        SCOPED_TRACE(Rules::nameOf(path));
        const Binds binds = bindsOf(path);
        Rules::Command command{path, inside, 800, true};
        const Rules::Verdict go = Rules::check(command, fine);
        EXPECT_EQ(go.kind, Kind::Go);
        // Only a command let go gets the pass the operations that move or power take.
        EXPECT_TRUE(go.pass.has_value());

        // The spindle or beam switched on: whatever touches the material, the tool or the power's meaning waits.
        Rules::Machine powered = fine;
        powered.powered = true;
        const Rules::Verdict touch = Rules::check(command, powered);
        EXPECT_EQ(touch.kind, binds.powerOff ? Kind::Refuse : Kind::Go);
        EXPECT_EQ(touch.pass.has_value(), !binds.powerOff);
        if (binds.powerOff)
            EXPECT_TRUE(
                touch.reason.endsWith(QLatin1String("the spindle or laser is switched on; switch it off first.")))
                << touch.reason.toStdString();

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
        EXPECT_EQ(Rules::check({path}, smallNoHoming).kind, binds.homing ? Kind::Refuse : Kind::Go);
    }
}

// The spindle switched off and a console line that powers nothing need no laser mode; switched on they do.
TEST(MachineRulesTest, OnlyPowerSwitchedOnMeetsTheLaserMode)
{
    Rules::Machine milling;
    milling.laserWork = false;
    milling.laserMode = Known::On;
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
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.laserWork ? "laser work, " : "milling, ") << (c.on ? "on" : "off"));
        Rules::Machine machine;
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
        const Rules::Command command = Rules::consoleCommand(*bench, QLatin1String(c.line));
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
        const Rules::Command blind = Rules::consoleCommand(*unreported, QLatin1String(c.line));
        EXPECT_EQ(blind.placeUnknown, c.unknownWithoutOffsets);
        if (c.unknownWithoutOffsets) {
            const Rules::Verdict verdict = Rules::check(blind, Rules::Machine{unreported.get()});
            EXPECT_EQ(verdict.kind, Kind::Refuse);
            EXPECT_TRUE(verdict.reason.contains(QLatin1String("the machine has not reported its offsets ($#)")))
                << verdict.reason.toStdString();
        }
    }
}

// On a mill, a console line's rapid in X or Y with the tool's tip below the stock's top (work Z0) would drag the
// tool through the stock: refused and said so, from where the head stands and wherever the line takes the tip on its
// way. A feed move is a cut and goes; a jog goes at its feed; a rapid from above the top goes; a laser has no stock
// to drag through.
TEST(MachineRulesTest, AMillsRapidNeverDragsTheToolThroughTheStock)
{
    const std::unique_ptr<LaserDevice> bench = rulesBench();
    reportOffsets(*bench, -10.0);
    const struct {
        const char* name;
        double headZ; // machine Z; the work zero's Z is at machine -10
        const char* line;
        bool laserWork;
        std::optional<double> refusedAt;
    } cases[] = {
        {"rapid with the tip 2 mm in the stock", -12, "G0 X10", false, -2.0},
        {"rapid that rises on its way, from in the stock", -12, "G0 X10 Z5", false, -2.0},
        {"rapid that goes down into the stock", -5, "G0 X10 Y10 Z-1", false, -1.0},
        {"rapid in relative words down into the stock", -5, "G91 G0 X10 Z-6", false, -1.0},
        {"rapid to the stored position from in the stock", -12, "G28", false, -2.0},
        {"rapid above the top", -5, "G0 X10", false, std::nullopt},
        {"rapid on the top", -10, "G0 X10", false, std::nullopt},
        {"a cut in the stock", -12, "G1 X10 F100", false, std::nullopt},
        {"a rise alone, from in the stock", -12, "G0 Z5", false, std::nullopt},
        {"a jog in the stock, at its feed", -12, "$J=G91 X10 F1000", false, std::nullopt},
        {"a laser's rapid", -12, "G0 X10", true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bench->getController()->handleMessage(
            QStringLiteral("<Idle|MPos:0.000,0.000,%1|FS:0,0|WCO:0.000,0.000,-10.000>").arg(c.headZ, 0, 'f', 3));
        Rules::Machine machine;
        machine.device = bench.get();
        machine.laserWork = c.laserWork;
        machine.laserMode = c.laserWork ? Known::On : Known::Off;
        const Rules::Verdict verdict = Rules::check(Rules::consoleCommand(*bench, QLatin1String(c.line)), machine);
        if (!c.refusedAt) {
            EXPECT_EQ(verdict.kind, Kind::Go) << verdict.reason.toStdString();
            continue;
        }
        EXPECT_EQ(verdict.kind, Kind::Refuse);
        EXPECT_TRUE(verdict.reason.contains(
            QStringLiteral("a rapid move in X or Y would drag the tool through the stock: its tip goes down to Z%1, "
                           "below the stock's top (Z0)")
                .arg(*c.refusedAt, 0, 'f', 2)))
            << verdict.reason.toStdString();
    }
}

// A jog key's step and a probe step go the way the machine is told, after the device's reversal; a frame is placed as
// its job is, whatever order its corners come in; Z and A jogs have no box.
TEST(MachineRulesTest, KeysAndFramesAreMeasuredOnTheMachinesAxes)
{
    const std::unique_ptr<LaserDevice> left = rulesBench();
    const std::unique_ptr<LaserDevice> right = rulesBench(LaserDef::CURRENT_POSITION, LaserDef::FRONT_RIGHT);
    left->onCmdJogXYStepValueChanged(5);
    right->onCmdJogXYStepValueChanged(5);
    ASSERT_TRUE(right->getReverseXAxis());
    EXPECT_FALSE(Rules::jogBox(*left, 'Z', true));
    EXPECT_FALSE(Rules::jogBox(*left, 'A', true));
    EXPECT_FALSE(Rules::originBox(*left, 'Z'));

    // A probe goes its distance the way the machine is told and back; a Z probe stays above the head's point.
    left->onCmdProbeStepChanged(12);
    right->onCmdProbeStepChanged(12);
    const auto jog = &Rules::jogBox;
    const auto probe = &Rules::probeBox;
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
    EXPECT_FALSE(Rules::probeBox(*left, 'A', true));

    LC_Device::Settings job;
    job.cutOrigin = RS2::CutOriginAbsolute;
    const LC_JobPlacement::Writer gcode = LC_JobPlacement::Writer::GCode;
    const Rules::Box absolute = Rules::frameBox(LC_JobPlacement::of(job, {10, 20}, gcode), {110, 70}, {10, 20});
    EXPECT_EQ(absolute.placement, LaserDevice::Placement::FromWorkZero);
    EXPECT_EQ(absolute.low, QPointF(10, 20));
    EXPECT_EQ(absolute.high, QPointF(110, 70));
    job.enableMachineCoordinates = true;
    EXPECT_EQ(Rules::frameBox(LC_JobPlacement::of(job, {10, 20}, gcode), {110, 70}, {10, 20}).placement,
              LaserDevice::Placement::Machine);
    job.cutOrigin = RS2::CutOriginCurrent;
    const Rules::Box fromHead = Rules::frameBox(LC_JobPlacement::of(job, {10, 20}, gcode), {110, 70}, {10, 20});
    EXPECT_EQ(fromHead.placement, LaserDevice::Placement::FromHead);
    EXPECT_EQ(fromHead.low, QPointF(0, 0));
    EXPECT_EQ(fromHead.high, QPointF(100, 50));
}
