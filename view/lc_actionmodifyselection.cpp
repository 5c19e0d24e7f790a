// Selection edits: the box, the end and the live preview they share.
#include "lc_actionmodifyselection.h"

#include "rs_entitycontainerbuilder.h"
#include "rs_entitycontainer.h"
#include "rs_preview.h"

LC_ActionModifySelection::LC_ActionModifySelection(const char* name, RS2::ActionType type, RS_EntityContainer& c,
                                                   QG_GraphicView& view)
    : RS_PreviewActionInterface(name, c, view)
{
    actionType = type;
}

bool LC_ActionModifySelection::selectionBox(RS_Vector& min, RS_Vector& max)
{
    // Measured on the entities themselves: cloning a large selection (pictures among it) only to measure it
    // would cost a copy of everything.
    if (!collectSelectedEntities()) {
        return false;
    }
    const RS_EntityContainer& selected = selectedEntities();
    min = selected.getMin();
    max = selected.getMax();
    return true;
}

void LC_ActionModifySelection::endEdit()
{
    finish(false);
    updateSelectedEntities();
    drawPreview();
    // The transform bar's fields show the edited selection, not the one before the edit.
    const RS_EntityContainer& selected = selectedEntities();
    if (!selected.isEmpty()) {
        reportBox(selected.getMin(), selected.getMax(), selected.count(),
                  selected.count() == 1 ? selected.first() : nullptr);
    }
}

void LC_ActionModifySelection::abort()
{
    deletePreview();
    endEdit();
}

void LC_ActionModifySelection::showResult(
    const std::function<void(RS_EntityContainerBuilder&, RS_EntityContainer& source)>& build)
{
    deletePreview();
    updateSelectedEntities();
    RS_EntityContainerBuilder builder(*preview);
    build(builder, selectedEntities());
    drawPreview();
}
