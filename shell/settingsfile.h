// The user settings file: window geometry, folders, snap mode, language, notice, units, the device list and the
// image service.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "imagegenrequest.h"

class LaserDevice;

class SettingsFile {
public:
    enum class ReadResult { Missing, Unreadable, Read };

    // Each optional is empty when its key was absent.
    struct Values {
        bool hasWindow = false;
        bool maximized = false;
        QByteArray geometry;
        std::optional<QString> lastFolder;
        std::optional<QString> lastDevLibraryPath;
        std::optional<int> snapMode;
        std::optional<QString> language;
        std::optional<int> userNoticeStart;
        std::optional<bool> canvasUnitMm;
        std::optional<bool> cncFeedUnitSec;
        std::optional<bool> laserFeedUnitSec;
        QList<std::shared_ptr<LaserDevice>> devices;
        // The laser-or-CNC choice of the last device whose settings named a current mode.
        std::optional<bool> laserMode;
    };

    // What the writer stores: every key, always.
    struct Snapshot {
        bool maximized = false;
        QByteArray geometry;
        QString lastFolder;
        QString lastDevLibraryPath;
        int snapMode = 0;
        QString language;
        qint64 userNoticeStart = 0;
        bool canvasUnitMm = true;
        bool cncFeedUnitSec = true;
        bool laserFeedUnitSec = true;
        QList<std::shared_ptr<LaserDevice>> devices;
    };

    // Why a file is unreadable: the system refused it (its words in the reason), or its text is no settings.
    enum class Unreadable { CannotRead, NotSettings };

    // Missing: no file. Unreadable: there is one, but it cannot be read or is not a JSON object (the kind in
    // why and the system's words in reason, when given); nothing is applied.
    static ReadResult read(const QString& path, Values& values, Unreadable* why = nullptr, QString* reason = nullptr);
    // Writes a temporary file and renames it over the old one, so a failed write keeps the old file. The image
    // service's keys, which only the user writes, are carried over from the old file.
    static bool write(const QString& path, const Snapshot& snapshot);
    // The image service's address and key ("ImageServiceUrl", "ImageServiceKey"), which the user puts into the
    // file by hand; empty where absent or unreadable.
    static ImageServiceSettings readImageService(const QString& path);
    // Renames an unreadable file out of the way (path + ".unreadable", numbered when taken); the new name, or
    // empty when it could not be moved.
    static QString keepUnreadable(const QString& path);
};
