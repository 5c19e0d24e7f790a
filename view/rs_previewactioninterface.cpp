// Preview and highlight overlays of a tool, and the shared list of selected entities.
#include "rs_previewactioninterface.h"

#include "lc_highlight.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_preview.h"
#include "rs_selectedoverlaybox.h"

namespace {
// Empties an overlay without deleting what it holds: the tools own their preview and highlight.
RS_EntityContainer* previewOverlayReleased(QG_GraphicView& view, RS2::OverlayGraphics kind)
{
    RS_EntityContainer* overlay = view.getOverlayContainer(kind);
    // Ownership goes off before the clear, because clearing an owning container would delete the
    // tool's own preview or highlight.
    overlay->setOwner(false);
    overlay->clear();
    return overlay;
}

// Empties the overlay only while it shows this tool's container: a tool deleted late (one that finished
// before the default tool drew again) must not take the current tool's preview away.
void previewOverlayReleasedOf(QG_GraphicView& view, RS2::OverlayGraphics kind, const RS_Entity* shown)
{
    RS_EntityContainer* overlay = view.getOverlayContainer(kind);
    // A negative index means the overlay holds another tool's container, which stays as it is. An
    // empty overlay is released too, which still leaves it non-owning.
    if (overlay->isEmpty() || overlay->findEntity(shown) >= 0) {
        previewOverlayReleased(view, kind);
    }
}
} // namespace

RS_PreviewActionInterface::RS_PreviewActionInterface(const char* name, RS_EntityContainer& c, QG_GraphicView& view)
    : RS_ActionInterface(name, c, view),
      preview(std::make_unique<RS_Preview>(&c)),
      highlight(std::make_unique<LC_Highlight>()),
      editableEntities(std::make_unique<RS_EntityContainer>(nullptr, false))
{}

RS_PreviewActionInterface::~RS_PreviewActionInterface()
{
    deletePreview();
    // The highlight's entities need no clearing here, since the member is destroyed right
    // afterwards. The overlay holds only a pointer to it, so that pointer has to go first.
    if (hasHighlights && !graphicView.isCleanUp()) {
        previewOverlayReleasedOf(graphicView, RS2::OverlayHighlight, highlight.get());
    }
}

RS_EntityContainer& RS_PreviewActionInterface::selectedEntities()
{
    // Built on the first call and then shared by every tool: a refill by one changes what all
    // holders of the reference see.
    static RS_EntityContainer list(nullptr, false);
    return list;
}

void RS_PreviewActionInterface::init(int s)
{
    // Only the preview goes here, as in finish, trigger and suspend; a shown highlight stays until
    // deleteHighlights or the destructor.
    deletePreview();
    RS_ActionInterface::init(s);
}

void RS_PreviewActionInterface::finish(bool updateToolBar)
{
    deletePreview();
    RS_ActionInterface::finish(updateToolBar);
}

void RS_PreviewActionInterface::trigger()
{
    deletePreview();
    RS_ActionInterface::trigger();
}

void RS_PreviewActionInterface::suspend()
{
    deletePreview();
    RS_ActionInterface::suspend();
}

void RS_PreviewActionInterface::resume()
{
    RS_ActionInterface::resume();
    // The refresh comes before drawPreview because it adds the selection frame to the preview.
    // Suspend has emptied a preview that was shown, so older content does not come back by itself.
    if (refreshSelectionOnResume) {
        updateSelectedEntities();
    }
    drawPreview();
}

void RS_PreviewActionInterface::showInOverlay(RS_EntityContainer& shown, RS2::OverlayGraphics kind, bool& isShown)
{
    // Added without widening the overlay's box, which nothing reads: that would measure every clone.
    previewOverlayReleased(graphicView, kind)->push_back(&shown);
    graphicView.redraw(RS2::RedrawOverlay);
    isShown = true;
}

void RS_PreviewActionInterface::takeFromOverlay(RS_EntityContainer& shown, RS2::OverlayGraphics kind, bool& isShown)
{
    // Content that was added but never shown survives this call: a frame from selectSingle without
    // a following drawPreview is still in the preview after deletePreview.
    if (isShown) {
        shown.clear();
        isShown = false;
    }
    if (!graphicView.isCleanUp()) {
        previewOverlayReleasedOf(graphicView, kind, &shown);
    }
}

void RS_PreviewActionInterface::drawPreview() { showInOverlay(*preview, RS2::ActionPreview, hasPreview); }

void RS_PreviewActionInterface::deletePreview() { takeFromOverlay(*preview, RS2::ActionPreview, hasPreview); }

void RS_PreviewActionInterface::drawHighlights() { showInOverlay(*highlight, RS2::OverlayHighlight, hasHighlights); }

void RS_PreviewActionInterface::deleteHighlights()
{
    takeFromOverlay(*highlight, RS2::OverlayHighlight, hasHighlights);
}

void RS_PreviewActionInterface::drawPreviewAndHighlights()
{
    drawHighlights();
    drawPreview();
}

void RS_PreviewActionInterface::deletePreviewAndHighlights()
{
    deletePreview();
    deleteHighlights();
}

// Only fills the highlight; drawHighlights has to put it into the overlay before it can be seen.
void RS_PreviewActionInterface::highlightHover(RS_Entity* e)
{
    if (e != nullptr) {
        highlight->addEntity(e);
    }
}

RS_Vector RS_PreviewActionInterface::rotateHandleOf(const RS_Vector& min, const RS_Vector& max) const
{
    // The reach is converted from pixels to drawing units, so the handle keeps its screen distance
    // at each zoom. If 34 pixels span 17 units, the box (0,0)-(100,50) gets its handle at (50,67).
    return RS_Vector((min.x + max.x) / 2.0, max.y + graphicView.toGraphDY(RotateHandleReach));
}

void RS_PreviewActionInterface::addSelectionFrame(const RS_Vector& min, const RS_Vector& max)
{
    // Nothing here removes an earlier frame, so the preview has to be emptied first when the new
    // frame should replace it.
    preview->addEntity(
        new RS_SelectedOverlayBox(preview.get(), RS_SelectedOverlayBoxData(min, max, rotateHandleOf(min, max))));
}

void RS_PreviewActionInterface::reportBox(const RS_Vector& min, const RS_Vector& max, unsigned count, RS_Entity* single)
{
    // Both flags need a count of exactly one: with three entities they are 0.0 even if single is a
    // group.
    const bool one = count == 1 && single != nullptr;
    const double ungroup = one && single->isUngroup() ? 1.0 : 0.0;
    const double image = one && single->rtti() == RS2::EntityImage ? 1.0 : 0.0;
    QC_ApplicationWindow::getAppWindow()->setAppWinEntityParams(min.x, min.y, max.x - min.x, max.y - min.y, count,
                                                                ungroup, image);
}

bool RS_PreviewActionInterface::collectSelectedEntities()
{
    RS_EntityContainer& selected = selectedEntities();
    // Cleared before the scan, so a false result also leaves the shared list empty rather than
    // holding the previous selection.
    selected.clear();
    for (RS_Entity* e : container) {
        if (e != nullptr && e->isSelected()) {
            selected.addEntity(e);
        }
    }
    if (selected.isEmpty()) {
        return false;
    }
    // Callers read the list's box through getMin and getMax, so it is measured once the list is
    // complete.
    selected.calculateBorders();
    return true;
}

void RS_PreviewActionInterface::updateSelectedEntities()
{
    if (collectSelectedEntities()) {
        const RS_EntityContainer& selected = selectedEntities();
        addSelectionFrame(selected.getMin(), selected.getMax());
    }
}

void RS_PreviewActionInterface::selectSingle(RS_Entity* e)
{
    if (e == nullptr) {
        return;
    }
    for (RS_Entity* other : container) {
        if (other != nullptr && other->isSelected()) {
            other->setSelected(false);
        }
    }
    // Set after the loop, which also clears e's own flag if e was already selected.
    e->setSelected(true);
    RS_EntityContainer& selected = selectedEntities();
    selected.clear();
    selected.addEntity(e);
    addSelectionFrame(e->getMin(), e->getMax());
}

void RS_PreviewActionInterface::selectSingleAndDraw(RS_Entity* e)
{
    // Checked here as well: selectSingle returns silently on null, and drawPreview would then
    // still replace the overlay's content.
    if (e == nullptr) {
        return;
    }
    selectSingle(e);
    drawPreview();
}

void RS_PreviewActionInterface::updateEditableEntities()
{
    // The list is a snapshot: later changes to an entity's editable flag show up only after
    // another call.
    editableEntities->clear();
    for (RS_Entity* e : container) {
        if (e != nullptr && e->isEditable()) {
            editableEntities->addEntity(e);
        }
    }
}

void RS_PreviewActionInterface::updateRelativeOrigin(bool usePreview)
{
    if (usePreview && !preview->isEmpty()) {
        graphicView.updateRelativeZero(preview->getMin(), preview->getMax());
    } else {
        // Without a preview box, two invalid points are passed in place of its corners.
        graphicView.updateRelativeZero(RS_Vector(false), RS_Vector(false));
    }
}
