// Layer activation tool.
#include "rs_actionlayeractivate.h"

#include <string>

#include "lc_engravepairs.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_modification.h"
#include "rs_pen.h"

namespace {
// The engrave layer of a group's content: its last child that is not itself a group, looked for depth-first.
RS_EngraveConfig* activateGroupConfig(const RS_EntityContainer& group)
{
    // Stepping back before reading keeps end() from being dereferenced, and an empty group skips
    // the loop and gives null.
    for (auto it = group.end(); it != group.begin();) {
        RS_Entity* child = *--it;
        if (child == nullptr) {
            continue;
        }
        if (child->rtti() == RS2::EntityGroup) {
            // A nested group without a layer does not end the search: for a line followed by an
            // empty group, the line's layer is returned.
            if (RS_EngraveConfig* found = activateGroupConfig(*static_cast<RS_EntityContainer*>(child))) {
                return found;
            }
            continue;
        }
        // The first child met that is not a group decides, even if its layer is null; children
        // before it are not tried.
        return child->getEngraveConfig(true);
    }
    return nullptr;
}

// Whether e is a picture or a group holding one, at any depth.
bool activateHoldsImage(const RS_Entity& e)
{
    if (e.rtti() == RS2::EntityImage) {
        return true;
    }
    if (e.rtti() != RS2::EntityGroup) {
        return false;
    }
    for (const RS_Entity* child : static_cast<const RS_EntityContainer&>(e)) {
        if (child != nullptr && activateHoldsImage(*child)) {
            return true;
        }
    }
    return false;
}
} // namespace

RS_ActionLayerActivate::RS_ActionLayerActivate(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Activate Layer", c, view)
{
    actionType = RS2::ActionLayerActivate;
}

RS_Layer* RS_ActionLayerActivate::cadLayerOf(int id)
{
    RS_LayerList* layers = graphic->getLayerList();
    if (RS_Layer* found = layers->find(static_cast<unsigned>(id))) {
        return found;
    }
    // The name is the pair's number, shared by both ids of the pair: 6 and 7 each give "3".
    auto* layer = new RS_Layer(std::to_string(id >> 1));
    layer->setId(static_cast<unsigned short>(id));
    const std::uint32_t argb = RS_EngraveLayerList::getLayerColor(id);
    RS_Pen pen = layer->getPen();
    // The colour is packed with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the top
    // byte is dropped. 0xFF3366CC gives 51, 102, 204.
    pen.setColor(RS_Color((argb >> 16) & 0xff, (argb >> 8) & 0xff, argb & 0xff));
    // pen is a local copy, so the new colour reaches the layer only through this call.
    layer->setPen(pen);
    layers->add(layer);
    return layer;
}

RS_EngraveConfig* RS_ActionLayerActivate::engraveLayerOf(int id)
{
    RS_EngraveLayerList* list = graphic->getEngraveLayerList();
    if (RS_EngraveConfig* found = list->getLayerParam(id)) {
        return found;
    }
    auto* config = new RS_EngraveConfig(id);
    // Read before the add, so the new layer goes last: with three layers present it gets order 3.
    config->order = list->count();
    config->name = LC_EngravePairs::configName(id);
    list->add(config);
    return config;
}

void RS_ActionLayerActivate::inheritMode(RS_EngraveConfig& config)
{
    // Walks the selection in order and stops at the first usable layer. When there is none, or
    // only image layers, config keeps the mode it had.
    for (RS_Entity* e : selectedEntities()) {
        RS_EngraveConfig* own = e->rtti() == RS2::EntityGroup
            ? activateGroupConfig(*static_cast<RS_EntityContainer*>(e))
            : e->getEngraveConfig(true);
        if (own != nullptr && own->mode != RS2::EngraveImage) {
            config.mode = own->mode;
            return;
        }
    }
}

void RS_ActionLayerActivate::trigger()
{
    // The layer lists belong to the drawing, so without one there is nothing to activate and the
    // tool just ends.
    if (graphic == nullptr) {
        finish(false);
        return;
    }
    // Drops everything above bit 15: 0x10006 gives layer 6.
    const int id = static_cast<int>(targetId & 0xffffu);
    // Both halves are found or created before either is activated, so the CAD layer and the
    // engrave layer share one id.
    RS_Layer* layer = cadLayerOf(id);
    RS_EngraveConfig* config = engraveLayerOf(id);
    RS_EngraveLayerList* list = graphic->getEngraveLayerList();
    graphic->getLayerList()->activate(layer, false);
    list->activate(config);

    deletePreview();
    // Collects the current selection afresh, since the steps below all work on this container. If
    // it is empty, the tool only activates the layer.
    updateSelectedEntities();
    RS_EntityContainer& selected = selectedEntities();
    if (!selected.isEmpty()) {
        // Has to come before the move: afterwards the entities would report the target layer, and
        // the mode they came with could no longer be read.
        inheritMode(*config);
        bool pictures = false;
        for (const RS_Entity* e : selected) {
            pictures = pictures || activateHoldsImage(*e);
        }
        // The move leaves entities alone when their target layer is missing, so the pair's image
        // layer must exist first. It is made only if a picture is selected.
        if (pictures) {
            LC_EngravePairs::imageLayerOf(list, id);
        }
        // Pictures go on the pair's image layer, everything else on the activated one: one undo step.
        RS_ChangeEngraveLayerData data;
        data.targetLayer = id;
        RS_Modification(container, &graphicView, true).changeEngraveLayer(data);
        // The list follows the entities that took the selection's place.
        deletePreview();
        updateSelectedEntities();
        drawPreview();
        graphicView.redraw(RS2::RedrawDrawing);
    }
    // Creating the image layer of the pair must not take the activation away.
    list->activate(config);
    finish(false);
}
