// Tool creation by type, the selection rule, the pending-tool rule and the snap toggles.
#include "qg_actionhandler.h"

#include "lc_actionfileexportdxf.h"
#include "lc_actionfileexportkep.h"
#include "lc_actionfileexportrivivizegcode.h"
#include "lc_actionfileexportrivivizeposition.h"
#include "lc_actionfileexportrivivizesvg.h"
#include "lc_actionfileexportrivivizeveltra.h"
#include "lc_actionfileimportdxf.h"
#include "qg_graphicview.h"
#include "rs_actiondevicemodifycutorigin.h"
#include "rs_actiondevicemodifyjoborigin.h"
#include "rs_actiondevicemodifyprocesstype.h"
#include "rs_actiondevicemove.h"
#include "rs_actiondrawbezier.h"
#include "rs_actiondrawbezierheart.h"
#include "rs_actiondrawcircle.h"
#include "rs_actiondrawclipart.h"
#include "rs_actiondrawellipse.h"
#include "rs_actiondrawimage.h"
#include "rs_actiondrawline.h"
#include "rs_actiondrawlinerectangle.h"
#include "rs_actiondrawlinetriangle.h"
#include "rs_actiondrawpotrace.h"
#include "rs_actiondrawtext.h"
#include "rs_actioneditundo.h"
#include "rs_actioneditcopy.h"
#include "rs_actioneditgroup.h"
#include "rs_actioneditpaste.h"
#include "rs_actionengravelayerchange.h"
#include "rs_actionlayerdelete.h"
#include "rs_actionmodifyalign.h"
#include "rs_actionmodifyarray.h"
#include "rs_actionmodifyarraycircular.h"
#include "rs_actionmodifyboolean.h"
#include "rs_actionmodifydelete.h"
#include "rs_actionmodifymirror.h"
#include "rs_actionmodifymove.h"
#include "rs_actionmodifyoffset.h"
#include "rs_actionmodifyrefpoint.h"
#include "rs_actionmodifyrotate.h"
#include "rs_actionmodifyscale.h"
#include "rs_actionmodifyspace.h"
#include "rs_actionlayeractivate.h"
#include "rs_actionlayermodifyimagemode.h"
#include "rs_actionlayermodifyindex.h"
#include "rs_actionlayermodifymode.h"
#include "rs_actionlayermodifyname.h"
#include "rs_actionlayermodifynegativeimage.h"
#include "rs_actionlayermodifypower.h"
#include "rs_actionlayermodifyspeed.h"
#include "rs_actionlayermodifyusezoffset.h"
#include "rs_actionlayermodifyzoffset.h"
#include "rs_actionlayertoggleoutput.h"
#include "rs_actionlayertoggleview.h"
#include "rs_actionlibraryinsert.h"
#include "rs_actionpathcontour.h"
#include "rs_actionpathpocket.h"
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
    // Only these three count, so going from line to rectangle commits the line, while going from
    // line to circle or triangle does not.
    return type == RS2::ActionDrawLine || type == RS2::ActionDrawLineRectangle || type == RS2::ActionDrawEllipse;
}
} // namespace

QG_ActionHandler::QG_ActionHandler() = default;

QG_ActionHandler::~QG_ActionHandler() = default;

// Tells which tools work on selected entities and must not start without any; setCurrentAction
// asks before it creates the tool. Quick delete, offset, both arrays and the reference point tool
// are not listed, so they start whatever the selection is. A new tool that depends on a selection
// has to be added here as well as in createTool.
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

// Makes a new tool for the type, bound to the current document and view. Both pointers are
// dereferenced without a check, so setCurrentAction tests them first. The caller holds the only
// pointer to the tool until it hands it to the view.
RS_ActionInterface* QG_ActionHandler::createTool(RS2::ActionType type) const
{
    switch (type) {
    case RS2::ActionFileImportDXF:
        return new LC_ActionFileImportDXF(*document, *view);
    case RS2::ActionFileExportDXF:
        return new LC_ActionFileExportDXF(*document, *view);
    case RS2::ActionFileExportKEP:
        return new LC_ActionFileExportKEP(*document, *view);
    case RS2::ActionFileExportSVG:
        return new LC_ActionFileExportRivivIzeSVG(*document, *view);
    case RS2::ActionFileExportGCode:
        return new LC_ActionFileExportRivivIzeGCode(*document, *view);
    case RS2::ActionFileExportVeltra:
        return new LC_ActionFileExportRivivIzeVeltra(*document, *view);
    case RS2::ActionFileExportPosition:
        return new LC_ActionFileExportRivivIzePosition(*document, *view);
    case RS2::ActionEditUndo:
        // Undo and redo share one class; the flag is true for undo and false for redo.
        return new RS_ActionEditUndo(true, *document, *view);
    case RS2::ActionEditRedo:
        return new RS_ActionEditUndo(false, *document, *view);
    case RS2::ActionEditCopy:
        return new RS_ActionEditCopy(true, *document, *view);
    case RS2::ActionEditPaste:
        return new RS_ActionEditPaste(*document, *view);
    case RS2::ActionEditGroup:
        return new RS_ActionEditGroup(*document, *view);
    case RS2::ActionModifyDeleteQuick:
        return new RS_ActionModifyDelete(*document, *view);
    case RS2::ActionModifyMove:
        return new RS_ActionModifyMove(*document, *view);
    case RS2::ActionModifyRotate:
        return new RS_ActionModifyRotate(*document, *view);
    case RS2::ActionModifyScale:
        return new RS_ActionModifyScale(*document, *view);
    case RS2::ActionModifyMirror:
        return new RS_ActionModifyMirror(*document, *view);
    case RS2::ActionModifyAlign:
        return new RS_ActionModifyAlign(*document, *view);
    case RS2::ActionModifySpace:
        return new RS_ActionModifySpace(*document, *view);
    case RS2::ActionModifyBoolean:
        return new RS_ActionModifyBoolean(*document, *view);
    case RS2::ActionModifyRefPoint:
        return new RS_ActionModifyRefPoint(*document, *view);
    case RS2::ActionModifyArray:
        return new RS_ActionModifyArray(*document, *view);
    case RS2::ActionModifyArrayCircular:
        return new RS_ActionModifyArrayCircular(*document, *view);
    case RS2::ActionModifyOffset:
        return new RS_ActionModifyOffset(*document, *view);
    case RS2::ActionLayerDelete:
        return new RS_ActionLayerDelete(*document, *view);
    case RS2::ActionEngraveLayerChange:
        return new RS_ActionEngraveLayerChange(*document, *view);
    case RS2::ActionZoomIn:
        // Zooming in and out also share one class and the same step; only the direction differs.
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
    case RS2::ActionDrawCircle:
        return new RS_ActionDrawCircle(*document, *view);
    case RS2::ActionDrawEllipse:
        return new RS_ActionDrawEllipse(*document, *view);
    case RS2::ActionDrawImage:
        return new RS_ActionDrawImage(*document, *view);
    case RS2::ActionDrawLine:
        return new RS_ActionDrawLine(*document, *view);
    case RS2::ActionDrawLineRectangle:
        return new RS_ActionDrawLineRectangle(*document, *view);
    case RS2::ActionDrawLineTriangle:
        return new RS_ActionDrawLineTriangle(*document, *view);
    case RS2::ActionDrawBezier:
        return new RS_ActionDrawBezier(*document, *view);
    case RS2::ActionDrawBezierHeart:
        return new RS_ActionDrawBezierHeart(*document, *view);
    case RS2::ActionDrawText:
        return new RS_ActionDrawText(*document, *view);
    case RS2::ActionDrawClipart:
        return new RS_ActionDrawClipart(*document, *view);
    case RS2::ActionDrawPotrace:
        return new RS_ActionDrawPotrace(*document, *view);
    case RS2::ActionLayerActivate:
        return new RS_ActionLayerActivate(*document, *view);
    case RS2::ActionLayerModifyName:
        return new RS_ActionLayerModifyName(*document, *view);
    case RS2::ActionLayerModifyMode:
        return new RS_ActionLayerModifyMode(*document, *view);
    case RS2::ActionLayerModifyImageMode:
        return new RS_ActionLayerModifyImageMode(*document, *view);
    case RS2::ActionLayerModifySpeed:
        return new RS_ActionLayerModifySpeed(*document, *view);
    case RS2::ActionLayerModifyPower:
        return new RS_ActionLayerModifyPower(*document, *view);
    case RS2::ActionLayerModifyIndex:
        return new RS_ActionLayerModifyIndex(*document, *view);
    case RS2::ActionLayerModifyUseZOffset:
        return new RS_ActionLayerModifyUseZOffset(*document, *view);
    case RS2::ActionLayerModifyZOffset:
        return new RS_ActionLayerModifyZOffset(*document, *view);
    case RS2::ActionLayerModifyNegativeImage:
        return new RS_ActionLayerModifyNegativeImage(*document, *view);
    case RS2::ActionLayerToggleView:
        return new RS_ActionLayerToggleView(*document, *view);
    case RS2::ActionLayerToggleOutput:
        return new RS_ActionLayerToggleOutput(*document, *view);
    case RS2::ActionLibraryInsert:
        return new RS_ActionLibraryInsert(*document, *view);
    case RS2::ActionDeviceMove:
        return new RS_ActionDeviceMove(*document, *view);
    case RS2::ActionDeviceModifyCutOrigin:
        return new RS_ActionDeviceModifyCutOrigin(*document, *view);
    case RS2::ActionDeviceModifyJobOrigin:
        return new RS_ActionDeviceModifyJobOrigin(*document, *view);
    case RS2::ActionDeviceModifyProcessType:
        return new RS_ActionDeviceModifyProcessType(*document, *view);
    case RS2::ActionPathContour:
        return new RS_ActionPathContour(*document, *view);
    case RS2::ActionPathPocket:
        return new RS_ActionPathPocket(*document, *view);
    // Types without a tool end here. ActionEditKillAllActions is one of them, but setCurrentAction
    // deals with it before it would get this far.
    default:
        return nullptr;
    }
}

// Decides whether the running tool must finish its work before another request is handled. It runs
// before the selection check and before the new tool is created, so the commit happens even when
// the new tool is then refused: with a device move running, asking for copy with nothing selected
// still triggers the move.
void QG_ActionHandler::finishPendingTool(RS2::ActionType newType)
{
    RS_ActionInterface* current = view->getCurrentAction();
    if (current == nullptr) {
        return;
    }
    const RS2::ActionType currentType = current->rtti();
    // Both the running and the requested tool must be shape tools. The same type twice counts too:
    // asking for a line while a line is being drawn commits the first one.
    if (handlerIsShapeTool(currentType) && handlerIsShapeTool(newType)) {
        current->trigger();
    } else if (currentType == RS2::ActionDeviceMove && newType != RS2::ActionDeviceMove) {
        // Any request other than another device move triggers the pending one, including the
        // request to end all tools.
        current->trigger();
    }
}

// The tool slots of this class come through here. In order, the pending tool is finished, the
// request to end everything is handled, the selection rule is applied, and then the tool is
// created and handed to the view. The result is the tool only if it is still running. Null
// therefore does not mean failure: it also comes back when the tool has already done its work, or
// when all tools were ended.
RS_ActionInterface* QG_ActionHandler::setCurrentAction(RS2::ActionType type)
{
    // The rest of this method, finishPendingTool and createTool rely on both pointers being set.
    if (view == nullptr || document == nullptr) {
        return nullptr;
    }
    // This comes ahead of the branch that ends all tools, so a device move in progress is
    // triggered before it is ended. A line, rectangle or ellipse in progress is not, since ending
    // everything is not itself a shape tool.
    finishPendingTool(type);
    if (type == RS2::ActionEditKillAllActions) {
        // Deselected first: the ended tools go at once, with the frames they still show, and the default tool
        // then shows the selection as it is now, which is none.
        RS_Selection(*document, view).selectAll(false, false);
        // The view ends the tools first, and the event handler then clears them away; cleaning up
        // before the kill would not reach the tools ended by it.
        view->killAllActions();
        view->getEventHandler()->cleanUp();
        return nullptr;
    }
    // A refused tool never reaches the view, so this branch does not replace the current tool. The
    // check comes before createTool, which means there is nothing to free.
    if (needsSelection(type) && document->countSelected(true) == 0) {
        return nullptr;
    }
    RS_ActionInterface* tool = createTool(type);
    // As with an empty selection, an unknown type leaves the view's current tool in place.
    if (tool == nullptr) {
        return nullptr;
    }
    // The view takes the tool over here. A tool that finishes at once may already be deleted when
    // the call returns, so the pointer must not be dereferenced afterwards; the event handler is
    // asked whether it still knows it.
    view->setCurrentAction(tool);
    // Tools that do their work as they start are gone again by now.
    return view->getEventHandler()->isValid(tool) ? tool : nullptr;
}

// Null means either that no view is set or that the view has no current tool.
RS_ActionInterface* QG_ActionHandler::getCurrentAction() const
{
    return view != nullptr ? view->getCurrentAction() : nullptr;
}

// Passes the request on to the view and does nothing while no view is set.
void QG_ActionHandler::killSelectActions()
{
    if (view != nullptr) {
        view->killSelectActions();
    }
}

// Ends the tools through the view only. Unlike slotEditKillAllActions it does not trigger a
// pending device move, deselect anything or clean up the event handler itself.
void QG_ActionHandler::killAllActions()
{
    if (view != nullptr) {
        view->killAllActions();
    }
}

// The snap mode kept here is the master copy, and each change sends the whole of it to the view.
// Without a view the change is still remembered and goes out with the next push made once a view
// is set.
void QG_ActionHandler::pushSnaps()
{
    if (view != nullptr) {
        view->setDefaultSnapMode(snapMode);
    }
}

// Replaces the whole mode, the restriction included, and not just the snap flags.
void QG_ActionHandler::slotSetSnaps(const RS_SnapMode& mode)
{
    snapMode = mode;
    pushSnaps();
}

// The pointer to member picks which flag to flip, so one method serves all the snap slots. The
// other flags and the restriction stay as they are: with only snapGrid on, toggling snapCenter
// leaves both on.
void QG_ActionHandler::toggleSnap(bool RS_SnapMode::*flag)
{
    snapMode.*flag = !(snapMode.*flag);
    pushSnaps();
}

// These slots flip a flag and do not take the wanted state, so a caller that shows the state, such
// as a check button, must call exactly once for each change or the two drift apart.
void QG_ActionHandler::slotSnapIntersection() { toggleSnap(&RS_SnapMode::snapIntersection); }
void QG_ActionHandler::slotSnapOnEntity() { toggleSnap(&RS_SnapMode::snapOnEntity); }
void QG_ActionHandler::slotSnapCenter() { toggleSnap(&RS_SnapMode::snapCenter); }
void QG_ActionHandler::slotSnapDist() { toggleSnap(&RS_SnapMode::snapDistance); }
void QG_ActionHandler::slotSnapMiddle() { toggleSnap(&RS_SnapMode::snapMiddle); }
void QG_ActionHandler::slotSnapEndpoint() { toggleSnap(&RS_SnapMode::snapEndpoint); }
void QG_ActionHandler::slotSnapGrid() { toggleSnap(&RS_SnapMode::snapGrid); }
// Free snapping is one more independent flag here; turning it on does not clear the others.
void QG_ActionHandler::slotSnapFree() { toggleSnap(&RS_SnapMode::snapFree); }
void QG_ActionHandler::slotSnapQuadrantpoint() { toggleSnap(&RS_SnapMode::snapQuadrant); }

// The restriction is a single value, so a new one replaces the old: horizontal followed by
// vertical leaves vertical alone. The snap flags are not touched.
void QG_ActionHandler::setRestriction(RS2::SnapRestriction restriction)
{
    snapMode.restriction = restriction;
    pushSnaps();
}

void QG_ActionHandler::slotRestrictNothing() { setRestriction(RS2::RestrictNothing); }
void QG_ActionHandler::slotRestrictHorizontal() { setRestriction(RS2::RestrictHorizontal); }
void QG_ActionHandler::slotRestrictVertical() { setRestriction(RS2::RestrictVertical); }
// Orthogonal is a value of its own, not the horizontal and vertical restrictions set together.
void QG_ActionHandler::slotRestrictOrthogonal() { setRestriction(RS2::RestrictOrthogonal); }
// Has the same effect as slotRestrictNothing; the snap flags survive it, unlike in disableSnaps.
void QG_ActionHandler::disableRestrictions() { setRestriction(RS2::RestrictNothing); }

// Goes back to a default-constructed mode. This drops the restriction along with the snap flags,
// so a caller that wants to keep the restriction has to set it again afterwards.
void QG_ActionHandler::disableSnaps()
{
    snapMode = RS_SnapMode();
    pushSnaps();
}

// The result is always null, because this request creates no tool. It also clears the selection,
// which plain killAllActions does not do itself.
RS_ActionInterface* QG_ActionHandler::slotEditKillAllActions()
{
    return setCurrentAction(RS2::ActionEditKillAllActions);
}
// From here on the slots each bind one command to one tool type and return what setCurrentAction
// gives. Callers should treat null as no running tool, not as an error.
RS_ActionInterface* QG_ActionHandler::slotZoomIn() { return setCurrentAction(RS2::ActionZoomIn); }
RS_ActionInterface* QG_ActionHandler::slotZoomOut() { return setCurrentAction(RS2::ActionZoomOut); }
RS_ActionInterface* QG_ActionHandler::slotZoomAuto() { return setCurrentAction(RS2::ActionZoomAuto); }
RS_ActionInterface* QG_ActionHandler::slotZoomPan() { return setCurrentAction(RS2::ActionZoomPan); }
RS_ActionInterface* QG_ActionHandler::slotZoomPage() { return setCurrentAction(RS2::ActionZoomPage); }
// Needs no earlier selection, as it is not among the types in needsSelection.
RS_ActionInterface* QG_ActionHandler::slotSelectAll() { return setCurrentAction(RS2::ActionSelectAll); }
// The file tools do not commit a line, rectangle or ellipse in progress, but like other tools they
// trigger a pending device move.
RS_ActionInterface* QG_ActionHandler::slotFileImportDXF() { return setCurrentAction(RS2::ActionFileImportDXF); }
RS_ActionInterface* QG_ActionHandler::slotFileExportDXF() { return setCurrentAction(RS2::ActionFileExportDXF); }
RS_ActionInterface* QG_ActionHandler::slotFileExportKEP() { return setCurrentAction(RS2::ActionFileExportKEP); }
RS_ActionInterface* QG_ActionHandler::slotFileExportRivivIzeSVG() { return setCurrentAction(RS2::ActionFileExportSVG); }
RS_ActionInterface* QG_ActionHandler::slotFileExportRivivIzeGCode()
{
    return setCurrentAction(RS2::ActionFileExportGCode);
}
RS_ActionInterface* QG_ActionHandler::slotFileExportRivivIzeVeltra()
{
    return setCurrentAction(RS2::ActionFileExportVeltra);
}
RS_ActionInterface* QG_ActionHandler::slotFileExportRivivIzePosition()
{
    return setCurrentAction(RS2::ActionFileExportPosition);
}
// Running tools are ended first, so the undo does not start on top of a half-finished one. By the
// time setCurrentAction looks for a pending tool, it sees only what the view has left after the
// kill. Both calls cope with a missing view.
RS_ActionInterface* QG_ActionHandler::slotEditUndo()
{
    killAllActions();
    return setCurrentAction(RS2::ActionEditUndo);
}
// Redo does not end the running tools first; only the rule in finishPendingTool applies to them.
RS_ActionInterface* QG_ActionHandler::slotEditRedo() { return setCurrentAction(RS2::ActionEditRedo); }
// Returns null without starting anything when nothing is selected.
RS_ActionInterface* QG_ActionHandler::slotEditCopy() { return setCurrentAction(RS2::ActionEditCopy); }
// Paste has no selection rule, so it can start on a drawing where nothing is selected.
RS_ActionInterface* QG_ActionHandler::slotEditPaste() { return setCurrentAction(RS2::ActionEditPaste); }
RS_ActionInterface* QG_ActionHandler::slotEditGroup() { return setCurrentAction(RS2::ActionEditGroup); }
// The circle is not one of the shape tools of finishPendingTool: starting it does not commit a
// line in progress, and starting a line does not commit a circle.
RS_ActionInterface* QG_ActionHandler::slotDrawCircle() { return setCurrentAction(RS2::ActionDrawCircle); }
// Commits a line, rectangle or other ellipse in progress before the new ellipse starts; the line
// and rectangle slots do the same.
RS_ActionInterface* QG_ActionHandler::slotDrawEllipse() { return setCurrentAction(RS2::ActionDrawEllipse); }
RS_ActionInterface* QG_ActionHandler::slotDrawImage() { return setCurrentAction(RS2::ActionDrawImage); }
RS_ActionInterface* QG_ActionHandler::slotDrawLine() { return setCurrentAction(RS2::ActionDrawLine); }
RS_ActionInterface* QG_ActionHandler::slotDrawLineRectangle() { return setCurrentAction(RS2::ActionDrawLineRectangle); }
RS_ActionInterface* QG_ActionHandler::slotDrawLineTriangle() { return setCurrentAction(RS2::ActionDrawLineTriangle); }
RS_ActionInterface* QG_ActionHandler::slotDrawBezier() { return setCurrentAction(RS2::ActionDrawBezier); }
RS_ActionInterface* QG_ActionHandler::slotDrawBezierHeart() { return setCurrentAction(RS2::ActionDrawBezierHeart); }
RS_ActionInterface* QG_ActionHandler::slotDrawText() { return setCurrentAction(RS2::ActionDrawText); }
RS_ActionInterface* QG_ActionHandler::slotDrawClipart() { return setCurrentAction(RS2::ActionDrawClipart); }
RS_ActionInterface* QG_ActionHandler::slotDrawPotrace() { return setCurrentAction(RS2::ActionDrawPotrace); }
// Starts even with an empty selection, so the tool itself has to cope with having nothing to
// delete.
RS_ActionInterface* QG_ActionHandler::slotModifyDeleteQuick() { return setCurrentAction(RS2::ActionModifyDeleteQuick); }
// Move, rotate, scale and mirror are refused while nothing is selected, and so are align, space
// and boolean below.
RS_ActionInterface* QG_ActionHandler::slotModifyMove() { return setCurrentAction(RS2::ActionModifyMove); }
RS_ActionInterface* QG_ActionHandler::slotModifyRotate() { return setCurrentAction(RS2::ActionModifyRotate); }
RS_ActionInterface* QG_ActionHandler::slotModifyScale() { return setCurrentAction(RS2::ActionModifyScale); }
RS_ActionInterface* QG_ActionHandler::slotModifyMirror() { return setCurrentAction(RS2::ActionModifyMirror); }
// Offset, both arrays and the reference point tool start without a selection check, unlike the
// modify tools around them.
RS_ActionInterface* QG_ActionHandler::slotModifyOffset() { return setCurrentAction(RS2::ActionModifyOffset); }
RS_ActionInterface* QG_ActionHandler::slotModifyAlign() { return setCurrentAction(RS2::ActionModifyAlign); }
RS_ActionInterface* QG_ActionHandler::slotModifySpace() { return setCurrentAction(RS2::ActionModifySpace); }
RS_ActionInterface* QG_ActionHandler::slotModifyBoolean() { return setCurrentAction(RS2::ActionModifyBoolean); }
RS_ActionInterface* QG_ActionHandler::slotModifyArray() { return setCurrentAction(RS2::ActionModifyArray); }
RS_ActionInterface* QG_ActionHandler::slotModifyArrayCircular()
{
    return setCurrentAction(RS2::ActionModifyArrayCircular);
}
RS_ActionInterface* QG_ActionHandler::slotModifyRefPoint() { return setCurrentAction(RS2::ActionModifyRefPoint); }
// The layer slots here take no layer id or value; they only start a tool. The slots of the same
// names in QC_ApplicationWindow take the id and the new value and change the layer directly.
RS_ActionInterface* QG_ActionHandler::slotLayerActivate() { return setCurrentAction(RS2::ActionLayerActivate); }
RS_ActionInterface* QG_ActionHandler::slotLayerModifyName() { return setCurrentAction(RS2::ActionLayerModifyName); }
RS_ActionInterface* QG_ActionHandler::slotLayerModifyMode() { return setCurrentAction(RS2::ActionLayerModifyMode); }
RS_ActionInterface* QG_ActionHandler::slotLayerModifyImageMode()
{
    return setCurrentAction(RS2::ActionLayerModifyImageMode);
}
RS_ActionInterface* QG_ActionHandler::slotLayerModifySpeed() { return setCurrentAction(RS2::ActionLayerModifySpeed); }
RS_ActionInterface* QG_ActionHandler::slotLayerModifyPower() { return setCurrentAction(RS2::ActionLayerModifyPower); }
RS_ActionInterface* QG_ActionHandler::slotLayerModifyIndex() { return setCurrentAction(RS2::ActionLayerModifyIndex); }
RS_ActionInterface* QG_ActionHandler::slotLayerModifyUseZOffset()
{
    return setCurrentAction(RS2::ActionLayerModifyUseZOffset);
}
RS_ActionInterface* QG_ActionHandler::slotLayerModifyZOffset()
{
    return setCurrentAction(RS2::ActionLayerModifyZOffset);
}
RS_ActionInterface* QG_ActionHandler::slotLayerModifyNegativeImage()
{
    return setCurrentAction(RS2::ActionLayerModifyNegativeImage);
}
// Starts the deletion tool only; the removal of objects and the retiring of the layer in
// QC_ApplicationWindow::slotLayerDelete are not run from this slot.
RS_ActionInterface* QG_ActionHandler::slotLayerDelete() { return setCurrentAction(RS2::ActionLayerDelete); }
RS_ActionInterface* QG_ActionHandler::slotLayerToggleView() { return setCurrentAction(RS2::ActionLayerToggleView); }
RS_ActionInterface* QG_ActionHandler::slotLayerToggleOutput() { return setCurrentAction(RS2::ActionLayerToggleOutput); }
// The one layer command that needs selected entities; it returns null when there are none.
RS_ActionInterface* QG_ActionHandler::slotEngraveLayerChange()
{
    return setCurrentAction(RS2::ActionEngraveLayerChange);
}
RS_ActionInterface* QG_ActionHandler::slotLibraryInsert() { return setCurrentAction(RS2::ActionLibraryInsert); }
// A device move stays pending while it is the current tool. Starting a different tool triggers it,
// but asking for a device move again does not.
RS_ActionInterface* QG_ActionHandler::slotDeviceMove() { return setCurrentAction(RS2::ActionDeviceMove); }
// Changing the cut origin, job origin or process type counts as a different tool, so a pending
// device move is triggered first.
RS_ActionInterface* QG_ActionHandler::slotDeviceModifyCutOrigin()
{
    return setCurrentAction(RS2::ActionDeviceModifyCutOrigin);
}
RS_ActionInterface* QG_ActionHandler::slotDeviceModifyJobOrigin()
{
    return setCurrentAction(RS2::ActionDeviceModifyJobOrigin);
}
RS_ActionInterface* QG_ActionHandler::slotDeviceModifyProcessType()
{
    return setCurrentAction(RS2::ActionDeviceModifyProcessType);
}
// Takes no settings, unlike QC_ApplicationWindow::slotPathContour, which receives the values and
// builds the configuration itself.
RS_ActionInterface* QG_ActionHandler::slotPathContour() { return setCurrentAction(RS2::ActionPathContour); }
// Neither path tool is listed in needsSelection, so both can start with nothing selected.
RS_ActionInterface* QG_ActionHandler::slotPahtPocket() { return setCurrentAction(RS2::ActionPathPocket); }
