// The job start of a 300 x 200 mm raster (a 6 Mpx photo at 10 pixels per mm) as the main window runs it: the job
// (its copy of the drawing and settings) made on the GUI thread and its writing handed to a worker thread, as the
// export runner does. The GUI thread's share is the time the window stands still, the figure that must stay
// under 100 ms; the worker's share is what the window once stood still for. Both together are set beside a plain
// write of the job's bytes, with the peak memory beyond the drawing and the growth from a photo of half the area.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench_jobcost.h"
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

// The whole job start (the job made here, written on a worker) in processor time beside a plain write of its
// bytes, its peak memory beyond the drawing, and its growth from a photo of half the area (2 when linear). The
// argument is the photo's width in mm.
void BM_RasterJobStartVersusPlainWrite(benchmark::State& state)
{
    static std::map<long, double> quickest;
    RS_Graphic& drawing = photoDrawingOf(static_cast<int>(state.range(0)));
    jobcost::measureJob(state, rasterScratchPath("jobstart_whole") + ".nc", [&drawing](const std::string& path) {
        auto job = std::make_shared<LC_GCodeJob>(drawing);
        bool saved = false;
        std::thread writer([job, &path, &saved] { saved = job->save(path).saved; });
        writer.join();
        return saved;
    });
    const auto cpu = state.counters.find("job_cpu_ms");
    if (cpu == state.counters.end()) {
        return;
    }
    quickest[state.range(0)] = cpu->second;
    // Half the area: the width over the square root of two.
    for (const auto& [width, ms] : quickest) {
        if (width != state.range(0) && std::abs(width * 1.41421356 - state.range(0)) < 2.0) {
            state.counters["growth_half_to_full"] = cpu->second / ms;
        }
    }
}
// Half the area first: the full photo reports its growth from it.
BENCHMARK(BM_RasterJobStartVersusPlainWrite)->Arg(212)->Arg(300)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace
