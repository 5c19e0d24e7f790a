// Paints the table view: the row under the pointer, selected and alternate rows, flat header sections, a frame.
#include "flutableviewstyle.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

#include "flutableview.h"
#include "fluviewpaint.h"

namespace {
// A proxy style that paints rows, cells, headers and frames itself and leaves other elements to
// the base style. For each cell the table first asks for the row panel, which shows selection and
// alternate colours, and then for the item, which adds the hover fill, icon, text and selection
// mark. The hover row is state pushed in by the view. The setters only store and signal, so the
// caller has to trigger the repaint or new layout.
const QColor kTableHighlight(0xCC, 0xCC, 0xCC);
const QColor kTableAlternate(0xEF, 0xEF, 0xEF);
const QColor kTableHeader(0xE6, 0xE6, 0xE6);
const QColor kTableText(0x00, 0x00, 0x00);
const QColor kTableMark(0x00, 0x67, 0xC0);
const QColor kTableFrameOutline(0xD6, 0xD6, 0xD6);
const QColor kTableFrameFill(0xFF, 0xFF, 0xFF);

} // namespace

// QProxyStyle takes ownership of a style passed to it. The view hands in its current style(),
// which is normally the shared application style and must not be deleted along with this one.
FluTableViewStyle::FluTableViewStyle(QStyle* /*style*/) : QProxyStyle(nullptr) {}

int FluTableViewStyle::getHeaderMargin() const { return m_headerMargin; }

// Takes any value and signals even when it is unchanged; negative margins are turned away by the
// view, not here.
void FluTableViewStyle::setHeaderMargin(int margin)
{
    m_headerMargin = margin;
    emit pHeaderMarginChanged();
}

int FluTableViewStyle::getCurrentHoverRow() const { return m_currentHoverRow; }

void FluTableViewStyle::setCurrentHoverRow(int row)
{
    m_currentHoverRow = row;
    emit pCurrentHoverRowChanged();
}

int FluTableViewStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // Qt's common style counts this margin on both sides of the header text, so the default of 6
    // adds 12 pixels to a section's height.
    if (metric == PM_HeaderMargin)
        return m_headerMargin;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FluTableViewStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    const auto* item = FluViewPaint::itemOption(option);
    switch (element) {
    case PE_Widget:
        return;
    // Selection wins over the alternate colour, and a row that is neither stays unpainted.
    case PE_PanelItemViewRow:
        if (item && (item->state & State_Selected))
            FluViewPaint::fill(painter, item->rect, kTableHighlight);
        else if (item && (item->features & QStyleOptionViewItem::Alternate))
            FluViewPaint::fill(painter, item->rect, kTableAlternate);
        return;
    case PE_PanelItemViewItem:
        // With hover row 3, each cell of row 3 is filled, whichever cell the pointer is on. A
        // hover row of -1 matches no cell, since valid rows start at 0; selected rows still get
        // their colour from the row panel.
        if (const auto* table = qobject_cast<const FluTableView*>(widget); item && table) {
            // Selecting whole rows, the whole row under the pointer lights up; else the cell itself.
            const bool lit = table->selectionBehavior() == QAbstractItemView::SelectRows
                ? item->index.row() == m_currentHoverRow
                : bool(item->state & (State_MouseOver | State_Selected));
            if (lit)
                FluViewPaint::fill(painter, item->rect, kTableHighlight);
        }
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void FluTableViewStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const
{
    switch (element) {
    case CE_HeaderSection:
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->fillRect(option->rect, kTableHeader);
        painter->fillRect(option->rect,
                          (option->state & (State_Sunken | State_MouseOver)) ? kTableHighlight : kTableHeader);
        painter->restore();
        return;
    case CE_HeaderLabel:
        // Only the text is drawn, not a header icon. An empty text paints nothing and still skips
        // the base style; an option of another type falls through to it.
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option); header) {
            if (!header->text.isEmpty()) {
                painter->save();
                painter->setPen(kTableText);
                painter->drawText(header->rect, static_cast<int>(header->textAlignment), header->text);
                painter->restore();
            }
            return;
        }
        break;
    case CE_HeaderEmptyArea:
        painter->fillRect(option->rect, kTableHeader);
        return;
    case CE_ShapedFrame:
        FluViewPaint::frame(painter, option->rect, kTableFrameOutline, kTableFrameFill);
        return;
    case CE_ItemViewItem: {
        const auto* item = FluViewPaint::itemOption(option);
        const auto* table = qobject_cast<const FluTableView*>(widget);
        if (!item || !table)
            break;
        // The fill comes first, so that icon and text lie on top of it.
        drawPrimitive(PE_PanelItemViewItem, item, painter, widget);
        painter->save();
        FluViewPaint::smoothHints(painter);
        QRect decoration = proxy()->subElementRect(SE_ItemViewItemDecoration, item, widget);
        QRect text = proxy()->subElementRect(SE_ItemViewItemText, item, widget);
        // The first column makes room for the selection mark, whether or not the row is selected,
        // so its content does not jump on selection.
        const bool firstColumn = item->index.column() == 0;
        if (firstColumn) {
            decoration.translate(m_textMargin, 0);
            // setLeft() keeps the right edge, so the text narrows instead of running into the next
            // cell: a text from 24 to 123 becomes 35 to 123.
            text.setLeft(text.left() + m_textMargin);
        }
        FluViewPaint::iconAndText(painter, *item, decoration, text, QIcon::Normal, kTableText);
        if ((item->state & State_Selected) && table->selectionBehavior() == QAbstractItemView::SelectRows
            && firstColumn)
            FluViewPaint::selectionMark(painter, item->rect, kTableMark);
        // Drops the render hints and pen again, so they do not leak into the next cell.
        painter->restore();
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
