// The CNC page's frame of a program on the scripted GRBL machine: the mill rises to the stock's safe height, then
// traces the program's own box once round, measured as its Start is and traced in machine points, whatever the laser
// page's starting form; the machine rules refuse a box that would leave the work area with the side and the
// distance.
#include <QSerialPortInfo>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

#include "lc_devicetestdoor.h"
#include "controller.h"
#include "grblpeer.h"
#include "job_settings_scope.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_stock.h"
#include "machinemodel.h"
#include "machinepasstestdoor.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"
#include "ptypair.h"
#include "recordinghost.h"

namespace {
constexpr int kMillFrameWaitMs = 10000;
constexpr double kMillFrameSafeHeight = 7.5;
} // namespace

TEST(MillFrame, TracesTheProgramsBoxOnceRoundWhereItsStartWouldGo)
{
    struct Case {
        const char* name;
        LaserDef::CutOrigin laserPageForm;
        QStringList program;
        QStringList jogs;
        const char* refusal; // empty: traced
    };
    // Round the program from its first place on, not from where the head stood.
    const QStringList programJogs = {QStringLiteral("$J=G21G90Z7.500F6000"),
                                     QStringLiteral("$J=G21G53G90X0.000Y-51.400F6000"),
                                     QStringLiteral("$J=G21G53G90X118.550Y-51.400F6000"),
                                     QStringLiteral("$J=G21G53G90X118.550Y0.000F6000"),
                                     QStringLiteral("$J=G21G53G90X0.000Y0.000F6000"),
                                     QStringLiteral("$J=G21G53G90X0.000Y-51.400F6000")};
    const QStringList program = {QStringLiteral("G0 X0 Y-51.4"), QStringLiteral("G1 Z-1 F100"),
                                 QStringLiteral("G1 X118.55 Y0 F500")};
    const Case cases[] = {
        {"laser page from the head", LaserDef::CURRENT_POSITION, program, programJogs, ""},
        {"laser page absolute", LaserDef::ABSOLUTE_POSITION, program, programJogs, ""},
        {"laser page user origin", LaserDef::USER_ORIGIN, program, programJogs, ""},
        // The same program in inches, and as a relative move from its first place: the same box.
        {"inches",
         LaserDef::CURRENT_POSITION,
         {QStringLiteral("G20 G0 X0 Y-2.023622"), QStringLiteral("G1 X4.667323 Y0 F20")},
         programJogs,
         ""},
        {"relative moves",
         LaserDef::CURRENT_POSITION,
         {QStringLiteral("G0 X0 Y-51.4"), QStringLiteral("G91 G1 X118.55 Y51.4 F500")},
         programJogs,
         ""},
        // The mill's Y runs below its rear zero: a program above the zero passes its Y+ end.
        {"above the rear zero",
         LaserDef::CURRENT_POSITION,
         {QStringLiteral("G0 X0 Y0"), QStringLiteral("G1 X118.55 Y51.4 F500")},
         {},
         "The frame was not traced: line 2 of the job (G1 X118.55 Y51.4 F500): it would leave the work area by 51.40 "
         "mm past its Y+ end."},
    };
    JobSettingsScope scope;
    LC_Device::setProcessType(RS2::ProcessCNC);
    LC_Stock::setSafeHeight(kMillFrameSafeHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair pty;
        ASSERT_TRUE(pty.isReady());
        GrblPeer peer(pty.machineEnd());
        ASSERT_TRUE(peer.isOpen());
        // Where the tester's head stood: in the material, away from the program's corner.
        peer.setPosition(61.54, -41.40, -1.0, 0.0);
        // The work zero where the machine's is: the program's words are machine points.
        peer.setWorkOffset(0.0, 0.0, 0.0);
        RecordingHost host;
        const std::shared_ptr<LaserDevice> mill = MachineModel::of(MachineModel::Kind::Drumlin).makePresetDevice();
        ASSERT_NE(mill, nullptr);
        LaserDeviceSettings settings = mill->getDeviceSettings();
        settings.setCutOrigin(c.laserPageForm);
        mill->setDeviceSettings(settings);
        mill->initController(LaserDef::DRUMLIN, QSerialPortInfo(), &host, &host);
        ASSERT_TRUE(host.linkTo(pty.programEnd(), mill->getController()));
        // Reset as a connect does: the poll starts with the machine's banner.
        mill->relay(&Controller::onCmdOpenClicked, true);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return mill->getMachineCoord().value(1) == -41.40 && mill->getController()->machineSettingsRead().known
                    && mill->getController()->linkPhase() == Controller::LinkPhase::Ready;
            },
            kMillFrameWaitMs))
            << "waiting for the head's position and the settings: " << host.received.join(u'|').toStdString();

        const int firstLine = static_cast<int>(peer.lines.size());
        // As the device station sends it: the machine rules first.
        MachineRules::Machine known;
        known.device = mill.get();
        known.settingsKnown = mill->getController()->machineSettingsRead().known;
        const MachineRules::Command frame = MachineProgramMeasure::programCommand(
            MachineRules::Path::WorkBoxFrame, *mill, MachineProgramMeasure::programOf(QString(), c.program));
        const MachineRules::Verdict verdict = MachineRules::check(frame, known);
        if (c.jogs.isEmpty()) {
            EXPECT_EQ(verdict.reason, QLatin1String(c.refusal));
            continue;
        }
        ASSERT_EQ(verdict.kind, MachineRules::Verdict::Kind::Go) << verdict.reason.toStdString();
        ASSERT_TRUE(frame.box.has_value());
        const QPointF low = frame.box->low;
        const QPointF high = frame.box->high;
        mill->relay(&Controller::onCmdFrameClicked, LC_JobPlacement::From::Machine, low.x(), low.y(), low.x(), low.y(),
                    high.x(), high.y(), testPass());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return peer.lines.mid(firstLine).filter(QStringLiteral("$J=")).size() >= c.jogs.size(); },
            kMillFrameWaitMs))
            << "waiting for the frame's jogs: " << peer.lines.mid(firstLine).join(u'|').toStdString();
        EXPECT_EQ(peer.lines.mid(firstLine).filter(QStringLiteral("$J=")), c.jogs);
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
        // The head rose where it stood before it moved in X or Y.
        ASSERT_FALSE(peer.targets.isEmpty());
        EXPECT_EQ(peer.targets.first(), (std::array<double, 4>{61.54, -41.40, kMillFrameSafeHeight, 0.0}));
    }
}
