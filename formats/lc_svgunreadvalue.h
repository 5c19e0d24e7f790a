// Values CSS allows that the SVG import does not take: told as not read, not as not valid.
#pragma once

#include <string>

class LC_SvgUnreadValue {
public:
    // A length in a unit that needs what a drawing has not (the root element's font for rem, a font's glyphs for
    // ch, a window for vw, vh, vmin and vmax), or in quarter-millimetres (Q), which SVG's own lengths do not name.
    static bool isLength(const std::string& value);
    // The value with each such length read as 0, to tell whether the rest of it is valid.
    static std::string withLengthsAsZero(const std::string& value);
    // A clip-path of a CSS basic shape (circle(), ellipse(), inset(), polygon(), path(), rect(), xywh()), of a
    // reference box, or of both.
    static bool isClipShape(const std::string& value);
    // A transform in CSS's own words (its functions with units, or of 3D), which the transform attribute's syntax
    // does not take: anything else there is no transform at all.
    static bool isTransform(const std::string& value);
};
