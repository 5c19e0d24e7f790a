// CSS transforms, as a style sheet or a style attribute gives them, in the syntax of the SVG transform attribute.
#pragma once

#include <string>

class LC_SvgCssTransform {
public:
    // The transform in SVG's syntax (empty for none); false where it holds what cannot be placed without a layout
    // (percentages of a box, font sizes, 3D) or is no transform.
    static bool svgTransformOf(const std::string& css, std::string& svg);
};
