// Spline entity: the shown chain against an independent de Boor evaluation, knots, ends and edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "rs_line.h"
#include "rs_spline.h"

namespace {

// Textbook de Boor: the point of the B-spline of degree p with knots u at parameter t, with t in [u[k], u[k+1]).
RS_Vector splineDeBoor(const std::vector<RS_Vector>& c, const std::vector<double>& u, int p, double t)
{
    int k = p;
    while (k + 1 < static_cast<int>(c.size()) && t >= u[k + 1]) {
        ++k;
    }
    std::vector<RS_Vector> d;
    for (int j = 0; j <= p; ++j) {
        d.push_back(c[j + k - p]);
    }
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const double den = u[j + 1 + k - r] - u[j + k - p];
            const double alpha = den == 0.0 ? 0.0 : (t - u[j + k - p]) / den;
            d[j] = d[j - 1] * (1.0 - alpha) + d[j] * alpha;
        }
    }
    return d[p];
}

// The curve points the entity shows: the start of the first line and the end of every line.
std::vector<RS_Vector> splineShownPoints(RS_Spline& s)
{
    std::vector<RS_Vector> points;
    for (RS_Entity* e : s) {
        if (points.empty()) {
            points.push_back(e->getStartpoint());
        }
        points.push_back(e->getEndpoint());
    }
    return points;
}

RS_Spline* splineMade(int degree, bool closed, std::vector<RS_Vector> points, std::vector<double> knots = {})
{
    RS_SplineData d(degree, closed);
    d.controlPoints = std::move(points);
    d.knots = std::move(knots);
    auto* s = new RS_Spline(nullptr, d);
    s->update();
    return s;
}

double splineSegmentDistance(const RS_Vector& p, const RS_Vector& a, const RS_Vector& b)
{
    const RS_Vector d = b - a;
    const double length = d.squared();
    const double t = length > 0.0 ? std::clamp((p - a).dotP(d) / length, 0.0, 1.0) : 0.0;
    return p.distanceTo(a + d * t);
}

double splineChainDistance(const RS_Vector& p, const std::vector<RS_Vector>& chain)
{
    double nearest = RS_Entity::NoDistance;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        nearest = std::min(nearest, splineSegmentDistance(p, chain[i], chain[i + 1]));
    }
    return nearest;
}

// The shown chain follows the textbook curve over [t0, t1]: it starts and ends where the curve does, each of its
// points lies on the curve, and the curve stays within the chord tolerance of it.
void splineExpectFollows(const std::vector<RS_Vector>& shown, const std::vector<RS_Vector>& control,
                         const std::vector<double>& knots, int degree, double t0, double t1)
{
    constexpr int Samples = 4000;
    std::vector<RS_Vector> curve;
    for (int i = 0; i <= Samples; ++i) {
        curve.push_back(splineDeBoor(control, knots, degree, std::min(t0 + (t1 - t0) * i / Samples, t1 - 1e-12)));
    }
    ASSERT_GE(shown.size(), 2u);
    EXPECT_LT(shown.front().distanceTo(curve.front()), 1e-9);
    EXPECT_LT(shown.back().distanceTo(curve.back()), 1e-9);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_LT(splineChainDistance(shown[i], curve), 1e-5) << "point " << i;
    }
    double worst = 0.0;
    for (const RS_Vector& p : curve) {
        worst = std::max(worst, splineChainDistance(p, shown));
    }
    EXPECT_LE(worst, RS_Spline::ChordTolerance + 1e-9);
}

} // namespace

TEST(Spline, OpenCubicMatchesDeBoorAndEndsOnTheEndPoints)
{
    const std::vector<RS_Vector> control = {{0, 0}, {1, 3}, {4, 3}, {5, 0}};
    std::unique_ptr<RS_Spline> s(splineMade(3, false, control));
    const std::vector<RS_Vector> shown = splineShownPoints(*s);
    splineExpectFollows(shown, control, {0, 0, 0, 0, 1, 1, 1, 1}, 3, 0.0, 1.0);
    EXPECT_EQ(shown, s->curvePoints());
    EXPECT_EQ(s->getStartpoint(), RS_Vector(0, 0));
    EXPECT_NEAR(s->getEndpoint().x, 5.0, 1e-12);
    EXPECT_NEAR(s->getEndpoint().y, 0.0, 1e-12);
    // Lines carry no pen of their own: they take the spline's.
    EXPECT_FALSE(s->entityAt(0)->getPen(false).isValid());
    EXPECT_EQ(s->entityAt(0)->getParent(), s.get());
    // The top of the arch: 2.25 at its middle.
    EXPECT_NEAR(s->getMax().y, 2.25, RS_Spline::ChordTolerance);
    EXPECT_EQ(s->getLength(), -1.0);
}

TEST(Spline, KnotListsDegreesAndControlPolygons)
{
    // Degree 1 is the control polygon itself: straight pieces need no more points.
    const std::vector<RS_Vector> polygon = {{0, 0}, {10, 0}, {10, 10}};
    std::unique_ptr<RS_Spline> linear(splineMade(1, false, polygon));
    EXPECT_EQ(splineShownPoints(*linear), polygon);

    // A knot list of the right length is used as given; a list of any other length is ignored.
    const std::vector<RS_Vector> control = {{0, 0}, {2, 4}, {4, -2}, {6, 3}, {8, 0}};
    const std::vector<double> uneven = {0, 0, 0, 0.2, 0.9, 1, 1, 1};
    std::unique_ptr<RS_Spline> given(splineMade(2, false, control, uneven));
    splineExpectFollows(splineShownPoints(*given), control, uneven, 2, 0.0, 1.0);
    std::unique_ptr<RS_Spline> ignored(splineMade(2, false, control, {0, 1, 2}));
    splineExpectFollows(splineShownPoints(*ignored), control, {0, 0, 0, 1, 2, 3, 3, 3}, 2, 0.0, 3.0);
    // Reversed, the curve runs back over itself, its uneven knots with it.
    std::unique_ptr<RS_Entity> back(given->clone());
    back->revertDirection();
    back->update();
    std::vector<double> mirrored;
    for (auto k = uneven.rbegin(); k != uneven.rend(); ++k) {
        mirrored.push_back(1.0 - *k);
    }
    splineExpectFollows(splineShownPoints(*static_cast<RS_Spline*>(back.get())),
                        std::vector<RS_Vector>(control.rbegin(), control.rend()), mirrored, 2, 0.0, 1.0);
    EXPECT_LT(back->getStartpoint().distanceTo(given->getEndpoint()), 1e-9);
    EXPECT_LT(static_cast<RS_Spline*>(back.get())->curve().pointAt(0.9).distanceTo(given->curve().pointAt(0.1)), 1e-9);
    // So is a list of the right length that runs backwards.
    std::unique_ptr<RS_Spline> backwards(splineMade(2, false, control, {1, 1, 1, 0.9, 0.2, 0, 0, 0}));
    splineExpectFollows(splineShownPoints(*backwards), control, {0, 0, 0, 1, 2, 3, 3, 3}, 2, 0.0, 3.0);

    // Degree out of range or not below the number of control points: no lines, no ends to read.
    std::unique_ptr<RS_Spline> tooFew(splineMade(3, false, {{0, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(tooFew->count(), 0u);
    EXPECT_FALSE(tooFew->getStartpoint().valid);
    EXPECT_FALSE(tooFew->getEndpoint().valid);
    double d = 0;
    EXPECT_FALSE(tooFew->getNearestEndpoint(RS_Vector(0, 0), &d).valid);
    tooFew->setDegree(4);
    EXPECT_EQ(tooFew->getDegree(), 3u);
    tooFew->setDegree(2);
    tooFew->update();
    splineExpectFollows(splineShownPoints(*tooFew), {{0, 0}, {1, 1}, {2, 0}}, {0, 0, 0, 1, 1, 1}, 2, 0.0, 1.0);
    tooFew->setUndoState(true);
    tooFew->update();
    EXPECT_EQ(tooFew->count(), 0u);
}

TEST(Spline, ClosedQuadraticRepeatsItsFirstPoints)
{
    const std::vector<RS_Vector> control = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::unique_ptr<RS_Spline> s(splineMade(2, true, control));
    const std::vector<RS_Vector> shown = splineShownPoints(*s);
    std::vector<RS_Vector> evaluated = control;
    evaluated.push_back(control[0]);
    evaluated.push_back(control[1]);
    splineExpectFollows(shown, evaluated, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 2, 2.0, 6.0);
    // It returns to where it started.
    EXPECT_NEAR(shown.front().distanceTo(shown.back()), 0.0, 1e-9);
    EXPECT_FALSE(s->getStartpoint().valid);
    EXPECT_FALSE(s->getEndpoint().valid);
    double d = 0;
    EXPECT_FALSE(s->getNearestEndpoint(RS_Vector(0, 0), &d).valid);
    EXPECT_EQ(d, RS_Entity::NoDistance);
}

TEST(Spline, EndsRefPointsAndEdits)
{
    std::unique_ptr<RS_Spline> s(splineMade(1, false, {{0, 0}, {2, 0}, {4, 0}}));
    double d = 0;
    // Equally far from both ends: the end point.
    EXPECT_EQ(s->getNearestEndpoint(RS_Vector(2, 1), &d), RS_Vector(4, 0));
    EXPECT_EQ(s->getNearestEndpoint(RS_Vector(1, 0), &d), RS_Vector(0, 0));
    EXPECT_DOUBLE_EQ(d, 1.0);
    EXPECT_FALSE(s->getNearestCenter(RS_Vector(0, 0), &d).valid);
    EXPECT_EQ(d, RS_Entity::NoDistance);
    EXPECT_EQ(s->getRefPoints().size(), 3u);
    EXPECT_EQ(s->getNearestRef(RS_Vector(2.2, 0.1)), RS_Vector(2, 0));

    s->move(RS_Vector(1, 1));
    EXPECT_EQ(s->getControlPoints()[0], RS_Vector(1, 1));
    EXPECT_EQ(s->getStartpoint(), RS_Vector(1, 1));
    s->moveRef(RS_Vector(5, 1), RS_Vector(0, 3), 0.5);
    EXPECT_EQ(s->getControlPoints()[2], RS_Vector(5, 4));
    EXPECT_EQ(s->getEndpoint(), RS_Vector(5, 4));
    s->scale(RS_Vector(0, 0), RS_Vector(2, 2));
    EXPECT_EQ(s->getEndpoint(), RS_Vector(10, 8));
    s->mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    EXPECT_EQ(s->getEndpoint(), RS_Vector(-10, 8));
    s->revertDirection();
    EXPECT_EQ(s->getControlPoints().front(), RS_Vector(-10, 8));
    s->removeLastControlPoint();
    EXPECT_EQ(s->getNumberOfControlPoints(), 2u);
    s->setClosed(true);
    EXPECT_TRUE(s->isClosed());
    // 2 control points and the first repeated: out and back.
    EXPECT_EQ(s->count(), 2u);

    std::unique_ptr<RS_Entity> copy(s->clone());
    auto* cs = static_cast<RS_Spline*>(copy.get());
    EXPECT_EQ(cs->count(), s->count());
    EXPECT_NE(cs->entityAt(0), s->entityAt(0));
    EXPECT_EQ(cs->getControlPoints(), s->getControlPoints());
}
