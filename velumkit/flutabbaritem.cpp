// One cell of the segmented tab strip: optional glyph, text and a separator to the next cell.
#include "flutabbaritem.h"

#include <QHBoxLayout>
#include <QLabel>

#include "fluglyph.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "flutabbaritemprivate.h"
#include "fluthemefollow.h"

namespace {
// A cell is a row of three labels: an icon that starts hidden, a centred text and a thin
// separator. Text, icon and separator setters act on their labels at once, while the checked state
// is only stored until applyStyleSheet() turns it into colours. The index plays no part in the
// look; the cell just carries it so that the strip can read it back after a click.
const char* const kCellTemplate =
    "#FluTabBarItem{background:%1;}#FluTabBarItem QLabel{color:%2;}#Separator{background:%3;}";
constexpr int kCellIconWidth = 16;
constexpr int kCellSeparatorHeight = 16;
constexpr int kCellLabelPixelSize = 14;
} // namespace

FluTabBarItem::FluTabBarItem(QWidget* parent) : QFrame(parent), d(std::make_unique<FluTabBarItemPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    // The style sheet's selectors match on this name and on the separator's, so renaming either
    // one here loses its colours.
    setObjectName(QStringLiteral("FluTabBarItem"));

    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);
    const QFont labelFont = FluScale::withPixelSize(font(), FluScale::scaled(kCellLabelPixelSize, r));
    d->iconLabel = new QLabel(this);
    d->iconLabel->setFont(labelFont);
    FluScale::setFixedWidth(d->iconLabel, kCellIconWidth);
    // Unlike the separator, a hidden icon label gives up its space, so the text gets the whole
    // width.
    d->iconLabel->hide();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    d->textLabel->setFont(labelFont);
    d->textLabel->setAlignment(Qt::AlignCenter);
    d->separatorLabel = new QLabel(this);
    d->separatorLabel->setObjectName(QStringLiteral("Separator"));
    FluScale::setFixedSize(d->separatorLabel, 1, kCellSeparatorHeight);
    // A hidden separator keeps its space, so cells with and without one line up.
    QSizePolicy keep = d->separatorLabel->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    // sizePolicy() returned a copy, so the change counts only once it is set back.
    d->separatorLabel->setSizePolicy(keep);
    d->layout->addWidget(d->iconLabel);
    d->layout->addWidget(d->textLabel);
    d->layout->addWidget(d->separatorLabel);
}

FluTabBarItem::~FluTabBarItem() = default;

void FluTabBarItem::setIndex(int index) { d->index = index; }

int FluTabBarItem::getIndex() const { return d->index; }

void FluTabBarItem::setText(const QString& text) { d->textLabel->setText(text); }

void FluTabBarItem::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->iconLabel, icon); }

void FluTabBarItem::setSeparator(bool visible) { d->separatorLabel->setVisible(visible); }

void FluTabBarItem::setChecked(bool checked) { d->checked = checked; }

bool FluTabBarItem::isChecked() const { return d->checked; }

// Fixes both minimum and maximum, so the layout cannot stretch or shrink the cell away from the
// size its list item reserves.
void FluTabBarItem::setOriginalFixedSize(int width, int height) { setFixedSize(width, height); }

void FluTabBarItem::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    // The checked state is part of the key because it changes both the background and the text
    // colour. A checked cell is white on #34AEFF in either theme; only its separator colour still
    // depends on the theme.
    FluStyleSheet::apply(this, FluStyleSheet::cached({kCellTemplate, {theme, d->checked}}, [&] {
                             const char* background = d->checked ? "#34AEFF" : (theme ? "#3F3F3F" : "#FFFFFF");
                             const char* text = d->checked ? "#FFFFFF" : (theme ? "#d9d9d9" : "#333333");
                             return QString::fromLatin1(kCellTemplate)
                                 .arg(FluStyleSheet::argb(background))
                                 .arg(FluStyleSheet::argb(text))
                                 .arg(FluStyleSheet::argb(theme ? "#666666" : "#E8E8E8"));
                         }));
}
