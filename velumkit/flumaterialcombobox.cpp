// Combo box whose items carry a picture: picture, text and arrow; its popup lists tall rows of pictures.
#include "flumaterialcombobox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <algorithm>

#include "fluglyph.h"
#include "flumaterialcomboboxprivate.h"
#include "flumaterialpopup.h"
#include "flupicker.h"
#include "fluscale.h"

namespace {
// Assembles a combo box from three labels in a row and a popup that is built on the first opening.
// The item list in d->items feeds both sides: setIndex() shows an entry in the labels, openPopup()
// fills the popup from it, and a row clicked there comes back through pick(), which updates the
// labels and emits indexChanged(). The item, size and row-count setters only store what a later
// call reads.
const char* const kMaterialComboSheet = "#FluMaterialComboBox{border:1px solid #E8E8E8;border-radius:2px;}";
constexpr int kMaterialComboSpacing = 12;
constexpr int kMaterialComboPixelSize = 14;
constexpr int kMaterialComboPicture = 40;
constexpr int kMaterialComboArrowBox = 24;
constexpr int kMaterialComboRowHeight = 56;
} // namespace

FluMaterialComboBox::FluMaterialComboBox(QWidget* parent)
    : QFrame(parent), d(std::make_unique<FluMaterialComboBoxPrivate>(this))
{
    setObjectName(QStringLiteral("FluMaterialComboBox"));
    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(FluScale::scaled(kMaterialComboSpacing, r));
    d->layout->setContentsMargins(FluScale::scaled(kMaterialComboSpacing, r), 0, 0, 0);

    const QFont baseFont = FluScale::withPixelSize(font(), FluScale::scaled(kMaterialComboPixelSize, r));
    d->iconLabel = new QLabel(this);
    d->iconLabel->setObjectName(QStringLiteral("Icon"));
    FluScale::setFixedSize(d->iconLabel, kMaterialComboPicture, kMaterialComboPicture);
    // A hidden label takes no room in the layout, so a box without a picture starts with its text.
    d->iconLabel->hide();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    d->textLabel->setFont(baseFont);
    d->arrowLabel = new QLabel(this);
    FluScale::setFixedSize(d->arrowLabel, kMaterialComboArrowBox, kMaterialComboArrowBox);
    d->arrowLabel->setFont(FluGlyph::font(FluScale::scaled(kMaterialComboPixelSize, r)));
    d->arrowLabel->setText(FluGlyph::text(FluIconType::DownArrow2));

    // A caption longer than its room goes on over a second line rather than being cut.
    d->textLabel->setWordWrap(true);

    d->layout->addWidget(d->iconLabel);
    // The stretch gives the text all spare width and keeps the arrow at the right edge.
    d->layout->addWidget(d->textLabel, 1);
    d->layout->addWidget(d->arrowLabel);
    installEventFilter(this);
}

FluMaterialComboBox::~FluMaterialComboBox() = default;

void FluMaterialComboBox::setIcon(const QString& path) { FluPicker::showPicture(d->iconLabel, path, d->iconSize); }

void FluMaterialComboBox::setIconSize(int size) { d->iconSize = size; }

void FluMaterialComboBox::setText(const QString& text) { d->textLabel->setText(text); }

void FluMaterialComboBox::setTextSize(int size)
{
    d->textLabel->setFont(FluScale::withPixelSize(d->textLabel->font(), FluScale::scaled(size)));
}

void FluMaterialComboBox::setIndex(int index)
{
    d->items.select(
        index, [this](const auto& icon) { setIcon(icon); }, [this](const QString& text) { setText(text); });
}

int FluMaterialComboBox::getIndex() const { return d->items.index; }

void FluMaterialComboBox::setItemIcons(const QList<QString>& paths) { d->items.icons = paths; }

void FluMaterialComboBox::setItemTexts(const QList<QString>& texts) { d->items.texts = texts; }

void FluMaterialComboBox::addItem(const QString& icon, const QString& text) { d->items.add(icon, text); }

void FluMaterialComboBox::addItem(const QString& text) { d->items.add(text); }

void FluMaterialComboBox::setItemIconSize(int size) { d->itemIconSize = size; }

void FluMaterialComboBox::setPopupFixedWidth(int width) { d->popupFixedWidth = width; }

void FluMaterialComboBox::setPopupFixedCandidate(int candidate) { d->popupFixedCandidate = candidate; }

void FluMaterialComboBox::applyPopupItemData()
{
    // The popup does not exist before the first opening, and openPopup() fills it then, so there
    // is nothing to update earlier.
    if (d->popup)
        d->popup->applyItemData();
}

void FluMaterialComboBox::applyStyleSheet() { setStyleSheet(QString::fromLatin1(kMaterialComboSheet)); }

bool FluMaterialComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this)
        FluPicker::followEvents(
            event, [this] { openPopup(); }, [this] { setIndex(d->items.index); });
    return QFrame::eventFilter(watched, event);
}

void FluMaterialComboBox::openPopup()
{
    // Texts decide whether there is anything to list; pictures alone open nothing.
    if (d->items.texts.isEmpty())
        return;
    const bool hasIcons = !d->items.icons.isEmpty();
    // Created once and reused, so the click is connected once too; with a connection per opening,
    // one click would call pick() several times. The combo box, as parent, deletes it.
    if (!d->popup) {
        d->popup = new FluMaterialPopup(this);
        connect(d->popup, &FluMaterialPopup::itemClicked, this, [this, hasIcons](int index) { pick(index, hasIcons); });
    }
    const float r = FluScale::ratio();
    // width() is in real pixels, so the ratio is divided out first: 300 at a ratio of 1.5 is
    // passed as 200. The default three rows make 3 * 56 = 168 of the height, and a negative row
    // count is taken as 0.
    FluScale::setFixedSize(d->popup, static_cast<int>(static_cast<float>(width()) / r),
                           std::max(0, d->popupFixedCandidate) * kMaterialComboRowHeight + FluScale::scaled(2, r));
    // Styled at every opening, so the list never shows the platform's look before the first theme change.
    d->items.fill(d->popup, d->itemIconSize);
    // Placed after sizing and filling and before show(), so it does not appear elsewhere first.
    FluPicker::placeBelow(this, d->popup, 0);
    d->popup->show();
}

void FluMaterialComboBox::pick(int index, bool hadIcons)
{
    d->items.pick(
        index, hadIcons, [this](const auto& icon) { setIcon(icon); }, [this](const QString& text) { setText(text); });
    // Emitted for a click on the current item too, and only after the item list has handled the
    // pick. setIndex() emits nothing.
    emit indexChanged(index);
}
