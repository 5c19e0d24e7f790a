// Status and finishing rules shared by every canvas tool.
#include "rs_actioninterface.h"

#include "rs_entitycontainer.h"

// Keeps a tool's status and finished flag and forwards snapping to RS_Snapper. init stores the
// status and then starts the snapper, or removes it when the status is negative. The mouse
// handlers are empty so that a tool overrides just those it needs.
RS_ActionInterface::RS_ActionInterface(const char* n, RS_EntityContainer& c, QG_GraphicView& view)
    : RS_Snapper(c, view), name(n != nullptr ? n : ""), graphic(c.getGraphic()), document(c.getDocument())
{}

void RS_ActionInterface::suspend() { RS_Snapper::suspend(); }

void RS_ActionInterface::resume() { RS_Snapper::resume(); }

void RS_ActionInterface::init(int s)
{
    // For a negative status this already runs finish, before the snapper is deleted below.
    setStatus(s);
    if (s >= 0) {
        RS_Snapper::init();
    } else {
        deleteSnapper();
    }
}

void RS_ActionInterface::mousePressEvent(double, double, RS2::MouseButtons, RS2::Modifiers) {}

void RS_ActionInterface::mouseMoveEvent(double, double, RS2::MouseButtons, RS2::Modifiers) {}

void RS_ActionInterface::mouseReleaseEvent(double, double, RS2::MouseButtons, RS2::Modifiers) {}

void RS_ActionInterface::coordinateEvent(double, double, RS2::MouseButtons, RS2::Modifiers) {}

void RS_ActionInterface::setStatus(int s)
{
    status = s;
    if (s < 0) {
        finish(true);
    }
}

void RS_ActionInterface::finish(bool)
{
    // Leaves finished false for the default action, though a negative status stored by setStatus
    // stays in place.
    if (rtti() == RS2::ActionDefault) {
        return;
    }
    status = -1;
    finished = true;
    RS_Snapper::finish();
}
