// The popup of a drop-down picker: a borderless window listing the items as rows; a click on a row picks it, and
// popups that mark the current item move the mark there.
#include "flupickerpopup.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include "flupicker.h"
#include "flupickerpopupprivate.h"
#include "flupickerrow.h"
#include "fluscale.h"
#include "flustylesheet.h"
#include "fluthemefollow.h"

// Builds a popup window around a list widget and turns the stored item texts into rows. The
// setters only store values, so applyItemData must run after them to recreate the rows through the
// subclass's createRow; FluPickerItems::fill keeps that order. A click passes from the list to
// onItemClicked, which moves the check mark, emits itemClicked and closes the window, and closing
// emits collapsed.
FluPickerPopup::FluPickerPopup(const Look& look, QWidget* parent)
    : QDialog(parent), d(std::make_unique<FluPickerPopupPrivate>(this))
{
    // The copy still points at the caller's strings, so they must live as long as the popup, as
    // string literals do.
    d->look = look;
    FluThemeFollow::follow(this, &d->themeMode, [this] { applyStyleSheet(); });
    setObjectName(QString::fromLatin1(look.objectName));
    FluPicker::setupPopupWindow(this);

    d->outerLayout = new QVBoxLayout(this);
    d->outerLayout->setSpacing(0);
    d->outerLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* holder = this;
    QVBoxLayout* listLayout = d->outerLayout;
    if (look.withBody) {
        d->body = new QWidget(this);
        d->body->setObjectName(QStringLiteral("Body"));
        d->outerLayout->addWidget(d->body);
        d->bodyLayout = new QVBoxLayout(d->body);
        d->bodyLayout->setSpacing(0);
        const int end = FluScale::scaled(look.bodyEndMargin);
        d->bodyLayout->setContentsMargins(look.bodySideMargin, end, look.bodySideMargin, end);
        holder = d->body;
        listLayout = d->bodyLayout;
    }
    d->listWidget = new QListWidget(holder);
    if (look.scrollBarOff)
        d->listWidget->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listLayout->addWidget(d->listWidget);
    // Only a click picks a row: keyboard activation is not connected.
    connect(d->listWidget, &QListWidget::itemClicked, this, &FluPickerPopup::onItemClicked);
}

FluPickerPopup::~FluPickerPopup() = default;

void FluPickerPopup::setItemTexts(const QList<QString>& texts) { d->itemTexts = texts; }

void FluPickerPopup::setItemIconSize(int size) { d->itemIconSize = size; }

int FluPickerPopup::itemIconSize() const { return d->itemIconSize; }

void FluPickerPopup::setIndex(int index) { d->index = index; }

void FluPickerPopup::applyItemData()
{
    FluPicker::clearRows(d->listWidget);
    const int rowHeight = FluScale::scaled(d->look.rowHeight);
    for (int i = 0; i < d->itemTexts.size(); ++i) {
        // Constructing the item with the list appends it, so item i lands in row i; onItemClicked
        // relies on that match.
        auto* item = new QListWidgetItem(d->listWidget);
        item->setSizeHint(QSize(0, rowHeight));
        FluPickerRow* row = createRow(i);
        FluScale::setFixedHeight(row, d->look.rowHeight);
        row->setIndex(i);
        row->setText(d->itemTexts.at(i));
        // An index outside the list, such as -1, leaves every row unmarked.
        row->setChecked(i == d->index);
        row->applyStyleSheet();
        d->listWidget->setItemWidget(item, row);
    }
}

// Covers the list and its scroll bar only; each row follows the theme by itself.
void FluPickerPopup::applyStyleSheet()
{
    const int theme = FluThemeFollow::index(d->themeMode);
    FluStyleSheet::apply(this, FluPicker::listSheet(d->look.listTemplate, theme, d->look.lightBorder, d->look.radius));
    FluStyleSheet::apply(d->listWidget->verticalScrollBar(), FluPicker::scrollBarSheet(theme, d->look.radius));
}

void FluPickerPopup::onItemClicked(QListWidgetItem* item)
{
    const auto* picked = qobject_cast<FluPickerRow*>(d->listWidget->itemWidget(item));
    // An entry without a picker row neither emits a pick nor closes the popup.
    if (!picked)
        return;
    const int index = picked->getIndex();
    // With three rows and a click on row 1, rows 0 and 2 lose the mark and row 1 gets it. The
    // stored index stays unchanged, so a later rebuild marks whatever setIndex last gave.
    for (int i = 0; i < d->listWidget->count(); ++i) {
        if (auto* row = qobject_cast<FluPickerRow*>(d->listWidget->itemWidget(d->listWidget->item(i))))
            row->setChecked(i == index);
    }
    // The pick may delete the owner and this popup with it.
    QPointer<FluPickerPopup> self(this);
    emit itemClicked(index);
    // Closing comes after the signal, so owners receive itemClicked before collapsed.
    if (self)
        close();
}

void FluPickerPopup::showEvent(QShowEvent* event)
{
    // QDialog's handler would centre a dialog that has not been moved over its parent.
    if (!d->look.ownerPlaces)
        QDialog::showEvent(event);
}

void FluPickerPopup::closeEvent(QCloseEvent* event)
{
    // Runs for a pick as well as for a click outside; a plain hide() sends no close event and so
    // no collapsed.
    emit collapsed();
    QDialog::closeEvent(event);
}
