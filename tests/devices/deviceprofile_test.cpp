// Device profile files: our own written and read back, the two foreign kinds read with their mappings, and every
// file that cannot be taken refused with its name and field.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bounded_run.h"
#include "deviceprofile.h"
#include "laserdevice.h"
#include "machinemodel.h"

namespace {
using DevicePtr = std::shared_ptr<LaserDevice>;

// Googletest builds a new fixture for each test, so no test sees another's files. Within one test
// the directory is shared, and the loops below rely on that: they write the same name again on
// each pass and read it back before the next one.
class DeviceProfileTest : public ::testing::Test {
protected:
    // Returns the full path of the written file. The QFile is local, so its destructor flushes and
    // closes it before the caller reads the path. WriteOnly without Append truncates, so a shorter
    // text written over a longer one leaves no tail behind. A failed open is recorded without
    // stopping the test.
    QString writeFile(const QString& name, const QByteArray& text) const
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Goes through a real file because the reader is given a path, and the extension in that name
    // decides which format is expected. A refusal is recorded here without ending the test, and
    // the returned pointer may then be null, so callers check it with ASSERT_TRUE before they
    // dereference it.
    DevicePtr readText(const QString& name, const QByteArray& text) const
    {
        const DeviceProfile::ReadResult result = DeviceProfile::read(writeFile(name, text));
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result.device;
    }

    // Removes the directory and everything in it when the fixture is destroyed, which also clears
    // up after a test that an ASSERT cut short.
    QTemporaryDir dir;
};

// A machine with everything a profile carries set away from the defaults, and set-up values it leaves out.
DevicePtr sampleDevice()
{
    DevicePtr device = std::make_shared<LaserDevice>();
    // A character outside Latin-1 is in the name so that a profile written or read in a narrower
    // encoding than UTF-8 would come back different.
    device->setDisplayName(QStringLiteral("Werkbank 拾"));
    device->setDeviceType(QStringLiteral("Custome"));
    device->setControlType(LaserDef::ORREL);
    // Both strokes are exact in binary (612.5 and 333.25), so they can be compared with plain
    // equality after the trip through JSON text, with no tolerance.
    device->setXAxisStroke(612.5);
    device->setYAxisStroke(333.25);
    // The corner and the three flags have to agree with each other. Import works the flags out
    // again from control type and corner, and for this controller at the front right that gives X
    // reversed, Y not, Z reversed. A combination that broke the rule would come back changed and
    // fail the round trip.
    device->setLaserOrigin(LaserDef::FRONT_RIGHT);
    device->setReverseXAxis(true);
    device->setReverseYAxis(false);
    device->setReverseZAxis(true);
    LaserDeviceSettings settings;
    settings.setUseCamera(false);
    settings.setCameraIsFisheye(false);
    LaserDeviceSettings::Matrix3 m;
    // Fills the matrix row by row with 1 to 9, so that m(0, 1) is 2 and m(1, 0) is 4. With nine
    // different values a transposed or shifted matrix can't compare equal to this one.
    for (int i = 0; i < 9; ++i)
        m(i / 3, i % 3) = static_cast<float>(i + 1);
    settings.setCameraMatrix(m);
    // Four different values that float holds exactly, one of them negative, so a swapped component
    // or a lost sign shows up under exact comparison.
    settings.setDistortionMatrix(QVector4D(0.5f, -0.25f, 0.125f, 2.0f));
    settings.setMapScale(0.75f);
    settings.setCutOrigin(LaserDef::USER_ORIGIN);
    settings.setRotaryMode(true);
    // An index into the mode list set further down: 0 is the laser, 1 the pen. It points at the
    // second so that a profile that dropped the choice and fell back to the first mode would be
    // noticed.
    settings.setCurrentMode(1);
    LaserDeviceMode laser;
    laser.setSScale(1000);
    laser.setStartGCode(QStringLiteral("M8"));
    // The line break has to be escaped in JSON and restored on reading, which a one-line program
    // would not exercise.
    laser.setEndGCode(QStringLiteral("M9\nM30"));
    laser.setEnableZ(false);
    laser.setEnableUserFinish(true);
    laser.setUserFinishPosition(12.5, 7);
    LaserDeviceMode pen;
    pen.setName(QStringLiteral("Pen"));
    pen.setEnablePWM(false);
    settings.setDeviceModes({laser, pen});
    // The settings were built in a local object; the device takes them over only through this
    // call, so it has to come after the last setter.
    device->setDeviceSettings(settings);
    return device;
}
} // namespace

TEST_F(DeviceProfileTest, ExportThenImportKeepsTheDeviceAndLeavesTheSetUpAtItsDefaults)
{
    const DevicePtr device = sampleDevice();
    // A capitalised extension is a profile as much as the lower-case one.
    const QString path = dir.filePath(QStringLiteral("bench.TKDEV"));
    // write() reports through its return value: an empty string means success, anything else is
    // the message. QString() is a null string, which Qt compares equal to an empty one.
    ASSERT_EQ(DeviceProfile::write(*device, path), QString());
    const DeviceProfile::ReadResult back = DeviceProfile::read(path);
    // Has to be an ASSERT: the lines below dereference the pointer, and a refused profile leaves
    // it null.
    ASSERT_TRUE(back.device) << back.error.toStdString();
    EXPECT_EQ(back.device->getUuid(), device->getUuid());
    EXPECT_EQ(back.device->getDisplayName(), device->getDisplayName());
    EXPECT_EQ(back.device->getDeviceType(), device->getDeviceType());
    EXPECT_EQ(back.device->getControlType(), LaserDef::ORREL);
    EXPECT_EQ(back.device->getXAxisStroke(), 612.5);
    EXPECT_EQ(back.device->getYAxisStroke(), 333.25);
    EXPECT_EQ(back.device->getLaserOrigin(), LaserDef::FRONT_RIGHT);
    EXPECT_TRUE(back.device->getReverseXAxis());
    EXPECT_FALSE(back.device->getReverseYAxis());
    const LaserDeviceSettings in = device->getDeviceSettings();
    const LaserDeviceSettings out = back.device->getDeviceSettings();
    // Compares the two lists as wholes, so the number of modes and their order count as well as
    // their contents.
    EXPECT_EQ(out.getDeviceModes(), in.getDeviceModes());
    EXPECT_EQ(out.getCurrentMode(), 1);
    EXPECT_EQ(out.getCameraMatrix(), in.getCameraMatrix());
    EXPECT_EQ(out.getDistortionMatrix(), in.getDistortionMatrix());
    EXPECT_FALSE(out.getUseCamera());
    // The job origins and the rotary belong to the user's set-up, not to the machine: not carried.
    const LaserDeviceSettings defaults;
    // Measured against a freshly built settings object and not against literals, so the test goes
    // on holding if a default is changed. The sample device set both values itself before the
    // export.
    EXPECT_EQ(out.getCutOrigin(), defaults.getCutOrigin());
    EXPECT_EQ(out.getRotaryMode(), defaults.getRotaryMode());
}

// What the user answered the machine (its $30 taken or kept against, its laser mode turned on, kept off or turned off
// for milling) and the port typed for the device come back from the profile, so that the device it makes asks
// nothing already answered. Each mode's "S_Scale" is the scale the jobs are written with: a reader that knows only the
// format's keys writes the same S words.
TEST_F(DeviceProfileTest, TheUsersAnswersToTheMachineComeBackFromTheProfile)
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    using OffChoice = LaserDeviceSettings::LaserModeOffChoice;
    // A zero stands for no answer in the two scale columns. In the first row the machine's 1000
    // was taken, so the file must say 1000 although the modes' own scale is 13000. In the second
    // the 1000 was turned down, so 13000 stays and the refused number is carried beside it. The
    // third has neither, and 13000 stays again.
    const struct {
        const char* what;
        int machineScale;
        int keptAgainst;
        Choice laserWork;
        OffChoice milling;
        const char* port;
        // "S_Scale" of the mill's two modes in the file (their own: 13000 each).
        int writtenScale;
    } cases[] = {
        {"S1000 taken, laser mode turned on", 1000, 0, Choice::TurnOn, OffChoice::Ask, "/dev/ttyUSB3", 1000},
        {"13000 kept against S1000, laser mode kept off", 0, 1000, Choice::KeepOff, OffChoice::Ask, "", 13000},
        {"nothing answered but milling's", 0, 0, Choice::Ask, OffChoice::TurnOff, "192.168.1.20", 13000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DevicePtr mill = MachineModel::of(MachineModel::Kind::Drumlin).makePresetDevice();
        // Works on a copy: the answers reach the mill only when the copy is handed back with
        // setDeviceSettings, which must happen before the export.
        LaserDeviceSettings settings = mill->getDeviceSettings();
        settings.setMachineSScale(c.machineScale);
        settings.setKeptAgainstSScale(c.keptAgainst);
        settings.setLaserModeChoice(c.laserWork);
        settings.setLaserModeOffChoice(c.milling);
        mill->setDeviceSettings(settings);
        mill->setTypedPort(QLatin1String(c.port));
        const QString path = dir.filePath(QStringLiteral("answered.tkdev"));
        ASSERT_EQ(DeviceProfile::write(*mill, path), QString());

        // Looks at the raw JSON before going through DeviceProfile::read. A round trip alone could
        // succeed with a wrong "S_Scale" as long as writer and reader agreed on it, while another
        // program would then burn with the wrong S words.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject written =
            QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("DeviceList")].toArray().at(0).toObject();
        const QJsonArray modes = written[QStringLiteral("Settings")].toObject()[QStringLiteral("ModeData")].toArray();
        // Keeps the loop below from passing on nothing: a missing or misplaced "ModeData" gives an
        // empty array, over which no expectation would run.
        ASSERT_EQ(modes.size(), 2);
        for (const QJsonValue& mode : modes)
            EXPECT_EQ(mode.toObject()[QStringLiteral("S_Scale")].toInt(), c.writtenScale);

        const DeviceProfile::ReadResult back = DeviceProfile::read(path);
        ASSERT_TRUE(back.device) << back.error.toStdString();
        const LaserDeviceSettings out = back.device->getDeviceSettings();
        EXPECT_EQ(out.getMachineSScale(), c.machineScale);
        EXPECT_EQ(out.getKeptAgainstSScale(), c.keptAgainst);
        EXPECT_EQ(out.getLaserModeChoice(), c.laserWork);
        EXPECT_EQ(out.getLaserModeOffChoice(), c.milling);
        EXPECT_EQ(back.device->getTypedPort(), QLatin1String(c.port));
        // Asks for the scale in effect and not for each mode's own number, because the two can
        // differ: in the first case the file carries 1000 for modes whose own scale was 13000. The
        // settings read back must answer for each mode as the exported ones do.
        for (const LaserDeviceMode& mode : out.getDeviceModes())
            EXPECT_EQ(out.sScaleOf(mode), settings.sScaleOf(mode)) << mode.name().toStdString();
    }
}

// Every preset comes back from its own profile as the machine it went out as: the controller (the mill's written as
// the G-code it speaks), the corner, the three axis directions (the mill's Z among them), the work area, the page
// matrix and the modes with the one last chosen.
TEST_F(DeviceProfileTest, EveryPresetComesBackFromItsProfileAsItWentOut)
{
    const QList<const MachineModel*> models = MachineModel::presetModels();
    // Pins the number of presets, so that an empty or shortened list can't let the loop pass with
    // machines left untested. Adding a preset means raising this number.
    ASSERT_EQ(models.size(), 4);
    for (const MachineModel* model : models) {
        const DevicePtr preset = model->makePresetDevice();
        SCOPED_TRACE(preset->getDisplayName().toStdString());
        LaserDeviceSettings settings = preset->getDeviceSettings();
        // Chooses the last mode, so a preset with more than one mode is tested with an index other
        // than the default first: with two modes this gives 1. The cast is there because size()
        // may return a type wider than int.
        settings.setCurrentMode(static_cast<int>(settings.getDeviceModes().size()) - 1);
        preset->setDeviceSettings(settings);
        const QString path = dir.filePath(QStringLiteral("preset.tkdev"));
        ASSERT_EQ(DeviceProfile::write(*preset, path), QString());
        const DeviceProfile::ReadResult back = DeviceProfile::read(path);
        ASSERT_TRUE(back.device) << back.error.toStdString();
        const LaserDevice& device = *back.device;
        EXPECT_EQ(device.getDeviceType(), preset->getDeviceType());
        // For the mill this is more than copying a field: its file says "GRBL", so the reader has
        // to get the controller back from the device type.
        EXPECT_EQ(device.getControlType(), preset->getControlType());
        EXPECT_EQ(device.getLaserOrigin(), preset->getLaserOrigin());
        EXPECT_EQ(device.getReverseXAxis(), preset->getReverseXAxis());
        EXPECT_EQ(device.getReverseYAxis(), preset->getReverseYAxis());
        EXPECT_EQ(device.getReverseZAxis(), preset->getReverseZAxis());
        EXPECT_EQ(device.getXAxisStroke(), preset->getXAxisStroke());
        EXPECT_EQ(device.getYAxisStroke(), preset->getYAxisStroke());
        // The left side finds the model again from the device that was read, the right side uses
        // the model the preset came from. They agree only if the type leads back to the right
        // table entry and the corner, axes and work area it needs survived.
        EXPECT_EQ(MachineModel::of(device).pageMatrix(device), model->pageMatrix(*preset));
        EXPECT_EQ(device.getDeviceSettings().getDeviceModes(), settings.getDeviceModes());
        EXPECT_EQ(device.getDeviceSettings().getCurrentMode(), settings.getCurrentMode());
    }
}

// An own profile's axis flags pass the one rule of control type and corner, whatever the file stored (an earlier
// export of the mill named it GRBL and left its Z as a GRBL machine's); a file that names no corner keeps it in its
// flags.
TEST_F(DeviceProfileTest, ImportedAxesFollowTheControlTypeAndTheCorner)
{
    // Each row gives a fragment of stored keys and the result expected. The GRBL rows show the
    // rule: X is reversed at a right corner, Y at a rear one, Z not at all. Rear right thus gives
    // true, true, false even with no flags stored. The mill at the rear left gives false, false,
    // true instead, against its stored MirrorY. In the last row MirrorX alone, with MirrorY absent
    // and so taken as false, leads to the front right.
    const struct {
        const char* name;
        const char* keys;
        LaserDef::ControlType control;
        LaserDef::LaserOrigin origin;
        bool x;
        bool y;
        bool z;
    } kCases[] = {
        {"the mill as an earlier export wrote it",
         R"("DeviceType": "Drumlin", "ControlType": "GRBL", "Origin": 0, "MirrorY": true, "MirrorZ": false)",
         LaserDef::DRUMLIN, LaserDef::REAR_LEFT, false, false, true},
        {"an own GRBL laser at the rear right, no flags", R"("DeviceType": "Custome", "ControlType": "GRBL",
         "Origin": 1)",
         LaserDef::GRBL, LaserDef::REAR_RIGHT, true, true, false},
        {"an own GRBL laser whose Z was stored reversed",
         R"("DeviceType": "Custome", "ControlType": "GRBL", "Origin": 0, "MirrorZ": true)", LaserDef::GRBL,
         LaserDef::REAR_LEFT, false, true, false},
        {"a pen-and-knife controller with its Z stored the wrong way",
         R"("DeviceType": "Shop", "ControlType": "Orrel", "Origin": 2, "MirrorZ": false)", LaserDef::ORREL,
         LaserDef::FRONT_LEFT, false, false, true},
        {"flags without a corner", R"("DeviceType": "Shop", "ControlType": "GRBL", "MirrorX": true)", LaserDef::GRBL,
         LaserDef::FRONT_RIGHT, true, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The row's keys are spliced into the one device object after Width and Height, so a row
        // holds bare members with no outer braces or leading comma. The first piece is made a
        // QByteArray because two plain C strings can't be joined with +.
        const DevicePtr device =
            readText(QStringLiteral("axes.tkdev"),
                     QByteArray(R"({"DeviceList": [{"Width": 300, "Height": 200, )") + c.keys + QByteArray("}]}"));
        ASSERT_TRUE(device);
        EXPECT_EQ(device->getControlType(), c.control);
        EXPECT_EQ(device->getLaserOrigin(), c.origin);
        EXPECT_EQ(device->getReverseXAxis(), c.x);
        EXPECT_EQ(device->getReverseYAxis(), c.y);
        EXPECT_EQ(device->getReverseZAxis(), c.z);
    }
}

// Uses two outside programs, jq and python3, so that the file is judged by readers that share no
// code with the writer. Both must be installed for the test to pass.
TEST_F(DeviceProfileTest, AWrittenProfileHasItsKeysInOrderAndACanonicalVersion4Uuid)
{
    DevicePtr mill = sampleDevice();
    // Only the control type is changed; the device type stays the sample's own. The "GRBL"
    // expected below therefore comes from the controller and not from the name of a preset.
    mill->setControlType(LaserDef::DRUMLIN);
    const QString path = dir.filePath(QStringLiteral("mill.tkdev"));
    ASSERT_EQ(DeviceProfile::write(*mill, path), QString());

    // jq is used because QJsonObject keeps its keys sorted and would hide the order in the file,
    // while keys_unsorted lists them as they stand. The filter packs everything into one array:
    // four key lists from the outermost object down to the first mode, then the control type and
    // the UUID.
    const BoundedRun jq = runBounded(QStringLiteral("jq"),
                                     {QStringLiteral("-c"),
                                      QStringLiteral("[(.|keys_unsorted), (.DeviceList[0]|keys_unsorted), "
                                                     "(.DeviceList[0].Settings|keys_unsorted), "
                                                     "(.DeviceList[0].Settings.ModeData[0]|keys_unsorted), "
                                                     ".DeviceList[0].ControlType, .DeviceList[0].UUID]"),
                                      path},
                                     20000);
    ASSERT_TRUE(jq.succeeded()) << "jq reading the profile " << jq.report();
    const QJsonArray seen = QJsonDocument::fromJson(jq.output.toUtf8()).array();
    ASSERT_EQ(seen.size(), 6) << jq.report();
    // Joins one of the key lists into a single string, so that one comparison covers names, order
    // and count, and a failure prints both lists whole.
    const auto keys = [&](int i) {
        QStringList list;
        for (const QJsonValue& v : seen.at(i).toArray())
            list.append(v.toString());
        return list.join(QLatin1Char(','));
    };
    EXPECT_EQ(keys(0), QStringLiteral("DeviceList"));
    // The format's keys in its order; the user's answers to the machine and the typed port after them.
    EXPECT_EQ(keys(1),
              QStringLiteral("UUID,DisplayName,DeviceType,ControlType,Width,Height,Origin,MirrorX,MirrorY,"
                             "MirrorZ,Settings,TypedPort"));
    EXPECT_EQ(keys(2),
              QStringLiteral("UseCamera,UseTouch,cameraIsFisheye,cameraMatrix,distortionMatrix,"
                             "inversePerspective,mapScale,CurrentMode,ModeData,MachineSScale,KeptAgainstSScale,"
                             "LaserModeChoice,LaserModeOffChoice"));
    EXPECT_EQ(keys(3),
              QStringLiteral("Name,S_Scale,StartGCode,EndGCode,EnableZ,EnableUserFinish,UserFinishX,"
                             "UserFinishY,EnablePWM"));
    // The mill is written as the G-code machine it speaks to.
    EXPECT_EQ(seen.at(4).toString(), QStringLiteral("GRBL"));

    const QString uuid = seen.at(5).toString();
    // Parsing alone would be too lenient, since uuid.UUID also takes braces, capitals and missing
    // hyphens. Comparing str(u) with the text demands the canonical lower-case form, and the
    // version must be 4. The text is passed as an argument of its own, so nothing in it has to be
    // quoted for the script, and a failed assert gives a non-zero exit that the run reports.
    const BoundedRun python = runBounded(QStringLiteral("python3"),
                                         {QStringLiteral("-c"),
                                          QStringLiteral("import sys,uuid\n"
                                                         "t=sys.argv[1]\n"
                                                         "u=uuid.UUID(t)\n"
                                                         "assert str(u)==t and u.version==4, t"),
                                          uuid},
                                         20000);
    EXPECT_TRUE(python.succeeded()) << "Python checking the UUID " << python.report();
}

// A refusal has two halves that are checked together: no device at all, not even a half-filled
// one, and a message from which the user can find the file and the field.
TEST_F(DeviceProfileTest, AProfileThatCannotBeTakenIsRefusedNamingTheFileAndTheField)
{
    // The rows go from the outside in: text that is no JSON object, a missing, empty or wrongly
    // filled list, then single fields. Each is otherwise complete enough for the named field to be
    // the one complained about. Numbers aren't converted from text, so a width of "400" in quotes
    // is refused, as are zero, a negative width and a height of 1e9. The last row is valid JSON
    // that fails on its extension alone.
    const struct {
        const char* name;
        const char* text;
        const char* field; // what the message must name
    } kCases[] = {
        {"broken.tkdev", "{\"DeviceList\": [", "no readable JSON"},
        {"list.tkdev", "[1, 2]", "no readable JSON"},
        {"nolist.tkdev", "{\"Devices\": []}", "\"DeviceList\""},
        {"empty.tkdev", "{\"DeviceList\": []}", "\"DeviceList\""},
        {"notobject.tkdev", "{\"DeviceList\": [7]}", "\"DeviceList\""},
        {"nocontrol.tkdev", "{\"DeviceList\": [{\"Width\": 400, \"Height\": 300}]}", "\"ControlType\""},
        {"unknown.tkdev", "{\"DeviceList\": [{\"ControlType\": \"Veltra2\", \"Width\": 400, \"Height\": 300}]}",
         "\"ControlType\""},
        {"emptytype.tkdev", "{\"DeviceList\": [{\"ControlType\": \"\", \"Width\": 400, \"Height\": 300}]}",
         "\"ControlType\""},
        {"nowidth.tkdev", "{\"DeviceList\": [{\"ControlType\": \"GRBL\", \"Height\": 300}]}", "\"Width\""},
        {"negative.tkdev", "{\"DeviceList\": [{\"ControlType\": \"GRBL\", \"Width\": -400, \"Height\": 300}]}",
         "\"Width\""},
        {"huge.tkdev", "{\"DeviceList\": [{\"ControlType\": \"GRBL\", \"Width\": 400, \"Height\": 1e9}]}",
         "\"Height\""},
        {"text.tkdev", "{\"DeviceList\": [{\"ControlType\": \"GRBL\", \"Width\": \"400\", \"Height\": 300}]}",
         "\"Width\""},
        {"origin.tkdev",
         "{\"DeviceList\": [{\"ControlType\": \"GRBL\", \"Width\": 400, \"Height\": 300, \"Origin\": 7}]}",
         "\"Origin\""},
        {"nolist.lbdev", "{\"DisplayName\": \"x\"}", "\"DeviceList\""},
        {"zero.lbdev", "{\"DeviceList\": [{\"Name\": \"GRBL\", \"Width\": 0, \"Height\": 300}]}", "\"Width\""},
        {"noprofile.vcdev", "{\"laser\": {}}", "\"deviceInfo.profile\""},
        {"noarea.vcdev", "{\"deviceInfo\": {\"profile\": {\"name\": \"Kivo\"}}}",
         "\"deviceInfo.profile.workspace.width\""},
        {"profile.json", "{}", "must end in .tkdev"},
    };
    for (const auto& c : kCases) {
        const QString path = writeFile(QString::fromLatin1(c.name), QByteArray(c.text));
        const DeviceProfile::ReadResult result = DeviceProfile::read(path);
        EXPECT_FALSE(result.device) << c.name;
        // The message shows the path as the platform writes it, with backslashes on Windows, so
        // the expected path has to be converted the same way before the search.
        EXPECT_TRUE(result.error.contains(QDir::toNativeSeparators(path))) << result.error.toStdString();
        EXPECT_TRUE(result.error.contains(QLatin1String(c.field))) << c.name << ": " << result.error.toStdString();
    }
    // This name was never written, so reading fails at the file itself, before any content is
    // looked at. The message still has to name it.
    const DeviceProfile::ReadResult missing = DeviceProfile::read(dir.filePath(QStringLiteral("gone.tkdev")));
    EXPECT_FALSE(missing.device);
    EXPECT_TRUE(missing.error.contains(QStringLiteral("gone.tkdev")));
    // Nothing is written under a name of another kind, and a folder that is not there says why.
    EXPECT_FALSE(DeviceProfile::write(*sampleDevice(), dir.filePath(QStringLiteral("bench.json"))).isEmpty());
    // The folder "none" is never created in the temporary directory, so the export must report the
    // failure and not make the folder itself.
    EXPECT_FALSE(DeviceProfile::write(*sampleDevice(), dir.filePath(QStringLiteral("none/bench.tkdev"))).isEmpty());
}

// Covers what the reader puts up with, as opposed to the refusals above: keys in another letter
// case ("devicelist", "uuid"), an identifier that doesn't parse, further devices in the list and
// an odd element among the modes.
TEST_F(DeviceProfileTest, OwnProfileReadsTheFirstDeviceAndKeepsAFreshIdentifierForABadOne)
{
    const DevicePtr device = readText(QStringLiteral("three.tkdev"), R"({"devicelist": [
        {"uuid": "not-a-uuid", "ControlType": "Veltra", "Width": 280, "Height": 200, "MirrorY": 1,
         "Settings": {"ModeData": [{"Name": "Cut", "S_Scale": 500}, 3]}},
        {"ControlType": "GRBL", "Width": 1, "Height": 1},
        {"ControlType": "GRBL", "Width": 2, "Height": 2}]})");
    ASSERT_TRUE(device);
    EXPECT_FALSE(device->getUuid().is_nil());
    EXPECT_EQ(device->getControlType(), LaserDef::VELTRA);
    // 280 is the first entry's width; the others carry 1 and 2, so a reader that took a later
    // device would show here.
    EXPECT_EQ(device->getXAxisStroke(), 280.0);
    // The vendor's controller fixes its axes, whatever flags the file stored.
    EXPECT_FALSE(device->getReverseYAxis());
    EXPECT_TRUE(device->getReverseZAxis());
    const QList<LaserDeviceMode> modes = device->getDeviceSettings().getDeviceModes();
    // "ModeData" holds an object and the bare number 3. The number isn't skipped, which keeps
    // later positions in the list, and with them the stored mode index, from shifting.
    ASSERT_EQ(modes.size(), 2);
    EXPECT_EQ(modes.at(0).name(), QStringLiteral("Cut"));
    EXPECT_EQ(modes.at(0).sScale(), 500);
    // An element that is no object still gives a mode, with the defaults.
    EXPECT_EQ(modes.at(1), LaserDeviceMode());
}

// Runs one file shape through many name and flag combinations, then checks which model,
// controller, corner and modes come out. The pen mode is built first because one row expects it
// complete.
TEST_F(DeviceProfileTest, ForeignProfilesMapTheirModelsOriginsAndModes)
{
    // The pen-and-knife preset's pen mode: it lowers to Z0 and draws without PWM.
    LaserDeviceMode pen;
    // Fields not set here keep the LaserDeviceMode defaults and are compared too, since the check
    // at the end is on the whole mode.
    pen.setName(QStringLiteral("Pen"));
    pen.setStartGCode(QStringLiteral("G0Z0\n[STREAM_START]"));
    pen.setEndGCode(QStringLiteral("G90G0Z8\nM30\n[STREAM_END]"));
    pen.setEnableUserFinish(true);
    pen.setUserFinishPosition(472, 280);
    pen.setEnablePWM(false);

    // A bare member without braces, ready to be spliced into the device object. It describes a
    // single mode, in contrast to the "ModeData" list of our own files.
    const QByteArray settings = R"("Settings": {"S_Scale": 255, "StartGCode": "G0"})";
    // Without a known model the flags choose the corner: none gives 2, Y alone 0, both 1. A known
    // model brings its own: "Kivo" has no flags set and still gives 1, and "My QUENBY" gives 2
    // although X is mirrored. The name "GRBL-M3" turns PWM off where "GRBL" leaves it on. The
    // Quenby has three modes only when the file has settings; without them it gets one, like the
    // others.
    const struct {
        const char* display;
        const char* name;
        bool mirrorX;
        bool mirrorY;
        bool withSettings;
        const char* type;
        LaserDef::ControlType control;
        int origin;
        int modes;
        bool pwm;
    } kCases[] = {
        {"My Shop", "GRBL-M3", false, false, true, "Custome", LaserDef::NONE, 2, 1, false},
        {"My Shop", "GRBL", true, true, true, "Custome", LaserDef::NONE, 1, 1, true},
        {"Bench", "Veltra", false, true, false, "Custome", LaserDef::VELTRA, 0, 1, true},
        // The model names read as the control-type map and the model table read them, in any case.
        {"Bench", "VELTRA", false, true, false, "Custome", LaserDef::VELTRA, 0, 1, true},
        {"My Shop", "grbl-m3 v2", false, false, true, "Custome", LaserDef::NONE, 2, 1, false},
        {"My QUENBY", "GRBL", true, false, false, "Quenby", LaserDef::ORREL, 2, 1, true},
        {"My QUENBY", "GRBL", true, false, true, "Quenby", LaserDef::ORREL, 2, 3, true},
        {"x", "Kivo", false, false, true, "Kivo", LaserDef::LASER, 1, 1, true},
        {"kivomax 2", "GRBL", true, true, false, "KivoMax", LaserDef::VELTRA, 1, 1, true},
    };
    for (const auto& c : kCases) {
        // The %5 placeholder takes the comma along with the settings, so the object stays valid
        // JSON when there are none. All five values go into one arg() call, which replaces them in
        // a single pass; a percent sign inside a value is then not taken for a placeholder.
        const QByteArray text =
            QStringLiteral(R"({"DeviceList": [{"DisplayName": "%1", "Name": "%2", "Width": 300,
            "Height": 200, "MirrorX": %3, "MirrorY": %4 %5}]})")
                .arg(QLatin1String(c.display), QLatin1String(c.name), QLatin1String(c.mirrorX ? "true" : "false"),
                     QLatin1String(c.mirrorY ? "true" : "false"),
                     c.withSettings ? QStringLiteral(", ") + QString::fromUtf8(settings) : QString())
                .toUtf8();
        const DevicePtr device = readText(QStringLiteral("shop.lbdev"), text);
        ASSERT_TRUE(device) << c.display;
        EXPECT_EQ(device->getDeviceType(), QLatin1String(c.type)) << c.display;
        EXPECT_EQ(device->getControlType(), c.control) << c.display;
        EXPECT_EQ(device->getLaserOrigin(), c.origin) << c.display << " " << c.name;
        const QList<LaserDeviceMode> modes = device->getDeviceSettings().getDeviceModes();
        ASSERT_EQ(modes.size(), c.modes) << c.display;
        // The first mode is the one made from the file's own settings; for the Quenby the knife
        // and the pen follow it in that order.
        EXPECT_EQ(modes.first().enablePWM(), c.pwm) << c.display;
        if (c.withSettings) {
            EXPECT_EQ(modes.first().sScale(), 255);
            // The finish move is on unless the file turns it off.
            EXPECT_TRUE(modes.first().enableUserFinish());
        }
        if (c.modes == 3) {
            EXPECT_EQ(modes.at(1).name(), QStringLiteral("Knife"));
            EXPECT_EQ(modes.at(2), pen);
        }
    }
}

TEST_F(DeviceProfileTest, TheThirdProgramListsItsMatricesRowByRowAndItsFinishAsText)
{
    // Ours (and the settings file) go column by column: the same nine numbers are the transposed matrix.
    const DevicePtr own = readText(QStringLiteral("m.tkdev"), R"({"DeviceList": [{"ControlType": "GRBL",
        "Width": 10, "Height": 10, "Settings": {"cameraMatrix": [1,2,3,4,5,6,7,8,9]}}]})");
    ASSERT_TRUE(own);
    const LaserDeviceSettings::Matrix3 ownMatrix = own->getDeviceSettings().getCameraMatrix();
    // Column order puts 1, 2, 3 into the first column, so the first row reads 1, 4, 7.
    EXPECT_EQ(QList<float>({ownMatrix(0, 0), ownMatrix(0, 1), ownMatrix(0, 2)}), QList<float>({1, 4, 7}));

    // The finish position is text with two numbers and a comma. A part that is no number counts as
    // zero, so "12.5,abc" gives (12.5, 0), while anything other than two parts gives (0, 0) and
    // not a partly used position.
    const struct {
        const char* backPos;
        double x;
        double y;
    } kBack[] = {{"12.5,7", 12.5, 7}, {"12.5,abc", 12.5, 0}, {"1,2,3", 0, 0}, {"5", 0, 0}};
    for (const auto& c : kBack) {
        // The machine sits under "deviceInfo.profile" and the settings under "laser.config", with
        // no "DeviceList" around them. The spindle speed 1000.9 must come out as an S scale of
        // 1000: the fraction is cut off, not rounded up to 1001.
        const QByteArray text = QStringLiteral(R"({"deviceInfo": {"profile": {"displayName": "Shop", "name": "Kivo",
            "workspace": {"width": 500, "height": 400}}}, "laser": {"config": {"cameraConfig":
            {"cameraMatrix": [1,2,3,4,5,6,7,8,9], "perspectiveTransform": [9,8,7,6,5,4,3,2,1]},
            "backPos": "%1", "isBackToPos": true, "maxSpindleSpeed": 1000.9, "gcodeStartSection": "M3"}}})")
                                    .arg(QLatin1String(c.backPos))
                                    .toUtf8();
        const DevicePtr device = readText(QStringLiteral("shop.vcdev"), text);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->getDisplayName(), QStringLiteral("Shop"));
        EXPECT_EQ(device->getControlType(), LaserDef::LASER);
        // The file has neither flags nor a corner, so all three directions come from the model
        // that the name "Kivo" leads to.
        EXPECT_TRUE(device->getReverseXAxis() && device->getReverseYAxis() && device->getReverseZAxis());
        EXPECT_EQ(device->getXAxisStroke(), 500.0);
        const LaserDeviceSettings s = device->getDeviceSettings();
        // The first three numbers are the first row handed to the lens correction.
        const LaserDeviceSettings::Matrix3 m = s.getCameraMatrix();
        EXPECT_EQ(QList<float>({m(0, 0), m(0, 1), m(0, 2)}), QList<float>({1, 2, 3}));
        // The perspective matrix counts down from 9, so it can't be mistaken for the camera
        // matrix, and its first row 9, 8 shows that it's read row by row as well.
        EXPECT_EQ(s.getInversePerspective()(0, 0), 9.0f);
        EXPECT_EQ(s.getInversePerspective()(0, 1), 8.0f);
        ASSERT_EQ(s.getDeviceModes().size(), 1);
        const LaserDeviceMode mode = s.getDeviceModes().first();
        EXPECT_EQ(mode.userFinishPosition(), qMakePair(c.x, c.y)) << c.backPos;
        EXPECT_TRUE(mode.enableUserFinish());
        EXPECT_EQ(mode.sScale(), 1000);
        EXPECT_EQ(mode.startGCode(), QStringLiteral("M3"));
    }
}

// A profile asks the program's one control-type map (any letter case) and its one model table (a model's word in
// the other program's model name, or else in the display name), as the rest of the program does.
TEST_F(DeviceProfileTest, ProfilesAskTheOneControlTypeMapAndTheModelTable)
{
    // The spellings differ on purpose from those used elsewhere in these tests, such as "Veltra"
    // and "Orrel", so a comparison that minds letter case would refuse them.
    const struct {
        const char* control;
        LaserDef::ControlType type;
    } kControls[] = {
        {"veltra", LaserDef::VELTRA}, {"grbl", LaserDef::GRBL}, {"ORREL", LaserDef::ORREL}, {"Laser", LaserDef::LASER}};
    for (const auto& c : kControls) {
        const DevicePtr device = readText(QStringLiteral("case.tkdev"),
                                          QStringLiteral(R"({"DeviceList": [{"ControlType": "%1", "Width": 400,
            "Height": 300}]})")
                                              .arg(QLatin1String(c.control))
                                              .toUtf8());
        ASSERT_TRUE(device) << c.control;
        EXPECT_EQ(device->getControlType(), c.type) << c.control;
    }

    // "KivoMax" also contains "Kivo", so the longer word has to win, in both foreign formats.
    // "GRBL" names no model, which lets the display name "My Drumlin" decide. With "kivo t3" as
    // model name and "My Quenby" as display name the model name comes first, and the result is the
    // Kivo.
    const struct {
        const char* file;
        const char* text;
        const char* type;
        LaserDef::ControlType control;
    } kModels[] = {
        {"max.lbdev", R"({"DeviceList": [{"DisplayName": "Shop", "Name": "KivoMax", "Width": 300, "Height": 200}]})",
         "KivoMax", LaserDef::VELTRA},
        {"mill.lbdev",
         R"({"DeviceList": [{"DisplayName": "My Drumlin", "Name": "GRBL", "Width": 300, "Height": 200}]})", "Drumlin",
         LaserDef::DRUMLIN},
        {"name.lbdev", R"({"DeviceList": [{"DisplayName": "My Quenby", "Name": "kivo t3", "Width": 300,
            "Height": 200}]})",
         "Kivo", LaserDef::LASER},
        {"max.vcdev", R"({"deviceInfo": {"profile": {"displayName": "Shop", "name": "KivoMax",
            "workspace": {"width": 500, "height": 400}}}})",
         "KivoMax", LaserDef::VELTRA},
    };
    for (const auto& c : kModels) {
        // One loop serves both foreign formats, since the extension in the row's file name picks
        // the reader.
        const DevicePtr device = readText(QLatin1String(c.file), QByteArray(c.text));
        ASSERT_TRUE(device) << c.file;
        EXPECT_EQ(device->getDeviceType(), QLatin1String(c.type)) << c.file;
        EXPECT_EQ(device->getControlType(), c.control) << c.file;
    }
}
