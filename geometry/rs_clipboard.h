// Process-wide clipboard: one drawing without parent that copy and paste fill and read.
#pragma once

#include <string>

#include "rs_graphic.h"

class RS_Entity;
class RS_Layer;

class RS_Clipboard {
public:
    // Created on first use; the same object for the rest of the process.
    static RS_Clipboard* instance();

    RS_Clipboard(const RS_Clipboard&) = delete;
    RS_Clipboard& operator=(const RS_Clipboard&) = delete;

    // Deletes the entities, then forgets the layers and variables.
    void clear();
    // Null is ignored; the entity is re-parented to the clipboard's drawing, which owns it.
    void addEntity(RS_Entity* e);
    unsigned count() const { return graphic.count(); }
    RS_Entity* entityAt(unsigned index) { return graphic.entityAt(static_cast<int>(index)); }
    RS_Entity* firstEntity() { return graphic.firstEntity(RS2::ResolveNone); }
    RS_Entity* nextEntity() { return graphic.nextEntity(RS2::ResolveNone); }

    // Null is ignored.
    void addLayer(RS_Layer* layer);
    bool hasLayer(const std::string& name) const { return graphic.findLayer(name) != nullptr; }
    int countLayers() const { return static_cast<int>(graphic.countLayers()); }
    RS_Layer* layerAt(int index) const { return graphic.layerAt(static_cast<unsigned>(index)); }

    RS_Graphic* getGraphic() { return &graphic; }

private:
    RS_Clipboard() = default;
    ~RS_Clipboard() = default;

    // Never given newDoc: it holds only what was copied.
    RS_Graphic graphic;
};
