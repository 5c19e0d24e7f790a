// Curves through fit points for the spline suites, and brute-force measures to check them against.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "curves_fakes.h"
#include "lc_splinepoints.h"

namespace splinetest {

// One quadratic Bezier piece: p0 and p2 are its ends, p1 its middle control. points keeps the
// count GetQuadPoints returned, so a straight piece can still be told from a curved one after p1
// is filled in.
struct Piece {
    RS_Vector p0;
    RS_Vector p1;
    RS_Vector p2;
    int points = 0;
};

// A spline-mode curve through the points, solved.
inline std::unique_ptr<LC_SplinePoints> through(const std::vector<RS_Vector>& fit, bool closed)
{
    auto s = std::make_unique<LC_SplinePoints>(nullptr, LC_SplinePointsData(closed, false));
    for (const RS_Vector& p : fit)
        s->addPoint(p);
    s->update();
    return s;
}

// A cut-mode curve on the given control points.
inline std::unique_ptr<LC_SplinePoints> onControls(const std::vector<RS_Vector>& controls, bool closed)
{
    LC_SplinePointsData d(closed, true);
    d.controlPoints = controls;
    return std::make_unique<LC_SplinePoints>(nullptr, d);
}

// Closed curves have one piece per control point and need at least 3. Open ones have n - 2, except
// that 2 control points still give one straight piece: 5 controls make 3 pieces, 3 or 2 make 1.
inline int pieceCount(const LC_SplinePoints& s)
{
    const int n = static_cast<int>(s.getNumberOfControlPoints());
    if (s.isClosed())
        return n < 3 ? 0 : n;
    if (n < 2)
        return 0;
    return n <= 3 ? 1 : n - 2;
}

inline std::vector<Piece> pieces(const LC_SplinePoints& s)
{
    std::vector<Piece> result;
    // GetQuadPoints numbers pieces from 1, so piece k lands at index k - 1.
    for (int k = 1; k <= pieceCount(s); ++k) {
        Piece p;
        p.points = s.GetQuadPoints(k, &p.p0, &p.p1, &p.p2);
        // With the midpoint as middle control the quadratic reduces to p0 + (p2 - p0) * t, so
        // callers need no separate case for lines.
        if (p.points == 2)
            p.p1 = (p.p0 + p.p2) * 0.5;
        result.push_back(p);
    }
    return result;
}

// The curve as a dense point chain, by the Bernstein form of each piece.
inline std::vector<RS_Vector> sample(const LC_SplinePoints& s, int perPiece = 2000)
{
    std::vector<RS_Vector> out;
    for (const Piece& p : pieces(s)) {
        // Both ends are included, so a joint between pieces appears twice; the zero-length step
        // adds nothing to chainLength and is guarded in distanceToChain.
        for (int i = 0; i <= perPiece; ++i) {
            const double t = static_cast<double>(i) / perPiece;
            out.push_back(p.p0 * ((1 - t) * (1 - t)) + p.p1 * (2 * t * (1 - t)) + p.p2 * (t * t));
        }
    }
    return out;
}

inline double chainLength(const std::vector<RS_Vector>& pts)
{
    double len = 0.0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        len += pts[i].distanceTo(pts[i - 1]);
    return len;
}

// Fewer than two points leave the result at 1e300.
inline double distanceToChain(const std::vector<RS_Vector>& pts, const RS_Vector& p)
{
    double best = 1e300;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        const RS_Vector d = pts[i] - pts[i - 1];
        const double l2 = d.squared();
        double u = l2 > 0 ? (p - pts[i - 1]).dotP(d) / l2 : 0.0;
        // Clamping keeps the foot on the segment: for (0,0)-(10,0) and p at (12,0), u goes from
        // 1.2 to 1 and the distance is 2.
        u = std::fmin(1.0, std::fmax(0.0, u));
        best = std::fmin(best, p.distanceTo(pts[i - 1] + d * u));
    }
    return best;
}

// The chord parameters at which the fit points lie on their pieces, written out from their definition.
inline std::vector<double> chordParameters(const std::vector<RS_Vector>& p, bool closed)
{
    const std::size_t n = p.size();
    std::vector<double> t;
    auto d = [&](std::size_t i, std::size_t j) { return p[i].distanceTo(p[j]); };
    if (closed) {
        // Adding n - 1 before the modulo wraps index 0 to the last point without unsigned
        // underflow. On a square every parameter is 0.5.
        for (std::size_t i = 0; i < n; ++i)
            t.push_back(d(i, (i + n - 1) % n) / (d(i, (i + n - 1) % n) + d((i + 1) % n, i)));
        return t;
    }
    // One value per inner fit point, which takes at least 4 points, no neighbours coinciding. The
    // end pieces weigh their chords differently: five points at unit spacing give 2/3, 1/2, 1/3.
    const std::size_t m = n - 2;
    t.push_back(d(1, 0) / (d(1, 0) + 0.5 * d(2, 1)));
    for (std::size_t j = 1; j + 1 < m; ++j)
        t.push_back(d(j + 1, j) / (d(j + 1, j) + d(j + 2, j + 1)));
    t.push_back(d(n - 2, n - 3) / (d(n - 2, n - 3) + 2.0 * d(n - 1, n - 2)));
    return t;
}

inline RS_Vector pointOn(const Piece& p, double t)
{
    return p.p0 * ((1 - t) * (1 - t)) + p.p1 * (2 * t * (1 - t)) + p.p2 * (t * t);
}

} // namespace splinetest
