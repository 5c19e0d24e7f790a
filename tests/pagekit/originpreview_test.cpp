// The CNC page's origin preview and probe panel: the fit, where machine points land for every origin corner and
// reversed axis, the program's toolpath and extent where it will be cut (at the work origin), and the shared frame
// and axis legend, also at a display ratio of 1.5 (in a child process on a taller screen).
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QVector3D>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "../velumkit/childrun.h"
#include "fludimension.h"
#include "linesegment.h"
#include "originpreview.h"
#include "page_pictures.h"
#include "probepreview.h"

namespace {
const char* const kTallScreenVariable = "TK_PREVIEW_TALL_SCREEN";
const QColor kLegendGreen(0, 224, 60);
const QColor kLegendRed(255, 97, 73);
const QColor kHeadCyan(0, 255, 246);
const QColor kOriginBlue(79, 127, 255);

OriginPreview* fittedPreview(LaserDef::LaserOrigin corner, bool reverseX, bool reverseY)
{
    auto* preview = new OriginPreview;
    preview->resize(656, 428);
    preview->setOrigin(corner);
    preview->setXAxisStroke(400);
    preview->setYAxisStroke(300);
    preview->setReverseXAxis(reverseX);
    preview->setReverseYAxis(reverseY);
    preview->calculatePreviewRect();
    return preview;
}

QImage grabbed(QWidget& widget)
{
    widget.show();
    QCoreApplication::processEvents();
    return widget.grab().toImage();
}

// Whether a stroke of this colour passes at p: antialiased strokes cover a pixel partly, so the colour is looked
// for as a share of the way from the background to it, in the pixels around p.
bool strokeAt(const QImage& frame, QPoint p, const QColor& color, const QColor& background)
{
    const QVector3D toward(color.red() - background.red(), color.green() - background.green(),
                           color.blue() - background.blue());
    double best = 0.0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = frame.pixelColor(p + QPoint(dx, dy));
            const QVector3D away(c.red() - background.red(), c.green() - background.green(),
                                 c.blue() - background.blue());
            best = std::max<double>(best, QVector3D::dotProduct(away, toward) / toward.lengthSquared());
        }
    }
    return best > 0.4;
}
} // namespace

TEST(OriginPreview, MachinePointsLandByOriginCornerAndReversedAxes)
{
    struct Case {
        LaserDef::LaserOrigin corner;
        bool reverseX;
        bool reverseY;
        QPointF machine;
        QPointF widget; // rectangle at (128, 64), 400 x 300 at 1 px per mm
    };
    const Case cases[] = {
        {LaserDef::FRONT_LEFT, false, false, {0, 0}, {128, 364}},
        {LaserDef::FRONT_LEFT, false, false, {400, 300}, {528, 64}},
        {LaserDef::REAR_LEFT, false, false, {10, -20}, {138, 84}},
        {LaserDef::REAR_LEFT, false, true, {10, 20}, {138, 84}},
        {LaserDef::REAR_RIGHT, false, false, {-50, -10}, {478, 74}},
        {LaserDef::FRONT_RIGHT, true, false, {50, 0}, {478, 364}},
        {LaserDef::FRONT_RIGHT, false, true, {-400, -300}, {128, 64}},
        {static_cast<LaserDef::LaserOrigin>(7), false, false, {50, 50}, {128, 64}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<OriginPreview> preview(fittedPreview(c.corner, c.reverseX, c.reverseY));
        EXPECT_EQ(preview->scale(), 1.0);
        EXPECT_EQ(preview->previewRect(), QRectF(128, 64, 400, 300));
        EXPECT_EQ(preview->calculatePreviewPosition(c.machine), c.widget)
            << c.corner << " " << c.machine.x() << "," << c.machine.y();
    }
    // The fit runs only when asked: a resize keeps the rectangle.
    std::unique_ptr<OriginPreview> preview(fittedPreview(LaserDef::FRONT_LEFT, false, false));
    preview->resize(900, 500);
    EXPECT_EQ(preview->previewRect(), QRectF(128, 64, 400, 300));
    preview->calculatePreviewRect();
    EXPECT_EQ(preview->scale(), (500.0 - 128) / 300);
    EXPECT_EQ(preview->calculateResizeToFit({200, 100}, {100, 100}), QSizeF(100, 50));
    EXPECT_EQ(preview->scale(), 0.5);
}

// The program's moves are drawn where the machine will cut them, from the work origin (not from the head), and
// move with the work origin when the user zeroes elsewhere; a move along Z alone draws nothing.
TEST(OriginPreview, TheProgramIsDrawnWhereItWillBeCutAndFollowsTheWorkOrigin)
{
    std::unique_ptr<OriginPreview> preview(fittedPreview(LaserDef::FRONT_LEFT, false, false));
    // A plunge, a diagonal cut across the program's extent, and a rapid back along its top edge.
    std::vector<std::unique_ptr<LineSegment>> owned;
    const auto move = [&owned](QVector3D from, QVector3D to, bool rapid) {
        owned.push_back(std::make_unique<LineSegment>(from, to, static_cast<int>(owned.size())));
        owned.back()->setIsFastTraverse(rapid);
    };
    move({0, 0, 5}, {0, 0, -1}, false);
    move({0, 0, -1}, {100, 50, -1}, false);
    move({100, 50, -1}, {0, 50, 5}, true);
    QList<LineSegment*> segments;
    for (const auto& segment : owned)
        segments.append(segment.get());
    preview->setModelExtremes({0, 0}, {100, 50});
    preview->setToolpath(segments);
    const QColor area(203, 203, 203);
    const auto cutAt = [&](const QImage& frame, QPointF machine) {
        return strokeAt(frame, preview->calculatePreviewPosition(machine).toPoint(), kOriginBlue, area);
    };

    // The head stands elsewhere: nothing of the program is drawn there.
    preview->setPositions({250, 200, 0}, {20, 30, 0});
    QImage frame = grabbed(*preview);
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/OriginPreview_toolpath.png"));
    EXPECT_TRUE(cutAt(frame, {20 + 50, 30 + 25}));
    EXPECT_TRUE(cutAt(frame, {20 + 80, 30 + 40}));
    EXPECT_FALSE(cutAt(frame, {250 + 50, 200 + 25}));
    EXPECT_FALSE(cutAt(frame, {250 + 100, 200}));
    // The rapid, dashed along the top edge, shows in places.
    int rapid = 0;
    for (int x = 25; x < 115; x += 5)
        rapid += cutAt(frame, {double(x), 30 + 50}) ? 1 : 0;
    EXPECT_GT(rapid, 3);

    // Zeroed elsewhere: the program moves with the work origin.
    preview->setPositions({250, 200, 0}, {120, 100, 0});
    frame = grabbed(*preview);
    EXPECT_TRUE(cutAt(frame, {120 + 50, 100 + 25}));
    EXPECT_FALSE(cutAt(frame, {20 + 50, 30 + 25}));

    // A new program replaces the old one.
    preview->setToolpath({});
    frame = grabbed(*preview);
    EXPECT_FALSE(cutAt(frame, {120 + 50, 100 + 25}));
}

TEST(OriginPreview, PaintsTheWorkAreaMarkersAndTheJobAtTheWorkOrigin)
{
    std::unique_ptr<OriginPreview> preview(fittedPreview(LaserDef::FRONT_LEFT, false, false));
    preview->setModelExtremes({0, 0}, {100, 50});
    preview->setPositions({250, 200, 0}, {20, 30, 0});
    const QImage frame = grabbed(*preview);
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/OriginPreview.png"));
    // The work area in grey, the job at the work origin in blue: 100 x 50 mm from (20, 30) up and right.
    EXPECT_EQ(frame.pixelColor(300, 100), QColor(203, 203, 203));
    const QPointF lowerLeft = preview->calculatePreviewPosition({20, 30});
    EXPECT_EQ(lowerLeft, QPointF(148, 334));
    const QColor area(203, 203, 203);
    EXPECT_TRUE(strokeAt(frame, {198, 334}, kOriginBlue, area)); // bottom edge
    EXPECT_TRUE(strokeAt(frame, {248, 309}, kOriginBlue, area)); // right edge
    EXPECT_TRUE(strokeAt(frame, {198, 284}, kOriginBlue, area)); // top edge
    EXPECT_FALSE(strokeAt(frame, {198, 309}, kOriginBlue, area));
    EXPECT_TRUE(strokeAt(frame, {148, 334}, kOriginBlue, area)); // the work origin's dot
    // The head's marker, and no outline of the job there: nothing is cut where the head stands.
    const QPointF head = preview->calculatePreviewPosition({250, 200});
    EXPECT_EQ(head, QPointF(378, 164));
    EXPECT_TRUE(strokeAt(frame, {378, 164}, kHeadCyan, area));
    EXPECT_FALSE(strokeAt(frame, {378 + 50, 164}, kHeadCyan, area));
    EXPECT_FALSE(strokeAt(frame, {378 + 100, 164 - 25}, kHeadCyan, area));
    // The legend's arrows, on the widget's background.
    const QColor ground = frame.pixelColor(60, 428 - 100);
    EXPECT_TRUE(strokeAt(frame, {52, 428 - 80}, kLegendGreen, ground));
    EXPECT_TRUE(strokeAt(frame, {80, 428 - 52}, kLegendRed, ground));

    // Without a work area: the legend alone.
    OriginPreview empty;
    empty.resize(300, 200);
    empty.calculatePreviewRect();
    const QImage legendOnly = grabbed(empty);
    EXPECT_NE(legendOnly.pixelColor(150, 60), QColor(203, 203, 203));
}

TEST(OriginPreview, BothThemesAndLanguages)
{
    const QStringList saved = grabPagePictures(QStringLiteral("OriginPreview"), QSize(656, 428), [] {
        OriginPreview* preview = fittedPreview(LaserDef::FRONT_LEFT, false, false);
        preview->setModelExtremes({0, 0}, {120, 80});
        preview->setPositions({200, 150, 0}, {40, 50, 0});
        // A pocket's zigzag over the extent, its passes joined by rapids.
        std::vector<std::unique_ptr<LineSegment>> moves;
        QList<LineSegment*> segments;
        for (int pass = 0; pass < 5; ++pass) {
            const float y = 20.0f * static_cast<float>(pass);
            const float from = pass % 2 == 0 ? 0.0f : 120.0f;
            moves.push_back(std::make_unique<LineSegment>(QVector3D(from, y, -1), QVector3D(120 - from, y, -1), 0));
            if (pass < 4) {
                moves.push_back(
                    std::make_unique<LineSegment>(QVector3D(120 - from, y, -1), QVector3D(120 - from, y + 20, -1), 0));
                moves.back()->setIsFastTraverse(true);
            }
        }
        for (const auto& move : moves)
            segments.append(move.get());
        preview->setToolpath(segments);
        return preview;
    });
    EXPECT_EQ(saved.size(), 4);
    const QStringList probes =
        grabPagePictures(QStringLiteral("ProbePreview"), QSize(400, 300), [] { return new ProbePreview; });
    EXPECT_EQ(probes.size(), 4);
}

TEST(ProbePreview, TheLegendFollowsTheBottomEdge)
{
    ProbePreview probe;
    for (const int height : {300, 520}) {
        probe.resize(400, height);
        const QImage frame = grabbed(probe);
        const QColor ground = frame.pixelColor(200, height / 2);
        EXPECT_TRUE(strokeAt(frame, {52, height - 80}, kLegendGreen, ground)) << height;
        EXPECT_TRUE(strokeAt(frame, {80, height - 52}, kLegendRed, ground)) << height;
        // The L: 20 px from the left and bottom edges.
        EXPECT_EQ(frame.pixelColor(30, height - 60), QColor(203, 203, 203)) << height;
        EXPECT_EQ(frame.pixelColor(60, height - 30), QColor(203, 203, 203)) << height;
        EXPECT_NE(frame.pixelColor(30, height - 15), QColor(203, 203, 203)) << height;
        EXPECT_TRUE(strokeAt(frame, {200, 1}, QColor(203, 203, 203), ground)) << height; // the frame
        EXPECT_TRUE(strokeAt(frame, {398, 150}, QColor(203, 203, 203), ground)) << height;
    }
}

TEST(ProbePreview, AtRatioOneAndAHalf)
{
    const QString platform = offscreenPlatform(
        QStringLiteral("preview_tall_screen.json"),
        QStringLiteral(
            R"({"screens":[{"name":"tall","x":0,"y":0,"width":3840,"height":2160,"logicalDpi":96,"dpr":1}]})"));
    const ChildRun run = runChild(QStringLiteral("TallScreenChild.*"),
                                  {{QString::fromLatin1(kTallScreenVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), platform}});
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}

TEST(TallScreenChild, TheLegendScales)
{
    if (qEnvironmentVariableIsEmpty(kTallScreenVariable))
        GTEST_SKIP() << "runs in a child process";
    ASSERT_FLOAT_EQ(FluDimension::getInstance()->getLogicPixelRatio(), 1.5f);
    ProbePreview probe;
    probe.resize(400, 300);
    const QImage frame = grabbed(probe);
    frame.save(QStringLiteral(TK_TEST_OUTPUT_DIR "/ProbePreview_ratio15.png"));
    // The Y arrow at x 78 from y = H - 174 to H - 78, drawn 1.5 px wide.
    const QColor ground = frame.pixelColor(200, 150);
    for (const int y : {300 - 170, 300 - 120, 300 - 82})
        EXPECT_TRUE(strokeAt(frame, {78, y}, kLegendGreen, ground)) << y;
    EXPECT_FALSE(strokeAt(frame, {78, 300 - 60}, kLegendGreen, ground));
    // The L's upright: x 30..60, from H - 174 down.
    EXPECT_EQ(frame.pixelColor(45, 300 - 150), QColor(203, 203, 203));
}
