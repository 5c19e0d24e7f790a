// The Bézier pen: clicks add straight segments, a press-and-drag sets a tangent handle that bends the
// segments on both sides into quadratic curves; a right click or a click on the start point ends the path.
#pragma once

#include <vector>

#include "lc_actiondrawbase.h"

class RS_Polybezier;

class RS_ActionDrawBezier : public LC_ActionDrawBase {
public:
    // What the next release commits.
    enum SegmentKind { NoSegment = 0, LineSegment = 1, CurveSegment = 2 };

    RS_ActionDrawBezier(RS_EntityContainer& container, QG_GraphicView& graphicView);

    void init(int status = 0) override;
    // A right press ends the pen; any other press adds the snapped point.
    void mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    void coordinateEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // Shows the segment the next release would commit; with the left button held, the handle being dragged.
    void mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // Commits the pending segment to the path, which the first commit adds to the drawing as one undo step.
    void mouseReleaseEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers) override;
    // Ends the pen with the path selected.
    void trigger() override;

    const std::vector<RS_Vector>& getClickedPoints() const { return clickedPoints; }
    SegmentKind getSegmentKind() const { return segmentKind; }
    const std::vector<RS_Vector>& getSegmentPoints() const { return segmentPoints; }
    RS_Vector getHandlePoint() const { return handlePoint; }
    RS_Polybezier* getCurrentPath() const { return currentPath; }

private:
    void addMarker(const RS_Vector& p, int pointType);
    void addCurve(const std::vector<RS_Vector>& controlPoints);
    void setPending(SegmentKind kind, std::vector<RS_Vector> pointsOfSegment);
    // The path on the first commit: in the drawing on the active layers, recorded for undo, at the first point.
    void startPath();

    std::vector<RS_Vector> clickedPoints;
    std::vector<RS_Vector> segmentPoints;
    SegmentKind segmentKind = NoSegment;
    RS_Vector startPoint = RS_Vector(false);
    RS_Vector handlePoint = RS_Vector(false);
    int handleCounter = 0;
    RS_Polybezier* currentPath = nullptr;
};
