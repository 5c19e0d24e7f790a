// One radio-like item of the origin picker: a text and a radio glyph, the glyph on the side facing the grid's middle.
#include "fluoriginitem.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include "fluglyph.h"
#include "fluoriginitemprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Shows a text beside a radio glyph and flips the glyph when the item is pressed. The checked flag
// and the theme live in the private object: setChecked swaps the glyph, and applyStyleSheet turns
// both values into colours, so callers run them in that order. A press arrives in eventFilter,
// which does both and then emits clicked. The item knows nothing of its siblings; FluOrigin
// answers clicked by leaving one item checked.
const char* const kOriginItemTemplate = "#Icon{color:%1}QLabel {color:%2}";
const char* const kOriginGlyphChecked = "#34AEFF";
const char* const kOriginGlyphUnchecked = "#999999";
const char* const kOriginText[2] = {"#000000", "#DDDEE0"};
constexpr int kOriginGlyphPixelSize = 15;
// Spacing between glyph and text, not scaled.
constexpr int kOriginItemSpacing = 6;
} // namespace

FluOriginItem::FluOriginItem(bool glyphFirst, QWidget* fontSource, QWidget* parent)
    : QFrame(parent), d(std::make_unique<FluOriginItemPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(kOriginItemSpacing);
    d->layout->setContentsMargins(0, 0, 0, 0);

    d->iconLabel = new QLabel(this);
    d->iconLabel->setObjectName(QStringLiteral("Icon"));
    d->iconLabel->setFont(FluGlyph::font(FluScale::scaled(kOriginGlyphPixelSize, r)));
    d->iconLabel->setText(FluGlyph::text(FluIconType::RadioOff));
    const QFont source = fontSource ? fontSource->font() : font();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    // A font given in points keeps its size: only a pixel size scales.
    d->textLabel->setFont(FluScale::withPixelSize(source, FluScale::scaled(source.pixelSize(), r)));

    // The stretch takes the spare width on the far side, so the pair sits at the left edge when
    // the glyph comes first and at the right edge otherwise.
    if (glyphFirst) {
        d->layout->addWidget(d->iconLabel);
        d->layout->addWidget(d->textLabel);
        d->layout->addStretch();
    } else {
        d->layout->addStretch();
        d->layout->addWidget(d->textLabel);
        d->layout->addWidget(d->iconLabel);
    }
    installEventFilter(this);
}

FluOriginItem::~FluOriginItem() = default;

void FluOriginItem::setText(const QString& text) { d->textLabel->setText(text); }

// The glyph set here lasts until the next setChecked, which puts a radio glyph back.
void FluOriginItem::setIcon(FluIconType::IconName icon)
{
    d->iconLabel->setFont(FluGlyph::font(FluScale::scaled(kOriginGlyphPixelSize)));
    d->iconLabel->setText(FluGlyph::text(icon));
}

void FluOriginItem::setChecked(bool checked)
{
    d->checked = checked;
    d->iconLabel->setText(FluGlyph::text(checked ? FluIconType::RadioOn : FluIconType::RadioOff));
}

bool FluOriginItem::isChecked() const { return d->checked; }

void FluOriginItem::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    // The key holds the template, theme and checked flag, the values the sheet is built from;
    // another input to the sheet must join the key too.
    FluStyleSheet::apply(this, FluStyleSheet::cached({kOriginItemTemplate, {theme, int(d->checked)}}, [&] {
                             return QString::fromLatin1(kOriginItemTemplate)
                                 .arg(FluStyleSheet::argb(d->checked ? kOriginGlyphChecked : kOriginGlyphUnchecked))
                                 .arg(FluStyleSheet::argb(kOriginText[theme]));
                         }));
}

bool FluOriginItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::MouseButtonPress) {
        // Any mouse button toggles, so pressing the checked item unchecks it for a moment;
        // FluOrigin's clicked handler then checks it again through setCurrentItem.
        setChecked(!d->checked);
        applyStyleSheet();
        QPointer<FluOriginItem> self(this);
        emit clicked();
        // A clicked handler may delete this item; returning true then ends the event before the
        // base class touches a dead object.
        if (!self)
            return true;
    }
    return QFrame::eventFilter(watched, event);
}
