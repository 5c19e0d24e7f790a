// Segmented tab strip: cell widths, selection and separators, clicks, clearing and the cell colours.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

#include "flutabbar.h"
#include "flutabbaritem.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Checks a segmented tab strip from outside, through the child widgets it creates. The helpers
// reach the inner list and the cell widget of a row, so the tests can read real sizes, check
// states and style sheets. buildBar sets the width, queues the texts and then lays them out; the
// tests rely on that order, because the cells are built from the stored tabs and the width present
// at layout. Later tests select, click, clear and restyle such a bar, and the last one paints it
// and reads back a pixel.
QListWidget* listOf(FluTabBar* bar) { return bar->findChild<QListWidget*>(); }

// The row must already have a cell. For any other row the cast yields null, which the callers use
// without a check.
FluTabBarItem* cellAt(FluTabBar* bar, int row)
{
    QListWidget* list = listOf(bar);
    return qobject_cast<FluTabBarItem*>(list->itemWidget(list->item(row)));
}

// Asks isHidden and not isVisible, since most bars here are never shown and isVisible would be
// false for every separator.
bool separatorShown(FluTabBarItem* cell) { return !cell->findChild<QLabel*>(QStringLiteral("Separator"))->isHidden(); }

// A bar of the given width with three tabs laid out.
void buildBar(FluTabBar* bar, int width, const QStringList& texts)
{
    // The width has to be in place before the layout below, which shares it out among the cells.
    bar->resize(width, 32);
    for (const QString& text : texts)
        bar->addTab(text);
    // addTab only stores a tab; this call turns the stored tabs into list rows with cell widgets.
    bar->applyItemData();
}

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class FluTabBarTest : public ThemedTest {};
} // namespace

// The cells get two pixels less than the bar, in width and in height. At 304 that leaves 302 for
// three cells: 100 each with 2 over, and the spare pixels go one by one to the first cells, giving
// 101, 101, 100.
TEST_F(FluTabBarTest, CellsShareTheWidthWithTheRestToTheFirst)
{
    const struct {
        int width;
        QList<int> cells;
    } cases[] = {{302, {100, 100, 100}}, {303, {101, 100, 100}}, {304, {101, 101, 100}}, {305, {101, 101, 101}}};
    for (const auto& c : cases) {
        FluTabBar bar;
        buildBar(&bar, c.width, {QStringLiteral("Line"), QStringLiteral("Fill"), QStringLiteral("Image")});
        QList<int> widths;
        for (int i = 0; i < 3; ++i) {
            widths << cellAt(&bar, i)->width();
            EXPECT_EQ(cellAt(&bar, i)->height(), 30);
            // The list places rows by size hint, so hint and widget size must agree or the cells
            // would overlap or leave gaps.
            EXPECT_EQ(listOf(&bar)->item(i)->sizeHint(), cellAt(&bar, i)->size());
            EXPECT_EQ(cellAt(&bar, i)->getIndex(), i);
        }
        EXPECT_EQ(widths, c.cells) << c.width;
        // Separators on all cells but the last; nothing selected yet.
        EXPECT_TRUE(separatorShown(cellAt(&bar, 0)));
        EXPECT_TRUE(separatorShown(cellAt(&bar, 1)));
        EXPECT_FALSE(separatorShown(cellAt(&bar, 2)));
    }
}

// An equal share of 120 would be about 39 pixels a cell, too little for these texts, so the bar
// itself has to grow beyond the width it was given.
TEST_F(FluTabBarTest, ALongTextWidensTheStripInsteadOfBeingCut)
{
    FluTabBar bar;
    buildBar(&bar, 120, {QStringLiteral("Square Box"), QStringLiteral("Rounded Box"), QStringLiteral("Gear")});
    EXPECT_GT(bar.width(), 120);
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(cellAt(&bar, i)->width(), cellAt(&bar, i)->minimumSizeHint().width()) << i;
}

TEST_F(FluTabBarTest, SelectionHidesTheSeparatorsTouchingTheCurrentCell)
{
    FluTabBar bar;
    buildBar(&bar, 302, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QSignalSpy changed(&bar, &FluTabBar::currentChanged);
    // Selecting from code is silent: the spy stays at zero, and only clicks emit currentChanged.
    bar.setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(bar.currentIndex(), 1);
    // A separator shows only if its cell is not the last, not the current one and not directly
    // left of the current one. With row 1 current, row 0 touches it, row 1 is it and row 2 is
    // last, so none remain.
    EXPECT_FALSE(separatorShown(cellAt(&bar, 0)));
    EXPECT_FALSE(separatorShown(cellAt(&bar, 1)));
    EXPECT_FALSE(separatorShown(cellAt(&bar, 2)));
    EXPECT_TRUE(cellAt(&bar, 1)->isChecked());
    EXPECT_FALSE(cellAt(&bar, 0)->isChecked());
    EXPECT_TRUE(cellAt(&bar, 1)->styleSheet().contains(QStringLiteral("#FluTabBarItem{background:#FF34AEFF;}")));

    // Row 0 no longer borders the selection and gets its separator back, while row 1 now does and
    // stays without.
    bar.setCurrentIndex(2);
    EXPECT_TRUE(separatorShown(cellAt(&bar, 0)));
    EXPECT_FALSE(separatorShown(cellAt(&bar, 1)));
    EXPECT_FALSE(separatorShown(cellAt(&bar, 2)));

    // Beyond the cells only the index is stored.
    bar.setCurrentIndex(5);
    EXPECT_EQ(bar.currentIndex(), 5);
    EXPECT_TRUE(cellAt(&bar, 2)->isChecked());
    EXPECT_EQ(listOf(&bar)->currentRow(), 2);
}

TEST_F(FluTabBarTest, ClicksEmitEvenForTheCurrentCell)
{
    FluTabBar bar;
    buildBar(&bar, 302, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QSignalSpy changed(&bar, &FluTabBar::currentChanged);
    QListWidget* list = listOf(&bar);
    // Emitting the list's own signal stands in for a mouse click, so the bar need not be shown or
    // hit at a position.
    emit list->itemClicked(list->item(2));
    emit list->itemClicked(list->item(2));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toInt(), 2);
    EXPECT_TRUE(cellAt(&bar, 2)->isChecked());
}

TEST_F(FluTabBarTest, EmptyLayoutClearingAndSecondLayout)
{
    FluTabBar bar;
    bar.resize(300, 30);
    bar.applyItemData();
    EXPECT_EQ(listOf(&bar)->count(), 0);

    // Two tabs laid out twice make four rows, because a layout appends and does not replace.
    buildBar(&bar, 300, {QStringLiteral("A"), QStringLiteral("B")});
    bar.applyItemData(); // a second call adds a second set
    EXPECT_EQ(listOf(&bar)->count(), 4);
    bar.setCurrentIndex(1);
    bar.clearTabs();
    EXPECT_EQ(listOf(&bar)->count(), 0);
    // No event loop runs in between, so the cells must be gone as soon as clearTabs returns.
    EXPECT_TRUE(bar.findChildren<FluTabBarItem*>().isEmpty());
    // Clearing leaves the stored index alone, so it can point at a row that no longer exists.
    EXPECT_EQ(bar.currentIndex(), 1);
    bar.applyItemData(); // the tabs went too
    EXPECT_EQ(listOf(&bar)->count(), 0);
}

TEST_F(FluTabBarTest, StripAndCellColoursFollowTheTheme)
{
    FluTabBar bar;
    buildBar(&bar, 302, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    bar.applyStyleSheet();
    EXPECT_EQ(bar.objectName(), QStringLiteral("FluTabBar"));
    EXPECT_EQ(bar.styleSheet().toStdString(),
              "#FluTabBar{background:transparent;}#FluTabBar QListWidget{background:#FFFFFFFF;border:1px solid "
              "#FFE8E8E8;border-radius:2px;}");
    EXPECT_EQ(cellAt(&bar, 0)->styleSheet().toStdString(),
              "#FluTabBarItem{background:#FFFFFFFF;}#FluTabBarItem QLabel{color:#FF333333;}"
              "#Separator{background:#FFE8E8E8;}");
    // No applyStyleSheet call follows the switch: the bar and its cells must restyle themselves
    // when the theme changes.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_TRUE(bar.styleSheet().contains(QStringLiteral("background:#FF3F3F3F;border:1px solid #FF666666")));
    EXPECT_EQ(cellAt(&bar, 0)->styleSheet().toStdString(),
              "#FluTabBarItem{background:#FF3F3F3F;}#FluTabBarItem QLabel{color:#FFD9D9D9;}"
              "#Separator{background:#FF666666;}");
}

TEST_F(FluTabBarTest, CellChildrenAndSizes)
{
    FluTabBarItem cell;
    EXPECT_EQ(cell.objectName(), QStringLiteral("FluTabBarItem"));
    // The labels come in creation order: icon, caption, separator. The indexes below depend on it.
    const auto labels = cell.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_TRUE(labels.at(0)->isHidden());
    EXPECT_EQ(labels.at(0)->maximumWidth(), 16);
    EXPECT_EQ(labels.at(1)->text(), QStringLiteral("label"));
    EXPECT_EQ(labels.at(1)->font().pixelSize(), 14);
    EXPECT_EQ(labels.at(2)->size(), QSize(1, 16));
    // A hidden separator keeps its pixel of width, so the caption does not shift when the
    // selection moves.
    EXPECT_TRUE(labels.at(2)->sizePolicy().retainSizeWhenHidden());
    cell.setIcon(FluIconType::LayerFill);
    EXPECT_FALSE(labels.at(0)->isHidden());
    // The icon is text: the enum value is used as the character code of a glyph.
    EXPECT_EQ(labels.at(0)->text(), QString(QChar(char16_t(FluIconType::LayerFill))));
    cell.setOriginalFixedSize(33, 21);
    EXPECT_EQ(cell.size(), QSize(33, 21));
    cell.setChecked(true);
    EXPECT_TRUE(cell.styleSheet().isEmpty()); // only applyStyleSheet restyles
}

TEST_F(FluTabBarTest, RenderedStripsInBothThemesAndLanguages)
{
    for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
        FluTheme::getInstance()->setThemeMode(theme);
        // Owns both bars as children, so each theme starts from fresh widgets.
        QWidget sheet;
        setBackdrop(&sheet, themeBackdrop(theme));
        sheet.resize(340, 100);
        auto* english = new FluTabBar(&sheet);
        english->setGeometry(10, 10, 320, 32);
        buildBar(english, 320, {QStringLiteral("Line"), QStringLiteral("Fill"), QStringLiteral("Image")});
        english->applyStyleSheet();
        // The three cells share 318 pixels, 106 each, so row 1 starts about x 116 on the sheet.
        // The pixel probed below, at x 140, lies inside it and 30 left of the strip's middle.
        english->setCurrentIndex(1);
        auto* chinese = new FluTabBar(&sheet);
        chinese->setGeometry(10, 56, 320, 32);
        buildBar(chinese, 320,
                 {QString::fromUtf8("\xe7\xba\xbf\xe6\x9d\xa1"), QString::fromUtf8("\xe5\xa1\xab\xe5\x85\x85"),
                  QString::fromUtf8("\xe5\x9b\xbe\xe7\x89\x87")});
        chinese->applyStyleSheet();
        chinese->setCurrentIndex(0);
        const QImage image = sheet.grab().toImage();
        EXPECT_TRUE(saveTestImage(image, theme == FluThemeType::Dark ? "tabbar_dark.png" : "tabbar_light.png"));
        // The current cell is filled with the accent colour.
        EXPECT_TRUE(near(pixel(image, QPoint(10 + 160 - 30, 10 + 16)), QColor("#34AEFF")));
    }
}
