// Text label with the library's colours: plain or highlighted, bold and size setters, and a glyph mode.
#include "flutext.h"

#include "fluglyph.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "flutextprivate.h"
#include "fluthemefollow.h"

namespace {
// A label whose colour comes from a cached style sheet and whose size and weight come from its
// font. The font setters each start from the current font, so bold and size can be set in either
// order. The text type is only stored, and applyStyleSheet() turns it into a colour.
const char* const kTextTemplate = "#FluText{color:%1;}#FluText QToolTip{font-size:%2px;}";
constexpr int kTextPixelSize = 14;
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;
} // namespace

FluText::FluText(QWidget* parent) : QLabel(parent), d(std::make_unique<FluTextPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QStringLiteral("FluText"));
    setFont(FluScale::withPixelSize(font(), FluScale::scaled(kTextPixelSize)));
}

FluText::FluText(const QString& text, QWidget* parent) : FluText(parent) { setText(text); }

FluText::~FluText() = default;

void FluText::setBold(bool bold)
{
    // Works on a copy, since font() gives read-only access; size and family stay as they are.
    QFont copy = font();
    copy.setWeight(static_cast<QFont::Weight>(bold ? kBoldWeight : kNormalWeight));
    setFont(copy);
}

void FluText::setTextSize(int size, bool scaled)
{
    setFont(FluScale::withPixelSize(font(), scaled ? FluScale::scaled(size) : size));
}

void FluText::setIcon(FluIconType::IconName icon)
{
    // Passes on the current pixel size, so a size has to be set before the icon. pixelSize() is -1
    // for a font set in points.
    setFont(FluGlyph::font(font().pixelSize()));
    setText(FluGlyph::text(icon));
}

void FluText::setTextType(FluTextType::TextMode textType) { d->textType = textType; }

void FluText::applyStyleSheet()
{
    // A highlighted label has the same colour in every theme.
    const bool highlight = d->textType == FluTextType::Highlight;
    const int theme = FluThemeFollow::index(d->themeMode);
    FluStyleSheet::apply(this, FluStyleSheet::cached({kTextTemplate, {highlight, theme}}, [&] {
                             const char* color = highlight ? "#34AEFF" : (theme ? "#FFFFFF" : "#000000");
                             return QString::fromLatin1(kTextTemplate)
                                 .arg(FluStyleSheet::argb(color))
                                 .arg(FluScale::scaled(kTextPixelSize));
                         }));
}
