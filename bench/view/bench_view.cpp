// Canvas costs on a traced photo (about 10,000 closed paths, 200,000 segments) and on 50,000 entities at
// 1920 x 1080: a full repaint, a frame where only the cursor moved, the hover work (catching the entity
// under the mouse and snapping), dragging the whole selected photo (each move clones it into the preview),
// and the grid rebuild of a 4K view.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_actiondefault.h"
#include "rs_actioninterface.h"
#include "rs_circle.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_grid.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_polyline.h"
#include "rs_preview.h"
#include "rs_constants.h"

namespace {

constexpr int BenchWidth = 1920;
constexpr int BenchHeight = 1080;
// Work area of the drawings, millimetres.
constexpr double BenchPageWidth = 400.0;
constexpr double BenchPageHeight = 300.0;

RS_EngraveConfig* benchLayer(RS_Graphic& g, int id)
{
    auto* config = new RS_EngraveConfig(id);
    g.getEngraveLayerList()->add(config);
    return config;
}

// Closed wobbly outlines of 20 segments each, as a tracer makes of a photo, on two layers.
std::unique_ptr<RS_Graphic> benchTracedPhoto(int paths)
{
    auto g = std::make_unique<RS_Graphic>();
    RS_EngraveConfig* layers[2] = {benchLayer(*g, 2), benchLayer(*g, 4)};
    const int columns = static_cast<int>(std::sqrt(paths * BenchPageWidth / BenchPageHeight));
    const double cell = BenchPageWidth / columns;
    for (int i = 0; i < paths; ++i) {
        const RS_Vector centre((i % columns + 0.5) * cell, (i / columns + 0.5) * cell);
        const double radius = cell * (0.25 + 0.2 * std::sin(i * 0.37));
        auto* path = new RS_Polyline(g.get(), RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
        for (int k = 0; k < 20; ++k) {
            const double a = k * 2.0 * RS_Const::Pi / 20.0;
            const double r = radius * (1.0 + 0.25 * std::sin(3.0 * a + i));
            path->addVertex(centre + RS_Vector(r * std::cos(a), r * std::sin(a)));
        }
        path->setClosed(true);
        path->setEngraveConfig(layers[i % 2]);
        g->addEntity(path);
    }
    return g;
}

// Short lines and small circles spread over the page, on three layers.
std::unique_ptr<RS_Graphic> benchManyEntities(int count)
{
    auto g = std::make_unique<RS_Graphic>();
    RS_EngraveConfig* layers[3] = {benchLayer(*g, 2), benchLayer(*g, 4), benchLayer(*g, 6)};
    for (int i = 0; i < count; ++i) {
        const RS_Vector p(std::fmod(i * 0.7311, BenchPageWidth - 10.0), std::fmod(i * 0.0371, BenchPageHeight - 10.0));
        RS_Entity* e = nullptr;
        if (i % 2 == 0) {
            e = new RS_Line(g.get(), p, p + RS_Vector(3.0 + std::sin(i) * 2.0, std::cos(i) * 4.0));
        } else {
            e = new RS_Circle(g.get(), RS_CircleData(p, 1.0 + 0.5 * std::sin(i)));
        }
        e->setEngraveConfig(layers[i % 3]);
        g->addEntity(e);
    }
    return g;
}

// A view of the drawing fitted to its page, painted once so that every layer exists.
struct BenchCanvas {
    explicit BenchCanvas(std::unique_ptr<RS_Graphic> g, int w = BenchWidth, int h = BenchHeight)
        : graphic(std::move(g)), view(graphic.get()), target(w, h, QImage::Format_ARGB32_Premultiplied)
    {
        view.setPageRect(RS_RectF{0, 0, BenchPageWidth, BenchPageHeight});
        view.initView(w, h);
        view.enterEvent();
        frame();
    }
    void frame()
    {
        QPainter painter(&target);
        view.onDraw(&painter);
    }

    std::unique_ptr<RS_Graphic> graphic;
    QG_GraphicView view;
    QImage target;
};

// The snapping and catching every tool does on a mouse move.
class BenchHoverTool : public RS_ActionInterface {
public:
    BenchHoverTool(RS_EntityContainer& c, QG_GraphicView& v) : RS_ActionInterface("hover", c, v) {}
};

void BM_FullRedrawTracedPhoto(benchmark::State& state)
{
    BenchCanvas canvas(benchTracedPhoto(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        canvas.view.redraw(RS2::RedrawAll);
        canvas.frame();
    }
    state.counters["segments"] = static_cast<double>(state.range(0) * 20);
}
BENCHMARK(BM_FullRedrawTracedPhoto)->Arg(2500)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_DrawingLayerTracedPhoto(benchmark::State& state)
{
    BenchCanvas canvas(benchTracedPhoto(10000));
    for (auto _ : state) {
        canvas.view.redraw(RS2::RedrawDrawing);
        canvas.frame();
    }
}
BENCHMARK(BM_DrawingLayerTracedPhoto)->Unit(benchmark::kMillisecond);

void BM_CursorFrameTracedPhoto(benchmark::State& state)
{
    BenchCanvas canvas(benchTracedPhoto(10000));
    int step = 0;
    for (auto _ : state) {
        canvas.view.setMousePosition(400 + step % 800, 300 + step % 400);
        ++step;
        canvas.frame();
    }
}
BENCHMARK(BM_CursorFrameTracedPhoto)->Unit(benchmark::kMillisecond);

// Snap settings of the hover runs: 0 catching only, 1 grid and end points, 2 adds points on entities,
// 3 adds intersections.
RS_SnapMode benchSnapMode(int level)
{
    RS_SnapMode mode;
    mode.snapGrid = level >= 1;
    mode.snapEndpoint = level >= 1;
    mode.snapOnEntity = level >= 2;
    mode.snapIntersection = level >= 3;
    return mode;
}

void BM_HoverTracedPhoto(benchmark::State& state)
{
    BenchCanvas canvas(benchTracedPhoto(10000));
    BenchHoverTool tool(*canvas.graphic, canvas.view);
    const int level = static_cast<int>(state.range(0));
    tool.setSnapMode(benchSnapMode(level));
    int step = 0;
    for (auto _ : state) {
        const double x = 100 + (step * 37) % 1700;
        const double y = 100 + (step * 23) % 900;
        ++step;
        benchmark::DoNotOptimize(
            tool.catchEntity(canvas.view.toGraph(static_cast<int>(x), static_cast<int>(y)), RS2::ResolveNone));
        if (level > 0) {
            benchmark::DoNotOptimize(tool.snapPoint(x, y));
        }
    }
}
BENCHMARK(BM_HoverTracedPhoto)->ArgName("snaps")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Dragging the whole selected photo: the first move of a drag clones every path into the preview, the
// following ones move the clones; with frames the overlay layer that shows them is painted too. The budget
// is 33 ms for every move (30 a second); "worst ms" is the slowest move seen.
struct BenchDrag {
    BenchDrag() : canvas(benchTracedPhoto(10000))
    {
        for (RS_Entity* e : *canvas.graphic) {
            e->setSelected(true);
        }
        tool = static_cast<RS_ActionDefault*>(canvas.view.getDefaultAction());
        tool->resume(); // lists the selection, as after any tool
        centre = canvas.view.toGui(RS_Vector(BenchPageWidth / 2.0, BenchPageHeight / 2.0));
    }
    // Presses inside the selection's frame; false when that did not grab it.
    bool grab()
    {
        canvas.view.mousePressEvent(centre.x, centre.y, RS2::LeftButton, RS2::NoModifier);
        return tool->getStatus() == RS_ActionDefault::Moving;
    }
    // One move of the drag, timed; a step of at least 40 pixels from the press.
    double move(int step, bool withFrame)
    {
        const double x = centre.x + 40.0 + (step * 17) % 400;
        const double y = centre.y + 30.0 + (step * 11) % 200;
        const auto start = std::chrono::steady_clock::now();
        canvas.view.mouseMoveEvent(x, y, RS2::LeftButton, RS2::NoModifier);
        if (withFrame) {
            canvas.frame();
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    BenchCanvas canvas;
    RS_ActionDefault* tool = nullptr;
    RS_Vector centre;
};

void BM_SelectionDragFirstMove(benchmark::State& state)
{
    BenchDrag drag;
    double worst = 0.0;
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        drag.tool->deletePreview(); // as the release of the previous drag does
        if (!drag.grab()) {
            state.SkipWithError("the press did not grab the selection");
            return;
        }
        state.ResumeTiming();
        const double took = drag.move(step++, false);
        // The first drag of the process also maps fresh memory for the clones; later drags reuse it.
        if (step == 1) {
            state.counters["first drag ms"] = took;
        } else {
            worst = std::max(worst, took);
        }
    }
    state.counters["worst ms"] = worst;
    state.counters["clones"] = static_cast<double>(drag.tool->getPreview()->count());
}
BENCHMARK(BM_SelectionDragFirstMove)->Unit(benchmark::kMillisecond);

void BM_SelectionDragMoves(benchmark::State& state)
{
    const bool withFrames = state.range(0) != 0;
    BenchDrag drag;
    if (!drag.grab()) {
        state.SkipWithError("the press did not grab the selection");
        return;
    }
    drag.move(0, withFrames);
    double worst = 0.0;
    int step = 1;
    for (auto _ : state) {
        worst = std::max(worst, drag.move(step++, withFrames));
    }
    state.counters["worst ms"] = worst;
}
BENCHMARK(BM_SelectionDragMoves)->ArgName("frames")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FullRedraw50kEntities(benchmark::State& state)
{
    BenchCanvas canvas(benchManyEntities(50000));
    for (auto _ : state) {
        canvas.view.redraw(RS2::RedrawAll);
        canvas.frame();
    }
}
BENCHMARK(BM_FullRedraw50kEntities)->Unit(benchmark::kMillisecond);

void BM_UpdatePointArray4K(benchmark::State& state)
{
    QG_GraphicView view(nullptr);
    view.resizeEvent(3840, 2160);
    int step = 0;
    for (auto _ : state) {
        // A one-pixel pan each time, so that the grid is really rebuilt.
        view.setOffset(step % 2, 0);
        ++step;
        view.getGrid()->updatePointArray();
        benchmark::DoNotOptimize(view.getGrid()->getPoints().size());
    }
    state.counters["nodes"] = static_cast<double>(view.getGrid()->getPoints().size());
}
BENCHMARK(BM_UpdatePointArray4K)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    RS_Information::registerServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
