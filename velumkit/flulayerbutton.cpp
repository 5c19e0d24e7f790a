// Small chip showing a layer number in the layer's colour; the same look in both themes.
#include "flulayerbutton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

#include "flulayerbuttonprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"

namespace {
// Centres a fixed-size label in a frame: the label carries the layer's colour, and the frame
// around it lights up when the chip is hovered or active. setButtonType(), setCheckable() and
// setChecked() only store; applyStyleSheet() turns the stored values into a style sheet. No theme
// is followed here, so restyling comes from the event filter or from a direct call to
// applyStyleSheet(). d->state carries hover and checked from one event to the next.
const char* const kLayerTemplate =
    "#FluLayerButton{background:%1;border:%2px solid %3;border-radius:%4;}"
    "#FluLayerButton QLabel{background:%5;border:%6px solid %7;border-radius:%8;color:%9;}";
constexpr int kChipWidth = 32;
constexpr int kChipHeight = 20;
constexpr int kChipPixelSize = 14;

struct LayerColours {
    const char* layer;
    const char* caption;
};
// Indexed by the layer type, Layer00 to LayerAdd.
const LayerColours kLayerColours[] = {
    {"#000000", "#FFFFFF"}, {"#FF0000", "#FFFFFF"}, {"#FF8000", "#FFFFFF"}, {"#8800F2", "#FFFFFF"},
    {"#0000FB", "#FFFFFF"}, {"#FB00FB", "#FFFFFF"}, {"#F7F7F7", "#333333"},
};
// Taken from the table's size, 7 rows, so types 0 to 6 are valid.
constexpr int kLayerTypeCount = int(sizeof(kLayerColours) / sizeof(kLayerColours[0]));
} // namespace

FluLayerButton::FluLayerButton(QWidget* parent) : QFrame(parent), d(std::make_unique<FluLayerButtonPrivate>(this))
{
    setObjectName(QStringLiteral("FluLayerButton"));
    const float r = FluScale::ratio();
    d->outerLayout = new QHBoxLayout(this);
    d->innerLayout = new QHBoxLayout();
    // Without this the style's default margins and spacing would pad the chip.
    for (QHBoxLayout* layout : {d->outerLayout, d->innerLayout}) {
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    d->captionLabel = new QLabel(QStringLiteral("00"), this);
    FluScale::setFixedSize(d->captionLabel, kChipWidth, kChipHeight);
    d->captionLabel->setFont(FluScale::withPixelSize(font(), FluScale::scaled(kChipPixelSize, r)));
    d->captionLabel->setAlignment(Qt::AlignCenter);
    d->innerLayout->addWidget(d->captionLabel);
    // The stretches on both sides centre the chip in a wider frame.
    d->outerLayout->addStretch();
    d->outerLayout->addLayout(d->innerLayout);
    d->outerLayout->addStretch();
    installEventFilter(this);
}

FluLayerButton::~FluLayerButton() = default;

void FluLayerButton::setText(const QString& text) { d->captionLabel->setText(text); }

void FluLayerButton::setTextSize(int size)
{
    d->captionLabel->setFont(FluScale::withPixelSize(d->captionLabel->font(), FluScale::scaled(size)));
}

void FluLayerButton::setCheckable(bool checkable) { d->state.checkable = checkable; }

void FluLayerButton::setChecked(bool checked) { d->state.checked = checked; }

bool FluLayerButton::isChecked() const { return d->state.checked; }

// Takes the value as it is; applyStyleSheet() does the range check and shows the new type at its
// next call.
void FluLayerButton::setButtonType(FluLayerButtonType::ButtonMode buttonType) { d->buttonType = buttonType; }

void FluLayerButton::applyStyleSheet()
{
    // A copy, so the fallback leaves the stored type alone; it is settled before the key is built,
    // so an unknown type shares the sheet of Layer01.
    int type = d->buttonType;
    // An unknown type keeps the look a new chip starts with.
    if (type < 0 || type >= kLayerTypeCount)
        type = FluLayerButtonType::Layer01;
    // The enabled state is not consulted.
    const bool lit = d->state.hovered || d->state.active();
    // Being lit changes the frame only: background #D7EFFF with border #34AEFF, otherwise both
    // transparent. The label keeps its layer colour either way.
    FluStyleSheet::apply(this, FluStyleSheet::cached({kLayerTemplate, {type, lit}}, [&] {
                             const float r = FluScale::ratio();
                             const int border = FluScale::scaled(1, r);
                             const int radius = FluScale::scaled(2, r);
                             const QString layer = FluStyleSheet::argb(kLayerColours[type].layer);
                             // Each arg() fills the lowest marker left, so the calls must stay in
                             // the order %1 to %9; border and radius each appear twice, for frame
                             // and label.
                             return QString::fromLatin1(kLayerTemplate)
                                 .arg(FluStyleSheet::argb(lit ? "#D7EFFF" : "transparent"))
                                 .arg(border)
                                 .arg(FluStyleSheet::argb(lit ? "#34AEFF" : "transparent"))
                                 .arg(radius)
                                 .arg(layer)
                                 .arg(border)
                                 .arg(layer)
                                 .arg(radius)
                                 .arg(FluStyleSheet::argb(kLayerColours[type].caption));
                         }));
}

bool FluLayerButton::eventFilter(QObject* watched, QEvent* event)
{
    // The enabled state is not consulted; a checkable chip flips without a signal.
    if (watched != this || !FluButtonState::follows(event->type()))
        return QFrame::eventFilter(watched, event);
    // Only the first callback, restyle, and the last, clicked, are given; pressed, toggled and
    // released stay empty.
    const bool alive =
        d->state.handle(this, event->type(), {[this] { applyStyleSheet(); }, {}, {}, {}, [this] { emit clicked(); }});
    // A slot may delete the chip; then the event must not travel on to it.
    return !alive || QFrame::eventFilter(watched, event);
}
