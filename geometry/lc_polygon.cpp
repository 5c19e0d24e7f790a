// Point list that painters fill and that offsets in parallel, once (contours) or repeatedly (pockets).
#include "lc_polygon.h"

#include "clipperd.h"

#include <algorithm>
#include <cmath>

namespace {

// Repeated vertices closer than this in both x and y are one vertex.
constexpr double kRepeatEpsilon = 1e-5;
// Bulges below this are straight segments; end points this close are one point.
constexpr double kStraightBulge = 1e-5;
constexpr double kSamePoint = 1e-8;
// Offsets run on a grid of about 1e-6 so that the rounded corners keep their flattening error.
constexpr int kOffsetPrecision = 6;
// Arc tolerance handed to the offset and the clean-up after it; together below the flattening error.
constexpr double kOffsetArcTolerance = 0.0044;
// Offsets of offsets add two points at every slightly convex vertex; dropping points this close to the
// line through their neighbours keeps repeated rings from doubling in size at each step.
constexpr double kRingCleanup = 0.0005;
// Parts of an open offset closer than |delta| minus this to the original are cut away.
constexpr double kOpenOffsetSlack = 2.0 * LC_Polygon::kFlattenError;
// Open offset pieces whose ends meet within this are one piece.
constexpr double kJoinDistance = 1e-5;

Clip::PathD toPath(const LC_Polygon::ArcPolyline& pl)
{
    Clip::PathD path;
    path.reserve(pl.vertices.size());
    for (const auto& v : pl.vertices)
        path.emplace_back(v.x, v.y);
    return path;
}

LC_Polygon::ArcPolyline fromPath(const Clip::PathD& path, bool closed)
{
    LC_Polygon::ArcPolyline pl;
    pl.closed = closed;
    pl.vertices.reserve(path.size());
    for (const auto& p : path)
        pl.vertices.push_back({p.x, p.y, 0.0});
    return pl;
}

// Offsets one closed ring to the left of travel by delta; the rings that come out keep the ring's orientation.
Clip::PathsD offsetRing(const Clip::PathD& ring, double delta)
{
    const double area = Clip::Area(ring);
    if (area == 0.0 || !std::isfinite(area))
        return {};
    const double orientation = area > 0.0 ? 1.0 : -1.0;
    // Left of travel is inside a counter-clockwise ring, outside a clockwise one.
    Clip::PathsD out = Clip::InflatePaths({ring}, -delta * orientation, Clip::JoinType::Round, Clip::EndType::Polygon,
                                          Clip::kDefaultMiterLimit, kOffsetPrecision, kOffsetArcTolerance);
    for (auto& p : out) {
        p = Clip::SimplifyPath(p, kRingCleanup, true);
        if (orientation < 0.0)
            std::reverse(p.begin(), p.end());
    }
    return out;
}

// The raw one-sided offset of an open polyline: segments moved by delta to their left, convex joins
// rounded, concave joins trimmed where the moved segments cross.
LC_Polygon::ArcPolyline rawOpenOffset(const LC_Polygon::ArcPolyline& pl, double delta)
{
    struct Seg {
        double ax, ay, bx, by;
        double ux, uy;
    };
    std::vector<Seg> segs;
    const auto& v = pl.vertices;
    for (size_t i = 0; i + 1 < v.size(); ++i) {
        const double dx = v[i + 1].x - v[i].x, dy = v[i + 1].y - v[i].y;
        const double len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        segs.push_back(
            {v[i].x - uy * delta, v[i].y + ux * delta, v[i + 1].x - uy * delta, v[i + 1].y + ux * delta, ux, uy});
    }
    LC_Polygon::ArcPolyline raw;
    raw.vertices.push_back({segs[0].ax, segs[0].ay, 0.0});
    for (size_t i = 0; i + 1 < segs.size(); ++i) {
        Seg& s = segs[i];
        Seg& t = segs[i + 1];
        const double cross = s.ux * t.uy - s.uy * t.ux;
        const double dot = s.ux * t.ux + s.uy * t.uy;
        if (cross * delta < 0.0) {
            // The moved segments part on the offset side: an arc around the vertex closes the gap.
            const double sweep = std::atan2(cross, dot);
            raw.vertices.push_back({s.bx, s.by, std::tan(sweep / 4.0)});
        } else if (cross != 0.0) {
            // They cross on the offset side: meet where they cross when that lies on both.
            const double ex = t.ax - s.ax, ey = t.ay - s.ay;
            const double sl = std::hypot(s.bx - s.ax, s.by - s.ay), tl = std::hypot(t.bx - t.ax, t.by - t.ay);
            const double ps = (ex * t.uy - ey * t.ux) / cross;
            const double pt = (ex * s.uy - ey * s.ux) / cross;
            if (ps >= 0.0 && ps <= sl && pt >= 0.0 && pt <= tl) {
                const double mx = s.ax + s.ux * ps, my = s.ay + s.uy * ps;
                raw.vertices.push_back({mx, my, 0.0});
                t.ax = mx;
                t.ay = my;
                continue;
            }
            raw.vertices.push_back({s.bx, s.by, 0.0});
        } else {
            raw.vertices.push_back({s.bx, s.by, 0.0});
        }
        raw.vertices.push_back({t.ax, t.ay, 0.0});
    }
    raw.vertices.push_back({segs.back().bx, segs.back().by, 0.0});
    return raw;
}

std::vector<LC_Polygon> openOffset(const LC_Polygon::ArcPolyline& pl, double delta)
{
    if (pl.vertices.size() < 2)
        return {};
    const double distance = std::fabs(delta);
    const LC_Polygon rawPoints = LC_Polygon::updateGeometry(rawOpenOffset(pl, delta), LC_Polygon::kFlattenError);
    Clip::PathD raw;
    raw.reserve(rawPoints.size());
    for (const RS_Vector& p : rawPoints)
        raw.emplace_back(p.x, p.y);
    if (distance <= 2.0 * kOpenOffsetSlack)
        return {rawPoints};

    // Keep only what lies at the full distance from the original: cut away the band closer than that.
    const Clip::PathsD band =
        Clip::InflatePaths({toPath(pl)}, distance - kOpenOffsetSlack, Clip::JoinType::Round, Clip::EndType::Round,
                           Clip::kDefaultMiterLimit, kOffsetPrecision, kOffsetArcTolerance);
    Clip::ClipperD clipper(kOffsetPrecision);
    clipper.AddOpenSubject({raw});
    clipper.AddClip(band);
    Clip::PathsD closed, pieces;
    if (!clipper.Execute(Clip::ClipType::Difference, Clip::FillRule::NonZero, closed, pieces))
        return {};

    Clip::PathsD joined;
    for (auto& piece : pieces) {
        if (piece.size() < 2)
            continue;
        if (!joined.empty()) {
            const Clip::PointD& end = joined.back().back();
            if (std::fabs(end.x - piece.front().x) <= kJoinDistance
                && std::fabs(end.y - piece.front().y) <= kJoinDistance) {
                joined.back().insert(joined.back().end(), piece.begin() + 1, piece.end());
                continue;
            }
        }
        joined.push_back(std::move(piece));
    }
    std::vector<LC_Polygon> result;
    for (const auto& piece : joined)
        result.push_back(LC_Polygon::updateGeometry(fromPath(piece, false), LC_Polygon::kFlattenError));
    return result;
}

} // namespace

RS_Vector LC_Polygon::first() const { return empty() ? RS_Vector() : front(); }

LC_Polygon& LC_Polygon::operator+=(const LC_Polygon& other)
{
    if (&other == this) {
        const LC_Polygon copy(other);
        insert(end(), copy.begin(), copy.end());
    } else {
        insert(end(), other.begin(), other.end());
    }
    return *this;
}

LC_Polygon::ArcPolyline LC_Polygon::toPolyline(bool closed) const
{
    ArcPolyline pl;
    pl.closed = closed;
    auto repeats = [](const ArcVertex& a, const ArcVertex& b) {
        return std::fabs(a.x - b.x) < kRepeatEpsilon && std::fabs(a.y - b.y) < kRepeatEpsilon;
    };
    for (const RS_Vector& p : *this) {
        const ArcVertex v{p.x, p.y, 0.0};
        if (pl.vertices.empty() || !repeats(pl.vertices.back(), v))
            pl.vertices.push_back(v);
    }
    if (closed)
        while (pl.vertices.size() > 1 && repeats(pl.vertices.back(), pl.vertices.front()))
            pl.vertices.pop_back();
    return pl;
}

double LC_Polygon::signedArea(const ArcPolyline& polyline)
{
    const auto& v = polyline.vertices;
    const size_t n = v.size();
    if (n < 2)
        return 0.0;
    double area = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const ArcVertex& s = v[i];
        const ArcVertex& e = v[(i + 1) % n];
        area += 0.5 * (s.x * e.y - e.x * s.y);
        if (std::fabs(s.bulge) >= kStraightBulge) {
            // The circular segment between the chord and the arc.
            const double chord = std::hypot(e.x - s.x, e.y - s.y);
            const double sweep = 4.0 * std::atan(s.bulge);
            const double r = chord / (2.0 * std::fabs(std::sin(sweep / 2.0)));
            area += 0.5 * r * r * (sweep - std::sin(sweep));
        }
    }
    return area;
}

LC_Polygon LC_Polygon::updateGeometry(const ArcPolyline& polyline, double error)
{
    const auto& v = polyline.vertices;
    LC_Polygon out;
    if (v.empty())
        return out;
    if (v.size() == 1) {
        out.emplace_back(v[0].x, v[0].y);
        return out;
    }
    auto segment = [&out, error](const ArcVertex& s, const ArcVertex& e) {
        if (std::fabs(s.bulge) < kStraightBulge
            || (std::fabs(s.x - e.x) < kSamePoint && std::fabs(s.y - e.y) < kSamePoint)) {
            out.emplace_back(s.x, s.y);
            return;
        }
        const double chord = std::hypot(e.x - s.x, e.y - s.y);
        const double sweep = 4.0 * std::atan(s.bulge);
        const double r = chord / (2.0 * std::fabs(std::sin(sweep / 2.0)));
        if (!(r >= error + kSamePoint)) {
            out.emplace_back(s.x, s.y);
            return;
        }
        // The centre lies on the chord's perpendicular, to the left for sweeps below a half turn.
        const double ux = (e.x - s.x) / chord, uy = (e.y - s.y) / chord;
        const double h = (chord / 2.0) / std::tan(sweep / 2.0);
        const double cx = (s.x + e.x) / 2.0 - uy * h;
        const double cy = (s.y + e.y) / 2.0 + ux * h;
        const double a0 = std::atan2(s.y - cy, s.x - cx);
        const double half = std::acos(1.0 - error / r);
        const int n = static_cast<int>(std::ceil(std::fabs(sweep) / (2.0 * half)));
        out.emplace_back(s.x, s.y);
        for (int j = 1; j < n; ++j) {
            const double a = a0 + j * sweep / n;
            out.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
    };
    if (polyline.closed)
        segment(v.back(), v.front());
    for (size_t i = 0; i + 1 < v.size(); ++i)
        segment(v[i], v[i + 1]);
    if (polyline.closed)
        out.push_back(out.front());
    else
        out.emplace_back(v.back().x, v.back().y);
    return out;
}

std::vector<LC_Polygon> LC_Polygon::offset(double delta, bool closed) const
{
    const ArcPolyline pl = toPolyline(closed);
    if (!std::isfinite(delta))
        return {};
    if (!closed)
        return openOffset(pl, delta);
    if (pl.vertices.size() < 3)
        return {};
    std::vector<LC_Polygon> result;
    for (const auto& ring : offsetRing(toPath(pl), delta))
        result.push_back(updateGeometry(fromPath(ring, true), kFlattenError));
    return result;
}

std::vector<LC_Polygon> LC_Polygon::repeatOffset(double delta, bool closed) const
{
    const ArcPolyline pl = toPolyline(closed);
    if (!closed || pl.vertices.size() < 3 || !std::isfinite(delta) || delta == 0.0)
        return {};
    const double area = signedArea(pl);
    if (std::fabs(area) <= kMinRingArea)
        return {};
    // A step to the left shrinks counter-clockwise rings; take the sign that shrinks this one, so the rings
    // always run out.
    const double step = area > 0.0 ? std::fabs(delta) : -std::fabs(delta);

    // No ring survives shrinking by half the smaller side of the outline's box.
    double minX = pl.vertices[0].x, maxX = minX, minY = pl.vertices[0].y, maxY = minY;
    for (const auto& v : pl.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    const double reach = std::min(maxX - minX, maxY - minY) / 2.0;
    const double stepsNeeded = std::ceil(reach / std::fabs(delta)) + 1.0;
    const int maxSteps = stepsNeeded < kMaxOffsetSteps ? static_cast<int>(stepsNeeded) : kMaxOffsetSteps;

    std::vector<LC_Polygon> result;
    Clip::PathsD current{toPath(pl)};
    double currentArea = std::fabs(area);
    for (int i = 0; i < maxSteps && !current.empty(); ++i) {
        Clip::PathsD next;
        double nextArea = 0.0;
        for (const auto& ring : current)
            for (auto& r : offsetRing(ring, step)) {
                const double a = Clip::Area(r);
                if ((a > 0.0) == (area > 0.0) && std::fabs(a) >= kMinRingArea) {
                    nextArea += std::fabs(a);
                    next.push_back(std::move(r));
                }
            }
        // A step below the offset grid moves nothing: stop rather than repeat the same rings.
        if (nextArea >= currentArea)
            break;
        currentArea = nextArea;
        for (const auto& ring : next)
            result.push_back(updateGeometry(fromPath(ring, true), kFlattenError));
        current = std::move(next);
    }
    return result;
}
