// The device: defaults, the controller made by control type and replaced cleanly, settings handed down,
// reversed axes exchanged, frames measured against the work area by the machine rules, and the low beam never left
// armed.
#include <QPointer>
#include <QSerialPortInfo>
#include <QImage>
#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

#include "controller.h"
#include "grblcontroller.h"
#include "laserdevice.h"
#include "lc_device.h"
#include "lc_jobplacement.h"
#include "machinemodel.h"
#include "machinepasstestdoor.h"
#include "machineroadmeasure.h"
#include "machinerules.h"
#include "lasercontroller.h"
#include "orrelusbcontroller.h"
#include "recordinghost.h"

namespace {
// A device whose controllers report to the recorder.
struct HostedDevice {
    RecordingHost host;
    LaserDevice device;
    void connect(LaserDef::ControlType type = LaserDef::GRBL)
    {
        device.initController(type, QSerialPortInfo(), &host, &host);
        host.controller = device.getController();
        device.relay(&Controller::onCmdOpenClicked, false);
    }
    // The machine rules asked about a command on this device, as the device station asks them before it sends:
    // empty when it may go.
    QString refusalOf(const MachineRules::Command& command) const
    {
        MachineRules::Machine machine;
        machine.device = &device;
        // As a machine whose settings were read: the work area is what these tests look at.
        machine.settingsKnown = true;
        const MachineRules::Verdict verdict = MachineRules::check(command, machine);
        return verdict.kind == MachineRules::Verdict::Kind::Go ? QString() : verdict.reason;
    }
    void answerAll()
    {
        for (int guard = 0; guard < 50
             && !dynamic_cast<const GRBLController*>(device.getController())->parts().writer.sent().isEmpty();
             ++guard)
            device.handleMessage(QStringLiteral("ok"));
    }
};
} // namespace

TEST(LaserDevice, NewDeviceHasDefaultsAndIgnoresCommands)
{
    LaserDevice a;
    LaserDevice b;
    EXPECT_EQ(a.getUuid().version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_NE(a.getUuid(), b.getUuid());
    EXPECT_EQ(a.getLaserOrigin(), LaserDef::FRONT_LEFT);
    EXPECT_EQ(a.getControlType(), LaserDef::NONE);
    EXPECT_EQ(a.getXAxisStroke(), 0.0);
    EXPECT_FALSE(a.getReverseXAxis() || a.getReverseYAxis() || a.getReverseZAxis());
    EXPECT_EQ(a.getDeviceSettings().getDeviceModes().size(), 1);
    EXPECT_EQ(a.getDeviceSettings().getDeviceModes().first().name(), QStringLiteral("Laser"));
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(a.isClose());
    EXPECT_EQ(a.getMachineState(), -1);
    EXPECT_EQ(a.getMachineCoord(), (QList<double>{0, 0, 0, 0}));
    EXPECT_EQ(a.getFileLineCount(), (QList<int>{0, 0}));
    a.relay(&Controller::onCmdHomeClicked, testPass());
    a.relay(&Controller::onCmdFrameClicked, LaserDevice::Placement::Machine, 0, 0, 1e6, 1e6, 2e6, 2e6, testPass());
    a.relay(&Controller::onCmdProduceStartClicked, QStringLiteral("x.nc"), testPass());
    EXPECT_EQ(a.getController(), nullptr);
}

// The picture is the model's, as every model rule tells it: by the lower-cased type's word, "kivomax" before "kivo".
TEST(LaserDevice, PictureByTheDevicesModel)
{
    struct Case {
        const char* type;
        const char* picture;
    } cases[] = {{"KivoMax", ":/res/drawable/img_device_kivomax.png"},
                 {"Kivo", ":/res/drawable/img_device_kivot3.png"},
                 {"kivo", ":/res/drawable/img_device_kivot3.png"},
                 {"Drumlin T2/T2S", ":/res/drawable/img_device_drumlin.png"},
                 {"Custome", ":/res/drawable/img_device_unknown.png"},
                 {"", ":/res/drawable/img_device_unknown.png"}};
    LaserDevice device;
    for (const Case& c : cases) {
        device.setDeviceType(QString::fromLatin1(c.type));
        EXPECT_EQ(device.getThumbnailPath(), QString::fromLatin1(c.picture)) << c.type;
    }
    EXPECT_EQ(LaserDevice::unknownThumbnailPath(), QStringLiteral(":/res/drawable/img_device_unknown.png"));
}

// Every model's picture is among the program's pictures: a missing one leaves the device card empty.
TEST(LaserDevice, EveryModelsPictureIsThere)
{
    for (const MachineModel::Kind kind :
         {MachineModel::Kind::KivoMax, MachineModel::Kind::Quenby, MachineModel::Kind::Kivo,
          MachineModel::Kind::Drumlin, MachineModel::Kind::Other}) {
        const QString picture = QLatin1String(MachineModel::of(kind).picture);
        const QImage image(picture);
        EXPECT_FALSE(image.isNull()) << picture.toStdString();
        EXPECT_EQ(image.width(), image.height()) << picture.toStdString();
    }
}

TEST(LaserDevice, ControllerFollowsTheControlTypeAndIsReplacedCleanly)
{
    HostedDevice h;
    h.device.initController(LaserDef::NONE, QSerialPortInfo(), &h.host, &h.host);
    h.device.initController(static_cast<LaserDef::ControlType>(6), QSerialPortInfo(), &h.host, &h.host);
    EXPECT_EQ(h.device.getController(), nullptr);
    EXPECT_EQ(h.device.getControlType(), LaserDef::NONE);

    h.device.initController(LaserDef::ORREL, QSerialPortInfo(), &h.host, &h.host);
    EXPECT_NE(qobject_cast<OrrelUSBController*>(h.device.getController()), nullptr);
    EXPECT_EQ(h.device.getControlType(), LaserDef::ORREL);
    QPointer<Controller> first = h.device.getController();
    h.device.initController(LaserDef::LASER, QSerialPortInfo(), &h.host, &h.host);
    // The replaced controller is gone, not left polling beside the new one.
    EXPECT_TRUE(first.isNull());
    EXPECT_NE(qobject_cast<LaserController*>(h.device.getController()), nullptr);
}

TEST(LaserDevice, SettingsReachTheController)
{
    HostedDevice h;
    LaserDeviceSettings settings;
    settings.setRotaryMode(true);
    settings.setRotaryDiameter(50);
    settings.setCutOrigin(LaserDef::CURRENT_POSITION);
    h.device.setDeviceSettings(settings);
    h.connect();
    EXPECT_NEAR(h.device.getController()->lengthToDegree(50 * M_PI), 360.0, 1e-9);
    settings.setRotaryMode(false);
    h.device.setDeviceSettings(settings);
    EXPECT_DOUBLE_EQ(h.device.getController()->lengthToDegree(7), 7);
}

TEST(LaserDevice, ReversedAxesExchangePlusAndMinus)
{
    struct Case {
        const char* name;
        bool reverseX;
        bool reverseY;
        std::function<void(LaserDevice&)> run;
        QString line;
    } cases[] = {
        {"X+ reversed", true, false, [](LaserDevice& d) { d.jogMove('X', true, testPass()); }, "$J=G21G91X-10Y0F6000"},
        {"X- reversed", true, false, [](LaserDevice& d) { d.jogMove('X', false, testPass()); }, "$J=G21G91X10Y0F6000"},
        {"X+ plain", false, false, [](LaserDevice& d) { d.jogMove('X', true, testPass()); }, "$J=G21G91X10Y0F6000"},
        {"A+ never swapped", true, true, [](LaserDevice& d) { d.jogMove('A', true, testPass()); }, "$J=G21G91A10F6000"},
        {"probe Y+ reversed", false, true, [](LaserDevice& d) { d.onCmdProbeClicked('Y', true, testPass()); },
         "G21G91G38.2X0Y-10F120"},
        {"probe X- plain", false, false, [](LaserDevice& d) { d.onCmdProbeClicked('X', false, testPass()); },
         "G21G91G38.2X-10Y0F120"},
        {"probe Z- plain", false, false, [](LaserDevice& d) { d.onCmdProbeClicked('Z', false, testPass()); },
         "G21G91G38.2Z-10F120"},
    };
    for (const Case& k : cases) {
        HostedDevice h;
        h.device.setReverseXAxis(k.reverseX);
        h.device.setReverseYAxis(k.reverseY);
        h.connect();
        k.run(h.device);
        ASSERT_FALSE(h.host.writtenLines().isEmpty()) << k.name;
        EXPECT_EQ(h.host.writtenLines().first(), k.line) << k.name;
    }
}

// A frame that would leave the work area is refused with the side it passes and by how much, measured from where
// the machine last reported the head, or the work zero (at the machine's here). A mill's Y runs below its rear zero:
// a box from the head toward +Y passes its Y+ end.
TEST(LaserDevice, FrameOutsideTheWorkAreaIsRefused)
{
    struct Case {
        const char* name;
        LaserDef::LaserOrigin origin;
        int cutOrigin;
        double head[2];
        double frame[6];
        const char* refusal; // empty: traced
        bool mill = false;   // the mill's model, whose page matrix lays Y below the rear zero
    } cases[] = {
        {"head relative inside", LaserDef::FRONT_LEFT, LaserDef::CURRENT_POSITION, {100, 50}, {0, 0, 0, 0, 30, 20}, ""},
        {"on the edge", LaserDef::FRONT_LEFT, LaserDef::ABSOLUTE_POSITION, {0, 0}, {0, 0, 0, 0, 400, 300}, ""},
        {"a hundredth beyond",
         LaserDef::FRONT_LEFT,
         LaserDef::ABSOLUTE_POSITION,
         {0, 0},
         {0, 0, 0, 0, 400.01, 300},
         "by 0.01 mm past its X+ end"},
        {"head relative beyond",
         LaserDef::FRONT_LEFT,
         LaserDef::CURRENT_POSITION,
         {390, 50},
         {0, 0, 0, 0, 30, 20},
         "by 20.00 mm past its X+ end"},
        {"two sides",
         LaserDef::FRONT_LEFT,
         LaserDef::ABSOLUTE_POSITION,
         {0, 0},
         {-5, 0, -5, 0, 100, 312.5},
         "by 5.00 mm past its X- end, by 12.50 mm past its Y+ end"},
        {"mill, down from the head",
         LaserDef::REAR_LEFT,
         LaserDef::CURRENT_POSITION,
         {10, -5},
         {0, 122.222, 0, 0, 160.185, 122.222},
         "",
         true},
        {"mill, up from the head",
         LaserDef::REAR_LEFT,
         LaserDef::CURRENT_POSITION,
         {10, -5},
         {0, 0, 0, 0, 160.185, 122.222},
         "by 117.22 mm past its Y+ end",
         true},
    };
    for (const Case& k : cases) {
        HostedDevice h;
        if (k.mill)
            h.device.setDeviceType(QLatin1String(MachineModel::of(MachineModel::Kind::Drumlin).deviceType));
        h.device.setLaserOrigin(k.origin);
        h.device.setXAxisStroke(400);
        h.device.setYAxisStroke(300);
        h.connect();
        h.device.handleMessage(QStringLiteral("<Idle|MPos:%1,%2,0,0|WCO:0,0,0>").arg(k.head[0]).arg(k.head[1]));
        LC_Device::Settings job;
        job.cutOrigin = static_cast<RS2::CutOrigin>(k.cutOrigin);
        const LC_JobPlacement placed =
            LC_JobPlacement::of(job, RS_Vector(k.frame[0], k.frame[1]), LC_JobPlacement::Writer::GCode);
        const QString refusal = h.refusalOf(
            {MachineRules::Path::Frame,
             MachineRoadMeasure::frameBox(placed, QPointF(k.frame[2], k.frame[3]), QPointF(k.frame[4], k.frame[5]))});
        if (QLatin1String(k.refusal).isEmpty()) {
            EXPECT_TRUE(refusal.isEmpty()) << k.name << ": " << refusal.toStdString();
        } else {
            EXPECT_EQ(refusal,
                      QStringLiteral("The frame was not traced: it would leave the work area %1.")
                          .arg(QLatin1String(k.refusal)))
                << k.name;
        }
    }
}

// A program's box is placed by the work offset the machine last reported: on a mill 280 x 200 mm whose Y runs below
// its rear zero, the same box fits with the work zero 100 mm in front of the rear and passes the front 150 mm in.
// Before the machine has reported its offset (and on a controller that never does), where the box lies is not
// known: nothing is refused on a guess, only a box larger than the bed, which leaves it wherever it starts.
TEST(LaserDevice, AProgramsFrameIsPlacedByTheWorkOffset)
{
    struct Case {
        const char* name;
        bool reported;
        double workOffset[2];
        const char* refusal; // empty: traced
        QPointF high = QPointF(118.55, 0);
    } cases[] = {
        {"inside", true, {100, -100}, ""},
        {"past the front", true, {100, -150}, "by 1.40 mm past its Y- end"},
        {"past the right", true, {200, -100}, "by 38.55 mm past its X+ end"},
        {"no offset reported yet", false, {0, 0}, ""},
        {"no offset reported yet, the bed's size", false, {0, 0}, "", QPointF(280, 148.6)},
        {"no offset reported yet, larger than the bed",
         false,
         {0, 0},
         "by 20.00 mm along X wherever it starts, by 0.60 mm along Y wherever it starts",
         QPointF(300, 149.2)},
    };
    for (const Case& k : cases) {
        HostedDevice h;
        h.device.setDeviceType(QLatin1String(MachineModel::of(MachineModel::Kind::Drumlin).deviceType));
        h.device.setLaserOrigin(LaserDef::REAR_LEFT);
        h.device.setXAxisStroke(280);
        h.device.setYAxisStroke(200);
        h.connect();
        h.device.handleMessage(
            k.reported ? QStringLiteral("<Idle|MPos:0,0,0,0|WCO:%1,%2,0,0>").arg(k.workOffset[0]).arg(k.workOffset[1])
                       : QStringLiteral("<Idle|MPos:0,0,0,0>"));
        const QString refusal =
            h.refusalOf({MachineRules::Path::WorkBoxFrame,
                         MachineRules::Box{LaserDevice::Placement::FromWorkZero, QPointF(0, -51.4), k.high}});
        const bool accepted = QLatin1String(k.refusal).isEmpty();
        EXPECT_EQ(refusal.isEmpty(), accepted) << k.name << ": " << refusal.toStdString();
        if (!accepted)
            EXPECT_TRUE(refusal.contains(QLatin1String(k.refusal))) << k.name;
    }
}

TEST(LaserDevice, StopAndDisconnectDisarmTheLowBeam)
{
    for (int which = 0; which < 3; ++which) {
        HostedDevice h;
        h.connect();
        h.device.changeCommandSettings([](Controller::CommandSettings& values) { values.frameLowBeam = true; });
        if (which == 0)
            h.device.onCmdStopClicked();
        else if (which == 1)
            h.device.onCmdProduceStopClicked();
        else
            h.device.onCmdCloseClicked();
        EXPECT_FALSE(h.device.getController()->commandSettings().frameLowBeam) << which;
    }
}
