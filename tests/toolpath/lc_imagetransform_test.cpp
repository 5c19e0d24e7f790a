// Tests of grey conversion, the dithering algorithms and the colour adjustments on ARGB pixel buffers.
#include "lc_atkinsondithering.h"
#include "lc_burkesdithering.h"
#include "lc_floydsteinbergdithering.h"
#include "lc_imagetransform.h"
#include "lc_jarvisjudiceninkedithering.h"
#include "lc_newsprintdithering.h"
#include "lc_ordereddithering.h"
#include "lc_randomdithering.h"
#include "lc_sierra2dithering.h"
#include "lc_sierra3dithering.h"
#include "lc_sierralitedithering.h"
#include "lc_stuckidithering.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Packs four channels with alpha on top. The channels are neither masked nor clamped, so each must
// be 0 to 255: a blue of 256 would set the lowest bit of green. They are unsigned because an alpha
// of 128 or more reaches the top bit, which a signed shift should not do.
int argb(unsigned int a, unsigned int r, unsigned int g, unsigned int b)
{
    return static_cast<int>((a << 24) | (r << 16) | (g << 8) | b);
}

int grey(unsigned int v, unsigned int alpha = 255) { return argb(alpha, v, v, v); }

// Alpha sits in the sign bits, so the pixel turns unsigned before the shift; a signed shift would
// give -1 for alpha 255. The other three mask after shifting, which drops the copied sign bits.
unsigned int alphaOf(int p) { return static_cast<unsigned int>(p) >> 24; }
int redOf(int p) { return (p >> 16) & 0xFF; }
int greenOf(int p) { return (p >> 8) & 0xFF; }
int blueOf(int p) { return p & 0xFF; }

// Lets the tests pick a mode by its number, also numbers such as -1 and 1000 that stand for no
// algorithm of their own.
RS2::DitheringMode mode(int m) { return static_cast<RS2::DitheringMode>(m); }

// A smooth grey ramp with varied alpha, so that every algorithm has errors to spread.
std::vector<int> rampImage(int width, int height)
{
    // The cast comes before the product, so the multiplication is done in size_t and not in int.
    std::vector<int> pixels(static_cast<std::size_t>(width) * height);
    // Red climbs along x, green along y and blue along both, at about half the rate. Alpha runs
    // from 40 to 255 and is never 0, so the transparent black that ordered dithering leaves alone
    // does not occur here.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[y * width + x] =
                argb(40 + (x * 7 + y) % 216, (x * 255) / width, (y * 255) / height, ((x + y) * 127) / (width + height));
    return pixels;
}

// Judges the colour alone, since error diffusion keeps whatever alpha the pixel had.
bool isBlackOrWhite(int p)
{
    const int c = p & 0xFFFFFF;
    return c == 0 || c == 0xFFFFFF;
}

} // namespace

// Mode 7 provides the Floyd-Steinberg result the unknown modes are compared with, so no expected
// pixels need to be written down.
TEST(ImageTransform, ModeSixLeavesTheBufferAndUnknownModesAreFloydSteinberg)
{
    const std::vector<int> original = rampImage(37, 23);
    std::vector<int> untouched = original;
    LC_ImageTransform::ditherImage(untouched.data(), 37, 23, mode(6));
    EXPECT_EQ(untouched, original);
    EXPECT_EQ(LC_ImageTransform::getDitheringMode(mode(6)), nullptr);

    std::vector<int> fs = original;
    LC_ImageTransform::ditherImage(fs.data(), 37, 23, mode(7));
    // Without this check a ditherImage that did nothing would pass the comparisons below, as each
    // buffer would still equal the original.
    EXPECT_NE(fs, original);
    for (int other : {12, -1, 1000}) {
        std::vector<int> pixels = original;
        LC_ImageTransform::ditherImage(pixels.data(), 37, 23, mode(other));
        EXPECT_EQ(pixels, fs) << "mode " << other;
    }
}

// Pixels turn white from a luminance of 128, weighted 0.299, 0.587 and 0.114. The weighted sum is
// cut to a whole number first, so 127.9 counts as 127.
TEST(ImageTransform, ThresholdTruncatesTheLuminance)
{
    struct Case {
        int pixel;
        bool white;
    };
    // The first two rows tell truncation from rounding: 125 x 0.299 + 128 x 0.587 + 135 x 0.114 =
    // 127.901, which rounding would lift to 128 and so to white. The rows with alpha 0 show that
    // transparency has no say in the choice.
    const Case cases[] = {
        {argb(255, 125, 128, 135), false}, // 127.901
        {argb(255, 134, 124, 132), false}, // 127.902
        {grey(128), true},                 // exactly 128, though 0.299 + 0.587 + 0.114 in doubles falls short
        {grey(127), false},
        {argb(255, 255, 0, 0), false}, // 76.245
        {argb(255, 0, 255, 0), true},  // 149.685
        {argb(0, 200, 200, 200), true},
        {grey(0, 0), false},
    };
    for (const Case& c : cases) {
        const int out = LC_ImageTransform::transformPixel(c.pixel);
        EXPECT_EQ(out & 0xFFFFFF, c.white ? 0xFFFFFF : 0) << std::hex << c.pixel;
        // Thresholding replaces the colour only; unlike the ordered modes it does not make the
        // pixel opaque.
        EXPECT_EQ(alphaOf(out), alphaOf(c.pixel));
    }
    // Every grey level on its own side of 128.
    for (unsigned int v = 0; v < 256; ++v)
        EXPECT_EQ(LC_ImageTransform::transformPixel(grey(v)) & 0xFFFFFF, v >= 128 ? 0xFFFFFF : 0) << v;
}

// Checks single table entries first, then that dithering compares a pixel with the entry of its
// own position, then both table modes on a larger image.
TEST(ImageTransform, ThresholdMatrices)
{
    const LC_OrderedDithering ordered;
    const LC_NewsprintDithering newsprint;
    EXPECT_EQ(ordered.threshold(0, 0), 246);
    EXPECT_EQ(ordered.threshold(7, 7), 157);
    EXPECT_EQ(ordered.threshold(8 + 3, 16 + 3), 167); // the table repeats every 8 pixels
    EXPECT_EQ(newsprint.threshold(0, 0), 157);
    EXPECT_EQ(newsprint.threshold(2, 6), 9);

    // Mean (R+G+B)/3 against the entry: 245 is below 246 at (0,0), 246 is not.
    std::vector<int> pixels = {grey(245), grey(245), argb(255, 246, 247, 245), grey(0, 0), grey(0, 17)};
    // The five pixels form one row and so meet the entries (0,0) to (4,0). The same grey 245 turns
    // black against 246 in the first column and white against 128 in the second, which proves that
    // the column is used.
    LC_ImageTransform::ditherImage(pixels.data(), 5, 1, mode(4));
    EXPECT_EQ(pixels[0], static_cast<int>(0xFF000000u));
    EXPECT_EQ(pixels[1], static_cast<int>(0xFFFFFFFFu)); // threshold 128
    EXPECT_EQ(pixels[2], static_cast<int>(0xFFFFFFFFu)); // mean 246 vs 216
    EXPECT_EQ(pixels[3], 0);                             // transparent black stays
    EXPECT_EQ(pixels[4], static_cast<int>(0xFF000000u)); // any other pixel becomes opaque

    // Two ordered ditherings of the same image are identical and opaque black or white.
    const std::vector<int> original = rampImage(41, 19);
    // 41 and 19 are not multiples of 8, so the last repeat of an 8-pixel table is cut off at the
    // right and bottom edges.
    for (int m : {4, 5}) {
        std::vector<int> a = original;
        std::vector<int> b = original;
        LC_ImageTransform::ditherImage(a.data(), 41, 19, mode(m));
        LC_ImageTransform::ditherImage(b.data(), 41, 19, mode(m));
        EXPECT_EQ(a, b);
        for (int p : a)
            EXPECT_TRUE(p == static_cast<int>(0xFF000000u) || p == static_cast<int>(0xFFFFFFFFu)) << std::hex << p;
    }
}

TEST(ImageTransform, ErrorDiffusionKeepsAlphaAndGivesBlackOrWhite)
{
    const std::vector<int> original = rampImage(53, 31);
    // Modes 2, 4 and 5 are left out because they make pixels opaque, and mode 6 because it changes
    // nothing; the alpha check below would not suit them.
    for (int m : {0, 1, 3, 7, 8, 9, 10, 11}) {
        std::vector<int> pixels = original;
        LC_ImageTransform::ditherImage(pixels.data(), 53, 31, mode(m));
        for (std::size_t k = 0; k < pixels.size(); ++k) {
            // An assertion that stops the test, so that a broken mode reports its first bad pixel
            // and not up to 53 x 31 = 1643 of them.
            ASSERT_EQ(alphaOf(pixels[k]), alphaOf(original[k])) << "mode " << m << " pixel " << k;
            ASSERT_TRUE(isBlackOrWhite(pixels[k])) << "mode " << m << " pixel " << k;
        }
    }
}

// A target receives error x weight / divisor, the error being the old pixel minus the new one.
// With Floyd-Steinberg and an error of 16, the right neighbour gets 16 x 7 / 16 = 7, the weight
// itself.
TEST(ImageTransform, KernelsSpreadTheirWeights)
{
    // An error equal to the divisor hands every target exactly its weight, which shows the whole table.
    struct Case {
        const char* name;
        std::unique_ptr<LC_ErrorDiffusionDithering> kernel;
        int error;
        // The first row is the one of the pixel being dithered, the next ones lie below it. The
        // zeros up to and including the anchor in that first row are pixels already dealt with,
        // which must get nothing.
        std::vector<std::vector<int>> weights; // rows below and including the current one, anchor at 'anchor'
        // The column of the table that lies over the pixel being dithered; entries left of it go
        // to smaller x.
        int anchor;
    };
    // Filled by push_back because the kernel pointer makes a Case movable but not copyable, and a
    // braced list of a vector copies its elements.
    std::vector<Case> cases;
    cases.push_back({"FloydSteinberg", std::make_unique<LC_FloydSteinbergDithering>(), 16, {{0, 0, 7}, {3, 5, 1}}, 1});
    cases.push_back({"JarvisJudiceNinke",
                     std::make_unique<LC_JarvisJudiceNinkeDithering>(),
                     48,
                     {{0, 0, 0, 7, 5}, {3, 5, 7, 5, 3}, {1, 3, 5, 3, 1}},
                     2});
    cases.push_back(
        {"Stucki", std::make_unique<LC_StuckiDithering>(), 42, {{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}, {1, 2, 4, 2, 1}}, 2});
    // The one kernel here whose weights do not add up to its divisor: they make 6 of 8, so a
    // quarter of the error is dropped. The others hand on all of it, apart from rounding.
    cases.push_back(
        {"Atkinson", std::make_unique<LC_AtkinsonDithering>(), 8, {{0, 0, 1, 1}, {1, 1, 1, 0}, {0, 1, 0, 0}}, 1});
    cases.push_back({"Burkes", std::make_unique<LC_BurkesDithering>(), 32, {{0, 0, 0, 8, 4}, {2, 4, 8, 4, 2}}, 2});
    cases.push_back({"Sierra3",
                     std::make_unique<LC_Sierra3Dithering>(),
                     32,
                     {{0, 0, 0, 5, 3}, {2, 4, 5, 4, 2}, {0, 2, 3, 2, 0}},
                     2});
    cases.push_back({"Sierra2", std::make_unique<LC_Sierra2Dithering>(), 16, {{0, 0, 0, 4, 3}, {1, 2, 3, 2, 1}}, 2});
    cases.push_back({"SierraLite", std::make_unique<LC_SierraLiteDithering>(), 4, {{0, 0, 2}, {1, 1, 0}}, 1});

    // The image leaves four columns on both sides of the pixel and more rows than the tallest
    // kernel, so no weight is cut off at a border and a share landing too far out would be seen.
    const int width = 9;
    const int height = 5;
    const int cx = 4;
    for (Case& c : cases) {
        EXPECT_EQ(c.kernel->anchor(), c.anchor) << c.name;
        EXPECT_EQ(c.kernel->rows(), int(c.weights.size())) << c.name;
        EXPECT_EQ(c.kernel->columns(), int(c.weights[0].size())) << c.name;
        // Starting from black, a pixel ends up holding just the share it received.
        std::vector<int> pixels(width * height, grey(0));
        // The pixel lies in row 0, so a row of the image is also a row of the weight table.
        c.kernel->diffuse(pixels.data(), grey(c.error), grey(0), cx, 0, width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Turns an image column into a table column. For Floyd-Steinberg, x = 5 gives 5 -
                // 4 + 1 = 2, the entry 7; columns that fall outside the table must have received
                // 0.
                const int j = x - cx + c.anchor;
                int expected = 0;
                if (y < int(c.weights.size()) && j >= 0 && j < int(c.weights[y].size()))
                    expected = c.weights[y][j];
                EXPECT_EQ(redOf(pixels[y * width + x]), expected) << c.name << " at " << x << "," << y;
            }
        }
    }
}

// Kernels that shift round a negative share down, those that divide cut it towards zero. The two
// differ for small negative errors, so swapping a shift for a division changes the picture.
TEST(ImageTransform, SharesRoundAsShiftOrDivision)
{
    // Old 254, new 255: an error of -1 on every channel.
    struct Case {
        std::unique_ptr<LC_IErrorDiffusion> algorithm;
        int expectedRight; // the neighbour to the right, starting at 100
    };
    Case cases[3];
    cases[0] = {std::make_unique<LC_FloydSteinbergDithering>(), 99};     // -7 >> 4 = -1
    cases[1] = {std::make_unique<LC_AtkinsonDithering>(), 99};           // -1 >> 3 = -1
    cases[2] = {std::make_unique<LC_JarvisJudiceNinkeDithering>(), 100}; // -7 / 48 = 0
    for (Case& c : cases) {
        // The pixel dithered is (1, 0) in a row of five, so index 2 is its right neighbour.
        std::vector<int> pixels(5 * 3, grey(100));
        c.algorithm->diffuse(pixels.data(), grey(254), grey(255), 1, 0, 5, 3);
        EXPECT_EQ(redOf(pixels[2]), c.expectedRight);
        EXPECT_EQ(blueOf(pixels[2]), c.expectedRight);
    }
    // JJN's weight 1 two rows down: -1 / 48 = 0 as well; positive errors truncate too (7 * 6 / 48 = 0).
    std::vector<int> pixels(5 * 3, grey(100));
    LC_JarvisJudiceNinkeDithering jjn;
    jjn.diffuse(pixels.data(), grey(6), grey(0), 2, 0, 5, 3);
    EXPECT_EQ(redOf(pixels[3]), 100); // 6 * 7 / 48 = 0
    EXPECT_EQ(redOf(pixels[7]), 100); // 6 * 7 / 48 below
    // The call before left the buffer at 100, as its largest share, 42 / 48, is cut to 0. Now the
    // weights show directly: index 3 lies to the right with weight 7, index 10 two rows down and
    // two columns left with weight 1.
    jjn.diffuse(pixels.data(), grey(48), grey(0), 2, 0, 5, 3);
    EXPECT_EQ(redOf(pixels[3]), 107);
    EXPECT_EQ(redOf(pixels[10]), 101);
}

// The start values sit close to their limits, so even the smallest shares overshoot: 250 + 10 =
// 260 and 5 - 13 = -8. Unclamped, such a value would spill into the neighbouring channel's bits.
// Blue has no error and stays 128, and the targets keep their own alpha 10 though both pixels
// passed in have 255.
TEST(ImageTransform, ChannelsDiffuseSeparatelyAndClamp)
{
    std::vector<int> pixels(3 * 2, argb(10, 250, 5, 128));
    LC_FloydSteinbergDithering fs;
    // Errors +160, -200, 0 (old (160, 55, 0) quantised to (0, 255, 0)).
    fs.diffuse(pixels.data(), argb(255, 160, 55, 0), argb(255, 0, 255, 0), 1, 0, 3, 2);
    EXPECT_EQ(pixels[2], argb(10, 255, 0, 128)); // right: +70, -88 clamped
    EXPECT_EQ(pixels[3], argb(10, 255, 0, 128)); // below left: +30, -38
    EXPECT_EQ(pixels[4], argb(10, 255, 0, 128)); // below: +50, -63
    EXPECT_EQ(pixels[5], argb(10, 255, 0, 128)); // below right: +10, -13 -> 5-13 < 0
    EXPECT_EQ(pixels[0], argb(10, 250, 5, 128)); // left on the current row: untouched
}

TEST(ImageTransform, ErrorReachesTheBordersButNeverLeavesTheImage)
{
    const int width = 4;
    const int height = 3;
    const int guard = grey(77);
    // The buffer is followed by guard pixels; each diffuse runs on a fresh copy.
    auto run = [&](int x, int y) {
        // Eight guard pixels of another grey follow the image, so a write past its last row
        // changes a value that can be checked instead of going unnoticed.
        std::vector<int> pixels(width * height + 8, guard);
        std::fill(pixels.begin(), pixels.begin() + width * height, grey(100));
        LC_FloydSteinbergDithering fs;
        // The shares of 116 are cut to whole numbers: 116 x 7 / 16 = 50.75 gives 50 to the right,
        // then 21 below left, 36 below and 7 below right.
        fs.diffuse(pixels.data(), grey(116), grey(0), x, y, width, height); // error 116: 50, 21, 36, 7
        return pixels;
    };
    auto at = [&](const std::vector<int>& p, int x, int y) { return redOf(p[y * width + x]); };

    // From (0, 0) the share for below left would have index 4 - 1 = 3, the end of the same row, if
    // x were not checked.
    const std::vector<int> firstRow = run(0, 0);
    EXPECT_EQ(at(firstRow, 1, 0), 150);
    EXPECT_EQ(at(firstRow, 0, 1), 136);
    EXPECT_EQ(at(firstRow, 1, 1), 107);
    EXPECT_EQ(at(firstRow, 3, 0), 100); // no wrap to the left of the first column

    // This pixel has index 7. Its missing right neighbour would be index 8, which is (0, 2), and
    // its missing lower right one index 12, the first guard pixel. Only the two targets below and
    // below left exist.
    const std::vector<int> lastColumn = run(width - 1, 1);
    EXPECT_EQ(at(lastColumn, 0, 2), 100); // (x + 1, y + 1) would wrap onto the next row
    EXPECT_EQ(at(lastColumn, 2, 2), 121);
    EXPECT_EQ(at(lastColumn, 3, 2), 136);
    EXPECT_EQ(at(lastColumn, 0, 2), 100);

    // In the last corner all four targets lie outside, so the image must stay at 100 and the
    // guards at their own grey.
    const std::vector<int> lastRow = run(width - 1, height - 1);
    for (std::size_t k = 0; k < lastRow.size(); ++k)
        EXPECT_EQ(lastRow[k], k < static_cast<std::size_t>(width * height) ? grey(100) : guard) << k;
}

// An error of 64 divides evenly by 8, so the six targets get exactly 8 each and rounding plays no
// part. The total of 48 also shows that nothing was written elsewhere, the dithered pixel itself
// included.
TEST(ImageTransform, AtkinsonPassesOnSixEighths)
{
    std::vector<int> pixels(5 * 4, grey(0));
    LC_AtkinsonDithering atkinson;
    atkinson.diffuse(pixels.data(), grey(64), grey(0), 1, 0, 5, 4);
    int total = 0;
    for (int p : pixels)
        total += redOf(p);
    EXPECT_EQ(total, 48);
    EXPECT_EQ(redOf(pixels[2]), 8);
    EXPECT_EQ(redOf(pixels[3]), 8);
    EXPECT_EQ(redOf(pixels[5]), 8);
    EXPECT_EQ(redOf(pixels[6]), 8);
    EXPECT_EQ(redOf(pixels[7]), 8);
    EXPECT_EQ(redOf(pixels[11]), 8);
}

TEST(ImageTransform, RandomThreshold)
{
    // Transparent black stays 0; a dark transparent pixel quantises to 0 first and stays 0.
    std::vector<int> pixels = {0, grey(20, 0), grey(255, 3), grey(0, 9)};
    // The first two pixels keep alpha 0, while the last two become opaque whichever colour they
    // get.
    LC_ImageTransform::ditherImage(pixels.data(), 4, 1, mode(2));
    EXPECT_EQ(pixels[0], 0);
    EXPECT_EQ(pixels[1], 0);
    // Luminance 255 turns light for every draw but 255 itself: one time in 256 it stays dark, so either is right.
    EXPECT_TRUE(pixels[2] == static_cast<int>(0xFFFFFFFFu) || pixels[2] == static_cast<int>(0xFF000000u));
    EXPECT_EQ(pixels[3], static_cast<int>(0xFF000000u)); // luminance 0 never turns light

    // A seeded generator repeats; light pixels appear with probability luminance / 256.
    const int width = 256;
    const int height = 256;
    std::vector<int> image(width * height, grey(64));
    // Here diffuse writes the pixel at (x, y) itself and spreads nothing, so the old value can be
    // read from the unchanged image while the result goes to the copy.
    LC_RandomDithering seeded(1234);
    std::vector<int> a = image;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            seeded.diffuse(a.data(), image[y * width + x], 0, x, y, width, height);
    // The same seed repeats the picture only if the pixels are visited in the same order, since
    // the random numbers are handed out in sequence.
    LC_RandomDithering again(1234);
    std::vector<int> b = image;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            again.diffuse(b.data(), image[y * width + x], 0, x, y, width, height);
    EXPECT_EQ(a, b);
    int light = 0;
    for (int p : a) {
        ASSERT_TRUE(p == static_cast<int>(0xFFFFFFFFu) || p == static_cast<int>(0xFF000000u));
        light += p == static_cast<int>(0xFFFFFFFFu);
    }
    // Grey 64 gives 64 / 256 = 0.25. Over 65536 pixels the share of light ones has a standard
    // deviation of about 0.0017, so the tolerance is almost six times that.
    EXPECT_NEAR(light / double(width * height), 0.25, 0.01);

    // After the seed come the dark and the light colour; without them the light one is opaque
    // white.
    LC_RandomDithering coloured(7, argb(255, 10, 0, 0), argb(255, 0, 0, 10));
    EXPECT_EQ(coloured.darkColor(), argb(255, 10, 0, 0));
    EXPECT_EQ(coloured.lightColor(), argb(255, 0, 0, 10));
    EXPECT_EQ(LC_RandomDithering(5).lightColor(), static_cast<int>(0xFFFFFFFFu));
}

TEST(ImageTransform, EmptyImagesAreLeftAlone)
{
    int pixel = grey(100);
    // Runs through the known modes and one unknown number at either end, each with a zero width
    // and with a negative height. The pointer is to a real pixel, so a stray write would show in
    // the last check.
    for (int m = -1; m <= 12; ++m) {
        LC_ImageTransform::ditherImage(&pixel, 0, 1, mode(m));
        LC_ImageTransform::ditherImage(&pixel, 1, -3, mode(m));
    }
    LC_ImageTransform::grayScale(&pixel, 0, 0, 1, 1, 1, 0, 1, true, RS2::FormulaMode(0));
    EXPECT_EQ(pixel, grey(100));
}

TEST(ImageTransform, GrayScaleFormulas)
{
    struct Case {
        int formula;
        bool negative;
        float offset;
        int in;
        int out;
    };
    const Case cases[] = {
        {0, false, 0.0f, grey(255), grey(255)},        // 254.745 rounds up
        {0, true, 0.0f, grey(255, 200), grey(0, 200)}, // inverted before weighting
        {0, true, 0.0f, argb(9, 0, 0, 0), grey(255, 9)},
        {2, false, 0.0f, argb(255, 255, 0, 0), grey(76)},        // 76.245
        {2, false, 0.0f, argb(255, 0, 255, 0), grey(150)},       // 149.685
        {1, false, 0.0f, argb(255, 0, 0, 255), grey(57)},        // 56.61
        {7, false, 0.0f, argb(123, 200, 100, 50), grey(0, 123)}, // unknown formula: black, alpha kept
        {-1, false, 0.0f, grey(255, 1), grey(0, 1)},
        {0, false, 0.5f, grey(0), grey(128)}, // 127.5 rounds half away from zero
        {0, false, 2.0f, grey(0), grey(255)}, // clamped
        {0, false, -1.0f, grey(255), grey(0)},
    };
    for (const Case& c : cases) {
        int pixel = c.in;
        LC_ImageTransform::grayScale(&pixel, 1, 1, 1, 1, 1, c.offset, 1, c.negative, RS2::FormulaMode(c.formula));
        EXPECT_EQ(pixel, c.out) << "formula " << c.formula << std::hex << " in " << c.in << " out " << pixel;
    }
    // Formula 3 takes the caller's weights, factor scales them.
    int pixel = argb(255, 100, 0, 0);
    // The caller's weights are multiplied by 0.333 as well, so a red weight of 3 acts as 0.999 and
    // 1, 1, 1 would equal formula 0.
    LC_ImageTransform::grayScale(&pixel, 1, 1, 3.0f, 0, 0, 0, 1, false, RS2::FormulaMode(3));
    EXPECT_EQ(pixel, grey(100)); // 100 x 0.999 = 99.9
    pixel = grey(100);
    LC_ImageTransform::grayScale(&pixel, 1, 1, 1, 1, 1, 0, 0.5f, false, RS2::FormulaMode(0));
    EXPECT_EQ(pixel, grey(50)); // 49.95
}

TEST(ImageTransform, GrayScaleIsTheColourMatrixOfItsWeights)
{
    // The grey conversion takes a short way per pixel; it must give what the colour matrix of its weights gives,
    // for every colour (a sample of all 2^24), alpha, formula, inversion and offset.
    struct Case {
        int formula;
        float red, green, blue, offset, factor;
        bool negative;
    };
    // Chosen to leave the range on purpose too: with factor 1.5 white reaches about 382 and must
    // clamp, and a negative weight with a negative offset can fall below 0.
    const Case cases[] = {{0, 1, 1, 1, 0, 1, false},     {1, 1, 1, 1, 0, 1, true},
                          {2, 1, 1, 1, 0.25f, 1, false}, {3, 2.5f, -0.5f, 1.25f, -0.1f, 0.75f, true},
                          {0, 1, 1, 1, 0, 1.5f, false},  {7, 1, 1, 1, 0.5f, 1, false}};
    for (const Case& c : cases) {
        float w[3] = {0.0f, 0.0f, 0.0f};
        const float weights[4][3] = {{0.333f, 0.333f, 0.333f},
                                     {0.333f, 0.444f, 0.222f},
                                     {0.299f, 0.587f, 0.114f},
                                     {c.red * 0.333f, c.green * 0.333f, c.blue * 0.333f}};
        // Any other formula keeps the zero weights, which leaves the offset alone to set the grey;
        // it also keeps the index inside the table.
        if (c.formula >= 0 && c.formula < 4) {
            for (int k = 0; k < 3; ++k) {
                w[k] = weights[c.formula][k] * c.factor;
            }
        }
        // Each group of five holds what one input adds to the five outputs: red, green, blue,
        // alpha and a constant 1. Since the first three entries of a group are equal, the three
        // colours come out alike; the constant brings in the offset.
        const float matrix[25] = {w[0], w[0], w[0], 0, 0, w[1], w[1], w[1],     0,        0,        w[2], w[2], w[2],
                                  0,    0,    0,    0, 0, 1,    0,    c.offset, c.offset, c.offset, 0,    1};
        std::vector<int> pixels;
        // The step 97 is odd, so the low bits of blue vary as well, and it leaves about 173000
        // colours to test.
        for (unsigned int rgb = 0; rgb < (1u << 24); rgb += 97) {
            // The product wraps around in unsigned arithmetic and only its top byte is used, which
            // gives neighbouring samples differing alphas.
            pixels.push_back(static_cast<int>(((rgb * 2654435761u) & 0xFF000000u) | rgb));
        }
        std::vector<int> expected = pixels;
        for (int& pixel : expected) {
            // The exclusive or turns each colour channel c into 255 - c and leaves alpha as it is.
            // It must come before the matrix, as the offset is not inverted.
            const int in = c.negative ? pixel ^ 0x00FFFFFF : pixel;
            pixel = LC_ImageTransform::applyColorMatrix(in, matrix, 5, 5);
        }
        // The samples are passed as an image one row high.
        LC_ImageTransform::grayScale(pixels.data(), static_cast<int>(pixels.size()), 1, c.red, c.green, c.blue,
                                     c.offset, c.factor, c.negative, RS2::FormulaMode(c.formula));
        ASSERT_EQ(pixels, expected) << "formula " << c.formula;
    }
}

TEST(ImageTransform, ColorMatrixShapes)
{
    const float identity[25] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(LC_ImageTransform::applyColorMatrix(argb(12, 34, 56, 78), identity, 5, 5), argb(12, 34, 56, 78));
    // A matrix without rows yields a pixel of 0, alpha included.
    EXPECT_EQ(LC_ImageTransform::applyColorMatrix(argb(12, 34, 56, 78), identity, 0, 5), 0);
    // 4 x 4 without the constant input: entries read as matrix[j * rows + i].
    const float swap[16] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    EXPECT_EQ(LC_ImageTransform::applyColorMatrix(argb(12, 34, 56, 78), swap, 4, 4), argb(12, 56, 34, 78));
}

TEST(ImageTransform, ColourAdjustments)
{
    std::vector<int> pixels = {argb(7, 10, 128, 250)};
    LC_ImageTransform::brightness(pixels.data(), 1, 1, 20);
    EXPECT_EQ(pixels[0], argb(7, 30, 148, 255));
    // Works on the clamped result of the first call, so what was cut off is lost: blue goes 250,
    // 255, 215 and not back to 230.
    LC_ImageTransform::brightness(pixels.data(), 1, 1, -40);
    EXPECT_EQ(pixels[0], argb(7, 0, 108, 215));

    pixels = {argb(7, 0, 128, 255)};
    // Contrast stretches around the middle of the range, 127.5: with factor 2, 128 lies 0.5 above
    // it and becomes 128.5. With factor 0 the pixel falls onto the middle itself, cut to 127.
    LC_ImageTransform::contrast(pixels.data(), 1, 1, 2.0f);
    EXPECT_EQ(pixels[0], argb(7, 0, 128, 255)); // 128 gives 128.5, truncated
    pixels = {argb(7, 64, 128, 200)};
    LC_ImageTransform::contrast(pixels.data(), 1, 1, 0.0f);
    EXPECT_EQ(pixels[0], argb(7, 127, 127, 127));

    pixels = {argb(7, 10, 20, 30)};
    // The first number is scaled for each channel and added: 10 + 100 x 0.5 = 60, 20 + 300 is
    // clamped to 255, and 30 - 100 to 0.
    LC_ImageTransform::colorOverlay(pixels.data(), 1, 1, 100, 0.5f, 3.0f, -1.0f);
    EXPECT_EQ(pixels[0], argb(7, 60, 255, 0));

    // The curve inverts a channel and carries extra bits above the low byte; these must be
    // dropped, or they would run into the next channel.
    std::vector<int> curve(256);
    for (int k = 0; k < 256; ++k)
        curve[k] = 0x1200 + (255 - k);
    pixels = {argb(7, 0, 100, 255)};
    LC_ImageTransform::applyRGBCurve(pixels.data(), 1, 1, curve.data());
    EXPECT_EQ(pixels[0], argb(7, 255, 155, 0));
    // A null curve leaves its channel as it was, so only green changes, from 155 back to 100.
    LC_ImageTransform::applyChannelCurves(pixels.data(), 1, 1, nullptr, curve.data(), nullptr);
    EXPECT_EQ(pixels[0], argb(7, 255, 100, 0));
}

TEST(ImageTransform, SaturationAndHsl)
{
    unsigned int out = 0;
    // The result is a whole percentage, cut and not rounded: 0.56 gives 56. The last argument
    // selects the piece of the hue curve: rising below 1/6, the upper value below 1/2, falling
    // below 2/3, then the lower value.
    LC_ImageTransform::HSLtoRGB_Subfunction(out, 0.8f, 0.2f, 0.1f); // 0.2 + 0.6 x 0.6
    EXPECT_EQ(out, 56u);
    LC_ImageTransform::HSLtoRGB_Subfunction(out, 0.8f, 0.2f, 0.4f);
    EXPECT_EQ(out, 80u);
    LC_ImageTransform::HSLtoRGB_Subfunction(out, 0.8f, 0.2f, 0.6f); // 0.2 + 0.06666 x 0.6 x 6
    EXPECT_EQ(out, 43u);
    LC_ImageTransform::HSLtoRGB_Subfunction(out, 0.8f, 0.2f, 0.9f);
    EXPECT_EQ(out, 20u);

    // Factor 0 removes the colour; greys stay grey (percent steps of the lightness).
    std::vector<int> pixels = {argb(9, 255, 0, 0), grey(200, 4)};
    LC_ImageTransform::saturation(pixels.data(), 2, 1, 0.0f);
    EXPECT_EQ(pixels[0], grey(127, 9)); // l = 0.5 -> 50 % -> 127.5 truncated
    EXPECT_EQ(pixels[1], grey(198, 4)); // 78 % of 255

    // Factor 1 keeps a saturated colour within the percent steps.
    pixels = {argb(255, 255, 0, 0), argb(255, 20, 200, 100)};
    // One percent is 2.55 levels, so cutting to a whole percent and then to a whole level loses
    // less than 4. Pure red survives exactly, being made of 100 % and 0 %.
    LC_ImageTransform::saturation(pixels.data(), 2, 1, 1.0f);
    EXPECT_EQ(pixels[0], argb(255, 255, 0, 0));
    EXPECT_NEAR(redOf(pixels[1]), 20, 4);
    EXPECT_NEAR(greenOf(pixels[1]), 200, 4);
    EXPECT_NEAR(blueOf(pixels[1]), 100, 4);
}
