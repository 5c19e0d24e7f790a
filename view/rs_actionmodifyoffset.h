// Outlines at a distance around the selected shapes: previewed while the parameters change, then applied or dropped.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyOffset : public LC_ActionModifySelection {
public:
    RS_ActionModifyOffset(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // Positive distances grow, negative ones shrink; join 0 miter, 1 bevel, any other round; keepSources
    // keeps the selected shapes, unchanged, beside their outlines.
    void setPreviewOffset(double distance, int join, bool keepSources);
    void setTargetOffset(double distance, int join, bool keepSources);
    // Adds the outlines, as one undo step, and leaves them alone selected; the sources go unless kept.
    void trigger() override;

    const RS_OffsetData& getData() const { return data; }

private:
    RS_OffsetData data;
};
