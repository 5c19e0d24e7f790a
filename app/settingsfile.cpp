// The user settings file: window geometry, folders, snap mode, language, notice, units and the device list.
#include "settingsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cjson/cJSON.h>

#include "laserdevicebase.h"
#include "laserdevicejson.h"
#include "settingsjson.h"

namespace {
// Converts between the settings JSON and the program's values. Reading tells a missing file from
// one that cannot be used, and fills values only once the whole text has parsed to a JSON object.
// Writing builds a new tree from the snapshot alone, so keys it does not list are gone from the
// file afterwards. An unusable file can first be renamed aside, which keeps its content from being
// replaced by the next write.
struct JsonDeleter {
    void operator()(cJSON* json) const { cJSON_Delete(json); }
};
using JsonPtr = std::unique_ptr<cJSON, JsonDeleter>;
} // namespace

// A key that is absent leaves its field in values as the caller set it. Devices are appended to
// the list already there, so reading twice into the same values would list them twice. Both why
// and reason may be null.
SettingsFile::ReadResult SettingsFile::read(const QString& path, Values& values, Unreadable* why, QString* reason)
{
    using namespace SettingsJson;
    QFile file(path);
    if (!QFileInfo::exists(path))
        return ReadResult::Missing;
    // A file that is there but refused (a folder in its place, no permission) is not taken for none: the exit
    // would write over the user's device list.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (why)
            *why = Unreadable::CannotRead;
        if (reason)
            *reason = QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : file.errorString();
        return ReadResult::Unreadable;
    }
    const QByteArray text = file.readAll();
    // The error state and its text are taken before close(), which resets the error string.
    const bool readWhole = file.error() == QFileDevice::NoError;
    const QString readError = file.errorString();
    file.close();
    // A failed read gives a null root, so the one object check below catches it together with
    // broken JSON and a root that is, say, an array.
    JsonPtr root(readWhole ? cJSON_ParseWithLength(text.constData(), static_cast<size_t>(text.size())) : nullptr);
    if (!cJSON_IsObject(root.get())) {
        if (why)
            *why = readWhole ? Unreadable::NotSettings : Unreadable::CannotRead;
        // The reason stays empty when the bytes were read but are not settings; why then carries
        // the whole answer.
        if (reason)
            *reason = readWhole ? QString() : readError;
        return ReadResult::Unreadable;
    }

    if (const cJSON* window = item(root.get(), "MainWindow")) {
        values.hasWindow = true;
        values.geometry = QByteArray::fromBase64(toText(item(window, "geometry")).toLatin1());
        values.maximized = toBool(item(window, "maximized"));
    }
    // A key that is present with the wrong type still overwrites: "SnapMode": "x" gives 0, not the
    // caller's default.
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
    // The loop macro walks the children of an object as well, so anything but an array is turned
    // away first.
    if (cJSON_IsArray(list)) {
        cJSON_ArrayForEach(element, list)
        {
            std::shared_ptr<LaserDeviceBase> device = LaserDeviceBase::create();
            // The last entry that yields a mode wins: entries giving true, nothing, false leave
            // laserMode false. The device is appended in each case.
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
    // The geometry is binary, so it goes into the JSON string as base64, which read() decodes.
    cJSON_AddStringToObject(window, "geometry", s.geometry.toBase64().constData());
    SettingsJson::addText(root.get(), "LastFolder", s.lastFolder);
    SettingsJson::addText(root.get(), "LastDevLibraryPath", s.lastDevLibraryPath);
    cJSON_AddNumberToObject(root.get(), "SnapMode", s.snapMode);
    SettingsJson::addText(root.get(), "Language", s.language);
    cJSON_AddNumberToObject(root.get(), "UserNoticeStart", static_cast<double>(s.userNoticeStart));
    // The units are stored as 1 or 0, while "maximized" is a JSON boolean; toBool() reads both
    // forms.
    cJSON_AddNumberToObject(root.get(), "CanvasUnit", s.canvasUnitMm ? 1 : 0);
    cJSON_AddNumberToObject(root.get(), "CNCFeedUnit", s.cncFeedUnitSec ? 1 : 0);
    cJSON_AddNumberToObject(root.get(), "LaserFeedUnit", s.laserFeedUnitSec ? 1 : 0);
    cJSON* list = cJSON_AddArrayToObject(root.get(), "DeviceList");
    for (const std::shared_ptr<LaserDeviceBase>& device : s.devices) {
        if (device)
            cJSON_AddItemToArray(list, LaserDeviceJson::write(*device));
    }

    // cJSON allocates this buffer, so it is copied and then released with cJSON_free, apart from
    // the tree.
    char* printed = cJSON_Print(root.get());
    if (!printed)
        return false;
    const QByteArray text(printed);
    cJSON_free(printed);

    // QSaveFile writes to a temporary file and replaces the target in commit(), so a failure
    // before that leaves the old settings whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(text) != text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Takes the first free name: with ".unreadable" present, the next tried is ".unreadable-2".
// Returns the new path, or an empty string if the rename failed.
QString SettingsFile::keepUnreadable(const QString& path)
{
    QString target = path + QStringLiteral(".unreadable");
    for (int n = 2; QFile::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-%1").arg(n);
    return QFile::rename(path, target) ? target : QString();
}
