// The job preview of a dithered photo's raster job, up to ten million vertices: the export of the preview arrays
// (the drawing walked into points and colours) apart from the preview dialog's load and first frame, with the
// memory each takes beyond what the process held before; sizes by the photo's width, growth stated as O(N) in
// the vertices.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <map>
#include <memory>
#include <vector>

#include "bench_jobcost.h"
#include "bench_photo.h"
#include "dlgpreview.h"
#include "glsupport.h"
#include "lc_positionjob.h"
#include "previewwidget.h"
#include "widget_bench_main.h"

namespace {

using photobench::photoDrawingOf;

// The arrays of one photo width, exported once and kept for the load measures.
const LC_PositionJob::Result& previewOf(int widthMm)
{
    static std::map<int, LC_PositionJob::Result> previews;
    auto found = previews.find(widthMm);
    if (found == previews.end()) {
        found = previews.emplace(widthMm, LC_PositionJob::preview(photoDrawingOf(widthMm))).first;
    }
    return found->second;
}

double arrayMegabytes(const LC_PositionJob::Result& preview)
{
    return static_cast<double>((preview.xyz.capacity() + preview.rgb.capacity()) * sizeof(float)) / (1024.0 * 1024.0);
}

// The drawing walked into the preview's points and colours: what the main window's preview command asks of the
// drawing before the dialog opens.
void BM_PreviewExport(benchmark::State& state)
{
    const int widthMm = static_cast<int>(state.range(0));
    RS_Graphic& drawing = photoDrawingOf(widthMm);
    std::size_t vertices = 0;
    double arrays = 0.0;
    double before = 0.0;
    double peak = -1.0;
    for (auto _ : state) {
        const bool measured = jobcost::resetPeak();
        before = jobcost::residentMegabytes("VmRSS");
        const LC_PositionJob::Result preview = LC_PositionJob::preview(drawing);
        peak = measured ? jobcost::residentMegabytes("VmHWM") : -1.0;
        vertices = preview.xyz.size() / 3;
        arrays = arrayMegabytes(preview);
    }
    state.SetComplexityN(static_cast<int64_t>(vertices));
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["arrays_MB"] = arrays;
    state.counters["peak_MB_beyond_drawing"] = peak - before;
}

// One preview dialog made on the arrays, shown, and its first frame drawn: its time and the memory it took beyond
// what the process held before.
struct FirstFrame {
    bool drawn = false;
    double seconds = 0.0;
    double megabytes = -1.0;
    int drawnVertices = 0;
};

FirstFrame loadFirstFrame(const std::vector<float>& xyz, const std::vector<float>& rgb, long estimate)
{
    FirstFrame load;
    const bool measured = jobcost::resetPeak();
    const double before = jobcost::residentMegabytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    auto dialog = std::make_unique<DlgPreview>();
    dialog->setPosition(&xyz, &rgb);
    dialog->setEstimatedTime(estimate);
    QEventLoop firstFrame;
    QObject::connect(dialog->previewWidget(), &OffscreenGLWidget::frameSwapped, &firstFrame, &QEventLoop::quit);
    QTimer::singleShot(kFrameTimeoutMs, &firstFrame, [&firstFrame] { firstFrame.exit(1); });
    dialog->show();
    load.drawn = firstFrame.exec() == 0;
    load.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    load.megabytes = measured ? jobcost::residentMegabytes("VmHWM") - before : -1.0;
    load.drawnVertices = dialog->previewWidget()->drawnVertexCount();
    return load;
}

// What the dialog's window, its OpenGL context and multisampled buffers take whatever the job: an empty one,
// after a first one has paid what the process pays once (the driver's libraries, the shader compiler).
double windowMegabytes()
{
    static const double cost = [] {
        const std::vector<float> none;
        loadFirstFrame(none, none, 0);
        return loadFirstFrame(none, none, 0).megabytes;
    }();
    return cost;
}

// The dialog made on the exported arrays, shown, and its first frame drawn: everything the user waits for once
// the arrays exist. The arrays are the caller's: what the load takes beyond an empty dialog would show a copy.
void BM_PreviewLoadFirstFrame(benchmark::State& state)
{
    // Without an OpenGL context the dialog shows why instead of a frame: nothing to measure.
    if (!GLSupport::contextAvailable()) {
        state.SkipWithError(GLSupport::noContextMessage().toStdString().c_str());
        return;
    }
    const LC_PositionJob::Result& preview = previewOf(static_cast<int>(state.range(0)));
    const int vertices = static_cast<int>(preview.xyz.size() / 3);
    const double window = windowMegabytes();
    FirstFrame load;
    for (auto _ : state) {
        load = loadFirstFrame(preview.xyz, preview.rgb, static_cast<long>(preview.estimatedTime));
        if (!load.drawn) {
            state.SkipWithError("no first frame");
            return;
        }
        state.SetIterationTime(load.seconds);
    }
    if (load.drawnVertices != vertices) {
        state.SkipWithError("the first frame did not draw the whole job");
        return;
    }
    // The driver moves the client arrays to the renderer for the draw in pieces of its own; a copy of ours would
    // add the whole arrays again.
    const double beyondWindow = load.megabytes - window;
    state.SetComplexityN(vertices);
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["arrays_MB"] = arrayMegabytes(preview);
    state.counters["empty_dialog_MB"] = window;
    state.counters["MB_beyond_empty_dialog"] = beyondWindow;
}

} // namespace

// Photo widths of about 1, 3 and 10 million preview vertices.
BENCHMARK(BM_PreviewExport)
    ->Arg(110)
    ->Arg(190)
    ->Arg(360)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_PreviewLoadFirstFrame)
    ->Arg(110)
    ->Arg(190)
    ->Arg(360)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Complexity(benchmark::oN);

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
