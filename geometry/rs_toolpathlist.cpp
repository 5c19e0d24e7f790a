// Ownership of the drawing's toolpath configurations.
#include "rs_toolpathlist.h"

#include <algorithm>
#include <unordered_map>

#include "rs_entitycontainer.h"
#include "rs_undoable.h"

namespace {
// The containers whose children may carry toolpaths of their own; the pieces of curves and polylines carry none
// and are not opened (a curve makes its pieces when asked for them).
bool opensForToolpaths(RS2::EntityType type)
{
    return type == RS2::EntityGroup || type == RS2::EntityInsert || type == RS2::EntityClipart
        || type == RS2::EntityText || type == RS2::EntityMText || type == RS2::EntityCharacter;
}

bool takenIn(const RS_Entity* e, RS_ToolpathList::Shapes shapes)
{
    if (e == nullptr) {
        return false;
    }
    if (shapes == RS_ToolpathList::Shapes::Shown) {
        return e->isVisible();
    }
    // Reads the entity's own flag instead of isVisible(), so an entity hidden by itself is still
    // left out.
    return !e->isUndone() && e->getFlag(RS2::FlagVisible);
}
} // namespace

void RS_ToolpathList::clear()
{
    // Same order as in destruction, where edits goes first because it is declared last.
    edits.clear();
    configs.clear();
}

void RS_ToolpathList::add(RS_ToolpathConfig* config)
{
    if (!config)
        return;
    // Listed once only: owning it twice would free it twice.
    for (auto const& c : configs)
        if (c.get() == config)
            return;
    configs.emplace_back(config);
}

void RS_ToolpathList::takeOver(RS_ToolpathList& source)
{
    // Without this test the list would end up clearing its own configurations.
    if (&source == this)
        return;
    // The records belong to the histories of the drawings they were made in, which forget them here.
    edits.clear();
    source.edits.clear();
    // The move deletes the configurations held here so far and passes on the pointers of source,
    // so entities pointing at those stay valid.
    configs = std::move(source.configs);
    source.configs.clear();
}

int RS_ToolpathList::placeOf(const RS_ToolpathConfig* config) const
{
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (configs[i].get() == config) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<RS_ToolpathConfig*> RS_ToolpathList::order() const { return {begin(), end()}; }

// Moves the owners one by one into a new vector, which leaves a null in each slot already taken.
// For a list A, B, C and wanted C, A, C the result is C, A, B: the second C finds no slot any
// more, and B follows in the closing loop. Pointers that are not listed are passed over, so
// nothing is lost, added or owned twice.
void RS_ToolpathList::arrange(const std::vector<RS_ToolpathConfig*>& wanted)
{
    std::vector<std::unique_ptr<RS_ToolpathConfig>> arranged;
    arranged.reserve(configs.size());
    for (RS_ToolpathConfig* config : wanted) {
        // The null test keeps a null in wanted from matching a slot that has been emptied.
        const auto found = std::find_if(configs.begin(), configs.end(),
                                        [config](const auto& c) { return c != nullptr && c.get() == config; });
        if (found != configs.end()) {
            arranged.push_back(std::move(*found));
        }
    }
    for (auto& c : configs) {
        if (c != nullptr) {
            arranged.push_back(std::move(c));
        }
    }
    configs = std::move(arranged);
}

RS_Undoable* RS_ToolpathList::keepEdit(std::unique_ptr<RS_Undoable> edit)
{
    edits.push_back(std::move(edit));
    // The returned pointer addresses the record itself, so it survives later growth of the vector.
    return edits.back().get();
}

RS_ToolpathConfig* RS_ToolpathList::first() const { return configs.empty() ? nullptr : configs.front().get(); }

RS_ToolpathConfig* RS_ToolpathList::last() const { return configs.empty() ? nullptr : configs.back().get(); }

RS_ToolpathConfig* RS_ToolpathList::find(int id) const
{
    for (const auto& c : configs) {
        if (c->getId() == id) {
            return c.get();
        }
    }
    return nullptr;
}

// Walks the entity tree with an explicit stack and marks the place of each configuration met.
// Because the result is read from the marks, the order of the walk does not matter: if C is met
// before A in a list A, B, C, the answer is still A, C.
std::vector<RS_ToolpathConfig*> RS_ToolpathList::carriedBy(const RS_EntityContainer& entities, Shapes shapes) const
{
    std::vector<RS_ToolpathConfig*> carried;
    if (configs.empty()) {
        return carried;
    }
    // Lets each entity be looked up by pointer without a pass over the whole list.
    std::unordered_map<const RS_ToolpathConfig*, std::size_t> place;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        place.emplace(configs[i].get(), i);
    }
    std::vector<bool> found(configs.size(), false);
    std::size_t foundCount = 0;
    std::vector<const RS_EntityContainer*> pending{&entities};
    // Ends early once every configuration has been found, since further entities could add
    // nothing.
    while (!pending.empty() && foundCount < configs.size()) {
        const RS_EntityContainer* container = pending.back();
        pending.pop_back();
        for (const RS_Entity* e : *container) {
            if (!takenIn(e, shapes)) {
                // Skipping a container here also skips everything inside it.
                continue;
            }
            // An entity without a configuration, or with one from another list, finds no entry, as
            // add() lets no null in.
            const auto listed = place.find(e->getToolpathConfig(false));
            if (listed != place.end() && !found[listed->second]) {
                found[listed->second] = true;
                ++foundCount;
            }
            if (e->isContainer() && opensForToolpaths(e->rtti())) {
                pending.push_back(static_cast<const RS_EntityContainer*>(e));
            }
        }
    }
    for (std::size_t i = 0; i < configs.size(); ++i) {
        if (found[i]) {
            carried.push_back(configs[i].get());
        }
    }
    return carried;
}

// Goes depth first, keeping for each open container the index of its next child, so the walk
// resumes behind a nested container once that one is done. The outermost container is not tested
// itself, only what it holds. Hidden entities are included, in contrast to the default of
// carriedBy.
std::vector<RS_Entity*> RS_ToolpathList::carriersOf(const RS_ToolpathConfig* config, const RS_EntityContainer& entities)
{
    std::vector<RS_Entity*> carriers;
    if (config == nullptr) {
        return carriers;
    }
    // In drawing order, a container before what it holds.
    std::vector<std::pair<const RS_EntityContainer*, std::size_t>> path{{&entities, 0}};
    while (!path.empty()) {
        auto& [container, next] = path.back();
        const RS_EntityContainer::EntityList& children = container->getEntityList();
        if (next >= children.size()) {
            path.pop_back();
            continue;
        }
        // The index advances before anything is pushed: emplace_back may move the elements of
        // path, after which container and next refer to freed memory. They are bound anew on the
        // next round.
        RS_Entity* e = children[next++];
        // An undone container is passed over together with its contents.
        if (e == nullptr || e->isUndone()) {
            continue;
        }
        if (e->getToolpathConfig(false) == config) {
            carriers.push_back(e);
        }
        if (e->isContainer() && opensForToolpaths(e->rtti())) {
            path.emplace_back(static_cast<const RS_EntityContainer*>(e), 0);
        }
    }
    return carriers;
}
