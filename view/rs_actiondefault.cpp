// The default selection tool: handles of the selection frame, drags, clicks and window selection.
#include "rs_actiondefault.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "lc_highlight.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_math.h"
#include "rs_modification.h"
#include "rs_overlaybox.h"
#include "rs_preview.h"
#include "rs_selectedoverlaybox.h"
#include "rs_selection.h"

namespace {
// Screen pixels: how near a handle or reference point must be, how far a press must move before it drags
// (also how far the middle handles reach along their edge).
constexpr int DefaultHandleReach = 6;
constexpr int DefaultDragStart = 10;
// Hover tolerance in pixels, its floor in drawing units, and its cap as a share of the view's smaller side.
constexpr double DefaultCatchPixels = 10.0;
constexpr double DefaultCatchFloor = 3.0;
constexpr double DefaultCatchCapShare = 0.01;
// Shift-rotation snaps to this many degrees.
constexpr int DefaultRotationStep = 15;
// Closer than this counts as the same point (squared for clicks).
constexpr double DefaultSamePoint = 1e-10;
constexpr double DefaultSameClick = 1e-20;

// Relies on the scaling states lying side by side in the enum from ScalingLeft to
// ScalingBottomRight. A state inserted between them would count as scaling and have no row in
// startScale's table.
bool defaultIsScaling(int status)
{
    return status >= RS_ActionDefault::ScalingLeft && status <= RS_ActionDefault::ScalingBottomRight;
}

// A factor measured from the fixed edge at `from` to the mouse, over the box's extent from `from` to `to`; 1
// on an axis where the box has no extent, so that a flat shape keeps its other size.
double defaultRatio(double mouse, double from, double to)
{
    // The extent keeps its sign, so either edge can be the fixed one: with from = 100, to = 0 and
    // the mouse at -50 the factor is -150 / -100 = 1.5. A mouse beyond the fixed edge gives a
    // negative factor.
    const double extent = to - from;
    return std::fabs(extent) < DefaultSamePoint ? 1.0 : (mouse - from) / extent;
}

// Texts and the dimension kinds (21 to 26) answer by their nearest point; other kinds by their outline.
constexpr int DefaultLastDimensionType = 26;

bool defaultCatchesByNearestPoint(RS2::EntityType type)
{
    // An ellipse's own test measures in its axes, not in drawing units.
    return type == RS2::EntityMText || type == RS2::EntityText || type == RS2::EntityEllipse
        || (type >= RS2::EntityDimAligned && type <= DefaultLastDimensionType);
}

RS2::CursorType defaultHoverCursor(int handle, RS2::CursorType current)
{
    switch (handle) {
    case RS_ActionDefault::ScalingLeft:
    case RS_ActionDefault::ScalingRight:
        return RS2::SizeHorCursor;
    case RS_ActionDefault::ScalingTop:
    case RS_ActionDefault::ScalingBottom:
        return RS2::SizeVerCursor;
    case RS_ActionDefault::ScalingTopRight:
    case RS_ActionDefault::ScalingBottomLeft:
        return RS2::SizeBDiagCursor;
    case RS_ActionDefault::ScalingTopLeft:
    case RS_ActionDefault::ScalingBottomRight:
        return RS2::SizeFDiagCursor;
    case RS_ActionDefault::Moving:
        return RS2::SizeAllCursor;
    case RS_ActionDefault::Rotating:
        return RS2::RotateCursor;
    // Over a reference point the cursor keeps the shape it has; states that are no handle, such as
    // Neutral, get the arrow.
    case RS_ActionDefault::MovingRef:
        return current;
    default:
        return RS2::ArrowCursor;
    }
}
} // namespace

RS_ActionDefault::RS_ActionDefault(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_PreviewActionInterface("Default", c, view)
{
    actionType = RS2::ActionDefault;
    refreshSelectionOnResume = true;
}

RS_ActionDefault::~RS_ActionDefault()
{
    // Looked up by address: an entry of a drawing that was emptied meanwhile must not be read.
    RS_EntityContainer& selected = selectedEntities();
    if (!selected.isEmpty() && container.findEntity(selected.first()) >= 0) {
        selected.clear();
    }
}

void RS_ActionDefault::resetPoints()
{
    pressPoint = RS_Vector(false);
    currentPoint = RS_Vector(false);
}

void RS_ActionDefault::init(int s)
{
    if (s == 0) {
        deletePreview();
        deleteSnapper();
    }
    graphicView.setCursorShape(RS2::ArrowCursor);
    RS_PreviewActionInterface::init(s);
    resetPoints();
    movedClones = 0;
    // Entities left in reference editing lose both flags before the list is emptied, since the
    // list is what names them.
    if (!editableEntities->isEmpty()) {
        for (RS_Entity* e : *editableEntities) {
            e->setEditable(false);
            e->setSelected(false);
        }
        editableEntities->clear();
        selectedEntities().clear();
    }
}

void RS_ActionDefault::resume()
{
    RS_ActionInterface::resume();
    // A drag in progress (a wheel turn during it) keeps its points; its clones are made again.
    movedClones = 0;
    if (status != Neutral) {
        showSelection();
        return;
    }
    // A release without a press of this tool (the one after a right press ended the pen) is no click.
    resetPoints();
    showSelectionAndValues();
}

void RS_ActionDefault::finish(bool)
{
    editableEntities->clear();
    selectedEntities().clear();
    deletePreview();
    status = Neutral;
}

// Switching on needs exactly one selected entity: it becomes editable, and handleAt then answers
// for its reference points instead of the frame. Switching off makes the editable entities
// selected again.
void RS_ActionDefault::toggleMovingRef(bool on)
{
    if (on) {
        updateSelectedEntities();
        RS_EntityContainer& selected = selectedEntities();
        if (selected.count() == 1) {
            RS_Entity* e = selected.first();
            e->setEditable(true);
            editableEntities->addEntity(e);
        }
        deletePreview();
        graphicView.redraw(RS2::RedrawAll);
        return;
    }
    for (RS_Entity* e : *editableEntities) {
        e->setEditable(false);
        e->setSelected(true);
    }
    editableEntities->clear();
    deletePreview();
    showSelection();
    graphicView.redraw(RS2::RedrawAll);
    // Pressed without a valid press point: the next release is then no click and only brings the
    // status back to Neutral.
    status = Pressed;
    resetPoints();
}

// Finds what the pointer would grab without changing the tool, so that hovering and pressing can
// share it. ref is filled only for MovingRef and may be null.
int RS_ActionDefault::handleAt(const RS_Vector& min, const RS_Vector& max, const RS_Vector& mouse, RS_Vector* ref) const
{
    if (editableEntities->count() == 1) {
        double dist = 0.0;
        const RS_Vector nearest = editableEntities->first()->getNearestSelectedRef(mouse, &dist);
        if (nearest.valid && graphicView.toGuiDX(dist) < DefaultHandleReach) {
            if (ref != nullptr) {
                *ref = nearest;
            }
            return MovingRef;
        }
        return Neutral;
    }
    // a and b are 6 and 16 pixels in drawing units; at 2 pixels per unit that is 3 and 8. a is the
    // reach across an edge, b the half length of the scaling handle in the middle of that edge.
    const double a = graphicView.toGraphDX(DefaultHandleReach);
    const double b = a + graphicView.toGraphDX(DefaultDragStart);
    const bool nearLeft = std::fabs(mouse.x - min.x) < a;
    const bool nearRight = std::fabs(mouse.x - max.x) < a;
    const bool nearBottom = std::fabs(mouse.y - min.y) < a;
    const bool nearTop = std::fabs(mouse.y - max.y) < a;
    // Inside means farther than a from both edges, so the edge, corner and interior tests exclude
    // each other. A box narrower than twice a has no inside on that axis. A horizontal line has no
    // insideY but is near its top, so its middle gives ScalingTop and the rest, short of the ends,
    // Moving.
    const bool insideX = min.x + a < mouse.x && mouse.x < max.x - a;
    const bool insideY = min.y + a < mouse.y && mouse.y < max.y - a;
    const bool middleOfVertical = std::fabs(mouse.y - (min.y + max.y) / 2.0) < b;
    const bool middleOfHorizontal = std::fabs(mouse.x - (min.x + max.x) / 2.0) < b;

    if (nearLeft && insideY) {
        return middleOfVertical ? ScalingLeft : Moving;
    }
    if (nearRight && insideY) {
        return middleOfVertical ? ScalingRight : Moving;
    }
    if (nearTop && insideX) {
        return middleOfHorizontal ? ScalingTop : Moving;
    }
    if (nearBottom && insideX) {
        return middleOfHorizontal ? ScalingBottom : Moving;
    }
    if (nearLeft && nearBottom) {
        return ScalingBottomLeft;
    }
    if (nearRight && nearTop) {
        return ScalingTopRight;
    }
    if (nearLeft && nearTop) {
        return ScalingTopLeft;
    }
    if (nearRight && nearBottom) {
        return ScalingBottomRight;
    }
    if (insideX && insideY) {
        return Moving;
    }
    // Tested last, so where the rotate handle's square overlaps the frame's own areas, those win.
    const RS_Vector handle = rotateHandleOf(min, max);
    if (std::fabs(mouse.x - handle.x) <= a && std::fabs(mouse.y - handle.y) <= a) {
        return Rotating;
    }
    return Neutral;
}

int RS_ActionDefault::calculateStatus(const RS_Vector& min, const RS_Vector& max, const RS_Vector& mouse)
{
    RS_Vector ref(false);
    const int handle = handleAt(min, max, mouse, &ref);
    // The drag is measured from the reference point itself, not from the pointer that hit it
    // within a few pixels; moveRef is later given this position to find the point.
    if (handle == MovingRef) {
        pressPoint = ref;
    }
    return handle;
}

RS_Entity* RS_ActionDefault::catchHighlightEntity(const RS_Vector& p)
{
    RS_Entity* e = catchEntity(p, RS2::ResolveNone);
    if (e == nullptr || !e->isVisible()) {
        return nullptr;
    }
    // The reach is 10 pixels converted by the length of the factor vector, raised to at least 3
    // drawing units and last of all capped at 1 percent of the view's smaller side. In a view of
    // 1000 by 850 the cap is 8 pixels: at a factor of 10 on both axes, 10 / 14.1 gives 0.7, the
    // floor raises it to 3 and the cap brings it down to 0.8.
    const double zoom = graphicView.getFactor().magnitude();
    // Ellipses are caught as every other curve is: within the same distance of their outline.
    double tolerance = std::max(DefaultCatchPixels / zoom, DefaultCatchFloor);
    const int cap = static_cast<int>(DefaultCatchCapShare * std::min(graphicView.getWidth(), graphicView.getHeight()));
    tolerance = std::min(tolerance, graphicView.toGraphDX(cap));
    if (defaultCatchesByNearestPoint(e->rtti())) {
        double dist = 0.0;
        e->getNearestPointOnEntity(p, true, &dist);
        return dist <= tolerance ? e : nullptr;
    }
    return e->isPointOnEntity(p, tolerance) ? e : nullptr;
}

// Marks a clone, so the drawing's entity keeps its flags. Null is accepted, which lets
// highlightHoveredEntities pass on a miss unchecked.
void RS_ActionDefault::highlightEntity(RS_Entity* e)
{
    if (e == nullptr) {
        return;
    }
    RS_Entity* clone = e->clone();
    clone->setHighlighted(true);
    clone->setSelected(e->isSelected());
    highlightHover(clone);
}

void RS_ActionDefault::highlightHoveredEntities(const RS_Vector& p) { highlightEntity(catchHighlightEntity(p)); }

void RS_ActionDefault::setHoverCursor(const RS_Vector& mouse)
{
    RS_EntityContainer& selected = selectedEntities();
    if (selected.isEmpty()) {
        return;
    }
    // No ref is passed, because hovering must not move the press point as calculateStatus does.
    const int handle = handleAt(selected.getMin(), selected.getMax(), mouse, nullptr);
    graphicView.setCursorShape(defaultHoverCursor(handle, graphicView.getCursorShape()));
}

void RS_ActionDefault::showSelection()
{
    preview->clear();
    updateSelectedEntities();
    drawPreview();
}

// reportBox gets the entity itself only when it is the single one selected; for several it gets
// null with their common box and count.
void RS_ActionDefault::showSelectionAndValues()
{
    showSelection();
    QC_ApplicationWindow* app = QC_ApplicationWindow::getAppWindow();
    const RS_EntityContainer& selected = selectedEntities();
    if (selected.isEmpty()) {
        app->setAppWinParamsWidgetShow(false);
        return;
    }
    reportBox(selected.getMin(), selected.getMax(), selected.count(),
              selected.count() == 1 ? selected.first() : nullptr);
    app->setAppWinParamsWidgetShow(true);
}

// Walks the whole drawing and not the list, so that an entity flagged as selected but not listed
// is released too.
void RS_ActionDefault::dropSelection()
{
    for (RS_Entity* e : container) {
        if (e != nullptr && e->isSelected()) {
            e->setSelected(false);
        }
    }
    selectedEntities().clear();
    graphicView.redraw(RS2::RedrawAll);
    QC_ApplicationWindow::getAppWindow()->setAppWinParamsWidgetShow(false);
}

void RS_ActionDefault::showSelectedEntities()
{
    for (RS_Entity* e : selectedEntities()) {
        e->setVisible(true);
    }
}

void RS_ActionDefault::previewSelectionClones()
{
    preview->clear();
    // The listed entities are visible and selected, and their clones keep both flags: no second walk
    // through thousands of clones to set them again.
    for (RS_Entity* e : selectedEntities()) {
        preview->addCloneOf(e);
    }
}

// Common box of everything in the preview; false when it is empty. Callers ask before they add the
// frame, which would otherwise be measured as well.
bool RS_ActionDefault::previewBox(RS_Vector& min, RS_Vector& max) const
{
    min = RS_Vector(false);
    max = RS_Vector(false);
    for (RS_Entity* e : *preview) {
        min = min.valid ? RS_Vector::minimum(min, e->getMin()) : e->getMin();
        max = max.valid ? RS_Vector::maximum(max, e->getMax()) : e->getMax();
    }
    return min.valid;
}

bool RS_ActionDefault::addPreviewFrame(RS_Vector& min, RS_Vector& max)
{
    if (!previewBox(min, max)) {
        return false;
    }
    RS_Vector handle = rotateHandleOf(min, max);
    const bool turning = rotationCenter.valid;
    if (turning) {
        handle.rotate(rotationCenter, rotationAngle);
    }
    auto* frame = new RS_SelectedOverlayBox(preview.get(), RS_SelectedOverlayBoxData(min, max, handle));
    if (turning) {
        frame->rotate(rotationCenter, rotationAngle);
    }
    preview->addEntity(frame);
    return true;
}

void RS_ActionDefault::reportPreview()
{
    // Counted before addPreviewFrame adds the frame, so the frame is not reported as a shape.
    const unsigned clones = preview->count();
    RS_Vector min;
    RS_Vector max;
    if (addPreviewFrame(min, max)) {
        drawPreview();
        reportBox(min, max, clones, clones == 1 ? preview->first() : nullptr);
    }
}

void RS_ActionDefault::previewMovedSelection(const RS_Vector& offset)
{
    // The clones are made once per drag and then follow the pointer, so that a large selection drags
    // smoothly; what the preview shows is the same as clones moved afresh each time.
    if (movedClones == 0) {
        previewSelectionClones();
        movedClones = preview->count();
        movedBy = RS_Vector(0.0, 0.0);
    } else {
        // The frame of the last step goes; the clones stay.
        std::unique_ptr<RS_Entity> frame(preview->last());
        // Works only because a step with clones ends by appending the frame. Code that changes the
        // preview in between has to set movedClones to 0, as press, release and resume do;
        // otherwise a clone would be removed here. The unique_ptr deletes the frame when this
        // block ends.
        preview->pop_back();
    }
    // offset counts from the press, while the clones already stand at movedBy: from (3, 0) to an
    // offset of (5, 1) they move by (2, 1).
    const RS_Vector step = offset - movedBy;
    for (RS_Entity* e : *preview) {
        e->move(step);
    }
    movedBy = offset;
    // Nothing selected: no frame is appended, and the next call starts over instead of removing
    // one.
    if (movedClones == 0) {
        return;
    }
    const RS_EntityContainer& selected = selectedEntities();
    const RS_Vector min = selected.getMin() + offset;
    const RS_Vector max = selected.getMax() + offset;
    RS_Vector handle = rotateHandleOf(min, max);
    if (rotationCenter.valid) {
        handle.rotate(rotationCenter, rotationAngle);
    }
    preview->appendDeferred(new RS_SelectedOverlayBox(preview.get(), RS_SelectedOverlayBoxData(min, max, handle)));
    drawPreview();
    reportBox(min, max, static_cast<unsigned>(movedClones), movedClones == 1 ? preview->first() : nullptr);
}

// Starts from fresh clones at every step because scaleFactor is relative to the original size;
// scaling the same clones twice by 1.5 would give 2.25.
void RS_ActionDefault::previewScale()
{
    previewSelectionClones();
    for (RS_Entity* e : *preview) {
        e->scale(scaleCenter, scaleFactor);
    }
    reportPreview();
}

// Runs at each move of a scaling drag. It derives centre and factor from the pointer and the
// unscaled box and leaves them in scaleCenter and scaleFactor, which the release applies. Without
// keepAspectRatio, dragging the right handle of a box spanning x = 10 to 110 out to x = 160 keeps
// 10 in place and gives 150 / 100 = 1.5.
void RS_ActionDefault::startScale(int s, const RS_Vector& m)
{
    const RS_EntityContainer& selected = selectedEntities();
    const RS_Vector min = selected.getMin();
    const RS_Vector max = selected.getMax();
    // Per handle, the edge that stays put on each axis: -1 the minimum, 1 the maximum, 0 none (that axis
    // keeps its size and the pointer's coordinate stands for the centre).
    struct Fixed {
        int status;
        int x;
        int y;
    };
    static constexpr Fixed fixedEdges[] = {
        {ScalingLeft, 1, 0},       {ScalingRight, -1, 0},     {ScalingTop, 0, -1},     {ScalingBottom, 0, 1},
        {ScalingTopRight, -1, -1}, {ScalingBottomLeft, 1, 1}, {ScalingTopLeft, 1, -1}, {ScalingBottomRight, -1, 1},
    };
    // s must have a row in the table, as the result is used directly; mouseMoveEvent calls only
    // when defaultIsScaling holds.
    const Fixed* fixed =
        std::find_if(std::begin(fixedEdges), std::end(fixedEdges), [s](const Fixed& f) { return f.status == s; });
    const auto axis = [](int edge, double mouse, double lo, double hi, double& origin, double& factor) {
        if (edge == 0) {
            origin = mouse;
            factor = 1.0;
        } else {
            // For a fixed minimum the ratio runs from lo to hi, for a fixed maximum from hi to lo,
            // so dragging outwards enlarges in both cases.
            origin = edge < 0 ? lo : hi;
            factor = defaultRatio(mouse, origin, edge < 0 ? hi : lo);
        }
    };
    RS_Vector origin(0.0, 0.0);
    RS_Vector factor(1.0, 1.0);
    axis(fixed->x, m.x, min.x, max.x, origin.x, factor.x);
    axis(fixed->y, m.y, min.y, max.y, origin.y, factor.y);
    if (keepAspectRatio) {
        if (fixed->x == 0 || fixed->y == 0) {
            // An edge handle scales both axes about the centre by its own axis' factor.
            factor.x = factor.y = fixed->x != 0 ? factor.x : factor.y;
            origin = (min + max) / 2.0;
        } else {
            // A corner takes the larger of its two factors: 1.2 and 1.5 become 1.5 on both axes,
            // and the opposite corner stays put.
            factor.x = factor.y = std::max(factor.x, factor.y);
        }
    }
    scaleCenter = origin;
    // With the pointer exactly on the fixed corner the ratios are 0 and would collapse the shape
    // to a point; the original size is used instead.
    scaleFactor = m.distanceTo(origin) < DefaultSamePoint ? RS_Vector(1.0, 1.0) : factor;
    previewScale();
}

// Decides what the coming drag does: a hit on the selection's frame sets the matching status, a
// press beside it ends the selection unless Shift is held, and with nothing selected a shape under
// the pointer is selected and picked up at once.
void RS_ActionDefault::mousePressEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    if ((buttons & RS2::RightButton) != 0) {
        QC_ApplicationWindow::getAppWindow()->setAppWinContextMenuShow(true);
        return;
    }
    // The hover mark would otherwise stay on its entity through the drag, looking like a selection.
    if (isHighlightShown()) {
        deleteHighlights();
        graphicView.redraw(RS2::RedrawOverlay);
    }
    // Cut to whole pixels exactly as mouseReleaseEvent does it, so a release on the same pixel
    // gives the same point and counts as a click.
    pressPoint = graphicView.toGraph(static_cast<int>(x), static_cast<int>(y));
    movedClones = 0;
    if (status == Neutral) {
        status = Pressed;
    }
    // A drag works on the listed entities: the list is taken afresh from the drawing, which may have been
    // replaced or edited (an import, an undo) since it was last refreshed.
    collectSelectedEntities();
    RS_EntityContainer& selected = selectedEntities();
    if (!selected.isEmpty()) {
        const RS_Vector pointer = graphicView.toGraph(RS_Vector(x, y));
        const int handle = calculateStatus(selected.getMin(), selected.getMax(), pointer);
        // A valid rotationCenter tells the frame code that a rotation is running, so one from an
        // earlier drag is cleared before a new one may be set.
        rotationCenter = RS_Vector(false);
        rotationStart = RS_Vector(false);
        if (handle == Rotating) {
            rotationCenter = (selected.getMin() + selected.getMax()) / 2.0;
            rotationStart = pressPoint;
            rotationAngle = 0.0;
        }
        if (handle != Neutral) {
            status = handle;
            return;
        }
        // With Shift the old selection stays, so the click or window that follows can change it
        // instead of starting a new one.
        deletePreview();
        if ((modifiers & RS2::ShiftModifier) == 0) {
            dropSelection();
        }
        status = Pressed;
        return;
    }
    if (RS_Entity* e = catchHighlightEntity(pressPoint)) {
        e->setSelected(true);
        showSelection();
        graphicView.setCursorShape(RS2::PickMoveCursor);
        // Moving straight away lets the same press both select and drag the shape.
        status = Moving;
    }
}

void RS_ActionDefault::mouseMoveEvent(double x, double y, RS2::MouseButtons buttons, RS2::Modifiers modifiers)
{
    const RS_Vector pointer = graphicView.toGraph(static_cast<int>(x), static_cast<int>(y));
    if ((buttons & RS2::LeftButton) == 0) {
        setHoverCursor(pointer);
    }
    switch (status) {
    case Neutral: {
        // Read before the marks are deleted: if a mark was shown and nothing is hit now, the
        // overlay still needs one redraw to remove it.
        const bool wasHighlighted = isHighlightShown();
        deleteSnapper();
        deleteHighlights();
        highlightHoveredEntities(pointer);
        if (!highlight->isEmpty()) {
            drawHighlights();
        } else if (wasHighlighted) {
            graphicView.redraw(RS2::RedrawOverlay);
        }
        break;
    }
    case Pressed:
        currentPoint = pointer;
        // Up to 10 pixels this stays a plain press, which a release ends without selecting a
        // window.
        if (graphicView.toGuiDX(pressPoint.distanceTo(currentPoint)) > DefaultDragStart) {
            status = SelectingWindow;
        }
        break;
    case SelectingWindow:
        if (pressPoint.valid) {
            currentPoint = pointer;
            preview->clear();
            preview->addEntity(new RS_OverlayBox(preview.get(), RS_OverlayBoxData(pressPoint, currentPoint)));
            drawPreview();
        }
        break;
    case Moving: {
        graphicView.setCursorShape(RS2::SizeAllCursor);
        currentPoint = snapPoint(x, y);
        if (graphicView.toGuiDX(pressPoint.distanceTo(currentPoint)) < DefaultDragStart) {
            break;
        }
        previewMovedSelection(currentPoint - pressPoint);
        break;
    }
    case MovingRef: {
        currentPoint = snapPoint(x, y);
        // Rebuilt from the drawing at every step, because offset is the whole way from the
        // reference point and pressPoint must still match the unmoved one.
        preview->clear();
        preview->addSelectionFrom(container);
        const RS_Vector offset = currentPoint - pressPoint;
        const double tolerance = graphicView.toGraphDX(DefaultHandleReach);
        for (RS_Entity* e : *preview) {
            e->moveRef(pressPoint, offset, tolerance);
        }
        drawPreview();
        break;
    }
    case Rotating: {
        // The angle is the turn from the direction of the press to the direction of the pointer,
        // both seen from the centre. A point on the centre has no direction, and the angle then
        // stays 0.
        const RS_Vector now = pointer - rotationCenter;
        const RS_Vector start = rotationStart - rotationCenter;
        double angle = 0.0;
        if (now.magnitude() >= DefaultSamePoint && start.magnitude() >= DefaultSamePoint) {
            angle = RS_Math::correctAngle(now.angle() - start.angle());
        }
        if ((modifiers & RS2::ShiftModifier) != 0) {
            // Both cuts drop the remainder: 52.8 degrees become 52, then 52 / 15 = 3 steps, which
            // is 45.
            const int degrees = static_cast<int>(RS_Math::rad2deg(angle));
            angle = RS_Math::deg2rad(degrees / DefaultRotationStep * DefaultRotationStep);
        }
        rotationAngle = angle;
        graphicView.setCursorAngle(rotationAngle);
        previewSelectionClones();
        for (RS_Entity* e : *preview) {
            e->rotate(rotationCenter, rotationAngle);
        }
        // The frame is the unturned box, turned as a whole.
        const RS_EntityContainer& selected = selectedEntities();
        RS_Vector handle = rotateHandleOf(selected.getMin(), selected.getMax());
        handle.rotate(rotationCenter, rotationAngle);
        auto* frame = new RS_SelectedOverlayBox(
            preview.get(), RS_SelectedOverlayBoxData(selected.getMin(), selected.getMax(), handle));
        frame->rotate(rotationCenter, rotationAngle);
        const unsigned clones = preview->count();
        RS_Vector min;
        RS_Vector max;
        const bool any = previewBox(min, max);
        preview->addEntity(frame);
        drawPreview();
        if (any) {
            reportBox(min, max, clones, clones == 1 ? preview->first() : nullptr);
        }
        break;
    }
    default:
        if (defaultIsScaling(status)) {
            startScale(status, pointer);
        }
        break;
    }
}

void RS_ActionDefault::mouseReleaseEvent(double x, double y, RS2::MouseButtons, RS2::Modifiers modifiers)
{
    currentPoint = graphicView.toGraph(static_cast<int>(x), static_cast<int>(y));
    movedClones = 0;
    const bool shift = (modifiers & RS2::ShiftModifier) != 0;

    // Tested before the status, so press and release on one spot are a click even if the press had
    // grabbed a frame handle or picked up a shape. Shift flips the state of the shape hit, a plain
    // click hands it to selectSingle; a click on nothing only resets the status.
    if (pressPoint.valid && pressPoint.squaredTo(currentPoint) < DefaultSameClick) {
        if (RS_Entity* e = catchHighlightEntity(currentPoint)) {
            deletePreview();
            if (shift) {
                e->toggleSelected();
            } else {
                selectSingle(e);
            }
            showSelectionAndValues();
            graphicView.redraw(RS2::RedrawAll);
        }
        status = Neutral;
        return;
    }

    switch (status) {
    case Pressed:
        status = Neutral;
        break;
    case SelectingWindow: {
        deletePreview();
        // The fourth argument is true for a window drawn from right to left, such as from x = 100
        // to 40.
        RS_Selection(container, &graphicView)
            .selectWindow(pressPoint, currentPoint, true, pressPoint.x > currentPoint.x, shift);
        status = Neutral;
        showSelectionAndValues();
        break;
    }
    case Moving: {
        // The preview followed the snapped point: the move lands there too.
        currentPoint = snapPoint(x, y);
        if (graphicView.toGuiDX(pressPoint.distanceTo(currentPoint)) < DefaultDragStart) {
            showSelectedEntities();
            graphicView.redraw(RS2::RedrawDrawing);
            status = Neutral;
            // A shape picked up by this press shows its values too, not the last selection's.
            showSelectionAndValues();
            break;
        }
        deletePreview();
        showSelectedEntities();
        RS_MoveData data;
        data.offset = currentPoint - pressPoint;
        RS_Modification(container, &graphicView, true).move(data);
        showSelectionAndValues();
        status = Neutral;
        break;
    }
    case MovingRef: {
        currentPoint = snapPoint(x, y);
        deletePreview();
        RS_MoveRefData data;
        data.ref = pressPoint;
        data.offset = currentPoint - pressPoint;
        // The same 6 pixels as in the preview, so that the release moves the reference points the
        // drag has shown.
        data.tolerance = graphicView.toGraphDX(DefaultHandleReach);
        RS_Modification(container, &graphicView, true).moveRef(data);
        updateEditableEntities();
        status = Neutral;
        break;
    }
    case Rotating: {
        deletePreview();
        showSelectedEntities();
        RS_RotateData data;
        data.center = rotationCenter;
        // The angle of the last mouse move is applied, because it already holds the Shift
        // snapping; the release position is not evaluated again.
        data.angle = rotationAngle;
        RS_Modification(container, &graphicView, true).rotate(data);
        graphicView.setCursorAngle(0.0);
        showSelectionAndValues();
        status = Neutral;
        graphicView.setCursorShape(RS2::ArrowCursor);
        break;
    }
    default:
        // Applies centre and factor as startScale last left them, so the result equals the last
        // preview.
        if (defaultIsScaling(status)) {
            deletePreview();
            showSelectedEntities();
            RS_ScaleData data;
            data.origin = scaleCenter;
            data.factor = scaleFactor;
            RS_Modification(container, &graphicView, true).scale(data);
            showSelectionAndValues();
            status = Neutral;
            graphicView.setCursorShape(RS2::ArrowCursor);
        }
        break;
    }
}
