// The edit tools through the facade's handler: copy, cut and paste through the clipboard, grouping, deleting
// the selection or an engrave layer's entities, and moving the selection to another engrave layer; each
// change is one undo step.
#include <vector>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "rs_actioneditcopy.h"
#include "rs_actioneditgroup.h"
#include "rs_actionengravelayerchange.h"
#include "rs_actionlayerdelete.h"
#include "rs_clipboard.h"
#include "rs_group.h"
#include "rs_line.h"
#include "rs_selection.h"

namespace {

// Each test starts from the same three lines and an empty clipboard. Selection is set directly on
// the entities, a tool is run through the handler, and the result is read from the visible
// entities, the selection and the number of undo steps.
class EditTools : public FacadeToolTest {
protected:
    void SetUp() override
    {
        FacadeToolTest::SetUp();
        // The clipboard is one instance for the whole process, so entries from another test would
        // spoil the counts here.
        RS_Clipboard::instance()->clear();
        first = add(new RS_Line(graphic, RS_Vector(10, 10), RS_Vector(30, 20)));
        // The second line alone is put on the fill layer; the other two get the default, which the
        // last test shows to be cut.
        second = add(new RS_Line(graphic, RS_Vector(40, 10), RS_Vector(50, 30)), fill);
        third = add(new RS_Line(graphic, RS_Vector(60, 60), RS_Vector(70, 70)));
    }
    void TearDown() override
    {
        // Emptied while the base fixture's drawing still exists, and so that nothing passes on to
        // the next test.
        RS_Clipboard::instance()->clear();
        FacadeToolTest::TearDown();
    }
    // This only adds to the selection: entities already selected stay so, and a test that needs
    // fewer must deselect first.
    void select(const std::vector<RS_Entity*>& entities)
    {
        for (RS_Entity* e : entities) {
            e->setSelected(true);
        }
    }
    // The lines added in SetUp() do not count as steps, so a test starts at 0.
    int undoSteps() const { return graphic->countUndoCycles(); }

    // These pointers are compared with the visible entities after an undo too, so the tests rely
    // on removed entities coming back as the same objects.
    RS_Line* first = nullptr;
    RS_Line* second = nullptr;
    RS_Line* third = nullptr;
};

} // namespace

TEST_F(EditTools, ToolsThatNeedASelectionAreNotMadeWithoutOne)
{
    for (RS2::ActionType type :
         {RS2::ActionEditCopy, RS2::ActionEditGroup, RS2::ActionModifyMove, RS2::ActionModifyRotate,
          RS2::ActionModifyScale, RS2::ActionModifyMirror, RS2::ActionModifyAlign, RS2::ActionModifySpace,
          RS2::ActionModifyBoolean, RS2::ActionEngraveLayerChange}) {
        SCOPED_TRACE(type);
        // A null return is the handler's answer that no tool was made; the default tool must stay
        // in charge after each refusal.
        EXPECT_EQ(handler().setCurrentAction(type), nullptr);
        EXPECT_TRUE(onlyDefaultToolLeft());
    }
    EXPECT_EQ(RS_Clipboard::instance()->count(), 0u);
    EXPECT_EQ(visible().size(), 3u);
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(EditTools, CopyAndCutFillTheClipboardAndPasteCentresOnTheMouse)
{
    select({first, second});
    // Copy runs as it starts and leaves the drawing as it was.
    EXPECT_EQ(handler().slotEditCopy(), nullptr);
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(RS_Clipboard::instance()->count(), 2u);
    EXPECT_EQ(visible().size(), 3u);
    EXPECT_EQ(undoSteps(), 0);

    // Paste: the copies' box (10, 10)-(50, 30) is centred on the last mouse position, and they come selected.
    move(RS_Vector(100, 100));
    EXPECT_EQ(handler().slotEditPaste(), nullptr);
    EXPECT_TRUE(onlyDefaultToolLeft());
    ASSERT_EQ(visible().size(), 5u);
    EXPECT_EQ(undoSteps(), 1);
    // The copies replace the originals as the selection, which is how they are found here and why
    // the cut below takes them.
    const std::vector<RS_Entity*> pasted = selected();
    ASSERT_EQ(pasted.size(), 2u);
    // The container is used for measuring only. The pasted lines belong to the drawing and must
    // not be deleted with it, hence the false for ownership.
    RS_EntityContainer box(nullptr, false);
    for (RS_Entity* e : pasted) {
        box.addEntity(e);
        EXPECT_NE(e, first);
        EXPECT_NE(e, second);
    }
    // The box is 40 by 20 with its centre at (30, 20). Moving that to (100, 100) shifts it by (70,
    // 80), so its corners become (80, 90) and (120, 110).
    EXPECT_NEAR(box.getMin().x, 80.0, 1e-9);
    EXPECT_NEAR(box.getMin().y, 90.0, 1e-9);
    EXPECT_NEAR(box.getMax().x, 120.0, 1e-9);
    EXPECT_NEAR(box.getMax().y, 110.0, 1e-9);
    EXPECT_FALSE(first->isSelected());

    // Cut (the same tool made with the copy flag false) takes the selection out as one undo step.
    RS_Clipboard::instance()->clear();
    view->setCurrentAction(new RS_ActionEditCopy(false, *graphic, *view));
    EXPECT_TRUE(onlyDefaultToolLeft());
    // The clipboard was emptied before the cut, so these two entries come from it and not from the
    // earlier copy.
    EXPECT_EQ(RS_Clipboard::instance()->count(), 2u);
    EXPECT_EQ(visible(), (std::vector<RS_Entity*>{first, second, third}));
    EXPECT_EQ(undoSteps(), 2);
    handler().slotEditUndo();
    EXPECT_EQ(visible().size(), 5u);
}

TEST_F(EditTools, GroupingMakesOneGroupAndUngroupingBreaksItUp)
{
    select({first, third});
    auto* tool = start<RS_ActionEditGroup>(RS2::ActionEditGroup);
    ASSERT_NE(tool, nullptr);
    EXPECT_FALSE(tool->getData().makeGroup) << "ungroups until told";
    tool->setTargetGroup(true);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    // The group takes the place of its two lines, which leaves it and the second line at the top
    // level.
    ASSERT_EQ(visible().size(), 2u);
    RS_Entity* group = visible().back();
    ASSERT_EQ(group->rtti(), RS2::EntityGroup);
    EXPECT_EQ(static_cast<RS_EntityContainer*>(group)->count(), 2u);
    EXPECT_EQ(selected(), std::vector<RS_Entity*>{group});
    // The static list of selected entities must follow the change as well: it holds the group now,
    // not the two lines.
    EXPECT_EQ(RS_PreviewActionInterface::selectedEntities().count(), 1u);
    EXPECT_EQ(undoSteps(), 1);

    // The new group is still selected, so the tool can be made again without another selection.
    tool = start<RS_ActionEditGroup>(RS2::ActionEditGroup);
    ASSERT_NE(tool, nullptr);
    tool->setTargetGroup(false);
    tool->trigger();
    ASSERT_EQ(visible().size(), 3u);
    for (RS_Entity* e : visible()) {
        EXPECT_EQ(e->rtti(), RS2::EntityLine);
    }
    // The two former members come out selected; the second line was never part of the group.
    EXPECT_EQ(selected().size(), 2u);
    EXPECT_EQ(undoSteps(), 2);
}

TEST_F(EditTools, DeleteRemovesTheSelectionAsOneUndoStep)
{
    select({first, second});
    EXPECT_EQ(handler().slotModifyDeleteQuick(), nullptr);
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_EQ(visible(), std::vector<RS_Entity*>{third});
    EXPECT_EQ(undoSteps(), 1);
    handler().slotEditUndo();
    // The comparison covers the order too: undo puts the first and second line back in front of
    // the third.
    EXPECT_EQ(visible(), (std::vector<RS_Entity*>{first, second, third}));

    // Nothing selected: nothing goes, and no step is recorded.
    RS_Selection(*graphic, view).selectAll(false, false);
    handler().slotModifyDeleteQuick();
    EXPECT_EQ(visible().size(), 3u);
}

TEST_F(EditTools, DeletingALayerRemovesItsEntitiesInsideGroupsToo)
{
    // The group holds one line on each layer, to show that the deletion works on members and does
    // not take or spare the group as a whole.
    auto* group = add(new RS_Group(graphic, true));
    auto* inner = new RS_Line(group, RS_Vector(0, 0), RS_Vector(5, 5));
    inner->setEngraveConfig(cut);
    auto* kept = new RS_Line(group, RS_Vector(0, 5), RS_Vector(5, 0));
    kept->setEngraveConfig(fill);
    group->addEntity(inner);
    group->addEntity(kept);

    auto* tool = start<RS_ActionLayerDelete>(RS2::ActionLayerDelete);
    ASSERT_NE(tool, nullptr);
    // 0x10002 cut down to its low 16 bits is 2, the id of the cut layer.
    tool->setTargetId(0x10000u | 2u); // only the low 16 bits name the layer
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    ASSERT_EQ(visible().size(), 2u);
    EXPECT_EQ(visible().front(), second);
    ASSERT_EQ(visible().back()->rtti(), RS2::EntityGroup);
    auto* left = static_cast<RS_EntityContainer*>(visible().back());
    // A removed line may still be listed in the group so that undo can bring it back, so visible
    // members are counted instead of taking the container's count.
    unsigned shown = 0;
    for (RS_Entity* e : *left) {
        shown += e->isVisible() ? 1u : 0u;
        if (e->isVisible()) {
            EXPECT_EQ(e->getEngraveConfig(false), fill);
        }
    }
    EXPECT_EQ(shown, 1u);
    EXPECT_EQ(undoSteps(), 1);
    handler().slotEditUndo();
    // The three lines and the group are back at the top level.
    EXPECT_EQ(visible().size(), 4u);
}

TEST_F(EditTools, ChangingTheEngraveLayerMovesTheSelectionOntoThePair)
{
    select({first, second});
    auto* tool = start<RS_ActionEngraveLayerChange>(RS2::ActionEngraveLayerChange);
    ASSERT_NE(tool, nullptr);
    tool->setTargetLayer(4);
    tool->trigger();
    EXPECT_TRUE(onlyDefaultToolLeft());
    // The lines are taken from the selection, not from first and second, so the checks hold
    // whether the tool changes them in place or puts copies there.
    const std::vector<RS_Entity*> moved = selected();
    ASSERT_EQ(moved.size(), 2u);
    for (RS_Entity* e : moved) {
        // Layer 4 is fill. The second line was on it already and has to stay there, while the
        // first moves over from cut.
        EXPECT_EQ(e->getEngraveConfig(false), fill);
    }
    EXPECT_EQ(third->getEngraveConfig(false), cut);
    EXPECT_EQ(RS_PreviewActionInterface::selectedEntities().count(), 2u);
    EXPECT_EQ(undoSteps(), 1);
    handler().slotEditUndo();
    EXPECT_EQ(first->getEngraveConfig(false), cut);
    EXPECT_TRUE(first->isVisible());
}
