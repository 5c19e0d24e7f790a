// A rectangle of drawing units given by its corner and size: the machine's work area on the canvas.
#pragma once

struct RS_RectF {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    // A page needs a positive width and height; anything else means no page.
    bool hasArea() const { return width > 0.0 && height > 0.0; }
};
