// Glyph-and-caption button for tool bars and panels: sixteen looks, checkable, with an optional menu and indicator.
#include "flutoolbutton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "fluglyph.h"
#include "flumenu.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"
#include "flutoolbuttonprivate.h"

namespace {
// Builds a clickable frame from two labels in nested layouts and colours it with a style sheet
// filled in from per-type tables. The button filters its own events: eventFilter passes them to
// the shared button state, whose callbacks restyle the button, open the menu and emit the signals.
// Neither the constructor nor the setters for type and check state restyle anything, so a caller
// finishes its setup with applyStyleSheet(). Later theme changes, state changes and the closing of
// the menu call it again. Child widgets and layouts belong to Qt's parent tree; the companion
// object only points at them.
const char* const kToolButtonTemplate =
    "#FluToolButton{background:%1;border:%2px solid %3;border-radius:%4px;}#FluToolButton QLabel{color:%5;}"
    "#FluToolButton #Indicator{color:%6;}#FluToolButton QToolTip{font-size:%7px;}";
const char* const kClear = "transparent";
// Must equal the number of ButtonMode values, because the mode is used directly as an index into
// both colour tables and the radius table. A table with too many rows fails to compile, but one
// with too few compiles without complaint.
constexpr int kToolButtonTypeCount = 16;
// Caption, icon and tool tip sizes are unscaled here and go through FluScale where they are used,
// unlike the indicator sizes below.
constexpr int kToolLabelPixelSize = 14;
constexpr int kToolTipPixelSize = 14;
// The menu opens this far (scaled) from the button.
constexpr int kMenuGap = 4;
// Indicator glyphs and their boxes are drawn at fixed pixel sizes.
constexpr int kIndicatorSize = 10;
constexpr int kIndicatorSpacing = 6;
// Used as the top margin of the indicator column during hover, in unscaled pixels.
constexpr int kIndicatorDrop = 6;
// This code point and the triangle's lie in Unicode's private use area, so they depend on the font
// that makeGlyphLabel sets.
constexpr char16_t kIndicatorGlyph = 0xE974;
constexpr int kTriangleSize = 6;
constexpr char16_t kTriangleGlyph = 0xE96F;
// Both insets run from the button's right and bottom edges to the label's top left corner, so they
// include the label itself. On a 40 by 32 button the label goes to (32, 16); being 6 pixels
// square, it leaves 2 pixels free on the right and 10 below.
constexpr int kTriangleRightInset = 8;
constexpr int kTriangleBottomInset = 16;

// Normal, hover, active (pressed or checked), disabled.
const FluLookSet kToolLightLooks[kToolButtonTypeCount] = {
    /* General */
    {{kClear, kClear, "#333333"},
     {"#F7F7F7", "#F7F7F7", "#333333"},
     {"#F7F7F7", "#F7F7F7", "#333333"},
     {kClear, kClear, "#999999"}},
    /* Highlight */
    {{kClear, kClear, "#34AEFF"},
     {"#F3F3F3", "#F3F3F3", "#34AEFF"},
     {"#34AEFF", "#34AEFF", "#FFFFFF"},
     {"#F3F3F3", "#F3F3F3", "#999999"}},
    /* Menu */
    {{kClear, kClear, "#333333"},
     {"#5BBEFF", "#5BBEFF", "#FFFFFF"},
     {"#34AEFF", "#34AEFF", "#FFFFFF"},
     {kClear, kClear, "#999999"}},
    /* MenuButton */
    {{"#36383B", "#36383B", "#FFFFFF"},
     {"#1A1A1E", "#1A1A1E", "#FFFFFF"},
     {"#1A1A1E", "#1A1A1E", "#FFFFFF"},
     {"#36383B", "#36383B", "#7F8084"}},
    /* Jog */
    {{"#F7F7F7", "#F7F7F7", "#333333"},
     {"#F2F1F1", "#F2F1F1", "#333333"},
     {"#E5E5E5", "#E5E5E5", "#333333"},
     {"#F7F7F7", "#F7F7F7", "#D9D9D9"}},
    /* TitleMinimize */
    {{"#2D2F33", "#2D2F33", "#FF0000"},
     {"#E5E6E7", "#E5E6E7", "#FF0000"},
     {"#E8E9EA", "#E8E9EA", "#FF0000"},
     {"#2D2F33", "#2D2F33", "#FF0000"}},
    /* TitleClose */
    {{"#2D2F33", "#2D2F33", "#C0C0C1"},
     {"#C42B1C", "#C42B1C", "#C0C0C1"},
     {"#C73F30", "#C73F30", "#C0C0C1"},
     {"#2D2F33", "#2D2F33", "#C0C0C1"}},
    /* LayerGeneral */
    {{kClear, kClear, "#333333"},
     {"#F2F1F1", "#F2F1F1", "#333333"},
     {"#E5E5E5", "#E5E5E5", "#333333"},
     {kClear, kClear, "#999999"}},
    /* ChatGPT */
    {{"#525E61", "#525E61", "#FFFFFF"},
     {"#818789", "#818789", "#FFFFFF"},
     {"#818789", "#818789", "#FFFFFF"},
     {"#525E61", "#525E61", "#FFFFFF"}},
    /* LayerShow */
    {{kClear, kClear, "#999999"},
     {kClear, kClear, "#999999"},
     {kClear, kClear, "#333333"},
     {kClear, kClear, "#999999"}},
    /* LayerOutput */
    {{kClear, kClear, "#999999"},
     {kClear, kClear, "#999999"},
     {kClear, kClear, "#34AEFF"},
     {kClear, kClear, "#999999"}},
    /* ConnectNone */
    {{kClear, kClear, "#999999"},
     {"#F7F7F7", kClear, "#333333"},
     {"#F7F7F7", kClear, "#333333"},
     {kClear, kClear, "#999999"}},
    /* ConnectWiFi */
    {{kClear, kClear, "#61C423"},
     {"#F1FFE8", "#F1FFE8", "#61C423"},
     {"#F1FFE8", "#F1FFE8", "#3D9E00"},
     {kClear, kClear, "#A5D18A"}},
    /* BorderButton */
    {{kClear, "#E8E8E8", "#333333"},
     {"#F2F1F1", "#E8E8E8", "#333333"},
     {"#E8E8E8", "#34AEFF", "#333333"},
     {"#F3F3F3", "#E8E8E8", "#999999"}},
    /* ImageButton */
    {{"#FFFFFF", "#E8E8E8", "#333333"},
     {"#FFFFFF", "#E8E8E8", "#333333"},
     {"#FFFFFF", "#34AEFF", "#34AEFF"},
     {"#FFFFFF", "#E8E8E8", "#333333"}},
    /* HeaderBack */ FluStyleSheet::same(kClear, kClear, "#FFFFFF"),
};

// Rows follow the same type order as the light table and hold the same four states, so a new type
// needs a row at the same position in both tables and a radius below.
const FluLookSet kToolDarkLooks[kToolButtonTypeCount] = {
    /* General */
    {{kClear, kClear, "#D9D9D9"},
     {"#242424", "#242424", "#D9D9D9"},
     {"#242424", "#242424", "#D9D9D9"},
     {kClear, kClear, "#888888"}},
    /* Highlight */
    {{"#363636", "#363636", "#34AEFF"},
     {"#141414", "#141414", "#34AEFF"},
     {"#34AEFF", "#34AEFF", "#FFFFFF"},
     {"#363636", "#363636", "#666666"}},
    /* Menu */
    {{kClear, kClear, "#D8FFFFFF"},
     {"#141414", "#141414", "#D8FFFFFF"},
     {"#34AEFF", "#34AEFF", "#D8FFFFFF"},
     {"#363636", "#363636", "#888888"}},
    /* MenuButton */
    {{"#36383B", "#36383B", "#FFFFFF"},
     {"#1A1A1E", "#1A1A1E", "#FFFFFF"},
     {"#1A1A1E", "#1A1A1E", "#FFFFFF"},
     {"#36383B", "#36383B", "#7F8084"}},
    /* Jog */
    {{"#585858", "#585858", "#D9D9D9"},
     {"#313131", "#313131", "#D9D9D9"},
     {"#242424", "#242424", "#D9D9D9"},
     {"#313131", "#313131", "#888888"}},
    /* TitleMinimize */
    {{"#090909", "#090909", "#FFFFFF"},
     {"#171717", "#171717", "#FFFFFF"},
     {"#141414", "#141414", "#FFFFFF"},
     {"#090909", "#090909", "#FFFFFF"}},
    /* TitleClose */
    {{"#090909", "#090909", "#FFFFFF"},
     {"#C42B1C", "#C42B1C", "#FFFFFF"},
     {"#B02819", "#B02819", "#FFFFFF"},
     {"#090909", "#090909", "#FFFFFF"}},
    /* LayerGeneral */
    {{kClear, kClear, "#D9D9D9"},
     {"#313131", "#313131", "#D9D9D9"},
     {"#242424", "#242424", "#D9D9D9"},
     {kClear, kClear, "#888888"}},
    /* ChatGPT */
    {{"#525E61", "#525E61", "#FFFFFF"},
     {"#818789", "#818789", "#FFFFFF"},
     {"#818789", "#818789", "#FFFFFF"},
     {"#525E61", "#525E61", "#FFFFFF"}},
    /* LayerShow */
    {{kClear, kClear, "#999999"},
     {kClear, kClear, "#999999"},
     {kClear, kClear, "#333333"},
     {kClear, kClear, "#999999"}},
    /* LayerOutput */
    {{kClear, kClear, "#999999"},
     {kClear, kClear, "#999999"},
     {kClear, kClear, "#34AEFF"},
     {kClear, kClear, "#999999"}},
    /* ConnectNone */
    {{kClear, kClear, "#999999"},
     {"#F7F7F7", kClear, "#333333"},
     {"#F7F7F7", kClear, "#333333"},
     {kClear, kClear, "#999999"}},
    /* ConnectWiFi */
    {{kClear, "#61C423", "#61C423"},
     {"#F1FFE8", "#61C423", "#61C423"},
     {"#F1FFE8", "#3D9E00", "#3D9E00"},
     {kClear, "#A5D18A", "#A5D18A"}},
    /* BorderButton */
    {{"#666666", "#666666", "#E1E1E1"},
     {"#848383", "#848383", "#E1E1E1"},
     {"#383838", "#34AEFF", "#E1E1E1"},
     {"#666666", "#666666", "#72FFFFFF"}},
    /* ImageButton */
    {{"#363636", "#E8E8E8", "#333333"},
     {"#363636", "#E8E8E8", "#333333"},
     {"#363636", "#34AEFF", "#34AEFF"},
     {"#363636", "#E8E8E8", "#333333"}},
    /* HeaderBack */ FluStyleSheet::same(kClear, kClear, "#FFFFFF"),
};

// Corner radius by type, the same in both themes.
const int kToolRadius[kToolButtonTypeCount] = {4, 2, 0, 0, 2, 0, 0, 2, 8, 2, 2, 2, 2, 2, 8, 2};

// The sheet carries an indicator rule for every type, so a colour comes back even for a button
// that has no indicator. The theme plays no part in the choice.
const char* indicatorColour(FluToolButtonIndicatorType::IndicatorMode type, bool hovered)
{
    // Only this type turns white under the pointer; the cache key in applyStyleSheet has a flag
    // for exactly this distinction.
    if (type == FluToolButtonIndicatorType::SeparateMove)
        return hovered ? "#FFFFFF" : "#C0C0C1";
    return hovered ? "#333333" : "#999999";
}

// The name becomes the object name, through which the style sheet can address the label:
// "Indicator" has a rule of its own, while "Triangle" has none and takes the general label colour.
// The parent owns the result.
QLabel* makeGlyphLabel(QWidget* parent, const char* name, int size, char16_t glyph)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setFixedSize(size, size);
    // Font and box get the same pixel size, so the glyph fills its label. The size is used as
    // given, without scaling.
    label->setFont(FluGlyph::font(size));
    label->setText(QString(QChar(glyph)));
    return label;
}
} // namespace

FluToolButton::FluToolButton(QWidget* parent) : QFrame(parent), d(std::make_unique<FluToolButtonPrivate>(this))
{
    // Copies the current mode at once but does not call the lambda until the theme changes, so no
    // style sheet is set during construction.
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluToolButton"));

    // Passing the button makes this its top-level layout. The inner layout and the grid start
    // without a parent and get one through addLayout below.
    d->outerLayout = new QHBoxLayout(this);
    d->innerLayout = new QHBoxLayout();
    d->grid = new QGridLayout();
    // Clears the spacing and margins that the platform style would otherwise supply, so that the
    // content's position depends on the padding setters alone. The casts give the list a single
    // element type.
    for (QLayout* layout : {static_cast<QLayout*>(d->outerLayout), static_cast<QLayout*>(d->innerLayout),
                            static_cast<QLayout*>(d->grid)}) {
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
    }

    // The style sheet sets no font for the labels, so this font and later size changes survive
    // every restyle.
    const QFont labelFont = FluScale::withPixelSize(font(), FluScale::scaled(kToolLabelPixelSize));
    d->iconLabel = new QLabel(this);
    d->iconLabel->setFont(labelFont);
    // The button starts as caption only; the icon label stays hidden until a tool button style
    // shows it.
    d->iconLabel->hide();
    d->captionLabel = new QLabel(QStringLiteral("label"), this);
    d->captionLabel->setFont(labelFont);

    d->grid->addWidget(d->iconLabel, 0, 0);
    d->grid->addWidget(d->captionLabel, 0, 1);
    d->innerLayout->addLayout(d->grid);
    // The stretches on both sides keep the content centred when the button is wider than it needs.
    // Left and right padding shift that centre.
    d->outerLayout->addStretch();
    d->outerLayout->addLayout(d->innerLayout);
    d->outerLayout->addStretch();

    // The button watches itself, so its own pointer events reach eventFilter before the normal
    // handlers see them.
    installEventFilter(this);
}

// Defined here because destroying the unique_ptr needs the complete companion type, which the
// public header only declares.
FluToolButton::~FluToolButton() = default;

void FluToolButton::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->iconLabel, icon); }

// QLabel shows either text or a picture, so this replaces a glyph set earlier. A null pixmap
// scales to a null pixmap and leaves the label blank.
void FluToolButton::setIcon(const QPixmap& pixmap, int size)
{
    const int side = FluScale::scaled(size);
    d->iconLabel->setPixmap(pixmap.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// Works through the label's font and therefore resizes glyph icons only. A pixmap keeps the size
// it was given in setIcon.
void FluToolButton::setIconSize(int size)
{
    d->iconLabel->setFont(FluScale::withPixelSize(d->iconLabel->font(), FluScale::scaled(size)));
}

// Compares the caption with the button's present width, leaving padding, icon and indicator out of
// the sum. At a width of 60, a caption of 85 pixels fixes the width at 85. From then on layouts
// can no longer change the width, and a shorter caption leaves it at 85.
void FluToolButton::setText(const QString& text)
{
    d->captionLabel->setText(text);
    // The caption font is already scaled, so its advance is used as it is.
    const int advance = QFontMetrics(d->captionLabel->font()).horizontalAdvance(text);
    if (width() < advance)
        setFixedWidth(advance);
}

QString FluToolButton::text() const { return d->captionLabel->text(); }

// Does not measure the caption again; only setText does that. Setting the size before the text
// lets the width check use the new font.
void FluToolButton::setTextSize(int size)
{
    d->captionLabel->setFont(FluScale::withPixelSize(d->captionLabel->font(), FluScale::scaled(size)));
}

// The first two styles switch visibility and leave the grid alone; the other two rearrange the
// grid and leave visibility alone. A style not listed changes nothing.
void FluToolButton::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    switch (style) {
    case Qt::ToolButtonIconOnly:
        d->iconLabel->show();
        d->captionLabel->hide();
        d->iconLabel->setAlignment(Qt::AlignCenter);
        break;
    case Qt::ToolButtonTextOnly:
        d->iconLabel->hide();
        d->captionLabel->show();
        break;
    case Qt::ToolButtonTextBesideIcon:
        // Takes both labels out of their present cells before they are placed anew, since an
        // earlier call may have stacked them. They remain children of the button throughout.
        d->grid->removeWidget(d->iconLabel);
        d->grid->removeWidget(d->captionLabel);
        d->grid->addWidget(d->iconLabel, 0, 0);
        d->grid->addWidget(d->captionLabel, 0, 1);
        break;
    case Qt::ToolButtonTextUnderIcon:
        d->grid->removeWidget(d->iconLabel);
        d->grid->removeWidget(d->captionLabel);
        // Icon in row 0 and caption in row 1 of the same column, each centred in its cell, so that
        // the narrower one sits in the middle of the wider one.
        d->grid->addWidget(d->iconLabel, 0, 0, Qt::AlignCenter);
        d->grid->addWidget(d->captionLabel, 1, 0, Qt::AlignCenter);
        d->iconLabel->setAlignment(Qt::AlignCenter);
        d->captionLabel->setAlignment(Qt::AlignCenter);
        break;
    default:
        break;
    }
}

void FluToolButton::setButtonType(FluToolButtonType::ButtonMode buttonType) { d->buttonType = buttonType; }

FluToolButtonType::ButtonMode FluToolButton::getButtonType() const { return d->buttonType; }

// Builds the indicator's widgets the first time a type needs them and reuses them afterwards, so
// repeated calls add no second glyph. Colours follow with the next applyStyleSheet().
void FluToolButton::setIndicatorType(FluToolButtonIndicatorType::IndicatorMode indicatorType)
{
    d->indicatorType = indicatorType;
    switch (indicatorType) {
    case FluToolButtonIndicatorType::Separate:
    case FluToolButtonIndicatorType::SeparateMove:
        // Separate and SeparateMove share one column and one label. They differ in the colours and
        // in the hover drop that eventFilter applies.
        if (!d->indicatorColumn) {
            d->indicatorColumn = new QVBoxLayout();
            d->indicatorColumn->setSpacing(0);
            d->indicatorColumn->setContentsMargins(0, 0, 0, 0);
            d->indicatorLabel = makeGlyphLabel(this, "Indicator", kIndicatorSize, kIndicatorGlyph);
            d->indicatorColumn->addWidget(d->indicatorLabel);
        }
        // Puts the gap between the content grid and the glyph column; it is zero as long as no
        // separate indicator was asked for.
        d->innerLayout->setSpacing(kIndicatorSpacing);
        // A layout sits in one place only; a second call finds the column already after the grid.
        if (!d->indicatorColumn->parent())
            d->innerLayout->addLayout(d->indicatorColumn);
        break;
    case FluToolButtonIndicatorType::General:
        if (!d->triangleLabel)
            d->triangleLabel = makeGlyphLabel(this, "Triangle", kTriangleSize, kTriangleGlyph);
        // Placed from the size at this moment; later resizes leave it where it is.
        d->triangleLabel->move(width() - kTriangleRightInset, height() - kTriangleBottomInset);
        break;
    default:
        break;
    }
}

void FluToolButton::setCheckable(bool checkable) { d->state.checkable = checkable; }

bool FluToolButton::isCheckable() const { return d->state.checkable; }

void FluToolButton::setChecked(bool checked) { d->state.checked = checked; }

bool FluToolButton::isChecked() const { return d->state.checked; }

void FluToolButton::setLeftPadding(int padding)
{
    // Starts from the current margins so that the other three sides keep their values. Those are
    // already scaled, and only the new padding goes through FluScale.
    QMargins margins = d->outerLayout->contentsMargins();
    margins.setLeft(FluScale::scaled(padding));
    d->outerLayout->setContentsMargins(margins);
}

void FluToolButton::setRightPadding(int padding)
{
    QMargins margins = d->outerLayout->contentsMargins();
    margins.setRight(FluScale::scaled(padding));
    d->outerLayout->setContentsMargins(margins);
}

// Null removes the menu, and later presses then just emit the signal. With a menu set, a press
// opens it before pressed() is emitted.
void FluToolButton::setMenu(FluMenu* menu)
{
    d->menu = menu;
    if (!menu)
        return;
    // The release that ends the opening click goes to the menu, so its closing ends the pressed look.
    connect(menu, &FluMenu::menuClose, this, [this] {
        d->state.pressed = false;
        applyStyleSheet();
    });
}

// Turns type, theme and interaction state into one style sheet. The text comes through a cache
// keyed by the template and five numbers, so buttons in the same situation can share it. Whatever
// new button-specific value the text comes to depend on must join that key, or one button would
// get another's sheet.
void FluToolButton::applyStyleSheet()
{
    // Any value outside the tables falls back to the General row, which keeps the indexing below
    // in range: 20 or -1 becomes 0, while 15 stays HeaderBack.
    int type = d->buttonType;
    if (type < 1 || type >= kToolButtonTypeCount)
        type = FluToolButtonType::General;
    // Hover also goes into the key by itself, because a pressed or checked button may or may not
    // be under the pointer, and the indicator colour depends on that.
    const FluStyleSheet::State state = FluStyleSheet::stateOf(isEnabled(), d->state.active(), d->state.hovered);
    const int theme = FluThemeFollow::index(d->themeMode);
    const bool moveIndicator = d->indicatorType == FluToolButtonIndicatorType::SeparateMove;
    FluStyleSheet::apply(
        this,
        FluStyleSheet::cached({kToolButtonTemplate, {type, theme, int(state), moveIndicator, d->state.hovered}}, [&] {
            // An enabled, checked BorderButton in the light theme uses the third state of its row:
            // background #E8E8E8, border #34AEFF, text #333333. Its radius is 2 before scaling.
            const FluLook& look = FluStyleSheet::lookOf(theme ? kToolDarkLooks[type] : kToolLightLooks[type], state);
            // Each arg() call replaces the lowest-numbered placeholder still left, so the calls
            // below must keep the order %1 to %7 of the template.
            const float r = FluScale::ratio();
            return QString::fromLatin1(kToolButtonTemplate)
                .arg(FluStyleSheet::argb(look.background))
                .arg(FluScale::scaled(1, r))
                .arg(FluStyleSheet::argb(look.border))
                .arg(FluScale::scaled(kToolRadius[type], r))
                .arg(FluStyleSheet::argb(look.text))
                .arg(FluStyleSheet::argb(indicatorColour(d->indicatorType, d->state.hovered)))
                .arg(FluScale::scaled(kToolTipPixelSize, r));
        }));
}

// Needs a menu that is set and alive; the press callback checks this first. The offset is worked
// out in the button's own coordinates. For a button of 60 by 30 and a scaled gap of 4, TopCenter
// gives (-30, 34), Left gives (64, 0) and other directions give (0, 34), just below the left edge.
void FluToolButton::showMenu()
{
    const int w = width();
    const int h = height();
    const int g = FluScale::scaled(kMenuGap);
    QPoint at(0, h + g);
    if (d->menu->getMenuDirection() == FluMenuDirectionType::TopCenter)
        at = QPoint(-(w / 2), h + g);
    else if (d->menu->getMenuDirection() == FluMenuDirectionType::Left)
        at = QPoint(w + g, 0);
    // Moved before it is shown, so that the menu appears in place instead of jumping there.
    d->menu->move(mapToGlobal(at));
    d->menu->show();
}

// Sees the button's events ahead of its normal handlers and drives state, signals and indicator
// from them.
bool FluToolButton::eventFilter(QObject* watched, QEvent* event)
{
    // A disabled button skips the state machine altogether: it emits nothing and its stored hover
    // and press flags stay as they were.
    if (watched != this || !isEnabled() || !FluButtonState::follows(event->type()))
        return QFrame::eventFilter(watched, event);
    // The callbacks are, in order, restyle, pressed, toggled, released and clicked. They run
    // inside this call and may execute foreign slots, so no member may be touched afterwards until
    // the result has been checked.
    const bool alive = d->state.handle(this, event->type(),
                                       {[this] { applyStyleSheet(); },
                                        [this] {
                                            if (d->menu)
                                                showMenu();
                                            emit pressed();
                                        },
                                        [this](bool on) { emit toggled(on); }, [this] { emit released(); },
                                        [this] { emit clicked(); }});
    // A slot may delete the button; then the event must not travel on to it.
    if (!alive)
        return true;
    // The separate indicator glyph drops while the pointer is over the button.
    if (d->indicatorColumn && event->type() == QEvent::Enter
        && d->indicatorType == FluToolButtonIndicatorType::SeparateMove)
        d->indicatorColumn->setContentsMargins(0, kIndicatorDrop, 0, 0);
    else if (d->indicatorColumn && event->type() == QEvent::Leave)
        d->indicatorColumn->setContentsMargins(0, 0, 0, 0);
    // The base filter does not consume the event, so the frame's ordinary handling still follows.
    return QFrame::eventFilter(watched, event);
}
