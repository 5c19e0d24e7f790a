// Small arrow box: the end of a combo box and the step buttons of a spin box.
#include "flucontrolarrow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "flucontrolarrowprivate.h"
#include "fluglyph.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Shows an up or down glyph in a small coloured box and reports clicks on it. The constructor
// builds the label and makes the arrow its own event filter; eventFilter feeds the button state,
// which calls back to restyle the box or to emit clicked(). applyStyleSheet combines that state
// with the theme and the hover switch to choose the colours. Changing the direction replaces the
// glyph and its font but leaves the style sheet alone.
const char* const kArrowTemplate = "#FluControlArrow{background:%1;border:%2px solid %3;border-radius:%4px;}"
                                   "#FluControlArrow QLabel{color:%5;}";
constexpr int kArrowGlyphPixelSize = 14;
constexpr int kArrowGlyphWeight = 700;

// Background and border share one colour.
const FluLookSet kArrowLooks[2] = {
    {{"#F7F7F7", "#F7F7F7", "#333333"},
     {"#F2F1F1", "#F2F1F1", "#333333"},
     {"#E5E5E5", "#E5E5E5", "#333333"},
     {"#F7F7F7", "#F7F7F7", "#999999"}},
    {{"#434343", "#434343", "#D9D9D9"},
     {"#515151", "#515151", "#D9D9D9"},
     {"#242424", "#242424", "#D9D9D9"},
     {"#434343", "#434343", "#888888"}},
};
} // namespace

FluControlArrow::FluControlArrow(bool up, QWidget* parent)
    : QFrame(parent), d(std::make_unique<FluControlArrowPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    // The template selects by this name, for the box as well as for the label inside it.
    setObjectName(QStringLiteral("FluControlArrow"));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    d->glyphLabel = new QLabel(this);
    d->glyphLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->glyphLabel->setFont(FluScale::withPixelSize(font(), FluScale::scaled(kArrowGlyphPixelSize)));
    // Equal stretches above and below keep the label at its own height in the vertical middle.
    layout->addStretch();
    layout->addWidget(d->glyphLabel);
    layout->addStretch();
    // Needs the label with its pixel size already set, so it cannot move above the lines that
    // create it.
    setArrow(up);
    installEventFilter(this);
}

FluControlArrow::~FluControlArrow() = default;

void FluControlArrow::setArrow(bool up)
{
    // The size is read back from the label, so turning the arrow keeps it. This relies on a font
    // sized in pixels: pixelSize() gives -1 for one sized in points.
    QFont glyphFont = FluGlyph::font(d->glyphLabel->font().pixelSize());
    glyphFont.setWeight(static_cast<QFont::Weight>(kArrowGlyphWeight));
    d->glyphLabel->setFont(glyphFont);
    d->glyphLabel->setText(FluGlyph::text(up ? FluIconType::UpArrow2 : FluIconType::DownArrow2));
}

void FluControlArrow::setEnableHover(bool enable) { d->enableHover = enable; }

void FluControlArrow::applyStyleSheet()
{
    // Used directly as the index into kArrowLooks, so it has to be 0 or 1.
    const int theme = FluThemeFollow::index(d->themeMode);
    // The pointer is tracked even with hover switched off; the flag masks it here. A press still
    // changes the colours, as it does in a combo box, which turns hover off.
    const FluStyleSheet::State state =
        FluStyleSheet::stateOf(isEnabled(), d->state.pressed, d->enableHover && d->state.hovered);
    FluStyleSheet::apply(this, FluStyleSheet::cached({kArrowTemplate, {theme, int(state)}}, [&] {
                             const FluLook& look = FluStyleSheet::lookOf(kArrowLooks[theme], state);
                             return QString::fromLatin1(kArrowTemplate)
                                 .arg(FluStyleSheet::argb(look.background))
                                 .arg(FluScale::scaled(1))
                                 .arg(FluStyleSheet::argb(look.border))
                                 .arg(FluScale::scaled(2))
                                 .arg(FluStyleSheet::argb(look.text));
                         }));
}

bool FluControlArrow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || !FluButtonState::follows(event->type()))
        return QFrame::eventFilter(watched, event);
    // The event travels on either way: a press on the arrow also reaches its owner.
    const bool alive =
        d->state.handle(this, event->type(), {[this] { applyStyleSheet(); }, {}, {}, {}, [this] { emit clicked(); }});
    // False from handle() means a slot of clicked() deleted the arrow. The short circuit then
    // returns true and keeps the base class from being called on a dead object.
    return !alive || QFrame::eventFilter(watched, event);
}
