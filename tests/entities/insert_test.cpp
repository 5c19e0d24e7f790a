// Inserts: placing, arraying and scaling a block's entities; frozen and missing blocks; copy and paste with blocks.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QPainterPath>

#include "../geometry/test_canvas_doubles.h"
#include "rs_block.h"
#include "rs_circle.h"
#include "rs_clipboard.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_polybezier.h"

namespace {

// A drawing with CAD layer "0" and one block.
struct InsertFixture : ::testing::Test {
    // An insert is already built when insert() returns, so a test fills the block first. Whatever
    // it adds to the block later shows only after an update.
    InsertFixture()
    {
        graphic.newDoc();
        block = new RS_Block(&graphic, RS_BlockData("B", RS_Vector(0, 0), false));
        graphic.addBlock(block);
    }

    // The container takes over the insert; the returned pointer is for looking at it and must not
    // be deleted.
    RS_Insert* insert(const RS_InsertData& d, RS_EntityContainer* parent = nullptr)
    {
        RS_EntityContainer* into = parent != nullptr ? parent : &graphic;
        auto* i = new RS_Insert(into, d);
        into->addEntity(i);
        return i;
    }

    RS_Graphic graphic;
    // Belongs to the drawing, and must not be used any more once the drawing has removed the
    // block.
    RS_Block* block = nullptr;
};

// The defaults give a single copy, unscaled and unturned; the spacing matters only with more than
// one column or row.
RS_InsertData insertPlacedAt(const std::string& name, RS_Vector at, RS_Vector scale = RS_Vector(1, 1),
                             double angle = 0.0, int cols = 1, int rows = 1, RS_Vector spacing = RS_Vector(0, 0))
{
    return RS_InsertData(name, at, scale, angle, cols, rows, spacing);
}

// Compares coordinates only and does not look at the valid flag.
void insertExpectNear(const RS_Vector& a, const RS_Vector& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << "x";
    EXPECT_NEAR(a.y, b.y, 1e-9) << "y";
}

// Keeps the last painted path and its colour.
class InsertPathPainter : public RecordingPainter {
public:
    void drawPath(const QPainterPath& p, RS2::PaintStyle, QColor c) override
    {
        path = p;
        colour = c;
        ++paths;
    }
    QPainterPath path;
    QColor colour;
    // The path and colour keep their old values when a draw paints nothing, so only this count
    // tells such a draw from one that painted the same again.
    int paths = 0;
};

} // namespace

TEST_F(InsertFixture, ArrayOfScaledCopies)
{
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(1, 0)));
    // Two columns by three rows make six copies. The scale applies to the block's content but not
    // to the spacing: the last copy starts at (100 + 1 * 10, 100 + 2 * 5) = (110, 110), and its
    // line of length 1 ends 2 further on, at x = 112.
    RS_Insert* i = insert(insertPlacedAt("B", RS_Vector(100, 100), RS_Vector(2, 2), 0.0, 2, 3, RS_Vector(10, 5)));
    ASSERT_EQ(i->count(), 6u);
    for (RS_Entity* e : *i) {
        EXPECT_EQ(e->rtti(), RS2::EntityLine);
        EXPECT_EQ(e->getParent(), i);
    }
    insertExpectNear(i->entityAt(0)->getStartpoint(), RS_Vector(100, 100));
    insertExpectNear(i->entityAt(0)->getEndpoint(), RS_Vector(102, 100));
    insertExpectNear(i->entityAt(5)->getStartpoint(), RS_Vector(110, 110));
    insertExpectNear(i->entityAt(5)->getEndpoint(), RS_Vector(112, 110));
    insertExpectNear(i->getMin(), RS_Vector(100, 100));
    insertExpectNear(i->getMax(), RS_Vector(112, 110));
}

TEST_F(InsertFixture, BasePointRotationAndUnevenScaleTurnCirclesIntoEllipses)
{
    // Lies off the block's base point, so that scaling has to move its centre as well as stretch
    // it.
    block->addEntity(new RS_Circle(block, RS_CircleData(RS_Vector(5, 5), 1)));
    block->addEntity(new RS_Line(block, RS_Vector(5, 5), RS_Vector(6, 5)));
    RS_Block* based = new RS_Block(&graphic, RS_BlockData("based", RS_Vector(5, 5), false));
    based->addEntity(new RS_Line(based, RS_Vector(5, 5), RS_Vector(6, 5)));
    graphic.addBlock(based);

    // The block's base point lands on the insertion point, turned a quarter about it.
    RS_Insert* turned = insert(insertPlacedAt("based", RS_Vector(10, 0), RS_Vector(1, 1), RS_Const::HalfPi));
    ASSERT_EQ(turned->count(), 1u);
    // The line starts at the base point (5, 5), so it starts exactly at the insertion point. Its
    // end, 1 to the right, is turned to 1 above.
    insertExpectNear(turned->entityAt(0)->getStartpoint(), RS_Vector(10, 0));
    insertExpectNear(turned->entityAt(0)->getEndpoint(), RS_Vector(10, 1));

    struct Case {
        RS_Vector scale;
        // The direction of the longer axis: y for the scale (1, 2), x for (2, 1). In both cases
        // the unit circle gets a major radius of 2 and a ratio of 1 / 2.
        double majorAngle;
    };
    for (const Case& c : {Case{RS_Vector(1, 2), RS_Const::HalfPi}, Case{RS_Vector(2, 1), 0.0}}) {
        RS_Insert* i = insert(insertPlacedAt("B", RS_Vector(0, 0), c.scale));
        ASSERT_EQ(i->count(), 2u);
        ASSERT_EQ(i->entityAt(0)->rtti(), RS2::EntityEllipse);
        auto* ellipse = static_cast<RS_Ellipse*>(i->entityAt(0));
        EXPECT_NEAR(ellipse->getRatio(), 0.5, 1e-9);
        // An axis turned by Pi is still the same axis. The sine of the difference is zero for both
        // directions, so either one passes.
        EXPECT_NEAR(std::fabs(std::sin(ellipse->getAngle() - c.majorAngle)), 0.0, 1e-9);
        EXPECT_NEAR(ellipse->getMajorRadius(), 2.0, 1e-9);
        insertExpectNear(ellipse->getCenter(), RS_Vector(5 * c.scale.x, 5 * c.scale.y));
        // Still the full turn.
        EXPECT_NEAR(std::fabs(ellipse->getAngle2() - ellipse->getAngle1()), RS_Const::TwoPi, 1e-9);
        EXPECT_EQ(i->entityAt(1)->rtti(), RS2::EntityLine);
    }
    // Even scale keeps the circle a circle.
    RS_Insert* even = insert(insertPlacedAt("B", RS_Vector(0, 0), RS_Vector(3, 3)));
    ASSERT_EQ(even->entityAt(0)->rtti(), RS2::EntityCircle);
    EXPECT_NEAR(even->entityAt(0)->getRadius(), 3.0, 1e-9);
}

TEST_F(InsertFixture, MissingBlockZeroScaleAndUndoneBuildNothing)
{
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(1, 0)));
    RS_Insert* missing = insert(insertPlacedAt("nowhere", RS_Vector(0, 0)));
    EXPECT_EQ(missing->count(), 0u);
    EXPECT_EQ(missing->getBlockForInsert(), nullptr);
    // Having nothing to place is not the same as being hidden: only a frozen block takes the
    // insert's visibility away.
    EXPECT_TRUE(missing->isVisible());
    // A scale of 1e-7 on one axis already counts as zero, so no copy squashed to a line is made.
    RS_Insert* flat = insert(insertPlacedAt("B", RS_Vector(0, 0), RS_Vector(1, 1e-7)));
    EXPECT_EQ(flat->count(), 0u);
    // Zero columns leave nothing to place, whatever the number of rows.
    RS_Insert* none = insert(insertPlacedAt("B", RS_Vector(0, 0), RS_Vector(1, 1), 0.0, 0, 3));
    EXPECT_EQ(none->count(), 0u);
    RS_Insert* undone = insert(insertPlacedAt("B", RS_Vector(0, 0)));
    undone->setUndoState(true);
    // The insert was built before it was undone; this update has to drop the copies it already
    // holds.
    undone->update();
    EXPECT_EQ(undone->count(), 0u);
    // Without a drawing there is no block list to look in.
    RS_Insert loose(nullptr, insertPlacedAt("B", RS_Vector(0, 0)));
    EXPECT_EQ(loose.count(), 0u);
    // A removed block leaves its inserts with nothing to place, not with a freed block.
    RS_Insert* placed = insert(insertPlacedAt("B", RS_Vector(0, 0)));
    ASSERT_EQ(placed->count(), 1u);
    graphic.removeBlock(block);
    // Looks the block up again by its name. Holding on to the block found earlier would read freed
    // memory here.
    placed->update();
    EXPECT_EQ(placed->count(), 0u);
    EXPECT_TRUE(placed->isVisible());
}

TEST_F(InsertFixture, FrozenBlockHidesItsInserts)
{
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(1, 0)));
    RS_Insert* i = insert(insertPlacedAt("B", RS_Vector(0, 0)));
    EXPECT_TRUE(i->isVisible());
    // There is no update between toggling and asking, so the insert has to read the block's state
    // each time. The block is toggled once by name and once by pointer.
    graphic.getBlockList()->toggle("B");
    EXPECT_FALSE(i->isVisible());
    graphic.getBlockList()->toggle(block);
    EXPECT_TRUE(i->isVisible());
}

TEST_F(InsertFixture, TransformsChangeTheRecordAndRebuild)
{
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(1, 0)));
    RS_Insert* i = insert(insertPlacedAt("B", RS_Vector(2, 0)));
    // Mirroring at the y axis is recorded as a negative x scale at angle 0, not as the equal half
    // turn with a negative y scale. The line from (2, 0) to (3, 0) becomes (-2, 0) to (-3, 0).
    i->mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    EXPECT_NEAR(i->getAngle(), 0.0, 1e-12);
    insertExpectNear(i->getScale(), RS_Vector(-1, 1));
    insertExpectNear(i->getInsertionPoint(), RS_Vector(-2, 0));
    insertExpectNear(i->entityAt(0)->getEndpoint(), RS_Vector(-3, 0));

    i->move(RS_Vector(10, 10));
    insertExpectNear(i->entityAt(0)->getStartpoint(), RS_Vector(8, 10));
    // After the move the line runs from (8, 10) to (7, 10); the half turn about its start brings
    // the end to (9, 10).
    i->rotate(RS_Vector(8, 10), RS_Const::Pi);
    EXPECT_NEAR(i->getAngle(), RS_Const::Pi, 1e-12);
    insertExpectNear(i->entityAt(0)->getEndpoint(), RS_Vector(9, 10));
    // The factors multiply the recorded scale, (-1, 1) to (-2, 3), and the sign of the mirror is
    // kept. The end is then 2 from the insertion point, at (10, 10).
    i->scale(RS_Vector(8, 10), RS_Vector(2, 3));
    insertExpectNear(i->getScale(), RS_Vector(-2, 3));
    insertExpectNear(i->entityAt(0)->getEndpoint(), RS_Vector(10, 10));

    // The insertion point is the one reference point, now (8, 10), which is 3 away from the (8,
    // 13) asked about.
    EXPECT_EQ(i->getRefPoints().size(), 1u);
    double d = 0;
    insertExpectNear(i->getNearestRef(RS_Vector(8, 13), &d), RS_Vector(8, 10));
    EXPECT_DOUBLE_EQ(d, 3.0);
    EXPECT_FALSE(i->getMiddlePoint().valid);

    // Editing the block shows in every insert once it rebuilds.
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(0, 1)));
    // The insert holds copies, so the line added to the block reaches it only through this
    // rebuild.
    graphic.updateInserts();
    EXPECT_EQ(i->count(), 2u);
}

TEST_F(InsertFixture, NeutralLayerAndByBlockPenComeFromTheInsert)
{
    auto* red = new RS_Layer("red");
    graphic.addLayer(red);
    auto* line = new RS_Line(block, RS_Vector(0, 0), RS_Vector(1, 0));
    line->setLayer("0");
    // Colour, width and line type are each set to by-block, so all three have to be taken from the
    // insert's pen.
    line->setPen(RS_Pen(RS_Color(static_cast<unsigned>(RS2::FlagByBlock)), RS2::WidthByBlock, RS2::LineByBlock));
    block->addEntity(line);
    auto* own = new RS_Line(block, RS_Vector(0, 0), RS_Vector(0, 1));
    own->setLayer("red");
    block->addEntity(own);

    auto* i = new RS_Insert(&graphic, insertPlacedAt("B", RS_Vector(0, 0), RS_Vector(1, 1), 0, 1, 1, RS_Vector(0, 0)));
    graphic.addEntity(i);
    i->setLayer(red);
    i->setPen(RS_Pen(RS_Color(0, 0, 255), RS2::Width05, RS2::DashLine));
    // The copies get their layer and pen while they are built, so the update has to follow the two
    // setters.
    i->update();
    ASSERT_EQ(i->count(), 2u);
    EXPECT_EQ(i->entityAt(0)->getLayer(false), red);
    const RS_Pen pen = i->entityAt(0)->getPen(false);
    EXPECT_EQ(pen.getColor(), RS_Color(0, 0, 255));
    EXPECT_EQ(pen.getWidth(), RS2::Width05);
    EXPECT_EQ(pen.getLineType(), RS2::DashLine);
    // This line names its own layer in the block, while the first one was on "0" and got "red"
    // from the insert.
    EXPECT_EQ(i->entityAt(1)->getLayer(false), red);
}

TEST_F(InsertFixture, NestedInsertsAndBlocksThatInsertThemselves)
{
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(1, 0)));
    auto* outer = new RS_Block(&graphic, RS_BlockData("outer", RS_Vector(0, 0), false));
    graphic.addBlock(outer);
    // The positions add up: 5 to the right inside "outer", and "outer" itself 10 up, so the line
    // starts at (5, 10).
    outer->addEntity(new RS_Insert(outer, insertPlacedAt("B", RS_Vector(5, 0))));
    RS_Insert* i = insert(insertPlacedAt("outer", RS_Vector(0, 10)));
    ASSERT_EQ(i->count(), 1u);
    ASSERT_EQ(i->entityAt(0)->rtti(), RS2::EntityInsert);
    auto* nested = static_cast<RS_Insert*>(i->entityAt(0));
    ASSERT_EQ(nested->count(), 1u);
    insertExpectNear(nested->entityAt(0)->getStartpoint(), RS_Vector(5, 10));
    // The answer names the block that holds the insert, not the block searched for; a name that is
    // not found gives an empty list.
    EXPECT_EQ(outer->findNestedInsert("B"), (std::vector<std::string>{"outer"}));
    EXPECT_TRUE(outer->findNestedInsert("none").empty());

    // "loop" inserts itself: building and searching end instead of recursing without end.
    auto* loop = new RS_Block(&graphic, RS_BlockData("loop", RS_Vector(0, 0), false));
    graphic.addBlock(loop);
    loop->addEntity(new RS_Line(loop, RS_Vector(0, 0), RS_Vector(1, 1)));
    // NoUpdate keeps this insert from building itself while the block it names is still being
    // filled.
    loop->addEntity(new RS_Insert(
        loop,
        RS_InsertData("loop", RS_Vector(1, 1), RS_Vector(1, 1), 0, 1, 1, RS_Vector(0, 0), nullptr, RS2::NoUpdate)));
    RS_Insert* self = insert(insertPlacedAt("loop", RS_Vector(0, 0)));
    // The line and the nested insert, which counts as one child however far it was built.
    EXPECT_EQ(self->count(), 2u);
    EXPECT_TRUE(loop->findNestedInsert("none").empty());
    EXPECT_EQ(loop->findNestedInsert("loop"), (std::vector<std::string>{"loop"}));

    // Renaming a block renames the inserts inside the listed blocks.
    ASSERT_TRUE(graphic.getBlockList()->rename(block, "B2"));
    // The rename has to reach the insert record inside "outer", since inserts find their block by
    // name and would otherwise find nothing at the next update.
    EXPECT_EQ(static_cast<RS_EntityContainer*>(outer->entityAt(0))->insertBlockName(), "B2");
    // The drawing's own inserts keep the old name.
    EXPECT_EQ(i->getName(), "outer");
}

TEST_F(InsertFixture, CloneIsDeepAndDrawPaintsEveryShownChildInTheLayerColour)
{
    auto* path = new RS_Polybezier(block);
    path->moveTo(RS_Vector(0, 0));
    path->lineTo(RS_Vector(10, 0));
    path->lineTo(RS_Vector(10, 10));
    path->closePath();
    block->addEntity(path);
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(1, 0)));
    RS_Insert* i = insert(insertPlacedAt("B", RS_Vector(0, 0)));
    std::unique_ptr<RS_Entity> copy(i->clone());
    auto* ci = static_cast<RS_Insert*>(copy.get());
    EXPECT_NE(ci->getId(), i->getId());
    ASSERT_EQ(ci->count(), 2u);
    EXPECT_NE(ci->entityAt(0), i->entityAt(0));
    EXPECT_EQ(ci->entityAt(0)->getParent(), ci);

    StubGraphicView view;
    InsertPathPainter painter;
    double offset = 0.0;
    i->draw(&painter, &view, offset);
    // Both children go into a single path and a single paint call.
    EXPECT_EQ(painter.paths, 1);
    EXPECT_EQ(painter.colour, QColor(Qt::black));
    // With this rule an outline lying inside another one shows as a hole.
    EXPECT_EQ(painter.path.fillRule(), Qt::OddEvenFill);
    // The path's move, two lines and closing line, and the line's move and line: what the exports write and a job
    // cuts of the insert, the canvas shows.
    EXPECT_EQ(painter.path.elementCount(), 6);
    // Without a view there is no mapping to the screen: the draw returns without painting, and the
    // count stays at 1.
    i->draw(&painter, nullptr, offset);
    EXPECT_EQ(painter.paths, 1);

    // A child on a hidden CAD layer is not shown.
    auto* hidden = new RS_Layer("hidden");
    hidden->freeze(true);
    graphic.addLayer(hidden);
    // Changes the insert's own copy, not the block's line. An update in between would build a
    // fresh copy and lose the hidden layer, so draw follows directly.
    i->entityAt(1)->setLayer(hidden);
    i->draw(&painter, &view, offset);
    EXPECT_EQ(painter.paths, 2);
    // Only the closed outline is left: one move and three lines.
    EXPECT_EQ(painter.path.elementCount(), 4);
}

TEST(InsertPaste, CopyKeepsOwnLayersAndBlocksAndPasteRenamesClashes)
{
    RS_Clipboard* clip = RS_Clipboard::instance();
    // The clipboard is one shared instance, so content left by another test would change the
    // counts below.
    clip->clear();
    // Held by pointer so that the drawing can be destroyed in the middle of the test.
    auto source = std::make_unique<RS_Graphic>();
    source->newDoc();
    auto* cut = new RS_Layer("cut");
    source->addLayer(cut);
    auto* block = new RS_Block(source.get(), RS_BlockData("B", RS_Vector(0, 0), false));
    source->addBlock(block);
    auto* inside = new RS_Line(block, RS_Vector(0, 0), RS_Vector(1, 0));
    inside->setLayer(cut);
    block->addEntity(inside);
    auto* group = new RS_Group(source.get(), true);
    auto* member = new RS_Line(group, RS_Vector(0, 0), RS_Vector(0, 5));
    member->setLayer(cut);
    group->addEntity(member);
    // An insert inside a group, next to the one at top level: layers and blocks have to be
    // followed into containers, not just for the entities copied directly.
    group->addEntity(new RS_Insert(group, insertPlacedAt("B", RS_Vector(3, 3))));
    source->addEntity(group);
    auto* top = new RS_Insert(source.get(), insertPlacedAt("B", RS_Vector(7, 7)));
    source->addEntity(top);

    // Copy: clones go to the clipboard, which takes copies of the layer and the block (once).
    clip->addEntity(group->clone());
    clip->addEntity(top->clone());
    EXPECT_TRUE(clip->hasLayer("cut"));
    EXPECT_EQ(clip->countBlocks(), 1);
    EXPECT_TRUE(clip->hasBlock("B"));
    EXPECT_NE(clip->blockAt(0), block);

    // The source drawing goes (its layers and blocks are freed): the clipboard points at none of them.
    source.reset();
    // These reads come after the source is gone, so a layer pointer still leading there would be
    // dangling.
    auto* copiedGroup = static_cast<RS_EntityContainer*>(clip->entityAt(0));
    EXPECT_EQ(copiedGroup->entityAt(0)->getLayer(false), clip->getGraphic()->findLayer("cut"));
    EXPECT_EQ(clip->blockAt(0)->entityAt(0)->getLayer(false), clip->getGraphic()->findLayer("cut"));

    // Paste into a drawing that has its own block "B": the pasted block becomes "B-1" and the inserts follow.
    RS_Graphic target;
    target.newDoc();
    auto* theirs = new RS_Block(&target, RS_BlockData("B", RS_Vector(0, 0), false));
    // A circle, where the pasted block holds a line: the type of the insert's child shows which of
    // the two blocks it was built from.
    theirs->addEntity(new RS_Circle(theirs, RS_CircleData(RS_Vector(0, 0), 4)));
    target.addBlock(theirs);
    // The blocks and layers are added to the target at once, but the entities are handed back and
    // belong to the caller until it adds them.
    std::vector<std::unique_ptr<RS_Entity>> pasted = clip->pasteCopies(target);
    ASSERT_EQ(pasted.size(), 2u);
    ASSERT_EQ(target.countBlocks(), 2u);
    RS_Block* renamed = target.findBlock("B-1");
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->getParent(), &target);
    ASSERT_EQ(pasted[1]->rtti(), RS2::EntityInsert);
    auto* pastedInsert = static_cast<RS_Insert*>(pasted[1].get());
    EXPECT_EQ(pastedInsert->getName(), "B-1");
    EXPECT_EQ(pastedInsert->getBlockForInsert(), renamed);
    ASSERT_EQ(pastedInsert->count(), 1u);
    EXPECT_EQ(pastedInsert->entityAt(0)->rtti(), RS2::EntityLine);
    auto* pastedGroup = static_cast<RS_EntityContainer*>(pasted[0].get());
    // The insert inside the group has to follow the rename too, or it would show the target's
    // circle.
    EXPECT_EQ(static_cast<RS_Insert*>(pastedGroup->entityAt(1))->getName(), "B-1");
    // The pasted entities are on the target's own copy of the layer.
    RS_Layer* targetCut = target.findLayer("cut");
    ASSERT_NE(targetCut, nullptr);
    EXPECT_EQ(pastedGroup->entityAt(0)->getLayer(false), targetCut);
    EXPECT_EQ(renamed->entityAt(0)->getLayer(false), targetCut);

    // Clearing the clipboard frees its copies; what was pasted keeps working.
    clip->clear();
    EXPECT_EQ(clip->countBlocks(), 0);
    EXPECT_EQ(clip->countLayers(), 0);
    for (auto& e : pasted) {
        // release() hands ownership to the target. The raw pointer pastedInsert stays good, since
        // the target now keeps the same object.
        target.addEntity(e.release());
    }
    // Rebuilds from the target's own block. A link back into the emptied clipboard would show
    // here.
    target.updateInserts();
    EXPECT_EQ(pastedInsert->count(), 1u);
    EXPECT_EQ(pastedInsert->entityAt(0)->getLayer(true), targetCut);
}

TEST(InsertPaste, ChainedRenamesDoNotMixBlocks)
{
    // Clipboard blocks "A" and "A-1", target has both: they become "A-2" and "A-3", each insert on its own.
    RS_Clipboard* clip = RS_Clipboard::instance();
    clip->clear();
    RS_Graphic source;
    source.newDoc();
    for (const char* name : {"A", "A-1"}) {
        auto* b = new RS_Block(&source, RS_BlockData(name, RS_Vector(0, 0), false));
        // The lengths 1 and 2 mark which block an insert was built from, whatever name it ends up
        // with.
        const double length = std::string(name) == "A" ? 1.0 : 2.0;
        b->addEntity(new RS_Line(b, RS_Vector(0, 0), RS_Vector(length, 0)));
        source.addBlock(b);
    }
    for (const char* name : {"A", "A-1"}) {
        auto* i = new RS_Insert(&source, insertPlacedAt(name, RS_Vector(0, 0)));
        source.addEntity(i);
        clip->addEntity(i->clone());
    }
    RS_Graphic target;
    target.newDoc();
    for (const char* name : {"A", "A-1"}) {
        // The target's blocks are empty, so an insert that wrongly landed on one of them would
        // have no child at all.
        target.addBlock(new RS_Block(&target, RS_BlockData(name, RS_Vector(0, 0), false)));
    }
    // "A" cannot become "A-1", since that name is taken as well. If the renames were applied one
    // after another, an insert already renamed could match a later rename and end up on the other
    // block.
    std::vector<std::unique_ptr<RS_Entity>> pasted = clip->pasteCopies(target);
    ASSERT_EQ(pasted.size(), 2u);
    auto* first = static_cast<RS_Insert*>(pasted[0].get());
    auto* second = static_cast<RS_Insert*>(pasted[1].get());
    EXPECT_NE(first->getName(), second->getName());
    ASSERT_EQ(first->count(), 1u);
    ASSERT_EQ(second->count(), 1u);
    EXPECT_NEAR(first->entityAt(0)->getLength(), 1.0, 1e-12);
    EXPECT_NEAR(second->entityAt(0)->getLength(), 2.0, 1e-12);
    // The target's own two and the two pasted ones: no block was replaced or merged.
    EXPECT_EQ(target.countBlocks(), 4u);
    // Leaves the shared clipboard empty for the tests that run after this one.
    clip->clear();
}
