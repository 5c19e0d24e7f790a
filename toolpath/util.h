// Helpers of the G-code previews: minimum and maximum that step over NaN, a colour as a vector, an outside program.
#pragma once

#include <QList>
#include <QString>
#include <QVector3D>

#include <atomic>

class QColor;

class Util {
public:
    // The other value when one is NaN; NaN only when both are.
    static double nMin(double a, double b);
    static double nMax(double a, double b);

    // Red, green and blue from 0 to 1 as x, y and z.
    static QVector3D colorToVector(const QColor& color);

    // A hung child is killed after this long unless the caller gives another limit.
    static constexpr int DefaultTimeoutMs = 60000;
    // How often the wait looks at the abort flag and the clock.
    static constexpr int PollMs = 50;
    static constexpr int StartTimeoutMs = 15000;

    // Runs program with arguments (no shell: they reach it as they are) and waits for it. Standard output and
    // standard error go to the files given (truncated), or nowhere when a name is empty; standard input is empty.
    // Returns the exit code, or -1 when the program could not start, crashed, was aborted through abort (which
    // another thread may set) or ran longer than timeoutMs (negative: no limit).
    static int System(const QString& program, const QList<QString>& arguments, const QString& errorFile,
                      const QString& outputFile, const std::atomic_bool* abort = nullptr,
                      int timeoutMs = DefaultTimeoutMs);
};
