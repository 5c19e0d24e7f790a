// Toolpath configurations: defaults, process-wide numbering, the limits of their values, owning list, its order,
// which of them the entities carry, and an edit of them undone and done again.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "lc_toolpathedit.h"
#include "rs_layer.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"
#include "test_entity_doubles.h"

// Follows toolpath configurations from a single object through the list that owns them to an
// undoable edit. Ids come from a process-wide counter, so the tests compare ids with one another
// and never with fixed numbers. Entities point to configurations that the list owns, and the tests
// declare the list before the drawing so that the drawing is destroyed first. carriedBy() and
// carriersOf() walk the drawing to link the two sides, and LC_ToolpathEdit records the state
// around a change so that it can be flipped back and forth.
TEST(ToolpathConfig, DefaultsAndNumbering)
{
    RS_ToolpathConfig a;
    RS_ToolpathConfig b;
    EXPECT_EQ(b.getId(), a.getId() + 1);
    EXPECT_EQ(a.name, "Toolpath");
    EXPECT_EQ(a.type, 0);
    EXPECT_DOUBLE_EQ(a.maxDepth, 2.54);
    EXPECT_DOUBLE_EQ(a.startDepth, 0.0);
    EXPECT_TRUE(a.enabled);
    EXPECT_FALSE(a.tabsEnabled);

    b.name = "Pocket 1";
    b.type = 1;
    b.scanAngle = 45.0;
    // clone() copies the values but draws the next id, and the caller owns the raw pointer it
    // returns.
    std::unique_ptr<RS_ToolpathConfig> copy(b.clone());
    EXPECT_EQ(copy->getId(), b.getId() + 1);
    EXPECT_EQ(copy->name, "Pocket 1");
    EXPECT_EQ(copy->type, 1);
    EXPECT_DOUBLE_EQ(copy->scanAngle, 45.0);

    const int before = copy->getId();
    // init() gives the same object a fresh id, again the next one of the counter.
    copy->init();
    EXPECT_EQ(copy->getId(), before + 1);
}

TEST(ToolpathConfig, ListOwnsAndNumberingNeverResets)
{
    RS_ToolpathList list;
    EXPECT_EQ(list.first(), nullptr);
    EXPECT_EQ(list.last(), nullptr);
    // A null pointer is ignored rather than stored, so the count stays 0.
    list.add(nullptr);
    EXPECT_EQ(list.count(), 0u);

    // Handed to the list below, which frees them in clear(); the test must not delete them.
    auto* one = new RS_ToolpathConfig;
    auto* two = new RS_ToolpathConfig;
    list.add(one);
    list.add(two);
    EXPECT_EQ(list.count(), 2u);
    EXPECT_EQ(list.first(), one);
    EXPECT_EQ(list.last(), two);
    std::vector<RS_ToolpathConfig*> seen;
    for (RS_ToolpathConfig* c : list)
        seen.push_back(c);
    EXPECT_EQ(seen, (std::vector<RS_ToolpathConfig*>{one, two}));

    // Read before clear(), because the configuration is gone afterwards.
    const int lastId = two->getId();
    list.clear();
    EXPECT_EQ(list.count(), 0u);
    RS_ToolpathConfig after;
    // Clearing the list does not start the numbering again, so an id of a deleted configuration is
    // not given out a second time.
    EXPECT_GT(after.getId(), lastId);
}

TEST(ToolpathConfig, AddingAListedConfigAgainKeepsOneOwner)
{
    RS_ToolpathList list;
    auto* c = new RS_ToolpathConfig();
    list.add(c);
    list.add(c); // the list must not own it twice, or clearing would free it twice
    EXPECT_EQ(list.count(), 1u);
    list.clear();
    EXPECT_EQ(list.count(), 0u);
}

TEST(ToolpathConfig, HoldToLimitsKeepsWhatTheFormsAcceptAndMendsTheRest)
{
    // Values that are not finite take another path than values that are merely too large, so both
    // kinds are tried.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        // std::function rather than a plain function pointer, since some of the setters capture
        // nan and inf.
        std::function<void(RS_ToolpathConfig&)> set;
        std::function<bool(const RS_ToolpathConfig&)> expected;
    };
    // Each row changes a default configuration and states what holdToLimits() must leave. Finite
    // values are held at the nearest limit: depths at -1000 and 1000, the tab count at 0 and 1000,
    // a scan angle of 720 at 180 rather than wrapped round to 0.
    const Case cases[] = {
        {"values a form accepts stay",
         [](RS_ToolpathConfig& c) {
             c.startDepth = -0.5;
             c.maxDepth = 12.25;
             c.tabsWidth = 4;
             c.tabsHeight = 1.5;
             c.tabsCount = 6;
             c.scanAngle = -30;
             c.featuresMode = RS2::FeaturesByLayer;
             c.contourDirection = RS2::ContourInside;
             c.pocketDirection = RS2::PocketOffsetFill;
         },
         [](const RS_ToolpathConfig& c) {
             return c.startDepth == -0.5 && c.maxDepth == 12.25 && c.tabsWidth == 4 && c.tabsHeight == 1.5
                 && c.tabsCount == 6 && c.scanAngle == -30 && c.featuresMode == RS2::FeaturesByLayer
                 && c.contourDirection == RS2::ContourInside && c.pocketDirection == RS2::PocketOffsetFill;
         }},
        {"depths past the limit are held at it",
         [](RS_ToolpathConfig& c) {
             c.startDepth = -5000;
             c.maxDepth = 1e9;
         },
         [](const RS_ToolpathConfig& c) { return c.startDepth == -1000 && c.maxDepth == 1000; }},
        {"depths that are no number take the defaults",
         [&](RS_ToolpathConfig& c) {
             // Neither is held at a limit: the start depth falls back to 0, and minus infinity as
             // the maximum depth gives 2.54, not -1000.
             c.startDepth = nan;
             c.maxDepth = -inf;
         },
         [](const RS_ToolpathConfig& c) { return c.startDepth == 0 && c.maxDepth == 2.54; }},
        {"tabs below nothing are none, past the limit held",
         [&](RS_ToolpathConfig& c) {
             // Negative width and count become 0. The infinite height also becomes 0, as it is not
             // a finite value that could be held at a limit.
             c.tabsWidth = -1;
             c.tabsHeight = inf;
             c.tabsCount = -3;
         },
         [](const RS_ToolpathConfig& c) { return c.tabsWidth == 0 && c.tabsHeight == 0 && c.tabsCount == 0; }},
        {"a huge tab count is held", [](RS_ToolpathConfig& c) { c.tabsCount = 2000000000; },
         [](const RS_ToolpathConfig& c) { return c.tabsCount == 1000; }},
        {"scan angles beyond half a turn are held", [&](RS_ToolpathConfig& c) { c.scanAngle = 720; },
         [](const RS_ToolpathConfig& c) { return c.scanAngle == 180; }},
        {"a scan angle that is no number is none", [&](RS_ToolpathConfig& c) { c.scanAngle = nan; },
         [](const RS_ToolpathConfig& c) { return c.scanAngle == 0; }},
        {"choices outside their lists take the defaults",
         [](RS_ToolpathConfig& c) {
             // The casts produce values that name no choice, above the range and below it; each
             // field falls back to its own default.
             c.featuresMode = static_cast<RS2::FeaturesMode>(5);
             c.contourDirection = static_cast<RS2::ContourDirection>(9);
             c.pocketDirection = static_cast<RS2::PocketDirection>(-1);
         },
         [](const RS_ToolpathConfig& c) {
             return c.featuresMode == RS2::FeaturesSelection && c.contourDirection == RS2::ContourOutside
                 && c.pocketDirection == RS2::PocketScanFill;
         }},
    };
    for (const Case& c : cases) {
        // A fresh configuration for each row, so the fields a row does not set have their
        // defaults.
        RS_ToolpathConfig config;
        c.set(config);
        config.holdToLimits();
        EXPECT_TRUE(c.expected(config)) << c.what;
    }
    RS_ToolpathConfig strange;
    strange.type = 7;
    strange.holdToLimits();
    // holdToLimits() leaves an unknown type as it is, so callers have to ask isKnownType()
    // themselves.
    EXPECT_EQ(strange.type, 7) << "the kind is the caller's to judge";
    EXPECT_FALSE(strange.isKnownType());
}

TEST(ToolpathConfig, ListNamesTheToolpathsTheVisibleEntitiesCarryInItsOrder)
{
    RS_ToolpathList list;
    // Keeps the pointers by index for the checks; the list owns the objects.
    std::vector<RS_ToolpathConfig*> c;
    for (int i = 0; i < 7; ++i) {
        c.push_back(new RS_ToolpathConfig);
        list.add(c.back());
    }
    RS_EntityContainer drawing(nullptr, true);
    EXPECT_TRUE(list.carriedBy(drawing).empty());
    // Adds the entity to its parent, sets its toolpath, which may be null, and returns the entity
    // so that a call can be chained to it.
    auto add = [](RS_EntityContainer* parent, RS_Entity* e, RS_ToolpathConfig* config) {
        parent->addEntity(e);
        e->setToolpathConfig(config);
        return e;
    };
    // Met in the walk as 3, 2, 1: the answer keeps the list's order.
    add(&drawing, new StubSegment(&drawing, RS_Vector(0, 0), RS_Vector(1, 0), RS2::EntityLine), c[3]);
    auto* group = new StubContainer(&drawing, RS2::EntityGroup);
    add(&drawing, group, c[2]);
    // The text carries nothing itself, yet the line inside it is found, so the walk must go down
    // through containers that have no toolpath of their own.
    auto* inner = new StubContainer(group, RS2::EntityText);
    add(group, inner, nullptr);
    add(inner, new StubSegment(inner, RS_Vector(0, 0), RS_Vector(1, 1), RS2::EntityLine), c[1]);
    // Deleted (undone), hidden, or a piece of a polyline: not carried.
    add(&drawing, new StubSegment(&drawing, RS_Vector(0, 0), RS_Vector(2, 0), RS2::EntityLine), c[4])
        ->setUndoState(true);
    // The line in this group is itself visible; it is left out because its parent is hidden.
    auto* hidden = new StubContainer(&drawing, RS2::EntityGroup);
    add(&drawing, hidden, nullptr);
    add(hidden, new StubSegment(hidden, RS_Vector(0, 0), RS_Vector(3, 0), RS2::EntityLine), c[5]);
    hidden->setVisible(false);
    // The polyline carries no toolpath and its piece does not count on its own, so c[6] stays out
    // of both answers below.
    auto* polyline = new StubContainer(&drawing, RS2::EntityPolyline);
    add(&drawing, polyline, nullptr);
    add(polyline, new StubSegment(polyline, RS_Vector(0, 0), RS_Vector(4, 0), RS2::EntityLine), c[6]);
    // Carried twice, listed once; c[0] nothing carries.
    add(&drawing, new StubSegment(&drawing, RS_Vector(0, 0), RS_Vector(5, 0), RS2::EntityLine), c[3]);

    EXPECT_EQ(list.carriedBy(drawing), (std::vector<RS_ToolpathConfig*>{c[1], c[2], c[3]}));
    EXPECT_EQ(list.count(), 7u) << "the list keeps them for the entities undo may bring back";
    // An undo brings the deleted shape back, and its toolpath with it.
    (*(drawing.begin() + 2))->setUndoState(false);
    // The entity brought back is the third direct child of the drawing, after the c[3] line and
    // the group. Adding another child before it would make the index above point to the wrong one.
    EXPECT_EQ(list.carriedBy(drawing), (std::vector<RS_ToolpathConfig*>{c[1], c[2], c[3], c[4]}));
}

// The shapes on a hidden CAD layer still hold their toolpath (its name stays theirs); the carriers of one toolpath
// come in drawing order, a group before its pieces, never an undone one.
TEST(ToolpathConfig, CarriersAndTheToolpathsOfHiddenShapes)
{
    RS_ToolpathList list;
    auto* shown = new RS_ToolpathConfig;
    auto* onHiddenLayer = new RS_ToolpathConfig;
    list.add(shown);
    list.add(onHiddenLayer);
    RS_EntityContainer drawing(nullptr, true);
    RS_Layer hiddenLayer("off");
    // Freezing the layer hides the shape put on it below, while the shape's own visible flag is
    // left alone.
    hiddenLayer.freeze(true);
    auto* first = new StubSegment(&drawing, RS_Vector(0, 0), RS_Vector(1, 0), RS2::EntityLine);
    auto* group = new StubContainer(&drawing, RS2::EntityGroup);
    auto* piece = new StubSegment(group, RS_Vector(0, 0), RS_Vector(2, 0), RS2::EntityLine);
    auto* gone = new StubSegment(&drawing, RS_Vector(0, 0), RS_Vector(3, 0), RS2::EntityLine);
    auto* hidden = new StubSegment(&drawing, RS_Vector(0, 0), RS_Vector(4, 0), RS2::EntityLine);
    drawing.addEntity(first);
    drawing.addEntity(group);
    group->addEntity(piece);
    drawing.addEntity(gone);
    drawing.addEntity(hidden);
    // The element type is spelled out because the pointers are of two different classes, from
    // which a bare braced list cannot deduce one type.
    for (RS_Entity* e : std::initializer_list<RS_Entity*>{first, group, piece, gone})
        e->setToolpathConfig(shown);
    gone->setUndoState(true);
    hidden->setToolpathConfig(onHiddenLayer);
    hidden->setLayer(&hiddenLayer);

    // The undone shape also carries this toolpath but is left out, and the group comes before its
    // piece.
    EXPECT_EQ(RS_ToolpathList::carriersOf(shown, drawing), (std::vector<RS_Entity*>{first, group, piece}));
    // carriersOf() finds the shape on the frozen layer without being asked for hidden ones, unlike
    // carriedBy() below.
    EXPECT_EQ(RS_ToolpathList::carriersOf(onHiddenLayer, drawing), std::vector<RS_Entity*>{hidden});
    EXPECT_TRUE(RS_ToolpathList::carriersOf(nullptr, drawing).empty());
    EXPECT_EQ(list.carriedBy(drawing), std::vector<RS_ToolpathConfig*>{shown});
    // HiddenToo adds the toolpath held only on the frozen layer; the default call above leaves it
    // out.
    EXPECT_EQ(list.carriedBy(drawing, RS_ToolpathList::Shapes::HiddenToo),
              (std::vector<RS_ToolpathConfig*>{shown, onHiddenLayer}));
    // The layer is declared after the drawing and so destroyed before it; the shape must let go of
    // it first. The cast picks the overload that takes a layer pointer.
    hidden->setLayer(static_cast<RS_Layer*>(nullptr));
}

// The order of the list is the order the job mills the toolpaths in: a new order puts those it names first, the
// rest after them as they were; a copy of the values keeps the id, and taking values keeps one's own.
TEST(ToolpathConfig, ListOrderAndValueCopies)
{
    RS_ToolpathList list;
    std::vector<RS_ToolpathConfig*> c;
    for (int i = 0; i < 4; ++i) {
        c.push_back(new RS_ToolpathConfig);
        list.add(c.back());
    }
    RS_ToolpathConfig outsider;
    // The outsider is not in the list, so it is skipped and not added. c[1] and c[3] are not named
    // and follow in their old order.
    list.arrange({c[2], &outsider, c[0]});
    EXPECT_EQ(list.order(), (std::vector<RS_ToolpathConfig*>{c[2], c[0], c[1], c[3]}));
    // Places count from 0, so third is 2; a configuration that is not in the list gives -1.
    EXPECT_EQ(list.placeOf(c[1]), 2);
    EXPECT_EQ(list.placeOf(&outsider), -1);
    // An empty order names nothing, so all four count as the rest and stay where they are.
    list.arrange({});
    EXPECT_EQ(list.order(), (std::vector<RS_ToolpathConfig*>{c[2], c[0], c[1], c[3]}));

    c[1]->name = "Slot";
    c[1]->enabled = false;
    c[1]->maxDepth = 6.0;
    // Unlike clone(), copy() keeps the id, so the copy can stand for the original's earlier
    // values.
    const std::unique_ptr<RS_ToolpathConfig> kept = c[1]->copy();
    EXPECT_EQ(kept->getId(), c[1]->getId());
    EXPECT_EQ(kept->name, "Slot");
    EXPECT_FALSE(kept->enabled);
    const int ownId = c[3]->getId();
    // Takes the name, depth and other values but not the id, so c[3] remains a configuration of
    // its own.
    c[3]->takeValues(*kept);
    EXPECT_EQ(c[3]->getId(), ownId);
    EXPECT_EQ(c[3]->name, "Slot");
    EXPECT_DOUBLE_EQ(c[3]->maxDepth, 6.0);
}

// One edit of the toolpaths as the undo history flips it: undone, the order, the values and the toolpath each shape
// carries are as before; done again, as after. Its record lives with the list.
TEST(ToolpathConfig, AnEditIsPutBackAndDoneAgain)
{
    RS_ToolpathList list;
    auto* a = new RS_ToolpathConfig;
    auto* b = new RS_ToolpathConfig;
    list.add(a);
    list.add(b);
    a->name = "Outline";
    RS_EntityContainer drawing(nullptr, true);
    auto* shape = new StubSegment(&drawing, RS_Vector(0, 0), RS_Vector(1, 0), RS2::EntityLine);
    drawing.addEntity(shape);
    shape->setToolpathConfig(a);

    // Created before arrange(): no call below names the old order, so the edit can only read it
    // from the list while it is still unchanged.
    auto edit = std::make_unique<LC_ToolpathEdit>(list);
    // The old values and the old carrier have to be noted before the lines below overwrite them.
    edit->keepValues(a);
    edit->keepCarrier(shape);
    a->name = "Rim";
    a->enabled = false;
    list.arrange({b, a});
    shape->setToolpathConfig(b);
    // Kept once: a second keep after the change would record the changed values as the old ones.
    edit->keepValues(a);
    edit->keepCarrier(shape);
    // Comes after the last change, because the state to return to when the edit is done again is
    // the one reached here.
    edit->finish();
    // The list takes ownership, and edit is empty from here on; record is a plain pointer that
    // stays usable as long as the list keeps the edit.
    RS_Undoable* record = list.keepEdit(std::move(edit));

    // True means undone: name, enabled flag, order and the shape's toolpath all go back together.
    record->setUndoState(true);
    EXPECT_EQ(a->name, "Outline");
    EXPECT_TRUE(a->enabled);
    EXPECT_EQ(list.order(), (std::vector<RS_ToolpathConfig*>{a, b}));
    EXPECT_EQ(shape->getToolpathConfig(false), a);
    // False does the edit again. Both directions work from the one record, so it has to hold the
    // state before and the state after.
    record->setUndoState(false);
    EXPECT_EQ(a->name, "Rim");
    EXPECT_FALSE(a->enabled);
    EXPECT_EQ(list.order(), (std::vector<RS_ToolpathConfig*>{b, a}));
    EXPECT_EQ(shape->getToolpathConfig(false), b);
}
