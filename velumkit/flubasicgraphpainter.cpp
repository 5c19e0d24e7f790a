// Rounded panel with a triangular pointer on its left edge, like a speech bubble.
#include "flubasicgraphpainter.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kBubbleRadius = 2;
const QColor kPointerFill(0x46, 0x82, 0xC8);
} // namespace

FluBasicGraphPainter::FluBasicGraphPainter(QWidget* parent) : QWidget(parent) { setContentsMargins(10, 0, 0, 0); }

void FluBasicGraphPainter::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    update();
}

void FluBasicGraphPainter::setTrianglePosition(int position)
{
    m_trianglePosition = position;
    update();
}

void FluBasicGraphPainter::setTriangleSize(int size)
{
    m_triangleSize = size;
    update();
}

void FluBasicGraphPainter::paintEvent(QPaintEvent* event)
{
    {
        const int s = m_triangleSize;
        const int p = m_trianglePosition;
        const int h = height();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(m_backgroundColor);
        painter.setPen(m_borderColor);
        painter.drawRoundedRect(QRect(s, 0, width() - s, h), kBubbleRadius, kBubbleRadius);

        // Its fill is the pointer triangle; the pen also strokes the straight parts along x = s.
        QPainterPath pointer;
        pointer.moveTo(s, 0);
        pointer.lineTo(s, p - s);
        pointer.lineTo(0, p);
        pointer.lineTo(s, p + s);
        pointer.lineTo(s, h);
        painter.setBrush(kPointerFill);
        painter.drawPath(pointer);
    }
    QWidget::paintEvent(event);
}
