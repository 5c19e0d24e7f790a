// What a DXF import leaves out and tells, in the few fixed forms of the import notes.
#include "lc_dxfimportnotes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "rs_block.h"
#include "rs_graphic.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_spline.h"

namespace {

// A curve's pieces at the splines' tolerance may come out a rounding above it: that is not coarser.
constexpr double DxfStraySlack = 1.0 + 1e-9;
// The significant digits of a distance in the notes.
constexpr int DxfNoteDigits = 3;
// A block's attribute definitions are forms its inserts fill in.
const char* const DxfKindAttributeDefinition = "ATTDEF";

// A distance for the notes in three digits, rounded up: a bound told is never below the bound.
std::string dxfMillimetresUp(double value)
{
    if (value > 0.0 && std::isfinite(value)) {
        const double scale = std::pow(10.0, DxfNoteDigits - 1 - std::floor(std::log10(value)));
        value = std::ceil(value * scale * (1.0 - 1e-12)) / scale;
    }
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*g", DxfNoteDigits, value);
    return text.data();
}

// What the notes call an entity the drawing does not take, one and many, in the order the notes name them.
struct DxfKindWords {
    const char* kind;
    const char* one;
    const char* many;
};

const std::vector<DxfKindWords>& dxfKindWords()
{
    static const std::vector<DxfKindWords> words = {
        {"DIMENSION", "dimension", "dimensions"},
        {"ARC_DIMENSION", "dimension", "dimensions"},
        {"LARGE_RADIAL_DIMENSION", "dimension", "dimensions"},
        {"HATCH", "hatch", "hatches"},
        {"MPOLYGON", "hatch", "hatches"},
        {"LEADER", "leader", "leaders"},
        {"MULTILEADER", "multileader", "multileaders"},
        {"MLEADER", "multileader", "multileaders"},
        {"TEXT", "text", "texts"},
        {"MTEXT", "multi-line text", "multi-line texts"},
        {"ATTRIB", "attribute text", "attribute texts"},
        {DxfKindAttributeDefinition, "attribute definition", "attribute definitions"},
        {"ARCALIGNEDTEXT", "text", "texts"},
        {"RTEXT", "text", "texts"},
        {"TOLERANCE", "tolerance frame", "tolerance frames"},
        {"ACAD_TABLE", "table", "tables"},
        {"POINT", "point", "points"},
        {"SOLID", "solid fill", "solid fills"},
        {"TRACE", "trace", "traces"},
        {"3DFACE", "3D face", "3D faces"},
        {"3DSOLID", "3D solid", "3D solids"},
        {"REGION", "region", "regions"},
        {"BODY", "3D body", "3D bodies"},
        {"MESH", "mesh", "meshes"},
        {LC_DxfImportNotes::KindMesh, "mesh", "meshes"},
        {"SURFACE", "surface", "surfaces"},
        {"PLANESURFACE", "surface", "surfaces"},
        {"EXTRUDEDSURFACE", "surface", "surfaces"},
        {"LOFTEDSURFACE", "surface", "surfaces"},
        {"REVOLVEDSURFACE", "surface", "surfaces"},
        {"SWEPTSURFACE", "surface", "surfaces"},
        {"IMAGE", "image", "images"},
        {"WIPEOUT", "wipeout", "wipeouts"},
        {"PDFUNDERLAY", "underlay", "underlays"},
        {"DWFUNDERLAY", "underlay", "underlays"},
        {"DGNUNDERLAY", "underlay", "underlays"},
        {"OLE2FRAME", "embedded object", "embedded objects"},
        {"OLEFRAME", "embedded object", "embedded objects"},
        {"MLINE", "multiline", "multilines"},
        {"XLINE", "construction line", "construction lines"},
        {"RAY", "ray", "rays"},
        {"SHAPE", "shape", "shapes"},
        {"HELIX", "helix", "helices"},
        {"LIGHT", "light", "lights"},
        {LC_DxfImportNotes::KindOddSpline, "spline of a degree other than 1 to 3",
         "splines of a degree other than 1 to 3"},
        {LC_DxfImportNotes::KindEmptySpline, "spline with too few points for a curve",
         "splines with too few points for a curve"},
        {LC_DxfImportNotes::KindTiltedInsert, "block insert in a tilted plane", "block inserts in a tilted plane"},
        {LC_DxfImportNotes::KindNoLength, "shape of no length", "shapes of no length"},
    };
    return words;
}

std::pair<std::string, std::string> dxfWordsOf(const std::string& kind)
{
    for (const DxfKindWords& w : dxfKindWords()) {
        if (kind == w.kind) {
            return {w.one, w.many};
        }
    }
    return {kind + " entity", kind + " entities"};
}

// Where the notes name a kind: known kinds in the table's order, the others after them.
std::size_t dxfRankOf(const std::string& many)
{
    const std::vector<DxfKindWords>& words = dxfKindWords();
    const auto found =
        std::find_if(words.begin(), words.end(), [&many](const DxfKindWords& w) { return many == w.many; });
    return static_cast<std::size_t>(found - words.begin());
}

} // namespace

void LC_DxfImportNotes::skipped(const RS_Block* block, const std::string& kind)
{
    // A block's attribute definitions are the forms its inserts fill in, not shapes of their own.
    if (block != nullptr && kind == DxfKindAttributeDefinition) {
        return;
    }
    const auto words = dxfWordsOf(kind);
    const std::string& many = words.second;
    if (++skippedByBlock[block][many] == 1
        && std::none_of(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == many; })) {
        kinds.emplace_back(many, words.first);
    }
}

void LC_DxfImportNotes::stray(const RS_Block* block, double stray)
{
    if (!(stray > RS_Spline::ChordTolerance * DxfStraySlack)) {
        return;
    }
    CoarseCurves& counted = coarse[block];
    ++counted.count;
    counted.farthest = std::max(counted.farthest, stray);
}

std::string LC_DxfImportNotes::text(const RS_Graphic& graphic, const std::map<std::string, int>& paperEntities) const
{
    // What the model shows: its own entities and those of every block it places, through nested inserts; each
    // block's count once, however often it is placed.
    std::vector<const RS_Block*> placedBlocks;
    std::vector<const RS_EntityContainer*> open = {&graphic};
    while (!open.empty()) {
        const RS_EntityContainer* container = open.back();
        open.pop_back();
        for (const RS_Entity* e : *container) {
            if (e == nullptr || e->rtti() != RS2::EntityInsert) {
                continue;
            }
            const RS_Block* block = graphic.findBlock(static_cast<const RS_Insert*>(e)->getName());
            if (block != nullptr && std::find(placedBlocks.begin(), placedBlocks.end(), block) == placedBlocks.end()) {
                placedBlocks.push_back(block);
                open.push_back(block);
            }
        }
    }
    placedBlocks.push_back(nullptr);
    std::string told;
    std::vector<std::pair<std::string, std::string>> named = kinds;
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return dxfRankOf(a.first) < dxfRankOf(b.first); });
    std::string notImported;
    for (const auto& [many, one] : named) {
        int total = 0;
        for (const RS_Block* block : placedBlocks) {
            const auto counts = skippedByBlock.find(block);
            if (counts != skippedByBlock.end()) {
                const auto found = counts->second.find(many);
                total += found != counts->second.end() ? found->second : 0;
            }
        }
        if (total > 0) {
            notImported += notImported.empty() ? "not imported: " : ", ";
            notImported += std::to_string(total) + " " + (total == 1 ? one : many);
        }
    }
    if (!notImported.empty()) {
        told += (told.empty() ? "" : "\n") + notImported;
    }
    // The sheets around the model are no part of the drawing, but a drawing may hold nothing else.
    int paper = 0;
    for (const auto& layout : paperEntities) {
        paper += layout.second;
    }
    if (paper > 0) {
        const std::size_t layouts = paperEntities.size();
        told += std::string(told.empty() ? "" : "\n") + "not imported from paper space: " + std::to_string(paper)
            + (paper == 1 ? " entity on " : " entities on ") + std::to_string(layouts)
            + (layouts == 1 ? " layout" : " layouts");
    }
    // The shapes of a layer its author hid are held but neither drawn nor cut: the user should know they are there.
    std::string hidden;
    for (unsigned i = 0; i < graphic.countLayers(); ++i) {
        const RS_Layer* layer = graphic.layerAt(i);
        if (layer == nullptr || !layer->isFrozen()) {
            continue;
        }
        const bool holdsShapes = std::any_of(graphic.begin(), graphic.end(), [layer](const RS_Entity* e) {
            return e != nullptr && e->getLayer(true) == layer;
        });
        if (holdsShapes) {
            hidden += (hidden.empty() ? "" : ", ") + layer->getName();
        }
    }
    if (!hidden.empty()) {
        told += (told.empty() ? "" : "\n") + std::string("hidden in the file, so not drawn or cut: layers ") + hidden;
    }
    // Curves too long for the points a curve may take lie farther from the file's curve than asked.
    CoarseCurves placedCoarse;
    for (const RS_Block* block : placedBlocks) {
        const auto counted = coarse.find(block);
        if (counted != coarse.end()) {
            placedCoarse.count += counted->second.count;
            placedCoarse.farthest = std::max(placedCoarse.farthest, counted->second.farthest);
        }
    }
    if (placedCoarse.count > 0) {
        told += (told.empty() ? "" : "\n") + std::to_string(placedCoarse.count)
            + (placedCoarse.count == 1 ? " curve" : " curves") + " drawn coarser than "
            + dxfMillimetresUp(RS_Spline::ChordTolerance) + " mm to stay within "
            + std::to_string(RS_Spline::MaxCurvePoints) + " points a curve: up to "
            + dxfMillimetresUp(placedCoarse.farthest) + " mm off the file's curve";
    }
    return told;
}
