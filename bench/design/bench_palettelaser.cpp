// The laser palette's layer list under a canvas that redraws 60 times a second: each redraw asks for the layer
// rows. Costs separated: a request when nothing changed (every frame; the budget is 2 ms), the rows updated in
// place after a layer's values changed (once per edit), and the rows made again after a layer came or went. All
// grow linearly with the number of layers.
#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>
#include <memory>

#include "fake_project_window.h"
#include "palettelaser.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "widget_bench_main.h"

namespace {
constexpr int kLayers = 64;

// A drawing of 64 layers (ids 0..127 in steps of two, so every colour slot and beyond) made current.
RS_Graphic& benchDrawing()
{
    static RS_Graphic drawing;
    static bool made = false;
    if (!made) {
        for (int i = 0; i < kLayers; ++i) {
            auto* config = new RS_EngraveConfig(2 * i);
            config->speed = 1200 + 60 * i;
            config->maxPower = i % 100;
            config->order = static_cast<std::uint16_t>(i);
            drawing.getEngraveLayerList()->add(config);
        }
        QC_ApplicationWindow::getAppWindow()->slotFileNew(&drawing);
        made = true;
    }
    return drawing;
}

// The palette on screen with its rows made for the drawing.
std::unique_ptr<PaletteLaser> shownPalette()
{
    auto palette = std::make_unique<PaletteLaser>();
    palette->resize(360, 900);
    palette->show();
    palette->updateLayerInfos();
    return palette;
}

void BM_LayerRequestUnchanged(benchmark::State& state)
{
    benchDrawing();
    std::unique_ptr<PaletteLaser> shown = shownPalette();
    PaletteLaser& palette = *shown;
    for (auto _ : state) {
        palette.updateLayerInfos();
        benchmark::DoNotOptimize(palette.getRowCount());
    }
    state.counters["layers"] = palette.getRowCount();
}
BENCHMARK(BM_LayerRequestUnchanged)->Unit(benchmark::kMicrosecond);

void BM_LayerRequestAfterAnEdit(benchmark::State& state)
{
    RS_Graphic& drawing = benchDrawing();
    std::unique_ptr<PaletteLaser> shown = shownPalette();
    PaletteLaser& palette = *shown;
    RS_EngraveConfig* edited = drawing.getEngraveLayerList()->getLayerParam(10);
    auto* list = palette.findChild<QListWidget*>();
    int power = 0;
    int rebuilds = 0;
    for (auto _ : state) {
        // No field has the focus: a field being edited would hold the rebuild back.
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        QWidget* before = list->itemWidget(list->item(0));
        edited->maxPower = ++power % 100;
        palette.updateLayerInfos();
        rebuilds += list->itemWidget(list->item(0)) != before ? 1 : 0;
        QCoreApplication::processEvents();
    }
    state.counters["layers"] = palette.getRowCount();
    state.counters["rebuilt"] = benchmark::Counter(rebuilds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LayerRequestAfterAnEdit)->Unit(benchmark::kMillisecond);

void BM_LayerRequestAfterALayerCame(benchmark::State& state)
{
    RS_Graphic& drawing = benchDrawing();
    std::unique_ptr<PaletteLaser> shown = shownPalette();
    PaletteLaser& palette = *shown;
    RS_EngraveConfig* extra = drawing.getEngraveLayerList()->getLayerParam(0);
    for (auto _ : state) {
        if (QWidget* focus = QApplication::focusWidget())
            focus->clearFocus();
        // The first layer leaves the list and comes back on the next request: a rebuild each time.
        extra->valid = !extra->valid;
        palette.updateLayerInfos();
        QCoreApplication::processEvents();
    }
    extra->valid = true;
    state.counters["layers"] = palette.getRowCount();
}
BENCHMARK(BM_LayerRequestAfterALayerCame)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The palette reads the drawing's layers through the main window's project role.
    FakeProjectWindow project;
    return runWidgetBenchmarks(argc, argv);
}
