// DXF filter: the import's entry (what a file must be to be read, and the drawing made ready for it) and the records as
// dxflib's reader streams them past: their group codes, the file's comment and its header variables.
#include "rs_filterdxfrw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "lc_dxfcodepage.h"
#include "lc_formatslog.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_units.h"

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
// The comment words that name the writer of a file.
const char* const DxfWriterDxflib = "dxflib";
const char* const DxfWriterDxfrw = "dxfrw";
// From this version on, DXF text is UTF-8; older files use their code page.
const char* const DxfFirstUnicodeVersion = "AC1021";
const char* const DxfSectionEntities = "ENTITIES";
const char* const DxfSectionBlocks = "BLOCKS";
// The blocks of paper-space layouts: the active one in each version's name, the others numbered after it.
const char* const DxfActivePaperLayout = "*PAPER_SPACE";
const char* const DxfR12PaperLayout = "$PAPER_SPACE";
const char* const DxfVarDimStyle = "$DIMSTYLE";
const char* const DxfVarCurrentLayer = "$CLAYER";
const char* const DxfVarUnits = "$INSUNITS";
const char* const DxfVarVersion = "$ACADVER";
const char* const DxfVarCodePage = "$DWGCODEPAGE";
// Files that declare no code page are read as Latin-1.
const char* const DxfDefaultCodePage = "ISO8859-1";
constexpr int DxfDimStyleCode = 2;
constexpr int DxfUnitsCode = 70;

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

// A binary DXF opens with its own line, which a text DXF, whose first line is a group code, never has.
bool dxfIsBinary(const QString& path)
{
    static const QByteArray sentinel("AutoCAD Binary DXF\r\n\x1a", 21);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(sentinel.size()) == sentinel;
}

} // namespace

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
    if (RS_Layer* current = graphic->findLayer(graphic->getVariableString(DxfVarCurrentLayer, LayerZero))) {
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
