// The selection, its frame on the canvas and the values the main window is told are one state: after every tool
// and every edit the frames shown are exactly one around what is selected (none without a selection), and the
// last report names that same box and count, with the bar shown exactly while something is selected.
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "rs_actiondrawbezier.h"
#include "selection_frames.h"

namespace {

class SelectionState : public FacadeToolTest {
protected:
    std::pair<RS_Vector, RS_Vector> boxOf(const std::vector<RS_Entity*>& entities) const
    {
        RS_Vector min = entities.front()->getMin();
        RS_Vector max = entities.front()->getMax();
        for (RS_Entity* e : entities) {
            min = RS_Vector::minimum(min, e->getMin());
            max = RS_Vector::maximum(max, e->getMax());
        }
        return {min, max};
    }
    // Frame, flags and the last report agree.
    void expectOneState(const char* step) const
    {
        SCOPED_TRACE(step);
        const std::vector<RS_Entity*> now = selected();
        const auto frames = shownSelectionFrames(*view);
        if (now.empty()) {
            EXPECT_TRUE(frames.empty()) << "a frame without a selection";
            if (!mainWindow.paramsShown.empty()) {
                EXPECT_FALSE(mainWindow.paramsShown.back()) << "the bar shows without a selection";
            }
            return;
        }
        const auto [min, max] = boxOf(now);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames.front().first, min);
        EXPECT_EQ(frames.front().second, max);
        ASSERT_FALSE(mainWindow.paramsShown.empty());
        EXPECT_TRUE(mainWindow.paramsShown.back()) << "a selection without the bar";
        ASSERT_FALSE(mainWindow.params.empty());
        const ToolMainWindow::Params& p = mainWindow.params.back();
        EXPECT_DOUBLE_EQ(p.x, min.x);
        EXPECT_DOUBLE_EQ(p.y, min.y);
        EXPECT_DOUBLE_EQ(p.w, max.x - min.x);
        EXPECT_DOUBLE_EQ(p.h, max.y - min.y);
        EXPECT_DOUBLE_EQ(p.count, static_cast<double>(now.size()));
    }
    // The select tool on the drawing bar: every tool ends and nothing stays selected.
    void chooseSelectTool()
    {
        handler().setCurrentAction(RS2::ActionEditKillAllActions);
        mainWindow.setParamsWidgetShow(false);
    }
    void drawPenCurve(const RS_Vector& a, const RS_Vector& b)
    {
        ASSERT_NE(start<RS_ActionDrawBezier>(RS2::ActionDrawBezier), nullptr);
        click(a);
        move(b);
        click(b);
        click(b, RS2::RightButton);
    }
    // A 40 mm square at (20, 20), selected with a click on its bottom edge.
    RS_Polyline* clickedSquare()
    {
        RS_Polyline* square = selectedSquare(RS_Vector(20, 20), 40);
        square->setSelected(false);
        click(RS_Vector(40, 20));
        return square;
    }
};

} // namespace

TEST_F(SelectionState, APenCurveDrawnOverASelectionIsTheOnlySelectionAfterwards)
{
    RS_Polyline* square = clickedSquare();
    expectOneState("square clicked");
    drawPenCurve(RS_Vector(100, 30), RS_Vector(150, 90));
    const std::vector<RS_Entity*> now = selected();
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now.front(), square);
    expectOneState("after the pen");

    chooseSelectTool();
    expectOneState("after the select tool");
    click(RS_Vector(170, 130));
    expectOneState("after a click on empty canvas");
    // Where the frame around square and curve had its top-right corner: the curve's end. A drag from there picks
    // the curve up as any drag on a shape does, and it shows as selected everywhere.
    drag(RS_Vector(150, 90), RS_Vector(160, 100));
    expectOneState("after a drag from the old corner");
}

TEST_F(SelectionState, EditsAndToolsLeaveOneFrameThatTheEmptyCanvasClears)
{
    struct Case {
        const char* what;
        std::function<void(QC_ApplicationWindow&)> edit;
    };
    const Case cases[] = {
        {"offset",
         [](QC_ApplicationWindow& a) {
             a.slotModifyOffset(2, 0, true, QC_ApplicationWindow::DialogStepStart);
             a.slotModifyOffset(2, 0, true, QC_ApplicationWindow::DialogStepPreview);
             a.slotModifyOffset(2, 0, true, QC_ApplicationWindow::DialogStepApply);
         }},
        {"typed move", [](QC_ApplicationWindow& a) { a.slotModifyMove(5, 5); }},
        {"typed size", [](QC_ApplicationWindow& a) { a.slotModifyScale(30, 30); }},
        {"typed turn", [](QC_ApplicationWindow& a) { a.slotModifyRotate(30); }},
        {"mirror", [](QC_ApplicationWindow& a) { a.slotModifyMirror(true); }},
        {"select all", [](QC_ApplicationWindow& a) { a.slotSelectAll(); }},
        {"paste",
         [](QC_ApplicationWindow& a) {
             a.slotEditCopy();
             a.slotEditPaste();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickedSquare();
        c.edit(*app);
        expectOneState("after the edit");
        chooseSelectTool();
        expectOneState("after the select tool");
        clickedSquare();
        click(RS_Vector(190, 140));
        expectOneState("after a click on empty canvas");
        for (RS_Entity* e : visible()) {
            e->setUndoState(true);
        }
    }
}

TEST_F(SelectionState, AShapeDraggedWithoutBeingSelectedFirstShowsItsValues)
{
    RS_Polyline* square = selectedSquare(RS_Vector(20, 20), 40);
    square->setSelected(false);
    drag(RS_Vector(40, 20), RS_Vector(60, 30));
    ASSERT_EQ(selected().size(), 1u);
    EXPECT_EQ(selected().front()->getMin(), RS_Vector(40, 30));
    expectOneState("after the drag");
}

TEST_F(SelectionState, UndoAndRedoSelectWhatTheyBringBackAndShowItsValues)
{
    RS_Polyline* square = clickedSquare();
    app->slotModifyMove(30, 40);
    const std::vector<RS_Entity*> moved = selected();
    ASSERT_EQ(moved.size(), 1u);
    ASSERT_NE(moved.front(), square);
    // Something else chosen meanwhile: the undo's selection is still the step's own shape, alone.
    RS_Polyline* other = selectedSquare(RS_Vector(120, 20), 10);
    other->setSelected(false);
    click(RS_Vector(125, 20));
    ASSERT_EQ(selected(), std::vector<RS_Entity*>{other});

    app->slotEditUndo();
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{square});
    expectOneState("after undo");
    app->slotEditRedo();
    EXPECT_EQ(selected(), moved);
    expectOneState("after redo");

    // Undoing the drawing of a shape brings nothing back: nothing is selected and the bar goes.
    drawPenCurve(RS_Vector(100, 100), RS_Vector(150, 120));
    app->slotEditUndo();
    EXPECT_TRUE(selected().empty());
    expectOneState("after undoing a curve");
}

TEST_F(SelectionState, AnEditThatMovesNothingLeavesNoUndoStep)
{
    struct Case {
        const char* what;
        int shapes; // 40 mm squares at (20, 20), the second at (20, 80): one column
        std::function<void(QC_ApplicationWindow&)> edit;
    };
    LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
    const Case cases[] = {
        {"a turn by 0°", 1, [](QC_ApplicationWindow& a) { a.slotModifyRotate(0); }},
        {"a turn by 360°", 1, [](QC_ApplicationWindow& a) { a.slotModifyRotate(360); }},
        {"align right on one shape", 1, [](QC_ApplicationWindow& a) { a.slotModifyAlign(6); }},
        {"align left on a column", 2, [](QC_ApplicationWindow& a) { a.slotModifyAlign(4); }},
        {"space on one shape", 1, [](QC_ApplicationWindow& a) { a.slotModifySpace(1); }},
        {"a move to where it is", 1, [](QC_ApplicationWindow& a) { a.slotModifyMove(20, 20); }},
        {"the size it has", 2, [](QC_ApplicationWindow& a) { a.slotModifyScale(40, 100); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 0; k < c.shapes; ++k) {
            selectedSquare(RS_Vector(20, 20 + 60 * k), 40);
        }
        const std::vector<RS_Entity*> before = visible();
        const int steps = graphic->countUndoCycles();
        graphic->setModified(false);
        c.edit(*app);
        EXPECT_EQ(graphic->countUndoCycles(), steps);
        EXPECT_EQ(visible(), before);
        EXPECT_FALSE(graphic->isModified());
        for (RS_Entity* e : visible()) {
            e->setUndoState(true);
        }
    }
    // The same edits that do move something still make their one step.
    selectedSquare(RS_Vector(20, 20), 40);
    const int steps = graphic->countUndoCycles();
    app->slotModifyRotate(90);
    EXPECT_EQ(graphic->countUndoCycles(), steps + 1);
}
