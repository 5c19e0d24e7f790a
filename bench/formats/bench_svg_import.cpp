// SVG import of traced artwork (5 MB of curve paths) next to libxml2's parse alone and rsvg-convert drawing it.
#include <cstdio>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <libxml/parser.h>

#include "rs_filtersvg.h"
#include "rs_graphic.h"

namespace {

// Closed contours of this many curve pieces, each with a hole, as a bitmap tracer writes them.
constexpr int TracePiecesPerContour = 24;

// A file of traced blobs of about the given size: relative cubic pieces under the tracer's usual
// translate-and-flip group, on a page in points.
std::string tracedSvg(std::size_t bytes)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> at(0, 20000);
    std::uniform_int_distribution<int> step(-120, 120);
    std::string text = "<?xml version=\"1.0\" standalone=\"no\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"2000pt\" height=\"2000pt\" "
                       "viewBox=\"0 0 2000 2000\" preserveAspectRatio=\"xMidYMid meet\">\n"
                       "<g transform=\"translate(0,2000) scale(0.1,-0.1)\" fill=\"#000000\" stroke=\"none\">\n";
    char piece[96];
    while (text.size() < bytes) {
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
    text += "</g>\n</svg>\n";
    return text;
}

struct SvgTraceWorkload {
    QTemporaryDir dir;
    std::string path;
    std::string text;

    explicit SvgTraceWorkload(std::size_t bytes) : text(tracedSvg(bytes))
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

} // namespace
