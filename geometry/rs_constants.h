// Constants shared by the geometry, the entities and the file formats: the circle constants and the limits that
// must agree wherever they are used.
#pragma once

namespace RS_Const {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;
constexpr double HalfPi = 0.5 * Pi;

// Lengths and ratios closer than this are equal: a shorter side, radius or axis gives no direction and no extent.
constexpr double Tolerance = 1e-10;
// The same for squared lengths.
constexpr double SquaredTolerance = 1e-20;
// Angles closer than this are equal; a span this narrow (after reduction to one turn) is a whole turn.
constexpr double AngleTolerance = 1e-8;
// The answer for "no such point" and "nothing near": farther than anything a drawing holds. Borders start
// at it (empty extent) and any coordinate beyond it is taken for such an unset border.
constexpr double NoDistance = 1e10;

} // namespace RS_Const
