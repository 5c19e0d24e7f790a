// The G-code reader of the previews on a raster job of a million lines (about 30 MB): parse alone, parse and view
// segments, and peak memory, side by side with an outside reader (the npm package gcode-toolpath) on the same file.
#include "gcode_file_load.h"
#include "gcodeparser.h"
#include "gcodeviewparse.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kJobLines = 1000000;

std::string readerJobPath(const char* name)
{
    return (std::filesystem::temp_directory_path()
            / ("tk_bench_gcodereader_" + std::string(name) + "_" + std::to_string(getpid()) + ".nc"))
        .string();
}

// Job files written by this run, removed when it ends.
struct ReaderJobFile {
    std::string path;
    ~ReaderJobFile()
    {
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
};

// A serpentine raster of 0.1 mm rows on a bed far from the origin: every line moves to the end of a run of equal
// power, with absolute X and Y and the power; each row starts with a traverse and a comment, and ends with a
// half turn up to the next row (an arc by its centre, without Z words, as laser jobs are).
const std::string& millionLineJob()
{
    static ReaderJobFile file;
    if (file.path.empty()) {
        file.path = readerJobPath("raster");
        std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
        out << "; raster job\nG21\nG90\nM4\nG1 F6000\n";
        unsigned int state = 5;
        int written = 5;
        char line[96];
        for (int row = 0; written < kJobLines; ++row) {
            const double y = 1100.0 + row * 0.1;
            const bool forward = row % 2 == 0;
            double x = forward ? 1000.0 : 1300.0;
            std::snprintf(line, sizeof line, "G0 X%.3f Y%.3f S0 ; row %d\n", x, y, row);
            out << line;
            ++written;
            for (int run = 0; run < 998 && written < kJobLines; ++run) {
                state = state * 1664525u + 1013904223u;
                const double step = 0.1 + ((state >> 20) & 7) * 0.1;
                x += forward ? step : -step;
                std::snprintf(line, sizeof line, "G1 X%.3f Y%.3f S%d\n", x, y, static_cast<int>((state >> 8) % 1001));
                out << line;
                ++written;
            }
            if (written < kJobLines) {
                std::snprintf(line, sizeof line, "%s X%.3f Y%.3f I0 J0.05 S0\n", forward ? "G3" : "G2", x, y + 0.1);
                out << line;
                ++written;
            }
        }
    }
    return file.path;
}

const QByteArray& millionLineText()
{
    static const QByteArray text = [] {
        QFile f(QString::fromStdString(millionLineJob()));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    return text;
}

// Resident memory of this process now, in MB.
double residentNowMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = -1;
    statm >> pages >> resident;
    return resident < 0 ? -1.0 : resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Peak resident memory of a child that reads the job file, parses it and makes its view segments, and what the
// read added to the child's memory at its start.
struct ReaderPeak {
    double totalMB = -1.0;
    double addedMB = -1.0;
};

ReaderPeak childReaderPeak()
{
    const std::string path = millionLineJob();
    std::fflush(nullptr);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeEnds[0]);
        malloc_trim(0);
        const double before = residentNowMegabytes();
        {
            QFile f(QString::fromStdString(path));
            if (!f.open(QIODevice::ReadOnly)) {
                _exit(1);
            }
            GCodeParser parser;
            parser.setTraverseSpeed(2000);
            loadGCodeRows(f.readAll(), parser);
            GCodeViewParse view;
            view.getLinesFromParser(&parser, 0.0, true);
            benchmark::DoNotOptimize(view.getLines().size());
        }
        const ssize_t n = write(pipeEnds[1], &before, sizeof before);
        _exit(n == sizeof before ? 0 : 1);
    }
    close(pipeEnds[1]);
    double before = 0.0;
    const ssize_t n = read(pipeEnds[0], &before, sizeof before);
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0
        || n != sizeof before) {
        return {};
    }
    ReaderPeak peak;
    peak.totalMB = usage.ru_maxrss / 1024.0;
    peak.addedMB = peak.totalMB - before;
    return peak;
}

// Our figures, for the ratios the outside reader's benchmark reports.
struct OurFigures {
    double seconds = 0.0;
    ReaderPeak peak;
};
OurFigures& ourFigures()
{
    static OurFigures figures;
    return figures;
}

void BM_GCodeReaderParse(benchmark::State& state)
{
    const QByteArray& text = millionLineText();
    std::size_t rows = 0;
    for (auto _ : state) {
        GCodeParser parser;
        parser.setTraverseSpeed(2000);
        rows = loadGCodeRows(text, parser).size();
        benchmark::DoNotOptimize(parser.getPointSegmentList().size());
    }
    state.counters["lines"] = static_cast<double>(rows);
    state.counters["file_MB"] = text.size() / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

// What the CNC page does with a file: parse it, then view segments with 0.1 mm arc chords.
void BM_GCodeReaderParseAndSegment(benchmark::State& state)
{
    const QByteArray& text = millionLineText();
    std::size_t pieces = 0;
    std::size_t arcPieces = 0;
    double best = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        GCodeParser parser;
        parser.setTraverseSpeed(2000);
        loadGCodeRows(text, parser);
        GCodeViewParse view;
        const QList<LineSegment*>& lines = view.getLinesFromParser(&parser, 0.0, true);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        best = best == 0.0 ? seconds : std::min(best, seconds);
        pieces = static_cast<std::size_t>(lines.size());
        arcPieces = static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [](const LineSegment* l) { return l->isArc(); }));
    }
    ourFigures().seconds = best;
    ourFigures().peak = childReaderPeak();
    state.counters["pieces"] = static_cast<double>(pieces);
    // The turns' chords: none would mean the arcs drew nothing.
    state.counters["arc_pieces"] = static_cast<double>(arcPieces);
    state.counters["peak_MB"] = ourFigures().peak.totalMB;
    state.counters["peak_MB_added_by_read"] = ourFigures().peak.addedMB;
    state.SetBytesProcessed(static_cast<int64_t>(text.size()) * state.iterations());
}

// The outside reader on the same file, timed by itself (its parse, without Node's start and the file read).
QJsonObject runOutsideReader(const QString& node, const std::string& path)
{
    QProcess p;
    p.start(node,
            {"--max-old-space-size=8192", QString(TK_SOURCE_DIR) + "/tests/tools/gcode_moves.js",
             QString::fromStdString(path)});
    if (!p.waitForFinished(-1) || p.exitCode() != 0) {
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

void BM_GCodeReaderOutside(benchmark::State& state)
{
    const QString node = QStandardPaths::findExecutable("node");
    if (node.isEmpty() || !QFile::exists(QString(TK_SOURCE_DIR) + "/tests/tools/node_modules/gcode-toolpath")) {
        state.SkipWithError("Node.js or gcode-toolpath in tests/tools is missing (scripts/setup.sh installs them)");
        for (auto _ : state) {}
        return;
    }
    // Node's own memory with an empty job, to tell what the read added.
    ReaderJobFile empty{readerJobPath("empty")};
    std::ofstream(empty.path, std::ios::trunc).flush();
    const double baseline = runOutsideReader(node, empty.path)["maxRssMB"].toDouble();
    QJsonObject result;
    for (auto _ : state) {
        result = runOutsideReader(node, millionLineJob());
        if (result.isEmpty()) {
            state.SkipWithError("the outside reader failed");
            break;
        }
        state.SetIterationTime(result["parseMs"].toDouble() / 1000.0);
    }
    const double peak = result["maxRssMB"].toDouble();
    state.counters["moves"] = result["moves"].toDouble();
    state.counters["arcs"] = result["arcs"].toDouble();
    state.counters["peak_MB"] = peak;
    state.counters["peak_MB_added_by_read"] = peak - baseline;
    const OurFigures& ours = ourFigures();
    if (ours.seconds > 0.0 && ours.peak.addedMB > 0.0) {
        state.counters["time_ours_vs_theirs"] = ours.seconds / (result["parseMs"].toDouble() / 1000.0);
        state.counters["peak_ours_vs_theirs"] = ours.peak.totalMB / peak;
        state.counters["added_ours_vs_theirs"] = ours.peak.addedMB / (peak - baseline);
    }
}

} // namespace

BENCHMARK(BM_GCodeReaderParse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GCodeReaderParseAndSegment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GCodeReaderOutside)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
