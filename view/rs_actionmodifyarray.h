// Rows and columns of copies of the selection: previewed while the parameters change, then applied or dropped.
#pragma once

#include "lc_actionmodifyselection.h"
#include "rs_modification.h"

class RS_ActionModifyArray : public LC_ActionModifySelection {
public:
    RS_ActionModifyArray(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // Rows go along y, columns along x; the gaps are the free space between neighbouring copies.
    void setPreviewArray(int rows, int columns, double rowGap, double columnGap);
    void setTargetArray(int rows, int columns, double rowGap, double columnGap);
    // Replaces the selection by the array, as one undo step.
    void trigger() override;

    const RS_ArrayData& getData() const { return data; }

private:
    RS_ArrayData data;
};
