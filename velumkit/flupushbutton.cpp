// Text button with an optional icon-font glyph before its caption, in one of twelve looks.
#include "flupushbutton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMargins>
#include <algorithm>

#include "fluglyph.h"
#include "flupushbuttonprivate.h"
#include "fluscale.h"
#include "fluthemefollow.h"
#include "flustylesheet.h"

namespace {
// Builds a framed button from two labels and colours it through style sheets. Setters change a
// stored value or a label and leave the colours alone; applyStyleSheet() turns the stored type,
// theme and press state into one look from the tables and writes it to the frame and the glyph
// label. It is the callback for theme changes and for the press state, and the owner calls it
// after a setter. Events enter through the button's own event filter, which passes them to the
// press state and emits toggled and clicked from its callbacks.
const char* const kTemplate = "#FluPushButton{background:%1;border:%2px solid %3;border-radius:%4px;}"
                              "#FluPushButton QLabel{color:%5;}";
const char* const kIconTemplate = "color:%1";
const char* const kTransparent = "transparent";

// Sizes both look tables and bounds the type check in applyStyleSheet(); a new ButtonMode needs
// this raised and a row in each table.
constexpr int kTypeCount = 12;

// Indexed directly by ButtonMode, so the rows must stay in the enum's order: ProduceStop is 3 and
// takes the fourth row. Each triple is background, border and text colour, and lookOf() picks one
// of a row's triples by state.
const FluLookSet kLightLooks[kTypeCount] = {
    /* General */ {{kTransparent, "#E8E8E8", "#333333"},
                   {"#F2F1F1", "#E8E8E8", "#333333"},
                   {"#E8E8E8", "#E8E8E8", "#333333"},
                   {"#F3F3F3", "#E8E8E8", "#999999"}},
    /* Highlight */
    {{"#34AEFF", "#34AEFF", "#FFFFFF"},
     {"#5BBEFF", "#5BBEFF", "#FFFFFF"},
     {"#27A4F8", "#27A4F8", "#FFFFFF"},
     {"#9FD2F5", "#9FD2F5", "#FFFFFF"}},
    /* ProduceStart */
    {{"#34AEFF", "#34AEFF", "#FFFFFF"},
     {"#5BBEFF", "#5BBEFF", "#FFFFFF"},
     {"#1391E5", "#1391E5", "#FFFFFF"},
     {"#9FD2F5", "#9FD2F5", "#D8FFFFFF"}},
    /* ProduceStop */
    {{"#FF3E3E", "#FF3E3E", "#FFFFFF"},
     {"#FF6565", "#FF6565", "#FFFFFF"},
     {"#E03D3D", "#E03D3D", "#FFFFFF"},
     {"#E96262", "#E96262", "#D8FFFFFF"}},
    /* ConnectNone */
    {{kTransparent, "#34AEFF", "#D834AEFF"},
     {"#F2FAFF", "#34AEFF", "#D834AEFF"},
     {"#F2FAFF", "#0084FF", "#0084FF"},
     {kTransparent, "#9FD2F5", "#9FD2F5"}},
    /* ConnectUSB */
    {{"#FFFFFF", "#61C423", "#61C423"},
     {"#F1FFE8", "#61C423", "#61C423"},
     {"#F1FFE8", "#3D9E00", "#3D9E00"},
     {kTransparent, "#A0E376", "#A0E376"}},
    /* ChangeDevice */
    {{kTransparent, "#999999", "#333333"},
     {"#F2F1F1", "#999999", "#333333"},
     {kTransparent, "#999999", "#333333"},
     {kTransparent, "#D7D6D6", "#999999"}},
    /* SearchDevice */
    {{kTransparent, kTransparent, "#333333"},
     {"#F2F1F1", kTransparent, "#333333"},
     {"#E8E8E8", kTransparent, "#333333"},
     {kTransparent, kTransparent, "#999999"}},
    /* Restore */
    {{"#F7F7F7", "#F7F7F7", "#333333"},
     {"#F2F1F1", "#F2F1F1", "#333333"},
     {kTransparent, kTransparent, "#333333"},
     {"#F7F7F7", "#F7F7F7", "#D9D9D9"}},
    /* CreateManually */ FluStyleSheet::same(kTransparent, kTransparent, "#34AEFF"),
    /* HeaderBack */ FluStyleSheet::same(kTransparent, kTransparent, "#FFFFFF"),
    /* SelectFeatures */
    {{"#FFFFFF", "#D7D7D7", "#333333"},
     {"#FFFFFF", "#34AEFF", "#34AEFF"},
     {"#FFFFFF", "#34AEFF", "#34AEFF"},
     {"#FFFFFF", "#E8E8E8", "#999999"}},
};

// Keeps the row order of the light table, because applyStyleSheet() uses one index for both.
const FluLookSet kDarkLooks[kTypeCount] = {
    /* General */ {{"#666666", "#666666", "#E1E1E1"},
                   {"#848383", "#848383", "#E1E1E1"},
                   {"#383838", "#383838", "#E1E1E1"},
                   {"#666666", "#666666", "#72FFFFFF"}},
    /* Highlight */
    {{"#34AEFF", "#34AEFF", "#FFFFFF"},
     {"#5BBEFF", "#5BBEFF", "#E1E1E1"},
     {"#037ED0", "#037ED0", "#FFFFFF"},
     {"#5998C0", "#5998C0", "#72FFFFFF"}},
    /* ProduceStart */
    {{"#34AEFF", "#34AEFF", "#FFFFFF"},
     {"#5BBEFF", "#5BBEFF", "#FFFFFF"},
     {"#037ED0", "#037ED0", "#FFFFFF"},
     {"#5998C0", "#5998C0", "#72FFFFFF"}},
    /* ProduceStop */
    {{"#FF3E3E", "#FF3E3E", "#FFFFFF"},
     {"#FF6565", "#FF6565", "#FFFFFF"},
     {"#D72F2F", "#D72F2F", "#FFFFFF"},
     {"#E96262", "#E96262", "#72FFFFFF"}},
    /* ConnectNone */
    {{kTransparent, "#34AEFF", "#D834AEFF"},
     {"#F2FAFF", "#34AEFF", "#D834AEFF"},
     {"#F2FAFF", "#0084FF", "#0084FF"},
     {kTransparent, "#9FD2F5", "#9FD2F5"}},
    /* ConnectUSB */
    {{kTransparent, "#61C423", "#61C423"},
     {"#F1FFE8", "#61C423", "#61C423"},
     {"#F1FFE8", "#3D9E00", "#3D9E00"},
     {kTransparent, "#A5D1EE", "#A5D1EE"}},
    /* ChangeDevice */
    {{kTransparent, "#999999", "#FFFFFF"},
     {"#646464", "#999999", "#FFFFFF"},
     {"#282828", "#999999", "#FFFFFF"},
     {kTransparent, "#999999", "#999999"}},
    /* SearchDevice */
    {{kTransparent, kTransparent, "#E1E1E1"},
     {"#848383", kTransparent, "#E1E1E1"},
     {"#383838", kTransparent, "#E1E1E1"},
     {kTransparent, kTransparent, "#72FFFFFF"}},
    /* Restore */
    {{"#585858", "#585858", "#D9D9D9"},
     {"#313131", "#313131", "#D9D9D9"},
     {"#242424", "#242424", "#D9D9D9"},
     {"#313131", "#313131", "#888888"}},
    /* CreateManually */ FluStyleSheet::same(kTransparent, kTransparent, "#34AEFF"),
    /* HeaderBack */ FluStyleSheet::same(kTransparent, kTransparent, "#FFFFFF"),
    /* SelectFeatures is styled as General in the dark theme */
    {{"#666666", "#666666", "#E1E1E1"},
     {"#848383", "#848383", "#E1E1E1"},
     {"#383838", "#383838", "#E1E1E1"},
     {"#666666", "#666666", "#72FFFFFF"}},
};

} // namespace

FluPushButton::FluPushButton(QWidget* parent) : QFrame(parent), d(std::make_unique<FluPushButtonPrivate>(this))
{
    // Hands over the address of the stored theme mode and the restyling callback; d already
    // exists, as the initialiser list built it.
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    // The style sheet template selects by this name; under another name the frame and caption
    // rules would match nothing.
    setObjectName(QStringLiteral("FluPushButton"));

    const float r = FluScale::ratio();
    d->outerLayout = new QHBoxLayout(this);
    d->outerLayout->setSpacing(0);
    d->outerLayout->setContentsMargins(FluScale::scaled(6, r), 0, FluScale::scaled(6, r), 0);

    d->innerLayout = new QHBoxLayout();
    d->innerLayout->setSpacing(FluScale::scaled(6, r));
    d->innerLayout->setContentsMargins(0, 0, 0, 0);

    QFont labelFont = font();
    labelFont.setPixelSize(FluScale::scaled(14, r));
    d->iconLabel = new QLabel(this);
    d->iconLabel->setFont(labelFont);
    d->captionLabel = new QLabel(QStringLiteral("label"), this);
    d->captionLabel->setFont(labelFont);

    d->innerLayout->addWidget(d->iconLabel);
    d->innerLayout->addWidget(d->captionLabel);
    // A hidden label takes no room in the layout, and fitWidthToText() leaves it out of its sum.
    d->iconLabel->hide();
    FluScale::setFixedWidth(d->iconLabel, 16);

    // Equal stretches on both sides keep the content centred. They sit at indices 0 and 2 with the
    // inner layout at 1, positions that removeSpacer() relies on.
    d->outerLayout->addStretch();
    d->outerLayout->addLayout(d->innerLayout);
    d->outerLayout->addStretch();

    installEventFilter(this);
}

// Defined here because the unique_ptr needs the complete private class to delete it, and the
// header only declares that class.
FluPushButton::~FluPushButton() = default;

void FluPushButton::setButtonType(FluPushButtonType::ButtonMode buttonType) { d->buttonType = buttonType; }

FluPushButtonType::ButtonMode FluPushButton::getButtonType() const { return d->buttonType; }

void FluPushButton::setText(const QString& text) { d->captionLabel->setText(text); }

QString FluPushButton::text() const { return d->captionLabel->text(); }

void FluPushButton::setTextSize(int size)
{
    QFont font = d->captionLabel->font();
    font.setPixelSize(FluScale::scaled(size));
    d->captionLabel->setFont(font);
}

void FluPushButton::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->iconLabel, icon); }

void FluPushButton::setIconSize(int size)
{
    // Already in screen pixels, so Qt's own setter is used below; FluScale::setFixedWidth would
    // scale again. At ratio 1.5 a size of 16 gives 24, and a second scaling would give 36.
    const int scaledSize = FluScale::scaled(size);
    QFont font = d->iconLabel->font();
    font.setPixelSize(scaledSize);
    d->iconLabel->setFont(font);
    d->iconLabel->setFixedWidth(scaledSize);
}

void FluPushButton::setCheckable(bool checkable) { d->state.checkable = checkable; }

bool FluPushButton::isCheckable() const { return d->state.checkable; }

void FluPushButton::setChecked(bool checked) { d->state.checked = checked; }

bool FluPushButton::isChecked() const { return d->state.checked; }

// Adds the caption, the glyph with its gap when shown, the margins and the border, then takes the
// scaled minimum if that is larger. At ratio 1 a 50-pixel caption with a 16-pixel glyph needs 50 +
// 16 + 6 + 12 + 2 = 86, so a minimum of 80 yields 86 and one of 100 yields 100. The fixed width
// does not follow later font or icon changes by itself.
void FluPushButton::fitWidthToText(int minimumWidth)
{
    const float r = FluScale::ratio();
    const QLabel* caption = d->captionLabel;
    int content = std::max(caption->sizeHint().width(), caption->fontMetrics().horizontalAdvance(caption->text()));
    // isHidden() reads the label's own flag, so the sum is right before the window is shown;
    // isVisible() would still be false then.
    if (!d->iconLabel->isHidden())
        content += d->iconLabel->width() + d->innerLayout->spacing();
    const QMargins margins = d->outerLayout->contentsMargins();
    // The style sheet's border, one scaled pixel on each side.
    const int border = 2 * std::max(1, FluScale::scaled(1, r));
    setFixedWidth(std::max(FluScale::scaled(minimumWidth, r), content + margins.left() + margins.right() + border));
}

void FluPushButton::removeSpacer()
{
    // Both items are fetched before either is removed, because taking out index 0 shifts the
    // others down. On a second call index 0 is the inner layout, which has no spacer item, and
    // index 2 is null, so nothing happens.
    QLayoutItem* first = d->outerLayout->itemAt(0);
    QLayoutItem* last = d->outerLayout->itemAt(2);
    for (QLayoutItem* item : {first, last}) {
        if (item && item->spacerItem()) {
            d->outerLayout->removeItem(item);
            delete item; // removeItem hands the item back to us
        }
    }
}

void FluPushButton::applyStyleSheet()
{
    // Keeps the table access in bounds: a value such as 12 or -1 falls back to General. 0 takes
    // the same branch and is General anyway.
    int type = d->buttonType;
    if (type < 1 || type >= kTypeCount)
        type = FluPushButtonType::General;
    const FluStyleSheet::State state = FluStyleSheet::stateOf(isEnabled(), d->state.active(), d->state.hovered);
    const FluLook& look =
        FluStyleSheet::lookOf(d->themeMode == FluThemeType::Dark ? kDarkLooks[type] : kLightLooks[type], state);
    const int theme = FluThemeFollow::index(d->themeMode);

    // The key holds the template, type, theme and state that select the look; anything else that
    // comes to affect the colours must join it. The arg() calls fill %1 to %5 in order, so they
    // must keep the template's sequence.
    FluStyleSheet::apply(this, FluStyleSheet::cached({kTemplate, {type, theme, int(state)}}, [&] {
                             const float r = FluScale::ratio();
                             return QString::fromLatin1(kTemplate)
                                 .arg(FluStyleSheet::argb(look.background))
                                 .arg(FluScale::scaled(1, r))
                                 .arg(FluStyleSheet::argb(look.border))
                                 .arg(FluScale::scaled(2, r))
                                 .arg(FluStyleSheet::argb(look.text));
                         }));
    // A widget's own sheet wins over its parent's QLabel rule; both carry look.text, so glyph and
    // caption share one colour.
    FluStyleSheet::apply(d->iconLabel, FluStyleSheet::cached({kIconTemplate, {type, theme, int(state)}}, [&] {
                             return QString::fromLatin1(kIconTemplate).arg(FluStyleSheet::argb(look.text));
                         }));
}

bool FluPushButton::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled button leaves here before the press state is touched, so it emits neither clicked
    // nor toggled.
    if (watched != this || !isEnabled() || !FluButtonState::follows(event->type()))
        return QFrame::eventFilter(watched, event);
    // The callbacks restyle, emit toggled and emit clicked; the empty ones are hooks this button
    // does not use. The result is tested first in the return below, so the base class is not
    // called on a deleted button.
    const bool alive = d->state.handle(
        this, event->type(),
        {[this] { applyStyleSheet(); }, {}, [this](bool on) { emit toggled(on); }, {}, [this] { emit clicked(); }});
    // A slot may delete the button; then the event must not travel on to it.
    return !alive || QFrame::eventFilter(watched, event);
}
