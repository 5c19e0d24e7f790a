// Offset tool.
#include "rs_actionmodifyoffset.h"

#include "qg_graphicview.h"
#include "rs_entitycontainerbuilder.h"

// Offsets the selection along two separate paths: the preview builds outlines straight from its
// arguments, while trigger works from the stored record. Previewing stores nothing, so
// setTargetOffset has to be called before trigger, even with the parameters last previewed.
RS_ActionModifyOffset::RS_ActionModifyOffset(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Offset Entities", RS2::ActionModifyOffset, c, view)
{}

void RS_ActionModifyOffset::setPreviewOffset(double distance, int join, bool keepSources)
{
    showResult([&](RS_EntityContainerBuilder& builder, RS_EntityContainer& source) {
        builder.addOffset(&source, distance, join, keepSources);
    });
}

void RS_ActionModifyOffset::setTargetOffset(double distance, int join, bool keepSources)
{
    data.copies = 0;
    data.distance = distance;
    data.joinCode = join;
    data.keepSources = keepSources;
}

void RS_ActionModifyOffset::trigger()
{
    RS_Modification(container, &graphicView, true).offset(data);
    endEdit();
}
