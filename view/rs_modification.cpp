// Shared steps of the selection edits, delete, and the clipboard and block copies.
#include "rs_modification.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <unordered_set>

#include "lc_undosection.h"
#include "rs_block.h"
#include "rs_clipboard.h"
#include "rs_document.h"
#include "rs_engraveconfig.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_graphicview.h"
#include "rs_insert.h"
#include "rs_layer.h"

namespace {
// Calls fn on every insert at or below e, each block's content visited once (blocks may nest themselves).
void modificationEachInsert(RS_Entity* e, std::unordered_set<const RS_Block*>& visited,
                            const std::function<void(RS_Insert*)>& fn)
{
    if (e == nullptr) {
        return;
    }
    if (e->rtti() == RS2::EntityInsert) {
        auto* insert = static_cast<RS_Insert*>(e);
        // The insert is reported before its block is entered, and also when its block was visited
        // earlier; only the descent is skipped then.
        fn(insert);
        RS_Block* block = insert->getBlockForInsert();
        // The second member is false for a block already in the set, which ends the recursion for
        // a block that contains itself. Callers must start with an empty set, or blocks from an
        // earlier walk are passed over.
        if (block != nullptr && visited.insert(block).second) {
            for (RS_Entity* child : *block) {
                modificationEachInsert(child, visited, fn);
            }
        }
    } else if (e->isContainer()) {
        for (RS_Entity* child : *static_cast<RS_EntityContainer*>(e)) {
            modificationEachInsert(child, visited, fn);
        }
    }
}
} // namespace

// Graphic and document are looked up once, here. The graphic may be null, for which copy and paste
// have their own branches, and so may the view, in which case nothing is redrawn.
RS_Modification::RS_Modification(RS_EntityContainer& c, RS_GraphicView* v, bool undo)
    : container(&c), graphic(c.getGraphic()), document(c.getDocument()), view(v), handleUndo(undo)
{}

// --- Shared steps ---

std::vector<RS_Entity*> RS_Modification::selectedEntities() const
{
    // The result is a separate list, so callers can clear selection flags or add entities while
    // they walk it. Only direct children of the container are considered.
    std::vector<RS_Entity*> selected;
    for (RS_Entity* e : *container) {
        if (e != nullptr && e->isSelected()) {
            selected.push_back(e);
        }
    }
    return selected;
}

// Zero copies means that the originals are replaced, which still takes one set of clones. So 0
// gives 1, 3 gives 3, and a negative number gives no pass at all.
int RS_Modification::passes(int copies)
{
    if (copies >= 1) {
        return copies;
    }
    return copies == 0 ? 1 : 0;
}

// Returns false and leaves min and max untouched when the list is empty or holds only nulls, so
// callers must check the result before using the box.
bool RS_Modification::boxOf(const std::vector<RS_Entity*>& entities, RS_Vector& min, RS_Vector& max)
{
    bool any = false;
    for (const RS_Entity* e : entities) {
        if (e == nullptr) {
            continue;
        }
        const RS_Vector lo = e->getMin();
        const RS_Vector hi = e->getMax();
        // The first entity sets the box outright; starting from a zero box would wrongly pull the
        // drawing's zero into it.
        if (!any) {
            min = lo;
            max = hi;
            any = true;
            continue;
        }
        min = RS_Vector(std::min(min.x, lo.x), std::min(min.y, lo.y));
        max = RS_Vector(std::max(max.x, hi.x), std::max(max.y, hi.y));
    }
    return any;
}

// With remove set, the originals are not deleted: their undo state changes and they are recorded
// in the section, so that the step can be undone.
void RS_Modification::deselectOriginals(bool remove)
{
    LC_UndoSection undo(document, handleUndo);
    for (RS_Entity* e : selectedEntities()) {
        e->setSelected(false);
        if (remove) {
            e->changeUndoState();
            undo.addUndoable(e);
        }
    }
}

// Null entries are skipped. Borders are recalculated once after the loop rather than for each
// entity.
void RS_Modification::addNewEntities(std::vector<RS_Entity*>& list)
{
    LC_UndoSection undo(document, handleUndo);
    for (RS_Entity* e : list) {
        if (e != nullptr) {
            container->addEntity(e);
            undo.addUndoable(e);
        }
    }
    container->calculateBorders();
    redraw(RS2::RedrawAll);
}

// The originals must be handled first. finishClone leaves the new entities selected, so once they
// are in the container selectedEntities would return them too, and they would be deselected or
// removed along with their sources.
void RS_Modification::commit(std::vector<RS_Entity*>& list, bool remove)
{
    LC_UndoSection undo(document, handleUndo);
    deselectOriginals(remove);
    addNewEntities(list);
}

// The head cannot show whether the geometry changes, so the caller passes that as moves. Zero
// copies, both flags off and a zero offset give true; a single copy gives false.
bool RS_Modification::changesNothing(const RS_ModificationHead& head, bool moves)
{
    // Copies are an edit wherever they land, and so is a move onto the active layer or pen.
    return head.copies == 0 && !head.toActiveLayer && !head.toActivePen && !moves;
}

bool RS_Modification::commitMoved(std::vector<RS_Entity*>& list, const RS_ModificationHead& head, bool moved)
{
    // Clones that would only replace their sources where they stand are dropped, and no undo step is made.
    if (changesNothing(head, moved)) {
        // Until they are committed the clones belong to the list alone, so they are deleted here,
        // and the list is cleared to leave no dangling pointers. The originals stay in place and
        // keep their selection.
        for (RS_Entity* e : list) {
            delete e;
        }
        list.clear();
        return false;
    }
    // With zero copies the clones take the place of their sources, so those are removed; otherwise
    // they are only deselected.
    commit(list, head.copies == 0);
    return true;
}

void RS_Modification::finishClone(RS_Entity* clone, const RS_ModificationHead& head)
{
    if (head.toActiveLayer) {
        clone->setLayerToActive(false);
    }
    if (head.toActivePen) {
        clone->setPenToActive(false);
    }
    // An insert is updated after its layer and pen are settled, so that the update works with the
    // final ones.
    if (clone->rtti() == RS2::EntityInsert) {
        clone->update();
    }
    // The results become the new selection once commit has deselected the originals.
    clone->setSelected(true);
}

RS_Entity* RS_Modification::cloneFor(const RS_Entity* source, const RS_ModificationHead& head)
{
    // With copies the source stays beside its clones, so each clone is a new object of the drawing.
    return head.copies == 0 ? source->clone() : source->cloneAsNew();
}

// Clones are listed pass by pass, in source order: 3 sources and 2 copies give 6 clones, the first
// 3 from pass 1. The sources must not contain null. Until the list is committed, the caller has to
// dispose of the clones.
std::vector<RS_Entity*> RS_Modification::clonesOf(const std::vector<RS_Entity*>& sources,
                                                  const RS_ModificationHead& head,
                                                  const std::function<void(RS_Entity*, int)>& transform)
{
    std::vector<RS_Entity*> list;
    for (int pass = 1; pass <= passes(head.copies); ++pass) {
        for (const RS_Entity* e : sources) {
            RS_Entity* clone = cloneFor(e, head);
            // The pass number starts at 1, so a transform can multiply by it: an offset of 10 puts
            // the third copy at 30. It runs before finishClone, so an insert is updated with its
            // new geometry. An empty function gives clones in place.
            if (transform) {
                transform(clone, pass);
            }
            finishClone(clone, head);
            list.push_back(clone);
        }
    }
    return list;
}

void RS_Modification::redraw(RS2::RedrawMethod method)
{
    if (view != nullptr) {
        view->redraw(method);
    }
}

// Both arguments are box sizes, not corners. From (20, 0) to (50, 10) gives (2.5, 1): the flat y
// axis keeps factor 1 instead of dividing by zero.
RS_Vector RS_Modification::boxScaleFactor(const RS_Vector& from, const RS_Vector& to)
{
    // Below this extent a box axis has no size to scale from (a horizontal or vertical line).
    constexpr double kFlatExtent = 1e-10;
    const auto axis = [](double f, double t) {
        if (std::fabs(f) < kFlatExtent) {
            return 1.0;
        }
        const double factor = t / f;
        // A quotient that overflows or is NaN would spoil all coordinates scaled with it, so that
        // axis is left unscaled.
        return std::isfinite(factor) ? factor : 1.0;
    };
    return RS_Vector(axis(from.x, to.x), axis(from.y, to.y));
}

// --- Delete ---

void RS_Modification::remove()
{
    // Deleting is recorded whatever handleUndo says, unlike the steps that go through commit.
    LC_UndoSection undo(document, true);
    for (RS_Entity* e : selectedEntities()) {
        // selectedEntities does not look at the undo state, so an entity left selected here would
        // be picked up by the next edit.
        e->setSelected(false);
        e->changeUndoState();
        undo.addUndoable(e);
    }
    redraw(RS2::RedrawDrawing);
}

// The id is compared as a 16-bit number, so it has to lie between 0 and 65535. The selection plays
// no part in what is removed.
void RS_Modification::removeEngraveLayer(int id)
{
    LC_UndoSection undo(document, true);
    const auto removeIfOnLayer = [&](RS_Entity* e) {
        const RS_EngraveConfig* config = e->getEngraveConfig(true);
        // Entities without an engrave configuration belong to no engrave layer and stay.
        if (config != nullptr && config->id == static_cast<std::uint16_t>(id)) {
            e->setSelected(false);
            e->changeUndoState();
            undo.addUndoable(e);
        }
    };
    for (RS_Entity* child : *container) {
        // A hidden child is left alone, and a hidden group with it, as its members are then not
        // looked at.
        if (child == nullptr || !child->isVisible()) {
            continue;
        }
        if (child->rtti() != RS2::EntityGroup) {
            removeIfOnLayer(child);
            continue;
        }
        // The members go one by one, so the group keeps what lies on other layers.
        std::vector<RS_Entity*> stack{child};
        // Nested groups are pushed back and opened in turn, so members at any depth are reached
        // without recursion. The groups themselves are not removed, even when all their members
        // are.
        while (!stack.empty()) {
            RS_Entity* e = stack.back();
            stack.pop_back();
            if (e->rtti() != RS2::EntityGroup) {
                removeIfOnLayer(e);
                continue;
            }
            for (RS_Entity* member : *static_cast<RS_EntityContainer*>(e)) {
                // Members that are already undone are skipped, so their state is not changed a
                // second time.
                if (member != nullptr && !member->isUndone()) {
                    stack.push_back(member);
                }
            }
        }
    }
    redraw(RS2::RedrawDrawing);
}

// --- Clipboard ---

void RS_Modification::copy(bool cut)
{
    RS_Clipboard* clipboard = RS_Clipboard::instance();
    // The old content goes even when nothing is selected, so copying an empty selection empties
    // the clipboard.
    clipboard->clear();
    clipboard->getGraphic()->setUnit(graphic != nullptr ? container->getGraphicUnit() : RS2::None);
    // A plain copy changes nothing in the drawing that could be undone, so only a cut asks for a
    // recorded section.
    LC_UndoSection undo(document, cut && handleUndo);
    for (RS_Entity* e : selectedEntities()) {
        copyEntity(e, cut);
    }
}

void RS_Modification::copyEntity(RS_Entity* e, bool cut)
{
    if (e == nullptr) {
        return;
    }
    // The clipboard brings along its own copies of the CAD and engrave layers and blocks the copy uses.
    RS_Clipboard::instance()->addEntity(e->clone());
    // The clone was made before this point, so the clipboard holds the entity as it was before the
    // cut changed its state.
    if (cut) {
        LC_UndoSection undo(document, true);
        e->changeUndoState();
        undo.addUndoable(e);
        if (view != nullptr) {
            view->deleteEntity(e);
        }
        e->setSelected(false);
        return;
    }
    if (view != nullptr) {
        // The entity is taken out of the view, deselected and drawn again, so that it appears
        // without its selection marking.
        view->deleteEntity(e);
    }
    e->setSelected(false);
    if (view != nullptr) {
        view->drawEntity(e);
    }
}

void RS_Modification::copyLayers(RS_Entity* e)
{
    RS_Clipboard* clipboard = RS_Clipboard::instance();
    const auto copyLayerOf = [clipboard](const RS_Entity* entity) {
        const RS_Layer* layer = entity->getLayer(true);
        // Layers are matched by name: one the clipboard already has is kept, and each missing one
        // is cloned once however many entities use it.
        if (layer != nullptr && !clipboard->hasLayer(layer->getName())) {
            clipboard->addLayer(layer->clone());
        }
    };
    if (e == nullptr) {
        return;
    }
    copyLayerOf(e);
    std::unordered_set<const RS_Block*> visited;
    // Only the direct children of each block are handled here, because the walk itself goes on to
    // the inserts nested among them.
    modificationEachInsert(e, visited, [&](RS_Insert* insert) {
        if (RS_Block* block = insert->getBlockForInsert()) {
            for (RS_Entity* child : *block) {
                if (child != nullptr) {
                    copyLayerOf(child);
                }
            }
        }
    });
}

void RS_Modification::copyBlocks(RS_Entity* e)
{
    RS_Clipboard* clipboard = RS_Clipboard::instance();
    std::unordered_set<const RS_Block*> visited;
    modificationEachInsert(e, visited, [clipboard](RS_Insert* insert) {
        RS_Block* block = insert->getBlockForInsert();
        // Blocks are matched by name as well, so several inserts of one block bring it along once.
        // An outer block is added before the blocks nested in it.
        if (block != nullptr && !clipboard->hasBlock(block->getName())) {
            clipboard->addBlock(static_cast<RS_Block*>(block->clone()));
        }
    });
}

// Returns true for an empty clipboard too; commit then just deselects what was selected.
bool RS_Modification::paste(RS_PasteData& data)
{
    RS_Clipboard* clipboard = RS_Clipboard::instance();
    std::vector<RS_Entity*> list;
    for (int pass = 0; pass < passes(data.copies); ++pass) {
        std::vector<std::unique_ptr<RS_Entity>> copies;
        if (graphic != nullptr) {
            // Copies on this drawing's layers and blocks, so that nothing of them points into the clipboard.
            copies = clipboard->pasteCopies(*graphic);
        } else {
            for (RS_Entity* e : *clipboard->getGraphic()) {
                if (e != nullptr) {
                    copies.emplace_back(e->clone());
                }
            }
        }
        for (std::unique_ptr<RS_Entity>& copy : copies) {
            // Ownership leaves the unique_ptr here, and from now on the plain list carries the
            // copies until commit adds them to the container.
            RS_Entity* e = copy.release();
            // The parent is set before finishClone, so that choosing the active layer or pen and
            // updating an insert happen with the copy already tied to its new container.
            e->setParent(container);
            // Each pass pastes the same content, so new ids keep the copies apart.
            e->renewUuids();
            finishClone(e, data);
            list.push_back(e);
        }
    }
    RS_Vector min;
    RS_Vector max;
    // An empty list has no box, and so no centre to move from.
    if (boxOf(list, min, max)) {
        // Puts the centre of the common box at the position: a box from (0, 0) to (20, 10) pasted
        // at (100, 50) moves by (90, 45). The same offset for all entities keeps their
        // arrangement.
        const RS_Vector offset = data.position - (min + max) / 2.0;
        for (RS_Entity* e : list) {
            e->move(offset);
        }
    }
    commit(list, false);
    return true;
}

// --- Block paste ---

void RS_Modification::pasteLayers(RS_Graphic* source)
{
    // This has to run before pasteEntity and pasteContainer, which look up layers by name in the
    // drawing and fail when one is missing.
    if (source == nullptr || graphic == nullptr) {
        return;
    }
    for (unsigned i = 0; i < source->countLayers(); ++i) {
        const RS_Layer* layer = source->layerAt(i);
        // A layer of the same name in the drawing wins and keeps its own settings.
        if (layer != nullptr && graphic->findLayer(layer->getName()) == nullptr) {
            graphic->addLayer(layer->clone());
        }
    }
}

bool RS_Modification::pasteEntity(RS_Entity* e, RS_EntityContainer* target)
{
    if (e == nullptr || target == nullptr || graphic == nullptr) {
        return false;
    }
    const RS_Layer* own = e->getLayer(true);
    RS_Layer* layer = own != nullptr ? graphic->findLayer(own->getName()) : nullptr;
    // This is checked before the copy is made, so a failure leaves the target as it was.
    if (layer == nullptr) {
        return false;
    }
    RS_Entity* copy = e->cloneAsNew();
    copy->setLayer(layer);
    copy->setPen(e->getPen(false));
    copy->setParent(target);
    target->addEntity(copy);
    copy->setSelected(false);
    return true;
}

bool RS_Modification::pasteContainer(RS_Entity* e, RS_EntityContainer* target,
                                     std::unordered_map<std::string, std::string> names, RS_Vector insertionPoint)
{
    if (e == nullptr || target == nullptr || graphic == nullptr || e->rtti() != RS2::EntityInsert) {
        return false;
    }
    auto* insert = static_cast<RS_Insert*>(e);
    const RS_Block* block = insert->getBlockForInsert();
    // The insert has to name the very block it resolves to, otherwise nothing is pasted.
    if (block == nullptr || insert->getName() != block->getName()) {
        return false;
    }
    // Looked up before anything is made, so that a failure leaves no half-placed insert behind.
    const RS_Layer* own = e->getLayer(true);
    RS_Layer* layer = own != nullptr ? graphic->findLayer(own->getName()) : nullptr;
    if (layer == nullptr) {
        return false;
    }
    std::string name = block->getName();
    // An existing block of that name is never reused or overwritten; the pasted one gets a free
    // name, and the new insert below refers to it by that name.
    if (graphic->findBlock(name) != nullptr) {
        name = graphic->newBlockName(name);
    }
    names[block->getName()] = name;
    auto* newBlock = new RS_Block(graphic, RS_BlockData(name, RS_Vector(0.0, 0.0, 0.0), false));
    if (!graphic->addBlock(newBlock)) {
        return false;
    }
    auto* newInsert = new RS_Insert(
        target,
        RS_InsertData(name, insertionPoint, RS_Vector(1.0, 1.0), insert->getAngle(), 1, 1, RS_Vector(0.0, 0.0)));
    target->addEntity(newInsert);
    newInsert->setLayer(layer);
    newInsert->setPen(e->getPen(false));
    // The children come from the insert itself, not from its block. Plain ones are copied into the
    // new block, while nested inserts recurse and get a new block of their own, with newBlock as
    // their target.
    for (RS_Entity* child : *insert) {
        if (child == nullptr) {
            continue;
        }
        bool placed = false;
        if (child->rtti() == RS2::EntityInsert) {
            const RS_Vector at =
                container != graphic ? newBlock->getBasePoint() : static_cast<RS_Insert*>(child)->getInsertionPoint();
            placed = pasteContainer(child, newBlock, names, at);
        } else {
            placed = pasteEntity(child, newBlock);
        }
        if (!placed) {
            return false;
        }
    }
    // The insert was made while its block was still empty, so it is updated only now that all
    // children are in place.
    newInsert->update();
    newInsert->setSelected(false);
    return true;
}
