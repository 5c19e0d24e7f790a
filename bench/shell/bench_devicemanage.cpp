// Opening the device manager over a long device list: the dialog made, its rows built from the main window's list
// and shown. Rows are one widget each, so the cost grows with the list; 200 devices must open well within 200 ms.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "appdirs.h"
#include "dlgdevicemanage.h"
#include "mainwindow.h"

namespace {
void BM_OpenDeviceManager(benchmark::State& state)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("Resources/data/files"));
    AppDirs::setProgramDir(root.filePath(QStringLiteral("bin")));
    auto window = std::make_unique<MainWindow>();
    const int devices = static_cast<int>(state.range(0));
    for (int i = 0; i < devices; ++i) {
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Custome"),
                                      QStringLiteral("Machine %1").arg(i), 400, 300, LaserDef::FRONT_LEFT);
    }
    for (auto _ : state) {
        DlgDeviceManage manage(window.get());
        manage.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(manage.getList()->count());
    }
    state.counters["devices"] = devices;
    window.reset();
    AppDirs::setProgramDir(QString());
}
BENCHMARK(BM_OpenDeviceManager)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
} // namespace
