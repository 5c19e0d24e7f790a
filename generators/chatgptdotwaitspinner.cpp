// The chat's wait spinner.
#include "chatgptdotwaitspinner.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimerEvent>
#include <cmath>

#include "rs_constants.h"

namespace {
// Paints a ring of dots and moves the brightest one on by a timer. The timer's id doubles as the
// running flag: -1 means stopped, and start, stop and setVisible test it first, so at most one
// timer runs. A tick advances the current dot and asks for a repaint, which works out the alphas
// afresh.
constexpr int kMinDotCount = 3;
constexpr int kMinDotSize = 1;
constexpr int kMinInnerRadius = 5;
constexpr int kMinAlpha = 30;
constexpr int kBackgroundRadius = 24;
} // namespace

ChatGPTDotWaitSpinner::ChatGPTDotWaitSpinner(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

// The id is stored before show(), whose call to setVisible then finds a timer and starts no second
// one.
void ChatGPTDotWaitSpinner::start()
{
    if (timerId == -1)
        timerId = startTimer(kStepMs);
    show();
}

void ChatGPTDotWaitSpinner::stop()
{
    if (timerId != -1) {
        killTimer(timerId);
        timerId = -1;
    }
    hide();
}

void ChatGPTDotWaitSpinner::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    if (visible && timerId == -1) {
        timerId = startTimer(kStepMs);
    } else if (!visible && timerId != -1) {
        killTimer(timerId);
        timerId = -1;
    }
}

void ChatGPTDotWaitSpinner::setColor(const QColor& colour)
{
    dotColour = colour;
    update();
}

// The current dot may lie beyond a smaller count until the next tick's modulo brings it back.
void ChatGPTDotWaitSpinner::setDotCount(int count)
{
    dots = std::max(count, kMinDotCount);
    update();
}

void ChatGPTDotWaitSpinner::setDotSize(int side)
{
    size = std::max(side, kMinDotSize);
    updateSizeHint();
}

void ChatGPTDotWaitSpinner::setInnerRadius(int innerRadius)
{
    radius = std::max(innerRadius, kMinInnerRadius);
    updateSizeHint();
}

void ChatGPTDotWaitSpinner::updateSizeHint()
{
    updateGeometry();
    update();
}

// With the defaults this is 2 * (6 + 20) = 52, while the ring itself spans 2 * 20 + 6 = 46.
QSize ChatGPTDotWaitSpinner::sizeHint() const
{
    const int side = 2 * (size + radius);
    return {side, side};
}

// With 8 dots and dot 0 current, dot 1 gets 255 - 31 = 224 and dot 7 gets 255 - 223 = 32.
int ChatGPTDotWaitSpinner::dotAlpha(int dot, int currentDot, int dotCount)
{
    const int alpha = 255 - (std::abs(dot - currentDot) * 255) / dotCount;
    return alpha <= kMinAlpha ? kMinAlpha : alpha;
}

void ChatGPTDotWaitSpinner::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timerId) {
        QWidget::timerEvent(event);
        return;
    }
    current = (current + 1) % dots;
    update();
}

void ChatGPTDotWaitSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath background;
    background.addRoundedRect(QRectF(rect()), kBackgroundRadius, kBackgroundRadius);
    painter.fillPath(background, palette().brush(QPalette::Window));
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < dots; ++i) {
        QColor colour = dotColour;
        colour.setAlpha(dotAlpha(i, current, dots));
        painter.setBrush(colour);
        // Dot 0 sits to the right of the centre and, as y grows downwards, the others follow
        // clockwise.
        const double angle = i * RS_Const::TwoPi / dots;
        painter.drawEllipse(QRectF(radius * std::cos(angle) + width() / 2.0 - size / 2.0,
                                   radius * std::sin(angle) + height() / 2.0 - size / 2.0, size, size));
    }
}
