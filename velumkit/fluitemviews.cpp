// What the library's item views share: their scroll bars, and the item height their styles hold.
#include "fluitemviews.h"

#include <QAbstractItemView>

#include "fluscrollbar.h"

namespace FluItemViews {
void installScrollBars(QAbstractItemView* view)
{
    view->setVerticalScrollBar(new FluScrollBar(Qt::Vertical, view));
    view->setHorizontalScrollBar(new FluScrollBar(Qt::Horizontal, view));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}
} // namespace FluItemViews
