// SVG import of traced artwork (5 MB of curve paths) next to libxml2's parse alone and rsvg-convert drawing it;
// 20,000 traced paths and half as many next to svgelements parsing them inside Python, time and peak memory.
#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include "bench_jobcost.h"
#include "rs_filtersvg.h"
#include "rs_graphic.h"

namespace {

// Closed contours of this many curve pieces, each with a hole, as a bitmap tracer writes them.
constexpr int TracePiecesPerContour = 24;

// One traced blob: relative cubic pieces with a hole, as a bitmap tracer writes them.
void appendTracedPath(std::string& text, std::mt19937& random)
{
    std::uniform_int_distribution<int> at(0, 20000);
    std::uniform_int_distribution<int> step(-120, 120);
    char piece[96];
    text += "<path d=\"M";
    text += std::to_string(at(random)) + " " + std::to_string(at(random));
    for (int contour = 0; contour < 2; ++contour) {
        int dx = 0;
        int dy = 0;
        for (int i = 0; i < TracePiecesPerContour; ++i) {
            const int x1 = step(random), y1 = step(random), x2 = step(random), y2 = step(random);
            const int x = step(random), y = step(random);
            std::snprintf(piece, sizeof piece, " c%d %d %d %d %d %d", x1, y1, x2, y2, x, y);
            text += piece;
            dx += x;
            dy += y;
        }
        std::snprintf(piece, sizeof piece, " l%d %d z", -dx, -dy);
        text += piece;
        if (contour == 0) {
            text += " m40 40";
        }
    }
    text += "\"/>\n";
}

// A file of traced blobs under the tracer's usual translate-and-flip group, on a page in points, until it has
// the given size or the given number of paths, whichever comes first.
std::string tracedSvg(std::size_t bytes, int paths = INT_MAX)
{
    std::mt19937 random(11);
    std::string text = "<?xml version=\"1.0\" standalone=\"no\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000pt\" height=\"2000pt\" "
                       "viewBox=\"0 0 2000 2000\" preserveAspectRatio=\"xMidYMid meet\">\n"
                       "<g transform=\"translate(0,2000) scale(0.1,-0.1)\" fill=\"#000000\" stroke=\"none\">\n";
    for (int made = 0; text.size() < bytes && made < paths; ++made) {
        appendTracedPath(text, random);
    }
    text += "</g>\n</svg>\n";
    return text;
}

struct SvgTraceWorkload {
    QTemporaryDir dir;
    std::string path;
    std::string text;

    explicit SvgTraceWorkload(std::size_t bytes, int paths = INT_MAX) : text(tracedSvg(bytes, paths))
    {
        path = dir.filePath(QStringLiteral("traced.svg")).toStdString();
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
};

SvgTraceWorkload& svgTraceWorkload(std::size_t megabytes)
{
    static SvgTraceWorkload one(1u << 20);
    static SvgTraceWorkload five(5u << 20);
    return megabytes == 1 ? one : five;
}

void BM_SvgImportTraced(benchmark::State& state)
{
    SvgTraceWorkload& w = svgTraceWorkload(static_cast<std::size_t>(state.range(0)));
    std::size_t shapes = 0;
    for (auto _ : state) {
        RS_Graphic g;
        g.newDoc();
        RS_FilterSVG reader;
        if (!reader.fileImport(g, w.path, RS2::FormatSVG)) {
            state.SkipWithError(reader.lastError().c_str());
            return;
        }
        shapes = g.count();
        state.PauseTiming();
        g.clear();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(w.text.size()) / 1e6;
    state.counters["shapes"] = static_cast<double>(shapes);
}
BENCHMARK(BM_SvgImportTraced)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

// The XML parse alone: the floor under the import.
void BM_SvgXmlParseOnly(benchmark::State& state)
{
    SvgTraceWorkload& w = svgTraceWorkload(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        xmlDoc* doc = xmlReadMemory(w.text.data(), static_cast<int>(w.text.size()), nullptr, nullptr, XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        xmlFreeDoc(doc);
    }
}
BENCHMARK(BM_SvgXmlParseOnly)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

// rsvg-convert reading and drawing the same file in one run of the program (wall time, start-up included).
void BM_RsvgConvertTraced(benchmark::State& state)
{
    const QString rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty()) {
        state.SkipWithError("rsvg-convert (Debian librsvg2-bin) is not installed");
        return;
    }
    SvgTraceWorkload& w = svgTraceWorkload(static_cast<std::size_t>(state.range(0)));
    const QString png = w.dir.filePath(QStringLiteral("traced.png"));
    for (auto _ : state) {
        QProcess run;
        run.start(rsvg, {QStringLiteral("-o"), png, QString::fromStdString(w.path)});
        if (!run.waitForFinished(-1) || run.exitCode() != 0) {
            state.SkipWithError("rsvg-convert failed");
            return;
        }
    }
}
BENCHMARK(BM_RsvgConvertTraced)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// --- 20,000 traced paths next to svgelements ---

const char* const SvgPeerPython = "/usr/bin/python3";
constexpr int SvgFullPaths = 20000;
constexpr int SvgHalfPaths = SvgFullPaths / 2;

SvgTraceWorkload& svgPathsWorkload(int paths)
{
    static std::map<int, std::unique_ptr<SvgTraceWorkload>> workloads;
    std::unique_ptr<SvgTraceWorkload>& w = workloads[paths];
    if (!w) {
        w = std::make_unique<SvgTraceWorkload>(SIZE_MAX, paths);
    }
    return *w;
}

// Our best time and largest peak by path count, for the ratios and the growth.
struct SvgOurCost {
    double seconds = 0.0;
    double processorSeconds = 0.0;
    double peakMegabytes = 0.0;
};

SvgOurCost& svgOurCost(int paths)
{
    static std::map<int, SvgOurCost> costs;
    return costs[paths];
}

// Our import into a fresh drawing, and the memory it takes beyond what the process held before (the drawing
// included, as the peer's parsed document is).
void BM_SvgImportPaths(benchmark::State& state)
{
    const int paths = static_cast<int>(state.range(0));
    SvgTraceWorkload& w = svgPathsWorkload(paths);
    std::size_t shapes = 0;
    SvgOurCost cost;
    for (auto _ : state) {
        state.PauseTiming();
        auto g = std::make_unique<RS_Graphic>();
        g->newDoc();
        const bool measured = jobcost::resetPeak();
        const double before = jobcost::residentMegabytes("VmRSS");
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        const double processorStarted = jobcost::processorSeconds();
        RS_FilterSVG reader;
        if (!reader.fileImport(*g, w.path, RS2::FormatSVG)) {
            state.SkipWithError(reader.lastError().c_str());
            return;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const double processor = jobcost::processorSeconds() - processorStarted;
        state.PauseTiming();
        shapes = g->count();
        cost.seconds = cost.seconds == 0.0 ? seconds : std::min(cost.seconds, seconds);
        cost.processorSeconds = cost.processorSeconds == 0.0 ? processor : std::min(cost.processorSeconds, processor);
        if (measured) {
            cost.peakMegabytes = std::max(cost.peakMegabytes, jobcost::residentMegabytes("VmHWM") - before);
        }
        g.reset();
        state.ResumeTiming();
    }
    svgOurCost(paths) = cost;
    state.counters["paths"] = paths;
    state.counters["shapes"] = static_cast<double>(shapes);
    state.counters["MB"] = static_cast<double>(w.text.size()) / 1e6;
    state.counters["peak_MiB"] = cost.peakMegabytes;
    // Twice the paths should take twice the time and memory.
    const SvgOurCost& half = svgOurCost(paths / 2);
    if (paths == SvgFullPaths && half.seconds > 0.0 && half.peakMegabytes > 0.0) {
        state.counters["growth_half_to_full"] = cost.seconds / half.seconds;
        state.counters["cpu_growth_half_to_full"] = cost.processorSeconds / half.processorSeconds;
        state.counters["memory_growth_half_to_full"] = cost.peakMegabytes / half.peakMegabytes;
    }
}
BENCHMARK(BM_SvgImportPaths)->Arg(SvgHalfPaths)->Arg(SvgFullPaths)->Unit(benchmark::kMillisecond)->Iterations(3);

// svgelements parsing the full file, timed inside Python (interpreter start-up left out) on the wall clock and in
// processor time, with the peak memory the parse adds to the interpreter measured the same way as ours.
void BM_SvgElementsParse(benchmark::State& state)
{
    SvgTraceWorkload& w = svgPathsWorkload(SvgFullPaths);
    const char* const script = "import sys, time\n"
                               "from svgelements import SVG\n"
                               "def field(name):\n"
                               "    for line in open('/proc/self/status'):\n"
                               "        if line.startswith(name):\n"
                               "            return int(line.split()[1]) / 1024.0\n"
                               "open('/proc/self/clear_refs', 'w').write('5')\n"
                               "before = field('VmRSS')\n"
                               "t = time.perf_counter()\n"
                               "c = time.process_time()\n"
                               "svg = SVG.parse(sys.argv[1])\n"
                               "print(time.perf_counter() - t, time.process_time() - c, field('VmHWM') - before)\n";
    double best = 0.0;
    double bestProcessor = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        QProcess parse;
        parse.start(SvgPeerPython, {QStringLiteral("-c"), QString::fromLatin1(script), QString::fromStdString(w.path)});
        if (!parse.waitForFinished(-1) || parse.exitCode() != 0) {
            state.SkipWithError("svgelements could not parse the file (Debian's python3-svgelements)");
            return;
        }
        const QList<QByteArray> figures = parse.readAllStandardOutput().trimmed().split(' ');
        if (figures.size() != 3) {
            state.SkipWithError("svgelements printed no figures");
            return;
        }
        const double seconds = figures.at(0).toDouble();
        state.SetIterationTime(seconds);
        best = best == 0.0 ? seconds : std::min(best, seconds);
        const double processor = figures.at(1).toDouble();
        bestProcessor = bestProcessor == 0.0 ? processor : std::min(bestProcessor, processor);
        peak = std::max(peak, figures.at(2).toDouble());
    }
    state.counters["peak_MiB"] = peak;
    // Best against best: the machine's noise moves both the same way.
    const SvgOurCost& ours = svgOurCost(SvgFullPaths);
    if (ours.seconds > 0.0 && best > 0.0 && bestProcessor > 0.0 && peak > 0.0) {
        state.counters["time_ours_vs_theirs"] = ours.seconds / best;
        // Processor time, which other programs on the machine move less than the wall clock.
        state.counters["cpu_ours_vs_theirs"] = ours.processorSeconds / bestProcessor;
        state.counters["memory_ours_vs_theirs"] = ours.peakMegabytes / peak;
    }
}
BENCHMARK(BM_SvgElementsParse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
