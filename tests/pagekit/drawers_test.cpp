// The small drawables of the 3D view: the base's axes and its draw rules (point sizes, hidden drawables, nothing
// new to upload), the cutter, the origin axes, the material relief and the selection marker.
#include <QDir>
#include <QImage>
#include <QOpenGLBuffer>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "gcodescene.h"
#include "materialdrawer.h"
#include "origindrawer.h"
#include "rs_math.h"
#include "selectiondrawer.h"
#include "tooldrawer.h"

namespace {
class OpenTool : public ToolDrawer {
public:
    using ToolDrawer::updateData;
    const QList<DrawableVertex>& lineList() const { return lines; }
};

class OpenOrigin : public OriginDrawer {
public:
    using OriginDrawer::updateData;
    const QList<DrawableVertex>& lineList() const { return lines; }
};

class OpenMaterial : public MaterialDrawer {
public:
    using MaterialDrawer::updateData;
    const QList<DrawableVertex>& triangleList() const { return triangles; }
};

// Points given as they are: start triples decide their sizes.
class PointsDrawable : public ShaderDrawable {
public:
    explicit PointsDrawable(QList<DrawableVertex> given) : given(std::move(given)) {}

protected:
    bool updateData() override
    {
        points = given;
        return true;
    }

private:
    QList<DrawableVertex> given;
};

int pixelsOf(const QImage& frame, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            count += frame.pixelColor(x, y) == color;
    return count;
}

// A view over -20..20 mm from above, on black, showing the drawables; its first frame.
QImage drawnFrame(CountingView& view, const QList<ShaderDrawable*>& drawables)
{
    ExtentDrawable extent({-20, -20, 0}, {20, 20, 0});
    view.resize(400, 400);
    for (ShaderDrawable* drawable : drawables)
        view.addDrawable(drawable);
    view.fitDrawable(&extent);
    view.setColorBackground(Qt::black);
    view.setUpdatesEnabled(true);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view) || !QTest::qWaitFor([&] { return view.painted > 0; }))
        return QImage();
    return view.grabFramebuffer();
}

// The heights (z) of the first vertices of the drawable as the view last uploaded them.
QList<float> uploadedHeights(CountingView& view, ShaderDrawable& drawable, int count)
{
    QList<float> heights;
    view.makeCurrent();
    QOpenGLBuffer& buffer = drawable.vertexBuffer();
    buffer.bind();
    for (int k = 0; k < count; ++k) {
        float z = -1;
        buffer.read(k * ShaderDrawable::VertexBytes + ShaderDrawable::PositionOffset + 2 * sizeof(float), &z,
                    sizeof(z));
        heights.append(z);
    }
    buffer.release();
    view.doneCurrent();
    return heights;
}
} // namespace

TEST(ShaderDrawable, PointSizesHiddenDrawablesAndTheBaseAxes)
{
    const QVector3D magenta(1, 0, 1);
    const QVector3D cyan(0, 1, 1);
    PointsDrawable sized(
        {{{-10, 0, 0}, magenta, DrawableVertex::pointSprite(6)}, {{10, -10, 0}, cyan, DrawableVertex::solid()}});
    // Hidden, but still uploaded.
    PointsDrawable hidden({{{0, 10, 0}, {1, 1, 0}, DrawableVertex::pointSprite(8)}});
    hidden.setVisible(false);
    // Nothing new to upload: its flag is cleared all the same.
    MaterialDrawer empty;
    ShaderDrawable axes;
    CountingView view;
    const QImage frame = drawnFrame(view, {&sized, &hidden, &empty, &axes});
    ASSERT_FALSE(frame.isNull());
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/ShaderDrawable_points.png"));
    EXPECT_EQ(pixelsOf(frame, Qt::magenta), 36);
    // The default size: one pixel, which multisampling may share with its neighbours.
    int cyanPixels = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            cyanPixels += c.red() < 40 && c.green() > 60 && c.blue() > 60 && std::abs(c.green() - c.blue()) < 10;
        }
    }
    EXPECT_GE(cyanPixels, 1);
    EXPECT_LE(cyanPixels, 4);
    EXPECT_EQ(pixelsOf(frame, Qt::yellow), 0);
    EXPECT_FALSE(hidden.needsUpdateGeometry());
    EXPECT_TRUE(hidden.vertexBuffer().isCreated());
    EXPECT_FALSE(empty.needsUpdateGeometry());
    // The base's axes in their own colours (seen from above: x red, y green).
    EXPECT_GT(pixelsOf(frame, Qt::red), 20);
    EXPECT_GT(pixelsOf(frame, Qt::green), 20);
    EXPECT_EQ(axes.getVertexCount(), 6);
    EXPECT_EQ(view.vertexCount(), sized.getVertexCount() + axes.getVertexCount());
}

TEST(ToolDrawer, TipFromTheAngleAndSpinWithinAFullTurn)
{
    struct AngleCase {
        double angle;
        double endLength;
        double toolLength;
        int vertices;
    };
    const AngleCase angles[] = {
        {90, 1.5, 15, 112},
        {180, 0, 15, 152}, // flat: a circle at height zero as well
        {0, 0, 15, 152},
        // a tip longer than the tool raises the length
        {10, 1.5 / std::tan(RS_Math::deg2rad(5.0)), 1.5 / std::tan(RS_Math::deg2rad(5.0)), 112},
    };
    for (const AngleCase& c : angles) {
        OpenTool tool;
        tool.setToolAngle(45);
        tool.setToolAngle(c.angle);
        EXPECT_NEAR(tool.endLength(), c.endLength, 1e-9) << c.angle;
        EXPECT_NEAR(tool.toolLength(), c.toolLength, 1e-9) << c.angle;
        EXPECT_TRUE(tool.updateData());
        EXPECT_EQ(tool.lineList().size(), c.vertices) << c.angle;
    }

    const struct {
        double from;
        double delta;
        double to;
    } spins[] = {{10, -30, 340}, {0, 400, 40}, {350, 10, 360}, {0, -720, 0}};
    for (const auto& s : spins) {
        ToolDrawer tool;
        tool.setRotationAngle(s.from);
        tool.rotate(s.delta);
        EXPECT_EQ(tool.rotationAngle(), s.to) << s.from << " + " << s.delta;
    }

    // Only a change marks the geometry stale.
    ToolDrawer tool;
    CountingView view;
    ASSERT_FALSE(drawnFrame(view, {&tool}).isNull());
    ASSERT_FALSE(tool.needsUpdateGeometry());
    tool.setToolPosition({});
    tool.setToolDiameter(3.0);
    tool.setColor(Qt::red);
    EXPECT_FALSE(tool.needsUpdateGeometry());
    tool.setToolPosition({1, 2, 3});
    EXPECT_TRUE(tool.needsUpdateGeometry());
}

TEST(ToolDrawer, WireFrameStandsOnTheTip)
{
    OpenTool tool;
    tool.setToolAngle(90);
    tool.setToolPosition({10, 20, 5});
    tool.setColor(QColor(255, 153, 0));
    tool.updateData();
    const QList<DrawableVertex>& lines = tool.lineList();
    // The first side line of the first spoke, at angle 0: from the top of the tip to the top of the cutter.
    EXPECT_EQ(lines.at(0).position, QVector3D(11.5f, 20, 6.5f));
    EXPECT_EQ(lines.at(1).position, QVector3D(11.5f, 20, 20));
    // Its tip line starts at the tip.
    EXPECT_EQ(lines.at(2).position, QVector3D(10, 20, 5));
    // Every vertex is on the axis or on the cutter's rim.
    for (const DrawableVertex& v : lines) {
        EXPECT_EQ(v.color, QVector3D(1.0f, 0.6f, 0.0f));
        EXPECT_EQ(v.start, DrawableVertex::solid());
        const double off = std::hypot(v.position.x() - 10, v.position.y() - 20);
        EXPECT_TRUE(off < 1e-4 || std::fabs(off - 1.5) < 1e-4) << off;
    }
    // A circle closes on itself in arcs segments.
    const QList<DrawableVertex> circle = ToolDrawer::createCircle({0, 0, 1}, 2, 20, {0, 0, 1});
    ASSERT_EQ(circle.size(), 40);
    EXPECT_NEAR((circle.first().position - circle.last().position).length(), 0.0, 1e-5);
    for (int i = 1; i + 1 < circle.size(); i += 2)
        EXPECT_EQ(circle.at(i).position, circle.at(i + 1).position);
    EXPECT_TRUE(ToolDrawer::createCircle({}, 1, -1, {}).isEmpty());
}

TEST(OriginDrawer, ThreeArrowsAndASquare)
{
    OpenOrigin origin;
    origin.updateData();
    ASSERT_EQ(origin.lineList().size(), 32);
    const QVector3D tips[] = {{10, 0, 0}, {0, 10, 0}, {0, 0, 10}};
    const QVector3D colors[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_EQ(origin.lineList().at(axis * 8 + 2).position, tips[axis]);
        for (int v = axis * 8; v < axis * 8 + 8; ++v)
            EXPECT_EQ(origin.lineList().at(v).color, colors[axis]);
    }
    for (int v = 24; v < 32; ++v) {
        EXPECT_EQ(std::fabs(origin.lineList().at(v).position.x()), 1.0f);
        EXPECT_EQ(origin.lineList().at(v).color, colors[0]);
    }
}

TEST(MaterialDrawer, ReliefOfFlatTrianglesTheSameWayUpEveryTime)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/MaterialDrawer_heights.png");
    QImage picture(3, 3, QImage::Format_RGB32);
    picture.fill(Qt::black);
    picture.setPixelColor(1, 0, Qt::white); // top row, middle
    ASSERT_TRUE(picture.save(path));

    OpenMaterial material;
    EXPECT_FALSE(material.updateData()); // no picture yet
    material.setImage(path);
    ASSERT_TRUE(material.updateData());
    ASSERT_EQ(material.triangleList().size(), 24);
    const QList<DrawableVertex> first = material.triangleList();
    int raised = 0;
    for (const DrawableVertex& v : first) {
        EXPECT_EQ(v.color, QVector3D(128 / 255.0f, 128 / 255.0f, 128 / 255.0f));
        if (v.position.z() == 10.0f) {
            ++raised;
            // The picture's top row is the relief's far (largest y) edge.
            EXPECT_GE(v.position.y(), 0.1f);
        }
    }
    EXPECT_EQ(raised, 3);
    // A rebuild does not turn it over.
    material.updateData();
    EXPECT_EQ(material.triangleList().size(), first.size());
    for (int i = 0; i < first.size(); ++i)
        EXPECT_EQ(material.triangleList().at(i).position, first.at(i).position) << i;

    QImage column(1, 5, QImage::Format_RGB32);
    column.fill(Qt::white);
    ASSERT_TRUE(column.save(path));
    material.setImage(path);
    EXPECT_TRUE(material.updateData());
    EXPECT_TRUE(material.triangleList().isEmpty());
}

// Every rebuild draws the picture turned over once: its top row at the far (largest y) edge of the relief.
TEST(MaterialDrawer, EveryRebuildIsDrawnTurnedOverOnce)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/MaterialDrawer_rows.png");
    // Rows from the top: 10, 4 and 0 units high. Two cells, one above the other.
    QImage picture(2, 3, QImage::Format_RGB32);
    const QRgb rows[] = {qRgb(255, 0, 0), qRgb(102, 0, 0), qRgb(0, 0, 0)};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            picture.setPixel(x, y, rows[y]);
    ASSERT_TRUE(picture.save(path));

    MaterialDrawer material;
    material.setImage(path);
    CountingView view;
    ASSERT_FALSE(drawnFrame(view, {&material}).isNull());
    // Per cell from y = 0 up: three vertices at its lower-left pixel's height, three at its upper-right one's.
    const QList<float> turnedOver{0, 0, 0, 4, 4, 4, 4, 4, 4, 10, 10, 10};
    const auto expectDrawn = [&](const QList<float>& expected, const char* when) {
        const QList<float> drawn = uploadedHeights(view, material, static_cast<int>(expected.size()));
        for (int k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(drawn.at(k), expected.at(k), 1e-5) << when << ", vertex " << k;
    };
    expectDrawn(turnedOver, "first build");
    EXPECT_EQ(material.getVertexCount(), 12);

    for (const char* when : {"second build", "third build"}) {
        const quint64 generation = material.geometryGeneration();
        material.update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return material.geometryGeneration() > generation; })) << when;
        expectDrawn(turnedOver, when);
    }

    // A new picture is turned over the same way at the next build.
    QImage rising(2, 2, QImage::Format_RGB32);
    rising.setPixel(0, 0, qRgb(0, 0, 0));
    rising.setPixel(1, 0, qRgb(0, 0, 0));
    rising.setPixel(0, 1, qRgb(255, 0, 0));
    rising.setPixel(1, 1, qRgb(255, 0, 0));
    ASSERT_TRUE(rising.save(path));
    material.setImage(path);
    EXPECT_FALSE(material.needsUpdateGeometry());
    const quint64 generation = material.geometryGeneration();
    material.update();
    ASSERT_TRUE(QTest::qWaitFor([&] { return material.geometryGeneration() > generation; }));
    expectDrawn({10, 10, 10, 0, 0, 0}, "new picture");
}

TEST(SelectionDrawer, OneMarkerOfSixPixels)
{
    SelectionDrawer selection;
    selection.setColor(Qt::green);
    selection.setEndPosition({5, 5, 0});
    CountingView view;
    const QImage frame = drawnFrame(view, {&selection});
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(pixelsOf(frame, Qt::green), 36);
    EXPECT_EQ(view.vertexCount(), 1);
}
