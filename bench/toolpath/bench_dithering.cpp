// Floyd-Steinberg dithering of a 4000 x 4000 grey picture, measured beside ImageMagick's convert doing the same.
#include "lc_imagetransform.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Sets both width and height, so a picture is 16 million pixels: 16 MB as grey bytes, 64 MB as
// ints. The summary printed by main spells the size out as text and has to be changed along with
// it.
const int kSide = 4000;
// The machine is shared: ImageMagick may use at most this many threads.
const char* const kMagickThreads = "3";

// Wall time summed over the runs of one contender. With no runs the mean is 0, which main takes as
// "not measured".
struct Timings {
    double seconds = 0;
    int runs = 0;
    double mean() const { return runs ? seconds / runs : 0; }
};
// Filled by the benchmarks under "ours" and "imagemagick-" plus the variant, and read by main
// after they have run; the keys must match on both sides.
std::map<std::string, Timings> g_timings;

// A photo-like grey picture: smooth gradients with fine noise, every level present.
const std::vector<unsigned char>& greyPicture()
{
    // Built once, on the first call, and from a fixed seed, so both contenders get the same
    // picture in every run.
    static std::vector<unsigned char> grey = [] {
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kSide) * kSide);
        unsigned int state = 1;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                state = state * 1664525u + 1013904223u;
                const double wave = 0.5 + 0.25 * std::sin(x * 0.004) * std::cos(y * 0.003);
                // Brightness rises from half the wave at the left edge to nearly all of it at the
                // right; four bits of the generator add noise from -7.5 to +7.5. At x = 0, y = 0:
                // 0.5 * 255 * 0.5 = 63.75, plus 12 - 7.5, gives 68.25, stored as 68.
                const double v = wave * 255.0 * (0.5 + 0.5 * x / kSide) + ((state >> 24) & 15) - 7.5;
                pixels[static_cast<std::size_t>(y) * kSide + x] =
                    static_cast<unsigned char>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
            }
        }
        return pixels;
    }();
    return grey;
}

std::vector<int> argbPicture()
{
    const std::vector<unsigned char>& grey = greyPicture();
    std::vector<int> pixels(grey.size());
    // The multiplication copies the grey level into red, green and blue under an opaque alpha: 68
    // (0x44) becomes 0xFF444444.
    for (std::size_t k = 0; k < grey.size(); ++k)
        pixels[k] = static_cast<int>(0xFF000000u | (grey[k] * 0x010101u));
    return pixels;
}

void BM_FloydSteinberg_Ours(benchmark::State& state)
{
    const std::vector<int> original = argbPicture();
    std::vector<int> pixels(original.size());
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // The dither gets this working buffer itself, so each round starts again from the
        // untouched picture. The copy counts towards our time.
        std::memcpy(pixels.data(), original.data(), original.size() * sizeof(int));
        LC_ImageTransform::ditherImage(pixels.data(), kSide, kSide, RS2::DitheringMode(7));
        // Together with the next line, keeps the compiler from dropping pixel writes that nothing
        // reads afterwards.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        g_timings["ours"].seconds += took.count();
        g_timings["ours"].runs += 1;
    }
    // A rate is divided by the elapsed time: 5 rounds are 80 Mpx, so 2 s in total would show 40.
    state.counters["Mpx/s"] =
        benchmark::Counter(double(kSide) * kSide * state.iterations() / 1e6, benchmark::Counter::kIsRate);
}

// ImageMagick reads and writes raw grey bytes, the cheapest files it knows, so nearly all its time is the dither.
// "remap" dithers to a fixed black-and-white palette, the same target as ours; "monochrome" is the usual
// command line, which first picks its own two levels from the picture.
void BM_FloydSteinberg_ImageMagick(benchmark::State& state, const std::string& variant)
{
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    QTemporaryDir dir;
    const QString in = dir.filePath("in.gray");
    const QString out = dir.filePath("out.gray");
    const QString palette = dir.filePath("black-white.png");
    QFile file(in);
    const std::vector<unsigned char>& grey = greyPicture();
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(grey.data()), qint64(grey.size())) != qint64(grey.size())) {
        state.SkipWithError("cannot write the input picture");
        return;
    }
    // Closing flushes the buffered bytes, so convert finds the whole picture on disk.
    file.close();
    QImage blackWhite(2, 1, QImage::Format_Grayscale8);
    blackWhite.scanLine(0)[0] = 0;
    blackWhite.scanLine(0)[1] = 255;
    blackWhite.save(palette);

    // Raw grey data has no header, so size and depth must be stated ahead of the input name.
    QStringList args = {
        "-size",         QString("%1x%1").arg(kSide), "-depth", "8", "gray:" + in, "-colorspace", "Gray", "-dither",
        "FloydSteinberg"};
    if (variant == "remap")
        args << "-remap" << palette;
    else
        args << "-monochrome";
    args << "gray:" + out;

    // Starts from the inherited environment, so convert loses none of its usual variables.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MAGICK_THREAD_LIMIT", kMagickThreads);
    for (auto _ : state) {
        // The time covers starting the process, reading, dithering, writing and exiting.
        const auto start = std::chrono::steady_clock::now();
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(convert, args);
        // Waits at most ten minutes; a failed run returns before its time is added.
        if (!process.waitForFinished(600000) || process.exitCode() != 0) {
            state.SkipWithError("convert failed");
            return;
        }
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        g_timings["imagemagick-" + variant].seconds += took.count();
        g_timings["imagemagick-" + variant].runs += 1;
    }
}

} // namespace

// Real time matters for the ImageMagick runs, whose work happens in a child process outside this
// one's processor time.
BENCHMARK(BM_FloydSteinberg_Ours)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_FloydSteinberg_ImageMagick, remap, std::string("remap"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_FloydSteinberg_ImageMagick, monochrome, std::string("monochrome"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double ours = g_timings["ours"].mean();
    for (const char* variant : {"imagemagick-remap", "imagemagick-monochrome"}) {
        // Looking up a variant that was filtered out or skipped yields a fresh entry with mean 0,
        // so no ratio is printed for it. With 40 ms against 100 ms the ratio is 0.400, "within
        // half".
        const double reference = g_timings[variant].mean();
        if (ours > 0 && reference > 0)
            std::printf("Floyd-Steinberg 4000x4000: ours %.1f ms, %s %.1f ms, ratio ours/reference %.3f (%s)\n",
                        ours * 1e3, variant, reference * 1e3, ours / reference,
                        ours / reference <= 0.5 ? "within half" : "NOT within half");
    }
    return 0;
}
