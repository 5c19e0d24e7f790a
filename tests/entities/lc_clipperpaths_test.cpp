// Flattening of entities to polygon paths: point order, ellipse sampling, curves sampled, fills and offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "clipperd.h"
#include "ellipse_test_data.h"
#include "lc_clipperpaths.h"
#include "lc_polygon.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_entitycontainer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

namespace {

// Stands in for the group entity: a plain container that answers the group's type.
class FlattenTestGroup : public RS_EntityContainer {
public:
    explicit FlattenTestGroup(RS_EntityContainer* parent = nullptr) : RS_EntityContainer(parent, true) {}
    RS2::EntityType rtti() const override { return RS2::EntityGroup; }
};

double flattenRadiusError(const Clip::PathD& path, const RS_Vector& centre, double r)
{
    double worst = 0.0;
    for (const Clip::PointD& p : path)
        worst = std::max(worst, std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - r));
    return worst;
}

// Length of the horizontal scan line at y that falls inside the outlines (non-zero fill).
double flattenScanLength(const Clip::PathsD& outlines, double y)
{
    Clip::ClipperD clipper;
    clipper.AddClip(outlines);
    clipper.AddOpenSubject({{Clip::PointD(-1000, y), Clip::PointD(1000, y)}});
    Clip::PathsD closed, open;
    EXPECT_TRUE(clipper.Execute(Clip::ClipType::Intersection, Clip::FillRule::NonZero, closed, open));
    double len = 0.0;
    for (const Clip::PathD& piece : open)
        for (std::size_t i = 1; i < piece.size(); ++i)
            len += std::hypot(piece[i].x - piece[i - 1].x, piece[i].y - piece[i - 1].y);
    return len;
}

} // namespace

TEST(LcClipperPaths, LinesAndStraightPolylinesKeepTheirPoints)
{
    RS_Line line(RS_Vector(1, 2), RS_Vector(3, 4));
    const Clip::PathsD l = LC_ClipperPaths::breakLine(&line);
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(l[0].size(), 2u);
    EXPECT_EQ(l[0][0], Clip::PointD(1, 2));
    EXPECT_EQ(l[0][1], Clip::PointD(3, 4));

    RS_Polyline poly(nullptr);
    poly.appendVertexs(
        {{RS_Vector(0, 0), 0.0}, {RS_Vector(5, 0), 0.0}, {RS_Vector(5, 5), 0.0}, {RS_Vector(0, 5), 0.0}});
    const Clip::PathsD p = LC_ClipperPaths::breakPolyline(&poly);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].size(), 4u);
    EXPECT_EQ(p[0][3], Clip::PointD(0, 5));

    LC_Polygon empty;
    const Clip::PathsD e = LC_ClipperPaths::breakPolygon(&empty);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_TRUE(e[0].empty());
}

TEST(LcClipperPaths, EllipseSamplingFollowsTheCurvatureRule)
{
    struct Case {
        double a, b, angle1, angle2;
        bool reversed;
        std::size_t minPoints, maxPoints;
    };
    const Case cases[] = {
        {100, 100, 0.0, 0.0, false, 625, 635},   // one unit of arc per step: about 630 points
        {0.01, 0.01, 0.0, 0.0, false, 9, 9},     // tiny: steps of π/4 and the closing point
        {3, 2, 1.0, 1.0, false, 9, 100},         // equal angles sample the whole ring
        {1e6, 1e-3, 0.0, 0.0, false, 100, 2050}, // huge and flat: never more than 2048 steps
        {1e6, 1e-3, 0.0, 1.0, true, 100, 2050},
    };
    for (const Case& c : cases) {
        LC_Polygon poly;
        LC_ClipperPaths::createEllipse(poly, RS_Vector(1, 1), c.a, c.b, 0.3, c.angle1, c.angle2, c.reversed);
        EXPECT_GE(poly.size(), c.minPoints) << c.a << " " << c.b;
        EXPECT_LE(poly.size(), c.maxPoints) << c.a << " " << c.b;
        if (std::fabs(RS_Math::getAngleDifference(c.angle1, c.angle2, c.reversed)) <= 1e-8) {
            EXPECT_NEAR(poly.front().distanceTo(poly.back()), 0.0, 1e-9 * c.a);
        }
    }
    // A clockwise arc runs clockwise and ends exactly on its end parameter.
    RS_Ellipse arc(nullptr, ellipseData({0, 0}, {10, 0}, 0.5, 1.0, 5.0, true));
    const Clip::PathsD paths = LC_ClipperPaths::breakEllipse(&arc);
    ASSERT_EQ(paths.size(), 1u);
    const Clip::PathD& path = paths[0];
    EXPECT_NEAR(path.front().x, arc.getStartpoint().x, 1e-12);
    EXPECT_NEAR(path.back().x, arc.getEndpoint().x, 1e-9);
    EXPECT_NEAR(path.back().y, arc.getEndpoint().y, 1e-9);
    EXPECT_LT(path[1].y, path[0].y); // from parameter 1 downwards through 0
}

TEST(LcClipperPaths, EllipseChordsStayWithinTheSplinesTolerance)
{
    // What a job cuts of a curve: bolt holes of common radii (a millimetre or so strayed 0.1 mm at steps of an eighth
    // of a turn), circles too large for that to matter, and flat ellipses, whose ends bend sharply.
    const struct {
        double a, b, angle1, angle2;
    } cases[] = {
        {1.0, 1.0, 0.0, 0.0},   {1.27, 1.27, 0.0, 0.0}, {3.0, 3.0, 0.2, 5.4},     {4.0, 4.0, 0.0, 0.0},
        {6.35, 6.35, 0.0, 0.0}, {10.0, 10.0, 1.0, 2.0}, {100.0, 100.0, 0.0, 0.0}, {30.0, 10.0, 0.0, 0.0},
        {100.0, 1.0, 0.0, 0.0}, {12.0, 3.6, 0.4, 4.0},
    };
    constexpr int Samples = 20000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " by " + std::to_string(c.b));
        LC_Polygon poly;
        LC_ClipperPaths::createEllipse(poly, RS_Vector(5, -2), c.a, c.b, 0.3, c.angle1, c.angle2, false);
        double span = RS_Math::getAngleDifference(c.angle1, c.angle2, false);
        span = span <= RS_Const::AngleTolerance ? RS_Const::TwoPi : span;
        const RS_Vector u(std::cos(0.3), std::sin(0.3));
        const RS_Vector v(-std::sin(0.3), std::cos(0.3));
        double worst = 0.0;
        for (int k = 0; k <= Samples; ++k) {
            const double t = c.angle1 + span * k / Samples;
            const RS_Vector p = RS_Vector(5, -2) + u * (c.a * std::cos(t)) + v * (c.b * std::sin(t));
            double nearest = RS_Const::NoDistance;
            for (std::size_t i = 0; i + 1 < poly.size(); ++i) {
                const RS_Vector d = poly[i + 1] - poly[i];
                const double along =
                    d.squared() > 0.0 ? std::clamp((p - poly[i]).dotP(d) / d.squared(), 0.0, 1.0) : 0.0;
                nearest = std::min(nearest, p.distanceTo(poly[i] + d * along));
            }
            worst = std::max(worst, nearest);
        }
        EXPECT_LE(worst, 0.01 + 1e-9);
    }
}

TEST(LcClipperPaths, GroupsFlattenInChildOrderWithCurves)
{
    FlattenTestGroup group;
    group.addEntity(new RS_Ellipse(&group, ellipseData({0, 0}, {5, 0}, 0.5)));
    group.addEntity(new RS_Line(&group, RS_Vector(0, 0), RS_Vector(1, 1)));
    auto* inner = new FlattenTestGroup(&group);
    auto* poly = new RS_Polyline(inner);
    poly->appendVertexs({{RS_Vector(0, 0), 0.0}, {RS_Vector(2, 0), 0.0}, {RS_Vector(2, 2), 0.0}});
    inner->addEntity(poly);
    group.addEntity(inner);
    group.addEntity(new RS_Circle(&group, RS_CircleData(RS_Vector(20, 0), 3)));

    const Clip::PathsD paths = LC_ClipperPaths::breakGroup(&group);
    ASSERT_EQ(paths.size(), 4u);
    EXPECT_GT(paths[0].size(), 9u); // the ellipse ring
    EXPECT_EQ(paths[0].front(), paths[0].back());
    EXPECT_EQ(paths[1].size(), 2u);      // the line
    EXPECT_EQ(paths[2].size(), 3u);      // the polyline inside the inner group
    EXPECT_EQ(paths[3].front().x, 23.0); // the circle, a closed ring from angle 0
    EXPECT_NEAR(paths[3].back().x, 23.0, 1e-12);

    FlattenTestGroup empty;
    EXPECT_TRUE(LC_ClipperPaths::breakGroup(&empty).empty());
    EXPECT_TRUE(LC_ClipperPaths::breakEntityContainer(nullptr).empty());
}

TEST(LcClipperPaths, FilledCircleIsScannedAsADisc)
{
    RS_Circle circle(nullptr, RS_CircleData(RS_Vector(5, 5), 10));
    const Clip::PathsD ring = LC_ClipperPaths::breakCircle(&circle);
    ASSERT_EQ(ring.size(), 1u);
    // About one unit of arc per step, so about 63 points, all on the circle.
    EXPECT_GT(ring[0].size(), 60u);
    EXPECT_LT(flattenRadiusError(ring[0], {5, 5}, 10), 1e-9);
    EXPECT_NEAR(std::fabs(Clip::Area(ring[0])), RS_Const::Pi * 100, 0.02 * RS_Const::Pi * 100);
    // A scan line at half the radius crosses the full chord.
    EXPECT_NEAR(flattenScanLength(ring, 10.0), 2.0 * std::sqrt(100.0 - 25.0), 0.1);

    // Through a container, as the fill writers see the drawing.
    FlattenTestGroup group;
    group.addEntity(circle.clone());
    EXPECT_NEAR(flattenScanLength(LC_ClipperPaths::breakEntityContainer(&group), 5.0), 20.0, 0.1);
}

TEST(LcClipperPaths, BulgedPolylineKeepsItsRoundEnds)
{
    // A slot: two straight sides and two half-circle ends of radius 5.
    RS_Polyline slot(nullptr);
    slot.appendVertexs(
        {{RS_Vector(0, 0), 0.0}, {RS_Vector(20, 0), 1.0}, {RS_Vector(20, 10), 0.0}, {RS_Vector(0, 10), 1.0}});
    slot.setClosed(true);
    slot.endPolyline();
    const Clip::PathsD paths = LC_ClipperPaths::breakPolyline(&slot);
    ASSERT_EQ(paths.size(), 1u);
    const Clip::PathD& path = paths[0];
    EXPECT_EQ(path.front(), path.back());
    EXPECT_GT(path.size(), 20u);
    // The bulges reach out to x = 25 and x = −5.
    double minX = 1e9, maxX = -1e9;
    for (const Clip::PointD& p : path) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // Chords of about one unit on a radius of 5 stay within 0.03 of the arc.
    EXPECT_NEAR(maxX, 25.0, 0.03);
    EXPECT_NEAR(minX, -5.0, 0.03);
    EXPECT_LT(flattenRadiusError(Clip::PathD(path.begin() + 1, path.begin() + 5), {20, 5}, 5), 1e-9);
    const double area = 20 * 10 + RS_Const::Pi * 25;
    EXPECT_NEAR(std::fabs(Clip::Area(path)), area, 0.02 * area);
    EXPECT_NEAR(flattenScanLength(paths, 5.0), 30.0, 0.05);
    // A lone arc flattens onto its circle, from its start to its end.
    RS_Arc arc(nullptr, RS_ArcData(RS_Vector(0, 0), 8, 0.0, RS_Const::HalfPi, false));
    const Clip::PathsD a = LC_ClipperPaths::breakArc(&arc);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_LT(flattenRadiusError(a[0], {0, 0}, 8), 1e-9);
    EXPECT_NEAR(a[0].back().y, 8.0, 1e-12);
}

TEST(LcClipperPaths, PathEntityFollowsItsBezierPieces)
{
    RS_Polybezier path(nullptr);
    path.moveTo(RS_Vector(0, 0));
    path.lineTo(RS_Vector(10, 0));
    path.cubicTo(RS_Vector(15, 0), RS_Vector(15, 10), RS_Vector(10, 10));
    path.update();
    const Clip::PathsD paths = LC_ClipperPaths::breakPolybezier(&path);
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].front(), Clip::PointD(0, 0));
    EXPECT_GT(paths[0].size(), 3u);
    EXPECT_NEAR(paths[0].back().x, 10.0, 1e-9);
    EXPECT_NEAR(paths[0].back().y, 10.0, 1e-9);
}

TEST(LcClipperPaths, EllipseSamplingEndsForParametersTooLargeToStepFrom)
{
    // A corrupt file can hold a start parameter so large that adding a step leaves it unchanged.
    LC_Polygon poly;
    LC_ClipperPaths::createEllipse(poly, RS_Vector(0, 0), 100.0, 100.0, 0.0, 1e20, 1e20 + 1.0, false);
    EXPECT_GE(poly.size(), 2u);
    EXPECT_LE(poly.size(), 2050u);
}

TEST(LcClipperPaths, NearlyStraightOrEmptyBulgeStaysOnItsChord)
{
    // A bulge segment never turns a whole circle: one whose sweep is too small to measure is its chord, and a
    // bulge between two equal vertices is no detour at all.
    for (const double bulge : {1e-9, -5e-10}) {
        RS_Polyline line(nullptr);
        line.appendVertexs(
            {{RS_Vector(0, 0), bulge}, {RS_Vector(10, 0), 0.0}, {RS_Vector(10, 0), 0.5}, {RS_Vector(10, 0), 0.0}});
        const Clip::PathsD paths = LC_ClipperPaths::breakPolyline(&line);
        ASSERT_EQ(paths.size(), 1u);
        EXPECT_LE(paths[0].size(), 4u);
        for (const Clip::PointD& p : paths[0]) {
            EXPECT_NEAR(p.y, 0.0, 1e-6) << bulge;
            EXPECT_GE(p.x, -1e-6);
            EXPECT_LE(p.x, 10.0 + 1e-6);
        }
    }
}
