// The G-code drawer: segment colours, the vector geometry with its markers, dashes and merged runs, machined
// segments recoloured in the uploaded buffer at the next tick, and the raster picture (scaled when too fine).
#include <QSet>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

#include "gcodedrawer.h"
#include "gcodescene.h"
#include "linesegment.h"
#include "messagecatcher.h"

namespace {
// The drawer with its lists in the open, prepared without a view where no texture is needed.
class OpenDrawer : public GCodeDrawer {
public:
    using GCodeDrawer::updateData;
    const QList<DrawableVertex>& lineList() const { return lines; }
    const QList<DrawableVertex>& pointList() const { return points; }
    const QList<DrawableVertex>& triangleList() const { return triangles; }
    bool hasTexture() const { return texture != nullptr; }
};

QVector3D rgb(const QColor& c) { return QVector3D(c.redF(), c.greenF(), c.blueF()); }

// Ten rows of ten 1 mm moves at rising power, each row reached by a rapid move.
QByteArray rasterJob()
{
    QByteArray text("G21 G90\nM3\n");
    for (int row = 0; row < 10; ++row) {
        text += QByteArray("G0 X0 Y") + QByteArray::number(row) + "\n";
        for (int column = 1; column <= 10; ++column)
            text += "G1 X" + QByteArray::number(column) + " S" + QByteArray::number(column * 100) + "\n";
    }
    return text;
}

// A view showing the drawer, painted once.
struct DrawerScene {
    CountingView view;
    explicit DrawerScene(GCodeDrawer& drawer)
    {
        view.resize(400, 300);
        view.addDrawable(&drawer);
        view.fitDrawable(&drawer);
        view.setUpdatesEnabled(true);
        view.show();
    }
    bool painted()
    {
        return QTest::qWaitForWindowExposed(&view) && QTest::qWaitFor([this] { return view.painted > 0; });
    }
    // The colour of vertex k in the uploaded buffer.
    QVector3D uploadedColor(GCodeDrawer& drawer, int k)
    {
        view.makeCurrent();
        QOpenGLBuffer& buffer = drawer.vertexBuffer();
        buffer.bind();
        float color[3] = {-1, -1, -1};
        buffer.read(k * ShaderDrawable::VertexBytes + ShaderDrawable::ColorOffset, color, sizeof(color));
        buffer.release();
        view.doneCurrent();
        return {color[0], color[1], color[2]};
    }
};
} // namespace

TEST(GCodeDrawer, SegmentColours)
{
    GCodeDrawer drawer;
    drawer.setColorNormal(QColor(10, 10, 10));
    drawer.setColorDrawn(QColor(20, 20, 20));
    drawer.setColorHighlight(QColor(30, 30, 30));
    drawer.setColorZMovement(QColor(40, 40, 40));
    struct Case {
        bool drawn;
        bool highlight;
        bool fast;
        bool zOnly;
        bool grey;
        GCodeDrawer::GrayscaleCode code;
        int min;
        int max;
        double value; // S, or the start z
        QColor color;
    };
    const auto S = GCodeDrawer::S;
    const auto Z = GCodeDrawer::Z;
    const Case cases[] = {
        {true, true, true, true, true, S, 0, 1000, 0, QColor(20, 20, 20)},          // machined first
        {false, true, true, true, true, S, 0, 1000, 0, QColor(30, 30, 30)},         // then highlighted
        {false, false, true, true, true, S, 0, 1000, 1000, QColor(10, 10, 10)},     // rapid: normal, even in grey
        {false, false, false, true, true, S, 0, 1000, 0, QColor(40, 40, 40)},       // plunge
        {false, false, false, false, false, S, 0, 1000, 500, QColor(10, 10, 10)},   // grey off
        {false, false, false, false, true, S, 0, 1000, 0, QColor(255, 255, 255)},   // S 0: white
        {false, false, false, false, true, S, 0, 1000, 500, QColor(127, 127, 127)}, // 127.5 truncated
        {false, false, false, false, true, S, 0, 1000, 1000, QColor(0, 0, 0)},
        {false, false, false, false, true, S, 0, 1000, 2000, QColor(0, 0, 0)},  // past the maximum
        {false, false, false, false, true, S, 500, 1000, 500, QColor(0, 0, 0)}, // not offset by the minimum
        {false, false, false, false, true, S, 0, 1000, -100, QColor(255, 255, 255)},
        {false, false, false, false, true, S, 7, 7, 0, QColor(255, 255, 255)}, // no range, no value
        {false, false, false, false, true, S, 7, 7, 3, QColor(0, 0, 0)},
        {false, false, false, false, true, Z, 0, 10, 5, QColor::fromHsl(0, 0, 127)},
        {false, false, false, false, true, Z, 0, 10, -5, QColor::fromHsl(0, 0, 255)},
    };
    for (const Case& c : cases) {
        LineSegment segment({0, 0, static_cast<float>(c.value)}, {1, 1, 0}, 0);
        segment.setDrawn(c.drawn);
        segment.setIsHighlight(c.highlight);
        segment.setIsFastTraverse(c.fast);
        segment.setIsZMovement(c.zOnly);
        segment.setSpindleSpeed(c.value);
        drawer.setGrayscaleSegments(c.grey);
        drawer.setGrayscaleCode(c.code);
        drawer.setGrayscaleMin(c.min);
        drawer.setGrayscaleMax(c.max);
        EXPECT_EQ(drawer.getSegmentColor(&segment), c.color) << c.value << " in " << c.min << ".." << c.max;
    }
}

TEST(GCodeDrawer, VectorsMarkTheStartAndEndAndDashRapidMoves)
{
    struct Case {
        const char* program;
        int lines;  // line vertices
        int points; // markers
    };
    const Case cases[] = {
        {"G0 X10 Y10\n", 0, 1},         // one segment: the start marker only
        {"G0 X10 Y10\nG1 X20\n", 2, 2}, // and the last segment's end
        {"G0 X10 Y10\nG1 X20\nG1 Y20\n", 4, 2},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        ParsedProgram program(c.program);
        OpenDrawer drawer;
        drawer.setViewParser(&program.view);
        EXPECT_TRUE(drawer.updateData());
        EXPECT_TRUE(drawer.geometryUpdated());
        EXPECT_EQ(drawer.lineList().size(), c.lines) << c.program;
        EXPECT_EQ(drawer.pointList().size(), c.points) << c.program;
    }

    ParsedProgram program(sampleJob());
    OpenDrawer drawer;
    drawer.setViewParser(&program.view);
    drawer.setColorStart(Qt::red);
    drawer.setColorEnd(Qt::green);
    drawer.setColorNormal(Qt::blue);
    drawer.setColorZMovement(Qt::yellow);
    drawer.updateData();
    const QList<LineSegment*>& segments = program.view.getLines();
    ASSERT_EQ(drawer.pointList().size(), 2);
    EXPECT_EQ(drawer.pointList().first().position, QVector3D(10, 10, 5));
    EXPECT_EQ(drawer.pointList().first().color, rgb(Qt::red));
    EXPECT_EQ(drawer.pointList().first().start, DrawableVertex::pointSprite(6));
    EXPECT_EQ(drawer.pointList().last().position, QVector3D(0, 0, 5));
    EXPECT_EQ(drawer.pointList().last().color, rgb(Qt::green));
    // Every segment after the first has its two vertices; rapid ones carry their start point (dashed).
    EXPECT_EQ(drawer.lineList().size(), 2 * (segments.size() - 1));
    for (int i = 1; i < segments.size(); ++i) {
        const LineSegment* segment = segments.at(i);
        const int k = segment->vertexIndex();
        ASSERT_GE(k, 0) << i;
        const DrawableVertex& from = drawer.lineList().at(k);
        EXPECT_EQ(from.position, segment->getStart()) << i;
        EXPECT_EQ(drawer.lineList().at(k + 1).position, segment->getEnd()) << i;
        EXPECT_EQ(from.start, segment->isFastTraverse() ? segment->getStart() : DrawableVertex::solid()) << i;
        EXPECT_EQ(from.color, rgb(segment->isZMovement() && !segment->isFastTraverse() ? Qt::yellow : Qt::blue)) << i;
    }
    EXPECT_EQ(segments.first()->vertexIndex(), -1);

    // Z ignored: everything on the floor, and so are the extremes.
    drawer.setIgnoreZ(true);
    drawer.updateData();
    for (const DrawableVertex& v : drawer.lineList() + drawer.pointList())
        EXPECT_EQ(v.position.z(), 0.0f);
    EXPECT_EQ(drawer.getMinimumExtremes(), QVector3D(0, 0, 0));
    EXPECT_EQ(drawer.getMaximumExtremes(), QVector3D(60, 50, 0));
    EXPECT_EQ(drawer.getSizes(), QVector3D(60, 50, 6));
}

TEST(GCodeDrawer, SimplifyMergesRunsOfShortMovesOfOneKind)
{
    // Twenty 0.1 mm cuts, a rapid move, twenty more cuts.
    QByteArray text("G0 X0 Y0\n");
    for (int i = 1; i <= 20; ++i)
        text += "G1 X" + QByteArray::number(i * 0.1, 'f', 1) + " F500\n";
    text += "G0 X10\n";
    for (int i = 1; i <= 20; ++i)
        text += "G1 X" + QByteArray::number(10 + i * 0.1, 'f', 1) + "\n";
    ParsedProgram program(text);
    const QList<LineSegment*>& segments = program.view.getLines();
    ASSERT_EQ(segments.size(), 42);

    OpenDrawer drawer;
    drawer.setViewParser(&program.view);
    drawer.updateData();
    EXPECT_EQ(drawer.lineList().size(), 2 * 41);

    drawer.setSimplify(true);
    drawer.setSimplifyPrecision(1.0);
    drawer.updateData();
    EXPECT_LT(drawer.lineList().size(), 2 * 41);
    QSet<int> vertices;
    for (int i = 1; i < segments.size(); ++i)
        vertices.insert(segments.at(i)->vertexIndex());
    EXPECT_EQ(vertices.size() * 2, drawer.lineList().size());
    // The rapid move is never merged with the cuts beside it.
    const int rapid = segments.at(21)->vertexIndex();
    EXPECT_NE(segments.at(20)->vertexIndex(), rapid);
    EXPECT_NE(segments.at(22)->vertexIndex(), rapid);
    // A run's line goes from its first start to its last end.
    const int run = segments.at(1)->vertexIndex();
    EXPECT_EQ(drawer.lineList().at(run).position, segments.at(1)->getStart());
    int last = 1;
    while (segments.at(last + 1)->vertexIndex() == run)
        ++last;
    EXPECT_EQ(drawer.lineList().at(run + 1).position, segments.at(last)->getEnd());
    EXPECT_GT(last, 1);
}

TEST(GCodeDrawer, MachinedSegmentsAreRecolouredInTheUploadedBufferAtTheNextTick)
{
    ParsedProgram program(sampleJob());
    OpenDrawer drawer;
    drawer.setViewParser(&program.view);
    drawer.setColorNormal(Qt::blue);
    drawer.setColorDrawn(QColor(216, 216, 216));
    DrawerScene scene(drawer);
    ASSERT_TRUE(scene.painted());
    const QList<LineSegment*>& segments = program.view.getLines();
    const QList<int> machined{2, 3, 5};
    for (const int i : machined)
        segments.at(i)->setDrawn(true);
    drawer.update(machined + QList<int>{-1, 9999}); // indexes outside the program are skipped
    // Nothing happens before the tick.
    EXPECT_FALSE(drawer.needsUpdateGeometry());
    const int first = segments.at(2)->vertexIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene.uploadedColor(drawer, first) == rgb(drawer.colorDrawn()); }));
    for (int i = 1; i < segments.size(); ++i) {
        const int k = segments.at(i)->vertexIndex();
        const QColor expected = machined.contains(i) ? drawer.colorDrawn() : QColor(Qt::blue);
        if (segments.at(i)->isZMovement() && !segments.at(i)->isFastTraverse() && !machined.contains(i))
            continue;
        EXPECT_EQ(scene.uploadedColor(drawer, k), rgb(expected)) << i;
        EXPECT_EQ(scene.uploadedColor(drawer, k + 1), rgb(expected)) << i;
    }
    // Patched in place: the drawer's own list was not rebuilt.
    EXPECT_EQ(drawer.lineList().at(segments.at(2)->vertexIndex()).color, rgb(Qt::blue));

    // A reload rebuilds everything from the segments' flags.
    drawer.update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawer.lineList().at(first).color == rgb(drawer.colorDrawn()); }));
}

TEST(GCodeDrawer, RasterPaintsTheMoveEndsIntoAPictureShownOnTheExtent)
{
    ParsedProgram program(rasterJob());
    OpenDrawer drawer;
    drawer.setViewParser(&program.view);
    drawer.setDrawMode(GCodeDrawer::Raster);
    drawer.setGrayscaleSegments(true);
    drawer.setGrayscaleMax(1000);
    drawer.setColorNormal(Qt::green);
    drawer.setColorDrawn(Qt::blue);
    DrawerScene scene(drawer);
    ASSERT_TRUE(scene.painted());
    const QImage& picture = drawer.image();
    ASSERT_EQ(picture.size(), QSize(11, 10));
    ASSERT_EQ(picture.size(), program.view.getResolution());
    // Rows from the lowest y up; each move's end in its grey.
    EXPECT_EQ(picture.pixelColor(10, 9), QColor(0, 0, 0));
    EXPECT_EQ(picture.pixelColor(5, 0), QColor(127, 127, 127));
    EXPECT_EQ(picture.pixelColor(1, 3), QColor(229, 229, 229));
    EXPECT_TRUE(drawer.hasTexture());
    EXPECT_EQ(drawer.triangleList().size(), 6);
    EXPECT_TRUE(drawer.lineList().isEmpty());

    // The picture is what shows: its darkest pixels, not a red rectangle.
    const QImage frame = scene.view.grabFramebuffer();
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/GCodeDrawer_raster.png"));
    int dark = 0;
    int red = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            dark += c.red() < 40 && c.green() < 40 && c.blue() < 40;
            red += c == QColor(Qt::red);
        }
    }
    EXPECT_GT(dark, 100);
    EXPECT_EQ(red, 0);

    // A machined move's pixel turns at the next tick, on the picture and the screen alike.
    const QList<LineSegment*>& segments = program.view.getLines();
    const int last = static_cast<int>(segments.size()) - 1;
    segments.at(last)->setDrawn(true);
    drawer.update(QList<int>{last});
    EXPECT_TRUE(QTest::qWaitFor([&] { return drawer.image().pixelColor(10, 9) == QColor(Qt::blue); }));
}

TEST(GCodeDrawer, RasterOfAFineProgramIsScaledAndOneWithoutExtentDrawsItsOutline)
{
    // 1 m long with a 0.01 mm step: 100001 pixels at its own size.
    ParsedProgram fine("G0 X0 Y0\nG1 X0.01 S1000\nG1 X1000\nG1 X1000 Y0.01\n");
    OpenDrawer drawer;
    drawer.setViewParser(&fine.view);
    drawer.setDrawMode(GCodeDrawer::Raster);
    drawer.setGrayscaleSegments(true);
    drawer.setGrayscaleMax(1000);
    DrawerScene scene(drawer);
    ASSERT_TRUE(scene.painted());
    const QImage& picture = drawer.image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), GCodeDrawer::MaxRasterSide);
    EXPECT_EQ(picture.height(), 1);
    // The far end is still in the picture.
    EXPECT_EQ(picture.pixelColor(picture.width() - 1, 0), QColor(0, 0, 0));
    EXPECT_TRUE(drawer.hasTexture());

    // A single point has no shortest move: the extent's outline in red lines, no texture.
    ParsedProgram point("G0 X5 Y5\n");
    OpenDrawer outline;
    outline.setViewParser(&point.view);
    outline.setDrawMode(GCodeDrawer::Raster);
    DrawerScene pointScene(outline);
    ASSERT_TRUE(pointScene.painted());
    EXPECT_TRUE(outline.image().isNull());
    EXPECT_FALSE(outline.hasTexture());
    EXPECT_TRUE(outline.triangleList().isEmpty());
    ASSERT_EQ(outline.lineList().size(), 6);
    for (const DrawableVertex& v : outline.lineList()) {
        EXPECT_EQ(v.color, QVector3D(1, 0, 0));
        EXPECT_EQ(v.start, DrawableVertex::solid());
    }
}

TEST(GCodeDrawer, NaNPixelsAreReportedAndSkipped)
{
    GCodeDrawer drawer;
    QImage picture(4, 4, QImage::Format_RGB888);
    picture.fill(Qt::white);
    MessageCatcher catcher;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    drawer.setImagePixelColor(picture, nan, 1, qRgb(0, 0, 0));
    drawer.setImagePixelColor(picture, 9, 1, qRgb(0, 0, 0));
    drawer.setImagePixelColor(picture, 1.7, 2.2, qRgb(1, 2, 3));
    EXPECT_EQ(catcher.matching(QStringLiteral("Error updating pixel")).size(), 1);
    EXPECT_EQ(picture.pixelColor(1, 2), QColor(1, 2, 3));
    int white = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            white += picture.pixelColor(x, y) == QColor(Qt::white);
    EXPECT_EQ(white, 15);
}

TEST(GCodeDrawer, ADrawerGoingBeforeItsViewFreesItsPictureInTheViewsContext)
{
    ParsedProgram program(rasterJob());
    auto drawer = std::make_unique<OpenDrawer>();
    drawer->setViewParser(&program.view);
    drawer->setDrawMode(GCodeDrawer::Raster);
    CountingView view;
    view.resize(200, 200);
    view.addDrawable(drawer.get());
    view.setUpdatesEnabled(true);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawer->hasTexture(); }));
    MessageCatcher catcher;
    // As a page's members go before its child widgets: no context is current then.
    view.doneCurrent();
    drawer.reset();
    EXPECT_TRUE(catcher.all().isEmpty()) << catcher.all().join(QLatin1Char('\n')).toStdString();
}

namespace {
// 120 rows of 250 cuts 0.4 mm long, 1 mm apart: 60000 line vertices, which the view keeps as a picture.
QByteArray largeJob()
{
    QByteArray text("G21 G90\n");
    for (int row = 0; row < 120; ++row) {
        text += "G0 X0 Y" + QByteArray::number(row) + "\n";
        for (int cut = 1; cut <= 250; ++cut)
            text += "G1 X" + QByteArray::number(cut * 0.4, 'f', 1) + " F900\n";
    }
    return text;
}
} // namespace

TEST(GCodeDrawer, ALargeProgramPatchedInItsPictureLooksAsDrawnAfresh)
{
    ParsedProgram program(largeJob());
    const QList<LineSegment*>& segments = program.view.getLines();
    auto makeDrawer = [&](GCodeDrawer& drawer) {
        drawer.setViewParser(&program.view);
        drawer.setColorNormal(QColor(40, 40, 40));
        drawer.setColorDrawn(QColor(230, 120, 0));
    };
    OpenDrawer running;
    makeDrawer(running);
    DrawerScene scene(running);
    scene.view.setColorBackground(Qt::white);
    ASSERT_TRUE(scene.painted());
    ASSERT_GE(running.getVertexCount(), GLGCodeWidget::LayerVertices);

    // The machine passes the first rows, tick by tick.
    for (int tick = 0; tick < 3; ++tick) {
        QList<int> machined;
        for (int i = 1 + tick * 2000; i <= (tick + 1) * 2000; ++i) {
            segments.at(i)->setDrawn(true);
            machined.append(i);
        }
        running.update(machined);
        // The buffer is patched in the paint that patches the picture.
        const int k = segments.at(machined.last())->vertexIndex();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene.uploadedColor(running, k) == rgb(running.colorDrawn()); }));
    }
    const QImage patched = scene.view.grabFramebuffer();
    patched.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/GCodeDrawer_patched.png"));

    // The same program drawn whole in a view of its own.
    GCodeDrawer fresh;
    makeDrawer(fresh);
    DrawerScene freshScene(fresh);
    freshScene.view.setColorBackground(Qt::white);
    ASSERT_TRUE(freshScene.painted());
    const QImage whole = freshScene.view.grabFramebuffer();
    ASSERT_EQ(patched.size(), whole.size());
    int differing = 0;
    int machinedPixels = 0;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            differing += patched.pixel(x, y) != whole.pixel(x, y);
            machinedPixels += whole.pixelColor(x, y) == fresh.colorDrawn();
        }
    }
    // Only where segments meet or cross: a recoloured one is drawn over its neighbours, which a whole drawing
    // draws after it.
    EXPECT_GT(machinedPixels, 1000);
    EXPECT_LT(differing * 50, machinedPixels) << differing << " of " << machinedPixels;
}

TEST(GCodeDrawer, ALargeProgramShowsInEverySmoothing)
{
    ParsedProgram program(largeJob());
    const QList<LineSegment*>& segments = program.view.getLines();
    const struct {
        bool smooth;
        bool msaa;
        bool depth; // no picture then: drawn whole every frame
    } looks[] = {{false, false, false}, {true, false, false}, {true, true, false}, {false, false, true}};
    for (const auto& look : looks) {
        for (LineSegment* segment : segments)
            segment->setDrawn(false);
        GCodeDrawer drawer;
        drawer.setViewParser(&program.view);
        drawer.setColorNormal(QColor(40, 40, 40));
        drawer.setColorDrawn(QColor(230, 120, 0));
        DrawerScene scene(drawer);
        scene.view.setColorBackground(Qt::white);
        scene.view.setAntialiasing(look.smooth);
        scene.view.setMsaa(look.msaa);
        scene.view.setZBuffer(look.depth);
        ASSERT_TRUE(scene.painted());
        QList<int> machined;
        for (int i = 1; i <= 3000; ++i) {
            segments.at(i)->setDrawn(true);
            machined.append(i);
        }
        drawer.update(machined);
        const int k = segments.at(machined.last())->vertexIndex();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scene.uploadedColor(drawer, k) == rgb(drawer.colorDrawn()); }));
        const QImage frame = scene.view.grabFramebuffer();
        frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/GCodeDrawer_large_%1%2%3.png")
                       .arg(int(look.smooth))
                       .arg(int(look.msaa))
                       .arg(int(look.depth)));
        int dark = 0;
        int orange = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                const QColor c = frame.pixelColor(x, y);
                dark += c.red() < 120 && c.green() < 120 && c.blue() < 120;
                orange += c.red() > 150 && c.blue() < 100 && c.green() > 60 && c.green() < 170;
            }
        }
        EXPECT_GT(dark, 3000) << look.smooth << look.msaa << look.depth;
        EXPECT_GT(orange, 500) << look.smooth << look.msaa << look.depth;
    }
}
