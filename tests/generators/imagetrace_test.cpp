// The image trace preview: grey conversion, brightness/contrast/whiten, potrace outlines (checked against the
// potrace command-line tool), fitting, dragging, clicking and zooming in the view, and how it looks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <vector>

#include "imagepotrace.h"
#include "imagetraceview.h"
#include "imagetransform.h"
#include "potrace_outlines.h"
#include "util.h"

namespace {

QString traceOutputPath(const QString& name)
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString("%1/%2_%3_%4").arg(TK_TEST_OUTPUT_DIR, info->test_suite_name(), info->name(), name);
}

QImage greyImage(int w, int h, uchar level)
{
    QImage image(w, h, QImage::Format_Grayscale8);
    image.fill(qRgb(level, level, level));
    return image;
}

// Shapes with curves, corners, a hole, an island in the hole and specks, black on white.
QImage tracePicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const double sx = w / 120.0;
    const double sy = h / 90.0;
    p.scale(sx, sy);
    p.drawEllipse(QRectF(8, 10, 40, 30));
    QPainterPath frame;
    frame.addRect(60, 8, 50, 40);
    frame.addRect(70, 16, 30, 24);
    frame.addEllipse(QRectF(78, 22, 12, 12));
    frame.setFillRule(Qt::OddEvenFill);
    p.drawPath(frame);
    p.drawPolygon(QPolygonF({QPointF(15, 80), QPointF(55, 55), QPointF(45, 85)}));
    p.drawRect(QRectF(80, 70, 1, 1));
    p.drawRect(QRectF(90, 65, 2, 2));
    p.drawRect(QRectF(100, 75, 3, 3));
    p.end();
    return picture;
}

// The thresholded picture as the tool reads it: its first file row is the tracer's top bitmap line, so the file
// is written bottom row first and both trace the same bitmap in the same coordinates.
bool writeFlippedBitmap(const QImage& grey, int threshold, const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    QByteArray text = QString("P1\n%1 %2\n").arg(grey.width()).arg(grey.height()).toLatin1();
    for (int y = grey.height() - 1; y >= 0; --y) {
        for (int x = 0; x < grey.width(); ++x) {
            text += grey.constScanLine(y)[x] < threshold ? "1 " : "0 ";
        }
        text += '\n';
    }
    return f.write(text) == text.size();
}

void sendMouse(QWidget& w, QEvent::Type type, QPointF at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, at, w.mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

void drag(QWidget& w, QPointF from, QPointF to)
{
    sendMouse(w, QEvent::MouseButtonPress, from);
    sendMouse(w, QEvent::MouseMove, (from + to) / 2);
    sendMouse(w, QEvent::MouseMove, to);
    sendMouse(w, QEvent::MouseButtonRelease, to);
}

void wheel(QWidget& w, QPointF at, int steps)
{
    QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
}

// A 400 x 400 view showing a 1000 x 500 picture, adjusted and traced as the dialog does when it opens.
struct ShownView {
    ImageTraceView view;
    ShownView()
    {
        view.resize(400, 400);
        const QString picture = traceOutputPath("picture.png");
        EXPECT_TRUE(tracePicture(1000, 500).save(picture));
        view.setOriginalPath(picture);
        view.adjustImage();
        view.potraceImage();
    }
};

} // namespace

TEST(ImageTransform, BrightnessContrastAndWhiten)
{
    struct Case {
        float brightness, contrast, whiten;
        uchar in, out;
    };
    const Case cases[] = {
        {0, 1, 5, 251, 255}, // 510 - 251 = 259, clamped
        {0, 1, 5, 250, 250}, // outside the band
        {7, 1, 5, 250, 253}, // 257 folds to 253
        {20, 1, 0, 240, 255},  {20, 1, 0, 10, 30},    {0, 1.5f, 0, 100, 150},
        {-50, 0.5f, 0, 60, 0}, {0, 1e30f, 0, 1, 255}, // absurd settings still clamp
    };
    for (const Case& c : cases) {
        ImageTransform t;
        int signalled = 0;
        QObject::connect(&t, &ImageTransform::notify, [&] { ++signalled; });
        t.setImage(greyImage(3, 2, c.in));
        t.setBright(c.brightness);
        t.setContrast(c.contrast);
        t.setWhiten(c.whiten);
        t.run();
        EXPECT_EQ(signalled, 1);
        EXPECT_EQ(t.getImage().pixelColor(2, 1).red(), c.out) << int(c.in) << " b" << c.brightness;
    }
    // Coloured or missing pictures are left alone, without a signal.
    ImageTransform t;
    int signalled = 0;
    QObject::connect(&t, &ImageTransform::notify, [&] { ++signalled; });
    QImage colour(2, 2, QImage::Format_RGB32);
    colour.fill(qRgb(200, 10, 10));
    t.setImage(colour);
    t.setBright(50);
    t.run();
    EXPECT_EQ(t.getImage(), colour);
    t.setImage(QImage());
    t.run();
    EXPECT_EQ(signalled, 0);
}

TEST(ImageTraceView, GreyOverWhiteAndFitting)
{
    QImage picture(4, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 0));     // transparent: white
    picture.setPixel(1, 0, qRgba(255, 0, 0, 255)); // red
    picture.setPixel(2, 0, qRgba(0, 0, 0, 255));   // black
    picture.setPixel(3, 0, qRgba(255, 255, 255, 255));
    const QImage grey = ImageTraceView::grayScale(picture);
    EXPECT_EQ(grey.format(), QImage::Format_Grayscale8);
    const uchar* line = grey.constScanLine(0);
    EXPECT_EQ(line[0], 255);
    EXPECT_EQ(line[1], 76); // 0.299 x 255
    EXPECT_EQ(line[2], 0);
    EXPECT_EQ(line[3], 255);

    struct Case {
        QSize image, target, fitted;
    };
    const Case cases[] = {
        {{1000, 500}, {400, 400}, {400, 200}},
        {{500, 1000}, {400, 400}, {200, 400}},
        {{3, 3}, {10, 10}, {10, 10}},
        {{4, 2}, {5, 5}, {5, 3}}, // 2.5 rounds away from zero
        {{0, 5}, {5, 5}, QSize()},
        {{5, 5}, {0, 0}, QSize()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageTraceView::calculateResizeToFit(c.image, c.target), c.fitted) << c.image.width();
    }

    ShownView shown;
    EXPECT_EQ(shown.view.visibleImageRect(), QRectF(0, 100, 400, 200));
    EXPECT_EQ(shown.view.traceRect(), QRectF(0, 100, 400, 200));
    EXPECT_DOUBLE_EQ(shown.view.scale(), 0.4);
    EXPECT_EQ(shown.view.adjustedImage().size(), QSize(400, 200));
    EXPECT_FALSE(shown.view.tracedPath().isEmpty());
    EXPECT_TRUE(QRectF(0, 0, 400, 200).contains(shown.view.tracedPath().boundingRect()));

    // A file that does not load changes nothing.
    shown.view.setOriginalPath(traceOutputPath("missing.png"));
    EXPECT_EQ(shown.view.visibleImageRect(), QRectF(0, 100, 400, 200));
}

TEST(ImagePotrace, SameOutlinesAsTheCommandLineTool)
{
    const QString tool = QStandardPaths::findExecutable("potrace");
    if (tool.isEmpty()) {
        GTEST_SKIP() << "the potrace command-line tool is not installed (scripts/setup.sh installs it)";
    }
    const QImage grey = ImageTraceView::grayScale(tracePicture(240, 180));
    struct Case {
        int turdSize;
        double alphaMax;
        int threshold;
    };
    const Case cases[] = {{0, 1.0, 128}, {2, 0.5, 128}, {5, 1.3334, 200}, {0, 0.0, 60}};
    constexpr double unit = 1000.0;
    for (const Case& c : cases) {
        SCOPED_TRACE("turd size " + std::to_string(c.turdSize) + ", alpha " + std::to_string(c.alphaMax));
        ImagePotrace tracer;
        tracer.setImage(&grey);
        tracer.setThreshold(c.threshold);
        tracer.setTurdSize(c.turdSize);
        tracer.setAlphaMax(c.alphaMax);
        tracer.run();
        const QPainterPath ours = tracer.getPath();
        ASSERT_FALSE(ours.isEmpty());

        const QString tag = QString("t%1_a%2").arg(c.turdSize).arg(c.alphaMax);
        const QString bitmap = traceOutputPath(tag + ".pbm");
        const QString svg = traceOutputPath(tag + ".svg");
        ASSERT_TRUE(writeFlippedBitmap(grey, c.threshold, bitmap));
        ASSERT_EQ(Util::System(tool,
                               {"-b", "svg", "-u", QString::number(unit), "-t", QString::number(c.turdSize), "-a",
                                QString::number(c.alphaMax), "-o", svg, bitmap},
                               traceOutputPath(tag + ".err"), QString()),
                  0);
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The tool rounds every point to 1/unit pixel.
        expectSameOutlines(subpathsOf(ours), subpathsOfSvg(QString::fromLatin1(file.readAll()), unit), 1.0 / unit);
    }
}

// One tracer taken through changes of picture, threshold, speckle size and corner threshold, as the dialog's
// preview is, traces what a new tracer traces with the same settings.
TEST(ImagePotrace, ATracerReusedAcrossChangesTracesAsANewOne)
{
    const QImage first = ImageTraceView::grayScale(tracePicture(240, 180));
    QImage second = ImageTraceView::grayScale(tracePicture(240, 180));
    // The same size, other content: a bar across the middle.
    for (int y = 85; y < 95; ++y) {
        std::fill_n(second.scanLine(y), second.width(), uchar(0));
    }
    const QImage smaller = ImageTraceView::grayScale(tracePicture(120, 90));
    struct Step {
        const QImage* picture;
        int threshold;
        int turdSize;
        double alphaMax;
    };
    const Step steps[] = {
        {&first, 128, 0, 1.0},   {&first, 128, 5, 1.0}, {&first, 128, 5, 0.2}, {&first, 200, 5, 0.2},
        {&first, 60, 5, 0.2},    {&second, 60, 5, 0.2}, {&second, 60, 0, 1.0}, {&smaller, 60, 0, 1.0},
        {&smaller, 255, 0, 1.0}, {&first, 255, 0, 1.0},
    };
    auto trace = [](ImagePotrace& tracer, const Step& s) {
        tracer.setImage(s.picture);
        tracer.setThreshold(s.threshold);
        tracer.setTurdSize(s.turdSize);
        tracer.setAlphaMax(s.alphaMax);
        tracer.run();
        return tracer.getPath();
    };
    ImagePotrace reused;
    int step = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(step++));
        const QPainterPath again = trace(reused, s);
        ImagePotrace fresh;
        const QPainterPath expected = trace(fresh, s);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(again, expected);
    }
    // The same picture changed in place.
    const Step barred{&second, 128, 0, 1.0};
    const QPainterPath before = trace(reused, barred);
    for (int y = 20; y < 30; ++y) {
        std::fill_n(second.scanLine(y), second.width(), uchar(0));
    }
    ImagePotrace fresh;
    const QPainterPath expected = trace(fresh, barred);
    EXPECT_NE(expected, before);
    EXPECT_EQ(trace(reused, barred), expected);
}

TEST(ImagePotrace, NothingToTrace)
{
    const QImage grey = ImageTraceView::grayScale(tracePicture(120, 90));
    ImagePotrace tracer;
    int signalled = 0;
    QObject::connect(&tracer, &ImagePotrace::notify, [&] { ++signalled; });
    // No picture: nothing happens.
    tracer.run();
    EXPECT_EQ(signalled, 0);
    // Threshold 0: no pixel is below it.
    tracer.setImage(&grey);
    tracer.setThreshold(0);
    tracer.run();
    EXPECT_EQ(signalled, 1);
    EXPECT_TRUE(tracer.getPath().isEmpty());
    // An empty picture traces to nothing.
    const QImage empty;
    tracer.setImage(&empty);
    tracer.setThreshold(128);
    tracer.run();
    EXPECT_EQ(signalled, 2);
    EXPECT_TRUE(tracer.getPath().isEmpty());
    // Transparent black is white.
    QImage clear(40, 40, QImage::Format_ARGB32);
    clear.fill(qRgba(0, 0, 0, 0));
    const QImage clearGrey = ImageTraceView::grayScale(clear);
    tracer.setImage(&clearGrey);
    tracer.run();
    EXPECT_TRUE(tracer.getPath().isEmpty());
    // Opaque black is traced: one outline round the whole picture.
    clear.fill(qRgba(0, 0, 0, 255));
    const QImage blackGrey = ImageTraceView::grayScale(clear);
    tracer.setImage(&blackGrey);
    tracer.run();
    EXPECT_EQ(tracer.getPath().boundingRect(), QRectF(0, 0, 40, 40));
}

TEST(ImageTraceView, DragClickAndDragOutside)
{
    ShownView shown;
    ImageTraceView& view = shown.view;

    drag(view, {50, 150}, {250, 250});
    EXPECT_EQ(view.traceRect(), QRectF(50, 150, 200, 100));
    EXPECT_EQ(view.selectionRect(), QRectF(50, 150, 200, 100));
    const QRectF part = view.tracedPath().boundingRect();
    EXPECT_FALSE(part.isEmpty());
    // In pixels of the dragged part (curves may bulge a fraction of a pixel past its edge).
    EXPECT_TRUE(QRectF(-0.5, -0.5, 201, 101).contains(part));

    // Dragged up and to the left: the same region.
    drag(view, {250, 250}, {50, 150});
    EXPECT_EQ(view.traceRect(), QRectF(50, 150, 200, 100));

    // Reaching past the picture: only the part on it.
    drag(view, {300, 50}, {500, 150});
    EXPECT_EQ(view.traceRect(), QRectF(300, 100, 100, 50));

    // A click traces the whole visible picture again.
    sendMouse(view, QEvent::MouseButtonPress, {120, 120});
    sendMouse(view, QEvent::MouseButtonRelease, {120, 120});
    EXPECT_EQ(view.traceRect(), view.visibleImageRect());
    EXPECT_TRUE(view.selectionRect().isNull());
    const QPainterPath whole = view.tracedPath();
    EXPECT_GT(whole.boundingRect().width(), 300);

    // Another click: the whole is traced already; only the selection clears.
    sendMouse(view, QEvent::MouseButtonPress, {10, 10});
    sendMouse(view, QEvent::MouseButtonRelease, {10, 10});
    EXPECT_EQ(view.tracedPath(), whole);

    // A drag entirely off the picture clears the outline and traces nothing.
    drag(view, {10, 10}, {60, 60});
    EXPECT_TRUE(view.tracedPath().isEmpty());
    EXPECT_TRUE(view.traceRect().isNull());
    // Adjusting afterwards keeps it empty.
    view.setBright(120);
    view.adjustImage();
    view.potraceImage();
    EXPECT_TRUE(view.tracedPath().isEmpty());
}

TEST(ImageTraceView, WheelZoomsAboutTheCursor)
{
    ShownView shown;
    ImageTraceView& view = shown.view;
    drag(view, {50, 150}, {250, 250});

    wheel(view, {200, 200}, 1);
    const double f = ImageTraceView::ZoomStep;
    EXPECT_NEAR(view.scale(), 0.4 * f, 1e-12);
    // The picture grew by the step about (200, 200) and is cut at the widget's edges.
    const QRectF v = view.visibleImageRect();
    EXPECT_DOUBLE_EQ(v.left(), 0.0);
    EXPECT_DOUBLE_EQ(v.right(), 400.0);
    EXPECT_NEAR(v.top(), 200 - 100 * f, 1e-9);
    EXPECT_NEAR(v.bottom(), 200 + 100 * f, 1e-9);
    EXPECT_EQ(view.traceRect(), v);
    EXPECT_TRUE(view.selectionRect().isNull());
    // Sampled afresh from the full picture at the new scale: as large as the visible region.
    EXPECT_NEAR(view.adjustedImage().width(), v.width(), 2);
    EXPECT_NEAR(view.adjustedImage().height(), v.height(), 2);
    EXPECT_FALSE(view.tracedPath().isEmpty());

    // Back down again, then far out and far in: the picture stays at least a pixel, pixels stay bounded.
    wheel(view, {200, 200}, -1);
    EXPECT_NEAR(view.scale(), 0.4, 1e-12);
    for (int k = 0; k < 200; ++k) {
        wheel(view, {200, 200}, -1);
    }
    EXPECT_GE(view.scale() * 500, 1.0 / f);
    for (int k = 0; k < 400; ++k) {
        wheel(view, {137, 211}, 1);
    }
    EXPECT_LE(view.scale(), ImageTraceView::MaxScale);
    EXPECT_FALSE(view.adjustedImage().isNull());
}

TEST(ImageTraceView, Screenshots)
{
    struct Look {
        const char* name;
        QColor background;
    };
    for (const Look& look : {Look{"light", QColor("#F3F3F3")}, Look{"dark", QColor("#202020")}}) {
        ShownView shown;
        QPalette palette = shown.view.palette();
        palette.setColor(QPalette::Window, look.background);
        shown.view.setPalette(palette);
        shown.view.setAutoFillBackground(true);
        drag(shown.view, {60, 120}, {330, 280});
        const QImage image = shown.view.grab().toImage();
        EXPECT_TRUE(image.save(traceOutputPath(QString("%1.png").arg(look.name))));
        // The outline is drawn in magenta somewhere inside the selection.
        bool magenta = false;
        for (int y = 120; y < 280 && !magenta; ++y) {
            for (int x = 60; x < 330 && !magenta; ++x) {
                const QColor c = image.pixelColor(x, y);
                magenta = c.red() > 200 && c.blue() > 200 && c.green() < 80;
            }
        }
        EXPECT_TRUE(magenta) << look.name;
        // The background shows above the picture.
        EXPECT_EQ(image.pixelColor(200, 50), look.background) << look.name;
    }
}
