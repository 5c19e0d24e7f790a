// Drop-down picker showing the current item's glyph and text; a click opens a popup listing the items.
#include "flucombobox.h"

#include <QLabel>
#include <QPointer>
#include <algorithm>

#include "flucomboboxprivate.h"
#include "flucontrolarrow.h"
#include "fluglyph.h"
#include "flupicker.h"
#include "flupopup.h"
#include "fluscale.h"
#include "fluthemefollow.h"

namespace {
// Joins the item lists, the row of glyph, text and arrow, and a popup that is created at the first
// opening and then reused. The box filters its own events: eventFilter hands them to the button
// state, which calls back to restyle the box or to run openPopup. That emits clicked(), copies the
// lists to the popup, then sizes, places and shows it. A choice in the popup comes back through
// pick, which updates the labels and emits indexChanged().
constexpr int kComboRowHeight = 24;
// The popup's border, one unit above and below the rows.
constexpr int kComboPopupBorders = 2;
} // namespace

FluComboBox::FluComboBox(QWidget* parent) : QFrame(parent), d(std::make_unique<FluComboBoxPrivate>(this))
{
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    // The style sheet selects the frame by this object name, so a box given another name loses its
    // colours and border.
    setObjectName(QStringLiteral("FluComboBox"));
    d->frame.setupOn(this);
    installEventFilter(this);
}

// Defined here because the header merely declares FluComboBoxPrivate, and unique_ptr needs the
// complete type to delete it.
FluComboBox::~FluComboBox() = default;

void FluComboBox::setIcon(FluIconType::IconName icon) { FluGlyph::showOnLabel(d->frame.iconLabel, icon); }

void FluComboBox::setText(const QString& text) { d->frame.textLabel->setText(text); }

QString FluComboBox::getText() const { return d->frame.textLabel->text(); }

void FluComboBox::setIndex(int index)
{
    d->items.select(
        index, [this](auto icon) { setIcon(icon); }, [this](const QString& text) { setText(text); });
}

int FluComboBox::getIndex() const { return d->items.index; }

void FluComboBox::setItemIcons(const QList<FluIconType::IconName>& icons) { d->items.icons = icons; }

void FluComboBox::setItemTexts(const QList<QString>& texts) { d->items.texts = texts; }

QList<QString> FluComboBox::getItemTexts() const { return d->items.texts; }

void FluComboBox::addItem(FluIconType::IconName icon, const QString& text) { d->items.add(icon, text); }

void FluComboBox::addItem(const QString& text) { d->items.add(text); }

void FluComboBox::setContentsMargins(int left, int top, int right, int bottom)
{
    d->frame.setContentsMargins(left, top, right, bottom);
}

void FluComboBox::setPopupFixedWidth(int width) { d->popupFixedWidth = width; }

void FluComboBox::setPopupFixedCandidate(int candidate) { d->popupFixedCandidate = candidate; }

void FluComboBox::setPopupVisible(bool visible)
{
    d->popupVisible = visible;
    if (d->popup)
        d->popup->setVisible(visible);
}

void FluComboBox::applyPopupItemData()
{
    if (d->popup)
        d->popup->applyItemData();
}

void FluComboBox::applyStyleSheet() { d->frame.applyStyleSheet(this, d->themeMode, d->state); }

bool FluComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this || !FluButtonState::follows(event->type()))
        return QFrame::eventFilter(watched, event);
    // The result is false when a callback, such as a slot of clicked(), destroyed the box. The
    // return below then yields true without touching a member or the base class, and the event
    // goes no further.
    const bool alive =
        d->state.handle(this, event->type(), {[this] { applyStyleSheet(); }, {}, {}, [this] { openPopup(); }, {}});
    return !alive || QFrame::eventFilter(watched, event);
}

void FluComboBox::openPopup()
{
    if (!isEnabled())
        return;
    const bool hasIcons = !d->items.icons.isEmpty();
    QPointer<FluComboBox> self(this);
    emit clicked();
    // A slot of clicked() may delete the box, so self is tested before d is read. The texts are
    // tested after the signal, so a slot can still fill an empty list in time for this opening.
    if (!self || d->items.texts.isEmpty())
        return;
    d->frame.arrow->setArrow(true);
    if (!d->popup) {
        d->popup = new FluPopup(this);
        connect(d->popup, &FluPopup::collapsed, this, [this] { d->frame.arrow->setArrow(false); });
        // Whether a pick shows a glyph is settled by the icons present at this first opening.
        connect(d->popup, &FluPopup::itemClicked, this, [this, hasIcons](int index) { pick(index, hasIcons); });
    }
    d->popup->setVisible(d->popupVisible);
    const float r = FluScale::ratio();
    // The smaller of item count and candidate limit, never negative: 5 texts with a limit of 3
    // give 3 rows and a height of 3 * 24 + 2 = 74, while 2 texts give 50.
    const int rows = std::max(0, std::min(static_cast<int>(d->items.texts.size()), d->popupFixedCandidate));
    // width() is already in scaled pixels, while the helper takes unscaled sizes, hence the
    // division: a box 200 pixels wide at ratio 2 passes 100.
    FluScale::setFixedSize(d->popup, static_cast<int>(static_cast<float>(width()) / r),
                           rows * kComboRowHeight + kComboPopupBorders);
    if (hasIcons)
        d->popup->setItemIcons(d->items.icons);
    d->popup->setItemTexts(d->items.texts);
    // Builds the rows from the lists just handed over, so it has to follow the setters.
    d->popup->applyItemData();
    d->popup->applyStyleSheet();
    FluPicker::placeBelow(this, d->popup, 0);
    d->popup->show();
}

void FluComboBox::pick(int index, bool hadIcons)
{
    d->items.pick(
        index, hadIcons, [this](auto icon) { setIcon(icon); }, [this](const QString& text) { setText(text); });
    // Sent last, when the labels already show the choice, and sent again if the same item is
    // picked twice. No member is used afterwards.
    emit indexChanged(index);
}
