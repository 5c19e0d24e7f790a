// The nine reference points of a box: where each lies across and up it, the numbering the position fields, the
// design palette and the job origin mark share; a point of a box and the corner that puts it there.
#include "lc_referencepoint.h"

#include <gtest/gtest.h>

TEST(LC_ReferencePoint, EachPointLiesOnItsSideOfTheBox)
{
    struct Case {
        int point;
        double across;
        double up;
    };
    // Row by row from the top left; shares are exact, so a box's point is exact too.
    const Case cases[] = {{1, 0.0, 1.0}, {2, 0.5, 1.0}, {3, 1.0, 1.0}, {4, 0.0, 0.5}, {5, 0.5, 0.5},
                          {6, 1.0, 0.5}, {7, 0.0, 0.0}, {8, 0.5, 0.0}, {9, 1.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        EXPECT_TRUE(LC_ReferencePoint::isPoint(c.point));
        EXPECT_EQ(LC_ReferencePoint::across(c.point), c.across);
        EXPECT_EQ(LC_ReferencePoint::up(c.point), c.up);
    }
}

TEST(LC_ReferencePoint, ANumberThatNamesNoPointIsTheBottomLeft)
{
    // No picked point (0) and numbers a damaged setting could hold: the box's own corner, never a point beside it.
    for (const int point : {0, -1, -3, 10, 12}) {
        SCOPED_TRACE(point);
        EXPECT_FALSE(LC_ReferencePoint::isPoint(point));
        EXPECT_EQ(LC_ReferencePoint::across(point), 0.0);
        EXPECT_EQ(LC_ReferencePoint::up(point), 0.0);
    }
}

// The point on a box from its bottom left corner, and back: on a box along the axes, along a mirrored machine axis
// (a negative width) and on a screen whose y runs down (its corner at the greatest y, a negative height).
TEST(LC_ReferencePoint, APointOfABoxAndTheCornerThatPutsItThere)
{
    struct Case {
        int point;
        RS_Vector corner;
        double width;
        double height;
        RS_Vector on;
    };
    const Case cases[] = {
        {7, {10, 20}, 40, 30, {10, 20}},   {5, {10, 20}, 40, 30, {30, 35}},      {3, {10, 20}, 40, 30, {50, 50}},
        {6, {10, 20}, -40, 30, {-30, 35}}, {1, {100, 300}, 80, -60, {100, 240}}, {9, {100, 300}, 80, -60, {180, 300}},
        {0, {10, 20}, 40, 30, {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        const RS_Vector on = LC_ReferencePoint::on(c.point, c.corner, c.width, c.height);
        EXPECT_EQ(on.x, c.on.x);
        EXPECT_EQ(on.y, c.on.y);
        const RS_Vector corner = LC_ReferencePoint::cornerOf(c.point, on, c.width, c.height);
        EXPECT_EQ(corner.x, c.corner.x);
        EXPECT_EQ(corner.y, c.corner.y);
    }
}
