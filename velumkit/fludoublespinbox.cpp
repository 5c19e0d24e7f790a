// Qt's decimal spin box with the library's look: image arrows and a border that follows focus and the pointer.
#include "fludoublespinbox.h"

#include <QKeyEvent>
#include <QPointer>

#include "fludoublespinboxprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Restyles a decimal spin box as focus and pointer change, and adds signals for Return or Enter
// and for losing focus. The box filters its own events: eventFilter updates the state, and
// applyStyleSheet turns state and theme into border, text colour and arrow images. The key and
// focus handlers emit their signals first and then call the base class, provided the box still
// exists.
const char* const kDoubleSpinTemplate =
    "#FluDoubleSpinBox::up-button{image:url(:%1);}#FluDoubleSpinBox::down-button{image:url(:%2);}"
    "#FluDoubleSpinBox{background:%3;border:%4px solid %5;padding-left:6px;}"
    "#FluDoubleSpinBox{border-radius:%6px;color:%7;font-size:%8px}";
// Indexed by theme, then up or down. The paths stop before the suffix that imageSuffix adds: at
// ratio 2 the light up arrow is /resources/image/spinbox_up_button2_2x.png.
const char* const kArrowImages[2][2] = {
    {"/resources/image/spinbox_up_button2_", "/resources/image/spinbox_down_button2_"},
    {"/resources/image/spinbox_up_button_night_", "/resources/image/spinbox_down_button_night_"},
};
constexpr int kDoubleSpinFontSize = 13;

// The number goes into the cache key, so each kind needs its own value.
enum class SpinBorder : int { Plain, Focused, Hovered, Disabled };

struct SpinColours {
    const char* background;
    const char* plainBorder;
    const char* text;
    const char* disabledText;
};
const SpinColours kDoubleSpinColours[2] = {{"#FFFFFF", "#D7D7D7", "#333333", "#999999"},
                                           {"#363636", "#363636", "#DDDEE0", "#888888"}};
// These two borders are the same in both themes, so they stand outside the table of theme colours.
const char* const kSpinFocusedBorder = "#0084FF";
const char* const kSpinHoveredBorder = "#34AEFF";

// The arrow images exist for whole ratios 1 to 3; other ratios leave the name without its suffix.
QString imageSuffix(float ratio)
{
    // The cast cuts the fraction off: 1.5 gives 1x.png, 2.7 gives 2x.png and 3.9 still gives
    // 3x.png, while 4 gives an empty string.
    const int whole = static_cast<int>(ratio);
    return whole >= 1 && whole <= 3 ? QStringLiteral("%1x.png").arg(whole) : QString();
}
} // namespace

FluDoubleSpinBox::FluDoubleSpinBox(QWidget* parent)
    : QDoubleSpinBox(parent), d(std::make_unique<FluDoubleSpinBoxPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluDoubleSpinBox"));
    installEventFilter(this);
}

FluDoubleSpinBox::~FluDoubleSpinBox() = default;

void FluDoubleSpinBox::applyStyleSheet()
{
    // The checks below run by priority: disabled beats focus, and focus beats hover, so a focused
    // box keeps its focus border while the pointer is over it.
    SpinBorder border = SpinBorder::Plain;
    if (!isEnabled())
        border = SpinBorder::Disabled;
    else if (d->state.focused)
        border = SpinBorder::Focused;
    else if (d->state.hovered)
        border = SpinBorder::Hovered;
    const int theme = FluThemeFollow::index(d->themeMode);
    FluStyleSheet::apply(
        this, FluStyleSheet::cached({kDoubleSpinTemplate, {theme, int(border)}}, [&] {
            const SpinColours& colours = kDoubleSpinColours[theme];
            // A disabled box uses the plain border too; it differs by its text colour.
            const char* borderColour = border == SpinBorder::Focused ? kSpinFocusedBorder
                : border == SpinBorder::Hovered                      ? kSpinHoveredBorder
                                                                     : colours.plainBorder;
            const float r = FluScale::ratio();
            const QString suffix = imageSuffix(r);
            // Each arg() replaces the lowest marker still present, so the calls must follow the
            // numbering %1 to %8, images first.
            return QString::fromLatin1(kDoubleSpinTemplate)
                .arg(QLatin1String(kArrowImages[theme][0]) + suffix)
                .arg(QLatin1String(kArrowImages[theme][1]) + suffix)
                .arg(FluStyleSheet::argb(colours.background))
                .arg(FluScale::scaled(1, r))
                .arg(FluStyleSheet::argb(borderColour))
                .arg(FluScale::scaled(2, r))
                .arg(FluStyleSheet::argb(border == SpinBorder::Disabled ? colours.disabledText : colours.text))
                .arg(FluScale::scaled(kDoubleSpinFontSize, r));
        }));
}

bool FluDoubleSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    // Runs before the focus handlers, so the border is restyled before focusOut() is emitted.
    if (watched == this && d->state.track(event->type()))
        applyStyleSheet();
    // Reached for tracked events as well, so the filter does not swallow them and the focus
    // handlers still run.
    return QDoubleSpinBox::eventFilter(watched, event);
}

void FluDoubleSpinBox::keyPressEvent(QKeyEvent* event)
{
    // A slot of valueFinished() may delete the box; the pointer then becomes null and the base
    // handler is skipped.
    QPointer<FluDoubleSpinBox> self(this);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit valueFinished(value());
    if (self)
        QDoubleSpinBox::keyPressEvent(event);
}

void FluDoubleSpinBox::focusOutEvent(QFocusEvent* event)
{
    // The same guard for focusOut(), which is emitted before the base class handles the loss of
    // focus and sends editingFinished().
    QPointer<FluDoubleSpinBox> self(this);
    emit focusOut();
    if (self)
        QDoubleSpinBox::focusOutEvent(event);
}
