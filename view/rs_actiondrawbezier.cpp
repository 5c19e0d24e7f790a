// Bézier pen tool.
#include "rs_actiondrawbezier.h"

#include <utility>

#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_bezier.h"
#include "rs_line.h"
#include "rs_point.h"
#include "rs_polybezier.h"
#include "rs_preview.h"

namespace {
// Points closer than this are the same point.
constexpr double PenSamePoint = 1e-10;
// A segment ending this close (squared) to the start closes the path.
constexpr double PenCloseSquared = 1e-20;
} // namespace

// Builds one path out of clicks and drags: a press records a snapped point, a move previews the
// next segment and keeps it pending, and a release appends the pending segment to the path. A
// plain click gives a line, while dragging a handle out of a point makes a neighbouring segment a
// curve. The path enters the drawing with its first segment and grows in place from then on. A
// right press, or a segment that ends at the start point, finishes it.
RS_ActionDrawBezier::RS_ActionDrawBezier(RS_EntityContainer& c, QG_GraphicView& view)
    : LC_ActionDrawBase("Draw Bezier", c, view)
{
    actionType = RS2::ActionDrawBezier;
}

void RS_ActionDrawBezier::init(int status)
{
    RS_PreviewActionInterface::init(status);
    drawSnapper();
    graphicView.setCursorShape(RS2::BezierPenCursor);
}

void RS_ActionDrawBezier::mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    if ((buttons & RS2::RightButton) != 0) {
        // The segment still following the pointer is dropped: trigger() uses just what earlier
        // releases put into the path.
        trigger();
        return;
    }
    const RS_Vector p = snapPoint(x, y);
    if (!startPoint.valid) {
        startPoint = p;
    }
    coordinateEvent(p.x, p.y, buttons, modifiers);
}

void RS_ActionDrawBezier::coordinateEvent(double x, double y, RS2::MouseButtons, RS2::Modifiers)
{
    clickedPoints.emplace_back(x, y);
    if (getStatus() == 0) {
        setStatus(1);
    }
}

void RS_ActionDrawBezier::addMarker(const RS_Vector& p, int pointType)
{
    preview->addEntity(new RS_Point(preview.get(), RS_PointData(p, static_cast<RS_PointType>(pointType))));
}

void RS_ActionDrawBezier::addCurve(const std::vector<RS_Vector>& controlPoints)
{
    RS_BezierData data;
    for (const RS_Vector& p : controlPoints) {
        data.appendPoint(p);
    }
    auto* curve = new RS_Bezier(preview.get(), data);
    curve->update();
    preview->addEntity(curve);
}

// Each call overwrites the pending segment, so a release commits the latest one. The start is not
// stored, since the path already ends there: {end} for a line, {control, end} for a curve.
void RS_ActionDrawBezier::setPending(SegmentKind kind, std::vector<RS_Vector> pointsOfSegment)
{
    segmentKind = kind;
    segmentPoints = std::move(pointsOfSegment);
}

void RS_ActionDrawBezier::mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers)
{
    const bool dragging = (buttons & RS2::LeftButton) != 0;
    const RS_Vector s = snapPoint(x, y);
    deletePreview();
    RS_Vector mirrored(false);
    if (dragging && !clickedPoints.empty()) {
        // The handle pulled out of the last point bends the segment before it the other way.
        const RS_Vector last = clickedPoints.back();
        // Reflection through the last point: last (10, 0) with the pointer at (12, 3) gives (8,
        // -3).
        mirrored = last * 2.0 - s;
        handlePoint = last;
    }
    // Right after a press the pointer is still on the new point, so nothing is set here and the
    // segment left pending before the press survives until the release.
    if (!clickedPoints.empty() && s.distanceTo(clickedPoints.back()) > PenSamePoint) {
        const RS_Vector last = clickedPoints.back();
        if (dragging) {
            preview->addEntity(new RS_Line(preview.get(), RS_LineData(mirrored, s)));
            if (clickedPoints.size() >= 2) {
                addCurve({clickedPoints[clickedPoints.size() - 2], mirrored, last});
                setPending(CurveSegment, {mirrored, last});
            }
        } else if (handlePoint.valid) {
            const RS_Vector opposite = last * 2.0 - handlePoint;
            addCurve({last, handlePoint, s});
            preview->addEntity(new RS_Line(preview.get(), RS_LineData(opposite, handlePoint)));
            addMarker(opposite, ControlPoint);
            addMarker(handlePoint, ControlPoint);
            setPending(CurveSegment, {handlePoint, s});
        } else {
            addCurve({last, s});
            setPending(LineSegment, {s});
        }
    }
    if (dragging && mirrored.valid) {
        addMarker(mirrored, ControlPoint);
    }
    for (std::size_t i = 0; i < clickedPoints.size(); ++i) {
        addMarker(clickedPoints[i], i + 1 == clickedPoints.size() ? LatestPoint : GeneralPoint);
    }
    addMarker(s, dragging ? ControlPoint : GeneralPoint);
    drawPreview();
}

void RS_ActionDrawBezier::startPath()
{
    currentPath = new RS_Polybezier(&container);
    takeActiveLayerAndPen(currentPath, false);
    addWithUndo(currentPath);
    currentPath->moveTo(clickedPoints.front());
}

void RS_ActionDrawBezier::mouseReleaseEvent(double x, double y, RS2::MouseButtons, RS2::Modifiers)
{
    const RS_Vector s = snapPoint(x, y);
    if (handlePoint.valid) {
        // A handle serves the one segment after its drag and goes at the release after that.
        handlePoint = s;
        // The release that ends the drag takes the counter from 0 to 1 and the handle stays for
        // the next segment; the following release takes it back to 0 and clears the handle.
        handleCounter = (handleCounter + 1) % 2;
        if (handleCounter == 0) {
            handlePoint = RS_Vector(false);
        }
    }
    // The first click gets here with a point but no segment, so no empty path is created.
    if (segmentKind == NoSegment || segmentPoints.empty() || clickedPoints.empty()) {
        return;
    }
    if (currentPath == nullptr) {
        startPath();
    }
    if (segmentKind == CurveSegment && segmentPoints.size() == 2) {
        currentPath->quadTo(segmentPoints[0], segmentPoints[1]);
    } else {
        currentPath->lineTo(segmentPoints.back());
    }
    // The distance is squared: an end 1e-11 from the start gives 1e-22, below 1e-20, and closes
    // the path.
    const bool backAtStart = startPoint.squaredTo(segmentPoints.back()) < PenCloseSquared;
    currentPath->update();
    container.adjustBorders(currentPath);
    graphicView.redraw(RS2::RedrawDrawing);
    // Without this, a second release with no move in between would append the same segment again.
    segmentKind = NoSegment;
    if (backAtStart) {
        trigger();
    }
}

void RS_ActionDrawBezier::trigger()
{
    RS_PreviewActionInterface::trigger();
    graphicView.setCursorShape(RS2::ArrowCursor);
    // The new path alone becomes the selection, with its values, as after every other drawing tool; a pen that
    // drew nothing leaves the selection as it was.
    if (currentPath != nullptr) {
        finishSelecting(currentPath);
        reportEntity(currentPath);
    } else {
        finish(false);
        graphicView.redraw(RS2::RedrawDrawing);
    }
    // Comes last in both cases, so the pen has finished before the select tool is asked for.
    QC_ApplicationWindow::getAppWindow()->switchAppWinSelectTool();
}
