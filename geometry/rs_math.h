// Rounding, angle arithmetic, tolerant comparison and the closed-form polynomial and conic solvers.
#pragma once

#include "rs_constants.h"
#include "rs_vector.h"

#include <cstdint>
#include <string>
#include <vector>

class RS_Math {
public:
    RS_Math() = delete;

    // Nearest integer, ties to even (the current rounding mode).
    static std::int64_t round(double v);
    // Nearest multiple of precision, ties away from zero.
    static double round(double v, double precision);
    // Cut toward zero to an int and held within the int's range, so that no number read from outside can overflow
    // it; NaN gives 0.
    static int heldInt(double v);
    // x^y; 0 on a range error, NaN on a domain error.
    static double pow(double x, double y);
    static RS_Vector pow(const RS_Vector& v, double y);
    static unsigned findGCD(unsigned a, unsigned b);

    static bool equal(double a, double b);
    static bool fuzzyCompare(double a, double b);
    static bool fuzzyCompare(float a, float b);
    static bool fuzzyIsNull(double x);
    static bool fuzzyIsNull(float x);

    // The one conversion between radians and degrees: a times the ratio, which is rounded once. x * Pi / 180 rounds
    // twice and may differ in the last bit, so no file spells a conversion of its own.
    static constexpr double rad2deg(double a) { return a * (180.0 / RS_Const::Pi); }
    static constexpr double deg2rad(double a) { return a * (RS_Const::Pi / 180.0); }
    static double rad2gra(double a);
    static double gra2rad(double a);
    // In [0, 2π).
    static double correctAngle(double a);
    // In [−π, π].
    static double correctAngle2(double a);
    // In [0, π].
    static double correctAngleU(double a);
    static double getAngleDifference(double a1, double a2, bool reversed = false);
    static double getAngleDifferenceU(double a1, double a2);
    static bool isAngleBetween(double a, double a1, double a2, bool reversed);
    static bool isSameDirection(double a1, double a2, double tolerance);
    static bool isAngleReadable(double a);
    static double makeAngleReadable(double a, bool readable = true, bool* corrected = nullptr);

    // Expressions are not evaluated: these return the default, or 0 with *ok false.
    static double eval(const std::string& expression, double defaultValue);
    static double eval(const std::string& expression, bool* ok = nullptr);

    static std::string doubleToString(double v, int precision);
    static std::string doubleToString(double v, double precision);

    // x² + c0·x + c1 = 0; larger-magnitude root first.
    static std::vector<double> quadraticSolver(const std::vector<double>& c);
    // x³ + c0·x² + c1·x + c2 = 0.
    static std::vector<double> cubicSolver(const std::vector<double>& c);
    // x⁴ + c0·x³ + c1·x² + c2·x + c3 = 0.
    static std::vector<double> quarticSolver(const std::vector<double>& c);
    // k0 + k1·x + k2·x² + k3·x³ + k4·x⁴ = 0, degree reduced while leading coefficients vanish.
    static std::vector<double> quarticSolverFull(const std::vector<double>& k);
    // Augmented n × (n + 1) system by Gauss-Jordan elimination with partial pivoting.
    static bool linearSolver(const std::vector<std::vector<double>>& rows, std::vector<double>& solution);

    // m0·x² + m1·y² − 1 = 0 against m2·x² + 2·m3·x·y + m4·y² + m5·x + m6·y + m7 = 0.
    static RS_VectorSolutions simultaneousQuadraticSolver(const std::vector<double>& m);
    // Two rows of {A, B, C, D, E, F} (conic) or {a, b, c} (line).
    static RS_VectorSolutions simultaneousQuadraticSolverFull(const std::vector<std::vector<double>>& rows);
    static RS_VectorSolutions simultaneousQuadraticSolverMixed(const std::vector<std::vector<double>>& rows);
    // Newton-refines point on two conics in place; true when it lies on both.
    static bool simultaneousQuadraticVerify(const std::vector<std::vector<double>>& rows, RS_Vector& point);

    // Incomplete elliptic integral of the second kind E(phi, k).
    static double ellipticIntegral_2(double k, double phi);
};
