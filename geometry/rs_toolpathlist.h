// The drawing's owning list of toolpath configurations, in creation order.
#pragma once

#include <memory>
#include <vector>

#include "rs_ownedptriterator.h"
#include "rs_toolpathconfig.h"

class RS_Entity;
class RS_EntityContainer;
class RS_Undoable;

class RS_ToolpathList {
public:
    using iterator = RS_OwnedPtrIterator<RS_ToolpathConfig>;

    RS_ToolpathList() = default;
    RS_ToolpathList(RS_ToolpathList const&) = delete;
    RS_ToolpathList& operator=(RS_ToolpathList const&) = delete;

    // Takes ownership; null is ignored.
    void add(RS_ToolpathConfig* config);
    // Deletes every configuration, and the records of their edits (the drawing's undo history forgets them first).
    void clear();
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
    // Its place in the list, which is the order the job mills the toolpaths in; -1 when it is not listed.
    int placeOf(const RS_ToolpathConfig* config) const;
    std::vector<RS_ToolpathConfig*> order() const;
    // Puts the listed configurations of order first, in that order, the others after them as they were.
    void arrange(const std::vector<RS_ToolpathConfig*>& order);

    // Which entities count: those the canvas shows, or those on hidden CAD layers as well (never undone ones).
    enum class Shapes { Shown, HiddenToo };
    // The configurations of this list that the entities carry, each its own or inside a container, in list order.
    // A configuration nothing carries stays listed for the undo history's entities, which may come back pointing
    // at it.
    std::vector<RS_ToolpathConfig*> carriedBy(const RS_EntityContainer& entities, Shapes shapes = Shapes::Shown) const;
    // The entities, not undone, that carry config as their own, at any depth a toolpath is carried at.
    static std::vector<RS_Entity*> carriersOf(const RS_ToolpathConfig* config, const RS_EntityContainer& entities);

    // Keeps the record of an edit for the drawing's undo history, which holds it without owning it, as long as the
    // configurations it names.
    RS_Undoable* keepEdit(std::unique_ptr<RS_Undoable> edit);

private:
    std::vector<std::unique_ptr<RS_ToolpathConfig>> configs;
    // Gone before the configurations they name.
    std::vector<std::unique_ptr<RS_Undoable>> edits;
};
