// What both anchor pickers share: a grid of rings, its rotation, the hit test and the selection it reports.
#pragma once

#include <QMap>
#include <QRect>
#include <QTransform>
#include <QWidget>

#include "fluanchorpoint.h"
#include "velumkit_global.h"

class VELUMKIT_EXPORT FluAnchorPicker : public QWidget {
    Q_OBJECT
public:
    void setup();
    FluAnchorPoint::AnchorPoint selectedAnchor() const;
    // The negated argument of the last setAngle.
    int angle() const;
    // From the widget to the unrotated grid.
    QPoint mapToTransformation(QPoint point) const;

signals:
    void buttonClicked(FluAnchorPoint::AnchorPoint id);

public slots:
    // Rotates the grid by -angle degrees about the widget's centre.
    void setAngle(int angle);
    // Selects any value and reports it, also when it is already selected.
    void setSelectedAnchor(FluAnchorPoint::AnchorPoint id);

protected:
    // A square grid of (lastIndex + 1) rows and columns, int(ratio * 54) pixels square.
    FluAnchorPicker(int lastIndex, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    FluAnchorPoint::AnchorPoint hitTest(const QPointF& position) const;
    void paintMark(QPainter* painter, const QRect& cell, const QColor& colour, float ratio) const;

    int m_lastIndex;
    FluAnchorPoint::AnchorPoint m_selected = FluAnchorPoint::TopLeft;
    FluAnchorPoint::AnchorPoint m_hovered = FluAnchorPoint::None;
    // Set by a press and never cleared.
    bool m_pressed = false;
    int m_angle = 0;
    // One square per anchor, in unrotated widget coordinates.
    QMap<FluAnchorPoint::AnchorPoint, QRect> m_cells;
    QTransform m_transform;
};
