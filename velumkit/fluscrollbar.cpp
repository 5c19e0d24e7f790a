// Scroll bar that plays wheel steps smoothly, widens under a resting pointer, can grow its range smoothly, and can
// mirror another scroll area's bar as a thin overlay along its edge.
#include "fluscrollbar.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "flulogging.h"
#include "flumenu.h"
#include "fluscrollbarprivate.h"
#include "fluscrollbarstyle.h"

namespace {
// Sends wheel steps through one value animation that is retargeted while it runs; targetValue
// holds where the pending scroll should end, and mouse handling stops the animation and resets
// that target. A second, optional animation moves the maximum after a range change, and a timer
// decides when the style widens or narrows the bar. A bar built from another area's bar copies its
// range and steps, exchanges values with it in both directions, follows its range and is placed
// along the area's edge by an event filter.
constexpr int kWheelAnimationMs = 300;
constexpr int kRangeAnimationMs = 250;
// The bar widens after the pointer rested on it this long, and narrows this long after it left.
constexpr int kExpandDelayMs = 350;
// One wheel notch; with Control or Shift a notch moves ten steps at most.
constexpr double kWheelNotch = 120.0;
constexpr int kModifiedWheelSteps = 10;
// The overlay's thickness, unscaled.
constexpr int kOverlayExtent = 10;
constexpr int kScrollMenuItemHeight = 27;
} // namespace

FluScrollBar::FluScrollBar(QWidget* parent) : QScrollBar(parent), d(std::make_unique<FluScrollBarPrivate>(this))
{
    setSingleStep(1);
    setObjectName(QStringLiteral("FluScrollBar"));
    // QScrollBar declares itself opaque; switching that off lets what lies behind the bar be
    // painted first and show through.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(this, &QScrollBar::rangeChanged, d.get(), &FluScrollBarPrivate::onRangeChanged);

    d->style = new FluScrollBarStyle(style());
    // One style per bar, going with it.
    d->style->setParent(this);
    d->style->setScrollBar(this);
    setStyle(d->style);

    // Animates the value property, so each change goes through setValue() and valueChanged reaches
    // the view or the mirrored bar.
    d->valueAnimation = new QPropertyAnimation(this, "value", this);
    d->valueAnimation->setEasingCurve(QEasingCurve::OutSine);
    d->valueAnimation->setDuration(kWheelAnimationMs);
    // The target may lie outside the range while setValue() clamps the bar, so it is brought back
    // to the real value at the end. stop() does not emit finished, which leaves the target intact
    // when _scroll() restarts the animation.
    connect(d->valueAnimation, &QPropertyAnimation::finished, this, [this] { d->targetValue = value(); });

    d->expandTimer = new QTimer(this);
    // One timer serves both directions: it stops itself to fire once, then looks where the pointer
    // is now to choose between widening and narrowing.
    connect(d->expandTimer, &QTimer::timeout, this, [this] {
        d->expandTimer->stop();
        d->expanded = testAttribute(Qt::WA_UnderMouse);
        d->style->startExpandAnimation(d->expanded);
    });
}

FluScrollBar::FluScrollBar(Qt::Orientation orientation, QWidget* parent) : FluScrollBar(parent)
{
    setOrientation(orientation);
}

FluScrollBar::FluScrollBar(QScrollBar* origin, QAbstractScrollArea* parent)
    : FluScrollBar(static_cast<QWidget*>(parent))
{
    // Without both objects there is nothing to mirror, and the bar stays a plain one with no
    // connections to another.
    if (!origin || !parent) {
        qCCritical(lcVelumkit) << "Invalid origin or parent!";
        return;
    }
    d->area = parent;
    setOrientation(origin->orientation());
    if (origin->orientation() == Qt::Vertical)
        parent->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    else
        parent->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Must be set before the event filter is installed and _initAllConfig() runs, as both paths
    // read originBar.
    d->originBar = origin;
    parent->installEventFilter(this);
    d->_initAllConfig();
    // The two value connections form a circle that ends by itself: setValue() emits valueChanged
    // only when the value really changes.
    connect(origin, &QScrollBar::valueChanged, this,
            [this](int value) { d->_handleScrollBarValueChanged(this, value); });
    connect(this, &QScrollBar::valueChanged, origin,
            [this, origin](int value) { d->_handleScrollBarValueChanged(origin, value); });
    connect(origin, &QScrollBar::rangeChanged, this,
            [this](int minimum, int maximum) { d->_handleScrollBarRangeChanged(minimum, maximum); });
}

FluScrollBar::~FluScrollBar()
{
    // The animation writes the value of this bar; it must not run on into the destruction.
    d->valueAnimation->stop();
}

void FluScrollBar::setIsAnimation(bool animation)
{
    d->isAnimation = animation;
    emit pIsAnimationChanged();
}

bool FluScrollBar::getIsAnimation() const { return d->isAnimation; }

// The limit is a multiple of one wheel event's offset: _scroll() drops the pending distance once
// it exceeds limit times offset.
void FluScrollBar::setSpeedLimit(double limit)
{
    d->speedLimit = limit;
    emit pSpeedLimitChanged();
}

double FluScrollBar::getSpeedLimit() const { return d->speedLimit; }

bool FluScrollBar::event(QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        // Cancels a change still waiting. A pointer that enters and leaves after 200 ms stops the
        // 350 ms timer on leaving, and as the bar is not expanded yet, nothing new starts.
        d->expandTimer->stop();
        if (!d->expanded)
            d->expandTimer->start(kExpandDelayMs);
    } else if (event->type() == QEvent::Leave) {
        d->expandTimer->stop();
        if (d->expanded)
            d->expandTimer->start(kExpandDelayMs);
    }
    return QScrollBar::event(event);
}

bool FluScrollBar::eventFilter(QObject* watched, QEvent* event)
{
    // Places the overlay again when the area changes size, appears or is laid out anew; the event
    // itself still goes on to the area.
    if (watched == d->area
        && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
        d->_handleScrollBarGeometry();
    return QScrollBar::eventFilter(watched, event);
}

void FluScrollBar::mousePressEvent(QMouseEvent* event)
{
    // A running wheel animation would pull the bar away from the pointer, so it stops first. The
    // target is read after the base class has moved the bar, so the next wheel step starts from
    // there; release and move do the same.
    d->valueAnimation->stop();
    QScrollBar::mousePressEvent(event);
    d->targetValue = value();
}

void FluScrollBar::mouseReleaseEvent(QMouseEvent* event)
{
    d->valueAnimation->stop();
    QScrollBar::mouseReleaseEvent(event);
    d->targetValue = value();
}

void FluScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    d->valueAnimation->stop();
    QScrollBar::mouseMoveEvent(event);
    d->targetValue = value();
}

void FluScrollBar::wheelEvent(QWheelEvent* event)
{
    const QPoint angle = event->angleDelta();
    // The vertical angle wins; the horizontal one counts only when there is no vertical part, so
    // either wheel moves a bar of either orientation.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    // While the animation runs the target is kept, so quick notches add up; otherwise it may be
    // stale, since the value can change by other ways.
    if (d->valueAnimation->state() != QAbstractAnimation::Running)
        d->targetValue = value();
    // Nothing to scroll that way: the standard handling lets the event go on to the parent.
    if ((value() == minimum() && delta > 0) || (value() == maximum() && delta < 0)) {
        QScrollBar::wheelEvent(event);
        return;
    }
    d->_scroll(event->modifiers(), delta);
    // Keeps the parent from scrolling on the same wheel event.
    event->accept();
}

void FluScrollBar::contextMenuEvent(QContextMenuEvent* event)
{
    const bool horizontal = orientation() == Qt::Horizontal;
    auto* menu = new FluMenu(this);
    menu->setMenuItemHeight(kScrollMenuItemHeight);
    QAction* here = menu->addFluIconAction(FluIconType::ToolSelect, tr("滚动到此处"));
    menu->addSeparator();
    QAction* start = horizontal ? menu->addFluIconAction(FluIconType::ArrowLeftToLine, tr("左边缘"))
                                : menu->addFluIconAction(FluIconType::ArrowUpToLine, tr("顶端"));
    QAction* end = horizontal ? menu->addFluIconAction(FluIconType::ArrowRightToLine, tr("右边缘"))
                              : menu->addFluIconAction(FluIconType::ArrowDownToLine, tr("底部"));
    menu->addSeparator();
    QAction* pageBack = horizontal ? menu->addFluIconAction(FluIconType::JogLeft, tr("向左翻页"))
                                   : menu->addFluIconAction(FluIconType::JogBack, tr("向上翻页"));
    QAction* pageForward = horizontal ? menu->addFluIconAction(FluIconType::JogRight, tr("向右翻页"))
                                      : menu->addFluIconAction(FluIconType::JogFront, tr("向下翻页"));
    menu->addSeparator();
    QAction* stepBack = horizontal ? menu->addFluIconAction(FluIconType::JogLeft, tr("向左滚动"))
                                   : menu->addFluIconAction(FluIconType::JogBack, tr("向上滚动"));
    QAction* stepForward = horizontal ? menu->addFluIconAction(FluIconType::JogRight, tr("向右滚动"))
                                      : menu->addFluIconAction(FluIconType::JogFront, tr("向下滚动"));

    QPointer<FluScrollBar> self(this);
    QAction* chosen = menu->exec(event->globalPos());
    // Pairs the entries with QAbstractSlider's own actions, so triggerAction() applies the bar's
    // page and single steps and its limits.
    const QList<QPair<QAction*, SliderAction>> jumps = {
        {start, SliderToMinimum},         {end, SliderToMaximum},          {pageBack, SliderPageStepSub},
        {pageForward, SliderPageStepAdd}, {stepBack, SliderSingleStepSub}, {stepForward, SliderSingleStepAdd}};
    const bool scrollHere = chosen && chosen == here;
    // Stays SliderNoAction when the menu is dismissed, because exec() then returns null and no
    // entry matches.
    SliderAction jump = SliderNoAction;
    for (const auto& entry : jumps) {
        if (chosen && chosen == entry.first)
            jump = entry.second;
    }
    delete menu;
    if (!self)
        return;
    if (scrollHere)
        setValue(d->_pixelPosToRangeValue(horizontal ? event->pos().x() : event->pos().y()));
    else if (jump != SliderNoAction)
        triggerAction(jump);
}

void FluScrollBarPrivate::onRangeChanged(int /*minimum*/, int maximum)
{
    FluScrollBar* bar = q_ptr;
    // Animates only a visible bar with something to scroll. When the maximum goes from 100 to 400,
    // the bar is set back to about 100 and climbs to 400 within 250 ms.
    if (bar->isVisible() && maximum != 0 && isAnimation) {
        auto* animation = new QPropertyAnimation(this, "pTargetMaximum");
        animation->setEasingCurve(QEasingCurve::OutSine);
        animation->setDuration(kRangeAnimationMs);
        animation->setStartValue(targetMaximum);
        animation->setEndValue(maximum);
        // The maximum climbs without announcing each step; only the end is reported.
        connect(animation, &QPropertyAnimation::valueChanged, bar, [bar](const QVariant& value) {
            // Blocking also keeps setMaximum() from emitting rangeChanged, which would call
            // onRangeChanged() again for each step. The earlier blocking state is put back, not
            // simply cleared.
            const bool blocked = bar->blockSignals(true);
            bar->setMaximum(value.toInt());
            bar->blockSignals(blocked);
            bar->update();
        });
        connect(animation, &QPropertyAnimation::finished, bar, &FluScrollBar::rangeAnimationFinished);
        // The animation has no parent, so it is told to delete itself when it stops.
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    if (maximum == 0)
        targetValue = -1;
    // The new maximum holds at once here and becomes the start of the next animated change.
    targetMaximum = maximum;
}

// Adds one wheel event to the pending target and restarts the animation toward it. With 3 wheel
// lines and a single step of 20, a notch of 120 gives an offset of 60: from value 200 the target
// is 140, and a second notch during the animation makes it 80. With a speed limit of 4, a pending
// distance above 240 is dropped first.
void FluScrollBarPrivate::_scroll(Qt::KeyboardModifiers modifiers, int delta)
{
    FluScrollBar* bar = q_ptr;
    const double steps = delta / kWheelNotch;
    int offset = 0;
    // With Control or Shift the line count and single step play no part: a delta of 120 gives 10,
    // and 480 gives 40, clamped to 10.
    if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier))
        offset = std::clamp(static_cast<int>(std::trunc(steps * kModifiedWheelSteps)), -kModifiedWheelSteps,
                            kModifiedWheelSteps);
    else
        offset = static_cast<int>(std::trunc(steps * QApplication::wheelScrollLines() * bar->singleStep()));
    // The pending scroll has run too far ahead of the bar: start again from where it is.
    if (std::abs(speedLimit * offset) < std::abs(targetValue - bar->value()))
        targetValue = bar->value();
    // A wheel turned away from the user (positive) scrolls toward the minimum.
    targetValue -= offset;
    valueAnimation->stop();
    // Starts from where the bar stands now, so a retargeted scroll goes on without a jump.
    valueAnimation->setStartValue(bar->value());
    valueAnimation->setEndValue(targetValue);
    valueAnimation->start();
}

// Maps a pixel to the value that puts the slider's leading edge there. With a 200-pixel groove at
// 0 and a 40-pixel slider, end is 199 - 40 + 1 = 160, so position 80 in a range of 0 to 100 gives
// 50. Positions before or beyond the travel give the minimum or maximum.
int FluScrollBarPrivate::_pixelPosToRangeValue(int position) const
{
    FluScrollBar* bar = q_ptr;
    QStyleOptionSlider option;
    bar->initStyleOption(&option);
    const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    const QRect slider = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    int start = 0;
    int end = 0;
    int length = 0;
    if (bar->orientation() == Qt::Horizontal) {
        length = slider.width();
        start = groove.x();
        end = groove.right() - length + 1;
    } else {
        length = slider.height();
        start = groove.y();
        end = groove.bottom() - length + 1;
    }
    // The option's upside-down flag already turns round in right-to-left layouts.
    return QStyle::sliderValueFromPosition(bar->minimum(), bar->maximum(), position - start, end - start,
                                           option.upsideDown);
}

void FluScrollBarPrivate::_initAllConfig()
{
    FluScrollBar* bar = q_ptr;
    bar->setRange(originBar->minimum(), originBar->maximum());
    bar->setSingleStep(originBar->singleStep());
    bar->setPageStep(originBar->pageStep());
    // The overlay shows only while the origin has something to scroll.
    bar->setVisible(originBar->maximum() > 0);
}

void FluScrollBarPrivate::_handleScrollBarRangeChanged(int minimum, int maximum)
{
    // The range is set before the bar is shown, so onRangeChanged() finds a hidden bar invisible
    // and takes the new maximum without animating it.
    q_ptr->setRange(minimum, maximum);
    q_ptr->setVisible(maximum > 0);
}

void FluScrollBarPrivate::_handleScrollBarValueChanged(QScrollBar* bar, int value) { bar->setValue(value); }

void FluScrollBarPrivate::_handleScrollBarGeometry()
{
    FluScrollBar* bar = q_ptr;
    // Keeps the overlay above the area's other children. The steps are read again as well, because
    // a resized view usually changes its page step.
    bar->raise();
    bar->setSingleStep(originBar->singleStep());
    bar->setPageStep(originBar->pageStep());
    // In a 400 by 300 area a vertical overlay starts at x 390 and is 10 wide and 300 high.
    const int w = area->width();
    const int h = area->height();
    if (bar->orientation() == Qt::Vertical)
        bar->setGeometry(w - kOverlayExtent, 0, kOverlayExtent, h);
    else
        bar->setGeometry(0, h - kOverlayExtent, w, kOverlayExtent);
}
