// Spline through points: the control-point solve, the piece geometry, the queries and the transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "lc_splinepoints.h"
#include "rs_graphic.h"
#include "rs_matrix.h"
#include "splinepoints_test_support.h"

namespace splinetest {

namespace {

// Whether consecutive pieces share their joint and the direction through it.
void expectSmoothJoints(const LC_SplinePoints& s)
{
    const std::vector<Piece> ps = pieces(s);
    // A closed curve has as many joints as pieces because the last piece meets the first again; an
    // open one has one joint fewer.
    const std::size_t joints = s.isClosed() ? ps.size() : ps.size() - 1;
    for (std::size_t i = 0; i < joints; ++i) {
        const Piece& a = ps[i];
        // The modulo matters for a closed curve, where the piece after the last is piece 0. For an
        // open curve the loop bound already keeps i + 1 inside the list.
        const Piece& b = ps[(i + 1) % ps.size()];
        expectNear(a.p2, b.p0, 1e-12);
        // A quadratic piece leaves p0 towards p1 and reaches p2 coming from p1, so these two
        // control legs give the directions on either side of the joint.
        const RS_Vector in = a.p2 - a.p1;
        const RS_Vector out = b.p1 - b.p0;
        // Dividing by both magnitudes would give the sine of the angle between the legs; scaling
        // the tolerance by them instead keeps the check independent of the size of the piece and
        // avoids a division.
        EXPECT_NEAR(in.x * out.y - in.y * out.x, 0.0, 1e-9 * in.magnitude() * out.magnitude()) << "joint " << i;
        // The cross product is also zero for opposite directions, so a positive dot product is
        // needed to rule out a curve that turns back on itself at the joint.
        EXPECT_GT(in.dotP(out), 0.0) << "joint " << i;
    }
}

// Seven points give five pieces when the curve is open, and the six points below give six pieces
// when closed. Expected counts elsewhere, such as 5 * 8 + 1 stroke points, depend on these sizes.
const std::vector<RS_Vector> kSplineZigzag = {{0, 0}, {1, 2}, {3, 3}, {5, 1}, {6.5, 4}, {9, 3.5}, {10, 0}};
const std::vector<RS_Vector> kSplineLoop = {{0, 0}, {4, -1}, {7, 1}, {6, 5}, {2, 6}, {-1, 3}};

} // namespace

TEST(SplinePoints, OpenTwoFitPointsIsTheSegment)
{
    auto s = through({{0, 0}, {3, 4}}, false);
    ASSERT_EQ(s->getNumberOfControlPoints(), 2u);
    expectNear(s->getControlPoints()[0], {0, 0}, 0.0);
    expectNear(s->getControlPoints()[1], {3, 4}, 0.0);
    EXPECT_DOUBLE_EQ(s->getLength(), 5.0);
    // Two control points form no quadratic piece, so there are no stroke points, although the
    // length and nearest queries still work on the segment.
    EXPECT_TRUE(s->getStrokePoints().empty());
    double dist = 0.0;
    double t = -1.0;
    // The parameter is the projection onto the segment: (3, 0) · (3, 4) / 25 = 0.36. That is the
    // point (1.08, 1.44), at the distance sqrt(1.92² + 1.44²) = 2.4.
    EXPECT_EQ(s->GetNearestQuad(RS_Vector(3, 0), &dist, &t), 1);
    EXPECT_NEAR(t, 0.36, 1e-12);
    EXPECT_NEAR(dist, 2.4, 1e-12);
    // The projection here would be 50 / 25 = 2, past the end, so the parameter is clamped to 1 and
    // the distance is measured from (3, 4).
    EXPECT_EQ(s->GetNearestQuad(RS_Vector(6, 8), &dist, &t), 1);
    EXPECT_EQ(t, 1.0);
    EXPECT_NEAR(dist, 5.0, 1e-12);
    expectNear(s->getNearestPointOnEntity(RS_Vector(3, 0)), {1.08, 1.44});
}

TEST(SplinePoints, OpenThreeFitPointsIsOnePieceThroughTheMiddle)
{
    for (const std::vector<RS_Vector>& fit :
         {std::vector<RS_Vector>{{0, 0}, {2, 2}, {4, 0}}, std::vector<RS_Vector>{{0, 0}, {1, 1}, {4, 0}},
          std::vector<RS_Vector>{{-2, 5}, {3, 7}, {3.5, -1}}}) {
        auto s = through(fit, false);
        ASSERT_EQ(s->getNumberOfControlPoints(), 3u);
        // The middle point sits at its share of the total chord length. For (0, 0), (1, 1), (4, 0)
        // that is 1.414 / (1.414 + 3.162), about 0.31; the symmetric first case gives 0.5 and the
        // middle control point (2, 4).
        const double t = fit[1].distanceTo(fit[0]) / (fit[1].distanceTo(fit[0]) + fit[2].distanceTo(fit[1]));
        const std::vector<RS_Vector>& c = s->getControlPoints();
        expectNear(LC_SplinePoints::QuadPointAt(c[0], c[1], c[2], t), fit[1]);
        expectNear(c.front(), fit.front(), 0.0);
        expectNear(c.back(), fit.back(), 0.0);
    }
    // A middle point on the first one leaves the chord parameter 0: only the ends remain.
    LC_SplinePointsData d(false, false);
    // The record is filled directly because addPoint refuses a repeat of the last point. With t =
    // 0 the middle control point has the weight 2t(1 - t) = 0, so no choice of it could be solved
    // for.
    d.splinePoints = {{0, 0}, {0, 0}, {4, 0}};
    LC_SplinePoints s(nullptr, d);
    s.update();
    ASSERT_EQ(s.getNumberOfControlPoints(), 2u);
    expectNear(s.getControlPoints()[1], {4, 0}, 0.0);
}

TEST(SplinePoints, FitPointsLieOnTheirPiecesAndJointsAreSmooth)
{
    struct Case {
        const char* name;
        std::vector<RS_Vector> fit;
        bool closed;
    };
    const Case cases[] = {
        {"open four", {{0, 0}, {1, 2}, {3, 3}, {5, 1}}, false},
        {"open seven", kSplineZigzag, false},
        {"closed three", {{0, 0}, {4, 0}, {1, 3}}, true},
        {"closed four", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true},
        {"closed six", kSplineLoop, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = through(c.fit, c.closed);
        const std::size_t n = c.fit.size();
        // The solve gives one control point for each fit point, open or closed. This holds here
        // because no case repeats a point.
        ASSERT_EQ(s->getNumberOfControlPoints(), n);
        const std::vector<Piece> ps = pieces(*s);
        // These are the parameters at which each piece should meet its fit point. They are
        // computed from the fit points alone, so the check does not lean on the solved curve.
        const std::vector<double> t = chordParameters(c.fit, c.closed);
        if (c.closed) {
            // A closed curve has one piece per fit point, and piece i carries fit point i.
            ASSERT_EQ(ps.size(), n);
            for (std::size_t i = 0; i < n; ++i)
                expectNear(pointOn(ps[i], t[i]), c.fit[i]);
        } else {
            // The two end points are the ends of the outer pieces, so n - 2 pieces carry the
            // interior points: fit point j lies on piece j - 1. With four points, the two pieces
            // carry points 1 and 2.
            ASSERT_EQ(ps.size(), n - 2);
            for (std::size_t j = 1; j + 1 < n; ++j)
                expectNear(pointOn(ps[j - 1], t[j - 1]), c.fit[j]);
            // The ends are compared with a tolerance of zero: an open curve has to keep its first
            // and last fit points exactly, not as a result of the solve.
            expectNear(ps.front().p0, c.fit.front(), 0.0);
            expectNear(ps.back().p2, c.fit.back(), 0.0);
            expectNear(s->getStartpoint(), c.fit.front(), 0.0);
            expectNear(s->getEndpoint(), c.fit.back(), 0.0);
        }
        expectSmoothJoints(*s);
    }
}

TEST(SplinePoints, ClosedCurvesHaveNoEnds)
{
    auto s = through({{0, 0}, {4, 0}, {1, 3}}, true);
    EXPECT_FALSE(s->getStartpoint().valid);
    EXPECT_FALSE(s->getEndpoint().valid);
    double d = 0.0;
    EXPECT_FALSE(s->getNearestEndpoint(RS_Vector(1, 1), &d).valid);
    // An invalid vector comes together with the distance 1e10, so a caller that compares distances
    // alone still does not prefer this answer.
    EXPECT_EQ(d, 1e10);

    // Two fit points: the control points are the fit points and there is no piece at all.
    auto two = through({{0, 0}, {4, 0}}, true);
    ASSERT_EQ(two->getNumberOfControlPoints(), 2u);
    RS_Vector a, b, c;
    // A return of 0 means that no quadratic was delivered. The length, the borders and the nearest
    // point below have to cope with a curve that has nothing to measure.
    EXPECT_EQ(two->GetQuadPoints(1, &a, &b, &c), 0);
    EXPECT_EQ(two->getLength(), 0.0);
    EXPECT_FALSE(two->getMin().valid);
    EXPECT_FALSE(two->getMax().valid);
    EXPECT_FALSE(two->getNearestPointOnEntity(RS_Vector(1, 1)).valid);
    // A piece number past the curve is a caller's error.
    EXPECT_THROW(s->GetQuadPoints(4, &a, &b, &c), std::out_of_range);
}

TEST(SplinePoints, AddingPoints)
{
    LC_SplinePoints s(nullptr, LC_SplinePointsData(false, false));
    EXPECT_TRUE(s.addPoint(RS_Vector(1, 1)));
    EXPECT_FALSE(s.addPoint(RS_Vector(1, 1)));
    EXPECT_TRUE(s.addPoint(RS_Vector(2, 1)));
    // The duplicate check looks at the last point alone: (1, 1) is accepted again once (2, 1)
    // stands between. A curve may therefore pass through the same place twice.
    EXPECT_TRUE(s.addPoint(RS_Vector(1, 1)));
    EXPECT_EQ(s.getPoints().size(), 3u);
    s.removeLastPoint();
    EXPECT_EQ(s.getPoints().size(), 2u);
    // Nothing solves until update.
    EXPECT_EQ(s.getNumberOfControlPoints(), 0u);

    auto cut = onControls({{0, 0}, {1, 1}, {2, 0}}, false);
    // A curve defined by its control points has no fit points to extend, so the call is refused
    // and the fit list stays empty.
    EXPECT_FALSE(cut->addPoint(RS_Vector(5, 5)));
    EXPECT_TRUE(cut->getData().splinePoints.empty());
    // Cut mode keeps its control points through an update and works on them.
    cut->update();
    EXPECT_EQ(cut->getNumberOfControlPoints(), 3u);
    expectNear(cut->getEndpoint(), {2, 0}, 0.0);
    // With an empty fit list, the three control points serve as the grips.
    EXPECT_EQ(cut->getRefPoints().size(), 3u);
}

TEST(SplinePoints, LengthsAndParametersAtALength)
{
    for (const auto& fit : {kSplineZigzag, kSplineLoop}) {
        for (bool closed : {false, true}) {
            auto s = through(fit, closed);
            // The chord sum of a dense sampling is an independent reference for the computed
            // length. Chords cut the bends slightly, hence 1e-6 and not rounding error as the
            // tolerance.
            EXPECT_NEAR(s->getLength(), chainLength(sample(*s, 20000)), 1e-6);
        }
    }
    // A straight piece that turns back counts both stretches.
    EXPECT_NEAR(LC_SplinePoints::QuadLength({0, 0}, {2, 0}, {1, 0}, 0.0, 1.0), 5.0 / 3.0, 1e-12);
    // The piece above runs as x = 4t - 3t², turning at t = 2/3 where x = 4/3, so it covers 4/3 +
    // 1/3 = 5/3. This one is x = 2t, does not turn, and its length is the chord.
    EXPECT_NEAR(LC_SplinePoints::QuadLength({0, 0}, {1, 0}, {2, 0}, 0.0, 1.0), 2.0, 1e-12);
    EXPECT_NEAR(LC_SplinePoints::QuadLength({1, 1}, {1, 1}, {1, 1}, 0.0, 1.0), 0.0, 1e-12);

    // The seed is fixed so that a failing index i can be run again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-5.0, 5.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 50; ++i) {
        const RS_Vector P0(coord(rng), coord(rng));
        const RS_Vector P1(coord(rng), coord(rng));
        const RS_Vector P2(coord(rng), coord(rng));
        const double t0 = 0.5 * unit(rng);
        // The wanted length is a fraction of what remains between t0 and the end of the piece, so
        // a parameter that answers it exists within the piece.
        const double d = LC_SplinePoints::QuadLength(P0, P1, P2, t0, 1.0) * unit(rng);
        const double t = LC_SplinePoints::QuadParamAtLength(P0, P1, P2, t0, d);
        // This is a round trip: measuring from t0 to the returned parameter has to give back the
        // requested length, whatever the method used to find it.
        EXPECT_NEAR(LC_SplinePoints::QuadLength(P0, P1, P2, t0, t), d, 1e-9) << i;
    }
    // Along a straight piece of constant speed.
    EXPECT_NEAR(LC_SplinePoints::QuadParamAtLength({0, 0}, {1, 0}, {2, 0}, 0.25, 1.0), 0.75, 1e-12);
}

TEST(SplinePoints, NearestPointsAndEnds)
{
    auto s = through(kSplineZigzag, false);
    const std::vector<RS_Vector> chain = sample(*s, 20000);
    std::mt19937 rng(3);
    // The random points reach past the curve on all sides, so both feet of perpendiculars and end
    // points can turn out nearest.
    std::uniform_real_distribution<double> x(-2.0, 12.0);
    std::uniform_real_distribution<double> y(-3.0, 7.0);
    for (int i = 0; i < 40; ++i) {
        const RS_Vector p(x(rng), y(rng));
        double d = 0.0;
        const RS_Vector r = s->getNearestPointOnEntity(p, true, &d);
        EXPECT_NEAR(d, distanceToChain(chain, p), 1e-6);
        // The reported distance and the returned point have to agree with each other, not just
        // each with the reference chain.
        EXPECT_NEAR(r.distanceTo(p), d, 1e-9);
        EXPECT_NEAR(s->getDistanceToPoint(p), d, 1e-12);
    }

    // Beyond the start, on the backward extension of the first piece: the start itself.
    const Piece first = pieces(*s).front();
    const RS_Vector behind = first.p0 - (first.p1 - first.p0) * 2.0;
    double d2 = 0.0;
    // The function returns the parameter and writes the squared distance. A foot on the extended
    // parabola would have a negative parameter, so it has to be limited to 0, the start.
    EXPECT_EQ(LC_SplinePoints::QuadNearestParam(behind, first.p0, first.p1, first.p2, &d2), 0.0);
    EXPECT_NEAR(d2, behind.squaredTo(first.p0), 1e-12);
    expectNear(s->getNearestPointOnEntity(behind), first.p0, 0.0);

    // A piece shrunk to a point: its point.
    EXPECT_EQ(LC_SplinePoints::QuadNearestParam({3, 4}, {0, 0}, {0, 0}, {0, 0}, &d2), 0.0);
    EXPECT_DOUBLE_EQ(d2, 25.0);

    // End points: a tie gives the end.
    auto line = through({{0, 0}, {2, 0}}, false);
    double d = 0.0;
    // (1, 5) is sqrt(26) away from both ends. A change of the comparison from "not farther" to
    // "nearer" would turn this answer into the start.
    expectNear(line->getNearestEndpoint(RS_Vector(1, 5), &d), {2, 0}, 0.0);
    expectNear(line->getNearestEndpoint(RS_Vector(0.5, 0), &d), {0, 0}, 0.0);
    EXPECT_DOUBLE_EQ(d, 0.5);
    // A point at a given distance from an end is not offered for this curve, and the refusal uses
    // the same invalid vector and 1e10.
    EXPECT_FALSE(s->getNearestDist(1.0, RS_Vector(0, 0), &d).valid);
    EXPECT_EQ(d, 1e10);
}

TEST(SplinePoints, DivisionPointsAndPointsAtADistance)
{
    // The middle is at half the length along the curve, on one piece or on several.
    for (const auto& fit :
         {std::vector<RS_Vector>{{0, 0}, {3, 4}}, std::vector<RS_Vector>{{0, 0}, {1, 3}, {5, 0}}, kSplineZigzag}) {
        auto s = through(fit, false);
        double d = 0.0;
        const RS_Vector m = s->getNearestMiddle(RS_Vector(0, 0), &d, 1);
        ASSERT_TRUE(m.valid) << fit.size();
        std::vector<RS_Vector> chain = sample(*s, 20000);
        if (chain.empty())
            chain = fit;
        // The walk adds up chords until it meets a sample within 1e-3 of the middle point, and
        // then adds the remaining gap. It measures the position along the curve without using the
        // parameter of the piece.
        double along = 0.0;
        std::size_t i = 1;
        for (; i < chain.size() && chain[i].distanceTo(m) > 1e-3; ++i)
            along += chain[i].distanceTo(chain[i - 1]);
        along += chain[i - 1].distanceTo(m);
        EXPECT_NEAR(along, s->getLength() / 2, 1e-3) << fit.size();
        // The query point is the origin, so the distance to the middle point is its own magnitude.
        EXPECT_NEAR(d, m.magnitude(), 1e-12);
    }
    double d = 0.0;
    EXPECT_FALSE(through(kSplineLoop, true)->getNearestMiddle(RS_Vector(0, 0), &d, 1).valid);
    EXPECT_EQ(d, 1e10);

    auto s = through(kSplineZigzag, false);
    // The value 99 cannot come from a real answer here, so finding it afterwards shows that a
    // failed call leaves both outputs untouched.
    int piece = 99;
    double t = 99.0;
    EXPECT_FALSE(s->GetSplinePointAtDist(s->getLength() + 0.1, 1, 0.0, &piece, &t).valid);
    EXPECT_EQ(piece, 99);
    EXPECT_EQ(t, 99.0);
    const RS_Vector p = s->GetSplinePointAtDist(0.6 * s->getLength(), 1, 0.0, &piece, &t);
    ASSERT_TRUE(p.valid);
    const Piece reached = pieces(*s)[static_cast<std::size_t>(piece - 1)];
    expectNear(pointOn(reached, t), p, 1e-12);
    // The reached position is measured back: the full lengths of the pieces before it plus the
    // part of its own piece up to t have to add up to the requested 0.6 of the length.
    double before = 0.0;
    for (int k = 1; k < piece; ++k) {
        const Piece q = pieces(*s)[static_cast<std::size_t>(k - 1)];
        before += LC_SplinePoints::QuadLength(q.p0, q.p1, q.p2, 0.0, 1.0);
    }
    EXPECT_NEAR(before + LC_SplinePoints::QuadLength(reached.p0, reached.p1, reached.p2, 0.0, t), 0.6 * s->getLength(),
                1e-9);
}

TEST(SplinePoints, StrokePointsFollowTheDrawingVariable)
{
    RS_Graphic drawing;
    // The curve needs the drawing as its parent, since the number of strokes per piece is taken
    // from that drawing's variable each time the points are requested.
    auto* closed = new LC_SplinePoints(&drawing, LC_SplinePointsData(true, false));
    for (const RS_Vector& p : {RS_Vector(0, 0), RS_Vector(4, 0), RS_Vector(1, 3)})
        closed->addPoint(p);
    closed->update();
    drawing.addEntity(closed);
    // Without the variable: eight per piece.
    EXPECT_EQ(closed->getStrokePoints().size(), 24u);
    drawing.addVariable("$SPLINESEGS", 4, 70);
    const std::vector<RS_Vector> four = closed->getStrokePoints();
    ASSERT_EQ(four.size(), 12u);
    const std::vector<Piece> ps = pieces(*closed);
    // Point j of piece k stands at index 4k + j with parameter j / 4, so index 5 is the second
    // piece at 0.25. The end of a piece is left out because the next one starts there.
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t j = 0; j < 4; ++j)
            expectNear(four[4 * k + j], pointOn(ps[k], j / 4.0), 1e-12);
    drawing.addVariable("$SPLINESEGS", 0, 70);
    const std::vector<RS_Vector> starts = closed->getStrokePoints();
    // A count of zero still gives one point per piece, its start, so the result stays a usable
    // polygon and there is no division by zero.
    ASSERT_EQ(starts.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k)
        expectNear(starts[k], ps[k].p0, 0.0);

    // An open curve ends on its last control point.
    auto open = through(kSplineZigzag, false);
    const std::vector<RS_Vector> strokes = open->getStrokePoints();
    EXPECT_EQ(strokes.size(), 5u * 8u + 1u);
    expectNear(strokes.back(), kSplineZigzag.back(), 0.0);
}

TEST(SplinePoints, BordersTangentsAndDirections)
{
    for (const auto& [fit, closed] : {std::make_pair(kSplineZigzag, false), std::make_pair(kSplineLoop, true)}) {
        auto s = through(fit, closed);
        // The limits start inverted, so the first sample replaces both.
        RS_Vector lo(1e300, 1e300);
        RS_Vector hi(-1e300, -1e300);
        for (const RS_Vector& p : sample(*s, 4000)) {
            lo = RS_Vector::minimum(lo, p);
            hi = RS_Vector::maximum(hi, p);
        }
        expectNear(s->getMin(), lo, 1e-6);
        expectNear(s->getMax(), hi, 1e-6);
        // Each piece lies in its parallelogram on the chord.
        for (const Piece& p : pieces(*s)) {
            const LC_Polygon box = LC_SplinePoints::getBoundingRect(p.p0, p.p1, p.p2);
            // Five vertices describe four edges, each running from box[e] to box[e + 1] without
            // wrapping the index.
            ASSERT_EQ(box.size(), 5u);
            for (int i = 0; i <= 50; ++i) {
                const RS_Vector q = pointOn(p, i / 50.0);
                // The side of the first edge with a clear result is remembered and the others are
                // compared with it, so the test works for either winding.
                double sign = 0.0;
                bool inside = true;
                for (int e = 0; e < 4; ++e) {
                    const RS_Vector a = box[e];
                    const RS_Vector b = box[e + 1];
                    const double cross = (b - a).x * (q - a).y - (b - a).y * (q - a).x;
                    // A point on an edge has no reliable sign, and the curve does touch its
                    // parallelogram, for example at its ends. Such points count as inside.
                    if (std::fabs(cross) < 1e-9)
                        continue;
                    if (sign == 0.0)
                        sign = cross;
                    inside = inside && cross * sign > 0.0;
                }
                EXPECT_TRUE(inside);
            }
        }
    }
    const LC_Polygon straight = LC_SplinePoints::getBoundingRect({0, 0}, {1, 0}, {2, 0});
    // Control points in a line enclose no area, so three vertices come back instead of a
    // parallelogram.
    ASSERT_EQ(straight.size(), 3u);

    // Tangent points: the tangent there passes through the given point.
    auto s = through(kSplineZigzag, false);
    const RS_Vector from(0, -4);
    const RS_VectorSolutions touch = s->getTangentPoint(from);
    // Without at least one tangent point, the loop below would pass without checking anything.
    ASSERT_FALSE(touch.empty());
    for (const RS_Vector& p : touch) {
        const RS_Vector dir = s->getTangentDirection(p);
        EXPECT_NEAR(dir.x * (p - from).y - dir.y * (p - from).x, 0.0, 1e-7 * dir.magnitude() * (p - from).magnitude());
    }
    const std::vector<RS_Vector>& c = s->getControlPoints();
    EXPECT_DOUBLE_EQ(s->getDirection1(), c[0].angleTo(c[1]));
    // The second direction looks from the end back into the curve, not onwards along it.
    EXPECT_DOUBLE_EQ(s->getDirection2(), c.back().angleTo(c[c.size() - 2]));
    auto loop = through(kSplineLoop, true);
    const std::vector<RS_Vector>& lc = loop->getControlPoints();
    // A closed curve starts at a joint, which is the midpoint between the last and the first
    // control point, and heads for the first.
    EXPECT_DOUBLE_EQ(loop->getDirection1(), ((lc.back() + lc[0]) * 0.5).angleTo(lc[0]));
    EXPECT_EQ(through({{0, 0}}, false)->getDirection1(), 0.0);
}

TEST(SplinePoints, TransformsMoveTheWholeCurve)
{
    // A pivot away from the origin exposes a transform that ignores its centre.
    const RS_Vector pivot(1, -2);
    struct Case {
        const char* name;
        void (*apply)(LC_SplinePoints&, const RS_Vector&);
        // The point is taken by value because the vector's own transforms change it in place.
        RS_Vector (*map)(RS_Vector, const RS_Vector&);
    };
    const Case cases[] = {
        {"move", [](LC_SplinePoints& s, const RS_Vector&) { s.move(RS_Vector(3, 4)); },
         [](RS_Vector p, const RS_Vector&) { return p + RS_Vector(3, 4); }},
        {"rotate", [](LC_SplinePoints& s, const RS_Vector& c) { s.rotate(c, 0.7); },
         [](RS_Vector p, const RS_Vector& c) { return p.rotate(c, 0.7); }},
        {"scale", [](LC_SplinePoints& s, const RS_Vector& c) { s.scale(c, RS_Vector(2.5, 2.5)); },
         [](RS_Vector p, const RS_Vector& c) { return p.scale(c, RS_Vector(2.5, 2.5)); }},
        {"mirror", [](LC_SplinePoints& s, const RS_Vector& c) { s.mirror(c, c + RS_Vector(1, 2)); },
         [](RS_Vector p, const RS_Vector& c) { return p.mirror(c, c + RS_Vector(1, 2)), p; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves, rotations, mirrors and equal scaling keep the ratios of the chords, so a new
        // solve from the mapped fit points gives the mapped curve. Unequal factors would change
        // those ratios, and this comparison would no longer hold for fit points.
        for (bool cutMode : {false, true}) {
            auto s =
                cutMode ? onControls({{0, 0}, {2, 3}, {5, 2}, {7, 5}, {9, 1}}, false) : through(kSplineZigzag, false);
            std::vector<Piece> before = pieces(*s);
            c.apply(*s, pivot);
            std::vector<Piece> after = pieces(*s);
            ASSERT_EQ(before.size(), after.size());
            for (std::size_t i = 0; i < before.size(); ++i)
                for (double t : {0.0, 0.3, 1.0})
                    expectNear(pointOn(after[i], t), c.map(pointOn(before[i], t), pivot), 1e-9);
        }
    }
    // A general matrix is not applied.
    auto s = through(kSplineZigzag, false);
    const std::vector<RS_Vector> controls = s->getControlPoints();
    s->transform(RS_Matrix());
    EXPECT_EQ(s->getControlPoints().size(), controls.size());
    expectNear(s->getControlPoints()[2], controls[2], 0.0);

    // Reference points drag the fit points within the tolerance, and the curve follows.
    s->moveRef(RS_Vector(3.0005, 3), RS_Vector(0, 1), 0.001);
    EXPECT_NEAR(s->getNearestPointOnEntity(RS_Vector(3, 4)).distanceTo(RS_Vector(3, 4)), 0.0, 1e-9);
    // The grip at (3, 3) is 0.0005 from the grabbed position, within 0.001. It moves by the offset
    // and lands on exactly (3, 4), not on 3.0005.
    expectNear(s->getData().splinePoints[2], {3, 4}, 0.0);
    expectNear(s->getData().splinePoints[1], {1, 2}, 0.0);
}

TEST(SplinePoints, RevertedCurveHasTheSameShape)
{
    auto s = through(kSplineZigzag, false);
    const std::vector<RS_Vector> shape = sample(*s, 400);
    s->revertDirection();
    expectNear(s->getStartpoint(), kSplineZigzag.back(), 0.0);
    expectNear(s->getEndpoint(), kSplineZigzag.front(), 0.0);
    const std::vector<RS_Vector> reverted = sample(*s, 400);
    // The earlier shape is a coarse chain, so the samples are allowed 0.05. The fit points below
    // get the strict tolerance instead.
    for (std::size_t i = 0; i < reverted.size(); i += 37)
        EXPECT_LT(distanceToChain(shape, reverted[i]), 0.05);
    for (const RS_Vector& p : kSplineZigzag)
        EXPECT_LT(s->getDistanceToPoint(p), 1e-9);
}

TEST(SplinePoints, CloneCopiesTheRecordAndKeepsTheUuid)
{
    auto s = through(kSplineLoop, true);
    std::unique_ptr<RS_Entity> copy(s->clone());
    // This has to stop the test on a mismatch, because the cast below does not check the type.
    ASSERT_EQ(copy->rtti(), RS2::EntitySplinePoints);
    auto* c = static_cast<LC_SplinePoints*>(copy.get());
    EXPECT_NE(c->getId(), s->getId());
    EXPECT_EQ(c->getUuid(), s->getUuid());
    EXPECT_EQ(c->getControlPoints().size(), s->getControlPoints().size());
    // Changing the source after the copy shows that the two do not share their list of control
    // points.
    s->getData().controlPoints[0] = RS_Vector(100, 100);
    EXPECT_NE(c->getControlPoints()[0].x, 100.0);
    EXPECT_TRUE(c->isEdge());
    EXPECT_FALSE(c->getCenter().valid);
}

TEST(SplinePoints, RepeatedFitPointsStillSolve)
{
    // Fit points that repeat their neighbour (from a record, a drag or a scale by zero) count once.
    struct Case {
        const char* name;
        std::vector<RS_Vector> fit;
        bool closed;
        // The expected count is the number of distinct neighbours. In a closed curve the last
        // point is also a neighbour of the first, so (0, 0) at both ends counts once.
        std::size_t controls;
    };
    const Case cases[] = {
        {"open repeat", {{0, 0}, {1, 2}, {1, 2}, {3, 3}, {5, 1}}, false, 4},
        {"closed repeat", {{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}}, true, 4},
        {"closed back to the start", {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}, true, 4},
        {"all one point", {{2, 2}, {2, 2}, {2, 2}, {2, 2}}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LC_SplinePointsData d(c.closed, false);
        d.splinePoints = c.fit;
        LC_SplinePoints s(nullptr, d);
        s.update();
        ASSERT_EQ(s.getNumberOfControlPoints(), c.controls);
        // A repeated point has a chord of length zero, and a parameter computed from it could
        // become 0 / 0. The finite check catches such a value spreading through the solve.
        for (const RS_Vector& p : s.getControlPoints())
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        if (c.controls > 1) {
            for (const RS_Vector& p : c.fit)
                EXPECT_LT(s.getDistanceToPoint(p), 1e-9);
        }
    }
    auto s = through(kSplineZigzag, false);
    // Scaling by zero puts every fit point on the centre (1, 1), so the curve is solved again from
    // seven equal points and keeps one control point.
    s->scale(RS_Vector(1, 1), RS_Vector(0, 0));
    ASSERT_EQ(s->getNumberOfControlPoints(), 1u);
    expectNear(s->getControlPoints()[0], {1, 1}, 0.0);
}

} // namespace splinetest
