// The DXF records as their group codes stream past: what each record holds beside its callback's data.
#include "lc_dxfrecordtrack.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <utility>

#include "lc_dxfvalues.h"

namespace {

// Group codes read from the record as it streams past.
constexpr unsigned DxfCodeRecordStart = 0;
constexpr unsigned DxfCodeName = 2;
constexpr unsigned DxfCodePaperSpace = 67;
constexpr unsigned DxfCodeStartTangentX = 12;
constexpr unsigned DxfCodeStartTangentY = 22;
constexpr unsigned DxfCodeEndTangentX = 13;
constexpr unsigned DxfCodeEndTangentY = 23;
constexpr unsigned DxfCodeExtrusionX = 210;
constexpr unsigned DxfCodeExtrusionY = 220;
constexpr unsigned DxfCodeExtrusionZ = 230;
constexpr unsigned DxfCodePlotFlag = 290;
constexpr unsigned DxfCodeXDataApp = 1001;
constexpr unsigned DxfCodeXDataInt = 1070;
const char* const DxfSectionEntities = "ENTITIES";
const char* const DxfSectionBlocks = "BLOCKS";
// The blocks of paper-space layouts: the active one in each version's name, the others numbered after it.
const char* const DxfActivePaperLayout = "*PAPER_SPACE";
const char* const DxfR12PaperLayout = "$PAPER_SPACE";

} // namespace

void LC_DxfRecordTrack::take(unsigned int groupCode, const std::string& groupValue)
{
    // The reader hands a record over only once the next one has begun, so the record's own values are
    // kept aside here when its successor starts.
    if (groupCode == DxfCodeRecordStart) {
        finished = std::move(current);
        countPaper();
        current = Record();
        current.type = groupValue;
        if (groupValue == "SECTION") {
            sawSection = true;
        } else if (groupValue == "ENDSEC") {
            section.clear();
        } else if (groupValue == "EOF") {
            sawEof = true;
        } else if (groupValue == "ENDBLK") {
            block.clear();
        }
        current.entity = (section == DxfSectionEntities || section == DxfSectionBlocks) && groupValue != "BLOCK"
            && groupValue != "ENDBLK";
        if (current.entity && section == DxfSectionBlocks) {
            current.layout = paperLayoutOf(block);
        }
        return;
    }
    if (groupCode == DxfCodeName && current.type == "SECTION") {
        section = groupValue;
    } else if (groupCode == DxfCodeName && current.type == "BLOCK") {
        block = LC_DxfValues::upper(groupValue);
    } else if (groupCode == DxfCodePaperSpace) {
        current.paperSpace = std::atoi(groupValue.c_str()) == 1;
    } else if (groupCode == DxfCodeExtrusionX || groupCode == DxfCodeExtrusionY || groupCode == DxfCodeExtrusionZ) {
        current.extrusion[(groupCode - DxfCodeExtrusionX) / 10] = std::atof(groupValue.c_str());
    } else if (groupCode == DxfCodePlotFlag) {
        current.plot = std::atoi(groupValue.c_str()) != 0;
    } else if (groupCode == DxfCodeXDataApp) {
        current.inOwnData = groupValue == LC_DxfValues::AppId;
    } else if (groupCode == DxfCodeXDataInt && current.inOwnData && std::atoi(groupValue.c_str()) == 1) {
        current.construction = true;
    } else if (current.type == "SPLINE"
               && (groupCode == DxfCodeStartTangentX || groupCode == DxfCodeStartTangentY
                   || groupCode == DxfCodeEndTangentX || groupCode == DxfCodeEndTangentY)) {
        RS_Vector& tangent = groupCode == DxfCodeStartTangentX || groupCode == DxfCodeStartTangentY
            ? current.startTangent
            : current.endTangent;
        if (!tangent.valid) {
            tangent = RS_Vector(0.0, 0.0);
        }
        const bool x = groupCode == DxfCodeStartTangentX || groupCode == DxfCodeEndTangentX;
        (x ? tangent.x : tangent.y) = std::atof(groupValue.c_str());
    }
}

void LC_DxfRecordTrack::countPaper()
{
    // A viewport is a window on the model, not a shape of the sheet; vertices and attributes are part of the
    // entity before them.
    static const std::array<const char*, 4> parts = {"VIEWPORT", "VERTEX", "SEQEND", "ATTRIB"};
    if (!finished.entity || finished.type.empty()
        || std::any_of(parts.begin(), parts.end(), [this](const char* t) { return finished.type == t; })) {
        return;
    }
    if (!finished.layout.empty()) {
        ++paperEntities[finished.layout];
    } else if (finished.paperSpace && section == DxfSectionEntities) {
        // The active layout's entities stand among the model's, marked by group 67.
        ++paperEntities[DxfActivePaperLayout];
    }
}

std::string LC_DxfRecordTrack::paperLayoutOf(const std::string& upperBlockName)
{
    // R12 names the sheet "$PAPER_SPACE", later versions "*PAPER_SPACE", "*PAPER_SPACE0", ...
    for (const char* prefix : {DxfActivePaperLayout, DxfR12PaperLayout}) {
        if (upperBlockName.rfind(prefix, 0) == 0) {
            return DxfActivePaperLayout + upperBlockName.substr(std::string(prefix).size());
        }
    }
    return {};
}

bool LC_DxfRecordTrack::finishedUntaken() const
{
    // The entities the reader takes; a viewport is a window on a layout, no shape of the model.
    static const std::array<const char*, 11> taken = {"LINE",   "ARC",    "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE",
                                                      "VERTEX", "SEQEND", "SPLINE", "INSERT",  "VIEWPORT"};
    return finished.entity && !finished.type.empty()
        && std::none_of(taken.begin(), taken.end(), [this](const char* t) { return finished.type == t; });
}
