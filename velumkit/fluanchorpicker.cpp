// What both anchor pickers share: a grid of rings, its rotation, the hit test and the selection it reports.
#include "fluanchorpicker.h"

#include <QMouseEvent>
#include <QPainter>

#include "fluscale.h"

namespace {
// Draws a square grid of rings and lets the user pick one as an anchor. setup() lays out upright
// squares in m_cells; setAngle() only changes m_transform, which painting applies and hit testing
// inverts, so the cells themselves never rotate. Mouse moves set the hovered anchor, and a release
// after a press sets the selected one and emits buttonClicked. Changes of angle, hover or
// selection call update(), and paintEvent draws from that state.
constexpr int kAnchorWidgetSide = 54;
constexpr int kAnchorCell = 12;
constexpr int kAnchorGap = 8;
constexpr float kAnchorDot = 5.0F;
const QColor kAnchorRing(0xA2, 0xA2, 0xA2);
const QColor kAnchorRingDisabled(0xD7, 0xD7, 0xD7);
const QColor kAnchorMark(0x34, 0xAE, 0xFF);
const QColor kAnchorMarkDisabled(0x66, 0x66, 0x66);
} // namespace

FluAnchorPicker::FluAnchorPicker(int lastIndex, QWidget* parent) : QWidget(parent), m_lastIndex(lastIndex)
{
    FluScale::setFixedSize(this, kAnchorWidgetSide, kAnchorWidgetSide);
    // Without tracking, moves arrive only while a button is held, and hovering would mark nothing.
    setMouseTracking(true);
    setup();
}

// Rebuilds the cells from the current ratio. At ratio 1 the margin is 1, a cell 12 and the step
// 20, so three columns start at 1, 21 and 41 and end at 53 of 54 pixels.
void FluAnchorPicker::setup()
{
    const float r = FluScale::ratio();
    const int margin = FluScale::scaled(1, r);
    const int side = FluScale::scaled(kAnchorCell, r);
    const int step = side + FluScale::scaled(kAnchorGap, r);
    m_cells.clear();
    for (int row = 0; row <= m_lastIndex; ++row) {
        for (int column = 0; column <= m_lastIndex; ++column) {
            // The row factor is three whatever the grid size, to match the enum: row 1, column 2
            // gives 6, Right. A 2 by 2 grid yields 1, 2, 4 and 5; a lastIndex above 2 would make
            // keys collide.
            const auto anchor = static_cast<FluAnchorPoint::AnchorPoint>(3 * row + column + 1);
            m_cells.insert(anchor, QRect(margin + column * step, margin + row * step, side, side));
        }
    }
}

FluAnchorPoint::AnchorPoint FluAnchorPicker::selectedAnchor() const { return m_selected; }

int FluAnchorPicker::angle() const { return m_angle; }

QPoint FluAnchorPicker::mapToTransformation(QPoint point) const { return m_transform.inverted().map(point); }

void FluAnchorPicker::setAngle(int angle)
{
    // Qt turns clockwise for positive angles, so a positive argument turns the grid
    // counter-clockwise.
    m_angle = -angle;
    const int margin = FluScale::scaled(1);
    const int cx = margin + (width() - 1) / 2;
    const int cy = margin + (height() - 1) / 2;
    // Points pass through these steps from last to first: centre to the origin, rotate, then back.
    // At 54 pixels the centre is 1 + 53 / 2 = 27, the middle of the three-column grid.
    m_transform = QTransform().translate(cx, cy).rotate(m_angle).translate(-cx, -cy);
    update();
}

void FluAnchorPicker::setSelectedAnchor(FluAnchorPoint::AnchorPoint id)
{
    // Stored before the signal, so a directly connected slot already reads the new anchor.
    m_selected = id;
    emit buttonClicked(id);
    update();
}

FluAnchorPoint::AnchorPoint FluAnchorPicker::hitTest(const QPointF& position) const
{
    const QPoint unrotated = mapToTransformation(position.toPoint());
    // Stays None in the gaps between cells. The whole square counts, including the corners outside
    // the drawn ring.
    FluAnchorPoint::AnchorPoint hit = FluAnchorPoint::None;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (it.value().contains(unrotated))
            hit = it.key();
    }
    return hit;
}

void FluAnchorPicker::paintEvent(QPaintEvent* /*event*/)
{
    const float r = FluScale::ratio();
    const bool enabled = isEnabled();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(m_transform);
    painter.setPen(QPen(enabled ? kAnchorRing : kAnchorRingDisabled, FluScale::scaled(2, r), Qt::SolidLine,
                        Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    for (const QRect& cell : std::as_const(m_cells))
        painter.drawRoundedRect(cell, cell.width() / 2, cell.height() / 2);

    // The selected mark goes over the hovered one.
    const QColor mark = enabled ? kAnchorMark : kAnchorMarkDisabled;
    if (m_hovered != FluAnchorPoint::None && m_cells.contains(m_hovered))
        paintMark(&painter, m_cells.value(m_hovered), mark, r);
    // The selection can be set to a value without a cell, None included; then no ring is marked.
    if (m_cells.contains(m_selected))
        paintMark(&painter, m_cells.value(m_selected), mark, r);
}

void FluAnchorPicker::paintMark(QPainter* painter, const QRect& cell, const QColor& colour, float ratio) const
{
    // Copies the ring pen and changes only its colour, so the mark covers the grey ring at the
    // same width.
    QPen pen = painter->pen();
    pen.setColor(colour);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(cell), cell.width() / 2.0, cell.height() / 2.0);
    painter->setBrush(colour);
    const qreal radius = ratio * kAnchorDot / 2.0;
    painter->drawEllipse(QPointF(cell.x() + cell.width() / 2.0, cell.y() + cell.height() / 2.0), radius, radius);
}

void FluAnchorPicker::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_pressed = true;
}

void FluAnchorPicker::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    m_hovered = hitTest(event->position());
    update();
}

void FluAnchorPicker::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A release reports the selection once any press was seen, also when it hit no cell.
    if (m_pressed) {
        const FluAnchorPoint::AnchorPoint hit = hitTest(event->position());
        if (hit != FluAnchorPoint::None)
            m_selected = hit;
        emit buttonClicked(m_selected);
    }
    update();
}

void FluAnchorPicker::leaveEvent(QEvent* event)
{
    event->accept();
    // Otherwise the last hovered ring would stay marked after the pointer has left.
    m_hovered = FluAnchorPoint::None;
    update();
}
