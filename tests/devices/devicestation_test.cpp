// The device station without a main window: connecting each control type through a real pseudo-terminal pair to
// the scripted GRBL machine, the job start from a drawing to the machine, the settings handed to the job writers
// and the controller, and the failures the user is told with their reasons.
#include <QFile>
#include <QRectF>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <cjson/cJSON.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

#include "devicestation.h"
#include "devicestationwindow.h"
#include "facade_tab.h"
#include "laserdevice.h"
#include "laserdevicejson.h"
#include "laserdevicesettings.h"
#include "machinemodel.h"
#include "lc_machinegeometry.h"
#include "lc_device.h"
#include "recordinghost.h"
#include "scriptedmachine.h"

namespace {
constexpr int kStationWaitMs = 10000;

// The window around the station, as the test sees it: every call written down.
class StationWindowRecord : public DeviceStationWindow {
public:
    bool isLaserMode() const override { return laser; }
    void setDeviceSwitchLaser(bool on) override { laser = on; }
    void setLaserPageRect(const QRectF& rect) override { laserRect = rect; }
    void setDevicePageMatrix(const QTransform& matrix) override { laserMatrix = matrix; }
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
    void showConnectToast(bool ok, const QString& text) override { toasts.append({ok, text}); }
    void updateProduceStateInfo() override { ++producePosts; }
    void updateJobWriteInfo(double share) override { writeShares.append(share); }
    void updateProduceEstimatedInfo(long ms) override { estimates.append(ms); }
    void askInTurn(std::function<void()> ask) override { ask(); }
    void askHomeInTurn() override { ++homeQuestions; }
    void connectionBroken(int, const QString& text) override { broken.append(text); }
    void dialogDeviceProblem(const QString& text) override { problems.append(text); }
    bool acceptMachinePowerScale(int machineScale, int deviceScale) override
    {
        scaleQuestions.append({machineScale, deviceScale});
        return takeMachineScale;
    }
    QString fileFailureText(LC_FileFailure, const std::string& detail) const override
    {
        return QString::fromStdString(detail);
    }
    QString getCacheDir() const override { return cacheDir; }

    bool laser = true;
    QRectF laserRect;
    QTransform laserMatrix;
    bool selectorVisible = false;
    int modeIndex = 0;
    QList<bool> connectStates;
    QList<std::pair<bool, QString>> toasts;
    int producePosts = 0;
    QList<double> writeShares;
    QList<long> estimates;
    int homeQuestions = 0;
    QStringList broken;
    QStringList problems;
    bool takeMachineScale = true;
    QList<std::pair<int, int>> scaleQuestions;
    QList<bool> appliedLaserRecords;
    QString cacheDir;
};

// The controllers' host: their bytes go through the station to its port, as the main window sends them.
class StationHost : public RecordingHost {
public:
    void serialPortWrite(const QByteArray& bytes) override
    {
        RecordingHost::serialPortWrite(bytes);
        if (station)
            station->serialPortWrite(bytes);
    }
    DeviceStation* station = nullptr;
};

class DeviceStationTest : public ::testing::Test {
protected:
    DeviceStationTest() : station(window, &host, port)
    {
        window.cacheDir = cache.path();
        host.station = &station;
        QObject::connect(&port, &QSerialPort::readyRead, [this] { station.onSerialPortReadyRead(); });
    }
    ~DeviceStationTest() override
    {
        station.closeDevice();
        station.releaseAll();
        LC_Device::restore(deviceBefore);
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

    LC_Device::Settings deviceBefore = LC_Device::snapshot();
    ScriptedMachine machine;
    QTemporaryDir cache;
    StationWindowRecord window;
    StationHost host;
    QSerialPort port;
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
        EXPECT_EQ(port.isOpen(), c.opensPort);
        EXPECT_EQ(station.isDeviceOpen(), c.opensPort);
        EXPECT_EQ(window.connectStates, c.opensPort ? QList<bool>{true} : QList<bool>{});
        EXPECT_EQ(device->getReverseXAxis(), c.mirrorX);
        EXPECT_EQ(device->getReverseYAxis(), c.mirrorY);
        EXPECT_EQ(window.selectorVisible, c.selector);
        EXPECT_EQ(window.laser, c.laserPage);
        EXPECT_EQ(window.laserRect,
                  c.laserPage ? QRectF(0, 0, device->getXAxisStroke(), device->getYAxisStroke()) : QRectF(0, 0, 0, 0));
        EXPECT_EQ(window.laserMatrix, MachineModel::of(*device).pageMatrix(*device));
        // The drawing gets the record of the mode chosen, not the one the last device left active.
        EXPECT_EQ(window.appliedLaserRecords, QList<bool>{c.laserPage});
        EXPECT_EQ(QString::fromStdString(LC_Device::getDeviceName()), c.jobDeviceName);
        EXPECT_EQ(window.homeQuestions, 1);
        if (c.opensPort) {
            ASSERT_EQ(window.toasts.size(), 1);
            EXPECT_TRUE(window.toasts.first().first);
        }
    }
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

TEST_F(DeviceStationTest, TheJobStartWritesTheDrawingAndTheMachineReceivesItWhole)
{
    ASSERT_TRUE(machine.isReady());
    FacadeTab tab;
    tab.layer->mode = RS2::EngraveLine;
    tab.layer->speed = 6000;
    tab.addLine(RS_Vector(10, 10), RS_Vector(40, 30));
    tab.addLine(RS_Vector(40, 30), RS_Vector(5, 50));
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
    EXPECT_FALSE(port.isOpen());
    EXPECT_FALSE(station.isDeviceOpen());
    EXPECT_TRUE(window.connectStates.isEmpty());
    ASSERT_EQ(window.toasts.size(), 1);
    EXPECT_EQ(window.toasts.first(), std::make_pair(false, QStringLiteral("Connection failed")));
    EXPECT_EQ(window.homeQuestions, 0);

    // No drawing: the job is refused, and the pages leave their running look.
    connectGrblAndWaitIdle();
    QC_ApplicationWindow::getAppWindow()->setCurrentWindowIndex(-1);
    ASSERT_EQ(QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument(), nullptr);
    const int firstLine = static_cast<int>(machine.peer.lines.size());
    station.produceStart(QString());
    EXPECT_EQ(window.problems, QStringList{QStringLiteral("There is no drawing to send: the job was not started.")});
    EXPECT_EQ(window.producePosts, 1);
    EXPECT_FALSE(station.isJobWriting());

    // The job file cannot be written: the reason reaches the user and nothing reaches the machine.
    FacadeTab tab;
    tab.layer->mode = RS2::EngraveLine;
    tab.addLine(RS_Vector(10, 10), RS_Vector(40, 30));
    window.problems.clear();
    window.cacheDir = cache.path() + QStringLiteral("/missing/folder");
    station.produceStart(QString());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !window.problems.isEmpty(); }, kStationWaitMs));
    ASSERT_EQ(window.problems.size(), 1);
    const QString prefix = QStringLiteral("The job could not be written: ");
    EXPECT_TRUE(window.problems.first().startsWith(prefix)) << window.problems.first().toStdString();
    EXPECT_GT(window.problems.first().size(), prefix.size());
    EXPECT_EQ(window.producePosts, 2);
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
    EXPECT_TRUE(handed.usePositiveY);
    EXPECT_EQ(handed.processType, RS2::ProcessLaser);

    station.addDeviceFromPresetList(3);
    station.selectDeviceFromDeviceList(1);
    handed = LC_Device::snapshot();
    EXPECT_EQ(handed.deviceName, "Drumlin T2/T2S");
    EXPECT_TRUE(handed.enableMachineCoordinates);
    EXPECT_FALSE(handed.usePositiveY);
    EXPECT_EQ(handed.powerValueMax, 13000);
    EXPECT_EQ(handed.processType, RS2::ProcessCNC);
    EXPECT_EQ(handed.cutOrigin, RS2::CutOriginUser);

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
            window.laserMatrix = QTransform(0, 0, 0, 0, 0, 0);
            path();
            ASSERT_EQ(station.getDeviceList().first(), device);
            EXPECT_EQ(window.laserMatrix, c.matrix);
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
// window, and the answer decides the scale the mode keeps and the jobs are written with.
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
        const int kept = take ? GrblPeer::kStockSScale : 12000;
        EXPECT_EQ(LC_Device::getPowerValueMax(), kept);
        EXPECT_EQ(station.getCurrentDevice()->getDeviceSettings().getDeviceModes().first().sScale(), kept);
    }
}

// The index the window keeps is the mode the pages and jobs are laid out in, on every path: a device chosen again
// starts in its first mode, an index the device has no mode for starts it in its first, and a pick made while
// another device is chosen is a mode of the connected one, whose modes the selector lists.
TEST_F(DeviceStationTest, TheKeptModeIndexIsTheModeLaidOut)
{
    ASSERT_TRUE(machine.isReady());
    constexpr int kQuenby = 1;
    constexpr int kMill = 3;
    const auto last = [this] { return static_cast<int>(station.getDeviceList().size()) - 1; };
    struct Step {
        const char* name;
        std::function<void()> take;
        int index;
        bool laser;
    };
    const Step steps[] = {
        {"the mill chosen",
         [&] {
             station.addDeviceFromPresetList(kMill);
             station.selectDeviceFromDeviceList(last());
         },
         0, false},
        {"its laser mode picked", [&] { station.onDeviceModeIndexChanged(1); }, 1, true},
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
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.take();
        EXPECT_EQ(window.modeIndex, step.index);
        EXPECT_EQ(window.laser, step.laser);
    }
}
