// The main window's machines: presets, the device list, the serial connection, the command forwarding, and
// the road a user takes with a GRBL machine: connect, frame and stream a drawn job against the scripted peer.
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QScrollBar>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

#include "alert_answer.h"
#include "alertrecorder.h"
#include "connectusb.h"
#include "devicewindowtest.h"
#include "dlgalertdialog.h"
#include "job_records.h"
#include "dlgconsole.h"
#include "dlgtoast.h"
#include "flulineedit.h"
#include "fluplaintextedit.h"
#include "flueventbus.h"
#include "fluevent.h"
#include "grblcontroller.h"
#include "../devices/blockreceiverpeer.h"
#include "../devices/grblpeer.h"
#include "controller.h"
#include "devicestation.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"
#include "machinetranscript.h"
#include "open_alert.h"
#include "../devices/ptypair.h"
#include "../devices/scriptedmachine.h"
#include "qc_applicationwindow.h"
#include "test_output_folder.h"
#include "qc_exportrunner.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"

namespace {

// Counts the posts of one bus topic.
class TopicCounter : public QObject {
    Q_OBJECT
public:
    explicit TopicCounter(const QString& topic) : event(topic, QStringLiteral("onTopic"), this)
    {
        event.registerAndInit();
    }
    Q_INVOKABLE void onTopic(QVariantMap data) { received.append(data); }
    QList<QVariantMap> received;

private:
    FluEvent event;
};

class MainWindowDevicesTest : public DeviceWindowTest {
protected:
    // A GRBL laser of 400 × 300 mm, its origin at the front left, last in the device list.
    void addBenchLaser()
    {
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                      300, LaserDef::FRONT_LEFT);
    }
    // A new project holding that many lines from (10, 10 + k) to (40, 10 + k + 20) on the cut layer "C01".
    bool addCutLines(int count)
    {
        window->onProjectTabAddClicked();
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        if (drawing == nullptr)
            return false;
        auto* layer = new RS_EngraveConfig(2);
        layer->name = "C01";
        layer->mode = RS2::EngraveLine;
        drawing->getEngraveLayerList()->add(layer);
        for (int k = 0; k < count; ++k) {
            auto* line = new RS_Line(drawing, RS_Vector(10, 10 + k), RS_Vector(40, 30 + k));
            line->setEngraveConfig(layer);
            line->calculateBorders();
            drawing->addEntity(line);
        }
        return true;
    }
    // A job file of the user's with that many short moves along X; its path.
    QString writeLoadedJob(int lines) const
    {
        QString job;
        // Back and forth inside the smallest bed of the tests (the mill's 280 mm).
        for (int i = 0; i < lines; ++i)
            job += QStringLiteral("G1X%1F500\n").arg(i % 200);
        const QString path = window->getCacheDir() + QStringLiteral("/loaded.nc");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(job.toLatin1());
        return path;
    }
    // The bench laser connected to a machine that carries out a move per report, read and at rest; a stop in motion
    // leaves it locked, and the user homes it, as the lock offers.
    void connectBenchLaserHomedAfterAStop(ScriptedMachine& machine, AlertRecorder& alerts)
    {
        ASSERT_TRUE(machine.isReady());
        machine.peer.setMovesPerReport(1);
        addBenchLaser();
        alerts.confirmTitles << QStringLiteral("The machine is locked (alarm)");
        window->connectUSBDevice(0, machine.pty.programEnd());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return machineRead(*window) && window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs))
            << "waiting for the machine to be read";
    }
    // The lines of a job file, as a page that loaded it measures them.
    static QStringList jobLines(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
};
} // namespace

TEST_F(MainWindowDevicesTest, PresetsAreBuiltOnceAndAddedAsCopies)
{
    const QList<MainWindow::DevicePtr> presets = window->getPresetDeviceList();
    ASSERT_EQ(presets.size(), 4);
    EXPECT_EQ(window->getPresetDeviceList(), presets);
    EXPECT_NE(dynamic_cast<LaserDevice*>(presets.first().get()), nullptr);
    EXPECT_EQ(presets.at(1)->getDeviceSettings().getDeviceModes().size(), 3);
    EXPECT_EQ(presets.at(3)->getDeviceSettings().getDeviceModes().first().name(), QStringLiteral("CNC"));

    window->addDeviceFromPresetList(1);
    window->addDeviceFromPresetList(1);
    const QList<MainWindow::DevicePtr> devices = window->getDeviceList();
    ASSERT_EQ(devices.size(), 2);
    EXPECT_NE(devices.at(0), devices.at(1));
    EXPECT_NE(devices.at(0)->getUuid(), devices.at(1)->getUuid());
    EXPECT_NE(devices.at(0)->getUuid(), presets.at(1)->getUuid());
    devices.at(0)->setDisplayName(QStringLiteral("Workshop"));
    EXPECT_EQ(devices.at(1)->getDisplayName(), QStringLiteral("Quenby"));
    EXPECT_EQ(devices.at(1)->getDeviceSettings().getDeviceModes().at(2).endGCode(),
              QStringLiteral("G90G0Z8\nM30\n[STREAM_END]"));
}

TEST_F(MainWindowDevicesTest, AddedAndModifiedDevicesTakeTypeAndMirrors)
{
    window->addDeviceToDeviceList(QStringLiteral("veltra"), QStringLiteral("A"), QStringLiteral("a"), 10, 20,
                                  LaserDef::REAR_LEFT);
    window->addDeviceToDeviceList(QStringLiteral("Drumlin"), QStringLiteral("B"), QStringLiteral("b"), 10, 20,
                                  LaserDef::FRONT_LEFT);
    const QList<MainWindow::DevicePtr> devices = window->getDeviceList();
    // The vendor's link fixes its axes, whatever the corner: only its Z runs back.
    EXPECT_EQ(devices.at(0)->getControlType(), LaserDef::VELTRA);
    EXPECT_FALSE(devices.at(0)->getReverseXAxis());
    EXPECT_FALSE(devices.at(0)->getReverseYAxis());
    EXPECT_TRUE(devices.at(0)->getReverseZAxis());
    // The one map of control-type texts knows the mill's name, as the settings file writes it.
    EXPECT_EQ(devices.at(1)->getControlType(), LaserDef::DRUMLIN);
    window->modifyDeviceFromDeviceList(1, QStringLiteral("grbl"), QStringLiteral("B"), QStringLiteral("b"), 30, 40,
                                       LaserDef::FRONT_RIGHT);
    EXPECT_EQ(devices.at(1)->getControlType(), LaserDef::GRBL);
    EXPECT_EQ(devices.at(1)->getLaserOrigin(), LaserDef::FRONT_RIGHT);
    EXPECT_TRUE(devices.at(1)->getReverseXAxis());
    EXPECT_FALSE(devices.at(1)->getReverseYAxis());

    window->selectDeviceFromDeviceList(1);
    EXPECT_EQ(window->getDeviceList().first(), devices.at(1));
    EXPECT_EQ(window->getDeviceRect(), QRectF(0, 0, 30, 40));
    EXPECT_EQ(window->getDeviceMatrix(), QTransform(-1, 0, 0, 1, 30, 0));
    window->removeDeviceFromDeviceList(5);
    window->removeDeviceFromDeviceList(0);
    EXPECT_EQ(window->getDeviceList().size(), 1);
}

TEST_F(MainWindowDevicesTest, SelectingAPresetLaysTheDrawingOutForIt)
{
    struct Case {
        int preset;
        bool laser;
        QRectF rect;
        QTransform matrix;
        bool selector;
    } cases[] = {
        {0, true, QRectF(0, 0, 1000, 585), QTransform(-1, 0, 0, -1, 1000, 585), false},
        {1, true, QRectF(0, 0, 500, 300), QTransform(), true},
        {2, true, QRectF(0, 0, 580, 375), QTransform(-1, 0, 0, -1, 580, 375), false},
        // The mill's first mode is CNC: the laser record's rectangle is emptied and CNC work begins.
        {3, false, QRectF(0, 0, 0, 0), QTransform(1, 0, 0, 1, 0, -200), true},
    };
    for (const Case& k : cases) {
        window->setDeviceSwitchLaser(true);
        window->addDeviceFromPresetList(k.preset);
        window->selectDeviceFromDeviceList(window->getDeviceList().size() - 1);
        EXPECT_EQ(window->getDeviceSwitchLaser(), k.laser) << k.preset;
        EXPECT_EQ(window->getDeviceRect(), k.rect) << k.preset;
        EXPECT_EQ(window->getDeviceMatrix(), k.matrix) << k.preset;
        EXPECT_EQ(window->getDeviceModeVisible(), k.selector) << k.preset;
    }
    // The mode selector works on the selected device; an index past its modes is only stored.
    window->onDeviceModeIndexChanged(1);
    EXPECT_TRUE(window->getDeviceSwitchLaser());
    EXPECT_EQ(window->getDeviceRect(), QRectF(0, 0, 280, 200));
    EXPECT_EQ(window->getDeviceCurrentMode(), 1);
    window->onDeviceModeIndexChanged(5);
    EXPECT_EQ(window->getDeviceList().first()->getDeviceSettings().getCurrentMode(), 5);
    EXPECT_EQ(window->getDeviceCurrentMode(), 1);
    EXPECT_TRUE(window->getDeviceSwitchLaser());
}

TEST_F(MainWindowDevicesTest, ProbeSpeedsGiveTheirFeeds)
{
    const std::pair<int, int> cases[] = {{0, 120}, {1, 240}, {2, 360}, {7, 120}};
    for (const auto& [speed, feed] : cases)
        EXPECT_EQ(MainWindow::probeFeedOf(speed), feed) << speed;
}

TEST_F(MainWindowDevicesTest, ConnectOutsideTheListOrToAMissingPortChangesNothing)
{
    TopicCounter connects(QStringLiteral("WindowConnect"));
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("A"), QStringLiteral("a"), 10, 20,
                                  LaserDef::FRONT_LEFT);
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("B"), QStringLiteral("b"), 10, 20,
                                  LaserDef::FRONT_LEFT);
    window->connectUSBDevice(-1, QSerialPortInfo());
    window->connectUSBDevice(2, QSerialPortInfo());
    EXPECT_EQ(window->getCurrentDevice(), nullptr);

    CaughtAlert brokenLink;
    answerNextAlert(brokenLink);
    const MainWindow::DevicePtr second = window->getDeviceList().at(1);
    window->connectUSBDevice(1, QStringLiteral("/dev/tk-no-such-port"));
    ASSERT_NE(window->getToast(), nullptr);
    EXPECT_EQ(window->getToast()->getText(), QStringLiteral("Connection failed"));
    EXPECT_EQ(window->getDeviceList().at(1), second);
    EXPECT_EQ(window->getDeviceConnectType(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return brokenLink.seen; }, kRoadWaitMs));
    QCoreApplication::processEvents();
    EXPECT_TRUE(connects.received.isEmpty());
}

TEST_F(MainWindowDevicesTest, CommandsWithoutAConnectedDeviceAskToConnect)
{
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("A"), QStringLiteral("a"), 10, 20,
                                  LaserDef::FRONT_LEFT);
    const std::function<void()> commands[] = {
        [&] { window->onDeviceHomeClicked(); },
        [&] { window->onDeviceFrameClicked(); },
        [&] { window->onDeviceProduceStartClicked(); },
        [&] { window->onJogXPlusReleased(); },
    };
    for (const auto& command : commands) {
        CaughtAlert caught;
        answerNextAlert(caught);
        command();
        EXPECT_TRUE(caught.seen);
        EXPECT_EQ(caught.title, QStringLiteral("Device not connected"));
    }
    EXPECT_FALSE(QFile::exists(window->getCacheDir() + QStringLiteral("/temp.nc")));
}

// The road a user takes: connect a GRBL machine, frame the drawing, stream it, over a real pseudo-terminal.
TEST_F(MainWindowDevicesTest, ConnectFrameAndStreamADrawnJob)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    peer.setAlarmAfterReset(true);
    TopicCounter connects(QStringLiteral("WindowConnect"));
    JobRecords jobs;
    TopicCounter estimates(QStringLiteral("ProduceEstimatedInfo"));

    window->onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    auto* line = new RS_Line(drawing, RS_Vector(10, 10), RS_Vector(40, 30));
    line->calculateBorders();
    drawing->addEntity(line);
    // A stale job from earlier must never be streamed in its place.
    QFile stale(window->getCacheDir() + QStringLiteral("/temp.nc"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("G1X999Y999F100\n");
    stale.close();

    addBenchLaser();
    // Locked after its reset, it is told so once read, with homing as the way out ($22=1), which the user takes.
    const QString locked = QStringLiteral("The machine is locked (alarm)");
    AlertRecorder alerts;
    alerts.confirmTitles << locked;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_EQ(connects.received.size(), 1);
    EXPECT_EQ(connects.received.first().value(QStringLiteral("ConnectState")).toInt(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.titles.isEmpty(); }, kRoadWaitMs));
    EXPECT_EQ(alerts.titles, QStringList{locked}) << "one box: the lock offers homing itself";
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.getState() == QStringLiteral("Idle"); }, kRoadWaitMs))
        << "waiting for the homing the user chose";
    EXPECT_FALSE(peer.lines.contains(QStringLiteral("$X")));
    // Reset, then read once the banner arrives (never unlocked on its own); the poll runs from then on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs));
    // The reset goes once what waited in the port is read (a status report asked first).
    EXPECT_TRUE(peer.realtime.contains(char(0x18)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > 0; }, kRoadWaitMs));
    // The program has the homed machine's report: until then it judges the machine locked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs))
        << "waiting for the report after the homing";

    // A shape on no engrave layer cuts nothing: its frame is refused as its Start is, and nothing moves (no beam).
    window->onDeviceAxisMoveLaserOnClicked(true);
    window->onDeviceFrameClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.messages.size() == 2; }, kRoadWaitMs));
    EXPECT_EQ(alerts.messages.last(),
              QStringLiteral("The frame was not traced: the job has no moves, nothing to cut."));
    EXPECT_TRUE(peer.lines.filter(QStringLiteral("$J=")).isEmpty());
    EXPECT_FALSE(peer.lines.contains(QStringLiteral("M4 S1440")));
    window->onDeviceAxisMoveLaserOnClicked(false);

    // A shape on no engrave layer cuts nothing: no job is started, and the user is told; the pages see it end.
    window->onDeviceProduceStartClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.messages.size() == 3; }, kRoadWaitMs));
    EXPECT_EQ(alerts.messages.last(), QStringLiteral("The job has no moves: there is nothing to cut."));
    EXPECT_EQ(window->getDeviceFileLineCount().at(1), 0);
    ASSERT_EQ(jobs.ends, 1);
    EXPECT_EQ(jobs.starts, 0);
    EXPECT_NE(window->getDeviceProduceState().status, ProduceState::kJobCompleted);

    auto* layer = new RS_EngraveConfig(2);
    layer->name = "C01";
    layer->mode = RS2::EngraveLine;
    drawing->getEngraveLayerList()->add(layer);
    line->setEngraveConfig(layer);
    // Its one layer hidden, the job cuts nothing again: the frame is refused as its Start is.
    layer->visible = false;
    window->onDeviceFrameClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.messages.size() == 4; }, kRoadWaitMs));
    EXPECT_EQ(alerts.messages.last(),
              QStringLiteral("The frame was not traced: the job has no moves, nothing to cut."));
    EXPECT_TRUE(peer.lines.filter(QStringLiteral("$J=")).isEmpty());
    layer->visible = true;

    // Framing with the low beam: it goes off once the frame's jogs are done, and the machine confirms it.
    window->onDeviceAxisMoveLaserOnClicked(true);
    window->onDeviceFrameClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.filter(QStringLiteral("$J=")).size() == 5; }, kRoadWaitMs))
        << alerts.titles.join(u'|').toStdString() << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(peer.lines.filter(QStringLiteral("$J=")).first(), QStringLiteral("$J=G21G90X10.000Y10.000F6000"));
    // The beam is 120 of 1000 of full power, on this machine's S12000.
    EXPECT_TRUE(peer.lines.contains(QStringLiteral("M4 S1440")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.endsWith(QStringLiteral("$G")); }, kRoadWaitMs));
    auto* controller =
        static_cast<GRBLController*>(static_cast<LaserDevice*>(window->getCurrentDevice().get())->getController());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->parts().frame.laserOffPending(); }, kRoadWaitMs));
    EXPECT_FALSE(peer.beamOn());
    window->onDeviceAxisMoveLaserOnClicked(false);

    window->onDeviceProduceStartClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.ends == 2; }, kRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(jobs.starts, 1);
    EXPECT_EQ(alerts.titles.size(), 4) << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(window->getDeviceProduceState().finished, 1);
    EXPECT_EQ(window->getDeviceProduceState().status, ProduceState::kJobCompleted);
    // It ended once the machine had carried the moves out.
    EXPECT_FALSE(peer.moving());
    EXPECT_TRUE(peer.lockedOut.isEmpty());
    // The job of nothing was never written: only this one's time was told.
    EXPECT_EQ(estimates.received.size(), 1);
    EXPECT_FALSE(peer.lines.contains(QStringLiteral("G1X999Y999F100")));
    EXPECT_FALSE(peer.overflowed);
    const QList<int> counts = window->getDeviceFileLineCount();
    EXPECT_GT(counts.at(0), 2);
    EXPECT_EQ(counts.at(1), counts.at(0));

    window->disconnectUSBDevice();
    EXPECT_EQ(window->getDeviceConnectType(), 0);
    EXPECT_EQ(connects.received.last().value(QStringLiteral("ConnectState")).toInt(), 0);
}

// The job is written on the export worker while the window goes on: the pages hear how far it has come, a job
// stopped while it is written never reaches the machine, and the next one is streamed once it is whole.
TEST_F(MainWindowDevicesTest, AJobIsWrittenOffTheGuiThreadAndAStopDropsIt)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    TopicCounter writes(QStringLiteral("JobWriteInfo"));
    ASSERT_TRUE(addCutLines(20));
    addBenchLaser();
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.contains(QStringLiteral("$$")); }, kRoadWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.titles.isEmpty(); }, kRoadWaitMs));

    window->onDeviceProduceStartClicked();
    ASSERT_FALSE(writes.received.isEmpty());
    EXPECT_TRUE(writes.received.first().value(QStringLiteral("Writing")).toBool());
    const qsizetype resets = peer.realtime.count(char(0x18));
    window->onDeviceProduceStopClicked();
    EXPECT_FALSE(writes.received.last().value(QStringLiteral("Writing")).toBool());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); },
                                kRoadWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->getDeviceFileLineCount().value(0), 0);
    // The stop holds, then resets the machine once it stands; it takes jobs again once it has been read after the
    // reset.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return peer.realtime.count(char(0x18)) > resets && machineRead(*window); }, kRoadWaitMs))
        << "waiting for the stop's reset and the machine read again";

    // The next start goes on: written whole, then streamed to its end.
    window->onDeviceProduceStartClicked();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<int> counts = window->getDeviceFileLineCount();
            return counts.value(0) > 20 && counts.value(1) == counts.value(0)
                && window->getDeviceProduceState().finished == 1;
        },
        kRoadWaitMs))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_FALSE(writes.received.last().value(QStringLiteral("Writing")).toBool());
}

// A stock GRBL takes S0 to S1000 as its power range; a device that sends up to S12000 would burn every layer at
// full power. The machine's value is offered for the device when they differ.
TEST_F(MainWindowDevicesTest, TheMachinesPowerScaleIsOfferedWhenItDiffers)
{
    ScriptedMachine machine(GrblPeer::kStockSScale);
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    addBenchLaser();
    const MainWindow::DevicePtr device = window->getDeviceList().first();
    // The S scale the device's mode writes with: the machine's, once taken for the device.
    const auto scaleOfMode = [&] {
        const LaserDeviceSettings settings = device->getDeviceSettings();
        return settings.sScaleOf(settings.getDeviceModes().first());
    };
    const QString question = QStringLiteral("The machine's power scale differs");
    TopicCounter replies(QStringLiteral("MessageResponseInfo"));
    // Connects, and waits until the machine's settings have been read and any question about them answered:
    // a console line sent after them is answered after them.
    const auto connectAndSettle = [&](AlertRecorder& alerts) {
        const int settingsQueries = peer.lines.count(QStringLiteral("$$"));
        window->connectUSBDevice(0, machine.pty.programEnd());
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return peer.lines.count(QStringLiteral("$$")) > settingsQueries; }, kRoadWaitMs));
        const int before = replies.received.size();
        window->onDeviceSendMessageClicked(QStringLiteral("$G"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return replies.received.size() > before; }, kRoadWaitMs));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return alerts.titles.contains(QStringLiteral("Device Home")); }, kRoadWaitMs));
        QCoreApplication::processEvents();
    };
    {
        AlertRecorder alerts;
        alerts.confirmTitles << question;
        connectAndSettle(alerts);
        ASSERT_TRUE(QTest::qWaitFor([&] { return scaleOfMode() == 1000; }, kRoadWaitMs))
            << alerts.titles.join(u'|').toStdString();
        ASSERT_TRUE(alerts.titles.contains(question));
        const QString message = alerts.messages.at(alerts.titles.indexOf(question));
        EXPECT_TRUE(message.contains(QStringLiteral("S1000")) && message.contains(QStringLiteral("S12000")))
            << message.toStdString();
        EXPECT_EQ(scaleOfMode(), 1000);
        EXPECT_EQ(QC_ApplicationWindow::getAppWindow()->getDevicePowerValueMax(), 1000);
    }
    {
        // Now they agree: nothing is asked.
        AlertRecorder alerts;
        connectAndSettle(alerts);
        EXPECT_EQ(alerts.titles, QStringList{QStringLiteral("Device Home")});
    }
    {
        // Kept when the user says so; the jobs still never go above what the machine takes.
        peer.setSetting(30, QStringLiteral("255"));
        AlertRecorder alerts;
        connectAndSettle(alerts);
        EXPECT_TRUE(QTest::qWaitFor([&] { return alerts.titles.contains(question); }, kRoadWaitMs));
        EXPECT_EQ(scaleOfMode(), 1000);
        EXPECT_EQ(QC_ApplicationWindow::getAppWindow()->getDevicePowerValueMax(), 255);
    }
    window->disconnectUSBDevice();
}

// A machine locked in alarm refuses G-code: a job or frame is not sent, and the user is told why.
TEST_F(MainWindowDevicesTest, AMachineInAlarmRefusesJobAndFrameWithTheReason)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    ASSERT_TRUE(addCutLines(1));
    addBenchLaser();
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() == 1; }, kRoadWaitMs));
    peer.setState(QStringLiteral("Alarm"));
    // The lock is told once, with its way out; the refusals follow it.
    const auto lockTold = [&] {
        return alerts.messages.filter(QStringLiteral("It moves again once it is homed")).size();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockTold() == 1; }, kRoadWaitMs)) << "waiting for the lock to be told";
    ASSERT_EQ(window->getDeviceMachineState(), LaserDef::ALARM);
    const int written = peer.lines.size();
    const int told = alerts.titles.size();

    window->onDeviceProduceStartClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() == told + 1; }, kRoadWaitMs))
        << "waiting for the job's refusal";
    const QString lock = QStringLiteral("the machine is locked (alarm) and takes no motion until it is unlocked; "
                                        "unlock it (Unlock), or home it, first.");
    EXPECT_EQ(alerts.messages.last(), QStringLiteral("The job was not started: ") + lock);
    window->onDeviceFrameClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() == told + 2; }, kRoadWaitMs))
        << "waiting for the frame's refusal";
    EXPECT_EQ(alerts.messages.last(), QStringLiteral("The frame was not traced: ") + lock);
    EXPECT_EQ(lockTold(), 1);
    EXPECT_EQ(peer.lines.size(), written);
    EXPECT_TRUE(peer.lockedOut.isEmpty());
    EXPECT_EQ(window->getDeviceProduceState().finished, 1);
    window->disconnectUSBDevice();
}

// A machine that homes ($22=1) and is locked by a failed homing (ALARM:8) offers Home, and Unlock beside it: homing
// again may fail the same way, and Unlock is then the only way to move it clear. Unlock asks first, with its caution;
// the caution's Cancel brings the choice back, its Unlock sends "$X" and nothing else. A machine that does not home
// offers Unlock alone.
TEST_F(MainWindowDevicesTest, ALockedMachineOffersUnlockWithItsCautionBesideHome)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    addBenchLaser();
    CaughtAlert home;
    answerNextAlert(home, AlertAnswer::Cancel);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.seen && machineRead(*window); }, kRoadWaitMs))
        << "waiting for the machine and the question to home it";
    peer.setState(QStringLiteral("Alarm"));
    peer.sendLine(QStringLiteral("ALARM:8"));
    const int written = peer.lines.size();

    const QString locked = QStringLiteral("The machine is locked (alarm)");
    const QString caution = QStringLiteral("Unlock without homing?");
    const struct {
        const char* step;
        const char* title;
        AlertAnswer answer;
    } steps[] = {
        {"the lock, Unlock chosen", "The machine is locked (alarm)", AlertAnswer::Extra},
        {"the caution, cancelled", "Unlock without homing?", AlertAnswer::Cancel},
        {"the lock again, Unlock chosen", "The machine is locked (alarm)", AlertAnswer::Extra},
        {"the caution, Unlock chosen", "Unlock without homing?", AlertAnswer::Confirm},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        CaughtAlert alert;
        answerNextAlert(alert, step.answer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert.seen; }, kRoadWaitMs)) << "waiting for the box";
        EXPECT_EQ(alert.title, QLatin1String(step.title));
        if (alert.title == locked) {
            EXPECT_EQ(alert.buttons, QStringList({"Unlock", "Close", "Home"}));
            EXPECT_TRUE(alert.message.startsWith(QStringLiteral("Alarm 8: Homing fail.")))
                << alert.message.toStdString();
        } else {
            EXPECT_EQ(alert.title, caution);
            EXPECT_EQ(alert.buttons, QStringList({"Cancel", "Unlock"}));
            EXPECT_TRUE(alert.message.contains(QStringLiteral("home it before the next job")))
                << alert.message.toStdString();
        }
        // Nothing goes to the machine until the caution's Unlock.
        if (step.answer != AlertAnswer::Confirm)
            EXPECT_EQ(peer.lines.size(), written) << peer.lines.mid(written).join(u'|').toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs))
        << "waiting for the unlock";
    // Unlocked, not homed: what the program may send once the machine is unlocked comes after it.
    const QStringList sent = peer.lines.mid(written);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), QStringLiteral("$X"));
    EXPECT_FALSE(sent.contains(QStringLiteral("$H"))) << sent.join(u'|').toStdString();
    window->disconnectUSBDevice();

    // Without homing ($22=0) Unlock is the way out: there is nothing to home with. A reset in motion lost the
    // position, so the unlock asks its caution first.
    ScriptedMachine unhomed;
    ASSERT_TRUE(unhomed.isReady());
    unhomed.peer.setSetting(22, QStringLiteral("0"));
    window->connectUSBDevice(0, unhomed.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs)) << "waiting for the machine";
    unhomed.peer.setState(QStringLiteral("Alarm"));
    unhomed.peer.sendLine(QStringLiteral("ALARM:3"));
    const int before = unhomed.peer.lines.size();
    CaughtAlert lock;
    CaughtAlert positionCaution;
    answerNextAlert(lock, AlertAnswer::Confirm,
                    [&positionCaution] { answerNextAlert(positionCaution, AlertAnswer::Confirm); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return lock.seen; }, kRoadWaitMs)) << "waiting for the lock";
    EXPECT_EQ(lock.title, locked);
    EXPECT_EQ(lock.buttons, QStringList({"Close", "Unlock"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return positionCaution.seen; }, kRoadWaitMs)) << "waiting for the caution";
    EXPECT_EQ(positionCaution.title, QStringLiteral("Unlock without its position?"));
    EXPECT_EQ(positionCaution.buttons, QStringList({"Cancel", "Unlock"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs))
        << "waiting for the unlock";
    EXPECT_EQ(unhomed.peer.lines.value(before), QStringLiteral("$X"));
    window->disconnectUSBDevice();
}

// A jog into a locked machine is refused naming the lock, with Unlock at hand in the same box; that Unlock and the
// page's own ask the caution the alarm box asks on a machine that homes, and only its Unlock sends "$X".
TEST_F(MainWindowDevicesTest, TheLocksWayOutIsAtHandAndThePagesUnlockAsksItsCaution)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    addBenchLaser();
    CaughtAlert home;
    answerNextAlert(home, AlertAnswer::Cancel);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return home.seen && machineRead(*window); }, kRoadWaitMs))
        << "waiting for the machine and the question to home it";
    CaughtAlert lockBox;
    answerNextAlert(lockBox, AlertAnswer::Cancel);
    peer.setState(QStringLiteral("Alarm"));
    peer.sendLine(QStringLiteral("ALARM:8"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lockBox.seen; }, kRoadWaitMs)) << "waiting for the lock's box, closed";
    const int written = peer.lines.size();
    const QString locked = QStringLiteral("The machine is locked (alarm)");
    const struct {
        const char* step;
        std::function<void()> give;
        const char* title;
        AlertAnswer answer;
    } steps[] = {
        {"a jog into the lock", [&] { window->onJogXPlusReleased(); }, "The machine is locked (alarm)",
         AlertAnswer::Confirm},
        {"its Unlock's caution, cancelled", [] {}, "Unlock without homing?", AlertAnswer::Cancel},
        {"the page's Unlock", [&] { window->onDeviceUnlockClicked(); }, "Unlock without homing?", AlertAnswer::Cancel},
        {"the page's Unlock again", [&] { window->onDeviceUnlockClicked(); }, "Unlock without homing?",
         AlertAnswer::Confirm},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        CaughtAlert alert;
        answerNextAlert(alert, step.answer);
        step.give();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert.seen; }, kRoadWaitMs)) << "waiting for the box";
        EXPECT_EQ(alert.title, QLatin1String(step.title));
        if (alert.title == locked) {
            EXPECT_EQ(alert.message,
                      QStringLiteral("The head was not moved: the machine is locked (alarm) and takes "
                                     "no motion until it is unlocked; unlock it (Unlock), or home it, "
                                     "first."));
            EXPECT_TRUE(alert.buttons.contains(QStringLiteral("Unlock")));
        }
        if (step.answer != AlertAnswer::Confirm || alert.title == locked)
            EXPECT_EQ(peer.lines.size(), written) << peer.lines.mid(written).join(u'|').toStdString();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs))
        << "waiting for the unlock";
    const QStringList sent = peer.lines.mid(written);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.first(), QStringLiteral("$X"));
    EXPECT_TRUE(sent.filter(QStringLiteral("$J=")).isEmpty()) << sent.join(u'|').toStdString();
    EXPECT_TRUE(peer.lockedOut.isEmpty());
    window->disconnectUSBDevice();
}

// The lock's box and the machine's error boxes tell of a state that ends: once the machine stands idle and
// unlocked they are gone, and do not come back over the window.
TEST_F(MainWindowDevicesTest, TheLocksBoxGoesOnceTheMachineIsIdleAndUnlocked)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    machine.peer.setSetting(22, QStringLiteral("0"));
    addBenchLaser();
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs)) << "waiting for the machine";
    peer.setState(QStringLiteral("Alarm"));
    peer.sendLine(QStringLiteral("ALARM:3"));
    ASSERT_TRUE(QTest::qWaitFor([] { return openAlert() != nullptr; }, kRoadWaitMs)) << "waiting for the lock's box";
    const QPointer<DlgAlertDialog> lockBox = openAlert();
    ASSERT_TRUE(lockBox->isStanding());
    window->unlockDevice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs))
        << "waiting for the unlock";
    EXPECT_TRUE(QTest::qWaitFor([&] { return lockBox.isNull() || !lockBox->isVisible(); }, kRoadWaitMs));
    EXPECT_EQ(openAlert(), nullptr);
    window->disconnectUSBDevice();
}

// The machine's alarm is told in the interface language from the body's first word on, and in Chinese it is one word,
// 报警, in the lock's box (its title and its body) and in the refusal of what the lock keeps out. Pictured in both
// languages.
TEST_F(MainWindowDevicesTest, TheAlarmIsToldInTheInterfaceLanguageFromItsFirstWord)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    peer.setSetting(22, QStringLiteral("0"));
    addBenchLaser();
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs)) << "waiting for the machine";
    const struct {
        FluLocaleType::LocaleMode language;
        const char* name;
        const char* lockTitle;
        const char* bodyBegins;
    } languages[] = {
        {FluLocaleType::en_US, "en", "The machine is locked (alarm)", "Alarm 3: Reset while in motion."},
        {FluLocaleType::zh_CN, "zh", "机器已锁定（报警）", "报警 3："},
    };
    const QString pictures = testOutputFolder();
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        window->switchLocale(language.language);
        CaughtAlert lockBox;
        grabThenAnswerNextAlert(lockBox, pictures + QStringLiteral("/alarm_lock_%1.png").arg(language.name),
                                AlertAnswer::Cancel);
        peer.setState(QStringLiteral("Alarm"));
        peer.sendLine(QStringLiteral("ALARM:3"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lockBox.seen; }, kRoadWaitMs)) << "waiting for the lock's box";
        EXPECT_EQ(lockBox.title, QString::fromUtf8(language.lockTitle));
        EXPECT_TRUE(lockBox.message.startsWith(QString::fromUtf8(language.bodyBegins)))
            << lockBox.message.toStdString();
        CaughtAlert refusal;
        answerNextAlert(refusal, AlertAnswer::Cancel);
        window->onJogXPlusReleased();
        ASSERT_TRUE(QTest::qWaitFor([&] { return refusal.seen; }, kRoadWaitMs)) << "waiting for the jog's refusal";
        if (language.language == FluLocaleType::zh_CN) {
            for (const QString& text : {lockBox.title, lockBox.message, refusal.title, refusal.message}) {
                EXPECT_FALSE(text.contains(QStringLiteral("alarm"), Qt::CaseInsensitive)) << text.toStdString();
                EXPECT_FALSE(text.contains(QStringLiteral("警报"))) << text.toStdString();
            }
            EXPECT_TRUE(refusal.message.contains(QStringLiteral("报警"))) << refusal.message.toStdString();
        }
        window->unlockDevice();
        peer.setState(QStringLiteral("Idle"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs))
            << "waiting for the unlock";
    }
    window->switchLocale(FluLocaleType::en_US);
    window->disconnectUSBDevice();
}

// After a stop the machine is reset and unlocked; jogs and console lines reach it again, and the console shows
// each reply after the line it answers, at the end of its log.
TEST_F(MainWindowDevicesTest, AfterAStopJogsAndConsoleLinesReachTheMachine)
{
    ScriptedMachine machine;
    GrblPeer& peer = machine.peer;
    AlertRecorder alerts;
    connectBenchLaserHomedAfterAStop(machine, alerts);
    ASSERT_FALSE(HasFatalFailure());
    window->onDeviceProduceStartClicked(writeLoadedJob(60));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.reported.contains(QStringLiteral("Run")); }, kRoadWaitMs));
    const qsizetype resets = peer.realtime.count(char(0x18));
    window->onDeviceProduceStopClicked();
    // Held first, reset once the machine stands.
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.count(char(0x18)) > resets; }, kRoadWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return machineRead(*window) && window->getDeviceMachineState() == LaserDef::IDLE; }, kRoadWaitMs));
    // The stop is said once, in a note.
    ASSERT_NE(window->getToast(), nullptr);
    EXPECT_EQ(window->getToast()->getText(), QStringLiteral("The job was stopped."));

    const int jogs = peer.lines.filter(QStringLiteral("$J=")).size();
    window->onJogXPlusReleased();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return peer.lines.filter(QStringLiteral("$J=")).size() == jogs + 1; }, kRoadWaitMs));
    // The jog's answer shows in the console too: it comes before the console is read.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return dynamic_cast<const GRBLController*>(window->getCurrentDevice()->getController())
                ->parts()
                .writer.sent()
                .isEmpty();
        },
        kRoadWaitMs))
        << "waiting for the jog's answer";

    window->onViewConsoleClicked();
    auto* console = window->findChild<DlgConsole*>();
    ASSERT_NE(console, nullptr);
    QString earlier;
    for (int i = 0; i < 40; ++i)
        earlier += QStringLiteral("earlier %1\n").arg(i);
    console->getLog()->setPlainText(earlier);
    // A click into the log moves its cursor; the log still grows at its end.
    QTextCursor cursor = console->getLog()->textCursor();
    cursor.setPosition(0);
    console->getLog()->setTextCursor(cursor);
    console->getInput()->setText(QStringLiteral("$G"));
    QTest::keyClick(console->getInput(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->getLog()->toPlainText().endsWith(QStringLiteral("ok\n\n")); },
                                kRoadWaitMs));
    const QStringList logged = console->getLog()->toPlainText().split(u'\n');
    ASSERT_GE(logged.size(), 43);
    EXPECT_EQ(logged.at(0), QStringLiteral("earlier 0"));
    EXPECT_EQ(logged.at(40), QStringLiteral("Bench laser:~% $G"));
    EXPECT_TRUE(logged.at(41).startsWith(QStringLiteral("[GC:"))) << logged.join(u'|').toStdString();
    EXPECT_EQ(logged.at(42), QStringLiteral("ok"));
    // The log follows its end.
    QScrollBar* bar = console->getLog()->verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(peer.lockedOut.isEmpty());
    window->disconnectUSBDevice();
}

TEST_F(MainWindowDevicesTest, ACutLinkEndsTheJobAndSaysSo)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    auto peer = std::make_unique<GrblPeer>(pty.machineEnd());
    peer->setSetting(30, QString::number(ScriptedMachine::kDeviceSScale));
    peer->setSetting(32, QStringLiteral("1"));
    peer->setSetting(22, QStringLiteral("1"));
    TopicCounter connects(QStringLiteral("WindowConnect"));
    JobRecords jobs;
    addBenchLaser();
    AlertRecorder alerts;
    window->connectUSBDevice(0, pty.programEnd());
    // Its settings and offsets read: nothing of the connection is left outstanding.
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs));
    peer->setAutoAnswer(false);
    const QString path = writeLoadedJob(200);
    TopicCounter estimates(QStringLiteral("ProduceEstimatedInfo"));
    window->onDeviceProduceStartClicked(path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->heldLines() > 2; }, kRoadWaitMs));
    // A job file of the user's is streamed as it is: nothing is exported for it.
    EXPECT_TRUE(estimates.received.isEmpty());
    EXPECT_FALSE(QFile::exists(window->getCacheDir() + QStringLiteral("/temp.nc")));

    peer.reset();
    pty.cut();
    ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.ends > 0; }, kRoadWaitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() >= 3; }, kRoadWaitMs));
    EXPECT_TRUE(
        alerts.messages.contains(QStringLiteral("The connection to the machine was closed: the job was ended.")))
        << alerts.messages.join(u'|').toStdString();
    EXPECT_EQ(window->getDeviceConnectType(), 0);
    EXPECT_EQ(connects.received.last().value(QStringLiteral("ConnectState")).toInt(), 0);
    EXPECT_LT(window->getDeviceFileLineCount().at(1), 200);
}

TEST_F(MainWindowDevicesTest, AnUploadToTheMillHasThePortToItselfUntilItEnds)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady());
    auto peer = std::make_unique<GrblPeer>(pty.machineEnd());
    // A mill that homes: its user is asked to home it once its settings are read. Its firmware, read as the link
    // opens, says that it stores files.
    peer->setSetting(22, QStringLiteral("1"));
    peer->setReply(QStringLiteral("$I"),
                   {QStringLiteral("[VER:1.1f.20230502:]"), QStringLiteral("[NEWOPT:ENUMS,RT+,HOME,SD,YM]"),
                    QStringLiteral("ok")});
    const QList<MainWindow::DevicePtr> presets = window->getPresetDeviceList();
    int mill = -1;
    for (int i = 0; i < presets.size(); ++i) {
        if (presets.at(i)->getControlType() == LaserDef::DRUMLIN)
            mill = i;
    }
    ASSERT_GE(mill, 0);
    window->addDeviceFromPresetList(mill);
    AlertRecorder alerts;
    window->connectUSBDevice(window->getDeviceList().size() - 1, pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return machineRead(*window) && alerts.titles.contains(QStringLiteral("Device Home")); }, kRoadWaitMs));
    peer.reset();
    BlockReceiverPeer receiver(pty.machineEnd());
    ASSERT_TRUE(receiver.isOpen());

    const QString path = writeLoadedJob(500);
    const qint64 size = QFileInfo(path).size();
    // The mill holds its answer to the first data block until the test has tried to write.
    receiver.answeredPackets = 1;
    TopicCounter ends(QStringLiteral("SendFileEndInfo"));
    window->onDeviceSendFileClicked(MachineProgramMeasure::programOf(path, jobLines(path)),
                                    QStringLiteral("loaded.nc"));
    ASSERT_TRUE(window->getDeviceStation().isUploading()) << alerts.messages.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.packets == 2; }, kRoadWaitMs)) << "waiting for the first block";
    // Nothing else reaches the mill while the blocks go: a console line is dropped by the port the transfer holds.
    window->onDeviceSendMessageClicked(QStringLiteral("G4P0.1"));
    receiver.answerHeld();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->getDeviceStation().isUploading(); }, kRoadWaitMs))
        << "waiting for the upload's end";
    EXPECT_EQ(receiver.packets, (size + 1023) / 1024 + 3);
    // The CNC page hears that the file is stored.
    ASSERT_EQ(ends.received.size(), 1);
    EXPECT_TRUE(ends.received.first().value(QStringLiteral("Stored")).toBool());
    EXPECT_FALSE(receiver.raw.contains("G4P0.1"));
    EXPECT_TRUE(alerts.messages.filter(QStringLiteral("mill")).isEmpty()) << alerts.messages.join(u'|').toStdString();

    // The port is the station's again.
    window->onDeviceSendMessageClicked(QStringLiteral("G4P0.2"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.raw.contains("G4P0.2\r"); }, kRoadWaitMs));
    window->disconnectUSBDevice();
}

// Each job is told ended once, at its end: not at its start (the record of the job before is no news of this one),
// and not twice however it ends: run to its end, stopped, held by a line the machine refused and stopped, or held by
// an alarm and stopped. The console's "!" and "~" typed with no job reach the machine at once, and the console shows
// them.
TEST_F(MainWindowDevicesTest, EachJobIsToldEndedOnceAtItsEnd)
{
    ScriptedMachine machine;
    GrblPeer& peer = machine.peer;
    // The user stops a held job.
    AlertRecorder alerts;
    alerts.declineTitles << QStringLiteral("The job is held");
    connectBenchLaserHomedAfterAStop(machine, alerts);
    ASSERT_FALSE(HasFatalFailure());
    JobRecords jobs;
    const QString refusedLine = QStringLiteral("G1X5F500");
    const struct {
        const char* name;
        std::function<void()> midway; // what happens once the job runs
    } cases[] = {
        {"run to its end", {}},
        {"stopped", [&] { window->onDeviceProduceStopClicked(); }},
        {"a line refused, then stopped by the user", [&] { peer.setReply(refusedLine, {QStringLiteral("error:20")}); }},
        {"an alarm, then stopped by the user", [&] { peer.sendLine(QStringLiteral("ALARM:1")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int startsBefore = jobs.starts;
        const int endsBefore = jobs.ends;
        window->onDeviceProduceStartClicked(writeLoadedJob(40));
        ASSERT_TRUE(QTest::qWaitFor([&] { return jobs.starts == startsBefore + 1; }, kRoadWaitMs))
            << "waiting for the job's start: " << alerts.messages.join(u'|').toStdString();
        EXPECT_EQ(jobs.ends, endsBefore) << "an end told at the start";
        if (c.midway)
            c.midway();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return window->getDeviceProduceState().phase == LaserDef::JobPhase::Idle && machineRead(*window)
                    && !peer.moving() && window->getDeviceMachineState() == LaserDef::IDLE;
            },
            kRoadWaitMs))
            << "waiting for the job's end: " << alerts.messages.join(u'|').toStdString();
        // A few more of the machine's reports: no second end comes.
        const int queries = peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries >= queries + 3; }, kRoadWaitMs));
        EXPECT_EQ(jobs.ends, endsBefore + 1);
        peer.setReply(refusedLine, {QStringLiteral("ok")});
    }

    // Typed with no job running, the hold and the resume go out at once, as their buttons' bytes do.
    for (const char byte : {'!', '~'}) {
        window->onDeviceSendMessageClicked(QString(QChar(byte)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.realtime.endsWith(byte); }, kRoadWaitMs))
            << "waiting for " << byte;
    }
    const MachineTranscript& transcript = window->getCurrentDevice()->getController()->getTranscript();
    EXPECT_EQ(transcript.at(transcript.endIndex() - 1).text, QStringLiteral("~"));
    EXPECT_EQ(transcript.at(transcript.endIndex() - 2).text, QStringLiteral("!"));
    window->disconnectUSBDevice();
}

#include "mainwindow_devices_test.moc"

// A link the system does not list (a pseudo-terminal, a named link) is reached by typing its path in the connect
// dialog the window runs.
TEST_F(MainWindowDevicesTest, ATypedPortPathIsConnected)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Mill"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    AlertRecorder alerts;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<DlgConnectDevice*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        dialog->getUsbPage()->setTypedPath(QStringLiteral("  ") + machine.pty.programLinkPath());
        EXPECT_EQ(dialog->getSerialPortPath(), machine.pty.programLinkPath());
        dialog->accept();
    });
    answer.start();
    window->onDlgConnectDevice();
    EXPECT_EQ(window->getDeviceConnectType(), 1);
    EXPECT_EQ(window->getCurrentDevice()->getDisplayName(), QStringLiteral("Mill"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, 10000));
    // The machine is reset once what waited in the port is read (a status report asked first).
    EXPECT_TRUE(machine.peer.realtime.contains(char(0x18)));
    window->disconnectUSBDevice();

    // The typed path is the device's, across a restart: the connect dialog offers it again.
    window.reset();
    window = std::make_unique<MainWindow>();
    ASSERT_EQ(window->getDeviceList().size(), 1);
    EXPECT_EQ(window->getDeviceList().first()->getTypedPort(), machine.pty.programLinkPath());
    QString offered;
    answer.disconnect();
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<DlgConnectDevice*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        answer.stop();
        offered = dialog->getUsbPage()->getTypedPath();
        dialog->reject();
    });
    answer.start();
    window->onDlgConnectDevice();
    EXPECT_EQ(offered, machine.pty.programLinkPath());
}

// A link that breaks is told in a box whose Reconnect opens the connect dialog with the port the machine was connected
// on still offered, typed or picked from the list, so that Ok connects it again at once.
TEST_F(MainWindowDevicesTest, ReconnectAfterABreakOffersThePortAgain)
{
    addBenchLaser();
    for (const bool picked : {false, true}) {
        SCOPED_TRACE(picked ? "picked from the list" : "typed");
        ScriptedMachine machine;
        ASSERT_TRUE(machine.isReady());
        // A serial device found by its name, as a USB adapter shows: a link to the machine's end.
        QTemporaryDir dev;
        const QString listed = dev.filePath(QStringLiteral("ttyUSB7"));
        ASSERT_TRUE(QFile::link(machine.pty.programEnd(), listed));
        const QString port = picked ? listed : machine.pty.programLinkPath();
        QString offered;
        QString offeredDevice;
        int dialogs = 0;
        QTimer answer;
        answer.setInterval(1);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<DlgConnectDevice*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            ConnectUSB* page = dialog->getUsbPage();
            if (dialogs++ == 0) {
                if (picked) {
                    dialog->setDeviceFolder(dev.path());
                    dialog->onPortRefreshClicked();
                    const int position = 1 + static_cast<int>(dialog->getPortList().size());
                    page->setSerialIndex(position);
                    page->onSerialIndexChanged(position);
                } else {
                    page->setTypedPath(port);
                }
                ASSERT_EQ(dialog->getSerialPortPath(), port);
                dialog->accept();
                return;
            }
            answer.stop();
            offered = dialog->getSerialPortPath();
            offeredDevice = dialog->getDeviceName();
            dialog->reject();
        });
        answer.start();
        AlertRecorder alerts;
        alerts.confirmTitles << QStringLiteral("Serial port error");
        window->onDlgConnectDevice();
        ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs)) << "waiting for the machine";
        // Unplugged: the link goes, and the device's name with it.
        machine.pty.cut();
        QFile::remove(listed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs == 2; }, kRoadWaitMs))
            << "waiting for Reconnect: " << alerts.titles.join(u'|').toStdString();
        EXPECT_EQ(offered, port);
        EXPECT_EQ(offeredDevice, QStringLiteral("Bench laser"));
        EXPECT_EQ(window->getDeviceConnectType(), 0);
    }
}
