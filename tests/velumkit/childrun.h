// Runs this test program again in a child process, for settings fixed at process start (screens, platform).
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "bounded_run.h"
#include "testoutput.h"

struct ChildRun {
    // What the child printed, for a failure message: its standard output, then its error channel.
    QString output;
    // Its standard output alone, where GoogleTest writes its results.
    QString standardOutput;
    int exitCode = -1;
    // A child that ran nothing would pass silently, so callers check how many tests passed.
    bool passed(int tests) const
    {
        return exitCode == 0 && standardOutput.contains(QStringLiteral("[  PASSED  ] %1 test").arg(tests));
    }
};

// Offscreen screens for the child, as the offscreen platform's configuration file describes them.
inline QString offscreenPlatform(const QString& configName, const QString& screensJson)
{
    const QString config = testOutputPath(configName);
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(screensJson.toUtf8());
    return QStringLiteral("offscreen:configfile=") + config;
}

// A screen at ratio 1 (1080 lines) beside one at ratio 2 (2880 lines), the first named the primary.
inline constexpr const char* kRatioOneAndTwoScreens = R"({"screens":[
    {"name":"a","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"dpr":1},
    {"name":"b","x":1920,"y":0,"width":5120,"height":2880,"logicalDpi":96,"dpr":1}]})";

// program (empty: this test program) runs with the gtest filter, the given environment on top of ours,
// and the given arguments before the program's own.
inline ChildRun runChild(const QString& filter, const QList<QPair<QString, QString>>& environment,
                         const QStringList& wrapper = {}, int timeoutMs = 120000)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& entry : environment)
        env.insert(entry.first, entry.second);
    QStringList arguments = wrapper;
    arguments << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + filter;
    const QString program = arguments.takeFirst();
    const BoundedRun bounded = runBounded(program, arguments, timeoutMs, env);
    ChildRun run;
    run.standardOutput = bounded.output;
    run.output = bounded.output + QStringLiteral("\nits error output:\n") + bounded.errors;
    run.exitCode = bounded.started && !bounded.timedOut && !bounded.crashed ? bounded.exitCode : -1;
    if (bounded.timedOut)
        run.output += QStringLiteral("\nthe child did not end within %1 s and was stopped").arg(timeoutMs / 1000);
    return run;
}
