// Raster G-code of a dithered photo (300 x 200 mm at 10 pixels/mm, 6 Mpx): time, peak memory and scaling,
// beside the dither alone and a plain write of the same bytes as references.
#include "bench_jobcost.h"
#include "bench_photo.h"
#include "lc_gcodejob.h"
#include "lc_imagetransform.h"
#include "lc_rivivizegcode.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QString>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using photobench::kResolution;
using photobench::photoDrawingOf;
using photobench::photoPicture;
using photobench::rasterScratchPath;

// Generation and file of the raster job on the drawing itself.
void BM_RasterJob(benchmark::State& state)
{
    const int widthMm = static_cast<int>(state.range(0));
    RS_Graphic& g = photoDrawingOf(widthMm);
    const std::string path = rasterScratchPath("job") + ".nc";
    std::size_t lines = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        LC_RivivIzeGCode writer;
        writer.generate(&g);
        lines = writer.lineCount();
        if (!writer.savedFile(path)) {
            state.SkipWithError("job file not written");
            break;
        }
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    const double pixels = widthMm * kResolution * (widthMm * 2 / 3) * kResolution;
    state.SetComplexityN(static_cast<int64_t>(lines));
    state.counters["Mpx"] = pixels / 1e6;
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
}

// The whole export as the job start runs it (snapshot of the drawing, generation, file), with peak memory.
void BM_RasterJobExport(benchmark::State& state)
{
    const int widthMm = static_cast<int>(state.range(0));
    RS_Graphic& g = photoDrawingOf(widthMm);
    const std::string path = rasterScratchPath("export") + ".nc";
    double before = 0.0;
    double peak = 0.0;
    for (auto _ : state) {
        const bool measured = jobcost::resetPeak();
        before = jobcost::residentMegabytes("VmRSS");
        if (!LC_GCodeJob::exportFile(g, path).saved) {
            state.SkipWithError("job file not written");
            break;
        }
        peak = measured ? jobcost::residentMegabytes("VmHWM") : -1.0;
    }
    std::filesystem::remove(path);
    // The process already holds the drawings and pictures of the other runs; the export adds the rest.
    state.counters["rss_MB_before"] = before;
    state.counters["peak_MB_during_export"] = peak;
    state.counters["peak_MB_added_by_export"] = peak - before;
}

// The cost of a job line: the whole raster job straight into its file, beside a plain write of its bytes, with
// its peak memory beyond the drawing.
void BM_RasterJobLine(benchmark::State& state)
{
    RS_Graphic& g = photoDrawingOf(static_cast<int>(state.range(0)));
    jobcost::measureJob(state, rasterScratchPath("line") + ".nc", [&g](const std::string& path) {
        LC_RivivIzeGCode writer;
        return writer.saveJob(&g, path);
    });
}

// Reference: grey conversion and Floyd-Steinberg dither of the same raster, which every raster job pays.
void BM_RasterReferenceDither(benchmark::State& state)
{
    const int widthMm = static_cast<int>(state.range(0));
    const int w = static_cast<int>(widthMm * kResolution);
    const int h = w * 2 / 3;
    const QImage original = photoPicture(w, h);
    std::vector<int> pixels(static_cast<std::size_t>(w) * h);
    for (auto _ : state) {
        std::memcpy(pixels.data(), original.constBits(), pixels.size() * sizeof(int));
        LC_ImageTransform::grayScale(pixels.data(), w, h, 1, 1, 1, 0, 1, false, RS2::FormulaMode(0));
        LC_ImageTransform::ditherImage(pixels.data(), w, h, RS2::DitherFloydSteinberg);
        benchmark::DoNotOptimize(pixels.data());
    }
}

// Reference: writing a job file of the same size, line by line, with nothing to compute.
void BM_RasterReferenceWrite(benchmark::State& state)
{
    const int widthMm = static_cast<int>(state.range(0));
    RS_Graphic& g = photoDrawingOf(widthMm);
    LC_RivivIzeGCode writer;
    writer.generate(&g);
    std::vector<std::string> text;
    text.reserve(writer.lineCount());
    for (const LC_GrblCommand& c : writer.commands()) {
        text.push_back(c.toString());
    }
    const std::string path = rasterScratchPath("plain") + ".nc";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : text) {
            out << line << '\n';
        }
    }
    std::filesystem::remove(path);
}

} // namespace

BENCHMARK(BM_RasterJob)
    ->Arg(75)
    ->Arg(150)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RasterJobExport)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_RasterJobLine)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_RasterReferenceDither)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_RasterReferenceWrite)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
