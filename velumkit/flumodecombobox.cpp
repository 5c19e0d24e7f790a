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
// Shows the current mode as glyph, text and arrow labels in a row, and offers all modes in a
// popup. The item lists and the current index live in d->items, which calls back into setIcon and
// setText when an item is selected. Events of the widget itself pass through its own event filter
// to FluPicker, which is handed openPopup and a re-selection of the current item. The popup is
// created at the first opening, then resized and refilled at each one; a click on a row comes back
// through pick.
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
    d->iconLabel = new QLabel(this);
    // All three labels share this object name, so the single rule of the style sheet colours them
    // all.
    d->iconLabel->setObjectName(QStringLiteral("Text"));
    FluScale::setFixedSize(d->iconLabel, kModeComboGlyphBox, kModeComboGlyphBox);
    d->iconLabel->setFont(baseFont);
    // Hidden widgets take no room in a layout, so without a glyph the text starts at the left
    // edge.
    d->iconLabel->hide();
    d->textLabel = new QLabel(QStringLiteral("label"), this);
    d->textLabel->setObjectName(QStringLiteral("Text"));
    d->textLabel->setFont(baseFont);
    d->arrowLabel = new QLabel(this);
    d->arrowLabel->setObjectName(QStringLiteral("Text"));
    FluScale::setFixedSize(d->arrowLabel, kModeComboGlyphBox, kModeComboGlyphBox);
    d->arrowLabel->setFont(FluGlyph::font(FluScale::scaled(kModeComboPixelSize, r)));
    d->arrowLabel->setText(FluGlyph::text(FluIconType::DownArrow2));

    d->layout->addWidget(d->iconLabel);
    d->layout->addWidget(d->textLabel);
    d->layout->addWidget(d->arrowLabel);
    // The widget filters its own events; eventFilter checks for that.
    installEventFilter(this);
    // White from the start: the strip under it is dark in both themes, where the palette's text would vanish.
    applyStyleSheet();
}

FluModeComboBox::~FluModeComboBox() = default;

void FluModeComboBox::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->iconLabel, icon); }

// Changes the font only; the label's box keeps its fixed size, so a much larger glyph would be
// cut.
void FluModeComboBox::setIconSize(int size)
{
    d->iconLabel->setFont(FluScale::withPixelSize(d->iconLabel->font(), FluScale::scaled(size)));
}

void FluModeComboBox::setText(const QString& text)
{
    d->textLabel->setText(text);
    // Measures with the label's current font, and setTextSize does not measure again, so set the
    // size before the text. The widening calls QWidget directly and leaves the popup width alone.
    const int advance = QFontMetrics(d->textLabel->font()).horizontalAdvance(text);
    if (advance > width())
        setFixedWidth(advance);
}

void FluModeComboBox::setTextSize(int size)
{
    d->textLabel->setFont(FluScale::withPixelSize(d->textLabel->font(), FluScale::scaled(size)));
}

// Updates the display without emitting indexChanged, unlike a pick in the popup.
void FluModeComboBox::setIndex(int index)
{
    d->items.select(
        index, [this](const auto& icon) { setIcon(icon); }, [this](const QString& text) { setText(text); });
}

int FluModeComboBox::getIndex() const { return d->items.index; }

void FluModeComboBox::setItemIcons(const QList<FluIconType::IconName>& icons) { d->items.icons = icons; }

// Replaces the list only; the shown text stays until an item is selected, and the popup gets the
// new list at its next opening.
void FluModeComboBox::setItemTexts(const QList<QString>& texts) { d->items.texts = texts; }

void FluModeComboBox::addItem(FluIconType::IconName icon, const QString& text) { d->items.add(icon, text); }

void FluModeComboBox::addItem(const QString& text) { d->items.add(text); }

void FluModeComboBox::setItemIconSize(int size) { d->itemIconSize = size; }

void FluModeComboBox::logicalFixedWidthSet(int width) { d->popupFixedWidth = width; }

void FluModeComboBox::setPopupFixedWidth(int width) { d->popupFixedWidth = width; }

void FluModeComboBox::setPopupAlignment(Qt::Alignment alignment) { d->popupAlignment = alignment; }

// Does nothing before the first opening, when there is no popup yet.
void FluModeComboBox::applyPopupItemData()
{
    if (d->popup)
        d->popup->applyItemData();
}

void FluModeComboBox::applyStyleSheet() { setStyleSheet(QString::fromLatin1(kModeComboSheet)); }

// Watches without consuming: the return value is left to QFrame.
bool FluModeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this)
        FluPicker::followEvents(
            event, [this] { openPopup(); }, [this] { setIndex(d->items.index); });
    return QFrame::eventFilter(watched, event);
}

void FluModeComboBox::openPopup()
{
    // Texts decide whether there is anything to show; icons alone open nothing.
    if (d->items.texts.isEmpty())
        return;
    const bool hasIcons = !d->items.icons.isEmpty();
    // Created once and owned by the combo box. Connecting inside this branch keeps one click to
    // one pick call, however often the popup opens.
    if (!d->popup) {
        d->popup = new FluModePopup(this);
        connect(d->popup, &FluModePopup::itemClicked, this, [this, hasIcons](int index) { pick(index, hasIcons); });
    }
    // Recomputed at each opening because items may have been added: three texts give 3 * 32 + 34 =
    // 130 logical pixels.
    FluScale::setFixedSize(d->popup, d->popupFixedWidth,
                           static_cast<int>(d->items.texts.size()) * kModeComboRowHeight + kModePopupFrame);
    d->items.fill(d->popup, d->itemIconSize);
    // Needs the popup's final width, hence after the resize. A 100 px combo box with a 180 px
    // popup gives -80, which lines up the right edges. The comparison is exact, so AlignRight
    // combined with another flag counts as left.
    const int x = d->popupAlignment == Qt::AlignRight ? width() - d->popup->width() : 0;
    FluPicker::placeBelow(this, d->popup, x);
    d->popup->show();
}

// Runs for each row click. The signal comes last, after the selection has been handled, and is
// sent even when the clicked item was already the current one.
void FluModeComboBox::pick(int index, bool hadIcons)
{
    d->items.pick(
        index, hadIcons, [this](const auto& icon) { setIcon(icon); }, [this](const QString& text) { setText(text); });
    emit indexChanged(index);
}
