// Block: a document whose lists and saving are those of the enclosing drawing; nested insert search.
#include "rs_block.h"

#include <algorithm>

#include "rs_blocklist.h"
#include "rs_graphic.h"

// Implements a block as a document that owns no lists: layers, blocks, engrave layers, toolpaths
// and saving are looked up through getGraphic on each call, giving null or false when there is no
// enclosing drawing. Beyond this forwarding, findNestedInsert walks the inserts recursively and
// returns the chain of block names that leads to a given block.
RS_BlockData::RS_BlockData(const std::string& blockName, const RS_Vector& base, bool isFrozen)
    : name(blockName), basePoint(base), frozen(isFrozen)
{}

bool RS_BlockData::isValid() const { return !name.empty() && basePoint.valid; }

RS_Block::RS_Block(RS_EntityContainer* parent, const RS_BlockData& d) : RS_Document(parent), data(d) {}

RS_Entity* RS_Block::clone() const
{
    // The copy constructor duplicates the identity as well, so initId has to follow before the
    // copy is handed out.
    auto* copy = new RS_Block(*this);
    copy->initId();
    return copy;
}

RS_LayerList* RS_Block::getLayerList()
{
    RS_Graphic* graphic = getGraphic();
    return graphic != nullptr ? graphic->getLayerList() : nullptr;
}

RS_BlockList* RS_Block::getBlockList()
{
    RS_Graphic* graphic = getGraphic();
    return graphic != nullptr ? graphic->getBlockList() : nullptr;
}

RS_EngraveLayerList* RS_Block::getEngraveLayerList()
{
    RS_Graphic* graphic = getGraphic();
    return graphic != nullptr ? graphic->getEngraveLayerList() : nullptr;
}

RS_ToolpathList* RS_Block::getToolpathList()
{
    RS_Graphic* graphic = getGraphic();
    return graphic != nullptr ? graphic->getToolpathList() : nullptr;
}

bool RS_Block::save(bool isAutoSave)
{
    RS_Graphic* graphic = getGraphic();
    return graphic != nullptr && graphic->save(isAutoSave);
}

bool RS_Block::saveAs(const std::string& name, RS2::FormatType type, bool force)
{
    RS_Graphic* graphic = getGraphic();
    return graphic != nullptr && graphic->saveAs(name, type, force);
}

void RS_Block::setModified(bool m)
{
    // The drawing is told as well because it does the saving; without one, only the block's own
    // flag changes.
    if (RS_Graphic* graphic = getGraphic()) {
        graphic->setModified(m);
    }
    modified = m;
}

std::vector<std::string> RS_Block::findNestedInsert(const std::string& name)
{
    std::vector<const RS_Block*> visiting;
    return findNestedInsert(name, visiting);
}

std::vector<std::string> RS_Block::findNestedInsert(const std::string& name, std::vector<const RS_Block*>& visiting)
{
    // A block that inserts itself, directly or through others, would otherwise be searched without end.
    if (std::find(visiting.begin(), visiting.end(), this) != visiting.end()) {
        return {};
    }
    // Entries are never removed, so a block reached by two routes is searched once. That loses
    // nothing: a successful first search would already have ended the whole walk.
    visiting.push_back(this);
    RS_BlockList* list = getBlockList();
    for (RS_Entity* e : *this) {
        if (e == nullptr || e->rtti() != RS2::EntityInsert || !e->isContainer()) {
            continue;
        }
        const std::string used = static_cast<RS_EntityContainer*>(e)->insertBlockName();
        if (used == name) {
            // The chain ends with the block holding the insert, not with the name searched for.
            return {data.name};
        }
        RS_Block* nested = list != nullptr ? list->find(used) : nullptr;
        if (nested == nullptr) {
            continue;
        }
        std::vector<std::string> chain = nested->findNestedInsert(name, visiting);
        if (!chain.empty()) {
            // Each level puts its own name in front: if A inserts B and B inserts C, searching A
            // for C gets {B} from B and returns {A, B}.
            chain.insert(chain.begin(), data.name);
            return chain;
        }
    }
    return {};
}
