// Drawing: new document, open and save through the file-format registry, layer removal, settings variables.
#include "rs_graphic.h"

#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <QFileInfo>
#include <QString>

#include "rs_engraveconfig.h"
#include "rs_fileio.h"
#include "rs_layer.h"
#include "rs_math.h"

namespace {
// Drawing variables of the settings and the group code of integer variables.
const char* const GraphicUnitVariable = "$INSUNITS";
const char* const GraphicGridVariable = "$GRIDMODE";
const char* const GraphicIsometricVariable = "$SNAPSTYLE";
const char* const GraphicRuleVariable = "$RULEMODE";
constexpr int GraphicIntegerGroupCode = 70;

// The layer every drawing has and that cannot be removed.
const char* const GraphicDefaultLayerName = "0";
// Marks the autosave file beside the saved file.
const char* const GraphicAutosavePrefix = "/#";

std::string graphicAutosaveNameFor(const std::string& name)
{
    const QFileInfo info(QString::fromStdString(name));
    return info.path().toStdString() + GraphicAutosavePrefix + info.fileName().toStdString();
}

// Every entity below container whose own layer pointer is layer.
void graphicCollectOnLayer(RS_EntityContainer& container, const RS_Layer* layer, std::vector<RS_Entity*>& out)
{
    for (RS_Entity* e : container) {
        if (e == nullptr) {
            continue;
        }
        if (e->getLayer(false) == layer) {
            out.push_back(e);
        }
        if (e->isContainer()) {
            graphicCollectOnLayer(*static_cast<RS_EntityContainer*>(e), layer, out);
        }
    }
}
}  // namespace

RS_Graphic::RS_Graphic(RS_EntityContainer* parent)
    : RS_Document(parent)
{
}

void RS_Graphic::addEntity(RS_Entity* e)
{
    RS_EntityContainer::addEntity(e);
    if (e == nullptr) {
        return;
    }
    if (e->rtti() == RS2::EntityBlock || e->rtti() == RS2::EntityContainer) {
        auto* container = static_cast<RS_EntityContainer*>(e);
        // The drawing now deletes the children; the container deleting them too would free them twice.
        container->setOwner(false);
        // A copy of the list: adding may not disturb the iteration of the container being walked.
        const std::vector<RS_Entity*> children(container->begin(), container->end());
        for (RS_Entity* child : children) {
            addEntity(child);
        }
    }
}

void RS_Graphic::newDoc()
{
    clear();  // the entities and the undo history that recorded them
    layerList.clear();
    engraveLayerList.clear();
    toolpathList.clear();

    auto layer = std::make_unique<RS_Layer>(GraphicDefaultLayerName);
    layer->setId(0);
    engraveLayerList.add(std::make_unique<RS_EngraveConfig>(0).release());
    RS_Pen pen;
    pen.setColor(RS_Color(0, 0, 0));
    pen.setAntiAlias(true);
    layer->setPen(pen);
    addLayer(layer.release());
    setModified(false);
}

bool RS_Graphic::open(const std::string& name, RS2::FormatType type)
{
    RS_FileIO* io = RS_FileIO::instance();
    const RS2::FormatType format = type == RS2::FormatNone ? RS_FileIO::detectFormat(name, true) : type;
    // An unknown format would read as an empty success: refuse it before the current drawing is lost.
    if (format == RS2::FormatNone || io->getImportFilter(name, format) == nullptr) {
        return false;
    }
    fileName = name;
    newDoc();
    const bool ok = io->fileImport(*this, name, format);
    if (ok) {
        setModified(false);
    } else {
        // What is left is not the file's content: a later save must not overwrite that file with it.
        fileName.clear();
    }
    return ok;
}

bool RS_Graphic::save(bool isAutoSave)
{
    if (!isModified()) {
        return false;
    }
    std::string target = fileName;
    RS2::FormatType format = formatType;
    if (isAutoSave) {
        target = autosaveFileName;
        if (format == RS2::FormatNone) {
            format = RS2::FormatDXF;
        }
    }
    if (target.empty()) {
        return false;
    }
    return RS_FileIO::instance()->fileExport(*this, target, format);
}

bool RS_Graphic::saveAs(const std::string& name, RS2::FormatType type, bool force)
{
    const std::string previousName = fileName;
    const std::string previousAutosave = autosaveFileName;
    const RS2::FormatType previousFormat = formatType;
    const bool sameName = name == fileName;

    fileName = name;
    formatType = type;
    autosaveFileName = graphicAutosaveNameFor(name);
    if (!sameName || force) {
        setModified(true);
    }
    const bool ok = save(false);
    if (ok) {
        // The autosave of the previous name is stale now; never the file just written, though.
        if (!previousAutosave.empty() && previousAutosave != fileName) {
            std::error_code ec;
            std::filesystem::remove(std::filesystem::u8path(previousAutosave), ec);
        }
    } else {
        fileName = previousName;
        autosaveFileName = previousAutosave;
        formatType = previousFormat;
    }
    return ok;
}

void RS_Graphic::removeLayer(RS_Layer* layer)
{
    if (layer == nullptr || layer->getName() == GraphicDefaultLayerName) {
        return;
    }
    const std::string name = layer->getName();
    std::vector<RS_Entity*> onLayer;
    for (RS_Entity* e : *this) {
        // An entity already deleted stays out of the cycle: undoing the removal would bring it back.
        if (e == nullptr || e->getFlag(RS2::FlagUndone)) {
            continue;
        }
        const RS_Layer* resolved = e->getLayer(true);
        if (resolved != nullptr && resolved->getName() == name) {
            onLayer.push_back(e);
        }
    }
    if (!onLayer.empty()) {
        startUndoCycle();
        for (RS_Entity* e : onLayer) {
            e->setUndoState(true);
            e->setLayer(GraphicDefaultLayerName);
            addUndoable(e);
        }
        endUndoCycle();
    }
    // Entities nested in containers may still point at the layer itself; the list deletes it below.
    std::vector<RS_Entity*> nested;
    graphicCollectOnLayer(*this, layer, nested);
    RS_Layer* fallback = findLayer(GraphicDefaultLayerName);
    for (RS_Entity* e : nested) {
        e->setLayer(fallback);
    }
    layerList.remove(layer);
}

void RS_Graphic::setUnit(RS2::Unit u) { variableDict.add(GraphicUnitVariable, static_cast<int>(u), GraphicIntegerGroupCode); }

RS2::Unit RS_Graphic::getUnit() const
{
    return static_cast<RS2::Unit>(variableDict.getInt(GraphicUnitVariable, static_cast<int>(RS2::None)));
}

bool RS_Graphic::isGridOn() const { return variableDict.getInt(GraphicGridVariable, 1) != 0; }

void RS_Graphic::setGridOn(bool on) { variableDict.add(GraphicGridVariable, on ? 1 : 0, GraphicIntegerGroupCode); }

bool RS_Graphic::isIsometricGrid() const { return variableDict.getInt(GraphicIsometricVariable, 0) != 0; }

void RS_Graphic::setIsometricGrid(bool on) { variableDict.add(GraphicIsometricVariable, on ? 1 : 0, GraphicIntegerGroupCode); }

bool RS_Graphic::isRuleOn() const { return variableDict.getInt(GraphicRuleVariable, 1) != 0; }

void RS_Graphic::setRuleOn(bool on) { variableDict.add(GraphicRuleVariable, on ? 1 : 0, GraphicIntegerGroupCode); }

void RS_Graphic::setMargins(double left, double top, double right, double bottom)
{
    if (left >= 0.0) {
        marginLeft = left;
    }
    if (top >= 0.0) {
        marginTop = top;
    }
    if (right >= 0.0) {
        marginRight = right;
    }
    if (bottom >= 0.0) {
        marginBottom = bottom;
    }
}

void RS_Graphic::setPagesNum(int horizontal, int vertical)
{
    if (horizontal > 0) {
        pagesNumHoriz = horizontal;
    }
    if (vertical > 0) {
        pagesNumVert = vertical;
    }
}

void RS_Graphic::setPagesNum(const std::string& text)
{
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return;
    }
    bool okHoriz = false;
    bool okVert = false;
    const double horizontal = RS_Math::eval(text.substr(0, x), &okHoriz);
    const double vertical = RS_Math::eval(text.substr(x + 1), &okVert);
    if (okHoriz && okVert) {
        setPagesNum(static_cast<int>(horizontal), static_cast<int>(vertical));
    }
}
