// Start of the program: from nothing to a shown main window with its first project tab (offscreen).
// The window reads a settings file with two devices and installs the Chinese catalogue, as a returning user's
// start does; the settings are written again at each window's end, outside the timing.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "widget_bench_main.h"
#include "appdirs.h"
#include "mainwindow.h"

namespace {
const char* const kSettings = R"({"Language":"zh_CN","DeviceList":[
  {"DisplayName":"Shop","DeviceType":"Quenby","ControlType":"Orrel","Width":500,"Height":300,"Settings":{}},
  {"DisplayName":"Mill","DeviceType":"Drumlin T2/T2S","ControlType":"Drumlin","Width":280,"Height":200}]})";

void BM_StartToShownMainWindow(benchmark::State& state)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("Resources/data/files/i18n"));
    QFile::copy(QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n/Tavrinkep_zh_CN.qm"),
                root.filePath(QStringLiteral("Resources/data/files/i18n/Tavrinkep_zh_CN.qm")));
    AppDirs::setProgramDir(root.filePath(QStringLiteral("bin")));
    const QString settings = root.filePath(QStringLiteral("Resources/data/files/settings.json"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(settings);
        QFile file(settings);
        file.open(QIODevice::WriteOnly);
        file.write(kSettings);
        file.close();
        state.ResumeTiming();

        auto window = std::make_unique<MainWindow>();
        window->onProjectTabAddClicked();
        window->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->isVisible());

        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
    AppDirs::setProgramDir(QString());
}
BENCHMARK(BM_StartToShownMainWindow)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
