// Speed of writing job records: moves and lines into a job file, as the job writer emits them.
#include "veltralink.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

std::string jobPath() { return "/tmp/veltralink-bench-" + std::to_string(::getpid()) + ".vt"; }

// A scan-line job: short relative cutting moves with a travel move per line.
void BM_ScanLineJobFile(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string path = jobPath();
    VT_SetQuitProcess(0);
    for (auto _ : state) {
        VT_StrtWFile(path.c_str());
        VT_wStrtProcess();
        for (int line = 0; line < lines; ++line) {
            const double y = line * 0.1;
            VT_wMoveTo(0, y);
            for (int step = 1; step <= 100; ++step) {
                VT_wLineTo(step * 0.5, y);
            }
        }
        benchmark::DoNotOptimize(VT_wSetFileEnd());
    }
    state.SetItemsProcessed(state.iterations() * lines * 101);
    std::remove(path.c_str());
}
BENCHMARK(BM_ScanLineJobFile)->Arg(10)->Arg(1000);

// Long moves force absolute records (11 bytes each).
void BM_AbsoluteMovesJobFile(benchmark::State& state)
{
    const std::string path = jobPath();
    VT_SetQuitProcess(0);
    for (auto _ : state) {
        VT_StrtWFile(path.c_str());
        for (int i = 0; i < 10000; ++i) {
            VT_wLineTo(std::fmod(i * 37.0, 400.0), std::fmod(i * 53.0, 300.0));
        }
        benchmark::DoNotOptimize(VT_wSetFileEnd());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    std::remove(path.c_str());
}
BENCHMARK(BM_AbsoluteMovesJobFile);

} // namespace
