// The drawing's owning list of toolpath configurations, in creation order.
#pragma once

#include <memory>
#include <vector>

#include "rs_ownedptriterator.h"
#include "rs_toolpathconfig.h"

class RS_EntityContainer;

class RS_ToolpathList {
public:
    using iterator = RS_OwnedPtrIterator<RS_ToolpathConfig>;

    RS_ToolpathList() = default;
    RS_ToolpathList(RS_ToolpathList const&) = delete;
    RS_ToolpathList& operator=(RS_ToolpathList const&) = delete;

    // Takes ownership; null is ignored.
    void add(RS_ToolpathConfig* config);
    // Deletes every configuration.
    void clear() { configs.clear(); }
    // Drops this list's configurations and takes those of source, which is left empty; they keep their addresses.
    void takeOver(RS_ToolpathList& source);
    unsigned count() const { return static_cast<unsigned>(configs.size()); }

    iterator begin() const { return iterator(configs.begin()); }
    iterator end() const { return iterator(configs.end()); }
    // Null on an empty list.
    RS_ToolpathConfig* first() const;
    RS_ToolpathConfig* last() const;
    // The first configuration of that id; null when none has it.
    RS_ToolpathConfig* find(int id) const;
    // The configurations of this list that the visible entities of entities carry, each its own or inside a
    // visible container, in list order. A configuration nothing carries stays listed for the undo history's
    // entities, which may come back pointing at it.
    std::vector<RS_ToolpathConfig*> carriedBy(const RS_EntityContainer& entities) const;

private:
    std::vector<std::unique_ptr<RS_ToolpathConfig>> configs;
};
