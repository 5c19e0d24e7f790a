// Speed of text glyph building (regular and bold) and of the point-in-contour test over a glyph-sized polygon.
#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "rs_entitycontainer.h"
#include "rs_constants.h"
#include "rs_font.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_text.h"

namespace {

const std::string DejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Shared body of both text benchmarks, which differ in the bold flag alone. The font is probed
// once before the loop, so a machine without it reports an error instead of timing text with no
// glyphs, and the probe stays out of the measurement.
void buildText(benchmark::State& state, bool bold)
{
    RS_Font probe(DejaVuSans);
    if (!probe.loadFont()) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    const RS_TextData d(RS_Vector(0, 0), RS_Vector(0, 0), 1.0, 1.0, RS_TextData::VAlignBaseline,
                        RS_TextData::HAlignLeft, RS_TextData::None, "The quick brown fox 0123456789", DejaVuSans, 0.0,
                        32.0, bold, false, RS2::NoUpdate);
    for (auto _ : state) {
        // A new text on every pass, so update() never starts from glyphs this object already
        // built.
        RS_Text text(nullptr, d);
        text.update();
        benchmark::DoNotOptimize(text.count());
    }
}

void regularText(benchmark::State& state) { buildText(state, false); }
BENCHMARK(regularText)->Unit(benchmark::kMillisecond);

void boldText(benchmark::State& state) { buildText(state, true); }
BENCHMARK(boldText)->Unit(benchmark::kMillisecond);

void pointInPolygon(benchmark::State& state)
{
    // A 64-sided polygon, about as many edges as a flattened glyph contour.
    const int sides = static_cast<int>(state.range(0));
    RS_EntityContainer contour(nullptr, true);
    for (int i = 0; i < sides; ++i) {
        // Each corner comes from the same formula as end of one edge and start of the next, so
        // neighbours meet exactly; the last edge returns to the first corner only within rounding.
        const RS_Vector a = RS_Vector::polar(10.0, RS_Const::TwoPi * i / sides);
        const RS_Vector b = RS_Vector::polar(10.0, RS_Const::TwoPi * (i + 1) / sides);
        contour.addEntity(new RS_Line(&contour, a, b));
    }
    for (auto _ : state) {
        // The point lies about 2.5 from the centre of a contour of radius 10, well inside at
        // either size.
        benchmark::DoNotOptimize(RS_Information::isPointInsideContour(RS_Vector(1.3, 2.1), &contour));
    }
}
BENCHMARK(pointInPolygon)->Arg(64)->Arg(512);

} // namespace
