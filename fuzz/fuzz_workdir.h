// Scratch folder of a fuzz target: in memory where /dev/shm exists, removed with its contents at exit.
#pragma once

#include <cstdlib>

#include <QDir>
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
