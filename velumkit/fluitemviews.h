// What the library's item views share: their scroll bars, and the item height their styles hold.
#pragma once

#include <QAbstractItemView>

namespace FluItemViews {
// Both bars replaced by the library's, shown as needed, scrolling by pixels.
void installScrollBars(QAbstractItemView* view);

// Stores an item height of 1 or more in the view's style and lays the items out again; the style announces the
// height on every accepted call, also when it stays the same.
template <typename Style> void setItemHeight(QAbstractItemView* view, Style* style, int height);
} // namespace FluItemViews

template <typename Style> void FluItemViews::setItemHeight(QAbstractItemView* view, Style* style, int height)
{
    if (height < 1)
        return;
    // The style's setter announces a change only.
    if (height == style->getItemHeight())
        emit style->pItemHeightChanged();
    else
        style->setItemHeight(height);
    view->doItemsLayout();
}
