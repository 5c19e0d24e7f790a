// Snap settings packed as a bit mask, and snapping: order, catch radius, restriction, free positioning,
// angle steps and catching the entity under the mouse.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_polyline.h"
#include "rs_text.h"
#include "rs_information.h"
#include "rs_line.h"
#include "rs_snapmode.h"
#include "rs_snapper.h"
#include "view_test_support.h"
#include "rs_constants.h"
#include "rs_math.h"

namespace {

// The snapper as every tool has it, with a chosen snap mode.
class SnapProbe : public RS_Snapper {
public:
    using RS_Snapper::RS_Snapper;
};

class ViewSnap : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        RS_Information::registerServices();
        // One pixel per unit, drawing (0, 0) at the bottom-left; the grid cell is 10.
        size(400, 300);
        view->getGrid()->updatePointArray();
        probe = std::make_unique<SnapProbe>(graphic, *view);
    }
    void TearDown() override
    {
        probe.reset();
        ViewTest::TearDown();
    }

    // Snaps the screen point of drawing point p.
    RS_Vector snapAt(const RS_Vector& p) { return probe->snapPoint(view->toGuiX(p.x), view->toGuiY(p.y)); }

    std::unique_ptr<SnapProbe> probe;
};

RS_SnapMode snapOnly(void (*set)(RS_SnapMode&))
{
    RS_SnapMode m;
    set(m);
    return m;
}

} // namespace

TEST(ViewSnapMode, PacksEveryFlagAndTheRestriction)
{
    for (unsigned m = 0; m < 0x1000; ++m) {
        ASSERT_EQ(RS_SnapMode::toInt(RS_SnapMode::fromInt(m)), m) << m;
    }
    const RS_SnapMode high = RS_SnapMode::fromInt(0x1000);
    EXPECT_EQ(RS_SnapMode::toInt(high), 0u);
    EXPECT_DOUBLE_EQ(high.entityDistance, 5.0);
    EXPECT_DOUBLE_EQ(high.rangePixels, 10.0);

    const RS_SnapMode m = RS_SnapMode::fromInt(0x341);
    EXPECT_TRUE(m.snapIntersection);
    EXPECT_TRUE(m.snapGrid);
    EXPECT_FALSE(m.snapEndpoint);
    EXPECT_EQ(m.restriction, RS2::RestrictOrthogonal);

    // The distances are neither cleared nor compared.
    RS_SnapMode a = RS_SnapMode::fromInt(0x821);
    a.entityDistance = 1.0;
    RS_SnapMode b = RS_SnapMode::fromInt(0x821);
    EXPECT_TRUE(a == b);
    a.clear();
    EXPECT_EQ(RS_SnapMode::toInt(a), 0u);
    EXPECT_DOUBLE_EQ(a.entityDistance, 1.0);
    EXPECT_TRUE(a != b);
}

TEST_F(ViewSnap, WithNoFlagTheMousePointComesBack)
{
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(50, 50), RS_Vector(150, 50)));
    const RS_Vector p = snapAt(RS_Vector(52, 51));
    EXPECT_EQ(p, RS_Vector(52, 51));
    EXPECT_EQ(probe->getSnapSpot(), RS_Vector(52, 51));
}

TEST_F(ViewSnap, IntersectionsReachFartherThanTheCatchRadius)
{
    // Two crossing lines at (100, 100); their ends at (60, 100) and (100, 60).
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(60, 100), RS_Vector(140, 100)));
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(100, 60), RS_Vector(100, 140)));

    // 30 pixels from the crossing: the intersection is taken.
    probe->setSnapMode(snapOnly([](RS_SnapMode& m) { m.snapIntersection = true; }));
    EXPECT_EQ(snapAt(RS_Vector(130, 100)), RS_Vector(100, 100));

    // 30 pixels from an end point: too far, the mouse stays.
    probe->setSnapMode(snapOnly([](RS_SnapMode& m) { m.snapEndpoint = true; }));
    EXPECT_EQ(snapAt(RS_Vector(30, 100)), RS_Vector(30, 100));
    // Within 10 pixels it is taken.
    EXPECT_EQ(snapAt(RS_Vector(55, 97)), RS_Vector(60, 100));

    // The nearer of two candidates wins, whatever the order they are tried in.
    probe->setSnapMode(snapOnly([](RS_SnapMode& m) {
        m.snapEndpoint = true;
        m.snapIntersection = true;
    }));
    EXPECT_EQ(snapAt(RS_Vector(97, 98)), RS_Vector(100, 100));
    EXPECT_EQ(snapAt(RS_Vector(62, 100)), RS_Vector(60, 100));
}

TEST_F(ViewSnap, OnEntityOnlyWhenNothingCloseWasFound)
{
    auto* line = new RS_Line(&graphic, RS_Vector(0, 100), RS_Vector(300, 100));
    graphic.addEntity(line);
    probe->setSnapMode(snapOnly([](RS_SnapMode& m) {
        m.snapOnEntity = true;
        m.snapEndpoint = true;
    }));
    // Far from the ends: the point on the line, and the line is remembered.
    EXPECT_EQ(snapAt(RS_Vector(150, 104)), RS_Vector(150, 100));
    EXPECT_EQ(probe->getKeyEntity(), line);
    // An end point within the entity distance wins over the line.
    EXPECT_EQ(snapAt(RS_Vector(3, 103)), RS_Vector(0, 100));
}

TEST_F(ViewSnap, GridAndCentreSnaps)
{
    graphic.addEntity(new RS_Circle(&graphic, RS_CircleData(RS_Vector(203, 157), 40)));
    probe->setSnapMode(snapOnly([](RS_SnapMode& m) { m.snapGrid = true; }));
    EXPECT_EQ(snapAt(RS_Vector(123, 78)), RS_Vector(120, 80));
    probe->setSnapMode(snapOnly([](RS_SnapMode& m) {
        m.snapGrid = true;
        m.snapCenter = true;
    }));
    EXPECT_EQ(snapAt(RS_Vector(201, 158)), RS_Vector(203, 157));
}

TEST_F(ViewSnap, FreePositioningWinsAwayFromTheSnap)
{
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(100, 100), RS_Vector(200, 100)));
    probe->setSnapMode(snapOnly([](RS_SnapMode& m) {
        m.snapIntersection = true;
        m.snapFree = true;
    }));
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(150, 50), RS_Vector(150, 150)));
    // Within half a cell (5) of the crossing in both axes: snapped; farther in x: free.
    EXPECT_EQ(snapAt(RS_Vector(153, 102)), RS_Vector(150, 100));
    EXPECT_EQ(snapAt(RS_Vector(158, 102)), RS_Vector(158, 102));
}

TEST_F(ViewSnap, RestrictionHoldsToTheRelativeZero)
{
    view->setRelativeZero(RS_Vector(0, 0));
    const struct {
        RS2::SnapRestriction restriction;
        RS_Vector mouse;
        RS_Vector expected;
    } cases[] = {
        {RS2::RestrictHorizontal, RS_Vector(40, 70), RS_Vector(40, 0)},
        {RS2::RestrictHorizontal, RS_Vector(250, 10), RS_Vector(250, 0)},
        {RS2::RestrictVertical, RS_Vector(40, 70), RS_Vector(0, 70)},
        // Orthogonal: the nearer of the two.
        {RS2::RestrictOrthogonal, RS_Vector(40, 70), RS_Vector(0, 70)},
        {RS2::RestrictOrthogonal, RS_Vector(70, 40), RS_Vector(70, 0)},
        {RS2::RestrictNothing, RS_Vector(70, 40), RS_Vector(70, 40)},
    };
    for (const auto& c : cases) {
        RS_SnapMode m;
        m.snapGrid = true;
        m.restriction = c.restriction;
        probe->setSnapMode(m);
        const RS_Vector snapped = snapAt(c.mouse);
        EXPECT_EQ(snapped, c.expected) << c.restriction << " " << c.mouse.x;
        EXPECT_EQ(probe->getSnapSpot(), c.mouse); // already on the grid
    }
}

TEST_F(ViewSnap, InitTakesTheViewsSnapModeAndForgetsTheLastSnap)
{
    RS_SnapMode mode;
    mode.snapEndpoint = true;
    view->setDefaultSnapMode(mode);
    snapAt(RS_Vector(10, 10));
    EXPECT_TRUE(probe->getSnapCoord().valid);
    probe->init();
    EXPECT_EQ(probe->getSnapMode(), mode);
    EXPECT_FALSE(probe->getSnapCoord().valid);
    EXPECT_EQ(probe->getKeyEntity(), nullptr);
    // A point handed in directly becomes the snap.
    EXPECT_EQ(probe->snapPoint(RS_Vector(4, 5), true), RS_Vector(4, 5));
    EXPECT_EQ(probe->getSnapCoord(), RS_Vector(4, 5));
    probe->suspend();
    EXPECT_FALSE(probe->getSnapSpot().valid);
    probe->finish();
    EXPECT_TRUE(probe->isSnapperFinished());
}

TEST_F(ViewSnap, AnglesSnapToTheStep)
{
    probe->setSnapMode(RS_SnapMode());
    // 52° from the origin moves to 45° at the same distance.
    const RS_Vector p = probe->snapToAngle(RS_Vector::polar(10, RS_Math::deg2rad(52)), RS_Vector(0, 0), 15);
    EXPECT_NEAR(p.angle(), RS_Const::Pi / 4, 1e-9);
    EXPECT_NEAR(p.magnitude(), 10, 1e-9);
    // Halfway between steps goes to the even multiple: 7.5° in steps of 15 → 0°.
    const RS_Vector half = probe->snapToAngle(RS_Vector::polar(10, RS_Math::deg2rad(7.5)), RS_Vector(0, 0), 15);
    EXPECT_NEAR(half.y, 0, 1e-9);
    // Grid snapping or a restriction leave the point alone.
    RS_SnapMode grid;
    grid.snapGrid = true;
    probe->setSnapMode(grid);
    EXPECT_EQ(probe->snapToAngle(RS_Vector(3, 7), RS_Vector(0, 0), 15), RS_Vector(3, 7));
}

TEST_F(ViewSnap, CatchesOnlyWithinHalfAGridCell)
{
    auto* line = new RS_Line(&graphic, RS_Vector(50, 50), RS_Vector(150, 50));
    graphic.addEntity(line);
    // Half a cell of 10 × 10 is √50 ≈ 7.07 units.
    EXPECT_NEAR(probe->getSnapRange(), std::sqrt(50.0), 1e-9);
    EXPECT_EQ(probe->catchEntity(RS_Vector(100, 55), RS2::ResolveNone), line);
    EXPECT_EQ(probe->catchEntity(RS_Vector(100, 60), RS2::ResolveNone), nullptr);
}

TEST_F(ViewSnap, AnswersMatchTheWholeDrawingAtEveryPoint)
{
    // Shapes whose answers leave their borders: an arc's centre and quadrant points, a bulge's centre
    // inside a path, a text's insertion point; and plain lines and circles.
    graphic.addEntity(new RS_Arc(&graphic, RS_ArcData(RS_Vector(200, 150), 120, 1.2, 1.9, false)));
    auto* path = new RS_Polyline(&graphic, RS_PolylineData(RS_Vector(false), RS_Vector(false), false));
    path->addVertex(RS_Vector(40, 200), 0.0);
    path->addVertex(RS_Vector(60, 200), 0.2);
    path->addVertex(RS_Vector(90, 205), 0.0);
    graphic.addEntity(path);
    graphic.addEntity(new RS_Text(&graphic,
                                  RS_TextData(RS_Vector(300, 60), RS_Vector(0, 0), 1.0, 1.0,
                                              RS_TextData::VAlignBaseline, RS_TextData::HAlignLeft, RS_TextData::None,
                                              "", "", 0.0, 12.0, false, false, RS2::NoUpdate)));
    for (int i = 0; i < 40; ++i) {
        graphic.addEntity(
            new RS_Line(&graphic, RS_Vector(10 + 9 * i, 20 + (i % 7) * 11), RS_Vector(14 + 9 * i, 26 + (i % 5) * 13)));
    }
    // Long lines that cross many others and the arc.
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(5, 30), RS_Vector(380, 60)));
    graphic.addEntity(new RS_Line(&graphic, RS_Vector(150, 5), RS_Vector(250, 290)));
    graphic.addEntity(new RS_Circle(&graphic, RS_CircleData(RS_Vector(330, 220), 15)));

    using Pick = RS_Vector (*)(RS_EntityContainer&, const RS_Vector&);
    const struct {
        const char* what;
        void (*set)(RS_SnapMode&);
        Pick whole;
    } snaps[] = {
        {"end point", [](RS_SnapMode& m) { m.snapEndpoint = true; },
         [](RS_EntityContainer& c, const RS_Vector& p) { return c.getNearestEndpoint(p, nullptr); }},
        {"centre", [](RS_SnapMode& m) { m.snapCenter = true; },
         [](RS_EntityContainer& c, const RS_Vector& p) { return c.getNearestCenter(p, nullptr); }},
        {"middle", [](RS_SnapMode& m) { m.snapMiddle = true; },
         [](RS_EntityContainer& c, const RS_Vector& p) { return c.getNearestMiddle(p, nullptr, 1); }},
        {"quadrant", [](RS_SnapMode& m) { m.snapQuadrant = true; },
         [](RS_EntityContainer& c, const RS_Vector& p) { return c.getNearestQuadrantpoint(p, nullptr); }},
        {"on entity", [](RS_SnapMode& m) { m.snapOnEntity = true; },
         [](RS_EntityContainer& c, const RS_Vector& p) { return c.getNearestPointOnEntity(p, true, nullptr); }},
        {"intersection", [](RS_SnapMode& m) { m.snapIntersection = true; },
         [](RS_EntityContainer& c, const RS_Vector& p) { return c.getNearestIntersection(p, nullptr); }},
    };
    // Points on and around every shape, the arc's centre among them.
    std::vector<RS_Vector> probes = {RS_Vector(200, 150), RS_Vector(203, 147), RS_Vector(300, 60),
                                     RS_Vector(298, 63),  RS_Vector(64, 198),  RS_Vector(330, 236)};
    for (int i = 0; i < 300; ++i) {
        probes.emplace_back(std::fmod(i * 37.3, 390.0) + 2, std::fmod(i * 23.9, 290.0) + 2);
    }
    const double range = 10.0; // one pixel per unit
    for (const auto& snap : snaps) {
        probe->setSnapMode(snapOnly(snap.set));
        for (const RS_Vector& at : probes) {
            const RS_Vector mouse(std::floor(at.x), std::floor(at.y));
            RS_Vector expected = snap.whole(graphic, mouse);
            // Intersections count at any distance, the others within the catch radius.
            const bool anyDistance = std::string(snap.what) == "intersection";
            if (!expected.valid || (!anyDistance && expected.squaredTo(mouse) >= range * range)) {
                expected = mouse;
            }
            const RS_Vector got = probe->snapPoint(view->toGuiX(mouse.x), view->toGuiY(mouse.y));
            ASSERT_EQ(got, expected) << snap.what << " at " << mouse.x << ", " << mouse.y;
        }
    }
    // Catching: the nearest entity when within half a cell, whatever makes it near.
    for (const RS_Vector& at : probes) {
        double d = RS_Entity::NoDistance;
        RS_Entity* nearest = graphic.getNearestEntity(at, &d, RS2::ResolveNone);
        RS_Entity* expected = d <= probe->getSnapRange() ? nearest : nullptr;
        ASSERT_EQ(probe->catchEntity(at, RS2::ResolveNone), expected) << at.x << ", " << at.y;
    }
    // At the arc's centre the arc is caught, though its curve is far away.
    EXPECT_NE(probe->catchEntity(RS_Vector(200, 150), RS2::ResolveNone), nullptr);
}
