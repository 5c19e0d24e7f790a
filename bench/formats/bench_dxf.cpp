// DXF import of a 120,000-entity drawing (about 29 MB, written by ezdxf) next to ezdxf's own readfile of it, and
// the ratio of the two.
#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "rs_filterdxfrw.h"
#include "rs_graphic.h"

namespace {

const char* const BenchPython = "/usr/bin/python3";

struct DxfWorkload {
    QTemporaryDir dir;
    std::string path;
    bool ready = false;

    DxfWorkload()
    {
        path = dir.filePath(QStringLiteral("bench.dxf")).toStdString();
        QProcess make;
        make.start(BenchPython,
                   {QString(TK_SOURCE_DIR) + "/bench/formats/make_dxf_fixture.py", QString::fromStdString(path)});
        ready = make.waitForFinished(600000) && make.exitCode() == 0 && QFile::exists(QString::fromStdString(path));
    }
};

DxfWorkload& dxfWorkload()
{
    static DxfWorkload workload;
    return workload;
}

// Our best time, for the ratio the ezdxf benchmark reports.
double& ourBestSeconds()
{
    static double seconds = 0.0;
    return seconds;
}

// Our import of the file into a fresh drawing: parsing, entity building, blocks and inserts.
void BM_DxfImport(benchmark::State& state)
{
    DxfWorkload& w = dxfWorkload();
    if (!w.ready) {
        state.SkipWithError("the fixture needs Debian's python3-ezdxf");
        return;
    }
    std::size_t entities = 0;
    double best = 0.0;
    for (auto _ : state) {
        {
            const auto started = std::chrono::steady_clock::now();
            RS_Graphic graphic;
            graphic.newDoc();
            RS_FilterDXFRW filter;
            if (!filter.fileImport(graphic, w.path, RS2::FormatDXF)) {
                state.SkipWithError(filter.lastError().c_str());
                return;
            }
            entities = graphic.count();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            best = best == 0.0 ? seconds : std::min(best, seconds);
            // Freeing the drawing is not part of reading it.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    ourBestSeconds() = best;
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["MB"] = static_cast<double>(QFile(QString::fromStdString(w.path)).size()) / 1e6;
}
BENCHMARK(BM_DxfImport)->Unit(benchmark::kMillisecond)->Iterations(3);

// ezdxf's readfile of the same file, timed inside Python (interpreter start-up left out).
void BM_DxfEzdxfReadfile(benchmark::State& state)
{
    DxfWorkload& w = dxfWorkload();
    if (!w.ready) {
        state.SkipWithError("the fixture needs Debian's python3-ezdxf");
        return;
    }
    double best = 0.0;
    for (auto _ : state) {
        QProcess read;
        read.start(BenchPython,
                   {"-c",
                    "import sys, time, ezdxf\nt = time.perf_counter()\nezdxf.readfile(sys.argv[1])\n"
                    "print(time.perf_counter() - t)",
                    QString::fromStdString(w.path)});
        if (!read.waitForFinished(600000) || read.exitCode() != 0) {
            state.SkipWithError("ezdxf could not read the fixture");
            return;
        }
        const double seconds = read.readAllStandardOutput().trimmed().toDouble();
        state.SetIterationTime(seconds);
        best = best == 0.0 ? seconds : std::min(best, seconds);
    }
    // Best against best: the machine's noise moves both the same way.
    if (ourBestSeconds() > 0.0 && best > 0.0) {
        state.counters["time_ours_vs_theirs"] = ourBestSeconds() / best;
    }
}
BENCHMARK(BM_DxfEzdxfReadfile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
