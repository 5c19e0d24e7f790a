// Speed of flattening drawings for the fill and offset writers, and of ellipse length and nearest-point queries.
#include "lc_clipperpaths.h"
#include "lc_polygon.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_entitycontainerbuilder.h"
#include "rs_polyline.h"

#include <benchmark/benchmark.h>

namespace {

// Gives a full-size ellipse turned off the axes: 0.8 and 0.6 are the cosine and sine of one angle,
// so majorP is exactly a long. With a = 15 it is (12, 9), length 15, and a ratio of 0.5 makes the
// minor half axis 7.5.
RS_EllipseData benchEllipse(double a, double ratio)
{
    RS_EllipseData d;
    d.center = RS_Vector(10, 20);
    d.majorP = RS_Vector(a * 0.8, a * 0.6);
    d.ratio = ratio;
    return d;
}

void sampleLargeEllipse(benchmark::State& state)
{
    LC_Polygon polygon;
    for (auto _ : state) {
        LC_ClipperPaths::createEllipse(polygon, RS_Vector(0, 0), 100, 60, 0.3, 0.0, 0.0, false);
        benchmark::DoNotOptimize(polygon.data());
    }
    state.counters["points"] = static_cast<double>(polygon.size());
}
BENCHMARK(sampleLargeEllipse);

// A sheet of parts as the fill writer sees it: circles, ellipses and rounded polylines.
void flattenSheet(benchmark::State& state)
{
    RS_EntityContainer sheet;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        // Thirty columns 40 apart; the integer division picks the row, so i = 31 lands at (40,
        // 40).
        const double x = (i % 30) * 40.0, y = (i / 30) * 40.0;
        sheet.addEntity(new RS_Circle(&sheet, RS_CircleData(RS_Vector(x, y), 12)));
        RS_EllipseData d = benchEllipse(15, 0.5);
        // Replaces the helper's fixed centre, which would stack all ellipses on one spot.
        d.center = RS_Vector(x + 20, y);
        sheet.addEntity(new RS_Ellipse(&sheet, d));
        auto* p = new RS_Polyline(&sheet);
        // A bulge belongs to the side that starts at its vertex, and 1.0 is a half circle. The two
        // short sides thus become arcs of radius 5, the second being the closing side from the
        // last vertex to the first.
        p->appendVertexs({{RS_Vector(x, y), 0.0},
                          {RS_Vector(x + 20, y), 1.0},
                          {RS_Vector(x + 20, y + 10), 0.0},
                          {RS_Vector(x, y + 10), 1.0}});
        p->setClosed(true);
        p->endPolyline();
        sheet.addEntity(p);
    }
    std::size_t points = 0;
    for (auto _ : state) {
        const Clip::PathsD paths = LC_ClipperPaths::breakEntityContainer(&sheet);
        // Cleared on each pass so that the counter shows the points of one flattening, not a sum
        // over the iterations.
        points = 0;
        for (const Clip::PathD& path : paths)
            points += path.size();
        benchmark::DoNotOptimize(points);
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(flattenSheet)->Arg(10)->Arg(300);

void offsetSheet(benchmark::State& state)
{
    RS_EntityContainer sheet;
    for (int i = 0; i < 100; ++i)
        sheet.addEntity(new RS_Circle(&sheet, RS_CircleData(RS_Vector((i % 10) * 30.0, (i / 10) * 30.0), 10)));
    for (auto _ : state) {
        // A new container per pass keeps earlier offsets from piling up; its construction and
        // destruction count in the time.
        RS_EntityContainer out;
        RS_EntityContainerBuilder(out).addOffset(&sheet, 2.0, 2, false);
        benchmark::DoNotOptimize(out.count());
    }
}
BENCHMARK(offsetSheet);

void ellipseArcLength(benchmark::State& state)
{
    RS_EllipseData d = benchEllipse(30, 0.3);
    // Leaves an open arc of 4.7 radians in the ellipse's angle, so the length is not that of a
    // whole ellipse.
    d.angle1 = 0.4;
    d.angle2 = 5.1;
    const RS_Ellipse e(nullptr, d);
    for (auto _ : state)
        benchmark::DoNotOptimize(e.getLength());
}
BENCHMARK(ellipseArcLength);

void ellipseNearestPoint(benchmark::State& state)
{
    const RS_Ellipse e(nullptr, benchEllipse(30, 0.3));
    double x = 0.0;
    for (auto _ : state) {
        // Moves the query along y = 7 from -50 to 50, about 270 steps a sweep. The line crosses
        // the ellipse, so points inside and outside it both take part.
        x += 0.37;
        if (x > 50.0)
            x = -50.0;
        benchmark::DoNotOptimize(e.getNearestPointOnEntity(RS_Vector(x, 7.0), false));
    }
}
BENCHMARK(ellipseNearestPoint);

} // namespace
