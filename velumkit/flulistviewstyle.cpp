// Paints the list view's items: rounded hover and selection plates, an accent mark on the selected item, a frame.
#include "flulistviewstyle.h"

#include <QListView>
#include <QPainter>
#include <QStyleOptionViewItem>

#include "fluviewpaint.h"

namespace {
// Draws list items in layers: drawControl() paints the plate through drawPrimitive(), then icon
// and text shifted right by the text margin, then the mark of a selected item in list mode.
// Alternate rows come in as a separate primitive, and the frame as a control of its own.
// sizeFromContents() fixes the item height. Elements not handled here go to QProxyStyle.
const QColor kListPlate(0xCC, 0xCC, 0xCC);
const QColor kListAlternate(0xEF, 0xEF, 0xEF);
const QColor kListText(0x00, 0x00, 0x00);
const QColor kListMark(0x00, 0x67, 0xC0);
const QColor kListFrameOutline(0xD6, 0xD6, 0xD6);
const QColor kListFrameFill(0xFD, 0xFD, 0xFD);

// Only a list in list mode indents its items and marks the selected one.
bool inListMode(const QWidget* widget)
{
    const auto* list = qobject_cast<const QListView*>(widget);
    return list && list->viewMode() == QListView::ListMode;
}
} // namespace

// With a null base QProxyStyle falls back on the application's style. Handing it the argument
// would make the proxy take ownership of a style that other widgets may share.
FluListViewStyle::FluListViewStyle(QStyle* /*style*/) : QProxyStyle(nullptr) {}

int FluListViewStyle::getItemHeight() const { return m_itemHeight; }

void FluListViewStyle::setItemHeight(int height)
{
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    emit pItemHeightChanged();
}

bool FluListViewStyle::getIsTransparent() const { return m_isTransparent; }

void FluListViewStyle::setIsTransparent(bool transparent)
{
    m_isTransparent = transparent;
    emit pIsTransparentChanged();
}

void FluListViewStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    switch (element) {
    case PE_Widget:
        return;
    case PE_PanelItemViewRow:
        // Only a plain alternate row is shaded: any other feature flag leaves it clear.
        if (const auto* item = FluViewPaint::itemOption(option);
            item && item->features == QStyleOptionViewItem::Alternate)
            FluViewPaint::fill(painter, item->rect, kListAlternate);
        return;
    case PE_PanelItemViewItem:
        // Selection and hover share one plate, so an item in both states is painted once.
        if (const auto* item = FluViewPaint::itemOption(option);
            item && (item->state & (State_Selected | State_MouseOver)))
            FluViewPaint::roundedPlate(painter, item->rect, kListPlate);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FluListViewStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    // Returning even when transparent keeps the base style from drawing its own frame.
    if (element == CE_ShapedFrame) {
        if (!m_isTransparent)
            FluViewPaint::frame(painter, option->rect, kListFrameOutline, kListFrameFill);
        return;
    }
    const auto* item = FluViewPaint::itemOption(option);
    if (element != CE_ItemViewItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    drawPrimitive(PE_PanelItemViewItem, item, painter, widget);
    painter->save();
    FluViewPaint::smoothHints(painter);
    QRect decoration = proxy()->subElementRect(SE_ItemViewItemDecoration, item, widget);
    QRect text = proxy()->subElementRect(SE_ItemViewItemText, item, widget);
    decoration.setLeft(decoration.left() + m_textMargin);
    // Moving only the left edge keeps the right one in place, so the rectangle narrows: a text
    // from 30 to 129 becomes 41 to 129, 89 pixels wide instead of 100.
    text.setLeft(text.left() + m_textMargin);
    QIcon::Mode mode = QIcon::Normal;
    // Disabled is tested first, so a disabled item that is selected still gets the disabled icon.
    if (!(item->state & State_Enabled))
        mode = QIcon::Disabled;
    else if (item->state & State_Selected)
        mode = QIcon::Selected;
    FluViewPaint::iconAndText(painter, *item, decoration, text, mode, kListText);
    if ((item->state & State_Selected) && inListMode(widget))
        FluViewPaint::selectionMark(painter, item->rect, kListMark);
    painter->restore();
}

QSize FluListViewStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                         const QWidget* widget) const
{
    if (type != CT_ItemViewItem)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // The base supplies the width, which in list mode grows by the margin drawControl() shifts by;
    // the height is replaced. With the defaults 120 x 20 becomes 131 x 35.
    QSize item = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (inListMode(widget))
        item.rwidth() += m_textMargin;
    item.setHeight(m_itemHeight);
    return item;
}
