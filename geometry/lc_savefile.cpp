#include "lc_savefile.h"

#include <QSaveFile>

#include <cerrno>

#include "rs_fileio.h"

std::string LC_SaveFileResult::message(const std::string& what) const
{
    const char* step = failedAt == Step::Create ? "Cannot create "
        : failedAt == Step::Write               ? "Cannot write "
                                                : "Cannot save ";
    return step + what + ": " + reason.toStdString();
}

LC_SaveFileResult LC_SaveFile::write(const QString& path, const char* data, qint64 size)
{
    LC_SaveFileResult result;
    QSaveFile file(path);
    // errno is read at once after the failing call, before anything else can change it.
    const auto fail = [&](LC_SaveFileResult::Step step) {
        const int systemError = errno;
        result.failedAt = step;
        result.failure = RS_FileIO::failureOf(systemError);
        result.reason = systemError != 0 ? qt_error_string(systemError) : file.errorString();
    };
    // Unbuffered: a buffered write that fails only when commit() flushes it is lost there, and a file of
    // no bytes is reported as saved on a full disk. Written straight through, write() fails with the reason.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        fail(LC_SaveFileResult::Step::Create);
        return result;
    }
    if (file.write(data != nullptr ? data : "", size) != size) {
        fail(LC_SaveFileResult::Step::Write);
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        fail(LC_SaveFileResult::Step::Commit);
    return result;
}
