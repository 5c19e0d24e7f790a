// Frameless translucent pop-up showing one text on a body panel.
#include "flutooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include "flutooltipprivate.h"

// Nests one label in a body panel inside a frameless dialog, without margins in between. Showing
// the dialog starts a single-shot timer if the delay is above zero, and its timeout hides the
// dialog again. Hiding stops the timer, whichever way it came about.
FluToolTip::FluToolTip(QWidget* parent) : QDialog(parent), d(std::make_unique<FluToolTipPrivate>(this))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("FluToolTip"));

    d->outerLayout = new QHBoxLayout(this);
    d->outerLayout->setSpacing(0);
    d->outerLayout->setContentsMargins(0, 0, 0, 0);
    d->body = new QWidget(this);
    d->body->setObjectName(QStringLiteral("Body"));
    d->outerLayout->addWidget(d->body);
    d->bodyLayout = new QHBoxLayout(d->body);
    d->bodyLayout->setSpacing(0);
    d->bodyLayout->setContentsMargins(0, 0, 0, 0);
    d->textLabel = new QLabel(QStringLiteral("label"), d->body);
    d->bodyLayout->addWidget(d->textLabel);

    d->hideTimer = new QTimer(this);
    d->hideTimer->setSingleShot(true);
    connect(d->hideTimer, &QTimer::timeout, this, &QWidget::hide);
}

FluToolTip::~FluToolTip() = default;

// Replaces the placeholder caption "label" that the constructor puts in.
void FluToolTip::setText(const QString& text) { d->textLabel->setText(text); }

void FluToolTip::applyStyleSheet() { setStyleSheet(QStringLiteral("#Body{background:#F00;}")); }

void FluToolTip::showEvent(QShowEvent* event)
{
    if (d->hideDelayMs > 0) {
        d->hideTimer->stop();
        d->hideTimer->start(d->hideDelayMs);
    }
    QDialog::showEvent(event);
}

void FluToolTip::hideEvent(QHideEvent* event)
{
    // Stops a timeout still pending from this showing, which could otherwise cut a later one
    // short.
    d->hideTimer->stop();
    QDialog::hideEvent(event);
}
