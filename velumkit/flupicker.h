// Pieces the drop-down pickers share: the popup window, its list sheets, its rows and their placement.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QPointer>
#include <QString>

class QEvent;
class QObject;
class QLabel;
class QWidget;

namespace FluPicker {
// A frameless translucent popup window without drop shadow: a click outside closes it.
void setupPopupWindow(QDialog* popup);

// Deletes every row of the list, last first, with the widget it shows.
void clearRows(QListWidget* list);

// Sheet of the bordered list of a popup: "%1" background, "%2" border width, "%3" border, "%4" radius.
QString listSheet(const char* listTemplate, int theme, const char* lightBorder, int radius);

// Sheet of a popup list's vertical scroll bar, with the handle corners rounded by radius (unscaled).
QString scrollBarSheet(int theme, int radius);

// Sheet of a popup row: "%1" its background, "%2" the labels, "%3" (where the template has it) the check mark.
QString rowSheet(const char* rowTemplate, int theme, bool hovered);

// Stores whether the pointer is over the row; true when the event was the row's own enter or leave.
bool trackHover(const QObject* row, const QObject* watched, const QEvent* event, bool& hovered);

// Moves the popup's top-left corner under the anchor, x pixels from its left edge and scaled 4 below it.
void placeBelow(const QWidget* anchor, QWidget* popup, int x);

// Shows the picture at path on the label, squeezed into a square of int(ratio * size) pixels.
void showPicture(QLabel* label, const QString& path, int size);

// A click on a row of a popup that marks the current item: only that row keeps its check mark, the popup
// reports the row's index through report and closes, unless the report deleted it.
template <typename Row, typename Report>
void pickCheckedRow(QDialog* popup, const QListWidget* list, QListWidgetItem* item, Report report)
{
    const auto* picked = qobject_cast<Row*>(list->itemWidget(item));
    if (!picked)
        return;
    const int index = picked->getIndex();
    for (int i = 0; i < list->count(); ++i) {
        if (auto* row = qobject_cast<Row*>(list->itemWidget(list->item(i))))
            row->setChecked(i == index);
    }
    QPointer<QDialog> alive(popup);
    report(index);
    if (alive)
        popup->close();
}
} // namespace FluPicker
