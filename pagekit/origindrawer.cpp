// The work origin's axes.
#include "origindrawer.h"

// Builds the axes from a fixed table of 16 segments, each turned into two vertices of one colour
// in the inherited line list, 32 in all. The geometry depends on no state, so every call gives the
// same result and reports success.
bool OriginDrawer::updateData()
{
    const QVector3D red(1, 0, 0);
    const QVector3D green(0, 1, 0);
    const QVector3D blue(0, 0, 1);
    const QVector3D solid = DrawableVertex::solid();
    // Each shaft stops at 9, inside its arrow head, whose outline runs from 8 to the tip at 10.
    const struct {
        QVector3D from;
        QVector3D to;
        QVector3D color;
    } segments[] = {
        // X axis and its arrow head
        {{0, 0, 0}, {9, 0, 0}, red},
        {{10, 0, 0}, {8, 0.5f, 0}, red},
        {{8, 0.5f, 0}, {8, -0.5f, 0}, red},
        {{8, -0.5f, 0}, {10, 0, 0}, red},
        // Y axis
        {{0, 0, 0}, {0, 9, 0}, green},
        {{0, 10, 0}, {0.5f, 8, 0}, green},
        {{0.5f, 8, 0}, {-0.5f, 8, 0}, green},
        {{-0.5f, 8, 0}, {0, 10, 0}, green},
        // Z axis
        {{0, 0, 0}, {0, 0, 9}, blue},
        {{0, 0, 10}, {0.5f, 0, 8}, blue},
        {{0.5f, 0, 8}, {-0.5f, 0, 8}, blue},
        {{-0.5f, 0, 8}, {0, 0, 10}, blue},
        // the square about the origin
        {{1, 1, 0}, {-1, 1, 0}, red},
        {{-1, 1, 0}, {-1, -1, 0}, red},
        {{-1, -1, 0}, {1, -1, 0}, red},
        {{1, -1, 0}, {1, 1, 0}, red},
    };
    // Emptied first, or a rebuild would append the same segments again.
    lines.clear();
    for (const auto& segment : segments) {
        lines.append({segment.from, segment.color, solid});
        lines.append({segment.to, segment.color, solid});
    }
    return true;
}
