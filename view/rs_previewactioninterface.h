// Base of the tools that show what they are about to do: a preview, a hover highlight and editable entities.
#pragma once

#include <memory>

#include "rs_actioninterface.h"

class LC_Highlight;
class RS_Preview;

class RS_PreviewActionInterface : public RS_ActionInterface {
public:
    // Screen pixels from the middle of the selection frame's top edge up to its rotate handle.
    static constexpr int RotateHandleReach = 34;

    RS_PreviewActionInterface(const char* name, RS_EntityContainer& container, QG_GraphicView& graphicView);
    // Takes the preview and the highlight out of the view's overlays, unless the view is going away.
    ~RS_PreviewActionInterface() override;

    // The selected top-level entities of the current drawing, shared by the tools and the facade. The
    // entities' own flags are the truth; the tools refresh this list from them. It holds no ownership.
    static RS_EntityContainer& selectedEntities();

    // Each removes the preview first.
    void init(int status = 0) override;
    void finish(bool updateToolBar = true) override;
    void trigger() override;
    void suspend() override;
    // Puts the preview back; refreshes the selection first where the tool asks for it.
    void resume() override;

    // The preview becomes the only entry of the view's preview overlay.
    void drawPreview();
    // Deletes the preview's clones and takes it out of the overlay.
    void deletePreview();
    void drawHighlights();
    void deleteHighlights();
    void drawPreviewAndHighlights();
    void deletePreviewAndHighlights();
    // Takes ownership of e, a clone.
    void highlightHover(RS_Entity* e);

    // Refills the selected-entities list from the drawing; a non-empty selection gets its frame in the preview.
    void updateSelectedEntities();
    // e alone selected, with its frame in the preview; null changes nothing.
    void selectSingle(RS_Entity* e);
    void selectSingleAndDraw(RS_Entity* e);
    void updateEditableEntities();
    // Places the job-origin marker by the preview's box, or by the page.
    void updateRelativeOrigin(bool usePreview);

    RS_Preview* getPreview() const { return preview.get(); }
    LC_Highlight* getHighlight() const { return highlight.get(); }
    RS_EntityContainer* getEditableEntities() const { return editableEntities.get(); }
    bool isPreviewShown() const { return hasPreview; }
    bool isHighlightShown() const { return hasHighlights; }

protected:
    // Puts a container of this tool into the view's overlay of that kind as its only entry; takes it out
    // again and empties it.
    void showInOverlay(RS_EntityContainer& shown, RS2::OverlayGraphics kind, bool& isShown);
    void takeFromOverlay(RS_EntityContainer& shown, RS2::OverlayGraphics kind, bool& isShown);
    // Refills the selected-entities list from the drawing and measures it; false when nothing is selected.
    bool collectSelectedEntities();
    // The selection frame of the box min-max, with its rotate handle 34 pixels above the top edge's middle.
    void addSelectionFrame(const RS_Vector& min, const RS_Vector& max);
    // The frame's rotate handle for the box min-max.
    RS_Vector rotateHandleOf(const RS_Vector& min, const RS_Vector& max) const;
    // Tells the main window the selection's box and count, and whether its one entity is a group or a picture.
    static void reportBox(const RS_Vector& min, const RS_Vector& max, unsigned count, RS_Entity* single);

    std::unique_ptr<RS_Preview> preview;
    bool hasPreview = false;
    std::unique_ptr<LC_Highlight> highlight;
    bool hasHighlights = false;
    std::unique_ptr<RS_EntityContainer> editableEntities;
    bool refreshSelectionOnResume = false;
};
