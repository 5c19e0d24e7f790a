// Shared look and kinds of the toolpath previews that paths and polylines draw around themselves.
#ifndef LC_TOOLPATHPREVIEW_H
#define LC_TOOLPATHPREVIEW_H

namespace LC_ToolpathPreview {

// Colour of the preview offsets.
inline constexpr int Red = 38;
inline constexpr int Green = 0;
inline constexpr int Blue = 255;

// Toolpath configuration types.
inline constexpr int Contour = 0;
inline constexpr int Pocket = 1;

} // namespace LC_ToolpathPreview

#endif
