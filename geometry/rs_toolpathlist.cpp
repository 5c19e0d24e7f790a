// Ownership of the drawing's toolpath configurations.
#include "rs_toolpathlist.h"

#include <unordered_map>

#include "rs_entitycontainer.h"

namespace {
// The containers whose children may carry toolpaths of their own; the pieces of curves and polylines carry none
// and are not opened (a curve makes its pieces when asked for them).
bool opensForToolpaths(RS2::EntityType type)
{
    return type == RS2::EntityGroup || type == RS2::EntityInsert || type == RS2::EntityClipart
        || type == RS2::EntityText || type == RS2::EntityMText || type == RS2::EntityCharacter;
}
} // namespace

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
    if (&source == this)
        return;
    configs = std::move(source.configs);
    source.configs.clear();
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

std::vector<RS_ToolpathConfig*> RS_ToolpathList::carriedBy(const RS_EntityContainer& entities) const
{
    std::vector<RS_ToolpathConfig*> carried;
    if (configs.empty()) {
        return carried;
    }
    std::unordered_map<const RS_ToolpathConfig*, std::size_t> place;
    for (std::size_t i = 0; i < configs.size(); ++i) {
        place.emplace(configs[i].get(), i);
    }
    std::vector<bool> found(configs.size(), false);
    std::size_t foundCount = 0;
    std::vector<const RS_EntityContainer*> pending{&entities};
    while (!pending.empty() && foundCount < configs.size()) {
        const RS_EntityContainer* container = pending.back();
        pending.pop_back();
        for (const RS_Entity* e : *container) {
            if (e == nullptr || !e->isVisible()) {
                continue;
            }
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
