// Clipboard drawing shared by copy and paste.
#include "rs_clipboard.h"

#include "rs_block.h"
#include "rs_entity.h"
#include "rs_toolpathlist.h"

// Copied entities are kept in one static drawing, built on the first call. addEntity brings the
// layers and blocks an entity needs into that drawing; pasteCopies does the same from there into a
// target, working on clones so that the same content can be pasted again.
RS_Clipboard* RS_Clipboard::instance()
{
    static RS_Clipboard clipboard;
    return &clipboard;
}

void RS_Clipboard::clear()
{
    // Entities first: they point at the layers and blocks.
    graphic.clear();
    graphic.clearBlocks();
    graphic.clearLayers();
    graphic.getEngraveLayerList()->clear();
    graphic.getToolpathList()->clear();
    graphic.clearVariables();
}

void RS_Clipboard::addEntity(RS_Entity* e)
{
    if (e == nullptr) {
        return;
    }
    // Read before the entity is reparented: afterwards getGraphic would no longer lead to the
    // source drawing, whose block list is needed below.
    RS_Graphic* from = e->getGraphic();
    graphic.addEntity(e);
    e->reparent(&graphic);
    graphic.adoptLayers(*e);
    if (from != nullptr && from != &graphic) {
        graphic.adoptBlocks({e}, *from->getBlockList(), true);
    }
}

void RS_Clipboard::addBlock(RS_Block* block)
{
    if (block != nullptr) {
        graphic.addBlock(block, false);
    }
}

void RS_Clipboard::addLayer(RS_Layer* layer)
{
    if (layer != nullptr) {
        graphic.addLayer(layer);
    }
}

// The caller must still add the returned copies: target has gained their layers and blocks by
// then, but not the entities.
std::vector<std::unique_ptr<RS_Entity>> RS_Clipboard::pasteCopies(RS_Graphic& target)
{
    std::vector<std::unique_ptr<RS_Entity>> copies;
    std::vector<RS_Entity*> pointers;
    for (RS_Entity* e : graphic) {
        if (e == nullptr) {
            continue;
        }
        copies.emplace_back(e->clone());
        RS_Entity* copy = copies.back().get();
        copy->setParent(&target);
        target.adoptLayers(*copy);
        pointers.push_back(copy);
    }
    target.adoptBlocks(pointers, *graphic.getBlockList(), false);
    for (RS_Entity* copy : pointers) {
        // Inserts rebuild from the blocks they now find in target.
        if (copy->rtti() == RS2::EntityInsert) {
            copy->update();
        } else if (copy->isContainer()) {
            static_cast<RS_EntityContainer*>(copy)->updateInserts();
        }
    }
    return copies;
}
