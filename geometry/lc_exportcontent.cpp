// What an export finds to write in a drawing: why a file would hold nothing.
#include "lc_exportcontent.h"

#include "rs_entity.h"
#include "rs.h"
#include "rs_entitycontainer.h"

void LC_ExportContent::count(const RS_Entity& shape, bool wrote)
{
    if (wrote) {
        ++shapes;
        ++written;
    } else if (isShape(shape)) {
        ++shapes;
    }
}

bool LC_ExportContent::isShape(const RS_Entity& entity)
{
    return !entity.isContainer() || !static_cast<const RS_EntityContainer&>(entity).isEmpty();
}

std::size_t LC_ExportContent::shapesOnLayersOff(const RS_EntityContainer& drawing)
{
    std::size_t found = 0;
    for (const RS_Entity* e : drawing) {
        // Deleted and undone shapes are no part of the drawing; a shape hidden otherwise is not the layer's doing.
        if (e != nullptr && e->getFlag(RS2::FlagVisible) && !e->isUndone() && e->isOnHiddenLayer() && isShape(*e)) {
            ++found;
        }
    }
    return found;
}

LC_ExportContent::Nothing LC_ExportContent::nothing() const
{
    if (written > 0) {
        return Nothing::None;
    }
    // What the user can change on the canvas comes first: a layer's eye.
    if (onHiddenLayers > 0) {
        return Nothing::HiddenLayers;
    }
    if (pictures > 0) {
        return Nothing::OnlyPictures;
    }
    if (toolpathsOff > 0) {
        return Nothing::ToolpathsOff;
    }
    if (withoutToolpath > 0) {
        return Nothing::NoToolpaths;
    }
    if (shapes > 0) {
        return Nothing::NoneTaken;
    }
    return onLayersOff > 0 ? Nothing::LayersOff : Nothing::EmptyDrawing;
}

std::string LC_ExportContent::nothingReason() const
{
    switch (nothing()) {
    case Nothing::EmptyDrawing:
        return "There is nothing to export: the drawing is empty.";
    case Nothing::OnlyPictures:
        return "There is nothing to export: the file cannot hold pictures, and the drawing holds nothing else.";
    case Nothing::NoneTaken:
        return "There is nothing to export: this kind of file holds none of the drawing's shapes.";
    case Nothing::HiddenLayers:
        return "There is nothing to export: the layers that hold the drawing's shapes are hidden.";
    case Nothing::NoToolpaths:
        return "There is nothing to export: none of the drawing's shapes has a toolpath.";
    case Nothing::ToolpathsOff:
        return "There is nothing to export: the toolpaths of the drawing's shapes are disabled.";
    case Nothing::LayersOff:
        return "There is nothing to export: the drawing's shapes are on layers switched off in the file they came "
               "from.";
    default:
        return {};
    }
}
