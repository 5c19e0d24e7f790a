// Speed of the document's repaint pass (grouping by engrave layer, ordering) and of dropping a redo history.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "lc_undosection.h"
#include "rs_atomicentity.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_matrix.h"
#include "test_painter.h"
#include "test_view.h"

namespace {

// A point-sized entity that draws nothing, so that only the pass itself is measured.
class DocBenchDot : public RS_AtomicEntity {
public:
    // The parent is only passed on to the base class; a dot adds itself to no container, so the
    // caller must still call addEntity.
    explicit DocBenchDot(RS_EntityContainer* parent) : RS_AtomicEntity(parent) {}
    RS_Entity* clone() const override { return new DocBenchDot(*this); }
    // RS_Vector(false) is an invalid vector, so this and the nearest-point queries below report
    // that the dot has nothing to offer.
    RS_Vector getNearestEndpoint(const RS_Vector&, double* = nullptr) const override { return RS_Vector(false); }
    RS_Vector getNearestPointOnEntity(const RS_Vector&, bool = true, double* = nullptr,
                                      RS_Entity** = nullptr) const override
    {
        return RS_Vector(false);
    }
    RS_Vector getNearestMiddle(const RS_Vector&, double* = nullptr, int = 1) const override { return RS_Vector(false); }
    RS_Vector getNearestDist(double, const RS_Vector&, double* = nullptr) const override { return RS_Vector(false); }
    using RS_AtomicEntity::getNearestDist;
    void move(const RS_Vector&) override {}
    void rotate(const RS_Vector&, const double&) override {}
    void rotate(const RS_Vector&, const RS_Vector&) override {}
    void scale(const RS_Vector&, const RS_Vector&) override {}
    using RS_AtomicEntity::scale;
    void mirror(const RS_Vector&, const RS_Vector&) override {}
    void transform(const RS_Matrix&) override {}
    // Both corners sit on the origin, giving every dot the same valid box of zero size.
    void calculateBorders() override { borderMin = borderMax = RS_Vector(0, 0); }
    void draw(RS_Painter*, RS_GraphicView*, double&) override {}
    void createDrawPath(QPainterPath&, RS_GraphicView*, double&) override {}
};

// Layer ids 0, 2, ..., 14 with the entities spread over them in turn, orders falling.
void docBenchFill(RS_Graphic& g, int entities)
{
    g.newDoc();
    // Adds seven configs, ids 2 to 14; id 0 is not added here, yet the fill below also looks it
    // up. release() gives up ownership, so nothing in this function deletes them.
    for (int id = 2; id < 16; id += 2) {
        g.getEngraveLayerList()->add(std::make_unique<RS_EngraveConfig>(id).release());
    }
    for (int i = 0; i < entities; ++i) {
        auto* dot = new DocBenchDot(&g);
        // Steps through the ids and wraps: i = 0 gives 0, i = 7 gives 14, i = 8 gives 0 again.
        dot->setEngraveConfig(g.getEngraveLayerList()->getLayerParam((i % 8) * 2));
        // Insertion runs against the order: with 1000 entities the first dot gets 1000 and the
        // last gets 1, with no duplicates and no 0.
        dot->setOrder(static_cast<unsigned>(entities - i));
        g.addEntity(dot);
    }
}

void documentDrawPass(benchmark::State& state)
{
    RS_Graphic g;
    docBenchFill(g, static_cast<int>(state.range(0)));
    TestPainter painter;
    TestView view(1000, 1000);
    for (auto _ : state) {
        // Passed by reference, so it starts from zero again on each pass.
        double offset = 0.0;
        g.draw(&painter, &view, offset);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(documentDrawPass)->Arg(1000)->Arg(100000);

// Many single-entity edits undone, then one new edit drops them all.
void dropRedoHistory(benchmark::State& state)
{
    const int cycles = static_cast<int>(state.range(0));
    // Declared outside the loop so that the assignment below destroys the previous document while
    // the timer is paused, and the last one goes after the loop.
    std::unique_ptr<RS_Graphic> g;
    for (auto _ : state) {
        state.PauseTiming();
        g = std::make_unique<RS_Graphic>();
        g->newDoc();
        for (int i = 0; i < cycles; ++i) {
            // Lives for one loop pass, and its destructor closes the undo cycle, so each dot
            // becomes a separate undo step.
            LC_UndoSection section(g.get());
            auto* dot = new DocBenchDot(g.get());
            g->addEntity(dot);
            section.addUndoable(dot);
        }
        // One undo per edit moves every cycle to the redo side before timing resumes.
        for (int i = 0; i < cycles; ++i) {
            g->undo();
        }
        state.ResumeTiming();
        // The cycle gets no undoable, so the timed part holds no entity creation.
        g->startUndoCycle();
        g->endUndoCycle();
        benchmark::DoNotOptimize(g->count());
    }
    state.SetItemsProcessed(state.iterations() * cycles);
}
BENCHMARK(dropRedoHistory)->Arg(1000)->Arg(20000);

} // namespace
