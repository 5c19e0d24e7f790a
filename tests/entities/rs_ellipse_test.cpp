// Ellipse entity: measures, transforms, snapping queries, bounding boxes and painting.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainterPath>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "ellipse_image_test_painter.h"
#include "ellipse_test_data.h"
#include "lc_quadratic.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_toolpathconfig.h"

namespace {

// Arc length by brute force along the points of the arc.
double ellipseSampledLength(const RS_Ellipse& e, int n = 200000)
{
    double a1 = e.getAngle1();
    const double span = e.isEllipticArc() ? e.getAngleLength() : RS_Const::TwoPi;
    const double dir = e.isReversed() ? -1.0 : 1.0;
    if (!e.isEllipticArc())
        a1 = 0.0;
    double len = 0.0;
    RS_Vector prev = e.getEllipsePoint(a1);
    for (int i = 1; i <= n; ++i) {
        const RS_Vector p = e.getEllipsePoint(a1 + dir * span * i / n);
        len += p.distanceTo(prev);
        prev = p;
    }
    return len;
}

// Points of the arc (the whole ellipse for a whole one).
std::vector<RS_Vector> ellipseArcPoints(const RS_Ellipse& e, int n)
{
    std::vector<RS_Vector> pts;
    const double a1 = e.isEllipticArc() ? e.getAngle1() : 0.0;
    const double span = e.isEllipticArc() ? e.getAngleLength() : RS_Const::TwoPi;
    const double dir = e.isReversed() ? -1.0 : 1.0;
    for (int i = 0; i <= n; ++i)
        pts.push_back(e.getEllipsePoint(a1 + dir * span * i / n));
    return pts;
}

void expectEllipseNear(const RS_Vector& a, const RS_Vector& b, double tol = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

} // namespace

TEST(RsEllipse, DxfCircleMeasuresAsCircle)
{
    RS_Ellipse circle(nullptr, ellipseData({1, 2}, {0, 5}, 1.0, 0.0, RS_Const::TwoPi));
    EXPECT_EQ(circle.rtti(), RS2::EntityEllipse);
    EXPECT_TRUE(circle.isEllipticArc());
    EXPECT_NEAR(circle.getLength(), 10.0 * RS_Const::Pi, 1e-9);
    expectEllipseNear(circle.getStartpoint(), {1, 7});
    EXPECT_NEAR(circle.getAngleLength(), RS_Const::TwoPi, 1e-12);
    expectEllipseNear(circle.getMin(), {-4, -3});
    expectEllipseNear(circle.getMax(), {6, 7});
}

TEST(RsEllipse, LengthMatchesSampledArc)
{
    struct Case {
        RS_Vector majorP;
        double ratio, a1, a2;
        bool reversed;
    };
    const Case cases[] = {
        {{3, 0}, 0.5, 0.0, 0.0, false},        // whole ellipse: the perimeter
        {{3, 4}, 0.3, 0.2, 1.3, false},        // within the first half turn
        {{3, 4}, 0.3, 2.5, 4.0, false},        // across π
        {{3, 4}, 0.3, 5.0, 0.7, false},        // across 0
        {{3, 4}, 0.3, 5.0, 0.7, true},         // the complementary arc, clockwise
        {{-2, 1}, 0.9, 1.0, 1.0 + 6.0, false}, // nearly a full turn
        {{0, 2}, 1.7, 0.4, 2.9, false},        // ratio above 1: measured on the switched copy
        {{1, 0}, 1e-3, 0.1, 3.0, false},       // very flat
    };
    for (const Case& c : cases) {
        RS_Ellipse e(nullptr, ellipseData({0.5, -1}, c.majorP, c.ratio, c.a1, c.a2, c.reversed));
        const double expected = ellipseSampledLength(e);
        EXPECT_NEAR(e.getLength(), expected, 1e-6 * expected) << c.a1 << " " << c.a2 << " " << c.reversed;
    }
    // The perimeter of a whole ellipse with both angles 0.
    RS_Ellipse whole(nullptr, ellipseData({0, 0}, {3, 0}, 0.5));
    EXPECT_FALSE(whole.isEllipticArc());
    EXPECT_FALSE(whole.getStartpoint().valid);
    EXPECT_NEAR(whole.getEllipseLength(0.0, 0.0), ellipseSampledLength(whole), 1e-6);
}

TEST(RsEllipse, ScaleCircleUnequally)
{
    RS_Ellipse circle(nullptr, ellipseData({0, 0}, {0, 1}, 1.0, 0.0, RS_Const::TwoPi));
    circle.scale(RS_Vector(0, 0), RS_Vector(2, 1));
    EXPECT_NEAR(std::fabs(circle.getMajorP().x), 2.0, 1e-12);
    EXPECT_NEAR(circle.getMajorP().y, 0.0, 1e-12);
    EXPECT_NEAR(circle.getRatio(), 0.5, 1e-12);
    EXPECT_NEAR(circle.getLength(), ellipseSampledLength(circle), 1e-6);

    const struct {
        RS_Vector factor;
        bool toggles;
    } flips[] = {{{-1, 1}, true}, {{1, -1}, true}, {{-1, -1}, false}, {{2, 3}, false}};
    for (const auto& f : flips) {
        RS_Ellipse e(nullptr, ellipseData({0, 0}, {2, 1}, 0.5, 0.3, 2.0));
        e.scale(RS_Vector(1, 1), f.factor);
        EXPECT_EQ(e.isReversed(), f.toggles) << f.factor.x << "," << f.factor.y;
    }
}

TEST(RsEllipse, ScaleAndMirrorMapEveryPointOfTheArc)
{
    const RS_EllipseData d = ellipseData({1, 2}, {3, 1.5}, 0.4, 0.7, 4.1, false);
    const RS_Vector centre(-2, 0.5);
    const RS_Vector factors[] = {{2, 1}, {-1.5, 0.5}, {0.3, -2}, {-1, -1}};
    for (const RS_Vector& f : factors) {
        RS_Ellipse e(nullptr, d);
        const std::vector<RS_Vector> before = ellipseArcPoints(e, 16);
        e.scale(centre, f);
        const std::vector<RS_Vector> after = ellipseArcPoints(e, 16);
        for (std::size_t i = 0; i < before.size(); ++i) {
            RS_Vector p = before[i];
            p.scale(centre, f);
            EXPECT_TRUE(liesOnEllipse(e, p)) << f.x << "," << f.y;
            // The images of the end points are the new ends, in the same order along the arc.
            if (i == 0 || i + 1 == before.size())
                expectEllipseNear(after[i], p);
        }
        EXPECT_LE(e.getRatio(), 1.0 + 1e-12);
    }
    RS_Ellipse e(nullptr, d);
    const std::vector<RS_Vector> before = ellipseArcPoints(e, 16);
    const RS_Vector ax1(0, 1), ax2(2, 4);
    e.mirror(ax1, ax2);
    const std::vector<RS_Vector> after = ellipseArcPoints(e, 16);
    EXPECT_TRUE(e.isReversed());
    EXPECT_NEAR(e.getRatio(), 0.4, 1e-15);
    for (std::size_t i = 0; i < before.size(); ++i) {
        RS_Vector p = before[i];
        p.mirror(ax1, ax2);
        expectEllipseNear(after[i], p);
    }
}

TEST(RsEllipse, WholeEllipseBecomesFullTurnArcAfterEditing)
{
    RS_Ellipse scaled(nullptr, ellipseData({0, 0}, {2, 0}, 0.5));
    const double perimeter = scaled.getLength();
    scaled.scale(RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_TRUE(scaled.isEllipticArc());
    EXPECT_NEAR(std::fabs(scaled.getAngle2() - scaled.getAngle1()), RS_Const::TwoPi, 1e-12);
    EXPECT_NEAR(scaled.getLength(), perimeter, 1e-9);

    RS_Ellipse mirrored(nullptr, ellipseData({0, 0}, {2, 0}, 0.5));
    mirrored.mirror(RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_TRUE(mirrored.isReversed());
    EXPECT_NEAR(std::fabs(mirrored.getAngle2() - mirrored.getAngle1()), RS_Const::TwoPi, 1e-12);
    EXPECT_NEAR(mirrored.getLength(), perimeter, 1e-9);
    expectEllipseNear(mirrored.getMin(), {-1, -2}, 1e-9);
}

TEST(RsEllipse, AngleLengthOfCoincidingAnglesIsFullTurn)
{
    RS_Ellipse e(nullptr, ellipseData({0, 0}, {2, 0}, 0.5, 1.0, 1.0));
    EXPECT_NEAR(e.getAngleLength(), RS_Const::TwoPi, 1e-15);
    RS_Ellipse r(nullptr, ellipseData({0, 0}, {2, 0}, 0.5, 1.0, 0.5, true));
    EXPECT_NEAR(r.getAngleLength(), 0.5, 1e-15);
}

TEST(RsEllipse, BordersHoldTheSampledArc)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> angle(0.0, RS_Const::TwoPi);
    for (int i = 0; i < 40; ++i) {
        const double rot = angle(rng);
        RS_Ellipse e(nullptr,
                     ellipseData({1, -1}, RS_Vector(3 * std::cos(rot), 3 * std::sin(rot)), 0.35, angle(rng), angle(rng),
                                 i % 2 == 1));
        RS_Vector lo(1e9, 1e9), hi(-1e9, -1e9);
        for (const RS_Vector& p : ellipseArcPoints(e, 20000)) {
            lo = RS_Vector::minimum(lo, p);
            hi = RS_Vector::maximum(hi, p);
        }
        expectEllipseNear(e.getMin(), lo, 1e-6);
        expectEllipseNear(e.getMax(), hi, 1e-6);
    }
}

TEST(RsEllipse, AreaLineIntegralIsIntegralOfXdy)
{
    const RS_EllipseData cases[] = {
        ellipseData({2, 1}, {3, 1}, 0.5),
        ellipseData({2, 1}, {3, 1}, 0.5, 0.4, 2.2),
        ellipseData({2, 1}, {3, 1}, 0.5, 0.4, 2.2, true),
        ellipseData({-1, 3}, {0, 2}, 0.8, 5.0, 1.0),
    };
    for (const RS_EllipseData& d : cases) {
        RS_Ellipse e(nullptr, d);
        // Counter-clockwise from the counter-clockwise start.
        const double start = e.isEllipticArc() ? (d.reversed ? d.angle2 : d.angle1) : 0.0;
        const double span = e.isEllipticArc() ? e.getAngleLength() : RS_Const::TwoPi;
        const int n = 100000;
        double sum = 0.0;
        for (int i = 0; i < n; ++i) {
            const RS_Vector p = e.getEllipsePoint(start + span * i / n);
            const RS_Vector q = e.getEllipsePoint(start + span * (i + 1) / n);
            sum += 0.5 * (p.x + q.x) * (q.y - p.y);
        }
        EXPECT_NEAR(e.areaLineIntegral(), sum, 1e-6);
    }
}

TEST(RsEllipse, MoveRefKeepsTheStatedRadius)
{
    const RS_EllipseData d = ellipseData({0, 0}, {4, 0}, 0.5, 0.0, 0.0);
    {
        RS_Ellipse e(nullptr, d);
        e.moveRef(RS_Vector(0, 0), RS_Vector(1, 2), 0.0);
        expectEllipseNear(e.getCenter(), {1, 2});
        expectEllipseNear(e.getMajorP(), {4, 0});
    }
    {
        RS_Ellipse e(nullptr, d);
        e.moveRef(RS_Vector(4, 0), RS_Vector(2, 0), 0.0);
        EXPECT_NEAR(e.getMajorRadius(), 6.0, 1e-12);
        EXPECT_NEAR(e.getMinorRadius(), 2.0, 1e-12);
    }
    {
        RS_Ellipse e(nullptr, d);
        const RS_Vector focus = e.getFoci().get(0);
        e.moveRef(focus, RS_Vector(0.5, 0), 0.0);
        EXPECT_NEAR(e.getMajorRadius(), 4.0, 1e-12);
        EXPECT_NEAR(e.getFoci().get(0).x, focus.x + 0.5, 1e-9);
        // Foci at the ends of the major axis are refused.
        RS_Ellipse f(nullptr, d);
        f.moveRef(f.getFoci().get(0), RS_Vector(3, 0), 0.0);
        expectEllipseNear(f.getMajorP(), {4, 0});
        EXPECT_NEAR(f.getRatio(), 0.5, 1e-15);
    }
    {
        RS_Ellipse e(nullptr, d);
        e.moveRef(RS_Vector(0, 2), RS_Vector(0, 4), 0.0); // the minor point beyond the major radius
        EXPECT_LE(e.getRatio(), 1.0);
        EXPECT_NEAR(e.getMajorRadius(), 6.0, 1e-12);
        EXPECT_NEAR(e.getMinorRadius(), 4.0, 1e-12);
    }
}

TEST(RsEllipse, SwitchMajorMinorKeepsTheArc)
{
    RS_Ellipse e(nullptr, ellipseData({1, 1}, {1, 2}, 1.6, 0.5, 2.5));
    const RS_Vector s = e.getStartpoint(), t = e.getEndpoint();
    const double len = ellipseSampledLength(e);
    ASSERT_TRUE(e.switchMajorMinor());
    EXPECT_NEAR(e.getRatio(), 1.0 / 1.6, 1e-15);
    expectEllipseNear(e.getStartpoint(), s);
    expectEllipseNear(e.getEndpoint(), t);
    EXPECT_NEAR(ellipseSampledLength(e), len, 1e-6);
    RS_Ellipse flat(nullptr, ellipseData({0, 0}, {1, 0}, 0.0));
    EXPECT_FALSE(flat.switchMajorMinor());
}

TEST(RsEllipse, QuadraticAndTangents)
{
    RS_Ellipse e(nullptr, ellipseData({1, 2}, {3, 1}, 0.5));
    const std::vector<double> k = e.getQuadratic().getCoefficients();
    ASSERT_EQ(k.size(), 6u);
    for (const RS_Vector& p : ellipseArcPoints(e, 12)) {
        const double v = k[0] * p.x * p.x + k[1] * p.x * p.y + k[2] * p.y * p.y + k[3] * p.x + k[4] * p.y + k[5];
        EXPECT_NEAR(v, 0.0, 1e-9);
    }
    const RS_Vector from(8, -3);
    const RS_VectorSolutions tangents = e.getTangentPoint(from);
    ASSERT_EQ(tangents.size(), 2u);
    for (const RS_Vector& t : tangents) {
        EXPECT_TRUE(liesOnEllipse(e, t));
        const RS_Vector dir = e.getTangentDirection(t);
        EXPECT_NEAR(RS_Vector::crossP(dir, from - t).z, 0.0, 1e-9 * dir.magnitude() * (from - t).magnitude());
    }
    EXPECT_TRUE(e.getTangentPoint(RS_Vector(1, 2)).empty());
}

TEST(RsEllipse, NearestPointMatchesBruteForce)
{
    RS_Ellipse e(nullptr, ellipseData({1, -2}, {2.4, 1.8}, 0.4));
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> coord(-5.0, 5.0);
    std::vector<RS_Vector> probes;
    for (int i = 0; i < 40; ++i)
        probes.emplace_back(coord(rng), coord(rng));
    // On the major axis inside the evolute the nearest points lie off the axis.
    probes.push_back(e.getCenter() + e.getMajorP() * 0.2);
    probes.push_back(e.getCenter());
    const std::vector<RS_Vector> samples = ellipseArcPoints(e, 200000);
    for (const RS_Vector& p : probes) {
        double best = 1e9;
        for (const RS_Vector& s : samples)
            best = std::min(best, s.distanceTo(p));
        double dist = -1.0;
        const RS_Vector r = e.getNearestPointOnEntity(p, false, &dist);
        EXPECT_NEAR(dist, best, 1e-6) << p.x << "," << p.y;
        EXPECT_NEAR(r.distanceTo(p), dist, 1e-9);
    }
    // A circle probed on its local y axis answers the nearer end of that axis.
    RS_Ellipse circle(nullptr, ellipseData({0, 0}, {2, 0}, 1.0));
    double d = 0.0;
    expectEllipseNear(circle.getNearestPointOnEntity(RS_Vector(0, -0.5), false, &d), {0, -2});
    EXPECT_NEAR(d, 1.5, 1e-12);
}

TEST(RsEllipse, NearestPointOutsideTheArcIsTheNearerEnd)
{
    RS_Ellipse arc(nullptr, ellipseData({0, 0}, {2, 0}, 0.5, 0.0, RS_Const::HalfPi));
    double d = 0.0;
    expectEllipseNear(arc.getNearestPointOnEntity(RS_Vector(1, -3), true, &d), {2, 0});
    EXPECT_NEAR(d, std::hypot(1, 3), 1e-12);
    const RS_Vector free = arc.getNearestPointOnEntity(RS_Vector(1, -3), false, &d);
    EXPECT_LT(free.y, 0.0);
    // Equal distances give the start point.
    expectEllipseNear(arc.getNearestEndpoint(RS_Vector(5, 5)),
                      arc.getStartpoint().distanceTo({5, 5}) <= arc.getEndpoint().distanceTo({5, 5})
                          ? arc.getStartpoint()
                          : arc.getEndpoint());
    RS_Ellipse circle(nullptr, ellipseData({0, 0}, {1, 0}, 1.0, 0.0, RS_Const::Pi));
    expectEllipseNear(circle.getNearestEndpoint(RS_Vector(0, 3)), {1, 0});
}

TEST(RsEllipse, DivisionQuadrantAndOnEntity)
{
    RS_Ellipse arc(nullptr, ellipseData({0, 0}, {2, 0}, 0.5, 0.0, RS_Const::HalfPi));
    // The middle by polar angle: the point in direction 45°.
    const RS_Vector m = arc.getNearestMiddle(RS_Vector(2, 2), nullptr, 1);
    EXPECT_NEAR(m.angle(), RS_Const::Pi / 4, 1e-12);
    EXPECT_TRUE(liesOnEllipse(arc, m));
    expectEllipseNear(arc.getNearestQuadrantpoint(RS_Vector(-3, 0.1)), {-2, 0});
    EXPECT_TRUE(arc.isPointOnEntity(arc.getEllipsePoint(0.3), 1e-9));
    EXPECT_FALSE(arc.isPointOnEntity(arc.getEllipsePoint(3.0), 1e-9));
    EXPECT_TRUE(arc.isPointOnEntity(RS_Vector(1.005 * 2 * std::cos(0.3), 1.005 * std::sin(0.3)), 0.011));
    RS_Ellipse whole(nullptr, ellipseData({0, 0}, {2, 0}, 0.5));
    double d = 0.0;
    EXPECT_FALSE(whole.getNearestMiddle(RS_Vector(1, 1), &d).valid);
    EXPECT_EQ(d, 1e10);
}

TEST(RsEllipse, PointAtDistanceAlongTheArc)
{
    RS_Ellipse arc(nullptr, ellipseData({0, 0}, {3, 0}, 0.5, 0.2, 2.5));
    const double len = arc.getLength();
    // Near the start a negative distance leads into the arc.
    const RS_Vector p = arc.getNearestDist(-1.0, arc.getStartpoint());
    ASSERT_TRUE(p.valid);
    EXPECT_TRUE(liesOnEllipse(arc, p));
    EXPECT_NEAR(arc.getEllipseLength(arc.getAngle1(), arc.getEllipseAngle(p)), 1.0, 1e-9);
    // Near the end a negative distance also leads into the arc.
    const RS_Vector q = arc.getNearestDist(-1.0, arc.getEndpoint());
    ASSERT_TRUE(q.valid);
    EXPECT_NEAR(arc.getEllipseLength(arc.getAngle1(), arc.getEllipseAngle(q)), len - 1.0, 1e-9);
    EXPECT_FALSE(arc.getNearestDist(len + 1.0, arc.getStartpoint()).valid);
    expectEllipseNear(arc.getNearestDist(len, RS_Vector(3, 0)), arc.getStartpoint());

    // A needle-thin half ellipse leaves the root finder without a root: no point, the distance output untouched,
    // and nothing thrown to the snapping that asked.
    RS_Ellipse needle(nullptr, ellipseData({0, 0}, {1e9, 0}, 1e-9, 0.0, RS_Const::Pi));
    double d = 42.0;
    RS_Vector found;
    EXPECT_NO_THROW(found = needle.getNearestDist(1.9e9, RS_Vector(1e9, 1), &d));
    EXPECT_FALSE(found.valid);
    EXPECT_EQ(d, 42.0);
}

TEST(RsEllipse, OrthogonalTangentAndTrim)
{
    RS_Ellipse e(nullptr, ellipseData({0, 0}, {2, 0}, 0.5));
    const RS_Line vertical(RS_Vector(0, 0), RS_Vector(0, 1));
    expectEllipseNear(e.getNearestOrthTan(RS_Vector(0, 5), vertical, false), {0, 1});
    EXPECT_FALSE(e.getNearestOrthTan(RS_Vector(0, 5), RS_Line(RS_Vector(1, 1), RS_Vector(1, 1)), false).valid);

    RS_Ellipse arc(nullptr, ellipseData({0, 0}, {2, 0}, 0.5, 0.0, RS_Const::Pi));
    EXPECT_EQ(arc.getTrimPoint(arc.getEllipsePoint(0.3), RS_Vector(false)), 0);
    EXPECT_EQ(arc.getTrimPoint(arc.getEllipsePoint(2.9), RS_Vector(false)), 1);
    const RS_Vector only = arc.getEllipsePoint(1.0);
    expectEllipseNear(arc.prepareTrim(arc.getEllipsePoint(0.5), RS_VectorSolutions({only})), only);
    EXPECT_EQ(arc.getAngle1(), 0.0);
    EXPECT_FALSE(arc.prepareTrim(RS_Vector(0, 0), RS_VectorSolutions()).valid);
}

TEST(RsEllipse, TransformLeavesEllipseAndDrawPathIsItsSweep)
{
    RS_Ellipse arc(nullptr, ellipseData({10, 10}, {4, 0}, 0.5, 0.0, RS_Const::HalfPi));
    arc.transform(RS_Matrix(2, 0, 0, 2, 5, 5));
    expectEllipseNear(arc.getCenter(), {10, 10});
    expectEllipseNear(arc.getMajorP(), {4, 0});

    // The quarter from (14, 10) to (10, 12), open, as the job cuts it: not the whole ellipse.
    EllipseImageTestView view(100, 100);
    QPainterPath path;
    double pattern = 0.0;
    arc.createDrawPath(path, &view, pattern);
    const QRectF box = path.boundingRect();
    EXPECT_NEAR(box.left(), 10.0, 1e-6);
    EXPECT_NEAR(box.right(), 14.0, 1e-6);
    EXPECT_NEAR(box.top(), 100 - 12.0, 1e-6);
    EXPECT_NEAR(box.bottom(), 100 - 10.0, 1e-6);
    EXPECT_EQ(path.elementAt(0).x, 14.0);
    EXPECT_NEAR(path.elementAt(path.elementCount() - 1).x, 10.0, 1e-9);
    EXPECT_NEAR(path.elementAt(path.elementCount() - 1).y, 100 - 12.0, 1e-9);
}

namespace {
// Whether any pixel within radius of p (screen point) is darker than the white canvas.
bool ellipseInkNear(const QImage& canvas, const RS_Vector& p, int radius)
{
    for (int y = static_cast<int>(std::lround(p.y)) - radius; y <= static_cast<int>(std::lround(p.y)) + radius; ++y) {
        for (int x = static_cast<int>(std::lround(p.x)) - radius; x <= static_cast<int>(std::lround(p.x)) + radius;
             ++x) {
            if (canvas.rect().contains(x, y) && canvas.pixelColor(x, y).lightness() < 200)
                return true;
        }
    }
    return false;
}
} // namespace

TEST(RsEllipse, DrawsWhatTheViewShowsOfItsSweep)
{
    EllipseImageTestView view(400, 300);
    view.setFactor(10.0);
    view.setOffsetX(20);
    view.setOffsetY(20);
    QImage canvas(400, 300, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    EllipseImageTestPainter painter(canvas);
    double pattern = 0.0;

    // Inside the window: the whole ellipse.
    RS_Ellipse inside(nullptr, ellipseData({15, 12}, {8, 4}, 0.4, 0.0, RS_Const::TwoPi));
    inside.draw(&painter, &view, pattern);

    // Crossing the left edge: what lies inside is drawn.
    RS_Ellipse crossing(nullptr, ellipseData({0, 10}, {0, 8}, 0.6));
    crossing.draw(&painter, &view, pattern);

    // A reversed arc with an outline preview: the preview goes to the painter's polyline, the arc to its path.
    RS_ToolpathConfig contour;
    RS_Ellipse arc(nullptr, ellipseData({25, 20}, {5, 0}, 0.5, 0.5, 4.0, true));
    arc.setToolpathConfig(&contour);
    arc.draw(&painter, &view, pattern);
    EXPECT_EQ(painter.polylines, 1);

    // Wholly outside: nothing, not even a preview.
    RS_Ellipse outside(nullptr, ellipseData({-100, 10}, {3, 0}, 0.5));
    outside.setToolpathConfig(&contour);
    outside.draw(&painter, &view, pattern);
    EXPECT_EQ(painter.polylines, 1);

    painter.qp.end();
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    ASSERT_TRUE(canvas.save(QString(TK_TEST_OUTPUT_DIR) + "/ellipse_draw.png"));
    // The whole ellipse reaches the end of its major axis: (15 + 8, 12 + 4) in drawing units.
    EXPECT_TRUE(ellipseInkNear(canvas, view.toGui(RS_Vector(23, 16)), 1));
    // The crossing one shows its right half, up to the edge.
    EXPECT_TRUE(ellipseInkNear(canvas, view.toGui(crossing.getEllipsePoint(0.0)), 1));
    const double nearEdge = 8.0 * std::sqrt(1.0 - (1.9 / 4.8) * (1.9 / 4.8));
    EXPECT_TRUE(ellipseInkNear(canvas, view.toGui(RS_Vector(-1.9, 10 + nearEdge)), 1));
    EXPECT_TRUE(ellipseInkNear(canvas, view.toGui(RS_Vector(-1.9, 10 - nearEdge)), 1));
    // The reversed arc runs clockwise from 0.5 to 4.0: through 0, not through π.
    for (double t : {0.3, 0.0, -1.0, -2.0}) {
        EXPECT_TRUE(ellipseInkNear(canvas, view.toGui(arc.getEllipsePoint(t)), 1)) << t;
    }
    for (double t : {1.5, 2.5, 3.2}) {
        EXPECT_FALSE(ellipseInkNear(canvas, view.toGui(arc.getEllipsePoint(t)), 1)) << t;
    }
}

TEST(RsEllipse, PrepareTrimChoosesTheCutAndTheKeptArc)
{
    // Intersections at the given parameters of x²/4 + y² = 1, the trim point at parameter trimAt.
    struct Case {
        const char* name;
        double angle1, angle2;
        std::vector<double> cuts;
        double trimAt;
        double resultAt, newAngle1, newAngle2;
    };
    const Case cases[] = {
        // A full turn keeps the stretch between the two cuts around the trim point.
        {"full turn", 0.0, RS_Const::TwoPi, {0.5, 2.0, 4.0}, 1.0, 0.5, 0.5, 2.0},
        // The nearest cut lies farther than an arc end: the arc is rebuilt between the two cuts.
        {"between the cuts", 0.0, RS_Const::Pi, {0.5, 2.0}, 0.2, 2.0, 2.0, 0.5},
        // The trim point lies near a cut: the start moves up to it.
        {"start to the cut", 0.0, RS_Const::Pi, {1.0, 2.0}, 1.2, 1.0, 1.0, RS_Const::Pi},
    };
    for (const Case& c : cases) {
        RS_Ellipse arc(nullptr, ellipseData({0, 0}, {2, 0}, 0.5, c.angle1, c.angle2));
        RS_VectorSolutions sol;
        for (double t : c.cuts)
            sol.push_back(arc.getEllipsePoint(t));
        const RS_Vector r = arc.prepareTrim(arc.getEllipsePoint(c.trimAt), sol);
        expectEllipseNear(r, arc.getEllipsePoint(c.resultAt));
        EXPECT_NEAR(arc.getAngle1(), c.newAngle1, 1e-12) << c.name;
        EXPECT_NEAR(arc.getAngle2(), c.newAngle2, 1e-12) << c.name;
    }
}

TEST(RsEllipse, SnappingOnArcsAndDegenerateEllipses)
{
    // Orthogonal tangent: on the arc only one candidate is left, off it the one facing the coordinate wins.
    RS_Ellipse quarter(nullptr, ellipseData({0, 0}, {2, 0}, 0.5, 0.0, RS_Const::HalfPi));
    const RS_Line vertical(RS_Vector(5, 0), RS_Vector(5, 1));
    expectEllipseNear(quarter.getNearestOrthTan(RS_Vector(0, -5), vertical, true), {0, 1});
    expectEllipseNear(quarter.getNearestOrthTan(RS_Vector(0, -5), vertical, false), {0, -1});
    EXPECT_FALSE(quarter.getNearestOrthTan(RS_Vector(false), vertical, false).valid);

    // The on-entity tolerance is on the normalised squared radius, whatever the size.
    RS_Ellipse huge(nullptr, ellipseData({0, 0}, {1e6, 0}, 0.5));
    const auto scaled = [](double f) { return RS_Vector(1e6 * f * std::cos(0.3), 0.5e6 * f * std::sin(0.3)); };
    EXPECT_TRUE(huge.isPointOnEntity(scaled(std::sqrt(1.009)), 0.01));
    EXPECT_FALSE(huge.isPointOnEntity(scaled(std::sqrt(1.011)), 0.01));

    // Past the arc's length there is no point, and the distance output is left alone.
    double d = 42.0;
    EXPECT_FALSE(quarter.getNearestDist(quarter.getLength() + 0.5, RS_Vector(2, 0), &d).valid);
    EXPECT_EQ(d, 42.0);

    // A flat ellipse is its major axis; a point-like one answers its centre.
    RS_Ellipse flat(nullptr, ellipseData({1, 1}, {2, 0}, 0.0, 0.0, RS_Const::Pi));
    EXPECT_TRUE(flat.isPointOnEntity(RS_Vector(2.5, 1)));
    EXPECT_FALSE(flat.isPointOnEntity(RS_Vector(2.5, 1.1)));
    expectEllipseNear(flat.getNearestMiddle(RS_Vector(9, 9)), {1, 1});
    RS_Ellipse dot(nullptr, ellipseData({3, 4}, {0, 0}, 0.5));
    expectEllipseNear(dot.getNearestQuadrantpoint(RS_Vector(0, 0), &d), {3, 4});
    EXPECT_NEAR(d, 5.0, 1e-12);
}
