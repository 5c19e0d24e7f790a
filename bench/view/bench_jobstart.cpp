// The job start of a 300 x 200 mm raster (a 6 Mpx photo at 10 pixels per mm) as the main window runs it: the
// drawing copied on the GUI thread and handed to the export worker (the time the window stands still, the
// figure that must stay under 100 ms), beside the writing that the worker then does (what the window once
// stood still for).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_photo.h"
#include "lc_gcodejob.h"
#include "qc_exportrunner.h"

namespace {

using photobench::photoDrawingOf;
using photobench::rasterScratchPath;

using BenchClock = std::chrono::steady_clock;

double secondsSince(BenchClock::time_point start)
{
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

void BM_RasterJobStartOnGuiThread(benchmark::State& state)
{
    RS_Graphic& drawing = photoDrawingOf(300);
    const std::string path = rasterScratchPath("jobstart") + ".nc";
    QC_ExportRunner runner;
    double longestGui = 0.0;
    double worker = 0.0;
    std::atomic<long> progressCalls{0};
    for (auto _ : state) {
        std::atomic<bool> saved{false};
        const BenchClock::time_point start = BenchClock::now();
        const bool started = runner.start([&] {
            auto job = std::make_shared<LC_GCodeJob>(drawing);
            return QC_ExportRunner::Writer([job, &path, &saved, &progressCalls] {
                saved = job->save(path, [&progressCalls](double) { ++progressCalls; }).saved;
            });
        });
        const double gui = secondsSince(start);
        runner.wait();
        worker = secondsSince(start) - gui;
        if (!started || !saved) {
            state.SkipWithError("job not written");
            break;
        }
        longestGui = std::max(longestGui, gui);
        state.SetIterationTime(gui);
    }
    std::filesystem::remove(path);
    state.counters["gui_ms_max"] = longestGui * 1e3;
    state.counters["worker_s"] = worker;
    state.counters["progress_calls"] = static_cast<double>(progressCalls.load())
        / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
// Each iteration writes the whole 6 Mpx job on the worker: a few are enough.
BENCHMARK(BM_RasterJobStartOnGuiThread)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
