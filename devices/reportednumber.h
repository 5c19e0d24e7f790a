// A number a machine reported, read as a whole one: rounded, and held within an int, so that a report no real
// machine gives (a speed of 25 digits, a $30 of 1e30) cannot overflow it.
#pragma once

#include <climits>
#include <cmath>

inline int reportedWholeNumber(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(std::lround(value));
}
