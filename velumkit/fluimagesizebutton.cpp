// Aspect-ratio choice: a glyph above a ratio caption such as "16:9".
#include "fluimagesizebutton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "fluglyph.h"
#include "fluimagesizebuttonprivate.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

namespace {
// Shows one aspect ratio as a glyph over its caption, and acts as a choice that can be checked.
// setButtonType() looks both up in one table, and applyStyleSheet() colours them from theme,
// checked state and hover. The constructor creates the labels before it calls setButtonType(),
// which writes to them. Events come in through the button's own event filter, whose callbacks
// restyle it and emit toggled() and clicked().
const char* const kImageSizeTemplate = "#FluImageSizeButton{border:1px solid %1;border-radius:8px;}"
                                       "#FluImageSizeButton QLabel{color:%2;}#FluImageSizeButton {background:%3;}";
constexpr int kRatioGlyphPixelSize = 24;
constexpr int kRatioCaptionPixelSize = 14;

struct RatioChoice {
    const char* caption;
    FluIconType::IconName glyph;
};
// Indexed by the ratio type, ImageSize_1_1 to ImageSize_9_16.
const RatioChoice kRatioChoices[] = {
    {"1:1", FluIconType::ImageSize_1_1}, {"1:2", FluIconType::ImageSize_1_2},   {"3:2", FluIconType::ImageSize_3_2},
    {"3:4", FluIconType::ImageSize_3_4}, {"16:9", FluIconType::ImageSize_16_9}, {"9:16", FluIconType::ImageSize_9_16},
};
// An int, so that the range check compares signed numbers; it follows the table when a row is
// added.
constexpr int kRatioCount = int(sizeof(kRatioChoices) / sizeof(kRatioChoices[0]));
// The codes do not run in the order of the types, 0xE95B for the first and 0xE956 for the last, so
// the table is needed to map them.
static_assert(FluIconType::ImageSize_1_1 == 0xE95B && FluIconType::ImageSize_9_16 == 0xE956, "ratio glyphs");
} // namespace

FluImageSizeButton::FluImageSizeButton(QWidget* parent)
    : QFrame(parent), d(std::make_unique<FluImageSizeButtonPrivate>(this))
{
    setObjectName(QStringLiteral("FluImageSizeButton"));
    d->outerLayout = new QHBoxLayout(this);
    d->outerLayout->setSpacing(0);
    d->outerLayout->setContentsMargins(0, 0, 0, 0);
    // Has no parent yet; addLayout() below hands it to the outer layout.
    d->innerLayout = new QVBoxLayout();
    d->innerLayout->setSpacing(0);
    d->innerLayout->setContentsMargins(0, 0, 0, 0);
    d->glyphLabel = new QLabel(this);
    d->captionLabel = new QLabel(this);
    d->innerLayout->addWidget(d->glyphLabel);
    d->innerLayout->addWidget(d->captionLabel);
    // Equal stretches on both sides keep the column centred in a wider button.
    d->outerLayout->addStretch();
    d->outerLayout->addLayout(d->innerLayout);
    d->outerLayout->addStretch();
    setButtonType(FluImageSizeButtonType::ImageSize_1_1);
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    installEventFilter(this);
}

FluImageSizeButton::~FluImageSizeButton() = default;

void FluImageSizeButton::setButtonType(FluImageSizeButtonType::ButtonMode buttonType)
{
    const float r = FluScale::ratio();
    d->glyphLabel->setFont(FluGlyph::font(FluScale::scaled(kRatioGlyphPixelSize, r)));
    // Starts from the application font, not from the label's, so a font set on the label is
    // replaced on each call.
    QFont captionFont;
    captionFont.setPixelSize(FluScale::scaled(kRatioCaptionPixelSize, r));
    d->captionLabel->setFont(captionFont);
    d->glyphLabel->setAlignment(Qt::AlignCenter);
    d->captionLabel->setAlignment(Qt::AlignCenter);
    // Type 4 gives "16:9"; 6 or -1 falls outside the table and gives index 0, "1:1".
    const int index = buttonType >= 0 && buttonType < kRatioCount ? int(buttonType) : 0;
    d->captionLabel->setText(QLatin1String(kRatioChoices[index].caption));
    d->glyphLabel->setText(FluGlyph::text(kRatioChoices[index].glyph));
}

void FluImageSizeButton::setCheckable(bool checkable) { d->state.checkable = checkable; }

void FluImageSizeButton::setChecked(bool checked) { d->state.checked = checked; }

bool FluImageSizeButton::isChecked() const { return d->state.checked; }

void FluImageSizeButton::applyStyleSheet()
{
    // Pressed and enabled states do not change the look.
    const bool chosen = d->state.checkable && d->state.checked;
    const int theme = FluThemeFollow::index(d->themeMode);
    // Theme, chosen and hovered decide the three colours, so all three are in the key. In theme 0,
    // hovered and not chosen, the frame is #E8E8E8, the caption #333333 and the background
    // #F2F1F1.
    FluStyleSheet::apply(this, FluStyleSheet::cached({kImageSizeTemplate, {theme, chosen, d->state.hovered}}, [&] {
                             const char* frame = chosen ? "#34AEFF" : "#E8E8E8";
                             const char* caption = chosen ? "#34AEFF" : (theme ? "#FFFFFF" : "#333333");
                             const char* background =
                                 d->state.hovered ? (theme ? "#5A5A5A" : "#F2F1F1") : (theme ? "#363636" : "#FFFFFF");
                             return QString::fromLatin1(kImageSizeTemplate)
                                 .arg(FluStyleSheet::argb(frame))
                                 .arg(FluStyleSheet::argb(caption))
                                 .arg(FluStyleSheet::argb(background));
                         }));
}

bool FluImageSizeButton::eventFilter(QObject* watched, QEvent* event)
{
    // The enabled state is not consulted.
    if (watched != this || !FluButtonState::follows(event->type()))
        return QFrame::eventFilter(watched, event);
    // The empty callbacks stand for pressed and released, which this button does not signal.
    const bool alive = d->state.handle(
        this, event->type(),
        {[this] { applyStyleSheet(); }, {}, [this](bool on) { emit toggled(on); }, {}, [this] { emit clicked(); }});
    // A slot may delete the button; then the event must not travel on to it.
    return !alive || QFrame::eventFilter(watched, event);
}
