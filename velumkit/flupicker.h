// Pieces the drop-down pickers share: the popup window, its list sheets, clearing its rows and placing it.
#pragma once

#include <QEvent>
#include <QString>

class QDialog;
class QLabel;
class QListWidget;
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

// Moves the popup's top-left corner under the anchor, x pixels from its left edge and scaled 4 below it.
void placeBelow(const QWidget* anchor, QWidget* popup, int x);

// Shows the picture at path on the label, squeezed into a square of int(ratio * size) pixels.
void showPicture(QLabel* label, const QString& path, int size);

// The events of a picker with fixed looks: a release opens its popup, being shown shows the current item again.
template <typename Open, typename Reshow> void followEvents(const QEvent* event, Open open, Reshow reshow)
{
    if (event->type() == QEvent::MouseButtonRelease)
        open();
    else if (event->type() == QEvent::Show)
        reshow();
}
} // namespace FluPicker
