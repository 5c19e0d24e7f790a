// Width and height in drawing units, handed to operations that fit something into a box.
#pragma once

struct LC_SizeF {
    LC_SizeF() = default;
    LC_SizeF(double w, double h) : width(w), height(h) {}

    double width = 0.0;
    double height = 0.0;
};
