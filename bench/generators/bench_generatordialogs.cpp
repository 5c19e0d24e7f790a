// Costs of the generators that a person waits for. The clip-art panel opening over a library of 1000 drawings
// that have no thumbnails yet (aim: under 200 ms, the thumbnails are drawn on worker threads and fill in after),
// and how long until every thumbnail is there; a 100 × 100 array in its dialog's steps, from the preview of 10 000
// copies through the apply to the one undo step (aim: under 2 s); a picture of 4000 × 3000 traced into the drawing
// (aim: under 3 s), as line art and as a photo, with the photo's stages before the drawing apart.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

#include "bench_photo.h"
#include "clipartwidget.h"
#include "facade_tab.h"
#include "qc_applicationwindow.h"
#include "iconmodel.h"
#include "lc_potrace.h"
#include "rs_actiondrawpotrace.h"
#include "widget_bench_main.h"

namespace {

constexpr int kLibraryDrawings = 1000;

// 1000 small drawings in ten folders, made once per run.
QString benchLibrary()
{
    static const QString library = [] {
        const QString dir = QDir::tempPath() + QStringLiteral("/tk_bench_clipart_%1/library").arg(getpid());
        for (int i = 0; i < kLibraryDrawings; ++i) {
            const QString folder = QStringLiteral("%1/set%2").arg(dir).arg(i % 10);
            QDir().mkpath(folder);
            QFile file(QStringLiteral("%1/shape%2.svg").arg(folder).arg(i));
            file.open(QIODevice::WriteOnly);
            file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
                                      "<circle cx=\"50\" cy=\"50\" r=\"%1\" fill=\"#2060C0\"/>"
                                      "<path d=\"M10 90 Q50 %2 90 90 Z\" fill=\"#C04020\"/></svg>")
                           .arg(10 + i % 35)
                           .arg(i % 80)
                           .toUtf8());
        }
        return dir;
    }();
    return library;
}

// The thumbnails' cache folder beside the library.
QString benchCache() { return QFileInfo(benchLibrary()).absolutePath() + QStringLiteral("/cache"); }

void waitForThumbnails(const IconModel& model)
{
    while (!model.thumbnailsReady())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The panel made and shown, its first frame painted, with no thumbnail on disk.
void BM_ClipartPanelOpens(benchmark::State& state)
{
    const QString library = benchLibrary();
    double fillMs = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(benchCache()).removeRecursively();
        state.ResumeTiming();
        QElapsedTimer fill;
        fill.start();
        auto panel = std::make_unique<ClipartWidget>(library, benchCache());
        panel->resize(300, 900);
        panel->show();
        panel->repaint();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(panel->model()->rowCount());
        state.PauseTiming();
        waitForThumbnails(*panel->model());
        fillMs += static_cast<double>(fill.elapsed());
        panel.reset();
        state.ResumeTiming();
    }
    state.counters["drawings"] = kLibraryDrawings;
    state.counters["all_thumbnails_ms"] = benchmark::Counter(fillMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClipartPanelOpens)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same library with every thumbnail made: the panel only reads them as it paints.
void BM_ClipartPanelOpensWithThumbnails(benchmark::State& state)
{
    const QString library = benchLibrary();
    {
        ClipartWidget warm(library, benchCache());
        waitForThumbnails(*warm.model());
    }
    for (auto _ : state) {
        auto panel = std::make_unique<ClipartWidget>(library, benchCache());
        panel->resize(300, 900);
        panel->show();
        panel->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        waitForThumbnails(*panel->model());
        panel.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ClipartPanelOpensWithThumbnails)->Unit(benchmark::kMillisecond)->Iterations(3);

// A 100 × 100 array in the facade's steps as its dialog sends them (the dialog's count fields stop at 99): started
// and previewed, applied, then undone.
void BM_Array100x100(benchmark::State& state)
{
    double previewMs = 0.0;
    double applyMs = 0.0;
    double undoMs = 0.0;
    constexpr int kSide = 100;
    constexpr double kGap = 5.0;
    for (auto _ : state) {
        FacadeTab tab;
        tab.addRectangle(RS_Vector(0, 0), 5, 5);
        QElapsedTimer clock;
        clock.start();
        tab.facade->slotModifyArray(kSide, kSide, kGap, kGap, QC_ApplicationWindow::DialogStepStart);
        tab.facade->slotModifyArray(kSide, kSide, kGap, kGap, QC_ApplicationWindow::DialogStepPreview);
        previewMs += static_cast<double>(clock.restart());
        tab.facade->slotModifyArray(kSide, kSide, kGap, kGap, QC_ApplicationWindow::DialogStepApply);
        applyMs += static_cast<double>(clock.restart());
        const bool applied = tab.undoSteps() == 1 && tab.visible().size() == 10000u;
        tab.facade->slotEditUndo();
        undoMs += static_cast<double>(clock.elapsed());
        if (!applied || tab.visible().size() != 1u) {
            state.SkipWithError("the array did not make 10 000 copies in one undo step that undo takes back");
            break;
        }
    }
    state.counters["preview_ms"] = benchmark::Counter(previewMs, benchmark::Counter::kAvgIterations);
    state.counters["apply_ms"] = benchmark::Counter(applyMs, benchmark::Counter::kAvgIterations);
    state.counters["undo_ms"] = benchmark::Counter(undoMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Array100x100)->Unit(benchmark::kMillisecond)->Iterations(3);

// A line drawing: shapes of many sizes in black on white.
QImage lineArt(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(QPen(Qt::black, 12));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 60; ++i) {
        const int x = (i * 397) % (w - 400);
        const int y = (i * 211) % (h - 400);
        if (i % 3 == 0)
            p.drawEllipse(x, y, 100 + i * 4, 80 + i * 3);
        else if (i % 3 == 1)
            p.drawRect(x, y, 120 + i * 3, 90 + i * 2);
        else
            p.drawText(QRect(x, y, 400, 200), QStringLiteral("Tavrin %1").arg(i));
    }
    return picture;
}

// The picture saved where the trace reads it, removed when the benchmark ends.
class SavedPicture {
public:
    SavedPicture(const QImage& picture, const char* name)
        : path(QString::fromStdString(photobench::rasterScratchPath(name)) + QStringLiteral(".png"))
    {
        picture.save(path);
    }
    ~SavedPicture() { QFile::remove(path); }
    const QString path;
};

constexpr int kTraceTurdSize = 2;

void traceBench(benchmark::State& state, const QImage& picture, const char* name)
{
    const SavedPicture saved(picture, name);
    std::size_t paths = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto tab = std::make_unique<FacadeTab>();
        tab->facade->setPageRect(0, 0, 400, 300);
        state.ResumeTiming();
        tab->facade->slotDrawPotrace(saved.path.toLocal8Bit().toStdString(), 0.0f, 1.0f, 5.0f, 128, kTraceTurdSize, 1.0,
                                     false);
        state.PauseTiming();
        const std::vector<RS_Entity*> made = tab->visible();
        paths = made.empty() ? 0 : static_cast<RS_EntityContainer*>(made.front())->count();
        const bool added = made.size() == 1u;
        tab.reset();
        state.ResumeTiming();
        if (!added) {
            state.SkipWithError("the trace added nothing");
            break;
        }
    }
    state.counters["paths"] = static_cast<double>(paths);
}

void BM_Trace4000x3000LineArt(benchmark::State& state) { traceBench(state, lineArt(4000, 3000), "lineart"); }
BENCHMARK(BM_Trace4000x3000LineArt)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Trace4000x3000Photo(benchmark::State& state)
{
    traceBench(state, photobench::photoPicture(4000, 3000), "photo");
}
BENCHMARK(BM_Trace4000x3000Photo)->Unit(benchmark::kMillisecond)->Iterations(3);

// The photo's trace up to the outlines, without the drawing: reading the file, the ink bitmap, and the tracing
// library with the copy of its outlines. The library's share is what no change on our side shortens; the whole
// trace above less these is building the paths in the drawing.
void BM_Trace4000x3000PhotoStages(benchmark::State& state)
{
    const SavedPicture saved(photobench::photoPicture(4000, 3000), "photo_stages");
    RS_ActionDrawPotrace::Request settings;
    settings.turdSize = kTraceTurdSize;
    double readMs = 0.0;
    double inkMs = 0.0;
    double libraryMs = 0.0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QImage picture(saved.path);
        readMs += static_cast<double>(clock.restart());
        const std::unique_ptr<LC_Potrace> bitmap = RS_ActionDrawPotrace::inkBitmap(picture, settings);
        inkMs += static_cast<double>(clock.restart());
        const LC_Potrace::Result traced =
            bitmap ? bitmap->trace(settings.turdSize, settings.alphaMax) : LC_Potrace::Result();
        libraryMs += static_cast<double>(clock.elapsed());
        if (!traced.traced || traced.outlines.empty()) {
            state.SkipWithError("the photo traced to nothing");
            break;
        }
    }
    state.counters["read_ms"] = benchmark::Counter(readMs, benchmark::Counter::kAvgIterations);
    state.counters["ink_ms"] = benchmark::Counter(inkMs, benchmark::Counter::kAvgIterations);
    state.counters["library_ms"] = benchmark::Counter(libraryMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Trace4000x3000PhotoStages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
