// Numeric input of the library's own making: a line edit with up and down arrows, a step and two bounds.
#include "fluspinbox.h"

#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "flucomboframe.h"
#include "flucontrolarrow.h"
#include "fluscale.h"
#include "fluspinboxprivate.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Builds a number field from a line edit and two arrows, with the edit's text as the only store of
// the value: value() parses it on each call and setValue() overwrites it. An arrow click goes to
// step(), which adds the step to the parsed value, holds the result to the bounds and writes it
// back; setValue() does not consult the bounds. Theme changes and the frame's own pointer events
// both lead to applyStyleSheet().
const char* const kSpinTemplate = "#FluSpinBox{background:%1;border:%2px solid %3;border-radius:%4px;}"
                                  "#FluSpinBox QLineEdit{background:transparent;border:none;color:%5;"
                                  "padding-left:6px}";
const char* const kSpinStartText = "100.0";
constexpr int kSpinTextPixelSize = 14;
constexpr int kSpinArrowSideMargin = 3;
} // namespace

FluSpinBox::FluSpinBox(QWidget* parent) : QFrame(parent), d(std::make_unique<FluSpinBoxPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    // The style sheet selects by this name; under another one its rules would match nothing.
    setObjectName(QStringLiteral("FluSpinBox"));

    const float r = FluScale::ratio();
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    d->edit = new QLineEdit(this);
    // The validator restricts typing to the form of a number and is given no range. Text set by
    // setText() is not subject to it.
    d->edit->setValidator(new QDoubleValidator(d->edit));
    d->edit->setText(QString::fromLatin1(kSpinStartText));
    d->edit->setFont(FluScale::withPixelSize(d->edit->font(), FluScale::scaled(kSpinTextPixelSize, r)));

    const int gap = FluScale::scaled(2, r);
    auto* arrows = new QVBoxLayout();
    arrows->setSpacing(gap);
    arrows->setContentsMargins(FluScale::scaled(kSpinArrowSideMargin, r), gap,
                               FluScale::scaled(kSpinArrowSideMargin, r), gap);
    d->upArrow = new FluControlArrow(true, this);
    d->upArrow->applyStyleSheet();
    d->downArrow = new FluControlArrow(false, this);
    d->downArrow->applyStyleSheet();
    arrows->addWidget(d->upArrow);
    arrows->addWidget(d->downArrow);

    layout->addWidget(d->edit);
    layout->addLayout(arrows);

    // The step is read at the click, so setSingleStep() takes effect without reconnecting.
    connect(d->upArrow, &FluControlArrow::clicked, this, [this] { step(d->singleStep); });
    connect(d->downArrow, &FluControlArrow::clicked, this, [this] { step(-d->singleStep); });
    // Filtering itself lets the frame see its events before its own handlers run.
    installEventFilter(this);
}

FluSpinBox::~FluSpinBox() = default;

// Rounds to two decimals, so after setValue(3.14159) value() returns 3.14. It does not emit
// valueChanged.
void FluSpinBox::setValue(double value) { d->edit->setText(QString::number(value, 'f', 2)); }

double FluSpinBox::value() const
{
    // QString::toDouble reads '.' as the decimal point whatever the locale, and gives 0.0 for other text.
    return d->edit->text().toDouble();
}

void FluSpinBox::setSingleStep(int step) { d->singleStep = step; }

void FluSpinBox::setMaximum(double maximum) { d->maximum = maximum; }

void FluSpinBox::setMinimum(double minimum) { d->minimum = minimum; }

void FluSpinBox::setEditToolTip(const QString& tip) { d->edit->setToolTip(tip); }

void FluSpinBox::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    const FluStyleSheet::State state = FluStyleSheet::stateOf(isEnabled(), d->state.pressed, d->state.hovered);
    FluStyleSheet::apply(this, FluStyleSheet::cached({kSpinTemplate, {theme, int(state)}}, [&] {
                             const FluLook& look = FluStyleSheet::lookOf(FluComboFrame::looks(theme), state);
                             const float r = FluScale::ratio();
                             // Each arg() fills the lowest number left, so the calls must keep the
                             // order of %1 to %5.
                             return QString::fromLatin1(kSpinTemplate)
                                 .arg(FluStyleSheet::argb(look.background))
                                 .arg(FluScale::scaled(1, r))
                                 .arg(FluStyleSheet::argb(look.border))
                                 .arg(FluScale::scaled(2, r))
                                 .arg(FluStyleSheet::argb(look.text));
                         }));
}

bool FluSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever the enabled state; the event always travels on, so a press on an arrow reaches it too.
    if (watched == this && FluButtonState::follows(event->type()))
        d->state.handle(this, event->type(), {[this] { applyStyleSheet(); }, {}, {}, {}, {}});
    return QFrame::eventFilter(watched, event);
}

void FluSpinBox::onEditMouseEnter() {}

void FluSpinBox::onEditMouseLeaver() {}

void FluSpinBox::step(double delta)
{
    const double stepped = value() + delta;
    double shown = stepped;
    // A step cut to a bound changes the text without a signal. With bounds 0 and 100, 99.5 + 1
    // shows 100.0 silently, while 99 + 1 reaches the bound without passing it and emits.
    if (stepped < d->minimum) {
        shown = d->minimum;
    } else if (stepped > d->maximum) {
        shown = d->maximum;
    } else {
        // Emitted before the text changes; a slot may delete the spin box.
        QPointer<FluSpinBox> self(this);
        // Slots must take the new number from the argument, since value() still gives the old one
        // here; text set by a slot is overwritten below.
        emit valueChanged(stepped);
        if (!self)
            return;
    }
    // One decimal, against two in setValue(): from 2.38 a step of 1 emits 3.38 but shows 3.4, and
    // the next step starts from 3.4.
    d->edit->setText(QString::number(shown, 'f', 1));
}
