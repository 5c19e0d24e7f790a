// The G-code reader of the previews on a raster job of a million lines (about 30 MB): parse alone, parse and view
// segments, and peak memory, side by side with an outside reader (the npm package gcode-toolpath) on the same file.
// Then the CNC page's own load (the file's lines, the table rows, the parse and the view segments) of an engraving
// program of a million lines with small arcs, against the same outside reader, and its growth with the program.
#include "gcode_file_load.h"
#include "gcodefilereader.h"
#include "gcodeparser.h"
#include "gcodeprogramloader.h"
#include "gcodetablemodel.h"
#include "gcodeviewparse.h"
#include "linesegment.h"
#include "rs_math.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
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

// The peak resident memory of this process's own, in MB: its usage figure would still count the process that
// started it.
double peakResidentMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        if (word == "VmHWM:") {
            double kilobytes = -1.0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return -1.0;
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

// Runs the outside reader on a program beside our figures for it; the ratios are ours over its (time: its parse
// alone, without Node's start and the file read; memory: the whole process and what the read added).
void runOutsideBeside(benchmark::State& state, const char* emptyName, const std::string& program,
                      const OurFigures& ours)
{
    const QString node = QStandardPaths::findExecutable("node");
    if (node.isEmpty() || !QFile::exists(QString(TK_SOURCE_DIR) + "/tests/tools/node_modules/gcode-toolpath")) {
        state.SkipWithError("Node.js or gcode-toolpath in tests/tools is missing (scripts/setup.sh installs them)");
        for (auto _ : state) {}
        return;
    }
    // Node's own memory with an empty job, to tell what the read added.
    ReaderJobFile empty{readerJobPath(emptyName)};
    std::ofstream(empty.path, std::ios::trunc).flush();
    const double baseline = runOutsideReader(node, empty.path)["maxRssMB"].toDouble();
    QJsonObject result;
    for (auto _ : state) {
        result = runOutsideReader(node, program);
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
    if (ours.seconds > 0.0 && ours.peak.addedMB > 0.0) {
        state.counters["time_ours_vs_theirs"] = ours.seconds / (result["parseMs"].toDouble() / 1000.0);
        state.counters["peak_ours_vs_theirs"] = ours.peak.totalMB / peak;
        state.counters["added_ours_vs_theirs"] = ours.peak.addedMB / (peak - baseline);
    }
}

void BM_GCodeReaderOutside(benchmark::State& state)
{
    runOutsideBeside(state, "empty", millionLineJob(), ourFigures());
}

// An engraving program of that many lines, about 25 bytes each: serpentine rows of moves with their power, every
// twentieth line an arc of 0.5 to 5 mm radius turning 20 to 180 degrees (by its centre's offsets), a comment line
// every thousand lines and a comment after a move every hundred, some lines with odd spacing.
const std::string& engravingProgram(int lineCount)
{
    static std::map<int, ReaderJobFile> files;
    ReaderJobFile& file = files[lineCount];
    if (!file.path.empty()) {
        return file.path;
    }
    file.path = readerJobPath(("engraving_" + std::to_string(lineCount)).c_str());
    std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
    out << "G21\nG90\nM4 S0\nG0 X10 Y10\nG1 F3000\n";
    unsigned int state = 7;
    auto next = [&state](unsigned int range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % range;
    };
    double x = 10.0;
    double y = 10.0;
    double direction = 1.0;
    char line[128];
    for (int written = 5; written < lineCount; ++written) {
        if (written % 1000 == 0) {
            std::snprintf(line, sizeof line, "; pass %d\n", written / 1000);
        } else if (written % 20 == 0) {
            const double radius = 0.5 + next(4501) / 1000.0;
            // In this order the program's numbers stay those of earlier runs, whose timings it is compared with.
            const double from = RS_Math::deg2rad(next(360));
            const double turn = RS_Math::deg2rad(20 + next(161));
            const bool clockwise = next(2) == 0;
            const double cx = x - radius * std::cos(from);
            const double cy = y - radius * std::sin(from);
            const double to = clockwise ? from - turn : from + turn;
            const double ex = cx + radius * std::cos(to);
            const double ey = cy + radius * std::sin(to);
            std::snprintf(line, sizeof line, "%s X%.3f Y%.3f I%.3f J%.3f\n", clockwise ? "G2" : "G3", ex, ey, cx - x,
                          cy - y);
            x = ex;
            y = ey;
        } else {
            x += direction * (0.1 + next(20) * 0.05);
            if (x > 290.0 || x < 10.0) {
                direction = -direction;
                y += 0.1;
            }
            const int power = static_cast<int>(next(1001));
            if (written % 100 == 0) {
                std::snprintf(line, sizeof line, "G1 X%.3f Y%.3f S%d (fill)\n", x, y, power);
            } else if (written % 50 == 0) {
                std::snprintf(line, sizeof line, "  G1X%.3f\tY%.3f S%d \r\n", x, y, power);
            } else {
                std::snprintf(line, sizeof line, "G1 X%.3f Y%.3f S%d\n", x, y, power);
            }
        }
        out << line;
    }
    return file.path;
}

// The page's load needs a widget application for its progress dialog; it lives as long as the process.
void ensureLoaderApplication()
{
    if (QCoreApplication::instance() != nullptr) {
        return;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "bench_toolpath";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

struct PageLoad {
    double seconds = 0.0;
    std::size_t rows = 0;
    std::size_t pieces = 0;
    std::size_t arcPieces = 0;
    qint64 estimate = 0;
};

// As the CNC page loads a file: its lines, the table rows and the parse, the view segments with 0.1 mm arc chords
// and the time estimate of them.
PageLoad loadAsThePageDoes(const std::string& path)
{
    const auto started = std::chrono::steady_clock::now();
    PageLoad result;
    QList<QString> lines;
    if (!GCodeFileReader::readLines(QString::fromStdString(path), lines)) {
        return result;
    }
    GCodeTableModel model;
    GCodeParser parser;
    parser.setTraverseSpeed(GCodeProgramLoader::TraverseSpeed);
    parser.reset(QVector3D(0.0f, 0.0f, 0.0f));
    GCodeProgramLoader::parseLines(lines, model, parser, nullptr, "bench");
    GCodeViewParse view;
    const QList<LineSegment*> pieces = view.getLinesFromParser(&parser, 0, true);
    result.estimate = GCodeProgramLoader::estimatedSeconds(model);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.rows = static_cast<std::size_t>(model.rowCount());
    result.pieces = static_cast<std::size_t>(pieces.size());
    result.arcPieces = static_cast<std::size_t>(
        std::count_if(pieces.begin(), pieces.end(), [](const LineSegment* l) { return l->isArc(); }));
    return result;
}

// A run of this program that only loads the file named here as the page does, prints its memory before and at its
// peak, and ends: a forked copy of a process with a widget application would hang in the painting threads it lost.
// Started by the benchmark below.
constexpr char kPageLoadChildVariable[] = "TK_BENCH_GCODE_PAGE_LOAD";

const bool pageLoadChildRan = [] {
    const QByteArray path = qgetenv(kPageLoadChildVariable);
    if (path.isEmpty()) {
        return false;
    }
    ensureLoaderApplication();
    malloc_trim(0);
    const double before = residentNowMegabytes();
    const PageLoad load = loadAsThePageDoes(path.toStdString());
    std::printf("%f %f %f %zu\n", before, peakResidentMegabytes(), load.seconds, load.pieces);
    std::fflush(stdout);
    _exit(load.pieces > 0 ? 0 : 1);
}();

// The peak memory of a run of this program that loads the file as the page does, what the load added to it, and
// the load's time there.
struct ChildPageLoad {
    ReaderPeak peak;
    double seconds = 0.0;
};

ChildPageLoad childPageLoad(const std::string& path)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kPageLoadChildVariable), QString::fromStdString(path));
    child.setProcessEnvironment(environment);
    child.start(QStringLiteral("/proc/self/exe"), {});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        return {};
    }
    double before = 0.0;
    double total = 0.0;
    ChildPageLoad load;
    if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %lf", &before, &total, &load.seconds) != 3) {
        return {};
    }
    load.peak.totalMB = total;
    load.peak.addedMB = total - before;
    return load;
}

// The shortest of a few loads, each in a process of its own: in one process, a load no larger than one before it
// would find its memory already mapped, and a larger one would not.
double bestFreshLoadSeconds(const std::string& path, int runs)
{
    double best = 0.0;
    for (int k = 0; k < runs; ++k) {
        const double seconds = childPageLoad(path).seconds;
        best = k == 0 ? seconds : std::min(best, seconds);
    }
    return best;
}

constexpr int kPageLines = 1000000;

OurFigures& pageFigures()
{
    static OurFigures figures;
    return figures;
}

void BM_GCodePageLoad(benchmark::State& state)
{
    ensureLoaderApplication();
    const std::string& path = engravingProgram(kPageLines);
    PageLoad load;
    double best = 0.0;
    for (auto _ : state) {
        load = loadAsThePageDoes(path);
        best = best == 0.0 ? load.seconds : std::min(best, load.seconds);
    }
    // For the ratios: the time of a load in a process of its own, where none before it mapped the memory, and
    // its peak.
    state.counters["s_in_this_process"] = best;
    const ChildPageLoad fresh = childPageLoad(path);
    pageFigures().seconds = std::min(fresh.seconds, bestFreshLoadSeconds(path, 2));
    pageFigures().peak = fresh.peak;
    state.counters["s_in_a_fresh_process"] = pageFigures().seconds;
    state.counters["rows"] = static_cast<double>(load.rows);
    state.counters["pieces"] = static_cast<double>(load.pieces);
    state.counters["arc_pieces"] = static_cast<double>(load.arcPieces);
    state.counters["estimate_s"] = static_cast<double>(load.estimate);
    state.counters["peak_MB"] = pageFigures().peak.totalMB;
    state.counters["peak_MB_added_by_load"] = pageFigures().peak.addedMB;
    state.counters["added_bytes_per_piece"] =
        load.pieces > 0 ? pageFigures().peak.addedMB * 1024.0 * 1024.0 / static_cast<double>(load.pieces) : 0.0;
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

// How the load grows with the program: the time of the larger over the time of the half as large (2 is linear).
void BM_GCodePageLoadGrowth(benchmark::State& state)
{
    double half = 0.0;
    double full = 0.0;
    double twice = 0.0;
    for (auto _ : state) {
        half = bestFreshLoadSeconds(engravingProgram(kPageLines / 2), 3);
        full = bestFreshLoadSeconds(engravingProgram(kPageLines), 3);
        twice = bestFreshLoadSeconds(engravingProgram(kPageLines * 2), 3);
    }
    state.counters["s_500k"] = half;
    state.counters["s_1M"] = full;
    state.counters["s_2M"] = twice;
    state.counters["growth_1M_vs_500k"] = full / half;
    state.counters["growth_2M_vs_1M"] = twice / full;
}

// The outside reader on the page's program.
void BM_GCodePageLoadOutside(benchmark::State& state)
{
    runOutsideBeside(state, "page_empty", engravingProgram(kPageLines), pageFigures());
}

} // namespace

BENCHMARK(BM_GCodeReaderParse)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GCodeReaderParseAndSegment)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GCodeReaderOutside)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_GCodePageLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GCodePageLoadOutside)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_GCodePageLoadGrowth)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
