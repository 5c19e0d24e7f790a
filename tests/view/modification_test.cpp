// Delete, clipboard, grouping and transforms of the selection: clone-and-commit in one undo step.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "modification_test_support.h"
#include "rs_arc.h"
#include "rs_block.h"
#include "rs_ellipse.h"
#include "rs_graphicview.h"
#include "rs_insert.h"
#include "view_test_support.h"
#include "rs_constants.h"

namespace {

// Compares the two coordinates separately and names the expected point in the message, so a
// failure tells which axis is off.
void expectNear(const RS_Vector& actual, const RS_Vector& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << expected.x << ", " << expected.y;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << expected.x << ", " << expected.y;
}

} // namespace

// Without copies, a move hides the source and adds a shifted clone in its place, both within one
// undo step. Undo and redo then only swap which of the two is visible, so both pointers can be
// checked throughout.
TEST_F(ModificationTest, MoveReplacesTheSelectionInOneUndoStep)
{
    RS_Line* source = line({0, 0}, {10, 0}, config2);
    RS_Line* untouched = line({0, 5}, {10, 5}, nullptr, false);
    RS_MoveData data;
    data.offset = RS_Vector(10, 0);
    ASSERT_TRUE(modification().move(data));

    ASSERT_EQ(shown().size(), 2u);
    // The clone is appended to the container, so the line that was left alone now comes first.
    EXPECT_EQ(shown()[0], untouched);
    RS_Entity* moved = shown()[1];
    expectNear(moved->getStartpoint(), {10, 0});
    EXPECT_TRUE(moved->isSelected());
    EXPECT_FALSE(source->isVisible());
    EXPECT_EQ(moved->getEngraveConfig(true), config2);
    // The moved shape is the same object of the drawing.
    EXPECT_EQ(moved->getUuid(), source->getUuid());
    EXPECT_EQ(graphic.countUndoCycles(), 1);

    ASSERT_TRUE(graphic.undo());
    EXPECT_TRUE(source->isVisible());
    // Undo brings the source back deselected; tests that go on to edit it have to select it again.
    EXPECT_FALSE(source->isSelected());
    EXPECT_FALSE(moved->isVisible());
    ASSERT_TRUE(graphic.redo());
    EXPECT_TRUE(moved->isVisible());
    EXPECT_FALSE(source->isVisible());
}

// With copies the source stays, and copy k is moved by k times the offset, so the starts lie at x
// 10, 20 and 30.
TEST_F(ModificationTest, MoveWithCopiesKeepsTheSourcesAndStepsTheCopies)
{
    RS_Line* source = line({0, 0}, {10, 0});
    RS_MoveData data;
    data.copies = 3;
    data.offset = RS_Vector(10, 0);
    modification().move(data);

    const std::vector<RS_Entity*> all = shown();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0], source);
    EXPECT_FALSE(source->isSelected());
    for (int i = 1; i <= 3; ++i) {
        expectNear(all[i]->getStartpoint(), {10.0 * i, 0});
        EXPECT_TRUE(all[i]->isSelected());
    }
    // The source stays in the drawing beside its copies, so unlike in a plain move the copies must
    // not carry its identity.
    EXPECT_TRUE(modificationUuidsDistinct(all));
    EXPECT_EQ(graphic.countUndoCycles(), 1);
    graphic.undo();
    EXPECT_EQ(shown(), std::vector<RS_Entity*>{source});
}

// A count below zero is not treated like zero: zero replaces the source, while -1 makes no clone
// and leaves the source visible, only deselected.
TEST_F(ModificationTest, NegativeCopiesMakeNothingButStillDeselect)
{
    RS_Line* source = line({0, 0}, {10, 0});
    RS_MoveData data;
    data.copies = -1;
    data.offset = RS_Vector(10, 0);
    modification().move(data);
    EXPECT_EQ(shown(), std::vector<RS_Entity*>{source});
    EXPECT_FALSE(source->isSelected());
}

// Copy k is turned by k times the angle, given in radians. The end (10, 0) goes to about (8.66, 5)
// at 30 degrees and (5, 8.66) at 60. Index 0 is the source, which stays because copies were asked
// for.
TEST_F(ModificationTest, RotateStepsEachCopyByTheAngle)
{
    line({0, 0}, {10, 0});
    RS_RotateData data;
    data.copies = 2;
    data.center = RS_Vector(0, 0);
    data.angle = RS_Const::Pi / 6;
    modification().rotate(data);
    const std::vector<RS_Entity*> all = shown();
    ASSERT_EQ(all.size(), 3u);
    expectNear(all[1]->getEndpoint(), RS_Vector(10 * std::cos(RS_Const::Pi / 6), 10 * std::sin(RS_Const::Pi / 6)));
    expectNear(all[2]->getEndpoint(), RS_Vector(10 * std::cos(RS_Const::Pi / 3), 10 * std::sin(RS_Const::Pi / 3)));
}

// A circle scaled by different factors in x and y can no longer be a circle, so the clone has to
// be of another entity type. The test follows that change for a circle and an arc, and then checks
// that equal factors leave the type alone.
TEST_F(ModificationTest, UnevenScaleTurnsCirclesAndArcsIntoEllipses)
{
    RS_Circle* source = circle({0, 0}, 5, config4);
    RS_ScaleData data;
    data.copies = 2;
    data.origin = RS_Vector(0, 0);
    data.factor = RS_Vector(2, 1);
    modification().scale(data);

    const std::vector<RS_Entity*> all = shown();
    ASSERT_EQ(all.size(), 3u);
    // The factor compounds from copy to copy: the x radius goes 5, 10, 20. The y factor of 1 stays
    // 1 however often it is applied, so the other radius stays 5.
    const double majors[] = {10, 20};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(all[i + 1]->rtti(), RS2::EntityEllipse);
        const auto* ellipse = static_cast<const RS_Ellipse*>(all[i + 1]);
        EXPECT_NEAR(ellipse->getMajorRadius(), majors[i], 1e-9);
        // The ratio is minor to major radius, 0.5 for the first copy and 0.25 for the second, so
        // the product gives the minor radius.
        EXPECT_NEAR(ellipse->getMajorRadius() * ellipse->getRatio(), 5, 1e-9);
        // The sine is zero for an angle of 0 and of pi alike; either one lays the major axis along
        // x.
        EXPECT_NEAR(std::fabs(std::sin(ellipse->getAngle())), 0, 1e-12);
        // The ellipse stands in for the circle: it keeps the circle's engrave layer.
        EXPECT_EQ(ellipse->getEngraveConfig(false), config4);
    }
    EXPECT_EQ(all[0], source);

    // An arc stays an arc of the ellipse; an even scale keeps a circle a circle.
    graphic.undo();
    // The circle must be out of the selection, or the stretch below would work on it as well as on
    // the arc.
    source->setSelected(false);
    add(new RS_Arc(&graphic, RS_ArcData({0, 0}, 5, 0, RS_Const::Pi / 2, false)));
    RS_ScaleData stretch;
    stretch.factor = RS_Vector(1, 3);
    modification().scale(stretch);
    ASSERT_EQ(selection().size(), 1u);
    ASSERT_EQ(selection()[0]->rtti(), RS2::EntityEllipse);
    // The quarter arc ends at (0, 5), and the y factor of 3 takes that to (0, 15).
    expectNear(selection()[0]->getEndpoint(), {0, 15});
    // Swaps the selection from the new ellipse back to the circle, so that the even scale has just
    // one shape to work on.
    selection()[0]->setSelected(false);
    source->setSelected(true);
    RS_ScaleData even;
    even.factor = RS_Vector(2, 2);
    modification().scale(even);
    ASSERT_EQ(selection().size(), 1u);
    EXPECT_EQ(selection()[0]->rtti(), RS2::EntityCircle);
    EXPECT_NEAR(selection()[0]->getRadius(), 10, 1e-9);
}

// Covers both places where an unusable factor can turn up: when it is computed from two box sizes,
// and when it is handed straight to scale.
TEST_F(ModificationTest, ScaleFactorsThatAreNotNumbersLeaveTheirAxisAlone)
{
    struct Case {
        RS_Vector from, to, factor;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {{10, 0}, {20, 5}, {2, 1}}, // a horizontal line has no height to scale
        {{0, 10}, {5, 30}, {1, 3}}, // a vertical line has no width
        {{0, 0}, {5, 5}, {1, 1}},   // a point
        {{10, 10}, {20, inf}, {2, 1}}, {{4, 2}, {2, 1}, {0.5, 0.5}},
    };
    for (const Case& c : cases) {
        // The factor is the new size over the old one, per axis. From (10, 0) to (20, 5), x gives
        // 2, but y would divide by zero and so falls back to 1. An infinite target size falls back
        // in the same way, and one bad axis does not spoil the other.
        const RS_Vector f = RS_Modification::boxScaleFactor(c.from, c.to);
        EXPECT_EQ(f.x, c.factor.x) << c.from.x << " " << c.from.y;
        EXPECT_EQ(f.y, c.factor.y) << c.from.x << " " << c.from.y;
    }

    line({0, 0}, {10, 0});
    RS_ScaleData data;
    // Without the fallback, the y of the end point would become NaN, even on a line at y 0, and
    // the comparison below would fail.
    data.factor = RS_Vector(2, std::nan(""));
    modification().scale(data);
    ASSERT_EQ(selection().size(), 1u);
    expectNear(selection()[0]->getEndpoint(), {20, 0});
}

// The axis is the line x = 0, so the end (5, 1) goes to (-5, 1). The first run replaces the
// source; the second keeps it, so there the mirrored line needs its own identity.
TEST_F(ModificationTest, MirrorReplacesOrKeepsTheSources)
{
    RS_Line* source = line({1, 1}, {5, 1});
    RS_MirrorData data;
    data.axisStart = RS_Vector(0, 0);
    data.axisEnd = RS_Vector(0, 10);
    modification().mirror(data);
    ASSERT_EQ(shown().size(), 1u);
    expectNear(shown()[0]->getEndpoint(), {-5, 1});

    graphic.undo();
    // The undo returned the line deselected, and mirror works on the selection.
    source->setSelected(true);
    data.keepSources = true;
    modification().mirror(data);
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0], source);
    EXPECT_NE(shown()[1]->getUuid(), source->getUuid());
}

// The group is made of clones, and the sources are hidden. The second shape starts on other
// layers, so the test shows that the first shape's layers win for both members.
TEST_F(ModificationTest, GroupPutsEveryMemberOnTheFirstEntitysLayers)
{
    RS_Line* first = line({0, 0}, {10, 0}, config2);
    first->setLayer(layer1);
    RS_Circle* second = circle({20, 0}, 5, config4);
    second->setLayer(layer2);
    RS_GroupData data;
    modification().group(data);

    const std::vector<RS_Entity*> all = shown();
    ASSERT_EQ(all.size(), 1u);
    ASSERT_EQ(all[0]->rtti(), RS2::EntityGroup);
    auto* group = static_cast<RS_Group*>(all[0]);
    EXPECT_TRUE(group->isSelected());
    ASSERT_EQ(group->count(), 2u);
    for (RS_Entity* member : *group) {
        EXPECT_EQ(member->getEngraveConfig(true), config2);
        EXPECT_EQ(member->getLayer(true), layer1);
        EXPECT_EQ(member->getParent(), group);
        // The members are new objects, so none may share an identity with the hidden sources,
        // which undo can bring back.
        EXPECT_NE(member->getUuid(), first->getUuid());
        EXPECT_NE(member->getUuid(), second->getUuid());
    }
    EXPECT_EQ(graphic.countUndoCycles(), 1);
    graphic.undo();
    EXPECT_EQ(shown(), (std::vector<RS_Entity*>{first, second}));
}

// The only line is not selected, so there is nothing to group, and it must remain the one visible
// entity.
TEST_F(ModificationTest, GroupingNothingAddsNoEmptyGroup)
{
    line({0, 0}, {10, 0}, nullptr, false);
    RS_GroupData data;
    modification().group(data);
    EXPECT_EQ(shown().size(), 1u);
}

// Builds a group by hand with three live members and a deleted one, then ungroups it. A member's
// own layer wins, and the group's layer fills in where the member has none.
TEST_F(ModificationTest, UngroupGivesTheMembersTheGroupsLayersWhereTheyHaveNone)
{
    auto* group = new RS_Group(&graphic, true);
    RS_Entity* members[3];
    for (int i = 0; i < 3; ++i) {
        members[i] = new RS_Line(group, RS_Vector(0, i), RS_Vector(10, i));
        group->addEntity(members[i]);
    }
    // A member already deleted inside the group does not come back.
    auto* deleted = new RS_Line(group, RS_Vector(0, 9), RS_Vector(10, 9));
    group->addEntity(deleted);
    deleted->changeUndoState();
    add(group);
    // The group's own layers only: the first two members have none of their own, the third its own.
    group->RS_Entity::setEngraveConfig(config2);
    // The call names the RS_Entity version, so virtual dispatch is bypassed and an override in the
    // group cannot hand the layer on to the members.
    group->RS_Entity::setLayer(layer1);
    members[2]->setEngraveConfig(config4);

    RS_GroupData data;
    // The same group() call both makes and dissolves groups; this flag picks the direction.
    data.makeGroup = false;
    modification().group(data);
    const std::vector<RS_Entity*> all = shown();
    ASSERT_EQ(all.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(all[i]->isSelected());
        // The freed shapes must hang on the drawing itself, since the group they came from is now
        // hidden.
        EXPECT_EQ(all[i]->getParent(), &graphic);
        EXPECT_EQ(all[i]->getLayer(true), layer1);
        expectNear(all[i]->getStartpoint(), {0, double(i)});
    }
    EXPECT_EQ(all[0]->getEngraveConfig(true), config2);
    EXPECT_EQ(all[2]->getEngraveConfig(true), config4);
    EXPECT_FALSE(group->isVisible());
}

TEST_F(ModificationTest, DeleteHidesTheSelectionInOneUndoStep)
{
    RS_Line* a = line({0, 0}, {1, 0});
    RS_Line* b = line({0, 1}, {1, 1}, nullptr, false);
    modification().remove();
    EXPECT_EQ(shown(), std::vector<RS_Entity*>{b});
    EXPECT_EQ(graphic.countUndoCycles(), 1);
    graphic.undo();
    EXPECT_TRUE(a->isVisible());
    EXPECT_FALSE(a->isSelected());
}

// This removal goes by engrave layer and not by selection: nothing here is selected. It looks
// inside groups, but the group itself stays visible even though one of its members is gone.
TEST_F(ModificationTest, DeletingAnEngraveLayerReachesIntoGroupsAndKeepsThem)
{
    RS_Line* onTwo = line({0, 0}, {1, 0}, config2, false);
    RS_Line* onFour = line({0, 1}, {1, 1}, config4, false);
    auto* group = new RS_Group(&graphic, true);
    auto* memberTwo = new RS_Line(group, RS_Vector(0, 2), RS_Vector(1, 2));
    auto* memberFour = new RS_Line(group, RS_Vector(0, 3), RS_Vector(1, 3));
    group->addEntity(memberTwo);
    group->addEntity(memberFour);
    memberTwo->setEngraveConfig(config2);
    memberFour->setEngraveConfig(config4);
    add(group, nullptr, false);

    modification().removeEngraveLayer(2);
    EXPECT_FALSE(onTwo->isVisible());
    EXPECT_TRUE(onFour->isVisible());
    EXPECT_TRUE(group->isVisible());
    EXPECT_FALSE(memberTwo->isVisible());
    EXPECT_TRUE(memberFour->isVisible());
    // The hidden line and the hidden group member belong to the same step, so one undo restores
    // both.
    EXPECT_EQ(graphic.countUndoCycles(), 1);
    graphic.undo();
    EXPECT_TRUE(onTwo->isVisible());
    EXPECT_TRUE(memberTwo->isVisible());
}

// Copying deselects the shapes but is no edit: it makes no undo step and does not mark the drawing
// as modified.
TEST_F(ModificationTest, CopyLeavesTheDrawingAndItsHistoryAlone)
{
    RS_Line* a = line({0, 0}, {10, 0}, config2);
    modification().copy(false);
    EXPECT_EQ(shown(), std::vector<RS_Entity*>{a});
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(graphic.countUndoCycles(), 0);
    EXPECT_FALSE(graphic.isModified());
    EXPECT_EQ(RS_Clipboard::instance()->count(), 1u);
}

// The pasted set is centred as a whole, so its shapes keep their places relative to one another,
// and each paste makes new objects.
TEST_F(ModificationTest, CutThenPasteCentresNewObjectsOnThePoint)
{
    RS_Line* a = line({0, 0}, {10, 0}, config2);
    RS_Line* b = line({0, 4}, {10, 4}, config4);
    // With true the copied shapes are also taken out of the drawing, which counts as an undo step
    // of its own.
    modification().copy(true);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(graphic.countUndoCycles(), 1);

    RS_PasteData data;
    data.position = RS_Vector(100, 100);
    ASSERT_TRUE(modification().paste(data));
    std::vector<RS_Entity*> pasted = selection();
    ASSERT_EQ(pasted.size(), 2u);
    // The two lines span 0..10 by 0..4, with the centre at (5, 2). Bringing it to (100, 100)
    // shifts both by (95, 98), so (0, 0) lands on (95, 98) and (10, 4) on (105, 102).
    expectNear(pasted[0]->getStartpoint(), {95, 98});
    expectNear(pasted[1]->getEndpoint(), {105, 102});
    for (RS_Entity* e : pasted) {
        // Pasted shapes belong to the drawing and resolve its layers, not the clipboard's.
        EXPECT_EQ(e->getParent(), &graphic);
        EXPECT_EQ(e->getGraphic(), &graphic);
        EXPECT_NE(e->getUuid(), a->getUuid());
        EXPECT_NE(e->getUuid(), b->getUuid());
    }
    EXPECT_EQ(pasted[0]->getEngraveConfig(true), config2);
    EXPECT_EQ(pasted[1]->getEngraveConfig(true), config4);

    // A second paste adds another set, with identities of its own.
    modification().paste(data);
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_TRUE(modificationUuidsDistinct(shown()));
    // One step for the cut and one for each of the two pastes.
    EXPECT_EQ(graphic.countUndoCycles(), 3);
    graphic.undo();
    EXPECT_EQ(shown(), pasted);
}

// The target is a second drawing with an engrave layer list of its own, so the settings must be
// carried over and not merely pointed to.
TEST_F(ModificationTest, PasteIntoAnotherDrawingBringsTheEngraveLayerAlong)
{
    // A marker value, set before the copy, by which the carried settings are recognised in the
    // other drawing.
    config4->speed = 1234;
    line({0, 0}, {10, 0}, config4);
    modification().copy(false);

    RS_Graphic other;
    other.newDoc();
    RS_PasteData data;
    RS_Modification(other, nullptr, true).paste(data);
    ASSERT_EQ(other.count(), 1u);
    RS_EngraveConfig* config = other.first()->getEngraveConfig(true);
    ASSERT_NE(config, nullptr);
    // The shape must resolve to the layer object in the target's own list; a pointer into the
    // first drawing would depend on that drawing's lifetime.
    EXPECT_EQ(config, other.getEngraveLayerList()->getLayerParam(4));
    EXPECT_EQ(config->speed, 1234);
    EXPECT_EQ(other.first()->getGraphic(), &other);
}

// The test relies on the clipboard being empty at its start. The clipboard is one shared instance,
// so shapes left in it by an earlier copy would be pasted here.
TEST_F(ModificationTest, PasteWithAnEmptyClipboardAddsNothing)
{
    RS_Line* a = line({0, 0}, {10, 0});
    RS_PasteData data;
    modification().paste(data);
    EXPECT_EQ(shown(), std::vector<RS_Entity*>{a});
    // Pasting drops the selection even when there is nothing to paste.
    EXPECT_FALSE(a->isSelected());
}

TEST_F(ModificationTest, MovingAReferencePointKeepsTheEngraveLayer)
{
    // The active layer is another one: dragging a point must not move the shape onto it.
    graphic.getEngraveLayerList()->activate(config4);
    RS_Line* source = line({0, 0}, {10, 0}, config2);
    RS_MoveRefData data;
    // The reference names the point to drag by position; here it matches the end of the line
    // exactly, within the tolerance of 0.5. Only that end moves by the offset, and the start stays
    // at (0, 0).
    data.ref = RS_Vector(10, 0);
    data.offset = RS_Vector(0, 5);
    data.tolerance = 0.5;
    ASSERT_TRUE(modification().moveRef(data));
    ASSERT_EQ(shown().size(), 1u);
    expectNear(shown()[0]->getEndpoint(), {10, 5});
    expectNear(shown()[0]->getStartpoint(), {0, 0});
    EXPECT_EQ(shown()[0]->getEngraveConfig(true), config2);
    EXPECT_FALSE(source->isVisible());

    graphic.setVisible(false);
    EXPECT_FALSE(modification().moveRef(data));
}

// The closed box breaks into its four sides, which with the untouched line makes five shapes. The
// pieces are appended, so the line comes first, and they take over the layers of the polyline they
// came from.
TEST_F(ModificationTest, ExplodeBreaksAPolylineIntoPiecesOnItsLayers)
{
    RS_Polyline* source = box(0, 0, 10, 5, config2);
    source->setLayer(layer1);
    line({20, 0}, {30, 0});
    ASSERT_TRUE(modification().explode());
    const std::vector<RS_Entity*> all = shown();
    // The line is not a container: it stays as it was, deselected.
    ASSERT_EQ(all.size(), 5u);
    EXPECT_FALSE(all[0]->isSelected());
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->rtti(), RS2::EntityLine);
        EXPECT_EQ(all[i]->getParent(), &graphic);
        EXPECT_EQ(all[i]->getLayer(true), layer1);
        EXPECT_EQ(all[i]->getEngraveConfig(true), config2);
    }
    EXPECT_FALSE(source->isVisible());
    graphic.undo();
    EXPECT_TRUE(source->isVisible());

    layer1->lock(true);
    graphic.setLayer(layer1);
    EXPECT_FALSE(modification().explode());
}

// The change is made on clones, so after an undo the source still has its old layers. The group is
// there to show that the new layer also reaches its members.
TEST_F(ModificationTest, ChangingTheEngraveLayerIsOneUndoStep)
{
    RS_Line* source = line({0, 0}, {10, 0}, config2);
    source->setLayer(layer1);
    auto* group = new RS_Group(&graphic, true);
    group->addEntity(new RS_Line(group, RS_Vector(0, 1), RS_Vector(1, 1)));
    add(group, config2);

    RS_ChangeEngraveLayerData data;
    data.targetLayer = 4;
    modification().changeEngraveLayer(data);
    const std::vector<RS_Entity*> all = shown();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->getEngraveConfig(true), config4);
    // The drawing layer follows the engrave layer: the shape started on layer1 and ends up on
    // layer2 together with the new target.
    EXPECT_EQ(all[0]->getLayer(true), layer2);
    EXPECT_EQ(static_cast<RS_Group*>(all[1])->first()->getEngraveConfig(true), config4);
    EXPECT_EQ(graphic.countUndoCycles(), 1);
    graphic.undo();
    EXPECT_EQ(source->getEngraveConfig(true), config2);
    EXPECT_EQ(source->getLayer(true), layer1);

    // Without a target the clones keep their layers.
    source->setSelected(true);
    RS_ChangeEngraveLayerData keep;
    modification().changeEngraveLayer(keep);
    ASSERT_EQ(selection().size(), 1u);
    EXPECT_EQ(selection()[0]->getEngraveConfig(true), config2);
}

// The line starts on another engrave layer than the active one, so the result can only match if
// the flags are honoured.
TEST_F(ModificationTest, ActiveLayerAndPenFlagsReachTheNewEntities)
{
    graphic.getEngraveLayerList()->activate(config4);
    graphic.activateLayer(layer2);
    RS_Pen pen;
    pen.setColor(RS_Color(255, 0, 0));
    graphic.setActivePen(pen);
    line({0, 0}, {10, 0}, config2);
    RS_MoveData data;
    data.toActiveLayer = true;
    data.toActivePen = true;
    modification().move(data);
    ASSERT_EQ(selection().size(), 1u);
    EXPECT_EQ(selection()[0]->getEngraveConfig(true), config4);
    EXPECT_EQ(selection()[0]->getLayer(true), layer2);
    // Passing false reads the pen stored on the entity itself, so the active pen must have been
    // written to the clone and not merely resolved through its layer.
    EXPECT_EQ(selection()[0]->getPen(false).getColor(), RS_Color(255, 0, 0));
}

// The block paste functions place an insert's content as a block of the drawing, renamed on a clash.
TEST_F(ModificationTest, BlockPastePlacesAnInsertAsANewBlock)
{
    auto* block = new RS_Block(&graphic, RS_BlockData("part", RS_Vector(0, 0), false));
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(4, 0)));
    block->first()->setLayer(layer1);
    ASSERT_TRUE(graphic.addBlock(block));
    auto* insert =
        new RS_Insert(&graphic, RS_InsertData("part", RS_Vector(10, 0), RS_Vector(1, 1), 0, 1, 1, RS_Vector(0, 0)));
    insert->setLayer(layer1);
    add(insert, nullptr, false);
    // The insert is brought up to date after it has its layer and its place in the drawing, so
    // that its content reflects the block before it is pasted.
    insert->update();

    RS_EntityContainer target(&graphic, true);
    ASSERT_TRUE(modification().pasteContainer(insert, &target, {}, RS_Vector(50, 0)));
    ASSERT_EQ(target.count(), 1u);
    ASSERT_EQ(target.first()->rtti(), RS2::EntityInsert);
    const auto* pasted = static_cast<RS_Insert*>(target.first());
    // The name "part" is already taken in this drawing, so the pasted block gets another name,
    // under which it must be found with its single line.
    EXPECT_NE(pasted->getName(), "part");
    ASSERT_NE(graphic.findBlock(pasted->getName()), nullptr);
    EXPECT_EQ(graphic.findBlock(pasted->getName())->count(), 1u);
    EXPECT_EQ(pasted->getLayer(false), layer1);

    // A piece whose layer this drawing lacks is refused.
    RS_Graphic other;
    other.newDoc();
    auto* stranger = new RS_Line(&other, RS_Vector(0, 0), RS_Vector(1, 0));
    stranger->setLayer(new RS_Layer("elsewhere"));
    other.addLayer(stranger->getLayer(false));
    other.addEntity(stranger);
    EXPECT_FALSE(modification().pasteEntity(stranger, &target));
    // Once the missing layer has been brought over, the same piece that was refused is accepted.
    modification().pasteLayers(&other);
    EXPECT_TRUE(modification().pasteEntity(stranger, &target));
}

// The insert refers to "outer", which in turn holds an insert of "inner". Copying therefore has to
// follow the nesting to reach the second block and, through its line, the second layer.
TEST_F(ModificationTest, ClipboardCopiesOfLayersAndBlocksAreMadeOnce)
{
    auto* inner = new RS_Block(&graphic, RS_BlockData("inner", RS_Vector(0, 0), false));
    inner->addEntity(new RS_Line(inner, RS_Vector(0, 0), RS_Vector(1, 0)));
    inner->first()->setLayer(layer2);
    ASSERT_TRUE(graphic.addBlock(inner));
    auto* outer = new RS_Block(&graphic, RS_BlockData("outer", RS_Vector(0, 0), false));
    outer->addEntity(
        new RS_Insert(outer, RS_InsertData("inner", RS_Vector(0, 0), RS_Vector(1, 1), 0, 1, 1, RS_Vector(0, 0))));
    ASSERT_TRUE(graphic.addBlock(outer));
    auto* insert =
        new RS_Insert(&graphic, RS_InsertData("outer", RS_Vector(0, 0), RS_Vector(1, 1), 0, 1, 1, RS_Vector(0, 0)));
    insert->setLayer(layer1);
    add(insert);
    insert->update();

    RS_Clipboard* clipboard = RS_Clipboard::instance();
    // The clipboard is shared, so what is in it has to be cleared before its layers and blocks are
    // counted.
    clipboard->clear();
    // The second round finds the names already present and must add nothing, so the counts stay at
    // two.
    for (int twice = 0; twice < 2; ++twice) {
        modification().copyLayers(insert);
        modification().copyBlocks(insert);
    }
    EXPECT_EQ(clipboard->countLayers(), 2);
    EXPECT_TRUE(clipboard->hasLayer("1"));
    EXPECT_TRUE(clipboard->hasLayer("2"));
    EXPECT_EQ(clipboard->countBlocks(), 2);
    EXPECT_TRUE(clipboard->hasBlock("outer"));
    EXPECT_TRUE(clipboard->hasBlock("inner"));
}

// Uses a real view in place of the view-less edits, and checks both that the window was asked to
// redraw and that the view is marked for it.
TEST_F(ViewTest, EditsAskTheViewToRepaint)
{
    graphic.newDoc();
    auto* l = new RS_Line(&graphic, RS_Vector(0, 0), RS_Vector(10, 0));
    graphic.addEntity(l);
    l->setSelected(true);
    RS_MoveData data;
    data.offset = RS_Vector(1, 0);
    // Taken after the setup, so that only requests made by the move count.
    const int before = mainWindow.redrawRequests;
    RS_Modification(graphic, view.get(), true).move(data);
    EXPECT_GT(mainWindow.redrawRequests, before);
    // Masking and comparing with the whole value requires all bits of RedrawAll to be set; a plain
    // test for non-zero would pass with just one of them.
    EXPECT_EQ(view->getRedrawFlags() & RS2::RedrawAll, RS2::RedrawAll);
}
