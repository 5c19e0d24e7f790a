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

#include <QFileInfo>
#include <QString>

#include <dl_dxf.h>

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
#include "rs_mtext.h"
#include "rs_point.h"
#include "rs_polyline.h"
#include "rs_solid.h"
#include "rs_spline.h"
#include "rs_text.h"
#include "rs_units.h"

namespace {

// Arcs below this radius carry no geometry a machine could follow.
constexpr double DxfMinArcRadius = 1e-6;
// About two drawing units of arc per straight piece, and never more than half a radian.
constexpr double DxfArcStepLength = 2.0;
constexpr double DxfMaxArcStep = 0.5;
// A huge radius would otherwise ask for billions of pieces; beyond this the pieces grow longer instead.
constexpr double DxfMaxArcPoints = 100000.0;
constexpr double DxfAngleTolerance = 1e-10;
// Knots are rounded to the file's knot tolerance, or to this step when it gives none.
constexpr double DxfDefaultKnotStep = 1e-7;
// Inserts repeat block contents; a few bytes of file can ask for billions of copies (arrays of arrays of
// nested blocks). An import whose inserts would place more than this many entities is refused.
constexpr double DxfMaxPlacedEntities = 2.0e6;
// Insert arrays are at most this many columns or rows (DXF stores them as 16-bit counts).
constexpr int DxfMaxInsertArray = 32767;

// POLYLINE flags of meshes, which carry no outline.
constexpr int DxfPolygonMeshFlag = 16;
constexpr int DxfPolyfaceMeshFlag = 64;
constexpr int DxfClosedFlag = 1;
// LAYER flags (group 70).
constexpr int DxfLayerFrozenFlag = 1;
constexpr int DxfLayerLockedFlag = 4;
// Group codes read from the record as it streams past.
constexpr unsigned DxfCodeRecordStart = 0;
constexpr unsigned DxfCodeKnotTolerance = 42;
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
    mtextChunks.clear();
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
        current = RecordState();
        current.type = groupValue;
        if (groupValue == "SECTION") {
            sawSection = true;
        } else if (groupValue == "EOF") {
            sawEof = true;
        }
        return;
    }
    if (groupCode == DxfCodePlotFlag) {
        current.plot = std::atoi(groupValue.c_str()) != 0;
    } else if (groupCode == DxfCodeXDataApp) {
        current.inOwnData = groupValue == AppId;
    } else if (groupCode == DxfCodeXDataInt && current.inOwnData && std::atoi(groupValue.c_str()) == 1) {
        current.construction = true;
    } else if (groupCode == DxfCodeKnotTolerance) {
        current.knotTolerance = std::atof(groupValue.c_str());
    }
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
    importLayer(decodedText(data.name), attributesToPen(), data.flags, track.finished.plot, construction);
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
    if (upper.rfind("*PAPER_SPACE", 0) == 0 || !toDrawing(data.bpx, data.bpy, base)) {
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

void RS_FilterDXFRW::addPoint(const DL_PointData& data)
{
    finishPending();
    RS_Vector p;
    if (!toDrawing(data.x, data.y, p)) {
        return;
    }
    place(std::make_unique<RS_Point>(currentContainer, RS_PointData(p)));
}

void RS_FilterDXFRW::addLine(const DL_LineData& data)
{
    finishPending();
    RS_Vector start;
    RS_Vector end;
    if (!toDrawing(data.x1, data.y1, start) || !toDrawing(data.x2, data.y2, end)) {
        return;
    }
    place(std::make_unique<RS_Line>(currentContainer, RS_LineData(start, end)));
}

void RS_FilterDXFRW::addArc(const DL_ArcData& data)
{
    finishPending();
    RS_Vector center;
    double r = 0.0;
    if (!toDrawing(data.cx, data.cy, center) || !toLength(data.radius, r) || !std::isfinite(data.angle1)
        || !std::isfinite(data.angle2) || std::fabs(data.angle1) > 1e9 || std::fabs(data.angle2) > 1e9) {
        return;
    }
    r = std::fabs(r);
    if (r < DxfMinArcRadius) {
        return;
    }
    // DXF arcs run counter-clockwise from the start angle to the end angle.
    const double start = RS_Math::deg2rad(data.angle1);
    double end = RS_Math::deg2rad(data.angle2);
    if (end <= start + DxfAngleTolerance) {
        end += RS_Const::TwoPi;
    }
    const double sweep = std::fabs(end - start);
    const double step = std::max(std::min(std::fabs(DxfArcStepLength / r), DxfMaxArcStep), sweep / DxfMaxArcPoints);
    std::vector<std::pair<RS_Vector, double>> points;
    for (double t = start; std::fabs(t - start) < sweep; t += step) {
        points.emplace_back(RS_Vector(center.x + r * std::cos(t), center.y + r * std::sin(t)), 0.0);
    }
    const RS_Vector last(center.x + r * std::cos(end), center.y + r * std::sin(end));
    if (!points.empty() && !(points.back().first.x == last.x && points.back().first.y == last.y)) {
        points.emplace_back(last, 0.0);
    }
    auto polyline = std::make_unique<RS_Polyline>(currentContainer);
    setEntityAttributes(polyline.get());
    polyline->appendVertexs(points);
    currentContainer->addEntity(polyline.release());
}

void RS_FilterDXFRW::addCircle(const DL_CircleData& data)
{
    finishPending();
    RS_Vector center;
    double r = 0.0;
    if (!toDrawing(data.cx, data.cy, center) || !toLength(data.radius, r) || !(std::fabs(r) > 0.0)) {
        return;
    }
    RS_EllipseData d;
    d.center = center;
    d.majorP = RS_Vector(0.0, std::fabs(r));
    d.ratio = 1.0;
    d.angle1 = 0.0;
    d.angle2 = RS_Const::TwoPi;
    d.reversed = false;
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void RS_FilterDXFRW::addEllipse(const DL_EllipseData& data)
{
    finishPending();
    RS_EllipseData d;
    if (!toDrawing(data.cx, data.cy, d.center) || !toDrawing(data.mx, data.my, d.majorP) || !std::isfinite(data.ratio)
        || !(data.ratio > 0.0) || !(d.majorP.magnitude() > 0.0) || !std::isfinite(data.angle1)
        || !std::isfinite(data.angle2)) {
        return;
    }
    d.ratio = data.ratio;
    d.angle1 = data.angle1;
    d.angle2 = data.angle2;
    if (std::fabs(d.angle1) < DxfAngleTolerance && std::fabs(d.angle2 - RS_Const::TwoPi) < DxfAngleTolerance) {
        d.angle2 = 0.0;
    }
    d.reversed = false;
    place(std::make_unique<RS_Ellipse>(currentContainer, d));
}

void RS_FilterDXFRW::addPolyline(const DL_PolylineData& data)
{
    finishPending();
    pending.kind = PendingShape::Polyline;
    pending.lightweight = track.finished.type == "LWPOLYLINE";
    pending.closed = (data.flags & DxfClosedFlag) != 0;
    pending.attributes = attributes;
    if (!pending.lightweight && (data.flags & (DxfPolygonMeshFlag | DxfPolyfaceMeshFlag)) != 0) {
        // Meshes are surfaces; their vertices are swallowed.
        pending.kind = PendingShape::None;
        pending.degree = -1;
    }
}

void RS_FilterDXFRW::addVertex(const DL_VertexData& data)
{
    if (pending.kind != PendingShape::Polyline) {
        return;
    }
    RS_Vector p;
    if (!toDrawing(data.x, data.y, p)) {
        return;
    }
    pending.vertices.emplace_back(p, std::isfinite(data.bulge) ? data.bulge : 0.0);
}

void RS_FilterDXFRW::addSpline(const DL_SplineData& data)
{
    finishPending();
    pending.kind = PendingShape::Spline;
    pending.degree = static_cast<int>(data.degree);
    pending.closed = (data.flags & DxfClosedFlag) != 0;
    pending.knotTolerance = track.finished.knotTolerance;
    pending.attributes = attributes;
}

void RS_FilterDXFRW::addControlPoint(const DL_ControlPointData& data)
{
    RS_Vector p;
    if (pending.kind == PendingShape::Spline && toDrawing(data.x, data.y, p)) {
        pending.controlPoints.push_back(p);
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
    auto polyline = std::make_unique<RS_Polyline>(currentContainer,
                                                  RS_PolylineData(RS_Vector(false), RS_Vector(false), shape.closed));
    setEntityAttributes(polyline.get());
    if (!shape.vertices.empty()) {
        polyline->appendVertexs(shape.vertices);
    }
    currentContainer->addEntity(polyline.release());
}

void RS_FilterDXFRW::finishSpline(PendingShape& shape)
{
    if (shape.degree < 1 || shape.degree > 3) {
        return;
    }
    const double knotStep = shape.knotTolerance > 0.0 ? shape.knotTolerance : DxfDefaultKnotStep;
    RS_SplineData data(shape.degree, shape.closed);
    for (double k : shape.knots) {
        data.knots.push_back(RS_Math::round(k, knotStep));
    }
    const std::size_t degree = static_cast<std::size_t>(shape.degree);
    std::vector<RS_Vector>& given = shape.controlPoints;
    if (shape.closed && given.size() > 2 * degree
        && std::equal(given.begin(), given.begin() + static_cast<long>(degree),
                      given.end() - static_cast<long>(degree))) {
        // A periodic spline as files store it repeats its first control points at the end; the drawing's
        // closed spline repeats them itself.
        given.resize(given.size() - degree);
        data.knots.clear();
    }
    RS_Spline spline(nullptr, data);
    if (!shape.controlPoints.empty()) {
        for (const RS_Vector& p : shape.controlPoints) {
            spline.addControlPoint(p);
        }
    } else if (shape.degree != 2) {
        for (const RS_Vector& p : shape.fitPoints) {
            spline.addControlPoint(p);
        }
    }
    spline.update();
    std::vector<RS_Vector> points;
    points.push_back(spline.getStartpoint());
    for (RS_Entity* child : spline) {
        if (child != nullptr && child->rtti() == RS2::EntityLine) {
            points.push_back(child->getEndpoint());
        }
    }
    auto polyline = std::make_unique<RS_Polyline>(currentContainer);
    setEntityAttributes(polyline.get());
    RS_Polyline* placed = polyline.get();
    currentContainer->addEntity(polyline.release());
    for (const RS_Vector& p : points) {
        if (p.valid) {
            placed->addVertex(p, 0.0);
        }
    }
    placed->setClosed(shape.closed);
    placed->endPolyline();
}

void RS_FilterDXFRW::addInsert(const DL_InsertData& data)
{
    finishPending();
    RS_Vector at;
    RS_Vector spacing;
    if (!toDrawing(data.ipx, data.ipy, at) || !toDrawing(data.colSp, data.rowSp, spacing) || !std::isfinite(data.sx)
        || !std::isfinite(data.sy) || !std::isfinite(data.angle)) {
        return;
    }
    const int cols = std::clamp(data.cols, 1, DxfMaxInsertArray);
    const int rows = std::clamp(data.rows, 1, DxfMaxInsertArray);
    RS_InsertData d(decodedText(data.name), at, RS_Vector(data.sx, data.sy), RS_Math::deg2rad(data.angle), cols, rows,
                    spacing, nullptr, RS2::NoUpdate);
    auto insert = std::make_unique<RS_Insert>(currentContainer, d);
    setEntityAttributes(insert.get());
    // Built once every block is known (a block may be defined after an insert that uses it).
    currentContainer->addEntity(insert.release());
}

void RS_FilterDXFRW::addText(const DL_TextData& data)
{
    finishPending();
    RS_Vector at;
    RS_Vector second;
    double height = 0.0;
    if (!toDrawing(data.ipx, data.ipy, at) || !toLength(data.height, height) || !std::isfinite(data.angle)
        || !std::isfinite(data.xScaleFactor)) {
        return;
    }
    if (!toDrawing(data.apx, data.apy, second)) {
        // Left-aligned texts carry no alignment point.
        second = at;
    }
    std::string style = decodedText(data.style);
    // The style names a text style, never a file: a name that looks like a path is not handed to the font loader.
    if (style.find_first_of("/\\") != std::string::npos || (!style.empty() && style[0] == '.')) {
        style.clear();
    }
    const auto valign = static_cast<RS_TextData::VAlign>(std::clamp(data.vJustification, 0, 3));
    const auto halign = static_cast<RS_TextData::HAlign>(std::clamp(data.hJustification, 0, 5));
    const auto generation = static_cast<RS_TextData::TextGeneration>(data.textGenerationFlags & 6);
    RS_TextData d(at, second, height, data.xScaleFactor, valign, halign, generation, decodedText(data.text), style,
                  RS_Math::deg2rad(data.angle), height, false, false, RS2::NoUpdate);
    // Not built here: a DXF style names no font file, and trying one per text costs a font library start each.
    auto text = std::make_unique<RS_Text>(currentContainer, d);
    setEntityAttributes(text.get());
    currentContainer->addEntity(text.release());
}

void RS_FilterDXFRW::addSolid(const DL_SolidData& data)
{
    finishPending();
    RS_Vector corners[4];
    for (int i = 0; i < 4; ++i) {
        if (!toDrawing(data.x[i], data.y[i], corners[i])) {
            return;
        }
    }
    // A triangle repeats its third corner as the fourth.
    const bool triangle = corners[3] == corners[2];
    place(std::make_unique<RS_Solid>(currentContainer,
                                     triangle ? RS_SolidData(corners[0], corners[1], corners[2])
                                              : RS_SolidData(corners[0], corners[1], corners[2], corners[3])));
}

void RS_FilterDXFRW::addMTextChunk(const std::string& text) { mtextChunks += text; }

void RS_FilterDXFRW::addMText(const DL_MTextData& data)
{
    finishPending();
    const std::string text = mtextChunks + data.text;
    mtextChunks.clear();
    RS_Vector at;
    double height = 0.0;
    double width = 0.0;
    if (!toDrawing(data.ipx, data.ipy, at) || !toLength(data.height, height) || !toLength(data.width, width)
        || !std::isfinite(data.angle) || !std::isfinite(data.lineSpacingFactor)) {
        return;
    }
    // Attachment points 1 to 9 run row by row from the top left.
    const int attachment = std::clamp(data.attachmentPoint, 1, 9) - 1;
    const auto valign = static_cast<RS_MTextData::VAlign>(attachment / 3);
    const auto halign = static_cast<RS_MTextData::HAlign>(attachment % 3);
    const auto direction = static_cast<RS_MTextData::MTextDrawingDirection>(
        data.drawingDirection == 3 ? 1 : (data.drawingDirection == 5 ? 2 : 0));
    const auto spacing = static_cast<RS_MTextData::MTextLineSpacingStyle>(data.lineSpacingStyle == 2 ? 1 : 0);
    RS_MTextData d(at, height, width, valign, halign, direction, spacing, data.lineSpacingFactor, decodedText(text),
                   decodedText(data.style), data.angle, RS2::NoUpdate);
    place(std::make_unique<RS_MText>(currentContainer, d));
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
