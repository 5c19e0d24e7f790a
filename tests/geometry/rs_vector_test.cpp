// Vectors and vector solutions: validity rules, guarded divisions, transforms and closest-point search.
#include "rs_vector.h"
#include "rs_constants.h"
#include "test_vector_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

// An invalid vector stands for "no point". Its distance to anything is the large value 1e10, so it
// loses a search for the nearest point without a special case. magnitude is the exception and
// gives 0, although squared gives 1e10.
TEST(RS_Vector, NoPointMeasuresAndValidity)
{
    const RS_Vector none(false);
    // A default-constructed vector is invalid; validity has to come from coordinates or from an
    // explicit true.
    EXPECT_FALSE(RS_Vector().valid);
    EXPECT_TRUE(RS_Vector(true).valid);
    EXPECT_TRUE(none == false);
    EXPECT_TRUE(RS_Vector(1, 2) != false);
    EXPECT_FALSE(static_cast<bool>(none));

    EXPECT_EQ(none.distanceTo(RS_Vector(0, 0)), 1e10);
    EXPECT_EQ(RS_Vector(0, 0).distanceTo(none), 1e10);
    EXPECT_EQ(none.squaredTo(RS_Vector(0, 0)), 1e10);
    EXPECT_EQ(none.magnitude(), 0.0);
    EXPECT_EQ(none.squared(), 1e10);
    // All three coordinates count, by absolute value: 1 + 2 + 3.
    EXPECT_EQ(RS_Vector(-1, 2, -3).manhattanLength(), 6.0);
    EXPECT_DOUBLE_EQ(RS_Vector(3, 4).distanceTo(RS_Vector(0, 0)), 5.0);

    // Sums do not carry invalidity; equality needs both valid.
    EXPECT_TRUE(vectorNear(none + RS_Vector(1, 2), RS_Vector(1, 2)));
    EXPECT_TRUE(RS_Vector(1, 2) == RS_Vector(1, 2));
    EXPECT_FALSE(RS_Vector(false) == RS_Vector(false));
    // Two invalid vectors are neither equal nor the same, so comparing with RS_Vector(false)
    // cannot detect one; compare with false or read valid.
    EXPECT_TRUE(RS_Vector(false) != RS_Vector(false));
}

TEST(RS_Vector, GuardedDivisions)
{
    // A divisor this close to zero is refused, and the dividend comes back unchanged instead of
    // becoming huge.
    EXPECT_TRUE(vectorNear(RS_Vector(4, 6) / 1e-11, RS_Vector(4, 6)));
    EXPECT_TRUE(vectorNear(RS_Vector(4, 6) / 2, RS_Vector(2, 3)));
    // An invalid dividend stays invalid when the division is refused.
    EXPECT_FALSE((RS_Vector(false) / 0.0).valid);

    EXPECT_TRUE(vectorNear(RS_Vector(4, 6, 8) / RS_Vector(2, 3, 4), RS_Vector(2, 2, 2)));
    // A zero z in the divisor leaves just z undivided, so flat vectors can be divided. A zero x or
    // y, as in the next line, refuses the whole division, even for the coordinates that could be
    // divided.
    EXPECT_TRUE(vectorNear(RS_Vector(4, 6, 8) / RS_Vector(2, 3, 0), RS_Vector(2, 2, 8)));
    EXPECT_TRUE(vectorNear(RS_Vector(4, 6, 8) / RS_Vector(0, 3, 4), RS_Vector(4, 6, 8)));

    RS_Vector v(4, 6);
    v /= 1e-12;
    EXPECT_TRUE(vectorNear(v, RS_Vector(4, 6)));
    // The in-place form follows the same rule: y is too small, so x is not divided by 2 either.
    v /= RS_Vector(2, 1e-11);
    EXPECT_TRUE(vectorNear(v, RS_Vector(4, 6)));
    v /= RS_Vector(2, 2);
    EXPECT_TRUE(vectorNear(v, RS_Vector(2, 3)));
}

TEST(RS_Vector, AnglesAndProducts)
{
    // Angles run from 0 up to 2π, so straight down is 1.5π and not -0.5π.
    EXPECT_DOUBLE_EQ(RS_Vector(0, -1).angle(), 1.5 * RS_Const::Pi);
    EXPECT_EQ(RS_Vector(1, 1).angleTo(RS_Vector(false)), 0.0);
    // The direction is taken from this point to the argument: (1, 3) - (1, 1) = (0, 2), straight
    // up.
    EXPECT_DOUBLE_EQ(RS_Vector(1, 1).angleTo(RS_Vector(1, 3)), 0.5 * RS_Const::Pi);
    // Counter-clockwise from (1,0) to (0,1) about the origin, and the long way back.
    EXPECT_DOUBLE_EQ(RS_Vector(0, 0).angleBetween(RS_Vector(1, 0), RS_Vector(0, 1)), 0.5 * RS_Const::Pi);
    EXPECT_DOUBLE_EQ(RS_Vector(0, 0).angleBetween(RS_Vector(0, 1), RS_Vector(1, 0)), 1.5 * RS_Const::Pi);
    EXPECT_EQ(RS_Vector(false).angleBetween(RS_Vector(0, 1), RS_Vector(1, 0)), 0.0);

    // The member ignores z, 1·4 + 2·5 = 14, while the static form adds 3·6 and gives 32. They are
    // not interchangeable for raised points.
    EXPECT_EQ(RS_Vector(1, 2, 3).dotP(RS_Vector(4, 5, 6)), 14.0);
    EXPECT_EQ(RS_Vector::dotP(RS_Vector(1, 2, 3), RS_Vector(4, 5, 6)), 32.0);
    EXPECT_TRUE(vectorNear(RS_Vector::crossP(RS_Vector(1, 0, 0), RS_Vector(0, 1, 0)), RS_Vector(0, 0, 1)));

    // (1, 5) projects onto (1, 0), a quarter of the way along the line; its distance from the line
    // plays no part.
    EXPECT_DOUBLE_EQ(RS_Vector::posInLine(RS_Vector(0, 0), RS_Vector(4, 0), RS_Vector(1, 5)), 0.25);
    // Degenerate line: the distance from start instead.
    EXPECT_DOUBLE_EQ(RS_Vector::posInLine(RS_Vector(1, 1), RS_Vector(1, 1), RS_Vector(4, 5)), 5.0);

    // A single double is an angle and builds the unit vector in that direction, while a single
    // bool sets the validity.
    EXPECT_TRUE(vectorNear(RS_Vector(RS_Const::HalfPi), RS_Vector(0, 1)));
    EXPECT_TRUE(vectorNear(RS_Vector::polar(2, RS_Const::Pi), RS_Vector(-2, 0)));
}

TEST(RS_Vector, MinimumMaximumAndWindows)
{
    EXPECT_TRUE(vectorNear(RS_Vector::minimum(RS_Vector(false), RS_Vector(3, 1)), RS_Vector(3, 1)));
    // Taken per coordinate, so the result (1, 1) is neither of the inputs. An invalid input is
    // ignored as long as the other is valid.
    EXPECT_TRUE(vectorNear(RS_Vector::minimum(RS_Vector(1, 5), RS_Vector(3, 1)), RS_Vector(1, 1)));
    EXPECT_TRUE(vectorNear(RS_Vector::maximum(RS_Vector(1, 5), RS_Vector(3, 1)), RS_Vector(3, 5)));
    EXPECT_TRUE(vectorNear(RS_Vector::maximum(RS_Vector(1, 5), RS_Vector(false)), RS_Vector(1, 5)));
    EXPECT_FALSE(RS_Vector::minimum(RS_Vector(false), RS_Vector(false)).valid);

    // The window corners may come in any order, and points on the border are inside. The ordered
    // variant skips the sorting, so swapped corners reject every point between them.
    EXPECT_TRUE(RS_Vector(1, 1).isInWindow(RS_Vector(2, 0), RS_Vector(0, 2)));
    EXPECT_TRUE(RS_Vector(2, 2).isInWindow(RS_Vector(2, 0), RS_Vector(0, 2)));
    EXPECT_FALSE(RS_Vector(3, 1).isInWindow(RS_Vector(2, 0), RS_Vector(0, 2)));
    EXPECT_FALSE(RS_Vector(false).isInWindow(RS_Vector(-1, -1), RS_Vector(1, 1)));
    EXPECT_TRUE(RS_Vector(1, 1).isInWindowOrdered(RS_Vector(0, 0), RS_Vector(2, 2)));
    EXPECT_FALSE(RS_Vector(1, 1).isInWindowOrdered(RS_Vector(2, 2), RS_Vector(0, 0)));
}

TEST(RS_Vector, InPlaceTransforms)
{
    RS_Vector v(1, 0, 7);
    v.rotate(RS_Const::HalfPi);
    EXPECT_TRUE(vectorNear(v, RS_Vector(0, 1, 7)));
    // An unnormalised angle vector scales as well.
    v.rotate(RS_Vector(2, 0));
    EXPECT_TRUE(vectorNear(v, RS_Vector(0, 2, 7)));

    RS_Vector w(false);
    // The invalid vector is still turned, from its coordinates (0, 0), to the opposite side of the
    // centre (1, 1).
    w.rotate(RS_Vector(1, 1), RS_Const::Pi);
    EXPECT_TRUE(vectorNear(w, RS_Vector(2, 2)));

    RS_Vector s(3, 4, 5);
    // Scaling about a centre: 1 + (3 - 1)·2 = 5 and 1 + (4 - 1)·3 = 10, with z left alone.
    s.scale(RS_Vector(1, 1), RS_Vector(2, 3));
    EXPECT_TRUE(vectorNear(s, RS_Vector(5, 10, 5)));
    // const selects the overload that returns a scaled copy. Unlike the in-place form above, it
    // returns a flat point.
    const RS_Vector c(3, 4, 5);
    EXPECT_TRUE(vectorNear(c.scale(RS_Vector(2, 3)), RS_Vector(6, 12, 0)));

    RS_Vector m(2, 3);
    EXPECT_TRUE(vectorNear(m.mirror(RS_Vector(0, 0), RS_Vector(1, 1)), RS_Vector(3, 2)));
    RS_Vector unchanged(2, 3);
    // Two equal points define no mirror axis: the returned vector is invalid and the original
    // keeps its coordinates.
    EXPECT_FALSE(unchanged.mirror(RS_Vector(1, 1), RS_Vector(1, 1)).valid);
    EXPECT_TRUE(vectorNear(unchanged, RS_Vector(2, 3)));

    RS_Vector r(2.5, 3.5, 0.4);
    // Ties go to the even neighbour, 2.5 to 2 and 3.5 to 4; z is not rounded.
    r.toInteger();
    EXPECT_TRUE(vectorNear(r, RS_Vector(2, 4, 0.4)));

    EXPECT_TRUE(vectorNear(RS_Vector(1, 2, 5).flipXY(), RS_Vector(2, 1, 0)));
    EXPECT_TRUE(vectorNear(RS_Vector(0, 0, 3).lerp(RS_Vector(2, 4), 0.5), RS_Vector(1, 2, 0)));
}

TEST(RS_VectorSolutions, ListOperations)
{
    RS_VectorSolutions empty;
    // Setting an index past the end grows the list to index + 1 entries and fills the gap with the
    // same vector.
    empty.set(3, RS_Vector(1, 2));
    ASSERT_EQ(empty.size(), 4u);
    for (const RS_Vector& v : empty)
        EXPECT_TRUE(vectorNear(v, RS_Vector(1, 2)));

    // The count creates two invalid entries, so size alone does not show that a solution exists;
    // ask hasValid.
    RS_VectorSolutions s(2);
    EXPECT_FALSE(s.hasValid());
    // get answers a bad index with an invalid vector, while at throws.
    EXPECT_FALSE(s.get(5).valid);
    EXPECT_THROW(s.at(5), std::out_of_range);
    s.push_back(RS_Vector(1, 1));
    EXPECT_TRUE(s.hasValid());
    // An index past the end is ignored, so of the three entries just the one at 0 is removed.
    s.removeAt(10);
    s.removeAt(0);
    EXPECT_EQ(s.getNumber(), 2);
    s.setTangent(true);
    // clear also resets the tangent flag, so a reused list does not carry over the previous
    // result's state.
    s.clear();
    EXPECT_FALSE(s.isTangent());
    EXPECT_EQ(s.size(), 0u);

    RS_VectorSolutions t{RS_Vector(1, 0), RS_Vector(false)};
    t.move(RS_Vector(1, 1));
    EXPECT_TRUE(vectorNear(t[0], RS_Vector(2, 1)));
    // move leaves invalid entries where they are. flipXY, in contrast, returns a valid vector even
    // for an invalid entry.
    EXPECT_TRUE(vectorNear(t[1], RS_Vector(false)));
    const RS_VectorSolutions flipped = t.flipXY();
    EXPECT_TRUE(vectorNear(flipped[0], RS_Vector(1, 2)));
    EXPECT_TRUE(flipped[1].valid);
}

TEST(RS_VectorSolutions, ClosestSearch)
{
    const RS_VectorSolutions far{RS_Vector(false), RS_Vector(2e5, 0)};
    double dist = 0;
    int index = -1;
    // The search starts with a limit of 1e5, so a point 2e5 away is not found. dist then holds
    // that limit and index is 0, which looks like a hit; only the validity of the result tells
    // them apart.
    EXPECT_FALSE(far.getClosest(RS_Vector(0, 0), &dist, &index).valid);
    EXPECT_DOUBLE_EQ(dist, 1e5);
    EXPECT_EQ(index, 0);

    // Ties keep the earlier entry; invalid entries are skipped.
    const RS_VectorSolutions s{RS_Vector(false), RS_Vector(0, 2), RS_Vector(2, 0), RS_Vector(5, 5)};
    EXPECT_TRUE(vectorNear(s.getClosest(RS_Vector(0, 0), &dist, &index), RS_Vector(0, 2)));
    EXPECT_DOUBLE_EQ(dist, 2.0);
    // The index counts invalid entries as well, so the first valid one is at 1. (2, 0) is equally
    // far away but comes later.
    EXPECT_EQ(index, 1);
    EXPECT_DOUBLE_EQ(s.getClosestDistance(RS_Vector(5, 4)), 1.0);
    // The second argument limits how many entries are examined, invalid ones included. Three leave
    // out (5, 5), so (2, 0) wins with 5 against √29 for (0, 2); one leaves just the invalid entry
    // and gives 1e10.
    EXPECT_DOUBLE_EQ(s.getClosestDistance(RS_Vector(5, 4), 3), std::sqrt(4.0 * 4.0 + 9.0));
    EXPECT_EQ(s.getClosestDistance(RS_Vector(5, 4), 1), 1e10);
    EXPECT_EQ(RS_VectorSolutions().getClosestDistance(RS_Vector(0, 0)), 1e10);
}
