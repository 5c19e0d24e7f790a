// Scratch folder of a fuzz target: in memory where /dev/shm exists, removed with its contents at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

inline QTemporaryDir* fuzzWorkDir()
{
    // Lives for the whole run.
    static QTemporaryDir* dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto* d = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/tk-fuzz-XXXXXX")) : new QTemporaryDir();
        std::atexit([] { delete fuzzWorkDir(); });
        return d;
    }();
    return dir;
}

// The input as a file of the given name in the scratch folder; its path.
inline QString fuzzInputFile(const QString& name, const std::uint8_t* data, std::size_t size)
{
    const QString path = fuzzWorkDir()->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::abort();
    }
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}
