// Speed of offsetting and clipping large outlines, as the offset tools, pocket toolpaths and scan fill do.
#include "clipperd.h"
#include "lc_polygon.h"
#include "rs_constants.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A wavy closed outline of n points around a circle of radius 100 mm.
Clip::PathD flower(int n)
{
    Clip::PathD p;
    p.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double t = RS_Const::TwoPi * i / n;
        const double r = 100.0 + 10.0 * std::sin(24.0 * t);
        p.emplace_back(r * std::cos(t), r * std::sin(t));
    }
    return p;
}

void inflateLargeOutline(benchmark::State& state)
{
    const Clip::PathsD outline{flower(static_cast<int>(state.range(0)))};
    const auto join = static_cast<Clip::JoinType>(state.range(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(Clip::InflatePaths(outline, -1.5875, join, Clip::EndType::Polygon));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(inflateLargeOutline)
    ->Args({10000, static_cast<int>(Clip::JoinType::Round)})
    ->Args({10000, static_cast<int>(Clip::JoinType::Miter)})
    ->Args({10000, static_cast<int>(Clip::JoinType::Bevel)})
    ->Args({100000, static_cast<int>(Clip::JoinType::Round)});

void scanFillLargeOutline(benchmark::State& state)
{
    // Scan lines every 0.1 mm over the outline's box, clipped even-odd on the 1/128 mm grid.
    const Clip::PathsD outline{flower(static_cast<int>(state.range(0)))};
    Clip::PathsD lines;
    for (double y = -110.0 + 0.1; y < 110.0; y += 0.1)
        lines.push_back({{-110.0, y}, {110.0, y}});
    for (auto _ : state) {
        Clip::ClipperD clipper;
        clipper.AddOpenSubject(lines);
        clipper.AddClip(outline);
        Clip::PathsD closed, open;
        clipper.Execute(Clip::ClipType::Intersection, Clip::FillRule::EvenOdd, closed, open);
        benchmark::DoNotOptimize(open);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lines.size()));
}
BENCHMARK(scanFillLargeOutline)->Arg(10000)->Unit(benchmark::kMillisecond);

void unionOfManyOutlines(benchmark::State& state)
{
    Clip::PathsD outlines;
    for (int i = 0; i < state.range(0); ++i) {
        Clip::PathD p = flower(200);
        for (auto& pt : p) {
            pt.x = pt.x * 0.1 + (i % 20) * 15.0;
            pt.y = pt.y * 0.1 + (i / 20) * 15.0;
        }
        outlines.push_back(std::move(p));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(Clip::Union(outlines, Clip::FillRule::NonZero));
}
BENCHMARK(unionOfManyOutlines)->Arg(400)->Unit(benchmark::kMillisecond);

void pocketRingsOfLargeOutline(benchmark::State& state)
{
    // Pocket rings 0.2 mm apart in a 2000-point outline 40 mm across.
    LC_Polygon outline;
    for (const auto& p : flower(2000))
        outline.emplace_back(p.x * 0.2, p.y * 0.2);
    for (auto _ : state)
        benchmark::DoNotOptimize(outline.repeatOffset(0.2, true));
}
BENCHMARK(pocketRingsOfLargeOutline)->Unit(benchmark::kMillisecond);

} // namespace
