// Printing and comparison helpers for vectors in the geometry tests.
#pragma once

#include "rs_vector.h"

#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

// Lets GoogleTest print a vector in failure messages and compare two with a tolerance. PrintTo is
// found by argument-dependent lookup, so it has to stay in the namespace of RS_Vector.
inline void PrintTo(const RS_Vector& v, std::ostream* os)
{
    *os << "(" << v.x << ", " << v.y << ", " << v.z << (v.valid ? ")" : ", invalid)");
}

inline ::testing::AssertionResult vectorNear(const RS_Vector& actual, const RS_Vector& expected,
                                             double tolerance = 1e-9)
{
    // Compared first and exactly; two invalid vectors still go on to the coordinate check.
    if (actual.valid != expected.valid)
        return ::testing::AssertionFailure() << "validity differs";
    // The tolerance holds for each axis, not for the distance, and a difference equal to it
    // passes.
    if (std::fabs(actual.x - expected.x) > tolerance || std::fabs(actual.y - expected.y) > tolerance
        || std::fabs(actual.z - expected.z) > tolerance)
        return ::testing::AssertionFailure()
            << "got (" << actual.x << ", " << actual.y << ", " << actual.z << "), expected (" << expected.x << ", "
            << expected.y << ", " << expected.z << ")";
    return ::testing::AssertionSuccess();
}
