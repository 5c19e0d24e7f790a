// Paints the toolpath preview offsets that paths and polylines draw around their screen outline.
#include "lc_toolpathpreview.h"

#include "lc_polygon.h"
#include "rs_color.h"
#include "rs_painter.h"
#include "rs_toolpathconfig.h"

namespace LC_ToolpathPreview {

void drawOffsets(RS_Painter* painter, int type, const LC_Polygon& outline, double distance, bool closed)
{
    std::vector<LC_Polygon> offsets;
    if (type == RS_ToolpathConfig::ContourType) {
        offsets = outline.offset(-distance, closed);
    } else if (type == RS_ToolpathConfig::PocketType) {
        offsets = outline.repeatOffset(distance, closed);
    }
    const RS_Color colour(Red, Green, Blue);
    for (const LC_Polygon& polygon : offsets) {
        painter->drawPolyline(polygon, colour);
    }
}

} // namespace LC_ToolpathPreview
