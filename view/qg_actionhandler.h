// Turns tool type numbers into tools made current on one view, and keeps the user's snap settings.
#pragma once

#include "rs.h"
#include "rs_snapmode.h"

class QG_GraphicView;
class RS_ActionInterface;
class RS_Document;

// The facade keeps one handler bound to the view and drawing of the current tab. GUI thread only.
class QG_ActionHandler {
public:
    QG_ActionHandler();
    virtual ~QG_ActionHandler();
    QG_ActionHandler(const QG_ActionHandler&) = delete;
    QG_ActionHandler& operator=(const QG_ActionHandler&) = delete;

    // Makes the tool of that type current and returns it while it runs; null when unbound, when the type
    // needs a selection and nothing is selected, for a type without a tool (kill-all among them), and for
    // a tool that finished as it started. A line, rectangle or ellipse in progress is committed first when
    // the new type is one of those three; the device-move tool ends when any other type comes.
    RS_ActionInterface* setCurrentAction(RS2::ActionType type);
    // The view's current tool, its default tool when none runs; null without a view.
    RS_ActionInterface* getCurrentAction() const;
    void killSelectActions();
    void killAllActions();
    void set_view(QG_GraphicView* graphicView) { view = graphicView; }
    void set_document(RS_Document* doc) { document = doc; }
    QG_GraphicView* getView() const { return view; }
    RS_Document* getDocument() const { return document; }
    // Whether the type is refused while nothing is selected.
    static bool needsSelection(RS2::ActionType type);

    // --- Snap settings: every change goes whole to the view, when there is one ---
    RS_SnapMode getSnaps() const { return snapMode; }
    RS2::SnapRestriction getSnapRestriction() const { return snapMode.restriction; }
    void slotSetSnaps(const RS_SnapMode& mode);
    void slotSnapIntersection();
    void slotSnapOnEntity();
    void slotSnapCenter();
    void slotSnapDist();
    void slotSnapMiddle();
    void slotSnapEndpoint();
    void slotSnapGrid();
    void slotSnapFree();
    void slotSnapQuadrantpoint();
    void slotRestrictNothing();
    void slotRestrictHorizontal();
    void slotRestrictVertical();
    void slotRestrictOrthogonal();
    void disableRestrictions();
    // Every flag off, no restriction, the distances back to their defaults.
    void disableSnaps();

    // --- One slot per tool type ---
    RS_ActionInterface* slotEditKillAllActions();
    RS_ActionInterface* slotZoomIn();
    RS_ActionInterface* slotZoomOut();
    RS_ActionInterface* slotZoomAuto();
    RS_ActionInterface* slotZoomPan();
    RS_ActionInterface* slotZoomPage();
    RS_ActionInterface* slotSelectAll();
    RS_ActionInterface* slotFileImportDXF();
    RS_ActionInterface* slotFileExportDXF();
    RS_ActionInterface* slotFileExportKEP();
    RS_ActionInterface* slotFileExportRivivIzeSVG();
    RS_ActionInterface* slotFileExportRivivIzeGCode();
    RS_ActionInterface* slotFileExportRivivIzeVeltra();
    RS_ActionInterface* slotFileExportRivivIzePosition();
    // Ends every running tool first.
    RS_ActionInterface* slotEditUndo();
    RS_ActionInterface* slotEditRedo();
    RS_ActionInterface* slotEditCopy();
    RS_ActionInterface* slotEditPaste();
    RS_ActionInterface* slotEditGroup();
    RS_ActionInterface* slotDrawCircle();
    RS_ActionInterface* slotDrawEllipse();
    RS_ActionInterface* slotDrawImage();
    RS_ActionInterface* slotDrawLine();
    RS_ActionInterface* slotDrawLineRectangle();
    RS_ActionInterface* slotDrawLineTriangle();
    RS_ActionInterface* slotDrawBezier();
    RS_ActionInterface* slotDrawBezierHeart();
    RS_ActionInterface* slotDrawText();
    RS_ActionInterface* slotDrawClipart();
    RS_ActionInterface* slotDrawPotrace();
    RS_ActionInterface* slotModifyDeleteQuick();
    RS_ActionInterface* slotModifyMove();
    RS_ActionInterface* slotModifyRotate();
    RS_ActionInterface* slotModifyScale();
    RS_ActionInterface* slotModifyMirror();
    RS_ActionInterface* slotModifyOffset();
    RS_ActionInterface* slotModifyAlign();
    RS_ActionInterface* slotModifySpace();
    RS_ActionInterface* slotModifyBoolean();
    RS_ActionInterface* slotModifyArray();
    RS_ActionInterface* slotModifyArrayCircular();
    RS_ActionInterface* slotModifyRefPoint();
    RS_ActionInterface* slotLayerActivate();
    RS_ActionInterface* slotLayerModifyName();
    RS_ActionInterface* slotLayerModifyMode();
    RS_ActionInterface* slotLayerModifyImageMode();
    RS_ActionInterface* slotLayerModifySpeed();
    RS_ActionInterface* slotLayerModifyPower();
    RS_ActionInterface* slotLayerModifyIndex();
    RS_ActionInterface* slotLayerModifyUseZOffset();
    RS_ActionInterface* slotLayerModifyZOffset();
    RS_ActionInterface* slotLayerModifyNegativeImage();
    RS_ActionInterface* slotLayerDelete();
    RS_ActionInterface* slotLayerToggleView();
    RS_ActionInterface* slotLayerToggleOutput();
    RS_ActionInterface* slotEngraveLayerChange();
    RS_ActionInterface* slotLibraryInsert();
    RS_ActionInterface* slotDeviceMove();
    RS_ActionInterface* slotDeviceModifyCutOrigin();
    RS_ActionInterface* slotDeviceModifyJobOrigin();
    RS_ActionInterface* slotDeviceModifyProcessType();
    RS_ActionInterface* slotPathContour();
    // Spelt as the callers know it.
    RS_ActionInterface* slotPahtPocket();

private:
    void pushSnaps();
    void toggleSnap(bool RS_SnapMode::*flag);
    void setRestriction(RS2::SnapRestriction restriction);
    // Ends a tool in progress that the new type replaces.
    void finishPendingTool(RS2::ActionType newType);
    // A new tool of that type on the bound drawing and view; null for a type without a tool.
    RS_ActionInterface* createTool(RS2::ActionType type) const;

    QG_GraphicView* view = nullptr;
    RS_Document* document = nullptr;
    RS_SnapMode snapMode;
};
