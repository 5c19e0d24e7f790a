// The user settings file: window geometry, folders, snap mode, language, notice, units and the device list.
#include "settingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <cjson/cJSON.h>

#include "laserdevice.h"
#include "laserdevicejson.h"
#include "lc_savefile.h"
#include "settingsjson.h"

namespace {
// Turns the settings file into Values and a Snapshot back into the file, both as one JSON object.
// Reading goes through readObject, which tells an absent file from a refused one; read then fills
// in only the keys it finds, and leaves values untouched when there is no object. write builds the
// object anew, so a key it does not know is dropped from the file; the image service's two keys
// survive because it fetches them from the old file first.
struct JsonDeleter {
    // Frees the whole tree, so pointers from item are good only while the root lives.
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;

constexpr const char* kImageServiceUrl = "ImageServiceUrl";
constexpr const char* kImageServiceKey = "ImageServiceKey";

// The file's JSON object; null when there is no file (present false), when it is there but cannot be read (a
// folder in its place, no permission: why CannotRead, the system's words in reason) or holds no object (why
// NotSettings).
JsonPtr readObject(const QString& path, bool* present = nullptr, SettingsFile::Unreadable* why = nullptr,
                   QString* reason = nullptr)
{
    const QFileInfo info(path);
    if (present)
        *present = info.exists();
    // Fills whichever outputs the caller gave and returns null; a missing file does not come
    // through here, so it leaves why and reason alone.
    const auto refuse = [&](SettingsFile::Unreadable kind, const QString& words) {
        if (why)
            *why = kind;
        if (reason)
            *reason = words;
        return JsonPtr();
    };
    if (!info.exists())
        return nullptr;
    if (info.isDir())
        return refuse(SettingsFile::Unreadable::CannotRead, QStringLiteral("it is a folder"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(SettingsFile::Unreadable::CannotRead, file.errorString());
    const QByteArray text = file.readAll();
    // readAll returns what it got even when reading fails, so without this check a failed read
    // could pass for bad JSON and be reported as NotSettings.
    if (file.error() != QFileDevice::NoError)
        return refuse(SettingsFile::Unreadable::CannotRead, file.errorString());
    JsonPtr root(cJSON_ParseWithLength(text.constData(), static_cast<size_t>(text.size())));
    // The parser gives null for broken text, which fails this test too: an empty file and one
    // holding [1] are both NotSettings.
    if (!cJSON_IsObject(root.get()))
        return refuse(SettingsFile::Unreadable::NotSettings, QString());
    return root;
}
} // namespace

SettingsFile::ReadResult SettingsFile::read(const QString& path, Values& values, Unreadable* why, QString* reason)
{
    using namespace SettingsJson;
    // A file that is there but refused is not taken for none: the exit would write over the user's device list.
    bool present = false;
    const JsonPtr root = readObject(path, &present, why, reason);
    // Tested before the root, which is null for a missing file as well as for a refused one.
    if (!present)
        return ReadResult::Missing;
    if (!root)
        return ReadResult::Unreadable;

    if (const cJSON* window = item(root.get(), "MainWindow")) {
        values.hasWindow = true;
        values.geometry = QByteArray::fromBase64(toText(item(window, "geometry")).toLatin1());
        values.maximized = toBool(item(window, "maximized"));
    }
    if (const cJSON* v = item(root.get(), "SnapMode"))
        values.snapMode = toInt(v);
    if (const cJSON* v = item(root.get(), "LastFolder"))
        values.lastFolder = toText(v);
    if (const cJSON* v = item(root.get(), "LastDevLibraryPath"))
        values.lastDevLibraryPath = toText(v);
    if (const cJSON* v = item(root.get(), "Language"))
        values.language = toText(v);
    if (const cJSON* v = item(root.get(), "UserNoticeStart"))
        values.userNoticeStart = toInt(v);
    if (const cJSON* v = item(root.get(), "CanvasUnit"))
        values.canvasUnitMm = toBool(v);
    if (const cJSON* v = item(root.get(), "CNCFeedUnit"))
        values.cncFeedUnitSec = toBool(v);
    if (const cJSON* v = item(root.get(), "LaserFeedUnit"))
        values.laserFeedUnitSec = toBool(v);
    const cJSON* list = item(root.get(), "DeviceList");
    const cJSON* element = nullptr;
    // A DeviceList that is absent or no array leaves the devices empty, and the result is still
    // Read.
    if (cJSON_IsArray(list)) {
        cJSON_ArrayForEach(element, list)
        {
            std::shared_ptr<LaserDevice> device = std::make_shared<LaserDevice>();
            // Tests whether the device named a mode, not which one: devices giving true, nothing
            // and false leave laserMode at false. The device is appended either way.
            if (std::optional<bool> laser = LaserDeviceJson::read(element, *device))
                values.laserMode = laser;
            values.devices.append(device);
        }
    }
    return ReadResult::Read;
}

bool SettingsFile::write(const QString& path, const Snapshot& s)
{
    JsonPtr root(cJSON_CreateObject());
    cJSON* window = cJSON_AddObjectToObject(root.get(), "MainWindow");
    cJSON_AddBoolToObject(window, "maximized", s.maximized);
    cJSON_AddStringToObject(window, "geometry", s.geometry.toBase64().constData());
    SettingsJson::addText(root.get(), "LastFolder", s.lastFolder);
    SettingsJson::addText(root.get(), "LastDevLibraryPath", s.lastDevLibraryPath);
    cJSON_AddNumberToObject(root.get(), "SnapMode", s.snapMode);
    SettingsJson::addText(root.get(), "Language", s.language);
    cJSON_AddNumberToObject(root.get(), "UserNoticeStart", static_cast<double>(s.userNoticeStart));
    // Units are stored as the numbers 1 and 0, while maximized is a JSON boolean; read passes both
    // kinds through toBool.
    cJSON_AddNumberToObject(root.get(), "CanvasUnit", s.canvasUnitMm ? 1 : 0);
    cJSON_AddNumberToObject(root.get(), "CNCFeedUnit", s.cncFeedUnitSec ? 1 : 0);
    cJSON_AddNumberToObject(root.get(), "LaserFeedUnit", s.laserFeedUnitSec ? 1 : 0);
    cJSON* list = cJSON_AddArrayToObject(root.get(), "DeviceList");
    // Null entries are skipped; the array takes ownership of each item added, and the root frees
    // them all.
    for (const std::shared_ptr<LaserDevice>& device : s.devices) {
        if (device)
            cJSON_AddItemToArray(list, LaserDeviceJson::write(*device));
    }
    // Has to come before the save, which replaces the file these keys are read from. If the old
    // file is missing or unreadable both are empty, and the keys are left out.
    const ImageServiceSettings service = readImageService(path);
    if (!service.url.isEmpty())
        SettingsJson::addText(root.get(), kImageServiceUrl, service.url);
    if (!service.key.isEmpty())
        SettingsJson::addText(root.get(), kImageServiceKey, service.key);

    char* printed = cJSON_Print(root.get());
    if (!printed)
        return false;
    // Copies the text, so the printed buffer can be freed before the save.
    const QByteArray text(printed);
    cJSON_free(printed);

    return LC_SaveFile::write(path, text).written();
}

ImageServiceSettings SettingsFile::readImageService(const QString& path)
{
    // Asks for no reason: a missing file and an unreadable one both give empty settings that still
    // carry the path.
    const JsonPtr root = readObject(path);
    if (!root)
        return {QString(), QString(), path};
    return {SettingsJson::toText(SettingsJson::item(root.get(), kImageServiceUrl)),
            SettingsJson::toText(SettingsJson::item(root.get(), kImageServiceKey)), path};
}

QString SettingsFile::keepUnreadable(const QString& path)
{
    QString target = path + QStringLiteral(".unreadable");
    // Looks for a free name so that an earlier kept file stays: with ".unreadable" taken it tries
    // ".unreadable-2", then ".unreadable-3".
    for (int n = 2; QFile::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-%1").arg(n);
    return QFile::rename(path, target) ? target : QString();
}
