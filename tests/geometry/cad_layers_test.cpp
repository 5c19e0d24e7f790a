// CAD layers and the layer list: sorting, merging adds, removal, toggles and listener calls.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "rs_color.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_layerlistlistener.h"

namespace {

// Turns each call into "what:name" in the order received, so a test can check which listeners'
// calls came, and in what sequence, with one comparison.
struct LayerEventLog : RS_LayerListListener {
    void layerActivated(RS_Layer* l) override { log("activated", l); }
    void layerAdded(RS_Layer* l) override { log("added", l); }
    void layerRemoved(RS_Layer* l) override { log("removed", l); }
    void layerEdited(RS_Layer* l) override { log("edited", l); }
    void layerToggled(RS_Layer* l) override { log("toggled", l); }
    void layerLockToggled(RS_Layer* l) override { log("lock", l); }
    void layerPrintToggled(RS_Layer* l) override { log("print", l); }
    void layerConstructionToggled(RS_Layer* l) override { log("construction", l); }
    void layerListModified(bool m) override { events.push_back(m ? "modified" : "unmodified"); }

    // A null layer is logged as "-"; the list sends null when a bulk change concerns no single
    // layer.
    void log(const char* what, RS_Layer* l) { events.push_back(std::string(what) + ":" + (l ? l->getName() : "-")); }
    std::vector<std::string> events;
};

// Names in the list's own iteration order, which is what the sorting check looks at.
std::vector<std::string> layerNames(RS_LayerList const& list)
{
    std::vector<std::string> names;
    for (RS_Layer* l : list)
        names.push_back(l->getName());
    return names;
}

// The list owns and frees its layers.
struct LayerListFixture : ::testing::Test {
    // Each test gets a fresh list, but it outlives the test body. A listener or layer local to the
    // test therefore has to be taken off the list before the body ends, or the list would be left
    // with a dangling pointer.
    RS_LayerList list;
};

} // namespace

TEST(CadLayer, DefaultsAndClone)
{
    RS_Layer layer("3");
    EXPECT_EQ(layer.getId(), 0);
    EXPECT_EQ(layer.getName(), "3");
    EXPECT_TRUE(layer.getPen() == RS_Pen());
    EXPECT_FALSE(layer.isFrozen());
    EXPECT_FALSE(layer.isLocked());
    EXPECT_TRUE(layer.isPrint());
    EXPECT_FALSE(layer.isConverted());
    EXPECT_FALSE(layer.isConstruction());
    EXPECT_TRUE(layer.isVisibleInLayerList());
    EXPECT_FALSE(layer.isSelectedInLayerList());

    RS_Pen pen;
    pen.setColor(RS_Color(255, 0, 0));
    layer.setPen(pen);
    layer.setId(6);
    layer.toggleLock();
    // The clone belongs to the caller. Id, lock and pen are set away from their defaults first, so
    // a clone that merely started afresh would be noticed.
    std::unique_ptr<RS_Layer> copy(layer.clone());
    EXPECT_EQ(copy->getId(), 6);
    EXPECT_TRUE(copy->isLocked());
    EXPECT_EQ(copy->getPen().getColor().red(), 255);

    // Only the frozen flag is raised here; id, print and visibility in the layer list come from
    // defaults.
    RS_LayerData data("x", pen, true, false);
    EXPECT_EQ(data.id, 0);
    EXPECT_TRUE(data.frozen);
    EXPECT_TRUE(data.print);
    EXPECT_TRUE(data.visibleInLayerList);
}

TEST_F(LayerListFixture, AddSortsMergesAndActivates)
{
    LayerEventLog events;
    list.addListener(&events);
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    // Null is ignored: the count stays 0 and, as the log further down shows, no listener is
    // called.
    list.add(nullptr);
    EXPECT_EQ(list.count(), 0u);

    auto* b = new RS_Layer("B");
    list.add(b);
    EXPECT_EQ(list.getActive(), b); // first layer becomes active
    auto* a = new RS_Layer("A");
    a->setId(4);
    list.add(a);
    list.add(new RS_Layer("a"));
    // Sorted by byte value, so capitals come before small letters: A (65), B (66), a (97),
    // although B was added first.
    EXPECT_EQ(layerNames(list), (std::vector<std::string>{"A", "B", "a"}));
    // Later layers do not take over the active place from the first one.
    EXPECT_EQ(list.getActive(), b);
    EXPECT_EQ(events.events,
              (std::vector<std::string>{"added:B", "modified", "added:A", "modified", "added:a", "modified"}));
    EXPECT_TRUE(list.isModified());

    // A second layer "A" merges into the first: flags and pen taken, id kept, no listener told.
    events.events.clear();
    list.setModified(false);
    // Emptied again after setModified, so that whatever that call reports is not counted against
    // the merge.
    events.events.clear();
    auto* again = new RS_Layer("A");
    again->lock(true);
    again->setId(8);
    RS_Pen red;
    red.setColor(RS_Color(255, 0, 0));
    again->setPen(red);
    // The list takes ownership even when it merges, so `again` may not be read after this line.
    list.add(again); // `again` is deleted here
    EXPECT_EQ(list.count(), 3u);
    EXPECT_TRUE(a->isLocked());
    // The listed layer keeps id 4 and does not take the 8 of the merged one, so anything referring
    // to it by id still finds it.
    EXPECT_EQ(a->getId(), 4);
    EXPECT_EQ(a->getPen().getColor().red(), 255);
    EXPECT_TRUE(events.events.empty());
    EXPECT_FALSE(list.isModified());

    // Adding a listed layer again keeps it alive.
    list.add(a);
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.find("A"), a);
    // Reading the name shows the layer is still alive; treating it as a duplicate of itself would
    // have deleted it.
    EXPECT_EQ(a->getName(), "A");
    list.removeListener(&events);
}

TEST_F(LayerListFixture, MergeActivatesExistingWhenNoneActive)
{
    auto* zero = new RS_Layer("0");
    list.add(zero);
    // The cast picks the overload: activate also accepts a name, and a bare nullptr could be taken
    // for either.
    list.activate(static_cast<RS_Layer*>(nullptr));
    list.add(new RS_Layer("0"));
    // The active layer is the one already listed, since the second "0" was merged into it and
    // deleted.
    EXPECT_EQ(list.getActive(), zero);
}

TEST_F(LayerListFixture, LookupsAndAt)
{
    for (const char* n : {"0", "1", "2"}) {
        auto* l = new RS_Layer(n);
        // Ids 0, 2 and 4 differ from the positions 0, 1 and 2, so a lookup by id cannot pass by
        // using the index: id 2 is layer "1", while position 2 holds layer "2".
        l->setId(static_cast<unsigned short>(2 * std::stoi(n)));
        list.add(l);
    }
    EXPECT_EQ(list.find(2u)->getName(), "1");
    EXPECT_EQ(list.find(3u), nullptr);
    EXPECT_EQ(list.find("2")->getId(), 4);
    EXPECT_EQ(list.find("3"), nullptr);
    EXPECT_EQ(list.getIndex("1"), 1);
    EXPECT_EQ(list.getIndex("x"), -1);
    EXPECT_EQ(list.getIndex(list.first()), 0);
    // Lives on the stack and is never added, because the list would try to free it.
    RS_Layer stranger("s");
    EXPECT_EQ(list.getIndex(&stranger), -1);
    EXPECT_EQ(list.at(2)->getName(), "2");
    EXPECT_THROW(list.at(3), std::out_of_range);

    LayerEventLog events;
    list.addListener(&events);
    list.activate("1", true);
    EXPECT_EQ(list.getActive()->getName(), "1");
    // An unknown name clears the active layer, and with false no listener hears of it.
    list.activate("none", false);
    EXPECT_EQ(list.getActive(), nullptr);
    list.activate(&stranger, true); // need not be listed
    EXPECT_EQ(list.getActive(), &stranger);
    EXPECT_EQ(events.events, (std::vector<std::string>{"activated:1", "activated:s"}));
    // Lets go of `stranger` before it goes out of scope; the list lives on in the fixture.
    list.activate(static_cast<RS_Layer*>(nullptr));
    list.removeListener(&events);
}

TEST_F(LayerListFixture, RemoveReactivatesFirstRemaining)
{
    LayerEventLog events;
    list.addListener(&events);
    auto* a = new RS_Layer("a");
    auto* b = new RS_Layer("b");
    auto* c = new RS_Layer("c");
    list.add(a);
    list.add(b);
    list.add(c);
    list.activate(b);
    events.events.clear();

    list.remove(b);
    EXPECT_EQ(list.getActive(), a);
    // The new active layer "a" is set without an "activated" call. The removed layer's name is
    // still readable in the callback, so it is told before being deleted.
    EXPECT_EQ(events.events, (std::vector<std::string>{"removed:b", "modified"}));
    list.remove(c);
    // Removing a layer that is not active leaves the active one alone.
    EXPECT_EQ(list.getActive(), a);
    list.remove(a);
    EXPECT_EQ(list.getActive(), nullptr);
    EXPECT_EQ(list.count(), 0u);
    list.remove(nullptr);
    // A layer that was never listed is deleted too.
    list.remove(new RS_Layer("loose"));
    list.removeListener(&events);
}

TEST_F(LayerListFixture, ClearForgetsActiveLayer)
{
    auto* old = new RS_Layer("0");
    list.add(old);
    ASSERT_EQ(list.getActive(), old);
    list.setModified(false);
    // If the active pointer survived this, it would point at a freed layer, and the next layer
    // added would not become active because the place would seem taken.
    list.clear(); // deletes old
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.isModified());
    EXPECT_EQ(list.getActive(), nullptr);

    // A new document's layer "0" becomes active.
    auto* fresh = new RS_Layer("0");
    list.add(fresh);
    EXPECT_EQ(list.getActive(), fresh);
}

TEST_F(LayerListFixture, EditTogglesAndBulkChanges)
{
    auto* a = new RS_Layer("a");
    auto* hidden = new RS_Layer("h");
    hidden->visibleInLayerList(false);
    // Frozen beforehand, so that freezeAll(false) below would visibly change this layer if it did
    // not skip it.
    hidden->freeze(true);
    list.add(a);
    list.add(hidden);
    LayerEventLog events;
    list.addListener(&events);
    list.addListener(&events); // registered twice, told twice
    list.setModified(false);
    events.events.clear();

    // An unknown name and null are ignored without setting the modified flag or calling a
    // listener.
    list.toggle("missing");
    list.toggle(static_cast<RS_Layer*>(nullptr));
    list.toggleLock(nullptr);
    EXPECT_FALSE(list.isModified());
    EXPECT_TRUE(events.events.empty());

    list.toggle("a");
    EXPECT_TRUE(a->isFrozen());
    // Both registrations hear one event before the next is sent, and the modified call comes ahead
    // of the toggle.
    EXPECT_EQ(events.events, (std::vector<std::string>{"modified", "modified", "toggled:a", "toggled:a"}));
    // Takes off one of the two registrations; the single entries logged below come from the other.
    list.removeListener(&events);
    events.events.clear();

    list.toggleLock(a);
    list.togglePrint(a);
    list.toggleConstruction(a);
    EXPECT_TRUE(a->isLocked());
    EXPECT_FALSE(a->isPrint());
    EXPECT_TRUE(a->isConstruction());
    EXPECT_EQ(events.events,
              (std::vector<std::string>{"modified", "lock:a", "modified", "print:a", "modified", "construction:a"}));
    events.events.clear();

    list.freezeAll(false);
    list.lockAll(true);
    EXPECT_FALSE(a->isFrozen());
    EXPECT_TRUE(a->isLocked());
    EXPECT_FALSE(hidden->isLocked()); // hidden from the layer list: untouched
    EXPECT_TRUE(hidden->isFrozen());
    // A bulk change sends one toggled call without a layer, however many layers it touched.
    EXPECT_EQ(events.events, (std::vector<std::string>{"modified", "toggled:-", "modified", "toggled:-"}));
    events.events.clear();

    RS_Layer source("renamed");
    source.setId(10);
    RS_Pen pen;
    pen.setColor(RS_Color(1, 2, 3, 4));
    source.setPen(pen);
    source.selectedInLayerList(true);
    source.setConverted(true);
    // Copies the values of `source` into the listed layer, whose address stays the same. The whole
    // state is replaced, so the lock set above is gone because `source` is unlocked.
    list.edit(a, source);
    list.edit(nullptr, source);
    EXPECT_EQ(a->getName(), "renamed");
    EXPECT_EQ(a->getId(), 10);
    // The colour was given an alpha of 4, yet the edited layer's pen reads as opaque; the blue of
    // 3 arrives unchanged.
    EXPECT_EQ(a->getPen().getColor().alpha(), 255);
    EXPECT_EQ(a->getPen().getColor().blue(), 3);
    EXPECT_TRUE(a->isSelectedInLayerList());
    EXPECT_TRUE(a->isConverted());
    EXPECT_FALSE(a->isLocked());
    // Here the modified call comes last, the reverse of the toggles, and the edit of a null layer
    // adds nothing.
    EXPECT_EQ(events.events, (std::vector<std::string>{"edited:renamed", "modified"}));
    list.removeListener(&events);
}
