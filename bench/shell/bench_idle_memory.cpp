// The program's resident memory once it has started and gone idle: the real program, started as a user starts it
// (offscreen, the splash first, then the main window with its first project tab), measured from outside.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <unistd.h>

namespace {

// The splash shows for five seconds before the main window; the program is measured only after that.
constexpr qint64 IdleEarliestMs = 6000;
// Idle: over this long, the processor time the program took and its resident size barely moved.
constexpr qint64 IdleQuietMs = 2000;
constexpr double IdleQuietCpuSeconds = 0.05;
constexpr double IdleQuietMiB = 0.5;
constexpr qint64 IdleGiveUpMs = 120000;
constexpr int IdleSampleMs = 100;

struct ProgramSample {
    double residentMiB = -1.0;
    double peakMiB = -1.0;
    double cpuSeconds = -1.0;
};

double statusMiB(const QByteArray& status, const char* field)
{
    const int at = status.indexOf(field);
    if (at < 0) {
        return -1.0;
    }
    const int colon = status.indexOf(':', at);
    const int end = status.indexOf('\n', colon);
    return status.mid(colon + 1, end - colon - 1).trimmed().split(' ').first().toDouble() / 1024.0;
}

ProgramSample sampleProgram(qint64 pid)
{
    ProgramSample sample;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        sample.residentMiB = statusMiB(text, "VmRSS:");
        sample.peakMiB = statusMiB(text, "VmHWM:");
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        // Fields after the command's closing parenthesis; user and system time are the 12th and 13th of them.
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 12) {
            sample.cpuSeconds = (fields.at(11).toDouble() + fields.at(12).toDouble()) / sysconf(_SC_CLK_TCK);
        }
    }
    return sample;
}

void BM_ProgramIdleResidentMemory(benchmark::State& state)
{
    double resident = 0.0;
    double peak = 0.0;
    double settledAfter = 0.0;
    for (auto _ : state) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        }
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start(QStringLiteral(TK_PROGRAM_PATH), {});
        if (!program.waitForStarted()) {
            state.SkipWithError("the program did not start");
            return;
        }
        QElapsedTimer clock;
        clock.start();
        // Samples from the last quiet span: the oldest one still inside it is the reference.
        std::vector<std::pair<qint64, ProgramSample>> recent;
        ProgramSample settled;
        while (clock.elapsed() < IdleGiveUpMs && program.state() == QProcess::Running) {
            const ProgramSample now = sampleProgram(program.processId());
            recent.emplace_back(clock.elapsed(), now);
            while (recent.size() > 1 && recent.back().first - recent[1].first >= IdleQuietMs) {
                recent.erase(recent.begin());
            }
            const ProgramSample& then = recent.front().second;
            if (clock.elapsed() >= IdleEarliestMs && recent.back().first - recent.front().first >= IdleQuietMs
                && now.cpuSeconds - then.cpuSeconds < IdleQuietCpuSeconds
                && std::abs(now.residentMiB - then.residentMiB) < IdleQuietMiB) {
                settled = now;
                break;
            }
            // Waiting for the program to end is the pause between samples, and notices an early end.
            program.waitForFinished(IdleSampleMs);
        }
        const qint64 elapsed = clock.elapsed();
        program.kill();
        program.waitForFinished();
        if (settled.residentMiB < 0.0) {
            state.SkipWithError("the program did not settle");
            return;
        }
        resident = settled.residentMiB;
        peak = settled.peakMiB;
        settledAfter = static_cast<double>(elapsed) / 1000.0;
    }
    state.counters["resident_MiB"] = resident;
    state.counters["peak_MiB"] = peak;
    state.counters["settled_after_s"] = settledAfter;
}
BENCHMARK(BM_ProgramIdleResidentMemory)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

} // namespace
