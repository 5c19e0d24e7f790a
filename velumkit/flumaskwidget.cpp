// Overlay that dims what lies under it with black at an animated alpha, behind modal content.
#include "flumaskwidget.h"

#include <QPainter>
#include <QPropertyAnimation>

namespace {
// Drives a translucent black fill from one property, pMaskAlpha. doMaskAnimation() animates that
// property, its steps store a value through setMaskAlpha() and schedule a repaint, and
// paintEvent() fills the widget with it.
constexpr int kMaskFadeMs = 250;
}

FluMaskWidget::FluMaskWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FluMaskWidget"));
    setStyleSheet(QStringLiteral("#FluMaskWidget{background-color:transparent;}"));
}

int FluMaskWidget::getMaskAlpha() const { return m_maskAlpha; }

void FluMaskWidget::setMaskAlpha(int alpha)
{
    if (alpha == m_maskAlpha)
        return;
    m_maskAlpha = alpha;
    emit pMaskAlphaChanged();
}

void FluMaskWidget::doMaskAnimation(int alpha)
{
    auto* animation = new QPropertyAnimation(this, "pMaskAlpha", this);
    animation->setDuration(kMaskFadeMs);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    // Starts from the present alpha, so there is no jump: from 90 to 0 the mask is at 45 halfway,
    // after 125 ms.
    animation->setStartValue(m_maskAlpha);
    animation->setEndValue(alpha);
    // setMaskAlpha() itself asks for no repaint, so the animation does.
    connect(animation, &QPropertyAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(animation, &QPropertyAnimation::finished, this, [this, alpha] {
        // At alpha 0 the widget would be invisible yet still take the mouse input meant for what
        // lies under it.
        if (alpha == 0)
            hide();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void FluMaskWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // An alpha outside 0..255 makes no valid colour and so no visible fill.
    if (m_maskAlpha >= 0 && m_maskAlpha <= 255)
        painter.setBrush(QColor(0, 0, 0, m_maskAlpha));
    painter.drawRect(rect());
}
