// Shared look of the toolpath previews that paths and polylines draw around themselves.
#ifndef LC_TOOLPATHPREVIEW_H
#define LC_TOOLPATHPREVIEW_H

class LC_Polygon;
class RS_Painter;

namespace LC_ToolpathPreview {

// Colour of the preview offsets.
inline constexpr int Red = 38;
inline constexpr int Green = 0;
inline constexpr int Blue = 255;
// How far the preview offsets lie from the outline, in screen units.
inline constexpr double Distance = 10.0;

// Paints the offsets of a screen outline that a preview of the given type (RS_ToolpathConfig::type) shows: one inward contour, or the
// repeated pocket rings; other types paint nothing.
void drawOffsets(RS_Painter* painter, int type, const LC_Polygon& outline, double distance, bool closed);

} // namespace LC_ToolpathPreview

#endif
