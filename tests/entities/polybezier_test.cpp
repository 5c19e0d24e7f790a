// Path entity: commands, sub-paths, smooth reflections, arc conversion, closing, flattening and painting.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <QPainterPath>

#include "curves_fakes.h"
#include "rs_bezier.h"
#include "rs_constants.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_toolpathconfig.h"

namespace {
std::vector<const RS_Bezier*> beziersOf(const RS_EntityContainer& path)
{
    std::vector<const RS_Bezier*> out;
    for (const RS_Entity* e : path) {
        if (e->rtti() == RS2::EntityBezier) {
            out.push_back(static_cast<const RS_Bezier*>(e));
        }
    }
    return out;
}

// Largest distance of the arc pieces' curve points from the circle.
double worstRadiusError(const RS_Polybezier& path, const RS_Vector& centre, double r)
{
    double worst = 0.0;
    for (const RS_Bezier* b : beziersOf(path)) {
        for (int k = 0; k <= 16; ++k) {
            const double d = cubicAt(b->getControlPoints(), k / 16.0).distanceTo(centre);
            worst = std::max(worst, std::fabs(d - r));
        }
    }
    return worst;
}
} // namespace

TEST(Polybezier, EachMoveHandsTheFinishedContourToTheParent)
{
    RS_EntityContainer parent;
    auto* path = new RS_Polybezier(&parent);
    path->moveTo({0, 0});
    path->lineTo({10, 0});
    path->moveTo({20, 0});
    ASSERT_EQ(parent.count(), 1u);
    EXPECT_EQ(path->count(), 0u);
    path->lineTo({30, 0});
    parent.addEntity(path);
    parent.update();

    ASSERT_EQ(parent.count(), 2u);
    auto* first = static_cast<RS_Polybezier*>(parent.entityAt(0));
    auto* second = static_cast<RS_Polybezier*>(parent.entityAt(1));
    ASSERT_EQ(first->rtti(), RS2::EntityPolybezier);
    EXPECT_EQ(first->getStartpoint(), RS_Vector(0, 0));
    EXPECT_EQ(first->getEndpoint(), RS_Vector(10, 0));
    EXPECT_EQ(first->count(), 1u);
    EXPECT_EQ(first->getParent(), &parent);
    EXPECT_EQ(second, path);
    EXPECT_EQ(second->getStartpoint(), RS_Vector(20, 0));
    EXPECT_EQ(second->getEndpoint(), RS_Vector(30, 0));
    EXPECT_EQ(beziersOf(*second).front()->getStartpoint(), RS_Vector(20, 0));
    EXPECT_NE(first->getId(), second->getId());
}

TEST(Polybezier, MoveWithoutAParentKeepsTheContour)
{
    RS_Polybezier path(nullptr);
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.moveTo({20, 0});
    path.lineTo({30, 0});
    EXPECT_EQ(path.count(), 2u);
}

TEST(Polybezier, SegmentCommandsAndLetters)
{
    RS_Polybezier path(nullptr);
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(0, 0)); // a new path's pen is at the origin
    EXPECT_EQ(path.getLastCommand(), 0);
    path.lineTo({5, 0});
    EXPECT_FALSE(path.getStartpoint().valid); // no move yet

    path.moveTo({1, 1});
    path.lineTo({1, 1}); // onto the current point: nothing
    EXPECT_EQ(path.count(), 1u);
    EXPECT_EQ(path.getLastCommand(), 'M');
    path.quadTo({1, 1}, {1, 1});
    path.cubicTo({1, 1}, {1, 1}, {1, 1});
    EXPECT_EQ(path.count(), 1u);
    path.lineToR({1, 1}); // skipped relative forms still store their letter
    EXPECT_EQ(path.getLastCommand(), 'l');
    EXPECT_EQ(path.count(), 2u);

    path.horizontalLineTo(10);
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(10, 2));
    EXPECT_EQ(path.getLastCommand(), 'H');
    path.verticalLineToR(-2);
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(10, 0));
    EXPECT_EQ(path.getLastCommand(), 'v');
    path.horizontalLineToR(5);
    path.verticalLineTo(7);
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(15, 7));
    path.quadToR({1, 1}, {2, 0});
    EXPECT_EQ(path.getLastControlPoint(), RS_Vector(16, 8));
    EXPECT_EQ(path.getLastCommand(), 'q');
    path.cubicToR({1, 0}, {2, 1}, {3, 3});
    EXPECT_EQ(path.getLastControlPoint(), RS_Vector(19, 8));
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(20, 10));
    EXPECT_EQ(path.getEndpoint(), RS_Vector(20, 10));
    EXPECT_EQ(path.getStartpoint(), RS_Vector(1, 1));

    const auto pieces = beziersOf(path);
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(pieces[6]->getDegree(), 2u);
    EXPECT_EQ(pieces[7]->getDegree(), 3u);
    EXPECT_EQ(pieces[7]->getStartpoint(), RS_Vector(17, 7));

    const RS_VectorSolutions refs = path.getRefPoints();
    ASSERT_EQ(refs.size(), 9u);
    EXPECT_EQ(refs[0], RS_Vector(1, 1));
    EXPECT_EQ(refs[8], RS_Vector(20, 10));
}

TEST(Polybezier, SmoothCommandsReflectOnlyAfterTheirOwnKind)
{
    RS_Polybezier path(nullptr);
    path.moveTo({0, 0});
    path.lineTo({10, 0});
    path.smoothCubicTo({15, 5}, {20, 0});
    auto pieces = beziersOf(path);
    EXPECT_EQ(pieces.back()->getControlPoints()[1], RS_Vector(10, 0));
    EXPECT_EQ(path.getLastCommand(), 'S');

    path.cubicTo({20, 5}, {25, 5}, {30, 0});
    path.smoothCubicTo({35, -5}, {40, 0});
    pieces = beziersOf(path);
    EXPECT_EQ(pieces.back()->getControlPoints()[1], RS_Vector(35, -5)); // (25, 5) mirrored about (30, 0)

    path.smoothCubicToR({5, 5}, {10, 0}); // after S, mirror (35, -5) about (40, 0)
    pieces = beziersOf(path);
    EXPECT_EQ(pieces.back()->getControlPoints()[1], RS_Vector(45, 5));
    EXPECT_EQ(pieces.back()->getControlPoints()[2], RS_Vector(45, 5));
    EXPECT_EQ(path.getLastCommand(), 's');

    // A smooth quadratic after a cubic takes the current point: a straight piece.
    path.smoothQuadTo({60, 0});
    pieces = beziersOf(path);
    EXPECT_EQ(pieces.back()->getControlPoints()[1], RS_Vector(50, 0));
    path.quadTo({65, 10}, {70, 0});
    path.smoothQuadToR({10, 0});
    pieces = beziersOf(path);
    EXPECT_EQ(pieces.back()->getControlPoints()[1], RS_Vector(75, -10));
    EXPECT_EQ(path.getLastCommand(), 't');
}

TEST(Polybezier, ArcsBecomeCubicsOfAtMostAQuarterTurn)
{
    struct Case {
        RS_Vector end;
        double r;
        int largeArc;
        int sweep;
        std::size_t pieces;
        RS_Vector centre;
        double radius;
    };
    const std::vector<Case> cases{
        {{2, 0}, 1, 0, 1, 2, {1, 0}, 1},  // half circle
        {{1, 1}, 1, 0, 1, 1, {0, 1}, 1},  // quarter circle, counter-clockwise: centre on the left
        {{1, 1}, 1, 0, 0, 1, {1, 0}, 1},  // quarter circle, clockwise
        {{1, 1}, 1, 1, 1, 3, {1, 0}, 1},  // three quarters
        {{10, 0}, 1, 0, 1, 3, {5, 0}, 5}, // radius too small: scaled up to just reach; a third of a turn each
        {{0, 4}, -2, 1, 0, 2, {0, 2}, 2}, // negative radius taken by size
        // Large: pieces short enough to keep within a thousandth of a millimetre of the circle.
        {{100, 100}, 100, 0, 1, 2, {0, 100}, 100},
        {{200, 0}, 100, 0, 1, 4, {100, 0}, 100},
    };
    for (const Case& c : cases) {
        RS_Polybezier path(nullptr);
        path.moveTo({0, 0});
        path.arcTo(c.r, c.r, 0, c.largeArc, c.sweep, c.end);
        EXPECT_EQ(beziersOf(path).size(), c.pieces) << c.end.x << "," << c.end.y << " sweep " << c.sweep;
        EXPECT_LT(worstRadiusError(path, c.centre, c.radius), 1e-3 * c.radius);
        EXPECT_LE(worstRadiusError(path, c.centre, c.radius), 0.001);
        expectNear(path.getCurrentPoint(), c.end, 1e-9);
        EXPECT_EQ(path.getLastCommand(), 'A');
    }

    // Sweep 1 runs counter-clockwise in drawing coordinates: the half circle from (0,0) to (2,0) dips below.
    RS_Polybezier half(nullptr);
    half.moveTo({0, 0});
    half.arcTo(1, 1, 0, 0, 1, {2, 0});
    expectNear(beziersOf(half).front()->getEndpoint(), RS_Vector(1, -1));

    // A rotated ellipse: 2 by 1, axes turned 90°, end point across the short axis.
    RS_Polybezier ellipse(nullptr);
    ellipse.moveTo({0, 0});
    ellipse.arcToR(2, 1, 90, 0, 1, {2, 0});
    expectNear(beziersOf(ellipse).front()->getEndpoint(), RS_Vector(1, -2), 1e-9);
    EXPECT_EQ(ellipse.getLastCommand(), 'a');
}

TEST(Polybezier, DegenerateArcs)
{
    RS_Polybezier path(nullptr);
    path.moveTo({3, 3});
    path.arcTo(5, 5, 0, 0, 1, {3, 3}); // onto the current point: nothing
    EXPECT_EQ(path.count(), 0u);
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(3, 3));

    path.arcTo(0, 5, 0, 0, 1, {6, 3}); // a zero radius draws the straight line to the end
    ASSERT_EQ(path.count(), 1u);
    EXPECT_EQ(beziersOf(path).front()->getDegree(), 1u);
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(6, 3));

    path.arcTo(std::nan(""), 1, 0, 0, 1, {9, 3}); // a radius that is not a number adds nothing
    EXPECT_EQ(path.count(), 1u);
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(6, 3));
}

TEST(Polybezier, ClosingRules)
{
    // Back on the first point: no closing line.
    RS_Polybezier round(nullptr);
    round.moveTo({0, 0});
    round.lineTo({10, 0});
    round.lineTo({10, 10});
    round.lineTo({0, 0});
    round.closePath();
    EXPECT_TRUE(round.isClosed());
    EXPECT_EQ(round.getClosingLine(), nullptr);
    EXPECT_EQ(round.count(), 3u);
    EXPECT_EQ(round.getLastCommand(), 'Z');

    // Open end: one line from the first point to the last; closing twice keeps one.
    RS_Polybezier open(nullptr);
    open.moveTo({0, 0});
    open.lineTo({10, 0});
    open.lineTo({10, 10});
    open.setClosed(true);
    open.closePath();
    ASSERT_NE(open.getClosingLine(), nullptr);
    EXPECT_EQ(open.count(), 3u);
    EXPECT_EQ(open.last(), open.getClosingLine());
    EXPECT_EQ(open.getClosingLine()->getStartpoint(), RS_Vector(0, 0));
    EXPECT_EQ(open.getClosingLine()->getEndpoint(), RS_Vector(10, 10));

    // As in SVG, the pen returns to the contour's start after a close, so a relative move measures from there.
    EXPECT_EQ(open.getCurrentPoint(), RS_Vector(0, 0));
    RS_EntityContainer holder;
    auto* glyph = new RS_Polybezier(&holder);
    glyph->moveTo({10, 10});
    glyph->lineTo({20, 10});
    glyph->lineTo({20, 20});
    glyph->closePathR();
    glyph->moveToR({2, 2});
    EXPECT_EQ(glyph->getStartpoint(), RS_Vector(12, 12));
    holder.addEntity(glyph);
    EXPECT_EQ(holder.count(), 2u);

    // Clearing the flag keeps the line made before; an empty closed path has nothing to close.
    open.setClosed(false);
    EXPECT_EQ(open.count(), 3u);
    RS_Polybezier empty(nullptr);
    empty.closePathR();
    EXPECT_EQ(empty.count(), 0u);
    EXPECT_EQ(empty.getLastCommand(), 'z');

    // The copy points at its own closing line.
    open.setClosed(true);
    std::unique_ptr<RS_Entity> copy(open.clone());
    auto* c = static_cast<RS_Polybezier*>(copy.get());
    ASSERT_NE(c->getClosingLine(), nullptr);
    EXPECT_NE(c->getClosingLine(), open.getClosingLine());
    EXPECT_EQ(c->getClosingLine(), c->last());
    c->closePath();
    EXPECT_EQ(c->count(), 3u);
    EXPECT_EQ(c->getLastCommand(), 'Z');
    EXPECT_EQ(open.count(), 3u);
}

TEST(Polybezier, FlatteningContractJoinsSegmentsExactly)
{
    RS_EntityContainer parent;
    auto* path = new RS_Polybezier(&parent);
    path->moveTo({0, 0});
    path->cubicTo({0, 20}, {20, 20}, {20, 0});
    path->quadTo({30, -20}, {40, 0});
    path->arcTo(10, 10, 0, 0, 0, {60, 0});
    path->lineTo({60, -30});
    path->closePath();
    parent.addEntity(path);
    parent.update();

    std::vector<RS_Vector> polyline{path->getStartpoint()};
    for (const RS_Bezier* b : beziersOf(*path)) {
        ASSERT_GT(b->count(), 0u);
        EXPECT_EQ(b->first()->getStartpoint(), polyline.back());
        for (const RS_Entity* line : *b) {
            polyline.push_back(line->getEndpoint());
        }
    }
    EXPECT_GT(polyline.size(), 20u);
    expectNear(polyline.back(), RS_Vector(60, -30));
    EXPECT_NEAR(path->getMax().y, 15.0, 0.2);
    EXPECT_NEAR(path->getMin().y, -30.0, 1e-9);
}

TEST(Polybezier, TransformsCarryTheRecordAlong)
{
    RS_Polybezier path(nullptr);
    path.moveTo({0, 0});
    path.cubicTo({0, 10}, {10, 10}, {10, 0});
    path.update();
    path.move({5, 0});
    EXPECT_EQ(path.getStartpoint(), RS_Vector(5, 0));
    EXPECT_EQ(path.getEndpoint(), RS_Vector(15, 0));
    EXPECT_EQ(beziersOf(path).front()->getEndpoint(), RS_Vector(15, 0));
    path.rotate(RS_Vector(5, 0), RS_Const::Pi);
    expectNear(path.getEndpoint(), RS_Vector(-5, 0));
    expectNear(beziersOf(path).front()->first()->getStartpoint(), RS_Vector(5, 0));
    path.scale(RS_Vector(5, 0), RS_Vector(2, 2));
    expectNear(path.getEndpoint(), RS_Vector(-15, 0));
    path.mirror(RS_Vector(5, -1), RS_Vector(5, 1));
    expectNear(path.getEndpoint(), RS_Vector(25, 0));
    expectNear(beziersOf(path).front()->getEndpoint(), RS_Vector(25, 0));
    expectNear(path.getMax(), RS_Vector(25, 0), 1e-9);
    path.moveRef(RS_Vector(25, 0), RS_Vector(0, 3), 1e-3);
    expectNear(path.getEndpoint(), RS_Vector(25, 3));
    expectNear(beziersOf(path).front()->getEndpoint(), RS_Vector(25, 3));
    // The pen stays where the commands left it.
    EXPECT_EQ(path.getCurrentPoint(), RS_Vector(10, 0));
}

TEST(Polybezier, DrawStrokesTheExactOutlineAndPreviewsToolpaths)
{
    CurvesTestView view(100, 100);
    RS_Polybezier path(nullptr);
    path.moveTo({10, 10});
    path.lineTo({90, 10});
    path.quadTo({90, 90}, {50, 90});
    path.cubicTo({30, 90}, {10, 50}, {10, 30});
    path.closePath();
    path.update();

    CurvesTestPainter painter;
    double offset = 0;
    path.draw(&painter, &view, offset);
    ASSERT_EQ(painter.paths.size(), 1u);
    EXPECT_EQ(painter.paths[0].style, RS2::Outline);
    const QPainterPath& p = painter.paths[0].path;
    // move, line, quad (one curve element and its data), cubic (curve plus two data), close back to start.
    EXPECT_EQ(p.elementAt(0).type, QPainterPath::MoveToElement);
    EXPECT_EQ(p.elementAt(1).type, QPainterPath::LineToElement);
    EXPECT_DOUBLE_EQ(p.elementAt(1).y, 90.0);
    EXPECT_TRUE(painter.polylines.empty());

    QPainterPath shared;
    path.createDrawPath(shared, &view, offset);
    EXPECT_EQ(shared, p);

    std::unique_ptr<RS_ToolpathConfig> contour(new RS_ToolpathConfig());
    contour->type = 0;
    path.setToolpathConfig(contour.get());
    path.draw(&painter, &view, offset);
    ASSERT_FALSE(painter.polylines.empty());
    EXPECT_EQ(painter.polylineColours[0], RS_Color(38, 0, 255));
    // The contour runs 10 pixels from the outline (a box 80 pixels wide on the screen).
    double low = 1e9, high = -1e9;
    for (const RS_Vector& q : painter.polylines[0]) {
        low = std::min(low, q.x);
        high = std::max(high, q.x);
    }
    EXPECT_NEAR(std::fabs(high - low - 80.0), 20.0, 1.5);

    CurvesTestPainter pocketPainter;
    contour->type = 1;
    path.draw(&pocketPainter, &view, offset);
    EXPECT_GT(pocketPainter.polylines.size(), 1u);
    path.setToolpathConfig(nullptr);
}
