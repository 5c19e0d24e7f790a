// G-code job export of many line segments on three cut layers: output rate, scaling and peak memory.
#include "bench_growth.h"
#include "bench_jobcost.h"
#include "lc_drawingsnapshot.h"
#include "lc_gcodejob.h"
#include "lc_rivivizegcode.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// Segments scattered over a 300 x 200 mm bed, round-robin on three layers of different speed and power.
std::unique_ptr<RS_Graphic> makeDrawing(int segments)
{
    auto g = std::make_unique<RS_Graphic>(nullptr);
    RS_EngraveConfig* layers[3];
    for (int k = 0; k < 3; ++k) {
        layers[k] = new RS_EngraveConfig(2 + 2 * k);
        layers[k]->name = "C0" + std::to_string(k + 1);
        layers[k]->speed = 1200 + 1800 * k;
        layers[k]->maxPower = 30 + 20 * k;
        g->getEngraveLayerList()->add(layers[k]);
    }
    for (int i = 0; i < segments; ++i) {
        const double x = std::fmod(i * 0.7311, 290.0);
        const double y = std::fmod(i * 0.0137, 190.0);
        auto* line =
            new RS_Line(g.get(), RS_Vector(x, y), RS_Vector(x + 3.3 + std::sin(i) * 2.0, y + std::cos(i) * 4.0));
        line->setEngraveConfig(layers[i % 3]);
        g->addEntity(line);
    }
    return g;
}

std::string jobPath(const char* name)
{
    return (std::filesystem::temp_directory_path()
            / ("tk_bench_" + std::string(name) + "_" + std::to_string(getpid()) + ".nc"))
        .string();
}

// Peak resident memory (MB) of a child process that builds the drawing and, if asked, exports the job:
// measured apart from this process, whose other benchmarks hold large pictures.
double childPeakMegabytes(int segments, bool exportJob)
{
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        auto g = makeDrawing(segments);
        if (exportJob) {
            const std::string path = jobPath("child");
            const bool ok = LC_GCodeJob::exportFile(*g, path).saved;
            std::filesystem::remove(path);
            _exit(ok ? 0 : 1);
        }
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return -1.0;
    }
    return usage.ru_maxrss / 1024.0;
}

RS_Graphic& drawingOf(int segments)
{
    static std::map<int, std::unique_ptr<RS_Graphic>> drawings;
    auto& g = drawings[segments];
    if (!g) {
        g = makeDrawing(segments);
    }
    return *g;
}

// The whole export: snapshot of the drawing, job generation and the file.
void BM_GCodeJobExport(benchmark::State& state)
{
    const int segments = static_cast<int>(state.range(0));
    RS_Graphic& g = drawingOf(segments);
    const std::string path = jobPath("export");
    std::uintmax_t bytes = 0;
    std::size_t lines = 0;
    for (auto _ : state) {
        const LC_GCodeJob::Result r = LC_GCodeJob::exportFile(g, path);
        if (!r.saved) {
            state.SkipWithError(r.error.c_str());
            break;
        }
        lines = r.lineCount;
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.SetComplexityN(segments);
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["file_MB"] = bytes / 1e6;
    if (segments == 100000) {
        const double drawing = childPeakMegabytes(segments, false);
        const double job = childPeakMegabytes(segments, true);
        state.counters["peak_MB_drawing"] = drawing;
        state.counters["peak_MB_with_export"] = job;
    }
}

// Generation and file writing only, on the drawing itself (as a caller that blocks edits would do).
void BM_GCodeJobWriterOnly(benchmark::State& state)
{
    const int segments = static_cast<int>(state.range(0));
    RS_Graphic& g = drawingOf(segments);
    const std::string path = jobPath("writer");
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        LC_RivivIzeGCode writer;
        writer.generate(&g);
        if (!writer.savedFile(path)) {
            state.SkipWithError("job file not written");
            break;
        }
        bytes = std::filesystem::file_size(path);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    state.SetComplexityN(segments);
}

// The cost of a job line: the writer straight into its file, beside a plain write of its bytes, with its peak
// memory beyond the drawing.
void BM_VectorJobLine(benchmark::State& state)
{
    RS_Graphic& g = drawingOf(static_cast<int>(state.range(0)));
    jobcost::measureJob(state, jobPath("line"), [&g](const std::string& path) {
        LC_RivivIzeGCode writer;
        return writer.saveJob(&g, path);
    });
}

// The job start's and Save G-code's whole path (the job's copy of the drawing, then the writer into the file)
// beside a plain write of the bytes, with its peak memory beyond the drawing, and its growth from half the
// segments (2 when it grows linearly).
void BM_VectorJobWholePath(benchmark::State& state)
{
    RS_Graphic& g = drawingOf(static_cast<int>(state.range(0)));
    jobcost::measureJob(state, jobPath("whole"),
                        [&g](const std::string& path) { return LC_GCodeJob::exportFile(g, path).saved; });
    const auto cpu = state.counters.find("job_cpu_ms");
    if (cpu == state.counters.end()) {
        return;
    }
    growth::report(state, "vector job", state.range(0), cpu->second);
}

// The job's copy of the drawing alone: what the window stands still for at the job start, in time on the wall
// (the copy may share its work among threads) and in processor time, from memory given back to the system.
void BM_VectorJobCopy(benchmark::State& state)
{
    RS_Graphic& g = drawingOf(static_cast<int>(state.range(0)));
    double cpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        jobcost::resetPeak();
        const double start = jobcost::processorSeconds();
        state.ResumeTiming();
        auto snapshot = std::make_unique<LC_DrawingSnapshot>(g);
        state.PauseTiming();
        cpu += jobcost::processorSeconds() - start;
        snapshot.reset();
        state.ResumeTiming();
    }
    state.counters["copy_cpu_ms"] =
        cpu * 1e3 / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

} // namespace

BENCHMARK(BM_GCodeJobExport)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
BENCHMARK(BM_GCodeJobWriterOnly)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Complexity(benchmark::oN);
// After the others: its drawing stays in this process, which the forked measures above would count.
BENCHMARK(BM_VectorJobLine)->Arg(300000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_VectorJobCopy)->Arg(300000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
// Half the segments first: the full size reports its growth from them.
BENCHMARK(BM_VectorJobWholePath)->Arg(150000)->Arg(300000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
