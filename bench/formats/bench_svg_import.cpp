// SVG import of traced artwork (5 MB of curve paths) next to libxml2's parse alone and rsvg-convert drawing it, and
// the same artwork clipped to half its page as drawing programs clip artwork to an artboard; 20,000 paths of lines,
// quadratic and cubic pieces and arcs and half as many opened as the user opens them (File > Open: read and placed
// in the middle of the page) and read alone, next to svgelements parsing them inside Python, time and peak memory.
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
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include "appdirs.h"
#include "bench_growth.h"
#include "bench_jobcost.h"
#include "lc_filefilters.h"
#include "mainwindow.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_filtersvg.h"
#include "rs_graphic.h"
#include "rs_previewactioninterface.h"
#include "widget_bench_main.h"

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

// One drawn outline as clip art holds it: relative lines, quadratic and cubic pieces and elliptic arcs in turn,
// with a hole drawn the same way.
void appendMixedPath(std::string& text, std::mt19937& random)
{
    std::uniform_int_distribution<int> at(0, 20000);
    std::uniform_int_distribution<int> step(-120, 120);
    std::uniform_int_distribution<int> radius(20, 160);
    std::uniform_int_distribution<int> turn(0, 179);
    std::uniform_int_distribution<int> flag(0, 1);
    char piece[96];
    text += "<path d=\"M";
    text += std::to_string(at(random)) + " " + std::to_string(at(random));
    for (int contour = 0; contour < 2; ++contour) {
        int dx = 0;
        int dy = 0;
        for (int i = 0; i < TracePiecesPerContour; ++i) {
            const int x = step(random), y = step(random);
            switch (i % 4) {
            case 0:
                std::snprintf(piece, sizeof piece, " l%d %d", x, y);
                break;
            case 1:
                std::snprintf(piece, sizeof piece, " q%d %d %d %d", step(random), step(random), x, y);
                break;
            case 2: {
                const int x1 = step(random), y1 = step(random), x2 = step(random), y2 = step(random);
                std::snprintf(piece, sizeof piece, " c%d %d %d %d %d %d", x1, y1, x2, y2, x, y);
                break;
            }
            default: {
                const int rx = radius(random), ry = radius(random), rotation = turn(random);
                std::snprintf(piece, sizeof piece, " a%d %d %d %d %d %d %d", rx, ry, rotation, flag(random),
                              flag(random), x, y);
                break;
            }
            }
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

enum class SvgPieces { Traced, Mixed };

// A file of traced blobs (or mixed outlines) under the tracer's usual translate-and-flip group, on a page in
// points, until it has the given size or the given number of paths, whichever comes first; clipped, the group is
// clipped to the left half of the page.
std::string tracedSvg(std::size_t bytes, int paths = INT_MAX, bool clipped = false,
                      SvgPieces pieces = SvgPieces::Traced)
{
    std::mt19937 random(11);
    std::string text = "<?xml version=\"1.0\" standalone=\"no\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000pt\" height=\"2000pt\" "
                       "viewBox=\"0 0 2000 2000\" preserveAspectRatio=\"xMidYMid meet\">\n";
    if (clipped) {
        text += "<clipPath id=\"artboard\"><rect width=\"1000\" height=\"2000\"/></clipPath>\n"
                "<g clip-path=\"url(#artboard)\">\n";
    }
    text += "<g transform=\"translate(0,2000) scale(0.1,-0.1)\" fill=\"#000000\" stroke=\"none\">\n";
    for (int made = 0; text.size() < bytes && made < paths; ++made) {
        if (pieces == SvgPieces::Mixed) {
            appendMixedPath(text, random);
        } else {
            appendTracedPath(text, random);
        }
    }
    text += clipped ? "</g>\n</g>\n</svg>\n" : "</g>\n</svg>\n";
    return text;
}

struct SvgTraceWorkload {
    QTemporaryDir dir;
    std::string path;
    std::string text;

    explicit SvgTraceWorkload(std::size_t bytes, int paths = INT_MAX, bool clipped = false,
                              SvgPieces pieces = SvgPieces::Traced)
        : text(tracedSvg(bytes, paths, clipped, pieces))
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

// The reader alone: the workload's file read into a new drawing each round.
void importTraced(benchmark::State& state, const SvgTraceWorkload& w)
{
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

void BM_SvgImportTraced(benchmark::State& state)
{
    importTraced(state, svgTraceWorkload(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(BM_SvgImportTraced)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

// The 1 MB of traced artwork clipped to the left half of its page: every path is measured against the clip, and
// those across its edge are cut along their outlines.
void BM_SvgImportTracedClipped(benchmark::State& state)
{
    static SvgTraceWorkload w(1u << 20, INT_MAX, true);
    importTraced(state, w);
}
BENCHMARK(BM_SvgImportTracedClipped)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// --- 20,000 paths of lines, quadratic and cubic pieces and arcs next to svgelements ---

const char* const SvgPeerPython = "/usr/bin/python3";
constexpr int SvgFullPaths = 20000;
constexpr int SvgHalfPaths = SvgFullPaths / 2;
// The page the opened picture is placed in the middle of, millimetres.
constexpr double SvgOpenPageWidth = 400.0;
constexpr double SvgOpenPageHeight = 300.0;

SvgTraceWorkload& svgPathsWorkload(int paths)
{
    static std::map<int, std::unique_ptr<SvgTraceWorkload>> workloads;
    std::unique_ptr<SvgTraceWorkload>& w = workloads[paths];
    if (!w) {
        w = std::make_unique<SvgTraceWorkload>(SIZE_MAX, paths, false, SvgPieces::Mixed);
    }
    return *w;
}

// Our best time and largest peak by road and path count, for the ratios and the growth.
struct SvgOurCost {
    double seconds = 0.0;
    double processorSeconds = 0.0;
    double peakMegabytes = 0.0;

    // Keeps the best time and the largest peak of the runs so far.
    void take(double wall, double processor, double peak)
    {
        seconds = seconds == 0.0 ? wall : std::min(seconds, wall);
        processorSeconds = processorSeconds == 0.0 ? processor : std::min(processorSeconds, processor);
        peakMegabytes = std::max(peakMegabytes, peak);
    }
};

enum class SvgRoad { Read, Open };

SvgOurCost& svgOurCost(SvgRoad road, int paths)
{
    static std::map<std::pair<SvgRoad, int>, SvgOurCost> costs;
    return costs[{road, paths}];
}

// Counters of a road's run: its size and cost, and how they grew from half the paths (2 is linear).
void reportSvgCost(benchmark::State& state, const char* road, int paths, const SvgOurCost& cost,
                   const std::string& file)
{
    state.counters["paths"] = paths;
    state.counters["MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["peak_MiB"] = cost.peakMegabytes;
    growth::report(state, std::string(road) + " time", paths, cost.seconds);
    growth::report(state, std::string(road) + " cpu", paths, cost.processorSeconds, "cpu_growth_half_to_full");
    growth::report(state, std::string(road) + " memory", paths, cost.peakMegabytes, "memory_growth_half_to_full");
}

// One measured step: wall and processor seconds, and the memory it takes beyond what the process held before.
template <typename Step> bool measureSvgStep(SvgOurCost& cost, Step step)
{
    const bool measured = jobcost::resetPeak();
    const double before = jobcost::residentMegabytes("VmRSS");
    const auto started = std::chrono::steady_clock::now();
    const double processorStarted = jobcost::processorSeconds();
    if (!step()) {
        return false;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const double processor = jobcost::processorSeconds() - processorStarted;
    cost.take(seconds, processor, measured ? jobcost::residentMegabytes("VmHWM") - before : 0.0);
    return true;
}

// Our reader alone into a fresh drawing, the drawing included in the memory, as the peer's parsed document is.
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
        state.ResumeTiming();
        std::string error;
        const bool read = measureSvgStep(cost, [&] {
            RS_FilterSVG reader;
            const bool ok = reader.fileImport(*g, w.path, RS2::FormatSVG);
            error = reader.lastError();
            return ok;
        });
        if (!read) {
            state.SkipWithError(error.c_str());
            return;
        }
        state.PauseTiming();
        shapes = g->count();
        g.reset();
        state.ResumeTiming();
    }
    svgOurCost(SvgRoad::Read, paths) = cost;
    state.counters["shapes"] = static_cast<double>(shapes);
    reportSvgCost(state, "svg read", paths, cost, w.text);
}
BENCHMARK(BM_SvgImportPaths)->Arg(SvgHalfPaths)->Arg(SvgFullPaths)->Unit(benchmark::kMillisecond)->Iterations(3);

// The main window with one project tab on a page of its own, as the program starts; its data files in a scratch
// folder.
struct SvgOpenWindow {
    QTemporaryDir dir;
    std::unique_ptr<MainWindow> window;

    SvgOpenWindow()
    {
        LC_FileFilters::registerAll();
        QDir(dir.path()).mkpath(QStringLiteral("bin"));
        QDir(dir.path()).mkpath(QStringLiteral("Resources/data/files"));
        AppDirs::setProgramDir(dir.filePath(QStringLiteral("bin")));
        window = std::make_unique<MainWindow>();
        window->onProjectTabAddClicked();
        QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView()->setPageRect(
            RS_RectF{0.0, 0.0, SvgOpenPageWidth, SvgOpenPageHeight});
    }
    ~SvgOpenWindow()
    {
        window.reset();
        AppDirs::setProgramDir(QString());
    }

    RS_Graphic* drawing() const { return QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument(); }

    // The drawing empty again, its undo history and the tools' hold on its entities gone.
    void empty() const
    {
        QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView()->killAllActions();
        RS_PreviewActionInterface::selectedEntities().clear();
        drawing()->clear();
    }
};

// File > Open of the file into the current project, as the user's command runs it: read, then placed in the
// middle of the page; the memory is what the drawing and the undo history hold with everything it took.
void BM_SvgOpenPaths(benchmark::State& state)
{
    const int paths = static_cast<int>(state.range(0));
    SvgTraceWorkload& w = svgPathsWorkload(paths);
    SvgOpenWindow open;
    const QString file = QString::fromStdString(w.path);
    SvgOurCost cost;
    for (auto _ : state) {
        state.PauseTiming();
        open.empty();
        state.ResumeTiming();
        if (!measureSvgStep(cost, [&] { return open.window->loadFile(file); })) {
            state.SkipWithError("the SVG file was not opened");
            return;
        }
        state.PauseTiming();
        if (open.drawing()->count() != 1) {
            state.SkipWithError("the SVG file was not placed as one picture");
            return;
        }
        state.ResumeTiming();
    }
    open.empty();
    svgOurCost(SvgRoad::Open, paths) = cost;
    reportSvgCost(state, "svg open", paths, cost, w.text);
}
BENCHMARK(BM_SvgOpenPaths)->Arg(SvgHalfPaths)->Arg(SvgFullPaths)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    SvgOurCost theirs;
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
        theirs.take(seconds, figures.at(1).toDouble(), figures.at(2).toDouble());
    }
    state.counters["peak_MiB"] = theirs.peakMegabytes;
    if (theirs.seconds <= 0.0 || theirs.processorSeconds <= 0.0 || theirs.peakMegabytes <= 0.0) {
        return;
    }
    // Best against best: the machine's noise moves both the same way. Processor time is moved less than the wall
    // clock by other programs on the machine. The open is what the user waits for; the read is its first part.
    const struct {
        SvgRoad road;
        const char* prefix;
    } roads[] = {{SvgRoad::Open, ""}, {SvgRoad::Read, "read_"}};
    for (const auto& road : roads) {
        const SvgOurCost& ours = svgOurCost(road.road, SvgFullPaths);
        if (ours.seconds <= 0.0 || ours.peakMegabytes <= 0.0) {
            continue;
        }
        const std::string prefix = road.prefix;
        state.counters[prefix + "time_ours_vs_theirs"] = ours.seconds / theirs.seconds;
        state.counters[prefix + "cpu_ours_vs_theirs"] = ours.processorSeconds / theirs.processorSeconds;
        state.counters[prefix + "memory_ours_vs_theirs"] = ours.peakMegabytes / theirs.peakMegabytes;
    }
}
BENCHMARK(BM_SvgElementsParse)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
