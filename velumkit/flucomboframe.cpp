// The frame of the glyph-and-text combo boxes: glyph, text and arrow in a row, one template for both kinds.
#include "flucomboframe.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

#include "flubuttonstate.h"
#include "flucontrolarrow.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Builds the contents of a combo box on a frame supplied by the caller and styles that frame.
// setupOn has to run before setContentsMargins, because it creates the layout and the child
// widgets; these belong to the frame, so Qt deletes them with it. applyStyleSheet reduces theme,
// enabled state and button state to one entry of the colour table and fills the template from it,
// going through the style sheet cache.
const char* const kComboTemplate = "#FluComboBox{background:%1;border:%2px solid %3;border-radius:%4px;}"
                                   "#FluComboBox QLabel{color:%5;}";
constexpr int kComboMargin = 3;
constexpr int kComboIconWidth = 16;
constexpr int kComboTextPixelSize = 14;

// In the dark theme a held mouse button shows the hover colour.
const FluLookSet kInputFrameLooks[2] = {
    {{"#FFFFFF", "#D7D7D7", "#333333"},
     {"#FFFFFF", "#34AEFF", "#333333"},
     {"#FFFFFF", "#0084FF", "#333333"},
     {"#FFFFFF", "#D7D7D7", "#999999"}},
    {{"#363636", "#363636", "#DDDEE0"},
     {"#363636", "#34AEFF", "#DDDEE0"},
     {"#363636", "#34AEFF", "#DDDEE0"},
     {"#363636", "#363636", "#888888"}},
};
} // namespace

void FluComboFrame::setupOn(QFrame* frame)
{
    const float r = FluScale::ratio();
    layout = new QHBoxLayout(frame);
    layout->setSpacing(0);
    const int margin = FluScale::scaled(kComboMargin, r);
    layout->setContentsMargins(margin, margin, margin, margin);

    // Keeps the frame's font and replaces its size alone: 14 becomes 28 pixels at ratio 2. Both
    // labels share the result.
    const QFont labelFont = FluScale::withPixelSize(frame->font(), FluScale::scaled(kComboTextPixelSize, r));
    iconLabel = new QLabel(frame);
    FluScale::setFixedWidth(iconLabel, kComboIconWidth);
    iconLabel->setFont(labelFont);
    // A hidden widget takes no room in a box layout, so the text begins at the left margin until
    // the glyph label is shown.
    iconLabel->hide();
    textLabel = new QLabel(QStringLiteral("label"), frame);
    // The text label takes the spare width, which keeps the arrow at the right end.
    textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLabel->setFont(labelFont);

    arrow = new FluControlArrow(false, frame);
    // The setter does not restyle, so it comes before the applyStyleSheet() call that puts it into
    // effect.
    arrow->setEnableHover(false);
    arrow->applyStyleSheet();

    layout->addWidget(iconLabel);
    layout->addWidget(textLabel);
    layout->addWidget(arrow);
}

void FluComboFrame::setContentsMargins(int left, int top, int right, int bottom)
{
    const float r = FluScale::ratio();
    layout->setContentsMargins(FluScale::scaled(left, r), FluScale::scaled(top, r), FluScale::scaled(right, r),
                               FluScale::scaled(bottom, r));
}

// Any number other than 1 falls back to the light table, so the index stays within the two
// entries.
const FluLookSet& FluComboFrame::looks(int theme) { return kInputFrameLooks[theme == 1 ? 1 : 0]; }

void FluComboFrame::applyStyleSheet(QFrame* frame, FluThemeType::ThemeMode mode, const FluButtonState& state)
{
    const int theme = FluThemeFollow::index(mode);
    const FluStyleSheet::State look = FluStyleSheet::stateOf(frame->isEnabled(), state.pressed, state.hovered);
    // Theme and look choose the colours inside the lambda, so both are part of the key; without
    // them a frame could receive the text made for another state. Each arg() fills the lowest
    // marker left, so the calls must keep the order %1 to %5.
    FluStyleSheet::apply(frame, FluStyleSheet::cached({kComboTemplate, {theme, int(look)}}, [&] {
                             const FluLook& colours = FluStyleSheet::lookOf(looks(theme), look);
                             return QString::fromLatin1(kComboTemplate)
                                 .arg(FluStyleSheet::argb(colours.background))
                                 .arg(FluScale::scaled(1))
                                 .arg(FluStyleSheet::argb(colours.border))
                                 .arg(FluScale::scaled(2))
                                 .arg(FluStyleSheet::argb(colours.text));
                         }));
}
