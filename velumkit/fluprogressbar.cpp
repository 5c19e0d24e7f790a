// Rounded progress bar with a blue filled part and light diagonal stripes moving across it while shown.
#include "fluprogressbar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "fluprogressbarprivate.h"

namespace {
constexpr int kStripeIntervalMs = 30;
const QColor kProgressTrack(0xE8, 0xE8, 0xE8);
const QColor kProgressFill(0x34, 0xAE, 0xFF);
const QColor kProgressStripe(103, 189, 246);
// Below this filled width the stripes would not show.
constexpr int kStripeMinimumFill = 5;
// Stripes are laid out in units of a tenth of the bar's height: 4 wide at each edge, leaning 2, every 10.
constexpr float kStripeWidth = 4.0F;
constexpr float kStripeLean = 2.0F;
constexpr float kStripePeriod = 10.0F;

// The filled width in pixels. Past the bar's end a filled part looks the same however long it is, so the width
// stops a bar's height beyond it; below the minimum and for an empty range nothing is filled.
int filledWidth(float value, float minimum, float maximum, int width, int height)
{
    const float share = (value - minimum) / (maximum - minimum) * static_cast<float>(width);
    if (!std::isfinite(share))
        return 0;
    return static_cast<int>(std::clamp(share, 0.0F, static_cast<float>(width + height)));
}

QPainterPath stripes(int phase, float unit, int fill, int height)
{
    QPainterPath path;
    const float h = static_cast<float>(height);
    auto addStripe = [&path](QPointF a, QPointF b, QPointF c, QPointF d) {
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.lineTo(d);
        path.closeSubpath();
    };
    for (int u = phase; u < fill; u = static_cast<int>(static_cast<float>(u) + kStripePeriod * unit))
        addStripe(QPointF(u, h), QPointF(u + kStripeWidth * unit, h),
                  QPointF(u + (kStripeWidth + kStripeLean) * unit, 0), QPointF(u + kStripeLean * unit, 0));
    if (phase >= 1) {
        int u = phase;
        do {
            addStripe(QPointF(u - (kStripeWidth + kStripeLean) * unit, h), QPointF(u - kStripePeriod * unit, h),
                      QPointF(u - (kStripePeriod - kStripeLean) * unit, 0), QPointF(u - kStripeWidth * unit, 0));
            u = static_cast<int>(static_cast<float>(u) - kStripePeriod * unit);
        } while (u > 0);
    }
    return path;
}
} // namespace

FluProgressBar::FluProgressBar(QWidget* parent) : QWidget(parent), d(std::make_unique<FluProgressBarPrivate>(this))
{
    d->timer.setInterval(kStripeIntervalMs);
    connect(&d->timer, &QTimer::timeout, this, [this] {
        // A width of 0 leaves the phase counting up; the stripes are not painted then anyway.
        d->stripePhase = width() > 0 ? (d->stripePhase + 1) % width() : d->stripePhase + 1;
        if (stripesShown())
            update();
    });
}

FluProgressBar::~FluProgressBar() { d->timer.stop(); }

void FluProgressBar::setMaximum(float maximum) { setRange(d->minimum, maximum, d->value); }

void FluProgressBar::setMinimum(float minimum) { setRange(minimum, d->maximum, d->value); }

void FluProgressBar::setValue(float value) { setRange(d->minimum, d->maximum, value); }

void FluProgressBar::setRange(float minimum, float maximum, float value)
{
    // A job reports its progress many times a second; the bar repaints only when its filled part changes, and
    // while its stripes move the next stripe frame shows the change.
    const int before = filledWidth(d->value, d->minimum, d->maximum, width(), height());
    d->minimum = minimum;
    d->maximum = maximum;
    d->value = value;
    if (filledWidth(value, minimum, maximum, width(), height()) != before && !stripesShown())
        update();
}

bool FluProgressBar::stripesShown() const
{
    return d->timer.isActive() && filledWidth(d->value, d->minimum, d->maximum, width(), height()) >= kStripeMinimumFill
        && kStripePeriod * d->stripeUnit >= 1.0F;
}

float FluProgressBar::maximum() const { return d->maximum; }

float FluProgressBar::minimum() const { return d->minimum; }

float FluProgressBar::value() const { return d->value; }

void FluProgressBar::setAnimation(bool animation)
{
    if (animation && !d->timer.isActive())
        d->timer.start();
    else if (!animation && d->timer.isActive())
        d->timer.stop();
}

bool FluProgressBar::animation() const { return d->timer.isActive(); }

void FluProgressBar::paintEvent(QPaintEvent* /*event*/)
{
    const int w = width();
    const int h = height();
    const int radius = h / 2;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kProgressTrack);
    painter.drawRoundedRect(QRect(0, 0, w, h), radius, radius);

    const int fill = filledWidth(d->value, d->minimum, d->maximum, w, h);
    if (fill != 0) {
        painter.setBrush(kProgressFill);
        painter.drawRoundedRect(QRect(0, 0, fill, h), radius, radius);
    }
    // Each stripe step must advance by a whole pixel: a bar shown while flat has no stripes.
    if (fill < kStripeMinimumFill || kStripePeriod * d->stripeUnit < 1.0F)
        return;
    QPainterPath outline;
    outline.moveTo(radius, 0);
    outline.lineTo(fill - radius, 0);
    outline.quadTo(fill, 0, fill, radius);
    outline.quadTo(fill, h, fill - radius, h);
    outline.lineTo(radius, h);
    outline.quadTo(0, h, 0, radius);
    outline.quadTo(0, 0, radius, 0);
    outline.closeSubpath();
    painter.setClipPath(outline);
    painter.fillPath(stripes(d->stripePhase, d->stripeUnit, fill, h), kProgressStripe);
}

void FluProgressBar::showEvent(QShowEvent* event)
{
    d->stripeUnit = static_cast<float>(height()) / 10.0F;
    d->timer.start();
    QWidget::showEvent(event);
}

void FluProgressBar::hideEvent(QHideEvent* event)
{
    d->timer.stop();
    QWidget::hideEvent(event);
}
