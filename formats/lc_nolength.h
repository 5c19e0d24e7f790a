// The one rule of a shape of no length, which every reader leaves out and tells.
#pragma once

class RS_Entity;

class LC_NoLength {
public:
    // A shape all of whose points lie nearer than this to its first one (millimetres) carries nothing a machine
    // could follow: it has no length. A circle or arc of a smaller radius has none either.
    static constexpr double Reach = 1e-6;
    // Why an SVG element is left out, in the notes' words.
    static constexpr const char* Reason = "it has no length";

    // Whether a shape of the drawing (a line, an arc, a circle, an ellipse, a polyline, a path or one of its
    // pieces) has no length; a shape of another kind (a text, a picture, an insert) always has.
    static bool of(const RS_Entity& shape);
    // Whether a circle or arc of this radius has no length.
    static bool ofRadius(double radius);
};
