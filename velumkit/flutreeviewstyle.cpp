// Paints the tree view: rounded plates, glyph branch arrows, check boxes, the accent mark, flat header sections.
#include "flutreeviewstyle.h"

#include <QPainter>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

#include "fluglyph.h"
#include "fluviewpaint.h"

namespace {
// Replaces the platform's look for rows, branches and headers, and passes everything else to the
// base style. An item is painted in drawControl, which layers plate, check box, icon, text and
// accent mark. It takes their places from subElementRect, where the first column is shifted right.
// The size setters only store and signal; the view has to lay out its rows again afterwards.
const QColor kTreePlate(204, 204, 204);
const QColor kTreeHeader(204, 204, 204);
const QColor kTreeMark(1, 103, 192);
const QColor kTreeCheckOff(168, 168, 168);
const QColor kTreeFrameOutline(214, 214, 214);
constexpr int kTreeBranchPixelSize = 17;
constexpr int kTreeBranchRightGap = 2;
constexpr qreal kTreeCheckRadius = 2;
constexpr qreal kTreeCheckOffWidth = 1.2;
constexpr double kTreeCheckGlyphShare = 0.85;
constexpr int kTreeDashInset = 3;
// Beyond the text margin, the icon sits 5 and the text 10 pixels further right in the first column.
constexpr int kTreeIconShift = 5;
constexpr int kTreeTextShift = 10;

// The first column, and items that have no column position.
bool startsRow(const QStyleOptionViewItem& item)
{
    return item.viewItemPosition != QStyleOptionViewItem::Middle && item.viewItemPosition != QStyleOptionViewItem::End;
}
} // namespace

// The argument is left unused because QProxyStyle takes ownership of a style handed to it, and the
// view passes the style it is currently using. With null, the application's default style serves
// as the base.
FluTreeViewStyle::FluTreeViewStyle(QStyle* /*style*/) : QProxyStyle(nullptr) {}

int FluTreeViewStyle::getItemHeight() const { return m_itemHeight; }

void FluTreeViewStyle::setItemHeight(int height)
{
    // An unchanged height emits no signal.
    if (height == m_itemHeight)
        return;
    m_itemHeight = height;
    emit pItemHeightChanged();
}

int FluTreeViewStyle::getHeaderMargin() const { return m_headerMargin; }

// Stores any value as it comes; the view filters out negative margins before calling.
void FluTreeViewStyle::setHeaderMargin(int margin)
{
    m_headerMargin = margin;
    emit pHeaderMarginChanged();
}

int FluTreeViewStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_HeaderMargin)
        return m_headerMargin;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void FluTreeViewStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    switch (element) {
    // Painting nothing for these keeps the view's background transparent and stops the base style
    // from filling the row beneath the rounded plate.
    case PE_Frame:
    case PE_Widget:
    case PE_PanelItemViewRow:
        return;
    case PE_PanelItemViewItem:
        if (const auto* item = FluViewPaint::itemOption(option);
            item && (item->state & (State_Selected | State_MouseOver)))
            FluViewPaint::roundedPlate(painter, item->rect, kTreePlate);
        return;
    case PE_IndicatorBranch:
        // Only rows with children get an arrow. Leaf rows, and the connecting lines some platforms
        // draw, stay blank.
        if (option->state & State_Children) {
            painter->save();
            painter->setPen(Qt::black);
            painter->setFont(FluGlyph::font(kTreeBranchPixelSize));
            painter->drawText(
                option->rect.adjusted(0, 0, -kTreeBranchRightGap, 0), Qt::AlignRight | Qt::AlignVCenter,
                FluGlyph::text((option->state & State_Open) ? FluIconType::DownArrow2 : FluIconType::SubMenu));
            painter->restore();
        }
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

// Unchecked is an outline only. The other two states fill the box with the accent colour and add a
// tick when checked or a dash when partially checked.
void FluTreeViewStyle::drawCheck(QPainter* painter, const QRect& box, Qt::CheckState state) const
{
    painter->save();
    if (state == Qt::Unchecked) {
        painter->setPen(QPen(kTreeCheckOff, kTreeCheckOffWidth));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box, kTreeCheckRadius, kTreeCheckRadius);
        painter->restore();
        return;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(kTreeMark);
    painter->drawRoundedRect(box, kTreeCheckRadius, kTreeCheckRadius);
    painter->setPen(Qt::black);
    if (state == Qt::Checked) {
        // The tick's font follows the box and is cut to whole pixels: a box 16 wide gives 13.6, so
        // 13.
        painter->setFont(FluGlyph::font(static_cast<int>(box.width() * kTreeCheckGlyphShare)));
        painter->drawText(box, Qt::AlignCenter, FluGlyph::text(FluIconType::MenuCheck));
    } else {
        // For a 16 by 16 box at (10, 4), right is 25 and bottom is 19, so the dash runs from (13,
        // 11) to (22, 11).
        const int middle = (box.top() + box.bottom()) / 2;
        painter->drawLine(box.left() + kTreeDashInset, middle, box.right() - kTreeDashInset, middle);
    }
    painter->restore();
}

void FluTreeViewStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    switch (element) {
    case CE_HeaderSection:
        painter->fillRect(option->rect, kTreeHeader);
        return;
    case CE_HeaderLabel:
        // Draws the text alone, and returns even when it is empty, so the base style never adds
        // its own label.
        if (const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option); header) {
            if (!header->text.isEmpty()) {
                painter->save();
                painter->setPen(Qt::black);
                painter->drawText(header->rect, static_cast<int>(header->textAlignment), header->text);
                painter->restore();
            }
            return;
        }
        break;
    case CE_ShapedFrame:
        FluViewPaint::frame(painter, option->rect, kTreeFrameOutline, Qt::white);
        return;
    case CE_ItemViewItem:
        if (const auto* item = FluViewPaint::itemOption(option); item) {
            // The plate comes first so that everything else lies on top of it.
            drawPrimitive(PE_PanelItemViewItem, item, painter, widget);
            painter->save();
            FluViewPaint::smoothHints(painter);
            // Asking through proxy() lets a style wrapped around this one adjust the rectangles
            // too.
            const QRect check = proxy()->subElementRect(SE_ItemViewItemCheckIndicator, item, widget);
            const QRect decoration = proxy()->subElementRect(SE_ItemViewItemDecoration, item, widget);
            const QRect text = proxy()->subElementRect(SE_ItemViewItemText, item, widget);
            // An item without a check box has an invalid rectangle here, and shifting it does not
            // make it valid.
            if (check.isValid())
                drawCheck(painter, check, item->checkState);
            FluViewPaint::iconAndText(painter, *item, decoration, text, QIcon::Normal, Qt::black);
            // The mark appears once per selected row, in its first column. Unlike the shift in
            // subElementRect, it is not given to items without a column position.
            if ((item->state & State_Selected)
                && (item->viewItemPosition == QStyleOptionViewItem::Beginning
                    || item->viewItemPosition == QStyleOptionViewItem::OnlyOne))
                FluViewPaint::selectionMark(painter, item->rect, kTreeMark);
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Takes the base style's rectangles and moves them right in the first column. Painting and Qt's
// standard delegate both query these places, so a check box is clicked where it is drawn.
QRect FluTreeViewStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    QRect rect = QProxyStyle::subElementRect(element, option, widget);
    const auto* item = FluViewPaint::itemOption(option);
    if (!item || !startsRow(*item))
        return rect;
    switch (element) {
    case SE_ItemViewItemCheckIndicator:
        return rect.translated(m_textMargin, 0);
    case SE_ItemViewItemDecoration:
        return rect.translated(m_textMargin + kTreeIconShift, 0);
    case SE_ItemViewItemText:
        // Moves the left edge only, so the text gets narrower instead of running out of its cell.
        // With a margin of 5, text spanning 40 to 200 then starts at 55 and still ends at 200.
        rect.setLeft(rect.left() + m_textMargin + kTreeTextShift);
        return rect;
    default:
        return rect;
    }
}

QSize FluTreeViewStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                         const QWidget* widget) const
{
    // The width stays the base style's; only the height is replaced, so rows are equally tall
    // whatever their content.
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ItemViewItem)
        result.setHeight(m_itemHeight);
    return result;
}
