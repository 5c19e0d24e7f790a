// A DXF export, section by section through dxflib's writer, into memory and then saved whole.
#include "lc_dxfwriter.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <QFileInfo>
#include <QString>

#include <dl_dxf.h>

#include "lc_dxftextwriter.h"
#include "lc_savefile.h"
#include "rs_block.h"
#include "rs_graphic.h"
#include "rs_graphicview.h"
#include "rs_hatch.h"
#include "rs_information.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_mtext.h"
#include "rs_text.h"

namespace {

// Header variables the writer sets itself beside the version, the unit and the current layer.
const char* const DxfExportHandleSeedVar = "$HANDSEED";
// Read from the drawing for the view's grid spacing in writeVports; the header also carries it, as
// a point of two coordinates.
const char* const DxfExportGridUnitVar = "$GRIDUNIT";
// Handles dxflib gives the tables and fixed records it refers to elsewhere.
constexpr int DxfVportTableHandle = 8;
// Layer "0" gets this fixed handle in writeLayers, while the other layers take the writer's next
// one.
constexpr int DxfLayerZeroHandle = 0x10;
const char* const DxfPlotStyleHandle = "F";
// The grid spacing written for an axis whose spacing is unset.
constexpr double DxfDefaultGridSpacing = 10.0;
// A spacing smaller than this on either side of zero counts as unset.
constexpr double DxfGridUnset = 1e-6;
// Bit 1 of a block's flags (group 70) marks a block that a program made and named itself.
constexpr int DxfBlockAnonymousFlag = 1;
// From this version on, text is written in UTF-8 and the drawing's code page no longer decides the
// bytes.
constexpr int DxfFirstUtf8Version = 1021;
constexpr int DxfFirstR2000Version = 1015;
const char* const DxfExportUtf8 = "UTF-8";
// Group codes that R2000 and later added (booleans, line weights and plot styles, true colours, transparency).
constexpr std::pair<int, int> DxfCodesAfterR14[] = {{290, 299}, {370, 399}, {420, 459}};
// The one version written that takes dxflib's R2000 records but lacks some of their groups.
constexpr int DxfR14Version = 1014;
// The handle seed dxflib gives R2000 files: above every handle it hands out.
constexpr int DxfHandleSeed = 0xFFFF;
// Anonymous block names: dimensions' pieces and, in R12, patterned hatches' pieces.
const char* const DxfDimensionBlockPrefix = "*D";
const char* const DxfHatchBlockPrefix = "*U";

// dxflib's handle of the DIMSTYLE table.
constexpr int DxfDimstyleTableHandle = 0xA;
// Names the dimension style written and also the text style it falls back to, which
// writeTextstyles puts in each file.
const char* const DxfStandardStyle = "Standard";
// The key under which dxflib's root dictionary lists the page setups; writeObjects finds that
// dictionary by it.
const char* const DxfPlotSettingsDictionary = "ACAD_PLOTSETTINGS";

// A field of the dimension style: the drawing variable it comes from, its group code, its value when the drawing
// lacks the variable, and the first version whose DIMSTYLE holds it.
struct DxfDimstyleField {
    // The kind decides which of the three default values below is read and how the group is
    // written. A Style is a text style's name in the drawing but its handle in the file.
    enum Kind { Real, Integer, Style };
    const char* variable;
    int code;
    Kind kind;
    int since;
    double real = 0.0;
    int integer = 0;
    const char* text = "";
};

const std::vector<DxfDimstyleField>& dxfDimstyleFields()
{
    using F = DxfDimstyleField;
    // The fields are written in this order, each from its first version on: $DIMFXL has 1021 and
    // so stays out of an AC1018 file. The defaults stand in only when the drawing does not set the
    // variable.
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
    // An entity on a hidden layer is not visible, yet an insert on a shown layer may still show
    // it. Its own visible flag then decides, provided that it takes the layer of the insert.
    // Undone entities are left out in both cases.
    return e != nullptr && !e->isUndone()
        && (e->isVisible() || (e->getFlag(RS2::FlagVisible) && RS_Insert::takesInsertLayer(*e)));
}

bool dxfCodeAfterR14(int code)
{
    for (const auto& [first, last] : DxfCodesAfterR14) {
        // Both ends belong to the range: 370 and 399 match, 369 does not.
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
    // The name needs at least one character after the prefix. The cast to unsigned char is
    // required, because toupper is undefined for the negative values that bytes above 127 can have
    // as plain char.
    if (name.size() <= 2 || name[0] != prefix[0] || std::toupper(static_cast<unsigned char>(name[1])) != prefix[1]) {
        return 0;
    }
    int number = 0;
    const char* first = name.data() + 2;
    const char* last = name.data() + name.size();
    const auto [end, error] = std::from_chars(first, last, number);
    // The digits must reach the end of the name and fit an int: "*D12" and "*d12" give 12, while
    // "*D12a", "*D-3" and a number too long for an int give 0.
    return error == std::errc() && end == last && number > 0 ? number : 0;
}

// One record of the LTYPE table. In the pattern a positive number is a dash, a negative one a gap
// and 0 a dot.
struct DxfLineTypeRow {
    const char* name;
    const char* description;
    std::vector<double> pattern;
    // The length of one repeat, the sum of the pattern's absolute values: DASHDOT has 12.7 + 6.35
    // + 0 + 6.35 = 25.4. Change both together.
    double length;
};

const std::vector<DxfLineTypeRow>& dxfLineTypeRows()
{
    // Holds a row for each name that lineTypeToName can give. The TINY, 2 and X2 forms are the
    // base pattern times 0.15, 0.5 and 2: the 6.35 gap of DOT becomes 0.9525, 3.175 and 12.7.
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

bool dxfTwoDimensional(const std::string& name)
{
    // These points get an x and a y only; writeHeader gives other vector variables a z as well.
    static const std::set<std::string> names = {"$LIMMIN", "$LIMMAX", "$PLIMMIN", "$PLIMMAX", "$GRIDUNIT", "$VIEWCTR"};
    return names.count(name) > 0;
}

// A group code the type may carry in the header; a stored code that cannot (0 starts a record) is replaced.
int dxfHeaderCode(RS2::VariableType type, int code)
{
    switch (type) {
    case RS2::VariableString:
        // A stored 0 becomes 3, and 5, which carries handles, becomes 1 like the codes above 9.
        // Without this a 0 would end the header in the middle of a variable.
        return code >= 1 && code <= 9 && code != 5 ? code : (code == 0 ? 3 : 1);
    case RS2::VariableInt:
        // Only ranges that hold integers pass, so that a reader parses the value as it was
        // written; 40, for instance, becomes 70.
        return (code >= 60 && code <= 99) || (code >= 170 && code <= 179) || (code >= 270 && code <= 299)
                || (code >= 370 && code <= 389)
            ? code
            : 70;
    case RS2::VariableDouble:
        return (code >= 40 && code <= 59) || (code >= 140 && code <= 149) ? code : 40;
    default:
        // The code is that of x; y and z follow at 10 and 20 more. With 18 as the upper limit they
        // reach 28 and 38 at most and stay within the coordinate codes.
        return code >= 10 && code <= 18 ? code : 10;
    }
}

} // namespace

// Members are initialised in the order the class declares them, so version has to be declared
// before shapes, which is built from it.
LC_DxfWriter::LC_DxfWriter(RS_Graphic& drawing, RS2::FormatType type)
    : graphic(&drawing), version(LC_DxfValues::versionNumber(type)), shapes(drawing, version)
{}

bool LC_DxfWriter::isR12() const { return LC_DxfValues::isR12(version); }

LC_DxfValues::Outcome LC_DxfWriter::write(const std::string& path)
{
    // A drawing read from DXF keeps its code page; any other is written as Latin-1. From AC1021 on the text is
    // UTF-8 whatever the code page says.
    LC_DxfTextWriter writer(LC_DxfValues::dxflibVersion(version),
                            version >= DxfFirstUtf8Version
                                ? std::string(DxfExportUtf8)
                                : graphic->getVariableString(LC_DxfValues::VarCodePage, LC_DxfValues::DefaultCodePage));
    // Only R14 meets both conditions. R12 gets dxflib's own R12 records, and from AC1015 on the
    // groups are part of the format.
    if (version < DxfFirstR2000Version && !isR12()) {
        // R14 lacks the booleans, line weights, plot styles and true colours of R2000 and later.
        for (const auto& [first, last] : DxfCodesAfterR14) {
            writer.omitGroupCodes(first, last);
        }
    }
    // Nothing touches the disk up to here and during this call: the text grows in the writer's
    // memory.
    writeAll(writer);
    // The shape writer counts pictures as it meets them, so the number is complete only after
    // writeAll.
    content.pictures = shapes.picturesLeftOut();
    LC_DxfValues::Outcome outcome;
    outcome.result.content = content;
    // Tested before the save, because saving would replace an existing file with one that shows
    // nothing.
    if (content.holdsNothing()) {
        // A file of tables alone draws nothing anywhere; whatever is at the path stays.
        outcome.code = LC_DxfValues::WriteError;
        outcome.result.failure = LC_FileFailure::NothingToWrite;
        outcome.result.error = content.nothingReason();
        return outcome;
    }
    // A reference into the writer, not a copy; the writer must outlive the save.
    const std::string& text = writer.text();
    // The old file stays whole until the new text is complete on disk.
    const LC_SaveFileResult saved =
        LC_SaveFile::write(QString::fromStdString(path), text.data(), static_cast<qint64>(text.size()));
    // The code needs no setting on success, since an Outcome starts as NoError.
    if (saved.written()) {
        outcome.result.failure = LC_FileFailure::None;
        return outcome;
    }
    // The error code only says that writing failed; the failure kind and the message carry the
    // cause that the save reported.
    outcome.code = LC_DxfValues::WriteError;
    outcome.result.failure = saved.failure;
    outcome.result.error = saved.message("the DXF file " + path);
    return outcome;
}

void LC_DxfWriter::writeAll(LC_DxfTextWriter& writer)
{
    DL_Dxf dxf;
    // The writer's version is the document's: out() sets it, and the file it would open is not used.
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    // Must come before the header, which writes the drawing's extents from getMin and getMax.
    graphic->calculateBorders();

    // Opens the HEADER section but leaves closing it to the next line, as the other parts here do
    // with theirs.
    writeHeader(writer);
    writer.sectionEnd();

    writer.sectionTables();
    writeVports(writer);
    writeLTypes(writer);
    writeLayers(writer);
    // Has to run before writeDimstyles, which refers to a text style by the handle recorded here.
    writeTextstyles(writer);
    dxf.writeView(writer);
    dxf.writeUcs(writer);
    // Registers the application id that marks construction layers, since extended data may only
    // name an id from this table.
    writeAppId(writer);
    writeDimstyles(writer);
    // The anonymous blocks are named before anything refers to them; R12 has no block records.
    prepareBlocks();
    if (!isR12()) {
        // The records name the same blocks that writeBlocks defines later, so both must skip the
        // same ones.
        writeBlockRecords(writer);
    }
    writer.sectionEnd();

    writer.sectionBlocks();
    writeBlocks(writer);
    writer.sectionEnd();

    writer.sectionEntities();
    writeEntities(writer);
    writer.sectionEnd();

    // R12 files have no OBJECTS section, and so carry no page setup.
    if (!isR12()) {
        writeObjects(writer);
    }
    writer.dxfEOF();
}

void LC_DxfWriter::writeHeader(DL_WriterA& writer)
{
    // dxflib names R2000 at most: the version and the handle seed are written here.
    writer.sectionHeader();
    writer.dxfString(9, LC_DxfValues::VarVersion);
    // The true version, even where the records are dxflib's R2000 ones: an AC1018 file says
    // "AC1018" here.
    writer.dxfString(1, "AC" + std::to_string(version));
    if (!isR12()) {
        writer.dxfString(9, DxfExportHandleSeedVar);
        writer.dxfHex(5, DxfHandleSeed);
    }
    // Works on a copy, so that the changes below do not reach the drawing.
    RS_VariableDict::Map variables = graphic->getVariableDict()->getVariableDict();
    // Keeps the header in step with the encoding: write() falls back to the same default code page
    // when the drawing names none.
    if (variables.find(LC_DxfValues::VarCodePage) == variables.end()) {
        variables.emplace(LC_DxfValues::VarCodePage, RS_Variable(std::string(LC_DxfValues::DefaultCodePage), 3));
    }
    // Whatever unit the drawing was read from, its geometry is in millimetres now.
    variables.erase(LC_DxfValues::VarUnits);
    // The erase before it is needed, because emplace leaves an existing entry as it is and the old
    // unit would stay.
    variables.emplace(LC_DxfValues::VarUnits, RS_Variable(static_cast<int>(RS2::Millimeter), LC_DxfValues::UnitsCode));
    // A stable order, so that equal drawings give equal files.
    std::map<std::string, RS_Variable> ordered(variables.begin(), variables.end());
    // These are written by hand, the version and seed above and the extents and current layer
    // below; left in the map, they could appear twice.
    ordered.erase(LC_DxfValues::VarVersion);
    ordered.erase(DxfExportHandleSeedVar);
    ordered.erase("$EXTMIN");
    ordered.erase("$EXTMAX");
    ordered.erase(LC_DxfValues::VarCurrentLayer);
    const DL_Codes::version dxfVersion = LC_DxfValues::dxflibVersion(version);
    for (const auto& [name, variable] : ordered) {
        // R12 has no unit variable of its own, but readers take it there as in later versions.
        if (name.empty() || name[0] != '$'
            || (!DL_Dxf::checkVariable(name.c_str(), dxfVersion) && name != LC_DxfValues::VarUnits)) {
            continue;
        }
        // The stored code may not suit the variable's type, so the code written is checked against
        // the type first.
        const int code = dxfHeaderCode(variable.getType(), variable.getCode());
        // Skipped before the name goes out: the writer drops these codes for R14, which would
        // leave the name in group 9 without a value.
        if (version == DxfR14Version && dxfCodeAfterR14(code)) {
            continue;
        }
        writer.dxfString(9, name);
        switch (variable.getType()) {
        case RS2::VariableString:
            writer.dxfString(code, LC_DxfValues::toDxfString(variable.getString()));
            break;
        case RS2::VariableInt:
            writer.dxfInt(code, variable.getInt());
            break;
        case RS2::VariableDouble:
            writer.dxfReal(code, variable.getDouble());
            break;
        default: {
            const RS_Vector v = variable.getVector();
            writer.dxfReal(code, v.x);
            // The three coordinates of a point use codes ten apart: x at 10 puts y at 20 and z at
            // 30.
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
    // An empty drawing may have invalid, infinite or reversed borders. The extents are then
    // written as a point at the origin, so that no reader gets a box with its corners swapped.
    const bool bounded = low.valid && high.valid && std::isfinite(low.x) && std::isfinite(high.x)
        && std::isfinite(low.y) && std::isfinite(high.y) && low.x <= high.x && low.y <= high.y;
    writer.dxfString(9, "$EXTMIN");
    writer.coord(10, bounded ? low.x : 0.0, bounded ? low.y : 0.0, 0.0);
    writer.dxfString(9, "$EXTMAX");
    writer.coord(10, bounded ? high.x : 0.0, bounded ? high.y : 0.0, 0.0);
    // Without an active layer the variable is left out. Its name goes through toDxfName as in the
    // layer table, so that the two match.
    if (const RS_Layer* active = graphic->getActiveLayer()) {
        writer.dxfString(9, LC_DxfValues::VarCurrentLayer);
        writer.dxfString(8, LC_DxfValues::toDxfName(active->getName()));
    }
}

void LC_DxfWriter::writeVports(DL_WriterA& writer)
{
    // One record, the active view. For R12 it goes without handle and subclass markers, which came
    // with later versions.
    writer.table("VPORT", 1, DxfVportTableHandle);
    writer.dxfString(0, "VPORT");
    if (!isR12()) {
        writer.handle();
        writer.dxfString(100, "AcDbSymbolTableRecord");
        writer.dxfString(100, "AcDbViewportTableRecord");
    }
    writer.dxfString(2, "*Active");
    writer.dxfInt(70, 0);
    // Used when the drawing has no view or the view has no size yet. The three values agree: 297
    // high and 1.92798 times as wide, centred on half of each, so the lower left corner lies at
    // the origin.
    double height = 297.0;
    double aspect = 1.92798353909465;
    RS_Vector center(286.3055555555555, 148.5);
    if (const RS_GraphicView* view = graphic->getGraphicView()) {
        const RS_Vector factor = view->getFactor();
        const int w = view->getWidth();
        const int h = view->getHeight();
        // Guards the divisions below. A window of 800 by 600 at factor 2 without offset gives a
        // height of 300, an aspect of 1.333 and the centre (200, 150).
        if (w > 0 && h > 0 && factor.x > 0.0 && factor.y > 0.0) {
            height = h / factor.y;
            aspect = static_cast<double>(w) / h;
            center =
                RS_Vector((w - view->getOffsetX()) / (2.0 * factor.x), (h - view->getOffsetY()) / (2.0 * factor.y));
        }
    }
    RS_Vector grid = graphic->getVariableVector(DxfExportGridUnitVar, RS_Vector(0.0, 0.0));
    // The comparison is negated so that NaN, for which comparisons are false, also counts as
    // unset; the second test catches infinity. Each axis falls back on its own.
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
    // The spacing goes out twice, as the snap spacing (14 and 24) and as the grid spacing (15 and
    // 25).
    writer.dxfReal(14, grid.x);
    writer.dxfReal(24, grid.y);
    writer.dxfReal(15, grid.x);
    writer.dxfReal(25, grid.y);
    writer.dxfReal(16, 0.0);
    writer.dxfReal(26, 0.0);
    // With 16 and 26 at 0 this gives the view direction (0, 0, 1), straight down on the drawing
    // plane.
    writer.dxfReal(36, 1.0);
    writer.dxfReal(17, 0.0);
    writer.dxfReal(27, 0.0);
    writer.dxfReal(37, 0.0);
    // The height in drawing units and the ratio of width to height together fix the visible area
    // around the centre in 12 and 22.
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
    // Group 78 takes only 0, 1 or 2, one for each isometric plane; other crosshair types are
    // written as 0.
    writer.dxfInt(78, crosshair >= 0 && crosshair <= 2 ? crosshair : 0);
    writer.tableEnd();
}

void LC_DxfWriter::writeLTypes(DL_WriterA& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    const auto& rows = dxfLineTypeRows();
    // The table announces its number of records, so it is taken from the same rows that the loop
    // writes.
    writer.tableLinetypes(static_cast<int>(rows.size()));
    for (const DxfLineTypeRow& row : rows) {
        // A copy, because DL_LinetypeData takes a pointer to writable doubles and the shared rows
        // are constant. It lives until the record is written.
        std::vector<double> pattern = row.pattern;
        dxf.writeLinetype(writer,
                          DL_LinetypeData(row.name, row.description, 0, static_cast<int>(pattern.size()), row.length,
                                          pattern.empty() ? nullptr : pattern.data()));
    }
    writer.tableEnd();
}

void LC_DxfWriter::writeLayers(DL_WriterA& writer)
{
    RS_LayerList* layers = graphic->getLayerList();
    writer.tableLayers(static_cast<int>(layers->count()));
    for (unsigned i = 0; i < layers->count(); ++i) {
        const RS_Layer* layer = layers->at(i);
        const std::string name = LC_DxfValues::toDxfName(layer->getName());
        // An argument of 0 lets dxflib hand out the next handle. The test uses the converted name,
        // the one that goes into the file.
        writer.tableLayerEntry(name == "0" ? DxfLayerZeroHandle : 0);
        writer.dxfString(2, name);
        // Bit 1 is frozen and bit 4 locked, so a layer that is both has 5.
        writer.dxfInt(70, (layer->isFrozen() ? 1 : 0) | (layer->isLocked() ? 4 : 0));
        int rgb = -1;
        const RS_Pen pen = layer->getPen();
        int color = LC_DxfValues::colorToNumber(pen.getColor(), &rgb);
        // A layer has a colour of its own: by-layer and by-block make no sense there.
        if (color == 0 || color == 256) {
            color = 7;
        }
        writer.dxfInt(62, color);
        // The true colour is added only when no index matched exactly; group 62 then holds the
        // nearest index for readers that ignore 420. For R14 the writer drops the group.
        if (!isR12() && rgb >= 0) {
            writer.dxfInt(420, rgb);
        }
        std::string type = LC_DxfValues::lineTypeToName(pen.getLineType());
        // As with the colour, a layer cannot take its line type from a layer or a block, so these
        // two become solid.
        if (type == "ByLayer" || type == "ByBlock") {
            type = "CONTINUOUS";
        }
        writer.dxfString(6, type);
        // R14 passes this test too, but its writer leaves out all three codes, so they reach the
        // file from AC1015 on.
        if (!isR12()) {
            writer.dxfInt(290, layer->isPrint() ? 1 : 0);
            // The width goes through its index, so one that is not in the standard table is
            // written as the default, -3.
            writer.dxfInt(370, LC_DxfValues::numberToDxfWeight(LC_DxfValues::widthToNumber(pen.getWidth())));
            writer.dxfString(390, DxfPlotStyleHandle);
        }
        // The mark is extended data: the application id, then the integer 1. It belongs at the end
        // of the record, after the ordinary groups.
        if (layer->isConstruction()) {
            writer.dxfString(1001, LC_DxfValues::AppId);
            writer.dxfInt(1070, 1);
        }
    }
    writer.tableEnd();
}

void LC_DxfWriter::writeTextstyles(DL_WriterA& writer)
{
    // Collects the fonts first, since the table must state its number of records before the first
    // of them. The set drops repeats and keeps the order the same from one export to the next.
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
    // emplace keeps the first record of a name: "a.shx" and "a.ttf" share the style "a" with the
    // font "a.shx", and a font called "Standard" does not replace the record made above.
    for (const std::string& style : styles) {
        records.emplace(LC_DxfValues::textStyleName(style),
                        QFileInfo(QString::fromStdString(style)).fileName().toStdString());
    }
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    writer.tableStyle(static_cast<int>(records.size()));
    // The handle is read before the record is written, because writing uses it up. The upper-case
    // key lets writeDimstyles find the style in any spelling.
    for (const auto& [name, font] : records) {
        // dxflib gives the record the writer's next handle.
        styleHandles.emplace(LC_DxfValues::upper(name), writer.getNextHandle());
        dxf.writeStyle(
            writer,
            DL_StyleData(LC_DxfValues::toDxfString(name), 0, 0.0, 1.0, 0.0, 0, 2.5, font.empty() ? "txt" : font, ""));
    }
    writer.tableEnd();
}

void LC_DxfWriter::writeAppId(DL_WriterA& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    // The count must match the entries written below it.
    writer.tableAppid(2);
    dxf.writeAppid(writer, "ACAD");
    dxf.writeAppid(writer, LC_DxfValues::AppId);
    writer.tableEnd();
}

void LC_DxfWriter::writeDimstyles(DL_WriterA& writer)
{
    // dxflib's own record carries five of the values: this one is written group by group.
    writer.dxfString(0, "TABLE");
    writer.dxfString(2, "DIMSTYLE");
    if (!isR12()) {
        // A fixed handle rather than the next one, because dxflib's other records may refer to the
        // table by it.
        writer.dxfHex(5, DxfDimstyleTableHandle);
        writer.dxfString(100, "AcDbSymbolTable");
    }
    writer.dxfInt(70, 1);
    if (!isR12()) {
        writer.dxfString(100, "AcDbDimStyleTable");
    }
    writer.dxfString(0, "DIMSTYLE");
    if (!isR12()) {
        // Dimension styles carry their handle in group 105, where other records use 5.
        writer.handle(105);
        writer.dxfString(100, "AcDbSymbolTableRecord");
        writer.dxfString(100, "AcDbDimStyleTableRecord");
    }
    writer.dxfString(2, DxfStandardStyle);
    writer.dxfInt(70, 0);
    for (const DxfDimstyleField& field : dxfDimstyleFields()) {
        // Groups newer than the file's version are skipped. R12 keeps only the fields marked 1009,
        // so it names no text style.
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
            auto style = styleHandles.find(LC_DxfValues::upper(graphic->getVariableString(field.variable, field.text)));
            // The drawing's style may belong to a font that no text uses and so have no record.
            // The standard style is there once writeTextstyles has run.
            if (style == styleHandles.end()) {
                style = styleHandles.find(LC_DxfValues::upper(DxfStandardStyle));
            }
            if (style != styleHandles.end()) {
                // Handles are written in hexadecimal, hence dxfHex and not dxfInt.
                writer.dxfHex(field.code, static_cast<int>(style->second));
            }
            break;
        }
        }
    }
    writer.tableEnd();
}

void LC_DxfWriter::prepareBlocks()
{
    anonymousBlocks.clear();
    // The highest numbers already used by the drawing's own blocks; counting goes on from them so
    // that no name appears twice. With "*D3" and "*D7" present, the first dimension becomes "*D8".
    int dimensions = 0;
    int hatches = 0;
    for (RS_Block* block : *graphic->getBlockList()) {
        if (block != nullptr) {
            dimensions = std::max(dimensions, dxfAnonymousNumber(block->getName(), DxfDimensionBlockPrefix));
            hatches = std::max(hatches, dxfAnonymousNumber(block->getName(), DxfHatchBlockPrefix));
        }
    }
    // Only visible entities get a block. The list keeps pointers into the drawing, which must stay
    // unchanged until writeBlocks has used them.
    for (RS_Entity* e : *graphic) {
        if (e == nullptr || !e->isVisible()) {
            continue;
        }
        if (RS_Information::isDimension(e->rtti())) {
            anonymousBlocks.emplace_back(e, DxfDimensionBlockPrefix + std::to_string(++dimensions));
        } else if (isR12() && e->rtti() == RS2::EntityHatch && !static_cast<RS_Hatch*>(e)->isSolid()) {
            // R12 has no hatch record, so a patterned hatch is stored as a block of its pieces.
            // Solid hatches and later versions get no block here.
            anonymousBlocks.emplace_back(e, DxfHatchBlockPrefix + std::to_string(++hatches));
        }
    }
}

void LC_DxfWriter::writeBlockRecords(DL_WriterA& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", DL_Codes::AC1015);
    // Without a name, dxflib opens the table and writes the layout blocks' records. It must come
    // first, and the table is closed only after the named records.
    dxf.writeBlockRecord(writer);
    for (const auto& [entity, name] : anonymousBlocks) {
        dxf.writeBlockRecord(writer, name);
    }
    for (RS_Block* block : *graphic->getBlockList()) {
        // Undone blocks get no record, just as writeBlocks gives them no definition.
        if (block != nullptr && !block->isUndone()) {
            dxf.writeBlockRecord(writer, LC_DxfValues::toDxfName(block->getName()));
        }
    }
    writer.tableEnd();
}

void LC_DxfWriter::writeBlocks(DL_WriterA& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", LC_DxfValues::dxflibVersion(version));
    if (!isR12()) {
        // The layout blocks that the block records name.
        for (const char* name : {"*Model_Space", "*Paper_Space"}) {
            dxf.writeBlock(writer, DL_BlockData(name, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(writer, name);
        }
    }
    // Same order and names as in the block records. The record is written group by group, with
    // handle and subclass markers after R12 only.
    for (const auto& [entity, name] : anonymousBlocks) {
        // dxflib writes every block's flags as 0: these carry the anonymous flag, as their names ask.
        writer.dxfString(0, "BLOCK");
        if (!isR12()) {
            writer.handle();
            writer.dxfString(100, "AcDbEntity");
            writer.dxfString(8, "0");
            writer.dxfString(100, "AcDbBlockBegin");
        }
        writer.dxfString(2, name);
        writer.dxfInt(70, DxfBlockAnonymousFlag);
        // The base point is the origin, so the children keep their drawing coordinates and an
        // insert at (0, 0) shows them in place.
        writer.coord(10, 0.0, 0.0, 0.0);
        writer.dxfString(3, name);
        writer.dxfString(1, "");
        // The cast holds because prepareBlocks lists only dimensions and hatches, which are
        // containers of the lines and texts they are drawn with.
        shapes.writeChildren(writer, static_cast<RS_EntityContainer*>(entity));
        dxf.writeEndBlock(writer, name);
    }
    for (RS_Block* block : *graphic->getBlockList()) {
        if (block == nullptr || block->isUndone()) {
            continue;
        }
        const std::string name = LC_DxfValues::toDxfName(block->getName());
        RS_Vector base = block->getBasePoint();
        // A block without a valid base point is placed by the origin.
        if (!base.valid) {
            base = RS_Vector(0.0, 0.0);
        }
        dxf.writeBlock(
            writer,
            DL_BlockData(name, !name.empty() && name[0] == '*' ? DxfBlockAnonymousFlag : 0, base.x, base.y, 0.0));
        for (RS_Entity* e : *block) {
            // Not the plain visibility test of writeEntities: a piece hidden only through its
            // layer may still show where the block is inserted.
            if (dxfPlacedByBlock(e)) {
                shapes.write(writer, e);
            }
        }
        dxf.writeEndBlock(writer, name);
    }
}

void LC_DxfWriter::writeEntities(LC_DxfTextWriter& writer)
{
    for (RS_Entity* e : *graphic) {
        if (e == nullptr || !e->isVisible()) {
            continue;
        }
        // The shape writer does not report whether it wrote anything, so the length of the text
        // before and after tells. A shape that adds nothing is counted as not written, and write()
        // refuses a file that holds nothing.
        const std::size_t before = writer.text().size();
        shapes.write(writer, e);
        content.count(*e, writer.text().size() > before);
    }
}

void LC_DxfWriter::writeObjects(LC_DxfTextWriter& writer)
{
    DL_Dxf dxf;
    delete dxf.out("", DL_Codes::AC1015);
    // Writes dxflib's fixed dictionaries and leaves the section open, so that the page setup can
    // still be added.
    dxf.writeObjects(writer);
    // The drawing's page setup goes into the dictionary of page setups, which dxflib writes empty: its plot view
    // name is the page count across and down ("1x1"), with the drawing's margins.
    const std::string pages =
        std::to_string(graphic->getPagesNumHoriz()) + "x" + std::to_string(graphic->getPagesNumVert());
    unsigned long setups = 0;
    // The entry announces the handle that the record will get. The writer must hand out no other
    // handle before the record takes it, or the entry would point at another object. If the
    // dictionary is not found, the page setup is left out.
    if (writer.addDictionaryEntry(DxfPlotSettingsDictionary, pages, writer.getNextHandle(), &setups)) {
        writer.dxfString(0, "PLOTSETTINGS");
        // Takes the handle announced above.
        writer.handle();
        // Names the dictionary of page setups as owner, so writeObjectOwners passes this record
        // by.
        writer.dxfHex(330, static_cast<int>(setups));
        writer.dxfString(100, "AcDbPlotSettings");
        writer.dxfString(1, pages);
        writer.dxfString(6, pages);
        // The margins go round from the left: left, bottom, right, top in groups 40 to 43.
        writer.dxfReal(40, graphic->getMarginLeft());
        writer.dxfReal(41, graphic->getMarginBottom());
        writer.dxfReal(42, graphic->getMarginRight());
        writer.dxfReal(43, graphic->getMarginTop());
    }
    dxf.writeObjectsEnd(writer);
    // Comes last, because it works on the finished text: it reads from the dictionaries which one
    // lists each object, and a record added later would get no owner.
    writer.writeObjectOwners();
}
