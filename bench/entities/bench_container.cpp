// Container operations on large drawings: adding lines, borders, window selection and deleting them all.
#include <algorithm>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "rs_entitycontainer.h"
#include "rs_line.h"

namespace {

// Lines on a square grid, so that a window picks a predictable share of them.
void fill(RS_EntityContainer& c, int n)
{
    // The added 1 makes side * side exceed n, so the rows never outnumber the columns: 4096 lines
    // give 65 columns and rows 0 to 63.
    const int side = static_cast<int>(std::sqrt(static_cast<double>(n))) + 1;
    for (int i = 0; i < n; ++i) {
        const double x = i % side;
        const double y = i / side;
        c.addEntity(new RS_Line(&c, RS_Vector(x, y), RS_Vector(x + 0.5, y + 0.5)));
    }
}

// The container lives inside the loop, so its destruction is timed along with the adding.
void BM_AddLines(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        RS_EntityContainer c(nullptr, true);
        fill(c, n);
        benchmark::DoNotOptimize(c.getMax());
    }
    state.SetComplexityN(n);
}
// The sizes run 4096, 16384, 65536 and 131072; the last step only doubles, because the next power
// of 4 lies past the upper limit.
BENCHMARK(BM_AddLines)->RangeMultiplier(4)->Range(1 << 12, 1 << 17)->Complexity()->Unit(benchmark::kMillisecond);

void BM_CalculateBorders(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    RS_EntityContainer c(nullptr, true);
    fill(c, n);
    for (auto _ : state) {
        c.calculateBorders();
        benchmark::DoNotOptimize(c.getMax());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CalculateBorders)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 17)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The window stays fixed while the grid grows. At 4096 lines the grid ends at 64.5 and lies wholly
// inside; at 131072 only 100 by 100 lines, 10000, do.
void BM_SelectWindow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    RS_EntityContainer c(nullptr, true);
    fill(c, n);
    for (auto _ : state) {
        c.selectWindow(RS_Vector(-1, -1), RS_Vector(100, 100), true, false, false);
        c.selectWindow(RS_Vector(-1, -1), RS_Vector(100, 100), false, false, false);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_SelectWindow)->RangeMultiplier(4)->Range(1 << 12, 1 << 17)->Complexity()->Unit(benchmark::kMillisecond);

// Deleting every line one by one, in list order (as the undo history drops them), in reverse and at
// random, reading the borders at the end.
void deleteAll(benchmark::State& state, int order)
{
    const int n = static_cast<int>(state.range(0));
    // Seeded once outside the loop, so iterations shuffle differently from one another.
    std::mt19937 rng(42);
    for (auto _ : state) {
        // Building the container and ordering the victims stay out of the time.
        state.PauseTiming();
        RS_EntityContainer c(nullptr, true);
        fill(c, n);
        // A copy of the pointers, since removing entities while walking the container itself could
        // invalidate its iterators.
        std::vector<RS_Entity*> victims(c.begin(), c.end());
        // Order 0 takes neither branch and keeps the list order. A search from the front would
        // find each victim first in that order and last in reverse, so comparing the three shows
        // whether position matters.
        if (order == 1) {
            std::reverse(victims.begin(), victims.end());
        } else if (order == 2) {
            std::shuffle(victims.begin(), victims.end(), rng);
        }
        state.ResumeTiming();
        for (RS_Entity* e : victims) {
            c.removeEntity(e);
        }
        benchmark::DoNotOptimize(c.getMax());
    }
    state.SetComplexityN(n);
}

void BM_DeleteAllInOrder(benchmark::State& state) { deleteAll(state, 0); }
void BM_DeleteAllReversed(benchmark::State& state) { deleteAll(state, 1); }
void BM_DeleteAllShuffled(benchmark::State& state) { deleteAll(state, 2); }
BENCHMARK(BM_DeleteAllInOrder)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 17)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAllReversed)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 17)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteAllShuffled)
    ->RangeMultiplier(4)
    ->Range(1 << 12, 1 << 17)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// Looking up every child of a large container.
void BM_FindEveryEntity(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    RS_EntityContainer c(nullptr, true);
    fill(c, n);
    std::vector<RS_Entity*> all(c.begin(), c.end());
    // Shuffled so that successive lookups do not follow the list, which would favour a search that
    // resumes at its last hit.
    std::shuffle(all.begin(), all.end(), std::mt19937(7));
    for (auto _ : state) {
        // Summing the results and handing over the sum keeps the compiler from dropping the
        // lookups. One iteration makes n of them, so linear growth means constant cost per lookup.
        long sum = 0;
        for (RS_Entity* e : all) {
            sum += c.findEntity(e);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_FindEveryEntity)->RangeMultiplier(4)->Range(1 << 12, 1 << 17)->Complexity()->Unit(benchmark::kMillisecond);

// The whole road: 100k lines added, borders, a window selection, then all deleted.
void BM_AddBordersSelectDelete100k(benchmark::State& state)
{
    constexpr int N = 100000;
    for (auto _ : state) {
        RS_EntityContainer c(nullptr, true);
        fill(c, N);
        c.calculateBorders();
        // The grid is 317 columns wide here, so 150 by 150 lines, 22500 of the 100000, lie wholly
        // inside.
        c.selectWindow(RS_Vector(-1, -1), RS_Vector(150, 150), true, false, false);
        // Nothing is paused in this benchmark, so this copy counts towards the time as well.
        std::vector<RS_Entity*> all(c.begin(), c.end());
        for (RS_Entity* e : all) {
            c.removeEntity(e);
        }
        benchmark::DoNotOptimize(c.getMax());
    }
}
BENCHMARK(BM_AddBordersSelectDelete100k)->Unit(benchmark::kMillisecond);

} // namespace
