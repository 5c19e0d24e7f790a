// Flex box generator: rounded panels, the wall strip with its notches, the hinge cut columns, and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "generator_test_support.h"
#include "lc_flexbox.h"
#include "rs_constants.h"
#include "rs_line.h"
#include "rs_polybezier.h"

namespace generatortest {

namespace {

using FlexBoxRun = GeneratorRun<LC_FlexBox>;

// The tests index this list by position: the two panels come first and the wall is at index 2, so
// a change in the order of creation breaks them.
std::vector<RS_Polybezier*> flexBoxOutlines(FlexBoxRun& run) { return run.all<RS_Polybezier>(RS2::EntityPolybezier); }
// Outlines are paths and hinge cuts are plain lines, so the entity type alone separates the two.
std::vector<RS_Line*> flexBoxCuts(FlexBoxRun& run) { return run.all<RS_Line>(RS2::EntityLine); }

// The hinge cuts grouped by column position, each column's cuts as (bottom, top) pairs.
std::map<long, std::vector<std::pair<double, double>>> flexColumns(const std::vector<RS_Line*>& cuts)
{
    // An ordered map keeps the columns running from left to right, which lets a caller walk them
    // bend by bend.
    std::map<long, std::vector<std::pair<double, double>>> columns;
    for (const RS_Line* c : cuts) {
        // EXPECT is used because a fatal ASSERT cannot return from a function that yields a value;
        // a slanted cut is reported and still grouped.
        EXPECT_DOUBLE_EQ(c->getStartpoint().x, c->getEndpoint().x);
        EXPECT_LT(c->getStartpoint().y, c->getEndpoint().y);
        // Rounding to a millionth of a unit gives cuts of one column the same key despite
        // floating-point noise: x = 12.4247780 becomes 12424778. Multiplying by 1e-6 recovers x to
        // within half a millionth.
        columns[std::lround(c->getStartpoint().x * 1e6)].emplace_back(c->getStartpoint().y, c->getEndpoint().y);
    }
    return columns;
}

} // namespace

TEST(FlexBox, DefaultBox)
{
    // The spy is set up before createBox so that the whole box, three outlines and 188 cuts, can
    // be held to a single creation redraw.
    CreationRedrawSpy spy;
    FlexBoxRun run;
    const LC_GeneratorResult result = run.gen.createBox();
    ASSERT_TRUE(result.created) << result.reason;
    EXPECT_EQ(spy.creationRedraws, 1);
    EXPECT_EQ(run.view.flags, std::vector<RS2::RedrawMethod>{RS2::RedrawDrawing});
    const std::vector<RS_Polybezier*> outlines = flexBoxOutlines(run);
    // Fatal, since the indexing below needs all three outlines.
    ASSERT_EQ(outlines.size(), 3u);

    // Two panels 44 × 44 with corners of radius 12, tabs standing out 3; the second one beside the first.
    const double starts[] = {17, 69};
    for (int i = 0; i < 2; ++i) {
        RS_Polybezier& panel = *outlines[static_cast<std::size_t>(i)];
        EXPECT_TRUE(panel.isClosed());
        // The start is the left end of the bottom edge, past the corner: a left limit of 2, plus a
        // tab of 3, plus the radius 12 gives 17. The second panel lies 50 + 2 further on.
        EXPECT_NEAR(panel.getStartpoint().x, starts[i], 1e-12);
        EXPECT_NEAR(panel.getStartpoint().y, 57, 1e-12);
        EXPECT_NEAR(panel.getMin().x, starts[i] - 12 - 3, 1e-9);
        EXPECT_NEAR(panel.getMax().x - panel.getMin().x, 44 + 6, 1e-9);
        EXPECT_NEAR(panel.getMax().y - panel.getMin().y, 44 + 6, 1e-9);
        int corners = 0;
        for (const RS_Entity* e : panel) {
            const auto* b = static_cast<const RS_Bezier*>(e);
            // Only the rounded corners are quadratic pieces; edges and tabs have another degree
            // and are passed over.
            if (b->getData().degree != 2)
                continue;
            ++corners;
            const std::vector<RS_Vector>& c = b->getData().controlPoints;
            // Two legs of one radius each, at right angles, put the middle control point where the
            // straight edges would meet.
            EXPECT_NEAR((c[1] - c[0]).magnitude(), 12, 1e-9);
            EXPECT_NEAR((c[2] - c[1]).magnitude(), 12, 1e-9);
            EXPECT_NEAR((c[1] - c[0]).dotP(c[2] - c[1]), 0, 1e-9);
        }
        EXPECT_EQ(corners, 4);
        const std::vector<RS_Vector> pts = pathPoints(panel);
        EXPECT_NEAR(pts.back().distanceTo(pts.front()), 0, 1e-9);
    }
    // Panel bottom edge: k + sW, tab 3.2 out by 3, sW, tab, k + sW with sW = (20 − 0.2 − 6.4) / 3.
    const double sW = 13.4 / 3;
    const std::vector<RS_Vector> steps = pathSteps(*outlines[0]);
    const std::vector<RS_Vector> bottom = {{0.1 + sW, 0}, {0, -3},  {3.2, 0}, {0, 3},       {sW, 0},
                                           {0, -3},       {3.2, 0}, {0, 3},   {0.1 + sW, 0}};
    // Only the first nine steps are compared. Their x parts add up to 2 · 0.1 + 3 sW + 2 · 3.2 =
    // 20, the straight part of the side.
    for (std::size_t i = 0; i < bottom.size(); ++i) {
        EXPECT_NEAR(steps[i].x, bottom[i].x, 1e-9) << i;
        EXPECT_NEAR(steps[i].y, bottom[i].y, 1e-9) << i;
    }

    // The wall: one strip round the panel, 2 aW + 2 aL + 2πr long and as high as the box.
    RS_Polybezier& wall = *outlines[2];
    EXPECT_NEAR(wall.getMin().x, 2, 1e-12);
    EXPECT_NEAR(wall.getMin().y, 2, 1e-12);
    EXPECT_NEAR(wall.getMax().x, 2 + 80 + 24 * RS_Const::Pi, 1e-9);
    EXPECT_NEAR(wall.getMax().y, 52, 1e-12);

    // Four bends of 6π, each with 19 columns 1.0 apart; even columns two cuts of 22, odd ones three.
    const std::vector<RS_Line*> cuts = flexBoxCuts(run);
    // A bend has 10 even and 9 odd columns, so 20 + 27 = 47 cuts, and four bends make 188.
    EXPECT_EQ(cuts.size(), 4u * (10u * 2u + 9u * 3u));
    const auto columns = flexColumns(cuts);
    // Fatal, because the iterator below advances 76 times without checking for the end.
    ASSERT_EQ(columns.size(), 4u * 19u);
    const double margin = (6 * RS_Const::Pi - 18) / 2;
    auto column = columns.begin();
    for (int bend = 0; bend < 4; ++bend) {
        // The strip starts at x = 2 with half a side, 10 long, so the seam falls in the middle of
        // a side and the first bend starts at 12. Each further bend follows after a full side of
        // 20 and a bend of 6π.
        const double x0 = 12 + bend * (20 + 6 * RS_Const::Pi);
        for (int j = 0; j < 19; ++j, ++column) {
            EXPECT_NEAR(column->first * 1e-6, x0 + margin + j, 1e-6) << bend << "/" << j;
            // Sorted in a copy, since the map is const and the cuts of a column may come in any
            // order.
            std::vector<std::pair<double, double>> ys = column->second;
            std::sort(ys.begin(), ys.end());
            // Cuts are (50 − 3 · 2) / 2 = 22 long. Odd columns are shifted by half a pitch, so
            // their bridges at 14 to 16 and 38 to 40 lie beside the middle of the even columns'
            // cuts.
            const std::vector<std::pair<double, double>> expected = j % 2 == 0
                ? std::vector<std::pair<double, double>>{{4, 26}, {28, 50}}
                : std::vector<std::pair<double, double>>{{2, 14}, {16, 38}, {40, 52}};
            ASSERT_EQ(ys.size(), expected.size());
            for (std::size_t k = 0; k < ys.size(); ++k) {
                EXPECT_NEAR(ys[k].first, expected[k].first, 1e-9);
                EXPECT_NEAR(ys[k].second, expected[k].second, 1e-9);
            }
        }
    }
}

TEST(FlexBox, SidesWithoutTabsKeepTheirLength)
{
    FlexBoxRun run;
    // aL = 36 − 6 − 24 = 6: too short for a tab.
    run.gen.setLength(36);
    ASSERT_TRUE(run.gen.createBox().created);
    const std::vector<RS_Polybezier*> outlines = flexBoxOutlines(run);
    ASSERT_EQ(outlines.size(), 3u);
    // The first 6 is the straight side aL; the last is the tabs of the neighbouring sides, 3 at
    // either end, which still stand out.
    EXPECT_NEAR(outlines[0]->getMax().y - outlines[0]->getMin().y, 6 + 24 + 6, 1e-9);
    EXPECT_NEAR(outlines[2]->getMax().x - outlines[2]->getMin().x, 2 * 20 + 2 * 6 + 24 * RS_Const::Pi, 1e-9);
    for (RS_Polybezier* p : outlines) {
        const std::vector<RS_Vector> pts = pathPoints(*p);
        EXPECT_NEAR(pts.back().distanceTo(pts.front()), 0, 1e-9);
    }
}

TEST(FlexBox, RefusedParametersLeaveNothing)
{
    // Some values sit just past a limit of the default box: three separations of 17 make 51 in a
    // height of 50, a radius of 22 leaves 50 − 6 − 44 = 0 of the side, and an offset of 1.5 on
    // both edges uses up a slot of 3.
    expectRefusals<LC_FlexBox>(
        {
            {"groove 0", [](LC_FlexBox& b) { b.setGroove(0); }},
            {"horizontal separation 0", [](LC_FlexBox& b) { b.setHoriztonalSeparate(0); }},
            {"vertical separation 0", [](LC_FlexBox& b) { b.setVerticalSeparate(0); }},
            {"vertical count 0", [](LC_FlexBox& b) { b.setVerticalCount(0); }},
            {"negative vertical count", [](LC_FlexBox& b) { b.setVerticalCount(-2); }},
            {"separations taller than the box", [](LC_FlexBox& b) { b.setVerticalSeparate(17); }},
            {"no corner radius", [](LC_FlexBox& b) { b.setRound(0); }},
            {"sides shorter than the corners", [](LC_FlexBox& b) { b.setRound(22); }},
            {"thickness 0", [](LC_FlexBox& b) { b.setThickness(0); }},
            {"kerf eats the slot", [](LC_FlexBox& b) { b.setLaserOffset(1.5); }},
            {"not a number", [](LC_FlexBox& b) { b.setHeight(std::nan("")); }},
            {"too many cuts", [](LC_FlexBox& b) { b.setHoriztonalSeparate(1e-5); }},
            {"too many tabs",
             [](LC_FlexBox& b) {
                 b.setGroove(1e-4);
                 // With the default offset of 0.1 so thin a groove would vanish in the kerf, and
                 // the case would no longer be about the number of tabs.
                 b.setLaserOffset(0);
             }},
            {"seam does not fit", [](LC_FlexBox& b) { b.setWidth(37); }},
        },
        [](LC_FlexBox& b) { return b.createBox(); });
}

TEST(FlexBox, OutlinesAreClosedAndSimpleAndCutsStayInTheWall)
{
    struct Case {
        const char* name;
        double length, width, height, groove, round;
        int count;
    };
    const Case cases[] = {
        {"default", 50, 50, 50, 3, 12, 2},
        {"wide", 120, 80, 40, 4, 10, 3},
        {"short_side", 36, 50, 50, 3, 12, 2},
        {"one_cut", 70, 60, 30, 3, 15, 1},
    };
    // Requests of all cases are gathered here so that the checker is called once.
    std::string lines;
    for (const Case& c : cases) {
        // A fresh run per case keeps the outlines of earlier boxes out of the index and the cut
        // numbering.
        FlexBoxRun run;
        run.gen.setLength(c.length);
        run.gen.setWidth(c.width);
        run.gen.setHeight(c.height);
        run.gen.setGroove(c.groove);
        run.gen.setRound(c.round);
        run.gen.setVerticalCount(c.count);
        ASSERT_TRUE(run.gen.createBox().created) << c.name;
        const std::vector<RS_Polybezier*> outlines = flexBoxOutlines(run);
        const std::string base = c.name;
        lines += partsLines(base, outlines, 64);
        int n = 0;
        for (const RS_Line* cut : flexBoxCuts(run)) {
            std::ostringstream s;
            // Seventeen significant digits carry a double through text unchanged, so a cut ending
            // exactly on the wall's edge is not moved by printing.
            s.precision(17);
            // Each request names the cut, then the wall as outline 2 of the same case, then both
            // end points.
            s << "covered " << base << "/cut" << n++ << ' ' << base << "/2 " << cut->getStartpoint().x << ' '
              << cut->getStartpoint().y << ' ' << cut->getEndpoint().x << ' ' << cut->getEndpoint().y << '\n';
            lines += s.str();
        }
    }
    bool skip = false;
    const std::map<std::string, std::string> answers = shapelyCheck(lines, &skip);
    if (skip)
        GTEST_SKIP() << "Debian's python3-shapely is not installed";
    EXPECT_EQ(answers.count("script"), 0u);
    // Without a lower bound an empty set of answers would pass, as the loop below would check
    // nothing.
    EXPECT_GT(answers.size(), 4u * 6u);
    for (const auto& [name, answer] : answers)
        EXPECT_EQ(answer, "ok") << name;
}

TEST(FlexBox, PreviewShowsPanelsWallAndHinges)
{
    FlexBoxRun run;
    ASSERT_TRUE(run.gen.createBox().created);
    // The wall ends at about x = 157.4 and the panels at y = 104; at 5 per unit that is 787 and
    // 520, inside 820 by 580.
    EXPECT_GT(savePreview(run.container, "flexbox_default.png", 820, 580, 5.0), 5000);
}

} // namespace generatortest
