// Device profile files: our own ".tkdev" written and read, the two foreign profile kinds read.
#include "deviceprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cjson/cJSON.h>
#include <cmath>
#include <optional>

#include "laserdevice.h"
#include "laserdevicejson.h"
#include "lc_savefile.h"
#include "machinemodel.h"
#include "settingsjson.h"

namespace {
using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;
using SettingsJson::item;
using SettingsJson::toBool;
using SettingsJson::toDouble;
using SettingsJson::toInt;
using SettingsJson::toText;
using Matrix3 = LaserDeviceSettings::Matrix3;

// The first refusal of a reader: the field and what is wrong with it.
struct Refusal {
    QString field;
    QString reason;
};

// A reader fills the device or returns why the file is refused.
using Reader = std::optional<Refusal> (*)(const cJSON* root, LaserDevice& device);

std::optional<Refusal> strokeOf(const cJSON* object, const char* key, const QString& field, double& mm)
{
    const cJSON* value = item(object, key);
    if (!value)
        return Refusal{field, DeviceProfile::tr("it is missing.")};
    mm = toDouble(value);
    if (!cJSON_IsNumber(value) || !std::isfinite(mm) || mm <= 0.0 || mm > DeviceProfile::kMaxStrokeMm) {
        return Refusal{field,
                       DeviceProfile::tr("it must be a number of millimetres above 0 and at most %1.")
                           .arg(DeviceProfile::kMaxStrokeMm)};
    }
    return std::nullopt;
}

// Both strokes of a work area, or the refusal of the first bad one.
std::optional<Refusal> workAreaOf(const cJSON* object, const char* widthKey, const char* heightKey,
                                  const QString& prefix, LaserDevice& device)
{
    double width = 0.0;
    double height = 0.0;
    if (auto refusal = strokeOf(object, widthKey, prefix + QLatin1String(widthKey), width))
        return refusal;
    if (auto refusal = strokeOf(object, heightKey, prefix + QLatin1String(heightKey), height))
        return refusal;
    device.setXAxisStroke(width);
    device.setYAxisStroke(height);
    return std::nullopt;
}

// The first device of "DeviceList", which must be a list holding at least one device object.
const cJSON* firstListedDevice(const cJSON* root)
{
    const cJSON* list = item(root, "DeviceList");
    if (!cJSON_IsArray(list) || cJSON_GetArraySize(list) < 1)
        return nullptr;
    const cJSON* first = cJSON_GetArrayItem(list, 0);
    return cJSON_IsObject(first) ? first : nullptr;
}

Refusal notADeviceList()
{
    return {QStringLiteral("DeviceList"), DeviceProfile::tr("it must be a list holding at least one device.")};
}

std::optional<Refusal> readOwn(const cJSON* root, LaserDevice& device)
{
    const cJSON* object = firstListedDevice(root);
    if (!object)
        return notADeviceList();
    const cJSON* control = item(object, "ControlType");
    if (!control)
        return Refusal{QStringLiteral("ControlType"), DeviceProfile::tr("it is missing.")};
    const QString controlText = toText(control);
    // A text that names no control type, the empty one included, is refused.
    const std::optional<LaserDef::ControlType> type = LaserDeviceJson::controlTypeFromText(controlText);
    if (!type) {
        return Refusal{QStringLiteral("ControlType"),
                       DeviceProfile::tr("\"%1\" is no control type (GRBL, Veltra, Orrel or Laser).").arg(controlText)};
    }
    if (auto refusal = workAreaOf(object, "Width", "Height", QString(), device))
        return refusal;
    if (const cJSON* origin = item(object, "Origin")) {
        const double value = toDouble(origin);
        if (!cJSON_IsNumber(origin) || value < LaserDef::REAR_LEFT || value > LaserDef::FRONT_RIGHT)
            return Refusal{QStringLiteral("Origin"), DeviceProfile::tr("it must be 0, 1, 2 or 3.")};
    }
    LaserDeviceJson::read(object, device);
    // Settings without modes would leave the machine nothing to work in.
    LaserDeviceSettings settings = device.getDeviceSettings();
    if (settings.getDeviceModes().isEmpty()) {
        settings.setDeviceModes({LaserDeviceMode()});
        device.setDeviceSettings(settings);
    }
    return std::nullopt;
}

// Makes the device one of the model's, as a foreign profile names it: its type and control type.
void takeModel(LaserDevice& device, const MachineModel& model)
{
    device.setDeviceType(QLatin1String(model.deviceType));
    device.setControlType(model.preset.control);
}

// The model the other program's model name names, or else the one its display name names, as the model table
// tells a device type's model; Other when neither names one.
const MachineModel& foreignModel(const QString& name, const QString& displayName)
{
    const MachineModel& named = MachineModel::of(name);
    return named.kind != MachineModel::Kind::Other ? named : MachineModel::of(displayName);
}

// What the other program's model name and display name make of the device; returns whether its laser takes PWM.
bool applyForeignModel(const cJSON* object, const QString& displayName, LaserDevice& device)
{
    const cJSON* nameItem = item(object, "Name");
    if (!nameItem)
        return true;
    const QString name = toText(nameItem);
    const MachineModel& model = foreignModel(name, displayName);
    if (model.hasPreset) {
        takeModel(device, model);
        return true;
    }
    device.setDeviceType(QLatin1String(MachineModel::kOwnDeviceType));
    // A model named after the vendor's controller is driven through its link.
    if (LaserDeviceJson::controlTypeFromText(name) == LaserDef::VELTRA)
        device.setControlType(LaserDef::VELTRA);
    return MachineModel::foreignModelTakesPwm(name);
}

std::optional<Refusal> readLbdev(const cJSON* root, LaserDevice& device)
{
    const cJSON* object = firstListedDevice(root);
    if (!object)
        return notADeviceList();
    if (const cJSON* v = item(object, "DisplayName"))
        device.setDisplayName(toText(v));
    const QString displayName = device.getDisplayName();
    const bool pwm = applyForeignModel(object, displayName, device);
    if (auto refusal = workAreaOf(object, "Width", "Height", QString(), device))
        return refusal;
    // The origin corner is where the profile's mirrored axes start; a known model takes its own.
    if (const cJSON* v = item(object, "MirrorX"))
        device.setReverseXAxis(toBool(v));
    if (const cJSON* v = item(object, "MirrorY"))
        device.setReverseYAxis(toBool(v));
    device.setLaserOrigin(device.originOfStoredFlags());
    device.settleAxes();
    const MachineModel& model = MachineModel::of(device);

    const cJSON* s = item(object, "Settings");
    if (!s)
        return std::nullopt;
    constexpr auto kByColumns = LaserDeviceJson::MatrixOrder::ByColumns;
    LaserDeviceSettings settings;
    if (const cJSON* v = item(s, "cameraIsFisheye"))
        settings.setCameraIsFisheye(toBool(v));
    if (auto m = LaserDeviceJson::matrixFromJson(item(s, "cameraMatrix"), kByColumns))
        settings.setCameraMatrix(*m);
    if (auto k = LaserDeviceJson::distortionFromJson(item(s, "distortionMatrix")))
        settings.setDistortionMatrix(*k);
    if (auto m = LaserDeviceJson::matrixFromJson(item(s, "inversePerspective"), kByColumns))
        settings.setInversePerspective(*m);
    if (const cJSON* v = item(s, "mapScale"))
        settings.setMapScale(static_cast<float>(toDouble(v)));
    if (const cJSON* v = item(s, "mirrorRotaryOutput"))
        settings.setMirrorRotaryOutput(toBool(v));
    if (const cJSON* v = item(s, "rotaryAxis"))
        settings.setRotaryAxis(toInt(v));
    if (const cJSON* v = item(s, "rotaryDiameter"))
        settings.setRotaryDiameter(toDouble(v));
    if (const cJSON* v = item(s, "rotaryIsChuck"))
        settings.setRotaryIsChuck(toBool(v));
    if (const cJSON* v = item(s, "rotaryMode"))
        settings.setRotaryMode(toBool(v));
    if (const cJSON* v = item(s, "rotaryObjDiameter"))
        settings.setRotaryObjDiameter(toDouble(v));
    if (const cJSON* v = item(s, "rotarySteps"))
        settings.setRotarySteps(toDouble(v));
    settings.setCurrentMode(0);
    LaserDeviceMode mode;
    if (const cJSON* v = item(s, "S_Scale"))
        mode.setSScale(toInt(v));
    if (const cJSON* v = item(s, "StartGCode"))
        mode.setStartGCode(toText(v));
    if (const cJSON* v = item(s, "EndGCode"))
        mode.setEndGCode(toText(v));
    if (const cJSON* v = item(s, "EnableZ"))
        mode.setEnableZ(toBool(v));
    const cJSON* finish = item(s, "EnableUserFinish");
    mode.setEnableUserFinish(!finish || toBool(finish));
    mode.setUserFinishPosition(toDouble(item(s, "UserFinishX")), toDouble(item(s, "UserFinishY")));
    mode.setEnablePWM(pwm);
    QList<LaserDeviceMode> modes{mode};
    // The pen-and-knife model brings its preset's knife and pen modes.
    if (model.kind == MachineModel::Kind::Quenby)
        modes.append(model.presetModeList().mid(1));
    settings.setDeviceModes(modes);
    device.setDeviceSettings(settings);
    return std::nullopt;
}

// "x,y": both parts when there are exactly two, each 0 when it is no number.
void applyBackPosition(const cJSON* value, LaserDeviceMode& mode)
{
    const QStringList parts = toText(value).split(QLatin1Char(','));
    if (parts.size() != 2)
        return;
    mode.setUserFinishPosition(parts.at(0).trimmed().toDouble(), parts.at(1).trimmed().toDouble());
}

std::optional<Refusal> readVcdev(const cJSON* root, LaserDevice& device)
{
    const cJSON* profile = item(item(root, "deviceInfo"), "profile");
    if (!cJSON_IsObject(profile))
        return Refusal{QStringLiteral("deviceInfo.profile"), DeviceProfile::tr("it is missing.")};
    if (const cJSON* v = item(profile, "displayName"))
        device.setDisplayName(toText(v));
    // A device of a model the table knows takes the preset's control; every device its axes by the one rule.
    const MachineModel& model = MachineModel::of(toText(item(profile, "name")));
    if (model.hasPreset)
        takeModel(device, model);
    device.settleAxes();
    if (auto refusal = workAreaOf(item(profile, "workspace"), "width", "height",
                                  QStringLiteral("deviceInfo.profile.workspace."), device))
        return refusal;

    const cJSON* config = item(item(root, "laser"), "config");
    if (!config)
        return std::nullopt;
    // This program lists its matrices row by row: the first three numbers are the first row.
    constexpr auto kByRows = LaserDeviceJson::MatrixOrder::ByRows;
    LaserDeviceSettings settings;
    const cJSON* camera = item(config, "cameraConfig");
    if (auto m = LaserDeviceJson::matrixFromJson(item(camera, "cameraMatrix"), kByRows))
        settings.setCameraMatrix(*m);
    if (auto m = LaserDeviceJson::matrixFromJson(item(camera, "perspectiveTransform"), kByRows))
        settings.setInversePerspective(*m);
    if (auto k = LaserDeviceJson::distortionFromJson(item(camera, "distortionMatrix")))
        settings.setDistortionMatrix(*k);
    LaserDeviceMode mode;
    if (const cJSON* v = item(config, "backPos"))
        applyBackPosition(v, mode);
    if (const cJSON* v = item(config, "gcodeEndSection"))
        mode.setEndGCode(toText(v));
    if (const cJSON* v = item(config, "gcodeStartSection"))
        mode.setStartGCode(toText(v));
    if (const cJSON* v = item(config, "isBackToPos"))
        mode.setEnableUserFinish(toBool(v));
    if (const cJSON* v = item(config, "maxSpindleSpeed"))
        mode.setSScale(toInt(v));
    settings.setDeviceModes({mode});
    device.setDeviceSettings(settings);
    return std::nullopt;
}
} // namespace

DeviceProfile::Kind DeviceProfile::kindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("tkdev"))
        return Kind::Own;
    if (suffix == QLatin1String("lbdev"))
        return Kind::Lbdev;
    if (suffix == QLatin1String("vcdev"))
        return Kind::Vcdev;
    return Kind::Unknown;
}

DeviceProfile::ReadResult DeviceProfile::read(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    Reader reader = nullptr;
    switch (kindOf(path)) {
    case Kind::Own:
        reader = readOwn;
        break;
    case Kind::Lbdev:
        reader = readLbdev;
        break;
    case Kind::Vcdev:
        reader = readVcdev;
        break;
    case Kind::Unknown:
        return {nullptr, tr("%1 is no device profile: the name must end in .tkdev, .lbdev or .vcdev.").arg(shown)};
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {nullptr, tr("The device profile %1 could not be opened: %2").arg(shown, file.errorString())};
    const QByteArray bytes = file.readAll();
    Json root(cJSON_ParseWithLength(bytes.constData(), static_cast<size_t>(bytes.size())), &cJSON_Delete);
    if (!cJSON_IsObject(root.get()))
        return {nullptr, tr("The device profile %1 was not imported: it is no readable JSON object.").arg(shown)};
    std::shared_ptr<LaserDevice> device = std::make_shared<LaserDevice>();
    if (std::optional<Refusal> refusal = reader(root.get(), *device)) {
        return {nullptr,
                tr("The device profile %1 was not imported: \"%2\": %3").arg(shown, refusal->field, refusal->reason)};
    }
    return {device, QString()};
}

QString DeviceProfile::write(const LaserDevice& device, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (kindOf(path) != Kind::Own)
        return tr("%1 was not written: a device profile's name ends in .tkdev.").arg(shown);
    Json root(cJSON_CreateObject(), &cJSON_Delete);
    cJSON* list = cJSON_AddArrayToObject(root.get(), "DeviceList");
    cJSON_AddItemToArray(list, LaserDeviceJson::write(device, LaserDeviceJson::Keys::Profile));
    char* printed = cJSON_Print(root.get());
    if (!printed)
        return tr("%1 was not written: out of memory.").arg(shown);
    const QByteArray text(printed);
    cJSON_free(printed);
    const LC_SaveFileResult saved = LC_SaveFile::write(path, text);
    return saved.written() ? QString() : tr("%1 was not written: %2").arg(shown, saved.reason);
}
