// CSS transforms, as a style sheet or a style attribute gives them, in the syntax of the SVG transform attribute,
// and the point an element's transform turns about.
#pragma once

#include <string>

#include <QPointF>

class LC_SvgCssTransform {
public:
    // The transform in SVG's syntax (empty for none); false where it holds what cannot be placed without a layout
    // (percentages of a box, font sizes, 3D) or is no transform.
    static bool svgTransformOf(const std::string& css, std::string& svg);

    // The box a transform-origin's keywords and percentages refer to, and its lengths start from: the viewport in
    // force (a clip path in the clipped element's box takes that box), in user units, and the font size in force
    // for em and ex.
    struct OriginBox {
        double left = 0.0;
        double top = 0.0;
        double width = 0.0;
        double height = 0.0;
        double fontSize = 0.0;
    };
    // The point a "transform-origin" value names, in user units; false for a value that is none (its
    // depth, a third value, is read and left: a drawing is flat).
    static bool originOf(const std::string& css, const OriginBox& box, QPointF& origin);
};
