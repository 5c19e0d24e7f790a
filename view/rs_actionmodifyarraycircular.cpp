// Circular array tool.
#include "rs_actionmodifyarraycircular.h"

#include "qg_graphicview.h"
#include "rs_entitycontainerbuilder.h"

// Previews from the arguments alone, while trigger works from data. A preview therefore does not
// set the result, and setTargetArrayCircular must be called before triggering.
RS_ActionModifyArrayCircular::RS_ActionModifyArrayCircular(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionModifySelection("Circular Array Entities", RS2::ActionModifyArrayCircular, c, view)
{}

void RS_ActionModifyArrayCircular::setPreviewArrayCircular(double start, double second, double step, double count,
                                                           const RS_Vector& centre)
{
    showResult([&](RS_EntityContainerBuilder& builder, RS_EntityContainer& source) {
        builder.addArrayCircular(&source, start, second, step, count, centre);
    });
}

void RS_ActionModifyArrayCircular::setTargetArrayCircular(double start, double second, double step, double count,
                                                          const RS_Vector& centre)
{
    data.copies = 0;
    data.startAngle = start;
    // Takes second only to carry it along.
    data.spare = second;
    data.angleStep = step;
    // Kept as a double, and a fraction adds a copy: start 0, step 90 and count 2.5 give copies at
    // 0, 90 and 180 degrees.
    data.count = count;
    data.center = centre;
}

void RS_ActionModifyArrayCircular::trigger()
{
    deletePreview();
    RS_Modification(container, &graphicView, true).arryCircular(data);
    endEdit();
}
