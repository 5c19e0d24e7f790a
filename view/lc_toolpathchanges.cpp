// The toolpath list's changes to a drawing, each recorded for undo.
#include "lc_toolpathchanges.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "lc_toolpathedit.h"
#include "lc_undosection.h"
#include "rs_graphic.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

namespace {
// Changes a drawing's toolpaths: moves, copies, renames, removes and switches them. A change first
// looks up the toolpath and returns early when it is refused or would alter nothing, so no undo
// step is left behind. Otherwise it runs inside recorded, which opens the undo section, lets the
// change note old values or carriers on the edit, and then closes the edit and files it as one
// step. Names are compared and stored without the blanks around them.
constexpr const char* kNameSpaces = " \t\r\n\f\v";

// The toolpath of that id, when shapes of the drawing carry it (shown or on hidden layers).
RS_ToolpathConfig* carriedToolpath(const RS_Graphic& drawing, int id)
{
    RS_ToolpathConfig* config = drawing.toolpaths().find(id);
    // A toolpath without carriers may still be in the list, since remove only strips the carriers,
    // but here it counts as missing.
    if (config == nullptr || RS_ToolpathList::carriersOf(config, drawing).empty()) {
        return nullptr;
    }
    return config;
}

// The carried toolpaths in the order the job mills them.
std::vector<RS_ToolpathConfig*> millingOrder(const RS_Graphic& drawing)
{
    return drawing.toolpaths().carriedBy(drawing, RS_ToolpathList::Shapes::HiddenToo);
}

// Runs one change of the toolpaths as one undo step: change records what it touches on the edit before it
// changes it.
template <class Change> void recorded(RS_Graphic& drawing, Change change)
{
    RS_ToolpathList* list = drawing.getToolpathList();
    LC_UndoSection undo(&drawing);
    // The edit is made from the list before the change runs and finished after it; move notes
    // nothing on it itself.
    auto edit = std::make_unique<LC_ToolpathEdit>(*list);
    change(*edit, undo);
    edit->finish();
    undo.addUndoable(list->keepEdit(std::move(edit)));
}

// A copy's pieces are milled as the copy is: none keeps a toolpath of its own.
void dropOwnToolpaths(RS_Entity* entity)
{
    if (entity->rtti() != RS2::EntityGroup) {
        return;
    }
    for (RS_Entity* child : static_cast<RS_EntityContainer*>(entity)->getEntityList()) {
        if (child != nullptr) {
            // The qualified call skips any override and sets just this child; the recursion
            // reaches the shapes in nested groups.
            child->RS_Entity::setToolpathConfig(nullptr);
            dropOwnToolpaths(child);
        }
    }
}

// Of the carriers, those no other carrier holds, and that lie in the drawing or in its groups, whose shapes are
// placed in the drawing's own points.
std::vector<RS_Entity*> outermostCarriers(const std::vector<RS_Entity*>& carriers, const RS_Graphic& drawing)
{
    const std::unordered_set<const RS_Entity*> carrying(carriers.begin(), carriers.end());
    std::vector<RS_Entity*> outermost;
    for (RS_Entity* e : carriers) {
        bool placed = true;
        // Climbs to the drawing. If a group and a line in it both carry the toolpath, only the
        // group stays, as its clone brings the line along; otherwise the line would be copied
        // twice.
        for (const RS_Entity* up = e->getParent(); up != nullptr && up != &drawing; up = up->getParent()) {
            if (carrying.count(up) != 0 || up->rtti() != RS2::EntityGroup) {
                placed = false;
                break;
            }
        }
        if (placed) {
            outermost.push_back(e);
        }
    }
    return outermost;
}
} // namespace

std::string LC_ToolpathChanges::nameOf(const std::string& typed)
{
    const std::size_t first = typed.find_first_not_of(kNameSpaces);
    // Nothing but blanks: the length below could not be worked out without a first character.
    if (first == std::string::npos) {
        return {};
    }
    // Two blanks, "Cut 1" and one blank give first 2 and last 6, so 6 - 2 + 1 = 5 characters.
    return typed.substr(first, typed.find_last_not_of(kNameSpaces) - first + 1);
}

bool LC_ToolpathChanges::nameTaken(const RS_Graphic& drawing, const std::string& name, int except)
{
    const std::string kept = nameOf(name);
    const std::vector<RS_ToolpathConfig*> carried = millingOrder(drawing);
    return std::any_of(carried.begin(), carried.end(), [&](const RS_ToolpathConfig* config) {
        // Both names are trimmed before comparing, and case counts: "Cut" and "cut" are two names.
        return config->getId() != except && nameOf(config->name) == kept;
    });
}

LC_ToolpathChanges::NameRefusal LC_ToolpathChanges::nameRefusal(const RS_Graphic& drawing, const std::string& name,
                                                                int id)
{
    // A negative id means a toolpath yet to be made, so there is none to look for.
    if (id >= 0 && carriedToolpath(drawing, id) == nullptr) {
        return NameRefusal::NoToolpath;
    }
    if (nameOf(name).empty()) {
        return NameRefusal::Empty;
    }
    return nameTaken(drawing, name, id) ? NameRefusal::Taken : NameRefusal::None;
}

bool LC_ToolpathChanges::move(RS_Graphic& drawing, int id, bool toFront)
{
    RS_ToolpathConfig* config = carriedToolpath(drawing, id);
    if (config == nullptr) {
        return false;
    }
    const std::vector<RS_ToolpathConfig*> before = millingOrder(drawing);
    // First and last are judged among the carried toolpaths only, though the list's order may hold
    // others.
    if ((toFront ? before.front() : before.back()) == config) {
        return false;
    }
    recorded(drawing, [&](LC_ToolpathEdit&, LC_UndoSection&) {
        RS_ToolpathList* list = drawing.getToolpathList();
        std::vector<RS_ToolpathConfig*> order = list->order();
        order.erase(std::remove(order.begin(), order.end(), config), order.end());
        // With the order A B C, moving C to the front leaves A B, then gives C A B.
        order.insert(toFront ? order.begin() : order.end(), config);
        list->arrange(order);
    });
    return true;
}

bool LC_ToolpathChanges::remove(RS_Graphic& drawing, int id)
{
    RS_ToolpathConfig* config = carriedToolpath(drawing, id);
    if (config == nullptr) {
        return false;
    }
    recorded(drawing, [&](LC_ToolpathEdit& edit, LC_UndoSection&) {
        for (RS_Entity* carrier : RS_ToolpathList::carriersOf(config, drawing)) {
            // The carrier is noted while it still has its toolpath; once cleared, there would be
            // nothing to restore.
            edit.keepCarrier(carrier);
            carrier->RS_Entity::setToolpathConfig(nullptr);
        }
    });
    return true;
}

bool LC_ToolpathChanges::enable(RS_Graphic& drawing, int id, bool enabled)
{
    RS_ToolpathConfig* config = carriedToolpath(drawing, id);
    if (config == nullptr || config->enabled == enabled) {
        return false;
    }
    recorded(drawing, [&](LC_ToolpathEdit& edit, LC_UndoSection&) {
        edit.keepValues(config);
        config->enabled = enabled;
    });
    return true;
}

int LC_ToolpathChanges::copy(RS_Graphic& drawing, int id, const std::string& name)
{
    RS_ToolpathConfig* source = carriedToolpath(drawing, id);
    // With -1 no toolpath is excepted, so the source's own name is refused for its copy.
    if (source == nullptr || nameRefusal(drawing, name, -1) != NameRefusal::None) {
        return -1;
    }
    const std::vector<RS_Entity*> sources = outermostCarriers(RS_ToolpathList::carriersOf(source, drawing), drawing);
    // Carriers may exist and still all be ruled out; then no toolpath without shapes is made.
    if (sources.empty()) {
        return -1;
    }
    int made = -1;
    recorded(drawing, [&](LC_ToolpathEdit&, LC_UndoSection& undo) {
        RS_ToolpathList* list = drawing.getToolpathList();
        RS_ToolpathConfig* second = source->clone();
        second->name = nameOf(name);
        made = second->getId();
        list->add(second);
        std::vector<RS_ToolpathConfig*> order = list->order();
        // The new toolpath is expected last after add; it is taken off and put right behind its
        // source. Copying A in A B turns A B A2 into A A2 B.
        order.pop_back();
        order.insert(std::find(order.begin(), order.end(), source) + 1, second);
        list->arrange(order);
        for (RS_Entity* e : sources) {
            RS_Entity* c = e->cloneAsNew();
            if (c == nullptr) {
                continue;
            }
            // This clears only what lies inside a group; the clone itself gets the new toolpath
            // next.
            dropOwnToolpaths(c);
            c->RS_Entity::setToolpathConfig(second);
            if (e->getParent() != &drawing) {
                // Out of its group: it keeps the layers the group gave it.
                c->RS_Entity::setEngraveConfig(e->getEngraveConfig(true));
                c->RS_Entity::setLayer(e->getLayer(true));
            }
            c->setParent(&drawing);
            c->setSelected(false);
            drawing.addEntity(c);
            // The shapes join the same undo section as the toolpath, so one undo takes back the
            // whole copy.
            undo.addUndoable(c);
        }
    });
    return made;
}

LC_ToolpathChanges::NameRefusal LC_ToolpathChanges::rename(RS_Graphic& drawing, int id, const std::string& name)
{
    const NameRefusal refusal = nameRefusal(drawing, name, id);
    if (refusal != NameRefusal::None) {
        return refusal;
    }
    RS_ToolpathConfig* config = carriedToolpath(drawing, id);
    const std::string kept = nameOf(name);
    // A name that differs only in outer blanks is accepted without an undo step.
    if (config->name != kept) {
        recorded(drawing, [&](LC_ToolpathEdit& edit, LC_UndoSection&) {
            edit.keepValues(config);
            config->name = kept;
        });
    }
    return NameRefusal::None;
}
