// Entity base: identity, borders, attribute inheritance through the parent chain and default queries.
#include "rs_entity.h"

#include <atomic>
#include <cmath>

#include <boost/uuid/random_generator.hpp>

#include "lc_quadratic.h"
#include "rs_constants.h"
#include "rs_document.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entitycontainer.h"
#include "rs_entityservices.h"
#include "rs_graphic.h"
#include "rs_graphicview.h"
#include "rs_layer.h"

namespace {
// Export threads create entities too, so the running id is atomic.
std::atomic<std::uint64_t> nextEntityId{0};

// One generator per thread, seeded once from the system's entropy source: seeding per call is slow and,
// with a weak seed, repeats identifiers.
boost::uuids::uuid newEntityUuid()
{
    // Being local to the thread, the generator needs no lock.
    thread_local boost::uuids::random_generator_mt19937 generator;
    return generator();
}
} // namespace

RS_Entity::RS_Entity(RS_EntityContainer* parentContainer) : parent(parentContainer)
{
    resetBorders();
    setFlag(RS2::FlagVisible);
    updateEnabled = true;
    // The base versions are called by name because a virtual call made in a constructor does not
    // reach the override of a derived class.
    initBaseId();
    initBaseUuid();
}

// Relaxed order is enough: the ids only have to differ, and no other data is published through the
// counter.
void RS_Entity::initBaseId() { id = nextEntityId.fetch_add(1, std::memory_order_relaxed); }
void RS_Entity::initBaseUuid() { uuid = newEntityUuid(); }

// Unlike the constructor, this goes through the virtual initId() and initUuid(), so overrides take
// part. Flags other than the visible one, the layers and the pen keep their values.
void RS_Entity::init()
{
    resetBorders();
    setFlag(RS2::FlagVisible);
    updateEnabled = true;
    initId();
    initUuid();
}

void RS_Entity::initId() { initBaseId(); }
void RS_Entity::initUuid() { initBaseUuid(); }

// Runs the same way for undo and redo: the entity loses its selection, then update() lets a
// derived class rebuild what it derives from its data.
void RS_Entity::undoStateChanged(bool /*undone*/)
{
    setSelected(false);
    update();
}

// Walks the whole tree below the entity, since each nested container repeats this for its own
// children. Only UUIDs change; the running id is left alone.
void RS_Entity::renewUuids()
{
    initUuid();
    if (isContainer()) {
        for (RS_Entity* child : *static_cast<RS_EntityContainer*>(this)) {
            if (child != nullptr) {
                child->renewUuids();
            }
        }
    }
}

RS_Entity* RS_Entity::cloneAsNew() const
{
    RS_Entity* copy = clone();
    // A clone() that yields null is passed on as null, so callers have to check the result.
    if (copy != nullptr) {
        copy->renewUuids();
    }
    return copy;
}

RS_Vector RS_Entity::getCenter() const { return RS_Vector(false); }

bool RS_Entity::setSelected(bool select)
{
    if (select) {
        setFlag(RS2::FlagSelected);
    } else {
        delFlag(RS2::FlagSelected);
    }
    return true;
}

bool RS_Entity::toggleSelected() { return setSelected(!isSelected()); }
// An entity that is hidden, undone or on a frozen layer reports itself as unselected even while
// its flag is set; the flag counts again once it is visible.
bool RS_Entity::isSelected() const { return isVisible() && getFlag(RS2::FlagSelected); }
bool RS_Entity::isProcessed() const { return getFlag(RS2::FlagProcessed); }

void RS_Entity::setProcessed(bool on)
{
    if (on) {
        setFlag(RS2::FlagProcessed);
    } else {
        delFlag(RS2::FlagProcessed);
    }
}

// As with selection, the flag alone is not enough: an entity that is not visible is not editable.
bool RS_Entity::isEditable() const { return isVisible() && getFlag(RS2::FlagEditable); }

void RS_Entity::setEditable(bool on)
{
    if (on) {
        setFlag(RS2::FlagEditable);
    } else {
        delFlag(RS2::FlagEditable);
    }
}

bool RS_Entity::hasEndpointsWithinWindow(const RS_Vector&, const RS_Vector&) { return false; }

// The cheap flag test comes first; the other two may walk up the parent chain. The visible flag of
// the parents is not consulted, but their undo state and layer are.
bool RS_Entity::isVisible() const { return getFlag(RS2::FlagVisible) && !isUndone() && !isOnHiddenLayer(); }

bool RS_Entity::isOnHiddenLayer() const
{
    // A shape on a hidden CAD layer is not drawn, picked, measured, saved, exported or cut: every pass asks here,
    // most through isVisible().
    const RS_Layer* onLayer = getLayer(true);
    // An entity with no layer on itself or any ancestor counts as shown.
    return onLayer != nullptr && onLayer->isFrozen();
}

void RS_Entity::setVisible(bool on)
{
    if (on) {
        setFlag(RS2::FlagVisible);
    } else {
        delFlag(RS2::FlagVisible);
    }
}

void RS_Entity::setHighlighted(bool on)
{
    if (on) {
        setFlag(RS2::FlagHighlighted);
    } else {
        delFlag(RS2::FlagHighlighted);
    }
}

bool RS_Entity::isHighlighted() const { return getFlag(RS2::FlagHighlighted); }

void RS_Entity::setTransparent(bool on)
{
    if (on) {
        setFlag(RS2::FlagTransparent);
    } else {
        delFlag(RS2::FlagTransparent);
    }
}

// Sets both the CAD layer and the engrave layer from what is active in the graphic. Without a
// graphic the CAD layer is cleared; without an active engrave config the entity keeps the engrave
// config it had.
void RS_Entity::setLayerToActive(bool /*recurse*/)
{
    RS_Graphic* graphic = getGraphic();
    if (graphic == nullptr) {
        layer = nullptr;
        return;
    }
    layer = graphic->getActiveLayer();
    RS_EngraveLayerList* list = graphic->getEngraveLayerList();
    RS_EngraveConfig* active = list != nullptr ? list->getActive() : nullptr;
    if (active == nullptr) {
        return;
    }
    // Images go on the odd image layer of the active colour slot, everything else on the even vector layer.
    const int activeId = active->id;
    // Setting the lowest bit gives the image id, clearing it the vector id: with active id 4, an
    // image goes to 5 and a line to 4; with active id 5, the results are the same.
    const int wanted = rtti() == RS2::EntityImage ? (activeId | 1) : (activeId & 0xfffe);
    // If the list has no config with the wanted id, this stores null, and getEngraveConfig() then
    // falls back on the parents.
    engraveConfig = list->getLayerParam(wanted);
}

// The argument is matched against config ids, not against list positions. An unknown id clears the
// entity's own config and leaves the pen untouched.
void RS_Entity::setEngraveLayerIndex(int configId)
{
    RS_Graphic* graphic = getGraphic();
    if (graphic == nullptr || graphic->getEngraveLayerList() == nullptr) {
        return;
    }
    RS_EngraveConfig* config = graphic->getEngraveLayerList()->getLayerParam(configId);
    engraveConfig = config;
    if (config != nullptr) {
        // The pen follows the layer mode so that fill layers are painted filled; every other mode
        // gives an outline.
        pen.setPaintStyle(config->mode == RS2::EngraveFill ? RS2::Fill : RS2::Outline);
    }
}

// Returns the palette position of the entity's own config, not its id, and does not look at the
// parents. A result of 0 can mean the first position or no config.
int RS_Entity::getEngraveLayerIndex()
{
    if (engraveConfig == nullptr) {
        return 0;
    }
    return static_cast<std::uint16_t>(engraveConfig->order);
}

void RS_Entity::setPenToActive(bool /*recurse*/)
{
    RS_Document* document = getDocument();
    if (document != nullptr) {
        // The pen is copied, so a later change of the active pen does not reach this entity.
        // Without a document the current pen stays.
        pen = document->getActivePen();
    }
}

bool RS_Entity::isUndone() const
{
    // The class name is needed: a plain isUndone() would call this method again without end.
    if (RS_Undoable::isUndone()) {
        return true;
    }
    return parent != nullptr && parent->isUndone();
}

// The queries from here on give an invalid point or an empty set for types that have no such
// feature, so callers must test the result before using its coordinates.
RS_Vector RS_Entity::getStartpoint() const { return RS_Vector(false); }
RS_Vector RS_Entity::getEndpoint() const { return RS_Vector(false); }
RS_VectorSolutions RS_Entity::getTangentPoint(const RS_Vector&) const { return RS_VectorSolutions(); }
RS_Vector RS_Entity::getTangentDirection(const RS_Vector&) const { return RS_Vector(false); }
RS_VectorSolutions RS_Entity::getRefPoints() const { return RS_VectorSolutions(); }
RS_Vector RS_Entity::getMiddlePoint() const { return RS_Vector(false); }
RS_Vector RS_Entity::getNearestQuadrantpoint(const RS_Vector&, double*) const { return RS_Vector(false); }
RS_Vector RS_Entity::getNearestDist(double, bool) const { return RS_Vector(false); }

RS_Vector RS_Entity::getNearestRef(const RS_Vector& coord, double* dist) const
{
    return getRefPoints().getClosest(coord, dist);
}

RS_Vector RS_Entity::getNearestSelectedRef(const RS_Vector& coord, double* dist) const
{
    // For an unselected entity dist is not written, so the caller should set it beforehand or
    // check the returned point.
    if (isSelected()) {
        return getNearestRef(coord, dist);
    }
    return RS_Vector(false);
}

RS_Vector RS_Entity::getNearestOrthTan(const RS_Vector&, const RS_Line&, bool) const { return RS_Vector(false); }

// The resolve level and the solid distance are not used by this default; a type that needs them
// overrides the method.
double RS_Entity::getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity, RS2::ResolveLevel, double) const
{
    if (entity != nullptr) {
        *entity = const_cast<RS_Entity*>(this);
    }
    double d = NoDistance;
    // This entity was stored as the hit above; the call may replace it with a more exact one. The
    // distance starts at NoDistance, which stands if no point is found.
    getNearestPointOnEntity(coord, true, &d, entity);
    const RS_Vector c = getCenter();
    if (c.valid) {
        // The centre counts as part of the entity here: with the curve 5 away and the centre 2
        // away, the result is 2.
        return std::min(d, c.distanceTo(coord));
    }
    return d;
}

bool RS_Entity::isPointOnEntity(const RS_Vector& coord, double tolerance) const
{
    // The absolute value lets a negative tolerance work like a positive one.
    return getDistanceToPoint(coord, nullptr, RS2::ResolveNone, NoDistance) <= std::fabs(tolerance);
}

bool RS_Entity::offset(const RS_Vector&, const double&) { return false; }
std::vector<RS_Entity*> RS_Entity::offsetTwoSides(const double&) const { return {}; }

// Both short forms end in the overload with a centre and a factor per axis, which is the one a
// derived type must implement.
void RS_Entity::scale(const RS_Vector& center, const double& factor) { scale(center, RS_Vector(factor, factor)); }
void RS_Entity::scale(const RS_Vector& factor) { scale(RS_Vector(0.0, 0.0), factor); }

// By default an entity is moved as a whole, and only if both corners of its border box lie in the
// window. One that is partly inside stays where it is; types that can move single points override
// this.
void RS_Entity::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    if (getMin().isInWindow(firstCorner, secondCorner) && getMax().isInWindow(firstCorner, secondCorner)) {
        move(offset);
    }
}

void RS_Entity::transform(const RS_Matrix&) {}
void RS_Entity::moveRef(const RS_Vector&, const RS_Vector&, const double&) {}
void RS_Entity::moveSelectedRef(const RS_Vector&, const RS_Vector&) {}

// Tests from cheap to costly and stops at the first hit: end points in the view, then a crossing
// with one of the four view sides, then a corner of the border box in the view.
bool RS_Entity::isVisibleInWindow(RS_GraphicView* view) const
{
    if (view == nullptr) {
        return false;
    }
    // Screen y grows downwards, so the pixel at the bottom left gives the smallest drawing
    // coordinates. The ordered window tests below rely on vpMin being the smaller corner.
    const RS_Vector vpMin = view->toGraph(0, view->getHeight());
    const RS_Vector vpMax = view->toGraph(view->getWidth(), 0);
    if (getStartpoint().isInWindowOrdered(vpMin, vpMax) || getEndpoint().isInWindowOrdered(vpMin, vpMax)) {
        return true;
    }
    const RS_Vector corners[4] = {RS_Vector(vpMin.x, vpMin.y), RS_Vector(vpMax.x, vpMin.y), RS_Vector(vpMax.x, vpMax.y),
                                  RS_Vector(vpMin.x, vpMax.y)};
    // The crossing test needs the intersection service; where it is not available, the end points
    // and border corners decide alone.
    if (RS_EntityServices::hasIntersection()) {
        for (int i = 0; i < 4; ++i) {
            // The remainder closes the rectangle: for i = 3 the side runs from corner 3 back to
            // corner 0. The side is temporary and freed after each round.
            std::unique_ptr<RS_Entity> side = RS_EntityServices::createLine(corners[i], corners[(i + 1) % 4]);
            if (side && RS_EntityServices::getIntersection(this, side.get(), true).hasValid()) {
                return true;
            }
        }
    }
    // Catches shapes that lie wholly inside the view and cross no side, such as a closed curve
    // without end points.
    return getMin().isInWindowOrdered(vpMin, vpMax) || getMax().isInWindowOrdered(vpMin, vpMax);
}

LC_Quadratic RS_Entity::getQuadratic() const { return LC_Quadratic(); }

// Wider than its name: full circles and ellipses count as well.
bool RS_Entity::isArc() const
{
    const RS2::EntityType t = rtti();
    return t == RS2::EntityArc || t == RS2::EntityCircle || t == RS2::EntityEllipse;
}

// Points are included too, while ellipses are not.
bool RS_Entity::isArcCircleLine() const
{
    const RS2::EntityType t = rtti();
    return t == RS2::EntityPoint || t == RS2::EntityLine || t == RS2::EntityArc || t == RS2::EntityCircle;
}

// Leaves an inverted box, with the minimum far on the positive side and the maximum far on the
// negative side, so the first point merged in by min and max sets both corners.
void RS_Entity::resetBorders()
{
    borderMin = RS_Vector(RS_Const::NoDistance, RS_Const::NoDistance, 0.0);
    borderMax = RS_Vector(-RS_Const::NoDistance, -RS_Const::NoDistance, 0.0);
}

// Shifts the stored box without recalculating it. A pending mark stays, so a box that was out of
// date is still recomputed at the next read.
void RS_Entity::moveBorders(const RS_Vector& offset)
{
    borderMin.move(offset);
    borderMax.move(offset);
}

void RS_Entity::scaleBorders(const RS_Vector& center, const RS_Vector& factor)
{
    borderMin.scale(center, factor);
    borderMax.scale(center, factor);
}

void RS_Entity::refreshBorders() const
{
    if (isBordersPending()) {
        // The cast lets const readers bring the stored box up to date. The mark is still set
        // during the calculation, so an override of calculateBorders() that calls getMin() or
        // getMax() on the same entity before clearing it would recurse without end.
        const_cast<RS_Entity*>(this)->calculateBorders();
        // Cleared last, which also drops a mark set again while the borders were being calculated.
        clearBordersPending();
    }
}

RS_Vector RS_Entity::getMin() const
{
    if (isBordersPending()) {
        refreshBorders();
    }
    return borderMin;
}

RS_Vector RS_Entity::getMax() const
{
    if (isBordersPending()) {
        refreshBorders();
    }
    return borderMax;
}

RS_Vector RS_Entity::getSize() const { return getMax() - getMin(); }

// The corners may come in any order: (10, 0) and (0, 5) span x from 0 to 10 and y from 0 to 5. The
// whole border box must lie inside, with touching edges allowed.
bool RS_Entity::isInWindow(RS_Vector c1, RS_Vector c2) const
{
    const RS_Vector lo = getMin();
    const RS_Vector hi = getMax();
    return lo.x >= std::min(c1.x, c2.x) && hi.x <= std::max(c1.x, c2.x) && lo.y >= std::min(c1.y, c2.y)
        && hi.y <= std::max(c1.y, c2.y);
}

const RS_Entity* RS_Entity::findAncestorOfType(RS2::EntityType t) const
{
    // The walk begins with the entity itself, so asking a graphic for its graphic gives that
    // graphic. With nested matches the innermost wins.
    for (const RS_Entity* e = this; e != nullptr; e = e->getParent()) {
        if (e->rtti() == t) {
            return e;
        }
    }
    return nullptr;
}

RS_Graphic* RS_Entity::getGraphic() const
{
    const RS_Entity* e = findAncestorOfType(RS2::EntityGraphic);
    // The cast relies on the type value: whatever reports EntityGraphic must really be an
    // RS_Graphic.
    return e != nullptr ? const_cast<RS_Graphic*>(static_cast<const RS_Graphic*>(e)) : nullptr;
}

RS_EntityContainer* RS_Entity::getBlock() const
{
    const RS_Entity* e = findAncestorOfType(RS2::EntityBlock);
    // The container check guards the cast, because rtti() alone does not prove the class.
    return e != nullptr && e->isContainer() ? const_cast<RS_EntityContainer*>(static_cast<const RS_EntityContainer*>(e))
                                            : nullptr;
}

RS_EntityContainer* RS_Entity::getInsert() const
{
    const RS_Entity* e = findAncestorOfType(RS2::EntityInsert);
    return e != nullptr && e->isContainer() ? const_cast<RS_EntityContainer*>(static_cast<const RS_EntityContainer*>(e))
                                            : nullptr;
}

RS_EntityContainer* RS_Entity::getBlockOrInsert() const
{
    // One walk for both types, so the nearest one wins: for an insert nested in a block, its
    // children get the insert.
    for (const RS_Entity* e = this; e != nullptr; e = e->getParent()) {
        if ((e->rtti() == RS2::EntityBlock || e->rtti() == RS2::EntityInsert) && e->isContainer()) {
            return const_cast<RS_EntityContainer*>(static_cast<const RS_EntityContainer*>(e));
        }
    }
    return nullptr;
}

RS_Document* RS_Entity::getDocument() const
{
    for (const RS_Entity* e = this; e != nullptr; e = e->getParent()) {
        // Asks isDocument() rather than comparing a type value, so every kind of document is
        // found, not just a graphic.
        if (e->isDocument()) {
            return const_cast<RS_Document*>(static_cast<const RS_Document*>(e));
        }
    }
    return nullptr;
}

bool RS_Entity::isParentSelected() const
{
    // Starts at the parent, so the entity's own selection does not count; any selected ancestor is
    // enough.
    for (const RS_Entity* p = parent; p != nullptr; p = p->getParent()) {
        if (p->isSelected()) {
            return true;
        }
    }
    return false;
}

void RS_Entity::setLayer(const std::string& name)
{
    RS_Graphic* graphic = getGraphic();
    // Names are looked up in the owning graphic. An entity not yet placed in one loses its own
    // layer and then takes that of its parents.
    layer = graphic != nullptr ? graphic->findLayer(name) : nullptr;
}

// With resolve, the nearest layer set on the entity or an ancestor is returned; without it, just
// the entity's own, which may be null.
RS_Layer* RS_Entity::getLayer(bool resolve) const
{
    if (!resolve) {
        return layer;
    }
    for (const RS_Entity* e = this; e != nullptr; e = e->getParent()) {
        if (e->layer != nullptr) {
            return e->layer;
        }
    }
    return nullptr;
}

// Inherited on its own, apart from the CAD layer: an entity may take its layer from one ancestor
// and its engrave config from another.
RS_EngraveConfig* RS_Entity::getEngraveConfig(bool resolve) const
{
    if (!resolve) {
        return engraveConfig;
    }
    for (const RS_Entity* e = this; e != nullptr; e = e->getParent()) {
        if (e->engraveConfig != nullptr) {
            return e->engraveConfig;
        }
    }
    return nullptr;
}

RS_ToolpathConfig* RS_Entity::getToolpathConfig(bool resolve) const
{
    if (!resolve) {
        return toolpathConfig;
    }
    for (const RS_Entity* e = this; e != nullptr; e = e->getParent()) {
        if (e->toolpathConfig != nullptr) {
            return e->toolpathConfig;
        }
    }
    return nullptr;
}

// Resolves in a fixed order: an invalid pen is replaced by the parent's, then by-block values are
// taken from the parent, then by-layer values from the layer. The stored pen is not changed, since
// the work is done on a copy.
RS_Pen RS_Entity::getPen(bool resolve) const
{
    RS_Pen p = pen;
    if (!resolve) {
        return p;
    }
    // Includes the layers of the parents, so a child without a layer resolves its by-layer values
    // through its container.
    RS_Layer* l = getLayer(true);
    if (parent != nullptr) {
        if (!p.isValid()) {
            p = parent->getPen(true);
        }
        // By-block attributes come from the direct parent; the walk up only bounds the repetitions.
        for (const RS_Entity* walk = parent; p.getColor().isByBlock() && walk != nullptr; walk = walk->getParent()) {
            // The parent's pen arrives already resolved: a by-block child of an insert whose pen
            // is by-layer on a red layer comes out red.
            p.setColor(parent->getPen(true).getColor());
        }
        for (const RS_Entity* walk = parent; p.getWidth() == RS2::WidthByBlock && walk != nullptr;
             walk = walk->getParent()) {
            p.setWidth(parent->getPen(true).getWidth());
        }
        for (const RS_Entity* walk = parent; p.getLineType() == RS2::LineByBlock && walk != nullptr;
             walk = walk->getParent()) {
            p.setLineType(parent->getPen(true).getLineType());
        }
    }
    // Must follow the by-block step, because a parent without a layer can hand down a by-layer
    // value, which is then settled here. With no layer at all, by-layer values remain in the
    // result.
    if (l != nullptr) {
        const RS_Pen layerPen = l->getPen();
        if (p.getColor().isByLayer()) {
            p.setColor(layerPen.getColor());
        }
        if (p.getWidth() == RS2::WidthByLayer) {
            p.setWidth(layerPen.getWidth());
        }
        if (p.getLineType() == RS2::LineByLayer) {
            p.setLineType(layerPen.getLineType());
        }
        if (p.getPaintStyle() == RS2::PaintByLayer) {
            p.setPaintStyle(layerPen.getPaintStyle());
        }
    }
    return p;
}

bool RS_Entity::isLocked() const
{
    // The lock is inherited like the layer, so locking the layer of a container also locks
    // children that have none of their own.
    RS_Layer* l = getLayer(true);
    return l != nullptr && l->isLocked();
}

void RS_Entity::addGraphicVariable(const std::string& key, double value, int code)
{
    RS_Graphic* graphic = getGraphic();
    // Outside a graphic there is nowhere to store the variable, and the call does nothing.
    if (graphic != nullptr) {
        graphic->addVariable(key, value, code);
    }
}

double RS_Entity::getGraphicVariableDouble(const std::string& key, double def) const
{
    RS_Graphic* graphic = getGraphic();
    // The default covers an entity outside any graphic and is also handed on to the lookup.
    return graphic != nullptr ? graphic->getVariableDouble(key, def) : def;
}

int RS_Entity::getGraphicVariableInt(const std::string& key, int def) const
{
    RS_Graphic* graphic = getGraphic();
    return graphic != nullptr ? graphic->getVariableInt(key, def) : def;
}

RS2::Unit RS_Entity::getGraphicUnit() const
{
    RS_Graphic* graphic = getGraphic();
    return graphic != nullptr ? graphic->getUnit() : RS2::None;
}

bool RS_Entity::isConstruction(bool) const { return false; }
