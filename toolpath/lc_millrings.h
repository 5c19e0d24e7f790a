// The rings a milling cutter's centre follows for a contour or a pocket: a contour runs outside, on or inside the
// outline by the cutter's radius; a pocket's rings start one radius inside it and step inwards. Holes count: a
// pocket never reaches into them and a contour goes round them too. One part per separate piece of the shape.
// A contour's holding tabs are stretches along its rings. An open path has no inside and no sides: a contour on the
// line follows it, and nothing else is milled of it.
#pragma once

#include <vector>

#include "clipperd.h"
#include "lc_polygon.h"
#include "rs_vector.h"

class RS_ToolpathConfig;

struct LC_MillPart {
    // Closed: each ring ends on its first point; outermost first. An open part's one ring is its path.
    std::vector<LC_Polygon> rings;
    // The ring is an open path: the passes run along it to its end and back, never across the gap between its ends.
    bool open = false;
    // Where the cutter's centre may go at depth (a pocket's first rings); empty for a contour, which never crosses
    // its shape at depth.
    Clip::PathsD reach;

    // A straight move from one ring point to another stays where the cutter may go at depth.
    bool linkStaysInside(const RS_Vector& from, const RS_Vector& to) const;
};

// A stretch of a ring, by length along it from its start (mm), that the cutter crosses at the tabs' top.
struct LC_TabStretch {
    double from = 0.0;
    double to = 0.0;
};

namespace LC_MillRings {
// Mm between neighbouring pocket rings.
constexpr double PocketStep = 0.2;

// The parts of the region the outlines enclose (even-odd: an outline inside another is a hole), each with the rings
// of the toolpath's type for a cutter of that radius (mm): none for an outline that encloses nothing.
std::vector<LC_MillPart> partsOf(const Clip::PathsD& outlines, const RS_ToolpathConfig& toolpath, double radius);
// One open part for each open path that a contour on the line follows; none for a contour beside the line or a
// pocket, which need an inside the path does not have.
std::vector<LC_MillPart> openPartsOf(const Clip::PathsD& paths, const RS_ToolpathConfig& toolpath);

// Length of a ring along its points, in mm.
double ringLength(const LC_Polygon& ring);
// The toolpath's holding tabs on a ring (closed or open) of that length: count stretches of the tabs' width, each in the
// middle of its equal share of the ring, so that none crosses the ring's start; tabs that would touch or overlap
// are one stretch over the whole ring. None when the toolpath leaves no tabs.
std::vector<LC_TabStretch> tabStretches(const RS_ToolpathConfig& toolpath, double length);
} // namespace LC_MillRings
