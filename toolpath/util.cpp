// Helpers of the G-code previews: minimum and maximum that step over NaN, a colour as a vector, an outside program.
#include "util.h"

#include <QColor>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <cmath>

// Stateless helpers. The two extremum functions can be folded over a series that starts from NaN,
// and the colour conversion drops alpha. The program runner blocks its caller while a child works,
// in short waits between which it serves Qt events, the abort flag and the deadline.
double Util::nMin(double a, double b)
{
    // std::min alone would depend on argument order, since comparisons with NaN are false:
    // min(NaN, 3) gives NaN but min(3, NaN) gives 3.
    if (std::isnan(a)) {
        return b;
    }
    if (std::isnan(b)) {
        return a;
    }
    return std::min(a, b);
}

double Util::nMax(double a, double b)
{
    if (std::isnan(a)) {
        return b;
    }
    if (std::isnan(b)) {
        return a;
    }
    return std::max(a, b);
}

QVector3D Util::colorToVector(const QColor& color)
{
    return QVector3D(static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
                     static_cast<float>(color.blueF()));
}

int Util::System(const QString& program, const QList<QString>& arguments, const QString& errorFile,
                 const QString& outputFile, const std::atomic_bool* abort, int timeoutMs)
{
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(outputFile.isEmpty() ? QProcess::nullDevice() : outputFile, QIODevice::Truncate);
    process.setStandardErrorFile(errorFile.isEmpty() ? QProcess::nullDevice() : errorFile, QIODevice::Truncate);
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(StartTimeoutMs)) {
        return -1;
    }
    const QDeadlineTimer deadline(timeoutMs < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(timeoutMs));
    while (!process.waitForFinished(PollMs)) {
        // waitForFinished also returns false for a child that has already ended, which the event
        // handling below can notice first; without this check the loop would run on to the
        // deadline.
        if (process.state() == QProcess::NotRunning) {
            break;
        }
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::processEvents();
        }
        const bool aborted = abort != nullptr && abort->load();
        if (aborted || deadline.hasExpired()) {
            process.kill();
            process.waitForFinished(StartTimeoutMs);
            return -1;
        }
    }
    // An abort set while the child was ending still counts, even after a normal exit.
    if (process.exitStatus() != QProcess::NormalExit || (abort != nullptr && abort->load())) {
        return -1;
    }
    return process.exitCode();
}
