// Speed of building and flattening paths: glyph- and trace-sized curves in the numbers real designs reach.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "rs_bezier.h"
#include "rs_entitycontainer.h"
#include "rs_polybezier.h"

namespace {
constexpr int PiecesPerPath = 100000;

// A wavy outline of cubic pieces, each a few drawing units long and bent like a letter's stroke.
void addWave(RS_Polybezier& path, int pieces, double size)
{
    path.moveTo({0, 0});
    for (int i = 0; i < pieces; ++i) {
        const double x = (i + 1) * size;
        const double bend = (i % 2 == 0 ? 1.0 : -1.0) * size;
        path.cubicTo({x - size * 0.75, bend}, {x - size * 0.25, bend}, {x, 0});
    }
}

// The first flattening of a freshly built path, as after an import: every line child is a new entity.
void pathUpdate100kCubics(benchmark::State& state)
{
    const double size = static_cast<double>(state.range(0));
    std::size_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto path = std::make_unique<RS_Polybezier>(nullptr);
        addWave(*path, PiecesPerPath, size);
        state.ResumeTiming();

        path->update();

        state.PauseTiming();
        lines = 0;
        for (const RS_Entity* e : *path) {
            lines += static_cast<const RS_EntityContainer*>(e)->count();
        }
        path.reset();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.SetItemsProcessed(state.iterations() * PiecesPerPath);
}
// Piece sizes in drawing units (millimetres): small text, large text. Every line child is an entity of its
// own, so larger pieces cost memory in proportion (about 1 GB at 10 mm).
BENCHMARK(pathUpdate100kCubics)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

// Flattening again after a change (a scale or a stretch): the old line children go, new ones come.
void pathReupdate100kCubics(benchmark::State& state)
{
    RS_Polybezier path(nullptr);
    addWave(path, PiecesPerPath, 2.0);
    path.update();
    for (auto _ : state) {
        path.update();
    }
    state.SetItemsProcessed(state.iterations() * PiecesPerPath);
}
BENCHMARK(pathReupdate100kCubics)->Unit(benchmark::kMillisecond);

void pathBuild100kCubics(benchmark::State& state)
{
    for (auto _ : state) {
        RS_Polybezier path(nullptr);
        addWave(path, PiecesPerPath, 5.0);
        benchmark::DoNotOptimize(path.count());
    }
    state.SetItemsProcessed(state.iterations() * PiecesPerPath);
}
BENCHMARK(pathBuild100kCubics)->Unit(benchmark::kMillisecond);

void arcCommandsToCubics(benchmark::State& state)
{
    for (auto _ : state) {
        RS_Polybezier path(nullptr);
        path.moveTo({0, 0});
        for (int i = 0; i < 1000; ++i) {
            path.arcToR(5, 3, 30, i % 2, 1, {4, 1});
        }
        benchmark::DoNotOptimize(path.count());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(arcCommandsToCubics);

void flattenOneCubic(benchmark::State& state)
{
    const std::vector<RS_Vector> cubic{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            RS_Bezier::flattenTo(cubic, 0, RS_Bezier::MaxSplitDepth, RS_Bezier::FlatnessTolerance));
    }
}
BENCHMARK(flattenOneCubic);
} // namespace
