// Opening a project of 100,000 shapes and painting its first frame, as the program does when the user opens it:
// the main window's open command reads the file into the current project, whose canvas then paints once. The open
// is set beside a bare cJSON parse of the same file, and against the open of half as many shapes.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include <cJSON.h>

#include "appdirs.h"
#include "bench_growth.h"
#include "lc_filefilters.h"
#include "mainwindow.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_circle.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"

namespace {
constexpr int kCanvasWidth = 1920;
constexpr int kCanvasHeight = 1080;
constexpr double kPageWidth = 400.0;
constexpr double kPageHeight = 300.0;

// Short lines and small circles over the page, on three engrave layers, saved as a project file.
bool writeProject(const std::string& path, int count)
{
    RS_Graphic g;
    g.newDoc();
    RS_EngraveConfig* layers[3];
    for (int i = 0; i < 3; ++i) {
        layers[i] = new RS_EngraveConfig(2 * (i + 1));
        g.getEngraveLayerList()->add(layers[i]);
    }
    for (int i = 0; i < count; ++i) {
        const RS_Vector p(std::fmod(i * 0.7311, kPageWidth - 10.0), std::fmod(i * 0.0371, kPageHeight - 10.0));
        RS_Entity* e = nullptr;
        if (i % 2 == 0)
            e = new RS_Line(&g, p, p + RS_Vector(3.0 + std::sin(i) * 2.0, std::cos(i) * 4.0));
        else
            e = new RS_Circle(&g, RS_CircleData(p, 1.0 + 0.5 * std::sin(i)));
        e->setEngraveConfig(layers[i % 3]);
        g.addEntity(e);
    }
    return g.saveAs(path, RS2::FormatKEP, true);
}

using OpenClock = std::chrono::steady_clock;

double secondsSince(OpenClock::time_point start)
{
    return std::chrono::duration<double>(OpenClock::now() - start).count();
}

// Seconds of the quickest of a few bare cJSON parses of the file's text.
double quickestCJsonParse(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return -1.0;
    }
    const QByteArray text = file.readAll();
    double best = 1e300;
    for (int k = 0; k < 3; ++k) {
        const OpenClock::time_point start = OpenClock::now();
        cJSON* root = cJSON_ParseWithLength(text.constData(), static_cast<std::size_t>(text.size()));
        best = std::min(best, secondsSince(start));
        cJSON_Delete(root);
    }
    return best;
}

void BM_OpenAndRenderProject(benchmark::State& state)
{
    LC_FileFilters::registerAll();
    QTemporaryDir dir;
    const std::string path = QDir(dir.path()).filePath(QStringLiteral("shapes.kep")).toStdString();
    if (!writeProject(path, static_cast<int>(state.range(0)))) {
        state.SkipWithError("the project could not be written");
        return;
    }
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    QDir(dir.path()).mkpath(QStringLiteral("Resources/data/files"));
    AppDirs::setProgramDir(dir.filePath(QStringLiteral("bin")));
    auto window = std::make_unique<MainWindow>();
    window->onProjectTabAddClicked();
    QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
    view->setPageRect(RS_RectF{0, 0, kPageWidth, kPageHeight});
    view->initView(kCanvasWidth, kCanvasHeight);
    QImage target(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    double quickestOpen = 1e300;
    for (auto _ : state) {
        const OpenClock::time_point start = OpenClock::now();
        if (!window->loadFile(QString::fromStdString(path))) {
            state.SkipWithError("the project could not be opened");
            break;
        }
        quickestOpen = std::min(quickestOpen, secondsSince(start));
        QPainter painter(&target);
        view->onDraw(&painter);
        state.PauseTiming();
        painter.end();
        state.ResumeTiming();
    }
    window.reset();
    AppDirs::setProgramDir(QString());
    const double parse = quickestCJsonParse(path);
    state.counters["shapes"] = static_cast<double>(state.range(0));
    state.counters["open_ms"] = quickestOpen * 1e3;
    state.counters["cjson_parse_ms"] = parse * 1e3;
    state.counters["x_cjson_parse"] = quickestOpen / parse;
    growth::report(state, "project open", state.range(0), quickestOpen);
}
// Half the shapes first: the full size reports its growth from them.
BENCHMARK(BM_OpenAndRenderProject)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
