// Bézier piece: flattening constants, degree handling, transforms, copies and painting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include <QPainterPath>

#include "curves_fakes.h"
#include "rs_bezier.h"
#include "rs_constants.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_matrix.h"

namespace {
RS_BezierData makeData(int degree, std::vector<RS_Vector> points)
{
    RS_BezierData d(degree);
    d.controlPoints = std::move(points);
    return d;
}

std::vector<std::pair<RS_Vector, RS_Vector>> segmentsOf(RS_EntityContainer& c)
{
    std::vector<std::pair<RS_Vector, RS_Vector>> out;
    for (RS_Entity* e : c) {
        EXPECT_EQ(e->rtti(), RS2::EntityLine);
        out.emplace_back(e->getStartpoint(), e->getEndpoint());
    }
    return out;
}

void expectSame(const RS_Vector& a, const RS_Vector& b, double tol = 1e-12)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Equal to the last bit, the sign of a zero included: what a job or a saved project would print differently.
::testing::AssertionResult sameBits(const RS_Vector& a, const RS_Vector& b)
{
    if (std::memcmp(&a.x, &b.x, sizeof a.x) == 0 && std::memcmp(&a.y, &b.y, sizeof a.y) == 0 && a.valid == b.valid) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << std::hexfloat << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y
                                         << ")";
}

// A curve whose pieces are still pending ends where its twin with made pieces ends, to the last bit: control
// points, box, piece count and, once made, the pieces themselves.
void expectLikeMadeTwin(RS_Bezier& pending, RS_Bezier& made)
{
    EXPECT_TRUE(pending.hasPendingChildren());
    const std::vector<RS_Vector> a = pending.getControlPoints();
    const std::vector<RS_Vector> b = made.getControlPoints();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(sameBits(a[i], b[i])) << "control point " << i;
    }
    EXPECT_TRUE(sameBits(pending.getStartpoint(), made.getStartpoint()));
    EXPECT_TRUE(sameBits(pending.getEndpoint(), made.getEndpoint()));
    pending.calculateBorders();
    made.calculateBorders();
    EXPECT_TRUE(sameBits(pending.getMin(), made.getMin()));
    EXPECT_TRUE(sameBits(pending.getMax(), made.getMax()));
    ASSERT_EQ(pending.count(), made.count());
    EXPECT_TRUE(pending.hasPendingChildren()) << "counting or measuring made the pieces";
    const auto madeSegments = segmentsOf(made);
    const auto pendingSegments = segmentsOf(pending);
    ASSERT_EQ(pendingSegments.size(), madeSegments.size());
    for (std::size_t i = 0; i < madeSegments.size(); ++i) {
        EXPECT_TRUE(sameBits(pendingSegments[i].first, madeSegments[i].first)) << "piece " << i;
        EXPECT_TRUE(sameBits(pendingSegments[i].second, madeSegments[i].second)) << "piece " << i;
    }
}

} // namespace

TEST(Bezier, CollinearCubicIsItsChord)
{
    // Its inner control points lie on the chord: no point of the curve is off it, and they are not cut through.
    RS_Bezier b(nullptr, makeData(3, {{0, 0}, {1, 0}, {5, 0}, {10, 0}}));
    b.update();
    const auto segs = segmentsOf(b);
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].first, RS_Vector(0, 0));
    EXPECT_EQ(segs[0].second, RS_Vector(10, 0));
    EXPECT_DOUBLE_EQ(b.getMin().x, 0.0);
    EXPECT_DOUBLE_EQ(b.getMax().x, 10.0);
}

TEST(Bezier, QuadraticIsFlattenedAsItsRaisedCubic)
{
    const RS_Vector p0(0, 0), p1(30, 60), p2(90, 0);
    RS_Bezier quad(nullptr, makeData(2, {p0, p1, p2}));
    RS_Bezier cubic(nullptr, makeData(3, {p0, (p0 + p1 * 2.0) / 3.0, (p2 + p1 * 2.0) / 3.0, p2}));
    quad.update();
    cubic.update();
    const auto a = segmentsOf(quad);
    const auto b = segmentsOf(cubic);
    ASSERT_GT(a.size(), 3u);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].first, b[i].first) << i;
        EXPECT_EQ(a[i].second, b[i].second) << i;
    }

    // A flat quadratic is its chord: the raised inner points are not on the way.
    RS_Bezier flat(nullptr, makeData(2, {{0, 0}, {3, 0}, {9, 0}}));
    flat.update();
    const auto f = segmentsOf(flat);
    ASSERT_EQ(f.size(), 1u);
    expectSame(f[0].first, RS_Vector(0, 0));
    expectSame(f[0].second, RS_Vector(9, 0));
}

// How far q is from the cubic p: the nearest of many samples, narrowed down about it.
double distanceToCubic(const RS_Vector& q, const std::vector<RS_Vector>& p)
{
    const int samples = 4000;
    int nearest = 0;
    for (int k = 1; k <= samples; ++k) {
        if (q.distanceTo(cubicAt(p, double(k) / samples)) < q.distanceTo(cubicAt(p, double(nearest) / samples))) {
            nearest = k;
        }
    }
    double low = std::max(0.0, (nearest - 1.0) / samples);
    double high = std::min(1.0, (nearest + 1.0) / samples);
    for (int i = 0; i < 100; ++i) {
        const double a = low + (high - low) / 3.0;
        const double b = high - (high - low) / 3.0;
        if (q.distanceTo(cubicAt(p, a)) < q.distanceTo(cubicAt(p, b))) {
            high = b;
        } else {
            low = a;
        }
    }
    return q.distanceTo(cubicAt(p, (low + high) / 2.0));
}

// Every point a curve is cut through lies on it, and no chord strays from it by more than the tolerance: a wide
// arch, a small loop that starts and ends on one point (its control points a tenth of a millimetre away), and a
// curve flat enough to be one chord.
TEST(Bezier, ChainPassesOnlyThroughPointsOfTheCurve)
{
    const std::vector<std::vector<RS_Vector>> curves{
        {{0, 0}, {0, 100}, {100, 100}, {100, 0}},
        {{127.7, 543.7}, {127.8, 543.7}, {127.7, 543.6}, {127.7, 543.7}},
        {{0, 0}, {30, 0.001}, {60, -0.001}, {90, 0}},
    };
    for (std::size_t c = 0; c < curves.size(); ++c) {
        SCOPED_TRACE("curve " + std::to_string(c));
        const std::vector<RS_Vector>& p = curves[c];
        RS_Bezier b(nullptr, makeData(3, p));
        b.update();
        const auto segs = segmentsOf(b);
        ASSERT_FALSE(segs.empty());
        EXPECT_EQ(segs.front().first, p.front());
        EXPECT_EQ(segs.back().second, p.back());
        double worstPoint = 0.0;
        double worstChord = 0.0;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            if (i > 0) {
                EXPECT_EQ(segs[i].first, segs[i - 1].second);
            }
            worstPoint = std::max(worstPoint, distanceToCubic(segs[i].second, p));
            worstChord = std::max(worstChord, distanceToCubic((segs[i].first + segs[i].second) / 2.0, p));
        }
        EXPECT_LT(worstPoint, 1e-9);
        EXPECT_LE(worstChord, RS_Bezier::FlatnessTolerance);
    }
    // The arch's box is the curve's, not its control points'.
    RS_Bezier arch(nullptr, makeData(3, curves[0]));
    arch.update();
    EXPECT_NEAR(arch.getMax().y, 75.0, 0.01);
}

TEST(Bezier, DegreeAndPointCountRules)
{
    struct Case {
        int degree;
        std::vector<RS_Vector> points;
        unsigned lines;
    };
    const std::vector<Case> cases{
        {1, {{0, 0}, {1, 0}, {1, 1}}, 2},                           // a degree-1 record chains through all points
        {1, {{0, 0}, {1, 0}}, 1},         {2, {{0, 0}, {1, 0}}, 0}, // too few points for the degree
        {3, {{0, 0}, {1, 0}, {2, 0}}, 0}, {0, {{0, 0}, {1, 0}}, 0}, {4, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 0},
    };
    for (const Case& c : cases) {
        RS_Bezier b(nullptr, makeData(c.degree, c.points));
        b.update();
        EXPECT_EQ(b.count(), c.lines) << "degree " << c.degree << ", " << c.points.size() << " points";
    }

    RS_Bezier b(nullptr, makeData(2, {{0, 0}, {1, 0}, {2, 0}}));
    b.setDegree(4);
    EXPECT_EQ(b.getDegree(), 2u);
    b.setDegree(0);
    EXPECT_EQ(b.getDegree(), 2u);
    b.setDegree(1);
    EXPECT_EQ(b.getDegree(), 1u);

    RS_BezierData filled;
    filled.appendPoint({0, 0});
    filled.appendPoint({1, 1});
    filled.appendPoint({2, 0});
    EXPECT_EQ(filled.degree, 2u);
}

TEST(Bezier, FlattenStopsAtMaxDepthAndSplitSharesTheMidpoint)
{
    const std::vector<RS_Vector> big{{0, 0}, {0, 1e6}, {1e6, 1e6}, {1e6, 0}};
    // At the depth limit a piece comes back as its chord even though it is far from flat: its ends, never its
    // inner control points.
    EXPECT_EQ(RS_Bezier::flattenTo(big, 20, 20, 0.2), (std::vector<RS_Vector>{big.front(), big.back()}));
    // Two levels: four pieces, one point each after the shared first one, every one on the curve.
    const auto two = RS_Bezier::flattenTo(big, 0, 2, 0.2);
    ASSERT_EQ(two.size(), 5u);
    for (std::size_t i = 0; i < two.size(); ++i) {
        expectSame(two[i], cubicAt(big, i / 4.0), 1e-6);
    }

    const auto halves = RS_Bezier::splitCurveAtT(big, 0.5);
    ASSERT_EQ(halves.first.size(), 4u);
    ASSERT_EQ(halves.second.size(), 4u);
    EXPECT_EQ(halves.first.front(), big.front());
    EXPECT_EQ(halves.second.back(), big.back());
    EXPECT_EQ(halves.first.back(), halves.second.front());
    expectSame(halves.first[1], RS_Vector(0, 5e5));
    expectSame(halves.second[2], RS_Vector(1e6, 5e5));
    expectSame(halves.first.back(), RS_Vector(5e5, 7.5e5));

    const auto line = RS_Bezier::splitCurveAtT({{0, 0}, {4, 2}}, 0.25);
    ASSERT_EQ(line.first.size(), 2u);
    expectSame(line.first[1], RS_Vector(1, 0.5));
    expectSame(line.second[0], RS_Vector(1, 0.5));
    EXPECT_TRUE(RS_Bezier::splitCurveAtT({}, 0.5).first.empty());

    EXPECT_DOUBLE_EQ(RS_Bezier::calculateTriangleArea({0, 0}, {2, 0}, {0, 2}), 2.0);
    EXPECT_DOUBLE_EQ(RS_Bezier::calculateTriangleArea({0, 0}, {0, 2}, {2, 0}), 2.0);
}

TEST(Bezier, UndoneSegmentHasNoChildrenAndChildrenCarrySelection)
{
    RS_Bezier b(nullptr, makeData(3, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    b.setSelected(true);
    b.update();
    ASSERT_GT(b.count(), 0u);
    for (RS_Entity* e : b) {
        EXPECT_TRUE(e->isSelected());
        EXPECT_EQ(e->getParent(), &b);
    }
    b.setUndoState(true);
    b.update();
    EXPECT_EQ(b.count(), 0u);
}

TEST(Bezier, MoveAndRotateKeepChildrenOtherTransformsRebuildThem)
{
    RS_Bezier b(nullptr, makeData(3, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    b.update();
    RS_Entity* firstChild = b.first();
    const unsigned n = b.count();

    b.move(RS_Vector(5, 5));
    EXPECT_EQ(b.first(), firstChild);
    EXPECT_EQ(b.getStartpoint(), RS_Vector(5, 5));
    EXPECT_EQ(firstChild->getStartpoint(), RS_Vector(5, 5));
    EXPECT_DOUBLE_EQ(b.getMin().x, 5.0);

    b.rotate(RS_Vector(5, 5), RS_Const::HalfPi);
    EXPECT_EQ(b.first(), firstChild);
    expectSame(b.getEndpoint(), RS_Vector(5, 15));
    expectSame(b.last()->getEndpoint(), RS_Vector(5, 15));

    b.scale(RS_Vector(5, 5), RS_Vector(2, 2));
    expectSame(b.getEndpoint(), RS_Vector(5, 25));
    expectSame(b.last()->getEndpoint(), RS_Vector(5, 25));
    EXPECT_GT(b.count(), n); // a larger curve needs more pieces

    b.mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    expectSame(b.getEndpoint(), RS_Vector(-5, 25));
    expectSame(b.last()->getEndpoint(), RS_Vector(-5, 25));

    b.transform(RS_Matrix(1, 0, 0, 1, 5, -25));
    expectSame(b.getEndpoint(), RS_Vector(0, 0));
    expectSame(b.last()->getEndpoint(), RS_Vector(0, 0));

    // Grip move: only the control point near the reference moves.
    b.moveRef(RS_Vector(0, 0), RS_Vector(1, 1), 0.5);
    expectSame(b.getEndpoint(), RS_Vector(1, 1));
    expectSame(b.last()->getEndpoint(), RS_Vector(1, 1));
    expectSame(b.getStartpoint(), RS_Vector(0, -20));
}

// Moves and turns of a curve whose pieces are pending leave them pending, and every transform ends where it ends
// for a curve with made pieces (whose lines take moves and turns, and which is flattened again after the others).
// Two pending curves take each step one after the other, as the curves of a drawing placed on the page do.
TEST(Bezier, TransformsOfPendingPiecesEndAsWithMadeOnes)
{
    using Step = std::function<void(RS_Entity&)>;
    const Step move = [](RS_Entity& e) { e.move(RS_Vector(123.456789, -98.7654321)); };
    const Step moveBack = [](RS_Entity& e) { e.move(RS_Vector(-0.1, 1.0 / 3.0)); };
    const Step rotate = [](RS_Entity& e) { e.rotate(RS_Vector(3.3, -4.4), 0.7); };
    const Step scale = [](RS_Entity& e) { e.scale(RS_Vector(1.5, 2.5), RS_Vector(1.7, 0.6)); };
    const Step mirror = [](RS_Entity& e) { e.mirror(RS_Vector(0.3, -1.0), RS_Vector(2.0, 7.0)); };
    const Step transform = [](RS_Entity& e) { e.transform(RS_Matrix(0.8, -0.6, 0.6, 0.8, 17.25, -3.5)); };
    const Step stretchWhole = [](RS_Entity& e) {
        e.stretch(RS_Vector(-500, -500), RS_Vector(500, 500), RS_Vector(7.125, -2.0));
    };
    const Step stretchPart = [](RS_Entity& e) {
        e.stretch(RS_Vector(-500, -500), RS_Vector(5, 500), RS_Vector(7.125, -2.0));
    };
    const std::vector<RS_Vector> cubic{{0.1, 0.2}, {0.3, 10.7}, {10.9, 11.3}, {10.5, 0.25}};
    const std::vector<RS_Vector> quadratic{{1.5, -2.25}, {31.0, 61.0}, {90.125, 0.5}};
    const std::vector<RS_Vector> polygon{{0.5, 0.5}, {20.25, 3.0}, {7.0, 15.5}};
    struct Case {
        const char* what;
        int degree;
        const std::vector<RS_Vector>& points;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"move", 3, cubic, {move}},
        {"two moves", 3, cubic, {move, moveBack}},
        {"rotate", 3, cubic, {rotate}},
        {"move, rotate, move", 3, cubic, {move, rotate, moveBack}},
        {"quadratic moved and turned", 2, quadratic, {rotate, move}},
        {"degree 1 moved and turned", 1, polygon, {move, rotate}},
        {"scale", 3, cubic, {scale}},
        {"mirror", 3, cubic, {mirror}},
        {"matrix", 3, cubic, {transform}},
        {"stretch over the whole curve", 3, cubic, {stretchWhole}},
        {"stretch over a part", 3, cubic, {stretchPart}},
        {"moved, then scaled, then turned", 3, cubic, {move, scale, rotate}},
        {"moved, then mirrored, then moved", 2, quadratic, {move, mirror, moveBack}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RS_Bezier made(nullptr, makeData(c.degree, c.points));
        RS_Bezier first(nullptr, makeData(c.degree, c.points));
        RS_Bezier second(nullptr, makeData(c.degree, c.points));
        for (RS_Bezier* b : {&made, &first, &second}) {
            b->update();
        }
        ASSERT_NE(made.first(), nullptr);
        ASSERT_FALSE(made.hasPendingChildren());
        for (const Step& step : c.steps) {
            step(made);
            step(first);
            step(second);
            EXPECT_TRUE(first.hasPendingChildren());
            // The made curve stays made through moves and turns, as the other transforms flatten it again.
            made.first();
        }
        expectLikeMadeTwin(first, made);
        expectLikeMadeTwin(second, made);
    }
}

// Curves that take the same steps share them; one that takes another step after them, or a step that differs
// only in a zero's sign, keeps its own.
TEST(Bezier, PendingCurvesGivenDifferentStepsKeepTheirOwn)
{
    const double negativeZero = -0.0;
    const std::vector<RS_Vector> cp{{negativeZero, negativeZero}, {0.3, 10.7}, {10.9, 11.3}, {10.5, negativeZero}};
    const std::vector<std::vector<RS_Vector>> moves = {
        {{1.25, 2.5}, {0.0, 0.0}},
        {{1.25, 2.5}, {negativeZero, negativeZero}},
        {{1.25, 2.5}},
        {{negativeZero, negativeZero}},
        {{0.0, 0.0}},
    };
    std::vector<std::unique_ptr<RS_Bezier>> pending;
    std::vector<std::unique_ptr<RS_Bezier>> made;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        pending.push_back(std::make_unique<RS_Bezier>(nullptr, makeData(3, cp)));
        made.push_back(std::make_unique<RS_Bezier>(nullptr, makeData(3, cp)));
        pending.back()->update();
        made.back()->update();
        made.back()->first();
    }
    // Step by step, each curve in turn.
    for (std::size_t step = 0; step < 2; ++step) {
        for (std::size_t i = 0; i < moves.size(); ++i) {
            if (step < moves[i].size()) {
                pending[i]->move(moves[i][step]);
                made[i]->move(moves[i][step]);
            }
        }
    }
    for (std::size_t i = 0; i < moves.size(); ++i) {
        SCOPED_TRACE(i);
        expectLikeMadeTwin(*pending[i], *made[i]);
    }
    EXPECT_TRUE(std::signbit(pending[3]->getStartpoint().x));
    EXPECT_FALSE(std::signbit(pending[4]->getStartpoint().x));
}

// The active layers and pen handed down while the pieces are pending leave them pending and reach them when made,
// as they reach made pieces.
TEST(Bezier, ActiveLayersAndPenReachPendingPieces)
{
    RS_Graphic drawing;
    drawing.newDoc();
    auto* config = new RS_EngraveConfig(4);
    drawing.getEngraveLayerList()->add(config);
    drawing.getEngraveLayerList()->activate(config);
    RS_Pen active(RS_Color(200, 10, 30), RS2::Width05, RS2::DashLine);
    drawing.setActivePen(active);
    const std::vector<RS_Vector> cp{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    auto* made = new RS_Bezier(&drawing, makeData(3, cp));
    auto* pending = new RS_Bezier(&drawing, makeData(3, cp));
    for (RS_Bezier* b : {made, pending}) {
        drawing.addEntity(b);
        b->update();
    }
    made->first();
    for (RS_Bezier* b : {made, pending}) {
        b->setLayerToActive(true);
        b->setPenToActive(true);
    }
    EXPECT_TRUE(pending->hasPendingChildren());
    ASSERT_EQ(pending->count(), made->count());
    std::vector<RS_Entity*> madePieces(made->begin(), made->end());
    std::size_t i = 0;
    for (RS_Entity* piece : *pending) {
        SCOPED_TRACE(i);
        ASSERT_LT(i, madePieces.size());
        EXPECT_EQ(piece->getLayer(false), madePieces[i]->getLayer(false));
        EXPECT_EQ(piece->getEngraveConfig(false), madePieces[i]->getEngraveConfig(false));
        EXPECT_EQ(piece->getPen(false), madePieces[i]->getPen(false));
        EXPECT_EQ(piece->getPen(false), active);
        ++i;
    }
    EXPECT_EQ(madePieces.front()->getEngraveConfig(false), config);
    EXPECT_EQ(madePieces.front()->getLayer(false), drawing.getActiveLayer());
}

TEST(Bezier, NearestQueries)
{
    RS_Bezier b(nullptr, makeData(3, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    b.update();
    double d = 0;
    EXPECT_EQ(b.getNearestEndpoint(RS_Vector(5, -1), &d), RS_Vector(10, 0)); // a tie gives the end
    EXPECT_EQ(b.getNearestEndpoint(RS_Vector(1, 0), &d), RS_Vector(0, 0));
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_FALSE(b.getNearestCenter(RS_Vector(5, 5), &d).valid);
    EXPECT_DOUBLE_EQ(d, 1e10);
    EXPECT_FALSE(b.getNearestMiddle(RS_Vector(5, 5), &d, 1).valid);
    // The point on the entity comes from the line children.
    const RS_Vector onCurve = b.getNearestPointOnEntity(RS_Vector(5, 20), true, &d);
    EXPECT_NEAR(onCurve.y, 7.5, 0.05);
}

TEST(Bezier, CloneHasItsOwnChildrenAndANewId)
{
    RS_EntityContainer parent;
    auto* b = new RS_Bezier(&parent, makeData(3, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    parent.addEntity(b);
    b->update();
    std::unique_ptr<RS_Entity> copy(b->clone());
    auto* c = static_cast<RS_Bezier*>(copy.get());
    EXPECT_NE(c->getId(), b->getId());
    EXPECT_EQ(c->getUuid(), b->getUuid());
    EXPECT_EQ(c->count(), b->count());
    EXPECT_NE(c->first(), b->first());
    EXPECT_EQ(c->first()->getParent(), c);
    EXPECT_EQ(c->getControlPoints(), b->getControlPoints());
    c->move(RS_Vector(100, 0));
    EXPECT_EQ(b->first()->getStartpoint(), RS_Vector(0, 0));
}

// The line pieces are made when first asked for; whatever was asked of the curve before must show in them as it
// would had they been made at the flattening.
TEST(Bezier, PiecesMadeWhenAskedForCarryWhatTheCurveWasGiven)
{
    const std::vector<RS_Vector> cp{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const std::vector<RS_Vector> flat =
        RS_Bezier::flattenTo(cp, 0, RS_Bezier::MaxSplitDepth, RS_Bezier::FlatnessTolerance);
    ASSERT_GT(flat.size(), 4u);
    RS_Layer layer("cut");
    RS_EngraveConfig config(3);

    RS_EntityContainer parent;
    auto* b = new RS_Bezier(&parent, makeData(3, cp));
    parent.addEntity(b);
    b->setSelected(true);
    b->update();
    // Count and box are known before the pieces are made.
    EXPECT_EQ(b->count(), flat.size() - 1);
    EXPECT_EQ(b->countDeep(), flat.size() - 1);
    b->calculateBorders();
    EXPECT_DOUBLE_EQ(b->getMin().x, 0.0);
    EXPECT_NEAR(b->getMax().y, 7.5, 1e-9);
    b->setLayer(&layer);
    b->setEngraveConfig(&config);
    std::unique_ptr<RS_Entity> copy(b->clone());

    for (RS_EntityContainer* c : {static_cast<RS_EntityContainer*>(b), static_cast<RS_EntityContainer*>(copy.get())}) {
        SCOPED_TRACE(c == b ? "curve" : "copy");
        const auto segs = segmentsOf(*c);
        ASSERT_EQ(segs.size(), flat.size() - 1);
        for (std::size_t i = 0; i < segs.size(); ++i) {
            EXPECT_EQ(segs[i].first, flat[i]) << i;
            EXPECT_EQ(segs[i].second, flat[i + 1]) << i;
        }
        for (RS_Entity* e : *c) {
            EXPECT_EQ(e->getParent(), c);
            EXPECT_TRUE(e->isSelected());
            EXPECT_EQ(e->getLayer(false), &layer);
            EXPECT_EQ(e->getEngraveConfig(false), &config);
        }
        EXPECT_EQ(c->countDeep(), flat.size() - 1);
    }
    // Made once: a second walk meets the same pieces, and a new flattening starts again from the curve's state.
    RS_Entity* firstPiece = b->first();
    EXPECT_EQ(b->first(), firstPiece);
    b->setSelected(false);
    b->update();
    for (RS_Entity* e : *b) {
        EXPECT_FALSE(e->isSelected());
        EXPECT_EQ(e->getLayer(false), nullptr);
    }
}

// A new degree changes the curve only at the next flattening: pieces still to be made are the ones flattened.
TEST(Bezier, PendingPiecesKeepTheDegreeTheyWereFlattenedWith)
{
    const std::vector<RS_Vector> cp{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    const std::vector<RS_Vector> flat =
        RS_Bezier::flattenTo(cp, 0, RS_Bezier::MaxSplitDepth, RS_Bezier::FlatnessTolerance);
    RS_Bezier b(nullptr, makeData(3, cp));
    b.update();
    b.setDegree(1);
    const auto segs = segmentsOf(b);
    ASSERT_EQ(segs.size(), flat.size() - 1);
    for (std::size_t i = 0; i < segs.size(); ++i) {
        EXPECT_EQ(segs[i].first, flat[i]) << i;
    }
    b.update();
    EXPECT_EQ(b.count(), 3u);
}

// Selecting a curve after its flattening, before its pieces are made, reaches the pieces once they are made, in
// the curve and in a copy of it; selecting afterwards reaches the made pieces directly.
TEST(Bezier, SelectionChangedAfterTheFlatteningReachesThePieces)
{
    RS_EntityContainer parent;
    auto* b = new RS_Bezier(&parent, makeData(3, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    parent.addEntity(b);
    b->update();
    b->setSelected(true);
    std::unique_ptr<RS_Entity> copy(b->clone());
    for (RS_EntityContainer* c : {static_cast<RS_EntityContainer*>(b), static_cast<RS_EntityContainer*>(copy.get())}) {
        SCOPED_TRACE(c == b ? "curve" : "copy");
        EXPECT_TRUE(c->isSelected());
        ASSERT_GT(c->count(), 1u);
        for (RS_Entity* e : *c) {
            EXPECT_TRUE(e->isSelected());
        }
    }
    b->setSelected(false);
    for (RS_Entity* e : *b) {
        EXPECT_FALSE(e->isSelected());
    }
    // Flattened while selected, deselected before the pieces are made.
    b->setSelected(true);
    b->update();
    b->setSelected(false);
    EXPECT_FALSE(b->isSelected());
    for (RS_Entity* e : *b) {
        EXPECT_FALSE(e->isSelected());
    }
}

TEST(Bezier, ScreenPathUsesTheExactCurveByPointCount)
{
    CurvesTestView view(200, 100);
    double offset = 0;
    struct Case {
        std::vector<RS_Vector> points;
        int elements;
        QPainterPath::ElementType secondType;
    };
    const std::vector<Case> cases{
        {{{0, 0}, {10, 10}}, 2, QPainterPath::LineToElement},
        {{{0, 0}, {10, 10}, {20, 0}}, 4, QPainterPath::CurveToElement},
        {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 4, QPainterPath::CurveToElement},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 1, QPainterPath::MoveToElement},
    };
    for (const Case& c : cases) {
        RS_Bezier b(nullptr, makeData(static_cast<int>(c.points.size()) - 1, c.points));
        QPainterPath path;
        b.createDrawPath(path, &view, offset);
        ASSERT_EQ(path.elementCount(), c.elements) << c.points.size();
        EXPECT_EQ(path.elementAt(0).x, 0.0);
        EXPECT_EQ(path.elementAt(0).y, 100.0); // screen y grows downwards
        if (c.elements > 1) {
            EXPECT_EQ(path.elementAt(1).type, c.secondType);
        }
    }
    RS_Bezier b(nullptr, makeData(3, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    QPainterPath untouched;
    b.createDrawPath(untouched, nullptr, offset);
    EXPECT_TRUE(untouched.isEmpty());
}

TEST(Bezier, DrawSetsThePenOnceAndPaintsEveryPiece)
{
    CurvesTestView view(200, 100);
    CurvesTestPainter painter;
    RS_Bezier b(nullptr, makeData(3, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    b.update();
    double offset = 42;
    b.draw(&painter, &view, offset);
    EXPECT_EQ(painter.lines.size(), b.count());
    EXPECT_EQ(painter.penChanges, 1);
    EXPECT_DOUBLE_EQ(offset, 42.0);
    b.draw(nullptr, &view, offset);
    b.draw(&painter, nullptr, offset);
}

TEST(Bezier, UnmeasurableControlPointDoesNotSplitToTheDepthLimit)
{
    // A malformed file can carry NaN, infinity or coordinates whose products overflow: no flatness test passes,
    // yet halving cannot make such a piece flat.
    const double nan = std::nan("");
    const std::vector<std::vector<RS_Vector>> cases = {
        {{0, 0}, {nan, 5}, {7, 5}, {10, 0}},
        {{0, 0}, {HUGE_VAL, 5}, {7, 5}, {10, 0}},
        {{0, 0}, {1e200, 5}, {7, 1e200}, {10, 0}},
    };
    for (const auto& points : cases) {
        RS_Bezier b(nullptr, makeData(3, points));
        b.update();
        EXPECT_LE(b.count(), 3u);
    }
}
