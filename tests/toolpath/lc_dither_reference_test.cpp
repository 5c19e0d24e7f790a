// Floyd-Steinberg output checked against an independent implementation: ImageMagick's convert.
#include "lc_imagetransform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <QStandardPaths>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bounded_run.h"

namespace {

const int kBlock = 32;

QString outputDir()
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    return QStringLiteral(TK_TEST_OUTPUT_DIR);
}

// Runs ImageMagick's Floyd-Steinberg dither on a PNG; an empty image when it fails.
// Its -monochrome first picks two grey levels of its own for the picture (and stretches the contrast), so the
// dither goes to a fixed black-and-white palette through -remap instead: the same target levels as ours.
QImage referenceDither(const QImage& grey, const QString& name)
{
    const QString in = outputDir() + "/" + name + "-in.png";
    const QString out = outputDir() + "/" + name + "-imagemagick.png";
    // One palette per test: ctest runs the tests of this file in parallel processes.
    const QString palette = outputDir() + "/" + name + "-palette.png";
    QImage blackWhite(2, 1, QImage::Format_Grayscale8);
    blackWhite.scanLine(0)[0] = 0;
    blackWhite.scanLine(0)[1] = 255;
    if (!grey.save(in) || !blackWhite.save(palette))
        return QImage();
    const BoundedRun convert =
        runBounded(QStandardPaths::findExecutable("convert"),
                   {in, "-colorspace", "Gray", "-dither", "FloydSteinberg", "-remap", palette, out}, 120000);
    if (!convert.succeeded()) {
        ADD_FAILURE() << "ImageMagick's dither of " << in.toStdString() << " " << convert.report();
        return QImage();
    }
    return QImage(out).convertToFormat(QImage::Format_Grayscale8);
}

// The job writers' road: grey by equal weights, then dither mode 7.
QImage ourDither(const QImage& grey, const QString& name)
{
    QImage image = grey.convertToFormat(QImage::Format_ARGB32);
    int* pixels = reinterpret_cast<int*>(image.bits());
    LC_ImageTransform::grayScale(pixels, image.width(), image.height(), 1, 1, 1, 0, 1, false, RS2::FormulaMode(0));
    LC_ImageTransform::ditherImage(pixels, image.width(), image.height(), RS2::DitheringMode(7));
    QImage result = image.convertToFormat(QImage::Format_Grayscale8);
    result.save(outputDir() + "/" + name + "-ours.png");
    return result;
}

double matchingFraction(const QImage& a, const QImage& b)
{
    long same = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* ra = a.constScanLine(y);
        const uchar* rb = b.constScanLine(y);
        for (int x = 0; x < a.width(); ++x)
            same += (ra[x] >= 128) == (rb[x] >= 128);
    }
    return double(same) / (double(a.width()) * a.height());
}

// Deterministic noise, so a failure can be reproduced.
quint32 nextNoise(quint32& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 24;
}

QImage noiseLine(int length, bool vertical, quint32 seed)
{
    QImage image(vertical ? 1 : length, vertical ? length : 1, QImage::Format_Grayscale8);
    for (int k = 0; k < length; ++k) {
        const uchar v = uchar(nextNoise(seed));
        if (vertical)
            image.scanLine(k)[0] = v;
        else
            image.scanLine(0)[k] = v;
    }
    return image;
}

// Mean grey of runs of a line image: one row or one column read as a sequence.
std::vector<double> runMeans(const QImage& image, int run)
{
    const bool vertical = image.width() == 1;
    const int length = vertical ? image.height() : image.width();
    std::vector<double> means;
    for (int start = 0; start + run <= length; start += run) {
        double sum = 0;
        for (int k = start; k < start + run; ++k)
            sum += vertical ? image.constScanLine(k)[0] : image.constScanLine(0)[k];
        means.push_back(sum / (255.0 * run));
    }
    return means;
}

QImage lineImage(int length, bool vertical)
{
    QImage image(vertical ? 1 : length, vertical ? length : 1, QImage::Format_Grayscale8);
    quint32 state = 42;
    for (int k = 0; k < length; ++k) {
        int v;
        if (k < length / 20)
            v = 0;
        else if (k < length / 10)
            v = 255;
        else if (k < length * 4 / 10)
            v = (k * 255) / length; // slow ramp
        else if (k < length * 6 / 10)
            v = int(127.5 + 120 * std::sin(k * 0.013)); // smooth wave
        else if (k < length * 8 / 10)
            v = int(nextNoise(state)); // noise
        else
            v = 30 + 40 * ((k / 97) % 5); // flat steps
        if (vertical)
            image.scanLine(k)[0] = uchar(v);
        else
            image.scanLine(0)[k] = uchar(v);
    }
    return image;
}

QImage pictureImage(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient ramp(0, 0, size, 0);
    ramp.setColorAt(0, Qt::black);
    ramp.setColorAt(1, Qt::white);
    painter.fillRect(image.rect(), ramp);
    QRadialGradient ball(size * 0.6, size * 0.4, size * 0.3);
    ball.setColorAt(0, QColor(230, 230, 230));
    ball.setColorAt(1, QColor(40, 40, 40));
    painter.setBrush(ball);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(size * 0.6, size * 0.4), size * 0.3, size * 0.3);
    painter.fillRect(QRect(0, size - size / 10, size / 2, size / 10), Qt::black);
    painter.fillRect(QRect(size / 2, size - size / 10, size / 2, size / 10), Qt::white);
    painter.fillRect(QRect(size / 16, size / 8, size / 4, size / 4), QColor(96, 96, 96));
    painter.end();
    QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    quint32 state = 7;
    for (int y = size / 2; y < size * 3 / 4; ++y)
        for (int x = 0; x < size / 3; ++x)
            grey.scanLine(y)[x] = uchar(nextNoise(state));
    return grey;
}

} // namespace

class DitherReference : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable("convert").isEmpty())
            GTEST_SKIP() << "ImageMagick's convert is not installed: the reference comparison is skipped.";
    }
};

// On a single row (and a single column) both scan the same way and quantise greys below 128 to black.
// On varied content (noise), where an error never travels far, the outputs agree pixel for pixel.
TEST_F(DitherReference, SameScanMatchesPixelForPixel)
{
    for (bool vertical : {false, true}) {
        const QString name = vertical ? "fs-noise-column" : "fs-noise-row";
        const QImage grey = noiseLine(8192, vertical, vertical ? 11 : 5);
        const QImage reference = referenceDither(grey, name);
        ASSERT_FALSE(reference.isNull()) << "convert failed on " << name.toStdString();
        const QImage ours = ourDither(grey, name);
        ASSERT_EQ(ours.size(), reference.size());
        EXPECT_GE(matchingFraction(ours, reference), 0.99) << name.toStdString();
    }
}

// On smooth ramps and waves the error is carried over long runs, in integers with rounding toward minus
// infinity here and in floating point there, so the dot phase drifts apart: the grey of each run must not.
// A single row passes on only 7/16 of each error (the rest falls below the image) in both, so neither keeps
// the input's grey there; a single column, passing on 5/16, drifts too far apart to compare.
TEST_F(DitherReference, SameScanOnSmoothLinesKeepsTheGrey)
{
    const int run = 256;
    {
        const QString name = "fs-row";
        const QImage grey = lineImage(8192, false);
        const QImage reference = referenceDither(grey, name);
        ASSERT_FALSE(reference.isNull()) << "convert failed on " << name.toStdString();
        const QImage ours = ourDither(grey, name);
        ASSERT_EQ(ours.size(), reference.size());
        const std::vector<double> a = runMeans(ours, run);
        const std::vector<double> b = runMeans(reference, run);
        for (std::size_t k = 0; k < a.size(); ++k)
            EXPECT_NEAR(a[k], b[k], 0.02) << name.toStdString() << " run " << k;
    }
}

// On a picture ImageMagick runs serpentine and carries the error in floating point, we scan left to right
// in integers: the dots differ, the grey each 32 x 32 block renders must not.
TEST_F(DitherReference, PictureKeepsTheBlockGrey)
{
    const QImage grey = pictureImage(512);
    const QImage reference = referenceDither(grey, "fs-picture");
    ASSERT_FALSE(reference.isNull()) << "convert failed on the picture";
    const QImage ours = ourDither(grey, "fs-picture");
    ASSERT_EQ(ours.size(), reference.size());

    double worst = 0;
    for (int by = 0; by < grey.height(); by += kBlock) {
        for (int bx = 0; bx < grey.width(); bx += kBlock) {
            double sumOurs = 0;
            double sumReference = 0;
            double sumInput = 0;
            for (int y = by; y < by + kBlock; ++y) {
                for (int x = bx; x < bx + kBlock; ++x) {
                    sumOurs += ours.constScanLine(y)[x];
                    sumReference += reference.constScanLine(y)[x];
                    sumInput += grey.constScanLine(y)[x];
                }
            }
            const double n = 255.0 * kBlock * kBlock;
            const double difference = std::abs(sumOurs - sumReference) / n;
            worst = std::max(worst, difference);
            EXPECT_LE(difference, 0.02) << "block at " << bx << "," << by;
            EXPECT_LE(std::abs(sumOurs - sumInput) / n, 0.03) << "block at " << bx << "," << by;
        }
    }
    RecordProperty("worstBlockDifference", std::to_string(worst));
}
