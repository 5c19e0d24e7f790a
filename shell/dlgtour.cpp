// The guided tour's card: title, tip, the step count and the Skip, Previous and Next buttons.
#include "dlgtour.h"

#include <QShowEvent>

#include "blacktexts.h"
#include "dialogbody.h"
#include "dlgtourprivate.h"
#include "fluhboxlayout.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluvboxlayout.h"
#include "tourmaskwidget.h"

namespace {
// Walks through a list of steps, with a card placed under each step's target and a mask over the
// parent. setSteps stores the list, and applyStepsData moves stepIndex one place and fills the
// card and the mask from the step it lands on; Previous and Next call it too. Moving past the last
// step, or Skip, closes the card. The card and the mask share the parent's coordinates, so a
// target rectangle serves both. Showing the card shows the mask, and hiding it hides the mask.
constexpr int kTourCardWidth = 500;
constexpr int kTourCardHeight = 160;
constexpr int kTourMaskAlpha = 90;
// Between the target's bottom edge and the card.
constexpr int kTourCardGap = 10;
} // namespace

void DlgTourPrivate::setupUi()
{
    body = addDialogBody(q_ptr);
    auto* column = new FluVBoxLayout(body);
    column->setSpacing(12);
    column->setContentsMargins(24, 32, 24, 32);

    auto* header = new FluHBoxLayout();
    header->setSpacing(0);
    header->setContentsMargins(0, 0, 0, 0);
    // The texts here and below are placeholders until applyStepsData shows a step.
    title = new FluText(QStringLiteral("Title"), body);
    title->setBold(true);
    skipButton = new FluPushButton(body);
    FluScale::setFixedSize(skipButton, 42, 24);
    header->addWidget(title);
    header->addStretch();
    header->addWidget(skipButton);

    auto* content = new FluVBoxLayout();
    content->setSpacing(12);
    content->setContentsMargins(0, 0, 0, 0);
    tip = new FluText(QStringLiteral("Tip"), body);
    auto* footer = new FluHBoxLayout();
    footer->setSpacing(0);
    footer->setContentsMargins(0, 0, 0, 0);
    current = new FluText(QStringLiteral("1"), body);
    current->setObjectName(QStringLiteral("Current"));
    total = new FluText(QStringLiteral("/1"), body);
    total->setObjectName(QStringLiteral("Total"));
    auto* buttons = new FluHBoxLayout();
    buttons->setSpacing(16);
    previousButton = new FluPushButton(body);
    previousButton->setButtonType(FluPushButtonType::General);
    FluScale::setFixedSize(previousButton, 82, 32);
    // The first step has nothing before it; applyStepsData shows the button from the second step
    // on.
    previousButton->hide();
    nextButton = new FluPushButton(body);
    nextButton->setButtonType(FluPushButtonType::Highlight);
    FluScale::setFixedSize(nextButton, 82, 32);
    buttons->addWidget(previousButton);
    buttons->addWidget(nextButton);
    footer->addWidget(current);
    footer->addWidget(total);
    footer->addStretch();
    footer->addLayout(buttons);
    content->addWidget(tip);
    content->addLayout(footer);

    column->addLayout(header);
    // In a card of fixed height, this keeps the header at the top and the tip and buttons at the
    // bottom.
    column->addStretch();
    column->addLayout(content);
    FluScale::setFixedSize(q_ptr, kTourCardWidth, kTourCardHeight);
    retranslateUi();
    applyStyleSheet();
}

void DlgTourPrivate::retranslateUi()
{
    skipButton->setText(DlgTour::tr("Skip"));
    previousButton->setText(DlgTour::tr("Previous"));
    // applyStepsData rewrites this caption at each step, as Next or Done.
    nextButton->setText(DlgTour::tr("Next"));
}

void DlgTourPrivate::applyStyleSheet()
{
    // Built with the look of the moment; the card follows neither theme nor language afterwards.
    q_ptr->setStyleSheet(QStringLiteral("#Body{background:#FFF;border:1px solid #FFF;border-radius:8px;}"
                                        "#Current{color:#1A1A1E;}#Total{color:#97999C;}"));
    for (FluPushButton* button : {skipButton, previousButton, nextButton})
        button->applyStyleSheet();
}

DlgTour::DlgTour(QWidget* parent) : QDialog(parent), d(std::make_unique<DlgTourPrivate>(this))
{
    // No window type: the card is a child drawn inside its parent, above the mask.
    setWindowFlags(Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    d->setupUi();
    // The step count is left out, because the style sheet gives its two texts colours of their
    // own.
    keepTextsBlack(d.get(), {d->title, d->tip});
    // Made for the card's parent, not for the card: a child of the card would be clipped to it and
    // could not cover the window.
    d->mask = new TourMaskWidget(parent);
    d->mask->move(0, 0);
    if (parent)
        d->mask->setFixedSize(parent->size());
    d->mask->hide();
    connect(d->skipButton, &FluPushButton::clicked, this, &DlgTour::onBtnSkipClicked);
    connect(d->previousButton, &FluPushButton::clicked, this, [this] { applyStepsData(false); });
    connect(d->nextButton, &FluPushButton::clicked, this, [this] { applyStepsData(true); });
}

DlgTour::~DlgTour() = default;

// Only stores the list: the card keeps its content and stepIndex its value until applyStepsData is
// called.
void DlgTour::setSteps(const QList<TourStep>& newSteps) { steps = newSteps; }

TourMaskWidget* DlgTour::getMask() const { return d->mask; }

void DlgTour::applyStepsData(bool forward)
{
    // With three steps, going forward from index 1 gives 2: the card reads 3 and /3, and Next
    // becomes Done. Once more gives 3, equal to the count, which closes the card. An index below 0
    // shows nothing new.
    stepIndex += forward ? 1 : -1;
    const int count = static_cast<int>(steps.size());
    if (stepIndex >= 0 && stepIndex < count) {
        const TourStep& step = steps.at(stepIndex);
        const QRect& r = step.targetRect;
        const int parentWidth = parentWidget() ? parentWidget()->width() : 0;
        // Under the target, never past the parent's right edge.
        const int x = width() + r.left() > parentWidth ? parentWidth - width() : r.left();
        // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below
        // it: top 40 and height 30 give 69, then 70, and the gap is added to that. For x, a card
        // 500 wide in a parent of 1000 with a target at 700 would end at 1200, so it moves to 500.
        move(x, r.bottom() + 1 + FluScale::scaled(kTourCardGap));
        d->title->setText(step.title);
        d->tip->setText(step.tip);
        d->current->setText(QString::number(stepIndex + 1));
        d->total->setText(QStringLiteral("/") + QString::number(count));
        d->previousButton->setVisible(stepIndex != 0);
        d->nextButton->setText(stepIndex == count - 1 ? tr("Done") : tr("Next"));
        d->mask->setTargetRect(r);
    }
    if (stepIndex == count) {
        d->mask->hide();
        close();
    }
}

void DlgTour::onBtnSkipClicked()
{
    // stepIndex stays at the step that was skipped.
    d->mask->hide();
    close();
}

void DlgTour::showEvent(QShowEvent* event)
{
    d->mask->setMaskAlpha(kTourMaskAlpha);
    d->mask->show();
    // The order matters: the mask goes above the window's other widgets, then the card above the
    // mask, which would otherwise cover its buttons.
    d->mask->raise();
    raise();
    QDialog::showEvent(event);
}

void DlgTour::hideEvent(QHideEvent* event)
{
    // However the card goes (a button, Escape, its parent closing), the window is not left darkened.
    d->mask->hide();
    QDialog::hideEvent(event);
}
