// Runs the Ghostscript interpreter as a child process.
#include "ghostscript.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Runs one Ghostscript command to its end and reports either its exit code or a reason for the
// user. The calling thread blocks in short waits, between which it looks at the owner's kill flag
// and at the deadline. Runs that fail to start, are stopped or run out of time leave through one
// helper that ends the child first, so the process object is not destroyed while its child is
// alive.
constexpr int kStartLimitMs = 5000;
// How often a waiting run looks at the kill flag.
constexpr int kPollMs = 20;


// The wait after kill() has no limit, because the child must be gone before the caller's QProcess
// is destroyed. When the program did not start, both calls have nothing to do.
GhostscriptResult stopped(QProcess& process, const QString& why)
{
    process.kill();
    process.waitForFinished(-1);
    return {-1, why};
}
} // namespace

QString Ghostscript::findProgram() { return QStandardPaths::findExecutable(QStringLiteral("gs")); }

GhostscriptResult Ghostscript::call(const QString& program, const QList<QString>& arguments, const QString& device,
                                    const QString& errorPath, const QString& outputPath, const std::atomic<bool>* kill,
                                    int timeLimitMs)
{
    if (program.isEmpty())
        return {
            -1,
            QCoreApplication::translate("DlgBarcode", "Ghostscript (gs) was not found: install it to see barcodes.")};
    // -dSAFER keeps the program from reading or writing any file but its own input and output.
    QList<QString> all = {QStringLiteral("-q"),
                          QStringLiteral("-dNOPAUSE"),
                          QStringLiteral("-dQUIET"),
                          QStringLiteral("-dSAFER"),
                          QStringLiteral("-dBATCH"),
                          QStringLiteral("-sDEVICE=") + (device.isEmpty() ? QStringLiteral("pngalpha") : device),
                          QStringLiteral("-dTextAlphaBits=4"),
                          QStringLiteral("-dGraphicsAlphaBits=4")};
    // Ghostscript reads its command line in order, so the fixed switches are in force before a
    // file named by the caller is run.
    all += arguments;

    QProcess process;
    if (!errorPath.isEmpty())
        process.setStandardErrorFile(errorPath, QIODevice::Truncate);
    if (!outputPath.isEmpty())
        process.setStandardOutputFile(outputPath, QIODevice::Truncate);
    process.start(program, all);
    if (!process.waitForStarted(kStartLimitMs)) {
        // The error text is taken while the arguments are built, before the helper's kill() can
        // change it.
        return stopped(process,
                       QCoreApplication::translate("DlgBarcode", "Ghostscript could not be started (%1): %2")
                           .arg(program, process.errorString()));
    }
    // The clock starts once the child is running, so the start limit comes on top of timeLimitMs.
    const QDeadlineTimer deadline(timeLimitMs);
    // waitForFinished() also returns false for a process that has already ended; the state test
    // keeps that from counting as still running.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(kPollMs)) {
        if (kill != nullptr && kill->load())
            return stopped(process, QCoreApplication::translate("DlgBarcode", "Ghostscript was stopped."));
        if (deadline.hasExpired()) {
            return stopped(
                process,
                QCoreApplication::translate("DlgBarcode", "Ghostscript took longer than %1 s and was stopped.")
                    .arg(timeLimitMs / 1000.0));
        }
    }
    if (process.exitStatus() == QProcess::CrashExit)
        return {-1, QCoreApplication::translate("DlgBarcode", "Ghostscript ended abnormally.")};
    return {process.exitCode(), QString()};
}
