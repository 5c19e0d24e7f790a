// Writes a file whole or not at all: the old file stays until the new bytes are complete on the disk.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

#include "lc_filefailure.h"

struct LC_SaveFileResult {
    // The step that failed, so a caller can say whether the file could not even be created.
    enum class Step { None, Create, Write, Commit };
    Step failedAt = Step::None;
    LC_FileFailure failure = LC_FileFailure::None;
    QString reason; // the system's own words

    bool written() const { return failedAt == Step::None; }
    // "Cannot create|write|save <what>: <reason>", for the log and the details of an alert.
    std::string message(const std::string& what) const;
};

namespace LC_SaveFile {
LC_SaveFileResult write(const QString& path, const char* data, qint64 size);
inline LC_SaveFileResult write(const QString& path, const QByteArray& bytes)
{
    return write(path, bytes.constData(), bytes.size());
}
} // namespace LC_SaveFile
