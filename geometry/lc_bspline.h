// B-spline curves over their own knots, rational when weighted: evaluation, flattening to a chord tolerance, and the
// cubic through given points.
#pragma once

#include <cstddef>
#include <vector>

#include "rs_vector.h"

class LC_BSpline {
public:
    // The invalid curve.
    LC_BSpline() = default;
    // Knots: control points + degree + 1 values, or none for clamped uniform ones. Weights: one per control point,
    // or none for all 1. What does not fit makes an invalid curve.
    LC_BSpline(int degree, std::vector<RS_Vector> controlPoints, std::vector<double> knots = {},
               std::vector<double> weights = {});

    // The cubic through the points, parameterised by chord length with a knot at every inner point, leaving each end
    // along its tangent; a tangent of no length is estimated from the points near its end. A closed curve comes
    // back to its first point and, without given tangents, leaves and reaches it in one direction. Repeated points
    // count once; fewer than two points give the invalid curve.
    static LC_BSpline throughPoints(std::vector<RS_Vector> points, const RS_Vector& startTangent,
                                    const RS_Vector& endTangent, bool closed);

    // Knots that can carry a curve of the degree over that many control points: that many values, finite, never
    // decreasing, and a domain of some length.
    static bool knotsFit(int degree, std::size_t controlPoints, const std::vector<double>& knots);
    // 0 repeated degree + 1 times, 1, 2, ..., and the last value repeated as often: the curve starts and ends on its
    // end control points.
    static std::vector<double> clampedUniformKnots(int degree, std::size_t controlPoints);

    bool isValid() const { return valid; }
    int degree() const { return curveDegree; }
    const std::vector<RS_Vector>& controlPoints() const { return points; }
    const std::vector<double>& knots() const { return knotValues; }
    // Empty when every weight is 1.
    const std::vector<double>& weights() const { return pointWeights; }
    // The parameters where the curve starts and ends.
    double startParameter() const;
    double endParameter() const;

    // The point at parameter t, held to the curve's domain; the invalid vector for an invalid curve.
    RS_Vector pointAt(double t) const;
    // Points from the curve's start to its end whose straight pieces stay within tolerance of it, never more than
    // maxPoints (at least two). When the tolerance would take more, the pieces grow longer instead; *reached then
    // gets how far they may lie from the curve (otherwise at most the tolerance). Empty for an invalid curve.
    std::vector<RS_Vector> flattened(double tolerance, std::size_t maxPoints, double* reached = nullptr) const;

private:
    // A point with its weight, the weight multiplied in.
    struct Weighted {
        double x = 0.0;
        double y = 0.0;
        double w = 1.0;
    };

    Weighted weightedPoint(std::size_t i) const;
    static RS_Vector shownPoint(const Weighted& h) { return RS_Vector(h.x / h.w, h.y / h.w); }
    // The farthest of a Bezier piece's points from the chord a b: with positive weights the piece lies in their
    // hull, so no farther from the chord than that.
    static double strayOf(const std::vector<Weighted>& bezier, const RS_Vector& a, const RS_Vector& b);
    // The index of the knot span [u[i], u[i + 1]) of some length that holds t.
    std::size_t spanOf(double t) const;
    // The points of span i as one Bezier piece (degree + 1 points).
    std::vector<Weighted> bezierOfSpan(std::size_t span) const;
    // Adds the pieces of the curve to points; false once there are more than maxPoints. worst grows to the
    // farthest any accepted piece's Bezier points lie from its chord: the curve lies that close to the pieces.
    bool flattenInto(std::vector<RS_Vector>& out, double tolerance, std::size_t maxPoints, double& worst) const;
    // One point per run of whole knot spans, as few runs as keep to maxPoints; worst as above.
    std::vector<RS_Vector> spanRuns(std::size_t maxPoints, double& worst) const;

    bool valid = false;
    int curveDegree = 0;
    std::vector<RS_Vector> points;
    std::vector<double> knotValues;
    std::vector<double> pointWeights;
};
