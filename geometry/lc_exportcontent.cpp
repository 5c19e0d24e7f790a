// What an export finds to write in a drawing: why a file would hold nothing.
#include "lc_exportcontent.h"

#include "rs_entity.h"
#include "rs_entitycontainer.h"

void LC_ExportContent::count(const RS_Entity& shape, bool wrote)
{
    if (wrote) {
        ++shapes;
        ++written;
    } else if (!shape.isContainer() || !static_cast<const RS_EntityContainer&>(shape).isEmpty()) {
        ++shapes;
    }
}

LC_ExportContent::Nothing LC_ExportContent::nothing() const
{
    if (written > 0) {
        return Nothing::None;
    }
    if (pictures > 0) {
        return Nothing::OnlyPictures;
    }
    return shapes > 0 ? Nothing::NoneTaken : Nothing::EmptyDrawing;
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
    default:
        return {};
    }
}
