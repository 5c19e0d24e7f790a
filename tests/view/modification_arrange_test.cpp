// Aligning and spacing the selection, and rectangular and circular arrays of it.
#include <cmath>

#include <gtest/gtest.h>

#include "modification_test_support.h"
#include "rs_math.h"

// Runs align, space and the two array edits on selected shapes and checks where the results land.
// Three of the tests loop over a table and call newDoc at the top of each round, so shapes and
// undo steps of one case do not reach the next. The results are read back through shown() and
// compared by index, so the order in which an edit leaves its shapes is checked along with their
// places. Align and the rectangular array are also undone, which must bring back the very source
// objects.
TEST_F(ModificationTest, AlignMovesEveryCloneOntoTheCommonEdgeOrCentre)
{
    struct Case {
        int code;
        // Expected lower corner of each box after the edit, in the order the boxes were made. Code
        // 1 brings the upper edges to y 16, so the heights 2, 4 and 6 give 14, 12 and 10. Code 2
        // centres on y 8, giving 7, 6 and 5. Code 5 centres on x 17.5, so a box 5 wide starts at
        // 15.
        double minX[3];
        double minY[3];
    };
    // Boxes 5 wide at x 0, 10, 30 and y 0 (height 2), 4 (height 4), 10 (height 6): the box of all is 0..35 × 0..16.
    const Case cases[] = {
        {1, {0, 10, 30}, {14, 12, 10}}, {2, {0, 10, 30}, {7, 6, 5}},   {3, {0, 10, 30}, {0, 0, 0}},
        {4, {0, 0, 0}, {0, 4, 10}},     {5, {15, 15, 15}, {0, 4, 10}}, {6, {30, 30, 30}, {0, 4, 10}},
        {0, {0, 10, 30}, {0, 4, 10}},   {7, {0, 10, 30}, {0, 4, 10}},
    };
    for (const Case& c : cases) {
        graphic.newDoc();
        // A braced list is evaluated from left to right, so sources[i] is also the i-th shape of
        // the container.
        RS_Polyline* sources[3] = {box(0, 0, 5, 2), box(10, 4, 5, 4), box(30, 10, 5, 6)};
        RS_AlignData data;
        data.alignCode = c.code;
        // A code that moves nothing is no edit: the sources stay, selected, and no undo step is made.
        const bool moves = c.code >= 1 && c.code <= 6;
        EXPECT_EQ(modification().align(data), moves) << c.code;
        const std::vector<RS_Entity*> all = shown();
        ASSERT_EQ(all.size(), 3u) << c.code;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(all[i]->getMin().x, c.minX[i], 1e-9) << "code " << c.code << " box " << i;
            EXPECT_NEAR(all[i]->getMin().y, c.minY[i], 1e-9) << "code " << c.code << " box " << i;
            EXPECT_TRUE(all[i]->isSelected());
            // A moved source is hidden, not destroyed, which is why its pointer can still be
            // compared after the undo below.
            EXPECT_EQ(sources[i]->isVisible(), !moves);
        }
        EXPECT_EQ(graphic.countUndoCycles(), moves ? 1 : 0);
        graphic.undo();
        EXPECT_EQ(shown(), (std::vector<RS_Entity*>{sources[0], sources[1], sources[2]}));
    }
}

TEST_F(ModificationTest, SpaceDistributesAlongOneAxis)
{
    struct Case {
        const char* name;
        RS2::SpaceType type;
        // Spans along the axis, in container order; the expected spans after spacing.
        std::vector<std::pair<double, double>> spans;
        std::vector<std::pair<double, double>> expected;
    };
    // The outermost boxes hold their place and the rest share the space between them. For equal
    // gaps, 0..20 less widths of 2, 4 and 2 leaves 12, so two gaps of 6 put the middle box at
    // 8..12. For the overlap, 0..10 less 18 gives two gaps of -4, so the middle box starts at 6 -
    // 4 = 2.
    const Case cases[] = {
        {"equal gaps", RS2::SpaceHorizontal, {{18, 20}, {0, 2}, {5, 9}}, {{18, 20}, {0, 2}, {8, 12}}},
        {"two placed against each other", RS2::SpaceHorizontal, {{0, 5}, {20, 30}}, {{0, 5}, {5, 15}}},
        {"one stays", RS2::SpaceHorizontal, {{3, 7}}, {{3, 7}}},
        {"overlapping evenly", RS2::SpaceHorizontal, {{0, 6}, {1, 7}, {4, 10}}, {{0, 6}, {2, 8}, {4, 10}}},
        {"vertical", RS2::SpaceVertical, {{0, 2}, {18, 20}, {5, 9}}, {{0, 2}, {18, 20}, {8, 12}}},
        {"no direction", RS2::SpaceNone, {{18, 20}, {0, 2}, {5, 9}}, {{18, 20}, {0, 2}, {5, 9}}},
    };
    for (const Case& c : cases) {
        graphic.newDoc();
        const bool vertical = c.type == RS2::SpaceVertical;
        for (const auto& span : c.spans) {
            // The other axis differs per box, so spacing must not touch it.
            const double across = 3.0 * static_cast<double>(graphic.count());
            if (vertical) {
                box(across, span.first, 1, span.second - span.first);
            } else {
                box(span.first, across, span.second - span.first, 1);
            }
        }
        RS_SpaceData data;
        data.spaceType = c.type;
        modification().space(data);
        const std::vector<RS_Entity*> all = shown();
        ASSERT_EQ(all.size(), c.expected.size()) << c.name;
        // Spans are matched by container order, not by position: the first case lists its
        // rightmost box first and must still find it there.
        for (std::size_t i = 0; i < all.size(); ++i) {
            const RS_Vector lo = all[i]->getMin();
            const RS_Vector hi = all[i]->getMax();
            EXPECT_NEAR(vertical ? lo.y : lo.x, c.expected[i].first, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(vertical ? hi.y : hi.x, c.expected[i].second, 1e-9) << c.name << " " << i;
            EXPECT_NEAR(vertical ? lo.x : lo.y, 3.0 * static_cast<double>(i), 1e-9) << c.name << " " << i;
        }
    }
}

TEST_F(ModificationTest, ArrayRepeatsTheSelectionInColumnsAndRows)
{
    RS_Polyline* source = box(0, 0, 10, 5);
    RS_ArrayData data;
    // The gap lies between boxes, so a column step is 10 + 1 = 11 and a row step 5 + 1 = 6.
    data.rows = 2;
    data.columns = 3;
    data.rowGap = 1;
    data.columnGap = 1;
    ASSERT_TRUE(modification().array(data));
    const std::vector<RS_Entity*> all = shown();
    ASSERT_EQ(all.size(), 6u);
    // The copies come column by column with the rows running fastest: (0, 0), (0, 6), (11, 0) and
    // so on.
    const double xs[] = {0, 0, 11, 11, 22, 22};
    const double ys[] = {0, 6, 0, 6, 0, 6};
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(all[k]->getMin().x, xs[k], 1e-9) << k;
        EXPECT_NEAR(all[k]->getMin().y, ys[k], 1e-9) << k;
        EXPECT_TRUE(all[k]->isSelected());
        // Even the copy lying exactly on the source is a new object with an identity of its own.
        EXPECT_NE(all[k]->getUuid(), source->getUuid());
    }
    EXPECT_TRUE(modificationUuidsDistinct(all));
    EXPECT_FALSE(source->isVisible());
    EXPECT_EQ(graphic.countUndoCycles(), 1);
    graphic.undo();
    EXPECT_EQ(shown(), std::vector<RS_Entity*>{source});

    // No rows: no copies, and the selection is replaced by nothing (one undo brings it back).
    source->setSelected(true);
    data.rows = 0;
    modification().array(data);
    EXPECT_TRUE(shown().empty());
    graphic.undo();
    EXPECT_EQ(shown(), std::vector<RS_Entity*>{source});
}

TEST_F(ModificationTest, CircularArrayTurnsEachCopyAboutTheCentre)
{
    struct Case {
        // The count may be fractional: copies are made while their index is below it, so 2.5 gives
        // indices 0, 1 and 2.
        double start, step, count;
        std::vector<double> degrees;
    };
    const Case cases[] = {
        {0, 90, 4, {0, 90, 180, 270}},
        {30, 90, 2.5, {30, 120, 210}},
        {0, 45, 0, {}},
    };
    for (const Case& c : cases) {
        graphic.newDoc();
        // The line starts 10 from the centre, so the start point of a copy shows its angle
        // directly: at 30 degrees it is about (8.66, 5).
        line({10, 0}, {20, 0});
        RS_ArrayCircularData data;
        data.startAngle = c.start;
        data.angleStep = c.step;
        data.count = c.count;
        data.center = RS_Vector(0, 0);
        modification().arryCircular(data);
        const std::vector<RS_Entity*> all = shown();
        // The source is not among the shown shapes, so a count of 0 leaves the drawing empty.
        ASSERT_EQ(all.size(), c.degrees.size()) << c.count;
        for (std::size_t i = 0; i < all.size(); ++i) {
            // The angles of a circular array are given in degrees, unlike the angle of
            // RS_RotateData, which is in radians.
            const double a = RS_Math::deg2rad(c.degrees[i]);
            EXPECT_NEAR(all[i]->getStartpoint().x, 10 * std::cos(a), 1e-9) << c.count << " " << i;
            EXPECT_NEAR(all[i]->getStartpoint().y, 10 * std::sin(a), 1e-9) << c.count << " " << i;
        }
        EXPECT_TRUE(modificationUuidsDistinct(all));
    }
}
