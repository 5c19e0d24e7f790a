// A 24-megapixel photo chosen by the user: in the drawing, decoded and painted in under 1 s. "longest GUI block" is
// the longest stretch the GUI thread spent without returning to its event loop, which is how long painting stood
// still; the decoding runs on a pooled thread, with a placeholder painted meanwhile.
// Images accumulate in the drawing across iterations: each insertion is a new picture entity.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

#include "mainwindow.h"
#include "qc_applicationwindow.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "widget_bench_main.h"

namespace {
// A 6000 × 4000 photo-like JPEG: gradients with noise, so it compresses like a photo, not like a flat fill.
QString photoPath()
{
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        QImage photo(6000, 4000, QImage::Format_RGB32);
        QRandomGenerator noise(7);
        for (int y = 0; y < photo.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
            for (int x = 0; x < photo.width(); ++x) {
                const int n = static_cast<int>(noise.bounded(32));
                line[x] = qRgb((x / 24 + n) & 255, (y / 16 + n) & 255, ((x + y) / 40 + n) & 255);
            }
        }
        photo.setDotsPerMeterX(11811); // 300 dpi: 508 × 338 mm
        photo.setDotsPerMeterY(11811);
        path = dir.filePath(QStringLiteral("photo.jpg"));
        photo.save(path, "JPG", 90);
    }
    return path;
}

void BM_PhotoInserted24MP(benchmark::State& state)
{
    const QString photo = photoPath();
    MainWindow window;
    window.onProjectTabAddClicked();
    RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
    // Painted once before: a user's window is on the screen when they insert, with its widgets' first painting
    // long done.
    window.grab();
    // Measures the longest gap between the GUI thread's visits to its event loop.
    QElapsedTimer sinceLastTick;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] { longest = std::max(longest, sinceLastTick.restart()); });
    for (auto _ : state) {
        state.PauseTiming();
        QDir(window.getCacheDir()).removeRecursively();
        QDir().mkpath(window.getCacheDir());
        const unsigned before = drawing->count();
        state.ResumeTiming();
        ticker.start();
        sinceLastTick.start();
        QTimer::singleShot(0, [&] { window.insertChosenPicture(photo); });
        // In the drawing, its picture decoded and painted.
        QElapsedTimer waited;
        waited.start();
        while (drawing->count() == before && waited.elapsed() < 30000)
            QCoreApplication::processEvents();
        if (drawing->count() == before) {
            state.SkipWithError("the photo was not inserted");
            break;
        }
        // The paint a shown window makes after the insertion: the placeholder and the new image layer's row.
        window.grab();
        const auto* image = static_cast<const RS_Image*>(drawing->last());
        while (image->isDecoding() && waited.elapsed() < 30000)
            QCoreApplication::processEvents();
        // The repaint asked for when the picture arrived.
        QCoreApplication::processEvents();
        window.grab();
        QCoreApplication::processEvents();
        ticker.stop();
    }
    state.counters["longest GUI block ms"] = static_cast<double>(longest);
    drawing->setModified(false);
}
BENCHMARK(BM_PhotoInserted24MP)->Unit(benchmark::kMillisecond)->Iterations(3);

// Of that, reading the printed size (header and a one-eighth decode for the resolution).
void BM_PhotoPrintedSize24MP(benchmark::State& state)
{
    const QString photo = photoPath();
    MainWindow window;
    for (auto _ : state)
        benchmark::DoNotOptimize(window.pictureInsertSize(photo));
}
BENCHMARK(BM_PhotoPrintedSize24MP)->Unit(benchmark::kMillisecond)->Iterations(3);

// Of that, the decoding on the pooled thread: the floor of the whole insertion, spent off the GUI thread.
void BM_PhotoDecoded24MP(benchmark::State& state)
{
    const QString photo = photoPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(QImage(photo));
}
BENCHMARK(BM_PhotoDecoded24MP)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
