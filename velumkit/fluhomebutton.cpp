// Section button of the home page: a glyph and a caption in a row, blue when hovered, pressed or checked.
#include "fluhomebutton.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

#include "fluglyph.h"
#include "fluhomebuttonprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Builds a frame of two labels and turns the events that FluButtonState follows into signals and
// colours. The constructor installs the button as its own event filter; eventFilter() passes those
// events to d->state, which calls back to restyle and to emit. applyStyleSheet() reads that state
// and fills the template, and FluThemeFollow is given the same method for theme changes. Setting
// checkable or checked in code only stores, so a caller who wants the look to follow at once calls
// applyStyleSheet().
const char* const kHomeTemplate =
    "#FluHomeButton{background:%1; border:1px; border-radius:%2px;}#FluHomeButton QLabel{color:%3;}";
constexpr int kHomeSpacing = 8;
constexpr int kHomeSideMargin = 24;
constexpr int kHomeLabelPixelSize = 14;
} // namespace

FluHomeButton::FluHomeButton(QWidget* parent) : QFrame(parent), d(std::make_unique<FluHomeButtonPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    // The template's selectors match this object name; under another name neither the frame nor
    // the label colours would apply.
    setObjectName(QStringLiteral("FluHomeButton"));

    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    // This is the plain Qt layout, which takes pixels as given, so the constants are scaled here;
    // at ratio 2 the spacing of 8 becomes 16. FluHBoxLayout would scale them a second time.
    d->layout->setSpacing(FluScale::scaled(kHomeSpacing, r));
    d->layout->setContentsMargins(FluScale::scaled(kHomeSideMargin, r), 0, FluScale::scaled(kHomeSideMargin, r), 0);
    const QFont labelFont = FluScale::withPixelSize(font(), FluScale::scaled(kHomeLabelPixelSize, r));
    d->iconLabel = new QLabel(this);
    d->iconLabel->setFont(labelFont);
    d->captionLabel = new QLabel(QStringLiteral("label"), this);
    d->captionLabel->setFont(labelFont);
    d->captionLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->layout->addWidget(d->iconLabel);
    d->layout->addWidget(d->captionLabel);

    installEventFilter(this);
}

// Defined here because the unique_ptr needs the complete private class to delete it.
FluHomeButton::~FluHomeButton() = default;

void FluHomeButton::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->iconLabel, icon); }

void FluHomeButton::setIconSize(int size)
{
    d->iconLabel->setFont(FluScale::withPixelSize(d->iconLabel->font(), FluScale::scaled(size)));
    d->iconLabel->setFixedSize(size, size);
}

void FluHomeButton::setText(const QString& text)
{
    d->captionLabel->setText(text);
    const int advance = QFontMetrics(d->captionLabel->font()).horizontalAdvance(text);
    // Only ever grows: a button 100 wide with a caption advance of 130 is fixed at 130, and a
    // later caption of 60 leaves it there.
    if (width() < advance)
        setFixedWidth(advance);
}

void FluHomeButton::setTextSize(int size)
{
    d->captionLabel->setFont(FluScale::withPixelSize(d->captionLabel->font(), FluScale::scaled(size)));
}

void FluHomeButton::setCheckable(bool checkable) { d->state.checkable = checkable; }

bool FluHomeButton::isCheckable() const { return d->state.checkable; }

void FluHomeButton::setChecked(bool checked) { d->state.checked = checked; }

bool FluHomeButton::isChecked() const { return d->state.checked; }

void FluHomeButton::applyStyleSheet()
{
    // The same in both themes.
    const FluStyleSheet::State state = FluStyleSheet::stateOf(isEnabled(), d->state.active(), d->state.hovered);
    FluStyleSheet::apply(
        this, FluStyleSheet::cached({kHomeTemplate, {int(state)}}, [&] {
            // Active and Hover share one look, white text on #348CFF; Disabled gets #999999 and
            // the rest #333333, both on transparent.
            const bool lit = state == FluStyleSheet::State::Active || state == FluStyleSheet::State::Hover;
            const char* text = state == FluStyleSheet::State::Disabled ? "#999999" : lit ? "#FFFFFF" : "#333333";
            const float r = FluScale::ratio();
            return QString::fromLatin1(kHomeTemplate)
                .arg(FluStyleSheet::argb(lit ? "#348CFF" : "transparent"))
                .arg(FluScale::scaled(2, r))
                .arg(FluStyleSheet::argb(text));
        }));
}

bool FluHomeButton::eventFilter(QObject* watched, QEvent* event)
{
    // The enabled state is not consulted.
    if (watched != this || !FluButtonState::follows(event->type()))
        return QFrame::eventFilter(watched, event);
    // The callbacks go by position: restyle, pressed, toggled, released, clicked.
    const bool alive = d->state.handle(this, event->type(),
                                       {[this] { applyStyleSheet(); }, [this] { emit pressed(); },
                                        [this](bool on) { emit toggled(on); }, [this] { emit released(); },
                                        [this] { emit clicked(); }});
    // A slot may delete the button; then the event must not travel on to it.
    return !alive || QFrame::eventFilter(watched, event);
}
