// The device station without a main window: connecting each control type through a real pseudo-terminal pair to
// the scripted GRBL machine, the job start from a drawing to the machine, the settings handed to the job writers
// and the controller (the machine's part written by the station alone), the questions about the machine's own
// settings, and the failures the user is told with their reasons.
#include <QFile>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <cjson/cJSON.h>
#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

#include "blockreceiverpeer.h"
#include "controller.h"
#include "grblcontroller.h"
#include "devicestation.h"
#include "devicestationdrawing.h"
#include "devicestationwindow.h"
#include "drumlincontroller.h"
#include "facade_tab.h"
#include "gcodefilereader.h"
#include "laserdevice.h"
#include "laserdevicejson.h"
#include "laserdevicesettings.h"
#include "machinebutton.h"
#include "machineline.h"
#include "machinemodel.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"
#include "lc_machinegeometry.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_jobplacement.h"
#include "lc_machinesettings.h"
#include "lc_stock.h"
#include "recordinghost.h"
#include "rs_matrix.h"
#include "scriptedmachine.h"
#include "stationjob.h"
#include "stationlasermode.h"
#include "vtcontroller.h"

namespace {
constexpr int kStationWaitMs = 10000;
// The lines of the program the upload tests measure and send.
const QStringList kUploadLines{QStringLiteral("G0 X10 Y-10"), QStringLiteral("G1 X50 Y-10 F500")};

// The window around the station, as the test sees it: every call written down.
class StationWindowRecord : public DeviceStationWindow {
public:
    bool isLaserMode() const override { return laser; }
    void setDeviceSwitchLaser(bool on) override { laser = on; }
    void setLaserPageRect(const QRectF& rect) override { laserRect = rect; }
    // Which record the drawing was handed: true the laser one.
    void applyActivePageRecord(bool) override { appliedLaserRecords.append(laser); }
    void setModeSelectorVisible(bool visible) override { selectorVisible = visible; }
    void showDeviceModes(const LaserDeviceSettings& settings) override
    {
        if (settings.getDeviceModes().size() >= 2)
            selectorVisible = true;
    }
    int currentModeIndex() const override { return modeIndex; }
    void setCurrentModeIndex(int index) override { modeIndex = index; }
    void showConnected(bool connected) override { connectStates.append(connected); }
    void showNote(bool ok, const QString& text) override { toasts.append({ok, text}); }
    void updateProduceStateInfo() override { ++producePosts; }
    void updateSpindleStateInfo(bool on) override { spindleSwitches.append(on); }
    void updateSpindleSpeedInfo(int speed) override { spindleSpeeds.append(speed); }
    void updateLaserModeInfo(bool on) override { laserSwitches.append(on); }
    void updateJobWriteInfo(double share) override { writeShares.append(share); }
    void updateProduceEstimatedInfo(long ms) override { estimates.append(ms); }
    void updateMachineSettingsInfo() override { ++machineSettingsPosts; }
    void updateSendFileEndInfo(bool stored) override { sendFileEnds.append(stored); }
    void noteConsoleLineRefused(const QString& reason) override { consoleNotes.append(reason); }
    void askInTurn(std::function<void()> ask) override { ask(); }
    void askHomeInTurn() override { ++homeQuestions; }
    void connectionBroken(int, const QString& text) override { broken.append(text); }
    void dialogDeviceProblem(const QString& text) override { problems.append(text); }
    // Told at once over the dialog of the click: an alert like the others.
    void tellRefusalOfClick(const QString& text) override { problems.append(text); }
    void dialogMachineLockRefusal(const QString& text) override { lockRefusals.append(text); }
    bool acceptMachinePowerScale(int machineScale, int deviceScale, bool spindle) override
    {
        scaleQuestions.append({machineScale, deviceScale});
        spindleQuestions.append(spindle);
        return takeMachineScale;
    }
    LaserDeviceSettings::LaserModeChoice askMachineLaserMode() override
    {
        ++laserModeQuestions;
        if (whileAsked)
            whileAsked();
        return laserModeAnswer;
    }
    bool askMachineLaserModeOff() override
    {
        ++laserModeOffQuestions;
        return turnLaserModeOff;
    }
    QString fileFailureText(LC_FileFailure, const std::string& detail) const override
    {
        return QString::fromStdString(detail);
    }
    QString getCacheDir() const override { return cacheDir; }

    bool laser = true;
    QRectF laserRect;
    bool selectorVisible = false;
    int modeIndex = 0;
    QList<bool> connectStates;
    QList<std::pair<bool, QString>> toasts;
    int producePosts = 0;
    QList<bool> spindleSwitches;
    QList<int> spindleSpeeds;
    // The laser mode each post told the pages' laser switches.
    QList<bool> laserSwitches;
    QList<double> writeShares;
    QList<long> estimates;
    int machineSettingsPosts = 0;
    int homeQuestions = 0;
    QStringList broken;
    QStringList problems;
    QStringList lockRefusals;
    // Uploads that ended before they began, and console lines told as not sent in the console.
    QList<bool> sendFileEnds;
    QStringList consoleNotes;
    bool takeMachineScale = true;
    QList<std::pair<int, int>> scaleQuestions;
    QList<bool> spindleQuestions;
    // Ask: the question closed without a choice.
    LaserDeviceSettings::LaserModeChoice laserModeAnswer = LaserDeviceSettings::LaserModeChoice::TurnOn;
    int laserModeQuestions = 0;
    // Runs while the laser-mode question is open.
    std::function<void()> whileAsked;
    // Milling met laser mode on: closed (or kept on) unless the test turns it off.
    bool turnLaserModeOff = false;
    int laserModeOffQuestions = 0;
    QList<bool> appliedLaserRecords;
    QString cacheDir;
};

// The drawing as the station reaches it: the process and origins written down, a drawing of the test's, and a
// writer of its own.
class StationDrawingRecord : public DeviceStationDrawing {
public:
    void setProcessType(RS2::ProcessType type) override { process = type; }
    void setCutOrigin(int origin) override { cutOrigin = origin; }
    void setJobOrigin(int origin) override { jobOrigin = origin; }
    RS_Graphic* currentDrawing() const override { return graphic; }
    bool isWriting() const override { return runner.isRunning(); }
    bool startWriting(const QC_ExportRunner::Taker& take) override { return runner.start(take); }

    RS_Graphic* graphic = nullptr;
    RS2::ProcessType process = RS2::ProcessLaser;
    int cutOrigin = -1;
    int jobOrigin = -1;
    QC_ExportRunner runner;
};

// The machine's matrix as the job writers read it.
QTransform writersMatrix()
{
    const RS_Matrix m = LC_Device::getMatrix();
    return QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
}

// The controllers' host (their bytes go to the station's port, which the host never sees).
class StationHost : public RecordingHost {
public:
    // The job's record is read from the connected machine's controller, as the main window reads it.
    void updateProduceStateInfo() override
    {
        const DeviceStation::DevicePtr device = station ? station->getCurrentDevice() : nullptr;
        controller = device ? device->getController() : nullptr;
        RecordingHost::updateProduceStateInfo();
    }
    DeviceStation* station = nullptr;
};

class DeviceStationTest : public ::testing::Test {
protected:
    DeviceStationTest() : station(window, drawing, &host)
    {
        window.cacheDir = cache.path();
        host.station = &station;
    }
    ~DeviceStationTest() override
    {
        station.closeDevice();
        station.releaseAll();
        LC_DeviceTestDoor::restore(deviceBefore);
    }

    void addOwnGrbl()
    {
        station.addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                      300, LaserDef::FRONT_LEFT);
    }
    // Connects the last listed device to the scripted machine and waits until it reports itself idle.
    void connectGrblAndWaitIdle()
    {
        addOwnGrbl();
        station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), machine.pty.programEnd());
        ASSERT_TRUE(station.isDeviceOpen());
        ASSERT_TRUE(QTest::qWaitFor([this] { return station.getCurrentDevice()->getMachineState() == LaserDef::IDLE; },
                                    kStationWaitMs));
    }

    // A step of a road through the work modes: what is done, then the mode index and the kind of work laid out.
    struct ModeStep {
        const char* name;
        std::function<void()> take;
        int index;
        bool laser;
    };
    // Takes each step and checks what the window shows, and that the device laid out keeps that mode as its own.
    void walkModes(std::initializer_list<ModeStep> steps)
    {
        for (const ModeStep& step : steps) {
            SCOPED_TRACE(step.name);
            step.take();
            EXPECT_EQ(window.modeIndex, step.index);
            EXPECT_EQ(window.laser, step.laser);
            const DeviceStation::DevicePtr laidOut =
                station.isDeviceOpen() ? station.getCurrentDevice() : station.getDeviceList().value(0);
            ASSERT_TRUE(laidOut);
            EXPECT_EQ(laidOut->getDeviceSettings().getCurrentMode(), step.index);
        }
    }

    static constexpr int kMillPresetRow = 3;
    // The first steps of the roads through the mill's modes: the preset added and chosen (it mills), then its laser
    // mode picked.
    ModeStep theMillChosen()
    {
        return {"the mill chosen",
                [this] {
                    station.addDeviceFromPresetList(kMillPresetRow);
                    station.selectDeviceFromDeviceList(static_cast<int>(station.getDeviceList().size()) - 1);
                },
                0, false};
    }
    ModeStep itsLaserModePicked()
    {
        return {"its laser mode picked", [this] { station.onDeviceModeIndexChanged(1); }, 1, true};
    }

    LC_Device::Settings deviceBefore = LC_Device::snapshot();
    ScriptedMachine machine;
    QTemporaryDir cache;
    StationDrawingRecord drawing;
    StationWindowRecord window;
    StationHost host;
    DeviceStation station;
};
} // namespace

TEST_F(DeviceStationTest, EachControlTypeGetsItsAxesItsPortAndItsPageRecord)
{
    ASSERT_TRUE(machine.isReady());
    struct Case {
        const char* name;
        std::function<void(DeviceStation&)> add;
        bool opensPort;
        bool mirrorX;
        bool mirrorY;
        bool selector;
        bool laserPage; // the first mode is not the CNC one
        QString jobDeviceName;
    };
    const Case cases[] = {
        {"own GRBL",
         [](DeviceStation& s) {
             s.addDeviceToDeviceList(QStringLiteral("grbl"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                     300, LaserDef::FRONT_LEFT);
         },
         true, false, false, false, true, QStringLiteral("Bench laser")},
        {"laser preset", [](DeviceStation& s) { s.addDeviceFromPresetList(2); }, true, true, true, false, true,
         QStringLiteral("KivoT3")},
        {"three-mode preset", [](DeviceStation& s) { s.addDeviceFromPresetList(1); }, true, false, false, true, true,
         QStringLiteral("Quenby")},
        {"mill preset", [](DeviceStation& s) { s.addDeviceFromPresetList(3); }, true, false, false, true, false,
         QStringLiteral("Drumlin T2/T2S")},
        {"no controller",
         [](DeviceStation& s) {
             s.addDeviceToDeviceList(QStringLiteral("NONE"), QStringLiteral("Own"), QStringLiteral("Bare"), 200, 100,
                                     LaserDef::REAR_RIGHT);
         },
         false, true, true, false, true, QStringLiteral("Bare")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        station.disconnectUSBDevice();
        window = StationWindowRecord();
        window.cacheDir = cache.path();
        c.add(station);
        const int index = station.getDeviceList().size() - 1;
        const DeviceStation::DevicePtr device = station.getDeviceList().at(index);
        machine.peer.lines.clear();

        station.connectDevicePort(index, QSerialPortInfo(), machine.pty.programEnd());

        EXPECT_EQ(station.getCurrentDevice(), device);
        EXPECT_EQ(station.getDeviceList().first(), device);
        EXPECT_EQ(station.isPortOpen(), c.opensPort);
        EXPECT_EQ(station.isDeviceOpen(), c.opensPort);
        EXPECT_EQ(window.connectStates, c.opensPort ? QList<bool>{true} : QList<bool>{});
        EXPECT_EQ(device->getReverseXAxis(), c.mirrorX);
        EXPECT_EQ(device->getReverseYAxis(), c.mirrorY);
        EXPECT_EQ(window.selectorVisible, c.selector);
        EXPECT_EQ(window.laser, c.laserPage);
        EXPECT_EQ(window.laserRect,
                  c.laserPage ? QRectF(0, 0, device->getXAxisStroke(), device->getYAxisStroke()) : QRectF(0, 0, 0, 0));
        EXPECT_EQ(writersMatrix(), MachineModel::of(*device).pageMatrix(*device));
        // The drawing gets the record of the mode chosen, not the one the last device left active.
        EXPECT_EQ(window.appliedLaserRecords, QList<bool>{c.laserPage});
        EXPECT_EQ(QString::fromStdString(LC_Device::getDeviceName()), c.jobDeviceName);
        // Only a machine that is connected is asked about homing, once its settings say that it homes.
        if (c.opensPort)
            EXPECT_TRUE(QTest::qWaitFor([this] { return window.homeQuestions == 1; }, kStationWaitMs))
                << "waiting for the home question after the settings";
        EXPECT_EQ(window.homeQuestions, c.opensPort ? 1 : 0);
        // The connection is said to succeed once the machine has answered and been read, not when the port opens.
        if (c.opensPort) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return !host.toasts.isEmpty(); }, kStationWaitMs));
            EXPECT_EQ(host.toasts, (QList<std::pair<bool, QString>>{{true, QStringLiteral("Connection successful")}}));
            host.toasts.clear();
        }
        EXPECT_TRUE(window.toasts.isEmpty());
    }
}

// A controller that opens its link itself is asked about homing once its link is open, and not at all when the
// link never opens: refused at once, or failed on the link's own thread.
TEST_F(DeviceStationTest, AVendorControllerIsAskedToHomeOnlyOnceItsLinkIsOpen)
{
    constexpr int kKivoMax = 0;
    constexpr int kLinkWaitMs = 30000;
    PortLock lock;
    VtUdpController emulator;
    const struct {
        const char* name;
        const char* link;
        bool opens;
    } cases[] = {
        {"a name the link cannot reach", "ttyS9", false},
        // The automatic choice with no controller on the USB link.
        {"no controller plugged in", "", false},
        {"a controller that answers", "127.0.0.1", true},
    };
    station.addDeviceFromPresetList(kKivoMax);
    ASSERT_EQ(station.getDeviceList().first()->getControlType(), LaserDef::VELTRA);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.homeQuestions = 0;
        host.connectStates.clear();
        station.connectDevicePort(0, QSerialPortInfo(), QLatin1String(c.link));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !host.connectStates.isEmpty(); }, kLinkWaitMs))
            << "no answer from the link's open";
        EXPECT_EQ(host.connectStates.first(), c.opens);
        EXPECT_EQ(station.isDeviceOpen(), c.opens);
        EXPECT_EQ(window.homeQuestions, c.opens ? 1 : 0);
    }
    station.closeDevice();
}

// The station reads what the machine answers: the settings query goes out through it and the reply comes back
// to the controller, and the machine's rate limits reach the job writers.
TEST_F(DeviceStationTest, TheMachinesSettingsComeBackThroughTheStation)
{
    ASSERT_TRUE(machine.isReady());
    machine.peer.setSetting(110, QStringLiteral("4321"));
    connectGrblAndWaitIdle();
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::getMotionLimits().maxRate[0] == 4321.0; }, kStationWaitMs));
}

// A machine left for another keeps its controller with its device, but the port now carries the other machine's
// link: the controller left asks it nothing more.
TEST_F(DeviceStationTest, AMachineLeftForAnotherIsAskedNothingMore)
{
    ASSERT_TRUE(machine.isReady());
    connectGrblAndWaitIdle();
    const DeviceStation::DevicePtr left = station.getCurrentDevice();
    ScriptedMachine other;
    ASSERT_TRUE(other.isReady());
    addOwnGrbl();
    station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), other.pty.programEnd());
    ASSERT_TRUE(station.isDeviceOpen());
    ASSERT_NE(station.getCurrentDevice(), left);
    // What the controller left writes from now on is kept apart; the other machine's polls are the clock.
    RecordingHost leftsHost;
    leftsHost.attach(*left->getController());
    const int queries = other.peer.statusQueries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.peer.statusQueries >= queries + 6; }, kStationWaitMs))
        << "waiting for the other machine's status reports";
    EXPECT_TRUE(leftsHost.written.isEmpty()) << leftsHost.written.toStdString();
    left->getController()->setHost(&host);
    left->getController()->setMachinePort(nullptr);
}

// The machine is changed while a frame is traced only once the frame is done (the change is refused before); the
// beam of the machine that framed is not switched off on the next one, which never framed; only a frame on the
// machine now connected is followed by its switch-off.
TEST_F(DeviceStationTest, TheSwitchOffAfterAFrameGoesOnlyToTheMachineThatFramed)
{
    ASSERT_TRUE(machine.isReady());
    connectGrblAndWaitIdle();
    const DeviceStation::DevicePtr framing = station.getCurrentDevice();
    ASSERT_TRUE(station.commands().frame(LC_JobPlacement(), QPointF(10, 10), QPointF(20, 20)));
    ScriptedMachine other;
    ASSERT_TRUE(other.isReady());
    addOwnGrbl();
    ASSERT_TRUE(framing->getController()->frameOnMachine());
    station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), other.pty.programEnd());
    EXPECT_EQ(station.getCurrentDevice(), framing) << "the machine was changed under its frame";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !framing->getController()->frameOnMachine(); }, kStationWaitMs))
        << "waiting for the frame's end";
    station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), other.pty.programEnd());
    ASSERT_TRUE(station.isDeviceOpen());
    ASSERT_NE(station.getCurrentDevice(), framing);
    const int queries = other.peer.statusQueries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.peer.statusQueries >= queries + 2; }, kStationWaitMs))
        << "waiting for the other machine's status reports";
    const int before = static_cast<int>(other.peer.lines.size());
    station.commands().frameDone();
    const int polled = other.peer.statusQueries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.peer.statusQueries >= polled + 2; }, kStationWaitMs))
        << "waiting for status reports after the first frame's end";
    EXPECT_EQ(other.peer.lines.mid(before), QStringList()) << "the first machine's frame switched the other's beam";

    ASSERT_TRUE(station.commands().frame(LC_JobPlacement(), QPointF(10, 10), QPointF(20, 20)));
    station.commands().frameDone();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return other.peer.lines.mid(before).contains(QStringLiteral("M5")); }, kStationWaitMs))
        << other.peer.lines.mid(before).join(u'|').toStdString();
}

TEST_F(DeviceStationTest, TheJobStartWritesTheDrawingAndTheMachineReceivesItWhole)
{
    ASSERT_TRUE(machine.isReady());
    FacadeTab tab;
    tab.layer->mode = RS2::EngraveLine;
    tab.layer->speed = 6000;
    tab.addLine(RS_Vector(10, 10), RS_Vector(40, 30));
    tab.addLine(RS_Vector(40, 30), RS_Vector(5, 50));
    drawing.graphic = tab.graphic;
    connectGrblAndWaitIdle();
    const int firstJobLine = static_cast<int>(machine.peer.lines.size());

    station.produceStart(QString());
    ASSERT_TRUE(station.isJobWriting());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !station.isJobWriting(); }, kStationWaitMs));
    EXPECT_EQ(window.writeShares.first(), 0.0);
    EXPECT_EQ(window.writeShares.last(), -1.0);
    EXPECT_EQ(window.estimates.size(), 1);
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();

    QFile written(cache.path() + QStringLiteral("/temp.nc"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QStringList jobLines;
    for (const QByteArray& line : written.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty() && !text.startsWith(u';') && !text.startsWith(u'('))
            jobLines.append(text);
    }
    ASSERT_FALSE(jobLines.isEmpty());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return machine.peer.lines.mid(firstJobLine).contains(jobLines.last()); }, kStationWaitMs))
        << machine.peer.lines.mid(firstJobLine).join(u'|').toStdString();
    const QStringList received = machine.peer.lines.mid(firstJobLine);
    int at = 0;
    for (const QString& line : jobLines) {
        at = static_cast<int>(received.indexOf(line, at));
        ASSERT_GE(at, 0) << line.toStdString();
        ++at;
    }
}

// Before a job starts where the head's position and the work area are known, a job that would leave the area is
// refused with the side it passes and by how much, and no line of it reaches the machine; a job inside runs. On the
// mill (280 x 200 mm, Y below its rear zero) a job placed from the head runs down from it.
TEST_F(DeviceStationTest, AJobThatWouldLeaveTheWorkAreaIsRefusedBeforeAnythingIsSent)
{
    ASSERT_TRUE(machine.isReady());
    struct Case {
        const char* name;
        LaserDef::CutOrigin form;
        RS_Vector head;
        RS_Vector from;
        RS_Vector to;
        const char* refusal; // empty: the job runs; a pattern, naming the written job's line
    };
    const Case cases[] = {
        {"from the head, inside", LaserDef::CURRENT_POSITION, {10, -5}, {50, 50}, {160, 120}, ""},
        {"from the head, past the front",
         LaserDef::CURRENT_POSITION,
         {10, -150},
         {50, 50},
         {160, 120},
         "The job was not started: line \\d+ of the job \\([^)]*\\): it would leave the work area by 20\\.00 mm past "
         "its Y- "
         "end\\."},
        {"absolute, inside", LaserDef::ABSOLUTE_POSITION, {0, 0}, {50, 50}, {160, 120}, ""},
        {"absolute, past the right",
         LaserDef::ABSOLUTE_POSITION,
         {0, 0},
         {250, 50},
         {300, 60},
         "The job was not started: line \\d+ of the job \\([^)]*\\): it would leave the work area by 20\\.00 mm past "
         "its X\\+ "
         "end\\."},
    };
    station.addDeviceFromPresetList(3);
    station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), machine.pty.programEnd());
    ASSERT_TRUE(station.isDeviceOpen());
    station.onDeviceModeIndexChanged(1);
    ASSERT_TRUE(window.isLaserMode());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FacadeTab tab;
        tab.layer->mode = RS2::EngraveLine;
        tab.layer->speed = 6000;
        tab.addLine(c.from, c.to);
        drawing.graphic = tab.graphic;
        station.modifyDeviceCutOrigin(0, c.form);
        // As the facade's origin tool sets it for the writers.
        LC_Device::setCutOrigin(static_cast<RS2::CutOrigin>(c.form));
        machine.peer.setPosition(c.head.x, c.head.y, 0.0, 0.0);
        const DeviceStation::DevicePtr mill = station.getCurrentDevice();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return mill->getMachineState() == LaserDef::IDLE && mill->getMachineCoord().value(1) == c.head.y; },
            kStationWaitMs))
            << "waiting for the head's position";
        window.problems.clear();
        const int firstJobLine = static_cast<int>(machine.peer.lines.size());

        station.produceStart(QString());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !station.isJobWriting(); }, kStationWaitMs))
            << "waiting for the job to be written";
        if (QLatin1String(c.refusal).isEmpty()) {
            EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
            ASSERT_TRUE(QTest::qWaitFor([&] { return mill->getProduceState().status == ProduceState::kJobCompleted; },
                                        kStationWaitMs))
                << "waiting for the job's end: " << machine.peer.lines.mid(firstJobLine).join(u'|').toStdString();
            EXPECT_FALSE(machine.peer.lines.mid(firstJobLine).filter(QStringLiteral("G1")).isEmpty());
            continue;
        }
        ASSERT_EQ(window.problems.size(), 1);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(c.refusal)))
                        .match(window.problems.first())
                        .hasMatch())
            << window.problems.first().toStdString();
        // The job before ran to its end; this one ended before it started, and says so.
        EXPECT_EQ(mill->getProduceState().status, ProduceState::kJobNotStarted);
        // Two more reports: whatever the job had sent would have arrived by then.
        const int queries = machine.peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries >= queries + 2; }, kStationWaitMs))
            << "waiting for two status reports after the refusal";
        EXPECT_TRUE(machine.peer.lines.mid(firstJobLine).filter(QRegularExpression(QStringLiteral("^G"))).isEmpty())
            << machine.peer.lines.mid(firstJobLine).join(u'|').toStdString();
    }
}

// The drawing's job is measured line by line as a loaded program is: written with the machine's scale, it is refused
// when the machine's scale drops below its S words before it starts (its $30 read again while it was written), and
// nothing of it reaches the machine.
TEST_F(DeviceStationTest, ADrawingsJobAboveTheMachinesScaleIsRefusedAsAProgramIs)
{
    ASSERT_TRUE(machine.isReady());
    FacadeTab tab;
    tab.layer->mode = RS2::EngraveLine;
    tab.layer->speed = 6000;
    tab.addLine(RS_Vector(10, 10), RS_Vector(40, 30));
    drawing.graphic = tab.graphic;
    connectGrblAndWaitIdle();
    const int firstJobLine = static_cast<int>(machine.peer.lines.size());

    station.produceStart(QString());
    ASSERT_TRUE(station.isJobWriting());
    LC_MachineSettings lowered = LC_Device::machine();
    lowered.powerValueMax = 10;
    lowered.machineSScale = 10;
    LC_DeviceTestDoor::setMachine(lowered);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !station.isJobWriting(); }, kStationWaitMs))
        << "waiting for the job to be written";
    ASSERT_EQ(window.problems.size(), 1);
    // Named by the line of the written job that holds it.
    const QRegularExpression told(
        QStringLiteral("^The job was not started: line \\d+ of the job \\(G1 [^)]*S\\d+[^)]*\\): "
                       "S\\d+ is above the highest S the machine takes, S10 \\(\\$30\\)\\.$"));
    EXPECT_TRUE(told.match(window.problems.first()).hasMatch()) << window.problems.first().toStdString();
    EXPECT_EQ(station.getCurrentDevice()->getProduceState().status, ProduceState::kJobNotStarted);
    const int queries = machine.peer.statusQueries;
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries >= queries + 2; }, kStationWaitMs))
        << "waiting for two status reports after the refusal";
    EXPECT_TRUE(machine.peer.lines.mid(firstJobLine).filter(QRegularExpression(QStringLiteral("^[GMS]"))).isEmpty())
        << machine.peer.lines.mid(firstJobLine).join(u'|').toStdString();
}

// With no program loaded, Send File stores the drawing's job on the mill: written where and as Start writes it, its
// lines measured, and stored as the machine reads them (no comment).
TEST_F(DeviceStationTest, SendFileWithoutAProgramStoresTheDrawingsJob)
{
    ASSERT_TRUE(machine.isReady());
    machine.peer.setReply(QStringLiteral("$I"),
                          {QStringLiteral("[VER:1.1f.20230502:]"), QStringLiteral("[NEWOPT:ENUMS,RT+,HOME,SD,YM]"),
                           QStringLiteral("ok")});
    station.addDeviceFromPresetList(kMillPresetRow);
    station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), machine.pty.programEnd());
    ASSERT_TRUE(station.isDeviceOpen());
    station.onDeviceModeIndexChanged(1);
    const DeviceStation::DevicePtr mill = station.getCurrentDevice();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return mill->getMachineState() == LaserDef::IDLE && mill->getController()->machineSettingsRead().known
                && mill->getController()->knowsWorkOffset();
        },
        kStationWaitMs))
        << "waiting for the machine's settings and offsets";
    FacadeTab tab;
    tab.layer->mode = RS2::EngraveLine;
    tab.layer->speed = 6000;
    tab.addLine(RS_Vector(10, 10), RS_Vector(40, 30));
    drawing.graphic = tab.graphic;
    // The mill's own firmware takes the port from here on.
    machine.peer.close();
    BlockReceiverPeer receiver(machine.pty.machineEnd());
    ASSERT_TRUE(receiver.isOpen());
    window.problems.clear();

    ASSERT_TRUE(station.sendDrawingJob(QStringLiteral("drawing.nc")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window.sendFileEnds.isEmpty(); }, kStationWaitMs))
        << "waiting for the upload's end";
    EXPECT_EQ(window.sendFileEnds, QList<bool>{true});
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
    QStringList written;
    ASSERT_TRUE(GCodeFileReader::readLines(cache.path() + QStringLiteral("/temp.nc"), written));
    QByteArray expected;
    for (const QString& line : written) {
        const QString read = MachineLine::of(line);
        if (!read.isEmpty())
            expected += read.toLatin1() + '\n';
    }
    ASSERT_TRUE(expected.contains("G1")) << expected.constData();
    QFile stored(cache.path() + QLatin1String(StationJob::kUploadFile));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), expected);
    // Under the mill's one stored name, its lines in the blocks.
    EXPECT_TRUE(receiver.raw.contains(DrumlinController::kStoredName));
    const qsizetype cut = expected.indexOf("\nG1");
    EXPECT_TRUE(receiver.raw.contains(expected.mid(cut + 1, expected.indexOf('\n', cut + 1) - cut - 1)));
    EXPECT_FALSE(receiver.isReceiving());
}

// Pause pressed while the job is still being written: the job reaches the machine paused, nothing of it runs,
// and Resume runs it to its end; paused and resumed before it is written, it simply runs.
TEST_F(DeviceStationTest, AJobPausedWhileItIsWrittenRunsOnceResumed)
{
    ASSERT_TRUE(machine.isReady());
    FacadeTab tab;
    tab.layer->mode = RS2::EngraveLine;
    tab.layer->speed = 6000;
    tab.addLine(RS_Vector(10, 10), RS_Vector(40, 30));
    tab.addLine(RS_Vector(40, 30), RS_Vector(5, 50));
    drawing.graphic = tab.graphic;
    connectGrblAndWaitIdle();
    for (const bool resumedWhileWritten : {false, true}) {
        SCOPED_TRACE(resumedWhileWritten ? "resumed while written" : "resumed once held");
        const int endsBefore = host.producePosts;
        const int firstJobLine = static_cast<int>(machine.peer.lines.size());
        station.produceStart(QString());
        ASSERT_TRUE(station.isJobWriting());
        station.producePause();
        if (resumedWhileWritten)
            station.produceResume();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !station.isJobWriting(); }, kStationWaitMs));
        const DeviceStation::DevicePtr device = station.getCurrentDevice();
        if (!resumedWhileWritten) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return machine.peer.reported.endsWith(QStringLiteral("Hold:0")); },
                                        kStationWaitMs));
            const int queries = machine.peer.statusQueries;
            ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries >= queries + 2; }, kStationWaitMs));
            EXPECT_EQ(machine.peer.lines.size(), firstJobLine);
            EXPECT_EQ(host.producePosts, endsBefore);
            station.produceResume();
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.producePosts == endsBefore + 1; }, kStationWaitMs))
            << host.problems.join(u'|').toStdString();
        EXPECT_EQ(device->getProduceState().status, ProduceState::kJobCompleted);
        EXPECT_TRUE(host.problems.isEmpty()) << host.problems.join(u'|').toStdString();
        EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
        EXPECT_GT(machine.peer.lines.size(), firstJobLine);
        EXPECT_EQ(machine.peer.getState(), QStringLiteral("Idle"));
    }
}

TEST_F(DeviceStationTest, FailuresStopAndSayWhy)
{
    ASSERT_TRUE(machine.isReady());
    // A port that is not there: nothing is connected, and the user is told.
    addOwnGrbl();
    station.connectDevicePort(0, QSerialPortInfo(), cache.path() + QStringLiteral("/no-such-port"));
    EXPECT_FALSE(station.isPortOpen());
    EXPECT_FALSE(station.isDeviceOpen());
    EXPECT_TRUE(window.connectStates.isEmpty());
    ASSERT_EQ(window.toasts.size(), 1);
    EXPECT_EQ(window.toasts.first(), std::make_pair(false, QStringLiteral("Connection failed")));
    EXPECT_EQ(window.homeQuestions, 0);

    // No drawing: the job is refused, and the pages leave their running look.
    connectGrblAndWaitIdle();
    drawing.graphic = nullptr;
    const int firstLine = static_cast<int>(machine.peer.lines.size());
    station.produceStart(QString());
    EXPECT_EQ(window.problems, QStringList{QStringLiteral("There is no drawing to send: the job was not started.")});
    // The job was starting, then never started: the pages heard both.
    EXPECT_EQ(window.producePosts, 2);
    EXPECT_EQ(station.getCurrentDevice()->getProduceState().status, ProduceState::kJobNotStarted);
    EXPECT_EQ(station.getCurrentDevice()->getController()->jobPhase(), LaserDef::JobPhase::Idle);
    EXPECT_FALSE(station.isJobWriting());

    // The job file cannot be written: the reason reaches the user and nothing reaches the machine.
    FacadeTab tab;
    tab.layer->mode = RS2::EngraveLine;
    tab.addLine(RS_Vector(10, 10), RS_Vector(40, 30));
    drawing.graphic = tab.graphic;
    window.problems.clear();
    window.cacheDir = cache.path() + QStringLiteral("/missing/folder");
    station.produceStart(QString());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window.problems.isEmpty(); }, kStationWaitMs));
    ASSERT_EQ(window.problems.size(), 1);
    const QString prefix = QStringLiteral("The job could not be written: ");
    EXPECT_TRUE(window.problems.first().startsWith(prefix)) << window.problems.first().toStdString();
    EXPECT_GT(window.problems.first().size(), prefix.size());
    EXPECT_EQ(window.producePosts, 4);
    EXPECT_EQ(station.getCurrentDevice()->getController()->jobPhase(), LaserDef::JobPhase::Idle);
    EXPECT_FALSE(station.isJobWriting());
    EXPECT_TRUE(machine.peer.lines.mid(firstLine).filter(QStringLiteral("G1")).isEmpty());
}

// The chosen mode and the device's rotary settings reach the job writers in one hand-over, and the controller
// its geometry and cut origin in one.
TEST_F(DeviceStationTest, TheChosenModeAndRotaryReachTheJobWritersAndTheController)
{
    ASSERT_TRUE(machine.isReady());
    station.addDeviceFromPresetList(1);
    station.selectDeviceFromDeviceList(0);
    station.onDeviceModeIndexChanged(2);
    LC_Device::Settings handed = LC_Device::snapshot();
    EXPECT_EQ(handed.deviceName, "Quenby");
    EXPECT_TRUE(handed.enableZAxis);
    EXPECT_EQ(handed.startGCode, "G0Z0\n[STREAM_START]");
    EXPECT_EQ(handed.endGCode, "G90G0Z8\nM30\n[STREAM_END]");
    EXPECT_TRUE(handed.enableFinish);
    EXPECT_EQ(handed.finishPosition, RS_Vector(472, 280, 0));
    EXPECT_FALSE(handed.enablePWM);
    EXPECT_TRUE(handed.positiveY());
    EXPECT_EQ(drawing.process, RS2::ProcessLaser);

    station.addDeviceFromPresetList(3);
    station.selectDeviceFromDeviceList(1);
    handed = LC_Device::snapshot();
    EXPECT_EQ(handed.deviceName, "Drumlin T2/T2S");
    EXPECT_TRUE(handed.enableMachineCoordinates);
    EXPECT_FALSE(handed.positiveY());
    EXPECT_EQ(handed.powerValueMax, 13000);
    EXPECT_EQ(drawing.process, RS2::ProcessCNC);
    EXPECT_EQ(drawing.cutOrigin, RS2::CutOriginUser);

    addOwnGrbl();
    station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), machine.pty.programEnd());
    ASSERT_TRUE(station.isDeviceOpen());
    const DeviceStation::DevicePtr device = station.getCurrentDevice();
    LaserDeviceSettings settings = device->getDeviceSettings();
    settings.setRotaryMode(true);
    settings.setRotaryIsChuck(true);
    settings.setRotaryObjDiameter(40.0);
    device->setDeviceSettings(settings);
    const LC_MachineGeometry expected(true, true, settings.getRotaryDiameter(), 40.0);
    EXPECT_DOUBLE_EQ(device->getController()->lengthToDegree(25.0), expected.lengthToDegree(25.0));
    EXPECT_NE(device->getController()->lengthToDegree(25.0), 25.0);
}

// Which axes run backwards is one rule of the control type and the origin corner: a device reads the same flags
// whether it was added from a preset or described by the user, after its origin is changed, and after it connects
// (a laser-turned controller described at the front left used to be mirrored only once it connected).
TEST_F(DeviceStationTest, TheAxesFollowOneRuleOnEveryPath)
{
    ASSERT_TRUE(machine.isReady());
    struct Case {
        const char* name;
        std::function<void(DeviceStation&)> add;
        bool x;
        bool y;
        bool z;
    };
    const auto described = [](const char* control, LaserDef::LaserOrigin origin) {
        return [=](DeviceStation& s) {
            s.addDeviceToDeviceList(QLatin1String(control), QStringLiteral("Own"), QStringLiteral("Bench"), 300, 200,
                                    origin);
        };
    };
    const Case cases[] = {
        {"turned-laser preset", [](DeviceStation& s) { s.addDeviceFromPresetList(2); }, true, true, true},
        {"pen-and-knife preset", [](DeviceStation& s) { s.addDeviceFromPresetList(1); }, false, false, true},
        {"mill preset", [](DeviceStation& s) { s.addDeviceFromPresetList(3); }, false, false, true},
        {"GRBL at the front left", described("GRBL", LaserDef::FRONT_LEFT), false, false, false},
        {"GRBL at the front right", described("GRBL", LaserDef::FRONT_RIGHT), true, false, false},
        {"GRBL at the rear left", described("GRBL", LaserDef::REAR_LEFT), false, true, false},
        {"GRBL at the rear right", described("GRBL", LaserDef::REAR_RIGHT), true, true, false},
        {"pen-and-knife at the rear right", described("ORREL", LaserDef::REAR_RIGHT), true, true, true},
        {"turned laser at the front left", described("LASER", LaserDef::FRONT_LEFT), true, true, true},
        {"mill controller at the rear right", described("DRUMLIN", LaserDef::REAR_RIGHT), false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        station.disconnectUSBDevice();
        c.add(station);
        const int index = static_cast<int>(station.getDeviceList().size()) - 1;
        const DeviceStation::DevicePtr device = station.getDeviceList().at(index);
        const auto flags = [&] {
            return std::array<bool, 3>{device->getReverseXAxis(), device->getReverseYAxis(), device->getReverseZAxis()};
        };
        const std::array<bool, 3> expected{c.x, c.y, c.z};
        EXPECT_EQ(flags(), expected) << "as added";
        station.connectDevicePort(index, QSerialPortInfo(), machine.pty.programEnd());
        EXPECT_EQ(flags(), expected) << "connected";
    }
    // A new origin corner moves the flags with it.
    station.disconnectUSBDevice();
    station.addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Moved"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    const int last = static_cast<int>(station.getDeviceList().size()) - 1;
    station.modifyDeviceFromDeviceList(last, QString(), QStringLiteral("Own"), QStringLiteral("Moved"), 300, 200,
                                       LaserDef::REAR_RIGHT);
    const DeviceStation::DevicePtr moved = station.getDeviceList().at(last);
    EXPECT_TRUE(moved->getReverseXAxis() && moved->getReverseYAxis());
}

// Whether a device is a model is told one way, by the model's word in its lower-cased type: the matrix its jobs are
// placed by and the mill's job settings are the same whether the device was chosen from the list or connected.
TEST_F(DeviceStationTest, AModelIsToldByItsTypesWordOnEveryPath)
{
    ASSERT_TRUE(machine.isReady());
    struct Case {
        const char* type;
        QTransform matrix; // of a 200 × 100 mm work area, no axis mirrored
        bool mill;
    };
    const Case cases[] = {{"Drumlin", QTransform(1, 0, 0, 1, 0, -100), true},
                          {"Drumlin T2/T2S", QTransform(1, 0, 0, 1, 0, -100), true},
                          {"kivo", QTransform(-1, 0, 0, -1, 200, 100), false},
                          {"Custome", QTransform(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        station.disconnectUSBDevice();
        station.addDeviceToDeviceList(QStringLiteral("GRBL"), QLatin1String(c.type), QStringLiteral("Bench"), 200, 100,
                                      LaserDef::FRONT_LEFT);
        const int index = static_cast<int>(station.getDeviceList().size()) - 1;
        const DeviceStation::DevicePtr device = station.getDeviceList().at(index);
        const std::function<void()> paths[] = {
            [&] { station.selectDeviceFromDeviceList(index); },
            [&] { station.connectDevicePort(0, QSerialPortInfo(), machine.pty.programEnd()); }};
        for (const auto& path : paths) {
            LC_DeviceTestDoor::setMatrix(0, 0, 0, 0, 0, 0);
            path();
            ASSERT_EQ(station.getDeviceList().first(), device);
            EXPECT_EQ(writersMatrix(), c.matrix);
            EXPECT_EQ(LC_Device::getEnableMachineCoordinates(), c.mill);
            EXPECT_EQ(LC_Device::getUsePositiveY(), !c.mill);
        }
        EXPECT_TRUE(station.isDeviceOpen());
    }
}

// One map from text to control type. What a text that names none means is the reader's: the settings file reads
// NONE; the device dialog leaves the device's type as it is, since it sends an empty text for "unchanged".
TEST_F(DeviceStationTest, ControlTypeTextsAreReadByOneMap)
{
    struct Case {
        const char* text;
        LaserDef::ControlType fromFile;
        LaserDef::ControlType added;
        LaserDef::ControlType modified; // of an ORREL device
    };
    const Case cases[] = {{"", LaserDef::NONE, LaserDef::NONE, LaserDef::ORREL},
                          {"Drumlin", LaserDef::DRUMLIN, LaserDef::DRUMLIN, LaserDef::DRUMLIN},
                          {"drumlin", LaserDef::DRUMLIN, LaserDef::DRUMLIN, LaserDef::DRUMLIN},
                          {"NONE", LaserDef::NONE, LaserDef::NONE, LaserDef::NONE},
                          {"none", LaserDef::NONE, LaserDef::NONE, LaserDef::NONE},
                          {"veltra", LaserDef::VELTRA, LaserDef::VELTRA, LaserDef::VELTRA},
                          {"Veltra2", LaserDef::NONE, LaserDef::NONE, LaserDef::ORREL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QLatin1String(c.text);
        LaserDevice stored;
        stored.setControlType(LaserDef::GRBL);
        const QByteArray json = QByteArray(R"({"ControlType": ")") + c.text + R"("})";
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> object(cJSON_Parse(json.constData()), &cJSON_Delete);
        ASSERT_TRUE(object);
        LaserDeviceJson::read(object.get(), stored);
        EXPECT_EQ(stored.getControlType(), c.fromFile);

        station.addDeviceToDeviceList(text, QStringLiteral("Own"), QStringLiteral("Added"), 10, 10,
                                      LaserDef::FRONT_LEFT);
        EXPECT_EQ(station.getDeviceList().last()->getControlType(), c.added);
        station.addDeviceToDeviceList(QStringLiteral("Orrel"), QStringLiteral("Own"), QStringLiteral("Edited"), 10, 10,
                                      LaserDef::FRONT_LEFT);
        const int last = static_cast<int>(station.getDeviceList().size()) - 1;
        station.modifyDeviceFromDeviceList(last, text, QStringLiteral("Own"), QStringLiteral("Edited"), 10, 10,
                                           LaserDef::FRONT_LEFT);
        EXPECT_EQ(station.getDeviceList().last()->getControlType(), c.modified);
    }
}

// The machine's settings go from its controller to the station: the question about its S range goes through the
// window, and the answer decides the scale the device keeps; the jobs are written with it, never above the
// machine's own $30 (what the machine reports wins over the device's scale kept against it).
TEST_F(DeviceStationTest, TheMachinesScaleIsOfferedThroughTheWindowAndTheAnswerHolds)
{
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take);
        station.disconnectUSBDevice();
        ScriptedMachine stock(GrblPeer::kStockSScale);
        ASSERT_TRUE(stock.isReady());
        window.takeMachineScale = take;
        window.scaleQuestions.clear();
        addOwnGrbl();
        station.connectDevicePort(static_cast<int>(station.getDeviceList().size()) - 1, QSerialPortInfo(),
                                  stock.pty.programEnd());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window.scaleQuestions.isEmpty(); }, kStationWaitMs));
        EXPECT_EQ(window.scaleQuestions, (QList<std::pair<int, int>>{{GrblPeer::kStockSScale, 12000}}));
        EXPECT_EQ(LC_Device::getPowerValueMax(), GrblPeer::kStockSScale);
        // The answer is the device's, not one mode's: the mode keeps its own scale.
        EXPECT_EQ(station.getCurrentDevice()->getDeviceSettings().getMachineSScale(),
                  take ? GrblPeer::kStockSScale : 0);
        EXPECT_EQ(station.getCurrentDevice()->getDeviceSettings().getDeviceModes().first().sScale(), 12000);
    }
}

// A machine is one of its own: connected after one whose $30 cut full power, a machine that reports no $30 works at
// the device's full power, not the other machine's.
TEST_F(DeviceStationTest, AMachineThatReportsNoScaleWorksAtTheDevicesNotTheLastMachines)
{
    ScriptedMachine stock(GrblPeer::kStockSScale);
    ScriptedMachine silent;
    silent.peer.dropSetting(30);
    ASSERT_TRUE(stock.isReady());
    ASSERT_TRUE(silent.isReady());
    window.takeMachineScale = false;
    addOwnGrbl();
    const int index = static_cast<int>(station.getDeviceList().size()) - 1;
    const struct {
        const char* name;
        ScriptedMachine* machine;
        int scale;
    } steps[] = {
        {"the machine's $30 below the device's", &stock, GrblPeer::kStockSScale},
        {"then one without $30", &silent, ScriptedMachine::kDeviceSScale},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        station.disconnectUSBDevice();
        station.connectDevicePort(index, QSerialPortInfo(), step.machine->pty.programEnd());
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return LC_Device::machine().laserMode != LC_MachineSettings::LaserMode::Unknown; }, kStationWaitMs))
            << "no settings reply";
        EXPECT_EQ(LC_Device::getPowerValueMax(), step.scale);
    }
}

// "Keep" is an answer too: the same machine value is not asked about again at the next connection, a machine that
// reports another one is, and taking it afterwards clears the kept answer.
TEST_F(DeviceStationTest, KeepingTheDevicesScaleIsRememberedForThatMachineValue)
{
    constexpr int kOtherScale = 255;
    ScriptedMachine stock(GrblPeer::kStockSScale);
    ScriptedMachine other(kOtherScale);
    ASSERT_TRUE(stock.isReady());
    ASSERT_TRUE(other.isReady());
    addOwnGrbl();
    const struct {
        const char* name;
        ScriptedMachine* machine;
        bool take;
        QList<std::pair<int, int>> asked;
        int kept;
        int scale;
    } steps[] = {
        {"kept at the first connection", &stock, false, {{GrblPeer::kStockSScale, 12000}}, GrblPeer::kStockSScale, 0},
        {"the same machine again", &stock, false, {}, GrblPeer::kStockSScale, 0},
        {"a machine with another value", &other, true, {{kOtherScale, 12000}}, 0, kOtherScale},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        station.disconnectUSBDevice();
        window.scaleQuestions.clear();
        window.takeMachineScale = step.take;
        station.connectDevicePort(0, QSerialPortInfo(), step.machine->pty.programEnd());
        // The laser mode comes with the same settings reply as $30: once it is known, the question was asked or not.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return LC_Device::machine().laserMode != LC_MachineSettings::LaserMode::Unknown; }, kStationWaitMs))
            << "no settings reply";
        EXPECT_EQ(window.scaleQuestions, step.asked);
        const LaserDeviceSettings settings = station.getCurrentDevice()->getDeviceSettings();
        EXPECT_EQ(settings.getKeptAgainstSScale(), step.kept);
        EXPECT_EQ(settings.getMachineSScale(), step.scale);
    }
}

// The index the window keeps is the mode the pages and jobs are laid out in, on every path: a device chosen again
// starts in its first mode, an index the device has no mode for starts it in its first, and a pick made while
// another device is chosen is a mode of the connected one, whose modes the selector lists.
TEST_F(DeviceStationTest, TheKeptModeIndexIsTheModeLaidOut)
{
    ASSERT_TRUE(machine.isReady());
    constexpr int kQuenby = 1;
    const auto last = [this] { return static_cast<int>(station.getDeviceList().size()) - 1; };
    walkModes({
        theMillChosen(),
        itsLaserModePicked(),
        {"the mill chosen again", [&] { station.selectDeviceFromDeviceList(0); }, 0, false},
        {"a Quenby started with a mode index past its modes",
         [&] {
             station.addDeviceFromPresetList(kQuenby);
             station.selectDeviceFromDeviceList(last());
             const DeviceStation::DevicePtr quenby = station.getDeviceList().first();
             LaserDeviceSettings settings = quenby->getDeviceSettings();
             settings.setCurrentMode(7);
             quenby->setDeviceSettings(settings);
             window.modeIndex = 7;
             station.layOutStartDevice();
         },
         0, true},
        {"the laser mode picked on the connected mill while the bench laser is chosen",
         [&] {
             station.selectDeviceFromDeviceList(1);
             station.connectDevicePort(0, QSerialPortInfo(), machine.pty.programEnd());
             ASSERT_TRUE(station.isDeviceOpen());
             ASSERT_FALSE(window.laser);
             addOwnGrbl();
             station.selectDeviceFromDeviceList(last());
             ASSERT_EQ(station.getDeviceList().first()->getDisplayName(), QStringLiteral("Bench laser"));
             station.onDeviceModeIndexChanged(1);
             EXPECT_EQ(station.getCurrentDevice()->getDeviceSettings().getCurrentMode(), 1);
         },
         1, true},
    });
}

// The mode the user left a device in is the mode it works in after a restart and after connecting it, whichever
// device the pages showed before; a mode index the device has no mode for starts it in its first, which it keeps.
TEST_F(DeviceStationTest, TheModeLeftHoldsThroughARestartAndAConnection)
{
    ASSERT_TRUE(machine.isReady());
    const auto last = [this] { return static_cast<int>(station.getDeviceList().size()) - 1; };
    // The mill as the settings file gives it back at the next start.
    const auto restarted = [this](const DeviceStation::DevicePtr& device) {
        std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(LaserDeviceJson::write(*device), &cJSON_Delete);
        auto read = std::make_shared<LaserDevice>();
        LaserDeviceJson::read(json.get(), *read);
        station.closeDevice();
        station.releaseAll();
        station.appendDeviceToDeviceList(read);
        return read;
    };
    walkModes({
        theMillChosen(),
        itsLaserModePicked(),
        {"the program started again",
         [&] {
             restarted(station.getDeviceList().first());
             // What the window showed before the start says nothing about the mill.
             window.laser = false;
             window.modeIndex = 0;
             station.layOutStartDevice();
         },
         1, true},
        {"the mill connected",
         [&] {
             station.connectDevicePort(0, QSerialPortInfo(), machine.pty.programEnd());
             ASSERT_TRUE(station.isDeviceOpen());
         },
         1, true},
        {"the mill connected while another device's first mode was laid out",
         [&] {
             station.disconnectUSBDevice();
             addOwnGrbl();
             station.selectDeviceFromDeviceList(last());
             ASSERT_EQ(window.modeIndex, 0);
             station.connectDevicePort(last(), QSerialPortInfo(), machine.pty.programEnd());
         },
         1, true},
        {"a mill started with a mode index it has no mode for, then connected",
         [&] {
             const DeviceStation::DevicePtr mill = station.getDeviceList().first();
             LaserDeviceSettings settings = mill->getDeviceSettings();
             settings.setCurrentMode(7);
             mill->setDeviceSettings(settings);
             restarted(mill);
             station.layOutStartDevice();
             EXPECT_EQ(station.getDeviceList().first()->getDeviceSettings().getCurrentMode(), 0);
             station.connectDevicePort(0, QSerialPortInfo(), machine.pty.programEnd());
         },
         0, false},
    });
}

// $30 is one setting of the machine: taken once, it is the S scale of every mode of the device, whichever mode the
// question came in (milling, it speaks of the spindle), and the device remembers it, so the same machine asks no
// more.
TEST_F(DeviceStationTest, TheMachinesScaleTakenOnceHoldsInEveryModeOfTheDevice)
{
    constexpr int kMill = 3;
    ScriptedMachine stock(GrblPeer::kStockSScale);
    ASSERT_TRUE(stock.isReady());
    station.addDeviceFromPresetList(kMill);
    station.connectDevicePort(0, QSerialPortInfo(), stock.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window.scaleQuestions.isEmpty(); }, kStationWaitMs));
    EXPECT_EQ(window.scaleQuestions, (QList<std::pair<int, int>>{{GrblPeer::kStockSScale, 13000}}));
    EXPECT_EQ(window.spindleQuestions, QList<bool>{true});
    const DeviceStation::DevicePtr mill = station.getCurrentDevice();
    EXPECT_EQ(mill->getDeviceSettings().getMachineSScale(), GrblPeer::kStockSScale);

    const struct {
        const char* mode;
        int index;
        bool laser;
    } modes[] = {{"Laser", 1, true}, {"CNC", 0, false}, {"Laser again", 1, true}};
    for (const auto& c : modes) {
        SCOPED_TRACE(c.mode);
        station.onDeviceModeIndexChanged(c.index);
        EXPECT_EQ(window.laser, c.laser);
        EXPECT_EQ(LC_Device::getPowerValueMax(), GrblPeer::kStockSScale);
        // The modes keep their own scale; the machine's is the device's.
        EXPECT_EQ(mill->getDeviceSettings().getDeviceModes().at(c.index).sScale(), 13000);
    }

    station.disconnectUSBDevice();
    window.scaleQuestions.clear();
    station.connectDevicePort(0, QSerialPortInfo(), stock.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::On; },
                                kStationWaitMs));
    EXPECT_TRUE(window.scaleQuestions.isEmpty());
    EXPECT_EQ(LC_Device::getPowerValueMax(), GrblPeer::kStockSScale);
}

// A machine whose laser mode is off keeps the beam on in rapids: a device working in a laser mode is asked once,
// the first answer turns it on, and the answer is the device's from then on; a mill milling is not asked.
TEST_F(DeviceStationTest, ALaserModeFoundOffIsOfferedOnceAndTheAnswerHolds)
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    constexpr int kMill = 3;
    struct Case {
        const char* name;
        int preset; // -1: a GRBL laser of the user's own
        Choice before;
        bool answer;
        int questions;
        bool turnedOn;
        Choice after;
    };
    const Case cases[] = {
        {"laser, turned on", -1, Choice::Ask, true, 1, true, Choice::TurnOn},
        {"laser, kept off", -1, Choice::Ask, false, 1, false, Choice::KeepOff},
        {"laser that kept it off before", -1, Choice::KeepOff, true, 0, false, Choice::KeepOff},
        {"laser that turned it on before", -1, Choice::TurnOn, false, 0, true, Choice::TurnOn},
        {"mill milling", kMill, Choice::Ask, true, 0, false, Choice::Ask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        station.disconnectUSBDevice();
        const int scale = c.preset == kMill ? 13000 : ScriptedMachine::kDeviceSScale;
        ScriptedMachine off(scale, false);
        ASSERT_TRUE(off.isReady());
        window.laserModeQuestions = 0;
        window.laserModeAnswer = c.answer ? Choice::TurnOn : Choice::KeepOff;
        if (c.preset < 0)
            addOwnGrbl();
        else
            station.addDeviceFromPresetList(c.preset);
        const int index = static_cast<int>(station.getDeviceList().size()) - 1;
        const DeviceStation::DevicePtr device = station.getDeviceList().at(index);
        LaserDeviceSettings settings = device->getDeviceSettings();
        settings.setLaserModeChoice(c.before);
        device->setDeviceSettings(settings);

        station.connectDevicePort(index, QSerialPortInfo(), off.pty.programEnd());
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return LC_Device::machine().laserMode != LC_MachineSettings::LaserMode::Unknown; }, kStationWaitMs));
        // Whatever the answer sent went out before the next status query.
        const int queries = off.peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return off.peer.statusQueries > queries; }, kStationWaitMs));
        EXPECT_EQ(window.laserModeQuestions, c.questions);
        EXPECT_EQ(off.peer.lines.contains(QStringLiteral("$32=1")), c.turnedOn);
        EXPECT_EQ(device->getDeviceSettings().getLaserModeChoice(), c.after);
        if (c.turnedOn) {
            // Accepted by the machine: the program knows it is on.
            ASSERT_TRUE(QTest::qWaitFor(
                [] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::On; }, kStationWaitMs));
            EXPECT_EQ(off.peer.setting(32), QStringLiteral("1"));
        } else {
            EXPECT_EQ(LC_Device::machine().laserMode, LC_MachineSettings::LaserMode::Off);
            EXPECT_EQ(off.peer.setting(32), QStringLiteral("0"));
        }
    }
}

// A setting the machine accepted is what it holds from then on: the limits the job's time is estimated at follow at
// once, and the pages are told so, as do its laser mode and, once offered, its S range; a setting it refused changes
// nothing.
TEST_F(DeviceStationTest, SettingsTheMachineAcceptsChangeWhatTheProgramKnows)
{
    ASSERT_TRUE(machine.isReady());
    connectGrblAndWaitIdle();
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::On; },
                                kStationWaitMs));
    const struct {
        const char* line;
        double rateX;
        double accelerationX;
        LC_MachineSettings::LaserMode laserMode;
        int scale;
        int questions;
        int laserModeQuestions;
        bool posted;
    } cases[] = {
        {"$110=6000", 6000, 10, LC_MachineSettings::LaserMode::On, 12000, 0, 0, true},
        {"$120=abc", 6000, 10, LC_MachineSettings::LaserMode::On, 12000, 0, 0, false},
        {"$999=5", 6000, 10, LC_MachineSettings::LaserMode::On, 12000, 0, 0, false},
        {"$120 = 250", 6000, 250, LC_MachineSettings::LaserMode::On, 12000, 0, 0, true},
        {"$32=0", 6000, 250, LC_MachineSettings::LaserMode::Off, 12000, 0, 1, true},
        {"$30=1000", 6000, 250, LC_MachineSettings::LaserMode::Off, 1000, 1, 1, true},
    };
    window.scaleQuestions.clear();
    // The laser mode turned off in the console while the device works in a laser mode is asked about; kept off
    // here, so the rows after it see it off.
    window.laserModeAnswer = LaserDeviceSettings::LaserModeChoice::KeepOff;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const QString line = QLatin1String(c.line);
        const int postsBefore = window.machineSettingsPosts;
        station.commands().consoleLine(line);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The controller sends its lines in capitals.
                for (const auto& [request, response] : host.responses) {
                    if (request.compare(line, Qt::CaseInsensitive) == 0)
                        return true;
                }
                return false;
            },
            kStationWaitMs));
        const LC_MachineSettings known = LC_Device::machine();
        EXPECT_EQ(known.motionLimits.maxRate[0], c.rateX);
        EXPECT_EQ(known.motionLimits.acceleration[0], c.accelerationX);
        EXPECT_EQ(known.laserMode, c.laserMode);
        EXPECT_EQ(LC_Device::getPowerValueMax(), c.scale);
        EXPECT_EQ(window.scaleQuestions.size(), c.questions);
        EXPECT_EQ(window.laserModeQuestions, c.laserModeQuestions);
        EXPECT_EQ(window.machineSettingsPosts > postsBefore, c.posted);
    }
}

// The page records' matrices reach the job writers from the station alone: the stock set-up places the CNC work and
// the CNC record keeps it, whatever device is laid out; the laser record follows the device.
TEST_F(DeviceStationTest, TheStockPlacesTheCncRecordAndTheLaserRecordFollowsTheDevice)
{
    constexpr int kMill = 3;
    const QTransform millMatrix(1, 0, 0, 1, 0, -200);
    const QTransform stockMatrix;
    const QTransform benchMatrix(-1, 0, 0, -1, 400, 300);
    station.addDeviceFromPresetList(kMill);
    station.addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::REAR_RIGHT);
    const struct {
        const char* step;
        std::function<void()> take;
        QTransform matrix;
    } steps[] = {
        {"the mill chosen, milling", [&] { station.selectDeviceFromDeviceList(0); }, millMatrix},
        {"the stock placed", [&] { LC_Stock::placeWork(LC_Stock::snapshot()); }, stockMatrix},
        {"its laser mode", [&] { station.onDeviceModeIndexChanged(1); }, millMatrix},
        {"milling again", [&] { station.onDeviceModeIndexChanged(0); }, stockMatrix},
        {"the bench laser chosen", [&] { station.selectDeviceFromDeviceList(1); }, benchMatrix},
        {"the mill chosen again", [&] { station.selectDeviceFromDeviceList(1); }, stockMatrix},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.take();
        EXPECT_EQ(writersMatrix(), s.matrix);
    }
}

namespace {
constexpr int kMillPreset = 3;
// A whole line of the job that feeds along X or Y.
const QRegularExpression kFeedMove(QStringLiteral("^(.*\\s)?G0*1(?!\\d).*[XY]-?\\d.*$"));

// The laser-mode questions' answers as the device keeps them, and what the machine reports of its laser mode.
namespace {
// One command given to the station: whether it reaches the machine, and else the reason the user is told.
struct StationStep {
    const char* name;
    std::function<bool(DeviceStation&)> give;
    bool sent;
    const char* told;
};
} // namespace

class CheckedRoadStationTest : public DeviceStationTest {
protected:
    // The lines the connected machine's controller has written to the port and not yet had answered, then those
    // waiting for room in the machine's buffer: within one step (no reply read meanwhile) what a command sent adds
    // at the end.
    QStringList linesGiven() const
    {
        QStringList lines;
        const auto* controller = dynamic_cast<const GRBLController*>(station.getCurrentDevice()->getController());
        for (const GrblLineWriter::SentCommand& sent : controller->parts().writer.sent())
            lines.append(sent.command);
        for (const GrblLineWriter::PendingCommand& pending : controller->parts().writer.pending())
            lines.append(pending.command);
        return lines;
    }
    // The bench laser connected with its head at x, y; waits until its settings and offsets are read and it stands
    // there.
    void connectWithHeadAt(double x, double y)
    {
        ASSERT_TRUE(machine.isReady());
        machine.peer.setPosition(x, y, 0, 0);
        connectGrblAndWaitIdle();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const LaserDevice& device = *station.getCurrentDevice();
                return machine.peer.lines.contains(QStringLiteral("$#"))
                    && dynamic_cast<const GRBLController*>(device.getController())->parts().writer.sent().isEmpty()
                    && device.getMachineCoord().value(0) == x;
            },
            kStationWaitMs))
            << "waiting for the machine's offsets and position";
    }
    // The program started from its file and run to its end with nothing told; written: the lines the machine got.
    void runToItsEnd(const MachineProgramMeasure::Program& program, QStringList& written)
    {
        window.problems.clear();
        const qsizetype first = machine.peer.lines.size();
        station.startProgram(MachineRules::Path::ProgramFile, program);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return station.getCurrentDevice()->getProduceState().status == ProduceState::kJobCompleted; },
            kStationWaitMs))
            << "waiting for the job's end: " << window.problems.join(u'|').toStdString() << " "
            << machine.peer.lines.mid(first).join(u'|').toStdString();
        EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
        written = machine.peer.lines.mid(first);
    }
    // Each step given in turn: what was sent reaches the port, what was refused sends nothing and says why.
    void walk(std::initializer_list<StationStep> steps)
    {
        for (const StationStep& step : steps) {
            SCOPED_TRACE(step.name);
            window.problems.clear();
            window.consoleNotes.clear();
            window.lockRefusals.clear();
            const QStringList before = linesGiven();
            EXPECT_EQ(step.give(station), step.sent);
            // A console line is told in the console, everything else in an alert (the lock's with Unlock at hand).
            const QStringList told = window.problems + window.consoleNotes + window.lockRefusals;
            if (step.sent) {
                // Written at once, or as the machine's answers make room for it.
                EXPECT_TRUE(QTest::qWaitFor([&] { return linesGiven().size() > before.size(); }, kStationWaitMs));
                EXPECT_TRUE(told.isEmpty()) << told.join(u'|').toStdString();
            } else {
                EXPECT_EQ(linesGiven().mid(before.size()), QStringList());
                EXPECT_EQ(told, QStringList{QLatin1String(step.told)});
            }
        }
    }
    // Every command that would run between a job's lines, given while one is on the machine: none reaches it, and
    // each says why.
    void walkRefusedUnderJob()
    {
        const QByteArray underJob = "a job is on the machine, and this would run between its lines; until the job "
                                    "has ended only Hold, Resume, Stop and the speed overrides reach the machine.";
        const auto told = [&underJob](const char* road) { return QByteArray(road) + underJob; };
        const QByteArray moved = told("The head was not moved: ");
        const QByteArray started = told("The spindle was not started: ");
        const QByteArray stopped = told("The spindle was not switched off: ");
        const QByteArray typed = told("The line was not sent: ");
        const QByteArray unlocked = told("The machine was not unlocked: ");
        const QByteArray homed = told("The machine was not homed: ");
        walk({
            {"a jog click", [](DeviceStation& s) { return s.commands().jog('X', true, true); }, false,
             moved.constData()},
            {"the spindle switched on", [](DeviceStation& s) { return s.commands().spindle(true); }, false,
             started.constData()},
            {"the spindle switched off", [](DeviceStation& s) { return s.commands().spindle(false); }, false,
             stopped.constData()},
            {"a typed move", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("G0 X10")); }, false,
             typed.constData()},
            {"a typed query", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("$$")); }, false,
             typed.constData()},
            {"Unlock", [](DeviceStation& s) { return s.commands().unlock(); }, false, unlocked.constData()},
            {"a go-to", [](DeviceStation& s) { return s.commands().goTo(QPointF(10, 10)); }, false, moved.constData()},
            {"Home", [](DeviceStation& s) { return s.commands().home(); }, false, homed.constData()},
        });
    }
};

// A console program is read as the machine reads it, line after line: after G91 a move is measured from where the
// head will be, in the units and work offsets the lines before it chose. From X380 on the 400 mm bed, "G0 X50" after
// "G91" is refused (it was taken for X50 once), a short move back towards zero goes, and a work zero set in the
// console counts for the next line.
TEST_F(CheckedRoadStationTest, AConsoleProgramIsMeasuredInTheModesItsLinesLeave)
{
    connectWithHeadAt(380, 100);
    const auto line = [](const char* text) {
        return [text](DeviceStation& s) { return s.commands().consoleLine(QLatin1String(text)); };
    };
    walk({
        {"G91", line("G91"), true, nullptr},
        {"a move past the end", line("G0 X50"), false,
         "The line was not sent: it would leave the work area by 30.00 mm past its X+ end."},
        {"a short move back", line("G0 X-5"), true, nullptr},
        {"inches", line("G20"), true, nullptr},
        {"an inch past the end", line("G0 X1"), false,
         "The line was not sent: it would leave the work area by 0.40 mm past its X+ end."},
        {"millimetres, absolute", line("G21 G90"), true, nullptr},
        {"absolute below zero", line("G0 X-5"), false,
         "The line was not sent: it would leave the work area by 5.00 mm past its X- end."},
        {"the head made the work zero", line("G10 L20 P1 X0"), true, nullptr},
        {"past the end from the new zero", line("G0 X30"), false,
         "The line was not sent: it would leave the work area by 5.00 mm past its X+ end."},
        {"inside from the new zero", line("G0 X20"), true, nullptr},
    });
}

// Probes, focus, the tool change, the laser switch and the frames pass the one check: a probe step that would run past
// the end of the bed is refused with the overrun, and none of them goes while the spindle or beam is on (a frame would
// burn or cut its outline); once it is switched off they go.
TEST_F(CheckedRoadStationTest, ProbesFocusToolChangeAndTheLaserSwitchPassTheCheck)
{
    connectWithHeadAt(395, 100);
    station.getCurrentDevice()->changeCommandSettings(
        [](Controller::CommandSettings& values) { values.probeStep = 10; });
    const char* const powerOn = "the spindle or laser is switched on; switch it off first.";
    const auto told = [](const char* road, const char* why) { return QByteArray(road) + why; };
    const QByteArray focusTold = told("The focus was not started: ", powerOn);
    const QByteArray probeTold = told("The probe was not started: ", powerOn);
    const QByteArray toolTold = told("The tool was not changed: ", powerOn);
    const QByteArray laserTold = told("The laser mode was not switched: ", powerOn);
    const QByteArray frameTold = told("The frame was not traced: ", powerOn);
    walk({
        {"probe X+ past the end", [](DeviceStation& s) { return s.commands().probe('X', true); }, false,
         "The probe was not started: it would leave the work area by 5.00 mm past its X+ end."},
        {"probe X- inside", [](DeviceStation& s) { return s.commands().probe('X', false); }, true, nullptr},
        {"the beam switched on", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("M3 S100")); },
         true, nullptr},
        {"focus", [](DeviceStation& s) { return s.commands().focus(); }, false, focusTold.constData()},
        {"probe Z-", [](DeviceStation& s) { return s.commands().probe('Z', false); }, false, probeTold.constData()},
        {"tool change", [](DeviceStation& s) { return s.commands().changeTool(1); }, false, toolTold.constData()},
        {"laser switch", [](DeviceStation& s) { return s.commands().activeLaser(true); }, false, laserTold.constData()},
        {"the laser page's frame",
         [](DeviceStation& s) { return s.commands().frame(LC_JobPlacement(), QPointF(300, 100), QPointF(350, 150)); },
         false, frameTold.constData()},
        {"the CNC page's frame",
         [](DeviceStation& s) {
             return s.commands().frameProgram(MachineProgramMeasure::programOf(
                 QString(), {QStringLiteral("G0 X300 Y100"), QStringLiteral("G1 X350 Y150 F500")}));
         },
         false, frameTold.constData()},
        {"the beam switched off", [](DeviceStation& s) { return s.commands().spindle(false); }, true, nullptr},
        {"focus once it is off", [](DeviceStation& s) { return s.commands().focus(); }, true, nullptr},
        {"laser switch once it is off", [](DeviceStation& s) { return s.commands().activeLaser(true); }, true, nullptr},
    });
    EXPECT_EQ(linesGiven().last(), QStringLiteral("$32=1"));
}

// A point clicked on the bed is the machine's: with G54 at 100, 100 the head goes to the very point, not 100 mm from
// it, and a point past the bed's end is refused by how far it lies past it, whatever the offset.
TEST_F(CheckedRoadStationTest, AGoToReachesTheMachinePointWhateverTheWorkOffset)
{
    machine.peer.setWorkOffset(100, 100, 0);
    connectWithHeadAt(10, 10);
    walk({
        {"a point inside the bed", [](DeviceStation& s) { return s.commands().goTo(QPointF(236.84, 211.76)); }, true,
         nullptr},
        {"a point past its right end", [](DeviceStation& s) { return s.commands().goTo(QPointF(430, 100)); }, false,
         "The head was not moved: it would leave the work area by 30.00 mm past its X+ end."},
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !machine.peer.targets.isEmpty(); }, kStationWaitMs))
        << machine.peer.lines.join(u'|').toStdString();
    EXPECT_NEAR(machine.peer.targets.last()[0], 236.84, 1e-9);
    EXPECT_NEAR(machine.peer.targets.last()[1], 211.76, 1e-9);
}

// Until the machine has answered the settings query ($$), nothing that moves or powers goes, on any road, and the
// user is told why; a query, a setting and switching power off still go.
TEST_F(CheckedRoadStationTest, NothingMovesOrPowersWhileTheMachinesSettingsAreNotKnown)
{
    ASSERT_TRUE(machine.isReady());
    // A machine that never answers the query.
    machine.peer.setReply(QStringLiteral("$$"), {});
    connectGrblAndWaitIdle();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(station.getCurrentDevice()->getController()->machineSettingsRead().known);
    const char* const why = "the machine has not reported its settings ($$) yet; wait until it has, or connect it "
                            "again.";
    const auto told = [why](const char* road) { return QByteArray(road) + why; };
    const QByteArray moved = told("The head was not moved: ");
    const QByteArray homed = told("The machine was not homed: ");
    const QByteArray framed = told("The frame was not traced: ");
    const QByteArray line = told("The line was not sent: ");
    const QByteArray spindle = told("The spindle was not started: ");
    const QByteArray focused = told("The focus was not started: ");
    walk({
        {"a jog", [](DeviceStation& s) { return s.commands().jog('X', true, true); }, false, moved.constData()},
        {"a go-to", [](DeviceStation& s) { return s.commands().goTo(QPointF(50, 50)); }, false, moved.constData()},
        {"home", [](DeviceStation& s) { return s.commands().home(); }, false, homed.constData()},
        {"a frame",
         [](DeviceStation& s) { return s.commands().frame(LC_JobPlacement(), QPointF(10, 10), QPointF(20, 20)); },
         false, framed.constData()},
        {"focus", [](DeviceStation& s) { return s.commands().focus(); }, false, focused.constData()},
        {"a console move", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("G0 X10")); }, false,
         line.constData()},
        {"the spindle", [](DeviceStation& s) { return s.commands().spindle(true); }, false, spindle.constData()},
        {"a query", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("$G")); }, true, nullptr},
        {"switching power off", [](DeviceStation& s) { return s.commands().spindle(false); }, true, nullptr},
    });
}

// Send File on a machine whose controller stores no files is refused in words, with nothing on the port: the station
// once took the upload, sent nothing and read the machine's replies as transfer bytes from then on, so that no reply
// was read again. The next line is answered as before.
TEST_F(CheckedRoadStationTest, SendFileToAControllerThatStoresNoFilesIsRefusedAndTheLinkReadsOn)
{
    connectWithHeadAt(100, 100);
    const QString path = cache.path() + QStringLiteral("/upload.nc");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("G0 X10 Y10\n");
    }
    walk({
        {"Send File",
         [&path](DeviceStation& s) {
             return s.sendFile({path, {QStringLiteral("G0 X10 Y10")}}, {});
         },
         false,
         "The file was not sent to the machine: its controller does not store files. Start the program with Start "
         "instead."},
        {"the next console line", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("G0 X20")); },
         true, nullptr},
    });
    EXPECT_EQ(window.sendFileEnds, QList<bool>{false});
    EXPECT_FALSE(station.isUploading());
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return dynamic_cast<const GRBLController*>(station.getCurrentDevice()->getController())
                ->parts()
                .writer.sent()
                .isEmpty();
        },
        kStationWaitMs))
        << "the console line's answer was not read";
}

// While a job is on the machine, running or held, nothing but Hold, Resume, Stop and the overrides reaches it: a jog
// click, the spindle switch either way, a typed move or query, Unlock, a go-to and Home are each refused in words and
// write nothing between the job's lines; the job then runs whole, its lines in order with nothing among them.
TEST_F(CheckedRoadStationTest, WhileAJobIsOnTheMachineOnlyItsOwnLinesReachIt)
{
    connectWithHeadAt(100, 100);
    GrblPeer& peer = machine.peer;
    QStringList job;
    for (int x = 110; x < 140; ++x)
        job.append(QStringLiteral("G1 X%1 Y100 F1000").arg(x));
    peer.setAutoAnswer(false);
    const qsizetype first = peer.lines.size();
    station.startProgram(MachineRules::Path::ProgramFile,
                         MachineProgramMeasure::programOf(QStringLiteral("job.nc"), job));
    const Controller* controller = station.getCurrentDevice()->getController();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return controller->jobPhase() == LaserDef::JobPhase::Streaming && peer.heldLines() > 0; },
                        kStationWaitMs))
        << "waiting for the job's first lines";
    {
        SCOPED_TRACE("running");
        walkRefusedUnderJob();
        // A speed kept for when the switched-off spindle is next switched on writes nothing: nothing to refuse.
        window.problems.clear();
        const QStringList before = linesGiven();
        EXPECT_TRUE(station.commands().spindleSpeed(5000));
        EXPECT_EQ(linesGiven(), before);
        EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
    }
    station.producePause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->jobPhase() == LaserDef::JobPhase::Held; }, kStationWaitMs))
        << "waiting for the hold";
    {
        SCOPED_TRACE("held");
        walkRefusedUnderJob();
    }
    station.produceResume();
    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->jobPhase() == LaserDef::JobPhase::Idle; }, kStationWaitMs))
        << "waiting for the job's end: " << peer.lines.mid(first).join(u'|').toStdString();
    // The job's lines, whole and in order, with nothing written among them.
    const QStringList received = peer.lines.mid(first);
    const qsizetype from = received.indexOf(job.first().toUpper());
    ASSERT_GE(from, 0) << received.join(u'|').toStdString();
    QStringList expected;
    for (const QString& line : job)
        expected.append(line.toUpper());
    EXPECT_EQ(received.mid(from, job.size()), expected);
    EXPECT_EQ(host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, 0}}));
}

// A job is on the machine from its Start on, not from its first line: while it waits for a jog to end (held there
// too), and while it stands at a tool change asking the user, nothing but its own lines reaches the machine; it then
// runs to its end as given.
TEST_F(CheckedRoadStationTest, AJobWaitingForRestOrAtAToolChangeLetsNothingElseThrough)
{
    connectWithHeadAt(100, 100);
    GrblPeer& peer = machine.peer;
    const Controller* controller = station.getCurrentDevice()->getController();
    const auto ended = [&] { return controller->jobPhase() == LaserDef::JobPhase::Idle; };

    // A jog that outlasts the test: only the job's own hold ends it.
    peer.setJogReports(1000000);
    ASSERT_TRUE(station.commands().jog('X', true, true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.reported.endsWith(QStringLiteral("Jog")); }, kStationWaitMs))
        << "waiting for the jog";
    const QStringList job{QStringLiteral("G1 X110 Y100 F1000"), QStringLiteral("G1 X120 Y100 F1000")};
    station.startProgram(MachineRules::Path::ProgramFile,
                         MachineProgramMeasure::programOf(QStringLiteral("rest.nc"), job));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->jobPhase() == LaserDef::JobPhase::Resting; }, kStationWaitMs))
        << "waiting for the job to wait for rest";
    {
        SCOPED_TRACE("waiting for rest");
        walkRefusedUnderJob();
        EXPECT_EQ(controller->jobPhase(), LaserDef::JobPhase::Resting);
    }
    // Paused while it waits: the hold ends the jog, and the job is held before its first line.
    station.producePause();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->jobPhase() == LaserDef::JobPhase::Held; }, kStationWaitMs))
        << "waiting for the hold";
    {
        SCOPED_TRACE("held before its first line");
        walkRefusedUnderJob();
    }
    station.produceResume();
    ASSERT_TRUE(QTest::qWaitFor(ended, kStationWaitMs)) << "waiting for the job's end";
    EXPECT_TRUE(peer.lines.contains(job.last().toUpper()));

    const QStringList toolJob{QStringLiteral("G1 X110 Y100 F1000"), QStringLiteral("T1 M6"),
                              QStringLiteral("G1 X120 Y100 F1000")};
    station.startProgram(MachineRules::Path::ProgramFile,
                         MachineProgramMeasure::programOf(QStringLiteral("tool.nc"), toolJob));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !host.toolChanges.empty()
                && dynamic_cast<const GRBLController*>(controller)->parts().writer.sent().isEmpty();
        },
        kStationWaitMs))
        << "waiting for the tool change's question";
    {
        SCOPED_TRACE("at the tool change");
        walkRefusedUnderJob();
        EXPECT_EQ(controller->jobPhase(), LaserDef::JobPhase::ToolChange);
    }
    // The user has changed the tool: the job goes on to its end, its tool line without M6.
    station.produceResume();
    ASSERT_TRUE(QTest::qWaitFor(ended, kStationWaitMs)) << "waiting for the job's end after the tool change";
    EXPECT_TRUE(peer.lines.filter(QStringLiteral("M6")).isEmpty()) << peer.lines.join(u'|').toStdString();
    EXPECT_TRUE(peer.lines.contains(toolJob.last().toUpper()));
}

// A frame is a job of its own kind. It goes round what its Start would run, measured as Start measures it: a program
// read in the G20 the machine was left in is 25.4 times larger, and refused for both. While it is on the machine only
// Hold, Resume and Stop reach it: a jog click, a typed move and a second frame are refused in words and write nothing
// between its moves; once it is done they go again.
TEST_F(CheckedRoadStationTest, AFrameGoesRoundWhatStartRunsAndNothingRunsBetweenItsMoves)
{
    connectWithHeadAt(100, 100);
    GrblPeer& peer = machine.peer;
    const MachineProgramMeasure::Program program = MachineProgramMeasure::programOf(
        QStringLiteral("frame.nc"), {QStringLiteral("G0 X10 Y1"), QStringLiteral("G1 X50 Y2 F500")});
    const auto line = [](const char* text) {
        return [text](DeviceStation& s) { return s.commands().consoleLine(QLatin1String(text)); };
    };
    const auto frame = [program](DeviceStation& s) { return s.commands().frameProgram(program); };
    const auto jog = [](DeviceStation& s) { return s.commands().jog('X', true, true); };
    walk({
        {"inches", line("G20"), true, nullptr},
        {"the frame in inches", frame, false,
         "The frame was not traced: line 2 of the job (G1 X50 Y2 F500): it would leave the work area by 870.00 mm "
         "past its X+ end."},
    });
    window.problems.clear();
    station.startProgram(MachineRules::Path::ProgramFile, program);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.problems.isEmpty(); }, kStationWaitMs)) << "waiting for Start";
    EXPECT_EQ(window.problems,
              QStringList{"The job was not started: line 2 of the job (G1 X50 Y2 F500): it would leave the work area "
                          "by 870.00 mm past its X+ end."});
    walk({{"millimetres", line("G21"), true, nullptr}});
    ASSERT_TRUE(QTest::qWaitFor(
        [this] {
            return dynamic_cast<const GRBLController*>(station.getCurrentDevice()->getController())
                ->parts()
                .writer.sent()
                .isEmpty();
        },
        kStationWaitMs))
        << "waiting for the G21 to be answered";

    // The frame's jogs held unanswered: the frame stays on the machine.
    peer.setAutoAnswer(false);
    const qsizetype first = peer.lines.size();
    window.problems.clear();
    ASSERT_TRUE(station.commands().frameProgram(program));
    const Controller* controller = station.getCurrentDevice()->getController();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return controller->frameOnMachine() && !peer.lines.mid(first).filter(QStringLiteral("$J=")).isEmpty(); },
        kStationWaitMs))
        << "waiting for the frame's first jog: " << window.problems.join(u'|').toStdString();
    // Round the program from its first place, in machine points.
    EXPECT_TRUE(peer.lines.mid(first)
                    .filter(QStringLiteral("$J="))
                    .first()
                    .startsWith(QLatin1String("$J=G21G53G90X10.000Y1.000F")))
        << peer.lines.mid(first).join(u'|').toStdString();
    const QByteArray underFrame = "a frame is being traced, and this would run between its moves; until the frame is "
                                  "done only Hold, Resume and Stop reach the machine.";
    const QByteArray moved = "The head was not moved: " + underFrame;
    const QByteArray typed = "The line was not sent: " + underFrame;
    const QByteArray framed = "The frame was not traced: " + underFrame;
    walk({
        {"a jog click", jog, false, moved.constData()},
        {"a typed move", line("G0 X0"), false, typed.constData()},
        {"a second frame", frame, false, framed.constData()},
    });

    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->frameOnMachine(); }, kStationWaitMs))
        << "waiting for the frame's end: " << peer.lines.mid(first).join(u'|').toStdString();
    // Its five corners, and nothing among them.
    const QStringList received = peer.lines.mid(first);
    EXPECT_EQ(received.filter(QStringLiteral("$J=")).size(), 5) << received.join(u'|').toStdString();
    EXPECT_TRUE(received.filter(QRegularExpression(QStringLiteral("^G0\\s*X0"))).isEmpty())
        << received.join(u'|').toStdString();
    walk({{"a jog click once the frame is done", jog, true, nullptr}});
}

// After a reset the firmware holds no feed rate. A program whose first feed move comes before any F is refused at
// Start, naming that line in the words the same line typed gets, and nothing of it is sent: the scripted machine,
// which reads its lines as the firmware does, answers that line error:22. A feed typed stays in force until a reset:
// the program then runs to its end; after a reset it is refused again.
TEST_F(CheckedRoadStationTest, AFeedLessProgramAfterAResetIsRefusedAtItsFirstFeedLessLine)
{
    connectWithHeadAt(100, 100);
    GrblPeer& peer = machine.peer;
    const QStringList lines{QStringLiteral("G0 X10 Y10"), QStringLiteral("G1 X20 Y10"), QStringLiteral("G1 X30 Y10")};
    const MachineProgramMeasure::Program program =
        MachineProgramMeasure::programOf(QStringLiteral("feedless.nc"), lines);
    const QString why = QStringLiteral("it feeds, and no feed rate is in force (after a reset the machine holds none "
                                       "until a line gives one): the machine would refuse it (error:22); give it an F "
                                       "word, or give one on a line before it");
    const auto line = [](const char* text) {
        return [text](DeviceStation& s) { return s.commands().consoleLine(QLatin1String(text)); };
    };
    const auto answered = [this] {
        return dynamic_cast<const GRBLController*>(station.getCurrentDevice()->getController())
            ->parts()
            .writer.sent()
            .isEmpty();
    };
    const auto refusedAtStart = [&](const char* when) {
        SCOPED_TRACE(when);
        window.problems.clear();
        const qsizetype first = peer.lines.size();
        station.startProgram(MachineRules::Path::ProgramFile, program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.problems.isEmpty(); }, kStationWaitMs))
            << "waiting for Start's refusal";
        EXPECT_EQ(window.problems,
                  QStringList{QStringLiteral("The job was not started: line 2 of the job (G1 X20 Y10): %1.").arg(why)});
        EXPECT_EQ(station.getCurrentDevice()->getProduceState().status, ProduceState::kJobNotStarted);
        const int queries = peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries >= queries + 2; }, kStationWaitMs))
            << "waiting for two status reports after the refusal";
        EXPECT_TRUE(peer.lines.mid(first).filter(QRegularExpression(QStringLiteral("^G"))).isEmpty())
            << peer.lines.mid(first).join(u'|').toStdString();
    };
    refusedAtStart("after connecting");
    // The same line typed is refused in the same words.
    walk({{"the line typed", line("G1 X20 Y10"), false,
           QStringLiteral("The line was not sent: %1.").arg(why).toUtf8().constData()}});

    // What the firmware does with the program's lines as they are: a scripted machine just reset, given them bare.
    ScriptedMachine fresh;
    ASSERT_TRUE(fresh.isReady());
    QSerialPort bare(fresh.pty.programEnd());
    ASSERT_TRUE(bare.open(QIODevice::ReadWrite));
    QStringList replies;
    QByteArray partial;
    QObject::connect(&bare, &QSerialPort::readyRead, [&] {
        partial += bare.readAll();
        for (qsizetype end = partial.indexOf('\n'); end >= 0; end = partial.indexOf('\n')) {
            const QString reply = QString::fromLatin1(partial.left(end)).trimmed();
            partial.remove(0, end + 1);
            if (reply == QLatin1String("ok") || reply.startsWith(QLatin1String("error:")))
                replies.append(reply);
        }
    });
    for (const QString& given : lines) {
        const qsizetype before = replies.size();
        bare.write(given.toLatin1() + '\n');
        ASSERT_TRUE(QTest::qWaitFor([&] { return replies.size() > before; }, kStationWaitMs))
            << "waiting for the scripted machine's answer to " << given.toStdString();
    }
    EXPECT_EQ(replies, (QStringList{QStringLiteral("ok"), QStringLiteral("error:22"), QStringLiteral("error:22")}));

    // A feed typed stays in force: the program runs, every line answered ok.
    walk({{"a feed typed", line("F300"), true, nullptr}});
    ASSERT_TRUE(QTest::qWaitFor(answered, kStationWaitMs)) << "waiting for F300 to be answered";
    QStringList written;
    ASSERT_NO_FATAL_FAILURE(runToItsEnd(program, written));
    EXPECT_TRUE(written.contains(QStringLiteral("G1 X30 Y10"))) << written.join(u'|').toStdString();

    // A reset drops it: the machine is read again, and the program is refused again.
    const qsizetype beforeReset = peer.lines.size();
    station.commands().reset();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return peer.lines.mid(beforeReset).contains(QStringLiteral("$#")) && answered()
                && station.getCurrentDevice()->getController()->machineSettingsRead().known;
        },
        kStationWaitMs))
        << "waiting for the machine to be read again after the reset: "
        << peer.lines.mid(beforeReset).join(u'|').toStdString();
    refusedAtStart("after a reset");
}

// A program's own offsets are its own, not a new offset under the job it starts: on a machine with no job, a
// program whose G49, G10 L20 and G92 come before its cuts starts and runs, every line answered. The lines after an
// offset are measured by it: one that G10 L20's zero takes past the bed is refused at Start, naming that line.
TEST_F(CheckedRoadStationTest, AProgramsOwnOffsetsAreMeasuredAsItsOwn)
{
    connectWithHeadAt(100, 100);
    GrblPeer& peer = machine.peer;
    const QStringList calibration{QStringLiteral("G21"),        QStringLiteral("G90"),
                                  QStringLiteral("G49"),        QStringLiteral("G10 L20 P1 X0 Y0"),
                                  QStringLiteral("G0 X10 Y10"), QStringLiteral("G1 X20 Y10 F600"),
                                  QStringLiteral("G92 X0 Y0"),  QStringLiteral("G1 X10 Y0"),
                                  QStringLiteral("G92.1"),      QStringLiteral("G0 X100 Y100")};
    QStringList written;
    ASSERT_NO_FATAL_FAILURE(
        runToItsEnd(MachineProgramMeasure::programOf(QStringLiteral("calibration.nc"), calibration), written));
    for (const QString& line : calibration)
        EXPECT_TRUE(written.contains(line)) << line.toStdString();

    // From G10 L20's zero where the head stands (X100), X310 is machine X410: 10 mm past the bed.
    window.problems.clear();
    const qsizetype first = peer.lines.size();
    station.startProgram(
        MachineRules::Path::ProgramFile,
        MachineProgramMeasure::programOf(QStringLiteral("past.nc"),
                                         {QStringLiteral("G10 L20 P1 X0 Y0"), QStringLiteral("G0 X310 Y10")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.problems.isEmpty(); }, kStationWaitMs))
        << "waiting for Start's refusal";
    EXPECT_EQ(window.problems,
              QStringList{QStringLiteral("The job was not started: line 2 of the job (G0 X310 Y10): it "
                                         "would leave the work area by 10.00 mm past its X+ end.")});
    EXPECT_TRUE(peer.lines.mid(first).filter(QRegularExpression(QStringLiteral("^G"))).isEmpty())
        << peer.lines.mid(first).join(u'|').toStdString();
}

class LaserModeStationTest : public DeviceStationTest {
protected:
    using Choice = LaserDeviceSettings::LaserModeChoice;
    using OffChoice = LaserDeviceSettings::LaserModeOffChoice;

    // The mill preset with the device's earlier answer, connected in its CNC mode to the machine; restarted: the
    // device as the settings file gives it back after the program starts again.
    DeviceStation::DevicePtr connectMill(ScriptedMachine& to, Choice before, bool restarted = false,
                                         OffChoice offBefore = OffChoice::Ask)
    {
        station.disconnectUSBDevice();
        window.modeIndex = 0;
        window.laserModeQuestions = 0;
        window.laserModeOffQuestions = 0;
        station.addDeviceFromPresetList(kMillPreset);
        DeviceStation::DevicePtr device = station.getDeviceList().last();
        LaserDeviceSettings settings = device->getDeviceSettings();
        settings.setLaserModeChoice(before);
        settings.setLaserModeOffChoice(offBefore);
        device->setDeviceSettings(settings);
        if (restarted) {
            std::unique_ptr<cJSON, decltype(&cJSON_Delete)> json(LaserDeviceJson::write(*device), &cJSON_Delete);
            auto read = std::make_shared<LaserDevice>();
            LaserDeviceJson::read(json.get(), *read);
            station.removeDeviceFromDeviceList(static_cast<int>(station.getDeviceList().size()) - 1);
            station.appendDeviceToDeviceList(read);
            device = read;
        }
        station.connectDevicePort(static_cast<int>(station.getDeviceList().size()) - 1, QSerialPortInfo(),
                                  to.pty.programEnd());
        return device;
    }
    // The mill preset connected to mill, which stands at X10 Y-10 with its tip 5 mm above the work zero, its settings
    // read and everything sent answered; null where that did not come about.
    DeviceStation::DevicePtr connectMillAboveWork(ScriptedMachine& mill)
    {
        mill.peer.setWorkOffset(0, 0, 0);
        mill.peer.setPosition(10, -10, 5, 0);
        DeviceStation::DevicePtr device = connectMill(mill, Choice::Ask);
        for (const ::testing::AssertionResult& step : {settingsKnown(), settled(mill, "connecting")}) {
            if (!step) {
                ADD_FAILURE() << step.message();
                return nullptr;
            }
        }
        return device;
    }
    // One line cut at 3000 mm/min on the drawing the station writes jobs of; tab keeps it.
    void drawOneCut(FacadeTab& tab)
    {
        tab.layer->mode = RS2::EngraveLine;
        tab.layer->speed = 3000;
        tab.addLine(RS_Vector(10, 10), RS_Vector(40, 30));
        drawing.graphic = tab.graphic;
    }
    // The machine's settings are read and every question they raise is answered.
    ::testing::AssertionResult settingsKnown()
    {
        if (!QTest::qWaitFor([] { return LC_Device::machine().laserMode != LC_MachineSettings::LaserMode::Unknown; },
                             kStationWaitMs))
            return ::testing::AssertionFailure() << "the machine's settings were not read";
        return ::testing::AssertionSuccess();
    }
    // Whatever an answer sent has been answered by the machine: a couple of status reports later.
    ::testing::AssertionResult settled(ScriptedMachine& on, const char* step)
    {
        const int queries = on.peer.statusQueries;
        if (!QTest::qWaitFor([&] { return on.peer.statusQueries > queries + 1; }, kStationWaitMs))
            return ::testing::AssertionFailure() << "no status reports after " << step;
        if (!QTest::qWaitFor(
                [&] {
                    return dynamic_cast<const GRBLController*>(station.getCurrentDevice()->getController())
                        ->parts()
                        .writer.sent()
                        .isEmpty();
                },
                kStationWaitMs))
            return ::testing::AssertionFailure() << "lines still unanswered after " << step;
        return ::testing::AssertionSuccess();
    }
    // The mill, its laser mode off, connected and switched to Laser with the question that comes closed without a
    // choice; from here the machine answers only the lines the test releases, and the next laser work sends "$32=1"
    // (the answer now: turn it on) and waits for the machine to take it.
    ::testing::AssertionResult laserWorkWaitsForTheMachine(ScriptedMachine& mill)
    {
        window.laserModeAnswer = Choice::Ask;
        connectMill(mill, Choice::Ask);
        if (::testing::AssertionResult known = settingsKnown(); !known)
            return known;
        if (::testing::AssertionResult connected = settled(mill, "connecting"); !connected)
            return connected;
        station.onDeviceModeIndexChanged(1);
        if (::testing::AssertionResult switched = settled(mill, "the switch to Laser"); !switched)
            return switched;
        window.laserModeAnswer = Choice::TurnOn;
        mill.peer.setAutoAnswer(false);
        return ::testing::AssertionSuccess();
    }
};
} // namespace

// A laser mode that meets a machine whose laser mode is off asks, or takes the device's answer, on every change of
// state: the mode switched to Laser on a mill connected in CNC, the laser mode turned off in the console, and after
// the program started again with the answer remembered. Milling asks nothing.
TEST_F(LaserModeStationTest, ALaserModeFoundOffIsMetOnEveryChangeOfState)
{
    enum class Trigger { SwitchToLaser, ConsoleOffInLaser, ConsoleOffMilling };
    const struct Case {
        const char* name;
        Trigger trigger;
        Choice before;
        bool restarted;
        Choice answer; // the answer to a question, if one comes
        int questions;
        bool turnedOn;
        Choice after;
    } cases[] = {
        {"switched to Laser, turned on", Trigger::SwitchToLaser, Choice::Ask, false, Choice::TurnOn, 1, true,
         Choice::TurnOn},
        {"switched to Laser, kept off", Trigger::SwitchToLaser, Choice::Ask, false, Choice::KeepOff, 1, false,
         Choice::KeepOff},
        {"switched to Laser, question closed", Trigger::SwitchToLaser, Choice::Ask, false, Choice::Ask, 1, false,
         Choice::Ask},
        {"switched to Laser after a restart, turned on before", Trigger::SwitchToLaser, Choice::TurnOn, true,
         Choice::KeepOff, 0, true, Choice::TurnOn},
        {"switched to Laser after a restart, kept off before", Trigger::SwitchToLaser, Choice::KeepOff, true,
         Choice::TurnOn, 0, false, Choice::KeepOff},
        {"turned off in the console in Laser, turned on", Trigger::ConsoleOffInLaser, Choice::Ask, false,
         Choice::TurnOn, 1, true, Choice::TurnOn},
        {"turned off in the console in Laser, turned on before", Trigger::ConsoleOffInLaser, Choice::TurnOn, false,
         Choice::KeepOff, 0, true, Choice::TurnOn},
        {"turned off in the console while milling", Trigger::ConsoleOffMilling, Choice::Ask, false, Choice::TurnOn, 0,
         false, Choice::Ask},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The console cases start from a machine with its laser mode on.
        ScriptedMachine mill(13000, c.trigger != Trigger::SwitchToLaser);
        ASSERT_TRUE(mill.isReady());
        window.laserModeAnswer = c.answer;
        const DeviceStation::DevicePtr device = connectMill(mill, c.before, c.restarted);
        ASSERT_TRUE(station.isDeviceOpen());
        ASSERT_TRUE(settingsKnown());
        ASSERT_TRUE(settled(mill, "connecting"));
        EXPECT_FALSE(window.laser);
        EXPECT_EQ(window.laserModeQuestions, 0) << "milling asks nothing";
        if (c.trigger != Trigger::ConsoleOffMilling) {
            station.onDeviceModeIndexChanged(1);
            ASSERT_TRUE(window.laser);
            ASSERT_TRUE(settled(mill, "the mode switch"));
        }
        if (c.trigger != Trigger::SwitchToLaser) {
            EXPECT_EQ(window.laserModeQuestions, 0) << "the machine's laser mode was on";
            station.commands().consoleLine(QStringLiteral("$32=0"));
            ASSERT_TRUE(settled(mill, "the console line"));
        }
        if (c.turnedOn) {
            ASSERT_TRUE(QTest::qWaitFor(
                [] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::On; }, kStationWaitMs))
                << "waiting for the machine to take $32=1";
        }
        EXPECT_EQ(window.laserModeQuestions, c.questions);
        EXPECT_EQ(mill.peer.lines.count(QStringLiteral("$32=1")), c.turnedOn ? 1 : 0)
            << mill.peer.lines.join(u'|').toStdString();
        EXPECT_EQ(mill.peer.setting(32), c.turnedOn ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(device->getDeviceSettings().getLaserModeChoice(), c.after);
    }
}

// A laser job goes to a machine whose laser mode is off only once it is turned on: turned on at Start, the job waits
// for the machine to take "$32=1". Kept off (answered now or before), it does not start: it would burn along every
// rapid and wherever it pauses. A question closed without a choice, or a machine that refuses "$32=1", keeps the job
// from the machine too, and the user is told why each time. A mill milling is not asked.
TEST_F(LaserModeStationTest, ALaserJobGoesOnlyOnceTheLaserModeIsSettled)
{
    const struct Case {
        const char* name;
        Choice before;
        bool laser;     // switched to Laser before Start
        bool refuses;   // the machine refuses "$32=1"
        Choice atStart; // the answer to a question at Start
        int questions;  // at Start
        bool streamed;
        const char* problem;
    } cases[] = {
        {"closed at the switch and at Start", Choice::Ask, true, false, Choice::Ask, 1, false, "was not turned on"},
        {"closed at the switch, turned on at Start", Choice::Ask, true, false, Choice::TurnOn, 1, true, nullptr},
        {"closed at the switch, kept off at Start", Choice::Ask, true, false, Choice::KeepOff, 1, false,
         "as chosen for this device"},
        {"turned on before, refused by the machine", Choice::TurnOn, true, true, Choice::TurnOn, 0, false,
         "refused to turn its laser mode on"},
        {"kept off before", Choice::KeepOff, true, false, Choice::TurnOn, 0, false, "as chosen for this device"},
        {"milling", Choice::Ask, false, false, Choice::TurnOn, 0, true, nullptr},
    };
    FacadeTab tab;
    drawOneCut(tab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        if (c.refuses)
            mill.peer.setReply(QStringLiteral("$32=1"), {QStringLiteral("error:3")});
        // Whatever comes at the switch is closed without a choice.
        window.laserModeAnswer = Choice::Ask;
        window.problems.clear();
        const DeviceStation::DevicePtr device = connectMill(mill, c.before);
        ASSERT_TRUE(settingsKnown());
        ASSERT_TRUE(settled(mill, "connecting"));
        if (c.laser) {
            station.onDeviceModeIndexChanged(1);
            ASSERT_TRUE(settled(mill, "the mode switch"));
        }
        ASSERT_EQ(LC_Device::machine().laserMode, LC_MachineSettings::LaserMode::Off);
        window.laserModeQuestions = 0;
        window.laserModeAnswer = c.atStart;
        const int endsBefore = host.producePosts;
        const int firstLine = static_cast<int>(mill.peer.lines.size());
        // The pages read the job's phase while the question is open: Starting, never Idle.
        QList<LaserDef::JobPhase> shownWhileAsked;
        window.whileAsked = [&] { shownWhileAsked.append(device->getProduceState().phase); };

        station.produceStart(QString());
        window.whileAsked = nullptr;
        EXPECT_EQ(shownWhileAsked, QList<LaserDef::JobPhase>(c.questions, LaserDef::JobPhase::Starting));
        if (c.streamed) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return host.producePosts == endsBefore + 1; }, kStationWaitMs))
                << "waiting for the job's end: " << window.problems.join(u'|').toStdString();
            const QStringList sent = mill.peer.lines.mid(firstLine);
            const qsizetype firstMove = sent.indexOf(kFeedMove);
            EXPECT_GE(firstMove, 0) << sent.join(u'|').toStdString();
            if (c.atStart == Choice::TurnOn && c.questions > 0) {
                EXPECT_GE(sent.indexOf(QStringLiteral("$32=1")), 0);
                EXPECT_LT(sent.indexOf(QStringLiteral("$32=1")), firstMove);
            }
            EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window.problems.isEmpty(); }, kStationWaitMs))
                << "waiting for the reason";
            ASSERT_TRUE(settled(mill, "the refusal"));
            EXPECT_TRUE(window.problems.first().contains(QLatin1String(c.problem)))
                << window.problems.join(u'|').toStdString();
            EXPECT_TRUE(mill.peer.lines.mid(firstLine).filter(kFeedMove).isEmpty())
                << mill.peer.lines.mid(firstLine).join(u'|').toStdString();
            EXPECT_FALSE(station.isJobWriting());
            EXPECT_FALSE(station.isJobWaitingForLaserMode());
            // Refused: the pages are back to Idle and Start.
            EXPECT_EQ(device->getProduceState().phase, LaserDef::JobPhase::Idle);
        }
        EXPECT_EQ(window.laserModeQuestions, c.questions);
    }
}

// Milling meets a machine whose laser mode is on the way a laser mode meets one whose laser mode is off, by the same
// rule mirrored: asked (or the device's answer taken) on connecting in CNC mode, on switching to CNC and after the
// console turned laser mode on while milling. Only turning it off is kept; the line sent says why in the console.
TEST_F(LaserModeStationTest, MillingMeetsALaserModeFoundOnOnEveryChangeOfState)
{
    enum class Trigger { Connect, ConsoleOnMilling, SwitchToCnc };
    const struct Case {
        const char* name;
        Trigger trigger;
        OffChoice before;
        bool restarted;
        bool answer; // turn it off, when asked
        int questions;
        bool turnedOff;
        OffChoice after;
    } cases[] = {
        {"connected in CNC, turned off", Trigger::Connect, OffChoice::Ask, false, true, 1, true, OffChoice::TurnOff},
        {"connected in CNC, kept on", Trigger::Connect, OffChoice::Ask, false, false, 1, false, OffChoice::Ask},
        {"connected in CNC after a restart, turned off before", Trigger::Connect, OffChoice::TurnOff, true, false, 0,
         true, OffChoice::TurnOff},
        {"turned on in the console while milling, turned off", Trigger::ConsoleOnMilling, OffChoice::Ask, false, true,
         1, true, OffChoice::TurnOff},
        {"turned on in the console while milling, turned off before", Trigger::ConsoleOnMilling, OffChoice::TurnOff,
         false, false, 0, true, OffChoice::TurnOff},
        {"switched back to CNC after Laser turned it on", Trigger::SwitchToCnc, OffChoice::Ask, false, true, 1, true,
         OffChoice::TurnOff},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMachine mill(13000, c.trigger == Trigger::Connect);
        ASSERT_TRUE(mill.isReady());
        window.turnLaserModeOff = c.answer;
        host.ownLines.clear();
        // Laser work turns it on as chosen before, without a question.
        const DeviceStation::DevicePtr device = connectMill(mill, Choice::TurnOn, c.restarted, c.before);
        ASSERT_TRUE(station.isDeviceOpen());
        ASSERT_TRUE(settingsKnown());
        ASSERT_TRUE(settled(mill, "connecting"));
        ASSERT_FALSE(window.laser);
        if (c.trigger == Trigger::ConsoleOnMilling) {
            EXPECT_EQ(window.laserModeOffQuestions, 0) << "the machine's laser mode was off";
            ASSERT_TRUE(station.commands().consoleLine(QStringLiteral("$32=1")));
            ASSERT_TRUE(settled(mill, "the console line"));
        } else if (c.trigger == Trigger::SwitchToCnc) {
            station.onDeviceModeIndexChanged(1);
            ASSERT_TRUE(settled(mill, "the switch to Laser"));
            ASSERT_EQ(mill.peer.setting(32), QStringLiteral("1"));
            station.onDeviceModeIndexChanged(0);
            ASSERT_FALSE(window.laser);
            ASSERT_TRUE(settled(mill, "the switch to CNC"));
        }
        if (c.turnedOff) {
            ASSERT_TRUE(QTest::qWaitFor(
                [] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::Off; }, kStationWaitMs))
                << "waiting for the machine to take $32=0";
        }
        EXPECT_EQ(window.laserModeOffQuestions, c.questions);
        EXPECT_EQ(window.laserModeQuestions, 0);
        EXPECT_EQ(mill.peer.setting(32), c.turnedOff ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(device->getDeviceSettings().getLaserModeOffChoice(), c.after);
        const auto offLine = std::find_if(host.ownLines.cbegin(), host.ownLines.cend(),
                                          [](const auto& own) { return own.first == QLatin1String("$32=0"); });
        EXPECT_EQ(offLine != host.ownLines.cend(), c.turnedOff);
        if (offLine != host.ownLines.cend())
            EXPECT_TRUE(offLine->second.startsWith(QLatin1String("laser mode "))) << offLine->second.toStdString();
    }
}

// A CNC job or the spindle switch goes to a machine whose laser mode is on only once it is off: turned off at Start
// (or as chosen before) the work waits for the machine to take "$32=0"; kept on, closed, or "$32=0" refused by the
// machine, nothing of it is sent and the user is told why.
TEST_F(LaserModeStationTest, MillingGoesOnlyOnceTheLaserModeIsOff)
{
    enum class Work { Job, Spindle };
    const struct Case {
        const char* name;
        Work work;
        OffChoice before; // the device's answer, given after connecting
        bool refuses;     // the machine refuses "$32=0"
        bool atStart;     // the answer to a question at the start
        int questions;
        bool sent;
        const char* problem;
    } cases[] = {
        {"job, kept on at Start", Work::Job, OffChoice::Ask, false, false, 1, false,
         "The machine's laser mode is on ($32=1) and was not turned off: the CNC job was not started."},
        {"job, turned off at Start", Work::Job, OffChoice::Ask, false, true, 1, true, nullptr},
        {"job, turned off before", Work::Job, OffChoice::TurnOff, false, false, 0, true, nullptr},
        {"job, turned off before, refused by the machine", Work::Job, OffChoice::TurnOff, true, false, 0, false,
         "The machine refused to turn its laser mode off ($32=0)"},
        {"spindle, kept on", Work::Spindle, OffChoice::Ask, false, false, 1, false,
         "The machine's laser mode is on ($32=1) and was not turned off: the spindle was not started."},
        {"spindle, turned off at the switch", Work::Spindle, OffChoice::Ask, false, true, 1, true, nullptr},
    };
    FacadeTab tab;
    drawOneCut(tab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMachine mill(13000, true);
        ASSERT_TRUE(mill.isReady());
        if (c.refuses)
            mill.peer.setReply(QStringLiteral("$32=0"), {QStringLiteral("error:3")});
        // The question on connecting is closed without a choice.
        window.turnLaserModeOff = false;
        window.problems.clear();
        window.spindleSwitches.clear();
        const DeviceStation::DevicePtr device = connectMill(mill, Choice::Ask);
        ASSERT_TRUE(settingsKnown());
        ASSERT_TRUE(settled(mill, "connecting"));
        ASSERT_FALSE(window.laser);
        ASSERT_EQ(LC_Device::machine().laserMode, LC_MachineSettings::LaserMode::On);
        LaserDeviceSettings settings = device->getDeviceSettings();
        settings.setLaserModeOffChoice(c.before);
        device->setDeviceSettings(settings);
        window.laserModeOffQuestions = 0;
        window.turnLaserModeOff = c.atStart;
        const int endsBefore = host.producePosts;
        const int firstLine = static_cast<int>(mill.peer.lines.size());

        const QString powerLine = c.work == Work::Job ? QString() : QStringLiteral("M3 S12000");
        if (c.work == Work::Job)
            station.produceStart(QString());
        else
            station.commands().spindle(true);
        if (c.sent) {
            if (c.work == Work::Job) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return host.producePosts == endsBefore + 1; }, kStationWaitMs))
                    << "waiting for the job's end: " << window.problems.join(u'|').toStdString();
            } else {
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return mill.peer.lines.mid(firstLine).contains(powerLine); }, kStationWaitMs))
                    << mill.peer.lines.mid(firstLine).join(u'|').toStdString();
            }
            const QStringList sent = mill.peer.lines.mid(firstLine);
            const qsizetype firstWork = c.work == Work::Job ? sent.indexOf(kFeedMove) : sent.indexOf(powerLine);
            EXPECT_GE(firstWork, 0) << sent.join(u'|').toStdString();
            EXPECT_GE(sent.indexOf(QStringLiteral("$32=0")), 0);
            EXPECT_LT(sent.indexOf(QStringLiteral("$32=0")), firstWork);
            EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window.problems.isEmpty(); }, kStationWaitMs))
                << "waiting for the reason";
            ASSERT_TRUE(settled(mill, "the refusal"));
            EXPECT_TRUE(window.problems.first().startsWith(QLatin1String(c.problem)))
                << window.problems.join(u'|').toStdString();
            const QStringList sent = mill.peer.lines.mid(firstLine);
            EXPECT_TRUE(sent.filter(kFeedMove).isEmpty()) << sent.join(u'|').toStdString();
            EXPECT_TRUE(sent.filter(QRegularExpression(QStringLiteral("^M0*[34]"))).isEmpty())
                << sent.join(u'|').toStdString();
            EXPECT_FALSE(station.isJobWriting());
            EXPECT_FALSE(station.isJobWaitingForLaserMode());
            // A job that never reached the machine says so to the pages, and so does a spindle never switched on.
            if (c.work == Work::Job)
                EXPECT_EQ(device->getProduceState().status, ProduceState::kJobNotStarted);
            else
                EXPECT_EQ(window.spindleSwitches, QList<bool>{false});
        }
        EXPECT_EQ(window.laserModeOffQuestions, c.questions);
    }
}

// Commands given while the machine answers the "$32" line sent for the spindle (the beam of the laser mode) wait their
// turn behind it and go in their order once it is taken, each asked again; a switch-off goes at once and again in its
// turn. Refused by the machine, none of them goes, and the user is told so, not left guessing. A reset drops the "$32"
// line: none of them goes either, as the user asked, and nothing waits any more; the machine is read again.
TEST_F(LaserModeStationTest, CommandsGivenWhileTheLaserModeIsSetWaitTheirTurn)
{
    const struct Case {
        const char* name;
        bool refuses;
        bool reset;        // the user resets the machine before it answers
        QStringList after; // what reaches the machine after "$32=1", in order
        QStringList problems;
    } cases[] = {
        {"taken", false, false, {"M5", "M3 S12000", "G91", "G0 X5", "M5"}, {}},
        {"refused",
         true,
         false,
         {"M5"},
         {"The machine refused to turn its laser mode on ($32=1): the laser job was not started.",
          "The commands given while the machine's laser mode was being set were not sent either."}},
        {"reset", false, true, {"M5", "$$", "$G", "$#"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        if (c.refuses)
            mill.peer.setReply(QStringLiteral("$32=1"), {QStringLiteral("error:3")});
        window.problems.clear();
        ASSERT_TRUE(laserWorkWaitsForTheMachine(mill));
        const qsizetype firstLine = mill.peer.lines.size();

        EXPECT_TRUE(station.commands().spindle(true));
        ASSERT_TRUE(station.isJobWaitingForLaserMode());
        EXPECT_TRUE(station.commands().consoleLine(QStringLiteral("G91")));
        EXPECT_TRUE(station.commands().consoleLine(QStringLiteral("G0 X5")));
        EXPECT_TRUE(station.commands().spindle(false));
        EXPECT_EQ(station.commandsWaitingForLaserMode(), 4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.heldLines() == 2; }, kStationWaitMs))
            << mill.peer.lines.mid(firstLine).join(u'|').toStdString();
        EXPECT_EQ(mill.peer.lines.mid(firstLine), (QStringList{QStringLiteral("$32=1"), QStringLiteral("M5")}));

        if (c.reset) {
            station.commands().reset();
            EXPECT_FALSE(station.isJobWaitingForLaserMode());
        }
        mill.peer.setAutoAnswer(true);
        mill.peer.release(mill.peer.heldLines());
        ASSERT_TRUE(settled(mill, "the answer to $32=1"));
        ASSERT_TRUE(settled(mill, "what waited"));
        EXPECT_FALSE(station.isJobWaitingForLaserMode());
        EXPECT_EQ(mill.peer.lines.mid(firstLine + 1), c.after);
        EXPECT_EQ(window.problems, c.problems);
        station.commands().spindle(false);
    }
}

// The port tells the station that it broke through the station's wiring alone: a cable cut while commands wait for
// the machine's answer to "$32=1" closes the device, tells the window once, and drops what waited with its reason,
// the spindle switch shown off again.
TEST_F(LaserModeStationTest, ACutLinkClosesTheDeviceAndDropsWhatWaitedForTheLaserMode)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    ASSERT_TRUE(laserWorkWaitsForTheMachine(mill));
    EXPECT_TRUE(station.commands().spindle(true));
    EXPECT_TRUE(station.commands().consoleLine(QStringLiteral("G91")));
    ASSERT_EQ(station.commandsWaitingForLaserMode(), 2);
    window.problems.clear();
    window.spindleSwitches.clear();
    window.connectStates.clear();

    mill.pty.cut();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !station.isDeviceOpen(); }, kStationWaitMs))
        << "the cut link did not close the device";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window.broken.isEmpty(); }, kStationWaitMs))
        << "the window was not told that the link broke";
    EXPECT_EQ(window.broken.size(), 1);
    EXPECT_EQ(window.connectStates, QList<bool>{false});
    EXPECT_FALSE(station.isPortOpen());
    EXPECT_FALSE(station.isJobWaitingForLaserMode());
    EXPECT_EQ(window.problems,
              (QStringList{QStringLiteral("The machine was disconnected: the job was not started."),
                           QStringLiteral("The commands given while the machine's laser mode was being set were not "
                                          "sent either.")}));
    EXPECT_EQ(window.spindleSwitches, QList<bool>{false});
}

// The mill's upload ends in the station that connected it, with no window hearing the controller: the page is told
// that the upload ended, the port reads lines again, and a cut link is told, never looked for. The station once
// cleared the upload only when the window's host passed the end back down.
TEST_F(DeviceStationTest, TheMillsUploadEndsInTheStationWithoutAHost)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    DeviceStation bare(window, drawing, nullptr);
    bare.addDeviceFromPresetList(kMillPreset);
    bare.connectDevicePort(static_cast<int>(bare.getDeviceList().size()) - 1, QSerialPortInfo(), mill.pty.programEnd());
    ASSERT_TRUE(bare.isDeviceOpen());
    const auto* controller = dynamic_cast<const GRBLController*>(bare.getCurrentDevice()->getController());
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().laserMode != LC_MachineSettings::LaserMode::Unknown; },
                                kStationWaitMs))
        << "the machine's settings were not read";
    ASSERT_TRUE(QTest::qWaitFor([controller] { return controller->parts().writer.sent().isEmpty(); }, kStationWaitMs))
        << "the connection's lines were not answered";

    // A firmware that stores nothing (its build info read as the link opened): the upload is refused, and the page
    // hears that it ended.
    const QString path = cache.path() + QStringLiteral("/upload.nc");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("G0 X10 Y-10\nG1 X50 Y-10 F500\n");
    }
    window.sendFileEnds.clear();
    ASSERT_TRUE(bare.sendFile({path, kUploadLines}, QStringLiteral("job.nc")));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window.sendFileEnds.isEmpty(); }, kStationWaitMs))
        << "the page did not hear the upload end";
    EXPECT_EQ(window.sendFileEnds, QList<bool>{false});
    EXPECT_FALSE(bare.isUploading());

    window.sendFileEnds.clear();
    EXPECT_TRUE(bare.commands().consoleLine(QStringLiteral("$G")));
    ASSERT_TRUE(QTest::qWaitFor([controller] { return controller->parts().writer.sent().isEmpty(); }, kStationWaitMs))
        << "the port did not read the answer to $G as a line after the upload";
    EXPECT_TRUE(window.sendFileEnds.isEmpty());

    window.broken.clear();
    mill.pty.cut();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window.broken.isEmpty(); }, kStationWaitMs))
        << "the cut link after the upload was not told";
    // The closed port closed the link: the controller writes nothing more, and no port is looked for again.
    EXPECT_EQ(controller->linkPhase(), Controller::LinkPhase::Closed);
    EXPECT_FALSE(bare.isDeviceOpen());
}

// What the machine reports wins: a machine whose settings say it does not home ($22=0) is not asked to be homed
// on connecting, and Home (or "$H" typed in the console) says so instead of sending "$H"; one that homes is asked
// once and homed.
TEST_F(DeviceStationTest, AMachineThatDoesNotHomeIsNeitherAskedNorSentHome)
{
    const struct {
        const char* name;
        const char* homing;
        int questions;
        bool homed;
    } cases[] = {
        {"homing off", "0", 0, false},
        {"homing on", "1", 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        station.disconnectUSBDevice();
        ScriptedMachine bench;
        ASSERT_TRUE(bench.isReady());
        bench.peer.setSetting(22, QLatin1String(c.homing));
        window.homeQuestions = 0;
        window.problems.clear();
        window.consoleNotes.clear();
        addOwnGrbl();
        station.connectDevicePort(static_cast<int>(station.getDeviceList().size()) - 1, QSerialPortInfo(),
                                  bench.pty.programEnd());
        ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().homing != LC_MachineSettings::Homing::Unknown; },
                                    kStationWaitMs))
            << "waiting for the machine's settings";
        EXPECT_EQ(window.homeQuestions, c.questions);
        EXPECT_EQ(station.commands().home(), c.homed);
        EXPECT_EQ(station.commands().consoleLine(QStringLiteral("$H")), c.homed);
        if (c.homed) {
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return bench.peer.lines.count(QStringLiteral("$H")) == 2; }, kStationWaitMs))
                << bench.peer.lines.join(u'|').toStdString();
            continue;
        }
        const QString told =
            QStringLiteral("The machine was not homed: homing is off in the machine's settings ($22=0).");
        EXPECT_EQ(window.problems, QStringList{told});
        EXPECT_EQ(window.consoleNotes,
                  QStringList{QStringLiteral("The line was not sent: homing is off in the machine's settings "
                                             "($22=0).")});
        const int queries = bench.peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return bench.peer.statusQueries >= queries + 2; }, kStationWaitMs))
            << "waiting for two status reports after the refusal";
        EXPECT_FALSE(bench.peer.lines.contains(QStringLiteral("$H")));
    }
}

// Every line the program sends on its own reaches the console with a word on why: the settings, modes and offsets
// queries of a connection, the laser mode kept on as chosen after the console turned it off, a page's frame with the
// button's name, and the beam switched off once the page's frame is done.
// A speed refused sends nothing and tells the pages the speed the machine was last told, so that no speed control
// goes on showing the one refused; a speed taken, or one kept for a spindle that is off, tells nothing.
TEST_F(LaserModeStationTest, ARefusedSpeedTellsThePagesTheSpeedTheMachineWasLastTold)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    ASSERT_NE(connectMillAboveWork(mill), nullptr);
    window.problems.clear();
    window.spindleSpeeds.clear();
    EXPECT_TRUE(station.commands().spindleSpeed(6000));
    EXPECT_TRUE(station.commands().spindle(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.lines.contains(QStringLiteral("M3 S6000")); }, kStationWaitMs))
        << mill.peer.lines.join(u'|').toStdString();
    EXPECT_TRUE(station.commands().spindleSpeed(9000));
    ASSERT_TRUE(settled(mill, "the spindle at S9000"));
    EXPECT_EQ(window.spindleSpeeds, QList<int>());

    const qsizetype first = mill.peer.lines.size();
    EXPECT_FALSE(station.commands().spindleSpeed(20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.problems.isEmpty(); }, kStationWaitMs))
        << "waiting for the reason";
    ASSERT_TRUE(settled(mill, "the refusal"));
    EXPECT_TRUE(window.problems.first().startsWith(QLatin1String("The spindle speed was not changed: S20000")))
        << window.problems.join(u'|').toStdString();
    EXPECT_EQ(mill.peer.lines.mid(first), QStringList());
    EXPECT_EQ(window.spindleSpeeds, QList<int>{9000});
    EXPECT_TRUE(station.commands().spindle(false));
    ASSERT_TRUE(settled(mill, "the spindle off"));
}

TEST_F(LaserModeStationTest, WhatTheProgramSendsOnItsOwnSaysWhy)
{
    ScriptedMachine mill(13000, true);
    ASSERT_TRUE(mill.isReady());
    host.ownLines.clear();
    connectMill(mill, Choice::TurnOn);
    ASSERT_TRUE(settingsKnown());
    ASSERT_TRUE(settled(mill, "connecting"));
    station.onDeviceModeIndexChanged(1);
    ASSERT_TRUE(settled(mill, "the switch to Laser"));
    ASSERT_TRUE(station.commands().consoleLine(QStringLiteral("$32=0")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.lines.count(QStringLiteral("$32=1")) == 1; }, kStationWaitMs))
        << mill.peer.lines.join(u'|').toStdString();
    ASSERT_TRUE(settled(mill, "the laser mode kept on"));
    // The page's frame is done: the beam goes off on the program's own accord (the mill's bed lies below Y0).
    ASSERT_TRUE(station.commands().frame(LC_JobPlacement(), QPointF(10, -20), QPointF(20, -10)))
        << window.problems.join(u'|').toStdString();
    ASSERT_TRUE(settled(mill, "the frame"));
    station.commands().frameDone();
    ASSERT_TRUE(settled(mill, "the beam switched off after the frame"));
    // The frame's jogs are the page's button's, told with its name.
    const QString frame = QStringLiteral("Frame");
    const QList<std::pair<QString, QString>> expected{
        {QStringLiteral("$$"), QStringLiteral("reading the machine's settings")},
        {QStringLiteral("$I"), QStringLiteral("reading the machine's firmware")},
        {QStringLiteral("$G"), QStringLiteral("reading the machine's modes")},
        {QStringLiteral("$#"), QStringLiteral("reading the machine's work offsets")},
        {QStringLiteral("$32=1"), QStringLiteral("laser mode kept on, as chosen for this device")},
        {QStringLiteral("$J=G21G53G90X10.000Y-20.000F6000"), frame},
        {QStringLiteral("$J=G21G53G90X20.000Y-20.000F6000"), frame},
        {QStringLiteral("$J=G21G53G90X20.000Y-10.000F6000"), frame},
        {QStringLiteral("$J=G21G53G90X10.000Y-10.000F6000"), frame},
        {QStringLiteral("$J=G21G53G90X10.000Y-20.000F6000"), frame},
        {QStringLiteral("M5"), QStringLiteral("switching the beam off after the frame")},
    };
    EXPECT_EQ(host.ownLines, expected);
    // Each was answered where the console shows answers.
    for (const auto& [line, why] : expected) {
        EXPECT_TRUE(std::any_of(host.responses.cbegin(), host.responses.cend(), [&line = line](const auto& r) {
            return r.first == line;
        })) << line.toStdString();
    }
}

// The laser switch shows the machine's laser mode as last known, whatever was clicked: off after a switch the rules
// refuse (the mode mills), off after a click that turned it off (the click is the device's answer from then on, so
// the kept one never switches it back), on after a click that turned it on, as the console or the machine's
// refusal leaves it, off for a machine connected anew until its settings say, and off for another device chosen once
// the machine is gone. A mill whose firmware has no $32 shows the last switch it took.
TEST_F(LaserModeStationTest, TheLaserSwitchShowsTheMachinesLaserModeAsLastKnown)
{
    struct Step {
        const char* name;
        std::function<void(ScriptedMachine&)> act;
        bool shown;
        QStringList sent; // the laser-mode lines the machine got
    };
    const auto isLaserModeLine = [](const QString& line) {
        return line.startsWith(QLatin1String("$32")) || line.startsWith(QLatin1String("[LASER_MODE"));
    };
    const auto walk = [&](ScriptedMachine& machine, std::initializer_list<Step> steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            const qsizetype first = machine.peer.lines.size();
            window.laserSwitches.clear();
            step.act(machine);
            ASSERT_TRUE(settled(machine, step.name));
            QStringList sent;
            for (const QString& line : machine.peer.lines.mid(first)) {
                if (isLaserModeLine(line))
                    sent << line;
            }
            EXPECT_EQ(sent, step.sent);
            ASSERT_FALSE(window.laserSwitches.isEmpty()) << "the switch was not told";
            EXPECT_EQ(window.laserSwitches.last(), step.shown);
            EXPECT_EQ(station.machineLaserModeOn(), step.shown);
        }
    };
    const auto keepOff = [](const DeviceStation::DevicePtr& device) {
        LaserDeviceSettings settings = device->getDeviceSettings();
        settings.setLaserModeChoice(Choice::KeepOff);
        device->setDeviceSettings(settings);
    };

    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    window.laserModeAnswer = Choice::TurnOn;
    window.laserSwitches.clear();
    const DeviceStation::DevicePtr device = connectMill(mill, Choice::Ask);
    ASSERT_TRUE(settingsKnown());
    ASSERT_TRUE(settled(mill, "connecting"));
    EXPECT_EQ(window.laserSwitches.value(0, true), false);
    EXPECT_FALSE(station.machineLaserModeOn());
    walk(mill,
         {
             {"switched on while the mode mills: refused",
              [&](ScriptedMachine&) { EXPECT_FALSE(station.commands().activeLaser(true)); },
              false,
              {}},
             {"the laser mode picked: turned on as answered",
              [&](ScriptedMachine&) { station.onDeviceModeIndexChanged(1); },
              true,
              {"$32=1"}},
             // A click is the user's answer: it takes the kept one's place, and the program does not switch back.
             {"switched off: the click is the answer, and it stays off",
              [&](ScriptedMachine&) { station.commands().activeLaser(false); },
              false,
              {"$32=0"}},
             {"switched on again: so is this click",
              [&](ScriptedMachine&) {
                  EXPECT_EQ(device->getDeviceSettings().getLaserModeChoice(), Choice::KeepOff);
                  station.commands().activeLaser(true);
              },
              true,
              {"$32=1"}},
             {"switched off, kept off from now on",
              [&](ScriptedMachine&) {
                  keepOff(device);
                  station.commands().activeLaser(false);
              },
              false,
              {"$32=0"}},
             {"turned on in the console",
              [&](ScriptedMachine&) { station.commands().consoleLine(QStringLiteral("$32=1")); },
              true,
              {"$32=1"}},
             {"switched off, refused by the machine",
              [&](ScriptedMachine& m) {
                  m.peer.setReply(QStringLiteral("$32=0"), {QStringLiteral("error:3")});
                  station.commands().activeLaser(false);
              },
              true,
              {"$32=0"}},
         });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(mill.peer.setting(32), QStringLiteral("1"));

    // Another machine, its laser mode on: nothing is known of it until its settings are read.
    ScriptedMachine other(13000, true);
    ASSERT_TRUE(other.isReady());
    window.laserSwitches.clear();
    connectMill(other, Choice::KeepOff);
    ASSERT_TRUE(settingsKnown());
    ASSERT_TRUE(settled(other, "connecting the other machine"));
    ASSERT_FALSE(window.laserSwitches.isEmpty());
    EXPECT_FALSE(window.laserSwitches.first());
    EXPECT_TRUE(window.laserSwitches.last());
    // Gone, and another device chosen: nothing is known of its machine.
    station.disconnectUSBDevice();
    addOwnGrbl();
    window.laserSwitches.clear();
    station.selectDeviceFromDeviceList(static_cast<int>(station.getDeviceList().size()) - 1);
    EXPECT_EQ(window.laserSwitches, QList<bool>{false});
    EXPECT_FALSE(station.machineLaserModeOn());

    // The mill's own firmware, which has no $32: the switch shows the last of its own lines the mill took.
    ScriptedMachine own(13000, false);
    ASSERT_TRUE(own.isReady());
    own.peer.setOwnWords(true);
    own.peer.dropSetting(32);
    own.peer.setReply(QStringLiteral("[LASER_MODE:1]"), {QStringLiteral("ok")});
    own.peer.setReply(QStringLiteral("[LASER_MODE:0]"), {QStringLiteral("error:1")});
    connectMill(own, Choice::Ask);
    ASSERT_TRUE(QTest::qWaitFor([&] { return own.peer.lines.contains(QStringLiteral("$#")); }, kStationWaitMs))
        << "waiting for the settings and offsets queries";
    ASSERT_TRUE(settled(own, "connecting the mill's own firmware"));
    station.onDeviceModeIndexChanged(1);
    ASSERT_TRUE(settled(own, "the laser mode picked"));
    EXPECT_FALSE(station.machineLaserModeOn());
    walk(own,
         {
             {"switched on", [&](ScriptedMachine&) { station.commands().activeLaser(true); }, true, {"[LASER_MODE:1]"}},
             {"switched off, refused by the mill",
              [&](ScriptedMachine&) { station.commands().activeLaser(false); },
              true,
              {"[LASER_MODE:0]"}},
             {"switched off, taken",
              [&](ScriptedMachine& m) {
                  m.peer.setReply(QStringLiteral("[LASER_MODE:0]"), {QStringLiteral("ok")});
                  station.commands().activeLaser(false);
              },
              false,
              {"[LASER_MODE:0]"}},
         });
}

// After "Keep it off" a laser job on a machine whose laser mode is off does not start, and no question is asked: each
// Start says why. Lighter work (the beam switched on where the head stands) goes as the machine is, and the page says
// so once on the connection, not at every switch, and once more on the next connection. An answer given just now
// needs no note. A kept "turn it on" that sends $32=1 by itself is told once on the connection too, however often it
// does.
TEST_F(LaserModeStationTest, AKeptAnswerThatDecidesIsToldOncePerConnection)
{
    FacadeTab tab;
    drawOneCut(tab);
    const auto notes = [this](const QString& note) {
        int count = 0;
        for (const auto& [ok, text] : window.toasts)
            count += text == note ? 1 : 0;
        return count;
    };
    const QString keptOff = StationLaserMode::noteOf(StationLaserMode::Kept::KeptOff);
    // A laser job on the machine kept off: refused, told why, nothing of it sent.
    const auto refusedJob = [&](ScriptedMachine& mill, const char* step) {
        window.problems.clear();
        const qsizetype first = mill.peer.lines.size();
        station.produceStart(QString());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window.problems.isEmpty(); }, kStationWaitMs))
            << step << ": waiting for the refusal";
        ASSERT_TRUE(settled(mill, step));
        EXPECT_TRUE(window.problems.first().contains(QLatin1String("as chosen for this device")))
            << window.problems.join(u'|').toStdString();
        EXPECT_TRUE(mill.peer.lines.mid(first).filter(kFeedMove).isEmpty());
    };
    const auto beamOnAndOff = [&](ScriptedMachine& mill, const char* step) {
        EXPECT_TRUE(station.commands().spindle(true));
        ASSERT_TRUE(settled(mill, step));
        station.commands().spindle(false);
        ASSERT_TRUE(settled(mill, step));
    };
    const auto connectInLaser = [&](ScriptedMachine& mill, Choice before) {
        const DeviceStation::DevicePtr device = connectMill(mill, before);
        EXPECT_TRUE(settingsKnown());
        EXPECT_TRUE(settled(mill, "connecting"));
        station.onDeviceModeIndexChanged(1);
        EXPECT_TRUE(settled(mill, "the laser mode picked"));
        return device;
    };

    for (const char* connection : {"the first connection", "the next connection"}) {
        SCOPED_TRACE(connection);
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        window.toasts.clear();
        connectInLaser(mill, Choice::KeepOff);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(notes(keptOff), 0) << "nothing went yet";
        refusedJob(mill, "the first start");
        refusedJob(mill, "the second start");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(notes(keptOff), 0) << "each refusal says why";
        beamOnAndOff(mill, "the beam switched on");
        beamOnAndOff(mill, "the beam switched on again");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(window.laserModeQuestions, 0);
        EXPECT_EQ(mill.peer.lines.count(QStringLiteral("$32=1")), 0);
        EXPECT_EQ(notes(keptOff), 1);
        EXPECT_FALSE(window.toasts.last().first) << "told as a warning";
    }

    // The answers forgotten, and "Keep it off" given at the next Start: no note for an answer given just now.
    {
        ScriptedMachine mill(13000, false);
        ASSERT_TRUE(mill.isReady());
        window.laserModeAnswer = Choice::Ask;
        connectInLaser(mill, Choice::KeepOff);
        ASSERT_FALSE(HasFatalFailure());
        station.forgetLaserModeAnswers(0);
        window.toasts.clear();
        window.laserModeQuestions = 0;
        window.laserModeAnswer = Choice::KeepOff;
        refusedJob(mill, "the start that asks");
        refusedJob(mill, "the start after it");
        beamOnAndOff(mill, "the beam switched on");
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(window.laserModeQuestions, 1);
        EXPECT_EQ(notes(keptOff), 0);
    }

    // Turned on by the kept answer, on picking the laser mode and again after the console turned it off.
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    window.toasts.clear();
    connectInLaser(mill, Choice::TurnOn);
    ASSERT_FALSE(HasFatalFailure());
    station.commands().consoleLine(QStringLiteral("$32=0"));
    ASSERT_TRUE(settled(mill, "the console turned it off"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.lines.count(QStringLiteral("$32=1")) == 2; }, kStationWaitMs))
        << "waiting for the kept answer to turn it on again: " << mill.peer.lines.join(u'|').toStdString();
    EXPECT_EQ(notes(StationLaserMode::noteOf(StationLaserMode::Kept::TurnedOn)), 1);

    // Answered just now, no note; once the answer, kept, sends the line again by itself (the console set the machine
    // back), the page says so once, however often it does.
    const struct {
        const char* name;
        bool laserWork;
        bool bySwitch;
        const char* consoleLine;
        const char* keptLine;
        StationLaserMode::Kept note;
    } answeredNow[] = {
        {"turned on for laser work", true, false, "$32=0", "$32=1", StationLaserMode::Kept::TurnedOn},
        {"turned on by Active Laser", true, true, "$32=0", "$32=1", StationLaserMode::Kept::TurnedOn},
        {"turned off for milling", false, false, "$32=1", "$32=0", StationLaserMode::Kept::TurnedOff},
    };
    for (const auto& c : answeredNow) {
        SCOPED_TRACE(c.name);
        ScriptedMachine machine(13000, !c.laserWork);
        ASSERT_TRUE(machine.isReady());
        // The switch answers where the question was closed without a choice.
        window.laserModeAnswer = c.bySwitch ? Choice::Ask : Choice::TurnOn;
        window.turnLaserModeOff = true;
        if (c.laserWork) {
            connectInLaser(machine, Choice::Ask);
        } else {
            connectMill(machine, Choice::Ask);
            ASSERT_TRUE(settingsKnown());
            ASSERT_TRUE(settled(machine, "connecting"));
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(window.laserModeQuestions + window.laserModeOffQuestions, 1);
        if (c.bySwitch)
            station.commands().activeLaser(true);
        const QString keptLine = QLatin1String(c.keptLine);
        ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.lines.count(keptLine) == 1; }, kStationWaitMs))
            << "waiting for the answer's line";
        ASSERT_TRUE(settled(machine, "the answer's line"));
        window.toasts.clear();
        for (int sent = 2; sent <= 3; ++sent) {
            station.commands().consoleLine(QLatin1String(c.consoleLine));
            ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.lines.count(keptLine) == sent; }, kStationWaitMs))
                << "waiting for the kept answer's line: " << machine.peer.lines.join(u'|').toStdString();
            ASSERT_TRUE(settled(machine, "the kept answer's line"));
            EXPECT_EQ(notes(StationLaserMode::noteOf(c.note)), 1);
        }
        EXPECT_EQ(window.laserModeQuestions + window.laserModeOffQuestions, 1);
    }
}

// Send File is a road of the one check, measured as the program's Start is: a program past the end of the mill's bed,
// or above its S range, is refused with words and nothing on the port, and the page's notice is told that the upload
// ended; one inside goes to the mill's controller, which asks the firmware first and sends a plain one no block. A
// console line refused is told in the console, never in an alert that would take the next line typed.
TEST_F(LaserModeStationTest, SendFileIsCheckedAsStartIsAndARefusedConsoleLineIsToldInTheConsole)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    connectMill(mill, Choice::Ask);
    ASSERT_TRUE(settingsKnown());
    ASSERT_TRUE(settled(mill, "connecting"));
    const QString path = cache.path() + QStringLiteral("/upload.nc");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("G0 X10 Y-10\nG1 X50 Y-10 F500\n");
    }
    const struct {
        const char* name;
        MachineProgramMeasure::Program program;
        const char* told;
    } refused[] = {
        {"past the bed's X+ end",
         {path, {QStringLiteral("G0 X10 Y-10"), QStringLiteral("G1 X300 Y-10 F500")}},
         "The file was not sent to the machine: line 2 of the job (G1 X300 Y-10 F500): it would leave the work area "
         "by 20.00 mm past its X+ end."},
        {"above the S range",
         {path, {QStringLiteral("G0 X10 Y-10"), QStringLiteral("G1 X50 Y-10 S20000 F500")}},
         "The file was not sent to the machine: line 2 of the job (G1 X50 Y-10 S20000 F500): S20000 is above the "
         "highest S the machine takes, S13000 ($30)."},
    };
    const qsizetype first = mill.peer.lines.size();
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        window.problems.clear();
        window.sendFileEnds.clear();
        EXPECT_FALSE(station.sendFile(r.program, QStringLiteral("job.nc")));
        EXPECT_EQ(window.problems, QStringList{QLatin1String(r.told)});
        EXPECT_EQ(window.sendFileEnds, QList<bool>{false});
        EXPECT_FALSE(station.isUploading());
        ASSERT_TRUE(settled(mill, r.name));
        EXPECT_EQ(mill.peer.lines.mid(first), QStringList());
    }

    window.problems.clear();
    window.sendFileEnds.clear();
    host.transfers.clear();
    EXPECT_TRUE(station.sendFile({path, kUploadLines}, QStringLiteral("job.nc")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.transfers.isEmpty(); }, kStationWaitMs))
        << "the upload to a plain firmware did not end";
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
    EXPECT_FALSE(host.transfers.first().first);
    EXPECT_TRUE(host.transfers.first().second.contains(QStringLiteral("does not store files")))
        << host.transfers.first().second.toStdString();
    // Its firmware was read as the link opened: nothing more is asked, and no block goes.
    EXPECT_EQ(mill.peer.lines.mid(first), QStringList());
    EXPECT_FALSE(mill.peer.raw.contains(DrumlinController::kSoh));

    window.consoleNotes.clear();
    EXPECT_FALSE(station.commands().consoleLine(QStringLiteral("G0 X300")));
    EXPECT_EQ(window.consoleNotes,
              QStringList{QStringLiteral("The line was not sent: it would leave the work area by 20.00 mm past its X+ "
                                         "end.")});
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
    ASSERT_TRUE(settled(mill, "the console line"));
    EXPECT_EQ(mill.peer.lines.mid(first), QStringList());
}

// While a job is on the machine nothing opens, closes or switches its link: the connect dialog's Ok (a disconnect,
// then a connect), another device chosen or connected, the connected device rewritten or removed are refused in
// words, the machine is never reset, and the job runs whole.
TEST_F(CheckedRoadStationTest, TheLinkStaysWhileAJobIsOnTheMachine)
{
    connectWithHeadAt(100, 100);
    GrblPeer& peer = machine.peer;
    addOwnGrbl();
    const int other = static_cast<int>(station.getDeviceList().size()) - 1;
    const DeviceStation::DevicePtr connected = station.getCurrentDevice();
    const int connectedRow = static_cast<int>(station.getDeviceList().indexOf(connected));
    QStringList job;
    for (int x = 110; x < 140; ++x)
        job.append(QStringLiteral("G1 X%1 Y100 F1000").arg(x));
    peer.setAutoAnswer(false);
    const qsizetype first = peer.lines.size();
    station.startProgram(MachineRules::Path::ProgramFile,
                         MachineProgramMeasure::programOf(QStringLiteral("job.nc"), job));
    const Controller* controller = connected->getController();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return controller->jobPhase() == LaserDef::JobPhase::Streaming && peer.heldLines() > 0; },
                        kStationWaitMs))
        << "waiting for the job's first lines";
    const QString told = QStringLiteral("The connection was not changed: a job is on the machine, and a new connection "
                                        "resets the machine (a closed one leaves the job half sent); wait until the "
                                        "job has ended, or stop it.");
    const struct {
        const char* name;
        std::function<bool()> give;
    } steps[] = {
        {"the connect dialog's Ok: the link before closed", [&] { return station.disconnectUSBDevice(); }},
        {"the same machine connected again",
         [&] {
             station.connectDevicePort(connectedRow, QSerialPortInfo(), machine.pty.programEnd());
             return false;
         }},
        {"another device connected",
         [&] {
             station.connectDevicePort(other, QSerialPortInfo(), machine.pty.programEnd());
             return false;
         }},
        {"another device chosen",
         [&] {
             station.selectDeviceFromDeviceList(other);
             return false;
         }},
        {"the connected device rewritten",
         [&] {
             return station.modifyDeviceFromDeviceList(connectedRow, QString(), QStringLiteral("Own"),
                                                       QStringLiteral("Moved"), 100, 100, LaserDef::FRONT_LEFT);
         }},
        {"the connected device removed", [&] { return station.removeDeviceFromDeviceList(connectedRow); }},
    };
    const qsizetype resets = peer.realtime.count(MachineLine::kSoftReset);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        window.problems.clear();
        EXPECT_FALSE(step.give());
        EXPECT_EQ(window.problems, QStringList{told});
        EXPECT_EQ(station.getCurrentDevice(), connected);
        EXPECT_TRUE(station.isDeviceOpen());
        EXPECT_EQ(station.getDeviceList().value(connectedRow), connected);
    }
    EXPECT_EQ(connected->getXAxisStroke(), 400);
    EXPECT_EQ(peer.realtime.count(MachineLine::kSoftReset), resets);
    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->jobPhase() == LaserDef::JobPhase::Idle; }, kStationWaitMs))
        << "waiting for the job's end: " << peer.lines.mid(first).join(u'|').toStdString();
    const QStringList received = peer.lines.mid(first);
    const qsizetype from = received.indexOf(job.first().toUpper());
    ASSERT_GE(from, 0) << received.join(u'|').toStdString();
    EXPECT_EQ(received.mid(from).size(), job.size()) << received.join(u'|').toStdString();
    EXPECT_EQ(received.last(), job.last().toUpper());
    EXPECT_EQ(host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, 0}}));
    // Once the job has ended the link is the user's again.
    window.problems.clear();
    EXPECT_TRUE(station.disconnectUSBDevice());
    EXPECT_FALSE(station.isDeviceOpen());
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
}

// A machine locked by an alarm is written nothing that moves or powers it: every such road is refused naming the
// lock, with Unlock at hand; what moves nothing (a query, Unlock) goes, and so does homing, the lock's own way out.
TEST_F(CheckedRoadStationTest, NothingThatMovesOrPowersIsWrittenIntoALockedMachine)
{
    connectWithHeadAt(100, 100);
    GrblPeer& peer = machine.peer;
    peer.setState(QStringLiteral("Alarm"));
    const Controller* controller = station.getCurrentDevice()->getController();
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getMachineState() == LaserDef::ALARM; }, kStationWaitMs))
        << "waiting for the alarm";
    const char* const lock = "the machine is locked (alarm) and takes no motion until it is unlocked; unlock it "
                             "(Unlock), or home it, first.";
    const auto told = [lock](const char* road) { return QByteArray(road) + lock; };
    const QByteArray moved = told("The head was not moved: ");
    const QByteArray typed = told("The line was not sent: ");
    const QByteArray tool = told("The tool was not changed: ");
    const QByteArray framed = told("The frame was not traced: ");
    const QByteArray started = told("The spindle was not started: ");
    const QByteArray focused = told("The focus was not started: ");
    walk({
        {"Jog Z+", [](DeviceStation& s) { return s.commands().jog('Z', true, true); }, false, moved.constData()},
        {"Jog X+", [](DeviceStation& s) { return s.commands().jog('X', true, true); }, false, moved.constData()},
        {"typed G0 Z5", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("G0 Z5")); }, false,
         typed.constData()},
        {"typed G0 Z-1", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("G0 Z-1")); }, false,
         typed.constData()},
        {"Change Tool", [](DeviceStation& s) { return s.commands().changeTool(1); }, false, tool.constData()},
        {"Goto Material", [](DeviceStation& s) { return s.commands().goTo(QPointF(50, 50)); }, false,
         moved.constData()},
        {"Goto XY Zero", [](DeviceStation& s) { return s.commands().moveOrigin(0); }, false, moved.constData()},
        {"Frame",
         [](DeviceStation& s) { return s.commands().frame(LC_JobPlacement(), QPointF(10, 10), QPointF(50, 50)); },
         false, framed.constData()},
        {"the spindle", [](DeviceStation& s) { return s.commands().spindle(true); }, false, started.constData()},
        {"Focus", [](DeviceStation& s) { return s.commands().focus(); }, false, focused.constData()},
        {"a typed query", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("$G")); }, true,
         nullptr},
    });
    // Nor any G-code line, however little it does: the firmware answers each with error:9.
    const char* const gcode = "the machine is locked (alarm) and reads no G-code line until it is unlocked; unlock "
                              "it (Unlock), or home it, first.";
    const QByteArray off = QByteArray("The spindle was not switched off: ") + gcode;
    const QByteArray zeroed = QByteArray("The work zero was not set: ") + gcode;
    const QByteArray units = QByteArray("The line was not sent: ") + gcode;
    walk({
        {"the spindle switched off", [](DeviceStation& s) { return s.commands().spindle(false); }, false,
         off.constData()},
        {"Zero XY", [](DeviceStation& s) { return s.commands().zero(0); }, false, zeroed.constData()},
        {"typed G21", [](DeviceStation& s) { return s.commands().consoleLine(QStringLiteral("G21")); }, false,
         units.constData()},
    });
    // Told with Unlock at hand, a typed line in its console.
    EXPECT_TRUE(window.problems.isEmpty());
    window.lockRefusals.clear();
    EXPECT_FALSE(station.commands().spindle(true));
    EXPECT_EQ(window.lockRefusals, QStringList{QString::fromUtf8(started)});
    // A job too.
    window.lockRefusals.clear();
    station.startProgram(
        MachineRules::Path::ProgramFile,
        MachineProgramMeasure::programOf(QStringLiteral("job.nc"), {QStringLiteral("G1 X110 Y100 F1000")}));
    EXPECT_EQ(window.lockRefusals, QStringList{QStringLiteral("The job was not started: ") + QString::fromUtf8(lock)});
    EXPECT_EQ(peer.lockedOut, QStringList());
    // Unlock reaches it.
    EXPECT_TRUE(station.commands().unlock());
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.lines.contains(QStringLiteral("$X")); }, kStationWaitMs));
}

// Soft limits on, a job past the machine's travel: the firmware locks (ALARM:2) and reads nothing until it is reset.
// The station knows the lock at once (its reset first, the position kept); a new Start is refused in words at once,
// never left starting, and so is Unlock, which would wait unread; the reset reaches it, and once it is read again
// still locked, Unlock goes.
TEST_F(CheckedRoadStationTest, ALimitsLockTakesNothingButItsResetAndStartIsRefusedAtOnce)
{
    connectWithHeadAt(0, 0);
    GrblPeer& peer = machine.peer;
    peer.setSetting(20, QStringLiteral("1"));
    peer.setSetting(130, QStringLiteral("60"));
    const Controller* controller = station.getCurrentDevice()->getController();
    const MachineProgramMeasure::Program job =
        MachineProgramMeasure::programOf(QStringLiteral("job.nc"), {QStringLiteral("G1 X10 Y0 F1000")});
    station.startProgram(MachineRules::Path::ProgramFile, job);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.locks.empty(); }, kStationWaitMs)) << "waiting for the lock";
    EXPECT_TRUE(peer.waitsForReset());
    ASSERT_TRUE(station.machineLock().has_value());
    EXPECT_TRUE(station.machineLock()->resetFirst);
    EXPECT_FALSE(station.machineLock()->positionLost);
    EXPECT_EQ(controller->getMachineState(), LaserDef::ALARM);

    const QString resetFirst = QStringLiteral("the machine stopped at a limit and takes nothing until it is reset; "
                                              "reset it (Reset), then unlock or home it.");
    window.lockRefusals.clear();
    station.startProgram(MachineRules::Path::ProgramFile, job);
    EXPECT_EQ(window.lockRefusals, QStringList{QStringLiteral("The job was not started: ") + resetFirst});
    EXPECT_EQ(controller->jobPhase(), LaserDef::JobPhase::Idle) << "never left starting";
    EXPECT_FALSE(station.commands().unlock());
    EXPECT_EQ(window.lockRefusals.last(), QStringLiteral("The machine was not unlocked: ") + resetFirst);
    EXPECT_FALSE(peer.lines.contains(QStringLiteral("$X")));

    station.commands().reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.locks.size() == 2 && !peer.waitsForReset(); }, kStationWaitMs))
        << "waiting for the machine read again";
    EXPECT_FALSE(station.machineLock()->resetFirst);
    EXPECT_TRUE(station.commands().unlock());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getMachineState() == LaserDef::IDLE; }, kStationWaitMs))
        << "waiting for the unlock";
    EXPECT_FALSE(station.machineLock().has_value());
}

// Homing drives every axis wherever the tool stands: Home and a typed $H are refused while the machine reports its
// spindle turning; a spindle started with the tool's tip in the stock is refused, by the switch and typed.
TEST_F(LaserModeStationTest, HomingWaitsForTheSpindleAndTheSpindleForTheToolToLeaveTheStock)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    // The stock's top is work Z0, and the tip stands half a millimetre into it.
    mill.peer.setWorkOffset(0, 0, 0);
    mill.peer.setPosition(10, -10, -0.5, 0);
    connectMill(mill, Choice::Ask);
    ASSERT_TRUE(settingsKnown());
    ASSERT_TRUE(settled(mill, "connecting"));
    ASSERT_FALSE(window.laser);
    const QString inStock = QStringLiteral("the tool's tip stands at Z-0.50, below the stock's top (Z0), and a cutter "
                                           "started in the stock breaks or throws the work; lift it first.");
    const QString turning = QStringLiteral("the spindle or laser is switched on; switch it off first.");
    const struct {
        const char* name;
        std::function<bool()> give;
        QString told; // empty: sent
    } steps[] = {
        {"the spindle, tip in the stock", [&] { return station.commands().spindle(true); },
         QStringLiteral("The spindle was not started: ") + inStock},
        {"typed M3 S1000, tip in the stock", [&] { return station.commands().consoleLine(QStringLiteral("M3 S1000")); },
         QStringLiteral("The line was not sent: ") + inStock},
        {"typed m 3 s 1000, tip in the stock",
         [&] { return station.commands().consoleLine(QStringLiteral("m 3 s 1000")); },
         QStringLiteral("The line was not sent: ") + inStock},
        {"lifted", [&] { return station.commands().consoleLine(QStringLiteral("G0 Z5")); }, QString()},
        {"typed M3 S1000 above the stock", [&] { return station.commands().consoleLine(QStringLiteral("M3 S1000")); },
         QString()},
        {"Home, spindle turning", [&] { return station.commands().home(); },
         QStringLiteral("The machine was not homed: ") + turning},
        {"typed $H, spindle turning", [&] { return station.commands().consoleLine(QStringLiteral("$H")); },
         QStringLiteral("The line was not sent: ") + turning},
        {"typed $ h, spindle turning", [&] { return station.commands().consoleLine(QStringLiteral("$ h")); },
         QStringLiteral("The line was not sent: ") + turning},
    };
    const qsizetype first = mill.peer.lines.size();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        window.problems.clear();
        window.consoleNotes.clear();
        const qsizetype before = mill.peer.lines.size();
        EXPECT_EQ(step.give(), step.told.isEmpty());
        ASSERT_TRUE(settled(mill, step.name));
        EXPECT_EQ(window.problems + window.consoleNotes, step.told.isEmpty() ? QStringList() : QStringList{step.told});
        EXPECT_EQ(mill.peer.lines.size() > before, step.told.isEmpty());
    }
    EXPECT_EQ(mill.peer.lines.mid(first), (QStringList{QStringLiteral("G0 Z5"), QStringLiteral("M3 S1000")}));
    EXPECT_EQ(station.getCurrentDevice()->getController()->reportedSpindleSpeed(), 1000);
}

// The tip above the stock with the spindle turning: a slow plunge to Z-0.3 typed, then M5 and M3 S1000 in a row while
// the machine still runs the plunge (its reports say Run, the tip above the stock and the spindle turning; the M5 waits
// for the plunge, as the firmware's spindle words do). The M3 is judged where the lines already sent leave the machine:
// the tip at Z-0.30 with the spindle stopped, so it is refused and never reaches the machine, which ends with its
// spindle stopped.
TEST_F(LaserModeStationTest, TheSpindleIsJudgedWhereTheQueuedLinesLeaveTheTool)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    ASSERT_TRUE(connectMillAboveWork(mill));
    ASSERT_TRUE(station.commands().consoleLine(QStringLiteral("M3 S1000")));
    ASSERT_TRUE(settled(mill, "the spindle started"));
    ASSERT_EQ(station.getCurrentDevice()->getController()->reportedSpindleSpeed(), 1000);

    mill.peer.setMoveReports(6);
    mill.peer.setSpindleWaitsForMotion(true);
    mill.peer.reported.clear();
    const qsizetype before = mill.peer.lines.size();
    ASSERT_TRUE(station.commands().consoleLine(QStringLiteral("G1 Z-0.3 F10")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.reported.contains(QStringLiteral("Run")); }, kStationWaitMs))
        << "waiting for the plunge to run";
    window.consoleNotes.clear();
    EXPECT_TRUE(station.commands().consoleLine(QStringLiteral("M5")));
    EXPECT_FALSE(station.commands().consoleLine(QStringLiteral("M3 S1000")));
    // Given while the machine still ran the plunge, with the tip above the stock and the spindle turning.
    EXPECT_TRUE(mill.peer.moving());
    EXPECT_EQ(window.consoleNotes,
              QStringList{QStringLiteral("The line was not sent: the tool's tip stands at Z-0.30, below the stock's "
                                         "top (Z0), and a cutter started in the stock breaks or throws the work; lift "
                                         "it first.")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mill.peer.moving(); }, kStationWaitMs)) << "waiting for the plunge";
    ASSERT_TRUE(settled(mill, "the plunge"));
    EXPECT_EQ(mill.peer.lines.mid(before), (QStringList{QStringLiteral("G1 Z-0.3 F10"), QStringLiteral("M5")}));
    EXPECT_FALSE(mill.peer.beamOn());
    EXPECT_EQ(station.getCurrentDevice()->getController()->reportedSpindleSpeed(), 0);
}

// Every button is measured by the lines it writes, as the same lines typed. On the scripted mill: the spindle switched
// on above the stock, a plunge typed (G1 Z-0.3 F10), the speed slider to 0 % (S0: the spindle stands), then to 100 %:
// refused in words, as "S13000" typed there is, and the machine gets no S13000, its spindle standing still; so are the
// jog keys that would drag the stopped cutter through the stock or drive it deeper, each told as its line typed is.
// Lifted, the slider's speed goes, and each button that goes writes exactly the lines its controller built for it.
TEST_F(LaserModeStationTest, EveryButtonIsJudgedAndWrittenAsTheLinesItWrites)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    DeviceStation::DevicePtr device = connectMillAboveWork(mill);
    ASSERT_NE(device, nullptr);
    // The page's switch: the slider's speed kept, then the spindle on at it.
    ASSERT_TRUE(station.commands().spindleSpeed(13000));
    ASSERT_TRUE(station.commands().spindle(true));
    ASSERT_TRUE(settled(mill, "the spindle switched on"));
    ASSERT_TRUE(station.commands().consoleLine(QStringLiteral("G1 Z-0.3 F10")));
    ASSERT_TRUE(settled(mill, "the plunge"));
    ASSERT_TRUE(station.commands().spindleSpeed(0));
    ASSERT_TRUE(settled(mill, "the slider to 0 %"));
    ASSERT_EQ(device->getController()->reportedSpindleSpeed(), 0);
    EXPECT_EQ(mill.peer.lines.mid(mill.peer.lines.indexOf(QStringLiteral("M3 S13000"))),
              (QStringList{QStringLiteral("M3 S13000"), QStringLiteral("G1 Z-0.3 F10"), QStringLiteral("S0")}));

    const auto why = [](const QString& reason) { return reason.section(QStringLiteral(": "), 1); };
    const struct {
        const char* name;
        MachineButton button;
        std::function<bool()> press;
        const char* told;
    } refused[] = {
        {"the slider to 100 %", MachineButton::numbered(MachineButton::Kind::SpindleSpeed, 13000),
         [this] { return station.commands().spindleSpeed(13000); },
         "The spindle speed was not changed: the tool's tip stands at Z-0.30, below the stock's top (Z0), and a cutter "
         "started in the stock breaks or throws the work; lift it first."},
        {"jog X+", MachineButton::step(MachineButton::Kind::Jog, 'X', true),
         [this] { return station.commands().jog('X', true, true); },
         "The head was not moved: the spindle is stopped, and a move in X or Y would drag the tool through the stock: "
         "its tip stands at Z-0.30, below the stock's top (Z0); raise it first."},
        {"jog Z down", MachineButton::step(MachineButton::Kind::Jog, 'Z', device->reversed('Z')),
         [this, &device] { return station.commands().jog('Z', device->reversed('Z'), true); },
         "The head was not moved: the spindle is stopped, and the move would take the tool into the stock: its tip "
         "would go down to Z-10.30, below the stock's top (Z0); start the spindle first."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        const QStringList lines = device->buttonLines(r.button).value_or(QStringList());
        ASSERT_EQ(lines.size(), 1);
        window.problems.clear();
        window.consoleNotes.clear();
        const qsizetype before = mill.peer.lines.size();
        EXPECT_FALSE(r.press());
        EXPECT_EQ(window.problems, QStringList{QLatin1String(r.told)});
        // The same line typed where the button was refused.
        EXPECT_FALSE(station.commands().consoleLine(lines.first()));
        ASSERT_EQ(window.consoleNotes.size(), 1);
        EXPECT_EQ(why(window.consoleNotes.first()), why(QLatin1String(r.told)));
        ASSERT_TRUE(settled(mill, r.name));
        EXPECT_EQ(mill.peer.lines.mid(before), QStringList());
    }
    EXPECT_FALSE(mill.peer.lines.contains(QStringLiteral("S13000")));
    EXPECT_EQ(device->getController()->reportedSpindleSpeed(), 0);

    // Lifted out of the stock, each button goes with the lines its controller built for it, and nothing else.
    ASSERT_TRUE(station.commands().consoleLine(QStringLiteral("G0 Z5")));
    ASSERT_TRUE(settled(mill, "the lift"));
    const struct {
        const char* name;
        MachineButton button;
        std::function<bool()> press;
        QStringList after; // what the controller reads back after the button's lines
    } sent[] = {
        {"the slider to 100 %", MachineButton::numbered(MachineButton::Kind::SpindleSpeed, 13000),
         [this] { return station.commands().spindleSpeed(13000); }},
        {"jog X+", MachineButton::step(MachineButton::Kind::Jog, 'X', true),
         [this] { return station.commands().jog('X', true, true); }},
        {"the go-to", MachineButton::goTo(QPointF(40, -40)),
         [this] { return station.commands().goTo(QPointF(40, -40)); }},
        {"the zero of X and Y",
         MachineButton::zero(0, std::nullopt),
         [this] { return station.commands().zero(0); },
         {QStringLiteral("$#")}},
        {"the move to the work origin", MachineButton::origin(0), [this] { return station.commands().moveOrigin(0); }},
    };
    for (const auto& r : sent) {
        SCOPED_TRACE(r.name);
        window.problems.clear();
        const QStringList lines = device->buttonLines(r.button).value_or(QStringList());
        ASSERT_FALSE(lines.isEmpty());
        const qsizetype before = mill.peer.lines.size();
        EXPECT_TRUE(r.press());
        ASSERT_TRUE(settled(mill, r.name));
        EXPECT_EQ(window.problems, QStringList());
        EXPECT_EQ(mill.peer.lines.mid(before), lines + r.after);
        // The slider's speed starts the spindle again above the stock (the moves' S0 stop it after).
        if (r.button.kind == MachineButton::Kind::SpindleSpeed)
            EXPECT_EQ(device->getController()->reportedSpindleSpeed(), 13000);
    }
}

// A program is judged a line at a time as the machine will run it: with the tip left in the stock (after a Stop), a
// program that starts its spindle before it lifts the tool is refused naming the line, and nothing reaches the
// machine; a touch-off routine that only probes between rapids starts, runs to its end and is told finished.
TEST_F(LaserModeStationTest, AProgramIsJudgedLineByLineAndAProbeProgramRuns)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    mill.peer.setWorkOffset(0, 0, 0);
    mill.peer.setPosition(10, -10, -0.5, 0);
    connectMill(mill, Choice::Ask);
    ASSERT_TRUE(settingsKnown());
    ASSERT_TRUE(settled(mill, "connecting"));
    const Controller* controller = station.getCurrentDevice()->getController();

    window.problems.clear();
    const qsizetype before = mill.peer.lines.size();
    station.startProgram(MachineRules::Path::ProgramFile,
                         MachineProgramMeasure::programOf(QStringLiteral("cut.nc"),
                                                          {QStringLiteral("G90 G21"), QStringLiteral("M3 S1000"),
                                                           QStringLiteral("G0 Z5"), QStringLiteral("G1 X20 F300"),
                                                           QStringLiteral("M5")}));
    EXPECT_EQ(window.problems,
              QStringList{QStringLiteral("The job was not started: line 2 of the job (M3 S1000): the tool's tip stands "
                                         "at Z-0.50, below the stock's top (Z0), and a cutter started in the stock "
                                         "breaks or throws the work; lift it first.")});
    ASSERT_TRUE(settled(mill, "the refused program"));
    EXPECT_EQ(mill.peer.lines.mid(before), QStringList());
    EXPECT_EQ(controller->jobPhase(), LaserDef::JobPhase::Idle);

    window.problems.clear();
    host.endings.clear();
    const QStringList touchOff{QStringLiteral("G0 Z2"), QStringLiteral("G38.2 Z-5 F100"), QStringLiteral("G0 Z2")};
    station.startProgram(MachineRules::Path::ProgramFile,
                         MachineProgramMeasure::programOf(QStringLiteral("touch-off.nc"), touchOff));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.endings.empty(); }, kStationWaitMs))
        << "waiting for the touch-off's end: " << (window.problems + host.problems).join(u'|').toStdString();
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
    EXPECT_EQ(host.endings, (std::vector<std::pair<LaserDef::JobEnding, int>>{{LaserDef::JobEnding::Finished, 0}}));
    const QStringList received = mill.peer.lines.mid(before);
    const qsizetype first = received.indexOf(touchOff.first());
    ASSERT_GE(first, 0) << received.join(u'|').toStdString();
    EXPECT_EQ(received.mid(first, touchOff.size()), touchOff);
}

// A typed settings line is read as the firmware reads it, and what the program knows follows what the machine took:
// "$ 32 = 0" turns the laser mode off, and a rapid with the beam on is refused from then on (it would burn along the
// way); on a mill with its spindle turning, "$32=1" typed is refused as the laser switch is, and nothing is written.
TEST_F(LaserModeStationTest, ATypedSettingsLineIsReadAndJudgedAsTheFirmwareTakesIt)
{
    ScriptedMachine laser;
    ASSERT_TRUE(laser.isReady());
    addOwnGrbl();
    station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), laser.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::On; },
                                kStationWaitMs));
    ASSERT_TRUE(settled(laser, "connecting"));
    window.laserModeAnswer = Choice::KeepOff;
    const QString rapid = QStringLiteral("The line was not sent: the laser is switched on and the machine's laser mode "
                                         "is not on ($32=1), so the beam stays on in a rapid move and would burn a "
                                         "line along the way; switch the laser off first.");
    const QString powered =
        QStringLiteral("The line was not sent: the spindle or laser is switched on; switch it off first.");
    const struct {
        const char* line;
        LC_MachineSettings::LaserMode known; // after the line
        QString told;
    } steps[] = {
        {"$ 32 = 0", LC_MachineSettings::LaserMode::Off, QString()},
        {"M3 S100", LC_MachineSettings::LaserMode::Off, QString()},
        {"G0 X10", LC_MachineSettings::LaserMode::Off, rapid},
        {"$ 32 = 1", LC_MachineSettings::LaserMode::Off, powered},
        {"M5", LC_MachineSettings::LaserMode::Off, QString()},
        {"$ 3 2 = 1", LC_MachineSettings::LaserMode::On, QString()},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.line);
        window.consoleNotes.clear();
        const qsizetype before = laser.peer.lines.size();
        EXPECT_EQ(station.commands().consoleLine(QString::fromUtf8(step.line)), step.told.isEmpty());
        ASSERT_TRUE(settled(laser, step.line));
        EXPECT_EQ(window.consoleNotes, step.told.isEmpty() ? QStringList() : QStringList{step.told});
        EXPECT_EQ(laser.peer.lines.size() > before, step.told.isEmpty());
        EXPECT_EQ(LC_Device::machine().laserMode, step.known);
    }
    EXPECT_EQ(laser.peer.setting(32), QStringLiteral("1"));
    EXPECT_FALSE(laser.peer.lines.contains(QStringLiteral("G0 X10")));

    // A mill, its spindle turning: the laser mode typed on is refused, spaced or not.
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    ASSERT_TRUE(connectMillAboveWork(mill));
    EXPECT_TRUE(station.commands().consoleLine(QStringLiteral("M3 S1000")));
    ASSERT_TRUE(settled(mill, "the spindle started"));
    for (const char* line : {"$32=1", "$ 32 = 1"}) {
        SCOPED_TRACE(line);
        window.consoleNotes.clear();
        const qsizetype before = mill.peer.lines.size();
        EXPECT_FALSE(station.commands().consoleLine(QString::fromUtf8(line)));
        EXPECT_EQ(window.consoleNotes, QStringList{powered});
        ASSERT_TRUE(settled(mill, line));
        EXPECT_EQ(mill.peer.lines.size(), before);
    }
    EXPECT_EQ(LC_Device::machine().laserMode, LC_MachineSettings::LaserMode::Off);
}

// The work mode is judged by the rules as the link is: while a job or a frame is on the machine another mode is
// refused in words, the selector shows the mode still laid out and nothing of the other mode reaches the job writers
// or the machine; once the job and the frame are done, the mode goes.
TEST_F(LaserModeStationTest, AnotherWorkModeIsRefusedWhileAJobOrAFrameIsOnTheMachine)
{
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    const DeviceStation::DevicePtr device = connectMill(mill, Choice::Ask);
    ASSERT_TRUE(settingsKnown());
    ASSERT_TRUE(settled(mill, "connecting"));
    ASSERT_FALSE(window.laser);
    const Controller* controller = device->getController();
    const MachineProgramMeasure::Program program = MachineProgramMeasure::programOf(
        QStringLiteral("mode.nc"), {QStringLiteral("G0 X10 Y-10"), QStringLiteral("G1 X50 Y-10 F500")});
    const struct {
        const char* name;
        std::function<void()> start;
        std::function<bool()> onMachine;
        const char* told;
    } works[] = {
        {"a job", [&] { station.startProgram(MachineRules::Path::ProgramFile, program); },
         [&] { return controller->jobPhase() != LaserDef::JobPhase::Idle; },
         "The work mode was not changed: a job is on the machine, and its lines were made for the work mode laid "
         "out; wait until the job has ended, or stop it."},
        {"a frame", [&] { ASSERT_TRUE(station.commands().frameProgram(program)); },
         [&] { return controller->frameOnMachine(); },
         "The work mode was not changed: a frame is being traced for the work mode laid out; wait until the frame is "
         "done, or stop it."},
    };
    for (const auto& work : works) {
        SCOPED_TRACE(work.name);
        mill.peer.setAutoAnswer(false);
        const qsizetype first = mill.peer.lines.size();
        work.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return work.onMachine() && mill.peer.heldLines() > 0; }, kStationWaitMs))
            << "waiting for the work on the machine: " << window.problems.join(u'|').toStdString();
        window.problems.clear();
        const qsizetype applied = window.appliedLaserRecords.size();
        const std::string jobDevice = LC_Device::getDeviceName();
        station.onDeviceModeIndexChanged(1);
        EXPECT_EQ(window.problems, QStringList{QLatin1String(work.told)});
        EXPECT_EQ(window.modeIndex, 0);
        EXPECT_FALSE(window.laser);
        EXPECT_EQ(device->getDeviceSettings().getCurrentMode(), 0);
        EXPECT_EQ(window.appliedLaserRecords.size(), applied);
        EXPECT_EQ(LC_Device::getDeviceName(), jobDevice);
        EXPECT_EQ(window.laserModeQuestions, 0);
        EXPECT_TRUE(work.onMachine());
        mill.peer.setAutoAnswer(true);
        mill.peer.release(mill.peer.heldLines());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !work.onMachine(); }, kStationWaitMs))
            << "waiting for the work's end: " << mill.peer.lines.mid(first).join(u'|').toStdString();
        ASSERT_TRUE(settled(mill, work.name));
        EXPECT_TRUE(mill.peer.lines.mid(first).filter(QStringLiteral("$32")).isEmpty())
            << mill.peer.lines.mid(first).join(u'|').toStdString();
    }
    // Nothing on the machine: the laser mode is laid out, and its laser mode met.
    window.problems.clear();
    station.onDeviceModeIndexChanged(1);
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
    EXPECT_EQ(window.modeIndex, 1);
    EXPECT_TRUE(window.laser);
    EXPECT_EQ(device->getDeviceSettings().getCurrentMode(), 1);
    EXPECT_EQ(window.laserModeQuestions, 1);
}

// The line the laser mode is met with passes the rules as the laser switch does. A "$32=0" typed before a frame and
// answered while the frame waits for rest is not met under the frame: nothing is asked and no "$32=1" runs between its
// moves. A machine found locked is neither asked nor written its laser mode; once it is unlocked, the work that needs
// it asks, and the line goes before the work.
TEST_F(LaserModeStationTest, TheLaserModesLineIsNeverWrittenUnderAFrameNorIntoTheLock)
{
    {
        SCOPED_TRACE("a frame");
        ScriptedMachine laser;
        ASSERT_TRUE(laser.isReady());
        addOwnGrbl();
        station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), laser.pty.programEnd());
        ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::On; },
                                    kStationWaitMs));
        ASSERT_TRUE(settled(laser, "connecting"));
        window.laserModeQuestions = 0;
        laser.peer.setAutoAnswer(false);
        const qsizetype first = laser.peer.lines.size();
        ASSERT_TRUE(station.commands().consoleLine(QStringLiteral("$32=0")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return laser.peer.heldLines() == 1; }, kStationWaitMs))
            << "waiting for the typed line";
        ASSERT_TRUE(station.commands().frame(LC_JobPlacement(), QPointF(10, 10), QPointF(20, 20)));
        const Controller* controller = station.getCurrentDevice()->getController();
        ASSERT_TRUE(controller->frameOnMachine());
        laser.peer.release(1);
        ASSERT_TRUE(QTest::qWaitFor([] { return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::Off; },
                                    kStationWaitMs))
            << "waiting for the machine to take $32=0";
        EXPECT_EQ(window.laserModeQuestions, 0);
        laser.peer.setAutoAnswer(true);
        laser.peer.release(laser.peer.heldLines());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->frameOnMachine(); }, kStationWaitMs))
            << "waiting for the frame's end: " << laser.peer.lines.mid(first).join(u'|').toStdString();
        ASSERT_TRUE(settled(laser, "the frame"));
        const QStringList sent = laser.peer.lines.mid(first);
        EXPECT_FALSE(sent.contains(QStringLiteral("$32=1"))) << sent.join(u'|').toStdString();
        EXPECT_EQ(sent.filter(QStringLiteral("$J=")).size(), 5) << sent.join(u'|').toStdString();
        EXPECT_EQ(window.laserModeQuestions, 0);
        station.closeDevice();
    }
    {
        SCOPED_TRACE("a locked machine");
        ScriptedMachine laser(ScriptedMachine::kDeviceSScale, false);
        ASSERT_TRUE(laser.isReady());
        laser.peer.setAlarmAfterReset(true);
        window.laserModeQuestions = 0;
        window.lockRefusals.clear();
        addOwnGrbl();
        station.connectDevicePort(station.getDeviceList().size() - 1, QSerialPortInfo(), laser.pty.programEnd());
        ASSERT_TRUE(settingsKnown());
        const Controller* controller = station.getCurrentDevice()->getController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getMachineState() == LaserDef::ALARM; }, kStationWaitMs))
            << "waiting for the alarm";
        ASSERT_TRUE(settled(laser, "connecting"));
        EXPECT_EQ(window.laserModeQuestions, 0);
        EXPECT_FALSE(laser.peer.lines.contains(QStringLiteral("$32=1")));
        EXPECT_EQ(laser.peer.lockedOut, QStringList());
        // The switch clicked into the lock is refused as the meeting was, with Unlock at hand.
        EXPECT_FALSE(station.commands().activeLaser(true));
        EXPECT_EQ(
            window.lockRefusals,
            QStringList{QStringLiteral("The laser mode was not switched: the machine is locked (alarm) and takes "
                                       "no motion until it is unlocked; unlock it (Unlock), or home it, first.")});
        EXPECT_FALSE(laser.peer.lines.contains(QStringLiteral("$32=1")));

        ASSERT_TRUE(station.commands().unlock());
        ASSERT_TRUE(QTest::qWaitFor([&] { return controller->getMachineState() == LaserDef::IDLE; }, kStationWaitMs))
            << "waiting for the unlock";
        ASSERT_TRUE(settled(laser, "the unlock"));
        const qsizetype first = laser.peer.lines.size();
        EXPECT_TRUE(station.commands().spindle(true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return laser.peer.beamOn(); }, kStationWaitMs))
            << "waiting for the beam: " << laser.peer.lines.mid(first).join(u'|').toStdString();
        EXPECT_EQ(window.laserModeQuestions, 1);
        const QStringList sent = laser.peer.lines.mid(first);
        const qsizetype turnedOn = sent.indexOf(QStringLiteral("$32=1"));
        ASSERT_GE(turnedOn, 0) << sent.join(u'|').toStdString();
        EXPECT_LT(turnedOn, sent.indexOf(QRegularExpression(QStringLiteral("^M0*[34]( .*)?$"))))
            << sent.join(u'|').toStdString();
        station.commands().spindle(false);
        ASSERT_TRUE(settled(laser, "the beam switched off"));
    }
}

// Work that needs the laser mode met while the spindle turns is refused for the reason the switch would be: the
// laser mode does not change under power. Laid out for laser work with the spindle on, the mill is asked nothing and
// written no "$32=1"; a laser job then is not started, and says why; with the spindle off it asks, and goes.
TEST_F(LaserModeStationTest, TheLaserModeIsNotSwitchedUnderPower)
{
    FacadeTab tab;
    drawOneCut(tab);
    ScriptedMachine mill(13000, false);
    ASSERT_TRUE(mill.isReady());
    const DeviceStation::DevicePtr device = connectMillAboveWork(mill);
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(station.commands().spindle(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.beamOn(); }, kStationWaitMs)) << "waiting for the spindle";
    ASSERT_TRUE(settled(mill, "the spindle switched on"));
    const qsizetype first = mill.peer.lines.size();
    station.onDeviceModeIndexChanged(1);
    ASSERT_TRUE(window.laser);
    ASSERT_TRUE(settled(mill, "the switch to Laser"));
    EXPECT_EQ(window.laserModeQuestions, 0);
    window.problems.clear();
    station.produceStart(QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.problems.isEmpty(); }, kStationWaitMs)) << "waiting for Start";
    // Told in the switch's words; the page says the job was not started.
    EXPECT_EQ(window.problems,
              QStringList{QStringLiteral("The laser mode was not switched: the spindle or laser is "
                                         "switched on; switch it off first.")});
    EXPECT_EQ(device->getProduceState().status, ProduceState::kJobNotStarted);
    EXPECT_EQ(window.laserModeQuestions, 0);
    ASSERT_TRUE(settled(mill, "the refusal"));
    EXPECT_TRUE(mill.peer.lines.mid(first).filter(QStringLiteral("$32")).isEmpty())
        << mill.peer.lines.mid(first).join(u'|').toStdString();

    station.commands().spindle(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !mill.peer.beamOn(); }, kStationWaitMs)) << "waiting for M5";
    ASSERT_TRUE(settled(mill, "the spindle switched off"));
    window.problems.clear();
    const int endsBefore = host.producePosts;
    station.produceStart(QString());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return mill.peer.lines.mid(first).contains(QStringLiteral("$32=1")); }, kStationWaitMs))
        << mill.peer.lines.mid(first).join(u'|').toStdString() << window.problems.join(u'|').toStdString();
    EXPECT_EQ(window.laserModeQuestions, 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return host.producePosts > endsBefore && !station.isJobWriting(); }, kStationWaitMs));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return device->getController()->jobPhase() == LaserDef::JobPhase::Idle
                && !mill.peer.lines.mid(first).filter(kFeedMove).isEmpty();
        },
        kStationWaitMs))
        << mill.peer.lines.mid(first).join(u'|').toStdString() << window.problems.join(u'|').toStdString();
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
}

// The vendor controller's frame is on the machine while its head traces it: the gate lets nothing else through, in
// words (the link included), until the controller reads at rest after the frame's last move; then it goes again.
TEST_F(DeviceStationTest, AVendorFrameLetsNothingElseThroughUntilItIsTraced)
{
    constexpr int kKivoMax = 0;
    constexpr int kLinkWaitMs = 30000;
    PortLock lock;
    VtUdpController emulator;
    station.addDeviceFromPresetList(kKivoMax);
    station.connectDevicePort(0, QSerialPortInfo(), QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return station.isDeviceOpen(); }, kLinkWaitMs)) << "waiting for the link";
    const auto axisMoves = [&emulator] {
        int moves = 0;
        for (const Bytes& frame : emulator.frames())
            moves += !frame.empty() && frame[0] == VtControllerModel::kAxisMove ? 1 : 0;
        return moves;
    };
    emulator.setMoveReads(1000000);
    ASSERT_TRUE(station.commands().frame(LC_JobPlacement(), QPointF(10, 10), QPointF(60, 40)));
    const Controller* controller = station.getCurrentDevice()->getController();
    EXPECT_TRUE(controller->frameOnMachine());
    ASSERT_TRUE(QTest::qWaitFor([&] { return axisMoves() == 5; }, kLinkWaitMs)) << "waiting for the frame's moves";
    const QString underFrame = QStringLiteral("a frame is being traced, and this would run between its moves; until "
                                              "the frame is done only Hold, Resume and Stop reach the machine.");
    const struct {
        const char* name;
        std::function<bool()> give;
        QString told;
    } refused[] = {
        {"a go-to", [&] { return station.commands().goTo(QPointF(100, 100)); },
         QStringLiteral("The head was not moved: ") + underFrame},
        {"a second frame",
         [&] { return station.commands().frame(LC_JobPlacement(), QPointF(10, 10), QPointF(60, 40)); },
         QStringLiteral("The frame was not traced: ") + underFrame},
        {"Home", [&] { return station.commands().home(); }, QStringLiteral("The machine was not homed: ") + underFrame},
        {"the disconnect", [&] { return station.disconnectUSBDevice(); },
         QStringLiteral("The connection was not changed: a frame is being traced, and a new connection resets the "
                        "machine (a closed one leaves the frame half traced); wait until the frame is done, or stop "
                        "it.")},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.name);
        window.problems.clear();
        EXPECT_FALSE(r.give());
        EXPECT_EQ(window.problems, QStringList{r.told});
    }
    EXPECT_TRUE(station.isDeviceOpen());
    const int reads = emulator.statusReads();
    ASSERT_TRUE(QTest::qWaitFor([&] { return emulator.statusReads() > reads + 2; }, kLinkWaitMs));
    EXPECT_EQ(axisMoves(), 5);
    EXPECT_TRUE(controller->frameOnMachine());

    emulator.endMoves();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->frameOnMachine(); }, kLinkWaitMs))
        << "waiting for the frame's end";
    window.problems.clear();
    EXPECT_TRUE(station.commands().goTo(QPointF(100, 100)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return axisMoves() == 6; }, kLinkWaitMs)) << "waiting for the go-to";
    EXPECT_TRUE(window.problems.isEmpty()) << window.problems.join(u'|').toStdString();
    station.closeDevice();
}
