// The vendor controller job and the job preview of the 300 x 200 mm photo at 10 pixels/mm: time and peak memory;
// and the preview's arrays for ten million points.
#include "bench_jobcost.h"
#include "bench_photo.h"
#include "lc_rivivizeposition.h"
#include "lc_rivivizeveltra.h"
#include "lc_veltrajob.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs job once per iteration; reports the least processor time and the peak memory beyond what the process
// held before (the drawing and the pictures of other runs).
template <class Job> void measureOnce(benchmark::State& state, Job job)
{
    double seconds = 1e300;
    double added = -1.0;
    for (auto _ : state) {
        const bool measured = jobcost::resetPeak();
        const double before = jobcost::residentMegabytes("VmRSS");
        const double start = jobcost::processorSeconds();
        if (!job()) {
            state.SkipWithError("the job failed");
            return;
        }
        seconds = std::min(seconds, jobcost::processorSeconds() - start);
        added = measured ? jobcost::residentMegabytes("VmHWM") - before : -1.0;
    }
    state.counters["job_cpu_ms"] = seconds * 1e3;
    state.counters["peak_MB_beyond_drawing"] = added;
}

// The vendor job of the photo into a job file through the link library.
void BM_VeltraPhotoJob(benchmark::State& state)
{
    RS_Graphic& g = photobench::photoDrawingOf(static_cast<int>(state.range(0)));
    const std::string path = photobench::rasterScratchPath("veltra") + ".vt";
    std::size_t calls = 0;
    measureOnce(state, [&] {
        LC_RivivIzeVeltra writer;
        writer.setFileName(path);
        const bool written = writer.generate(&g);
        calls = writer.callCount();
        return written;
    });
    state.counters["calls"] = static_cast<double>(calls);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
    std::filesystem::remove(path);
}

// The same job as the job start makes it: a snapshot of the drawing first.
void BM_VeltraPhotoJobExport(benchmark::State& state)
{
    RS_Graphic& g = photobench::photoDrawingOf(static_cast<int>(state.range(0)));
    const std::string path = photobench::rasterScratchPath("veltraexport") + ".vt";
    measureOnce(state, [&] { return LC_VeltraJob::exportFile(g, path).written; });
    std::filesystem::remove(path);
}

// The preview of the photo: points, colours and time, handed to the caller's arrays.
void BM_PreviewPhoto(benchmark::State& state)
{
    RS_Graphic& g = photobench::photoDrawingOf(static_cast<int>(state.range(0)));
    std::size_t points = 0;
    measureOnce(state, [&] {
        LC_RivivIzePosition writer;
        writer.generate(&g);
        std::vector<float> xyz;
        std::vector<float> rgb;
        writer.savedPosition(&xyz, &rgb);
        points = xyz.size() / 3;
        benchmark::DoNotOptimize(xyz.data());
        return points > 0;
    });
    state.counters["points"] = static_cast<double>(points);
    state.counters["arrays_MB"] = static_cast<double>(points) * 6 * sizeof(float) / (1024.0 * 1024.0);
}

// A picture of alternating black and white pixels, left undithered: every pixel is a run of its own, two points.
RS_Graphic& checkerDrawing(int width, int height)
{
    static std::unique_ptr<RS_Graphic> g;
    static photobench::PictureFiles files;
    if (!g) {
        QImage picture(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<unsigned int*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x) {
                line[x] = (x + y) % 2 == 0 ? 0xFF000000u : 0xFFFFFFFFu;
            }
        }
        std::string& path = files.paths[width];
        path = photobench::rasterScratchPath("checker") + ".bmp";
        picture.save(QString::fromStdString(path));
        g = std::make_unique<RS_Graphic>(nullptr);
        auto* layer = new RS_EngraveConfig(photobench::kImageLayer);
        layer->mode = RS2::EngraveImage;
        layer->resolution = photobench::kResolution;
        layer->imageMode = RS2::DitherNone;
        g->getEngraveLayerList()->add(layer);
        auto* image = new RS_Image(
            g.get(),
            RS_ImageData(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1), path, 50, 50, 0));
        image->update();
        image->scale(RS_Vector(0, 0), RS_Vector(1.0 / photobench::kResolution, 1.0 / photobench::kResolution));
        image->setEngraveConfig(layer);
        g->addEntity(image);
    }
    return *g;
}

// Ten million preview points (a 2500 x 2000 pixel picture of single-pixel runs): generation and hand-over, with
// the arrays' own size beside the peak memory the run added.
void BM_PreviewTenMillionPoints(benchmark::State& state)
{
    RS_Graphic& g = checkerDrawing(2500, 2000);
    std::size_t points = 0;
    double handOverMs = 0.0;
    measureOnce(state, [&] {
        LC_RivivIzePosition writer;
        writer.generate(&g);
        std::vector<float> xyz;
        std::vector<float> rgb;
        const double start = jobcost::processorSeconds();
        writer.savedPosition(&xyz, &rgb);
        handOverMs = (jobcost::processorSeconds() - start) * 1e3;
        points = xyz.size() / 3;
        benchmark::DoNotOptimize(xyz.data());
        return points >= 10000000;
    });
    state.counters["points"] = static_cast<double>(points);
    state.counters["arrays_MB"] = static_cast<double>(points) * 6 * sizeof(float) / (1024.0 * 1024.0);
    state.counters["hand_over_cpu_ms"] = handOverMs;
}

} // namespace

BENCHMARK(BM_VeltraPhotoJob)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_VeltraPhotoJobExport)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PreviewPhoto)->Arg(300)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_PreviewTenMillionPoints)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
