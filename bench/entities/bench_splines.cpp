// Speed of turning a DXF spline into the points an import places: five metres over a thousand control points, and a
// closed outline of Bezier pieces as drawing programs export one, with the points each takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "rs_constants.h"
#include "rs_spline.h"

namespace {

constexpr int LongSplinePoints = 1000;
constexpr double LongSplineLength = 5000.0;
constexpr int OutlinePieces = 60;

void fiveMetresThousandControlPoints(benchmark::State& state)
{
    RS_SplineData data(3, false);
    for (int i = 0; i < LongSplinePoints; ++i) {
        const double x = LongSplineLength * i / (LongSplinePoints - 1);
        data.controlPoints.emplace_back(x, 40.0 * std::sin(i * 0.05) + 15.0 * std::cos(i * 0.31));
    }
    const RS_Spline spline(nullptr, data);
    std::size_t points = 0;
    for (auto _ : state) {
        const std::vector<RS_Vector> curve = spline.curvePoints();
        points = curve.size();
        benchmark::DoNotOptimize(curve.data());
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(fiveMetresThousandControlPoints)->Unit(benchmark::kMillisecond);

void closedOutlineOfBezierPieces(benchmark::State& state)
{
    // A wobbly ring of 60 cubic pieces over knots at their chord lengths, each inner knot three times.
    RS_SplineData data(3, false);
    std::vector<RS_Vector> ends;
    for (int i = 0; i <= OutlinePieces; ++i) {
        const double a = RS_Const::TwoPi * (i % OutlinePieces) / OutlinePieces;
        const double r = 80.0 + 12.0 * std::sin(7.0 * a);
        ends.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    data.controlPoints.push_back(ends[0]);
    data.knots.assign(4, 0.0);
    double at = 0.0;
    for (int i = 0; i < OutlinePieces; ++i) {
        const RS_Vector chord = ends[i + 1] - ends[i];
        const RS_Vector out(chord.y * 0.4, -chord.x * 0.4);
        data.controlPoints.push_back(ends[i] + chord / 3.0 + out);
        data.controlPoints.push_back(ends[i] + chord * (2.0 / 3.0) + out);
        data.controlPoints.push_back(ends[i + 1]);
        at += chord.magnitude();
        data.knots.insert(data.knots.end(), i + 1 < OutlinePieces ? 3 : 4, at);
    }
    const RS_Spline spline(nullptr, data);
    std::size_t points = 0;
    for (auto _ : state) {
        const std::vector<RS_Vector> curve = spline.curvePoints();
        points = curve.size();
        benchmark::DoNotOptimize(curve.data());
    }
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(closedOutlineOfBezierPieces)->Unit(benchmark::kMicrosecond);

} // namespace
