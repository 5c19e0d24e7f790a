// Engrave layer configs and list: slot tables, ownership, active config, per-layer edits, ordering.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rs.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"

namespace {

// Reads the names in iteration order, so a single vector comparison checks the contents and the
// sequence of the list together.
std::vector<std::string> engraveNames(RS_EngraveLayerList const& list)
{
    std::vector<std::string> names;
    for (RS_EngraveConfig* c : list)
        names.push_back(c->name);
    return names;
}

std::vector<int> engraveIds(RS_EngraveLayerList const& list)
{
    std::vector<int> ids;
    for (RS_EngraveConfig* c : list)
        ids.push_back(c->id);
    return ids;
}

// A list with vector layers of slots 0..count-1, named like the canvas tools name them.
void fillEngraveList(RS_EngraveLayerList& list, int count)
{
    // Ids step by two: a count of 3 gives ids 0, 2 and 4. The odd ids stay free, so a test can add
    // an image layer such as 3 beside them.
    for (int n = 0; n < count; ++n) {
        auto* c = new RS_EngraveConfig(2 * n);
        // count() is read before the add, so the first config gets order 0 and the second order 1,
        // each equal to its position in the list.
        c->order = list.count();
        // Pads to two digits, so slot 3 is named "C03" and slot 12 "C12".
        c->name = "C" + std::string(n < 10 ? "0" : "") + std::to_string(n);
        // The list takes ownership here, which is why no test deletes a config it has added.
        list.add(c);
    }
}

} // namespace

TEST(EngraveConfig, Defaults)
{
    RS_EngraveConfig c(0x10004); // only the low 16 bits are the id
    EXPECT_EQ(c.id, 4);
    EXPECT_EQ(c.mode, 0);
    EXPECT_EQ(c.imageMode, 5);
    EXPECT_TRUE(c.valid);
    EXPECT_EQ(c.order, 0);
    // The default name does not follow the id: this config has id 4 and still starts as "C00".
    // Code that wants a matching name has to set it, as fillEngraveList does.
    EXPECT_EQ(c.name, "C00");
    EXPECT_DOUBLE_EQ(c.resolution, 10.0);
    EXPECT_EQ(c.speed, 4800);
    EXPECT_EQ(c.minPower, 0);
    EXPECT_EQ(c.maxPower, 40);
    EXPECT_EQ(c.laserOnCode, "M4");
    EXPECT_EQ(c.laserOffCode, "M5");
    EXPECT_TRUE(c.greyScalePower);
    EXPECT_FALSE(c.oneDirection);
    EXPECT_TRUE(c.blankMoveG1);
    EXPECT_FALSE(c.useZOffset);
    EXPECT_FALSE(c.negative);
    EXPECT_TRUE(c.visible);
    EXPECT_TRUE(c.output);

    // Values are changed before cloning because a clone built only from the id would pass a
    // comparison of defaults.
    c.imageOrigin.x = 3.5;
    c.scanQuadrant = 2;
    c.name = "C02";
    // The caller owns what clone() returns, and no list is involved, so a unique_ptr frees it.
    std::unique_ptr<RS_EngraveConfig> copy(c.clone());
    EXPECT_EQ(copy->id, 4);
    EXPECT_EQ(copy->name, "C02");
    EXPECT_DOUBLE_EQ(copy->imageOrigin.x, 3.5);
    EXPECT_EQ(copy->scanQuadrant, 2);
}

TEST(EngraveLayerList, SlotTables)
{
    struct Case {
        int id;
        const char* tag;
        std::uint32_t color;
    };
    // Neighbouring even and odd ids share a colour: 2 and 3 are both red, and 7 has the colour of
    // slot 6. The number is the tag's RGB with ff in the top byte, so "#ff8000" pairs with
    // 0xffff8000. Ids outside the table, such as 12, -2 and 65535, fall back to black instead of
    // failing.
    const Case cases[] = {
        {2, "#ff0000", 0xffff0000u},  {3, "#ff0000", 0xffff0000u},     {4, "#ff8000", 0xffff8000u},
        {7, "#8800f2", 0xff8800f2u},  {8, "#0000fb", 0xff0000fbu},     {11, "#fb00fb", 0xfffb00fbu},
        {0, "#000000", 0xff000000u},  {1, "#000000", 0xff000000u},     {12, "#000000", 0xff000000u},
        {-2, "#000000", 0xff000000u}, {65535, "#000000", 0xff000000u},
    };
    for (auto const& c : cases) {
        EXPECT_EQ(RS_EngraveLayerList::getLayerTag(c.id), c.tag) << c.id;
        EXPECT_EQ(RS_EngraveLayerList::getLayerColor(c.id), c.color) << c.id;
    }

    struct Tag {
        const char* tag;
        int id;
    };
    // The way back from tag to id yields the even id, so "#ff0000" gives 2 and not 3. Matching is
    // exact: upper-case digits, a digit too many or an empty tag give 0. As black gives 0 as well,
    // a caller cannot tell an unknown tag from the black one.
    const Tag tags[] = {{"#000000", 0},  {"#ff0000", 2}, {"#ff8000", 4}, {"#8800f2", 6},  {"#0000fb", 8},
                        {"#fb00fb", 10}, {"#FF0000", 0}, {"#8800F2", 0}, {"#ff00000", 0}, {"", 0}};
    for (auto const& t : tags)
        EXPECT_EQ(RS_EngraveLayerList::getLayerId(t.tag), t.id) << t.tag;
}

TEST(EngraveLayerList, OwnershipAndActiveConfig)
{
    RS_EngraveLayerList list;
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    EXPECT_EQ(list.getActive(), nullptr);
    // A null config is dropped, so code that walks the list may dereference each element without a
    // check.
    list.add(nullptr);
    EXPECT_EQ(list.count(), 0);

    auto* a = new RS_EngraveConfig(0);
    auto* b = new RS_EngraveConfig(2);
    list.add(a);
    list.add(b);
    // The first config added to an empty list becomes active, and adding b does not take that away
    // from a.
    EXPECT_EQ(list.getActive(), a);
    EXPECT_EQ(list.first(), a);
    EXPECT_EQ(list.last(), b);
    // Adding does not mark the list modified, whereas clear() further down does.
    EXPECT_FALSE(list.isModified());
    EXPECT_EQ(list.getLayerParam(2), b);
    // The lookup needs the exact id. Slot 3 shares its colour with slot 2 but is a layer of its
    // own, so it is not found here.
    EXPECT_EQ(list.getLayerParam(3), nullptr);
    list.activate(b);
    EXPECT_EQ(list.getActive(), b);

    // The list owned a and b, so neither pointer may be used from here on.
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.isModified());
    EXPECT_EQ(list.getActive(), nullptr);
    auto* c = new RS_EngraveConfig(4);
    list.add(c);
    // After clear() the list behaves like a new one: with no active config left, the next one
    // added becomes active.
    EXPECT_EQ(list.getActive(), c);
}

TEST(EngraveLayerList, ModifyOperations)
{
    RS_EngraveLayerList list;
    fillEngraveList(list, 2);
    // An odd id and mode 2 set up the image layer. Ids 0 and 2 come from fillEngraveList with the
    // default mode 0 and serve as vector layers.
    auto* image = new RS_EngraveConfig(3);
    image->mode = RS2::EngraveMode(2);
    list.add(image);

    list.modifyLayerMode(3, RS2::EngraveMode(1)); // image layers keep their mode
    EXPECT_EQ(image->mode, 2);
    list.modifyLayerMode(2, RS2::EngraveMode(1));
    EXPECT_EQ(list.getLayerParam(2)->mode, 1);
    list.modifyLayerImageMode(2, RS2::DitheringMode(7)); // vector layers keep theirs
    // 5 is the default image mode, so the 7 passed in was ignored.
    EXPECT_EQ(list.getLayerParam(2)->imageMode, 5);
    list.modifyLayerImageMode(3, RS2::DitheringMode(7));
    EXPECT_EQ(image->imageMode, 7);

    // Power edits write maxPower alone; minPower is checked below to be still at its default 0.
    list.modifyLayerPower(2, 80);
    list.modifyLayerSpeed(2, 1200);
    list.modifyLayerName(2, "Outline");
    list.modifyLayerUseZOffset(2, true);
    list.modifyLayerZOffset(2, 1.5);
    list.modifyLayerNegativeImage(3, true);
    // View and output both start as true, so one toggle each has to leave them false.
    list.toggleLayerView(2);
    list.toggleLayerOutput(2);
    RS_EngraveConfig* two = list.getLayerParam(2);
    EXPECT_EQ(two->maxPower, 80);
    EXPECT_EQ(two->minPower, 0);
    EXPECT_EQ(two->speed, 1200);
    EXPECT_EQ(two->name, "Outline");
    EXPECT_TRUE(two->useZOffset);
    EXPECT_DOUBLE_EQ(two->zOffset, 1.5);
    EXPECT_TRUE(image->negative);
    EXPECT_FALSE(two->visible);
    EXPECT_FALSE(two->output);

    // Unknown ids change nothing and nothing marks the list modified.
    list.modifyLayerPower(99, 1);
    list.toggleLayerView(99);
    list.deleteLayer(99, true);
    EXPECT_EQ(list.count(), 3);
    EXPECT_FALSE(list.isModified());
}

TEST(EngraveLayerList, IndexAndSort)
{
    RS_EngraveLayerList list;
    fillEngraveList(list, 3); // ids 0, 2, 4 with order 0, 1, 2
    // With true the config moves to index 0 and gets that index as its order. The others shift in
    // the list but keep their order values 0 and 1, so ids 4 and 0 now share order 0: order values
    // need not be unique or match positions.
    list.modifyLayerIndex(4, 0, true);
    EXPECT_EQ(engraveIds(list), (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(list.getLayerParam(4)->order, 0);
    EXPECT_EQ(list.getLayerParam(0)->order, 0);
    EXPECT_EQ(list.getLayerParam(2)->order, 1);

    // With false only the order value is written. Id 0 gets order 2 yet stays at index 1.
    list.modifyLayerIndex(0, 2, false);
    EXPECT_EQ(engraveIds(list), (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(list.getLayerParam(0)->order, 2);

    // Out of range: nothing at all changes.
    for (int bad : {-1, 3, 1000}) {
        // Three configs allow the indexes 0 to 2, so 3 is the first value past the end. Both forms
        // of the call have to refuse it, since one moves the config and the other writes its
        // order.
        list.modifyLayerIndex(2, bad, true);
        list.modifyLayerIndex(2, bad, false);
    }
    EXPECT_EQ(engraveIds(list), (std::vector<int>{4, 0, 2}));
    EXPECT_EQ(list.getLayerParam(2)->order, 1);

    RS_EngraveLayerList named;
    for (const char* n : {"C10", "C02", "C1"}) {
        // All three configs have id 0, and the list accepts them: it does not require ids to be
        // unique, only the objects to be different.
        auto* c = new RS_EngraveConfig(0);
        c->name = n;
        named.add(c);
    }
    named.sort();
    // Sorting compares text, not numbers. "C02" comes first because 0 is less than 1 in the second
    // character, and "C1" precedes "C10" because it is its prefix; by number "C1" would lead.
    EXPECT_EQ(engraveNames(named), (std::vector<std::string>{"C02", "C1", "C10"}));
}

TEST(EngraveLayerList, DeleteLayer)
{
    RS_EngraveLayerList list;
    fillEngraveList(list, 3);
    RS_EngraveConfig* mid = list.getLayerParam(2);
    // Without erasing, the config is only marked invalid and still counts, so code that walks the
    // list can meet invalid configs.
    list.deleteLayer(2, false);
    EXPECT_EQ(list.count(), 3);
    EXPECT_FALSE(mid->valid);

    // Erasing works on a config that was already marked invalid as well.
    list.deleteLayer(2, true);
    EXPECT_EQ(engraveIds(list), (std::vector<int>{0, 4}));

    // Erasing the active config never leaves the list pointing at it.
    list.activate(list.getLayerParam(4));
    // Once id 4 is gone the active config falls back to the first one, id 0. When that goes too,
    // nothing is left to fall back on and the active config becomes null.
    list.deleteLayer(4, true);
    EXPECT_EQ(list.getActive(), list.first());
    list.deleteLayer(0, true);
    EXPECT_EQ(list.getActive(), nullptr);
    EXPECT_EQ(list.count(), 0);
}

TEST(EngraveLayerList, AddingAListedConfigAgainKeepsOneOwner)
{
    RS_EngraveLayerList list;
    auto* c = new RS_EngraveConfig(2);
    list.add(c);
    list.add(c); // the list must not own it twice, or clearing would free it twice
    EXPECT_EQ(list.count(), 1u);
    EXPECT_EQ(list.first(), c);
    list.clear();
    EXPECT_EQ(list.count(), 0u);
}

TEST(EngraveLayerList, AnErasedConfigOutlivesTheEntitiesThatMayStillPointAtIt)
{
    RS_EngraveLayerList list;
    list.add(new RS_EngraveConfig(0));
    list.add(new RS_EngraveConfig(2));
    // Entities deleted by hiding (and brought back by undo) keep pointing at their config.
    RS_EngraveConfig* erased = list.getLayerParam(2);
    list.deleteLayer(2, true);
    EXPECT_EQ(list.getLayerParam(2), nullptr);
    EXPECT_EQ(list.count(), 1u);
    list.add(new RS_EngraveConfig(4));
    // Had the memory been freed, the allocator could hand the same address to the new config, and
    // entities of the old layer would silently land on layer 4.
    EXPECT_NE(list.getLayerParam(4), erased) << "the erased config's memory went to another layer";
    // Reading through the old pointer is allowed only because erasing leaves the object alive. The
    // cleared valid flag tells its holders that the layer is gone.
    EXPECT_EQ(erased->id, 2);
    EXPECT_FALSE(erased->valid);
}
