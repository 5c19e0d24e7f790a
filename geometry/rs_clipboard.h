// Process-wide clipboard: one drawing without parent that copy and paste fill and read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rs_graphic.h"

class RS_Block;
class RS_Entity;
class RS_Layer;

class RS_Clipboard {
public:
    // Created on first use; the same object for the rest of the process.
    static RS_Clipboard* instance();

    RS_Clipboard(const RS_Clipboard&) = delete;
    RS_Clipboard& operator=(const RS_Clipboard&) = delete;

    // Deletes the entities, blocks, CAD and engrave layers, and forgets the variables.
    void clear();
    // Null is ignored. The clipboard's drawing takes and owns the entity. What it points at in the drawing it
    // came from comes along as the clipboard's own copies: its CAD and engrave layers and the blocks its
    // inserts use. So the clipboard never points into a drawing that may be closed or edited meanwhile.
    void addEntity(RS_Entity* e);
    unsigned count() const { return graphic.count(); }
    RS_Entity* entityAt(unsigned index) { return graphic.entityAt(static_cast<int>(index)); }
    RS_Entity* firstEntity() { return graphic.firstEntity(RS2::ResolveNone); }
    RS_Entity* nextEntity() { return graphic.nextEntity(RS2::ResolveNone); }

    // Null is ignored; a block whose name is already held is refused and deleted.
    void addBlock(RS_Block* block);
    bool hasBlock(const std::string& name) const { return graphic.findBlock(name) != nullptr; }
    int countBlocks() const { return static_cast<int>(graphic.countBlocks()); }
    RS_Block* blockAt(int index) const { return graphic.blockAt(static_cast<unsigned>(index)); }

    // Null is ignored.
    void addLayer(RS_Layer* layer);
    bool hasLayer(const std::string& name) const { return graphic.findLayer(name) != nullptr; }
    int countLayers() const { return static_cast<int>(graphic.countLayers()); }
    RS_Layer* layerAt(int index) const { return graphic.layerAt(static_cast<unsigned>(index)); }

    // Copies of the clipboard's entities ready to be added to target, which they take as parent: on target's
    // layers (copies of the missing ones added to target), and with the blocks their inserts use copied into
    // target, a block whose name target already lists taking a new name that the copied inserts follow.
    std::vector<std::unique_ptr<RS_Entity>> pasteCopies(RS_Graphic& target);

    RS_Graphic* getGraphic() { return &graphic; }

private:
    RS_Clipboard() = default;
    ~RS_Clipboard() = default;

    // Never given newDoc: it holds only what was copied.
    RS_Graphic graphic;
};
