// Entity container: children, iteration, nearest-point queries, window selection and transforms.
#include "rs_entitycontainer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rs_constants.h"
#include "rs_entityservices.h"
#include "rs_graphicview.h"
#include "rs_matrix.h"

// Holds an ordered list of child entities and answers for them as one entity: changes, border
// updates, nearest-point queries, selection, transforms and painting are passed to the children
// and the results combined. A removed child leaves a marker in its slot until compact() squeezes
// the list, so code that needs a gapless list goes through children() or compact(), which also
// make pending children first. A lazily built pointer table speeds up locate() and is dropped when
// positions shift. The firstEntity()/nextEntity() family keeps its place in iterIndex and
// currentSubContainer, so one container supports one such walk at a time. The autoUpdateBorders
// switch is per thread and starts on.
thread_local bool RS_EntityContainer::autoUpdateBorders = true;

namespace {
// Below this many children a scan is cheaper than keeping a lookup table.
constexpr std::size_t ContainerIndexThreshold = 64;

// NaN fails both comparisons and so counts as out of range, which lets checkBorders() replace it
// along with values that are too large.
bool containerBorderInRange(double v) { return v >= -RS_Const::NoDistance && v <= RS_Const::NoDistance; }
} // namespace

// The owner flag decides who deletes the children: with true, the destructor, clear(),
// removeEntity() and setEntityAt() delete them; with false they are only referred to and must
// outlive this container or be removed first.
RS_EntityContainer::RS_EntityContainer(RS_EntityContainer* parentContainer, bool isOwner)
    : RS_Entity(parentContainer), owner(isOwner)
{}

// The pending flag is taken over before the source's list is touched. That order matters because
// other.children() would make the source's pending children, which this constructor leaves unmade.
// The lookup table and the iteration position are not carried over.
RS_EntityContainer::RS_EntityContainer(const RS_EntityContainer& other)
    : RS_Entity(other), owner(true), childrenPending(other.childrenPending)
{
    // Every copy is deep and owns what it made, whatever the source's owner flag: a copy sharing its
    // source's children could delete them twice or leave them to nobody. Children still pending are made
    // by the copy from its own copy of the data, when asked for.
    if (!childrenPending) {
        appendCopiesOf(other.children());
    }
}

// Reads the raw list rather than children(), so children still pending are not created just to be
// deleted. Markers left by removeEntity() stand for no object and must be skipped.
RS_EntityContainer::~RS_EntityContainer()
{
    if (owner) {
        for (RS_Entity* e : entities) {
            if (e != nullptr && e != removedSlot()) {
                delete e;
            }
        }
    }
}

RS_Entity* RS_EntityContainer::removedSlot()
{
    // A unique address that no entity can have; never dereferenced.
    static char marker;
    return reinterpret_cast<RS_Entity*>(&marker);
}

// ---------------------------------------------------------------------------------------------------------
// Storage

void RS_EntityContainer::ensureChildren() const
{
    if (childrenPending) {
        // The flag drops before the children are made. Making them may add entities through
        // addEntity(), which calls this method again and would recurse without end if the flag
        // were still set.
        childrenPending = false;
        // Only the children are made; what is read through a const container stays as it was.
        const_cast<RS_EntityContainer*>(this)->makePendingChildren();
    }
}

// Squeezes out the marker slots so that list positions equal child positions again. It is const
// because the order and set of children do not change, but iterators and positions taken earlier
// are no longer good after it has removed something.
void RS_EntityContainer::compact() const
{
    ensureChildren();
    if (removedSlots == 0) {
        return;
    }
    entities.erase(std::remove(entities.begin(), entities.end(), removedSlot()), entities.end());
    // The table stores slot numbers, and every child behind a squeezed-out slot has moved forward.
    invalidateIndex();
    removedSlots = 0;
}

// The returned reference is to the live list, not a snapshot. Adding or removing children while
// looping over it can invalidate the loop's iterators.
const RS_EntityContainer::EntityList& RS_EntityContainer::children() const
{
    compact();
    return entities;
}

void RS_EntityContainer::invalidateIndex() const { index.reset(); }

// Maps each pointer to its first slot and the number of times it occurs. For slots A, B, A the
// result is A with first 0 and two occurrences, and B with first 1 and one occurrence. Markers are
// left out, so the table can be built while removed slots are still in the list.
const RS_EntityContainer::Index& RS_EntityContainer::ensureIndex() const
{
    if (!index) {
        index = std::make_unique<Index>();
        index->reserve(entities.size());
        for (std::size_t i = 0; i < entities.size(); ++i) {
            RS_Entity* e = entities[i];
            if (e == removedSlot()) {
                continue;
            }
            auto it = index->find(e);
            if (it == index->end()) {
                index->emplace(e, IndexEntry{i, 1});
            } else {
                ++it->second.occurrences;
            }
        }
    }
    return *index;
}

// Keeps an existing table right after an append without rebuilding it. The position must be behind
// all other slots: for a pointer already present only the count grows, since its first slot is
// still the earlier one. Without a table there is nothing to do, as ensureIndex() will see the new
// entry.
void RS_EntityContainer::noteAppended(RS_Entity* e, std::size_t position) const
{
    if (!index) {
        return;
    }
    auto it = index->find(e);
    if (it == index->end()) {
        index->emplace(e, IndexEntry{position, 1});
    } else {
        ++it->second.occurrences;
    }
}

// Gives the first slot holding the pointer, or -1. The slot counts markers too, so it equals the
// child's position only after compact(). The pointer is compared, never dereferenced.
long RS_EntityContainer::locate(const RS_Entity* e) const
{
    // The marker sits in the list like any pointer, and a plain search would report a freed slot
    // as a hit.
    if (e == removedSlot()) {
        return -1;
    }
    // A short list is scanned, but a table that already exists is used at any size. With 63 slots
    // and no table std::find does the work; with 64 the table is built and then kept for later
    // calls.
    if (entities.size() < ContainerIndexThreshold && !index) {
        auto it = std::find(entities.begin(), entities.end(), e);
        return it == entities.end() ? -1 : static_cast<long>(it - entities.begin());
    }
    const Index& idx = ensureIndex();
    auto it = idx.find(e);
    return it == idx.end() ? -1 : static_cast<long>(it->second.first);
}

// Both begin() and end() compact, so either may be called first and they describe the same gapless
// list; the second call finds nothing left to do. Unlike the non-const getEntityList(), the table
// is kept, so reordering children through these iterators would leave it with stale slots.
RS_EntityContainer::EntityList::iterator RS_EntityContainer::begin()
{
    compact();
    return entities.begin();
}

RS_EntityContainer::EntityList::iterator RS_EntityContainer::end()
{
    compact();
    return entities.end();
}

RS_EntityContainer::EntityList::const_iterator RS_EntityContainer::begin() const { return children().begin(); }
RS_EntityContainer::EntityList::const_iterator RS_EntityContainer::end() const { return children().end(); }

RS_Entity* RS_EntityContainer::first() const
{
    const EntityList& list = children();
    return list.empty() ? nullptr : list.front();
}

RS_Entity* RS_EntityContainer::last() const
{
    const EntityList& list = children();
    return list.empty() ? nullptr : list.back();
}

const RS_EntityContainer::EntityList& RS_EntityContainer::getEntityList() const { return children(); }

// The table is dropped on each call, before the caller has changed anything. A caller that holds
// on to the reference and changes the list after a later lookup has rebuilt the table must call
// this again.
RS_EntityContainer::EntityList& RS_EntityContainer::getEntityList()
{
    compact();
    // A caller may rearrange the list itself.
    invalidateIndex();
    return entities;
}

// Subtracts the markers instead of compacting, so it stays cheap between removals: 10 slots with 3
// markers give 7. Null entries, which push_back() accepts, are counted.
unsigned RS_EntityContainer::count() const
{
    ensureChildren();
    return static_cast<unsigned>(entities.size() - removedSlots);
}

// Sums what the children report and adds nothing for the container itself, so an empty container
// gives 0.
unsigned RS_EntityContainer::countDeep() const
{
    unsigned n = 0;
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            n += e->countDeep();
        }
    }
    return n;
}

unsigned RS_EntityContainer::countVisible() const
{
    unsigned n = 0;
    for (RS_Entity* e : children()) {
        if (e != nullptr && e->isVisible()) {
            ++n;
        }
    }
    return n;
}

// ---------------------------------------------------------------------------------------------------------
// Copies and ownership

RS_Entity* RS_EntityContainer::clone() const
{
    // The plain container's copy keeps the id as well as the UUID (the drawing objects' own clones take a new
    // id). Nothing tells entities apart by id that could meet a plain container: the intersections skip an
    // entity met with itself by id, and a container has no outline of its own to intersect.
    return new RS_EntityContainer(*this);
}

// Makes all the clones before the first one is appended, so the list being extended is not touched
// while the sources are read. Callers have to deal with the lookup table and the borders
// themselves, as neither is updated here.
void RS_EntityContainer::appendCopiesOf(const EntityList& sources)
{
    // Temporary children are content a container regenerates (a hatch's pattern); they are not copied.
    std::vector<RS_Entity*> copies;
    copies.reserve(sources.size());
    for (const RS_Entity* e : sources) {
        if (e != nullptr && !e->getFlag(RS2::FlagTemporary)) {
            copies.push_back(e->clone());
        }
    }
    for (RS_Entity* c : copies) {
        entities.push_back(c);
        c->reparent(this);
    }
}

void RS_EntityContainer::reparent(RS_EntityContainer* p)
{
    RS_Entity::reparent(p);
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            e->reparent(p);
        }
    }
}

// Replaces the children by copies of their own, after which the container is an owner. The walk
// state is reset first because currentSubContainer may point at a child about to be deleted.
void RS_EntityContainer::detach()
{
    // A real copy of the list is needed, since entities is cleared on the next line while the old
    // pointers are still required for cloning and deleting.
    const EntityList previous = children();
    entities.clear();
    removedSlots = 0;
    invalidateIndex();
    currentSubContainer = nullptr;
    iterIndex = -1;
    // Copying comes before deleting because the clones are made from the old children. Temporary
    // children are skipped by the copy, so an owner loses them here.
    appendCopiesOf(previous);
    // The children it owned are replaced, not shared; those it only referred to stay with their owner.
    if (owner) {
        for (RS_Entity* e : previous) {
            delete e;
        }
    }
    owner = true;
}

// ---------------------------------------------------------------------------------------------------------
// Adding and removing

void RS_EntityContainer::addEntity(RS_Entity* e)
{
    if (e == nullptr) {
        return;
    }
    ensureChildren();
    entities.push_back(e);
    noteAppended(e, entities.size() - 1);
    if (autoUpdateBorders) {
        adjustBorders(e);
    }
}

void RS_EntityContainer::appendEntity(RS_Entity* e) { addEntity(e); }

// Puts the child in front, which shifts each existing child by one slot, so the table has to go.
// Many prepends cost far more than many appends for the same reason.
void RS_EntityContainer::prependEntity(RS_Entity* e)
{
    if (e == nullptr) {
        return;
    }
    compact();
    entities.insert(entities.begin(), e);
    invalidateIndex();
    if (autoUpdateBorders) {
        adjustBorders(e);
    }
}

void RS_EntityContainer::insertEntity(int position, RS_Entity* e)
{
    if (e == nullptr) {
        return;
    }
    compact();
    // Callers keep the index within the list; clamping keeps a stray one from losing the entity.
    const std::size_t at = static_cast<std::size_t>(std::clamp<long>(position, 0, static_cast<long>(entities.size())));
    // With 4 children, position 9 is clamped to 4 and appends, while -2 becomes 0 and prepends.
    entities.insert(entities.begin() + static_cast<long>(at), e);
    // Landing at the end shifts nobody, so the table can be extended. Anywhere else the slots
    // behind the new child have moved and the table is dropped.
    if (at + 1 == entities.size()) {
        noteAppended(e, at);
    } else {
        invalidateIndex();
    }
    if (autoUpdateBorders) {
        adjustBorders(e);
    }
}

// The bare append: unlike addEntity() it takes null as well and leaves the borders alone, so the
// caller has to see to them.
void RS_EntityContainer::push_back(RS_Entity* e)
{
    ensureChildren();
    entities.push_back(e);
    noteAppended(e, entities.size() - 1);
}

void RS_EntityContainer::reserve(std::size_t n)
{
    compact();
    entities.reserve(n);
}

// Drops the last child from the list without deleting it, whatever the owner flag says, and
// without touching the borders.
void RS_EntityContainer::pop_back()
{
    compact();
    if (!entities.empty()) {
        entities.pop_back();
        invalidateIndex();
    }
}

// Moves the listed children as one block, in the order of the list, to just before the child now
// at position. A position below 1 means the front and one at or past the end means the back. On
// return the list holds only the entries that were found here.
void RS_EntityContainer::moveEntity(int position, std::vector<RS_Entity*>& list)
{
    if (list.empty()) {
        return;
    }
    compact();
    const long n = static_cast<long>(entities.size());
    // The anchor is a position in the list as it stands before the move, which is why insertAt is
    // worked out separately from it.
    const long anchor = position < 1 ? 0 : (position >= n ? n : position);

    // Marks slots rather than pointers, so a pointer that occurs twice in both lists claims two
    // different slots instead of the same one twice.
    std::vector<bool> taken(entities.size(), false);
    std::vector<RS_Entity*> moving;
    for (RS_Entity* e : list) {
        for (std::size_t i = 0; i < entities.size(); ++i) {
            if (!taken[i] && entities[i] == e) {
                taken[i] = true;
                moving.push_back(e);
                break;
            }
        }
    }
    list = moving;

    // The block goes where the anchor child stood: after every remaining child that came before it.
    EntityList rest;
    rest.reserve(entities.size());
    std::size_t insertAt = 0;
    for (std::size_t i = 0; i < entities.size(); ++i) {
        if (taken[i]) {
            continue;
        }
        // Children that stay and stood before the anchor decide the insertion point. Moving B in
        // A, B, C, D with position 3 leaves A, C, D; A and C came before slot 3, so insertAt is 2
        // and the result is A, C, B, D.
        if (static_cast<long>(i) < anchor) {
            ++insertAt;
        }
        rest.push_back(entities[i]);
    }
    rest.insert(rest.begin() + static_cast<long>(insertAt), moving.begin(), moving.end());
    entities.swap(rest);
    invalidateIndex();
}

// Replaces the child's slot by the marker instead of erasing it, so no other slot shifts and the
// table stays usable. An owner also deletes the child, so the pointer must not be used afterwards.
// Returns whether the child was in the list.
bool RS_EntityContainer::removeEntity(RS_Entity* e)
{
    const long slot = locate(e);
    const bool found = slot >= 0;
    if (found) {
        // The table is corrected in place. If the pointer occurs again further on, its entry moves
        // to that next slot; otherwise the entry goes. The search starts behind the slot being
        // freed, which still holds the pointer at this moment.
        if (index) {
            auto it = index->find(e);
            if (it->second.occurrences > 1) {
                --it->second.occurrences;
                auto next = std::find(entities.begin() + slot + 1, entities.end(), e);
                it->second.first = static_cast<std::size_t>(next - entities.begin());
            } else {
                index->erase(it);
            }
        }
        entities[static_cast<std::size_t>(slot)] = removedSlot();
        ++removedSlots;
        // Compacting once half of the slots are free keeps one-by-one removal linear overall.
        if (removedSlots * 2 > entities.size()) {
            compact();
        }
        // A running walk must not step into a container that is about to be deleted.
        if (currentSubContainer == e) {
            currentSubContainer = nullptr;
        }
        if (owner) {
            delete e;
        }
    }
    if (autoUpdateBorders) {
        // The borders are recalculated when next read, so removing many children is not quadratic.
        markBordersPending();
    }
    return found;
}

// Overwrites one slot and leaves the borders alone. With a position outside the list nothing
// happens, and the entity then stays with the caller.
void RS_EntityContainer::setEntityAt(int position, RS_Entity* e)
{
    compact();
    if (position < 0 || position >= static_cast<int>(entities.size())) {
        return;
    }
    RS_Entity*& slot = entities[static_cast<std::size_t>(position)];
    // The check against e matters when the same entity is set again: without it the owner would
    // delete the entity it is about to store.
    if (owner && slot != nullptr && slot != e) {
        if (currentSubContainer == slot) {
            currentSubContainer = nullptr;
        }
        delete slot;
    }
    slot = e;
    invalidateIndex();
}

RS_Entity* RS_EntityContainer::entityAt(int position)
{
    const EntityList& list = children();
    if (position < 0 || position >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<std::size_t>(position)];
}

// Also moves the walk: after a hit, nextEntity() at ResolveNone carries on with the child behind
// the one found. After a miss iterIndex is -1, so that call would start at the first child.
// Compacting first makes the slot from locate() a real child position.
int RS_EntityContainer::findEntity(const RS_Entity* e)
{
    compact();
    iterIndex = static_cast<int>(locate(e));
    return iterIndex;
}

// Empties the container, deleting the children only if it owns them. Pending children are dropped
// unmade, which is why the raw list is read and the flag is cleared. The owner flag itself stays
// as it was.
void RS_EntityContainer::clear()
{
    if (owner) {
        for (RS_Entity* e : entities) {
            if (e != nullptr && e != removedSlot()) {
                delete e;
            }
        }
    }
    entities.clear();
    childrenPending = false;
    removedSlots = 0;
    invalidateIndex();
    currentSubContainer = nullptr;
    iterIndex = -1;
    resetBorders();
    clearBordersPending();
}

// Sorts by ascending order number, with null entries treated as order 0. std::sort is not stable,
// so children with equal numbers may change places.
void RS_EntityContainer::rearrangeEntities()
{
    compact();
    std::sort(entities.begin(), entities.end(), [](const RS_Entity* a, const RS_Entity* b) {
        const unsigned oa = a != nullptr ? a->getOrder() : 0u;
        const unsigned ob = b != nullptr ? b->getOrder() : 0u;
        return oa < ob;
    });
    invalidateIndex();
}

// Sorts by left edge or by lower edge, according to the type; other types leave the order alone.
// The comparisons read the borders of the children directly, so the list must hold no null entries
// and the borders must be up to date.
void RS_EntityContainer::sortBySpace(RS2::SpaceType type)
{
    compact();
    if (entities.size() < 2) {
        return;
    }
    if (type == RS2::SpaceHorizontal) {
        std::sort(entities.begin(), entities.end(), compareByMinX);
    } else if (type == RS2::SpaceVertical) {
        std::sort(entities.begin(), entities.end(), compareByMinY);
    } else {
        return;
    }
    invalidateIndex();
}

bool RS_EntityContainer::compareByMinX(const RS_Entity* a, const RS_Entity* b) { return a->getMin().x < b->getMin().x; }

bool RS_EntityContainer::compareByMinY(const RS_Entity* a, const RS_Entity* b) { return a->getMin().y < b->getMin().y; }

// ---------------------------------------------------------------------------------------------------------
// Iteration by resolve level

bool RS_EntityContainer::isIterationLevel(RS2::ResolveLevel level)
{
    return level >= RS2::ResolveNone && level <= RS2::ResolveAll;
}

// Decides whether a walk goes into a child or hands it out as a whole. A true result also
// guarantees that the child is a container, which the casts in firstEntity(), lastEntity() and
// stepEntity() depend on. ResolveNone enters nothing.
bool RS_EntityContainer::isEnterable(const RS_Entity* e, RS2::ResolveLevel level)
{
    if (e == nullptr || !e->isContainer()) {
        return false;
    }
    const RS2::EntityType t = e->rtti();
    switch (level) {
    case RS2::ResolveAllButInserts:
        return t != RS2::EntityInsert;
    case RS2::ResolveAllButTexts:
    case RS2::ResolveAllButTextImage:
        return t != RS2::EntityText && t != RS2::EntityMText;
    case RS2::ResolveAll:
        return true;
    default:
        return false;
    }
}

// Starts a forward walk and sets the state nextEntity() continues from. At a level that enters
// containers the result is the first leaf, found by starting a walk in the first child in turn, so
// the walk state of nested containers is overwritten as well.
RS_Entity* RS_EntityContainer::firstEntity(RS2::ResolveLevel level)
{
    if (!isIterationLevel(level)) {
        return nullptr;
    }
    compact();
    iterIndex = -1;
    // A plain walk at ResolveNone does not use the sub-container, so its value is left standing.
    if (level != RS2::ResolveNone) {
        currentSubContainer = nullptr;
    }
    if (entities.empty()) {
        return nullptr;
    }
    iterIndex = 0;
    RS_Entity* e = entities.front();
    if (level == RS2::ResolveNone || !isEnterable(e, level)) {
        return e;
    }
    currentSubContainer = static_cast<RS_EntityContainer*>(e);
    RS_Entity* inner = currentSubContainer->firstEntity(level);
    if (inner != nullptr) {
        return inner;
    }
    // The first child is a container with nothing to hand out. Forgetting it lets nextEntity() go
    // on with the child at position 1.
    currentSubContainer = nullptr;
    return nextEntity(level);
}

RS_Entity* RS_EntityContainer::nextEntity(RS2::ResolveLevel level) { return stepEntity(level, true); }

// Starts a backward walk at the last child, or at the last leaf inside it when the level enters
// it, and leaves the state for prevEntity().
RS_Entity* RS_EntityContainer::lastEntity(RS2::ResolveLevel level)
{
    if (!isIterationLevel(level)) {
        return nullptr;
    }
    compact();
    if (entities.empty()) {
        return nullptr;
    }
    iterIndex = static_cast<int>(entities.size()) - 1;
    RS_Entity* e = entities.back();
    if (level == RS2::ResolveNone) {
        return e;
    }
    currentSubContainer = nullptr;
    if (!isEnterable(e, level)) {
        return e;
    }
    currentSubContainer = static_cast<RS_EntityContainer*>(e);
    return currentSubContainer->lastEntity(level);
}

RS_Entity* RS_EntityContainer::prevEntity(RS2::ResolveLevel level) { return stepEntity(level, false); }

// Shared step of nextEntity() and prevEntity(). With children A, G holding g1 and g2, and B at
// ResolveAll, a forward walk gives A, g1, g2, B and then null: iterIndex stays at G until G has
// nothing more to give.
RS_Entity* RS_EntityContainer::stepEntity(RS2::ResolveLevel level, bool forward)
{
    if (!isIterationLevel(level)) {
        return nullptr;
    }
    compact();
    const int step = forward ? 1 : -1;
    // A loop rather than recursion: a long run of empty child containers must not deepen the stack.
    for (;;) {
        // The index moves ahead before it is known whether the current sub-container is finished;
        // the branch below takes the step back if it is not.
        iterIndex += step;
        if (level == RS2::ResolveNone) {
            if (iterIndex < 0 || iterIndex >= static_cast<int>(entities.size())) {
                return nullptr;
            }
            return entities[static_cast<std::size_t>(iterIndex)];
        }
        if (currentSubContainer != nullptr) {
            RS_Entity* inner =
                forward ? currentSubContainer->nextEntity(level) : currentSubContainer->prevEntity(level);
            if (inner != nullptr) {
                // Still inside the same child container, so the outer position must stay on it for
                // the next call.
                iterIndex -= step;
                return inner;
            }
        }
        if (iterIndex < 0 || iterIndex >= static_cast<int>(entities.size())) {
            return nullptr;
        }
        RS_Entity* e = entities[static_cast<std::size_t>(iterIndex)];
        if (!isEnterable(e, level)) {
            return e;
        }
        currentSubContainer = static_cast<RS_EntityContainer*>(e);
        RS_Entity* inner = forward ? currentSubContainer->firstEntity(level) : currentSubContainer->lastEntity(level);
        if (inner != nullptr) {
            return inner;
        }
        // Nothing came out of this container, so the loop moves on to the next child without
        // asking it again.
        currentSubContainer = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------
// State passed to the children

bool RS_EntityContainer::setSelected(bool select)
{
    RS_Entity::setSelected(select);
    for (RS_Entity* e : children()) {
        if (e != nullptr && e->isVisible()) {
            e->setSelected(select);
        }
    }
    return true;
}

// Children are set to the container's new state, not flipped one by one, so a mixed selection
// below becomes uniform among the visible children.
bool RS_EntityContainer::toggleSelected() { return setSelected(!isSelected()); }

void RS_EntityContainer::setEditable(bool on)
{
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            e->setEditable(on);
        }
    }
    RS_Entity::setEditable(on);
}

bool RS_EntityContainer::hasEndpointsWithinWindow(const RS_Vector& c1, const RS_Vector& c2)
{
    for (RS_Entity* e : children()) {
        if (e != nullptr && e->hasEndpointsWithinWindow(c1, c2)) {
            return true;
        }
    }
    return false;
}

void RS_EntityContainer::setVisible(bool on)
{
    RS_Entity::setVisible(on);
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            e->setVisible(on);
        }
    }
}

void RS_EntityContainer::setHighlighted(bool on)
{
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            e->setHighlighted(on);
        }
    }
    RS_Entity::setHighlighted(on);
}

void RS_EntityContainer::setLayer(RS_Layer* l)
{
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            e->setLayer(l);
        }
    }
    RS_Entity::setLayer(l);
}

void RS_EntityContainer::setEngraveConfig(RS_EngraveConfig* c)
{
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            e->setEngraveConfig(c);
        }
    }
    RS_Entity::setEngraveConfig(c);
}

// The base call runs first because it sets the layer that is then handed down. With recurse the
// children receive this container's own layer and engrave configuration rather than looking up the
// active ones themselves.
void RS_EntityContainer::setLayerToActive(bool recurse)
{
    RS_Entity::setLayerToActive(recurse);
    if (recurse) {
        setEngraveConfig(engraveConfig);
        for (RS_Entity* e : children()) {
            if (e != nullptr) {
                e->setLayer(layer);
            }
        }
    }
}

void RS_EntityContainer::setPenToActive(bool recurse)
{
    RS_Entity::setPenToActive(recurse);
    if (recurse) {
        for (RS_Entity* e : children()) {
            if (e != nullptr) {
                e->setPenToActive(true);
            }
        }
    }
}

void RS_EntityContainer::update()
{
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            e->update();
        }
    }
}

RS_Vector RS_EntityContainer::getStartpoint() const
{
    const RS_Entity* e = first();
    return e != nullptr ? e->getStartpoint() : RS_Vector(false);
}

void RS_EntityContainer::setAutoUpdateBorders(bool enable) { autoUpdateBorders = enable; }
bool RS_EntityContainer::isAutoUpdateBorders() { return autoUpdateBorders; }

// Expects a non-null entity. The container test has to come first, since the cast in the last
// condition is only valid for containers.
bool RS_EntityContainer::holdsPlacedEntities(const RS_Entity* e)
{
    // A hatch's children are its pattern, and pending children are pieces a container makes from its own data
    // (lines and arcs): neither holds inserts or splines, and asking would make the pending ones.
    return e->isContainer() && e->rtti() != RS2::EntityHatch
        && !static_cast<const RS_EntityContainer*>(e)->hasPendingChildren();
}

// An insert is updated as a whole and not searched further; other containers that can hold inserts
// are searched recursively. updateSplines() works the same way for splines.
void RS_EntityContainer::updateInserts()
{
    for (RS_Entity* e : children()) {
        if (e == nullptr) {
            continue;
        }
        if (e->rtti() == RS2::EntityInsert) {
            e->update();
        } else if (holdsPlacedEntities(e)) {
            static_cast<RS_EntityContainer*>(e)->updateInserts();
        }
    }
}

void RS_EntityContainer::updateSplines()
{
    for (RS_Entity* e : children()) {
        if (e == nullptr) {
            continue;
        }
        if (e->rtti() == RS2::EntitySpline) {
            e->update();
        } else if (holdsPlacedEntities(e)) {
            static_cast<RS_EntityContainer*>(e)->updateSplines();
        }
    }
}

// Only passes the names on to child containers; at this level nothing is renamed.
void RS_EntityContainer::renameInserts(const std::string& oldName, const std::string& newName)
{
    for (RS_Entity* e : children()) {
        if (e != nullptr && e->isContainer()) {
            static_cast<RS_EntityContainer*>(e)->renameInserts(oldName, newName);
        }
    }
}

// A selected container counts as one and its selected children count in addition. The type list
// filters direct children only, and an empty list accepts all types: one selected group with two
// selected lines gives 3 with an empty list.
unsigned RS_EntityContainer::countSelected(bool deep, const std::initializer_list<RS2::EntityType>& types)
{
    unsigned n = 0;
    for (RS_Entity* e : children()) {
        if (e == nullptr) {
            continue;
        }
        if (e->isSelected() && (types.size() == 0 || std::find(types.begin(), types.end(), e->rtti()) != types.end())) {
            ++n;
        }
        if (e->isContainer()) {
            // Nested children count whatever their type.
            n += static_cast<RS_EntityContainer*>(e)->countSelected(deep, {});
        }
    }
    return n;
}

// ---------------------------------------------------------------------------------------------------------
// Borders

void RS_EntityContainer::adjustBorders(RS_Entity* e)
{
    if (isBordersPending()) {
        refreshBorders();
    }
    widenBorders(e);
}

// Grows the box to take in one entity and never shrinks it. An empty container is skipped because
// checkBorders() sets the borders of an empty one to 0, which would pull the origin into the box.
void RS_EntityContainer::widenBorders(const RS_Entity* e)
{
    if (e == nullptr || (e->isContainer() && e->count() == 0)) {
        return;
    }
    borderMin = RS_Vector::minimum(e->getMin(), borderMin);
    borderMax = RS_Vector::maximum(e->getMax(), borderMax);
}

// Sets an axis to zero when its range is reversed, too large or not a number. Each axis is judged
// alone: with x running from 5 to 3 and y from 1 to 2, x becomes 0 to 0 and y is kept.
void RS_EntityContainer::checkBorders()
{
    if (borderMin.x > borderMax.x || !containerBorderInRange(borderMin.x) || !containerBorderInRange(borderMax.x)) {
        borderMin.x = 0.0;
        borderMax.x = 0.0;
    }
    if (borderMin.y > borderMax.y || !containerBorderInRange(borderMin.y) || !containerBorderInRange(borderMax.y)) {
        borderMin.y = 0.0;
        borderMax.y = 0.0;
    }
}

// Rebuilds the box from the visible children, each of which recalculates its own borders first.
// The pending mark is cleared last, when the values are complete.
void RS_EntityContainer::calculateBorders()
{
    resetBorders();
    for (RS_Entity* e : children()) {
        if (e != nullptr && e->isVisible()) {
            e->calculateBorders();
            widenBorders(e);
        }
    }
    checkBorders();
    clearBordersPending();
}

// Differs from calculateBorders() in that hidden children count too, and nested containers are
// recalculated by the same rule all the way down.
void RS_EntityContainer::forcedCalculateBorders()
{
    resetBorders();
    for (RS_Entity* e : children()) {
        if (e == nullptr) {
            continue;
        }
        if (e->isContainer()) {
            static_cast<RS_EntityContainer*>(e)->forcedCalculateBorders();
        } else {
            e->calculateBorders();
        }
        widenBorders(e);
    }
    checkBorders();
    clearBordersPending();
}

// ---------------------------------------------------------------------------------------------------------
// Queries

bool RS_EntityContainer::ignoredOnModification() const
{
    const RS2::EntityType t = rtti();
    return (t >= RS2::EntityMText && t <= RS2::EntityHatch) || t == RS2::EntitySpline;
}

// Adds one case to ignoredOnModification(): a container that sits directly in a hatch.
bool RS_EntityContainer::ignoredSnap() const
{
    if (parent != nullptr && parent->rtti() == RS2::EntityHatch) {
        return true;
    }
    return ignoredOnModification();
}

namespace {
// Asks the entity's parent, not the entity, so the answer is about being part of such a container.
// An entity without a parent is never ignored here.
bool containerParentIgnoresModification(const RS_Entity* e)
{
    return e->getParent() != nullptr && e->getParent()->ignoredOnModification();
}

bool containerParentIgnoresSnap(const RS_Entity* e)
{
    return e->getParent() != nullptr && e->getParent()->ignoredSnap();
}

// The valid point nearest to coord that probe(child, &d) gives among the children that pass, or an invalid
// point; minDist becomes its distance (NoDistance when none), *nearest the child it came from (null when none).
template <typename Pass, typename Probe>
RS_Vector containerNearestPoint(const RS_EntityContainer::EntityList& list, Pass pass, Probe probe, double& minDist,
                                RS_Entity** nearest = nullptr)
{
    // The comparison below is strict, so of two children equally near the earlier one wins, and a
    // point at NoDistance or beyond is not taken.
    minDist = RS_Entity::NoDistance;
    RS_Vector closest(false);
    if (nearest != nullptr) {
        *nearest = nullptr;
    }
    for (RS_Entity* e : list) {
        if (e == nullptr || !pass(e)) {
            continue;
        }
        double d = RS_Entity::NoDistance;
        const RS_Vector p = probe(e, &d);
        if (p.valid && d < minDist) {
            closest = p;
            minDist = d;
            if (nearest != nullptr) {
                *nearest = e;
            }
        }
    }
    return closest;
}

// The filter for centre, middle and quadrant points: the child has to be visible and its parent
// must not shut out snapping.
bool containerSnapsTo(const RS_Entity* e) { return e->isVisible() && !containerParentIgnoresSnap(e); }
} // namespace

// Queries that report a distance only when they found a point leave *dist alone otherwise.

RS_Vector RS_EntityContainer::getNearestEndpoint(const RS_Vector& coord, double* dist) const
{
    double minDist = NoDistance;
    const RS_Vector closest = containerNearestPoint(
        children(), [](const RS_Entity* e) { return e->isVisible() && !containerParentIgnoresModification(e); },
        [&coord](const RS_Entity* e, double* d) { return e->getNearestEndpoint(coord, d); }, minDist);
    if (dist != nullptr && closest.valid) {
        *dist = minDist;
    }
    return closest;
}

RS_Vector RS_EntityContainer::getNearestEndpoint(const RS_Vector& coord, double* dist, RS_Entity** entity) const
{
    double minDist = NoDistance;
    const RS_Vector closest = containerNearestPoint(
        children(), [](const RS_Entity* e) { return !containerParentIgnoresModification(e); },
        [&coord](const RS_Entity* e, double* d) { return e->getNearestEndpoint(coord, d); }, minDist, entity);
    if (dist != nullptr && closest.valid) {
        *dist = minDist;
    }
    return closest;
}

// Unlike the endpoint and reference queries, this one, getNearestMiddle() and
// getNearestQuadrantpoint() write *dist even without a result, and it then holds NoDistance.
RS_Vector RS_EntityContainer::getNearestCenter(const RS_Vector& coord, double* dist) const
{
    double minDist = NoDistance;
    const RS_Vector closest = containerNearestPoint(
        children(), containerSnapsTo, [&coord](const RS_Entity* e, double* d) { return e->getNearestCenter(coord, d); },
        minDist);
    if (dist != nullptr) {
        *dist = minDist;
    }
    return closest;
}

RS_Vector RS_EntityContainer::getNearestMiddle(const RS_Vector& coord, double* dist, int middlePoints) const
{
    double minDist = NoDistance;
    const RS_Vector closest = containerNearestPoint(
        children(), containerSnapsTo,
        [&](const RS_Entity* e, double* d) { return e->getNearestMiddle(coord, d, middlePoints); }, minDist);
    if (dist != nullptr) {
        *dist = minDist;
    }
    return closest;
}

RS_Vector RS_EntityContainer::getNearestQuadrantpoint(const RS_Vector& coord, double* dist) const
{
    double minDist = NoDistance;
    const RS_Vector closest = containerNearestPoint(
        children(), containerSnapsTo,
        [&coord](const RS_Entity* e, double* d) { return e->getNearestQuadrantpoint(coord, d); }, minDist);
    if (dist != nullptr) {
        *dist = minDist;
    }
    return closest;
}

RS_Vector RS_EntityContainer::getNearestRef(const RS_Vector& coord, double* dist) const
{
    double minDist = NoDistance;
    const RS_Vector closest = containerNearestPoint(
        children(), [](const RS_Entity* e) { return e->isVisible(); },
        [&coord](const RS_Entity* e, double* d) { return e->getNearestRef(coord, d); }, minDist);
    if (dist != nullptr && closest.valid) {
        *dist = minDist;
    }
    return closest;
}

// Children whose parent is selected are left out, so only those selected in their own right offer
// reference points.
RS_Vector RS_EntityContainer::getNearestSelectedRef(const RS_Vector& coord, double* dist) const
{
    double minDist = NoDistance;
    const RS_Vector closest = containerNearestPoint(
        children(), [](const RS_Entity* e) { return e->isVisible() && e->isSelected() && !e->isParentSelected(); },
        [&coord](const RS_Entity* e, double* d) { return e->getNearestRef(coord, d); }, minDist);
    if (dist != nullptr && closest.valid) {
        *dist = minDist;
    }
    return closest;
}

// Gives the smallest distance among the visible children and names the entity it belongs to. An
// empty container gives NoDistance and a null entity.
double RS_EntityContainer::getDistanceToPoint(const RS_Vector& coord, RS_Entity** entity, RS2::ResolveLevel level,
                                              double solidDist) const
{
    double minDist = NoDistance;
    RS_Entity* closest = nullptr;
    for (RS_Entity* e : children()) {
        if (e == nullptr || !e->isVisible()) {
            continue;
        }
        if (level == RS2::ResolveAllButTextImage && e->rtti() == RS2::EntityImage) {
            continue;
        }
        RS_Entity* sub = nullptr;
        const double d = e->getDistanceToPoint(coord, &sub, level, solidDist);
        // The later child wins a tie.
        if (d <= minDist) {
            minDist = d;
            // At these two levels the entity reported by the child itself is passed up, so a
            // nested container yields the part that was hit. At the other levels the direct child
            // is named.
            closest = (level == RS2::ResolveAllButTextImage || level == RS2::ResolveAll) ? sub : e;
        }
    }
    if (entity != nullptr) {
        *entity = closest;
    }
    return minDist;
}

// The value in *dist is read before it is written: on entry it is the solid distance passed to the
// children, on return the distance found. It must therefore be initialised by the caller; a null
// pointer stands for NoDistance.
RS_Entity* RS_EntityContainer::getNearestEntity(const RS_Vector& coord, double* dist, RS2::ResolveLevel level) const
{
    RS_Entity* e = nullptr;
    const double solid = dist != nullptr ? *dist : NoDistance;
    const double d = getDistanceToPoint(coord, &e, level, solid);
    if (e != nullptr && !e->isVisible()) {
        e = nullptr;
    }
    if (dist != nullptr) {
        *dist = d;
    }
    return e;
}

// Only the single nearest child is asked. If that one may not be snapped to, the result is invalid
// even when another child would do, and *dist and *entity stay as they were.
RS_Vector RS_EntityContainer::getNearestPointOnEntity(const RS_Vector& coord, bool onEntity, double* dist,
                                                      RS_Entity** entity) const
{
    RS_Entity* e = getNearestEntity(coord, nullptr, RS2::ResolveNone);
    if (e != nullptr && e->isVisible() && !containerParentIgnoresSnap(e)) {
        return e->getNearestPointOnEntity(coord, onEntity, dist, entity);
    }
    return RS_Vector(false);
}

RS_Vector RS_EntityContainer::getNearestDist(double distance, const RS_Vector& coord, double* dist) const
{
    RS_Entity* e = getNearestEntity(coord, nullptr, RS2::ResolveNone);
    if (e != nullptr && e->isVisible()) {
        return e->getNearestDist(distance, coord, dist);
    }
    return RS_Vector(false);
}

// Finds the leaf nearest to the point and intersects only that one with the other leaves, so
// crossings between two more distant entities are not considered. It walks with firstEntity() and
// nextEntity(), which makes it non-const and ends a walk the caller may have under way on this
// container.
RS_Vector RS_EntityContainer::getNearestIntersection(const RS_Vector& coord, double* dist)
{
    RS_Entity* nearest = getNearestEntity(coord, nullptr, RS2::ResolveAllButTextImage);
    if (nearest == nullptr || !nearest->isVisible()) {
        return RS_Vector(false);
    }
    double minDist = NoDistance;
    RS_Vector closest(false);
    for (RS_Entity* e = firstEntity(RS2::ResolveAllButTextImage); e != nullptr;
         e = nextEntity(RS2::ResolveAllButTextImage)) {
        if (!e->isVisible() || containerParentIgnoresSnap(e)) {
            continue;
        }
        const RS_VectorSolutions sol = RS_EntityServices::getIntersection(nearest, e, true);
        double d = NoDistance;
        const RS_Vector p = sol.getClosest(coord, &d);
        if (p.valid && d < minDist) {
            closest = p;
            minDist = d;
        }
    }
    if (dist != nullptr && closest.valid) {
        *dist = minDist;
    }
    return closest;
}

// Lays a construction line through the point in the given direction and returns its closest
// crossing with the nearest entity. Without a crossing the point itself comes back and *dist is
// not written; with no visible entity near it the result is invalid.
RS_Vector RS_EntityContainer::getNearestVirtualIntersection(const RS_Vector& coord, const double& angle, double* dist)
{
    RS_Entity* nearest = getNearestEntity(coord, nullptr, RS2::ResolveAllButTextImage);
    if (nearest == nullptr || !nearest->isVisible()) {
        return RS_Vector(false);
    }
    std::unique_ptr<RS_Entity> ray = RS_EntityServices::createConstructionLine(coord, coord + RS_Vector(angle));
    if (!ray) {
        return coord;
    }
    const RS_VectorSolutions sol = RS_EntityServices::getIntersection(ray.get(), nearest, true);
    if (sol.size() > 0) {
        return sol.getClosest(coord, dist);
    }
    return coord;
}

// ---------------------------------------------------------------------------------------------------------
// Window selection

void RS_EntityContainer::selectWindow(RS_Vector c1, RS_Vector c2, bool select, bool cross, bool toggle)
{
    // The four sides in the order the rectangle builder adds them.
    std::vector<std::unique_ptr<RS_Entity>> sides;
    bool sidesBuilt = false;
    auto touches = [&](const RS_Entity* e) {
        if (e->rtti() == RS2::EntitySolid) {
            return false; // a solid never counts as crossed by the window
        }
        // The sides are built at the first child that needs them and reused for the rest. For
        // corners (0,0) and (10,5) they run through (10,0), (10,5) and (0,5) back to (0,0). Having
        // them built once does not mean four exist, as a side that cannot be created is left out.
        if (!sidesBuilt) {
            sidesBuilt = true;
            const RS_Vector p2(c2.x, c1.y);
            const RS_Vector p4(c1.x, c2.y);
            const RS_Vector corners[5] = {c1, p2, c2, p4, c1};
            for (int i = 0; i < 4; ++i) {
                if (auto side = RS_EntityServices::createLine(corners[i], corners[i + 1])) {
                    sides.push_back(std::move(side));
                }
            }
        }
        for (const auto& side : sides) {
            if (RS_EntityServices::getIntersection(e, side.get(), true).hasValid()) {
                return true;
            }
        }
        return false;
    };

    for (RS_Entity* e : children()) {
        if (e == nullptr || !e->isVisible()) {
            continue;
        }
        bool included = e->isInWindow(c1, c2);
        if (!included && cross) {
            if (e->isContainer()) {
                auto* ec = static_cast<RS_EntityContainer*>(e);
                // Leaves are tested one by one and the walk stops at the first hit. It uses the
                // walk state of the child container, not that of this one.
                for (RS_Entity* leaf = ec->firstEntity(RS2::ResolveAll); leaf != nullptr && !included;
                     leaf = ec->nextEntity(RS2::ResolveAll)) {
                    included = touches(leaf);
                }
            } else {
                included = touches(e);
            }
        }
        if (included) {
            if (toggle) {
                e->toggleSelected();
            } else {
                e->setSelected(select);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Transformations

void RS_EntityContainer::revertDirection()
{
    compact();
    std::reverse(entities.begin(), entities.end());
    invalidateIndex();
    for (RS_Entity* e : entities) {
        if (e != nullptr) {
            e->revertDirection();
        }
    }
}

// A shift moves the box by the same offset, so the borders follow without being recalculated from
// the children.
void RS_EntityContainer::move(const RS_Vector& offset)
{
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            e->move(offset);
        }
    }
    if (autoUpdateBorders) {
        moveBorders(offset);
    }
}

// Used for changes that can alter the shape of the box, where shifting it is not enough. The
// borders are computed once after all children have changed, not after each one.
template <typename Fn> void RS_EntityContainer::eachChildThenBorders(Fn fn)
{
    for (RS_Entity* e : children()) {
        if (e != nullptr) {
            fn(e);
        }
    }
    if (autoUpdateBorders) {
        calculateBorders();
    }
}

void RS_EntityContainer::rotate(const RS_Vector& center, const double& angle)
{
    // The angle is turned into a vector once, so the children share it. The qualified call stays
    // in this class and does not go to an override in a derived one.
    RS_EntityContainer::rotate(center, RS_Vector(angle));
}

void RS_EntityContainer::rotate(const RS_Vector& center, const RS_Vector& angleVector)
{
    eachChildThenBorders([&](RS_Entity* e) { e->rotate(center, angleVector); });
}

void RS_EntityContainer::scale(const RS_Vector& center, const RS_Vector& factor)
{
    // A factor near zero on either axis would flatten the children beyond recovery, so they are
    // left unchanged; negative factors pass because the magnitude is tested.
    if (std::fabs(factor.x) > RS_Const::Tolerance && std::fabs(factor.y) > RS_Const::Tolerance) {
        for (RS_Entity* e : children()) {
            if (e != nullptr) {
                e->scale(center, factor);
            }
        }
    }
    if (autoUpdateBorders) {
        calculateBorders();
    }
}

void RS_EntityContainer::mirror(const RS_Vector& axisPoint1, const RS_Vector& axisPoint2)
{
    // Two points that nearly coincide define no axis, so nothing is mirrored.
    if (axisPoint1.distanceTo(axisPoint2) > RS_Const::Tolerance) {
        for (RS_Entity* e : children()) {
            if (e != nullptr) {
                e->mirror(axisPoint1, axisPoint2);
            }
        }
    }
}

void RS_EntityContainer::stretch(const RS_Vector& firstCorner, const RS_Vector& secondCorner, const RS_Vector& offset)
{
    // When the whole box lies in the window, moving everything gives the stretched result
    // directly. Otherwise each child decides for itself which of its parts lie inside.
    if (getMin().isInWindow(firstCorner, secondCorner) && getMax().isInWindow(firstCorner, secondCorner)) {
        move(offset);
    } else {
        for (RS_Entity* e : children()) {
            if (e != nullptr) {
                e->stretch(firstCorner, secondCorner, offset);
            }
        }
    }
    update();
}

void RS_EntityContainer::transform(const RS_Matrix& m)
{
    eachChildThenBorders([&m](RS_Entity* e) { e->transform(m); });
}

void RS_EntityContainer::moveRef(const RS_Vector& ref, const RS_Vector& offset, const double& tolerance)
{
    eachChildThenBorders([&](RS_Entity* e) { e->moveRef(ref, offset, tolerance); });
}

void RS_EntityContainer::moveSelectedRef(const RS_Vector& ref, const RS_Vector& offset)
{
    eachChildThenBorders([&](RS_Entity* e) { e->moveSelectedRef(ref, offset); });
}

// ---------------------------------------------------------------------------------------------------------
// Painting

void RS_EntityContainer::draw(RS_Painter* painter, RS_GraphicView* view, double& /*patternOffset*/)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    for (RS_Entity* e : children()) {
        view->drawEntity(painter, e);
    }
}

// The pattern offset is passed by reference from child to child, so a child can carry it on to the
// next one; the order of the children therefore matters.
void RS_EntityContainer::createDrawPath(QPainterPath& path, RS_GraphicView* view, double& patternOffset)
{
    for (RS_Entity* e : children()) {
        // Children hidden by their flag take part (a hatch keeps its loops so); those on a hidden layer do not.
        if (e != nullptr && !e->isOnHiddenLayer()) {
            e->createDrawPath(path, view, patternOffset);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Contours

bool RS_EntityContainer::optimizeContours()
{
    // Only this pass must not widen borders; the previous setting comes back however it ends.
    struct RestoreAutoUpdate {
        bool previous;
        ~RestoreAutoUpdate() { autoUpdateBorders = previous; }
    } restore{std::exchange(autoUpdateBorders, false)};
    bool closed = true;

    // An owning scratch container: its destructor deletes the intermediate clones on each way out,
    // which is why the children added back at the end have to be clones again.
    RS_EntityContainer result(nullptr, true);

    // Whole circles and ellipses are contours of their own; non-edges cannot be part of one.
    std::vector<RS_Entity*> toRemove;
    for (RS_Entity* e : children()) {
        if (e == nullptr) {
            continue;
        }
        if (!e->isEdge() || e->isContainer()) {
            toRemove.push_back(e);
            continue;
        }
        const bool wholeCircle = e->rtti() == RS2::EntityCircle;
        // Only an elliptic arc has ends; a whole ellipse answers an invalid start point.
        const bool wholeEllipse = e->rtti() == RS2::EntityEllipse && !e->getStartpoint().valid;
        if (wholeCircle || wholeEllipse) {
            result.addEntity(e->clone());
            toRemove.push_back(e);
        }
    }
    // Removal waits until the scan is over, because removeEntity() may compact the list the loop
    // is running through.
    for (RS_Entity* e : toRemove) {
        removeEntity(e);
    }

    if (count() == 0) {
        if (result.count() == 0) {
            return false;
        }
    } else {
        RS_Entity* firstChild = first();
        // The clone comes before the removal, since an owner deletes the original in
        // removeEntity(). The same order holds for each edge taken below.
        RS_Entity* c = firstChild->clone();
        result.addEntity(c);
        RS_Vector start = c->getStartpoint();
        RS_Vector end = c->getEndpoint();
        removeEntity(firstChild);

        while (count() > 0) {
            double d = 0.0;
            RS_Entity* found = nullptr;
            // Looks for the remaining child with an end nearest to the free end of the chain. If
            // no child offers an endpoint, d keeps its 0 and found is null, which the check
            // further down catches.
            getNearestEndpoint(end, &d, &found);
            if (d > 1e-8) {
                // No edge continues here, so the chain is done if its free end is back at its
                // start. The value compared is a squared distance: 1e-8 corresponds to a gap of
                // 1e-4.
                if (end.squaredTo(start) < 1e-8) {
                    // The contour closed: the next one starts with the first remaining child.
                    RS_Entity* next = first();
                    RS_Entity* nc = next->clone();
                    result.addEntity(nc);
                    start = nc->getStartpoint();
                    end = nc->getEndpoint();
                    removeEntity(next);
                    continue;
                }
                closed = false;
                break;
            }
            if (found == nullptr) {
                break;
            }
            found->setProcessed(true);
            RS_Entity* nc = found->clone();
            // The edge may have been found by its far end. With the chain ending at (5,0) and an
            // edge from (9,0) to (5,0), the squared distances are 16 and 0, so the clone is turned
            // round and the chain goes on to (9,0).
            if (end.squaredTo(nc->getStartpoint()) > end.squaredTo(nc->getEndpoint())) {
                nc->revertDirection();
            }
            end = nc->getEndpoint();
            result.addEntity(nc);
            removeEntity(found);
        }
    }

    // Clones made from originals flagged as processed may carry the flag, so it is cleared before
    // they are copied back. If the loop above stopped early, the children not yet used are still
    // in the list and the chains go behind them.
    for (RS_Entity* e : result.children()) {
        e->setProcessed(false);
        addEntity(e->clone());
    }
    return closed;
}
