// Runs another program from a test with a bound of its own: in a process group of its own, so that past the bound the
// whole group goes (an X server or a program it started included), and the run then says so with what it printed.
// What a test reads comes from the program's standard output alone: libraries write warnings to the error channel as
// they please (more of them on a machine with more packages), and that channel is shown when the run fails.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <signal.h>
#include <string>
#include <unistd.h>

struct BoundedRun {
    // Standard output, as far as the program got.
    QString output;
    // The error channel, for the report.
    QString errors;
    int exitCode = -1;
    bool started = false;
    bool timedOut = false;
    bool crashed = false;
    bool succeeded() const { return started && !timedOut && !crashed && exitCode == 0; }
    // What a failed assertion shows: how the run ended and what it printed.
    std::string report() const
    {
        QString how;
        if (!started)
            how = QStringLiteral("did not start");
        else if (timedOut)
            how = QStringLiteral("did not end within its bound and was stopped");
        else if (crashed)
            how = QStringLiteral("crashed");
        else
            how = QStringLiteral("ended with %1").arg(exitCode);
        return (how + QStringLiteral("; its output:\n") + output + QStringLiteral("\nits error output:\n") + errors)
            .toStdString();
    }
};

inline BoundedRun runBounded(const QString& program, const QStringList& arguments, int timeoutMs,
                             const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] { setsid(); });
    process.start(program, arguments);
    BoundedRun run;
    run.started = process.waitForStarted(30000);
    if (!run.started)
        return run;
    if (!process.waitForFinished(timeoutMs)) {
        run.timedOut = true;
        ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
        process.waitForFinished(10000);
    }
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.errors = QString::fromLocal8Bit(process.readAllStandardError());
    run.crashed = process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    return run;
}
