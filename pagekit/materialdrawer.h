// A grey-scale picture as a relief of flat grey triangles: 10 pixels to the unit, red 255 is 10 units high.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include "shaderdrawable.h"

class MaterialDrawer : public ShaderDrawable {
public:
    MaterialDrawer() = default;

    // Loads the picture (format from the file) without marking the geometry stale; an unreadable file leaves
    // no picture.
    void setImage(const QString& path);
    // Stored only: the relief is a fixed grey.
    void setColor(const QColor& color) { storedColor = color; }
    QColor color() const { return storedColor; }

    QVector3D getSize() const override { return QVector3D(100, 100, 0); }
    QVector3D getMinimumExtremes() const override { return QVector3D(0, 0, 0); }
    QVector3D getMaximumExtremes() const override { return QVector3D(100, 100, 0); }

protected:
    // No picture: nothing new (false).
    bool updateData() override;

private:
    // As the file has it; every build draws it turned over top to bottom.
    QImage picture;
    QColor storedColor;
};
