// Generator output: entities go on the active layer with the active pen, then the preview repaints.
#include "lc_generatortarget.h"

#include "qc_applicationwindow.h"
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
    QC_ApplicationWindow::getAppWindow()->requestAppWinCreationRedraw();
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
