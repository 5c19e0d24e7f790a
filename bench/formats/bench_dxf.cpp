// DXF import of a 120,000-entity drawing (about 29 MB, written by ezdxf) and of half of it, each run paired with
// dxflib's own parse of the same file into a receiver that keeps nothing (the floor under our import), and next to
// ezdxf's readfile; the ratios, and how our time grows from half to full size.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include "rs_filterdxfrw.h"
#include "rs_graphic.h"

namespace {

const char* const BenchPython = "/usr/bin/python3";
constexpr int DxfFullEntities = 120000;
constexpr int DxfHalfEntities = DxfFullEntities / 2;

struct DxfWorkload {
    QTemporaryDir dir;
    std::string path;
    bool ready = false;

    explicit DxfWorkload(int entities)
    {
        path = dir.filePath(QStringLiteral("bench.dxf")).toStdString();
        QProcess make;
        make.start(BenchPython,
                   {QString(TK_SOURCE_DIR) + "/bench/formats/make_dxf_fixture.py", QString::fromStdString(path),
                    QString::number(entities)});
        ready = make.waitForFinished(600000) && make.exitCode() == 0 && QFile::exists(QString::fromStdString(path));
    }
};

DxfWorkload& dxfWorkload(int entities)
{
    static std::map<int, std::unique_ptr<DxfWorkload>> workloads;
    std::unique_ptr<DxfWorkload>& w = workloads[entities];
    if (!w) {
        w = std::make_unique<DxfWorkload>(entities);
    }
    return *w;
}

// Best times by entity count, for the ratios: best against best, as the machine's noise moves both the same way.
struct DxfBestTimes {
    double floor = 0.0;
    double ours = 0.0;
};

DxfBestTimes& dxfBest(int entities)
{
    static std::map<int, DxfBestTimes> best;
    return best[entities];
}

double keptBest(double best, double seconds) { return best == 0.0 ? seconds : std::min(best, seconds); }

double dxfSecondsSince(std::chrono::steady_clock::time_point started)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Processor seconds of the whole process: ours reads on one thread while it builds on another.
double dxfProcessorSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Takes every callback and keeps nothing: what dxflib's reading costs by itself.
class DxfFloorReceiver : public DL_CreationAdapter {};

// Our import of the file into a fresh drawing (parsing, entity building, blocks and inserts), each time right after
// dxflib's own parse of the same file into a receiver that keeps nothing: the floor our import stands on, untimed
// here but stated beside ours in wall and in processor time.
void BM_DxfImport(benchmark::State& state)
{
    const int entities = static_cast<int>(state.range(0));
    DxfWorkload& w = dxfWorkload(entities);
    if (!w.ready) {
        state.SkipWithError("the fixture needs Debian's python3-ezdxf");
        return;
    }
    std::size_t built = 0;
    DxfBestTimes best;
    double floorCpu = 0.0;
    double oursCpu = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            const auto started = std::chrono::steady_clock::now();
            const double cpu = dxfProcessorSeconds();
            DxfFloorReceiver receiver;
            DL_Dxf reader;
            if (!reader.in(w.path, &receiver)) {
                state.SkipWithError("dxflib could not open the fixture");
                return;
            }
            best.floor = keptBest(best.floor, dxfSecondsSince(started));
            floorCpu = keptBest(floorCpu, dxfProcessorSeconds() - cpu);
        }
        state.ResumeTiming();
        {
            const auto started = std::chrono::steady_clock::now();
            const double cpu = dxfProcessorSeconds();
            RS_Graphic graphic;
            graphic.newDoc();
            RS_FilterDXFRW filter;
            if (!filter.fileImport(graphic, w.path, RS2::FormatDXF)) {
                state.SkipWithError(filter.lastError().c_str());
                return;
            }
            built = graphic.count();
            best.ours = keptBest(best.ours, dxfSecondsSince(started));
            oursCpu = keptBest(oursCpu, dxfProcessorSeconds() - cpu);
            // Freeing the drawing is not part of reading it.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    dxfBest(entities) = best;
    state.counters["entities"] = static_cast<double>(built);
    state.counters["MB"] = static_cast<double>(QFile(QString::fromStdString(w.path)).size()) / 1e6;
    state.counters["dxflib_parse_ms"] = best.floor * 1e3;
    state.counters["time_ours_vs_dxflib_parse"] = best.ours / best.floor;
    state.counters["cpu_ours_vs_dxflib_parse"] = oursCpu / floorCpu;
    // Twice the entities should take twice the time.
    const DxfBestTimes& half = dxfBest(entities / 2);
    if (entities == DxfFullEntities && half.ours > 0.0) {
        state.counters["growth_half_to_full"] = best.ours / half.ours;
    }
}
BENCHMARK(BM_DxfImport)->Arg(DxfHalfEntities)->Arg(DxfFullEntities)->Unit(benchmark::kMillisecond)->Iterations(5);

// ezdxf's readfile of the full file, timed inside Python (interpreter start-up left out).
void BM_DxfEzdxfReadfile(benchmark::State& state)
{
    DxfWorkload& w = dxfWorkload(DxfFullEntities);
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
        best = keptBest(best, seconds);
    }
    const double ours = dxfBest(DxfFullEntities).ours;
    if (ours > 0.0 && best > 0.0) {
        state.counters["time_ours_vs_theirs"] = ours / best;
    }
}
BENCHMARK(BM_DxfEzdxfReadfile)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace
