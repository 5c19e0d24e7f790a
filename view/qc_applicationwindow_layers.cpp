// The facade's engrave-layer and toolpath commands: the palettes and the layer dialogs change layers and
// toolpath configurations only here.
#include <cmath>
#include <memory>

#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_modification.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

namespace {
// Layer ids are 16-bit; a wider value designates no layer.
constexpr unsigned kLayerIdMask = 0xFFFFu;
// Layers keep whole numbers; a value converted from another unit may land a hair below the one the user meant
// (50.8 mm/s × 60 = 3047.99…), which truncation must not turn into the number below.
constexpr double kWholeNumberSlack = 1e-6;

int truncatedWhole(double value)
{
    return static_cast<int>(std::trunc(value + std::copysign(kWholeNumberSlack, value)));
}

// The lowest bit of the id carries the kind of layer: 5 is an image layer, 4 is not.
bool isImageLayer(unsigned id) { return (id & 1u) != 0; }

// The values contour and pocket configurations share.
std::unique_ptr<RS_ToolpathConfig> newToolpath(int type, const std::string& name, int toolId, int featureMode,
                                               double startDepth, double maxDepth)
{
    // Fields not set here keep the defaults of RS_ToolpathConfig. The two callers then add what
    // belongs to their own type, 0 for contour and 1 for pocket.
    auto config = std::make_unique<RS_ToolpathConfig>();
    config->type = type;
    config->name = name;
    config->toolId = toolId;
    config->featuresMode = static_cast<RS2::FeaturesMode>(featureMode);
    config->startDepth = startDepth;
    config->maxDepth = maxDepth;
    return config;
}
} // namespace

// Last step of the layer edits. They pass true when the canvas must be drawn again (mode,
// visibility, order, deletion) and false when only stored settings changed.
void QC_ApplicationWindow::layerChanged(bool redraw)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr)
        return;
    drawing->setModified(true);
    if (redraw) {
        // A drawing without a view is still marked as modified, and the application redraw is
        // still requested.
        if (QG_GraphicView* view = getCurrentWindowGraphicView())
            view->redraw(RS2::RedrawDrawing);
        requestAppWinRedraw();
    }
}

void QC_ApplicationWindow::slotLayerModifyName(unsigned id, const std::string& name)
{
    // The range check runs on the unsigned id before the cast, so 0x10000 and above give null and
    // the edit is silently dropped.
    if (RS_EngraveConfig* config = id <= kLayerIdMask ? engraveLayer(static_cast<int>(id)) : nullptr) {
        config->name = name;
        layerChanged(false);
    }
}

void QC_ApplicationWindow::slotLayerModifyMode(unsigned id, int mode)
{
    // Line and fill apply to even ids only. Other mode numbers are refused here, before the cast
    // to the enum.
    if (isImageLayer(id) || (mode != RS2::EngraveLine && mode != RS2::EngraveFill))
        return;
    if (RS_EngraveConfig* config = id <= kLayerIdMask ? engraveLayer(static_cast<int>(id)) : nullptr) {
        config->mode = static_cast<RS2::EngraveMode>(mode);
        layerChanged(true);
    }
}

void QC_ApplicationWindow::slotLayerModifyImageMode(unsigned id, int ditheringMode)
{
    // Mirror of slotLayerModifyMode: dithering is kept for odd ids only.
    if (!isImageLayer(id))
        return;
    if (RS_EngraveConfig* config = id <= kLayerIdMask ? engraveLayer(static_cast<int>(id)) : nullptr) {
        config->imageMode = static_cast<RS2::DitheringMode>(ditheringMode);
        layerChanged(false);
    }
}

void QC_ApplicationWindow::slotLayerModifySpeed(unsigned id, double speed)
{
    if (!std::isfinite(speed))
        return;
    if (RS_EngraveConfig* config = id <= kLayerIdMask ? engraveLayer(static_cast<int>(id)) : nullptr) {
        // The speed comes in per second and is stored per minute as a whole number: 12.5 becomes
        // 750, and 10.01 gives 600.6, stored as 600.
        config->speed = truncatedWhole(speed * 60.0);
        layerChanged(false);
    }
}

void QC_ApplicationWindow::slotLayerModifyPower(unsigned id, double power)
{
    if (!std::isfinite(power))
        return;
    if (RS_EngraveConfig* config = id <= kLayerIdMask ? engraveLayer(static_cast<int>(id)) : nullptr) {
        // Power is not rescaled, only cut to a whole number: 79.9 is stored as 79.
        config->maxPower = truncatedWhole(power);
        layerChanged(false);
    }
}

void QC_ApplicationWindow::slotLayerModifyUseZOffset(unsigned id, bool use)
{
    if (RS_EngraveConfig* config = id <= kLayerIdMask ? engraveLayer(static_cast<int>(id)) : nullptr) {
        config->useZOffset = use;
        layerChanged(false);
    }
}

void QC_ApplicationWindow::slotLayerModifyZOffset(unsigned id, double zOffset)
{
    // The offset is passed on without truncation. A NaN or infinite one leaves both the layer and
    // the modified state as they were.
    if (!std::isfinite(zOffset))
        return;
    if (RS_EngraveConfig* config = id <= kLayerIdMask ? engraveLayer(static_cast<int>(id)) : nullptr) {
        config->zOffset = zOffset;
        layerChanged(false);
    }
}

void QC_ApplicationWindow::slotLayerToggleView(unsigned id)
{
    if (RS_EngraveConfig* config = id <= kLayerIdMask ? engraveLayer(static_cast<int>(id)) : nullptr) {
        // This flips the current state instead of setting one, so a second call restores it.
        config->visible = !config->visible;
        layerChanged(true);
    }
}

void QC_ApplicationWindow::slotLayerModifyIndex(unsigned id, int index)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr || id > kLayerIdMask || engraveLayer(static_cast<int>(id)) == nullptr)
        return;
    // The list does the reordering, and the index is handed to it as received.
    drawing->getEngraveLayerList()->modifyLayerIndex(static_cast<int>(id), index, true);
    layerChanged(true);
}

void QC_ApplicationWindow::slotLayerDelete(unsigned id)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr || id > kLayerIdMask || engraveLayer(static_cast<int>(id)) == nullptr)
        return;
    // Tools end before the removal, so none stays open on objects that are about to go.
    slotEditKillAllActions();
    // The objects are removed first, while the layer is still in use in the list.
    RS_Modification(*drawing, getCurrentWindowGraphicView()).removeEngraveLayer(static_cast<int>(id));
    // Kept in the list, out of use: undoing the deletion brings its objects back onto it.
    drawing->getEngraveLayerList()->deleteLayer(static_cast<int>(id), false);
    layerChanged(true);
}

// Takes over the configuration. Without a drawing it is freed on return; otherwise the drawing's
// toolpath list receives it.
void QC_ApplicationWindow::addToolpath(std::unique_ptr<RS_ToolpathConfig> config)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr)
        return;
    // From here this function no longer frees the configuration; the raw pointer goes both to the
    // list and to the entities.
    RS_ToolpathConfig* kept = config.release();
    drawing->getToolpathList()->add(kept);
    for (RS_Entity* e : *drawing) {
        // Selected entities that are hidden are skipped. With nothing selected the configuration
        // is still added to the list, just assigned to no entity.
        if (e != nullptr && e->isVisible() && e->isSelected())
            e->setToolpathConfig(kept);
    }
    drawing->setModified(true);
}

void QC_ApplicationWindow::slotPathContour(const std::string& name, int toolId, int featureMode, double startDepth,
                                           double maxDepth, int contourMode, bool enableTabs, double tabsWidth,
                                           double tabsHeight, int tabsCount)
{
    // Type 0 marks a contour; only this type fills in the tab settings.
    auto config = newToolpath(0, name, toolId, featureMode, startDepth, maxDepth);
    config->contourDirection = static_cast<RS2::ContourDirection>(contourMode);
    config->tabsEnabled = enableTabs;
    config->tabsWidth = tabsWidth;
    config->tabsHeight = tabsHeight;
    config->tabsCount = tabsCount;
    addToolpath(std::move(config));
}

void QC_ApplicationWindow::slotPathPocket(const std::string& name, int toolId, int featureMode, double startDepth,
                                          double maxDepth, int pocketMode, double scanAngle)
{
    // Type 1 marks a pocket. The contour direction and tab fields stay at their defaults.
    auto config = newToolpath(1, name, toolId, featureMode, startDepth, maxDepth);
    config->pocketDirection = static_cast<RS2::PocketDirection>(pocketMode);
    config->scanAngle = scanAngle;
    addToolpath(std::move(config));
}
