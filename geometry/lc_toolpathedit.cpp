// An edit of the toolpaths, put back and done again by the undo history.
#include "lc_toolpathedit.h"

#include <algorithm>

#include "rs_entity.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

// Holds two snapshots of the toolpaths and swaps between them. Construction records the list
// order, keepValues and keepCarrier add to before ahead of each change, and finish rereads the
// same objects into after. Undo applies before and redo applies after, so finish has to run once
// the change is complete and before any redo.
LC_ToolpathEdit::LC_ToolpathEdit(RS_ToolpathList& l) : list(l) { before.order = list.order(); }

LC_ToolpathEdit::~LC_ToolpathEdit() = default;

void LC_ToolpathEdit::keepValues(RS_ToolpathConfig* toolpath)
{
    // The first snapshot wins: a second call for the same toolpath would store values the edit has
    // already changed.
    if (toolpath == nullptr || std::any_of(before.values.begin(), before.values.end(), [toolpath](const auto& kept) {
            return kept.first == toolpath;
        })) {
        return;
    }
    before.values.emplace_back(toolpath, toolpath->copy());
}

void LC_ToolpathEdit::keepCarrier(RS_Entity* entity)
{
    if (entity == nullptr || std::any_of(before.carriers.begin(), before.carriers.end(), [entity](const auto& kept) {
            return kept.first == entity;
        })) {
        return;
    }
    before.carriers.emplace_back(entity, entity->getToolpathConfig(false));
}

void LC_ToolpathEdit::finish()
{
    after.order = list.order();
    after.values.clear();
    // Walking the keys of before makes both states cover the same toolpaths, so a redo rewrites
    // exactly what an undo restored.
    for (const auto& kept : before.values) {
        after.values.emplace_back(kept.first, kept.first->copy());
    }
    after.carriers.clear();
    for (const auto& kept : before.carriers) {
        after.carriers.emplace_back(kept.first, kept.first->getToolpathConfig(false));
    }
}

void LC_ToolpathEdit::undoStateChanged(bool undone) { apply(undone ? before : after); }

void LC_ToolpathEdit::apply(const State& state)
{
    list.arrange(state.order);
    for (const auto& [toolpath, values] : state.values) {
        toolpath->takeValues(*values);
    }
    // Only the entity's own pointer: a container's children keep theirs.
    for (const auto& [entity, toolpath] : state.carriers) {
        entity->RS_Entity::setToolpathConfig(toolpath);
    }
}
