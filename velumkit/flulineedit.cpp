// One-line text input that reports entering, leaving and finishing an edit, with a border that shows focus.
#include "flulineedit.h"

#include <QKeyEvent>
#include <QPointer>

#include "flulineeditprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Restyles a line edit from its theme and its enabled, focus and hover state. The constructor
// registers applyStyleSheet() for theme changes and installs the editor as its own event filter;
// eventFilter() feeds event types to the tracked state and restyles when that reports a change.
// The focus and key handlers emit the editor's signals first and then hand the event to QLineEdit,
// provided the editor still exists.
const char* const kLineEditTemplate = "#FluLineEdit {background-color: %1; color: %2}"
                                      "#FluLineEdit {border: %3px solid %4;border-radius: %5px; padding-left: 6px}"
                                      "#FluLineEdit {font-size: %6px}#FluLineEdit:placeholder {color: #999999;}";
constexpr int kLineEditFontSize = 13;

enum class Border : int { Plain, Focused, Hovered };

struct EditColours {
    const char* background;
    const char* text;
    const char* plainBorder;
};
// Indexed by FluThemeFollow::index(), so the row order has to match it. The dark row's plain
// border equals its background, #363636, so no outline stands out until hover or focus.
const EditColours kLineEditColours[2] = {{"#FFFFFF", "#000000", "#D7D7D7"}, {"#363636", "#FFFFFF", "#363636"}};
const char* const kFocusedBorder = "#0084FF";
const char* const kHoveredBorder = "#34AEFF";
} // namespace

FluLineEdit::FluLineEdit(QWidget* parent) : QLineEdit(parent), d(std::make_unique<FluLineEditPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluLineEdit"));
    installEventFilter(this);
}

FluLineEdit::~FluLineEdit() = default;

void FluLineEdit::applyStyleSheet()
{
    Border border = Border::Plain;
    // Focus wins over hover, and a disabled editor keeps the plain border: focused and hovered
    // while enabled gives Focused, #0084FF.
    if (isEnabled() && d->state.focused)
        border = Border::Focused;
    else if (isEnabled() && d->state.hovered)
        border = Border::Hovered;
    const int theme = FluThemeFollow::index(d->themeMode);
    FluStyleSheet::apply(this, FluStyleSheet::cached({kLineEditTemplate, {theme, int(border)}}, [&] {
                             const EditColours& colours = kLineEditColours[theme];
                             const char* borderColour = border == Border::Focused ? kFocusedBorder
                                 : border == Border::Hovered                      ? kHoveredBorder
                                                                                  : colours.plainBorder;
                             const float r = FluScale::ratio();
                             // An arg() call fills the lowest marker left, so the calls must
                             // follow the order of %1 to %6.
                             return QString::fromLatin1(kLineEditTemplate)
                                 .arg(FluStyleSheet::argb(colours.background))
                                 .arg(FluStyleSheet::argb(colours.text))
                                 .arg(FluScale::scaled(1, r))
                                 .arg(FluStyleSheet::argb(borderColour))
                                 .arg(FluScale::scaled(2, r))
                                 .arg(FluScale::scaled(kLineEditFontSize, r));
                         }));
}

bool FluLineEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the focus handlers, so the border is restyled before focusIn() is emitted.
    if (watched == this && d->state.track(event->type()))
        applyStyleSheet();
    return QLineEdit::eventFilter(watched, event);
}

void FluLineEdit::focusInEvent(QFocusEvent* event)
{
    // A slot on focusIn() may delete the editor; the pointer then turns null and the base handler
    // is not run on a dead object.
    QPointer<FluLineEdit> self(this);
    emit focusIn();
    if (self)
        QLineEdit::focusInEvent(event);
}

void FluLineEdit::focusOutEvent(QFocusEvent* event)
{
    QPointer<FluLineEdit> self(this);
    emit focusOut();
    if (self)
        QLineEdit::focusOutEvent(event);
}

void FluLineEdit::keyPressEvent(QKeyEvent* event)
{
    QPointer<FluLineEdit> self(this);
    // Both the main and the keypad key count. The signal goes out before QLineEdit sees the key,
    // so ahead of returnPressed(), and no validator is asked.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit editFinished(text());
    // A slot may have deleted the editor; the key then has nobody left to go to.
    if (self)
        QLineEdit::keyPressEvent(event);
}
