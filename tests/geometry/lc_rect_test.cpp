// Tests of the axis-aligned rectangle: normalisation, containment, overlap, merge and intersection.
#include "lc_rect.h"

#include <gtest/gtest.h>

namespace {

// RS_Vector equality is false when either side is invalid, so each check also proves that the
// corner is a valid point. The comparison is exact, without tolerance.
void expectCorners(const LC_Rect& r, double x0, double y0, double x1, double y1)
{
    EXPECT_EQ(r.minP(), RS_Vector(x0, y0));
    EXPECT_EQ(r.maxP(), RS_Vector(x1, y1));
}

} // namespace

TEST(LC_Rect, ConstructorsNormalise)
{
    expectCorners(LC_Rect(), 0, 0, 0, 0);
    // Minimum and maximum are taken per coordinate: x comes from the second point and y from the
    // first, giving (2, 1), a corner that was not passed in.
    expectCorners(LC_Rect(RS_Vector(5, 1), RS_Vector(2, 4)), 2, 1, 5, 4);
    // The two numbers are width and height. A negative width runs to the left, from x = 0 to -2,
    // so the given point ends up as the lower right corner.
    expectCorners(LC_Rect(RS_Vector(0, 0), -2, 3), -2, 0, 0, 3);
    expectCorners(LC_Rect(RS_Vector(1, 1), -2, -3), -1, -2, 1, 1);
    // Corners are valid and flat even from an invalid or raised point.
    const LC_Rect r(RS_Vector(1, 2, 7), RS_Vector(false));
    EXPECT_TRUE(r.minP().valid);
    EXPECT_EQ(r.maxP().z, 0.0);
}

TEST(LC_Rect, CornersEdgesAndSize)
{
    const LC_Rect r(RS_Vector(1, 2), RS_Vector(4, 7));
    EXPECT_EQ(r.lowerLeftCorner(), RS_Vector(1, 2));
    EXPECT_EQ(r.upperRightCorner(), RS_Vector(4, 7));
    EXPECT_EQ(r.upperLeftCorner(), RS_Vector(1, 7));
    EXPECT_EQ(r.lowerRightCorner(), RS_Vector(4, 2));
    EXPECT_EQ(r.width(), 3.0);
    EXPECT_EQ(r.height(), 5.0);
    // Edges are direction vectors, not positions. Opposite edges point the same way: top and
    // bottom are (4 - 1, 0), left and right (0, 7 - 2).
    EXPECT_EQ(r.top(), RS_Vector(3, 0));
    EXPECT_EQ(r.bottom(), RS_Vector(3, 0));
    EXPECT_EQ(r.left(), RS_Vector(0, 5));
    EXPECT_EQ(r.right(), RS_Vector(0, 5));
    // The order is counter-clockwise from the lower left corner.
    const auto v = r.vertices();
    EXPECT_EQ(v[0], RS_Vector(1, 2));
    EXPECT_EQ(v[1], RS_Vector(4, 2));
    EXPECT_EQ(v[2], RS_Vector(4, 7));
    EXPECT_EQ(v[3], RS_Vector(1, 7));
    // End minus start in x and y; the z difference of 4 is dropped.
    EXPECT_EQ(LC_Rect::Vector(RS_Vector(1, 1, 5), RS_Vector(3, 0, 9)), RS_Vector(2, -1, 0));
}

TEST(LC_Rect, PointAndRectangleContainment)
{
    const LC_Rect r(RS_Vector(0, 0), RS_Vector(10, 5));
    struct Case {
        RS_Vector p;
        double tol;
        bool inside;
    } cases[] = {
        {RS_Vector(10, 5), 0, true},     {RS_Vector(0, 2), 0, true},       {RS_Vector(10.1, 2), 0, false},
        {RS_Vector(10.1, 2), 0.2, true}, {RS_Vector(5, -0.5), 0.2, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(r.inRect(c.p, c.tol), c.inside) << c.p.x << "," << c.p.y;
    // The argument is the container: the calling rectangle must lie within r, and an equal one
    // counts.
    EXPECT_TRUE(LC_Rect(RS_Vector(0, 0), RS_Vector(10, 5)).inRect(r));
    EXPECT_TRUE(LC_Rect(RS_Vector(1, 1), RS_Vector(2, 2)).inRect(r));
    EXPECT_FALSE(LC_Rect(RS_Vector(-1, 1), RS_Vector(2, 2)).inRect(r));
    EXPECT_FALSE(r.inRect(LC_Rect(RS_Vector(1, 1), RS_Vector(2, 2))));
}

TEST(LC_Rect, OverlapAndIntersection)
{
    const LC_Rect a(RS_Vector(0, 0), RS_Vector(2, 2));
    const LC_Rect touching(RS_Vector(2, 0), RS_Vector(4, 2));
    EXPECT_TRUE(a.overlaps(touching));
    EXPECT_TRUE(a.intersects(touching, 0));
    // Sharing the edge x = 2 counts as overlap, but the common strip has no width, so the expected
    // intersection is the default rectangle.
    expectCorners(a.intersection(touching, 1e-6), 0, 0, 0, 0);

    const LC_Rect apart(RS_Vector(2.1, 0), RS_Vector(4, 2));
    EXPECT_FALSE(a.overlaps(apart));
    EXPECT_FALSE(a.intersects(apart, 0.05));
    // 2.1 - 2 is slightly more than 0.1 in binary, so the tolerance needs the extra 1e-12 to reach
    // across the gap.
    EXPECT_TRUE(a.intersects(apart, 0.1 + 1e-12));
    // Not overlapping: the rectangle between them, as computed.
    expectCorners(a.intersection(apart, 0), 2, 0, 2.1, 2);

    const LC_Rect b(RS_Vector(1, 1), RS_Vector(3, 3));
    expectCorners(a.intersection(b, 1e-6), 1, 1, 2, 2);
    // The corners counted are those of a, not of the argument: only (2, 2) lies in b. Corners on
    // the border count too, hence 2 for the touching rectangle.
    EXPECT_EQ(a.numCornersInside(b), 1);
    EXPECT_EQ(a.numCornersInside(LC_Rect(RS_Vector(-1, -1), RS_Vector(3, 3))), 4);
    EXPECT_EQ(a.numCornersInside(apart), 0);
    EXPECT_EQ(a.numCornersInside(touching), 2);
}

TEST(LC_Rect, MergeAndGrow)
{
    const LC_Rect a(RS_Vector(0, 0), RS_Vector(2, 2));
    expectCorners(a.merge(LC_Rect(RS_Vector(5, -1), RS_Vector(6, 1))), 0, -1, 6, 2);
    expectCorners(a.merge(RS_Vector(-3, 1)), -3, 0, 2, 2);
    // The amount is applied on every side, so a width of 2 grows to 4.
    expectCorners(a.increaseBy(1), -1, -1, 3, 3);
    expectCorners(a.increaseBy(-0.5), 0.5, 0.5, 1.5, 1.5);
    // Shrinking past the middle flips the corners, which are normalised again.
    expectCorners(a.increaseBy(-2), -0, -0, 2, 2);
}
