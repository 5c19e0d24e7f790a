// The recent-project cards: how many columns and how wide for a width, filled once, every card the same.
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "fake_windows.h"
#include "fluscale.h"
#include "flutoolbutton.h"
#include "latestproject.h"
#include "latestprojectitem.h"
#include "page_pictures.h"

namespace {
// Checks the recent-project grid from the outside, by reading back from its QGridLayout where
// cards and spacers ended up. Most tests size a grid, show it and process events through
// showAtWidth, then compare the cells from cardCells and spacerCells with fixed numbers or with
// LatestProject::layoutFor. The pure width calculation is tested on its own first, so a failure
// there explains failures in the shown grids. The order of calls matters: the width has to be set
// before the show, because the cards are laid out on the first show that finds room for a column,
// and later shows keep them.
struct CardCell {
    // Row and column stay -1 for a card that is not in the layout, because getItemPosition leaves
    // its outputs alone for an index of -1. Such a card cannot pass for one in cell (0, 0).
    int row = -1;
    int column = -1;
    QSize size;
};

QList<CardCell> cardCells(LatestProject& grid)
{
    auto* layout = qobject_cast<QGridLayout*>(grid.layout());
    QList<CardCell> cells;
    // Direct children come back in child order, so entry i of the result is the i-th card, which
    // the tests rely on when they work out its cell from i.
    for (LatestProjectItem* card : grid.findChildren<LatestProjectItem*>(Qt::FindDirectChildrenOnly)) {
        CardCell cell;
        int rowSpan = 0;
        int columnSpan = 0;
        layout->getItemPosition(layout->indexOf(card), &cell.row, &cell.column, &rowSpan, &columnSpan);
        cell.size = card->size();
        cells << cell;
    }
    return cells;
}

// The spacer items of the grid as (row, column, expands horizontally).
QList<std::tuple<int, int, bool>> spacerCells(LatestProject& grid)
{
    auto* layout = qobject_cast<QGridLayout*>(grid.layout());
    QList<std::tuple<int, int, bool>> spacers;
    for (int i = 0; i < layout->count(); ++i) {
        QSpacerItem* spacer = layout->itemAt(i)->spacerItem();
        // spacerItem() is null for layout items that hold a widget, so the cards are skipped here.
        if (!spacer)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        // The flag tells the two kinds of spacer apart: the trailing one stretches sideways to
        // take up leftover width, the one under the last row does not.
        spacers << std::make_tuple(row, column, bool(spacer->expandingDirections() & Qt::Horizontal));
    }
    return spacers;
}

// Shows a grid of the width on its own and lets the show settle, when the grid fills.
void showAtWidth(LatestProject& grid, int width)
{
    grid.resize(width, 400);
    grid.show();
    QCoreApplication::processEvents();
}
} // namespace

TEST(LatestProjectTest, ColumnsAndCardWidthFollowTheWidth)
{
    struct Case {
        int width;
        int columns;
        int cardWidth;
        int spacerRow;
        bool trailingSpacer;
    };
    // The numbers follow from cards at least 280 wide with gaps of 24. At 1000, three columns need
    // 3 * 280 + 2 * 24 = 888 and four need 1192, so three share 1000 - 48 = 952 and get 317 each,
    // rounded down. Twenty cards in three columns fill rows 0 to 6, which puts the spacer in row
    // 7.
    const Case cases[] = {
        {1000, 3, 317, 7, false},
        {279, 0, 0, 0, false},
        {280, 1, 280, 20, false},
        // One column until a second fits; the single card takes all the width.
        {583, 1, 583, 20, false},
        {584, 2, 280, 10, false},
        // Twenty columns share what is left; the twenty-first column that fits keeps the cards at 280.
        {6359, 20, 295, 1, false},
        {6360, 21, 280, 1, true},
        {10000, 32, 280, 1, true},
        {0, 0, 0, 0, false},
        {-50, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        const LatestProject::Layout layout = LatestProject::layoutFor(c.width);
        EXPECT_EQ(layout.columns, c.columns) << c.width;
        EXPECT_EQ(layout.cardWidth, c.cardWidth) << c.width;
        // Without columns there is no row to place a spacer in, so the 0 in those cases is only a
        // filler and is not compared.
        if (c.columns > 0)
            EXPECT_EQ(layout.spacerRow, c.spacerRow) << c.width;
        EXPECT_EQ(layout.trailingSpacer, c.trailingSpacer) << c.width;
    }
}

TEST(LatestProjectTest, AShowLaysTwentyCardsIntoTheGrid)
{
    struct Case {
        int width;
        int columns;
        int cardWidth;
        QList<std::tuple<int, int, bool>> spacers;
    };
    // Spacers are listed in layout order, the trailing one first. At 6360 there is room for 21
    // columns but only 20 cards, so column 20 of row 0 is free for the expanding spacer.
    const Case cases[] = {
        {1000, 3, 317, {std::make_tuple(7, 0, false)}},
        {280, 1, 280, {std::make_tuple(20, 0, false)}},
        {6360, 21, 280, {std::make_tuple(0, 20, true), std::make_tuple(1, 0, false)}},
    };
    for (const Case& c : cases) {
        LatestProject grid;
        showAtWidth(grid, c.width);
        const QList<CardCell> cells = cardCells(grid);
        ASSERT_EQ(cells.size(), 20) << c.width;
        for (int i = 0; i < cells.size(); ++i) {
            // Cards run row by row: at width 1000 card 19 belongs in row 19 / 3 = 6, column 19 % 3
            // = 1.
            EXPECT_EQ(cells[i].row, i / c.columns) << c.width << " card " << i;
            EXPECT_EQ(cells[i].column, i % c.columns) << c.width << " card " << i;
            // Card sizes are pixels on every screen.
            EXPECT_EQ(cells[i].size, QSize(c.cardWidth, 200)) << c.width << " card " << i;
        }
        EXPECT_EQ(spacerCells(grid), c.spacers) << c.width;
        auto* layout = qobject_cast<QGridLayout*>(grid.layout());
        // Unlike the card sizes, the gaps follow the screen scale.
        EXPECT_EQ(layout->horizontalSpacing(), FluScale::scaled(24)) << c.width;
        EXPECT_EQ(layout->verticalSpacing(), FluScale::scaled(16)) << c.width;
    }
}

TEST(LatestProjectTest, TooNarrowAGridStaysEmptyUntilAShowFindsAColumn)
{
    LatestProject grid;
    // One pixel short of a single card of 280, so this show must not count as the one that fills
    // the grid.
    showAtWidth(grid, 279);
    EXPECT_TRUE(cardCells(grid).isEmpty());
    EXPECT_TRUE(spacerCells(grid).isEmpty());

    // Showing a visible widget again does nothing; only after a hide does the next show reach the
    // grid as a new one.
    grid.hide();
    showAtWidth(grid, 1000);
    EXPECT_EQ(cardCells(grid).size(), 20);
}

TEST(LatestProjectTest, AShowFillsAtTheWidthTheGridSettlesAt)
{
    // A tab widget shows its page before it gives the page its width.
    QTabWidget tabs;
    // addTab hands the grid to the tab widget, which deletes it, hence the plain new.
    auto* grid = new LatestProject();
    tabs.addTab(grid, QStringLiteral("Home"));
    // The frame on both sides is added so that about 1000 pixels remain for the page.
    tabs.resize(1000 + 2 * tabs.style()->pixelMetric(QStyle::PM_DefaultFrameWidth), 700);
    tabs.show();
    QCoreApplication::processEvents();
    const QList<CardCell> cells = cardCells(*grid);
    ASSERT_EQ(cells.size(), 20);
    const LatestProject::Layout settled = LatestProject::layoutFor(grid->width());
    // A lower bound, as the style decides the exact width. It rules out a grid still at a small
    // early width, where the comparisons with layoutFor would prove little.
    EXPECT_GE(grid->width(), 900);
    EXPECT_EQ(cells.first().size.width(), settled.cardWidth);
    EXPECT_EQ(cells.last().column, 19 % settled.columns);
}

TEST(LatestProjectTest, LaterShowsAndResizesKeepTheFirstCards)
{
    LatestProject grid;
    showAtWidth(grid, 1000);
    // The pointers themselves are kept, so cards that were deleted and made anew would fail the
    // comparison even if they looked alike.
    const QList<LatestProjectItem*> first = grid.findChildren<LatestProjectItem*>();
    ASSERT_EQ(first.size(), 20);
    // Leaving the home tab and coming back shows the grid again, at another width too.
    for (const int width : {1000, 2000, 300}) {
        grid.hide();
        showAtWidth(grid, width);
        EXPECT_EQ(grid.findChildren<LatestProjectItem*>(), first) << width;
        // A fresh layout would have six columns at 2000 and one at 300. The spacer in row 7 and
        // the 317 wide cards show that the three-column layout from the first show is still in
        // place.
        EXPECT_EQ(spacerCells(grid), (QList<std::tuple<int, int, bool>>{std::make_tuple(7, 0, false)})) << width;
        for (const CardCell& cell : cardCells(grid))
            EXPECT_EQ(cell.size, QSize(317, 200)) << width;
    }
}

TEST(LatestProjectTest, EveryCardShowsTheSameFileAndAnswersNoClick)
{
    // Declared before the grid, so it outlives it and can record calls for the grid's whole life.
    FakeWindows window;
    LatestProject grid;
    showAtWidth(grid, 1000);
    QImage firstPicture;
    for (LatestProjectItem* card : grid.findChildren<LatestProjectItem*>()) {
        QStringList texts;
        QPixmap picture;
        // The labels of the picture area and the bottom strip, not those inside the more-actions button.
        QList<QLabel*> labels;
        for (QWidget* area :
             card->findChildren<QWidget*>(QRegularExpression(QStringLiteral("IconWidget|BottomWidget"))))
            labels << area->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        for (QLabel* label : labels) {
            if (!label->pixmap().isNull())
                picture = label->pixmap();
            else
                texts << label->text();
        }
        // The picture replaced the placeholder text "文件图片".
        EXPECT_EQ(texts, QStringList{QStringLiteral("未命名.kep")});
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(64, 64));
        // The first card sets the reference picture that the following cards are compared with.
        if (firstPicture.isNull())
            firstPicture = picture.toImage();
        EXPECT_EQ(picture.toImage(), firstPicture);

        auto* more = card->findChild<FluToolButton*>();
        ASSERT_NE(more, nullptr);
        EXPECT_EQ(more->size(), QSize(FluScale::scaled(24), FluScale::scaled(24)));
        // Both the button and the card itself are clicked on every round; the recorded calls are
        // checked once, after the loop.
        QTest::mouseClick(more, Qt::LeftButton);
        QTest::mouseClick(card, Qt::LeftButton);
    }
    // The drawn file picture is the program's own, not an empty image.
    EXPECT_NE(firstPicture.pixel(32, 32), firstPicture.pixel(0, 0));
    EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join(QLatin1Char(' ')).toStdString();
}

TEST(LatestProjectTest, SetTextRenamesTheCard)
{
    LatestProjectItem card;
    card.setText(QStringLiteral("盒子.kep"));
    QStringList texts;
    for (QLabel* label :
         card.findChild<QWidget*>(QStringLiteral("BottomWidget"))->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        texts << label->text();
    // Comparing the whole list also proves that the strip holds exactly one label, with the old
    // name gone.
    EXPECT_EQ(texts, QStringList{QStringLiteral("盒子.kep")});
}

TEST(LatestProjectTest, Pictures)
{
    // Seven rows of 200 with gaps of 16.
    const QSize size(1000, 1496);
    EXPECT_EQ(grabPagePictures(QStringLiteral("latestproject"), size,
                               [size] {
                                   auto* grid = new LatestProject();
                                   // The width is set before the grid is handed over, so that its
                                   // first show fills it with three columns and the seven rows fit
                                   // the picture.
                                   grid->resize(size);
                                   return grid;
                               })
                  .size(),
              4);
}
