// Base of the tools that add one new entity: the steps every one of them runs once the entity exists.
#pragma once

#include "rs_previewactioninterface.h"

class RS_Entity;

class LC_ActionDrawBase : public RS_PreviewActionInterface {
public:
    LC_ActionDrawBase(const char* name, RS_EntityContainer& container, QG_GraphicView& graphicView);
    // Where a new shape of that size goes (its lower-left corner) so that it sits in the middle of the work area in
    // view; the facade places generated shapes by it too.
    static RS_Vector pageCentred(const QG_GraphicView& view, const RS_Vector& size);

protected:
    // The entity takes the active CAD layer, the engrave layer paired with the active one and the active pen
    // (with recurse, its children too).
    static void takeActiveLayerAndPen(RS_Entity* e, bool recurse);
    // Appends e to the container and records it as one undo step; no step without a document.
    void addWithUndo(RS_Entity* e);
    // Finishes the tool with e alone selected and framed, and the drawing repainted.
    void finishSelecting(RS_Entity* e);
    // Tells the main window the box of e as the selection and shows the parameters.
    static void reportEntity(const RS_Entity* e);
    // pageCentred in this tool's view.
    RS_Vector pageCentred(const RS_Vector& size) const;
};
