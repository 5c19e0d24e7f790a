// The CNC toolpaths a user makes in the contour and pocket dialogs, from the facade's command to the written job:
// a contour of a 10 000-vertex outline in 4 depth passes, and a pocket of a 200 x 200 mm square (the budget is
// 1 s each). Costs separated: the rings alone, then command and job together. The contour grows with the outline's
// vertices times the passes; the pocket with the number of rings (side / 0.2 mm) times their points. The rings of a
// pocket round a hole, and of one in the large outline, apart.
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <unistd.h>

#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_gcodejob.h"
#include "clipperd.h"
#include "lc_millcut.h"
#include "lc_millrings.h"
#include "lc_polygon.h"
#include "lc_stock.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "widget_bench_main.h"

namespace {
constexpr int kOutlineVertices = 10000;
constexpr double kOutlineRadius = 50.0;
// Four passes: 0, 1.27, 2.54 and 3.81 mm.
constexpr double kContourDepth = 3.81;
constexpr double kPocketSide = 200.0;
constexpr double kPocketDepth = 1.0;

// A wavy closed outline of 10 000 vertices around a 50 mm circle.
std::vector<std::pair<RS_Vector, double>> outlineVertices()
{
    std::vector<std::pair<RS_Vector, double>> vertices;
    for (int k = 0; k < kOutlineVertices; ++k) {
        const double a = 2.0 * M_PI * k / kOutlineVertices;
        const double r = kOutlineRadius + 2.0 * std::sin(40.0 * a);
        vertices.emplace_back(RS_Vector(r * std::cos(a), r * std::sin(a)), 0.0);
    }
    return vertices;
}

std::vector<std::pair<RS_Vector, double>> squareVertices()
{
    return {{RS_Vector(0, 0), 0.0},
            {RS_Vector(kPocketSide, 0), 0.0},
            {RS_Vector(kPocketSide, kPocketSide), 0.0},
            {RS_Vector(0, kPocketSide), 0.0}};
}

LC_Polygon polygonOf(const std::vector<std::pair<RS_Vector, double>>& vertices)
{
    LC_Polygon polygon;
    for (const auto& v : vertices)
        polygon.push_back(v.first);
    polygon.push_back(vertices.front().first);
    return polygon;
}

// A project drawing open in the facade with one selected closed shape on a cut layer, for a CNC machine.
class MillDrawing {
public:
    explicit MillDrawing(const std::vector<std::pair<RS_Vector, double>>& vertices)
    {
        auto* layer = new RS_EngraveConfig(2);
        layer->speed = 600;
        drawing.getEngraveLayerList()->add(layer);
        shape = new RS_Polyline(&drawing, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
        shape->appendVertexs(vertices);
        shape->setEngraveConfig(layer);
        shape->calculateBorders();
        drawing.addEntity(shape);
        shape->setSelected(true);
        QC_ApplicationWindow* facade = QC_ApplicationWindow::getAppWindow();
        facade->slotFileNew(&drawing);
        facade->setCurrentWindowIndex(facade->getWindowCount() - 1);
        LC_Device::Settings mill;
        mill.processType = RS2::ProcessCNC;
        LC_DeviceTestDoor::restore(mill);
    }
    ~MillDrawing() { QC_ApplicationWindow::getAppWindow()->setCurrentWindowIndex(-1); }

    // The job file; false when it was not written.
    bool writeJob(benchmark::State& state)
    {
        const LC_GCodeJob::Result r = LC_GCodeJob::exportFile(drawing, path);
        if (!r.saved) {
            state.SkipWithError(r.error.c_str());
            return false;
        }
        state.counters["lines"] = static_cast<double>(r.lineCount);
        return true;
    }

    RS_Graphic drawing;
    RS_Polyline* shape = nullptr;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tk_bench_cnc_" + std::to_string(getpid()) + ".nc")).string();
};

// The rings of a toolpath of that type round the polygon, all parts together.
std::size_t millRingCount(const LC_Polygon& polygon, int type)
{
    Clip::PathD path;
    for (const RS_Vector& v : polygon)
        path.emplace_back(v.x, v.y);
    RS_ToolpathConfig toolpath;
    toolpath.type = type;
    std::size_t rings = 0;
    for (const LC_MillPart& part : LC_MillRings::partsOf({path}, toolpath, LC_MillCut{}.radius()))
        rings += part.rings.size();
    return rings;
}

void BM_ContourRings(benchmark::State& state)
{
    const LC_Polygon outline = polygonOf(outlineVertices());
    std::size_t rings = 0;
    for (auto _ : state)
        rings = millRingCount(outline, 0);
    state.counters["rings"] = static_cast<double>(rings);
}

// The facade's toolpath command on the outline, then the job written; the command's cost and the job's together.
void commandAndJob(benchmark::State& state, const std::vector<std::pair<RS_Vector, double>>& vertices,
                   const std::function<void()>& command)
{
    MillDrawing mill(vertices);
    for (auto _ : state) {
        command();
        if (mill.shape->getToolpathConfig(false) == nullptr) {
            state.SkipWithError("no toolpath was made");
            break;
        }
        if (!mill.writeJob(state))
            break;
    }
    std::filesystem::remove(mill.path);
}

void BM_ContourCommandAndJob(benchmark::State& state)
{
    commandAndJob(state, outlineVertices(), [] {
        QC_ApplicationWindow::getAppWindow()->slotPathContour("Contour Toolpath1", LC_MillCut{}, 0, 0.0, kContourDepth,
                                                              0, false, 0.0, 0.0, 0);
    });
    state.counters["vertices"] = kOutlineVertices;
}

void BM_PocketRings(benchmark::State& state)
{
    const LC_Polygon square = polygonOf(squareVertices());
    std::size_t rings = 0;
    for (auto _ : state)
        rings = millRingCount(square, 1);
    state.counters["rings"] = static_cast<double>(rings);
}

// The rings of a pocket round a square hole: 50 mm, the hole a fifth of it. Each ring keeps the points its length
// needs, so the points grow with the rings, not twice over at each.
void BM_PocketRingsAroundAHole(benchmark::State& state)
{
    const double side = 50.0;
    const Clip::PathsD outlines = {{{0, 0}, {side, 0}, {side, side}, {0, side}},
                                   {{20, 20}, {30, 20}, {30, 30}, {20, 30}}};
    RS_ToolpathConfig toolpath;
    toolpath.type = RS_ToolpathConfig::PocketType;
    std::size_t rings = 0;
    std::size_t points = 0;
    for (auto _ : state) {
        rings = 0;
        points = 0;
        for (const LC_MillPart& part : LC_MillRings::partsOf(outlines, toolpath, LC_MillCut{}.radius())) {
            rings += part.rings.size();
            for (const LC_Polygon& ring : part.rings)
                points += ring.size();
        }
    }
    state.counters["rings"] = static_cast<double>(rings);
    state.counters["points"] = static_cast<double>(points);
}

// A pocket in the 10 000-vertex outline: every ring is offset from the whole outline.
void BM_PocketRingsOfALargeOutline(benchmark::State& state)
{
    const LC_Polygon outline = polygonOf(outlineVertices());
    std::size_t rings = 0;
    for (auto _ : state)
        rings = millRingCount(outline, RS_ToolpathConfig::PocketType);
    state.counters["rings"] = static_cast<double>(rings);
}

void BM_PocketCommandAndJob(benchmark::State& state)
{
    commandAndJob(state, squareVertices(), [] {
        QC_ApplicationWindow::getAppWindow()->slotPathPocket("Pocket Toolpath", LC_MillCut{}, 0, 0.0, kPocketDepth, 0,
                                                             0.0);
    });
}

BENCHMARK(BM_ContourRings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContourCommandAndJob)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PocketRings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PocketRingsAroundAHole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PocketRingsOfALargeOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PocketCommandAndJob)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

int main(int argc, char** argv) { return runWidgetBenchmarks(argc, argv); }
