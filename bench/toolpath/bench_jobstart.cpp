// The job start of a 300 x 200 mm raster (a 6 Mpx photo at 10 pixels per mm) as the main window runs it: the job
// (its copy of the drawing and settings) made on the GUI thread and its writing handed to a worker thread, as the
// export runner does. The GUI thread's share is the time the window stands still, the figure that must stay
// under 100 ms; the worker's share is what the window once stood still for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench_photo.h"
#include "lc_gcodejob.h"

namespace {

using photobench::photoDrawingOf;
using photobench::rasterScratchPath;

using StartClock = std::chrono::steady_clock;

double secondsSince(StartClock::time_point start)
{
    return std::chrono::duration<double>(StartClock::now() - start).count();
}

void BM_RasterJobStartGuiShare(benchmark::State& state)
{
    RS_Graphic& drawing = photoDrawingOf(300);
    const std::string path = rasterScratchPath("jobstart") + ".nc";
    double longestGui = 0.0;
    double worker = 0.0;
    long progressCalls = 0;
    for (auto _ : state) {
        bool saved = false;
        const StartClock::time_point start = StartClock::now();
        auto job = std::make_shared<LC_GCodeJob>(drawing);
        std::thread writer([job, &path, &saved, &progressCalls] {
            saved = job->save(path, [&progressCalls](double) { ++progressCalls; }).saved;
        });
        const double gui = secondsSince(start);
        writer.join();
        worker = secondsSince(start) - gui;
        if (!saved) {
            state.SkipWithError("job not written");
            break;
        }
        longestGui = std::max(longestGui, gui);
        state.SetIterationTime(gui);
    }
    std::filesystem::remove(path);
    state.counters["gui_ms_max"] = longestGui * 1e3;
    state.counters["worker_s"] = worker;
    state.counters["progress_calls"] = static_cast<double>(progressCalls)
        / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
// Each iteration writes the whole 6 Mpx job on the worker: a few are enough.
BENCHMARK(BM_RasterJobStartGuiShare)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
