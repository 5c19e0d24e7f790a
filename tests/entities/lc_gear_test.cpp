// Involute gear generator: outline vertices on the involute, tooth thickness, circles, line of action, refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "evolute.h"
#include "generator_test_support.h"
#include "lc_gear.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polyline.h"

namespace generatortest {

namespace {

using GearRun = GeneratorRun<LC_Gear>;

// The polar angle of the involute of the base circle rb at radius r: inv φ = tan φ − φ with cos φ = rb / r.
double gearInvolute(double rb, double r)
{
    const double phi = std::acos(rb / r);
    return std::tan(phi) - phi;
}

} // namespace

TEST(Gear, DefaultGear)
{
    CreationRedrawSpy spy;
    GearRun run;
    const LC_GeneratorResult result = run.gen.createGear();
    ASSERT_TRUE(result.created) << result.reason;
    EXPECT_EQ(spy.creationRedraws, 1);
    EXPECT_EQ(run.view.flags, std::vector<RS2::RedrawMethod>{RS2::RedrawDrawing});
    // Outline, tip circle, base circle, line of action.
    ASSERT_EQ(run.container.count(), 4u);
    EXPECT_EQ(run.container.entityAt(0)->rtti(), RS2::EntityPolyline);
    EXPECT_EQ(run.container.entityAt(1)->rtti(), RS2::EntityEllipse);
    EXPECT_EQ(run.container.entityAt(2)->rtti(), RS2::EntityEllipse);
    EXPECT_EQ(run.container.entityAt(3)->rtti(), RS2::EntityLine);

    const auto circles = run.all<RS_Ellipse>(RS2::EntityEllipse);
    const double radii[] = {11.0, 10.0 * std::cos(RS_Math::deg2rad(20))};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(circles[i]->getMajorP().x, radii[i], 1e-12);
        EXPECT_EQ(circles[i]->getMajorP().y, 0.0);
        EXPECT_EQ(circles[i]->getRatio(), 1.0);
        EXPECT_EQ(circles[i]->getAngle1(), 0.0);
        EXPECT_DOUBLE_EQ(circles[i]->getAngle2(), RS_Const::TwoPi);
        EXPECT_FALSE(circles[i]->isReversed());
        EXPECT_EQ(circles[i]->getCenter(), RS_Vector(0, 0));
    }

    const RS_Polyline& outline = *run.all<RS_Polyline>(RS2::EntityPolyline).front();
    EXPECT_TRUE(outline.isClosed());
    const std::vector<RS_Vector> v = polylineVertices(outline);
    // Per tooth: root point, 16 dedendum and 17 addendum points, the tip centre, the mirrored 34, a root point.
    ASSERT_EQ(v.size(), 20u * 70u);

    const double R = 10.0;
    const double rb = R * std::cos(RS_Math::deg2rad(20));
    const double beta = RS_Math::deg2rad(20) - std::tan(RS_Math::deg2rad(20));
    double lo = 1e9;
    double hi = 0.0;
    for (const RS_Vector& p : v) {
        lo = std::min(lo, p.magnitude());
        hi = std::max(hi, p.magnitude());
    }
    EXPECT_NEAR(lo, 8.75, 1e-12);
    EXPECT_NEAR(hi, 11.0, 1e-12);

    // The flank points after the root point lie on the involute, turned so that it crosses the pitch circle at
    // angle 0; on the pitch circle the tooth is πm/2 thick.
    for (std::size_t i = 1; i <= 33; ++i) {
        const double r = v[i].magnitude();
        ASSERT_GE(r, rb - 1e-12);
        EXPECT_NEAR(v[i].angle() > RS_Const::Pi ? v[i].angle() - RS_Const::TwoPi : v[i].angle(),
                    gearInvolute(rb, r) + beta, 1e-9)
            << i;
    }
    std::vector<double> pitchAngles;
    for (std::size_t i = 0; i < 70; ++i)
        if (std::fabs(v[i].magnitude() - R) < 1e-9)
            pitchAngles.push_back(std::remainder(v[i].angle(), RS_Const::TwoPi));
    ASSERT_EQ(pitchAngles.size(), 2u);
    EXPECT_NEAR(R * (pitchAngles[1] - pitchAngles[0]), RS_Const::Pi * 1.0 / 2.0, 1e-6);
    EXPECT_NEAR(pitchAngles[0], 0.0, 1e-12);
    // The mirrored flank matches the first across the tooth's centre line.
    for (std::size_t i = 0; i < 34; ++i) {
        EXPECT_NEAR(v[68 - i].magnitude(), v[i].magnitude(), 1e-12);
        EXPECT_NEAR(std::remainder(v[68 - i].angle() + v[i].angle() - RS_Const::Pi / 20, RS_Const::TwoPi), 0.0, 1e-9)
            << i;
    }
    // Every tooth is the first one turned.
    for (std::size_t tooth = 1; tooth < 20; ++tooth)
        for (std::size_t i = 0; i < 70; i += 7) {
            const RS_Vector expected = RS_Vector(v[i]).rotate(tooth * 2 * RS_Const::Pi / 20);
            EXPECT_NEAR(v[tooth * 70 + i].distanceTo(expected), 0.0, 1e-9);
        }

    // The line of action from the base circle to the pitch point.
    const RS_Line& line = *run.all<RS_Line>(RS2::EntityLine).front();
    EXPECT_NEAR(line.getStartpoint().distanceTo(
                    RS_Vector(rb * std::cos(RS_Math::deg2rad(20)), rb * std::sin(RS_Math::deg2rad(20)))),
                0.0, 1e-12);
    EXPECT_NEAR(line.getEndpoint().distanceTo(RS_Vector(10, 0)), 0.0, 1e-12);
}

TEST(Gear, RotationTurnsTheGearAndItsLineOfAction)
{
    GearRun plain;
    ASSERT_TRUE(plain.gen.createGear().created);
    GearRun turned;
    turned.gen.setRotationAngle(90);
    turned.gen.setDrawPressureLimits(true);
    ASSERT_TRUE(turned.gen.createGear().created);
    const std::vector<RS_Vector> a = polylineVertices(*plain.all<RS_Polyline>(RS2::EntityPolyline).front());
    const std::vector<RS_Vector> b = polylineVertices(*turned.all<RS_Polyline>(RS2::EntityPolyline).front());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); i += 13)
        EXPECT_NEAR(b[i].distanceTo(RS_Vector(-a[i].y, a[i].x)), 0.0, 1e-9);

    const double rb = 10.0 * std::cos(RS_Math::deg2rad(20));
    const RS_Vector base(rb * std::cos(RS_Math::deg2rad(110)), rb * std::sin(RS_Math::deg2rad(110)));
    const auto lines = turned.all<RS_Line>(RS2::EntityLine);
    ASSERT_EQ(lines.size(), 2u);
    // The limit from the centre first, then the pressure line.
    EXPECT_NEAR(lines[0]->getStartpoint().distanceTo(RS_Vector(0, 0)), 0.0, 1e-12);
    EXPECT_NEAR(lines[0]->getEndpoint().distanceTo(base), 0.0, 1e-12);
    EXPECT_NEAR(lines[1]->getStartpoint().distanceTo(base), 0.0, 1e-12);
    EXPECT_NEAR(lines[1]->getEndpoint().distanceTo(RS_Vector(0, 10)), 0.0, 1e-12);
}

TEST(Gear, OptionsChooseWhatIsDrawn)
{
    // Without the symmetric face there is one open flank, whatever "all teeth" says.
    for (bool allTeeth : {true, false}) {
        GearRun run;
        run.gen.setDrawSymmetricFace(false);
        run.gen.setDrawAllTeeth(allTeeth);
        run.gen.setDrawPressureLine(false);
        ASSERT_TRUE(run.gen.createGear().created);
        const auto outlines = run.all<RS_Polyline>(RS2::EntityPolyline);
        ASSERT_EQ(outlines.size(), 1u);
        EXPECT_FALSE(outlines[0]->isClosed());
        EXPECT_EQ(polylineVertices(*outlines[0]).size(), 34u);
        EXPECT_TRUE(run.all<RS_Line>(RS2::EntityLine).empty());
    }
    // One tooth, open: the flank, the tip centre and the mirrored flank.
    GearRun one;
    one.gen.setDrawAllTeeth(false);
    ASSERT_TRUE(one.gen.createGear().created);
    EXPECT_FALSE(one.all<RS_Polyline>(RS2::EntityPolyline).front()->isClosed());
    EXPECT_EQ(polylineVertices(*one.all<RS_Polyline>(RS2::EntityPolyline).front()).size(), 69u);

    // Every circle, in the order pitch, tip, root, base.
    GearRun circles;
    circles.gen.setDrawPitchCircle(true);
    circles.gen.setDrawRootCircle(true);
    ASSERT_TRUE(circles.gen.createGear().created);
    const auto c = circles.all<RS_Ellipse>(RS2::EntityEllipse);
    ASSERT_EQ(c.size(), 4u);
    const double radii[] = {10.0, 11.0, 8.75, 10.0 * std::cos(RS_Math::deg2rad(20))};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(c[i]->getMajorRadius(), radii[i], 1e-12);

    // No addendum steps: straight from the pitch point to the tip.
    GearRun blunt;
    blunt.gen.setAddendumSegments(0);
    ASSERT_TRUE(blunt.gen.createGear().created);
    const std::vector<RS_Vector> v = polylineVertices(*blunt.all<RS_Polyline>(RS2::EntityPolyline).front());
    ASSERT_EQ(v.size(), 20u * (2u * 18u + 2u));
    EXPECT_NEAR(v[17].magnitude(), 11.0, 1e-12);
    for (const RS_Vector& p : v)
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST(Gear, RootOutsideTheBaseCircleAndUndercut)
{
    // Many teeth: the root lies outside the base circle and the flank starts on the root circle.
    GearRun many;
    many.gen.setTeethNumber(60);
    ASSERT_TRUE(many.gen.createGear().created);
    const std::vector<RS_Vector> v = polylineVertices(*many.all<RS_Polyline>(RS2::EntityPolyline).front());
    ASSERT_EQ(v.size(), 60u * (2u * 33u + 2u));
    EXPECT_NEAR(v[0].magnitude(), 30.0 - 1.25, 1e-9);

    // Few teeth with the undercut: the rack tip's curve meets the involute where the flank continues.
    const evolute ev(10, 1.0, 1.25, RS_Math::deg2rad(20));
    ASSERT_GT(ev.rb2, ev.rf);
    const double phi = ev.find_common_phi_evo1(1.7763568394002505e-15);
    EXPECT_NEAR(ev.aux(phi), 0.0, 1e-12);
    const double u0 = std::sqrt((ev.rf * ev.rf + phi * phi) / ev.rb2 - 1.0);
    EXPECT_NEAR(ev.evo1(phi).distanceTo(ev.evo0(u0)), 0.0, 1e-9);

    GearRun undercut;
    undercut.gen.setTeethNumber(10);
    undercut.gen.setCalculateInterference(true);
    ASSERT_TRUE(undercut.gen.createGear().created);
    const std::vector<RS_Vector> w = polylineVertices(*undercut.all<RS_Polyline>(RS2::EntityPolyline).front());
    ASSERT_EQ(w.size(), 10u * (2u * (16u + 16u + 17u) + 2u));
    EXPECT_NEAR(w[0].distanceTo(ev.evo1(0.0) * 5.0), 0.0, 1e-12);
}

TEST(Gear, RefusedParametersLeaveNothing)
{
    expectRefusals<LC_Gear>(
        {
            {"no tooth", [](LC_Gear& g) { g.setTeethNumber(0.5); }},
            {"negative teeth", [](LC_Gear& g) { g.setTeethNumber(-3); }},
            {"pressure angle 90", [](LC_Gear& g) { g.setPressureAngle(90); }},
            {"pressure angle above 90", [](LC_Gear& g) { g.setPressureAngle(120); }},
            {"pressure angle 0", [](LC_Gear& g) { g.setPressureAngle(0); }},
            {"modulus 0", [](LC_Gear& g) { g.setModulus(0); }},
            {"not a number", [](LC_Gear& g) { g.setModulus(std::nan("")); }},
            {"infinite rotation", [](LC_Gear& g) { g.setRotationAngle(INFINITY); }},
            {"root circle gone", [](LC_Gear& g) { g.setTeethNumber(2); }},
            {"tip inside the root", [](LC_Gear& g) { g.setAddendum(-2); }},
            {"too many teeth", [](LC_Gear& g) { g.setTeethNumber(1e7); }},
            {"too many segments", [](LC_Gear& g) { g.setAddendumSegments(1e9); }},
        },
        [](LC_Gear& g) { return g.createGear(); });
}

TEST(Gear, OutlinesAreClosedAndSimple)
{
    struct Case {
        const char* name;
        double teeth, modulus, pressure;
        bool undercut;
    };
    const Case cases[] = {
        {"default", 20, 1, 20, false},
        {"few_teeth_undercut", 8, 2, 20, true},
        {"many_teeth", 80, 0.5, 25, false},
        {"steep", 12, 1.5, 14.5, true},
    };
    std::string lines;
    for (const Case& c : cases) {
        GearRun run;
        run.gen.setTeethNumber(c.teeth);
        run.gen.setModulus(c.modulus);
        run.gen.setPressureAngle(c.pressure);
        run.gen.setCalculateInterference(c.undercut);
        ASSERT_TRUE(run.gen.createGear().created) << c.name;
        std::vector<RS_Vector> v = polylineVertices(*run.all<RS_Polyline>(RS2::EntityPolyline).front());
        v.push_back(v.front());
        lines += ringLine(c.name, v);
    }
    bool skip = false;
    const std::map<std::string, std::string> answers = shapelyCheck(lines, &skip);
    if (skip)
        GTEST_SKIP() << "Debian's python3-shapely is not installed";
    EXPECT_EQ(answers.size(), 4u);
    for (const auto& [name, answer] : answers)
        EXPECT_EQ(answer, "ok") << name;
}

TEST(Gear, PreviewShowsTheGear)
{
    GearRun run;
    run.gen.setDrawPitchCircle(true);
    run.gen.setDrawPressureLimits(true);
    ASSERT_TRUE(run.gen.createGear().created);
    // Centred in the picture.
    run.container.move(RS_Vector(12, 12));
    EXPECT_GT(savePreview(run.container, "gear_default.png", 500, 500, 20.0), 3000);
}

} // namespace generatortest
