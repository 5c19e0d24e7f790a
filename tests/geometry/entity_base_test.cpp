// Tests of the entity base: identity, flags, parent-chain inheritance of layers, configs and pens.
#include <algorithm>
#include <set>
#include <thread>

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_toolpathconfig.h"
#include "test_entity_doubles.h"

namespace {

// Adds a layer with a dashed pen of width Width05 and returns what the drawing finds under the
// name, not the pointer passed in. Callers therefore compare against the layer that a lookup by
// name gives.
RS_Layer* addColouredLayer(RS_Graphic& g, const std::string& name, const RS_Color& colour)
{
    auto* layer = new RS_Layer(name);
    layer->setPen(RS_Pen(colour, RS2::Width05, RS2::DashLine));
    g.addLayer(layer);
    return g.findLayer(name);
}

} // namespace

TEST(EntityBase, NewEntityIsVisibleWithEmptyBordersAndConsecutiveIds)
{
    RS_EntityContainer a(nullptr, true);
    RS_EntityContainer b(nullptr, true);
    EXPECT_EQ(a.getFlags(), static_cast<unsigned>(RS2::FlagVisible));
    // The empty box is inverted, with its minimum at 1e10 and its maximum at -1e10. The first
    // point merged in by min and max then replaces both: min(1e10, 3) is 3 and max(-1e10, 3) is 3.
    EXPECT_EQ(a.getMin(), RS_Vector(1e10, 1e10));
    EXPECT_EQ(a.getMax(), RS_Vector(-1e10, -1e10));
    // Holds only while no other entity is created between a and b, so nothing that makes entities
    // may be put between their declarations.
    EXPECT_EQ(b.getId(), a.getId() + 1);
    EXPECT_NE(a.getUuid(), b.getUuid());
    EXPECT_EQ(a.getUuid().version(), boost::uuids::uuid::version_random_number_based);
    EXPECT_EQ(a.getOrder(), 0u);
    EXPECT_EQ(a.getLayer(false), nullptr);
    EXPECT_EQ(a.getEngraveConfig(false), nullptr);
    EXPECT_EQ(a.getToolpathConfig(false), nullptr);
}

TEST(EntityBase, IdsAndUuidsStayUniqueAcrossThreads)
{
    constexpr int Threads = 4;
    constexpr int PerThread = 5000;
    // Has its full size before the workers start, and each worker appends only to its own inner
    // vector. The outer vector never reallocates, so no lock is needed.
    std::vector<std::vector<std::pair<std::uint64_t, boost::uuids::uuid>>> seen(Threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        // t is captured by value because the loop changes it while the workers run; by reference,
        // two workers could write to the same slot.
        workers.emplace_back([&seen, t] {
            for (int i = 0; i < PerThread; ++i) {
                // The entity dies at the end of each pass, so the test also shows that ids are not
                // handed out again after their entity is gone.
                StubSegment e(nullptr, RS_Vector(0, 0), RS_Vector(1, 1));
                seen[t].emplace_back(e.getId(), e.getUuid());
            }
        });
    }
    // The results may be read only after the joins, and a std::thread destroyed while still
    // joinable would end the program.
    for (auto& w : workers) {
        w.join();
    }
    std::set<std::uint64_t> ids;
    std::set<boost::uuids::uuid> uuids;
    for (const auto& list : seen) {
        for (const auto& [id, uuid] : list) {
            ids.insert(id);
            uuids.insert(uuid);
        }
    }
    // A set drops duplicates, so one repeated id among the 4 * 5000 = 20000 would make it smaller.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(Threads * PerThread));
    EXPECT_EQ(uuids.size(), static_cast<std::size_t>(Threads * PerThread));
}

TEST(EntityBase, CloneKeepsUuidCopyAsNewRenewsIt)
{
    RS_EntityContainer group(nullptr, true);
    auto* child = new StubSegment(&group, RS_Vector(0, 0), RS_Vector(1, 0));
    group.addEntity(child);
    // e names the group as its parent but is never added to it. It can therefore live on the
    // stack, and the group still has one child when it is copied below.
    StubSegment e(&group, RS_Vector(0, 0), RS_Vector(2, 2));
    e.setOrder(7);

    // A clone stands for the same object: it keeps the uuid, the order and the parent. Its id is
    // new, because ids tell live instances apart.
    std::unique_ptr<RS_Entity> c(e.clone());
    EXPECT_EQ(c->getUuid(), e.getUuid());
    EXPECT_NE(c->getId(), e.getId());
    EXPECT_EQ(c->getOrder(), 7u);
    EXPECT_EQ(c->getParent(), &group);

    std::unique_ptr<RS_Entity> n(e.cloneAsNew());
    EXPECT_NE(n->getUuid(), e.getUuid());
    EXPECT_NE(n->getId(), e.getId());

    // A plain container's copy as a new object gets children of its own, all with new identifiers,
    // and the source keeps its children and their identifiers.
    const boost::uuids::uuid childUuid = child->getUuid();
    std::unique_ptr<RS_Entity> gc(group.cloneAsNew());
    auto* copy = static_cast<RS_EntityContainer*>(gc.get());
    // An assertion that stops the test, because entityAt(0) is dereferenced right after it.
    ASSERT_EQ(copy->count(), 1u);
    EXPECT_NE(copy->entityAt(0), child);
    EXPECT_NE(copy->entityAt(0)->getUuid(), childUuid);
    EXPECT_EQ(child->getUuid(), childUuid);
    EXPECT_EQ(copy->entityAt(0)->getParent(), copy);
    // Both containers own their children, so each needs its own; a shared child would be freed by
    // both.
    EXPECT_TRUE(copy->isOwner());
}

TEST(EntityBase, UndoneParentHidesAndDeselectsItsChildren)
{
    RS_EntityContainer parent(nullptr, true);
    auto* child = new StubSegment(&parent, RS_Vector(0, 0), RS_Vector(1, 1));
    parent.addEntity(child);
    child->setFlag(RS2::FlagSelected);
    EXPECT_TRUE(child->isSelected());

    // Only the parent is flagged. The child works out its state through the parent chain, so
    // isSelected() turns false while its own selected flag stays set, as the last check of this
    // group shows.
    parent.setFlag(RS2::FlagUndone);
    EXPECT_TRUE(child->isUndone());
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(child->isSelected());
    EXPECT_TRUE(child->getFlag(RS2::FlagSelected));

    // A change of the undone state deselects.
    parent.delFlag(RS2::FlagUndone);
    // The child was never flagged as undone itself, so this sets the state it already had, and the
    // selected flag is gone afterwards all the same.
    child->setUndoState(false);
    EXPECT_FALSE(child->getFlag(RS2::FlagSelected));
    EXPECT_TRUE(child->isVisible());
}

TEST(EntityBase, AHiddenCadLayerHidesWhatLiesOnItUntilShown)
{
    RS_Graphic g;
    auto* hidden = new RS_Layer("hidden");
    g.addLayer(hidden);
    g.addLayer(new RS_Layer("shown"));
    RS_Layer* shown = g.findLayer("shown");
    auto* group = new RS_EntityContainer(&g, true);
    g.addEntity(group);
    // On the layer itself, inheriting it from its container, and on a shown layer of its own inside it.
    auto* own = new StubSegment(&g, RS_Vector(0, 0), RS_Vector(1, 1));
    g.addEntity(own);
    own->setLayer(hidden);
    auto* inherits = new StubSegment(group, RS_Vector(0, 0), RS_Vector(1, 1));
    group->addEntity(inherits);
    // The qualified call bypasses virtual dispatch and sets the layer of the group alone. The
    // child named inherits keeps none of its own and has to get it through the parent chain, which
    // is the case to be tested.
    group->RS_Entity::setLayer(hidden);
    auto* shownInside = new StubSegment(group, RS_Vector(0, 0), RS_Vector(1, 1));
    group->addEntity(shownInside);
    // A layer of its own takes precedence over the one of the container, so this child does not
    // count as lying on the hidden layer.
    shownInside->setLayer(shown);
    inherits->setFlag(RS2::FlagSelected);

    g.toggleLayer(hidden);
    EXPECT_FALSE(own->isVisible());
    EXPECT_FALSE(inherits->isVisible());
    EXPECT_FALSE(inherits->isSelected()) << "what cannot be seen cannot be picked";
    EXPECT_FALSE(group->isVisible());
    EXPECT_TRUE(shownInside->isVisible()) << "a walk leaves it out with its hidden container";
    g.toggleLayer(hidden);
    EXPECT_TRUE(own->isVisible());
    // Hiding masked the selection without clearing it: the flag set before the toggle shows again
    // once the layer does.
    EXPECT_TRUE(inherits->isSelected());
}

TEST(EntityBase, SelectionAndFlags)
{
    StubSegment e(nullptr, RS_Vector(0, 0), RS_Vector(1, 1));
    EXPECT_TRUE(e.setSelected(true));
    EXPECT_TRUE(e.isSelected());
    // The return value reports that the call worked, not the new state, so deselecting returns
    // true as well.
    EXPECT_TRUE(e.setSelected(false));
    EXPECT_FALSE(e.isSelected());
    EXPECT_TRUE(e.toggleSelected());
    EXPECT_TRUE(e.isSelected());
    e.setEditable(true);
    EXPECT_TRUE(e.isEditable());
    // Neither flag is cleared by hand here. Being editable or selected also requires being
    // visible, so both answers turn false together.
    e.setVisible(false);
    EXPECT_FALSE(e.isEditable());
    EXPECT_FALSE(e.isSelected());
    e.setTransparent(true);
    EXPECT_TRUE(e.isTransparent());
    EXPECT_EQ(e.getRadius(), 0.0);
    RS_EntityContainer c(nullptr, true);
    // An empty container answers 1e10 where the segment above answers 0, so a caller must not take
    // 0 as the common sign for having no radius.
    EXPECT_EQ(c.getRadius(), 1e10);
    // Without an end point the container returns an invalid vector, so callers have to check valid
    // before using the coordinates.
    EXPECT_FALSE(c.getEndpoint().valid);
}

TEST(EntityBase, WindowTestsIncludeTheEdge)
{
    StubSegment e(nullptr, RS_Vector(0, 0), RS_Vector(10, 5));
    // The corners are passed in swapped order, so the window has to be put in order first. The end
    // point (10, 5) lies exactly on a corner and still counts as inside.
    EXPECT_TRUE(e.isInWindow(RS_Vector(10, 5), RS_Vector(0, 0)));
    EXPECT_FALSE(e.isInWindow(RS_Vector(0, 0), RS_Vector(9.9, 5)));

    // The base stretch moves only what lies wholly inside.
    e.stretch(RS_Vector(-1, -1), RS_Vector(11, 6), RS_Vector(1, 1));
    // The window from (-1, -1) to (11, 6) held the whole segment, so both ends moved by (1, 1) and
    // it now runs from (1, 1) to (11, 6).
    EXPECT_EQ(e.getMin(), RS_Vector(1, 1));
    // This window catches the start at (1, 1) but not the end at (11, 6), so nothing moves, not
    // even the start.
    e.stretch(RS_Vector(-1, -1), RS_Vector(5, 5), RS_Vector(1, 1));
    EXPECT_EQ(e.getMin(), RS_Vector(1, 1));
}

TEST(EntityBase, PointOnEntityUsesTheAbsoluteTolerance)
{
    StubSegment e(nullptr, RS_Vector(0, 0), RS_Vector(10, 0));
    // The sign of the tolerance is dropped: -0.5 works as 0.5, so a distance of 0.4 is a hit and
    // 0.6 is not. Compared as it stands, a negative tolerance would never match.
    EXPECT_TRUE(e.isPointOnEntity(RS_Vector(5, 0.4), -0.5));
    EXPECT_FALSE(e.isPointOnEntity(RS_Vector(5, 0.6), -0.5));
    RS_Entity* hit = nullptr;
    EXPECT_DOUBLE_EQ(e.getDistanceToPoint(RS_Vector(5, 3), &hit), 3.0);
    EXPECT_EQ(hit, &e);
}

TEST(EntityBase, LayerAndConfigsComeFromTheNearestAncestor)
{
    RS_Graphic g;
    RS_Layer* red = addColouredLayer(g, "1", RS_Color(255, 0, 0));
    auto* group = new StubContainer(&g, RS2::EntityGroup);
    g.addEntity(group);
    auto* e = new StubSegment(group, RS_Vector(0, 0), RS_Vector(1, 1));
    group->addEntity(e);
    RS_ToolpathConfig toolpath;

    EXPECT_EQ(e->getLayer(false), nullptr);
    EXPECT_EQ(e->getLayer(true), nullptr);
    // Base-class calls again, so the values sit only on the drawing and the group. The segment
    // gets its layer from two levels up and its toolpath config from one, each looked up
    // separately.
    g.RS_Entity::setLayer(red);
    group->RS_Entity::setToolpathConfig(&toolpath);
    EXPECT_EQ(e->getLayer(false), nullptr);
    EXPECT_EQ(e->getLayer(true), red);
    EXPECT_EQ(e->getToolpathConfig(true), &toolpath);
    EXPECT_EQ(e->getGraphic(), &g);
    // The drawing is its own document, so both lookups end at the same object.
    EXPECT_EQ(e->getDocument(), &g);
    // No ancestor of the group is a block, and the search then yields null instead of falling back
    // to the drawing.
    EXPECT_EQ(group->getBlock(), nullptr);

    // The segment has no layer of its own at this point, so the lock reaches it through the
    // inherited one.
    red->lock(true);
    EXPECT_TRUE(e->isLocked());

    e->setLayer(std::string("1"));
    EXPECT_EQ(e->getLayer(false), red);
    // An unknown name clears the layer. It does not leave the previous one in place, so a mistyped
    // name loses the assignment.
    e->setLayer(std::string("nope"));
    EXPECT_EQ(e->getLayer(false), nullptr);
    StubSegment orphan(nullptr, RS_Vector(0, 0), RS_Vector(1, 1));
    // Names are resolved in the drawing, which is found through the parents. Without a parent
    // there is nothing to search, and the layer stays null.
    orphan.setLayer(std::string("1"));
    EXPECT_EQ(orphan.getLayer(false), nullptr);
}

TEST(EntityBase, SetLayerToActivePicksTheEvenOrOddEngraveLayer)
{
    RS_Graphic g;
    // Name, colour and id are chosen to agree: 4 / 2 gives "2", and (255, 128, 0) is "#ff8000",
    // the tag of engrave id 4.
    addColouredLayer(g, "2", RS_Color(255, 128, 0));
    for (int id : {0, 4, 5}) {
        g.getEngraveLayerList()->add(new RS_EngraveConfig(id));
    }
    g.getEngraveLayerList()->activate(g.getEngraveLayerList()->getLayerParam(4));

    auto* image = new StubSegment(&g, RS_Vector(0, 0), RS_Vector(1, 1), RS2::EntityImage);
    auto* line = new StubSegment(&g, RS_Vector(0, 0), RS_Vector(1, 1), RS2::EntityLine);
    g.addEntity(image);
    g.addEntity(line);
    image->setLayerToActive();
    line->setLayerToActive();
    // The entity type picks the half of the pair: with 4 active, an image goes to 4 + 1 = 5 while
    // a line stays on 4.
    EXPECT_EQ(image->getEngraveConfig(false)->id, 5);
    EXPECT_EQ(line->getEngraveConfig(false)->id, 4);
    EXPECT_EQ(line->getLayer(false), g.findLayer("2"));

    // Activating the image slot still puts a line on the even layer.
    g.getEngraveLayerList()->activate(g.getEngraveLayerList()->getLayerParam(5));
    line->setLayerToActive();
    EXPECT_EQ(line->getEngraveConfig(false)->id, 4);

    StubSegment orphan(nullptr, RS_Vector(0, 0), RS_Vector(1, 1));
    orphan.setLayer(g.findLayer("2"));
    // The orphan had a layer, yet without a drawing there is no active one to take, so the call
    // clears it instead of keeping the old one.
    orphan.setLayerToActive();
    EXPECT_EQ(orphan.getLayer(false), nullptr);
}

TEST(EntityBase, EngraveLayerIndexIsTheOrderAndSettingItTakesAnId)
{
    RS_Graphic g;
    auto* fill = new RS_EngraveConfig(2);
    // Order 3 differs from the id 2 and from the list position 1, so the checks below can tell
    // which of the three the index stands for.
    fill->order = 3;
    fill->mode = RS2::EngraveFill;
    g.getEngraveLayerList()->add(new RS_EngraveConfig(0));
    g.getEngraveLayerList()->add(fill);
    auto* e = new StubSegment(&g, RS_Vector(0, 0), RS_Vector(1, 1));
    g.addEntity(e);

    // An entity without a config answers 0, the same as one whose config has order 0.
    EXPECT_EQ(e->getEngraveLayerIndex(), 0);
    e->setEngraveLayerIndex(2);
    EXPECT_EQ(e->getEngraveConfig(false), fill);
    // Reading and writing use different numbers: id 2 was set and order 3 comes back. Passing the
    // 3 back in would look for a config with id 3, not for this one.
    EXPECT_EQ(e->getEngraveLayerIndex(), 3);
    // The paint style follows the mode of the config even in the entity's own pen, so changing the
    // engrave layer changes the pen without a call to setPen.
    EXPECT_EQ(e->getPen(false).getPaintStyle(), RS2::Fill);
    e->setEngraveLayerIndex(0);
    EXPECT_EQ(e->getPen(false).getPaintStyle(), RS2::Outline);
    // An id that is not in the list removes the config, and the paint style falls back to outline
    // with it.
    e->setEngraveLayerIndex(99);
    EXPECT_EQ(e->getEngraveConfig(false), nullptr);
    EXPECT_EQ(e->getPen(false).getPaintStyle(), RS2::Outline);
}

TEST(EntityBase, PenResolvesByLayerAndByBlock)
{
    RS_Graphic g;
    RS_Layer* red = addColouredLayer(g, "1", RS_Color(255, 0, 0));
    auto* group = new StubContainer(&g, RS2::EntityGroup);
    g.addEntity(group);
    group->setPen(RS_Pen(RS_Color(0, 0, 255), RS2::Width10, RS2::DotLine));
    auto* e = new StubSegment(group, RS_Vector(0, 0), RS_Vector(1, 1));
    group->addEntity(e);

    // By layer on a red layer: the layer's colour, width and line type.
    RS_Pen byLayer(RS_Color(static_cast<unsigned>(RS2::FlagByLayer)), RS2::WidthByLayer, RS2::LineByLayer);
    byLayer.setPaintStyle(RS2::PaintByLayer);
    e->setPen(byLayer);
    // Red replaces the blue of the group here: by-layer attributes look at the layer and pass over
    // the parent's pen.
    e->RS_Entity::setLayer(red);
    RS_Pen p = e->getPen(true);
    EXPECT_EQ(p.getColor(), RS_Color(255, 0, 0));
    EXPECT_EQ(p.getWidth(), RS2::Width05);
    EXPECT_EQ(p.getLineType(), RS2::DashLine);
    EXPECT_EQ(p.getPaintStyle(), RS2::Outline);
    // Resolving works on a copy. The stored pen still says by layer, so it keeps following later
    // changes of the layer.
    EXPECT_TRUE(e->getPen(false).getColor().isByLayer());

    // By block inside a blue parent: the parent's colour, width and line type.
    e->RS_Entity::setLayer(nullptr);
    // The layer was removed first, so the values can come only from the parent. All three
    // attributes are set to by block, since each is resolved separately.
    e->setPen(RS_Pen(RS_Color(static_cast<unsigned>(RS2::FlagByBlock)), RS2::WidthByBlock, RS2::LineByBlock));
    p = e->getPen(true);
    EXPECT_EQ(p.getColor(), RS_Color(0, 0, 255));
    EXPECT_EQ(p.getWidth(), RS2::Width10);
    EXPECT_EQ(p.getLineType(), RS2::DotLine);

    // An invalid pen takes the parent's pen as a whole.
    e->setPen(RS_Pen(static_cast<unsigned>(RS2::FlagInvalid)));
    EXPECT_EQ(e->getPen(true), group->getPen(true));

    // Without parent and layer the pen stays as it is.
    StubSegment orphan(nullptr, RS_Vector(0, 0), RS_Vector(1, 1));
    orphan.setPen(byLayer);
    // With neither a layer nor a parent to ask, the pen comes back unresolved, so drawing code can
    // meet a by-layer colour even after asking for the resolved pen.
    EXPECT_TRUE(orphan.getPen(true).getColor().isByLayer());
}

TEST(EntityBase, DrawingVariablesAndUnitGoThroughTheDrawing)
{
    RS_Graphic g;
    auto* e = new StubSegment(&g, RS_Vector(0, 0), RS_Vector(1, 1));
    g.addEntity(e);
    e->addGraphicVariable("$X", 2.5, 40);
    EXPECT_DOUBLE_EQ(e->getGraphicVariableDouble("$X", 0.0), 2.5);
    // The value was stored as a double, so the integer lookup does not match and returns its
    // default 9; it does not cut 2.5 down to 2.
    EXPECT_EQ(e->getGraphicVariableInt("$X", 9), 9);
    EXPECT_EQ(e->getGraphicUnit(), RS2::None);
    g.setUnit(RS2::Millimeter);
    EXPECT_EQ(e->getGraphicUnit(), RS2::Millimeter);

    StubSegment orphan(nullptr, RS_Vector(0, 0), RS_Vector(1, 1));
    // The orphan has no drawing to store the variable in. The call is silently dropped, and the
    // lookup below returns its default.
    orphan.addGraphicVariable("$X", 1.0, 40);
    EXPECT_DOUBLE_EQ(orphan.getGraphicVariableDouble("$X", -1.0), -1.0);
    EXPECT_EQ(orphan.getGraphicUnit(), RS2::None);
}

TEST(EntityBase, DocumentActivePenIsByLayer)
{
    RS_Graphic g;
    auto* e = new StubSegment(&g, RS_Vector(0, 0), RS_Vector(1, 1));
    g.addEntity(e);
    e->setPenToActive();
    const RS_Pen p = e->getPen(false);
    EXPECT_TRUE(p.getColor().isByLayer());
    EXPECT_EQ(p.getWidth(), RS2::WidthByLayer);
    EXPECT_EQ(p.getLineType(), RS2::LineByLayer);
    EXPECT_EQ(p.getPaintStyle(), RS2::PaintByLayer);
    EXPECT_EQ(g.rtti(), RS2::EntityGraphic);
    EXPECT_TRUE(g.isDocument());
    EXPECT_TRUE(g.isOwner());
}

TEST(EntityBase, DrawingPageSettingsIgnoreOutOfRangeValues)
{
    RS_Graphic g;
    // Each margin is judged separately: the three negative values are skipped and the 5 for the
    // top is still applied.
    g.setMargins(-1, 5, -1, -1);
    EXPECT_EQ(g.getMarginTop(), 5.0);
    EXPECT_EQ(g.getMarginLeft(), 0.0);
    // The same holds for pages: 0 across is refused and stays 1, while 3 down is taken.
    g.setPagesNum(0, 3);
    EXPECT_EQ(g.getPagesNumHoriz(), 1);
    EXPECT_EQ(g.getPagesNumVert(), 3);
    EXPECT_EQ(g.getCrosshairType(), RS2::LeftCrosshair);
}

TEST(EntityBase, GroupHandsItsActiveLayersToEveryDescendant)
{
    RS_Graphic g;
    RS_Layer* layer = addColouredLayer(g, "1", RS_Color(255, 0, 0));
    g.getEngraveLayerList()->add(new RS_EngraveConfig(2));
    g.getEngraveLayerList()->add(new RS_EngraveConfig(3));
    auto* group = new StubContainer(&g, RS2::EntityGroup);
    g.addEntity(group);
    auto* image = new StubSegment(group, RS_Vector(0, 0), RS_Vector(1, 1), RS2::EntityImage);
    group->addEntity(image);
    // A second group level makes sure the values are handed down recursively and not just to
    // direct children.
    auto* inner = new StubContainer(group, RS2::EntityGroup);
    group->addEntity(inner);
    auto* deep = new StubSegment(inner, RS_Vector(0, 0), RS_Vector(1, 1), RS2::EntityLine);
    inner->addEntity(deep);

    group->setLayerToActive(true);
    // The image inside the group takes the group's even config, not the odd image layer.
    EXPECT_EQ(image->getEngraveConfig(false)->id, 2);
    EXPECT_EQ(deep->getEngraveConfig(false)->id, 2);
    EXPECT_EQ(deep->getLayer(false), layer);

    // On a group this reaches every level as well, and null is passed down like a config: the
    // segment two levels below loses its own.
    group->setEngraveConfig(nullptr);
    EXPECT_EQ(deep->getEngraveConfig(false), nullptr);
}
