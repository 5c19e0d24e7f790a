// Speed of the solvers and transforms that run inside intersection and nearest-point searches.
#include "lc_quadratic.h"
#include "rs_math.h"
#include "rs_matrix.h"

#include <benchmark/benchmark.h>

namespace {

void quarticFourRoots(benchmark::State& state)
{
    // (x − 1)(x − 2)(x − 3)(x − 4)
    const std::vector<double> c{-10, 35, -50, 24};
    for (auto _ : state)
        benchmark::DoNotOptimize(RS_Math::quarticSolver(c));
}
BENCHMARK(quarticFourRoots);

void cubicThreeRoots(benchmark::State& state)
{
    // x³ − 6x² + 11x − 6, leading 1 implied again, with roots 1, 2 and 3.
    const std::vector<double> c{-6, 11, -6};
    for (auto _ : state)
        benchmark::DoNotOptimize(RS_Math::cubicSolver(c));
}
BENCHMARK(cubicThreeRoots);

void ellipseCircleIntersection(benchmark::State& state)
{
    // x²/4 + y² = 1, semi-axes 2 and 1. The circle below has radius 1.5, between the two, so the
    // curves cross at four points whatever the rotation about their shared centre.
    LC_Quadratic ellipse({0.25, 0, 1, 0, 0, -1});
    ellipse.rotate(0.4);
    const LC_Quadratic circle({1, 0, 1, 0, 0, -2.25});
    for (auto _ : state)
        benchmark::DoNotOptimize(LC_Quadratic::getIntersection(ellipse, circle));
}
BENCHMARK(ellipseCircleIntersection);

void lineCircleIntersection(benchmark::State& state)
{
    const LC_Quadratic circle({1, 0, 1, 0, 0, -1});
    // 2x − y + 0.3 = 0 passes about 0.13 from the centre of the unit circle, so it cuts it twice.
    const LC_Quadratic line({2, -1, 0.3});
    for (auto _ : state)
        benchmark::DoNotOptimize(LC_Quadratic::getIntersection(circle, line));
}
BENCHMARK(lineCircleIntersection);

void matrixMap(benchmark::State& state)
{
    RS_Matrix m;
    m.rotate(RS_Vector(1, 2), 0.3);
    m.scale(RS_Vector(2, 0.5));
    RS_Vector p(1, 1);
    for (auto _ : state) {
        // Each result is the next input, so the calls form a dependent chain.
        p = m.map(p);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(matrixMap);

} // namespace
