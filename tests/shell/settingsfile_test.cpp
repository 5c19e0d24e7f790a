// The settings file with its devices: round trip, letter case, matrices, default modes, damaged files.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <boost/uuid/uuid_io.hpp>
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include "laserdevice.h"
#include "laserdevicejson.h"
#include "machinemodel.h"
#include "settingsfile.h"

namespace {
// Builds a device whose settings, modes, port and axes are nearly all set to telling values, so
// that a key dropped or mixed up with another shows when the round trip compares the devices. The
// display name and typed port hold non-ASCII characters, and the numbers carry fractions that an
// integer path would lose. The settings are assembled as a local value and handed over at the end.
std::shared_ptr<LaserDevice> sampleDevice(const QString& type, LaserDef::ControlType control)
{
    auto device = std::make_shared<LaserDevice>();
    device->setDisplayName(QStringLiteral("Shop laser \u6FC0\u5149"));
    device->setDeviceType(type);
    device->setControlType(control);
    device->setXAxisStroke(410.5);
    device->setYAxisStroke(390.25);
    device->setLaserOrigin(LaserDef::REAR_RIGHT);
    // Comes after the control type and the origin, because the axis flags follow from them.
    // Reading a settings file puts every device through that rule, so flags left unsettled here
    // could come back different and fail the getReverse comparisons of the round trip.
    device->settleAxes();
    LaserDeviceSettings settings;
    settings.setUseCamera(false);
    settings.setCameraIsFisheye(false);
    const float m[9] = {1000.5f, 0.0f, 320.25f, 0.0f, 998.0f, 240.5f, 0.0f, 0.0f, 1.0f};
    settings.setCameraMatrix(LaserDeviceSettings::Matrix3(m));
    // Values such as 0.1 and -0.02 have no exact binary form, so they exercise how a float
    // survives being written as text and parsed back, which 1000.5 or 320.25 would not.
    settings.setDistortionMatrix(QVector4D(0.1f, -0.02f, 0.003f, -0.0004f));
    const float p[9] = {1.5f, 0.25f, -30.0f, 0.125f, 1.75f, -12.0f, 0.0005f, 0.00025f, 1.0f};
    settings.setInversePerspective(LaserDeviceSettings::Matrix3(p));
    settings.setMapScale(0.75f);
    settings.setCutOrigin(LaserDef::USER_ORIGIN);
    settings.setAlignH(2);
    settings.setAlignV(1);
    settings.setMirrorRotaryOutput(true);
    settings.setRotaryAxis(4);
    settings.setRotaryDiameter(70.5);
    settings.setRotaryIsChuck(true);
    settings.setRotaryMode(true);
    settings.setRotaryObjDiameter(42.25);
    settings.setRotarySteps(3200.0);
    // The machine's scale and the scale it was kept against get different numbers, 1000 and 255,
    // so that swapping the two keys in the reader or the writer would be noticed.
    settings.setMachineSScale(1000);
    settings.setKeptAgainstSScale(255);
    settings.setLaserModeChoice(LaserDeviceSettings::LaserModeChoice::KeepOff);
    settings.setLaserModeOffChoice(LaserDeviceSettings::LaserModeOffChoice::TurnOff);
    device->setTypedPort(QStringLiteral("/dev/pts/项"));
    LaserDeviceMode pen;
    pen.setName(QStringLiteral("Pen"));
    pen.setSScale(1000);
    // The line breaks inside the G-code have to be escaped in JSON and turned back into real ones
    // on reading; both the start and the end code contain them.
    pen.setStartGCode(QStringLiteral("G0Z4\n[STREAM_START]"));
    pen.setEndGCode(QStringLiteral("G90G0Z8\nM30\n[STREAM_END]"));
    pen.setEnableZ(false);
    pen.setEnableUserFinish(true);
    pen.setUserFinishPosition(472.5, 280.25);
    pen.setEnablePWM(false);
    // The current mode is an index into this list: 0 is the default-made mode and 1 the pen.
    // Reordering the list without changing the index would select another mode, and with it
    // possibly another answer to whether the device does laser work.
    settings.setDeviceModes({LaserDeviceMode(), pen});
    settings.setCurrentMode(1);
    // Nothing set on the local settings reaches the device before this call, so further changes
    // belong above it.
    device->setDeviceSettings(settings);
    return device;
}

// Gives a full set of window, folder, language and unit values with two devices of different type
// and control type. The round trip compares against it field by field; other tests use it merely
// as something valid to write.
SettingsFile::Snapshot sampleSnapshot()
{
    SettingsFile::Snapshot s;
    s.maximized = true;
    // The length is passed because the bytes contain a zero. Without it the array would end there,
    // after 4 bytes instead of 20, and the test would no longer show that binary geometry survives
    // a text file.
    s.geometry = QByteArray("\x01\xd9\xd0\xcb\x00\x03geometry bytes", 20);
    s.lastFolder = QStringLiteral("/tmp/\u9879\u76EE");
    s.lastDevLibraryPath = QStringLiteral("/tmp/lib.clb");
    s.snapMode = 0x205;
    s.language = QStringLiteral("zh_CN");
    s.userNoticeStart = 1700000000;
    s.canvasUnitMm = false;
    s.cncFeedUnitSec = true;
    s.laserFeedUnitSec = false;
    s.devices = {sampleDevice(QStringLiteral("Quenby"), LaserDef::ORREL),
                 sampleDevice(QStringLiteral("Drumlin T2/T2S"), LaserDef::DRUMLIN)};
    return s;
}

// A file that cannot be opened gives the same empty array as an empty file. A check that some text
// is absent therefore proves something only after a successful write has been asserted.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test runs on a fixture of its own and so in a fresh temporary folder: path() names a file
// that does not exist until the test writes it, and the folder goes away with the fixture.
class SettingsFileTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("settings.json")); }
    void writeText(const QByteArray& text) const
    {
        // Opening for writing empties an existing file, so the text replaces what was there. The
        // file object closes at the end of the function, which puts the text on disk before the
        // caller reads it. A failed assertion leaves this function only; the calling test goes on.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // One device object of the given JSON read into a fresh device.
    std::shared_ptr<LaserDevice> readDevice(const char* json, std::optional<bool>* laser = nullptr) const
    {
        auto device = std::make_shared<LaserDevice>();
        cJSON* object = cJSON_Parse(json);
        // An EXPECT and not an ASSERT, since a fatal assertion returns without a value and this
        // function has to return a device.
        EXPECT_NE(object, nullptr) << json;
        const std::optional<bool> result = LaserDeviceJson::read(object, *device);
        // The answer is handed over even when it is empty, so a variable reused for several calls
        // does not keep the result of an earlier one.
        if (laser)
            *laser = result;
        // The parsed tree belongs to this function and is freed before the device is returned, so
        // the reader must leave nothing in the device that points into it.
        cJSON_Delete(object);
        return device;
    }

    QTemporaryDir dir;
};
} // namespace

// Writes a snapshot, reads it back, compares value by value, then writes the result once more and
// compares the bytes. The first half finds keys that are lost or changed, the second finds output
// that shifts from one save to the next.
TEST_F(SettingsFileTest, WrittenThenReadReproducesEveryKey)
{
    const SettingsFile::Snapshot written = sampleSnapshot();
    ASSERT_TRUE(SettingsFile::write(path(), written));
    // Taken now because the second write goes to the same path and replaces this text.
    const QByteArray firstText = readAll(path());

    SettingsFile::Values read;
    ASSERT_EQ(SettingsFile::read(path(), read), SettingsFile::ReadResult::Read);
    EXPECT_TRUE(read.hasWindow);
    EXPECT_TRUE(read.maximized);
    EXPECT_EQ(read.geometry, written.geometry);
    EXPECT_EQ(read.lastFolder, written.lastFolder);
    EXPECT_EQ(read.lastDevLibraryPath, written.lastDevLibraryPath);
    EXPECT_EQ(read.snapMode, written.snapMode);
    EXPECT_EQ(read.language, written.language);
    EXPECT_EQ(read.userNoticeStart, 1700000000);
    EXPECT_EQ(read.canvasUnitMm, false);
    EXPECT_EQ(read.cncFeedUnitSec, true);
    EXPECT_EQ(read.laserFeedUnitSec, false);
    // Fatal on purpose: the loop below indexes both entries and must not run on a shorter list.
    ASSERT_EQ(read.devices.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const LaserDevice& a = *written.devices[i];
        const LaserDevice& b = *read.devices[i];
        EXPECT_EQ(b.getUuid(), a.getUuid());
        EXPECT_EQ(b.getDisplayName(), a.getDisplayName());
        EXPECT_EQ(b.getDeviceType(), a.getDeviceType());
        EXPECT_EQ(b.getControlType(), a.getControlType());
        EXPECT_EQ(b.getXAxisStroke(), a.getXAxisStroke());
        EXPECT_EQ(b.getYAxisStroke(), a.getYAxisStroke());
        EXPECT_EQ(b.getLaserOrigin(), a.getLaserOrigin());
        EXPECT_EQ(b.getReverseXAxis(), a.getReverseXAxis());
        EXPECT_EQ(b.getReverseYAxis(), a.getReverseYAxis());
        EXPECT_EQ(b.getReverseZAxis(), a.getReverseZAxis());
        EXPECT_EQ(b.getTypedPort(), a.getTypedPort());
        EXPECT_TRUE(b.getDeviceSettings() == a.getDeviceSettings()) << "device " << i;
    }
    // The current mode of the last device is "Pen": laser work.
    EXPECT_EQ(read.laserMode, true);

    // Writing what was read gives the same text again.
    SettingsFile::Snapshot again = written;
    // Only the devices are taken from the file; everything else is the same snapshot. A difference
    // in the text can then come only from the devices.
    again.devices = read.devices;
    ASSERT_TRUE(SettingsFile::write(path(), again));
    EXPECT_EQ(readAll(path()), firstText);
}

// Checks both directions of the control type text and then the way through a file. The directions
// are not inverses: NONE is written as "GRBL", so it does not survive a save.
TEST_F(SettingsFileTest, ControlTypesAsWrittenAndRead)
{
    // The match ignores letter case but needs the whole word: "veltra" is found, while "Veltra2"
    // falls back to NONE instead of being taken for its beginning.
    struct Case {
        const char* text;
        LaserDef::ControlType type;
    } cases[] = {{"GRBL", LaserDef::GRBL},     {"grbl", LaserDef::GRBL},       {"Veltra", LaserDef::VELTRA},
                 {"VELTRA", LaserDef::VELTRA}, {"veltra", LaserDef::VELTRA},   {"Laser", LaserDef::LASER},
                 {"Orrel", LaserDef::ORREL},   {"Drumlin", LaserDef::DRUMLIN}, {"NONE", LaserDef::NONE},
                 {"", LaserDef::NONE},         {"Veltra2", LaserDef::NONE}};
    // The settings file reads a text that names no control type as NONE.
    for (const Case& c : cases)
        EXPECT_EQ(LaserDeviceJson::controlTypeFromText(QString::fromLatin1(c.text)).value_or(LaserDef::NONE), c.type)
            << c.text;

    // A device without a control type is written as GRBL and so comes back as one.
    EXPECT_EQ(LaserDeviceJson::controlTypeText(LaserDef::NONE), QStringLiteral("GRBL"));
    auto none = std::make_shared<LaserDevice>();
    SettingsFile::Snapshot s;
    s.devices = {none};
    ASSERT_TRUE(SettingsFile::write(path(), s));
    SettingsFile::Values read;
    ASSERT_EQ(SettingsFile::read(path(), read), SettingsFile::ReadResult::Read);
    ASSERT_EQ(read.devices.size(), 1);
    EXPECT_EQ(read.devices[0]->getControlType(), LaserDef::GRBL);
}

// Feeds the reader keys in lower, upper and mixed case at three levels: the device, its settings
// and a mode inside the mode list. A lookup that was exact at any one of them would leave that
// value at its default.
TEST_F(SettingsFileTest, KeysAreFoundInAnyLetterCase)
{
    // The numbers 1 and 0 stand where the file normally has true and false, so this also covers
    // that a number is accepted for a flag.
    const auto device = readDevice(R"({"displayname":"A","DEVICETYPE":"Kivo","mirrorx":1,"settings":{
        "useCamera":false,"USETOUCH":0,"CAMERAISFISHEYE":false,"rotarydiameter":12.5,"modedata":[{"name":"CNC"}]}})");
    EXPECT_EQ(device->getDisplayName(), QStringLiteral("A"));
    EXPECT_EQ(device->getDeviceType(), QStringLiteral("Kivo"));
    EXPECT_TRUE(device->getReverseXAxis());
    const LaserDeviceSettings s = device->getDeviceSettings();
    EXPECT_FALSE(s.getUseCamera());
    EXPECT_FALSE(s.getUseTouch());
    EXPECT_FALSE(s.getCameraIsFisheye());
    EXPECT_EQ(s.getRotaryDiameter(), 12.5);
    ASSERT_EQ(s.getDeviceModes().size(), 1);
    EXPECT_EQ(s.getDeviceModes()[0].name(), QStringLiteral("CNC"));
}

// A matrix is taken whole or not at all. With 8 or 10 items, or a string in place of the array,
// the settings keep the default matrix; a partly filled one would be worse than none, since
// nothing would mark it as incomplete.
TEST_F(SettingsFileTest, MatricesNeedExactlyTheirItemCount)
{
    const LaserDeviceSettings::Matrix3 identity;
    struct Case {
        const char* json;
        bool taken;
    } cases[] = {
        {R"({"Settings":{"cameraMatrix":[1,2,3,4,5,6,7,8]}})", false},
        {R"({"Settings":{"cameraMatrix":[1,2,3,4,5,6,7,8,9,10]}})", false},
        {R"({"Settings":{"cameraMatrix":"1,2,3"}})", false},
        {R"({"Settings":{"cameraMatrix":[1,2,3,4,5,6,7,8,9]}})", true},
    };
    for (const Case& c : cases) {
        const LaserDeviceSettings s = readDevice(c.json)->getDeviceSettings();
        if (!c.taken) {
            EXPECT_EQ(s.getCameraMatrix(), identity) << c.json;
            continue;
        }
        // Column by column: item 3c + r is row r, column c.
        const LaserDeviceSettings::Matrix3 m = s.getCameraMatrix();
        // The items hold their index plus one. Row 0, column 1 is item 3 * 1 + 0 = 3, which holds
        // 4; read row by row it would be item 1, the 2. Row 0, column 2 is item 6, the 7. A
        // diagonal element alone would not tell the two orders apart.
        EXPECT_EQ(m(0, 0), 1.0f);
        EXPECT_EQ(m(1, 0), 2.0f);
        EXPECT_EQ(m(2, 0), 3.0f);
        EXPECT_EQ(m(0, 1), 4.0f);
        EXPECT_EQ(m(0, 2), 7.0f);
        EXPECT_EQ(m(2, 2), 9.0f);
    }
    // The same rule for the other two: the distortion needs four items and gets three, the
    // perspective needs nine and gets one, so both stay at their defaults.
    const LaserDeviceSettings s =
        readDevice(R"({"Settings":{"distortionMatrix":[1,2,3],"inversePerspective":[1]}})")->getDeviceSettings();
    EXPECT_EQ(s.getDistortionMatrix(), QVector4D(0, 0, 0, 0));
    EXPECT_EQ(s.getInversePerspective(), identity);
}

// The type text alone decides which modes a device gets when its file stores none. Letter case and
// a trailing addition do not prevent the match, as "QUENBY pro" shows, while "KivoMax" and
// "KivoT3" differ in scale. An unknown type gets an empty list; its scale of 0 in the table is
// never compared, because the loop over the modes does not run.
TEST_F(SettingsFileTest, DevicesWithoutStoredModesGetTheModesOfTheirType)
{
    struct Case {
        const char* type;
        QStringList names;
        int scale;
    } cases[] = {
        {"Drumlin T2/T2S", {"CNC", "Laser"}, 13000},      {"KivoMax", {"Laser"}, 12000}, {"KivoT3", {"Laser"}, 1000},
        {"QUENBY pro", {"Laser", "Knife", "Pen"}, 12000}, {"Own build", {}, 0},
    };
    for (const Case& c : cases) {
        // The settings object is present but has no mode list. For "KivoT3" the text becomes
        // {"DeviceType":"KivoT3","Settings":{"UseCamera":true}}, so the modes found afterwards can
        // only come from the type.
        const std::string json = std::string(R"({"DeviceType":")") + c.type + R"(","Settings":{"UseCamera":true}})";
        const QList<LaserDeviceMode> modes = readDevice(json.c_str())->getDeviceSettings().getDeviceModes();
        QStringList names;
        for (const LaserDeviceMode& mode : modes) {
            names << mode.name();
            EXPECT_EQ(mode.sScale(), c.scale) << c.type;
            EXPECT_TRUE(mode.enablePWM()) << c.type;
        }
        EXPECT_EQ(names, c.names) << c.type;
    }
    const QList<LaserDeviceMode> drumlin = MachineModel::of(QStringLiteral("drumlin")).fileModeList();
    EXPECT_EQ(drumlin[0].startGCode(), QStringLiteral("[STREAM_START]"));
    // Index 2 is the pen in the order Laser, Knife, Pen. Unlike the mill's first mode, its start
    // code has a Z move before the stream marker, and it brings a finish position of its own.
    const QList<LaserDeviceMode> quenby = MachineModel::of(QStringLiteral("Quenby")).fileModeList();
    EXPECT_EQ(quenby[2].startGCode(), QStringLiteral("G0Z4\n[STREAM_START]"));
    EXPECT_EQ(quenby[2].userFinishPosition(), qMakePair(472.0, 280.0));
}

// Follows two things through the reader: how a partly given mode is completed, and what the
// current mode index says about the kind of work. The answer has three states: laser, not laser,
// and none.
TEST_F(SettingsFileTest, ModeFieldsAndTheCurrentModeIndex)
{
    std::optional<bool> laser;
    // A missing finish coordinate counts as 0; the mode's other defaults stay.
    auto device = readDevice(R"({"Settings":{"CurrentMode":1,"ModeData":[{"Name":"Laser"},
        {"Name":"CNC","UserFinishX":5}]}})",
                             &laser);
    const QList<LaserDeviceMode> modes = device->getDeviceSettings().getDeviceModes();
    ASSERT_EQ(modes.size(), 2);
    EXPECT_EQ(modes[1].userFinishPosition(), qMakePair(5.0, 0.0));
    EXPECT_EQ(modes[1].sScale(), 12000);
    // An empty optional is not equal to false, so this also proves that an answer was given: index
    // 1 is the CNC mode, hence not laser work.
    EXPECT_EQ(laser, false);

    // An index past the list (or negative) says nothing about laser or CNC work.
    for (const char* json : {R"({"Settings":{"CurrentMode":2,"ModeData":[{"Name":"CNC"}]}})",
                             R"({"Settings":{"CurrentMode":-1,"ModeData":[{"Name":"CNC"}]}})",
                             R"({"Settings":{"ModeData":[]}})", R"({"DisplayName":"no settings"})"}) {
        // The variable still holds the false from the case before the loop. The check works
        // because readDevice overwrites it even with an empty answer.
        readDevice(json, &laser);
        EXPECT_FALSE(laser.has_value()) << json;
    }
}

// The file read at start passes every device through the one axis rule of control type and corner: flags stored
// against it (a mill imported as a GRBL machine and saved so, a Z stored the wrong way) would run an axis backwards.
TEST_F(SettingsFileTest, EveryDeviceReadAtStartHasItsAxesByTheOneRule)
{
    // The last five columns are what must come out, whatever the flags in the text say. In the
    // first row MirrorY is stored true and MirrorZ false, yet the mill at the rear left ends with
    // only Z reversed. In the second row the control type is corrected as well, from GRBL to the
    // one of the device type. The last row keeps GRBL, and its front right corner turns X around
    // against the stored false.
    const struct {
        const char* name;
        const char* device;
        LaserDef::ControlType control;
        LaserDef::LaserOrigin origin;
        bool x;
        bool y;
        bool z;
    } cases[] = {
        {"the mill with its Z stored as a GRBL machine's",
         R"({"DeviceType":"Drumlin","ControlType":"Drumlin","Origin":0,"MirrorY":true,"MirrorZ":false})",
         LaserDef::DRUMLIN, LaserDef::REAR_LEFT, false, false, true},
        {"the mill saved after an import that made it GRBL",
         R"({"DeviceType":"Drumlin","ControlType":"GRBL","Origin":0,"MirrorY":true,"MirrorZ":false})",
         LaserDef::DRUMLIN, LaserDef::REAR_LEFT, false, false, true},
        {"the turned laser without flags", R"({"DeviceType":"Kivo","ControlType":"Laser","Origin":1})", LaserDef::LASER,
         LaserDef::REAR_RIGHT, true, true, true},
        {"an own GRBL laser whose flags miss its corner",
         R"({"DeviceType":"Custome","ControlType":"GRBL","Origin":3,"MirrorX":false})", LaserDef::GRBL,
         LaserDef::FRONT_RIGHT, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes through a whole settings file with a single device in its list, not through
        // readDevice, because the rule under test is that of the file read at start.
        writeText(QByteArray(R"({"DeviceList":[)") + c.device + "]}");
        SettingsFile::Values read;
        ASSERT_EQ(SettingsFile::read(path(), read), SettingsFile::ReadResult::Read);
        ASSERT_EQ(read.devices.size(), 1);
        const LaserDevice& device = *read.devices.first();
        EXPECT_EQ(device.getControlType(), c.control);
        EXPECT_EQ(device.getLaserOrigin(), c.origin);
        EXPECT_EQ(device.getReverseXAxis(), c.x);
        EXPECT_EQ(device.getReverseYAxis(), c.y);
        EXPECT_EQ(device.getReverseZAxis(), c.z);
    }
}

// The machine's S scale the user took and the laser-mode answers (on for laser work, off for milling) are the
// device's; a file from before them reads as no scale taken and no answer given, and numbers that mean neither read
// so too. Only turning laser mode off is an answer for milling.
TEST_F(SettingsFileTest, TheMachinesScaleAndTheLaserModeAnswerAreTheDevices)
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    using Off = LaserDeviceSettings::LaserModeOffChoice;
    // Zero means that no scale was taken, and negative numbers end up there too. The first row
    // shows that a mode's own S_Scale of 13000 does not count as the machine's. The two answers
    // have different ranges: 2 is KeepOff for the laser question but means nothing for the milling
    // one, where it reads as Ask.
    const struct {
        const char* json;
        int scale;
        int keptAgainst;
        Choice choice;
        Off off;
    } cases[] = {
        {R"({"Settings":{"ModeData":[{"Name":"Laser","S_Scale":13000}]}})", 0, 0, Choice::Ask, Off::Ask},
        {R"({"Settings":{"MachineSScale":1000,"LaserModeChoice":1}})", 1000, 0, Choice::TurnOn, Off::Ask},
        {R"({"Settings":{"machinesscale":255,"laserModeChoice":2}})", 255, 0, Choice::KeepOff, Off::Ask},
        {R"({"Settings":{"MachineSScale":-5,"LaserModeChoice":7}})", 0, 0, Choice::Ask, Off::Ask},
        // The machine's $30 answered with the device's own scale.
        {R"({"Settings":{"KeptAgainstSScale":1000}})", 0, 1000, Choice::Ask, Off::Ask},
        {R"({"Settings":{"keptagainstsscale":-1}})", 0, 0, Choice::Ask, Off::Ask},
        {R"({"Settings":{"LaserModeChoice":1,"LaserModeOffChoice":1}})", 0, 0, Choice::TurnOn, Off::TurnOff},
        {R"({"Settings":{"laserModeOffChoice":2}})", 0, 0, Choice::Ask, Off::Ask},
    };
    for (const auto& c : cases) {
        const LaserDeviceSettings s = readDevice(c.json)->getDeviceSettings();
        EXPECT_EQ(s.getMachineSScale(), c.scale) << c.json;
        EXPECT_EQ(s.getKeptAgainstSScale(), c.keptAgainst) << c.json;
        EXPECT_EQ(s.getLaserModeChoice(), c.choice) << c.json;
        EXPECT_EQ(s.getLaserModeOffChoice(), c.off) << c.json;
    }
    // Taken, the machine's scale is what every mode writes with; otherwise each mode's own.
    LaserDeviceSettings settings;
    LaserDeviceMode mill;
    mill.setSScale(13000);
    EXPECT_EQ(settings.sScaleOf(mill), 13000);
    settings.setMachineSScale(1000);
    EXPECT_EQ(settings.sScaleOf(mill), 1000);
    EXPECT_EQ(settings.sScaleOf(LaserDeviceMode()), 1000);
}

// The port typed for a device is kept in the settings file and in a profile; a file without it reads as none.
TEST_F(SettingsFileTest, TheTypedPortIsKeptWithTheDevice)
{
    // The last row covers two things at once: the key in lower case, and spaces around the typed
    // text, which are dropped on reading.
    const struct {
        const char* json;
        const char* port;
    } cases[] = {
        {R"({"DisplayName":"Bench"})", ""},
        {R"({"TypedPort":"/dev/pts/4"})", "/dev/pts/4"},
        {R"({"typedport":"  192.168.1.20 "})", "192.168.1.20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readDevice(c.json)->getTypedPort(), QLatin1String(c.port)) << c.json;

    auto device = sampleDevice(QStringLiteral("Own"), LaserDef::GRBL);
    for (const auto keys : {LaserDeviceJson::Keys::SettingsFile, LaserDeviceJson::Keys::Profile}) {
        cJSON* object = LaserDeviceJson::write(*device, keys);
        // The item belongs to the tree, so the result is kept as a bool before the tree is
        // deleted. This cJSON lookup ignores letter case, so it proves that the key is there, not
        // how it is spelled.
        const bool kept = cJSON_GetObjectItem(object, "TypedPort") != nullptr;
        cJSON_Delete(object);
        EXPECT_TRUE(kept);
    }
    // A copy (a preset added again) is a device of its own, not yet connected anywhere.
    EXPECT_TRUE(device->clone()->getTypedPort().isEmpty());
}

// The starting form chosen on the laser page ("cutOrigin") is the device's, in whichever mode it was chosen, and
// comes back from the file; a file without the key starts from the absolute position, as before.
TEST_F(SettingsFileTest, TheStartingFormIsKeptWithTheDevice)
{
    for (const LaserDef::CutOrigin form :
         {LaserDef::CURRENT_POSITION, LaserDef::USER_ORIGIN, LaserDef::ABSOLUTE_POSITION}) {
        SCOPED_TRACE(static_cast<int>(form));
        const std::shared_ptr<LaserDevice> mill = MachineModel::of(MachineModel::Kind::Drumlin).makePresetDevice();
        // The settings are changed on a local value and set back. The current mode is changed
        // along with the starting form so that both have to come through the same save.
        LaserDeviceSettings settings = mill->getDeviceSettings();
        settings.setCurrentMode(1);
        settings.setCutOrigin(form);
        mill->setDeviceSettings(settings);
        SettingsFile::Snapshot written;
        written.devices = {mill};
        ASSERT_TRUE(SettingsFile::write(path(), written));
        SettingsFile::Values read;
        ASSERT_EQ(SettingsFile::read(path(), read), SettingsFile::ReadResult::Read);
        ASSERT_EQ(read.devices.size(), 1);
        EXPECT_EQ(read.devices.first()->getDeviceSettings().getCutOrigin(), form);
        EXPECT_EQ(read.devices.first()->getDeviceSettings().getCurrentMode(), 1);
    }
    EXPECT_EQ(readDevice(R"({"DeviceType":"Drumlin T2/T2S","Settings":{"CurrentMode":1}})")
                  ->getDeviceSettings()
                  .getCutOrigin(),
              LaserDef::ABSOLUTE_POSITION);
}

// A valid identifier is parsed in either letter case and printed in lower case. An unreadable one
// must not end as the nil identifier, which all such devices would then share.
TEST_F(SettingsFileTest, IdentifiersAreParsedOrKeptRandom)
{
    auto parsed = readDevice(R"({"UUID":"6F9619FF-8B86-D011-B42D-00C04FC964FF"})");
    EXPECT_EQ(boost::uuids::to_string(parsed->getUuid()), "6f9619ff-8b86-d011-b42d-00c04fc964ff");
    const auto fresh = std::make_shared<LaserDevice>();
    auto garbled = readDevice(R"({"UUID":"not-a-uuid"})");
    EXPECT_NE(garbled->getUuid(), boost::uuids::uuid{});
    // Version and inequality together show that the garbled text left a random identifier in
    // place, and not some fixed substitute that two devices could have in common.
    EXPECT_EQ(garbled->getUuid().version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_NE(garbled->getUuid(), fresh->getUuid());
}

// Walks through the ways a read can fail and tells them apart: no file, a file that is not
// settings, and a path the system refuses. Then it covers what happens to the bad file and a write
// that cannot succeed.
TEST_F(SettingsFileTest, MissingUnreadableAndUnwritableFiles)
{
    SettingsFile::Values values;
    EXPECT_EQ(SettingsFile::read(path(), values), SettingsFile::ReadResult::Missing);
    // Valid JSON is not enough: an array and a bare number parse well but are refused, because the
    // top level has to be an object. A cut-off object and an empty file give the same reason.
    for (const char* text : {"{\"LastFolder\": ", "[1,2]", "42", ""}) {
        writeText(text);
        // Starts with the other reason, so the check below passes only if the read really set it.
        // The folder case does the same the other way round.
        SettingsFile::Unreadable why = SettingsFile::Unreadable::CannotRead;
        EXPECT_EQ(SettingsFile::read(path(), values, &why), SettingsFile::ReadResult::Unreadable) << text;
        EXPECT_EQ(why, SettingsFile::Unreadable::NotSettings) << text;
    }
    // There, but refused by the system: unreadable, with the reason.
    {
        // A folder cannot be opened as a file whoever runs the test, whereas removed permissions
        // would not stop a root user.
        const QString folder = dir.filePath(QStringLiteral("folder.json"));
        ASSERT_TRUE(QDir().mkpath(folder));
        SettingsFile::Unreadable why = SettingsFile::Unreadable::NotSettings;
        QString reason;
        EXPECT_EQ(SettingsFile::read(folder, values, &why, &reason), SettingsFile::ReadResult::Unreadable);
        EXPECT_EQ(why, SettingsFile::Unreadable::CannotRead);
        EXPECT_EQ(reason, QStringLiteral("it is a folder"));
    }
    // The unreadable file is moved aside, under a new name each time.
    writeText("{broken");
    const QString first = SettingsFile::keepUnreadable(path());
    writeText("{broken again");
    // The first call moved the file away, so writeText made a new one at the same path. The checks
    // below show that the second call neither reused the first name nor overwrote the content kept
    // there.
    const QString second = SettingsFile::keepUnreadable(path());
    EXPECT_FALSE(first.isEmpty());
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(readAll(first), QByteArray("{broken"));
    EXPECT_FALSE(QFile::exists(path()));

    // A write into a folder that does not exist fails and says so.
    EXPECT_FALSE(SettingsFile::write(dir.filePath(QStringLiteral("missing/settings.json")), sampleSnapshot()));
}

// The image service's keys are the user's own: read in any letter case, and kept when the program rewrites the
// file, which never adds them itself.
TEST_F(SettingsFileTest, ImageServiceKeysAreReadAndSurviveARewrite)
{
    // No file exists yet; asking for the service then gives empty values, not a failure.
    EXPECT_TRUE(SettingsFile::readImageService(path()).url.isEmpty());
    ASSERT_TRUE(SettingsFile::write(path(), sampleSnapshot()));
    EXPECT_FALSE(readAll(path()).contains("ImageService"));

    writeText(R"({"imageserviceurl": "https://images.example/v1", "ImageServiceKey": "k-123", "SnapMode": 3})");
    ImageServiceSettings service = SettingsFile::readImageService(path());
    EXPECT_EQ(service.url, QStringLiteral("https://images.example/v1"));
    EXPECT_EQ(service.key, QStringLiteral("k-123"));
    // The snapshot sets no image service values, so the two keys can survive only if the write
    // takes them over from the file it replaces.
    ASSERT_TRUE(SettingsFile::write(path(), sampleSnapshot()));
    service = SettingsFile::readImageService(path());
    EXPECT_EQ(service.url, QStringLiteral("https://images.example/v1"));
    EXPECT_EQ(service.key, QStringLiteral("k-123"));

    // A file that does not parse counts like one without the keys: the result is empty.
    writeText("{broken");
    EXPECT_TRUE(SettingsFile::readImageService(path()).key.isEmpty());
}
