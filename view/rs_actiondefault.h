// The selection tool every view holds: hover highlight, click and window selection, and moving, rotating,
// scaling and reshaping the selection by dragging.
#pragma once

#include "rs_previewactioninterface.h"

class RS_ActionDefault : public RS_PreviewActionInterface {
public:
    // The tool's state; top and bottom follow the drawing's y axis, which points up on screen.
    enum Status {
        Neutral = 0,
        Pressed = 1,
        SelectingWindow = 2,
        Moving = 3,
        MovingRef = 4,
        Rotating = 6,
        ScalingLeft = 7,
        ScalingRight = 8,
        ScalingTop = 9,
        ScalingBottom = 10,
        ScalingTopRight = 11,
        ScalingBottomLeft = 12,
        ScalingTopLeft = 13,
        ScalingBottomRight = 14
    };

    RS_ActionDefault(RS_EntityContainer& container, QG_GraphicView& graphicView);
    // Forgets the shared selection list when it lists this tool's drawing.
    ~RS_ActionDefault() override;

    void init(int status = 0) override;
    // Back in charge after another tool: the selection as the flags have it, with its frame and values.
    void resume() override;
    // Drops the editable entities and the selection list; the tool itself never finishes.
    void finish(bool updateToolBar = true) override;
    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;

    // Whether the handles scale both axes alike.
    void toggleAspectRatio(bool keep) { keepAspectRatio = keep; }
    bool isAspectRatioKept() const { return keepAspectRatio; }
    // On: the one selected entity shows its reference points, which can then be dragged.
    void toggleMovingRef(bool on);
    // The handle of the selection box min-max under the mouse, as the status it starts; with one editable
    // entity, MovingRef (and its reference point becomes the press point) or Neutral.
    int calculateStatus(const RS_Vector& min, const RS_Vector& max, const RS_Vector& mouse);
    // The visible top-level entity under the point, within a zoom-dependent tolerance; null for none.
    RS_Entity* catchHighlightEntity(const RS_Vector& p);
    void highlightEntity(RS_Entity* e);
    void highlightHoveredEntities(const RS_Vector& p);
    // The selection scaled about the scale centre, with its frame, into the preview; reports its box.
    void previewScale();

    RS_Vector getPressPoint() const { return pressPoint; }
    RS_Vector getCurrentPoint() const { return currentPoint; }
    double getRotationAngle() const { return rotationAngle; }
    RS_Vector getRotationCenter() const { return rotationCenter; }
    RS_Vector getScaleCenter() const { return scaleCenter; }
    RS_Vector getScaleFactor() const { return scaleFactor; }

private:
    // The handle under the mouse without side effects; the nearest reference point goes to ref.
    int handleAt(const RS_Vector& min, const RS_Vector& max, const RS_Vector& mouse, RS_Vector* ref) const;
    void setHoverCursor(const RS_Vector& mouse);
    void startScale(int status, const RS_Vector& mouse);
    // Clones of the selection, visible and selected, into an emptied preview.
    void previewSelectionClones();
    // The selection moved by offset, with its frame, into the preview; reports its box.
    void previewMovedSelection(const RS_Vector& offset);
    // The box of the preview's entities; false when it is empty.
    bool previewBox(RS_Vector& min, RS_Vector& max) const;
    // The frame of the preview's clones, its handle turned with a rotation in progress; false when empty.
    bool addPreviewFrame(RS_Vector& min, RS_Vector& max);
    // The preview's clones (the frame left out) as the selection's position, size and count.
    void reportPreview();
    // The preview holds the refreshed selection's frame, shown.
    void showSelection();
    // The same, and the main window shows the selection's values, or hides them when nothing is selected.
    void showSelectionAndValues();
    // Every selected entity of the drawing deselected, whatever the list held.
    void dropSelection();
    void showSelectedEntities();
    void resetPoints();

    RS_Vector pressPoint;
    RS_Vector currentPoint;
    RS_Vector rotationCenter;
    RS_Vector rotationStart;
    double rotationAngle = 0.0;
    RS_Vector scaleCenter;
    RS_Vector scaleFactor;
    bool keepAspectRatio = true;
    // Clones the preview holds for the drag in progress (0: none yet), and how far they have been moved.
    std::size_t movedClones = 0;
    RS_Vector movedBy;
};
