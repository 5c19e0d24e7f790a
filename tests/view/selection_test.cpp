// Selecting all, by window and one by one, with and without a view to repaint.
#include <gtest/gtest.h>

#include "rs_line.h"
#include "rs_selection.h"
#include "view_test_support.h"

namespace {

// Checks which entities RS_Selection marks as selected or editable, and when it asks for a
// repaint. Each test starts from three parallel diagonal lines with gaps between them, makes one
// or more selection calls and reads the flags back from the lines. Repaints are measured by
// comparing the main window's request counter before and after a call.
class ViewSelection : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        size(400, 300);
        for (int i = 0; i < 3; ++i) {
            // The lines span x 10 to 40, 60 to 90 and 110 to 140, all from y 10 to 40; the windows
            // tested below depend on these ranges.
            lines[i] = new RS_Line(&graphic, RS_Vector(10 + 50 * i, 10), RS_Vector(40 + 50 * i, 40));
            graphic.addEntity(lines[i]);
        }
    }

    RS_Line* lines[3] = {nullptr, nullptr, nullptr};
};

} // namespace

TEST_F(ViewSelection, SelectAllSkipsHiddenEntitiesAndRepaints)
{
    lines[1]->setVisible(false);
    const int requests = mainWindow.redrawRequests;
    RS_Selection(graphic, view.get()).selectAll(true, true);
    EXPECT_TRUE(lines[0]->isSelected());
    EXPECT_FALSE(lines[1]->isSelected());
    EXPECT_TRUE(lines[2]->isSelected());
    EXPECT_TRUE(lines[0]->isEditable());
    EXPECT_GT(mainWindow.redrawRequests, requests);
    EXPECT_EQ(view->getRedrawFlags() & RS2::RedrawAll, RS2::RedrawAll);

    RS_Selection(graphic, view.get()).selectAll(false, false);
    EXPECT_FALSE(lines[0]->isSelected());
    EXPECT_FALSE(lines[0]->isEditable());
}

TEST_F(ViewSelection, WithoutAViewOnlyTheFlagsChange)
{
    const int requests = mainWindow.redrawRequests;
    RS_Selection(graphic, nullptr).selectAll(true, false);
    EXPECT_TRUE(lines[2]->isSelected());
    EXPECT_EQ(mainWindow.redrawRequests, requests);
}

TEST_F(ViewSelection, SingleSelectionTogglesAndRedrawsEachTime)
{
    RS_Selection selection(graphic, view.get());
    selection.selectSingle(nullptr);
    int requests = mainWindow.redrawRequests;
    selection.selectSingle(lines[0]);
    EXPECT_TRUE(lines[0]->isSelected());
    EXPECT_GT(mainWindow.redrawRequests, requests);
    // Read again, so that the deselecting call must bring a request of its own.
    requests = mainWindow.redrawRequests;
    selection.selectSingle(lines[0]);
    EXPECT_FALSE(lines[0]->isSelected());
    EXPECT_GT(mainWindow.redrawRequests, requests);
}

TEST_F(ViewSelection, WindowSelectsEnclosedOrCrossingEntities)
{
    RS_Selection selection(graphic, view.get());
    // Around the first line and half of the second.
    selection.selectWindow(RS_Vector(0, 0), RS_Vector(75, 50), true, false, false);
    EXPECT_TRUE(lines[0]->isSelected());
    EXPECT_FALSE(lines[1]->isSelected());
    // With the fourth argument on, the same window also takes the second line, which leaves it at
    // (75, 25); the third starts at x 110.
    selection.selectWindow(RS_Vector(0, 0), RS_Vector(75, 50), true, true, false);
    EXPECT_TRUE(lines[1]->isSelected());
    EXPECT_FALSE(lines[2]->isSelected());
    // Toggling flips what is inside.
    selection.selectWindow(RS_Vector(0, 0), RS_Vector(45, 50), true, false, true);
    EXPECT_FALSE(lines[0]->isSelected());
}
