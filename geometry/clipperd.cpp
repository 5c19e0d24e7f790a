// Polygon booleans, offsets and open-path clipping in drawing units, on an integer grid chosen by a precision.
#include "clipperd.h"

#include "rs_constants.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace Clip {

namespace {
namespace CL = ClipperLib;

// The integer engine works up to about 4.6e18; leave room for offsets and intersection arithmetic.
constexpr double kMaxScaledCoord = 1.0e18;
// Arc tolerance, in grid units, per decade of the offset size when the caller leaves it to us.
constexpr double kAutoArcTolerancePerDecade = 0.25;
// Open result pieces are matched to their subject within this many grid units.
constexpr double kPieceMatchTolerance = 2.0;

// Scales and rounds to the nearest grid point: 1.3 at scale 128 is 166.4 and becomes 166. On
// false, out holds only the points before the bad one, so callers discard it.
bool toGrid(const PathD& in, double scale, CL::Path& out)
{
    out.clear();
    out.reserve(in.size());
    for (const PointD& p : in) {
        const double x = p.x * scale;
        const double y = p.y * scale;
        // Tested before the conversion, because llround() has no defined result for NaN, infinity
        // or values beyond its integer type.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > kMaxScaledCoord || std::fabs(y) > kMaxScaledCoord)
            return false;
        out.emplace_back(static_cast<CL::cInt>(std::llround(x)), static_cast<CL::cInt>(std::llround(y)));
    }
    return true;
}

// Path i of the result is path i of the input, empty ones included; orderOpenPieces() sorts by
// these indexes.
bool toGrid(const PathsD& in, double scale, CL::Paths& out)
{
    out.clear();
    out.resize(in.size());
    for (size_t i = 0; i < in.size(); ++i)
        if (!toGrid(in[i], scale, out[i]))
            return false;
    return true;
}

// The inverse of toGrid() up to its rounding: 166 at scale 128 comes back as 1.296875, not 1.3.
PathD fromGrid(const CL::Path& in, double scale)
{
    PathD out;
    out.reserve(in.size());
    for (const CL::IntPoint& p : in)
        out.emplace_back(static_cast<double>(p.X) / scale, static_cast<double>(p.Y) / scale);
    return out;
}

// Empty paths are left out, so indexes need not match those of the input.
PathsD fromGrid(const CL::Paths& in, double scale)
{
    PathsD out;
    out.reserve(in.size());
    for (const CL::Path& p : in)
        if (!p.empty())
            out.push_back(fromGrid(p, scale));
    return out;
}

CL::PolyFillType toEngine(FillRule r)
{
    switch (r) {
    case FillRule::EvenOdd:
        return CL::pftEvenOdd;
    case FillRule::NonZero:
        return CL::pftNonZero;
    case FillRule::Positive:
        return CL::pftPositive;
    case FillRule::Negative:
        return CL::pftNegative;
    }
    return CL::pftNonZero;
}

CL::ClipType toEngine(ClipType t)
{
    switch (t) {
    case ClipType::Intersection:
        return CL::ctIntersection;
    case ClipType::Union:
        return CL::ctUnion;
    case ClipType::Difference:
        return CL::ctDifference;
    case ClipType::Xor:
        return CL::ctXor;
    // Execute() returns before converting this value, so the fallback below is not reached from
    // there.
    case ClipType::None:
        break;
    }
    return CL::ctIntersection;
}

// --- ordering of open result pieces -------------------------------------------------------------------

struct SubjectSegment {
    // The Y extent, which SegmentIndex sorts by and uses to pass over segments that cannot match.
    double minY;
    double maxY;
    // Index of the path among the subjects, then of the segment's first point in it: segment k
    // runs from point k to point k + 1.
    size_t subject;
    size_t segment;
};

// Finds, for points of open result pieces, the subject segment they lie on.
class SegmentIndex {
public:
    // Keeps a reference to the subjects, which must therefore outlive the index and stay
    // unchanged. Paths are taken as open: no segment joins the last point to the first, and a path
    // of fewer than two points adds none.
    explicit SegmentIndex(const CL::Paths& subjects) : subjects_(subjects)
    {
        for (size_t s = 0; s < subjects.size(); ++s) {
            const CL::Path& p = subjects[s];
            for (size_t k = 0; k + 1 < p.size(); ++k) {
                const double y0 = static_cast<double>(p[k].Y);
                const double y1 = static_cast<double>(p[k + 1].Y);
                segments_.push_back({std::min(y0, y1), std::max(y0, y1), s, k});
                maxHeight_ = std::max(maxHeight_, std::fabs(y1 - y0));
            }
        }
        // locate() searches this order by bisection and stops early because of it.
        std::sort(segments_.begin(), segments_.end(),
                  [](const SubjectSegment& a, const SubjectSegment& b) { return a.minY < b.minY; });
    }

    // The subject segment on which both p and q lie (within tolerance), the nearest one when several do;
    // `along` is where p lies on it (0 at its start, 1 at its end). False when none does.
    bool locate(const CL::IntPoint& p, const CL::IntPoint& q, SubjectSegment& found, double& along) const
    {
        const double px = static_cast<double>(p.X), py = static_cast<double>(p.Y);
        const double qx = static_cast<double>(q.X), qy = static_cast<double>(q.Y);
        const double lowY = std::min(py, qy), highY = std::max(py, qy);
        // No segment is taller than maxHeight_, so one that starts lower than this cannot reach
        // the pair. With lowY 500 and a tallest segment of 120 the scan starts at minY 378.
        auto it = std::lower_bound(segments_.begin(), segments_.end(), lowY - maxHeight_ - kPieceMatchTolerance,
                                   [](const SubjectSegment& s, double v) { return s.minY < v; });
        double best = std::numeric_limits<double>::infinity();
        // The segments are sorted by minY, so once one starts too high the rest do too.
        for (; it != segments_.end() && it->minY <= lowY + kPieceMatchTolerance; ++it) {
            if (it->maxY < highY - kPieceMatchTolerance)
                continue;
            double tp = 0.0, tq = 0.0;
            const double dp = distanceSquared(*it, px, py, tp);
            const double dq = distanceSquared(*it, qx, qy, tq);
            const double limit = kPieceMatchTolerance * kPieceMatchTolerance;
            // Both ends must lie near the segment: one end alone would also match a subject merely
            // crossing there. The values are squares, so the limit is 4, and on a tie the segment
            // found first stays.
            if (dp > limit || dq > limit || dp + dq >= best)
                continue;
            best = dp + dq;
            found = *it;
            along = tp;
        }
        // Still infinite when nothing matched; found and along are then as the caller left them.
        return std::isfinite(best);
    }

    const CL::Path& subject(size_t s) const { return subjects_[s]; }

    // Marks a piece without a subject. Being the largest index, it sorts such pieces to the end.
    static constexpr size_t npos = std::numeric_limits<size_t>::max();

private:
    // Clamping t measures to the segment, not to the endless line through it. For (0,0) to (10,0)
    // and the point (13,4), t is 1.3, clamped to 1, and the result is 9 + 16 = 25. A segment of no
    // length is measured as its start point.
    double distanceSquared(const SubjectSegment& s, double x, double y, double& t) const
    {
        const CL::IntPoint& a = subjects_[s.subject][s.segment];
        const CL::IntPoint& b = subjects_[s.subject][s.segment + 1];
        const double ax = static_cast<double>(a.X), ay = static_cast<double>(a.Y);
        const double dx = static_cast<double>(b.X) - ax, dy = static_cast<double>(b.Y) - ay;
        const double len2 = dx * dx + dy * dy;
        t = len2 > 0.0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        const double ex = ax + t * dx - x, ey = ay + t * dy - y;
        return ex * ex + ey * ey;
    }

    const CL::Paths& subjects_;
    std::vector<SubjectSegment> segments_;
    double maxHeight_ = 0.0;
};

// Orders open pieces by subject, then along it, each piece running in its subject's direction.
void orderOpenPieces(CL::Paths& pieces, const CL::Paths& openSubjects)
{
    // The engine's order and direction of open pieces need not follow the input, so both are
    // worked out again from the position of a piece on its subject.
    const SegmentIndex index(openSubjects);
    struct Keyed {
        size_t subject;
        size_t segment;
        double along;
        size_t original;
    };
    std::vector<Keyed> keys;
    keys.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        CL::Path& piece = pieces[i];
        // The key of a piece that has fewer than two points or matches no segment; it keeps its
        // direction.
        Keyed key{SegmentIndex::npos, 0, 0.0, i};
        SubjectSegment seg{};
        double t = 0.0;
        // The piece's first segment lies on one segment of its subject, which tells the subject and
        // the direction; a reversed piece is matched again from its new start.
        if (piece.size() >= 2 && index.locate(piece[0], piece[1], seg, t)) {
            const CL::Path& sp = index.subject(seg.subject);
            const double sdx = static_cast<double>(sp[seg.segment + 1].X - sp[seg.segment].X);
            const double sdy = static_cast<double>(sp[seg.segment + 1].Y - sp[seg.segment].Y);
            const double pdx = static_cast<double>(piece[1].X - piece[0].X);
            const double pdy = static_cast<double>(piece[1].Y - piece[0].Y);
            // A negative dot product means the piece runs against its subject: a subject heading
            // (10,0) and a piece heading (-4,0) give -40.
            if (sdx * pdx + sdy * pdy < 0.0) {
                std::reverse(piece.begin(), piece.end());
                // After the reversal the piece starts at its other end, perhaps on another
                // segment. If that start is not found, seg still names the segment matched first,
                // and the piece is placed at its end.
                if (!index.locate(piece[0], piece[1], seg, t))
                    t = 1.0;
            }
            key = {seg.subject, seg.segment, t, i};
        }
        keys.push_back(key);
    }
    // Stable, so pieces with equal keys, among them those without a subject, stay in the engine's
    // order.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyed& a, const Keyed& b) {
        if (a.subject != b.subject)
            return a.subject < b.subject;
        if (a.segment != b.segment)
            return a.segment < b.segment;
        return a.along < b.along;
    });
    CL::Paths ordered;
    ordered.reserve(pieces.size());
    // Each index occurs in just one key, so no piece is moved from twice.
    for (const Keyed& k : keys)
        ordered.push_back(std::move(pieces[k.original]));
    pieces = std::move(ordered);
}

// --- offsets ----------------------------------------------------------------------------------------------

double autoArcTolerance(double scaledDelta)
{
    // Grows slowly with the offset: a delta of 98 grid units gives log10(100) * 0.25 = 0.5. Adding
    // 2 keeps the logarithm positive at a delta of 0.
    return std::log10(2.0 + std::fabs(scaledDelta)) * kAutoArcTolerancePerDecade;
}

// The engine rounds the number of steps of a join, so its last chord may span up to 1.5 steps: ask it for
// steps two thirds as wide as the tolerance allows, so that every chord keeps within the tolerance.
double engineArcTolerance(double tolerance, double radius)
{
    // Covers a radius of 0 as well, which the division below could not take.
    if (radius <= tolerance)
        return tolerance;
    // Half the angle of a chord that strays from the circle by just the tolerance. For tolerance 1
    // and radius 100 it is about 0.1415; two thirds of it gives a tolerance of about 0.445 for the
    // engine.
    const double widest = std::acos(1.0 - tolerance / radius);
    return radius * (1.0 - std::cos(widest * 2.0 / 3.0));
}

CL::JoinType toEngine(JoinType j)
{
    switch (j) {
    case JoinType::Square:
        return CL::jtSquare;
    case JoinType::Round:
        return CL::jtRound;
    case JoinType::Miter:
        return CL::jtMiter;
    // The engine has no bevel join. InflatePaths() sends bevels to bevelOffset() and does not ask
    // for this conversion.
    case JoinType::Bevel:
        break;
    }
    return CL::jtSquare;
}

CL::EndType toEngine(EndType e)
{
    switch (e) {
    case EndType::Polygon:
        return CL::etClosedPolygon;
    case EndType::Joined:
        return CL::etClosedLine;
    case EndType::Butt:
        return CL::etOpenButt;
    case EndType::Square:
        return CL::etOpenSquare;
    case EndType::Round:
        return CL::etOpenRound;
    }
    return CL::etClosedPolygon;
}

struct Vec {
    double x, y;
};

// bevelLoop() divides by the length of its segments, so equal neighbours must go first. For a
// closed path the last point is compared with the first too: A A B C A becomes A B C.
CL::Path dropRepeats(const CL::Path& in, bool closed)
{
    CL::Path out;
    for (const CL::IntPoint& p : in)
        if (out.empty() || !(out.back() == p))
            out.push_back(p);
    if (closed)
        while (out.size() > 1 && out.back() == out.front())
            out.pop_back();
    return out;
}

// Appends the points of an arc of radius r around c, from startAngle turning by sweep.
void appendArc(CL::Path& out, double cx, double cy, double r, double startAngle, double sweep, double stepsPerRad)
{
    // Both ends are included, so there is one point more than steps. A sweep of pi at 3 steps per
    // radian rounds up to 10 steps and 11 points. A negative sweep turns clockwise.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) * stepsPerRad)));
    for (int i = 0; i <= steps; ++i) {
        const double a = startAngle + sweep * i / steps;
        out.emplace_back(static_cast<CL::cInt>(std::llround(cx + r * std::cos(a))),
                         static_cast<CL::cInt>(std::llround(cy + r * std::sin(a))));
    }
}

// The unsorted outline of a bevel-joined offset of one loop (counter-clockwise outlines grow for d > 0);
// self-overlaps are removed afterwards by a union with the positive fill rule. Turns back on itself
// (the ends of an open path walked there and back) get the given cap.
CL::Path bevelLoop(const CL::Path& loop, double d, EndType cap, double stepsPerRad)
{
    // Needs at least two points with no equal neighbours, the last and first included, or a length
    // below is 0. dropRepeats() sees to that in bevelOffset().
    CL::Path out;
    const size_t n = loop.size();
    std::vector<Vec> normals(n);
    for (size_t i = 0; i < n; ++i) {
        const CL::IntPoint& a = loop[i];
        const CL::IntPoint& b = loop[(i + 1) % n];
        const double dx = static_cast<double>(b.X - a.X), dy = static_cast<double>(b.Y - a.Y);
        const double len = std::hypot(dx, dy);
        normals[i] = {dy / len, -dx / len}; // right of travel: outward for counter-clockwise outlines
    }
    auto put = [&out](double x, double y) {
        out.emplace_back(static_cast<CL::cInt>(std::llround(x)), static_cast<CL::cInt>(std::llround(y)));
    };
    for (size_t i = 0; i < n; ++i) {
        // The normals of the segments arriving at and leaving this point.
        const Vec n1 = normals[(i + n - 1) % n];
        const Vec n2 = normals[i];
        const double px = static_cast<double>(loop[i].X), py = static_cast<double>(loop[i].Y);
        // For unit normals these are the sine and cosine of the turn; a positive cross is a turn
        // to the left.
        const double cross = n1.x * n2.y - n1.y * n2.x;
        const double dot = n1.x * n2.x + n1.y * n2.y;
        const bool turnsBack = dot < -0.999999 && std::fabs(cross) < 1e-6;
        if (turnsBack && cap != EndType::Polygon && cap != EndType::Joined) {
            // Travel direction arriving at the end point.
            const Vec t{-n1.y, n1.x};
            // Both corners are pushed d onwards as well as d sideways. A path arriving at (100,0)
            // from the left with d 10 gets (110,-10) and (110,10).
            if (cap == EndType::Square) {
                put(px + d * (n1.x + t.x), py + d * (n1.y + t.y));
                put(px + d * (n2.x + t.x), py + d * (n2.y + t.y));
            } else if (cap == EndType::Round) {
                // A half turn from the arriving normal, passing through the direction of travel,
                // ends on the leaving normal and so bulges beyond the end point.
                appendArc(out, px, py, d, std::atan2(n1.y, n1.x), RS_Const::Pi, stepsPerRad);
            } else {
                put(px + d * n1.x, py + d * n1.y);
                put(px + d * n2.x, py + d * n2.y);
            }
            continue;
        }
        // The straight line between this point and the one put last is the bevel. At corner
        // (100,0) of a counter-clockwise square, d 10 gives (100,-10) and (110,0).
        put(px + d * n1.x, py + d * n1.y);
        if (cross * d < 0.0 || turnsBack)
            out.push_back(loop[i]); // inner corner: the loop it makes is removed by the union
        put(px + d * n2.x, py + d * n2.y);
    }
    return out;
}

// Turns the paths into raw loops that may overlap themselves, then has the engine unite them. What
// is grown must run counter-clockwise, since the positive fill rule drops areas wound the other
// way.
bool bevelOffset(const CL::Paths& in, double delta, EndType endType, double arcTol, CL::Paths& result)
{
    CL::Paths raw;
    // The sign tells growing from shrinking only for polygons; a line is widened to both sides
    // whatever the sign.
    const double d = endType == EndType::Polygon ? delta : std::fabs(delta);
    // The widest chord allowed spans twice acos(1 - arcTol / d). For d 100 and tolerance 1 that is
    // about 0.283 radians or 3.53 steps per radian, so a half circle gets 12 chords. The test
    // keeps a radius of 0 out of the division.
    const double stepsPerRad = std::fabs(d) > arcTol ? 1.0 / (2.0 * std::acos(1.0 - arcTol / std::fabs(d))) : 1.0;
    if (endType == EndType::Polygon) {
        // The outline holding the lowest point is an outer one: orient all so that it runs counter-clockwise.
        CL::Paths loops;
        const CL::Path* lowest = nullptr;
        CL::IntPoint lowPt;
        for (const CL::Path& p : in) {
            CL::Path q = dropRepeats(p, true);
            if (q.size() < 3)
                continue;
            loops.push_back(std::move(q));
        }
        // lowest points into loops, so the search starts only after the vector has stopped
        // growing.
        for (const CL::Path& q : loops)
            for (const CL::IntPoint& pt : q)
                if (!lowest || pt.Y < lowPt.Y || (pt.Y == lowPt.Y && pt.X < lowPt.X)) {
                    lowest = &q;
                    lowPt = pt;
                }
        // Reversing all loops or none keeps holes opposed to their outlines, so one delta grows an
        // outline and narrows its holes. It is decided before the loop, which reverses the lowest
        // one too.
        const bool flip = lowest && !CL::Orientation(*lowest);
        for (CL::Path& q : loops) {
            if (flip)
                CL::ReversePath(q);
            raw.push_back(bevelLoop(q, d, endType, stepsPerRad));
        }
    } else {
        for (const CL::Path& p : in) {
            const bool closedLine = endType == EndType::Joined;
            CL::Path q = dropRepeats(p, closedLine);
            if (q.empty())
                continue;
            // A single point has no direction: round ends make a circle of radius d, square ends a
            // square of side 2 * d, and other end types nothing.
            if (q.size() == 1) {
                const double px = static_cast<double>(q[0].X), py = static_cast<double>(q[0].Y);
                CL::Path dot;
                if (endType == EndType::Round) {
                    appendArc(dot, px, py, d, 0.0, RS_Const::TwoPi, stepsPerRad);
                    // A full turn ends where it began, so the repeated point is taken off.
                    dot.pop_back();
                } else if (endType == EndType::Square) {
                    // Listed counter-clockwise, or the positive fill rule would drop the square.
                    for (const auto& c : {Vec{-1, -1}, Vec{1, -1}, Vec{1, 1}, Vec{-1, 1}})
                        dot.emplace_back(static_cast<CL::cInt>(std::llround(px + d * c.x)),
                                         static_cast<CL::cInt>(std::llround(py + d * c.y)));
                }
                if (!dot.empty())
                    raw.push_back(std::move(dot));
                continue;
            }
            if (closedLine) {
                if (q.size() < 3)
                    continue;
                // Both sides of a closed path: the path and its reverse, each grown as an outline.
                if (!CL::Orientation(q))
                    CL::ReversePath(q);
                // The first loop is the outer edge; the reversed one, grown likewise, moves
                // inwards and cuts the hole. A square of side 100 with d 10 becomes a band 120
                // wide around a hole 80 wide.
                raw.push_back(bevelLoop(q, d, EndType::Polygon, stepsPerRad));
                CL::Path r = q;
                CL::ReversePath(r);
                raw.push_back(bevelLoop(r, d, EndType::Polygon, stepsPerRad));
                continue;
            }
            // An open path walked there and back is a loop of zero area whose offset surrounds it.
            CL::Path there = q;
            // The way back leaves out both ends, which would otherwise be repeated: A B C D
            // becomes A B C D C B. At A and D the loop then turns back on itself, which is where
            // bevelLoop() puts the caps.
            for (size_t i = q.size() - 1; i-- > 1;)
                there.push_back(q[i]);
            raw.push_back(bevelLoop(there, d, endType, stepsPerRad));
        }
    }
    CL::Clipper c;
    c.AddPaths(raw, CL::ptSubject, true);
    return c.Execute(CL::ctUnion, result, CL::pftPositive, CL::pftPositive);
}

// --- simplification ----------------------------------------------------------------------------------------

double distanceToLineSquared(const PointD& p, const PointD& a, const PointD& b)
{
    // Measures to the endless line through a and b, as the cross product squared over the squared
    // length. For a (0,0), b (10,0) and p (3,2) that is 400 / 100 = 4. When a and b coincide it is
    // the distance to that point.
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0.0)
        return (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
    const double c = (p.x - a.x) * dy - (p.y - a.y) * dx;
    return c * c / len2;
}

// Execute() leaves out empty when it fails, so callers of the functions built on this cannot tell
// failure from an empty result.
PathsD runBoolean(ClipType type, const PathsD& subjects, const PathsD& clips, FillRule rule, int precision)
{
    ClipperD c(precision);
    c.AddSubject(subjects);
    c.AddClip(clips);
    PathsD out;
    c.Execute(type, rule, out);
    return out;
}

} // namespace

// Gives the next power of two above 10^precision: 128 for 2, 1024 for 3. Scaling by a power of two
// changes only the exponent of a double, so it adds no rounding error of its own. Callers take 0
// to mean a precision out of range.
double ScaleForPrecision(int precision)
{
    if (precision < kMinPrecision || precision > kMaxPrecision)
        return 0.0;
    return std::ldexp(1.0, std::ilogb(std::pow(10.0, precision)) + 1);
}

ClipperD::ClipperD(int precision) : precision_(precision), scale_(ScaleForPrecision(precision)) {}

// Paths pile up in drawing units and are put on the grid in Execute(), so bad coordinates show up
// there and not here.
void ClipperD::AddSubject(const PathsD& paths) { subjects_.insert(subjects_.end(), paths.begin(), paths.end()); }
void ClipperD::AddOpenSubject(const PathsD& paths)
{
    openSubjects_.insert(openSubjects_.end(), paths.begin(), paths.end());
}
void ClipperD::AddClip(const PathsD& paths) { clips_.insert(clips_.end(), paths.begin(), paths.end()); }

// Precision and scale stay, so the object can take a new set of paths.
void ClipperD::Clear()
{
    subjects_.clear();
    openSubjects_.clear();
    clips_.clear();
    inputError_ = false;
}

// Open pieces are still computed when there are open subjects, then dropped.
bool ClipperD::Execute(ClipType clipType, FillRule fillRule, PathsD& closedResult)
{
    PathsD open;
    return Execute(clipType, fillRule, closedResult, open);
}

bool ClipperD::Execute(ClipType clipType, FillRule fillRule, PathsD& closedResult, PathsD& openResult)
{
    // Cleared before any check, so both results are empty whenever false is returned.
    closedResult.clear();
    openResult.clear();
    if (scale_ <= 0.0)
        return false;
    CL::Paths subj, open, clip;
    // One coordinate that does not fit fails the whole operation; leaving out its path would give
    // a wrong shape without notice.
    if (!toGrid(subjects_, scale_, subj) || !toGrid(openSubjects_, scale_, open) || !toGrid(clips_, scale_, clip))
        return false;
    // Succeeds with empty results, but after the conversion, so bad coordinates are reported even
    // for this type.
    if (clipType == ClipType::None)
        return true;
    try {
        CL::Clipper c;
        // Keep straight-through vertices: open pieces are matched to their subject segment by segment.
        c.PreserveCollinear(true);
        // AddPath() returns false for a path too degenerate to use. It stands to the left of || so
        // that it is still called once anyPath is true; the other way round, later paths would be
        // skipped.
        bool anyPath = false;
        for (const CL::Path& p : subj)
            anyPath = c.AddPath(p, CL::ptSubject, true) || anyPath;
        for (const CL::Path& p : clip)
            anyPath = c.AddPath(p, CL::ptClip, true) || anyPath;
        bool anyOpen = false;
        for (const CL::Path& p : open)
            anyOpen = c.AddPath(p, CL::ptSubject, false) || anyOpen;
        if (!anyPath && !anyOpen)
            return true; // nothing with an area or a length: nothing comes out
        const CL::PolyFillType fill = toEngine(fillRule);
        if (!anyOpen) {
            CL::Paths closed;
            if (!c.Execute(toEngine(clipType), closed, fill, fill))
                return false;
            closedResult = fromGrid(closed, scale_);
            return true;
        }
        // The engine returns open paths only through a tree, so the plain list above serves just
        // for closed input.
        CL::PolyTree tree;
        if (!c.Execute(toEngine(clipType), tree, fill, fill))
            return false;
        CL::Paths closed, pieces;
        CL::ClosedPathsFromPolyTree(tree, closed);
        CL::OpenPathsFromPolyTree(tree, pieces);
        // Must be given the same grid paths the engine cut, since the match tolerance is in grid
        // units.
        orderOpenPieces(pieces, open);
        closedResult = fromGrid(closed, scale_);
        openResult = fromGrid(pieces, scale_);
        // Reached with both results filled; the handler below empties them, so an engine error
        // leaves no half result.
        return true;
    } catch (const CL::clipperException&) {
        closedResult.clear();
        openResult.clear();
        return false;
    }
}

// Works on the grid: delta and arc tolerance are scaled like the points, while the miter limit is
// a ratio and passes as it is. An empty result means either refused input or that nothing
// remained, as when a polygon shrinks away.
PathsD InflatePaths(const PathsD& paths, double delta, JoinType joinType, EndType endType, double miterLimit,
                    int precision, double arcTolerance)
{
    const double scale = ScaleForPrecision(precision);
    if (scale <= 0.0 || !std::isfinite(delta) || !std::isfinite(miterLimit) || !std::isfinite(arcTolerance))
        return {};
    CL::Paths in;
    if (!toGrid(paths, scale, in))
        return {};
    const double scaledDelta = delta * scale;
    if (std::fabs(scaledDelta) > kMaxScaledCoord)
        return {};
    // A tolerance given in drawing units becomes grid units: 0.05 at precision 2 is 0.05 * 128 =
    // 6.4. Zero or a negative value chooses the automatic one.
    const double arcTol = arcTolerance > 0.0 ? engineArcTolerance(arcTolerance * scale, std::fabs(scaledDelta))
                                             : autoArcTolerance(scaledDelta);
    try {
        CL::Paths out;
        if (joinType == JoinType::Bevel) {
            if (!bevelOffset(in, scaledDelta, endType, arcTol, out))
                return {};
        } else {
            CL::ClipperOffset co(miterLimit, arcTol);
            co.AddPaths(in, toEngine(joinType), toEngine(endType));
            co.Execute(out, endType == EndType::Polygon ? scaledDelta : std::fabs(scaledDelta));
        }
        return fromGrid(out, scale);
    } catch (const CL::clipperException&) {
        return {};
    }
}

// With no clips this still has an effect: subjects that overlap or touch are merged under the fill
// rule.
PathsD Union(const PathsD& subjects, FillRule fillRule, int precision)
{
    return runBoolean(ClipType::Union, subjects, {}, fillRule, precision);
}
PathsD Union(const PathsD& subjects, const PathsD& clips, FillRule fillRule, int precision)
{
    return runBoolean(ClipType::Union, subjects, clips, fillRule, precision);
}
PathsD Intersect(const PathsD& subjects, const PathsD& clips, FillRule fillRule, int precision)
{
    return runBoolean(ClipType::Intersection, subjects, clips, fillRule, precision);
}
PathsD Difference(const PathsD& subjects, const PathsD& clips, FillRule fillRule, int precision)
{
    return runBoolean(ClipType::Difference, subjects, clips, fillRule, precision);
}
PathsD Xor(const PathsD& subjects, const PathsD& clips, FillRule fillRule, int precision)
{
    return runBoolean(ClipType::Xor, subjects, clips, fillRule, precision);
}

PathsD CleanPaths(const PathsD& paths, double distance, int precision)
{
    const double scale = ScaleForPrecision(precision);
    if (scale <= 0.0 || !std::isfinite(distance) || distance < 0.0)
        return {};
    CL::Paths grid;
    if (!toGrid(paths, scale, grid))
        return {};
    // Cleans in place; the distance is scaled because the points are already in grid units.
    CL::CleanPolygons(grid, distance * scale);
    // fromGrid leaves out the outlines the cleaning emptied.
    return fromGrid(grid, scale);
}

// Removes, one at a time, the point closest to the line through its present neighbours, while that
// distance is below epsilon. For the open path (0,0), (1,0.1), (2,0), (3,5) and epsilon 0.5, the
// second point lies 0.1 off and goes; the third is then about 1.7 off and stays.
PathD SimplifyPath(const PathD& path, double epsilon, bool isClosedPath)
{
    const size_t n = path.size();
    const size_t minKeep = isClosedPath ? 3 : 2;
    // Written with a negation so that NaN also returns the path unchanged.
    if (n <= minKeep || !(epsilon > 0.0))
        return path;
    const double eps2 = epsilon * epsilon;
    // Together a ring of the points still present, so taking one out needs just two assignments.
    // On open paths the ring wraps as well, but the fixed ends are not measured.
    std::vector<size_t> prev(n), next(n);
    std::vector<bool> removed(n, false);
    std::vector<double> dist(n, std::numeric_limits<double>::infinity());
    for (size_t i = 0; i < n; ++i) {
        prev[i] = (i + n - 1) % n;
        next[i] = (i + 1) % n;
    }
    // The ends of an open path get an infinite distance, so they are not queued and stay.
    auto fixed = [&](size_t i) { return !isClosedPath && (i == 0 || i == n - 1); };
    auto measure = [&](size_t i) {
        dist[i] = fixed(i) ? std::numeric_limits<double>::infinity()
                           : distanceToLineSquared(path[i], path[prev[i]], path[next[i]]);
    };
    using Entry = std::pair<double, size_t>;
    // std::greater puts the smallest distance on top; of equal distances the lower index comes
    // first.
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
    for (size_t i = 0; i < n; ++i) {
        measure(i);
        if (dist[i] < eps2)
            queue.push({dist[i], i});
    }
    size_t left = n;
    // The count keeps a closed path at three points or more, even when further ones lie within
    // epsilon.
    while (!queue.empty() && left > minKeep) {
        const auto [d, i] = queue.top();
        queue.pop();
        // Measuring a point again leaves its older entries in the queue. The entry's distance was
        // copied from dist, so exact comparison tells whether it is the latest.
        if (removed[i] || d != dist[i])
            continue; // stale entry
        removed[i] = true;
        --left;
        const size_t a = prev[i], b = next[i];
        next[a] = b;
        prev[b] = a;
        // Both neighbours now have a new line to be measured against, which can bring them below
        // epsilon or lift them above it.
        for (size_t j : {a, b}) {
            measure(j);
            if (dist[j] < eps2)
                queue.push({dist[j], j});
        }
    }
    PathD out;
    out.reserve(left);
    // Scanning by index keeps the remaining points in their original order.
    for (size_t i = 0; i < n; ++i)
        if (!removed[i])
            out.push_back(path[i]);
    return out;
}

PathsD SimplifyPaths(const PathsD& paths, double epsilon, bool isClosedPath)
{
    PathsD out;
    out.reserve(paths.size());
    for (const PathD& p : paths)
        out.push_back(SimplifyPath(p, epsilon, isClosedPath));
    return out;
}

// Sums trapezoids between the edges and the X axis, positive for counter-clockwise paths with Y
// upwards. For the square (0,0), (10,0), (10,10), (0,10) only the top edge adds anything: 10 * 20
// / 2 = 100.
double Area(const PathD& path)
{
    const size_t n = path.size();
    if (n < 3)
        return 0.0;
    double a = 0.0;
    for (size_t i = 0, j = n - 1; i < n; j = i++)
        a += (path[j].x - path[i].x) * (path[j].y + path[i].y);
    return a * 0.5;
}

// Signs are kept, so a hole running against its outline is subtracted: 100 and -16 give 84.
double Area(const PathsD& paths)
{
    double a = 0.0;
    for (const PathD& p : paths)
        a += Area(p);
    return a;
}

// A path without area, including one of fewer than three points, counts as positive.
bool IsPositive(const PathD& path) { return Area(path) >= 0.0; }

} // namespace Clip
