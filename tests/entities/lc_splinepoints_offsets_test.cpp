// Spline through points: parallel offsets, intersections with lines, conics and other such curves, and cutting.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ellipse_test_data.h"
#include "lc_splinepoints.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_information.h"
#include "rs_line.h"
#include "splinepoints_test_support.h"

namespace splinetest {

namespace {

// The unit normal to the left of travel on a piece at t, from the piece's derivative.
RS_Vector offsetLeftNormal(const Piece& p, double t)
{
    // The derivative of a quadratic piece is twice this; the factor drops out when the normal is
    // scaled to length one. It must not be zero, or the division below has no meaning. Travel
    // along (1, 0) gives the normal (0, 1).
    const RS_Vector d = (p.p1 - p.p0) * (1 - t) + (p.p2 - p.p1) * t;
    return RS_Vector(-d.y, d.x) / d.magnitude();
}

// Takes ownership of the raw pointers and keeps their order, so callers can index the result and
// the entities are freed with it.
std::vector<std::unique_ptr<RS_Entity>> offsetOwned(std::vector<RS_Entity*> raw)
{
    std::vector<std::unique_ptr<RS_Entity>> owned;
    for (RS_Entity* e : raw)
        owned.emplace_back(e);
    return owned;
}

// Listed counter-clockwise, so the left normal points inwards and an outward offset has to
// subtract it.
const std::vector<RS_Vector> kOffsetTriangle = {{0, 0}, {4, 0}, {1, 3}};
const std::vector<RS_Vector> kOffsetWave = {{0, 0}, {2, 2}, {4, 2.5}, {6, 1}, {8, 2}};

} // namespace

TEST(SplinePointsOffset, SplineModeMovesEachFitPointAlongItsOwnNormal)
{
    auto s = through(kOffsetTriangle, true);
    // offset changes the curve in place, so the pieces and parameters of the old shape are taken
    // before the call.
    const std::vector<Piece> ps = pieces(*s);
    const std::vector<double> t = chordParameters(kOffsetTriangle, true);
    // The curve runs counter-clockwise: outside is to the right.
    ASSERT_TRUE(s->offset(RS_Vector(10, -10), 1.0));
    EXPECT_FALSE(s->getData().cut);
    ASSERT_EQ(s->getData().splinePoints.size(), 3u);
    // On the closed curve, fit point i lies on piece i at t[i]. Only these points are moved by
    // exactly one; the new curve is fitted through them, hence the wide tolerance for the old
    // points further down.
    for (std::size_t i = 0; i < 3; ++i)
        expectNear(s->getData().splinePoints[i], kOffsetTriangle[i] - offsetLeftNormal(ps[i], t[i]));
    for (const RS_Vector& p : s->getData().splinePoints)
        EXPECT_LT(s->getDistanceToPoint(p), 1e-9);
    // Outward by one: the old fit points are about one away from the new curve.
    for (const RS_Vector& p : kOffsetTriangle)
        EXPECT_NEAR(s->getDistanceToPoint(p), 1.0, 0.15);

    // An open curve: its ends move along the end tangents, the inner points at their chord parameters.
    auto wave = through(kOffsetWave, false);
    const std::vector<Piece> wp = pieces(*wave);
    const std::vector<double> wt = chordParameters(kOffsetWave, false);
    // (4, 10) lies above a curve that runs to the right, so the offset goes to the left and the
    // normals are added.
    ASSERT_TRUE(wave->offset(RS_Vector(4, 10), 0.5));
    const std::vector<RS_Vector>& moved = wave->getData().splinePoints;
    ASSERT_EQ(moved.size(), kOffsetWave.size());
    expectNear(moved.front(), kOffsetWave.front() + offsetLeftNormal(wp.front(), 0.0) * 0.5);
    // Five fit points share three pieces: inner points 1 to 3 lie on pieces 0 to 2, while the two
    // ends use t = 0 on the first piece and t = 1 on the last.
    for (std::size_t j = 1; j + 1 < kOffsetWave.size(); ++j)
        expectNear(moved[j], kOffsetWave[j] + offsetLeftNormal(wp[j - 1], wt[j - 1]) * 0.5);
    expectNear(moved.back(), kOffsetWave.back() + offsetLeftNormal(wp.back(), 1.0) * 0.5);
}

TEST(SplinePointsOffset, CutModeOffsetsThroughThePieceMidpoints)
{
    auto s = onControls(kOffsetTriangle, true);
    const std::vector<Piece> ps = pieces(*s);
    ASSERT_TRUE(s->offset(RS_Vector(10, -10), 1.0));
    EXPECT_TRUE(s->getData().cut);
    // Three pieces have three midpoints, so the closed curve keeps its number of control points.
    // The new curve has to pass through the moved midpoints.
    ASSERT_EQ(s->getNumberOfControlPoints(), 3u);
    const std::vector<RS_Vector>& fit = s->getData().splinePoints;
    ASSERT_EQ(fit.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        expectNear(fit[i], pointOn(ps[i], 0.5) - offsetLeftNormal(ps[i], 0.5));
        EXPECT_LT(s->getDistanceToPoint(fit[i]), 1e-9);
    }

    // Open, three control points: start, middle and end of the one piece.
    auto arch = onControls({{0, 0}, {2, 4}, {4, 0}}, false);
    // Copied by value, since the vector from pieces is a temporary and arch itself changes on the
    // next line.
    const Piece a = pieces(*arch).front();
    ASSERT_TRUE(arch->offset(RS_Vector(2, -5), 0.5));
    ASSERT_EQ(arch->getData().splinePoints.size(), 3u);
    expectNear(arch->getData().splinePoints[0], a.p0 - offsetLeftNormal(a, 0.0) * 0.5);
    // The middle (2, 2) has the normal (0, 1). The point (2, −5) lies to the right of travel, so
    // the normal is subtracted and the middle moves to (2, 1.5).
    expectNear(arch->getData().splinePoints[1], pointOn(a, 0.5) - offsetLeftNormal(a, 0.5) * 0.5);
    expectNear(arch->getData().splinePoints[2], a.p2 - offsetLeftNormal(a, 1.0) * 0.5);
    EXPECT_TRUE(arch->getData().cut);

    // Open, five control points: start and middle of the first piece, middles, middle and end of the last.
    auto five = onControls({{0, 0}, {1, 2}, {3, 3}, {5, 1}, {7, 2}}, false);
    EXPECT_TRUE(five->offset(RS_Vector(3, 10), 0.3));
    EXPECT_EQ(five->getData().splinePoints.size(), 5u);
}

TEST(SplinePointsOffset, SegmentsMoveSideways)
{
    struct Case {
        RS_Vector towards;
        double shift;
    };
    // The point only picks the side, and its distance plays no part: (2, 5) is five away from the
    // segment, yet the shift is 2.
    for (const Case& c : {Case{{2, 5}, 2.0}, Case{{2, -5}, -2.0}}) {
        for (bool cutMode : {false, true}) {
            auto s = cutMode ? onControls({{0, 0}, {4, 0}}, false) : through({{0, 0}, {4, 0}}, false);
            ASSERT_TRUE(s->offset(c.towards, 2.0));
            ASSERT_EQ(s->getNumberOfControlPoints(), 2u);
            expectNear(s->getControlPoints()[0], {0, c.shift}, 0.0);
            expectNear(s->getControlPoints()[1], {4, c.shift}, 0.0);
            EXPECT_EQ(s->getData().cut, cutMode);
        }
    }
    // Nothing to offset: a single point, a closed pair, a segment without length.
    EXPECT_FALSE(onControls({{1, 1}}, false)->offset(RS_Vector(0, 0), 1.0));
    EXPECT_FALSE(onControls({{1, 1}, {2, 2}}, true)->offset(RS_Vector(0, 0), 1.0));
    EXPECT_FALSE(onControls({{1, 1}, {1, 1}}, false)->offset(RS_Vector(0, 0), 1.0));
    EXPECT_TRUE(LC_SplinePoints::OffsetSegmentData({1, 1}, {1, 1}, 1.0).splinePoints.empty());
}

TEST(SplinePointsOffset, BothSides)
{
    // A single point, or a segment without length, gives a circle of the offset radius.
    for (const auto& controls : {std::vector<RS_Vector>{{1, 2}}, std::vector<RS_Vector>{{1, 2}, {1, 2}}}) {
        auto sides = offsetOwned(onControls(controls, false)->offsetTwoSides(1.5));
        ASSERT_EQ(sides.size(), 1u);
        ASSERT_EQ(sides[0]->rtti(), RS2::EntityCircle);
        expectNear(sides[0]->getCenter(), {1, 2}, 0.0);
        EXPECT_DOUBLE_EQ(sides[0]->getRadius(), 1.5);
    }
    EXPECT_TRUE(onControls({}, false)->offsetTwoSides(1.0).empty());
    EXPECT_TRUE(onControls({{0, 0}, {1, 0}}, true)->offsetTwoSides(1.0).empty());

    // A segment: left then right, both parentless and cut mode when the source is.
    for (bool cutMode : {false, true}) {
        auto s = cutMode ? onControls({{0, 0}, {4, 0}}, false) : through({{0, 0}, {4, 0}}, false);
        auto sides = offsetOwned(s->offsetTwoSides(1.0));
        ASSERT_EQ(sides.size(), 2u);
        // Travel is towards +x, so the left curve lies at y = 1 and comes first. The cast checks
        // nothing; the count asserted above is what rules out the single circle of the cases
        // before.
        auto* left = static_cast<LC_SplinePoints*>(sides[0].get());
        auto* right = static_cast<LC_SplinePoints*>(sides[1].get());
        expectNear(left->getControlPoints()[0], {0, 1}, 0.0);
        expectNear(right->getControlPoints()[1], {4, -1}, 0.0);
        EXPECT_EQ(left->getData().cut, cutMode);
        EXPECT_EQ(left->getParent(), nullptr);
    }

    // A curve: the fit points (spline mode) or piece midpoints (cut mode) moved by d to each side.
    for (bool cutMode : {false, true}) {
        SCOPED_TRACE(cutMode ? "cut" : "spline");
        auto s = through(kOffsetWave, false);
        // Only the flag is switched, on a curve built through the same fit points, so both modes
        // are offset from the same wave.
        if (cutMode)
            s->getData().cut = true;
        const std::vector<Piece> ps = pieces(*s);
        // Unlike offset, this call has to leave its source as it was: the nearest-point check
        // below still measures against s.
        auto sides = offsetOwned(s->offsetTwoSides(0.25));
        ASSERT_EQ(sides.size(), 2u);
        auto* left = static_cast<LC_SplinePoints*>(sides[0].get());
        auto* right = static_cast<LC_SplinePoints*>(sides[1].get());
        EXPECT_EQ(left->getData().cut, cutMode);
        EXPECT_EQ(right->getData().cut, cutMode);
        const std::vector<RS_Vector>& lf = left->getData().splinePoints;
        const std::vector<RS_Vector>& rf = right->getData().splinePoints;
        ASSERT_EQ(lf.size(), rf.size());
        for (std::size_t i = 0; i < lf.size(); ++i) {
            // Points with the same index come from one source point moved 0.25 each way, so their
            // middle lies on the source and they are 0.5 apart.
            expectNear((lf[i] + rf[i]) * 0.5, s->getNearestPointOnEntity((lf[i] + rf[i]) * 0.5), 1e-9);
            EXPECT_NEAR(lf[i].distanceTo(rf[i]), 0.5, 1e-12);
            EXPECT_LT(left->getDistanceToPoint(lf[i]), 1e-9);
        }
        // Both modes begin with the start of the curve, so this holds for fit points and piece
        // midpoints alike.
        expectNear(lf.front(), ps.front().p0 + offsetLeftNormal(ps.front(), 0.0) * 0.25);
    }
}

TEST(SplinePointsIntersection, OnlyCurvesOfThisKindAnswer)
{
    RS_Line a(RS_Vector(0, 0), RS_Vector(1, 1));
    RS_Line b(RS_Vector(0, 1), RS_Vector(1, 0));
    RS_Circle circle(nullptr, RS_CircleData(RS_Vector(0, 0), 1.0));
    // The lines do cross, at (0.5, 0.5), and the circle meets the first one near (0.707, 0.707).
    // The results are empty because neither argument is a spline through points.
    EXPECT_TRUE(LC_SplinePoints::getIntersection(&a, &b).empty());
    EXPECT_TRUE(LC_SplinePoints::getIntersection(&circle, &a).empty());
}

TEST(SplinePointsIntersection, WithLinesConicsAndEachOther)
{
    auto wave = through(kOffsetWave, false);
    const std::vector<RS_Vector> chain = sample(*wave, 20000);
    // Measures against a dense polyline instead of asking the intersection code about its own
    // answer. The bound of 1e-6 leaves room for the gap between chords and curve.
    auto onWave = [&](const RS_Vector& p) { return distanceToChain(chain, p) < 1e-6; };

    // A line crossing one piece twice, either argument order.
    auto arch = onControls({{0, 0}, {2, 4}, {4, 0}}, false);
    RS_Line across(RS_Vector(-1, 1), RS_Vector(5, 1));
    // On the arch x = 4t and y = 8t(1 − t), so y = 1 at t ≈ 0.146 and 0.854, which is x ≈ 0.586
    // and 3.414.
    for (const RS_VectorSolutions& sol : {LC_SplinePoints::getIntersection(arch.get(), &across),
                                          LC_SplinePoints::getIntersection(&across, arch.get())}) {
        ASSERT_EQ(sol.size(), 2u);
        for (const RS_Vector& p : sol) {
            EXPECT_NEAR(p.y, 1.0, 1e-12);
            EXPECT_LT(arch->getDistanceToPoint(p), 1e-9);
        }
        EXPECT_FALSE(sol.isTangent());
    }
    // The segment ends bound the line.
    RS_Line shortLine(RS_Vector(-1, 1), RS_Vector(1, 1));
    // The line stops at x = 1, so only the crossing at x ≈ 0.586 is left.
    EXPECT_EQ(LC_SplinePoints::getIntersection(arch.get(), &shortLine).size(), 1u);

    // Conics: a circle and an ellipse against the curve.
    RS_Circle circle(nullptr, RS_CircleData(RS_Vector(4, 2), 1.5));
    const RS_VectorSolutions withCircle = LC_SplinePoints::getIntersection(wave.get(), &circle);
    ASSERT_EQ(withCircle.size(), 2u);
    for (const RS_Vector& p : withCircle) {
        EXPECT_TRUE(onWave(p));
        EXPECT_NEAR(p.distanceTo(RS_Vector(4, 2)), 1.5, 1e-9);
    }
    RS_Ellipse ellipse(nullptr, ellipseData({4, 1}, {3, 0}, 0.5));
    const RS_VectorSolutions withEllipse = LC_SplinePoints::getIntersection(&ellipse, wave.get());
    ASSERT_FALSE(withEllipse.empty());
    for (const RS_Vector& p : withEllipse) {
        EXPECT_TRUE(onWave(p));
        EXPECT_TRUE(ellipse.isPointOnEntity(p, 1e-9));
    }

    // Two-point curves: a segment against a segment and against a conic.
    auto segment = through({{-2, 0}, {2, 0}}, false);
    RS_Circle unit(nullptr, RS_CircleData(RS_Vector(0, 0), 1.0));
    const RS_VectorSolutions ends = LC_SplinePoints::getIntersection(segment.get(), &unit);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(std::fabs(ends[0].x), 1.0, 1e-12);
    // A sum of zero shows that the two points are opposite each other without assuming their
    // order.
    EXPECT_NEAR(ends[0].x + ends[1].x, 0.0, 1e-12);
    auto crossing = through({{0, -1}, {0.5, 3}}, false);
    const RS_VectorSolutions cross = LC_SplinePoints::getIntersection(segment.get(), crossing.get());
    ASSERT_EQ(cross.size(), 1u);
    // The second segment rises from −1 to 3 and reaches zero after a quarter of its length, so x =
    // 0.5 / 4 = 0.125.
    expectNear(cross[0], {0.125, 0});
    const RS_VectorSolutions archFoot = LC_SplinePoints::getIntersection(arch.get(), segment.get());
    // The arch's other foot, (4, 0), lies past the segment's end at x = 2.
    ASSERT_EQ(archFoot.size(), 1u);
    expectNear(archFoot[0], {0, 0}, 1e-12);

    // Through the drawing's intersection service, which bounds both entities.
    RS_Line slope(RS_Vector(0, 0.5), RS_Vector(8, 3));
    const RS_VectorSolutions viaService = RS_Information::getIntersection(wave.get(), &slope, true);
    ASSERT_FALSE(viaService.empty());
    for (const RS_Vector& p : viaService) {
        EXPECT_TRUE(onWave(p));
        EXPECT_LT(slope.getDistanceToPoint(p), 1e-9);
    }
}

TEST(SplinePointsIntersection, PiecesMeetWhereverTheyCross)
{
    // The second piece lies inside the first one's control triangle and crosses its curve, though no control
    // leg of one crosses a leg of the other.
    auto hump = onControls({{0, 0}, {2, 4}, {4, 0}}, false);
    auto inner = onControls({{1.5, 1}, {1.9, 1.95}, {2.4, 2.8}}, false);
    const RS_VectorSolutions sol = LC_SplinePoints::getIntersection(hump.get(), inner.get());
    // The inner curve starts at (1.5, 1), below the hump's height of 1.875 there, and ends at
    // (2.4, 2.8), above its 1.92, so it has to cross on the way.
    ASSERT_EQ(sol.size(), 1u);
    EXPECT_LT(hump->getDistanceToPoint(sol[0]), 1e-9);
    EXPECT_LT(inner->getDistanceToPoint(sol[0]), 1e-9);

    // Two curves far apart meet nowhere; two waves, one shifted, meet where the sampled curves cross.
    auto far = onControls({{20, 20}, {21, 22}, {22, 20}}, false);
    EXPECT_TRUE(LC_SplinePoints::getIntersection(hump.get(), far.get()).empty());
    auto wave = through(kOffsetWave, false);
    auto flipped = through({{0, 2.5}, {2, 0.5}, {4, 0.5}, {6, 2.5}, {8, 1}}, false);
    const RS_VectorSolutions waves = LC_SplinePoints::getIntersection(wave.get(), flipped.get());
    // The curves change places between fit points: at x = 0 the first is at 0 and the second at
    // 2.5, at x = 2 they are at 2 and 0.5. An empty result would also leave the loop below with
    // nothing to check.
    ASSERT_FALSE(waves.empty());
    for (const RS_Vector& p : waves) {
        EXPECT_LT(wave->getDistanceToPoint(p), 1e-8);
        EXPECT_LT(flipped->getDistanceToPoint(p), 1e-8);
    }
}

TEST(SplinePointsCut, OpenCurveSplitsIntoTwo)
{
    RS_EntityContainer owner;
    LC_SplinePointsData d(false, true);
    d.controlPoints = {{0, 0}, {1, 2}, {3, 3}, {5, 1}, {7, 2}};
    // The curve names the container as its parent but is not added to it, so it stays a plain
    // local here.
    LC_SplinePoints s(&owner, d);
    const Piece second = pieces(s)[1];
    const RS_Vector X = pointOn(second, 0.5);
    // s itself is shortened to the part up to X; the part after it comes back as a new curve that
    // the caller owns.
    std::unique_ptr<LC_SplinePoints> tail(s.cut(X));
    ASSERT_NE(tail, nullptr);
    const RS_Vector N1 = LC_SplinePoints::QuadSubControl(second.p0, second.p1, second.p2, 0.0, 0.5);
    const RS_Vector N2 = LC_SplinePoints::QuadSubControl(second.p0, second.p1, second.p2, 0.5, 1.0);
    // The cut falls on the piece whose control is (3, 3). That control gives way to N1 in the head
    // and N2 in the rest, the controls of the piece's two halves, while the controls further out
    // stay as they were.
    const std::vector<RS_Vector> head = {{0, 0}, {1, 2}, N1, X};
    const std::vector<RS_Vector> rest = {X, N2, {5, 1}, {7, 2}};
    ASSERT_EQ(s.getControlPoints().size(), head.size());
    ASSERT_EQ(tail->getControlPoints().size(), rest.size());
    for (std::size_t i = 0; i < head.size(); ++i) {
        expectNear(s.getControlPoints()[i], head[i]);
        expectNear(tail->getControlPoints()[i], rest[i]);
    }
    EXPECT_TRUE(s.getData().cut);
    EXPECT_TRUE(tail->getData().cut);
    EXPECT_EQ(tail->getParent(), &owner);
    EXPECT_NE(tail->getId(), s.getId());
    expectNear(s.getEndpoint(), X);
    expectNear(tail->getStartpoint(), X);

    // One piece: both halves are exact parts of it.
    auto arch = onControls({{0, 0}, {2, 4}, {4, 0}}, false);
    const Piece whole = pieces(*arch).front();
    std::unique_ptr<LC_SplinePoints> right(arch->cut(pointOn(whole, 0.25)));
    ASSERT_NE(right, nullptr);
    // The two halves cover t from 0 to 0.25 and from 0.25 to 1, so u = 0.4 stands for t = 0.1 in
    // the first and t = 0.55 in the second.
    for (double u : {0.0, 0.4, 1.0}) {
        EXPECT_LT(distanceToChain(sample(*arch, 4000), pointOn(whole, 0.25 * u)), 1e-6);
        EXPECT_LT(distanceToChain(sample(*right, 4000), pointOn(whole, 0.25 + 0.75 * u)), 1e-6);
    }

    // A straight curve splits into its two halves.
    auto segment = through({{0, 0}, {4, 0}}, false);
    // The given point lies 0.3 off the segment; the cut is made at the nearest point on it, (1,
    // 0).
    std::unique_ptr<LC_SplinePoints> second2(segment->cut(RS_Vector(1, 0.3)));
    ASSERT_NE(second2, nullptr);
    ASSERT_EQ(segment->getControlPoints().size(), 2u);
    expectNear(segment->getControlPoints()[1], {1, 0});
    expectNear(second2->getControlPoints()[0], {1, 0});
    expectNear(second2->getControlPoints()[1], {4, 0});
    EXPECT_TRUE(segment->getData().cut);
    EXPECT_DOUBLE_EQ(segment->getLength() + second2->getLength(), 4.0);

    // Nothing to cut: a single point.
    EXPECT_EQ(onControls({{1, 1}}, false)->cut(RS_Vector(1, 1)), nullptr);
}

TEST(SplinePointsCut, ClosedCurveOpensAtTheCut)
{
    auto s = onControls({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true);
    const Piece first = pieces(*s).front();
    const RS_Vector X = pointOn(first, 0.5);
    // A closed curve cut once stays in one piece, so nothing is returned and s itself becomes the
    // open curve.
    EXPECT_EQ(s->cut(X), nullptr);
    EXPECT_FALSE(s->isClosed());
    EXPECT_TRUE(s->getData().cut);
    const std::vector<RS_Vector>& c = s->getControlPoints();
    // One of the four controls gives way to the two half-piece controls, and X is added at both
    // ends: 4 − 1 + 2 + 2 = 7.
    ASSERT_EQ(c.size(), 7u);
    expectNear(c.front(), X);
    expectNear(c.back(), X);
    // The opened curve starts at X with the second half of the cut piece, goes round, and comes
    // back to X along the first half. That is why the later half's control is second in the list
    // and the earlier half's is next to last.
    expectNear(c[1], LC_SplinePoints::QuadSubControl(first.p0, first.p1, first.p2, 0.5, 1.0));
    expectNear(c[5], LC_SplinePoints::QuadSubControl(first.p0, first.p1, first.p2, 0.0, 0.5));
    expectNear(c[2], {4, 0}, 0.0);
    expectNear(s->getStartpoint(), X);
    expectNear(s->getEndpoint(), X);
}

} // namespace splinetest
