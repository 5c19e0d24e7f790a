// Where the program keeps what it writes for its user (settings, database, cache) and finds the data files it
// installs.
#include "appdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace {
// Looks every folder up at the moment it is asked for and keeps none of the answers. The writable
// folders come from QStandardPaths; the program folder is an override for the whole process, or
// else the executable's own folder. findDataFile() searches both kinds in a fixed order. The
// override is the one piece of shared state, so its setter and its reader both hold this mutex.
QMutex& dirMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& programDirOverride()
{
    static QString dir;
    return dir;
}

QString besideProgram() { return AppDirs::programDir() + QStringLiteral("/../Resources/data"); }
} // namespace

void AppDirs::setProgramDir(const QString& dir)
{
    QMutexLocker lock(&dirMutex());
    programDirOverride() = dir;
}

QString AppDirs::programDir()
{
    {
        // The lock ends with the inner block; the copy to return is made before that.
        QMutexLocker lock(&dirMutex());
        if (!programDirOverride().isEmpty())
            return programDirOverride();
    }
    return QCoreApplication::applicationDirPath();
}

QString AppDirs::dataDir() { return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation); }

QString AppDirs::configDir() { return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation); }

QString AppDirs::cacheDir() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); }

QString AppDirs::documentsDir()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that was never created, so the folder itself is checked too.
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString AppDirs::findDataFile(const QString& relativePath)
{
    const QString candidates[] = {
        dataDir() + QStringLiteral("/files/") + relativePath,
        besideProgram() + QStringLiteral("/files/") + relativePath,
        QStringLiteral(TK_INSTALL_DATA_DIR "/files/") + relativePath,
    };
    for (const QString& path : candidates) {
        // A folder counts as well as a file.
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}
