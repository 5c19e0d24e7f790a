// Contour and pocket rings of a shape, offset by the cutter's radius on a fine grid.
#include "lc_millrings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "rs.h"
#include "rs_toolpathconfig.h"

namespace {
// Finer than any cutter's tolerance.
constexpr int MillPrecision = Clip::kFinePrecision;
// Largest distance of a round corner's chords from the true arc, in mm.
constexpr double MillArcTolerance = 0.002;
// Offsetting a ring rounds each point of its curved stretches into two or more: a ring's points closer than this to
// the line through their neighbours are dropped before the next ring is made of it, or they would double ring by
// ring (round a hole, where the rings grow). Each ring lies a step further from the hole than the last, so what
// this takes off never brings a ring nearer to it than the first.
constexpr double RingCleanDistance = MillArcTolerance;
// Rings smaller than this (mm²) are left out: the cutter would only turn on the spot.
constexpr double MinRingArea = 1e-6;
// A pocket never needs more rings than this; a corrupt size stops here.
constexpr int MaxPocketRings = 100000;
// Ends of a link that touch the reach's edge within this share of its length do not count as crossings.
constexpr double LinkEndShare = 1e-9;

Clip::PathsD inflate(const Clip::PathsD& paths, double delta)
{
    Clip::PathsD out = Clip::InflatePaths(paths, delta, Clip::JoinType::Round, Clip::EndType::Polygon,
                                          Clip::kDefaultMiterLimit, MillPrecision, MillArcTolerance);
    out.erase(
        std::remove_if(out.begin(), out.end(),
                       [](const Clip::PathD& p) { return p.size() < 3 || std::fabs(Clip::Area(p)) < MinRingArea; }),
        out.end());
    return out;
}

bool contains(const Clip::PathD& ring, const Clip::PointD& p)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const Clip::PointD& a = ring[i];
        const Clip::PointD& b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool containsEvenOdd(const Clip::PathsD& region, const Clip::PointD& p)
{
    bool inside = false;
    for (const Clip::PathD& ring : region)
        if (!ring.empty() && contains(ring, p))
            inside = !inside;
    return inside;
}

LC_Polygon pathRing(const Clip::PathD& path)
{
    LC_Polygon ring;
    ring.reserve(path.size() + 1);
    for (const Clip::PointD& p : path)
        ring.emplace_back(p.x, p.y);
    return ring;
}

LC_Polygon closedRing(const Clip::PathD& path)
{
    LC_Polygon ring = pathRing(path);
    if (!ring.empty())
        ring.push_back(ring.front());
    return ring;
}

void appendRings(std::vector<LC_Polygon>& rings, const Clip::PathsD& paths)
{
    for (const Clip::PathD& p : paths)
        rings.push_back(closedRing(p));
}

// Each outer ring of the region with the holes that lie directly in it.
std::vector<Clip::PathsD> separateParts(const Clip::PathsD& region)
{
    std::vector<Clip::PathsD> parts;
    std::vector<double> areas;
    for (const Clip::PathD& ring : region) {
        if (Clip::Area(ring) > 0.0) {
            parts.push_back({ring});
            areas.push_back(Clip::Area(ring));
        }
    }
    for (const Clip::PathD& hole : region) {
        if (Clip::Area(hole) >= 0.0 || hole.empty())
            continue;
        // The smallest outer ring around the hole holds it.
        std::size_t best = parts.size();
        for (std::size_t k = 0; k < parts.size(); ++k)
            if (contains(parts[k].front(), hole.front()) && (best == parts.size() || areas[k] < areas[best]))
                best = k;
        if (best < parts.size())
            parts[best].push_back(hole);
    }
    return parts;
}

LC_MillPart millPart(const Clip::PathsD& part, const RS_ToolpathConfig& toolpath, double cutterRadius)
{
    LC_MillPart out;
    const double radius = std::isfinite(cutterRadius) ? std::max(0.0, cutterRadius) : 0.0;
    if (toolpath.type == RS_ToolpathConfig::PocketType) {
        Clip::PathsD current = radius > 0.0 ? inflate(part, -radius) : part;
        out.reach = current;
        double area = std::fabs(Clip::Area(current));
        for (int step = 0; step < MaxPocketRings && !current.empty(); ++step) {
            appendRings(out.rings, current);
            Clip::PathsD next =
                Clip::CleanPaths(inflate(current, -LC_MillRings::PocketStep), RingCleanDistance, MillPrecision);
            const double nextArea = std::fabs(Clip::Area(next));
            // A step that no longer shrinks the rings would repeat them.
            if (!(nextArea < area))
                break;
            area = nextArea;
            current = std::move(next);
        }
    } else if (toolpath.type == RS_ToolpathConfig::ContourType) {
        switch (toolpath.contourDirection) {
        case RS2::ContourOnPath:
            appendRings(out.rings, part);
            break;
        case RS2::ContourInside:
            appendRings(out.rings, inflate(part, -radius));
            break;
        default:
            appendRings(out.rings, inflate(part, radius));
            break;
        }
    }
    return out;
}

bool segmentsCross(const Clip::PointD& a, const Clip::PointD& b, const Clip::PointD& c, const Clip::PointD& d)
{
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double denom = rx * sy - ry * sx;
    if (denom == 0.0)
        return false;
    const double qx = c.x - a.x, qy = c.y - a.y;
    const double t = (qx * sy - qy * sx) / denom;
    const double u = (qx * ry - qy * rx) / denom;
    return t > LinkEndShare && t < 1.0 - LinkEndShare && u >= 0.0 && u <= 1.0;
}
} // namespace

bool LC_MillPart::linkStaysInside(const RS_Vector& from, const RS_Vector& to) const
{
    if (reach.empty())
        return false;
    const Clip::PointD a(from.x, from.y);
    const Clip::PointD b(to.x, to.y);
    for (const Clip::PathD& ring : reach)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            if (segmentsCross(a, b, ring[j], ring[i]))
                return false;
    // Crossing no edge, the link lies on one side of it all along: its middle tells which.
    return containsEvenOdd(reach, Clip::PointD((a.x + b.x) / 2.0, (a.y + b.y) / 2.0));
}

std::vector<LC_MillPart> LC_MillRings::partsOf(const Clip::PathsD& outlines, const RS_ToolpathConfig& toolpath,
                                               double radius)
{
    std::vector<LC_MillPart> parts;
    const Clip::PathsD region = Clip::Union(outlines, Clip::FillRule::EvenOdd, MillPrecision);
    for (const Clip::PathsD& part : separateParts(region)) {
        LC_MillPart milled = millPart(part, toolpath, radius);
        if (!milled.rings.empty())
            parts.push_back(std::move(milled));
    }
    return parts;
}

std::vector<LC_MillPart> LC_MillRings::openPartsOf(const Clip::PathsD& paths, const RS_ToolpathConfig& toolpath)
{
    std::vector<LC_MillPart> parts;
    if (toolpath.type != RS_ToolpathConfig::ContourType || toolpath.contourDirection != RS2::ContourOnPath) {
        return parts;
    }
    for (const Clip::PathD& path : paths) {
        if (path.size() < 2) {
            continue;
        }
        LC_MillPart part;
        part.open = true;
        part.rings.push_back(pathRing(path));
        parts.push_back(std::move(part));
    }
    return parts;
}

double LC_MillRings::ringLength(const LC_Polygon& ring)
{
    double length = 0.0;
    for (std::size_t k = 1; k < ring.size(); ++k)
        length += ring[k - 1].distanceTo(ring[k]);
    return length;
}

std::vector<LC_TabStretch> LC_MillRings::tabStretches(const RS_ToolpathConfig& toolpath, double length)
{
    std::vector<LC_TabStretch> stretches;
    if (!toolpath.leavesTabs() || !(length > 0.0))
        return stretches;
    const double share = length / toolpath.tabsCount;
    if (toolpath.tabsWidth >= share) {
        stretches.push_back({0.0, length});
        return stretches;
    }
    stretches.reserve(static_cast<std::size_t>(toolpath.tabsCount));
    for (int k = 0; k < toolpath.tabsCount; ++k) {
        const double middle = (k + 0.5) * share;
        stretches.push_back({middle - toolpath.tabsWidth / 2.0, middle + toolpath.tabsWidth / 2.0});
    }
    return stretches;
}
