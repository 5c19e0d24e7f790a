// The pivot's row of tabs, laid out left to right, with the accent bar under the current tab.
#include "flupivotview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <cmath>

#include "flupivotstyle.h"
#include "fluscale.h"
#include "fluitemviews.h"

namespace {
constexpr int kMarkAnimationMs = 300;
constexpr int kPivotMarkWidth = 40;
// The bar is 3 units high, its top 4 units above the viewport's last line.
constexpr float kMarkHeight = 3.0F;
constexpr float kMarkLift = 4.0F;
} // namespace

FluPivotView::FluPivotView(QWidget* parent) : QListView(parent)
{
    markWidth = FluScale::scaled(kPivotMarkWidth);
    setMouseTracking(true);
    FluItemViews::installScrollBars(this);
}

int FluPivotView::getMarkX() const { return m_markX; }

void FluPivotView::setMarkX(int markX)
{
    // Storing the value does not repaint; the animation that drives this property asks for that.
    m_markX = markX;
    emit pMarkXChanged();
}

int FluPivotView::getMarkAnimationWidth() const { return m_markAnimationWidth; }

void FluPivotView::setMarkAnimationWidth(int width)
{
    m_markAnimationWidth = width;
    emit pMarkAnimationWidthChanged();
}

void FluPivotView::animate(const char* property, int from, int to, bool repaint)
{
    // The name must be one of the Q_PROPERTY names of this class. Starting an animation on a
    // property stops one still running on it, so quick tab changes do not fight over the bar.
    auto* animation = new QPropertyAnimation(this, property);
    animation->setDuration(kMarkAnimationMs);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    animation->setStartValue(from);
    animation->setEndValue(to);
    // Position and width run together for the same time, so when both are animated one of them
    // requesting repaints is enough.
    if (repaint)
        connect(animation, &QPropertyAnimation::valueChanged, this, [this] { viewport()->update(); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Callers must update the style's currentIndex only after this call, since it still has to name
// the tab marked before.
void FluPivotView::doCurrentIndexChangedAnimation(const QModelIndex& index)
{
    const int current = pivotStyle ? pivotStyle->currentIndex : -1;
    if (index.isValid()) {
        const QRect tab = visualRect(index);
        const int centre = (tab.left() + tab.right()) / 2;
        // For a tab from 100 to 179 and a bar of 40, the centre is 139: x runs from 139 to 119
        // while the width runs from 0 to 40, so the bar spreads evenly to both sides.
        if (current < 0) {
            // Nothing marked yet: the bar grows out of the tab's centre.
            animate("pMarkX", centre, centre - markWidth / 2, true);
            animate("pMarkAnimationWidth", 0, markWidth, false);
        } else {
            // Starting from m_markX, not from the old tab's place, lets a slide that is
            // interrupted continue from where the bar is.
            animate("pMarkX", m_markX, centre - markWidth / 2, true);
        }
    } else {
        // The bar shrinks into the centre of the tab it marked.
        const QRect tab = visualRect(model() ? model()->index(current, 0) : QModelIndex());
        const int centre = (tab.left() + tab.right()) / 2;
        animate("pMarkX", m_markX, centre, true);
        animate("pMarkAnimationWidth", m_markAnimationWidth, 0, false);
    }
    // This is the index the pivot reports as current; an invalid one clears it.
    setCurrentIndex(index);
}

void FluPivotView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click arrives as this event, not as a press, so the pressed
    // colour is set here and cleared again on release.
    if (pivotStyle) {
        pivotStyle->pressedIndex = indexAt(event->position().toPoint());
        viewport()->update();
    }
    QListView::mouseDoubleClickEvent(event);
}

void FluPivotView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pivotStyle && event->button() == Qt::LeftButton) {
        pivotStyle->pressedIndex = QModelIndex();
        viewport()->update();
    }
    QListView::mouseReleaseEvent(event);
}

void FluPivotView::paintEvent(QPaintEvent* event)
{
    {
        const float r = FluScale::ratio();
        // The enclosing block ends this painter before the base class opens its own, as a widget
        // can have only one active painter at a time.
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(pivotStyle ? pivotStyle->getMarkColor() : QColor(0x34, 0xAE, 0xFF));
        const int top = static_cast<int>(std::trunc(static_cast<float>(viewport()->height() - 1) - kMarkLift * r));
        const int height = static_cast<int>(std::trunc(kMarkHeight * r));
        // The radius exceeds half the height, and Qt limits it to that half, which gives fully
        // round ends.
        const qreal radius = kMarkHeight * r;
        painter.drawRoundedRect(QRectF(m_markX, top, m_markAnimationWidth, height), radius, radius);
    }
    // The tabs are drawn over the bar.
    QListView::paintEvent(event);
}
