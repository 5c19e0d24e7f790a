// Placing new entities with undo.
#include "rs_creation.h"

#include <vector>

#include "lc_undosection.h"
#include "rs_block.h"
#include "rs_constructionline.h"
#include "rs_document.h"
#include "rs_entity.h"
#include "rs_graphic.h"
#include "rs_graphicview.h"
#include "rs_image.h"

// Puts new entities into a drawing and gathers selected ones into blocks. The graphic and document
// are taken from the container once, here, so both are null without one. createImage passes its
// entity on to setEntity, which adds, records and draws it, while createBlock fills its block
// itself and hands it to the caller. Undo is recorded through sections that last as long as the
// method that opened them.
RS_Creation::RS_Creation(RS_EntityContainer* c, RS_GraphicView* view, bool undo)
    : container(c),
      graphic(c != nullptr ? c->getGraphic() : nullptr),
      document(c != nullptr ? c->getDocument() : nullptr),
      graphicView(view),
      handleUndo(undo)
{}

void RS_Creation::setEntity(RS_Entity* e) const
{
    // Layer and pen are set first, so that the entity already has them when it is added and drawn.
    e->setLayerToActive();
    e->setPenToActive();
    if (container != nullptr) {
        container->addEntity(e);
    }
    LC_UndoSection section(document, handleUndo);
    section.addUndoable(e);
    if (graphicView != nullptr) {
        graphicView->drawEntity(e);
    }
}

RS_Image* RS_Creation::createImage(const RS_ImageData* data)
{
    if (data == nullptr) {
        return nullptr;
    }
    // Opened before setEntity opens its own section, so the image's undo record falls inside this
    // outer one.
    LC_UndoSection section(document, handleUndo);
    auto* image = new RS_Image(container, *data);
    // A large photo takes longer to decode than painting may stand still: the size comes from the file's header
    // and the picture follows from a pooled thread, with a placeholder in its place meanwhile.
    if (image->sizeFromHeader()) {
        image->decodeInBackground(RS_Image::PaintWhileDecoding::Placeholder);
    }
    setEntity(image);
    return image;
}

RS_Entity* RS_Creation::createLibraryInsert(RS_LibraryInsertData& data)
{
    RS_Graphic library;
    library.open(data.file, RS2::FormatNone);
    return nullptr;
}

RS_Entity* RS_Creation::createParallelThrough(const RS_Vector& coord, int number, RS_Entity* e)
{
    if (e == nullptr) {
        return nullptr;
    }
    double distance = 0.0;
    if (e->rtti() == RS2::EntityLine) {
        // A line's parallel runs beside the whole infinite line, not only beside the drawn piece.
        const RS_ConstructionLine through(nullptr, RS_ConstructionLineData(e->getStartpoint(), e->getEndpoint()));
        distance = through.getDistanceToPoint(coord);
    } else {
        distance = e->getDistanceToPoint(coord);
    }
    return createParallel(coord, distance, number, e);
}

RS_Entity* RS_Creation::createParallel(const RS_Vector&, double, int, RS_Entity*) { return nullptr; }

std::unique_ptr<RS_Block> RS_Creation::createBlock(const RS_BlockData* data, const RS_Vector& referencePoint,
                                                   bool remove)
{
    if (data == nullptr || container == nullptr) {
        return nullptr;
    }
    LC_UndoSection section(document, remove);
    // When the container is itself a block, the new block gets that block's parent as owner, so it
    // is not nested in the block being edited.
    RS_EntityContainer* owner = container->rtti() == RS2::EntityBlock ? container->getParent() : container;
    auto block = std::make_unique<RS_Block>(owner, *data);
    // Collected before anything changes, because the loop below clears the selection flags that
    // this search relies on.
    std::vector<RS_Entity*> selected;
    for (RS_Entity* e : *container) {
        if (e != nullptr && e->isSelected()) {
            selected.push_back(e);
        }
    }
    for (RS_Entity* e : selected) {
        // Taken off the view while still marked selected; an entity that stays is drawn again once
        // deselected.
        if (graphicView != nullptr) {
            graphicView->deleteEntity(e);
        }
        e->setSelected(false);
        if (!remove && graphicView != nullptr) {
            graphicView->drawEntity(e);
        }
        // Cloned after the deselection, so that no selected flag can be carried into the block.
        RS_Entity* clone = e->clone();
        // The reference point becomes the block's origin: with (10, 5), a point at (12, 9) lands
        // at (2, 4).
        clone->move(-referencePoint);
        clone->reparent(block.get());
        block->addEntity(clone);
        // The original is not taken out of the container here: its undo state flips, and the
        // section records it so that undo can bring it back.
        if (remove) {
            e->changeUndoState();
            section.addUndoable(e);
        }
    }
    // With nothing selected the answer is an empty block, not null.
    return block;
}
