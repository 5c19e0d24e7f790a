// Costs of editing the selection: a 100 × 100 array in one undo cycle, union and offset of a traced outline
// of 10^5 vertices, and deleting 100,000 entities, undoing that and making a new edit (which drops the redo
// history). Each should stay well under a second; the array and the delete grow linearly with the count.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "rs_modification.h"
#include "rs_polyline.h"
#include "rs_constants.h"

namespace {

// Times RS_Modification on drawings built afresh for each iteration, since every edit changes the
// drawing it works on. The entities reach the edit through the drawing: they are added and
// selected first, then the modification object gets the drawing and the parameters. Building and
// freeing run with the timer paused, so the figures hold the edits themselves. Each run takes its
// size from the benchmark arguments and reports it as a counter beside the time.
std::unique_ptr<RS_Graphic> modBenchDrawing()
{
    auto g = std::make_unique<RS_Graphic>();
    g->newDoc();
    g->getEngraveLayerList()->add(new RS_EngraveConfig(2));
    return g;
}

// A closed wavy ring of the given number of vertices about centre, as a tracer makes of a photo's edge.
RS_Polyline* modBenchTrace(RS_Graphic& g, int vertices, const RS_Vector& centre)
{
    auto* trace = new RS_Polyline(&g);
    for (int k = 0; k < vertices; ++k) {
        // k stops at vertices - 1, so the last vertex lies one step short of the first and
        // setClosed() joins them without a doubled point.
        const double a = k * 2.0 * RS_Const::Pi / vertices;
        // The radius swings between 95 and 105 in 200 waves round the ring; with 50,000 vertices
        // each wave gets 250 of them.
        const double r = 100.0 * (1.0 + 0.05 * std::sin(200.0 * a));
        trace->addVertex(centre + RS_Vector(r * std::cos(a), r * std::sin(a)));
    }
    trace->setClosed(true);
    trace->endPolyline();
    g.addEntity(trace);
    trace->setSelected(true);
    return trace;
}

void BM_Array100x100OneUndoCycle(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = modBenchDrawing();
        auto* box = new RS_Polyline(g.get());
        box->addVertex(RS_Vector(0, 0));
        box->addVertex(RS_Vector(5, 0));
        box->addVertex(RS_Vector(5, 5));
        box->addVertex(RS_Vector(0, 5));
        box->setClosed(true);
        box->endPolyline();
        g->addEntity(box);
        box->setSelected(true);
        state.ResumeTiming();

        RS_ArrayData data;
        data.rows = side;
        data.columns = side;
        data.rowGap = 1;
        data.columnGap = 1;
        RS_Modification(*g, nullptr, true).array(data);
        benchmark::DoNotOptimize(g->count());

        state.PauseTiming();
        // Freed here while the timer is paused: left to the end of the loop body, the destruction
        // of all the copies would fall into the timed part.
        g.reset();
        state.ResumeTiming();
    }
    // Worked out from the argument, not counted in the drawing: a side of 100 reports 10000.
    state.counters["clones"] = static_cast<double>(side) * side;
}
BENCHMARK(BM_Array100x100OneUndoCycle)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_UnionOfTrace(benchmark::State& state)
{
    const int vertices = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = modBenchDrawing();
        modBenchTrace(*g, vertices, RS_Vector(0, 0));
        // With the centres 50 apart and radii of 95 to 105 the two rings must cross, so the union
        // has real intersections to resolve.
        modBenchTrace(*g, vertices, RS_Vector(50, 0));
        state.ResumeTiming();

        RS_BooleanData data;
        data.operation = 1;
        RS_Modification(*g, nullptr, true).boolean(data);

        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    // Both rings count: 2 × 50,000 gives 100,000 vertices.
    state.counters["vertices"] = 2.0 * vertices;
}
BENCHMARK(BM_UnionOfTrace)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_OffsetOfTrace(benchmark::State& state)
{
    const int vertices = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = modBenchDrawing();
        modBenchTrace(*g, vertices, RS_Vector(0, 0));
        state.ResumeTiming();

        RS_OffsetData data;
        data.distance = 0.5;
        data.joinCode = static_cast<int>(state.range(1));
        RS_Modification(*g, nullptr, true).offset(data);

        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["vertices"] = vertices;
}
// Both runs offset the same ring by the same distance, so a difference between them comes from the
// join code alone.
BENCHMARK(BM_OffsetOfTrace)
    ->ArgNames({"vertices", "join"})
    ->Args({100000, 0})
    ->Args({100000, 2})
    ->Unit(benchmark::kMillisecond);

void BM_Delete100kUndoNewEdit(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto g = modBenchDrawing();
        for (int i = 0; i < count; ++i) {
            auto* l = new RS_Line(g.get(), RS_Vector(i, 0), RS_Vector(i, 10));
            g->addEntity(l);
            l->setSelected(true);
        }
        state.ResumeTiming();

        // Delete, undo and the new edit are timed as one figure; the undo must come before the
        // move, or there would be no undone delete to drop.
        RS_Modification(*g, nullptr, true).remove();
        g->undo();
        // A new edit drops the undone delete from the history.
        g->first()->setSelected(true);
        RS_MoveData move;
        move.offset = RS_Vector(1, 0);
        RS_Modification(*g, nullptr, true).move(move);
        benchmark::DoNotOptimize(g->count());

        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.counters["entities"] = count;
}
BENCHMARK(BM_Delete100kUndoNewEdit)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
