// List, tree and table views: sizes and their signals, item plates, accent marks, check boxes, branch glyphs,
// headers, the table's hover row, and the models behind them checked by Qt's model tester.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>

#include "flulistview.h"
#include "flulistviewstyle.h"
#include "fluglyph.h"
#include "fluscrollbar.h"
#include "flutableview.h"
#include "flutableviewstyle.h"
#include "flutreeview.h"
#include "flutreeviewstyle.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Checks the three item views in two ways. Some tests have a view's style paint a single element
// on a small white image and compare chosen pixels with expected colours; others show the view
// with a model and read row geometry, signal counts and the hover row. The style is fetched as a
// child object of its view, and itemOption and paintOn supply the option and the canvas for direct
// painting. Colours are mostly compared with a tolerance, because edges are blended with what lies
// under them.
const QColor kPlateGrey(0xCC, 0xCC, 0xCC);
const QColor kAccentBlue(0x00, 0x67, 0xC0);
const QColor kAlternateGrey(0xEF, 0xEF, 0xEF);

class FluItemViewsTest : public ThemedTest {};

// A model of a few rows for a view, checked by Qt's model tester for as long as it lives.
struct TestedModel {
    // The tester member is attached before this body runs, so filling the model is checked as
    // well. The model takes ownership of the items.
    explicit TestedModel(int rows, int columns = 1) : model(rows, columns)
    {
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                model.setItem(row, column, new QStandardItem(QStringLiteral("Item %1.%2").arg(row).arg(column)));
    }
    // Must stay declared before the tester, which takes its address: members are built in this
    // order and destroyed in reverse, so the tester goes first.
    QStandardItemModel model;
    // Fatal mode ends the whole program on a broken model rule instead of recording a failed
    // expectation.
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// An item option the way a view hands it to its style.
QStyleOptionViewItem itemOption(QWidget* view, const QRect& rect, QStyle::State state)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.rect = rect;
    // Replaces the state initFrom copied from the widget, so focus or hover on the real view
    // cannot leak into the painted item.
    option.state = QStyle::State_Enabled | state;
    option.text = QStringLiteral("Plywood 3 mm");
    // Without HasDisplay the style would treat the item as having no text, whatever the text field
    // holds.
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.font = view->font();
    // The metrics are a field of their own and do not follow a change of the font field.
    option.fontMetrics = QFontMetrics(option.font);
    return option;
}

// Runs draw on an opaque white image of the given size. Pixels the style leaves alone stay white,
// which is how tests tell that nothing was painted there.
template <typename Draw> QImage paintOn(QSize size, Draw draw)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    draw(&painter);
    return image;
}
} // namespace

TEST_F(FluItemViewsTest, ListViewDefaultsAndItemHeight)
{
    FluListView list;
    EXPECT_EQ(list.objectName(), QStringLiteral("FluListView"));
    EXPECT_EQ(list.styleSheet(), QStringLiteral("#FluListView{background-color:transparent;}"));
    EXPECT_NE(qobject_cast<FluScrollBar*>(list.verticalScrollBar()), nullptr);
    EXPECT_NE(qobject_cast<FluScrollBar*>(list.horizontalScrollBar()), nullptr);
    EXPECT_EQ(list.verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    EXPECT_TRUE(list.hasMouseTracking());
    EXPECT_EQ(list.getItemHeight(), 35);
    EXPECT_FALSE(list.getIsTransparent());

    TestedModel rows(4);
    // A two-line text would normally ask for a taller row; the loop further down expects this row
    // to be 40 high like the others.
    rows.model.item(2)->setText(QStringLiteral("Two\nlines"));
    list.setModel(&rows.model);
    list.resize(240, 300);
    list.show();
    // Lets the show and the pending item layout happen before geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.visualRect(rows.model.index(0, 0)).height(), 35);

    auto* style = list.findChild<FluListViewStyle*>();
    ASSERT_NE(style, nullptr);
    QSignalSpy heights(style, &FluListViewStyle::pItemHeightChanged);
    // Heights of 0 and below are refused: no signal, and the old value stays.
    list.setItemHeight(0);
    list.setItemHeight(-3);
    EXPECT_EQ(heights.count(), 0);
    EXPECT_EQ(list.getItemHeight(), 35);
    // The same height twice gives two signals, so the setter reports an accepted call even when
    // the value does not change.
    list.setItemHeight(40);
    list.setItemHeight(40);
    EXPECT_EQ(heights.count(), 2);
    QCoreApplication::processEvents();
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list.visualRect(rows.model.index(row, 0)).height(), 40) << row;

    QSignalSpy transparency(style, &FluListViewStyle::pIsTransparentChanged);
    // As with the height, repeating the current value still signals.
    list.setIsTransparent(true);
    list.setIsTransparent(true);
    EXPECT_EQ(transparency.count(), 2);
    EXPECT_TRUE(list.getIsTransparent());
}

TEST_F(FluItemViewsTest, ListFramePlatesAndMarks)
{
    FluListView list;
    list.resize(240, 120);
    auto* style = list.findChild<FluListViewStyle*>();
    // The frame: outline on a light fill, gone when transparent.
    QStyleOptionFrame frame;
    frame.initFrom(&list);
    frame.rect = QRect(0, 0, 240, 120);
    // Captures by reference, so the second call paints with the transparency set in between.
    auto paintFrame = [&] {
        return paintOn(QSize(240, 120),
                       [&](QPainter* p) { style->drawControl(QStyle::CE_ShapedFrame, &frame, p, &list); });
    };
    QImage image = paintFrame();
    // The wide tolerance of 30 allows for an outline blended with its surroundings at x = 1.
    EXPECT_TRUE(near(pixel(image, QPoint(1, 60)), QColor(0xD6, 0xD6, 0xD6), 30));
    EXPECT_TRUE(near(pixel(image, QPoint(60, 60)), QColor(0xFD, 0xFD, 0xFD)));
    list.setIsTransparent(true);
    image = paintFrame();
    EXPECT_TRUE(near(pixel(image, QPoint(1, 60)), Qt::white));

    const QRect row(0, 0, 240, 35);
    // Hover or selection brings the plate; the accent mark needs selection and list mode together.
    // The last case is selected in icon mode and so has a plate but no mark.
    const struct {
        QStyle::State state;
        QListView::ViewMode mode;
        bool plate, mark;
    } cases[] = {
        {QStyle::State_None, QListView::ListMode, false, false},
        {QStyle::State_MouseOver, QListView::ListMode, true, false},
        {QStyle::State_Selected, QListView::ListMode, true, true},
        {QStyle::State_Selected | QStyle::State_MouseOver, QListView::ListMode, true, true},
        {QStyle::State_Selected, QListView::IconMode, true, false},
    };
    for (const auto& c : cases) {
        // The view mode is set on the list itself, which the style receives as the widget
        // argument.
        list.setViewMode(c.mode);
        const QStyleOptionViewItem option = itemOption(&list, row, c.state);
        // Three points are sampled: x = 230 at mid-height is on the plate and far from the
        // left-aligned text, x = 230 at the top is above the plate, and x = 4 is where the mark
        // sits. EXPECT_EQ against the flag also fails when a plate or mark appears where none
        // belongs.
        image =
            paintOn(row.size(), [&](QPainter* p) { style->drawControl(QStyle::CE_ItemViewItem, &option, p, &list); });
        // The plate leaves 2 pixels above and below the item.
        EXPECT_EQ(near(pixel(image, QPoint(230, 17)), kPlateGrey), c.plate) << int(c.state);
        EXPECT_TRUE(near(pixel(image, QPoint(230, 0)), Qt::white));
        EXPECT_EQ(near(pixel(image, QPoint(4, 17)), kAccentBlue), c.mark) << int(c.state);
    }
    // In list mode items are 11 pixels wider than the base style makes them; in icon mode they are not; always
    // the item height high.
    const QStyleOptionViewItem option = itemOption(&list, row, QStyle::State_None);
    list.setViewMode(QListView::ListMode);
    // The same option is measured in both modes, so the difference in width can come only from the
    // view mode.
    const QSize listed = style->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list);
    list.setViewMode(QListView::IconMode);
    const QSize iconic = style->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &list);
    EXPECT_EQ(listed.width(), iconic.width() + 11);
    EXPECT_EQ(listed.height(), 35);
    EXPECT_EQ(iconic.height(), 35);
}

TEST_F(FluItemViewsTest, ListAlternateRowsOnlyWhenPlain)
{
    FluListView list;
    auto* style = list.findChild<FluListViewStyle*>();
    const QRect row(0, 0, 100, 20);
    using Features = QStyleOptionViewItem::ViewItemFeatures;
    // The list paints the grey band only when Alternate is the sole feature; adding WrapText is
    // enough to lose it. The table differs, see TableRowsAndHeaderColours.
    for (Features features :
         {Features(QStyleOptionViewItem::Alternate), QStyleOptionViewItem::Alternate | QStyleOptionViewItem::WrapText,
          Features(QStyleOptionViewItem::None)}) {
        QStyleOptionViewItem option = itemOption(&list, row, QStyle::State_None);
        option.features = features;
        const QImage image = paintOn(
            row.size(), [&](QPainter* p) { style->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, p, &list); });
        EXPECT_EQ(near(pixel(image, QPoint(50, 10)), kAlternateGrey), features == QStyleOptionViewItem::Alternate);
    }
}

TEST_F(FluItemViewsTest, TreeSizesAndMargins)
{
    FluTreeView tree;
    EXPECT_EQ(tree.objectName(), QStringLiteral("FluTreeView"));
    EXPECT_TRUE(tree.isAnimated());
    auto* bar = qobject_cast<FluScrollBar*>(tree.verticalScrollBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->getIsAnimation());
    auto* style = tree.findChild<FluTreeViewStyle*>();
    ASSERT_NE(style, nullptr);
    QSignalSpy heights(style, &FluTreeViewStyle::pItemHeightChanged);
    QSignalSpy margins(style, &FluTreeViewStyle::pHeaderMarginChanged);
    // Zero is refused as a height but accepted as a margin, as the call with 0 further down shows;
    // a margin has to be negative to be refused.
    tree.setItemHeight(0);
    tree.setHeaderMargin(-1);
    EXPECT_EQ(tree.getItemHeight(), 35);
    EXPECT_EQ(tree.getHeaderMargin(), 5);
    // Counts cannot be negative, so a sum of 0 means that neither signal was sent.
    EXPECT_EQ(heights.count() + margins.count(), 0);
    tree.setHeaderMargin(0);
    EXPECT_EQ(tree.getHeaderMargin(), 0);
    EXPECT_EQ(margins.count(), 1);
    // The stored margin takes effect through this metric, which headers ask the style for.
    EXPECT_EQ(style->pixelMetric(QStyle::PM_HeaderMargin), 0);
    tree.setItemHeight(28);
    EXPECT_EQ(heights.count(), 1);

    TestedModel rows(3, 2);
    // The child stays hidden under its collapsed parent, so the row measured below is a top-level
    // one.
    rows.model.item(0)->appendRow(new QStandardItem(QStringLiteral("Child")));
    tree.setModel(&rows.model);
    tree.resize(300, 200);
    tree.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(tree.visualRect(rows.model.index(1, 0)).height(), 28);
    // The header paints through the tree's style: flat grey sections.
    const QImage header = tree.header()->grab().toImage();
    EXPECT_TRUE(near(pixel(header, QPoint(header.width() - 30, header.height() / 2)), QColor(204, 204, 204)));
    saveTestImage(tree.grab().toImage(), QStringLiteral("tree_view.png"));
}

TEST_F(FluItemViewsTest, TreeBranchGlyphs)
{
    FluTreeView tree;
    auto* style = tree.findChild<FluTreeViewStyle*>();
    const QRect rect(0, 0, 30, 30);
    // The state is set outright, not added to what initFrom found, so a branch is painted from
    // exactly the flags passed in.
    auto branch = [&](QStyle::State state) {
        QStyleOption option;
        option.initFrom(&tree);
        option.rect = rect;
        option.state = state;
        return paintOn(rect.size(),
                       [&](QPainter* p) { style->drawPrimitive(QStyle::PE_IndicatorBranch, &option, p, &tree); });
    };
    // Paints the expected glyph by hand. The images are compared pixel for pixel, so the pen, the
    // font size of 17, the alignment and the 2 pixel gap on the right all have to match what the
    // style does.
    auto glyph = [&](FluIconType::IconName icon) {
        return paintOn(rect.size(), [&](QPainter* p) {
            p->setPen(Qt::black);
            p->setFont(FluGlyph::font(17));
            p->drawText(rect.adjusted(0, 0, -2, 0), Qt::AlignRight | Qt::AlignVCenter, FluGlyph::text(icon));
        });
    };
    EXPECT_EQ(branch(QStyle::State_Children | QStyle::State_Open), glyph(FluIconType::DownArrow2));
    EXPECT_EQ(branch(QStyle::State_Children), glyph(FluIconType::SubMenu));
    // Guards the two checks above: if both glyphs came out alike, for instance as the same
    // missing-character box, a swapped arrow would go unnoticed.
    EXPECT_NE(glyph(FluIconType::DownArrow2), glyph(FluIconType::SubMenu));
    QImage blank(rect.size(), QImage::Format_ARGB32);
    blank.fill(Qt::white);
    // Without State_Children there is nothing to expand, so no glyph is drawn even where the
    // branch has siblings.
    EXPECT_EQ(branch(QStyle::State_Sibling | QStyle::State_Item), blank);
}

TEST_F(FluItemViewsTest, TreeCheckBoxesAndAccentMark)
{
    FluTreeView tree;
    auto* style = tree.findChild<FluTreeViewStyle*>();
    const QRect row(0, 0, 240, 35);
    // Takes the option by value, so each painting uses the check state set just before the call.
    auto paintItem = [&](QStyleOptionViewItem option) {
        return paintOn(row.size(),
                       [&](QPainter* p) { style->drawControl(QStyle::CE_ItemViewItem, &option, p, &tree); });
    };
    QStyleOptionViewItem option = itemOption(&tree, row, QStyle::State_None);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    // Marks the item as the first of several columns, the position where the tree indents contents
    // and draws the accent mark.
    option.viewItemPosition = QStyleOptionViewItem::Beginning;
    // The box is asked from the style, so the sample points follow the indent. The option needs
    // HasCheckIndicator by now, or there would be no box to place.
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    ASSERT_TRUE(box.isValid());
    // Two pixels in from the corner is past the border but clear of the tick or dash, so it shows
    // the fill.
    const QPoint inside = box.topLeft() + QPoint(2, 2);
    const QPoint middle((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);

    option.checkState = Qt::Checked;
    EXPECT_TRUE(near(pixel(paintItem(option), inside), QColor(1, 103, 192), 20));
    option.checkState = Qt::PartiallyChecked;
    QImage partial = paintItem(option);
    EXPECT_TRUE(near(pixel(partial, inside), QColor(1, 103, 192), 20));
    // The dash: darker than the blue square it crosses.
    EXPECT_LT(pixel(partial, QPoint(box.left() + 4, middle.y())).lightness(), QColor(1, 103, 192).lightness() - 20);
    // The dash does not reach the edge: 1 pixel in is still blue, while 4 pixels in is over 20
    // darker than the blue's lightness of about 96.
    EXPECT_TRUE(near(pixel(partial, QPoint(box.left() + 1, middle.y())), QColor(1, 103, 192), 20));
    option.checkState = Qt::Unchecked;
    QImage unchecked = paintItem(option);
    EXPECT_TRUE(near(pixel(unchecked, middle), Qt::white));
    // The border is grey blended with white, so a range is checked; the next line then makes sure
    // that some grey is really there.
    EXPECT_TRUE(between(pixel(unchecked, QPoint(box.left(), middle.y())), QColor(168, 168, 168), Qt::white));
    EXPECT_FALSE(near(pixel(unchecked, QPoint(box.left(), middle.y())), Qt::white));

    // The accent mark only at the start of a selected row.
    option.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    // The position is still Beginning here, so the mark is expected; below only the position
    // changes.
    option.state |= QStyle::State_Selected;
    EXPECT_TRUE(near(pixel(paintItem(option), QPoint(4, 17)), QColor(1, 103, 192)));
    option.viewItemPosition = QStyleOptionViewItem::Middle;
    const QImage middleColumn = paintItem(option);
    // In a check that must fail to match, a tolerance of 30 is the stricter choice: even a faint
    // trace of the mark would be caught.
    EXPECT_FALSE(near(pixel(middleColumn, QPoint(4, 17)), QColor(1, 103, 192), 30));
    EXPECT_TRUE(near(pixel(middleColumn, QPoint(230, 17)), QColor(204, 204, 204)));
}

TEST_F(FluItemViewsTest, TreeIndentsOnlyTheFirstColumn)
{
    FluTreeView tree;
    auto* style = tree.findChild<FluTreeViewStyle*>();
    QStyleOptionViewItem option = itemOption(&tree, QRect(0, 0, 240, 35), QStyle::State_None);
    // The base style lays out a check box or an icon only when its feature flag is set, so both
    // are needed to have rectangles to compare.
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
    // The pixmap's contents do not matter, as nothing is painted; only its size enters the layout.
    option.icon = QIcon(QPixmap(16, 16));
    option.decorationSize = QSize(16, 16);
    // The application's style gives the unshifted layout that the tree's rectangles are measured
    // against.
    QStyle* base = QApplication::style();
    // Expected shifts in pixels against the base style. At Beginning the box moves by 11, the icon
    // by 16 and the text by 21. Invalid, the value of an option with no position set, counts as a
    // first column; Middle and End are not moved.
    const struct {
        QStyleOptionViewItem::ViewItemPosition position;
        int check, decoration, text;
    } cases[] = {{QStyleOptionViewItem::Beginning, 11, 16, 21},
                 {QStyleOptionViewItem::OnlyOne, 11, 16, 21},
                 {QStyleOptionViewItem::Invalid, 11, 16, 21},
                 {QStyleOptionViewItem::Middle, 0, 0, 0},
                 {QStyleOptionViewItem::End, 0, 0, 0}};
    for (const auto& c : cases) {
        option.viewItemPosition = c.position;
        // Returns the shifts of the left and right edges. Equal numbers mean the element moved
        // without changing its width.
        auto shift = [&](QStyle::SubElement element) {
            const QRect ours = style->subElementRect(element, &option, &tree);
            const QRect plain = base->subElementRect(element, &option, &tree);
            return std::make_pair(ours.left() - plain.left(), ours.right() - plain.right());
        };
        EXPECT_EQ(shift(QStyle::SE_ItemViewItemCheckIndicator), std::make_pair(c.check, c.check)) << int(c.position);
        EXPECT_EQ(shift(QStyle::SE_ItemViewItemDecoration), std::make_pair(c.decoration, c.decoration));
        // The right edge of the text stays put, so a shift of 21 makes the text 21 pixels narrower
        // instead of pushing it out of the item.
        EXPECT_EQ(shift(QStyle::SE_ItemViewItemText), std::make_pair(c.text, 0));
    }
}

TEST_F(FluItemViewsTest, TableHoverRowAndShowSignals)
{
    FluTableView table;
    EXPECT_EQ(table.objectName(), QStringLiteral("FluTableView"));
    EXPECT_FALSE(table.showGrid());
    EXPECT_EQ(table.getHeaderMargin(), 6);
    table.setHeaderMargin(-2);
    EXPECT_EQ(table.getHeaderMargin(), 6);
    TestedModel cells(4, 3);
    table.setModel(&cells.model);
    // Hover tracking depends on this: with SelectItems, tried at the end, the same mouse move sets
    // no hover row.
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.resize(360, 220);
    // String-based signals are looked up by name at run time, so renaming one breaks the spy here
    // and not the build.
    QSignalSpy shown(&table, SIGNAL(tableViewShow()));
    QSignalSpy hidden(&table, SIGNAL(tableViewHide()));
    table.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.count(), 1);
    auto* style = table.findChild<FluTableViewStyle*>();
    ASSERT_NE(style, nullptr);
    // -1 means that no row is hovered.
    EXPECT_EQ(style->getCurrentHoverRow(), -1);

    const QRect cell = table.visualRect(cells.model.index(1, 1));
    // Sent to the viewport because that is where an item view gets its mouse events, and
    // visualRect uses viewport coordinates too.
    sendMouse(table.viewport(), QEvent::MouseMove, cell.center(), Qt::NoButton);
    EXPECT_EQ(style->getCurrentHoverRow(), 1);
    const QImage image = table.viewport()->grab().toImage();
    // The whole row lights up, not only the cell under the pointer.
    const QRect first = table.visualRect(cells.model.index(1, 0));
    const QRect last = table.visualRect(cells.model.index(1, 2));
    EXPECT_TRUE(near(pixel(image, QPoint(first.right() - 3, first.top() + 3)), kPlateGrey));
    EXPECT_TRUE(near(pixel(image, QPoint(last.right() - 3, last.top() + 3)), kPlateGrey));
    // A row that is not hovered serves as the control: without it, a table painted grey throughout
    // would pass.
    const QRect other = table.visualRect(cells.model.index(2, 2));
    EXPECT_FALSE(near(pixel(image, QPoint(other.right() - 3, other.top() + 3)), kPlateGrey));
    saveTestImage(table.grab().toImage(), QStringLiteral("table_view_hover.png"));

    QEvent leave(QEvent::Leave);
    // The leave event goes to the table itself, not to its viewport, and clears the hover row.
    QApplication::sendEvent(&table, &leave);
    EXPECT_EQ(style->getCurrentHoverRow(), -1);
    // Selecting single cells, the pointer leaves the hover row alone.
    table.setSelectionBehavior(QAbstractItemView::SelectItems);
    sendMouse(table.viewport(), QEvent::MouseMove, cell.center(), Qt::NoButton);
    EXPECT_EQ(style->getCurrentHoverRow(), -1);

    // Hiding and showing again gives one more signal of each kind, so they follow visibility and
    // are not limited to the first show.
    table.hide();
    EXPECT_EQ(hidden.count(), 1);
    table.show();
    EXPECT_EQ(shown.count(), 2);
}

TEST_F(FluItemViewsTest, TableRowsAndHeaderColours)
{
    FluTableView table;
    auto* style = table.findChild<FluTableViewStyle*>();
    const QRect rect(0, 0, 80, 24);
    // Selection wins over the alternate band, so a selected alternate row gets the plate colour.
    // Unlike the list, the table keeps the band when WrapText is set as well.
    const struct {
        QStyle::State state;
        QStyleOptionViewItem::ViewItemFeatures features;
        QColor colour;
    } rows[] = {
        {QStyle::State_Selected, QStyleOptionViewItem::Alternate, kPlateGrey},
        {QStyle::State_None, QStyleOptionViewItem::Alternate | QStyleOptionViewItem::WrapText, kAlternateGrey},
        {QStyle::State_None, QStyleOptionViewItem::None, Qt::white},
    };
    for (const auto& r : rows) {
        QStyleOptionViewItem option = itemOption(&table, rect, r.state);
        option.features = r.features;
        const QImage image = paintOn(
            rect.size(), [&](QPainter* p) { style->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, p, &table); });
        EXPECT_TRUE(near(pixel(image, QPoint(40, 12)), r.colour)) << int(r.state);
    }
    // Hovered and pressed sections share one grey; a section at rest is lighter.
    for (QStyle::State state : {QStyle::State_None, QStyle::State_MouseOver, QStyle::State_Sunken}) {
        QStyleOptionHeader header;
        header.initFrom(&table);
        header.rect = rect;
        header.state = QStyle::State_Enabled | state;
        const QImage image = paintOn(
            rect.size(), [&](QPainter* p) { style->drawControl(QStyle::CE_HeaderSection, &header, p, &table); });
        EXPECT_TRUE(
            near(pixel(image, QPoint(40, 12)), state == QStyle::State_None ? QColor(0xE6, 0xE6, 0xE6) : kPlateGrey));
    }
    // The strip beyond the last section has to match a section at rest. The option carries nothing
    // but its rectangle.
    QStyleOption empty;
    empty.rect = rect;
    const QImage image =
        paintOn(rect.size(), [&](QPainter* p) { style->drawControl(QStyle::CE_HeaderEmptyArea, &empty, p, &table); });
    EXPECT_TRUE(near(pixel(image, QPoint(40, 12)), QColor(0xE6, 0xE6, 0xE6)));
}
