// Runs the Ghostscript interpreter as a child process: found on PATH, run in its safe mode, never longer than
// its time limit, and stopped at once when its owner asks.
#pragma once

#include <QList>
#include <QString>
#include <atomic>

struct GhostscriptResult {
    // The interpreter's exit code; -1 when it did not start, crashed, ran out of time or was stopped.
    int exitCode = -1;
    // Why there is no exit code, for the user; empty when the interpreter ran to its end.
    QString failure;
};

namespace Ghostscript {
// A run that takes longer is a stuck interpreter.
constexpr int kTimeLimitMs = 10000;

// "gs" as PATH finds it; empty when there is none.
QString findProgram();
// Runs program with the fixed options, the device ("pngalpha" when empty) and the caller's arguments; its
// standard error and output go to the two files (each truncated first) unless a path is empty. A set kill flag
// ends the run, and so does the time limit.
GhostscriptResult call(const QString& program, const QList<QString>& arguments, const QString& device,
                       const QString& errorPath, const QString& outputPath, const std::atomic<bool>* kill = nullptr,
                       int timeLimitMs = kTimeLimitMs);
} // namespace Ghostscript
