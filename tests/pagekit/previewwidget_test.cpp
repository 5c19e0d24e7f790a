// The job path preview: fit, progress cut, pan and zoom, and what it draws, on Mesa's OpenGL under Xvfb.
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

#include "lc_previewpicture.h"
#include "previewwidget.h"

namespace {
struct PathJob {
    std::vector<float> positions;
    std::vector<float> colours;
    void add(float x, float y, QColor c)
    {
        positions.insert(positions.end(), {x, y, 0.0f});
        colours.insert(colours.end(), {float(c.redF()), float(c.greenF()), float(c.blueF())});
    }
};

// Where a drawing point lands in the widget, in logical pixels (y down).
QPointF pvMapToWidget(const PreviewWidget& w, QPointF mm)
{
    const QVector4D clip = w.transform() * QVector4D(float(mm.x()), float(mm.y()), 0.0f, 1.0f);
    return {(clip.x() + 1.0) / 2.0 * w.width(), (1.0 - clip.y()) / 2.0 * w.height()};
}

void pvShowAndPaint(PreviewWidget& w, QSize size)
{
    w.resize(size);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    (void)w.grabFramebuffer(); // runs the first paint, which fits the bed
}

void pvSend(QWidget& w, QEvent::Type type, QPointF pos, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w.mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

void pvWheel(QWidget& w, QPointF pos, int delta)
{
    QWheelEvent event(pos, w.mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &event);
}

void expectNear(QPointF actual, QPointF expected, double tolerance)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}
} // namespace

TEST(PreviewWidget, FirstPaintFitsTheBedWithMarginsAndResizeKeepsIt)
{
    PathJob job;
    job.add(0, 0, Qt::red);
    job.add(1000, 585, Qt::red);
    PreviewWidget w;
    w.setPosition(&job.positions, &job.colours);
    EXPECT_FALSE(w.isFitted());
    pvShowAndPaint(w, QSize(1048, 633));
    ASSERT_TRUE(w.isFitted());
    expectNear(pvMapToWidget(w, {0, 0}), {24, 633 - 24}, 0.01);
    expectNear(pvMapToWidget(w, {1000, 585}), {1024, 24}, 0.01);

    const QMatrix4x4 before = w.transform();
    w.resize(600, 400);
    (void)w.grabFramebuffer();
    EXPECT_EQ(w.transform(), before);
}

TEST(PreviewWidget, EmptyArraysNeverFit)
{
    std::vector<float> none;
    PreviewWidget w;
    w.setPosition(&none, &none);
    pvShowAndPaint(w, QSize(300, 200));
    EXPECT_FALSE(w.isFitted());
    EXPECT_EQ(w.drawnVertexCount(), 0);
}

TEST(PreviewWidget, ProgressCutsTheStripAfterItsShareOfVertices)
{
    struct Case {
        int vertices;
        int colourVertices;
        float progress;
        int drawn;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {7, 7, 0.0f, 0}, {7, 7, 1.0f, 7},  {7, 7, 0.5f, 3}, // 3.5 truncated
        {4, 4, 0.5f, 2}, {0, 0, 1.0f, 0},  {7, 7, nan, 0},  // a not-a-number progress draws nothing
        {7, 7, 1.5f, 7}, {7, 7, -1.0f, 0},                  // out of range stays inside the arrays
        {7, 5, 1.0f, 5},                                    // a short colour array caps the strip
    };
    for (const Case& c : cases) {
        std::vector<float> positions(size_t(c.vertices) * 3, 1.0f);
        std::vector<float> colours(size_t(c.colourVertices) * 3, 0.5f);
        PreviewWidget w;
        w.setPosition(&positions, &colours);
        w.setProgress(c.progress);
        EXPECT_EQ(w.drawnVertexCount(), c.drawn) << c.vertices << " vertices at " << c.progress;
    }
}

TEST(PreviewWidget, DragMovesThePictureWithTheCursor)
{
    PathJob job;
    job.add(100, 100, Qt::red);
    job.add(200, 200, Qt::red);
    PreviewWidget w;
    w.setPosition(&job.positions, &job.colours);
    pvShowAndPaint(w, QSize(1048, 633));
    const QPointF before = pvMapToWidget(w, {500, 300});
    pvSend(w, QEvent::MouseButtonPress, {300, 300}, Qt::LeftButton);
    pvSend(w, QEvent::MouseMove, {305, 304}, Qt::LeftButton);
    pvSend(w, QEvent::MouseMove, {310, 310}, Qt::LeftButton);
    pvSend(w, QEvent::MouseButtonRelease, {310, 310}, Qt::NoButton);
    expectNear(pvMapToWidget(w, {500, 300}), before + QPointF(10, 10), 0.01);

    // Moving with no button held does not pan.
    pvSend(w, QEvent::MouseMove, {400, 400}, Qt::NoButton);
    expectNear(pvMapToWidget(w, {500, 300}), before + QPointF(10, 10), 0.01);
}

TEST(PreviewWidget, WheelZoomsAboutTheCursorAndOneStepBackRestores)
{
    PathJob job;
    job.add(100, 100, Qt::red);
    job.add(200, 200, Qt::red);
    PreviewWidget w;
    w.setPosition(&job.positions, &job.colours);
    pvShowAndPaint(w, QSize(1048, 633));
    const QMatrix4x4 start = w.transform();
    const QPointF cursor(700, 200);
    // The drawing point under the cursor, found by inverting the fitted transform.
    const QVector4D clip(float(2.0 * cursor.x() / w.width() - 1.0), float(1.0 - 2.0 * cursor.y() / w.height()), 0, 1);
    const QVector4D mm = start.inverted() * clip;

    pvWheel(w, cursor, 120);
    EXPECT_NEAR(w.transform()(0, 0), start(0, 0) * 1.137f, 1e-6);
    expectNear(pvMapToWidget(w, mm.toPointF()), cursor, 0.01);
    pvWheel(w, cursor, -120);
    EXPECT_NEAR(w.transform()(0, 0), start(0, 0), 1e-6);
    EXPECT_NEAR(w.transform()(1, 1), start(1, 1), 1e-6);
    expectNear(pvMapToWidget(w, mm.toPointF()), cursor, 0.01);
}

TEST(PreviewWidget, DrawsThePathInItsColoursUpToTheProgress)
{
    // A red burn along y = 100, then a blue one up x = 900 (colours blend along a segment, so the corner
    // repeats with the new colour, as the job writer does).
    PathJob job;
    job.add(100, 100, Qt::red);
    job.add(900, 100, Qt::red);
    job.add(900, 100, Qt::blue);
    job.add(900, 500, Qt::blue);
    PreviewWidget w;
    w.setPosition(&job.positions, &job.colours);
    pvShowAndPaint(w, QSize(1048, 633));
    QImage full = w.grabFramebuffer();
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    full.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/PreviewWidget_DrawsThePath.png"));

    const qreal ratio = full.devicePixelRatio();
    auto colourAt = [&](const QImage& image, QPointF mm) {
        const QPointF p = pvMapToWidget(w, mm) * ratio;
        // The line is about one pixel wide: look at the darkest pixel around the point.
        QColor best = Qt::white;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QColor c = image.pixelColor(int(p.x()) + dx, int(p.y()) + dy);
                if (c.lightness() < best.lightness())
                    best = c;
            }
        return best;
    };
    const QColor red = colourAt(full, {500, 100});
    // Smoothed edges mix the line with the white ground: compare the channels, not absolute values.
    EXPECT_GT(red.red(), red.blue() + 80);
    EXPECT_GT(red.red(), red.green() + 80);
    const QColor blue = colourAt(full, {900, 300});
    EXPECT_GT(blue.blue(), blue.red() + 80);
    EXPECT_EQ(colourAt(full, {500, 300}), QColor(Qt::white));

    // Half of four vertices: the red segment alone.
    w.setProgress(0.5f);
    const QImage part = w.grabFramebuffer();
    const QColor partRed = colourAt(part, {500, 100});
    EXPECT_GT(partRed.red(), partRed.blue() + 80);
    EXPECT_EQ(colourAt(part, {900, 300}), QColor(Qt::white));
}

namespace {
// A strip through a black picture of 4 × 4 pixels, 10 mm each, at (100, 100): a travel to its corner, then its four
// rows as red runs (which the picture replaces), then a travel away. Its rows, columns or diagonals end every two
// points.
struct PictureJob {
    PathJob strip;
    std::vector<LC_PreviewPicture> pictures;
    explicit PictureJob(LC_PreviewPicture::Lines lines)
    {
        strip.add(0, 0, Qt::gray);
        strip.add(100, 100, Qt::gray);
        LC_PreviewPicture picture;
        picture.grey = QImage(4, 4, QImage::Format_Grayscale8);
        picture.grey.fill(0);
        picture.left = 100;
        picture.bottom = 100;
        picture.pixelsPerMm = 0.1;
        picture.lines = lines;
        picture.firstPoint = 2;
        const int lineCount = lines == LC_PreviewPicture::Diagonals ? 7 : 4;
        for (int k = 0; k < lineCount; ++k) {
            const float y = 100.0f + 10.0f * static_cast<float>(std::min(k, 3)) + 5.0f;
            strip.add(100, y, Qt::red);
            strip.add(140, y, Qt::red);
            picture.lineEnds.push_back(static_cast<int>(strip.positions.size() / 3));
        }
        picture.endPoint = picture.lineEnds.back();
        strip.add(140, 135, Qt::gray);
        strip.add(500, 300, Qt::gray);
        pictures.push_back(picture);
    }
};

// The picture's pixel (column, row), row 0 at the bottom: burnt black, or left white.
bool pvBurnt(const PreviewWidget& w, const QImage& frame, int column, int row)
{
    const QPointF at = pvMapToWidget(w, {100 + 10 * (column + 0.5), 100 + 10 * (row + 0.5)}) * frame.devicePixelRatio();
    const QColor c = frame.pixelColor(at.toPoint());
    EXPECT_TRUE(c.lightness() < 40 || c == QColor(Qt::white))
        << "neither burnt nor white at " << column << "," << row << ": " << c.name().toStdString();
    return c.lightness() < 40;
}
} // namespace

// The picture shows as its pixels instead of its runs, and only the lines the progress has passed: the first two
// rows from the bottom, the first two columns from the left, or the first two diagonals from the lower left.
TEST(PreviewWidget, APictureShowsItsPixelsUpToTheLinesTheProgressPassed)
{
    const struct {
        LC_PreviewPicture::Lines lines;
        const char* name;
        bool (*burnt)(int column, int row);
    } cases[] = {
        {LC_PreviewPicture::Rows, "rows", [](int, int row) { return row < 2; }},
        {LC_PreviewPicture::Columns, "columns", [](int column, int) { return column < 2; }},
        {LC_PreviewPicture::Diagonals, "diagonals", [](int column, int row) { return column + row < 2; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictureJob job(c.lines);
        PreviewWidget w;
        w.setPosition(&job.strip.positions, &job.strip.colours, &job.pictures);
        pvShowAndPaint(w, QSize(1048, 633));
        const QImage whole = w.grabFramebuffer();
        whole.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/PreviewWidget_picture_%1.png").arg(QLatin1String(c.name)));
        int red = 0;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                EXPECT_TRUE(pvBurnt(w, whole, column, row)) << column << "," << row;
                const QPointF at = pvMapToWidget(w, {100.0 + 10 * column + 5, 100.0 + 10 * row + 5});
                const QColor pixel = whole.pixelColor((at * whole.devicePixelRatio()).toPoint());
                red += pixel.red() > pixel.green() + 80;
            }
        }
        EXPECT_EQ(red, 0) << "the runs are drawn over the picture";
        // The travel after the picture is drawn: the line, about a pixel wide, passes near the point.
        const QPoint mid = (pvMapToWidget(w, {320, 217.5}) * whole.devicePixelRatio()).toPoint();
        int darkest = 255;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                darkest = std::min(darkest, whole.pixelColor(mid + QPoint(dx, dy)).lightness());
        EXPECT_LT(darkest, 230);

        // Two lines done: the strip's points up to the second line's end, and one more.
        const int drawn = job.pictures.front().lineEnds[1] + 1;
        w.setProgress((static_cast<float>(drawn) + 0.5f) / static_cast<float>(w.vertexCount()));
        ASSERT_EQ(w.drawnVertexCount(), drawn);
        const QImage part = w.grabFramebuffer();
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 4; ++column)
                EXPECT_EQ(pvBurnt(w, part, column, row), c.burnt(column, row)) << column << "," << row;
        // Before the picture's first point nothing of it shows.
        w.setProgress(1.5f / static_cast<float>(w.vertexCount()));
        const QImage before = w.grabFramebuffer();
        EXPECT_FALSE(pvBurnt(w, before, 0, 0));
    }
}

// The job is drawn where the machine will run it: its vertices moved by the shift, the bed left where it is, and a
// view the user has not moved fitted again so that the moved job shows whole; one the user zoomed stays as it is.
TEST(PreviewWidget, AShiftedJobIsDrawnAndFittedWhereItRuns)
{
    PathJob job;
    job.add(100, 100, Qt::red);
    job.add(250, 220, Qt::red);
    PreviewWidget w;
    w.setPosition(&job.positions, &job.colours);
    pvShowAndPaint(w, QSize(1048, 633));
    const QPointF shift(900, 50);
    w.setJobShift(shift);
    (void)w.grabFramebuffer();
    ASSERT_TRUE(w.isFitted());
    expectNear(w.toWidget(250, 220), pvMapToWidget(w, QPointF(250, 220) + shift), 0.01);
    // The bed and the moved job, 1150 mm wide, fill the width between the margins.
    EXPECT_NEAR(pvMapToWidget(w, {0, 0}).x(), 24, 0.01);
    EXPECT_NEAR(w.toWidget(250, 220).x(), 1024, 0.01);

    pvWheel(w, QPointF(500, 300), 120);
    const QMatrix4x4 zoomed = w.transform();
    w.setJobShift(QPointF(0, 0));
    (void)w.grabFramebuffer();
    EXPECT_EQ(w.transform(), zoomed);
    expectNear(w.toWidget(250, 220), pvMapToWidget(w, {250, 220}), 0.01);
}
