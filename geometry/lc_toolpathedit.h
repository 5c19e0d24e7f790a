// One undo step of a drawing's toolpaths: the list's order, the values of the toolpaths changed and the toolpath
// each shape touched carries, as they were before the change and after it.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "rs_undoable.h"

class RS_Entity;
class RS_ToolpathConfig;
class RS_ToolpathList;

class LC_ToolpathEdit : public RS_Undoable {
public:
    // Takes the order of the list as it is, before the change.
    explicit LC_ToolpathEdit(RS_ToolpathList& list);
    ~LC_ToolpathEdit() override;
    LC_ToolpathEdit(const LC_ToolpathEdit&) = delete;
    LC_ToolpathEdit& operator=(const LC_ToolpathEdit&) = delete;

    // Before the change touches them: the toolpath's values, and the toolpath the entity carries of its own.
    void keepValues(RS_ToolpathConfig* toolpath);
    void keepCarrier(RS_Entity* entity);
    // Once the change is made: what a redo puts back.
    void finish();
    // Undone, the list, the values and the carriers are as they were before; done again, as they were after.
    void undoStateChanged(bool undone) override;

private:
    struct State {
        std::vector<RS_ToolpathConfig*> order;
        std::vector<std::pair<RS_ToolpathConfig*, std::unique_ptr<RS_ToolpathConfig>>> values;
        std::vector<std::pair<RS_Entity*, RS_ToolpathConfig*>> carriers;
    };
    void apply(const State& state);

    RS_ToolpathList& list;
    State before;
    State after;
};
