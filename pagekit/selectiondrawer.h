// One marker point in the 3D view, at the end position.
#pragma once

#include <QColor>
#include <QVector3D>

#include "shaderdrawable.h"

class SelectionDrawer : public ShaderDrawable {
public:
    SelectionDrawer();

    // Plain stores: the owner calls update().
    void setStartPosition(const QVector3D& position) { startAt = position; }
    QVector3D startPosition() const { return startAt; }
    void setEndPosition(const QVector3D& position) { endAt = position; }
    QVector3D endPosition() const { return endAt; }
    void setColor(const QColor& color) { markerColor = color; }
    QColor color() const { return markerColor; }

protected:
    bool updateData() override;

private:
    QVector3D startAt;
    QVector3D endAt = DrawableVertex::solid();
    QColor markerColor;
};
