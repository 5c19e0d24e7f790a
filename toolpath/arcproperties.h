// The arc part of a parsed G-code point: direction, radius and centre.
#pragma once

#include <QVector3D>

#include <optional>

struct ArcProperties {
    bool clockwise = false;
    // Negative when the program gave a negative R (the longer of the two arcs).
    double radius = 0.0;
    std::optional<QVector3D> centre;
};
