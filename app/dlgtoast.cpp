// A short self-closing popup in the middle of the main window: an icon and a line of text.
#include "dlgtoast.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "dlgalertdialog.h"
#include "dlgtoastprivate.h"
#include "fluscale.h"
#include "flutheme.h"
#include "fluutils.h"

namespace {
// The toast is laid out in plain pixels, not scaled by the display ratio.
constexpr int kToastWidth = 400;
constexpr int kToastHeight = 170;
constexpr int kToastIconSide = 48;
// The text keeps clear of the card's rounded edges; a longer one wraps and the card grows to hold it.
constexpr int kToastTextMargin = 24;
constexpr int kToastTopMargin = 40;
constexpr int kToastBottomMargin = 20;
const char* const kToastSheet = "#Body{background:%1;border:%2px solid %3;border-radius:%4px;}#Body QLabel{color:%5}";

// The room kept between the toast and an alert it moves clear of.
constexpr int kToastAlertGap = 12;

QPixmap toastIcon(int icon) { return msgPicture(msgIconPicture(icon), kToastIconSide); }

// Where the alerts open now stand on the screen.
QList<QRect> openAlertAreas()
{
    QList<QRect> areas;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<DlgAlertDialog*>(window) && window->isVisible())
            areas.append(window->frameGeometry());
    }
    return areas;
}

bool clearOf(const QRect& spot, const QList<QRect>& areas)
{
    return std::none_of(areas.cbegin(), areas.cend(), [&spot](const QRect& area) { return area.intersects(spot); });
}
} // namespace

void DlgToastPrivate::setupUi()
{
    auto* outer = new QHBoxLayout(q_ptr);
    outer->setSpacing(0);
    outer->setContentsMargins(6, 6, 6, 6);
    body = new QWidget(q_ptr);
    body->setObjectName(QStringLiteral("Body"));
    auto* shadow = new QGraphicsDropShadowEffect(body);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 25));
    shadow->setBlurRadius(6);
    body->setGraphicsEffect(shadow);
    outer->addWidget(body);

    auto* column = new QVBoxLayout(body);
    column->setSpacing(20);
    column->setContentsMargins(kToastTextMargin, kToastTopMargin, kToastTextMargin, kToastBottomMargin);
    auto* iconRow = new QHBoxLayout();
    iconRow->setSpacing(0);
    iconRow->setContentsMargins(0, 0, 0, 0);
    iconLabel = new QLabel(body);
    iconLabel->setFixedSize(kToastIconSide, kToastIconSide);
    iconLabel->setPixmap(toastIcon(MsgAgree));
    iconRow->addStretch();
    iconRow->addWidget(iconLabel);
    iconRow->addStretch();
    textLabel = new QLabel(QStringLiteral("Text"), body);
    QFont font = q_ptr->font();
    font.setPixelSize(16);
    textLabel->setFont(font);
    textLabel->setAlignment(Qt::AlignCenter);
    textLabel->setWordWrap(true);
    column->addLayout(iconRow);
    column->addWidget(textLabel);
    column->addStretch();
    q_ptr->resize(kToastWidth, kToastHeight);
}

void DlgToastPrivate::applyStyleSheet()
{
    const bool dark = themeMode == FluThemeType::Dark;
    const float ratio = FluScale::ratio();
    q_ptr->setStyleSheet(QString::fromLatin1(kToastSheet)
                             .arg(FluUtils::colorToARGB(QColor(dark ? "#434343" : "#FFFFFF")))
                             .arg(FluScale::scaled(1, ratio))
                             .arg(FluUtils::colorToARGB(QColor(dark ? "#3f3f3f" : "#D7D7D7")))
                             .arg(FluScale::scaled(12, ratio))
                             .arg(FluUtils::colorToARGB(QColor(dark ? "#FFFFFF" : "#000000"))));
}

DlgToast::DlgToast(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgToastPrivate>(this))
{
    // Above the window without taking the pointer: a popup would swallow the next click anywhere (Start, Pause,
    // Stop) to close itself.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    timer = new QTimer(this);
    d->themeMode = FluTheme::getInstance()->getThemeMode();
    d->setupUi();
    d->applyStyleSheet();
    connect(FluTheme::getInstance(), &FluTheme::themeModeChanged, this, [this](FluThemeType::ThemeMode mode) {
        d->themeMode = mode;
        d->applyStyleSheet();
    });
    connect(timer, &QTimer::timeout, this, &DlgToast::onTimerShow);
}

DlgToast::~DlgToast() = default;

void DlgToast::makeToast(int icon, const QString& text, int length)
{
    d->iconLabel->setPixmap(toastIcon(icon));
    d->textLabel->setText(text);
    // The card's layout keeps what the last text needed until the event loop turns: measured now, it would keep
    // the old height (a two-line card for four lines, cut at both ends) while the toast shows.
    d->body->updateGeometry();
    fitText();
    displayTime = length;
}

void DlgToast::fitText()
{
    // As wide as ever, as tall as the wrapped text needs (never lower than the one-line card).
    const QSize fitted(kToastWidth, std::max(kToastHeight, heightForWidth(kToastWidth)));
    if (size() != fitted)
        resize(fitted);
}

bool DlgToast::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // Whatever changes what the text needs once it is set (its font, a new style, another text while the toast
    // shows) asks for a new layout: the card follows it, so that no line is ever cut.
    if (event->type() == QEvent::LayoutRequest)
        fitText();
    return handled;
}

QString DlgToast::getText() const { return d->textLabel->text(); }

void DlgToast::setHome(const QPoint& topLeft)
{
    home = topLeft;
    move(topLeft);
}

bool DlgToast::placeClear()
{
    if (!home)
        home = pos();
    const QRect spot(*home, size());
    const QList<QRect> alerts = openAlertAreas();
    if (clearOf(spot, alerts)) {
        move(*home);
        return true;
    }
    const QScreen* onScreen = QApplication::screenAt(spot.center());
    if (!onScreen)
        onScreen = screen();
    const QRect area = onScreen ? onScreen->availableGeometry() : QRect();
    for (const QRect& alert : alerts) {
        if (!alert.intersects(spot))
            continue;
        // Above it first, where the eye goes from the window's middle; then below, then beside it.
        const QPoint places[] = {
            {spot.left(), alert.top() - kToastAlertGap - spot.height()},
            {spot.left(), alert.bottom() + 1 + kToastAlertGap},
            {alert.left() - kToastAlertGap - spot.width(), spot.top()},
            {alert.right() + 1 + kToastAlertGap, spot.top()},
        };
        for (const QPoint& place : places) {
            const QRect moved(place, spot.size());
            if ((area.isNull() || area.contains(moved)) && clearOf(moved, alerts)) {
                move(place);
                return true;
            }
        }
    }
    return false;
}

void DlgToast::keepClear()
{
    if (isVisible() && !placeClear())
        hide();
}

void DlgToast::setVisible(bool visible)
{
    // No room clear of the open alerts: the toast stays hidden rather than cover what they ask.
    QDialog::setVisible(visible && placeClear());
}

void DlgToast::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A toast shown again while visible keeps its running end time.
    if (!timer->isActive())
        timer->start(displayTime);
}

void DlgToast::onTimerShow()
{
    if (timer->isActive())
        timer->stop();
    close();
}
