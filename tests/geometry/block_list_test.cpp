// Block list: unique names, owning removal, renaming, new names, freezing; blocks of a drawing and their layers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "doc_test_support.h"
#include "rs_block.h"
#include "rs_blocklist.h"
#include "rs_blocklistlistener.h"
#include "rs_graphic.h"
#include "rs_layer.h"

using docfixture::Box;

namespace {

// Writes each callback down as a short string in call order, so a test compares one vector instead
// of counting calls. Added and toggled accept a null block because the list does pass null there,
// as the tests below expect; onBlockRemoved reads the name unchecked and so needs a live block.
class BlockEvents : public RS_BlockListListener {
public:
    void onBlockAdded(RS_Block* b) override { log.push_back(std::string("added:") + (b ? b->getName() : "null")); }
    void onBlockRemoved(RS_Block* b) override { log.push_back("removed:" + b->getName()); }
    void onBlockToggled(RS_Block* b) override { log.push_back(std::string("toggled:") + (b ? b->getName() : "null")); }
    void onBlockListModified(bool m) override { log.push_back(m ? "modified" : "saved"); }
    std::vector<std::string> log;
};

// Hands out a raw pointer that somebody has to take over: an owning list does so on add, even when
// it refuses the block. The null parent leaves the block without a drawing.
RS_Block* blockNamed(const std::string& name)
{
    return new RS_Block(nullptr, RS_BlockData(name, RS_Vector(0, 0), false));
}

} // namespace

TEST(BlockList, NewNameCountsOnFromTheLargestNumber)
{
    struct Case {
        std::vector<std::string> listed;
        std::string suggestion;
        std::string expected;
    };
    // In the first case the stem is "A": its largest number is 10, compared as a number and not as
    // text, B-12 has another stem and is passed over, so the answer is A-11. "Other" is free and
    // comes back unchanged. "A-07" counts as 7, and its successor is written without padding, A-8.
    const std::vector<Case> cases = {
        {{"A-2", "A-10", "B-12"}, "A-2", "A-11"},
        {{"A-2", "B-9"}, "A-2", "A-3"},
        {{"Part-1", "Part-3"}, "Part-1", "Part-4"},
        {{"Part-1", "Part-3"}, "Other", "Other"},
        {{"A-07", "A-2"}, "A-2", "A-8"},
        // A taken name without a number ending counts on from itself.
        {{"Part", "Part-4"}, "Part", "Part-5"},
        // Digits too long for any integer still give a name nobody has.
        {{"Z-99999999999999999999999", "Z-1000000000000000001"}, "Z-99999999999999999999999", "Z-1000000000000000002"},
    };
    for (const Case& c : cases) {
        RS_BlockList list(true);
        for (const std::string& name : c.listed) {
            // A refused name would leave a shorter list and a misleading newName result, so the
            // case stops here.
            ASSERT_TRUE(list.add(blockNamed(name)));
        }
        const std::string name = list.newName(c.suggestion);
        EXPECT_EQ(name, c.expected) << c.suggestion;
        // Where newName counted on, the right side is true and the result has to be absent from
        // the list. Where it returned the suggestion as it was, both sides ask the same lookup.
        EXPECT_EQ(list.find(name) == nullptr, name != c.suggestion || list.find(c.suggestion) == nullptr);
    }
}

TEST(BlockList, AddRefusesTakenNamesAndOwningListsDeleteWhatTheyDrop)
{
    // Compared with the starting count instead of zero, so boxes living elsewhere do not disturb
    // the result.
    const int before = Box::alive();
    BlockEvents events;
    RS_BlockList list(true);
    // The list keeps a pointer to a local object, so the listener is taken off again at the end of
    // the test.
    list.addListener(&events);
    EXPECT_FALSE(list.add(nullptr));
    RS_Block* a = blockNamed("A");
    ASSERT_TRUE(list.add(a, true));
    // The refused null add left no trace. The accepted one, told to notify, reports a null block
    // first and the modified state second.
    EXPECT_EQ(events.log, (std::vector<std::string>{"added:null", "modified"}));

    // The rejected block carries an entity: the owning list deletes both.
    RS_Block* twin = blockNamed("A");
    // The box belongs to twin and dies with it. Since twin may not be touched after the refusal,
    // the box count is what shows that the block was deleted.
    twin->addEntity(new Box(twin, "inside", RS_Vector(0, 0), RS_Vector(1, 1)));
    EXPECT_FALSE(list.add(twin));
    EXPECT_EQ(Box::alive(), before);
    // Names are compared byte for byte.
    EXPECT_TRUE(list.add(blockNamed("a"), false));
    EXPECT_EQ(list.count(), 2u);
    // With "A" and "a" listed the valid indices are 0 and 1, so 2 is the first one out of range.
    EXPECT_THROW(list.at(2), std::out_of_range);

    list.activate("A");
    EXPECT_EQ(list.getActive(), a);
    events.log.clear();
    // The owning list deletes the block here, so `a` is not read afterwards. The log still gets
    // its name, which means listeners are told before the deletion.
    list.remove(a);
    EXPECT_EQ(list.getActive(), nullptr);
    EXPECT_EQ(events.log, (std::vector<std::string>{"removed:A", "modified"}));
    EXPECT_EQ(list.count(), 1u);

    // A non-owning list leaves the rejected block to the caller.
    RS_BlockList borrowed(false);
    RS_Block* own = blockNamed("X");
    // Held by a smart pointer, because the refusal below leaves this block with the test.
    std::unique_ptr<RS_Block> keep(blockNamed("X"));
    ASSERT_TRUE(borrowed.add(own));
    EXPECT_FALSE(borrowed.add(keep.get()));
    // Taken out before the delete, so the list does not hold a pointer to a freed block.
    borrowed.remove(own);
    delete own;
    list.removeListener(&events);
}

TEST(BlockList, RenameRefusesTakenNames)
{
    RS_BlockList list(true);
    RS_Block* a = blockNamed("A");
    RS_Block* b = blockNamed("B");
    list.add(a);
    list.add(b);
    // A refusal changes nothing: the block is still called "A" two lines on.
    EXPECT_FALSE(list.rename(a, "B"));
    EXPECT_FALSE(list.rename(nullptr, "C"));
    EXPECT_EQ(a->getName(), "A");
    EXPECT_TRUE(list.rename(a, "C"));
    // Lookup follows the new name at once and the old one no longer finds anything.
    EXPECT_EQ(list.find("C"), a);
    EXPECT_EQ(list.find("A"), nullptr);
}

TEST(BlockList, FreezeToggleAndModifiedFlags)
{
    BlockEvents events;
    RS_BlockList list(true);
    RS_Block* shown = blockNamed("shown");
    RS_Block* hidden = blockNamed("hidden");
    // Marked as not shown in the block list, which is what makes freezeAll pass it over.
    hidden->visibleInBlockList(false);
    list.add(shown);
    list.add(hidden);
    // Attached after both adds, so the log begins with freezeAll.
    list.addListener(&events);
    list.freezeAll(true);
    EXPECT_TRUE(shown->isFrozen());
    EXPECT_FALSE(hidden->isFrozen());
    list.toggle("shown");
    EXPECT_FALSE(shown->isFrozen());
    list.toggle("missing");
    // The bulk freeze is told once with a null block, not per block; toggling an unknown name
    // tells nobody.
    EXPECT_EQ(events.log, (std::vector<std::string>{"toggled:null", "toggled:shown"}));

    // Set on the block first, so the check below proves that resetting the list also resets its
    // blocks.
    shown->setModifiedFlag(true);
    list.setModified(false);
    EXPECT_FALSE(list.isModified());
    EXPECT_FALSE(shown->isModified());
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.isModified());
    list.removeListener(&events);
}

TEST(Block, LooksUpItsDrawingAndMarksItModified)
{
    RS_Graphic g;
    g.newDoc();
    // Created with the drawing as parent, which is how the block finds the drawing's lists;
    // ownership passes with addBlock.
    auto* block = new RS_Block(&g, RS_BlockData("B", RS_Vector(1, 2), false));
    EXPECT_TRUE(block->getData().isValid());
    // Valid data needs both a name and a valid base point; these two lines lack one of them in
    // turn.
    EXPECT_FALSE(RS_BlockData("", RS_Vector(0, 0), false).isValid());
    EXPECT_FALSE(RS_BlockData("x", RS_Vector(false), false).isValid());
    ASSERT_TRUE(g.addBlock(block));
    // Compared as pointers: the block gives out the drawing's own lists, not copies of them.
    EXPECT_EQ(block->getLayerList(), g.getLayerList());
    EXPECT_EQ(block->getBlockList(), g.getBlockList());
    EXPECT_EQ(block->getEngraveLayerList(), g.getEngraveLayerList());
    EXPECT_FALSE(block->open("x", RS2::FormatNone));
    // Cleared first, so that the flag seen below can come from nothing but the block passing its
    // change up to the drawing.
    g.setModified(false);
    block->setModified(true);
    EXPECT_TRUE(g.isModified());
    EXPECT_TRUE(block->isModified());

    // Without a parent there is no drawing to ask, so the lookup gives null and saving reports
    // failure.
    RS_Block loose(nullptr, RS_BlockData("L", RS_Vector(0, 0), false));
    EXPECT_EQ(loose.getLayerList(), nullptr);
    EXPECT_FALSE(loose.save(false));

    // A copy is deep, has its own id and no undo history of the source's.
    block->addEntity(new Box(block, "b", RS_Vector(0, 0), RS_Vector(1, 1)));
    // The clone belongs to the caller and arrives as the base type, hence the smart pointer and
    // the cast.
    std::unique_ptr<RS_Entity> copy(block->clone());
    auto* copied = static_cast<RS_Block*>(copy.get());
    EXPECT_NE(copied->getId(), block->getId());
    EXPECT_EQ(copied->getName(), "B");
    ASSERT_EQ(copied->count(), 1u);
    // Different addresses show that the entity was cloned too, not shared between the two blocks.
    EXPECT_NE(copied->entityAt(0), block->entityAt(0));
    EXPECT_EQ(copied->countUndoCycles(), 0);
}

TEST(Drawing, NewDocDeletesBlocksAndLayersAndRemoveLayerReachesBlocks)
{
    const int before = Box::alive();
    RS_Graphic g;
    g.newDoc();
    auto* cut = new RS_Layer("cut");
    g.addLayer(cut);
    auto* block = new RS_Block(&g, RS_BlockData("B", RS_Vector(0, 0), false));
    g.addBlock(block);
    auto* inBlock = new Box(block, "in block", RS_Vector(0, 0), RS_Vector(1, 1));
    // Gives removeLayer something to find inside a block, not just among the drawing's direct
    // entities.
    inBlock->setLayer(cut);
    block->addEntity(inBlock);
    EXPECT_EQ(g.findBlock("B"), block);
    EXPECT_EQ(g.countBlocks(), 1u);
    // "B" is taken and has no number ending, so counting starts from it at 1.
    EXPECT_EQ(g.newBlockName("B"), "B-1");

    // Removing the layer moves the block's entity to "0" and hides it; nothing points at the freed layer.
    g.removeLayer(cut);
    EXPECT_EQ(inBlock->getLayer(false), g.findLayer("0"));
    EXPECT_TRUE(inBlock->getFlag(RS2::FlagUndone));

    // Frees the block with its box, so `block` and `inBlock` dangle from here on; one layer
    // remains in the new document.
    g.newDoc();
    EXPECT_EQ(g.countBlocks(), 0u);
    EXPECT_EQ(Box::alive(), before);
    EXPECT_EQ(g.countLayers(), 1u);
}

TEST(Drawing, LayersAndBlocksAreFreedWithTheDrawing)
{
    // Under AddressSanitizer's leak check these would show; here the count of boxes in blocks tells.
    const int before = Box::alive();
    // Two ways of freeing per round: newDoc drops the first block, the drawing's destructor at the
    // end of the round drops the second. A box left over by either would raise the count.
    for (int round = 0; round < 3; ++round) {
        RS_Graphic g;
        g.newDoc();
        g.addLayer(new RS_Layer("cut"));
        auto* block = new RS_Block(&g, RS_BlockData("B", RS_Vector(0, 0), false));
        block->addEntity(new Box(block, "b", RS_Vector(0, 0), RS_Vector(1, 1)));
        g.addBlock(block);
        g.newDoc();
        auto* again = new RS_Block(&g, RS_BlockData("B", RS_Vector(0, 0), false));
        again->addEntity(new Box(again, "b", RS_Vector(0, 0), RS_Vector(1, 1)));
        g.addBlock(again);
    }
    EXPECT_EQ(Box::alive(), before);
}
