// Adds new entities to a drawing with undo: placed images and blocks made of the selection.
#pragma once

#include <memory>
#include <string>

#include "rs_vector.h"

class RS_Block;
class RS_Document;
class RS_Entity;
class RS_EntityContainer;
class RS_Graphic;
class RS_GraphicView;
class RS_Image;
struct RS_BlockData;
struct RS_ImageData;

// A drawing file to be placed from the library, and where.
struct RS_LibraryInsertData {
    std::string file;
    RS_Vector insertionPoint;
};

// Made on the stack by a tool for one operation. GUI thread only.
class RS_Creation {
public:
    // container and view may be null; handleUndo false leaves the undo list alone.
    RS_Creation(RS_EntityContainer* container, RS_GraphicView* view, bool handleUndo = true);

    // e goes on the active layers with the active pen, into the container, into the undo cycle, and is drawn.
    // Without a container e is added nowhere and stays the caller's.
    void setEntity(RS_Entity* e) const;
    // One image from the record in one undo step; null for a null record. Its size comes from the file's header
    // at once, its picture from a pooled thread (painted as a placeholder until then).
    RS_Image* createImage(const RS_ImageData* data);
    // Reads the library file into a scratch drawing, which is dropped again: placing library drawings is not
    // provided, so the drawing stays unchanged and the answer is always null.
    RS_Entity* createLibraryInsert(RS_LibraryInsertData& data);
    // Parallels of e through coord: the distance is measured from coord to e (to the infinite line through a
    // line's end points), but placing parallels is not provided, so nothing is made and the answer is null.
    RS_Entity* createParallelThrough(const RS_Vector& coord, int number, RS_Entity* e);
    // Parallels at a distance: not provided either; the drawing stays unchanged and the answer is null.
    RS_Entity* createParallel(const RS_Vector& coord, double distance, int number, RS_Entity* e);
    // A block of clones of the selected top-level entities, moved by -referencePoint; with remove the
    // selected entities are deleted (undone) in one undo step, otherwise they stay, deselected. The block
    // belongs to no block list: the caller owns it.
    std::unique_ptr<RS_Block> createBlock(const RS_BlockData* data, const RS_Vector& referencePoint, bool remove);

private:
    RS_EntityContainer* container;
    RS_Graphic* graphic;
    RS_Document* document;
    RS_GraphicView* graphicView;
    bool handleUndo;
};
