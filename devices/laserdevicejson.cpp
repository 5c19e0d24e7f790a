// The JSON object of one device, as the settings file and the device profiles keep it.
#include "laserdevicejson.h"

#include <QCoreApplication>
#include <QFile>
#include <QLoggingCategory>
#include <boost/uuid/string_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <algorithm>
#include <cjson/cJSON.h>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "datafilereason.h"
#include "laserdevice.h"
#include "lc_deviceslog.h"
#include "machinemodel.h"
#include "settingsjson.h"

namespace {
using Matrix3 = LaserDeviceSettings::Matrix3;
// Turns one device into a cJSON tree and back, and takes a camera calibration out of a ".lbdev"
// file. Writing puts the record's keys first and the nested settings and modes after them, with
// the key set deciding which keys go in and where. Reading applies the record keys in place, then
// settles control type, origin corner and axis flags in that order, and only then builds fresh
// settings and hands them over whole. The camera keys go through one shared reader, whichever kind
// of file they come from.
constexpr int kMatrixItems = 9;
constexpr int kDistortionItems = 4;

// Matrices are stored column by column: item 3c + r is the element of row r and column c.
cJSON* matrixToJson(const Matrix3& m)
{
    cJSON* list = cJSON_CreateArray();
    // Columns are the outer loop, so item 5 is row 2 of column 1. Swapping the loops would
    // transpose each saved matrix, because cameraFromJson reads the list back by columns.
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            cJSON_AddItemToArray(list, cJSON_CreateNumber(m(r, c)));
    }
    return list;
}

// The scale comes in as an argument because the caller decides which one the file gets; everything
// else is taken from the mode. The new object belongs to the caller until it is added to the mode
// list.
cJSON* modeToJson(const LaserDeviceMode& mode, int sScale)
{
    cJSON* object = cJSON_CreateObject();
    SettingsJson::addText(object, "Name", mode.name());
    cJSON_AddNumberToObject(object, "S_Scale", sScale);
    SettingsJson::addText(object, "StartGCode", mode.startGCode());
    SettingsJson::addText(object, "EndGCode", mode.endGCode());
    cJSON_AddBoolToObject(object, "EnableZ", mode.enableZ());
    cJSON_AddBoolToObject(object, "EnableUserFinish", mode.enableUserFinish());
    // The pair is split over two keys, which modeFromJson joins again. It is written even when the
    // user finish is switched off, so the position survives switching it off and on.
    cJSON_AddNumberToObject(object, "UserFinishX", mode.userFinishPosition().first);
    cJSON_AddNumberToObject(object, "UserFinishY", mode.userFinishPosition().second);
    cJSON_AddBoolToObject(object, "EnablePWM", mode.enablePWM());
    return object;
}

LaserDeviceMode modeFromJson(const cJSON* object)
{
    using namespace SettingsJson;
    // Reading starts from a default mode, so a key missing from the element leaves that default
    // standing.
    LaserDeviceMode mode;
    if (const cJSON* v = item(object, "Name"))
        mode.setName(toText(v));
    if (const cJSON* v = item(object, "S_Scale"))
        mode.setSScale(toInt(v));
    if (const cJSON* v = item(object, "StartGCode"))
        mode.setStartGCode(toText(v));
    if (const cJSON* v = item(object, "EndGCode"))
        mode.setEndGCode(toText(v));
    if (const cJSON* v = item(object, "EnableZ"))
        mode.setEnableZ(toBool(v));
    if (const cJSON* v = item(object, "EnableUserFinish"))
        mode.setEnableUserFinish(toBool(v));
    // A missing coordinate counts as 0; the position is always set.
    mode.setUserFinishPosition(toDouble(item(object, "UserFinishX")), toDouble(item(object, "UserFinishY")));
    if (const cJSON* v = item(object, "EnablePWM"))
        mode.setEnablePWM(toBool(v));
    return mode;
}

// What the user took from, or answered to, the machine the device is connected to.
void addMachineAnswers(cJSON* object, const LaserDeviceSettings& s)
{
    cJSON_AddNumberToObject(object, "MachineSScale", s.getMachineSScale());
    cJSON_AddNumberToObject(object, "KeptAgainstSScale", s.getKeptAgainstSScale());
    // The answers are stored as the enumerators' numbers, so renumbering the enumerators would
    // change what existing files say.
    cJSON_AddNumberToObject(object, "LaserModeChoice", static_cast<int>(s.getLaserModeChoice()));
    cJSON_AddNumberToObject(object, "LaserModeOffChoice", static_cast<int>(s.getLaserModeOffChoice()));
}

cJSON* settingsToJson(const LaserDeviceSettings& s, LaserDeviceJson::Keys keys)
{
    // cJSON keeps the keys in the order they are added. Each list added below passes into the
    // ownership of this object and is freed with it.
    cJSON* object = cJSON_CreateObject();
    cJSON_AddBoolToObject(object, "UseCamera", s.getUseCamera());
    cJSON_AddBoolToObject(object, "UseTouch", s.getUseTouch());
    cJSON_AddBoolToObject(object, "cameraIsFisheye", s.getCameraIsFisheye());
    cJSON_AddItemToObject(object, "cameraMatrix", matrixToJson(s.getCameraMatrix()));
    const QVector4D k = s.getDistortionMatrix();
    cJSON* distortion = cJSON_CreateArray();
    // The order x, y, z, w is the one distortionFromJson relies on, since the items carry no
    // names. Each float widens to a double without loss and is narrowed again on reading.
    for (float value : {k.x(), k.y(), k.z(), k.w()})
        cJSON_AddItemToArray(distortion, cJSON_CreateNumber(value));
    cJSON_AddItemToObject(object, "distortionMatrix", distortion);
    cJSON_AddItemToObject(object, "inversePerspective", matrixToJson(s.getInversePerspective()));
    cJSON_AddNumberToObject(object, "mapScale", s.getMapScale());
    const bool profile = keys == LaserDeviceJson::Keys::Profile;
    if (!profile) {
        cJSON_AddNumberToObject(object, "cutOrigin", s.getCutOrigin());
        cJSON_AddNumberToObject(object, "AlignH", s.getAlignH());
        cJSON_AddNumberToObject(object, "AlignV", s.getAlignV());
        cJSON_AddBoolToObject(object, "mirrorRotaryOutput", s.getMirrorRotaryOutput());
        cJSON_AddNumberToObject(object, "rotaryAxis", s.getRotaryAxis());
        cJSON_AddNumberToObject(object, "rotaryDiameter", s.getRotaryDiameter());
        cJSON_AddBoolToObject(object, "rotaryIsChuck", s.getRotaryIsChuck());
        cJSON_AddBoolToObject(object, "rotaryMode", s.getRotaryMode());
        cJSON_AddNumberToObject(object, "rotaryObjDiameter", s.getRotaryObjDiameter());
        cJSON_AddNumberToObject(object, "rotarySteps", s.getRotarySteps());
        // For the settings file the answers go in here, for a profile at the end. The two
        // conditions exclude each other, which matters because cJSON would add a second key of the
        // same name without complaint.
        addMachineAnswers(object, s);
    }
    // This index counts into the "ModeData" list below, so the modes must be written in the
    // settings' own order for it to designate the same mode after reading.
    cJSON_AddNumberToObject(object, "CurrentMode", s.getCurrentMode());
    cJSON* modes = cJSON_CreateArray();
    // A profile's mode holds the S value its jobs are written with, the machine's scale once taken: a reader of the
    // format that knows only "S_Scale" writes the same S words. The settings file keeps the mode's own.
    for (const LaserDeviceMode& mode : s.getDeviceModes())
        cJSON_AddItemToArray(modes, modeToJson(mode, profile ? s.sScaleOf(mode) : mode.sScale()));
    cJSON_AddItemToObject(object, "ModeData", modes);
    // A profile keeps them after the keys of its format, so that the device it makes asks nothing already answered;
    // readers that know no such key pass it by.
    if (profile)
        addMachineAnswers(object, s);
    return object;
}

// A number the file gives for the laser-mode answer; any other number is no answer yet.
LaserDeviceSettings::LaserModeChoice laserModeChoiceOf(int number)
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    // The number is compared with the known answers instead of being cast, so a value that no
    // enumerator has cannot get into the settings. A new answer must be added to this list, or it
    // reads back as Ask.
    for (Choice choice : {Choice::TurnOn, Choice::KeepOff}) {
        if (number == static_cast<int>(choice))
            return choice;
    }
    return Choice::Ask;
}

// The camera calibration keys, shared by our own profiles and the imported ".lbdev" ones.
void cameraFromJson(const cJSON* object, LaserDeviceSettings& s)
{
    using namespace SettingsJson;
    if (const cJSON* v = item(object, "cameraIsFisheye"))
        s.setCameraIsFisheye(toBool(v));
    // This must stay the order matrixToJson writes; reading by rows would give the transposed
    // matrix.
    constexpr auto kByColumns = LaserDeviceJson::MatrixOrder::ByColumns;
    // An absent key and a list of the wrong length both come back as nothing, and the matrix
    // already in the settings stays. The other two lists below are treated the same way.
    if (std::optional<Matrix3> m = LaserDeviceJson::matrixFromJson(item(object, "cameraMatrix"), kByColumns))
        s.setCameraMatrix(*m);
    if (std::optional<QVector4D> k = LaserDeviceJson::distortionFromJson(item(object, "distortionMatrix")))
        s.setDistortionMatrix(*k);
    if (std::optional<Matrix3> m = LaserDeviceJson::matrixFromJson(item(object, "inversePerspective"), kByColumns))
        s.setInversePerspective(*m);
    if (const cJSON* v = item(object, "mapScale"))
        s.setMapScale(static_cast<float>(toDouble(v)));
}

LaserDeviceSettings settingsFromJson(const cJSON* object, const QString& deviceType)
{
    using namespace SettingsJson;
    // The settings start from their defaults, not from those the device has now. As read hands the
    // result over whole, a key the file lacks goes back to its default: a profile, which has no
    // rotary keys, resets the rotary values.
    LaserDeviceSettings s;
    if (const cJSON* v = item(object, "UseCamera"))
        s.setUseCamera(toBool(v));
    if (const cJSON* v = item(object, "UseTouch"))
        s.setUseTouch(toBool(v));
    cameraFromJson(object, s);
    if (const cJSON* v = item(object, "cutOrigin"))
        s.setCutOrigin(static_cast<LaserDef::CutOrigin>(toInt(v)));
    if (const cJSON* v = item(object, "AlignH"))
        s.setAlignH(toInt(v));
    if (const cJSON* v = item(object, "AlignV"))
        s.setAlignV(toInt(v));
    if (const cJSON* v = item(object, "mirrorRotaryOutput"))
        s.setMirrorRotaryOutput(toBool(v));
    if (const cJSON* v = item(object, "rotaryAxis"))
        s.setRotaryAxis(toInt(v));
    if (const cJSON* v = item(object, "rotaryDiameter"))
        s.setRotaryDiameter(toDouble(v));
    if (const cJSON* v = item(object, "rotaryIsChuck"))
        s.setRotaryIsChuck(toBool(v));
    if (const cJSON* v = item(object, "rotaryMode"))
        s.setRotaryMode(toBool(v));
    if (const cJSON* v = item(object, "rotaryObjDiameter"))
        s.setRotaryObjDiameter(toDouble(v));
    if (const cJSON* v = item(object, "rotarySteps"))
        s.setRotarySteps(toDouble(v));
    // A negative number is raised to 0, so -1000 becomes 0 while 1000 stays 1000. The scale below
    // is held to the same range.
    if (const cJSON* v = item(object, "MachineSScale"))
        s.setMachineSScale(std::max(0, toInt(v)));
    if (const cJSON* v = item(object, "KeptAgainstSScale"))
        s.setKeptAgainstSScale(std::max(0, toInt(v)));
    if (const cJSON* v = item(object, "LaserModeChoice"))
        s.setLaserModeChoice(laserModeChoiceOf(toInt(v)));
    // Only turning it off is kept; any other number is no answer yet.
    if (const cJSON* v = item(object, "LaserModeOffChoice"))
        s.setLaserModeOffChoice(toInt(v) == static_cast<int>(LaserDeviceSettings::LaserModeOffChoice::TurnOff)
                                    ? LaserDeviceSettings::LaserModeOffChoice::TurnOff
                                    : LaserDeviceSettings::LaserModeOffChoice::Ask);
    // The index is passed on as the file gives it, before the list is read. Whether it designates
    // a mode is found out in read, through currentDeviceMode.
    if (const cJSON* v = item(object, "CurrentMode"))
        s.setCurrentMode(toInt(v));
    // Three cases differ here. An array gives its modes, an empty one giving none; a value that is
    // not an array also gives an empty list; only a missing key falls back to the modes of the
    // device's model.
    if (const cJSON* list = item(object, "ModeData")) {
        QList<LaserDeviceMode> modes;
        const cJSON* element = nullptr;
        if (cJSON_IsArray(list)) {
            cJSON_ArrayForEach(element, list) { modes.append(modeFromJson(element)); }
        }
        s.setDeviceModes(modes);
    } else {
        // This is the only use of the device type, so the caller must pass the type that belongs
        // to these settings.
        s.setDeviceModes(MachineModel::of(deviceType).fileModeList());
    }
    return s;
}

} // namespace

cJSON* LaserDeviceJson::write(const LaserDevice& device, Keys keys)
{
    cJSON* object = cJSON_CreateObject();
    cJSON_AddStringToObject(object, "UUID", boost::uuids::to_string(device.getUuid()).c_str());
    SettingsJson::addText(object, "DisplayName", device.getDisplayName());
    SettingsJson::addText(object, "DeviceType", device.getDeviceType());
    // A profile names the mill "GRBL": the program it goes to may know no other G-code machine.
    const bool mill = keys == Keys::Profile && device.getControlType() == LaserDef::DRUMLIN;
    // A DRUMLIN device is thus written as "Drumlin" in the settings file and as "GRBL" in a
    // profile. The device type written above lets read recognise the mill again.
    SettingsJson::addText(object, "ControlType", controlTypeText(mill ? LaserDef::GRBL : device.getControlType()));
    cJSON_AddNumberToObject(object, "Width", device.getXAxisStroke());
    cJSON_AddNumberToObject(object, "Height", device.getYAxisStroke());
    // The corner is stored as the enumerator's number. Its presence also tells read that the
    // corner need not be worked out from the flags.
    cJSON_AddNumberToObject(object, "Origin", device.getLaserOrigin());
    // On reading, the flags end up recomputed from control type and corner. What the file says in
    // them counts only when "Origin" is absent and the model has no preset corner.
    cJSON_AddBoolToObject(object, "MirrorX", device.getReverseXAxis());
    cJSON_AddBoolToObject(object, "MirrorY", device.getReverseYAxis());
    cJSON_AddBoolToObject(object, "MirrorZ", device.getReverseZAxis());
    // A profile keeps the typed port after the keys of its format.
    if (keys == Keys::SettingsFile)
        SettingsJson::addText(object, "TypedPort", device.getTypedPort());
    cJSON_AddItemToObject(object, "Settings", settingsToJson(device.getDeviceSettings(), keys));
    if (keys == Keys::Profile)
        SettingsJson::addText(object, "TypedPort", device.getTypedPort());
    return object;
}

// The order of the steps matters: the model lookup needs the device type, the mill's control type
// and the corner must be final before settleAxes, and the settings need the device type for their
// default modes. An empty result is not a failure; the keys found have been applied all the same.
std::optional<bool> LaserDeviceJson::read(const cJSON* object, LaserDevice& device)
{
    using namespace SettingsJson;
    if (const cJSON* v = item(object, "UUID")) {
        // The Boost generator throws on text that is no identifier. The exception is caught here
        // so that the remaining keys are still read, and the device keeps the identifier it had.
        try {
            device.setUuid(boost::uuids::string_generator()(toText(v).toStdString()));
        } catch (const std::runtime_error& e) {
            qCWarning(lcDevices) << "Uuid exception:" << e.what();
        }
    }
    if (const cJSON* v = item(object, "DisplayName"))
        device.setDisplayName(toText(v));
    if (const cJSON* v = item(object, "DeviceType"))
        device.setDeviceType(toText(v));
    // A text that names no control type (an empty one included) reads as NONE.
    if (const cJSON* v = item(object, "ControlType"))
        device.setControlType(controlTypeFromText(toText(v)).value_or(LaserDef::NONE));
    if (const cJSON* v = item(object, "Width"))
        device.setXAxisStroke(toDouble(v));
    if (const cJSON* v = item(object, "Height"))
        device.setYAxisStroke(toDouble(v));
    // The pointer is kept because its absence is acted on further down, once the flags and the
    // control type have been read.
    const cJSON* origin = item(object, "Origin");
    if (origin)
        device.setLaserOrigin(static_cast<LaserDef::LaserOrigin>(toInt(origin)));
    if (const cJSON* v = item(object, "MirrorX"))
        device.setReverseXAxis(toBool(v));
    if (const cJSON* v = item(object, "MirrorY"))
        device.setReverseYAxis(toBool(v));
    if (const cJSON* v = item(object, "MirrorZ"))
        device.setReverseZAxis(toBool(v));
    // A profile names the mill by the G-code it speaks: a device of the mill's model is the mill again, whose Z
    // runs the other way.
    const MachineModel& model = MachineModel::of(device);
    // This has to come before settleAxes: with a front-left corner GRBL reverses no axis, while
    // DRUMLIN reverses Z. An ordinary GRBL machine, whose model is no mill, keeps its type.
    if (device.getControlType() == LaserDef::GRBL && model.isMill)
        device.setControlType(model.preset.control);
    // Without a stored corner it is derived from the flags just read, so this must run before
    // settleAxes overwrites them. With X mirrored, Y not, and no preset, the corner is
    // FRONT_RIGHT.
    if (!origin)
        device.setLaserOrigin(device.originOfStoredFlags());
    // Flags a file stored against its control type and corner would run an axis backwards.
    device.settleAxes();
    if (const cJSON* v = item(object, "TypedPort"))
        device.setTypedPort(toText(v).trimmed());

    // Without "Settings" the device keeps the settings it has, while the record keys above stay
    // applied.
    const cJSON* settingsObject = item(object, "Settings");
    if (!settingsObject)
        return std::nullopt;
    const LaserDeviceSettings settings = settingsFromJson(settingsObject, device.getDeviceType());
    // Goes through the device's setter, so a controller that already exists receives the rotary
    // values too.
    device.setDeviceSettings(settings);
    // An index past the list says nothing about laser or CNC work.
    const LaserDeviceMode* current = settings.currentDeviceMode();
    if (!current)
        return std::nullopt;
    // True stands for laser work and false for milling, hence the negation.
    return !MachineModel::modeMills(*current);
}

// The error pointer is written without a check, so the caller must pass a valid one; on success it
// is left untouched.
bool LaserDeviceJson::readLbdevCamera(const QString& path, LaserDeviceSettings& settings, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = DataFileReason::notOpened(file);
        return false;
    }
    const QByteArray text = file.readAll();
    // The tree is freed on each way out of the function. The items looked up below point into it,
    // so none of them may be kept beyond the return.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_ParseWithLength(text.constData(), text.size()),
                                                         &cJSON_Delete);
    if (!root) {
        // cJSON tells where it stopped; the line is counted up to there.
        const char* stop = cJSON_GetErrorPtr();
        const qsizetype at = stop != nullptr && stop >= text.constData() && stop <= text.constData() + text.size()
            ? stop - text.constData()
            : text.size();
        *error = DataFileReason::atLine(path, text.left(at).count('\n') + 1,
                                        QCoreApplication::translate("MaterialLibrary", "not a JSON document"));
        return false;
    }
    const cJSON* devices = SettingsJson::item(root.get(), "DeviceList");
    const cJSON* object = SettingsJson::item(cJSON_GetArrayItem(devices, 0), "Settings");
    // The list and the first entry's "Settings" are tested together, so an empty list and an entry
    // without settings end in the same message, with the settings still unchanged.
    if (!cJSON_IsArray(devices) || !cJSON_IsObject(object)) {
        *error = DataFileReason::holdsNothing(
            path, QCoreApplication::translate("MaterialLibrary", "%1 holds no device settings."));
        return false;
    }
    // Only the camera keys are taken over; everything else in the caller's settings stays. A file
    // whose settings hold no camera key still counts as read.
    cameraFromJson(object, settings);
    return true;
}

std::optional<LaserDef::ControlType> LaserDeviceJson::controlTypeFromText(const QString& text)
{
    // The names must be in capitals, because they are compared with the text after toUpper:
    // "Veltra" becomes "VELTRA" and matches. A name entered in mixed case would never be found.
    static const struct {
        const char* name;
        LaserDef::ControlType type;
    } kNames[] = {{"NONE", LaserDef::NONE},   {"GRBL", LaserDef::GRBL},       {"ORREL", LaserDef::ORREL},
                  {"LASER", LaserDef::LASER}, {"DRUMLIN", LaserDef::DRUMLIN}, {"VELTRA", LaserDef::VELTRA}};
    const QString upper = text.toUpper();
    for (const auto& entry : kNames) {
        if (upper == QLatin1String(entry.name))
            return entry.type;
    }
    return std::nullopt;
}

QString LaserDeviceJson::controlTypeText(LaserDef::ControlType type)
{
    switch (type) {
    case LaserDef::VELTRA:
        return QStringLiteral("Veltra");
    case LaserDef::ORREL:
        return QStringLiteral("Orrel");
    case LaserDef::LASER:
        return QStringLiteral("Laser");
    case LaserDef::DRUMLIN:
        return QStringLiteral("Drumlin");
    // Covers GRBL and NONE. A control type added without its own case would also be written as
    // "GRBL" and come back as that.
    default:
        return QStringLiteral("GRBL");
    }
}

std::optional<Matrix3> LaserDeviceJson::matrixFromJson(const cJSON* list, MatrixOrder order)
{
    // The count must be exact, so a list of eight or ten numbers is refused whole instead of
    // filling part of a matrix. A null list fails the array test.
    if (!cJSON_IsArray(list) || cJSON_GetArraySize(list) != kMatrixItems)
        return std::nullopt;
    Matrix3 m;
    for (int i = 0; i < kMatrixItems; ++i) {
        const float value = static_cast<float>(SettingsJson::toDouble(cJSON_GetArrayItem(list, i)));
        // For i = 5 the remainder is 2 and the quotient 1: by columns that is row 2, column 1, by
        // rows it is row 1, column 2.
        if (order == MatrixOrder::ByColumns)
            m(i % 3, i / 3) = value;
        else
            m(i / 3, i % 3) = value;
    }
    return m;
}

std::optional<QVector4D> LaserDeviceJson::distortionFromJson(const cJSON* list)
{
    // The length is checked before the fixed array is filled, so a shorter list never yields a
    // vector with made-up parts.
    if (!cJSON_IsArray(list) || cJSON_GetArraySize(list) != kDistortionItems)
        return std::nullopt;
    float k[kDistortionItems];
    for (int i = 0; i < kDistortionItems; ++i)
        k[i] = static_cast<float>(SettingsJson::toDouble(cJSON_GetArrayItem(list, i)));
    return QVector4D(k[0], k[1], k[2], k[3]);
}
