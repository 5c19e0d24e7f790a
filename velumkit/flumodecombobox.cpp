// Mode selector of the main tool bar: white glyph, text and arrow over the parent, a popup with every mode.
#include "flumodecombobox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

#include "fluglyph.h"
#include "flumodecomboboxprivate.h"
#include "flumodepopup.h"
#include "flupicker.h"
#include "fluscale.h"

namespace {
const char* const kModeComboSheet = "#Text{color:#FFF;}";
constexpr int kModeComboPixelSize = 14;
constexpr int kModeComboGlyphBox = 24;
constexpr int kModeComboRowHeight = 32;
// The popup body's margins above and below the rows, with its border.
constexpr int kModePopupFrame = 34;
} // namespace

FluModeComboBox::FluModeComboBox(QWidget* parent) : QFrame(parent), d(std::make_unique<FluModeComboBoxPrivate>(this))
{
    const float r = FluScale::ratio();
    d->layout = new QHBoxLayout(this);
    d->layout->setSpacing(0);
    d->layout->setContentsMargins(0, 0, 0, 0);

    // The labels take the font the combo box inherits from its parent.
    const QFont baseFont = FluScale::withPixelSize(font(), FluScale::scaled(kModeComboPixelSize, r));
    const int box = FluScale::scaled(kModeComboGlyphBox, r);
    d->iconLabel = new QLabel(this);
    d->iconLabel->setObjectName(QStringLiteral("Text"));
    d->iconLabel->setFixedSize(box, box);
    d->iconLabel->setFont(baseFont);
    d->iconLabel->hide();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    d->textLabel->setObjectName(QStringLiteral("Text"));
    d->textLabel->setFont(baseFont);
    d->arrowLabel = new QLabel(this);
    d->arrowLabel->setObjectName(QStringLiteral("Text"));
    d->arrowLabel->setFixedSize(box, box);
    d->arrowLabel->setFont(FluGlyph::font(FluScale::scaled(kModeComboPixelSize, r)));
    d->arrowLabel->setText(FluGlyph::text(FluIconType::DownArrow2));

    d->layout->addWidget(d->iconLabel);
    d->layout->addWidget(d->textLabel);
    d->layout->addWidget(d->arrowLabel);
    installEventFilter(this);
}

FluModeComboBox::~FluModeComboBox() = default;

void FluModeComboBox::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->iconLabel, icon); }

void FluModeComboBox::setIconSize(int size)
{
    d->iconLabel->setFont(FluScale::withPixelSize(d->iconLabel->font(), FluScale::scaled(size)));
}

void FluModeComboBox::setText(const QString& text)
{
    d->textLabel->setText(text);
    const int advance = QFontMetrics(d->textLabel->font()).horizontalAdvance(text);
    if (advance > width())
        QFrame::setFixedWidth(advance);
}

void FluModeComboBox::setTextSize(int size)
{
    d->textLabel->setFont(FluScale::withPixelSize(d->textLabel->font(), FluScale::scaled(size)));
}

void FluModeComboBox::setIndex(int index)
{
    d->index = index;
    if (index < 0)
        return;
    if (index < d->itemIcons.size())
        setIcon(d->itemIcons.at(index));
    if (index < d->itemTexts.size())
        setText(d->itemTexts.at(index));
}

int FluModeComboBox::getIndex() const { return d->index; }

void FluModeComboBox::setItemIcons(const QList<FluIconType::IconName>& icons) { d->itemIcons = icons; }

void FluModeComboBox::setItemTexts(const QList<QString>& texts) { d->itemTexts = texts; }

void FluModeComboBox::addItem(FluIconType::IconName icon, const QString& text)
{
    d->itemIcons.append(icon);
    d->itemTexts.append(text);
}

void FluModeComboBox::addItem(const QString& text) { d->itemTexts.append(text); }

void FluModeComboBox::setItemIconSize(int size) { d->itemIconSize = size; }

void FluModeComboBox::setFixedWidth(int width)
{
    d->popupFixedWidth = width;
    FluScale::setFixedWidth(this, width);
}

void FluModeComboBox::setFixedHeight(int height) { FluScale::setFixedHeight(this, height); }

void FluModeComboBox::setFixedSize(int width, int height)
{
    d->popupFixedWidth = width;
    FluScale::setFixedSize(this, width, height);
}

void FluModeComboBox::setPopupFixedWidth(int width) { d->popupFixedWidth = width; }

void FluModeComboBox::setPopupAlignment(Qt::Alignment alignment) { d->popupAlignment = alignment; }

void FluModeComboBox::applyPopupItemData()
{
    if (d->popup)
        d->popup->applyItemData();
}

void FluModeComboBox::applyStyleSheet() { setStyleSheet(QString::fromLatin1(kModeComboSheet)); }

bool FluModeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::MouseButtonRelease)
            openPopup();
        else if (event->type() == QEvent::Show)
            setIndex(d->index);
    }
    return QFrame::eventFilter(watched, event);
}

void FluModeComboBox::openPopup()
{
    if (d->itemTexts.isEmpty())
        return;
    const bool hasIcons = !d->itemIcons.isEmpty();
    if (!d->popup) {
        d->popup = new FluModePopup(this);
        connect(d->popup, &FluModePopup::itemClicked, this, [this, hasIcons](int index) { pick(index, hasIcons); });
    }
    d->popup->setFixedSize(d->popupFixedWidth,
                           static_cast<int>(d->itemTexts.size()) * kModeComboRowHeight + kModePopupFrame);
    if (hasIcons) {
        d->popup->setItemIcons(d->itemIcons);
        d->popup->setItemIconSize(d->itemIconSize);
    }
    d->popup->setItemTexts(d->itemTexts);
    d->popup->setIndex(d->index);
    d->popup->applyItemData();
    d->popup->applyStyleSheet();
    const int x = d->popupAlignment == Qt::AlignRight ? width() - d->popup->width() : 0;
    FluPicker::placeBelow(this, d->popup, x);
    d->popup->show();
}

void FluModeComboBox::pick(int index, bool hadIcons)
{
    d->index = index;
    if (hadIcons && index >= 0 && index < d->itemIcons.size())
        setIcon(d->itemIcons.at(index));
    if (index >= 0 && index < d->itemTexts.size())
        setText(d->itemTexts.at(index));
    emit indexChanged(index);
}
