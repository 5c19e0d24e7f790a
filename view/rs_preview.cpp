// Preview container: cloning entities into it and drawing them grouped by engrave layer.
#include "rs_preview.h"

#include "lc_engravebuckets.h"
#include "rs_engraveconfig.h"

namespace {
// Groups open into their members, depth first, in order; everything else keeps its own layer.
void previewCollect(RS_Entity* e, LC_EngraveBuckets& buckets)
{
    // Only plain groups are opened. Any other entity, even one that holds members, goes to the
    // buckets whole.
    if (e->rtti() != RS2::EntityGroup) {
        buckets.assign(e);
        return;
    }
    // The cast relies on every entity that reports EntityGroup being an RS_EntityContainer.
    for (RS_Entity* member : *static_cast<RS_EntityContainer*>(e)) {
        // An invisible group hides all its members, as the recursion never enters it.
        if (member != nullptr && member->isVisible()) {
            previewCollect(member, buckets);
        }
    }
}
} // namespace

RS_Preview::RS_Preview(RS_EntityContainer* parent) : RS_EntityContainer(parent, true) {}

void RS_Preview::addEntity(RS_Entity* e) { RS_EntityContainer::addEntity(e); }

void RS_Preview::appendDeferred(RS_Entity* e)
{
    // Stores e itself, not a clone, and makes no reparent call, unlike addClone.
    push_back(e);
    markBordersPending();
}

void RS_Preview::addCloneOf(RS_Entity* e)
{
    if (e != nullptr) {
        // The clone keeps the selection state of e, and maxEntities is not consulted.
        addClone(e, false);
    }
}

unsigned RS_Preview::addClone(RS_Entity* e, bool deselect)
{
    // e must not be null; each caller tests that first.
    RS_Entity* clone = e->clone();
    if (deselect) {
        clone->setSelected(false);
    }
    clone->reparent(this);
    addEntity(clone);
    return clone->countDeep();
}

void RS_Preview::addSelectionFrom(RS_EntityContainer& c)
{
    unsigned added = 0;
    for (RS_Entity* e : c) {
        // Tested before each clone, not after, so the last one may overshoot: with a limit of 100
        // and 99 added, a group counting 50 still goes in and the loop stops at 149.
        if (added >= static_cast<unsigned>(maxEntities)) {
            break;
        }
        if (e != nullptr && e->isSelected()) {
            added += addClone(e, true);
        }
    }
}

void RS_Preview::addAllFrom(RS_EntityContainer& c)
{
    unsigned added = 0;
    for (RS_Entity* e : c) {
        if (added >= static_cast<unsigned>(maxEntities)) {
            break;
        }
        // Neither selection nor visibility is tested here; draw skips entities that are invisible.
        if (e != nullptr) {
            added += addClone(e, true);
        }
    }
}

void RS_Preview::addStretchablesFrom(RS_EntityContainer& c, const RS_Vector& corner1, const RS_Vector& corner2)
{
    unsigned added = 0;
    for (RS_Entity* e : c) {
        if (added >= static_cast<unsigned>(maxEntities)) {
            break;
        }
        // The null test has to stay first, and the window tests run last, only for entities that
        // passed the others.
        if (e != nullptr && e->isVisible() && e->rtti() != RS2::EntityHatch
            && (e->isInWindow(corner1, corner2) || e->hasEndpointsWithinWindow(corner1, corner2))) {
            added += addClone(e, false);
        }
    }
}

void RS_Preview::draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    // All entities are sorted before any is drawn, so those of one layer are drawn together even
    // when they are scattered through the preview.
    LC_EngraveBuckets buckets;
    for (RS_Entity* e : *this) {
        if (e != nullptr && e->isVisible()) {
            previewCollect(e, buckets);
        }
    }
    for (std::size_t i = 0; i < buckets.size(); ++i) {
        RS_EntityContainer& bucket = buckets.at(i);
        // The first entity's configuration serves the whole bucket, which therefore must not be
        // empty. The same patternOffset is passed by reference from bucket to bucket.
        LC_EngraveBuckets::draw(painter, view, bucket, bucket.first()->getEngraveConfig(true), patternOffset);
    }
}
