// Speed of building long polylines vertex by vertex, as imports and traced outlines do.
#include <benchmark/benchmark.h>

#include <cmath>

#include "rs_polyline.h"

namespace {

void polylineAddVertex(benchmark::State& state)
{
    const int vertices = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RS_Polyline polyline(nullptr);
        for (int i = 0; i < vertices; ++i)
            polyline.addVertex(RS_Vector(i * 0.5, std::sin(i * 0.1) * 10.0), i % 3 == 0 ? 0.2 : 0.0);
        benchmark::DoNotOptimize(polyline.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(polylineAddVertex)->Arg(2500)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
