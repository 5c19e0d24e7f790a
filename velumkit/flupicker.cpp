// Pieces the drop-down pickers share: the popup window, its list sheets, clearing its rows and placing it.
#include "flupicker.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>

#include "fluscale.h"
#include "flustylesheet.h"

namespace {
// Supplies stateless helpers that popups and rows call while they are built, styled, filled and
// placed. The two sheet functions fill a template with theme colours and scaled sizes, and go
// through the stylesheet cache under template, theme and unscaled radius. The others act directly
// on the widget they are given.
const char* const kPickerBackground[2] = {"#FFFFFF", "#363636"};
const char* const kPickerDarkBorder = "#363636";
const char* const kScrollBarTemplate =
    "QScrollBar{width:%1px;background:%2;}"
    "QScrollBar::handle:vertical{background:%3;border:%4px solid %3;border-radius:%5px;}"
    "QScrollBar::add-page:vertical{background:%2;}QScrollBar::sub-page:vertical{background:%2;}";
const char* const kPopupScrollHandle[2] = {"#EBEBEB", "#707070"};
constexpr int kScrollBarWidth = 8;
constexpr int kPopupGap = 4;
} // namespace

namespace FluPicker {
// Setting window flags replaces the dialog's own and hides a window already on screen, so this
// belongs before the first show.
void setupPopupWindow(QDialog* popup)
{
    popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setAttribute(Qt::WA_TranslucentBackground);
}

void clearRows(QListWidget* list)
{
    // Going from the end keeps the remaining row numbers valid. The widget is looked up while its
    // item is still in the list; takeItem then gives up ownership, so the item is deleted here.
    for (int row = list->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = list->item(row);
        delete list->itemWidget(item);
        delete list->takeItem(row);
    }
}

QString listSheet(const char* listTemplate, int theme, const char* lightBorder, int radius)
{
    // Each arg call fills the lowest-numbered marker left, so the order of calls must match the
    // template. The dark border has the background's colour and lightBorder is not used there.
    return FluStyleSheet::cached({listTemplate, {theme, radius}}, [&] {
        return QString::fromLatin1(listTemplate)
            .arg(FluStyleSheet::argb(kPickerBackground[theme]))
            .arg(FluScale::scaled(1))
            .arg(FluStyleSheet::argb(theme == 1 ? kPickerDarkBorder : lightBorder))
            .arg(FluScale::scaled(radius));
    });
}

QString scrollBarSheet(int theme, int radius)
{
    return FluStyleSheet::cached({kScrollBarTemplate, {theme, radius}}, [&] {
        return QString::fromLatin1(kScrollBarTemplate)
            .arg(FluScale::scaled(kScrollBarWidth))
            .arg(FluStyleSheet::argb(kPickerBackground[theme]))
            .arg(FluStyleSheet::argb(kPopupScrollHandle[theme]))
            .arg(FluScale::scaled(1))
            .arg(FluScale::scaled(radius));
    });
}

void placeBelow(const QWidget* anchor, QWidget* popup, int x)
{
    // The popup is a window of its own, so it needs screen coordinates. At ratio 2 an anchor 30
    // high puts it 38 below the anchor's top; x is taken unscaled.
    popup->move(anchor->mapToGlobal(QPoint(x, anchor->height() + FluScale::scaled(kPopupGap))));
}

void showPicture(QLabel* label, const QString& path, int size)
{
    const int side = FluScale::scaled(size);
    // A path that does not load gives a null picture: the label shows nothing.
    const QPixmap picture(path);
    label->setPixmap(picture.isNull() ? QPixmap()
                                      : picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    // FluPickerRow creates its icon label hidden, so setting the picture alone would not make it
    // appear.
    label->show();
}
} // namespace FluPicker
