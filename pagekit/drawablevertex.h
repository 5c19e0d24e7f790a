// One vertex of the G-code 3D view's drawables, as the view's shaders read it from the buffer: 36 bytes.
#pragma once

#include <QVector3D>

struct DrawableVertex {
    // A component above 65535 means "none"; this is the value written for it.
    static constexpr float None = 65536.0f;
    static constexpr float NoneLimit = 65535.0f;
    static bool isNone(float component) { return component > NoneLimit; }

    // The start triple of a solid line or a point of the default size.
    static QVector3D solid() { return QVector3D(None, None, None); }
    // The start triple of a point sprite of this many pixels.
    static QVector3D pointSprite(float pixels) { return QVector3D(None, None, pixels); }
    // The start triple of a solid triangle vertex at texture coordinate (u, v).
    static QVector3D textured(float u, float v) { return QVector3D(None, u, v); }

    // Model units (the program's millimetres).
    QVector3D position;
    // Red, green, blue in 0..1.
    QVector3D color;
    // Both start x and y real: the segment's start point, and the line is dashed; see the helpers above for the
    // other meanings.
    QVector3D start;
};

static_assert(sizeof(DrawableVertex) == 36, "the shaders read nine packed floats per vertex");
