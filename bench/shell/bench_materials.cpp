// The material library at a large shop's size, 500 materials x 10 thicknesses x 4 cut settings: the ".clb" file
// read into the tree, the layer settings dialog's browser opened over it (the file read again and its lists filled),
// and the standard records of the same size (20 000) read from a ".psh" file and restored into a fresh database in
// one transaction. The browser lists materials, then one material's thicknesses and settings, so its cost grows with
// the number of materials and the file's size; it must open within 300 ms, and the restore take under 1 s.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "appdatabase.h"
#include "dlgproducesettings.h"
#include "fake_material_window.h"
#include "materiallibrary.h"
#include "materialrecord.h"

namespace {
constexpr int kMaterials = 500;
constexpr int kThicknesses = 10;
constexpr const char* kTypes[] = {"Line", "Cut", "Scan", "Image"};

QString writeText(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

QString writeClb(const QTemporaryDir& dir, int materials)
{
    QByteArray text = "<?xml version=\"1.0\"?>\n<Library>\n";
    for (int m = 0; m < materials; ++m) {
        text += "<Material name=\"Material " + QByteArray::number(m) + "\" Thumbnail=\"BasswoodBoard\">\n";
        for (int t = 0; t < kThicknesses; ++t) {
            text += "<Entry Thickness=\"" + QByteArray::number(t + 1) + "\" Desc=\"entry\">\n";
            for (const char* type : kTypes)
                text += QByteArray("<CutSetting type=\"") + type
                    + "\"><speed Value=\"120\"/><maxPower Value=\"40\"/><zOffset Value=\"0.5\"/></CutSetting>\n";
            text += "</Entry>\n";
        }
        text += "</Material>\n";
    }
    text += "</Library>\n";
    return writeText(dir, QStringLiteral("large.clb"), text);
}

QString writePsh(const QTemporaryDir& dir, int materials)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<StandardMaterials>\n";
    for (int m = 0; m < materials; ++m)
        for (int t = 0; t < kThicknesses; ++t)
            for (const char* type : kTypes) {
                const QByteArray id = QByteArray::number(m) + '-' + QByteArray::number(t) + '-' + type;
                text += "<Materials><id>" + id + "</id><Visible>true</Visible><Model>Diode</Model><Material>Material "
                    + QByteArray::number(m) + "</Material><Thickness>" + QByteArray::number(t + 1)
                    + "mm</Thickness><Action>" + type
                    + "</Action><Power>40</Power><Speed>1200</Speed><Cycles>1</Cycles><Remarks>-</Remarks>"
                      "</Materials>\n";
            }
    text += "</StandardMaterials>\n";
    return writeText(dir, QStringLiteral("large.psh"), text);
}

void BM_ReadClbLibrary(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeClb(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MaterialLibrary library;
        QString error;
        if (!library.readClb(path, &error))
            state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(library.materials.size());
    }
    state.counters["materials"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_ReadClbLibrary)->Arg(50)->Arg(kMaterials)->Unit(benchmark::kMillisecond);

// What the user waits for between the expand button and the filled lists, without a layer to read.
void BM_OpenMaterialBrowser(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeClb(dir, static_cast<int>(state.range(0)));
    MaterialLibrary library;
    FakeMaterialWindow window;
    window.onLoadLibrary = [&] {
        QString error;
        MaterialLibrary read;
        if (read.readClb(path, &error))
            std::swap(library.materials, read.materials);
        window.materialLibrary = &library;
    };
    for (auto _ : state) {
        DlgProduceSettings dialog;
        dialog.show();
        QCoreApplication::processEvents();
        dialog.onExpandToggled(true);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(dialog.isMaterialLibraryLoaded());
    }
    state.counters["materials"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_OpenMaterialBrowser)->Arg(50)->Arg(kMaterials)->Unit(benchmark::kMillisecond);

void BM_RestoreStandardMaterials(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writePsh(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir databases;
        AppDatabase database;
        if (!database.open(databases.path()))
            state.SkipWithError("the database did not open");
        state.ResumeTiming();
        QList<MaterialRecord> records;
        QString error;
        if (!MaterialRecord::readFile(path, &records, &error) || !database.restoreMaterials(records, nullptr, &error))
            state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(records.size());
        state.PauseTiming();
        database.close();
        state.ResumeTiming();
    }
    state.counters["records"] = static_cast<double>(state.range(0) * kThicknesses * std::size(kTypes));
}
BENCHMARK(BM_RestoreStandardMaterials)->Arg(50)->Arg(kMaterials)->Unit(benchmark::kMillisecond);
} // namespace
