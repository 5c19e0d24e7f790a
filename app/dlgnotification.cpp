// A small bar laid over the top of the main window that disappears after three seconds; several stack.
#include "dlgnotification.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QTimer>

#include "dialogbody.h"
#include "dlgnotificationprivate.h"
#include "fluscale.h"
#include "fluhboxlayout.h"
#include "msgtype.h"

namespace {
// Builds the bar, sizes it to its text and moves it, at once or in a slide. The constructor makes
// the labels with placeholder content and connects the timer; build() must follow, since it fills
// the labels, fixes the size and starts the timer whose timeout accepts the dialog. Nothing here
// shows the bar or chooses its position.
constexpr int kLifeMs = 3000;
constexpr int kSlideMs = 300;
constexpr int kNotificationIconSide = 24;
constexpr int kFontSize = 13;
// Both side margins (24 + 24), the icon (24) and the spacing (6).
constexpr int kWidthBeyondText = 78;
// Top and bottom margins (20 + 20) and the icon (24).
constexpr int kNotificationHeight = 64;
// What the parent's width loses before the text wraps.
constexpr int kWrapAllowance = 80 + 24;


QPixmap notificationIcon(int icon) { return msgPicture(msgIconPicture(icon), FluScale::scaled(kNotificationIconSide)); }
} // namespace

void DlgNotificationPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* row = new FluHBoxLayout(body);
    row->setSpacing(6);
    row->setContentsMargins(24, 20, 24, 20);
    iconLabel = new QLabel(body);
    iconLabel->setPixmap(notificationIcon(MsgQuestion));
    textLabel = new QLabel(QStringLiteral("label"), body);
    QFont font = q_ptr->font();
    font.setPixelSize(FluScale::scaled(kFontSize));
    textLabel->setFont(font);
    row->addWidget(iconLabel);
    row->addWidget(textLabel);
}

void DlgNotificationPrivate::applyStyleSheet()
{
    // Set once: notifications keep the look they were built with.
    const float r = FluScale::ratio();
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:#FFF;border:%1px solid #34AEFF;border-radius:%2px;}")
                             .arg(FluScale::scaled(1, r))
                             .arg(FluScale::scaled(4, r)));
}

DlgNotification::DlgNotification(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgNotificationPrivate>(this))
{
    lifeTimer = new QTimer(this);
    d->setupUi();
    d->applyStyleSheet();
    // The timer repeats by default, so it is stopped before accept(); otherwise a bar that
    // outlives its closing would be accepted again every three seconds.
    connect(lifeTimer, &QTimer::timeout, this, [this] {
        lifeTimer->stop();
        accept();
    });
}

DlgNotification::~DlgNotification() = default;

void DlgNotification::build(int icon, const QString& text)
{
    d->iconLabel->setPixmap(notificationIcon(icon));
    d->textLabel->setText(text);
    const QSize content = measureContent(text);
    // Frameless only: the bar becomes a child widget drawn inside the main window.
    setWindowFlags(Qt::FramelessWindowHint);
    // A text measured 200 wide asks for a bar of 278 by 64.
    FluScale::setFixedSize(this, content.width() + kWidthBeyondText, kNotificationHeight);
    // Starting a running timer restarts it, so building the bar again gives it the full time from
    // that moment.
    lifeTimer->start(kLifeMs);
}

QSize DlgNotification::measureContent(const QString& text) const
{
    const QWidget* host = parentWidget();
    const QFont font = host ? host->font() : this->font();
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    // A parent 1000 wide leaves 896 for the text before it wraps.
    const int available = static_cast<int>(static_cast<double>(host ? host->width() : width()) - kWrapAllowance);
    QRect bounds =
        metrics.boundingRect(QRect(0, 0, available, lineHeight), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // One line high means nothing wrapped, so the text's full advance is taken as the width; a
    // wrapped text keeps the width of its bounding rectangle.
    if (bounds.height() == lineHeight)
        bounds.setWidth(metrics.horizontalAdvance(text));
    return bounds.size();
}

void DlgNotification::move(int x, int y, bool animate) { move(QPoint(x, y), animate); }

void DlgNotification::move(const QPoint& position, bool animate)
{
    if (!animate) {
        // The base class is named because the overloads declared here hide QWidget's move(QPoint).
        QDialog::move(position);
        return;
    }
    // The bar is the animation's parent, so closing and deleting the bar in mid-slide takes the
    // animation with it.
    auto* slide = new QPropertyAnimation(this, "pos", this);
    slide->setDuration(kSlideMs);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    // The slide begins where the bar stands now, so its starting place must be set before an
    // animated move.
    slide->setStartValue(pos());
    slide->setEndValue(position);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

QString DlgNotification::getText() const { return d->textLabel->text(); }
