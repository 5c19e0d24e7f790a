// Generator output: entities go on the active layer with the active pen, then the preview repaints.
#include "lc_generatortarget.h"

#include "rs_applicationservices.h"
#include "rs_entitycontainer.h"
#include "rs_graphicview.h"

void LC_GeneratorTarget::begin() { container.clear(); }

void LC_GeneratorTarget::add(RS_Entity* e)
{
    e->setLayerToActive(false);
    e->setPenToActive(false);
    container.addEntity(e);
}

void LC_GeneratorTarget::finish()
{
    view.redrawFlag(RS2::RedrawDrawing);
    RS_ApplicationServices::current()->requestAppWinCreationRedraw();
}

LC_GeneratorResult LC_GeneratorTarget::refuse(const std::string& reason)
{
    container.clear();
    finish();
    return {false, reason};
}

LC_GeneratorResult LC_GeneratorTarget::created()
{
    finish();
    return {true, {}};
}
