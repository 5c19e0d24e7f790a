// Drawing: new document, open and save through the file-format registry, layer removal, settings variables.
#include "rs_graphic.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <QFileInfo>
#include <QString>

#include "rs_block.h"
#include "rs_engraveconfig.h"
#include "rs_fileio.h"
#include "rs_layer.h"
#include "rs_math.h"
#include "rs_toolpathconfig.h"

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

// The block names that the inserts in and below e use.
void graphicCollectInsertNames(RS_Entity* e, std::vector<std::string>& names)
{
    if (e == nullptr || !e->isContainer()) {
        return;
    }
    auto* container = static_cast<RS_EntityContainer*>(e);
    if (e->rtti() == RS2::EntityInsert) {
        names.push_back(container->insertBlockName());
    }
    for (RS_Entity* child : *container) {
        graphicCollectInsertNames(child, names);
    }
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
} // namespace

RS_Graphic::RS_Graphic(RS_EntityContainer* parent) : RS_Document(parent) {}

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
    clear(); // the entities and the undo history that recorded them
    blockList.clear();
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

LC_FileResult RS_Graphic::open(const std::string& name, RS2::FormatType type)
{
    // The file is read into a drawing of its own, so that a failed read leaves this one, its layers, name,
    // modified state and undo history as they were. It starts with what a newDoc() here would keep.
    RS_Graphic loaded;
    loaded.fileName = name; // importers resolve relative references against it
    loaded.autosaveFileName = autosaveFileName;
    loaded.formatType = formatType;
    loaded.activePen = activePen;
    loaded.variableDict = variableDict;
    loaded.crosshairType = crosshairType;
    loaded.marginLeft = marginLeft;
    loaded.marginTop = marginTop;
    loaded.marginRight = marginRight;
    loaded.marginBottom = marginBottom;
    loaded.pagesNumHoriz = pagesNumHoriz;
    loaded.pagesNumVert = pagesNumVert;
    loaded.newDoc();
    LC_FileResult read = RS_FileIO::instance()->fileImport(loaded, name, type);
    if (!read.ok()) {
        return read;
    }
    takeContentsOf(loaded);
    fileName = name;
    setModified(false);
    return read;
}

void RS_Graphic::takeContentsOf(RS_Graphic& source)
{
    clear(); // the entities and the undo history that recorded them

    // The configs move as they are, so the entities that point at them need no change.
    engraveLayerList.takeOver(source.engraveLayerList);
    if (engraveLayerList.getActive() == nullptr) {
        engraveLayerList.activate(engraveLayerList.first());
    }
    toolpathList.takeOver(source.toolpathList);

    // The layer objects themselves move, so the entities keep pointing at them. The list stays the same
    // object, so its listeners (the canvas) stay registered and are told of the change.
    RS_Layer* activeLayer = source.layerList.getActive();
    const std::vector<RS_Layer*> layers = source.layerList.releaseAll();
    layerList.clear();
    for (RS_Layer* layer : layers) {
        layerList.add(layer);
    }
    const bool activeListed = std::find(layers.begin(), layers.end(), activeLayer) != layers.end();
    layerList.activate(activeListed ? activeLayer : layerList.first(), false);

    // Blocks move as well; the drawing becomes their enclosing drawing.
    blockList.clear();
    source.blockList.setOwner(false);
    const std::vector<RS_Block*> blocks(source.blockList.begin(), source.blockList.end());
    source.blockList.clear();
    source.blockList.setOwner(true);
    std::vector<RS_Entity*> pending;
    for (RS_Block* block : blocks) {
        block->setParent(this);
        blockList.add(block, false);
        pending.push_back(block);
    }

    // The entities move without copying; the source must not delete them when it goes.
    source.setOwner(false);
    const std::vector<RS_Entity*> entities(source.begin(), source.end());
    source.clear();
    reserve(count() + entities.size());
    pending.reserve(pending.size() + entities.size());
    for (RS_Entity* e : entities) {
        if (e != nullptr) {
            RS_EntityContainer::addEntity(e); // the source's list already holds the children of its blocks
            pending.push_back(e);
        }
    }
    // Every entity below, not just the direct children: anything may point at the source.
    while (!pending.empty()) {
        RS_Entity* e = pending.back();
        pending.pop_back();
        if (e->getParent() == &source) {
            e->setParent(this); // not reparent(): a container's would also take its children from it
        }
        // A curve's children are the line pieces it flattened itself into, with the curve as their parent: in a
        // large drawing they are most of the entities, and none of them can point at the source.
        if (e->isContainer() && e->rtti() != RS2::EntityBezier) {
            for (RS_Entity* child : *static_cast<RS_EntityContainer*>(e)) {
                if (child != nullptr) {
                    pending.push_back(child);
                }
            }
        }
    }

    variableDict = source.variableDict;
    crosshairType = source.crosshairType;
    marginLeft = source.marginLeft;
    marginTop = source.marginTop;
    marginRight = source.marginRight;
    marginBottom = source.marginBottom;
    pagesNumHoriz = source.pagesNumHoriz;
    pagesNumVert = source.pagesNumVert;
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
    return RS_FileIO::instance()->fileExport(*this, target, format).ok();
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
    // The entities of the blocks on the layer are hidden and moved too, outside the undo history.
    for (RS_Block* block : blockList) {
        for (RS_Entity* e : *block) {
            const RS_Layer* resolved = e != nullptr ? e->getLayer(true) : nullptr;
            if (resolved != nullptr && resolved->getName() == name) {
                e->setUndoState(true);
                e->setLayer(GraphicDefaultLayerName);
            }
        }
    }
    // Entities nested in containers, here and in the blocks, may still point at the layer itself; the list
    // deletes it below.
    std::vector<RS_Entity*> nested;
    graphicCollectOnLayer(*this, layer, nested);
    for (RS_Block* block : blockList) {
        graphicCollectOnLayer(*block, layer, nested);
    }
    RS_Layer* fallback = findLayer(GraphicDefaultLayerName);
    for (RS_Entity* e : nested) {
        e->setLayer(fallback);
    }
    layerList.remove(layer);
}

void RS_Graphic::adoptLayers(RS_Entity& entity)
{
    std::vector<RS_Entity*> pending{&entity};
    while (!pending.empty()) {
        RS_Entity* e = pending.back();
        pending.pop_back();
        // Only the entity's own pointers: a container's setters would overwrite its children's.
        RS_Layer* own = e->getLayer(false);
        if (own != nullptr && layerList.getIndex(own) < 0) {
            RS_Layer* listed = layerList.find(own->getName());
            if (listed == nullptr) {
                listed = own->clone();
                layerList.add(listed);
            }
            e->RS_Entity::setLayer(listed);
        }
        RS_EngraveConfig* config = e->getEngraveConfig(false);
        if (config != nullptr && engraveLayerList.getLayerParam(config->id) != config) {
            RS_EngraveConfig* listed = engraveLayerList.getLayerParam(config->id);
            if (listed == nullptr) {
                listed = config->clone();
                engraveLayerList.add(listed);
            }
            e->RS_Entity::setEngraveConfig(listed);
        }
        // A toolpath by its identity: copies of one shape share one toolpath in this drawing as in their source,
        // and none keeps pointing into a list that may be cleared while it lives on.
        if (RS_ToolpathConfig* toolpath = e->getToolpathConfig(false)) {
            RS_ToolpathConfig* listed = toolpathList.find(toolpath->id);
            if (listed == nullptr) {
                listed = toolpath->clone();
                listed->id = toolpath->id;
                toolpathList.add(listed);
            }
            e->RS_Entity::setToolpathConfig(listed);
        }
        if (e->isContainer()) {
            for (RS_Entity* child : *static_cast<RS_EntityContainer*>(e)) {
                if (child != nullptr) {
                    pending.push_back(child);
                }
            }
        }
    }
}

void RS_Graphic::adoptBlocks(const std::vector<RS_Entity*>& entities, const RS_BlockList& source, bool reuseListed)
{
    std::vector<std::string> wanted;
    for (RS_Entity* e : entities) {
        graphicCollectInsertNames(e, wanted);
    }
    // Source name to the name of the block that stands for it here; blocks reached through other blocks
    // are followed, each once.
    std::vector<std::pair<std::string, std::string>> renamed;
    std::vector<RS_Block*> copies;
    std::unordered_map<std::string, std::string> handled;
    while (!wanted.empty()) {
        const std::string name = wanted.back();
        wanted.pop_back();
        if (handled.count(name) != 0) {
            continue;
        }
        const RS_Block* original = source.find(name);
        if (original == nullptr) {
            handled.emplace(name, name); // an insert of a missing block stays one
            continue;
        }
        if (reuseListed && blockList.find(name) != nullptr) {
            handled.emplace(name, name);
            continue;
        }
        auto copy = std::unique_ptr<RS_Block>(static_cast<RS_Block*>(original->clone()));
        const std::string newName = blockList.newName(name);
        copy->setName(newName);
        copy->setParent(this);
        adoptLayers(*copy);
        for (RS_Entity* e : *copy) {
            graphicCollectInsertNames(e, wanted);
        }
        handled.emplace(name, newName);
        if (newName != name) {
            renamed.emplace_back(name, newName);
        }
        copies.push_back(copy.get());
        blockList.add(copy.release(), false);
    }
    if (renamed.empty()) {
        return;
    }
    // All names change at once: A to A-1 must not meet a later A-1 to A-2. Each old name first goes to a
    // placeholder that no block uses.
    std::vector<RS_EntityContainer*> targets;
    for (RS_Entity* e : entities) {
        if (e != nullptr && e->isContainer()) {
            targets.push_back(static_cast<RS_EntityContainer*>(e));
        }
    }
    targets.insert(targets.end(), copies.begin(), copies.end());
    std::vector<std::string> placeholders;
    for (std::size_t i = 0; i < renamed.size(); ++i) {
        std::string placeholder = "\x01pasted-" + std::to_string(i);
        while (handled.count(placeholder) != 0 || blockList.find(placeholder) != nullptr) {
            placeholder += "'";
        }
        placeholders.push_back(placeholder);
        for (RS_EntityContainer* c : targets) {
            c->renameInserts(renamed[i].first, placeholder);
        }
    }
    for (std::size_t i = 0; i < renamed.size(); ++i) {
        for (RS_EntityContainer* c : targets) {
            c->renameInserts(placeholders[i], renamed[i].second);
        }
    }
}

void RS_Graphic::setUnit(RS2::Unit u)
{
    variableDict.add(GraphicUnitVariable, static_cast<int>(u), GraphicIntegerGroupCode);
}

RS2::Unit RS_Graphic::getUnit() const
{
    return static_cast<RS2::Unit>(variableDict.getInt(GraphicUnitVariable, static_cast<int>(RS2::None)));
}

bool RS_Graphic::isGridOn() const { return variableDict.getInt(GraphicGridVariable, 1) != 0; }

void RS_Graphic::setGridOn(bool on) { variableDict.add(GraphicGridVariable, on ? 1 : 0, GraphicIntegerGroupCode); }

bool RS_Graphic::isIsometricGrid() const { return variableDict.getInt(GraphicIsometricVariable, 0) != 0; }

void RS_Graphic::setIsometricGrid(bool on)
{
    variableDict.add(GraphicIsometricVariable, on ? 1 : 0, GraphicIntegerGroupCode);
}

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
