// The nine reference points of a box: where each lies across and up it, the numbering the position fields, the
// design palette and the job origin mark share.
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
