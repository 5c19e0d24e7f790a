// Tool creation by type, the selection rule, the pending-tool rule and the snap toggles.
#include "qg_actionhandler.h"

#include "qg_graphicview.h"
#include "rs_actionselectall.h"
#include "rs_actionzoomauto.h"
#include "rs_actionzoomin.h"
#include "rs_actionzoompage.h"
#include "rs_actionzoompan.h"
#include "rs_document.h"
#include "rs_eventhandler.h"
#include "rs_selection.h"

namespace {
// Zoom-in and zoom-out tools step by this factor about the mouse.
constexpr double HandlerZoomStep = 1.25;

// The shape tools that commit the shape in progress when another of them starts.
bool handlerIsShapeTool(RS2::ActionType type)
{
    return type == RS2::ActionDrawLine || type == RS2::ActionDrawLineRectangle || type == RS2::ActionDrawEllipse;
}
} // namespace

QG_ActionHandler::QG_ActionHandler() = default;

QG_ActionHandler::~QG_ActionHandler() = default;

bool QG_ActionHandler::needsSelection(RS2::ActionType type)
{
    switch (type) {
    case RS2::ActionEditCopy:
    case RS2::ActionEditGroup:
    case RS2::ActionModifyMove:
    case RS2::ActionModifyRotate:
    case RS2::ActionModifyScale:
    case RS2::ActionModifyMirror:
    case RS2::ActionModifyAlign:
    case RS2::ActionModifySpace:
    case RS2::ActionModifyBoolean:
    case RS2::ActionEngraveLayerChange:
        return true;
    default:
        return false;
    }
}

RS_ActionInterface* QG_ActionHandler::createTool(RS2::ActionType type) const
{
    switch (type) {
    case RS2::ActionZoomIn:
        return new RS_ActionZoomIn(*document, *view, RS2::In, RS2::Both, nullptr, HandlerZoomStep);
    case RS2::ActionZoomOut:
        return new RS_ActionZoomIn(*document, *view, RS2::Out, RS2::Both, nullptr, HandlerZoomStep);
    case RS2::ActionZoomAuto:
        return new RS_ActionZoomAuto(*document, *view, true, false);
    case RS2::ActionZoomPan:
        return new RS_ActionZoomPan(*document, *view);
    case RS2::ActionZoomPage:
        return new RS_ActionZoomPage(*document, *view);
    case RS2::ActionSelectAll:
        return new RS_ActionSelectAll(*document, *view, true);
    default:
        return nullptr;
    }
}

void QG_ActionHandler::finishPendingTool(RS2::ActionType newType)
{
    RS_ActionInterface* current = view->getCurrentAction();
    if (current == nullptr) {
        return;
    }
    const RS2::ActionType currentType = current->rtti();
    if (handlerIsShapeTool(currentType) && handlerIsShapeTool(newType)) {
        current->trigger();
    } else if (currentType == RS2::ActionDeviceMove && newType != RS2::ActionDeviceMove) {
        current->trigger();
    }
}

RS_ActionInterface* QG_ActionHandler::setCurrentAction(RS2::ActionType type)
{
    if (view == nullptr || document == nullptr) {
        return nullptr;
    }
    finishPendingTool(type);
    if (type == RS2::ActionEditKillAllActions) {
        view->killAllActions();
        RS_Selection(*document, view).selectAll(false, false);
        return nullptr;
    }
    if (needsSelection(type) && document->countSelected(true) == 0) {
        return nullptr;
    }
    RS_ActionInterface* tool = createTool(type);
    if (tool == nullptr) {
        return nullptr;
    }
    view->setCurrentAction(tool);
    // Tools that do their work as they start are gone again by now.
    return view->getEventHandler()->isValid(tool) ? tool : nullptr;
}

RS_ActionInterface* QG_ActionHandler::getCurrentAction() const
{
    return view != nullptr ? view->getCurrentAction() : nullptr;
}

void QG_ActionHandler::killSelectActions()
{
    if (view != nullptr) {
        view->killSelectActions();
    }
}

void QG_ActionHandler::killAllActions()
{
    if (view != nullptr) {
        view->killAllActions();
    }
}

void QG_ActionHandler::pushSnaps()
{
    if (view != nullptr) {
        view->setDefaultSnapMode(snapMode);
    }
}

void QG_ActionHandler::slotSetSnaps(const RS_SnapMode& mode)
{
    snapMode = mode;
    pushSnaps();
}

void QG_ActionHandler::toggleSnap(bool RS_SnapMode::*flag)
{
    snapMode.*flag = !(snapMode.*flag);
    pushSnaps();
}

void QG_ActionHandler::slotSnapIntersection() { toggleSnap(&RS_SnapMode::snapIntersection); }
void QG_ActionHandler::slotSnapOnEntity() { toggleSnap(&RS_SnapMode::snapOnEntity); }
void QG_ActionHandler::slotSnapCenter() { toggleSnap(&RS_SnapMode::snapCenter); }
void QG_ActionHandler::slotSnapDist() { toggleSnap(&RS_SnapMode::snapDistance); }
void QG_ActionHandler::slotSnapMiddle() { toggleSnap(&RS_SnapMode::snapMiddle); }
void QG_ActionHandler::slotSnapEndpoint() { toggleSnap(&RS_SnapMode::snapEndpoint); }
void QG_ActionHandler::slotSnapGrid() { toggleSnap(&RS_SnapMode::snapGrid); }
void QG_ActionHandler::slotSnapFree() { toggleSnap(&RS_SnapMode::snapFree); }
void QG_ActionHandler::slotSnapQuadrantpoint() { toggleSnap(&RS_SnapMode::snapQuadrant); }

void QG_ActionHandler::setRestriction(RS2::SnapRestriction restriction)
{
    snapMode.restriction = restriction;
    pushSnaps();
}

void QG_ActionHandler::slotRestrictNothing() { setRestriction(RS2::RestrictNothing); }
void QG_ActionHandler::slotRestrictHorizontal() { setRestriction(RS2::RestrictHorizontal); }
void QG_ActionHandler::slotRestrictVertical() { setRestriction(RS2::RestrictVertical); }
void QG_ActionHandler::slotRestrictOrthogonal() { setRestriction(RS2::RestrictOrthogonal); }
void QG_ActionHandler::disableRestrictions() { setRestriction(RS2::RestrictNothing); }

void QG_ActionHandler::disableSnaps()
{
    snapMode = RS_SnapMode();
    pushSnaps();
}

RS_ActionInterface* QG_ActionHandler::slotEditKillAllActions()
{
    return setCurrentAction(RS2::ActionEditKillAllActions);
}
RS_ActionInterface* QG_ActionHandler::slotZoomIn() { return setCurrentAction(RS2::ActionZoomIn); }
RS_ActionInterface* QG_ActionHandler::slotZoomOut() { return setCurrentAction(RS2::ActionZoomOut); }
RS_ActionInterface* QG_ActionHandler::slotZoomAuto() { return setCurrentAction(RS2::ActionZoomAuto); }
RS_ActionInterface* QG_ActionHandler::slotZoomPan() { return setCurrentAction(RS2::ActionZoomPan); }
RS_ActionInterface* QG_ActionHandler::slotZoomPage() { return setCurrentAction(RS2::ActionZoomPage); }
RS_ActionInterface* QG_ActionHandler::slotSelectAll() { return setCurrentAction(RS2::ActionSelectAll); }
