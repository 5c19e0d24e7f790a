// A private copy of a drawing and of the machine and stock settings, for job writers on export threads.
#include "lc_drawingsnapshot.h"

#include <string>

#include "lc_sharedpicturescope.h"
#include "rs_block.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

LC_DrawingSnapshot::Stamp LC_DrawingSnapshot::stampOf(const RS_Graphic& drawing)
{
    return Stamp{drawing.changeStamp(), LC_Device::changes(), LC_Stock::changes()};
}

LC_DrawingSnapshot::LC_DrawingSnapshot(RS_Graphic& drawing, Shapes shapes)
    : copy(std::make_unique<RS_Graphic>(nullptr)),
      deviceSettings(LC_Device::snapshot()),
      stockSettings(LC_Stock::snapshot())
{
    for (const RS_Layer* layer : *drawing.getLayerList()) {
        if (layer == nullptr) {
            continue;
        }
        // The list merges a layer into one of the same name it holds ("0") and deletes the one handed in.
        const std::string name = layer->getName();
        copy->getLayerList()->add(layer->clone());
        layerCopies[layer] = copy->getLayerList()->find(name);
    }
    RS_EngraveLayerList* layers = copy->getEngraveLayerList();
    for (RS_EngraveConfig* config : *drawing.getEngraveLayerList()) {
        if (config == nullptr) {
            continue;
        }
        RS_EngraveConfig* c = config->clone();
        engraveCopies[config] = c;
        layers->add(c);
    }
    if (RS_EngraveConfig* active = drawing.getEngraveLayerList()->getActive()) {
        layers->activate(engraveCopyOf(active));
    }
    for (RS_ToolpathConfig* config : *drawing.getToolpathList()) {
        if (config == nullptr) {
            continue;
        }
        RS_ToolpathConfig* c = config->clone();
        // The copy keeps the identity of its source.
        c->id = config->id;
        toolpathCopies[config] = c;
        copy->getToolpathList()->add(c);
    }
    // Inserts find their blocks by name in the drawing they are in: the copy gets copies of the blocks.
    for (RS_Block* block : *drawing.getBlockList()) {
        auto* c = static_cast<RS_Block*>(block->clone());
        repoint(c, copy.get());
        copy->addBlock(c, false);
    }
    copy->RS_Entity::setEngraveConfig(engraveCopyOf(drawing.getEngraveConfig(false)));
    copy->RS_Entity::setToolpathConfig(toolpathCopyOf(drawing.getToolpathConfig(false)));

    // Taken on the GUI thread: pictures share the pixels the drawing holds rather than decode their files again.
    const LC_SharedPictureScope sharedPictures;
    for (RS_Entity* e : drawing) {
        // Hidden entities and the plain containers whose children the drawing lists itself are never written.
        const bool taken = e != nullptr
            && (e->isVisible() || (shapes == Shapes::HiddenToo && !e->isUndone() && e->getFlag(RS2::FlagVisible)));
        if (!taken || e->rtti() == RS2::EntityContainer || e->rtti() == RS2::EntityBlock) {
            continue;
        }
        // Every clone is deep: the copy owns copies of all the children.
        RS_Entity* c = e->clone();
        if (c == nullptr) {
            continue;
        }
        repoint(c, copy.get());
        copy->RS_EntityContainer::addEntity(c);
    }
    copy->calculateBorders();
}

LC_DrawingSnapshot::~LC_DrawingSnapshot()
{
    // The entities go first: they point at the configurations.
    copy.reset();
}

void LC_DrawingSnapshot::repoint(RS_Entity* e, RS_EntityContainer* parent)
{
    e->setParent(parent);
    // Only this entity's own pointers: a container's setters would overwrite its children's.
    e->RS_Entity::setEngraveConfig(engraveCopyOf(e->getEngraveConfig(false)));
    e->RS_Entity::setToolpathConfig(toolpathCopyOf(e->getToolpathConfig(false)));
    // A layer outside the drawing's list is no layer of the copy.
    const auto layer = layerCopies.find(e->getLayer(false));
    e->RS_Entity::setLayer(layer != layerCopies.end() ? layer->second : nullptr);
    if (e->isContainer()) {
        auto* container = static_cast<RS_EntityContainer*>(e);
        for (RS_Entity* child : *container) {
            if (child != nullptr) {
                repoint(child, container);
            }
        }
    }
}

namespace {
// A copy keeps the identity of its source; an engrave configuration's clone already does.
void keepIdentity(RS_EngraveConfig&, const RS_EngraveConfig&) {}
void keepIdentity(RS_ToolpathConfig& copy, const RS_ToolpathConfig& source) { copy.id = source.id; }

// The copy of a configuration: the one made already, or, for one outside the drawing's lists, a copy all the
// same, owned by the snapshot.
template <class Config>
Config* copyOfConfig(Config* config, std::unordered_map<const Config*, Config*>& copies,
                     std::vector<std::unique_ptr<Config>>& strays)
{
    if (config == nullptr) {
        return nullptr;
    }
    auto found = copies.find(config);
    if (found != copies.end()) {
        return found->second;
    }
    strays.emplace_back(config->clone());
    Config* c = strays.back().get();
    keepIdentity(*c, *config);
    copies[config] = c;
    return c;
}
} // namespace

RS_EngraveConfig* LC_DrawingSnapshot::engraveCopyOf(RS_EngraveConfig* config)
{
    return copyOfConfig(config, engraveCopies, strayEngraveConfigs);
}

RS_ToolpathConfig* LC_DrawingSnapshot::toolpathCopyOf(RS_ToolpathConfig* config)
{
    return copyOfConfig(config, toolpathCopies, strayToolpaths);
}
