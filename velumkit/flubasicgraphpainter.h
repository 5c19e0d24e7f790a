// Rounded panel with a triangular pointer on its left edge, like a speech bubble.
#pragma once

#include <QColor>
#include <QWidget>

#include "velumkit_global.h"

class VELUMKIT_EXPORT FluBasicGraphPainter : public QWidget {
    Q_OBJECT
public:
    explicit FluBasicGraphPainter(QWidget* parent = nullptr);

    void setBackgroundColor(const QColor& color);
    // Vertical position of the pointer's tip.
    void setTrianglePosition(int position);
    void setTriangleSize(int size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor{0xFF, 0xFF, 0xFF};
    QColor m_borderColor{0xE8, 0xE8, 0xE8};
    int m_trianglePosition = 15;
    int m_triangleSize = 10;
};
