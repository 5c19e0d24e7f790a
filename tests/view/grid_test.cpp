// The canvas grid: spacing by zoom, columns and rows, the meta grid, the node cap, snapping and rebuilds.
#include <cmath>

#include <gtest/gtest.h>

#include "lc_rect.h"
#include "view_test_support.h"

namespace {

using ViewGrid = ViewTest;

} // namespace

// Covers a grid that was constructed but never filled. No cell size exists yet, so snapping has
// nothing to round to and hands the point back unchanged.
TEST_F(ViewGrid, SnapBeforeAnyGridReturnsThePoint)
{
    RS_Grid grid(view.get());
    EXPECT_EQ(grid.snapGrid(RS_Vector(3.3, 4.4)), RS_Vector(3.3, 4.4));
    EXPECT_TRUE(grid.getPoints().empty());
}

TEST_F(ViewGrid, SpacingIsTheFirstPowerOfTenAtLeastTenPixelsWide)
{
    size(800, 600);
    // The width on screen is factor times spacing. Factor 2 rejects 1 (2 px) and takes 10 (20 px).
    // Factor 10 accepts 1 because exactly 10 px is enough, while 9.9 leaves 1 at 9.9 px and moves
    // up to 10.
    const struct {
        double factor;
        double spacing;
    } cases[] = {{2.0, 10.0}, {0.5, 100.0}, {1.0, 10.0}, {10.0, 1.0}, {9.9, 10.0}, {1000.0, 0.01}};
    for (const auto& c : cases) {
        view->setFactor(c.factor);
        view->getGrid()->updatePointArray();
        // The tolerance scales with the spacing because the cases run from 0.01 to 100. The meta
        // grid is ten cells wide, so its tolerance is ten times larger.
        EXPECT_NEAR(view->getGrid()->getCellVector().x, c.spacing, c.spacing * 1e-9) << c.factor;
        EXPECT_NEAR(view->getGrid()->getMetaGridWidth().x, 10 * c.spacing, c.spacing * 1e-8) << c.factor;
    }
}

TEST_F(ViewGrid, ColumnsAndRowsReachOneCellBeyondTheView)
{
    size(800, 600);
    view->setFactor(2.0); // the view shows x from 0 to 400 and y from 0 to 300
    RS_Grid& grid = *view->getGrid();
    grid.updatePointArray();
    ASSERT_FALSE(grid.getPointX().empty());
    EXPECT_DOUBLE_EQ(grid.getPointX().front(), -10.0);
    EXPECT_DOUBLE_EQ(grid.getPointX().back(), 410.0);
    // From -10 to 410 in steps of 10 makes 420 / 10 + 1 = 43 columns.
    EXPECT_EQ(grid.getPointX().size(), 43u);
    EXPECT_DOUBLE_EQ(grid.getPointY().front(), -10.0);
    EXPECT_DOUBLE_EQ(grid.getPointY().back(), 310.0);
    // One node per column and row, row by row from the bottom.
    EXPECT_EQ(grid.getPoints().size(), grid.getPointX().size() * grid.getPointY().size());
    EXPECT_EQ(grid.getPoints()[1], RS_Vector(0, -10));
    // Index 43 equals the column count, so it is the first node of the second row. Code that
    // indexes the nodes relies on this row order.
    EXPECT_EQ(grid.getPoints()[43], RS_Vector(-10, 0));
    // Meta lines every 100, also one beyond.
    EXPECT_DOUBLE_EQ(grid.getMetaX().front(), -100.0);
    EXPECT_DOUBLE_EQ(grid.getMetaX().back(), 500.0);
    EXPECT_DOUBLE_EQ(grid.getMetaY().front(), -100.0);
    // Strictly ascending columns rule out duplicates and make front() and back() the true
    // extremes.
    for (std::size_t i = 1; i < grid.getPointX().size(); ++i) {
        EXPECT_GT(grid.getPointX()[i], grid.getPointX()[i - 1]);
    }
}

TEST_F(ViewGrid, SnapsToTheNearestNodeWithHalvesToEven)
{
    RS_Grid grid(view.get());
    size(800, 600);
    grid.createOrthogonalGrid(LC_Rect(RS_Vector(-10, -10), RS_Vector(100, 100)), RS_Vector(10, 10));
    EXPECT_EQ(grid.getCellVector(), RS_Vector(10, 10, 0));
    // Cells are counted from the grid's corner at -10, not from zero. For example, 14 lies 2.4
    // cells from the corner, rounds to 2 and gives 10, and -16 lies -0.6 cells away, rounds to -1
    // and gives -20, outside the rectangle.
    const struct {
        RS_Vector in;
        RS_Vector out;
    } cases[] = {
        {RS_Vector(14, 26), RS_Vector(10, 30)},
        {RS_Vector(15, 25), RS_Vector(10, 30)}, // 2.5 cells → 2, 3.5 cells → 4
        {RS_Vector(-3, 4), RS_Vector(0, 0)},
        {RS_Vector(-16, -24), RS_Vector(-20, -20)},
    };
    for (const auto& c : cases) {
        const RS_Vector snapped = grid.snapGrid(c.in);
        EXPECT_NEAR(snapped.x, c.out.x, 1e-9) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(snapped.y, c.out.y, 1e-9) << c.in.x << "," << c.in.y;
    }
}

TEST_F(ViewGrid, IsometricSnapPicksACornerOrTheCellMiddle)
{
    RS_Grid grid(view.get());
    size(800, 600);
    grid.setIsometric(true);
    grid.createIsometricGrid(LC_Rect(RS_Vector(0, 0), RS_Vector(100, 100)), RS_Vector(10, 10));
    // An isometric cell of height 10 is 10 * sqrt(3), about 17.32, wide, so its middle lies at
    // about (8.66, 5).
    const double s = 10 * std::sqrt(3.0);
    EXPECT_NEAR(grid.getCellVector().x, s, 1e-9);
    // Nodes come in pairs: a corner and the middle of its cell.
    ASSERT_GE(grid.getPoints().size(), 2u);
    EXPECT_NEAR(grid.getPoints()[1].x - grid.getPoints()[0].x, s / 2, 1e-9);
    EXPECT_NEAR(grid.getPoints()[1].y - grid.getPoints()[0].y, 5, 1e-9);
    // About (9.06, 5.3) is close to the cell middle, so the middle wins over the corners. The
    // second point, about (16.82, 9.6), is closest to the corner at (17.32, 10).
    const RS_Vector middle = grid.snapGrid(RS_Vector(s / 2 + 0.4, 5.3));
    EXPECT_NEAR(middle.x, s / 2, 1e-9);
    EXPECT_NEAR(middle.y, 5, 1e-9);
    const RS_Vector corner = grid.snapGrid(RS_Vector(s - 0.5, 9.6));
    EXPECT_NEAR(corner.x, s, 1e-9);
    EXPECT_NEAR(corner.y, 10, 1e-9);
}

TEST_F(ViewGrid, TooManyNodesLeaveTheGridTicksAndMetaGridEmpty)
{
    size(1000, 1000);
    view->setFactor(1.0);
    RS_Grid& grid = *view->getGrid();
    grid.updatePointArray();
    EXPECT_LE(grid.getPoints().size(), static_cast<std::size_t>(RS_Grid::MaxNodes));
    // An empty list would also pass the upper bound, so this proves that the smaller canvas really
    // gets a grid.
    EXPECT_FALSE(grid.getPoints().empty());

    // A canvas large enough for more than 100,000 ten-pixel cells.
    size(4000, 3000);
    // At ten pixels per cell this canvas needs about 400 * 300 = 120,000 nodes, which is over the
    // cap. The column, row and meta lists are emptied along with the nodes.
    grid.updatePointArray();
    EXPECT_TRUE(grid.getPoints().empty());
    EXPECT_TRUE(grid.getPointX().empty());
    EXPECT_TRUE(grid.getPointY().empty());
    EXPECT_TRUE(grid.getMetaX().empty());
    EXPECT_TRUE(grid.getMetaY().empty());
}

TEST_F(ViewGrid, RebuildsOnlyWhenTheViewChanges)
{
    size(400, 300);
    RS_Grid& grid = *view->getGrid();
    grid.updatePointArray();
    const double firstColumn = grid.getPointX().front();
    // The address of the node storage serves as the mark that the list was left alone.
    const RS_Vector* nodes = grid.getPoints().data();

    // Nothing changed: the same lists stay.
    grid.updatePointArray();
    EXPECT_EQ(grid.getPoints().data(), nodes);

    // Each change of the view rebuilds.
    view->zoomPan(100, 0);
    grid.updatePointArray();
    // Panning by 100 shifts the visible range towards negative x, so the first column drops by the
    // same amount.
    EXPECT_DOUBLE_EQ(grid.getPointX().front(), firstColumn - 100);
    view->setFactor(20.0);
    grid.updatePointArray();
    EXPECT_DOUBLE_EQ(grid.getCellVector().x, 1.0);
    size(200, 100);
    grid.updatePointArray();
    EXPECT_LT(grid.getPointX().back(), 20.0);
}

TEST_F(ViewGrid, ImperialSpacingIsTheRequestOrOneOver1024)
{
    RS_Grid grid(view.get());
    // Each axis is decided separately: the positive 0.5 is kept, while -1 is no usable spacing and
    // becomes 1/1024.
    EXPECT_EQ(grid.getImperialGridWidth(RS_Vector(0.5, -1), true, 10), RS_Vector(0.5, 1.0 / 1024));
}
