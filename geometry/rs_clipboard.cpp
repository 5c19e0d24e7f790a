// Clipboard drawing shared by copy and paste.
#include "rs_clipboard.h"

#include "rs_entity.h"

RS_Clipboard* RS_Clipboard::instance()
{
    static RS_Clipboard clipboard;
    return &clipboard;
}

void RS_Clipboard::clear()
{
    graphic.clear();
    graphic.clearLayers();
    graphic.clearVariables();
}

void RS_Clipboard::addEntity(RS_Entity* e)
{
    if (e == nullptr) {
        return;
    }
    graphic.addEntity(e);
    e->reparent(&graphic);
}

void RS_Clipboard::addLayer(RS_Layer* layer)
{
    if (layer != nullptr) {
        graphic.addLayer(layer);
    }
}
