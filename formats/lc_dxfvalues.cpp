// The conversions between DXF values and the drawing's: versions, colours, line weights and types, names and texts.
#include "lc_dxfvalues.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QFileInfo>
#include <QString>

#include <dl_codes.h>

namespace {

// Line weights (hundredths of a millimetre) of indexes 0 to 23.
constexpr std::array<int, 24> DxfWeights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
// These indexes lie past the table's 0 to 23, so a plain range check tells a measured weight from
// one taken from elsewhere. Indexes 24 to 28 belong to neither group and are read as the default.
constexpr int DxfWeightIndexByLayer = 29;
constexpr int DxfWeightIndexByBlock = 30;
constexpr int DxfWeightIndexDefault = 31;
// The same three cases as group 370 stores them. They are negative, so they cannot collide with a
// weight in hundredths of a millimetre.
constexpr int DxfWeightByLayer = -1;
constexpr int DxfWeightByBlock = -2;
constexpr int DxfWeightDefault = -3;

} // namespace

// Writers compare this number with the first version that knows a group, so the results must keep
// the order of the DXF versions. A type not listed gets the highest one, 1021.
int LC_DxfValues::versionNumber(RS2::FormatType type)
{
    switch (type) {
    case RS2::FormatDXF_AC1018:
        return 1018;
    case RS2::FormatDXF_AC1015:
        return 1015;
    case RS2::FormatDXF_AC1014:
        return 1014;
    case RS2::FormatDXF_AC1009:
        return 1009;
    default:
        return 1021;
    }
}

std::string LC_DxfValues::versionWritten(RS2::FormatType type) { return "AC" + std::to_string(versionNumber(type)); }

bool LC_DxfValues::isR12(int version) { return version == 1009; }

// The records can be older or newer than the version in the header: 1014, 1018 and 1021 all take
// the AC1015 records here. Whoever writes the file must therefore name the version itself and
// leave out the groups that R14 lacks.
DL_Codes::version LC_DxfValues::dxflibVersion(int version)
{
    return isR12(version) ? DL_Codes::AC1009 : DL_Codes::AC1015;
}

// Works on bytes and changes ASCII letters only. The bytes of a multi-byte UTF-8 character are all
// above 127 and pass unchanged, and the result does not depend on the locale.
std::string LC_DxfValues::upper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// "Cut12" gives 2, while "Cut" and "0" both give 0, so a 0 does not show whether the name ended in
// a digit.
int LC_DxfValues::layerNameToId(const std::string& name)
{
    if (name.empty()) {
        return 0;
    }
    const char last = name.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

std::vector<std::pair<RS_Vector, double>> LC_DxfValues::straightVertices(const std::vector<RS_Vector>& points)
{
    std::vector<std::pair<RS_Vector, double>> vertices;
    vertices.reserve(points.size());
    for (const RS_Vector& p : points) {
        vertices.emplace_back(p, 0.0);
    }
    return vertices;
}

std::string LC_DxfValues::engraveConfigName(int id)
{
    std::array<char, 16> buffer{};
    // The low bit is dropped and only the low 16 bits count, so ids 6 and 7 both give "C03". The
    // largest slot, 32767, makes six characters, which the buffer holds with room to spare.
    std::snprintf(buffer.data(), buffer.size(), "C%02d", (id & 0xffff) >> 1);
    return buffer.data();
}

RS_Color LC_DxfValues::numberToColor(int number)
{
    if (number == 0) {
        return RS_Color(static_cast<unsigned int>(RS2::FlagByBlock));
    }
    if (number == 7) {
        // The table's "black or white" entry: the drawing is on a white page.
        return RS_Color(0, 0, 0);
    }
    if (number >= 1 && number <= 255) {
        // The table holds each channel as a fraction from 0 to 1. Rounding instead of truncating
        // keeps a channel such as 0.5 at 128 (127.5 rounded), and colorToNumber relies on the same
        // values for its exact matches.
        const double* rgb = dxfColors[number];
        return RS_Color(static_cast<int>(std::lround(rgb[0] * 255.0)), static_cast<int>(std::lround(rgb[1] * 255.0)),
                        static_cast<int>(std::lround(rgb[2] * 255.0)));
    }
    // 256, the DXF number for by layer, ends here together with negative and larger numbers.
    return RS_Color(static_cast<unsigned int>(RS2::FlagByLayer));
}

RS2::LineWidth LC_DxfValues::numberToWidth(int index)
{
    if (index >= 0 && index < static_cast<int>(DxfWeights.size())) {
        // The cast works because the width enumeration counts in hundredths of a millimetre as the
        // table does: index 7 gives 25, a line of 0.25 mm.
        return static_cast<RS2::LineWidth>(DxfWeights[static_cast<std::size_t>(index)]);
    }
    if (index == DxfWeightIndexByLayer) {
        return RS2::WidthByLayer;
    }
    if (index == DxfWeightIndexByBlock) {
        return RS2::WidthByBlock;
    }
    return RS2::WidthDefault;
}

int LC_DxfValues::dxfWeightToNumber(int weight)
{
    if (weight == DxfWeightByLayer) {
        return DxfWeightIndexByLayer;
    }
    if (weight == DxfWeightByBlock) {
        return DxfWeightIndexByBlock;
    }
    // Negative values other than the two above, -3 among them, count as the default and must not
    // reach the search for the nearest weight.
    if (weight < 0) {
        return DxfWeightIndexDefault;
    }
    // Weights between the standard ones take the nearest (the thinner on a tie).
    std::size_t best = 0;
    // The strict comparison keeps the earlier, thinner weight on a tie: 19 is one away from both
    // 18 and 20 and stays at index 5 (18). A weight above the table, such as 500, ends at index 23
    // (211).
    for (std::size_t i = 1; i < DxfWeights.size(); ++i) {
        if (std::abs(DxfWeights[i] - weight) < std::abs(DxfWeights[best] - weight)) {
            best = i;
        }
    }
    return static_cast<int>(best);
}

// Undoes dxfWeightToNumber for the standard weights. One between them comes back rounded: 19
// becomes index 5 and then 18.
int LC_DxfValues::numberToDxfWeight(int index)
{
    if (index >= 0 && index < static_cast<int>(DxfWeights.size())) {
        return DxfWeights[static_cast<std::size_t>(index)];
    }
    if (index == DxfWeightIndexByLayer) {
        return DxfWeightByLayer;
    }
    if (index == DxfWeightIndexByBlock) {
        return DxfWeightByBlock;
    }
    return DxfWeightDefault;
}

RS2::LineType LC_DxfValues::nameToLineType(const std::string& name)
{
    static const std::unordered_map<std::string, RS2::LineType> types = {
        {"", RS2::LineByLayer},
        {"BYLAYER", RS2::LineByLayer},
        {"BYBLOCK", RS2::LineByBlock},
        {"CONTINUOUS", RS2::SolidLine},
        {"ACAD_ISO01W100", RS2::SolidLine},
        {"ACAD_ISO07W100", RS2::DotLine},
        {"DOT", RS2::DotLine},
        {"DOTTINY", RS2::DotLineTiny},
        {"DOT2", RS2::DotLine2},
        {"DOTX2", RS2::DotLineX2},
        {"ACAD_ISO02W100", RS2::DashLine},
        {"ACAD_ISO03W100", RS2::DashLine},
        {"DASHED", RS2::DashLine},
        {"HIDDEN", RS2::DashLine},
        {"DASHEDTINY", RS2::DashLineTiny},
        {"DASHED2", RS2::DashLine2},
        // The half-size hidden line is the half-size dash.
        {"HIDDEN2", RS2::DashLine2},
        {"DASHEDX2", RS2::DashLineX2},
        {"HIDDENX2", RS2::DashLineX2},
        {"ACAD_ISO10W100", RS2::DashDotLine},
        {"DASHDOT", RS2::DashDotLine},
        {"DASHDOTTINY", RS2::DashDotLineTiny},
        {"DASHDOT2", RS2::DashDotLine2},
        {"ACAD_ISO04W100", RS2::DashDotLineX2},
        {"DASHDOTX2", RS2::DashDotLineX2},
        {"ACAD_ISO12W100", RS2::DivideLine},
        {"DIVIDE", RS2::DivideLine},
        {"DIVIDETINY", RS2::DivideLineTiny},
        {"DIVIDE2", RS2::DivideLine2},
        {"ACAD_ISO05W100", RS2::DivideLineX2},
        {"DIVIDEX2", RS2::DivideLineX2},
        {"CENTER", RS2::CenterLine},
        {"CENTERTINY", RS2::CenterLineTiny},
        {"CENTER2", RS2::CenterLine2},
        {"CENTERX2", RS2::CenterLineX2},
        {"BORDER", RS2::BorderLine},
        {"BORDERTINY", RS2::BorderLineTiny},
        {"BORDER2", RS2::BorderLine2},
        {"BORDERX2", RS2::BorderLineX2},
    };
    // The keys above must be upper case, because the name is raised before the lookup; "ByLayer"
    // and "bylayer" both find their entry. A name the table lacks becomes a solid line, while an
    // empty one means by layer.
    const auto it = types.find(upper(name));
    return it != types.end() ? it->second : RS2::SolidLine;
}

int LC_DxfValues::colorToNumber(const RS_Color& color, int* rgb)
{
    // Set before the early returns, so that by block, by layer, black and exact matches leave -1
    // instead of the caller's old value. The pointer may be null when only the index is wanted.
    if (rgb != nullptr) {
        *rgb = -1;
    }
    if (color.isByBlock()) {
        return 0;
    }
    if (color.isByLayer()) {
        return 256;
    }
    const int r = color.red();
    const int g = color.green();
    const int b = color.blue();
    // Black is index 7 because numberToColor turns 7 back into black. It counts as an exact match,
    // so no true colour is reported.
    if (r == 0 && g == 0 && b == 0) {
        return 7;
    }
    int best = 7;
    // 765 is three channels of 255, the largest distance two colours can have.
    int bestDistance = 765;
    for (int i = 1; i <= 255; ++i) {
        const RS_Color entry = numberToColor(i);
        // The distance is the sum of the channel differences, so (250, 0, 0) lies 5 away from pure
        // red. An exact match returns at once, and among equals the lowest index wins.
        const int distance = std::abs(entry.red() - r) + std::abs(entry.green() - g) + std::abs(entry.blue() - b);
        if (distance == 0) {
            return i;
        }
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    if (rgb != nullptr) {
        *rgb = (r << 16) | (g << 8) | b;
    }
    return best;
}

int LC_DxfValues::widthToNumber(RS2::LineWidth width)
{
    // Takes exact widths only, where dxfWeightToNumber looks for the nearest: a width that is
    // neither in the table nor by layer or by block becomes the default.
    for (std::size_t i = 0; i < DxfWeights.size(); ++i) {
        if (DxfWeights[i] == width) {
            return static_cast<int>(i);
        }
    }
    if (width == RS2::WidthByLayer) {
        return DxfWeightIndexByLayer;
    }
    if (width == RS2::WidthByBlock) {
        return DxfWeightIndexByBlock;
    }
    return DxfWeightIndexDefault;
}

std::string LC_DxfValues::lineTypeToName(RS2::LineType type)
{
    static const std::unordered_map<int, const char*> names = {
        {RS2::DotLine, "DOT"},           {RS2::DotLineTiny, "DOTTINY"},
        {RS2::DotLine2, "DOT2"},         {RS2::DotLineX2, "DOTX2"},
        {RS2::DashLine, "DASHED"},       {RS2::DashLineTiny, "DASHEDTINY"},
        {RS2::DashLine2, "DASHED2"},     {RS2::DashLineX2, "DASHEDX2"},
        {RS2::DashDotLine, "DASHDOT"},   {RS2::DashDotLineTiny, "DASHDOTTINY"},
        {RS2::DashDotLine2, "DASHDOT2"}, {RS2::DashDotLineX2, "DASHDOTX2"},
        {RS2::DivideLine, "DIVIDE"},     {RS2::DivideLineTiny, "DIVIDETINY"},
        {RS2::DivideLine2, "DIVIDE2"},   {RS2::DivideLineX2, "DIVIDEX2"},
        {RS2::CenterLine, "CENTER"},     {RS2::CenterLineTiny, "CENTERTINY"},
        {RS2::CenterLine2, "CENTER2"},   {RS2::CenterLineX2, "CENTERX2"},
        {RS2::BorderLine, "BORDER"},     {RS2::BorderLineTiny, "BORDERTINY"},
        {RS2::BorderLine2, "BORDER2"},   {RS2::BorderLineX2, "BORDERX2"},
        {RS2::LineByLayer, "ByLayer"},   {RS2::LineByBlock, "ByBlock"},
    };
    // Each name given here needs a row in the line type table that the DXF writer puts out, or a
    // layer would refer to a line type the file does not define. Solid lines and unlisted types
    // share "CONTINUOUS".
    const auto it = names.find(type);
    return it != names.end() ? it->second : "CONTINUOUS";
}

std::string LC_DxfValues::toDxfString(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            out += "\\P";
        } else {
            out += c;
        }
    }
    return out;
}

std::string LC_DxfValues::toDxfName(const std::string& name)
{
    static const std::string forbidden = "<>/\\\":;?*|=`\n\r";
    // One byte replaces one byte, so the length stays: "a:b" becomes "a_b". The forbidden
    // characters are all ASCII, which leaves UTF-8 sequences whole.
    std::string out = name;
    for (char& c : out) {
        if (forbidden.find(c) != std::string::npos) {
            c = '_';
        }
    }
    return out;
}

std::string LC_DxfValues::textStyleName(const std::string& font)
{
    // Only the folder and the last suffix go: "fonts/Arial.Bold.ttf" gives "Arial.Bold".
    std::string name = QFileInfo(QString::fromStdString(font)).completeBaseName().toStdString();
    // Forbidden characters are removed here, not replaced as in toDxfName, and the comma goes with
    // them.
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char c) { return std::string("<>/\\\":;?*|=`,").find(c) != std::string::npos; }),
               name.end());
    return name.empty() ? "Standard" : name;
}
