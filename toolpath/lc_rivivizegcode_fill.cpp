// G-code job writer, scan fill of whole fill layers: clipped rows 0.1 mm apart, alternating, with overscan.
#include "lc_rivivizegcode.h"

#include <algorithm>
#include <cmath>

#include "lc_clipperpaths.h"
#include "rs_engraveconfig.h"
#include "rs_group.h"

namespace {
// Distance between scan lines; the first lies this far above the bottom of the layer's box.
constexpr double ScanSpacing = 0.1;
// Rows of one layer beyond any machine bed (100 m): a box this tall comes from a broken drawing.
constexpr double MaxScanRows = 1.0e6;

bool isFinite(const RS_Vector& v) { return v.valid && std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

void LC_RivivIzeGCode::writeFillLayer(RS_Group* bucket, RS_EngraveConfig* layer)
{
    // The fill writes its own travels: the layer's first-move flag has nothing to leave out.
    firstMove = false;
    if (bucket == nullptr || layer == nullptr) {
        return;
    }
    const double ov = overscan ? overscanTime * (layer->speed / 60.0) : 0.0;

    RS_Vector min(false);
    RS_Vector max(false);
    for (RS_Entity* e : *bucket) {
        if (e == nullptr) {
            continue;
        }
        const RS_Vector lo = e->getMin();
        const RS_Vector hi = e->getMax();
        if (!isFinite(lo) || !isFinite(hi) || lo.x > hi.x || lo.y > hi.y) {
            continue; // an entity without extent adds nothing to the box
        }
        min = min.valid ? RS_Vector::minimum(min, lo) : lo;
        max = max.valid ? RS_Vector::maximum(max, hi) : hi;
    }
    if (!min.valid || !max.valid) {
        return;
    }

    // Repeated addition lets the last line creep up to the top edge (0.1 added 99 times is just below 10),
    // where the clipper would trace the outline's top side: on the clipper's grid the top is left out.
    const double grid = Clip::ScaleForPrecision(ClipPrecision);
    const double topRow = std::round(max.y * grid);
    // An absurdly tall box gets no rows rather than more of them than memory holds.
    if ((max.y - min.y) / ScanSpacing > MaxScanRows) {
        return;
    }
    Clip::PathsD lines;
    for (double y = min.y + ScanSpacing; y < max.y && std::round(y * grid) < topRow; y += ScanSpacing) {
        lines.push_back({Clip::PointD(min.x, y), Clip::PointD(max.x, y)});
    }
    if (lines.empty()) {
        return;
    }
    const Clip::PathsD outlines = LC_ClipperPaths::breakGroup(bucket);
    if (outlines.empty()) {
        return;
    }
    Clip::ClipperD clipper(ClipPrecision);
    clipper.AddOpenSubject(lines);
    lines.clear();
    clipper.AddClip(outlines);
    Clip::PathsD closed;
    Clip::PathsD pieces;
    if (!clipper.Execute(Clip::ClipType::Intersection, Clip::FillRule::EvenOdd, closed, pieces)) {
        return;
    }
    closed.clear();

    // Each piece left to right, then the pieces bottom to top and, on one row, left to right: the rows do
    // not depend on the order in which the clipper hands its pieces back.
    pieces.erase(std::remove_if(pieces.begin(), pieces.end(), [](const Clip::PathD& p) { return p.empty(); }),
                 pieces.end());
    for (Clip::PathD& piece : pieces) {
        if (piece.back().x < piece.front().x) {
            std::reverse(piece.begin(), piece.end());
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Clip::PathD& a, const Clip::PathD& b) {
        if (a.front().y != b.front().y) {
            return a.front().y < b.front().y;
        }
        return a.front().x < b.front().x;
    });

    // Lead-in and run-out burn nothing: they use the layer with its power taken away.
    RS_EngraveConfig blank = *layer;
    blank.maxPower = 0;
    auto output = [this](const Clip::PointD& p) { return convertToGCode(RS_Vector(p.x, p.y, 0.0)); };

    // Lasers without PWM and pen tools obey M3/M5 alone, whatever S says: the beam goes on for each burning
    // piece only, so lead-ins, run-outs and the steps between rows and pieces stay dark.
    const bool switchedByM3 = !device.enablePWM;
    bool beamOn = false;
    auto beam = [&](bool on) {
        if (switchedByM3 && on != beamOn) {
            append(on ? "M3" : "M5");
            beamOn = on;
        }
    };

    int parity = 0;
    auto writeRow = [&](std::vector<Clip::PathD*>& row) {
        if (row.empty()) {
            return;
        }
        if (parity == 1) {
            std::reverse(row.begin(), row.end());
            for (Clip::PathD* piece : row) {
                std::reverse(piece->begin(), piece->end());
            }
        }
        const Clip::PointD& first = row.front()->front();
        const Clip::PointD& last = row.back()->back();
        if (overscan) {
            const Clip::PointD leadIn(parity == 0 ? first.x - ov : first.x + ov, first.y);
            append(gcodePathMoveTo(output(leadIn), &blank));
        }
        for (Clip::PathD* piece : row) {
            append(gcodePathMoveTo(output(piece->front()), layer));
            beam(true);
            for (std::size_t k = 1; k < piece->size(); ++k) {
                append(gcodePathLineTo(output((*piece)[k]), layer));
            }
            beam(false);
        }
        if (overscan) {
            const Clip::PointD runOut(parity == 0 ? last.x + ov : last.x - ov, last.y);
            append(gcodePathMoveTo(output(runOut), &blank));
        }
        parity = 1 - parity;
        row.clear();
    };

    if (pieces.empty()) {
        return;
    }
    // Down to the layer's Z offset around the rows, as every other shape does.
    const bool zOffset = isLaser() && device.enableZAxis && layer->useZOffset;
    if (zOffset) {
        append(gcodePathMoveZTo(-layer->zOffset, layer));
    }
    std::vector<Clip::PathD*> row;
    double rowY = 0.0;
    for (Clip::PathD& piece : pieces) {
        const double y = piece.front().y;
        if (!row.empty() && std::fabs(y - rowY) > Tolerance) {
            writeRow(row);
        }
        if (row.empty()) {
            rowY = y;
        }
        row.push_back(&piece);
    }
    writeRow(row);
    if (zOffset) {
        append(gcodePathLineZTo(0.0, layer));
    }
}
