// Scroll area whose bars are the library's smooth bars, never shown; optional drag-to-scroll with overshoot.
#include "fluscrollarea.h"

#include <QScroller>
#include <QScrollerProperties>

#include "fluscrollareaprivate.h"
#include "fluscrollbar.h"

namespace {
// Replaces the scroll bars of a standard scroll area and wraps the viewport's QScroller. The
// gesture and overshoot settings live in that scroller's properties, not in this class, so each
// method reads them, changes a few metrics and writes them back. The animation settings are passed
// on to the bar of the given orientation.
constexpr double kAreaOvershootResistance = 0.35;
constexpr double kAreaOvershootTime = 0.5;

QScrollerProperties::ScrollMetric overshootMetric(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? QScrollerProperties::HorizontalOvershootPolicy
                                         : QScrollerProperties::VerticalOvershootPolicy;
}
} // namespace

FluScrollArea::FluScrollArea(QWidget* parent) : QScrollArea(parent), d(std::make_unique<FluScrollAreaPrivate>(this))
{
    setObjectName(QStringLiteral("FluScrollArea"));
    // The object-name selector keeps the transparent background and missing border from spreading
    // to the content widgets.
    setStyleSheet(QStringLiteral("#FluScrollArea{background-color:transparent;border:0px;}"));
    // Never shown, but the area still hands them the wheel, so wheel scrolling is smooth.
    setHorizontalScrollBar(new FluScrollBar(Qt::Horizontal, this));
    setVerticalScrollBar(new FluScrollBar(Qt::Vertical, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

FluScrollArea::~FluScrollArea() = default;

void FluScrollArea::setIsGrabGesture(bool grab, double pressDelay)
{
    if (!grab) {
        // Returns before the properties are touched, so pressDelay has no effect when dragging is
        // turned off.
        QScroller::ungrabGesture(viewport());
        return;
    }
    QScroller::grabGesture(viewport(), QScroller::LeftMouseButtonGesture);
    QScroller* scroller = QScroller::scroller(viewport());
    // This is a copy: changes take effect only with setScrollerProperties() below. Starting from
    // the current values keeps an overshoot policy chosen earlier through setIsOverShoot().
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(QScrollerProperties::MousePressEventDelay, pressDelay);
    properties.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, kAreaOvershootResistance);
    properties.setScrollMetric(QScrollerProperties::OvershootScrollTime, kAreaOvershootTime);
    properties.setScrollMetric(QScrollerProperties::FrameRate, QVariant::fromValue(QScrollerProperties::Fps60));
    scroller->setScrollerProperties(properties);
}

// Works whether or not dragging is on, since QScroller::scroller() creates the viewport's scroller
// on first use.
void FluScrollArea::setIsOverShoot(Qt::Orientation orientation, bool overShoot)
{
    QScroller* scroller = QScroller::scroller(viewport());
    QScrollerProperties properties = scroller->scrollerProperties();
    properties.setScrollMetric(overshootMetric(orientation),
                               QVariant::fromValue(overShoot ? QScrollerProperties::OvershootAlwaysOn
                                                             : QScrollerProperties::OvershootAlwaysOff));
    scroller->setScrollerProperties(properties);
}

// True only for OvershootAlwaysOn; the third policy, OvershootWhenScrollable, reads as false just
// like OvershootAlwaysOff.
bool FluScrollArea::getIsOverShoot(Qt::Orientation orientation) const
{
    const QScrollerProperties properties = QScroller::scroller(viewport())->scrollerProperties();
    return properties.scrollMetric(overshootMetric(orientation)).value<QScrollerProperties::OvershootPolicy>()
        == QScrollerProperties::OvershootAlwaysOn;
}

void FluScrollArea::setIsAnimation(Qt::Orientation orientation, bool animation)
{
    // The cast gives null when someone has installed another kind of bar; the call then does
    // nothing, and getIsAnimation() answers false.
    auto* bar =
        qobject_cast<FluScrollBar*>(orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar());
    if (bar)
        bar->setIsAnimation(animation);
}

bool FluScrollArea::getIsAnimation(Qt::Orientation orientation) const
{
    const auto* bar =
        qobject_cast<const FluScrollBar*>(orientation == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar());
    return bar && bar->getIsAnimation();
}
