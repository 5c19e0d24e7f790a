// DXF filter: the conversions between DXF and drawing values, and the import through dxflib's reader.
#include "rs_filterdxfrw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <unordered_map>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <dl_dxf.h>

#include "lc_bspline.h"
#include "lc_dxfcodepage.h"
#include "lc_formatslog.h"
#include "rs_block.h"
#include "rs_blocklist.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polyline.h"
#include "rs_spline.h"
#include "rs_units.h"

namespace {

// Arcs below this radius carry no geometry a machine could follow.
constexpr double DxfMinArcRadius = 1e-6;
// Curves flattened into straight pieces take no piece of more than half a radian, however small.
constexpr double DxfMaxArcStep = 0.5;
constexpr double DxfAngleTolerance = 1e-10;
// A curve's pieces at the splines' tolerance may come out a rounding above it: that is not coarser.
constexpr double DxfStraySlack = 1.0 + 1e-9;
// The significant digits of a distance in the notes.
constexpr int DxfNoteDigits = 3;
// Inserts repeat block contents; a few bytes of file can ask for billions of copies (arrays of arrays of
// nested blocks). An import whose inserts would place more than this many entities is refused.
constexpr double DxfMaxPlacedEntities = 2.0e6;
// Insert arrays are at most this many columns or rows (DXF stores them as 16-bit counts).
constexpr int DxfMaxInsertArray = 32767;

// POLYLINE flags: a 3D polyline's vertices are the world's; meshes carry no outline.
constexpr int Dxf3dPolylineFlag = 8;
constexpr int DxfPolygonMeshFlag = 16;
constexpr int DxfPolyfaceMeshFlag = 64;
constexpr int DxfClosedFlag = 1;
// LAYER flags (group 70).
constexpr int DxfLayerFrozenFlag = 1;
constexpr int DxfLayerLockedFlag = 4;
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
// The comment words that name the writer of a file, and the last version of the other library whose files
// stored construction layers as non-plotting ones.
const char* const DxfWriterDxflib = "dxflib";
const char* const DxfWriterDxfrw = "dxfrw";
constexpr int DxfOldConstructionVersion = 0x50C;
// From this version on, DXF text is UTF-8; older files use their code page.
const char* const DxfFirstUnicodeVersion = "AC1021";

// The kinds of what the drawing does not take that have no DXF type of their own.
const char* const DxfKindMesh = "POLYLINE mesh";
const char* const DxfKindOddSpline = "SPLINE of another degree";
const char* const DxfKindEmptySpline = "SPLINE without a curve";
const char* const DxfKindTiltedInsert = "INSERT in a tilted plane";
const char* const DxfKindAttributeDefinition = "ATTDEF";
const char* const DxfSectionEntities = "ENTITIES";
const char* const DxfSectionBlocks = "BLOCKS";
// The blocks of paper-space layouts: the active one in each version's name, the others numbered after it.
const char* const DxfActivePaperLayout = "*PAPER_SPACE";
const char* const DxfR12PaperLayout = "$PAPER_SPACE";
const char* const DxfLayerZero = "0";
const char* const DxfVarDimStyle = "$DIMSTYLE";
const char* const DxfVarCurrentLayer = "$CLAYER";
const char* const DxfVarUnits = "$INSUNITS";
const char* const DxfVarVersion = "$ACADVER";
const char* const DxfVarCodePage = "$DWGCODEPAGE";
// Files that declare no code page are read as Latin-1.
const char* const DxfDefaultCodePage = "ISO8859-1";
constexpr int DxfDimStyleCode = 2;
constexpr int DxfUnitsCode = 70;

// Line weights (hundredths of a millimetre) of indexes 0 to 23.
constexpr std::array<int, 24> DxfWeights = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                            53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
constexpr int DxfWeightIndexByLayer = 29;
constexpr int DxfWeightIndexByBlock = 30;
constexpr int DxfWeightIndexDefault = 31;
constexpr int DxfWeightByLayer = -1;
constexpr int DxfWeightByBlock = -2;
constexpr int DxfWeightDefault = -3;

// Pieces of text split at sep, white space at the start of each skipped, empty pieces dropped.
std::vector<std::string> dxfSplit(const std::string& text, char sep)
{
    std::vector<std::string> pieces;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find(sep, pos);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::size_t first = pos;
        while (first < end && (text[first] == ' ' || text[first] == '\t' || text[first] == '\r')) {
            ++first;
        }
        if (first < end) {
            pieces.push_back(text.substr(first, end - first));
        }
        pos = end + 1;
    }
    return pieces;
}

bool dxfDecimal(const std::string& text, int& out)
{
    if (text.empty() || text.size() > 6) {
        return false;
    }
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// The parameter step of the straight pieces of a curve center + u cos t + v sin t that reaches at most reach from
// its centre: a step h keeps each piece within reach h^2 / 8 of the curve, the splines' tolerance where the curve's
// sweep allows as many points as a spline may take. stray gets how far the pieces may lie from the curve.
double dxfCurveStep(double reach, double sweep, double& stray)
{
    double step = reach > 0.0 ? std::sqrt(8.0 * RS_Spline::ChordTolerance / reach) : DxfMaxArcStep;
    // The sweep's points, its end included, stay within the bound.
    step = std::max(std::min(step, DxfMaxArcStep), sweep / static_cast<double>(RS_Spline::MaxCurvePoints - 1));
    stray = reach * step * step / 8.0;
    return step;
}

// The points of the arc that a bulge puts between two vertices (in their plane, from the first to the second);
// none for a straight piece. Bulge is the tangent of a quarter of the arc's turn, counter-clockwise when positive.
std::vector<RS_Vector> dxfBulgePoints(const RS_Vector& from, const RS_Vector& to, double bulge, double unitFactor,
                                      double& stray)
{
    const RS_Vector chord = to - from;
    if (bulge == 0.0 || !(chord.magnitude() > 0.0)) {
        return {};
    }
    const RS_Vector center = (from + to) * 0.5 + RS_Vector(-chord.y, chord.x) * ((1.0 - bulge * bulge) / (4.0 * bulge));
    const double radius = from.distanceTo(center);
    const double start = std::atan2(from.y - center.y, from.x - center.x);
    const double sweep = 4.0 * std::atan(bulge);
    return LC_DxfExtrusion::curvePoints(center, RS_Vector(radius, 0.0), RS_Vector(0.0, radius), start, start + sweep,
                                        dxfCurveStep(radius * unitFactor, std::fabs(sweep), stray));
}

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

// A binary DXF opens with its own line, which a text DXF, whose first line is a group code, never has.
bool dxfIsBinary(const QString& path)
{
    static const QByteArray sentinel("AutoCAD Binary DXF\r\n\x1a", 21);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(sentinel.size()) == sentinel;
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
        {DxfKindMesh, "mesh", "meshes"},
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
        {DxfKindOddSpline, "spline of a degree other than 1 to 3", "splines of a degree other than 1 to 3"},
        {DxfKindEmptySpline, "spline with too few points for a curve", "splines with too few points for a curve"},
        {DxfKindTiltedInsert, "block insert in a tilted plane", "block inserts in a tilted plane"},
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

std::string dxfUpper(std::string text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

RS_FilterDXFRW::RS_FilterDXFRW() = default;

RS_FilterDXFRW::~RS_FilterDXFRW() = default;

bool RS_FilterDXFRW::canImport(const std::string&, RS2::FormatType type) const
{
    return type == RS2::FormatDXF || type == RS2::FormatDWG;
}

bool RS_FilterDXFRW::canExport(const std::string&, RS2::FormatType type) const
{
    return type >= RS2::FormatDXF && type <= RS2::FormatDXF_AC1009;
}

std::string RS_FilterDXFRW::lastError() const
{
    if (!errorText.empty()) {
        return errorText;
    }
    static const std::unordered_map<int, const char*> texts = {
        {0, "no DXF/DWG error"},
        {2, "error opening DXF/DWG file"},
        {3, "unsupported DXF/DWG file version"},
        {4, "error reading DXF/DWG meta data"},
        {5, "error reading DXF/DWG file header"},
        {6, "error reading DXF/DWG header dara"},
        {7, "error reading DXF/DWG object map"},
        {8, "error reading DXF/DWG classes"},
        {9, "error reading DXF/DWG tables"},
        {10, "error reading DXF/DWG blocks"},
        {11, "error reading DXF/DWG entities"},
        {12, "error reading DXF/DWG objects"},
        {13, "error reading DXF/DWG sections"},
        {14, "error reading DXF/DWG code"},
    };
    const auto it = texts.find(errorCode);
    return it != texts.end() ? it->second : RS_FilterInterface::lastError();
}

// ======================================================================== conversions

int RS_FilterDXFRW::layerNameToId(const std::string& name)
{
    if (name.empty()) {
        return 0;
    }
    const char last = name.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

std::vector<std::pair<RS_Vector, double>> RS_FilterDXFRW::straightVertices(const std::vector<RS_Vector>& points)
{
    std::vector<std::pair<RS_Vector, double>> vertices;
    vertices.reserve(points.size());
    for (const RS_Vector& p : points) {
        vertices.emplace_back(p, 0.0);
    }
    return vertices;
}

std::string RS_FilterDXFRW::engraveConfigName(int id)
{
    std::array<char, 16> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "C%02d", (id & 0xffff) >> 1);
    return buffer.data();
}

RS_Color RS_FilterDXFRW::numberToColor(int number)
{
    if (number == 0) {
        return RS_Color(static_cast<unsigned int>(RS2::FlagByBlock));
    }
    if (number == 7) {
        // The table's "black or white" entry: the drawing is on a white page.
        return RS_Color(0, 0, 0);
    }
    if (number >= 1 && number <= 255) {
        const double* rgb = dxfColors[number];
        return RS_Color(static_cast<int>(std::lround(rgb[0] * 255.0)), static_cast<int>(std::lround(rgb[1] * 255.0)),
                        static_cast<int>(std::lround(rgb[2] * 255.0)));
    }
    return RS_Color(static_cast<unsigned int>(RS2::FlagByLayer));
}

RS2::LineWidth RS_FilterDXFRW::numberToWidth(int index)
{
    if (index >= 0 && index < static_cast<int>(DxfWeights.size())) {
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

int RS_FilterDXFRW::dxfWeightToNumber(int weight)
{
    if (weight == DxfWeightByLayer) {
        return DxfWeightIndexByLayer;
    }
    if (weight == DxfWeightByBlock) {
        return DxfWeightIndexByBlock;
    }
    if (weight < 0) {
        return DxfWeightIndexDefault;
    }
    // Weights between the standard ones take the nearest (the thinner on a tie).
    std::size_t best = 0;
    for (std::size_t i = 1; i < DxfWeights.size(); ++i) {
        if (std::abs(DxfWeights[i] - weight) < std::abs(DxfWeights[best] - weight)) {
            best = i;
        }
    }
    return static_cast<int>(best);
}

int RS_FilterDXFRW::numberToDxfWeight(int index)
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

RS2::LineType RS_FilterDXFRW::nameToLineType(const std::string& name)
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
    const auto it = types.find(dxfUpper(name));
    return it != types.end() ? it->second : RS2::SolidLine;
}

int RS_FilterDXFRW::colorToNumber(const RS_Color& color, int* rgb)
{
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
    if (r == 0 && g == 0 && b == 0) {
        return 7;
    }
    int best = 7;
    int bestDistance = 765;
    for (int i = 1; i <= 255; ++i) {
        const RS_Color entry = numberToColor(i);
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

int RS_FilterDXFRW::widthToNumber(RS2::LineWidth width)
{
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

std::string RS_FilterDXFRW::lineTypeToName(RS2::LineType type)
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
    const auto it = names.find(type);
    return it != names.end() ? it->second : "CONTINUOUS";
}

std::string RS_FilterDXFRW::toDxfString(const std::string& text)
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

std::string RS_FilterDXFRW::toDxfName(const std::string& name)
{
    static const std::string forbidden = "<>/\\\":;?*|=`\n\r";
    std::string out = name;
    for (char& c : out) {
        if (forbidden.find(c) != std::string::npos) {
            c = '_';
        }
    }
    return out;
}

// ======================================================================== import

bool RS_FilterDXFRW::fileImport(RS_Graphic& target, const std::string& path, RS2::FormatType type)
{
    errorCode = NoError;
    errorText.clear();
    if (type == RS2::FormatDWG) {
        errorCode = VersionError;
        errorText = "DWG drawings cannot be read here: save the drawing as DXF and open that file";
        return false;
    }
    const QFileInfo info(QString::fromStdString(path));
    if (!info.exists() || info.isDir()) {
        errorCode = OpenError;
        return false;
    }
    if (dxfIsBinary(info.filePath())) {
        errorCode = VersionError;
        errorText = "the file is a binary DXF, which cannot be read here: save the drawing as a text (ASCII) DXF "
                    "and open that file";
        return false;
    }
    resetImport(target);
    bool read = false;
    try {
        read = readFile(path);
    } catch (const std::exception& e) {
        qCWarning(lcFormats) << "reading" << info.filePath() << "stopped:" << e.what();
        errorCode = EntitiesError;
        return false;
    }
    if (!read) {
        errorCode = OpenError;
        return false;
    }
    finishPending();
    if (!track.sawSection || !track.sawEof) {
        // No section at all is no DXF; a section without the end marker is a file cut short.
        errorCode = SectionsError;
        errorText = track.sawSection ? "the DXF file ends before its end marker: it is incomplete"
                                     : "the file holds no DXF section: it is not a DXF drawing";
        return false;
    }
    if (!insertsWithinBounds()) {
        errorCode = EntitiesError;
        errorText = "the drawing's block inserts would place more entities than can be held";
        return false;
    }
    if (unitScaled) {
        // The geometry is in millimetres now.
        graphic->addVariable(DxfVarUnits, static_cast<int>(RS2::Millimeter), DxfUnitsCode);
    }
    if (RS_Layer* current = graphic->findLayer(graphic->getVariableString(DxfVarCurrentLayer, DxfLayerZero))) {
        graphic->getLayerList()->activate(current, true);
    }
    graphic->updateInserts();
    notes = collectNotes();
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    configs->activate(configs->first());
    graphic->activateLayer(graphic->getLayerList()->at(0));
    return true;
}

void RS_FilterDXFRW::resetImport(RS_Graphic& target)
{
    graphic = &target;
    currentContainer = graphic;
    currentBlock = nullptr;
    discarded = std::make_unique<RS_EntityContainer>(nullptr, true);
    track = RecordTrack();
    pending = PendingShape();
    skipped.clear();
    coarse.clear();
    skippedKinds.clear();
    notes.clear();
    commentScanned = false;
    libDxfRw = false;
    libDxfRwVersion = 0;
    unitFactor = 1.0;
    unitScaled = false;
    unicodeFile = false;
    codePage = std::make_unique<LC_DxfCodePage>(DxfDefaultCodePage);
    entityLayer = EntityLayer();
    entityLineType = EntityLineType{std::string(), nameToLineType(std::string())};
    graphic->addVariable(DxfVarDimStyle, std::string("Standard"), DxfDimStyleCode);
}

void RS_FilterDXFRW::processCodeValuePair(unsigned int groupCode, const std::string& groupValue)
{
    track.take(groupCode, groupValue);
}

void RS_FilterDXFRW::RecordTrack::take(unsigned int groupCode, const std::string& groupValue)
{
    // The reader hands a record over only once the next one has begun, so the record's own values are
    // kept aside here when its successor starts.
    if (groupCode == DxfCodeRecordStart) {
        finished = std::move(current);
        countPaper();
        current = RecordState();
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
        block = dxfUpper(groupValue);
    } else if (groupCode == DxfCodePaperSpace) {
        current.paperSpace = std::atoi(groupValue.c_str()) == 1;
    } else if (groupCode == DxfCodeExtrusionX || groupCode == DxfCodeExtrusionY || groupCode == DxfCodeExtrusionZ) {
        current.extrusion[(groupCode - DxfCodeExtrusionX) / 10] = std::atof(groupValue.c_str());
    } else if (groupCode == DxfCodePlotFlag) {
        current.plot = std::atoi(groupValue.c_str()) != 0;
    } else if (groupCode == DxfCodeXDataApp) {
        current.inOwnData = groupValue == AppId;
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

void RS_FilterDXFRW::RecordTrack::countPaper()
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

std::string RS_FilterDXFRW::paperLayoutOf(const std::string& upperBlockName)
{
    // R12 names the sheet "$PAPER_SPACE", later versions "*PAPER_SPACE", "*PAPER_SPACE0", ...
    for (const char* prefix : {DxfActivePaperLayout, DxfR12PaperLayout}) {
        if (upperBlockName.rfind(prefix, 0) == 0) {
            return DxfActivePaperLayout + upperBlockName.substr(std::string(prefix).size());
        }
    }
    return {};
}

bool RS_FilterDXFRW::RecordTrack::finishedUntaken() const
{
    // The entities the callbacks below take; a viewport is a window on a layout, no shape of the model.
    static const std::array<const char*, 11> taken = {"LINE",   "ARC",    "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE",
                                                      "VERTEX", "SEQEND", "SPLINE", "INSERT",  "VIEWPORT"};
    return finished.entity && !finished.type.empty()
        && std::none_of(taken.begin(), taken.end(), [this](const char* t) { return finished.type == t; });
}

void RS_FilterDXFRW::addComment(const std::string& comment)
{
    if (commentScanned) {
        return;
    }
    for (const std::string& line : dxfSplit(comment, '\n')) {
        const std::vector<std::string> words = dxfSplit(line, ' ');
        if (words.empty()) {
            continue;
        }
        if (words[0] == DxfWriterDxflib) {
            commentScanned = true;
            return;
        }
        if (words[0] == DxfWriterDxfrw) {
            commentScanned = true;
            const std::vector<std::string> parts =
                words.size() > 1 ? dxfSplit(words[1], '.') : std::vector<std::string>();
            int major = 0;
            int minor = 0;
            int patch = 0;
            // A version that is not three decimal numbers names no version.
            if (parts.size() >= 3 && dxfDecimal(parts[0], major) && dxfDecimal(parts[1], minor)
                && dxfDecimal(parts[2], patch)) {
                libDxfRw = true;
                libDxfRwVersion = (major << 16) | (minor << 8) | patch;
            }
            return;
        }
    }
}

void RS_FilterDXFRW::setVariableVector(const std::string& key, double v1, double v2, double v3, int code)
{
    graphic->addVariable(key, RS_Vector(v1, v2, v3), code);
}

void RS_FilterDXFRW::setVariableString(const std::string& key, const std::string& value, int code)
{
    if (key == DxfVarVersion) {
        unicodeFile = value >= DxfFirstUnicodeVersion;
        entityLayer.layer = nullptr;
    } else if (key == DxfVarCodePage) {
        codePage = std::make_unique<LC_DxfCodePage>(value);
        entityLayer.layer = nullptr;
    }
    // Names such as the current layer's are kept as the drawing's text, to match the names read.
    graphic->addVariable(key, decodedText(value), code);
}

void RS_FilterDXFRW::setVariableInt(const std::string& key, int value, int code)
{
    graphic->addVariable(key, value, code);
    if (key == DxfVarUnits) {
        // Unitless drawings and units the table does not know stay as they are.
        const double factor = RS_Units::getFactorToMM(RS_Units::dxfint2unit(value));
        unitScaled = value != static_cast<int>(RS2::None) && std::isfinite(factor) && factor > 0.0 && factor != 1.0;
        unitFactor = unitScaled ? factor : 1.0;
    }
}

void RS_FilterDXFRW::setVariableDouble(const std::string& key, double value, int code)
{
    graphic->addVariable(key, value, code);
}

std::string RS_FilterDXFRW::decodedText(const std::string& text) const
{
    // From AC1021 on, text is UTF-8; older files hold it in their code page.
    return unicodeFile ? LC_DxfCodePage::unescape(text) : codePage->decode(text);
}

RS_Pen RS_FilterDXFRW::attributesToPen() const
{
    RS_Pen pen;
    const int rgb = attributes.getColor24();
    pen.setColor(rgb >= 0 ? RS_Color::fromRgb(static_cast<unsigned int>(rgb) & 0xffffffu)
                          : numberToColor(std::abs(attributes.getColor())));
    pen.setWidth(numberToWidth(dxfWeightToNumber(attributes.getWidth())));
    pen.setLineType(nameToLineType(attributes.getLinetype()));
    return pen;
}

void RS_FilterDXFRW::addLayer(const DL_LayerData& data)
{
    finishPending();
    // A layer record may replace the layer "0" an entity before it was given.
    entityLayer.layer = nullptr;
    bool construction = track.finished.construction;
    if (libDxfRw && libDxfRwVersion <= DxfOldConstructionVersion) {
        construction = !track.finished.plot;
    }
    // A layer its author switched off (a negative colour) comes in hidden, as a frozen one does.
    const bool off = data.off || attributes.getColor() < 0;
    importLayer(decodedText(data.name), attributesToPen(), data.flags | (off ? DxfLayerFrozenFlag : 0),
                track.finished.plot, construction);
}

void RS_FilterDXFRW::importLayer(const std::string& name, const RS_Pen& pen, int flags, bool plot, bool construction)
{
    if (name != DxfLayerZero && graphic->findLayer(name) != nullptr) {
        return;
    }
    auto layer = std::make_unique<RS_Layer>(name);
    layer->setPen(pen);
    layer->freeze((flags & DxfLayerFrozenFlag) != 0);
    layer->lock((flags & DxfLayerLockedFlag) != 0);
    layer->setPrint(plot);
    layer->setConstruction(construction);
    graphic->addLayer(layer.release());
    ensureEngraveConfig(2 * layerNameToId(name));
}

void RS_FilterDXFRW::ensureEngraveConfig(int id)
{
    RS_EngraveLayerList* configs = graphic->getEngraveLayerList();
    if (configs->getLayerParam(id) != nullptr) {
        return;
    }
    auto config = std::make_unique<RS_EngraveConfig>(id);
    config->order = configs->count();
    config->name = engraveConfigName(id);
    configs->add(config.release());
}

void RS_FilterDXFRW::setEntityAttributes(RS_Entity* entity)
{
    // Entities come in runs on one layer and one line type: their lookups by name are kept from the last entity.
    const std::string& layerName = attributes.getLayer();
    if (entityLayer.layer == nullptr || entityLayer.raw != layerName) {
        std::string name = decodedText(layerName);
        if (name.empty()) {
            name = DxfLayerZero;
        }
        if (graphic->findLayer(name) == nullptr) {
            // A layer no LAYER record declared: the defaults of a fresh layer record (colour 7, solid).
            RS_Pen pen(numberToColor(7), RS2::WidthDefault, RS2::SolidLine);
            importLayer(name, pen, 0, true, false);
        }
        entityLayer.raw = layerName;
        entityLayer.layer = graphic->findLayer(name);
        entityLayer.config = graphic->getEngraveLayerList()->getLayerParam(2 * layerNameToId(name));
    }
    const std::string& lineTypeName = attributes.getLinetype();
    if (entityLineType.raw != lineTypeName) {
        entityLineType.raw = lineTypeName;
        entityLineType.type = nameToLineType(lineTypeName);
    }
    entity->setLayer(entityLayer.layer);
    entity->setEngraveConfig(entityLayer.config);
    RS_Pen pen;
    const int rgb = attributes.getColor24();
    pen.setColor(rgb >= 0 ? RS_Color::fromRgb(static_cast<unsigned int>(rgb) & 0xffffffu)
                          : numberToColor(attributes.getColor()));
    pen.setLineType(entityLineType.type);
    pen.setWidth(numberToWidth(dxfWeightToNumber(attributes.getWidth())));
    entity->setPen(pen);
}

bool RS_FilterDXFRW::toDrawing(double x, double y, RS_Vector& out) const
{
    const double sx = x * unitFactor;
    const double sy = y * unitFactor;
    if (!std::isfinite(sx) || !std::isfinite(sy)) {
        return false;
    }
    out = RS_Vector(sx, sy);
    return true;
}

bool RS_FilterDXFRW::toDrawing(const LC_DxfExtrusion& plane, double x, double y, double z, RS_Vector& out) const
{
    // Only a tilted plane's height shows from above.
    const double height = plane.flat() ? 0.0 : z;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(height)) {
        return false;
    }
    const RS_Vector p = plane.toDrawing(x, y, height);
    return toDrawing(p.x, p.y, out);
}

bool RS_FilterDXFRW::toLength(double value, double& out) const
{
    out = value * unitFactor;
    return std::isfinite(out);
}

void RS_FilterDXFRW::place(std::unique_ptr<RS_Entity> entity)
{
    setEntityAttributes(entity.get());
    entity->update();
    currentContainer->addEntity(entity.release());
}

void RS_FilterDXFRW::addBlock(const DL_BlockData& data)
{
    finishPending();
    const std::string name = decodedText(data.name);
    const std::string upper = dxfUpper(name);
    currentBlock = nullptr;
    if (upper.rfind("*MODEL_SPACE", 0) == 0) {
        // The model space block holds what the drawing holds.
        currentContainer = graphic;
        return;
    }
    RS_Vector base;
    if (!paperLayoutOf(upper).empty() || !toDrawing(data.bpx, data.bpy, base)) {
        // Paper-space layouts are sheets around the drawing, not parts of it.
        currentContainer = discarded.get();
        return;
    }
    auto block = std::make_unique<RS_Block>(graphic, RS_BlockData(name, base, false));
    RS_Block* listed = block.get();
    if (graphic->findBlock(name) != nullptr || !graphic->addBlock(block.release(), false)) {
        // A second definition of a listed name: the first one stands.
        currentContainer = discarded.get();
        return;
    }
    currentBlock = listed;
    currentContainer = listed;
}

void RS_FilterDXFRW::endBlock()
{
    finishPending();
    currentBlock = nullptr;
    currentContainer = graphic;
}

LC_DxfExtrusion RS_FilterDXFRW::recordExtrusion() const
{
    const double* n = track.finished.extrusion;
    return LC_DxfExtrusion(n[0], n[1], n[2]);
}

void RS_FilterDXFRW::addLine(const DL_LineData& data)
{
    finishPending();
    RS_Vector start;
    RS_Vector end;
    // A line's points are the world's: its extrusion only gives its thickness a direction.
    if (inPaperSpace() || !toDrawing(data.x1, data.y1, start) || !toDrawing(data.x2, data.y2, end)) {
        return;
    }
    place(std::make_unique<RS_Line>(currentContainer, RS_LineData(start, end)));
}

void RS_FilterDXFRW::addArc(const DL_ArcData& data)
{
    finishPending();
    const LC_DxfExtrusion plane = recordExtrusion();
    RS_Vector center;
    double r = 0.0;
    if (inPaperSpace() || !toDrawing(plane, data.cx, data.cy, data.cz, center) || !toLength(data.radius, r)
        || !std::isfinite(data.angle1) || !std::isfinite(data.angle2) || std::fabs(data.angle1) > 1e9
        || std::fabs(data.angle2) > 1e9) {
        return;
    }
    r = std::fabs(r);
    if (r < DxfMinArcRadius) {
        return;
    }
    // DXF arcs run counter-clockwise in their own plane from the start angle to the end angle; seen from above
    // a turned-over plane runs them the other way, which its axes carry.
    const double start = RS_Math::deg2rad(data.angle1);
    double end = RS_Math::deg2rad(data.angle2);
    if (end <= start + DxfAngleTolerance) {
        end += RS_Const::TwoPi;
    }
    // The arc stays a curve, as a circle does: an elliptic arc of ratio 1 that every job, edit and file takes, and
    // that an insert's scales keep exact.
    const RS_Vector u = plane.directionToDrawing(r, 0.0);
    const RS_Vector v = plane.directionToDrawing(0.0, r);
    RS_EllipseData d;
    if (!LC_DxfExtrusion::conjugateEllipse(center, u, v, start, end, d)) {
        placeCurve(center, u, v, start, end);
        return;
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void RS_FilterDXFRW::addCircle(const DL_CircleData& data)
{
    finishPending();
    const LC_DxfExtrusion plane = recordExtrusion();
    RS_Vector center;
    double r = 0.0;
    if (inPaperSpace() || !toDrawing(plane, data.cx, data.cy, data.cz, center) || !toLength(data.radius, r)
        || !(std::fabs(r) > 0.0)) {
        return;
    }
    r = std::fabs(r);
    RS_EllipseData d;
    d.center = center;
    d.majorP = RS_Vector(0.0, r);
    d.ratio = 1.0;
    d.angle1 = 0.0;
    d.angle2 = RS_Const::TwoPi;
    d.reversed = false;
    if (!plane.flat()) {
        // A circle in a tilted plane is an ellipse seen from above.
        const RS_Vector u = plane.directionToDrawing(r, 0.0);
        const RS_Vector v = plane.directionToDrawing(0.0, r);
        if (!LC_DxfExtrusion::conjugateEllipse(center, u, v, 0.0, RS_Const::TwoPi, d)) {
            placeCurve(center, u, v, 0.0, RS_Const::TwoPi);
            return;
        }
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void RS_FilterDXFRW::addEllipse(const DL_EllipseData& data)
{
    finishPending();
    RS_Vector center;
    RS_Vector major;
    if (inPaperSpace() || !toDrawing(data.cx, data.cy, center) || !toDrawing(data.mx, data.my, major)
        || !std::isfinite(data.mz) || !std::isfinite(data.ratio) || !(data.ratio > 0.0) || !(major.magnitude() > 0.0)
        || !std::isfinite(data.angle1) || !std::isfinite(data.angle2)) {
        return;
    }
    const bool whole =
        std::fabs(data.angle1) < DxfAngleTolerance && std::fabs(data.angle2 - RS_Const::TwoPi) < DxfAngleTolerance;
    // The centre and major axis are the world's; the normal decides on which side the minor axis lies, so which
    // way the parameter turns.
    const LC_DxfExtrusion plane = recordExtrusion();
    RS_EllipseData d;
    d.center = center;
    d.majorP = major;
    d.ratio = data.ratio;
    d.angle1 = data.angle1;
    d.angle2 = data.angle2;
    d.reversed = false;
    if (plane.mirrored()) {
        d.angle1 = -data.angle2;
        d.angle2 = -data.angle1;
    } else if (!plane.flat()) {
        const double mz = data.mz * unitFactor;
        const RS_Vector minor(plane.normal(1) * mz - plane.normal(2) * major.y,
                              plane.normal(2) * major.x - plane.normal(0) * mz);
        double a2 = data.angle2;
        while (a2 <= data.angle1) {
            a2 += RS_Const::TwoPi;
        }
        if (!LC_DxfExtrusion::conjugateEllipse(center, major, minor * data.ratio, data.angle1, a2, d)) {
            placeCurve(center, major, minor * data.ratio, data.angle1, a2);
            return;
        }
    }
    if (whole) {
        d.angle1 = 0.0;
        d.angle2 = 0.0;
    }
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void RS_FilterDXFRW::placeCurve(const RS_Vector& center, const RS_Vector& u, const RS_Vector& v, double a1, double a2)
{
    // No point of the curve lies farther from its centre than this, however u and v lean.
    const double reach = std::hypot(u.magnitude(), v.magnitude());
    double stray = 0.0;
    const std::vector<RS_Vector> points =
        LC_DxfExtrusion::curvePoints(center, u, v, a1, a2, dxfCurveStep(reach, std::fabs(a2 - a1), stray));
    noteStray(stray);
    auto polyline = std::make_unique<RS_Polyline>(currentContainer);
    setEntityAttributes(polyline.get());
    polyline->appendVertexs(straightVertices(points));
    currentContainer->addEntity(polyline.release());
}

void RS_FilterDXFRW::addPolyline(const DL_PolylineData& data)
{
    finishPending();
    pending.kind = PendingShape::Polyline;
    pending.lightweight = track.finished.type == "LWPOLYLINE";
    pending.closed = (data.flags & DxfClosedFlag) != 0;
    pending.attributes = attributes;
    pending.extrusion = recordExtrusion();
    pending.elevation = std::isfinite(data.elevation) ? data.elevation : 0.0;
    if (!pending.lightweight && (data.flags & Dxf3dPolylineFlag) != 0) {
        // A 3D polyline's vertices are the world's.
        pending.extrusion = LC_DxfExtrusion();
    }
    if (inPaperSpace()) {
        pending.kind = PendingShape::None;
    } else if (!pending.lightweight && (data.flags & (DxfPolygonMeshFlag | DxfPolyfaceMeshFlag)) != 0) {
        // Meshes are surfaces; their vertices are swallowed.
        pending.kind = PendingShape::None;
        noteSkipped(DxfKindMesh);
    }
}

void RS_FilterDXFRW::addVertex(const DL_VertexData& data)
{
    if (pending.kind != PendingShape::Polyline || !std::isfinite(data.x) || !std::isfinite(data.y)) {
        return;
    }
    // Kept in the polyline's own plane until it is whole: a tilted plane turns its arcs into points.
    pending.vertices.emplace_back(RS_Vector(data.x, data.y), std::isfinite(data.bulge) ? data.bulge : 0.0);
}

void RS_FilterDXFRW::addSpline(const DL_SplineData& data)
{
    finishPending();
    if (inPaperSpace()) {
        return;
    }
    pending.kind = PendingShape::Spline;
    pending.degree = static_cast<int>(data.degree);
    pending.closed = (data.flags & DxfClosedFlag) != 0;
    pending.startTangent = track.finished.startTangent;
    pending.endTangent = track.finished.endTangent;
    pending.attributes = attributes;
}

void RS_FilterDXFRW::addControlPoint(const DL_ControlPointData& data)
{
    RS_Vector p;
    if (pending.kind == PendingShape::Spline && toDrawing(data.x, data.y, p)) {
        pending.controlPoints.push_back(p);
        pending.weights.push_back(std::isfinite(data.w) && data.w > 0.0 ? data.w : 1.0);
    }
}

void RS_FilterDXFRW::addFitPoint(const DL_FitPointData& data)
{
    RS_Vector p;
    if (pending.kind == PendingShape::Spline && toDrawing(data.x, data.y, p)) {
        pending.fitPoints.push_back(p);
    }
}

void RS_FilterDXFRW::addKnot(const DL_KnotData& data)
{
    if (pending.kind == PendingShape::Spline && std::isfinite(data.k)) {
        pending.knots.push_back(data.k);
    }
}

void RS_FilterDXFRW::endEntity() { finishPending(); }

void RS_FilterDXFRW::endSequence() { finishPending(); }

void RS_FilterDXFRW::finishPending()
{
    PendingShape shape = std::move(pending);
    pending = PendingShape();
    if (shape.kind == PendingShape::None) {
        return;
    }
    // The attributes of the record that made the shape, not of whatever the reader met since.
    const DL_Attributes current = attributes;
    attributes = shape.attributes;
    if (shape.kind == PendingShape::Polyline) {
        finishPolyline(shape);
    } else {
        finishSpline(shape);
    }
    attributes = current;
}

void RS_FilterDXFRW::finishPolyline(PendingShape& shape)
{
    if (shape.lightweight && shape.vertices.empty()) {
        return;
    }
    const LC_DxfExtrusion& plane = shape.extrusion;
    std::vector<std::pair<RS_Vector, double>> vertices;
    const std::size_t count = shape.vertices.size();
    double farthestStray = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [p, bulge] = shape.vertices[i];
        RS_Vector at;
        if (!toDrawing(plane, p.x, p.y, shape.elevation, at)) {
            continue;
        }
        const bool lastOpen = i + 1 == count && !shape.closed;
        if (plane.flat() || bulge == 0.0 || lastOpen) {
            // Seen from above a turned-over plane bends every arc the other way.
            vertices.emplace_back(at, plane.mirrored() ? -bulge : bulge);
            continue;
        }
        // An arc of a tilted plane is an elliptic piece seen from above: the points it passes, up to the next
        // vertex, which adds itself.
        const RS_Vector& next = shape.vertices[(i + 1) % count].first;
        double stray = 0.0;
        std::vector<RS_Vector> arc = dxfBulgePoints(p, next, bulge, unitFactor, stray);
        farthestStray = std::max(farthestStray, stray);
        if (!arc.empty()) {
            arc.pop_back();
        }
        if (arc.empty()) {
            vertices.emplace_back(at, 0.0);
        }
        for (const RS_Vector& q : arc) {
            RS_Vector onArc;
            if (toDrawing(plane, q.x, q.y, shape.elevation, onArc)) {
                vertices.emplace_back(onArc, 0.0);
            }
        }
    }
    auto polyline = std::make_unique<RS_Polyline>(currentContainer,
                                                  RS_PolylineData(RS_Vector(false), RS_Vector(false), shape.closed));
    setEntityAttributes(polyline.get());
    if (!vertices.empty()) {
        polyline->appendVertexs(vertices);
    }
    currentContainer->addEntity(polyline.release());
    noteStray(farthestStray);
}

void RS_FilterDXFRW::finishSpline(PendingShape& shape)
{
    const std::size_t degree = static_cast<std::size_t>(std::max(shape.degree, 0));
    const std::vector<RS_Vector>& given = shape.controlPoints;
    RS_SplineData data(shape.degree, false);
    if (!given.empty() && (shape.degree < 1 || shape.degree > 3)) {
        noteSkipped(DxfKindOddSpline);
        return;
    }
    if (given.size() > degree) {
        const int p = shape.degree;
        data.controlPoints = given;
        if (shape.weights.size() == given.size()) {
            data.weights = shape.weights;
        }
        if (LC_BSpline::knotsFit(p, given.size(), shape.knots)) {
            // The curve the file's knots give, closed or periodic as they make it.
            data.knots = shape.knots;
        } else if (shape.closed && LC_BSpline::knotsFit(p, given.size() + degree, shape.knots)) {
            // Knots of a periodic curve whose wrapped control points the file left out.
            data.closed = true;
            data.knots = shape.knots;
        } else if (shape.closed) {
            // No knots that fit: a periodic curve over uniform ones. Stored wrapped control points are wrapped once.
            data.closed = true;
            if (given.size() > 2 * degree
                && std::equal(given.begin(), given.begin() + static_cast<long>(degree),
                              given.end() - static_cast<long>(degree))) {
                data.controlPoints.resize(given.size() - degree);
                if (!data.weights.empty()) {
                    data.weights.resize(data.controlPoints.size());
                }
            }
        }
    } else if (shape.fitPoints.size() >= 2) {
        // The curve through the fit points is a cubic, whatever degree the record names.
        const LC_BSpline through =
            LC_BSpline::throughPoints(shape.fitPoints, shape.startTangent, shape.endTangent, shape.closed);
        data = RS_SplineData(through.degree(), false);
        data.controlPoints = through.controlPoints();
        data.knots = through.knots();
    }
    const RS_Spline spline(nullptr, data);
    double stray = 0.0;
    std::vector<RS_Vector> points = spline.curvePoints(&stray);
    if (points.size() < 2) {
        noteSkipped(DxfKindEmptySpline);
        return;
    }
    noteStray(stray);
    // Closed only where the curve comes back to its start: a closing piece elsewhere would cut across the shape.
    const bool closed =
        shape.closed && points.size() > 2 && points.back().distanceTo(points.front()) <= RS_Spline::ChordTolerance;
    if (closed) {
        // The closing piece of the polyline takes the place of the last point, which lies on the first.
        points.pop_back();
    }
    auto polyline = std::make_unique<RS_Polyline>(currentContainer);
    setEntityAttributes(polyline.get());
    RS_Polyline* placed = polyline.get();
    currentContainer->addEntity(polyline.release());
    for (const RS_Vector& p : points) {
        placed->addVertex(p, 0.0);
    }
    placed->setClosed(closed);
    placed->endPolyline();
}

void RS_FilterDXFRW::addInsert(const DL_InsertData& data)
{
    finishPending();
    if (inPaperSpace()) {
        return;
    }
    const LC_DxfExtrusion plane = recordExtrusion();
    if (!plane.flat()) {
        // An insert's turn and scales cannot hold a block seen slanted from above.
        noteSkipped(DxfKindTiltedInsert);
        return;
    }
    RS_Vector at;
    RS_Vector spacing;
    if (!toDrawing(plane, data.ipx, data.ipy, data.ipz, at) || !toDrawing(data.colSp, data.rowSp, spacing)
        || !std::isfinite(data.sx) || !std::isfinite(data.sy) || !std::isfinite(data.angle)) {
        return;
    }
    double sx = data.sx;
    double angle = data.angle;
    if (plane.mirrored()) {
        // Mirrored in x: the turn runs the other way and the block's x, with the columns, points back.
        sx = -sx;
        angle = -angle;
        spacing.x = -spacing.x;
    }
    const int cols = std::clamp(data.cols, 1, DxfMaxInsertArray);
    const int rows = std::clamp(data.rows, 1, DxfMaxInsertArray);
    RS_InsertData d(decodedText(data.name), at, RS_Vector(sx, data.sy), RS_Math::deg2rad(angle), cols, rows, spacing,
                    nullptr, RS2::NoUpdate);
    auto insert = std::make_unique<RS_Insert>(currentContainer, d);
    setEntityAttributes(insert.get());
    // Built once every block is known (a block may be defined after an insert that uses it).
    currentContainer->addEntity(insert.release());
}

void RS_FilterDXFRW::noteSkipped(const std::string& kind)
{
    // A block's second definition, and a layout's own block, are never placed.
    if (currentContainer == discarded.get()) {
        return;
    }
    // A block's attribute definitions are the forms its inserts fill in, not shapes of their own.
    if (currentBlock != nullptr && kind == DxfKindAttributeDefinition) {
        return;
    }
    const auto words = dxfWordsOf(kind);
    const std::string& many = words.second;
    if (++skipped[currentBlock][many] == 1
        && std::none_of(skippedKinds.begin(), skippedKinds.end(), [&](const auto& k) { return k.first == many; })) {
        skippedKinds.emplace_back(many, words.first);
    }
}

void RS_FilterDXFRW::noteStray(double stray)
{
    if (!(stray > RS_Spline::ChordTolerance * DxfStraySlack) || currentContainer == discarded.get()) {
        return;
    }
    CoarseCurves& counted = coarse[currentBlock];
    ++counted.count;
    counted.farthest = std::max(counted.farthest, stray);
}

std::string RS_FilterDXFRW::importNotes() const { return notes; }

std::string RS_FilterDXFRW::collectNotes() const
{
    // What the model shows: its own entities and those of every block it places, through nested inserts; each
    // block's count once, however often it is placed.
    std::vector<const RS_Block*> placedBlocks;
    std::vector<const RS_EntityContainer*> open = {graphic};
    while (!open.empty()) {
        const RS_EntityContainer* container = open.back();
        open.pop_back();
        for (const RS_Entity* e : *container) {
            if (e == nullptr || e->rtti() != RS2::EntityInsert) {
                continue;
            }
            const RS_Block* block = graphic->findBlock(static_cast<const RS_Insert*>(e)->getName());
            if (block != nullptr && std::find(placedBlocks.begin(), placedBlocks.end(), block) == placedBlocks.end()) {
                placedBlocks.push_back(block);
                open.push_back(block);
            }
        }
    }
    placedBlocks.push_back(nullptr);
    std::string text;
    if (graphic->countDeep() == 0) {
        // A blank canvas needs a word: the file's shapes, if any, are where the drawing does not take them.
        text = "the file holds nothing to draw in model space";
    }
    std::vector<std::pair<std::string, std::string>> kinds = skippedKinds;
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](const auto& a, const auto& b) { return dxfRankOf(a.first) < dxfRankOf(b.first); });
    std::string notImported;
    for (const auto& [many, one] : kinds) {
        int total = 0;
        for (const RS_Block* block : placedBlocks) {
            const auto counts = skipped.find(block);
            if (counts != skipped.end()) {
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
        text += (text.empty() ? "" : "\n") + notImported;
    }
    // The sheets around the model are no part of the drawing, but a drawing may hold nothing else.
    int paper = 0;
    for (const auto& layout : track.paperEntities) {
        paper += layout.second;
    }
    if (paper > 0) {
        const std::size_t layouts = track.paperEntities.size();
        text += std::string(text.empty() ? "" : "\n") + "not imported from paper space: " + std::to_string(paper)
            + (paper == 1 ? " entity on " : " entities on ") + std::to_string(layouts)
            + (layouts == 1 ? " layout" : " layouts");
    }
    // The shapes of a layer its author hid are held but neither drawn nor cut: the user should know they are there.
    std::string hidden;
    for (const RS_Layer* layer : *graphic->getLayerList()) {
        if (layer == nullptr || !layer->isFrozen()) {
            continue;
        }
        const bool holdsShapes = std::any_of(graphic->begin(), graphic->end(), [layer](const RS_Entity* e) {
            return e != nullptr && e->getLayer(true) == layer;
        });
        if (holdsShapes) {
            hidden += (hidden.empty() ? "" : ", ") + layer->getName();
        }
    }
    if (!hidden.empty()) {
        text += (text.empty() ? "" : "\n") + std::string("hidden in the file, so not drawn or cut: layers ") + hidden;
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
        text += (text.empty() ? "" : "\n") + std::to_string(placedCoarse.count)
            + (placedCoarse.count == 1 ? " curve" : " curves") + " drawn coarser than "
            + dxfMillimetresUp(RS_Spline::ChordTolerance) + " mm to stay within "
            + std::to_string(RS_Spline::MaxCurvePoints) + " points a curve: up to "
            + dxfMillimetresUp(placedCoarse.farthest) + " mm off the file's curve";
    }
    return text;
}

bool RS_FilterDXFRW::insertsWithinBounds() const
{
    // Entities that one placement of a block puts down, with nested inserts counted through.
    std::unordered_map<const RS_Block*, double> placed;
    std::vector<const RS_Block*> visiting;
    std::function<double(const RS_EntityContainer&)> sizeOf;
    auto blockSize = [&](const std::string& name) -> double {
        const RS_Block* block = graphic->findBlock(name);
        if (block == nullptr || std::find(visiting.begin(), visiting.end(), block) != visiting.end()) {
            return 0.0;
        }
        const auto known = placed.find(block);
        if (known != placed.end()) {
            return known->second;
        }
        visiting.push_back(block);
        const double size = sizeOf(*block);
        visiting.pop_back();
        placed.emplace(block, size);
        return size;
    };
    sizeOf = [&](const RS_EntityContainer& container) -> double {
        double total = 0.0;
        for (const RS_Entity* e : container) {
            if (e == nullptr) {
                continue;
            }
            if (e->rtti() == RS2::EntityInsert) {
                const auto* insert = static_cast<const RS_Insert*>(e);
                total += static_cast<double>(insert->getCols()) * insert->getRows() * blockSize(insert->getName());
            } else {
                total += 1.0;
            }
            if (total > DxfMaxPlacedEntities) {
                return total;
            }
        }
        return total;
    };
    return sizeOf(*graphic) <= DxfMaxPlacedEntities;
}
