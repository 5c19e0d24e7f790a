// DXF filter: the export, section by section through dxflib's writer, into memory and then saved whole.
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include <QFileInfo>
#include <QString>

#include <dl_dxf.h>

#include "lc_bspline.h"
#include "lc_dxfconic.h"
#include "lc_dxftextwriter.h"
#include "lc_savefile.h"
#include "lc_splinepoints.h"
#include "rs_arc.h"
#include "rs_bezier.h"
#include "rs_block.h"
#include "rs_blocklist.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_constructionline.h"
#include "rs_ellipse.h"
#include "rs_filterdxfrw.h"
#include "rs_fileio.h"
#include "rs_graphic.h"
#include "rs_graphicview.h"
#include "rs_hatch.h"
#include "rs_image.h"
#include "rs_information.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_mtext.h"
#include "rs_point.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_solid.h"
#include "rs_spline.h"
#include "rs_text.h"

namespace {

// Ellipses in R12, which has no ELLIPSE, go as polylines of at least this many pieces per full turn, and of more
// where a large one needs them to stay within the splines' tolerance.
constexpr int DxfEllipsePiecesPerTurn = 128;
// The drawing is in millimetres; the header says so, so that other programs need not guess.
const char* const DxfExportUnitsVar = "$INSUNITS";
constexpr int DxfExportUnitsCode = 70;
// Header variables the writer sets itself.
const char* const DxfExportVersionVar = "$ACADVER";
const char* const DxfExportHandleSeedVar = "$HANDSEED";
const char* const DxfExportCodePageVar = "$DWGCODEPAGE";
// Serves twice, as the encoding the text writer is given and as the header variable of a drawing
// without a code page. The two have to agree, or a reader of an older version's file would decode
// the text with the wrong table.
const char* const DxfExportDefaultCodePage = "ISO8859-1";
const char* const DxfExportGridUnitVar = "$GRIDUNIT";
// Handles dxflib gives the tables and fixed records it refers to elsewhere.
constexpr int DxfVportTableHandle = 8;
constexpr int DxfLayerZeroHandle = 0x10;
const char* const DxfPlotStyleHandle = "F";
// The grid spacing written for an axis whose spacing is unset.
constexpr double DxfDefaultGridSpacing = 10.0;
// A grid spacing smaller than this in magnitude counts as unset in writeVports, which then puts
// the default in its place.
constexpr double DxfGridUnset = 1e-6;
constexpr int DxfBlockAnonymousFlag = 1;
constexpr int DxfFirstUtf8Version = 1021;
constexpr int DxfFirstR2000Version = 1015;
const char* const DxfExportUtf8 = "UTF-8";
// Group codes that R2000 and later added (booleans, line weights and plot styles, true colours, transparency).
constexpr std::pair<int, int> DxfCodesAfterR14[] = {{290, 299}, {370, 399}, {420, 459}};
constexpr int DxfR14Version = 1014;
// The handle seed dxflib gives R2000 files: above every handle it hands out.
constexpr int DxfHandleSeed = 0xFFFF;
// Anonymous block names: dimensions' pieces and, in R12, patterned hatches' pieces.
const char* const DxfDimensionBlockPrefix = "*D";
const char* const DxfHatchBlockPrefix = "*U";

// dxflib's handle of the DIMSTYLE table.
constexpr int DxfDimstyleTableHandle = 0xA;
const char* const DxfStandardStyle = "Standard";
// writeObjects looks this dictionary up by name in what dxflib has already written, so the
// spelling has to match dxflib's.
const char* const DxfPlotSettingsDictionary = "ACAD_PLOTSETTINGS";

// A field of the dimension style: the drawing variable it comes from, its group code, its value when the drawing
// lacks the variable, and the first version whose DIMSTYLE holds it.
struct DxfDimstyleField {
    // Tells which of the three defaults below belongs to the field and which group type is
    // written: real for Real, integer for Integer, text for Style, whose value goes out as the
    // handle of a text style.
    enum Kind { Real, Integer, Style };
    const char* variable;
    int code;
    Kind kind;
    // Compared with the version of the file asked for (1009 to 1021), not with the version dxflib
    // is told, which stops at R2000.
    int since;
    double real = 0.0;
    int integer = 0;
    const char* text = "";
};

// The rows fill the members in order, so an integer field needs 0.0 in the place of the real
// default before its own: $DIMTIH has 0.0, then 2, and falls back to 2. The style field needs both
// places filled before its text. writeDimstyles writes the fields in the order of the rows.
const std::vector<DxfDimstyleField>& dxfDimstyleFields()
{
    using F = DxfDimstyleField;
    static const std::vector<F> fields = {
        {"$DIMSCALE", 40, F::Real, 1009, 1.0},        {"$DIMASZ", 41, F::Real, 1009, 2.5},
        {"$DIMEXO", 42, F::Real, 1009, 0.625},        {"$DIMEXE", 44, F::Real, 1009, 1.25},
        {"$DIMFXL", 49, F::Real, 1021, 1.0},          {"$DIMTXT", 140, F::Real, 1009, 2.5},
        {"$DIMTSZ", 142, F::Real, 1009, 2.5},         {"$DIMLFAC", 144, F::Real, 1009, 1.0},
        {"$DIMGAP", 147, F::Real, 1009, 0.625},       {"$DIMTIH", 73, F::Integer, 1009, 0.0, 2},
        {"$DIMZIN", 78, F::Integer, 1009, 0.0, 1},    {"$DIMAZIN", 79, F::Integer, 1015, 0.0, 0},
        {"$DIMCLRD", 176, F::Integer, 1009, 0.0, 0},  {"$DIMCLRE", 177, F::Integer, 1009, 0.0, 0},
        {"$DIMCLRT", 178, F::Integer, 1009, 0.0, 0},  {"$DIMADEC", 179, F::Integer, 1015, 0.0, 0},
        {"$DIMDEC", 271, F::Integer, 1014, 0.0, 2},   {"$DIMAUNIT", 275, F::Integer, 1014, 0.0, 0},
        {"$DIMLUNIT", 277, F::Integer, 1015, 0.0, 2}, {"$DIMDSEP", 278, F::Integer, 1015, 0.0, 0},
        {"$DIMFXLON", 290, F::Integer, 1021, 0.0, 0}, {"$DIMTXSTY", 340, F::Style, 1014, 0.0, 0, "standard"},
        {"$DIMLWD", 371, F::Integer, 1015, 0.0, -2},  {"$DIMLWE", 372, F::Integer, 1015, 0.0, -2},
    };
    return fields;
}

// A block's shape is written as its inserts show it: hidden with its layer, unless it takes each insert's layer.
bool dxfPlacedByBlock(const RS_Entity* e)
{
    // A shape that is undone fails at once, and a visible one passes. A hidden one passes only
    // when its own visible flag is still set, so that something else hides it, and it takes the
    // layer of each insert, which may well be shown.
    return e != nullptr && !e->isUndone()
        && (e->isVisible() || (e->getFlag(RS2::FlagVisible) && RS_Insert::takesInsertLayer(*e)));
}

// Both ends of each range count: 290 and 299 are refused, 289 and 300 are not.
bool dxfCodeAfterR14(int code)
{
    for (const auto& [first, last] : DxfCodesAfterR14) {
        if (code >= first && code <= last) {
            return true;
        }
    }
    return false;
}

// The number after an anonymous block prefix (matched in any case), or 0 when the rest is no decimal number
// that fits: such a name cannot clash with the names made here.
int dxfAnonymousNumber(const std::string& name, const char* prefix)
{
    // Two characters are the prefix alone, with no number to read. The cast is needed because
    // std::toupper is undefined for negative char values, which letters outside ASCII can have.
    if (name.size() <= 2 || name[0] != prefix[0] || std::toupper(static_cast<unsigned char>(name[1])) != prefix[1]) {
        return 0;
    }
    int number = 0;
    const char* first = name.data() + 2;
    const char* last = name.data() + name.size();
    // from_chars reports failure instead of throwing, and the rest of the name has to be used up.
    // "*D12" and "*d12" give 12; "*D12a" gives 0 because reading stops before the end, "*D-3"
    // because the number is not positive, and a number too large for int because of the error.
    const auto [end, error] = std::from_chars(first, last, number);
    return error == std::errc() && end == last && number > 0 ? number : 0;
}

// In the pattern a positive number is a dash, a negative one a gap and 0 a dot. The length is the
// sum of their magnitudes and has to be kept in step by hand: DASHDOT has 12.7 + 6.35 + 0 + 6.35 =
// 25.4.
struct DxfLineTypeRow {
    const char* name;
    const char* description;
    std::vector<double> pattern;
    double length;
};

// Layers and shapes refer to line types by name, so a name that lineTypeToName can give needs a
// row here; otherwise the file would refer to a type it does not define. The first three rows have
// no pattern and draw solid.
const std::vector<DxfLineTypeRow>& dxfLineTypeRows()
{
    static const std::vector<DxfLineTypeRow> rows = {
        {"CONTINUOUS", "Solid line", {}, 0.0},
        {"ByLayer", "Solid line", {}, 0.0},
        {"ByBlock", "Solid line", {}, 0.0},
        {"DOT", "Dot . . . . . . . . . . . . . . . . . . . . . .", {0, -6.35}, 6.35},
        {"DOTTINY", "Dot (.15x) .....................................", {0, -0.9525}, 0.9525},
        {"DOT2", "Dot (.5x) .....................................", {0, -3.175}, 3.175},
        {"DOTX2", "Dot (2x) .  .  .  .  .  .  .  .  .  .  .  .  .", {0, -12.7}, 12.7},
        {"DASHED", "Dashed _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", {12.7, -6.35}, 19.05},
        {"DASHEDTINY", "Dashed (.15x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", {1.905, -0.9525}, 2.8575},
        {"DASHED2", "Dashed (.5x) _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _ _", {6.35, -3.175}, 9.525},
        {"DASHEDX2", "Dashed (2x) ____  ____  ____  ____  ____  ___", {25.4, -12.7}, 38.1},
        {"DASHDOT", "Dash dot __ . __ . __ . __ . __ . __ . __ . __", {12.7, -6.35, 0, -6.35}, 25.4},
        {"DASHDOTTINY", "Dash dot (.15x) _._._._._._._._._._._._._._._.", {1.905, -0.9525, 0, -0.9525}, 3.81},
        {"DASHDOT2", "Dash dot (.5x) _._._._._._._._._._._._._._._.", {6.35, -3.175, 0, -3.175}, 12.7},
        {"DASHDOTX2", "Dash dot (2x) ____  .  ____  .  ____  .  ___", {25.4, -12.7, 0, -12.7}, 50.8},
        {"DIVIDE", "Divide ____ . . ____ . . ____ . . ____ . . ____", {12.7, -6.35, 0, -6.35, 0, -6.35}, 31.75},
        {"DIVIDETINY",
         "Divide (.15x) __..__..__..__..__..__..__..__.._",
         {1.905, -0.9525, 0, -0.9525, 0, -0.9525},
         4.7625},
        {"DIVIDE2", "Divide (.5x) __..__..__..__..__..__..__..__.._", {6.35, -3.175, 0, -3.175, 0, -3.175}, 15.875},
        {"DIVIDEX2", "Divide (2x) ________  .  .  ________  .  .  _", {25.4, -12.7, 0, -12.7, 0, -12.7}, 63.5},
        {"BORDER", "Border __ __ . __ __ . __ __ . __ __ . __ __ .", {12.7, -6.35, 12.7, -6.35, 0, -6.35}, 44.45},
        {"BORDERTINY",
         "Border (.15x) __.__.__.__.__.__.__.__.__.__.__.",
         {1.905, -0.9525, 1.905, -0.9525, 0, -0.9525},
         6.6675},
        {"BORDER2", "Border (.5x) __.__.__.__.__.__.__.__.__.__.__.", {6.35, -3.175, 6.35, -3.175, 0, -3.175}, 22.225},
        {"BORDERX2", "Border (2x) ____  ____  .  ____  ____  .  ___", {25.4, -12.7, 25.4, -12.7, 0, -12.7}, 88.9},
        {"CENTER", "Center ____ _ ____ _ ____ _ ____ _ ____ _ ____", {31.75, -6.35, 6.35, -6.35}, 50.8},
        {"CENTERTINY", "Center (.15x) ___ _ ___ _ ___ _ ___ _ ___ _ ___", {4.7625, -0.9525, 0.9525, -0.9525}, 7.62},
        {"CENTER2", "Center (.5x) ___ _ ___ _ ___ _ ___ _ ___ _ ___", {19.05, -3.175, 3.175, -3.175}, 28.575},
        {"CENTERX2", "Center (2x) ________  __  ________  __  _____", {63.5, -12.7, 12.7, -12.7}, 101.6},
    };
    return rows;
}

// These header variables are points in the plane. writeHeader leaves out their third coordinate,
// while other vector variables get one.
bool dxfTwoDimensional(const std::string& name)
{
    static const std::set<std::string> names = {"$LIMMIN", "$LIMMAX", "$PLIMMIN", "$PLIMMAX", "$GRIDUNIT", "$VIEWCTR"};
    return names.count(name) > 0;
}

// A group code the type may carry in the header; a stored code that cannot (0 starts a record) is replaced.
int dxfHeaderCode(RS2::VariableType type, int code)
{
    // Codes come from whatever the drawing has stored, so each type lets through the ranges fit
    // for it and replaces the rest. A string stored under 0 goes out under 3 and one under 40
    // under 1; an integer under 40 goes under 70, and a real under 70 goes under 40. Code 5 is
    // refused for strings because it stands for a handle.
    switch (type) {
    case RS2::VariableString:
        return code >= 1 && code <= 9 && code != 5 ? code : (code == 0 ? 3 : 1);
    case RS2::VariableInt:
        return (code >= 60 && code <= 99) || (code >= 170 && code <= 179) || (code >= 270 && code <= 299)
                || (code >= 370 && code <= 389)
            ? code
            : 70;
    case RS2::VariableDouble:
        return (code >= 40 && code <= 59) || (code >= 140 && code <= 149) ? code : 40;
    default:
        // The upper limit leaves room for the other coordinates, which writeHeader puts at the
        // code plus 10 and plus 20: a point under 10 uses 10, 20 and 30.
        return code >= 10 && code <= 18 ? code : 10;
    }
}

// The text style name of a text's font: its file's base name, with the characters DXF names may not hold dropped.
std::string dxfStyleName(const std::string& style)
{
    // "fonts/arial.ttf" gives "arial", and "a.b.ttf" gives "a.b", since only the last suffix is
    // cut. The table of styles and the texts that refer to it both get their names here, so a
    // change keeps them matched as long as both go on doing so.
    std::string name = QFileInfo(QString::fromStdString(style)).completeBaseName().toStdString();
    name.erase(std::remove_if(name.begin(), name.end(),
                              [](char c) { return std::string("<>/\\\":;?*|=`,").find(c) != std::string::npos; }),
               name.end());
    // A path with no usable character left falls back to the style that writeTextstyles puts into
    // every file.
    return name.empty() ? "Standard" : name;
}

// Gives the points of the curve from its first angle to its second, both ends included, in the
// direction the ellipse runs. The angles are parameters of the ellipse, not directions seen from
// its centre.
std::vector<RS_Vector> dxfEllipsePoints(const RS_Ellipse& ellipse)
{
    const RS_Vector c = ellipse.getCenter();
    const RS_Vector major = ellipse.getMajorP();
    // The major axis turned a quarter counter-clockwise and shortened by the ratio: (10, 0) with
    // ratio 0.5 gives (0, 5).
    const RS_Vector minor(-major.y * ellipse.getRatio(), major.x * ellipse.getRatio());
    double a1 = ellipse.getAngle1();
    double a2 = ellipse.getAngle2();
    // Equal angles mean a full turn. Without this case their difference would give a sweep of zero
    // and every point would fall on the same spot.
    const bool whole = std::fabs(RS_Math::correctAngle(a2 - a1)) < 1e-12;
    double sweep = whole ? RS_Const::TwoPi : RS_Math::correctAngle(a2 - a1);
    if (ellipse.isReversed() && !whole) {
        // A reversed arc runs with falling parameter, so its sweep is negative: from 90 degrees to
        // 0 it is -90. A whole ellipse skips this, as its direction does not change its shape.
        sweep = -RS_Math::correctAngle(a1 - a2);
    }
    // A parameter step h keeps each piece within a h^2 / 8 of the curve, a the major radius.
    const double fineStep = std::sqrt(8.0 * RS_Spline::ChordTolerance / std::max(major.magnitude(), 1e-300));
    // The larger of two counts wins: a share of 128 per full turn, so at least 32 for a quarter,
    // or what the tolerance asks. The result is capped while still a double, because a huge
    // ellipse could give a number that does not fit the int it is cast to below.
    const double pieceCount =
        std::min(std::max(std::fabs(sweep) / RS_Const::TwoPi * DxfEllipsePiecesPerTurn, std::fabs(sweep) / fineStep),
                 static_cast<double>(RS_Spline::MaxCurvePoints));
    const int pieces = std::max(4, static_cast<int>(std::ceil(pieceCount)));
    std::vector<RS_Vector> points;
    // The loop includes the last index, so n pieces give n + 1 points. A whole ellipse therefore
    // ends on its first point again, which is why writeEllipse can write the points as an open
    // polyline.
    for (int i = 0; i <= pieces; ++i) {
        const double t = a1 + sweep * i / pieces;
        points.push_back(c + major * std::cos(t) + minor * std::sin(t));
    }
    return points;
}

// Appends the end point of every line piece of a flattened curve.
void appendPieceEnds(std::vector<RS_Vector>& points, RS_Bezier& curve)
{
    // The start of the curve is left to the caller, who puts it in once. Curves that follow one
    // another then share their joint instead of giving it twice.
    for (RS_Entity* piece : curve) {
        if (piece != nullptr && piece->isAtomic()) {
            points.push_back(piece->getEndpoint());
        }
    }
}

} // namespace

// The plain DXF code, and any code not named here, means the newest version written, 1021. The
// number drives every later choice of version, by comparison or through isR12.
int RS_FilterDXFRW::versionNumber(RS2::FormatType type)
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

std::string RS_FilterDXFRW::versionWritten(RS2::FormatType type) { return "AC" + std::to_string(versionNumber(type)); }

bool RS_FilterDXFRW::isR12() const { return version == 1009; }

// dxflib is told one of two versions, R12 or R2000. What sets R14, 1018 and 1021 apart from R2000
// is done in this class, through version and the groups the text writer omits.
DL_Codes::version RS_FilterDXFRW::dxflibVersion() const { return isR12() ? DL_Codes::AC1009 : DL_Codes::AC1015; }

bool RS_FilterDXFRW::fileExport(RS_Graphic& g, const std::string& path, RS2::FormatType type)
{
    // The write methods take the drawing, the version, the block names, the style handles and the
    // counts from the object, not as arguments. All of these are set afresh before writeAll, so
    // that nothing from an earlier export gets into this file. The pointer to the drawing is
    // borrowed.
    errorCode = NoError;
    errorText.clear();
    graphic = &g;
    version = versionNumber(type);
    anonymousBlocks.clear();
    styleHandles.clear();
    exported = LC_ExportContent();
    // A drawing read from DXF keeps its code page; any other is written as Latin-1. From AC1021 on the text is
    // UTF-8 whatever the code page says.
    LC_DxfTextWriter writer(dxflibVersion(),
                            version >= DxfFirstUtf8Version
                                ? std::string(DxfExportUtf8)
                                : graphic->getVariableString(DxfExportCodePageVar, DxfExportDefaultCodePage));
    // Of the numbers versionNumber can give, this leaves 1014 alone: R12 is excluded by name, and
    // the others start at 1015.
    if (version < DxfFirstR2000Version && !isR12()) {
        // R14 lacks the booleans, line weights, plot styles and true colours of R2000 and later.
        for (const auto& [first, last] : DxfCodesAfterR14) {
            writer.omitGroupCodes(first, last);
        }
    }
    // The whole document is built in memory before the path is touched. The counts tested next are
    // filled by writeEntities on the way, so the test has to follow this call.
    writeAll(writer);
    if (exported.holdsNothing()) {
        // A file of tables alone draws nothing anywhere; whatever is at the path stays.
        errorCode = WriteError;
        failure = LC_FileFailure::NothingToWrite;
        errorText = exported.nothingReason();
        return false;
    }
    const std::string& text = writer.text();
    // The old file stays whole until the new text is complete on disk.
    const LC_SaveFileResult saved =
        LC_SaveFile::write(QString::fromStdString(path), text.data(), static_cast<qint64>(text.size()));
    if (saved.written())
        return true;
    errorCode = WriteError;
    failure = saved.failure;
    errorText = saved.message("the DXF file " + path);
    return false;
}

// The order matters beyond the layout of a DXF file. The text styles come before the dimension
// style, which needs their handles, and the blocks are named before their records and definitions
// are written, so that both use the same names.
void RS_FilterDXFRW::writeAll(LC_DxfTextWriter& writer)
{
    DL_Dxf dxf;
    // The writer's version is the document's: out() sets it, and the file it would open is not used.
    delete dxf.out("", dxflibVersion());
    // The header comes first in the file but holds the extents, so they are brought up to date
    // before anything is written.
    graphic->calculateBorders();

    writeHeader(writer);
    writer.sectionEnd();

    writer.sectionTables();
    writeVports(writer);
    writeLTypes(writer);
    writeLayers(writer);
    writeTextstyles(writer);
    dxf.writeView(writer);
    dxf.writeUcs(writer);
    writeAppId(writer);
    writeDimstyles(writer);
    // The anonymous blocks are named before anything refers to them; R12 has no block records.
    prepareBlocks();
    if (!isR12()) {
        writeBlockRecords(writer);
    }
    writer.sectionEnd();

    writer.sectionBlocks();
    writeBlocks(writer);
    writer.sectionEnd();

    writer.sectionEntities();
    writeEntities(writer);
    writer.sectionEnd();

    // R12 has no OBJECTS section, and so no dictionary to hold the page setup.
    if (!isR12()) {
        writeObjects(writer);
    }
    writer.dxfEOF();
}

void RS_FilterDXFRW::writeHeader(DL_WriterA& writer)
{
    // dxflib names R2000 at most: the version and the handle seed are written here.
    writer.sectionHeader();
    writer.dxfString(9, DxfExportVersionVar);
    writer.dxfString(1, "AC" + std::to_string(version));
    if (!isR12()) {
        writer.dxfString(9, DxfExportHandleSeedVar);
        writer.dxfHex(5, DxfHandleSeed);
    }
    // A copy: what is erased or added below changes the file's header and leaves the drawing's own
    // variables alone.
    RS_VariableDict::Map variables = graphic->getVariableDict()->getVariableDict();
    if (variables.find(DxfExportCodePageVar) == variables.end()) {
        variables.emplace(DxfExportCodePageVar, RS_Variable(std::string(DxfExportDefaultCodePage), 3));
    }
    // Whatever unit the drawing was read from, its geometry is in millimetres now.
    variables.erase(DxfExportUnitsVar);
    // emplace does not overwrite a key that is there, so the drawing's own unit has to be erased
    // first or it would survive.
    variables.emplace(DxfExportUnitsVar, RS_Variable(static_cast<int>(RS2::Millimeter), DxfExportUnitsCode));
    // A stable order, so that equal drawings give equal files.
    std::map<std::string, RS_Variable> ordered(variables.begin(), variables.end());
    // These variables are written separately, the version and handle seed above and the extents
    // and current layer below. Left in, they would stand in the header twice, with values that may
    // be out of date.
    ordered.erase(DxfExportVersionVar);
    ordered.erase(DxfExportHandleSeedVar);
    ordered.erase("$EXTMIN");
    ordered.erase("$EXTMAX");
    ordered.erase("$CLAYER");
    const DL_Codes::version dxfVersion = dxflibVersion();
    for (const auto& [name, variable] : ordered) {
        // R12 has no unit variable of its own, but readers take it there as in later versions.
        if (name.empty() || name[0] != '$'
            || (!DL_Dxf::checkVariable(name.c_str(), dxfVersion) && name != DxfExportUnitsVar)) {
            continue;
        }
        const int code = dxfHeaderCode(variable.getType(), variable.getCode());
        // The name and the value have to be skipped together. Dropping just the value by its group
        // code would leave a name in group 9 with nothing after it, and the next variable would be
        // read in its place.
        if (version == DxfR14Version && dxfCodeAfterR14(code)) {
            continue;
        }
        writer.dxfString(9, name);
        switch (variable.getType()) {
        case RS2::VariableString:
            writer.dxfString(code, toDxfString(variable.getString()));
            break;
        case RS2::VariableInt:
            writer.dxfInt(code, variable.getInt());
            break;
        case RS2::VariableDouble:
            writer.dxfReal(code, variable.getDouble());
            break;
        // Any type that is not a string, integer or real is written as a point, the case in which
        // dxfHeaderCode gives a code from 10 to 18.
        default: {
            const RS_Vector v = variable.getVector();
            writer.dxfReal(code, v.x);
            writer.dxfReal(code + 10, v.y);
            if (!dxfTwoDimensional(name)) {
                writer.dxfReal(code + 20, v.z);
            }
            break;
        }
        }
    }
    const RS_Vector low = graphic->getMin();
    const RS_Vector high = graphic->getMax();
    // Extents that are invalid, not finite or with low above high are no box. Zeros are written
    // for them, since a number printed as "nan" or "inf" would make the header unreadable.
    const bool bounded = low.valid && high.valid && std::isfinite(low.x) && std::isfinite(high.x)
        && std::isfinite(low.y) && std::isfinite(high.y) && low.x <= high.x && low.y <= high.y;
    writer.dxfString(9, "$EXTMIN");
    writer.coord(10, bounded ? low.x : 0.0, bounded ? low.y : 0.0, 0.0);
    writer.dxfString(9, "$EXTMAX");
    writer.coord(10, bounded ? high.x : 0.0, bounded ? high.y : 0.0, 0.0);
    // Without an active layer the variable is left out, rather than naming a layer the file may
    // not hold.
    if (const RS_Layer* active = graphic->getActiveLayer()) {
        writer.dxfString(9, "$CLAYER");
        writer.dxfString(8, toDxfName(active->getName()));
    }
}

void RS_FilterDXFRW::writeVports(DL_WriterA& writer)
{
    writer.table("VPORT", 1, DxfVportTableHandle);
    writer.dxfString(0, "VPORT");
    if (!isR12()) {
        writer.handle();
        writer.dxfString(100, "AcDbSymbolTableRecord");
        writer.dxfString(100, "AcDbViewportTableRecord");
    }
    writer.dxfString(2, "*Active");
    writer.dxfInt(70, 0);
    // The view written when the drawing is shown in no view, or in one without size or scale. The
    // numbers belong together: 148.5 is half of the height 297, and 286.3 is half of the width
    // that height and aspect give, 297 * 1.928 = 572.6.
    double height = 297.0;
    double aspect = 1.92798353909465;
    RS_Vector center(286.3055555555555, 148.5);
    if (const RS_GraphicView* view = graphic->getGraphicView()) {
        const RS_Vector factor = view->getFactor();
        const int w = view->getWidth();
        const int h = view->getHeight();
        if (w > 0 && h > 0 && factor.x > 0.0 && factor.y > 0.0) {
            // Pixels divided by the scale give drawing units: 600 pixels at a factor of 2 show a
            // height of 300. The test above keeps zero and negative values out of this division
            // and the next.
            height = h / factor.y;
            aspect = static_cast<double>(w) / h;
            center =
                RS_Vector((w - view->getOffsetX()) / (2.0 * factor.x), (h - view->getOffsetY()) / (2.0 * factor.y));
        }
    }
    RS_Vector grid = graphic->getVariableVector(DxfExportGridUnitVar, RS_Vector(0.0, 0.0));
    // The comparison is negated on purpose: any comparison with NaN is false, so NaN ends up with
    // the default too. Infinity passes the comparison and is caught by the second test. Each axis
    // is judged alone, so one may keep its spacing while the other gets the default.
    if (!(std::fabs(grid.x) >= DxfGridUnset) || !std::isfinite(grid.x)) {
        grid.x = DxfDefaultGridSpacing;
    }
    if (!(std::fabs(grid.y) >= DxfGridUnset) || !std::isfinite(grid.y)) {
        grid.y = DxfDefaultGridSpacing;
    }
    const int crosshair = static_cast<int>(graphic->getCrosshairType());
    writer.coord(10, 0.0, 0.0);
    writer.dxfReal(11, 1.0);
    writer.dxfReal(21, 1.0);
    writer.dxfReal(12, center.x);
    writer.dxfReal(22, center.y);
    writer.dxfReal(13, 0.0);
    writer.dxfReal(23, 0.0);
    // The snap spacing (14, 24) follows the grid spacing (15, 25), so that both fall on the same
    // points.
    writer.dxfReal(14, grid.x);
    writer.dxfReal(24, grid.y);
    writer.dxfReal(15, grid.x);
    writer.dxfReal(25, grid.y);
    // The view direction (0, 0, 1) looks straight down on the drawing plane.
    writer.dxfReal(16, 0.0);
    writer.dxfReal(26, 0.0);
    writer.dxfReal(36, 1.0);
    writer.dxfReal(17, 0.0);
    writer.dxfReal(27, 0.0);
    writer.dxfReal(37, 0.0);
    writer.dxfReal(40, height);
    writer.dxfReal(41, aspect);
    writer.dxfReal(42, 50.0);
    writer.dxfReal(43, 0.0);
    writer.dxfReal(44, 0.0);
    writer.dxfReal(50, 0.0);
    writer.dxfReal(51, 0.0);
    writer.dxfInt(71, 0);
    writer.dxfInt(72, 100);
    writer.dxfInt(73, 1);
    writer.dxfInt(74, 3);
    writer.dxfInt(75, 0);
    writer.dxfInt(76, graphic->isGridOn() ? 1 : 0);
    writer.dxfInt(77, graphic->isIsometricGrid() ? 1 : 0);
    // A crosshair type outside 0 to 2 is written as 0, because the group has no meaning for other
    // values.
    writer.dxfInt(78, crosshair >= 0 && crosshair <= 2 ? crosshair : 0);
    writer.tableEnd();
}

void RS_FilterDXFRW::writeLTypes(DL_WriterA& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    const auto& rows = dxfLineTypeRows();
    // The table states its number of records before the first one, so it is taken from the rows
    // themselves and follows when a row is added.
    writer.tableLinetypes(static_cast<int>(rows.size()));
    for (const DxfLineTypeRow& row : rows) {
        // A copy that may be changed, since the rows are constant and the record is handed a plain
        // pointer to double. It has to live until writeLinetype returns. A solid type passes a
        // count of 0 and a null pointer.
        std::vector<double> pattern = row.pattern;
        dxf.writeLinetype(writer,
                          DL_LinetypeData(row.name, row.description, 0, static_cast<int>(pattern.size()), row.length,
                                          pattern.empty() ? nullptr : pattern.data()));
    }
    writer.tableEnd();
}

void RS_FilterDXFRW::writeLayers(DL_WriterA& writer)
{
    RS_LayerList* layers = graphic->getLayerList();
    writer.tableLayers(static_cast<int>(layers->count()));
    for (unsigned i = 0; i < layers->count(); ++i) {
        const RS_Layer* layer = layers->at(i);
        const std::string name = toDxfName(layer->getName());
        // Layer 0 keeps its fixed handle, because dxflib's other records may refer to it. For
        // other layers 0 means that dxflib hands out the next free handle.
        writer.tableLayerEntry(name == "0" ? DxfLayerZeroHandle : 0);
        writer.dxfString(2, name);
        // Two bits in one number: 1 for frozen and 4 for locked, so a layer that is both gets 5.
        writer.dxfInt(70, (layer->isFrozen() ? 1 : 0) | (layer->isLocked() ? 4 : 0));
        int rgb = -1;
        const RS_Pen pen = layer->getPen();
        int color = colorToNumber(pen.getColor(), &rgb);
        // A layer has a colour of its own: by-layer and by-block make no sense there.
        if (color == 0 || color == 256) {
            color = 7;
        }
        writer.dxfInt(62, color);
        // rgb starts at -1 and is written only when colorToNumber has put a true colour there. The
        // index in group 62 is written in either case, for readers that know no true colours. R12
        // has no group 420.
        if (!isR12() && rgb >= 0) {
            writer.dxfInt(420, rgb);
        }
        std::string type = lineTypeToName(pen.getLineType());
        // As with the colour, a layer has nothing to inherit a line type from, so it is written as
        // solid.
        if (type == "ByLayer" || type == "ByBlock") {
            type = "CONTINUOUS";
        }
        writer.dxfString(6, type);
        if (!isR12()) {
            writer.dxfInt(290, layer->isPrint() ? 1 : 0);
            writer.dxfInt(370, numberToDxfWeight(widthToNumber(pen.getWidth())));
            writer.dxfString(390, DxfPlotStyleHandle);
        }
        if (layer->isConstruction()) {
            // DXF has no construction layers, so the mark goes as extended data under the
            // application's name. A name in group 1001 has to be registered in the APPID table,
            // which writeAppId does.
            writer.dxfString(1001, AppId);
            writer.dxfInt(1070, 1);
        }
    }
    writer.tableEnd();
}

void RS_FilterDXFRW::writeTextstyles(DL_WriterA& writer)
{
    // A set, so that a font used by many texts is taken once, and in sorted order, which keeps the
    // files of equal drawings equal.
    std::set<std::string> styles;
    for (RS_Entity* e : *graphic) {
        if (e == nullptr || !e->isVisible()) {
            continue;
        }
        if (e->rtti() == RS2::EntityText && !static_cast<RS_Text*>(e)->getStyle().empty()) {
            styles.insert(static_cast<RS_Text*>(e)->getStyle());
        } else if (e->rtti() == RS2::EntityMText && !static_cast<RS_MText*>(e)->getStyle().empty()) {
            styles.insert(static_cast<RS_MText*>(e)->getStyle());
        }
    }
    // Every text and multi-line text written refers to a style: the standard one is always there.
    std::map<std::string, std::string> records = {{"Standard", "txt"}};
    for (const std::string& style : styles) {
        // emplace keeps the first record of a name. Two fonts whose paths reduce to the same name,
        // such as "a/arial.ttf" and "b/arial.ttf", share one record, and a font called Standard
        // does not replace the entry put in above.
        records.emplace(dxfStyleName(style), QFileInfo(QString::fromStdString(style)).fileName().toStdString());
    }
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    writer.tableStyle(static_cast<int>(records.size()));
    for (const auto& [name, font] : records) {
        // dxflib gives the record the writer's next handle.
        styleHandles.emplace(dxfUpper(name), writer.getNextHandle());
        // The handle has been noted before this call, which uses it up; read afterwards, it would
        // be the next record's. The names are stored in upper case because writeDimstyles looks
        // them up without regard to case.
        dxf.writeStyle(writer,
                       DL_StyleData(toDxfString(name), 0, 0.0, 1.0, 0.0, 0, 2.5, font.empty() ? "txt" : font, ""));
    }
    writer.tableEnd();
}

void RS_FilterDXFRW::writeAppId(DL_WriterA& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    // The count has to match the records that follow. The second one registers the name under
    // which writeLayers marks construction layers.
    writer.tableAppid(2);
    dxf.writeAppid(writer, "ACAD");
    dxf.writeAppid(writer, AppId);
    writer.tableEnd();
}

void RS_FilterDXFRW::writeDimstyles(DL_WriterA& writer)
{
    // dxflib's own record carries five of the values: this one is written group by group.
    writer.dxfString(0, "TABLE");
    writer.dxfString(2, "DIMSTYLE");
    if (!isR12()) {
        writer.dxfHex(5, DxfDimstyleTableHandle);
        writer.dxfString(100, "AcDbSymbolTable");
    }
    writer.dxfInt(70, 1);
    if (!isR12()) {
        writer.dxfString(100, "AcDbDimStyleTable");
    }
    writer.dxfString(0, "DIMSTYLE");
    if (!isR12()) {
        // The handle of a dimension style stands in group 105, not in 5 as for other records.
        writer.handle(105);
        writer.dxfString(100, "AcDbSymbolTableRecord");
        writer.dxfString(100, "AcDbDimStyleTableRecord");
    }
    writer.dxfString(2, DxfStandardStyle);
    writer.dxfInt(70, 0);
    for (const DxfDimstyleField& field : dxfDimstyleFields()) {
        // A field that is newer than the file's version is left out whole. An R14 file (1014) gets
        // $DIMDEC but not $DIMLUNIT, which starts at 1015.
        if (version < field.since) {
            continue;
        }
        switch (field.kind) {
        case DxfDimstyleField::Real:
            writer.dxfReal(field.code, graphic->getVariableDouble(field.variable, field.real));
            break;
        case DxfDimstyleField::Integer:
            writer.dxfInt(field.code, graphic->getVariableInt(field.variable, field.integer));
            break;
        case DxfDimstyleField::Style: {
            // The record points at the text style by handle; a style the file does not hold is the standard one.
            auto style = styleHandles.find(dxfUpper(graphic->getVariableString(field.variable, field.text)));
            // writeTextstyles puts the standard style into every file, so the second search finds
            // it as long as that method has run before. The test below still guards against
            // reading past the end of the map.
            if (style == styleHandles.end()) {
                style = styleHandles.find(dxfUpper(DxfStandardStyle));
            }
            if (style != styleHandles.end()) {
                writer.dxfHex(field.code, static_cast<int>(style->second));
            }
            break;
        }
        }
    }
    writer.tableEnd();
}

void RS_FilterDXFRW::prepareBlocks()
{
    anonymousBlocks.clear();
    int dimensions = 0;
    int hatches = 0;
    for (RS_Block* block : *graphic->getBlockList()) {
        if (block != nullptr) {
            // New names go on from the highest number already taken: with a block *D7 in the list,
            // the first dimension gets *D8. Undone blocks count as well, which costs no more than
            // a gap in the numbers.
            dimensions = std::max(dimensions, dxfAnonymousNumber(block->getName(), DxfDimensionBlockPrefix));
            hatches = std::max(hatches, dxfAnonymousNumber(block->getName(), DxfHatchBlockPrefix));
        }
    }
    for (RS_Entity* e : *graphic) {
        if (e == nullptr || !e->isVisible()) {
            continue;
        }
        if (RS_Information::isDimension(e->rtti())) {
            // The pair keeps a borrowed pointer to the drawing's own shape. writeBlockRecords and
            // writeBlocks run through this same list, so each name gets a record and a definition
            // in the same order.
            anonymousBlocks.emplace_back(e, DxfDimensionBlockPrefix + std::to_string(++dimensions));
        } else if (isR12() && e->rtti() == RS2::EntityHatch && !static_cast<RS_Hatch*>(e)->isSolid()) {
            // Solid hatches get no block, and from R14 on patterned ones get none either.
            anonymousBlocks.emplace_back(e, DxfHatchBlockPrefix + std::to_string(++hatches));
        }
    }
}

void RS_FilterDXFRW::writeBlockRecords(DL_WriterA& writer)
{
    DL_Dxf dxf;
    // R2000 is named outright, since writeAll does not call this method for R12.
    delete dxf.out("", DL_Codes::AC1015);
    // The call without a name opens the table and writes the records of the layout blocks. The
    // named records below join the same table, so it is closed just once, after the last of them.
    dxf.writeBlockRecord(writer);
    for (const auto& [entity, name] : anonymousBlocks) {
        dxf.writeBlockRecord(writer, name);
    }
    for (RS_Block* block : *graphic->getBlockList()) {
        // The same test as in writeBlocks. The two have to stay alike, or the file would hold a
        // record without its block, or a block without its record.
        if (block != nullptr && !block->isUndone()) {
            dxf.writeBlockRecord(writer, toDxfName(block->getName()));
        }
    }
    writer.tableEnd();
}

void RS_FilterDXFRW::writeBlocks(DL_WriterA& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    if (!isR12()) {
        // The layout blocks that the block records name.
        for (const char* name : {"*Model_Space", "*Paper_Space"}) {
            // These hold nothing. The shapes of the drawing itself follow in the ENTITIES section.
            dxf.writeBlock(writer, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(writer, name);
        }
    }
    for (const auto& [entity, name] : anonymousBlocks) {
        // dxflib writes every block's flags as 0: these carry the anonymous flag, as their names ask.
        writer.dxfString(0, "BLOCK");
        // R12 does without the handle, the layer and the subclass marks that later versions ask
        // for at the start of a block.
        if (!isR12()) {
            writer.handle();
            writer.dxfString(100, "AcDbEntity");
            writer.dxfString(8, "0");
            writer.dxfString(100, "AcDbBlockBegin");
        }
        writer.dxfString(2, name);
        writer.dxfInt(70, DxfBlockAnonymousFlag);
        writer.coord(10, 0.0, 0.0, 0.0);
        writer.dxfString(3, name);
        writer.dxfString(1, "");
        // The base point above is the origin, so the pieces keep the coordinates they have in the
        // drawing.
        writeChildren(writer, static_cast<RS_EntityContainer*>(entity));
        dxf.writeEndBlock(writer, name);
    }
    for (RS_Block* block : *graphic->getBlockList()) {
        if (block == nullptr || block->isUndone()) {
            continue;
        }
        const std::string name = toDxfName(block->getName());
        RS_Vector base = block->getBasePoint();
        // A block without a usable base point is placed by the origin, so that no invalid
        // coordinates reach the file.
        if (!base.valid) {
            base = RS_Vector(0.0, 0.0);
        }
        // The flag follows the name: one that starts with an asterisk, such as *D7 read from
        // another file, is marked as anonymous.
        dxf.writeBlock(
            writer,
            DL_BlockData(name, !name.empty() && name[0] == '*' ? DxfBlockAnonymousFlag : 0, base.x, base.y, 0.0));
        for (RS_Entity* e : *block) {
            if (dxfPlacedByBlock(e)) {
                writeEntity(writer, e);
            }
        }
        dxf.writeEndBlock(writer, name);
    }
}

void RS_FilterDXFRW::writeEntities(LC_DxfTextWriter& writer)
{
    for (RS_Entity* e : *graphic) {
        if (e == nullptr || !e->isVisible()) {
            continue;
        }
        // Whether a shape reached the file is told by the text having grown. Some shapes write
        // nothing, such as a picture, an insert of a missing block or an endless line in R12, and
        // writeEntity does not report it. This is why the method takes the text writer and not
        // dxflib's base class.
        const std::size_t before = writer.text().size();
        writeEntity(writer, e);
        exported.count(*e, writer.text().size() > before);
    }
}

void RS_FilterDXFRW::writeObjects(LC_DxfTextWriter& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", DL_Codes::AC1015);
    dxf.writeObjects(writer);
    // The drawing's page setup goes into the dictionary of page setups, which dxflib writes empty: its plot view
    // name is the page count across and down ("1x1"), with the drawing's margins.
    const std::string pages =
        std::to_string(graphic->getPagesNumHoriz()) + "x" + std::to_string(graphic->getPagesNumVert());
    unsigned long setups = 0;
    // The entry names the handle that the record is about to get. No handle may be taken between
    // this call and the writer.handle() below, or the dictionary would point at another object.
    // When the entry cannot be made, the record is left out too.
    if (writer.addDictionaryEntry(DxfPlotSettingsDictionary, pages, writer.getNextHandle(), &setups)) {
        writer.dxfString(0, "PLOTSETTINGS");
        writer.handle();
        // The owner of the page setup is the dictionary, whose handle the call above has filled
        // in.
        writer.dxfHex(330, static_cast<int>(setups));
        writer.dxfString(100, "AcDbPlotSettings");
        writer.dxfString(1, pages);
        writer.dxfString(6, pages);
        // The margins go left, bottom, right, top, in groups 40 to 43.
        writer.dxfReal(40, graphic->getMarginLeft());
        writer.dxfReal(41, graphic->getMarginBottom());
        writer.dxfReal(42, graphic->getMarginRight());
        writer.dxfReal(43, graphic->getMarginTop());
    }
    // The page setup had to be written before this, while the section was still open. The owners
    // are settled last, when the section's records are all in the text.
    dxf.writeObjectsEnd(writer);
    writer.writeObjectOwners();
}

// Every record of a shape gets its layer, colour, line weight and line type here. A shape without
// a layer goes on layer 0, and rgb stays -1 when colorToNumber gives no true colour.
DL_Attributes RS_FilterDXFRW::getEntityAttributes(const RS_Entity* entity) const
{
    const RS_Layer* layer = entity->getLayer(true);
    const std::string layerName = layer != nullptr ? toDxfName(layer->getName()) : "0";
    const RS_Pen pen = entity->getPen(false);
    int rgb = -1;
    const int color = colorToNumber(pen.getColor(), &rgb);
    const int weight = numberToDxfWeight(widthToNumber(pen.getWidth()));
    return DL_Attributes(layerName, color, rgb, weight, lineTypeToName(pen.getLineType()));
}

// The cast in each case relies on rtti() naming the real class. A type without a case falls to the
// default and is dropped without an error; for a shape of the drawing itself, writeEntities then
// counts it as not written. Hatches and containers come back here for each of their pieces.
void RS_FilterDXFRW::writeEntity(DL_WriterA& writer, RS_Entity* e)
{
    switch (e->rtti()) {
    case RS2::EntityLine:
        writeLine(writer, static_cast<RS_Line*>(e));
        break;
    case RS2::EntityArc:
        writeArc(writer, static_cast<RS_Arc*>(e));
        break;
    case RS2::EntityCircle:
        writeCircle(writer, static_cast<RS_Circle*>(e));
        break;
    case RS2::EntityEllipse:
        writeEllipse(writer, static_cast<RS_Ellipse*>(e));
        break;
    case RS2::EntityPoint:
        writePoint(writer, static_cast<RS_Point*>(e));
        break;
    case RS2::EntityPolyline:
        writePolyline(writer, static_cast<RS_Polyline*>(e));
        break;
    case RS2::EntityBezier: {
        // A curve goes as the polyline of its flattened pieces.
        auto* bezier = static_cast<RS_Bezier*>(e);
        // A curve with no pieces has not been flattened, and its start point alone would make a
        // polyline of one vertex.
        if (bezier->count() == 0) {
            break;
        }
        std::vector<RS_Vector> points = {bezier->getStartpoint()};
        appendPieceEnds(points, *bezier);
        writePoints(writer, e, straightVertices(points), false);
        break;
    }
    case RS2::EntityPolybezier: {
        auto* path = static_cast<RS_Polybezier*>(e);
        if (path->count() == 0) {
            break;
        }
        // The path's start goes in once, and each curve then adds the ends of its pieces. Where
        // two curves meet, the joint therefore appears once.
        std::vector<RS_Vector> points = {path->getStartpoint()};
        for (RS_Entity* child : *path) {
            if (child == nullptr || child->rtti() != RS2::EntityBezier) {
                continue;
            }
            appendPieceEnds(points, *static_cast<RS_Bezier*>(child));
        }
        // The path says whether it is closed; the points are not compared to find out.
        writePoints(writer, e, straightVertices(points), path->isClosed());
        break;
    }
    case RS2::EntitySpline:
        writeSpline(writer, static_cast<RS_Spline*>(e));
        break;
    case RS2::EntitySplinePoints:
        writeSplinePoints(writer, static_cast<LC_SplinePoints*>(e));
        break;
    case RS2::EntityInsert:
        writeInsert(writer, static_cast<RS_Insert*>(e));
        break;
    case RS2::EntityText:
        writeText(writer, static_cast<RS_Text*>(e));
        break;
    case RS2::EntityMText:
        writeMText(writer, static_cast<RS_MText*>(e));
        break;
    case RS2::EntitySolid:
        writeSolid(writer, static_cast<RS_Solid*>(e));
        break;
    case RS2::EntityConstructionLine:
        writeConstructionLine(writer, static_cast<RS_ConstructionLine*>(e));
        break;
    case RS2::EntityImage:
        writeImage(static_cast<RS_Image*>(e));
        break;
    case RS2::EntityHatch:
        // A hatch goes as the outlines of its loops: its fill is the machine's business, not the file's.
        // Its loops are kept hidden (the hatch draws them itself): they are written as long as they are not undone.
        if (e->isContainer()) {
            for (RS_Entity* loop : *static_cast<RS_EntityContainer*>(e)) {
                if (loop == nullptr || !loop->isContainer() || loop->isUndone()) {
                    continue;
                }
                for (RS_Entity* edge : *static_cast<RS_EntityContainer*>(loop)) {
                    // An edge is tested for being undone, not for being visible, for the same
                    // reason as its loop.
                    if (edge != nullptr && !edge->isUndone()) {
                        writeEntity(writer, edge);
                    }
                }
            }
        }
        break;
    case RS2::EntityCharacter:
    case RS2::EntityGroup:
    case RS2::EntityClipart:
    case RS2::EntityContainer:
    case RS2::EntityDimAligned:
    case RS2::EntityDimLinear:
    case RS2::EntityDimRadial:
    case RS2::EntityDimDiametric:
    case RS2::EntityDimAngular:
        // Their drawn pieces are what other programs can read.
        writeChildren(writer, static_cast<RS_EntityContainer*>(e));
        break;
    default:
        break;
    }
}

void RS_FilterDXFRW::writeChildren(DL_WriterA& writer, RS_EntityContainer* container)
{
    // What is hidden (on a hidden CAD layer) is written no more than it is drawn or cut.
    for (RS_Entity* child : *container) {
        if (child != nullptr && child->isVisible()) {
            writeEntity(writer, child);
        }
    }
}

void RS_FilterDXFRW::writeLine(DL_WriterA& writer, RS_Line* line)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    const RS_Vector s = line->getStartpoint();
    const RS_Vector e = line->getEndpoint();
    dxf.writeLine(writer, DL_LineData(s.x, s.y, 0.0, e.x, e.y, 0.0), getEntityAttributes(line));
}

void RS_FilterDXFRW::writeArc(DL_WriterA& writer, RS_Arc* arc)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    const RS_Vector c = arc->getCenter();
    // DXF arcs run counter-clockwise: a reversed arc is the same curve from its end angle.
    const double a1 = arc->isReversed() ? arc->getAngle2() : arc->getAngle1();
    // An arc that runs clockwise from 90 degrees to 0 is written as one from 0 to 90. Both ends
    // have to be swapped together, or the file would show the rest of the circle.
    const double a2 = arc->isReversed() ? arc->getAngle1() : arc->getAngle2();
    dxf.writeArc(writer, DL_ArcData(c.x, c.y, 0.0, arc->getRadius(), RS_Math::rad2deg(a1), RS_Math::rad2deg(a2)),
                 getEntityAttributes(arc));
}

void RS_FilterDXFRW::writeCircle(DL_WriterA& writer, RS_Circle* circle)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    const RS_Vector c = circle->getCenter();
    dxf.writeCircle(writer, DL_CircleData(c.x, c.y, 0.0, circle->getRadius()), getEntityAttributes(circle));
}

void RS_FilterDXFRW::writeEllipse(DL_WriterA& writer, RS_Ellipse* ellipse)
{
    // The record is the shape's: an arc read in as an arc goes back as one, in every version.
    const LC_DxfConic conic = LC_DxfConic::of(*ellipse);
    const RS_Vector& c = conic.centre;
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    switch (conic.kind) {
    case LC_DxfConic::Kind::Circle:
        dxf.writeCircle(writer, DL_CircleData(c.x, c.y, 0.0, conic.radius), getEntityAttributes(ellipse));
        return;
    case LC_DxfConic::Kind::Arc:
        // The angles go in as they are, because LC_DxfConic gives them in the degrees the record
        // takes. writeArc has to convert its own from radians.
        dxf.writeArc(writer, DL_ArcData(c.x, c.y, 0.0, conic.radius, conic.startAngle, conic.endAngle),
                     getEntityAttributes(ellipse));
        return;
    case LC_DxfConic::Kind::Ellipse:
        break;
    }
    if (isR12()) {
        // R12 has no ELLIPSE.
        writePoints(writer, ellipse, straightVertices(dxfEllipsePoints(*ellipse)), false);
        return;
    }
    // The major axis is given from the centre, not as a point of the drawing. The start and end
    // are parameters of the ellipse, which for a ratio other than 1 differ from the angles seen
    // from its centre.
    const RS_Vector& m = conic.majorAxis;
    dxf.writeEllipse(
        writer, DL_EllipseData(c.x, c.y, 0.0, m.x, m.y, 0.0, conic.ratio, conic.startParameter, conic.endParameter),
        getEntityAttributes(ellipse));
}

void RS_FilterDXFRW::writePoint(DL_WriterA& writer, RS_Point* point)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    const RS_Vector p = point->getPos();
    dxf.writePoint(writer, DL_PointData(p.x, p.y, 0.0), getEntityAttributes(point));
}

void RS_FilterDXFRW::writePolyline(DL_WriterA& writer, RS_Polyline* polyline)
{
    // Each vertex is the start of a segment together with the bulge of the segment that leaves it.
    // Three segments give four vertices when the polyline is open, and three when it is closed.
    std::vector<std::pair<RS_Vector, double>> points;
    RS_Entity* lastSegment = nullptr;
    for (RS_Entity* segment : *polyline) {
        if (segment == nullptr || !segment->isAtomic()) {
            continue;
        }
        // The bulge is the tangent of a quarter of the arc's angle, its sign giving the direction:
        // a half circle has 1 or -1, a straight segment 0.
        const double bulge = segment->rtti() == RS2::EntityArc ? static_cast<RS_Arc*>(segment)->getBulge() : 0.0;
        points.emplace_back(segment->getStartpoint(), bulge);
        lastSegment = segment;
    }
    if (lastSegment == nullptr) {
        return;
    }
    // The last segment of a closed polyline leads back to the first vertex, and the closed flag
    // draws it. Adding its end would give that point twice.
    if (!polyline->isClosed()) {
        points.emplace_back(lastSegment->getEndpoint(), 0.0);
    }
    writePoints(writer, polyline, points, polyline->isClosed());
}

void RS_FilterDXFRW::writePoints(DL_WriterA& writer, const RS_Entity* entity,
                                 const std::vector<std::pair<RS_Vector, double>>& points, bool closed)
{
    // A polyline without vertices would be a broken record, so nothing is written.
    if (points.empty()) {
        return;
    }
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    // The number of vertices stands in the head of the record, so the points have to be complete
    // before the first one is written.
    dxf.writePolyline(writer, DL_PolylineData(static_cast<int>(points.size()), 0, 0, closed ? 1 : 0),
                      getEntityAttributes(entity));
    for (const auto& [p, bulge] : points) {
        // A bulge that is not finite, as a degenerate arc may give, is written as a straight
        // segment, which keeps the vertex and the count above right.
        dxf.writeVertex(writer, DL_VertexData(p.x, p.y, 0.0, std::isfinite(bulge) ? bulge : 0.0));
    }
    // Needed in R12, where the vertices are records of their own and the list ends with SEQEND.
    dxf.writePolylineEnd(writer);
}

void RS_FilterDXFRW::writeSpline(DL_WriterA& writer, RS_Spline* spline)
{
    const LC_BSpline curve = spline->curve();
    if (isR12() || !curve.isValid() || !curve.weights().empty()) {
        // R12 has no spline, and a spline the drawing cannot evaluate, or whose weights the record below does not
        // carry, goes as what it shows.
        if (spline->count() == 0) {
            return;
        }
        std::vector<RS_Vector> points = {spline->getStartpoint()};
        for (RS_Entity* piece : *spline) {
            if (piece != nullptr) {
                points.push_back(piece->getEndpoint());
            }
        }
        // The spline's own start may be invalid, and the polyline would then begin at a
        // meaningless point. The first drawn piece has the start as it is shown.
        if (!points.front().valid && spline->firstEntity() != nullptr) {
            points.front() = spline->firstEntity()->getStartpoint();
        }
        writePoints(writer, spline, straightVertices(points), false);
        return;
    }
    // The control points and knots the drawing evaluates: a closed spline's first control points repeated at the end.
    const std::vector<RS_Vector>& points = curve.controlPoints();
    const std::vector<double>& knots = curve.knots();
    DL_Dxf dxf;
    delete dxf.out("", DL_Codes::AC1015);
    // Flag 8 planar; a closed one is periodic (2) and closed (1).
    const int flags = 8 | (spline->isClosed() ? 3 : 0);
    dxf.writeSpline(
        writer,
        DL_SplineData(curve.degree(), static_cast<int>(knots.size()), static_cast<int>(points.size()), 0, flags),
        getEntityAttributes(spline));
    // Each weight is 1, since a curve with weights has left by the polyline above. The numbers of
    // points and knots written here have to match those in the head of the record; for degree 3
    // and 4 control points there are 8 knots.
    for (const RS_Vector& p : points) {
        dxf.writeControlPoint(writer, DL_ControlPointData(p.x, p.y, 0.0, 1.0));
    }
    for (double knot : knots) {
        dxf.writeKnot(writer, DL_KnotData(knot));
    }
}

void RS_FilterDXFRW::writeSplinePoints(DL_WriterA& writer, LC_SplinePoints* spline)
{
    // The curve goes as its stroke points, in every version. An empty list writes nothing.
    writePoints(writer, spline, straightVertices(spline->getStrokePoints()), false);
}

void RS_FilterDXFRW::writeInsert(DL_WriterA& writer, RS_Insert* insert)
{
    const RS_Block* block = graphic->findBlock(insert->getName());
    if (block == nullptr || block->isUndone()) {
        // An insert of a block the drawing lacks places nothing; a reference to it would break the file.
        return;
    }
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    const RS_Vector at = insert->getInsertionPoint();
    const RS_Vector scale = insert->getScale();
    const RS_Vector spacing = insert->getSpacing();
    // The name passes through toDxfName just as it does in writeBlocks, so that the reference
    // finds its block. The angle is turned into degrees, and the columns, rows and spacing keep an
    // array of copies in a single record.
    dxf.writeInsert(writer,
                    DL_InsertData(toDxfName(insert->getName()), at.x, at.y, 0.0, scale.x, scale.y, 1.0,
                                  RS_Math::rad2deg(insert->getAngle()), insert->getCols(), insert->getRows(), spacing.x,
                                  spacing.y),
                    getEntityAttributes(insert));
}

void RS_FilterDXFRW::writeText(DL_WriterA& writer, RS_Text* text)
{
    if (text->count() > 0) {
        // The glyph outlines are the text as it is cut; other programs may lack the font.
        writeChildren(writer, text);
        return;
    }
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    const RS_TextData d = text->getData();
    // The same rule as in writeTextstyles, which makes a record for the name of each visible text
    // of the drawing, so that the style named here is in the table.
    const std::string style = d.style.empty() ? "Standard" : dxfStyleName(d.style);
    dxf.writeText(writer,
                  DL_TextData(d.insertionPoint.x, d.insertionPoint.y, 0.0, d.secondPoint.x, d.secondPoint.y, 0.0,
                              d.height, d.widthRel > 0.0 ? d.widthRel : 1.0, d.textGeneration, d.halign, d.valign,
                              toDxfString(d.text), style, RS_Math::rad2deg(d.angle)),
                  getEntityAttributes(text));
}

void RS_FilterDXFRW::writeMText(DL_WriterA& writer, RS_MText* text)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    const RS_MTextData d = text->getData();
    const std::string style = d.style.empty() ? "Standard" : dxfStyleName(d.style);
    if (isR12()) {
        // R12 has no multi-line text: one text line per paragraph, at the line spacing of the text.
        std::vector<std::string> lines(1);
        // Both a line feed and the two characters \P end a line, and the extra step skips the P:
        // "a\Pb" gives "a" and "b". At the last character compare looks at what is left and finds
        // no match, so it does not read past the end. Two breaks in a row leave an empty line,
        // which keeps its place in the spacing.
        for (std::size_t i = 0; i < d.text.size(); ++i) {
            if (d.text[i] == '\n') {
                lines.emplace_back();
            } else if (d.text.compare(i, 2, "\\P") == 0) {
                lines.emplace_back();
                ++i;
            } else {
                lines.back() += d.text[i];
            }
        }
        // The step from one line to the next: 5/3 of the height times the spacing factor, at a
        // right angle below the text's direction. For height 3 and factor 1 it is 5 units,
        // straight down when the text is level.
        const RS_Vector down = RS_Vector::polar(d.height * 5.0 / 3.0 * d.lineSpacingFactor, d.angle - RS_Const::HalfPi);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const RS_Vector at = d.insertionPoint + down * static_cast<double>(i + 1) - down * 0.6;
            dxf.writeText(writer,
                          DL_TextData(at.x, at.y, 0.0, at.x, at.y, 0.0, d.height, 1.0, 0, 0, 0, lines[i], style,
                                      RS_Math::rad2deg(d.angle)),
                          getEntityAttributes(text));
        }
        return;
    }
    // Attachment points are numbered 1 to 9 row by row, three to a row, so the vertical place
    // counts threefold: 1 and 1 give 1 * 3 + 1 + 1 = 5, the middle of the box. This relies on both
    // enumerations starting at 0.
    const int attachment = static_cast<int>(d.valign) * 3 + static_cast<int>(d.halign) + 1;
    // 3 runs from top to bottom, 5 leaves it to the style, and any other direction is written as
    // 1, left to right.
    const int direction =
        d.drawingDirection == RS_MTextData::TopToBottom ? 3 : (d.drawingDirection == RS_MTextData::ByStyle ? 5 : 1);
    const int spacing = d.lineSpacingStyle == RS_MTextData::Exact ? 2 : 1;
    dxf.writeMText(writer,
                   DL_MTextData(d.insertionPoint.x, d.insertionPoint.y, 0.0, std::cos(d.angle), std::sin(d.angle), 0.0,
                                d.height, d.width, attachment, direction, spacing, d.lineSpacingFactor,
                                toDxfString(d.text), style, d.angle),
                   getEntityAttributes(text));
}

void RS_FilterDXFRW::writeSolid(DL_WriterA& writer, RS_Solid* solid)
{
    DL_Dxf dxf;
    delete dxf.out("", dxflibVersion());
    RS_Vector c[4];
    // The record has room for four corners whatever the shape, so the fourth is asked for even
    // when the solid has three.
    for (int i = 0; i < 4; ++i) {
        c[i] = solid->getCorner(i);
    }
    if (!c[3].valid) {
        // A triangle repeats its third corner.
        c[3] = c[2];
    }
    dxf.writeSolid(writer,
                   DL_SolidData(c[0].x, c[0].y, 0.0, c[1].x, c[1].y, 0.0, c[2].x, c[2].y, 0.0, c[3].x, c[3].y, 0.0),
                   getEntityAttributes(solid));
}

void RS_FilterDXFRW::writeConstructionLine(DL_WriterA& writer, RS_ConstructionLine* line)
{
    if (isR12()) {
        // R12 has no endless line.
        return;
    }
    DL_Dxf dxf;
    // R2000 is named outright, since R12 has left above.
    delete dxf.out("", DL_Codes::AC1015);
    const RS_Vector p1 = line->getPoint1();
    // The record takes a point and a direction, so the second point goes in as its difference from
    // the first.
    const RS_Vector d = line->getPoint2() - p1;
    dxf.writeXLine(writer, DL_XLineData(p1.x, p1.y, 0.0, d.x, d.y, 0.0), getEntityAttributes(line));
}

// The picture is counted and nothing is written for it, so the export can tell how many were left
// out.
void RS_FilterDXFRW::writeImage(RS_Image*) { ++exported.pictures; }
