// Every test process keeps what the program writes for its user (settings, database, cache) in scratch folders of
// its own: no test reads or writes the real home's XDG folders.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// Points the XDG data, config, cache and state homes into folders below root; the programs a test starts
// inherit them.
inline void pointUserDirsAt(const QString& root)
{
    const struct {
        const char* variable;
        const char* folder;
    } homes[] = {{"XDG_DATA_HOME", "/data"},
                 {"XDG_CONFIG_HOME", "/config"},
                 {"XDG_CACHE_HOME", "/cache"},
                 {"XDG_STATE_HOME", "/state"}};
    for (const auto& home : homes) {
        const QString path = root + QLatin1String(home.folder);
        QDir().mkpath(path);
        qputenv(home.variable, QFile::encodeName(path));
    }
}

// The process's own folders, made on first use and removed when the process ends; the test mains call it first.
inline void useScratchUserDirs()
{
    static QTemporaryDir root(QDir::tempPath() + QStringLiteral("/tk-test-home-XXXXXX"));
    pointUserDirsAt(root.path());
}

// Fresh folders for one test, so that nothing one test writes is read by the next in the same process; the
// process's own come back when it ends.
class ScratchUserDirs {
public:
    ScratchUserDirs() { pointUserDirsAt(dir.path()); }
    ~ScratchUserDirs() { useScratchUserDirs(); }
    ScratchUserDirs(const ScratchUserDirs&) = delete;
    ScratchUserDirs& operator=(const ScratchUserDirs&) = delete;
    QString path() const { return dir.path(); }

private:
    QTemporaryDir dir;
};
