// The facade's commands: canvas events, queries, zoom and edit, drawing tools, files, engrave layers, the machine,
// the camera picture, the creator, CNC and snapping.
#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include "lc_actiondrawbase.h"
#include "lc_actionfileexportdxf.h"
#include "lc_actionfileexportkep.h"
#include "lc_actionfileexportrivivizegcode.h"
#include "lc_actionfileexportrivivizeposition.h"
#include "lc_actionfileexportrivivizesvg.h"
#include "lc_actionfileexportrivivizeveltra.h"
#include "lc_basedbox.h"
#include "lc_device.h"
#include "lc_engravebuckets.h"
#include "lc_exportcontent.h"
#include "lc_flexbox.h"
#include "lc_gcodejob.h"
#include "lc_gear.h"
#include "lc_imagetransform.h"
#include "lc_jobbox.h"
#include "lc_milloutlines.h"
#include "lc_rivivizeeraaligngcode.h"
#include "lc_rivivizeeraalignveltra.h"
#include "lc_rivivizeposition.h"
#include "lc_stock.h"
#include "lc_undosection.h"
#include "lc_veltrarecording.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "qc_mdiwindow.h"
#include "qg_actionhandler.h"
#include "qg_graphicview.h"
#include "rs_actiondefault.h"
#include "rs_actiondevicemodifycutorigin.h"
#include "rs_actiondevicemodifyjoborigin.h"
#include "rs_actiondevicemodifyprocesstype.h"
#include "rs_actiondrawclipart.h"
#include "rs_actiondrawimage.h"
#include "rs_actiondrawpotrace.h"
#include "rs_actiondrawtext.h"
#include "rs_actioneditgroup.h"
#include "rs_units.h"
#include "rs_actionlayeractivate.h"
#include "rs_actionlayerdelete.h"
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
#include "rs_actionmodifyalign.h"
#include "rs_actionmodifyarray.h"
#include "rs_actionmodifyarraycircular.h"
#include "rs_actionmodifyboolean.h"
#include "rs_actionmodifymirror.h"
#include "rs_actionmodifymove.h"
#include "rs_actionmodifyoffset.h"
#include "rs_actionmodifyrotate.h"
#include "rs_actionmodifyscale.h"
#include "rs_actionmodifyspace.h"
#include "rs_actionpathcontour.h"
#include "rs_actionpathpocket.h"
#include "rs_actionzoomauto.h"
#include "rs_actionzoompan.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_matrix.h"
#include "rs_toolpathconfig.h"
#include "rs_toolpathlist.h"

namespace {
// What getLayerColor answers without a drawing: opaque black.
constexpr std::uint32_t CommandsNoLayerColor = 0xFF000000u;
// The engrave layer id getCurrentLayerId answers without an active layer.
constexpr int CommandsNoActiveLayerId = 1;

// The sizes both box generators share.
void commandsSetBoxSizes(LC_BoxGenerator& box, double length, double width, double height, double groove,
                         double thickness, double laserOffset)
{
    // Only stores the sizes; nothing is drawn here. Both callers follow with createBox(), which
    // builds the shapes from what was stored, so a size set after that call would show up one
    // rebuild late.
    box.setLength(length);
    box.setWidth(width);
    box.setHeight(height);
    box.setGroove(groove);
    box.setThickness(thickness);
    box.setLaserOffset(laserOffset);
}

// Layer speeds are stored in mm/min, the panel shows mm/s.

// value truncated toward zero into out; false (out untouched) for a value that is not a number or does not fit
// an int, which must never reach the conversion.
constexpr double CommandsWholeNumberSlack = 1e-6;

bool commandsTruncate(double value, int& out)
{
    // The cut comes before the range check, so a value that fits once its fraction is gone is
    // accepted: 2147483647.5 becomes 2147483647, the largest 32-bit int.
    const double whole = std::trunc(value);
    // The finite check can't be left to the two comparisons: every ordered comparison with NaN is
    // false, so NaN would pass both and reach the cast, which is undefined for it.
    if (!std::isfinite(whole) || whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(whole);
    return true;
}

// Runs work on the GUI thread and returns when it is done. The main window starts exports from worker
// threads; the drawing they read is only ever read on the GUI thread, so the caller waits there instead.
void commandsOnGuiThread(const std::function<void()>& work)
{
    // Without an application object there is no GUI thread to hand the work to, so it runs in
    // place.
    QCoreApplication* application = QCoreApplication::instance();
    // This test is also what prevents a deadlock: a blocking queued call made from the receiver's
    // own thread would wait for an event loop that it is itself holding up.
    if (application == nullptr || QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    // The caller sleeps until work has returned. That is why callers may pass lambdas that capture
    // their locals by reference. The GUI thread must keep handling events meanwhile: if it waited
    // for this worker at the same time, neither would go on.
    QMetaObject::invokeMethod(application, work, Qt::BlockingQueuedConnection);
}

// A machine point back in drawing coordinates.
RS_Vector commandsFromMachine(double x, double y) { return LC_Device::getInverseMatrix().map(RS_Vector(x, y)); }
} // namespace

// Makes type the current tool and returns it, or null when no tab is open or another tool is
// current afterwards. Starting the tool is a side effect that many slots want on its own: they
// call this and drop the result.
RS_ActionInterface* QC_ApplicationWindow::currentToolOf(RS2::ActionType type)
{
    if (currentWindow() == nullptr) {
        return nullptr;
    }
    // The tool is asked for again after it is set, because setting does not prove that it took
    // hold. The rtti comparison in the return is what makes the static_casts to the concrete tool
    // class in the callers valid.
    actionHandler->setCurrentAction(type);
    RS_ActionInterface* tool = actionHandler->getCurrentAction();
    return tool != nullptr && tool->rtti() == type ? tool : nullptr;
}

// The path shared by the commands that need no further input: start the tool, let set fill in its
// parameters, run it. The tool is returned after the run so that callers can read its outcome,
// such as getPlaced() or changed(). Null means that it could not be started and that set was not
// called.
template <class T, class Set> T* QC_ApplicationWindow::triggerTool(RS2::ActionType type, const Set& set)
{
    auto* tool = currentTool<T>(type);
    if (tool) {
        set(*tool);
        // Must come after set: the tool works with the values it holds at this moment.
        tool->trigger();
    }
    return tool;
}

// The common lookup behind the layer queries below. Null stands for no drawing as well as for no
// such layer, and each query picks its own answer for that case.
RS_EngraveConfig* QC_ApplicationWindow::engraveLayer(int id) const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    return drawing != nullptr ? drawing->getEngraveLayerList()->getLayerParam(id) : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Canvas events

void QC_ApplicationWindow::onGraphicDraw(QPainter* painter)
{
    // Without a view there is nothing to paint on and the call does nothing. The other canvas
    // events below drop their event in the same way.
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->onDraw(painter);
    }
}

// A resize that arrives while no view is open is not remembered here, so a view opened later has
// to learn its size by another way.
void QC_ApplicationWindow::resizeEvent(int w, int h)
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->resizeEvent(w, h);
    }
}

// Buttons and modifiers arrive as plain ints and are cast unchecked, so the caller has to send the
// bit values of the RS2 enums. The position is passed on as it came, without the device matrix.
void QC_ApplicationWindow::mousePressEvent(double x, double y, int buttons, int modifiers)
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->mousePressEvent(x, y, static_cast<RS2::MouseButtons>(buttons), static_cast<RS2::Modifiers>(modifiers));
    }
}

void QC_ApplicationWindow::mouseReleaseEvent(double x, double y, int buttons, int modifiers)
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->mouseReleaseEvent(x, y, static_cast<RS2::MouseButtons>(buttons), static_cast<RS2::Modifiers>(modifiers));
    }
}

// The same conversion as for press and release, so that a drag carries the same button and
// modifier values through all three events.
void QC_ApplicationWindow::mouseMoveEvent(double x, double y, int buttons, int modifiers)
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->mouseMoveEvent(x, y, static_cast<RS2::MouseButtons>(buttons), static_cast<RS2::Modifiers>(modifiers));
    }
}

// Carries neither buttons nor modifiers, unlike the mouse events: what the view does with the
// wheel can depend only on position and delta here.
void QC_ApplicationWindow::wheelEvent(double x, double y, double delta)
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->wheelEvent(x, y, delta);
    }
}

void QC_ApplicationWindow::enterEvent()
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->enterEvent();
    }
}

void QC_ApplicationWindow::leaveEvent()
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->leaveEvent();
    }
}

// The shape is the numeric value of an RS2::CursorType and is not range-checked before it reaches
// the view.
void QC_ApplicationWindow::slotChangeCursor(int shape)
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->setCursorShape(static_cast<RS2::CursorType>(shape));
    }
}

// ---------------------------------------------------------------------------------------------------------
// Queries

void QC_ApplicationWindow::getPageRectGuiSize(double& w, double& h) const
{
    // Converts the width and the height of the page rectangle as lengths, not as points, so the
    // scroll position plays no part. Without a view w and h keep what the caller put in, so they
    // should be initialised before the call.
    if (const QG_GraphicView* view = getCurrentWindowGraphicView()) {
        w = view->toGuiDX(view->getPageRect().width);
        h = view->toGuiDY(view->getPageRect().height);
    }
}

// The parameters work both ways: a position on the canvas goes in, the machine position comes out.
// Without a view they still hold the canvas position, and nothing tells the caller so.
void QC_ApplicationWindow::getGraphicPosition(double& x, double& y) const
{
    if (const QG_GraphicView* view = getCurrentWindowGraphicView()) {
        // Two steps in a fixed order: the view turns the canvas point into drawing coordinates,
        // then the device matrix turns those into machine coordinates. commandsFromMachine undoes
        // the second step.
        const RS_Vector p = LC_Device::getMatrix().map(view->toGraph(RS_Vector(x, y)));
        x = p.x;
        y = p.y;
    }
}

// Borders of the whole visible drawing in machine coordinates, selected or not. On false the four
// outputs are left untouched. getJobBorder answers for the job instead, with the device settings
// taken into account.
bool QC_ApplicationWindow::getGraphicBorder(double& x1, double& y1, double& x2, double& y2) const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    // With nothing drawn the borders collapse to the origin, which is no corner of anything.
    if (drawing == nullptr || drawing->countVisible() == 0) {
        return false;
    }
    // The borders are worked out afresh before they are read, since getMin() and getMax() only
    // return what the last calculation stored.
    drawing->calculateBorders();
    const RS_Vector min = drawing->getMin();
    const RS_Vector max = drawing->getMax();
    // The two corners are mapped one by one and not sorted afterwards. A matrix that flips an axis
    // swaps low and high on it: with y turned to 100 - y, corners at y 10 and 30 come out as 90
    // and 70.
    const RS_Vector p1 = LC_Device::getMatrix().map(min);
    const RS_Vector p2 = LC_Device::getMatrix().map(max);
    x1 = p1.x;
    y1 = p1.y;
    x2 = p2.x;
    y2 = p2.y;
    return true;
}

// Leaves the question of what belongs to the job to LC_JobBox, which gets one snapshot of the
// device settings, so the box is measured with settings that belong together. On false the outputs
// are untouched.
bool QC_ApplicationWindow::getJobBorder(double& x1, double& y1, double& x2, double& y2) const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    RS_Vector min;
    RS_Vector max;
    if (drawing == nullptr || !LC_JobBox::of(*drawing, LC_Device::snapshot(), min, max)) {
        return false;
    }
    x1 = min.x;
    y1 = min.y;
    x2 = max.x;
    y2 = max.y;
    return true;
}

// Answers even without a drawing: the placement is then worked out for the origin, as the G-code
// writer would place it. With a drawing it comes from the drawing itself, under the same device
// snapshot.
LC_JobPlacement QC_ApplicationWindow::getJobPlacement() const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    const LC_Device::Settings device = LC_Device::snapshot();
    return drawing != nullptr ? LC_JobPlacement::ofDrawing(*drawing, device)
                              : LC_JobPlacement::of(device, RS_Vector(0.0, 0.0), LC_JobPlacement::Writer::GCode);
}

// Gives the file of the first selected image in the drawing's order; further selected images are
// ignored. An empty string means no drawing, no selected image, or an image without a file name.
void QC_ApplicationWindow::getGraphicImagePath(std::string& out) const
{
    out.clear();
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr) {
        return;
    }
    for (const RS_Entity* e : *drawing) {
        // The type is checked before the cast below: a selection can mix images with other shapes,
        // and only an RS_Image has getFile().
        if (e != nullptr && e->isSelected() && e->rtti() == RS2::EntityImage) {
            out = static_cast<const RS_Image*>(e)->getFile();
            return;
        }
    }
}

// An unknown layer gives 0, which can also be the value of a real mode, so the answer alone does
// not tell whether the layer exists.
int QC_ApplicationWindow::getLayerMode(int id) const
{
    const RS_EngraveConfig* config = engraveLayer(id);
    return config != nullptr ? static_cast<int>(config->mode) : 0;
}

// For an unknown layer the name comes from a freshly made configuration with id 0, so the caller
// gets the same text that such a configuration starts with.
std::string QC_ApplicationWindow::getLayerName(int id) const
{
    const RS_EngraveConfig* config = engraveLayer(id);
    return config != nullptr ? config->name : RS_EngraveConfig(0).name;
}

// The colour is worked out from the id alone, so a layer that the drawing does not hold yet has
// one too. The open drawing is only a condition, not the source.
std::uint32_t QC_ApplicationWindow::getLayerColor(int id) const
{
    return getCurrentWindowDocument() != nullptr ? RS_EngraveLayerList::getLayerColor(id) : CommandsNoLayerColor;
}

// Gives the stored number as it is, in mm/min, while slotLayerModifySpeed takes mm/s. A layer set
// with 50 reads back as 3000, so a value read here must be divided by 60 before it goes back in.
double QC_ApplicationWindow::getLayerSpeed(int id) const
{
    const RS_EngraveConfig* config = engraveLayer(id);
    return config != nullptr ? static_cast<double>(config->speed) : 0.0;
}

// Reads maxPower. A layer that can't be found gives 0.0, the same as a layer whose power is set to
// zero.
double QC_ApplicationWindow::getLayerPower(int id) const
{
    const RS_EngraveConfig* config = engraveLayer(id);
    return config != nullptr ? static_cast<double>(config->maxPower) : 0.0;
}

bool QC_ApplicationWindow::getLayerUseZOffset(int id) const
{
    const RS_EngraveConfig* config = engraveLayer(id);
    return config != nullptr && config->useZOffset;
}

// The offset is returned whether or not it is in use; only together with getLayerUseZOffset does
// the caller know if it applies.
double QC_ApplicationWindow::getLayerZOffset(int id) const
{
    const RS_EngraveConfig* config = engraveLayer(id);
    return config != nullptr ? config->zOffset : 0.0;
}

// A layer that can't be found counts as visible, the opposite default to getLayerUseZOffset.
// getLayerOutput below answers in the same way.
bool QC_ApplicationWindow::getLayerView(int id) const
{
    const RS_EngraveConfig* config = engraveLayer(id);
    return config == nullptr || config->visible;
}

bool QC_ApplicationWindow::getLayerOutput(int id) const
{
    const RS_EngraveConfig* config = engraveLayer(id);
    return config == nullptr || config->output;
}

// Ids in the order of the layer list, leaving out entries not marked valid. No drawing gives an
// empty list.
std::vector<int> QC_ApplicationWindow::getAllValidLayerIds() const
{
    std::vector<int> ids;
    if (RS_Graphic* drawing = getCurrentWindowDocument()) {
        for (const RS_EngraveConfig* config : *drawing->getEngraveLayerList()) {
            if (config != nullptr && config->valid) {
                ids.push_back(config->id);
            }
        }
    }
    return ids;
}

// The fallback id is a usable layer number, not an error mark: without a drawing or an active
// layer the caller is told layer 1.
int QC_ApplicationWindow::getCurrentLayerId() const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    const RS_EngraveConfig* active = drawing != nullptr ? drawing->getEngraveLayerList()->getActive() : nullptr;
    return active != nullptr ? active->id : CommandsNoActiveLayerId;
}

// The layer that the panel should show for the selection. Nothing selected gives the current
// layer, shapes that all burn on one layer give that layer, and shapes on several layers give
// NoSelectionLayer. With two shapes on layer 3 the answer is 3; moving one of them to layer 5
// makes it NoSelectionLayer.
int QC_ApplicationWindow::getSelectionLayerId() const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr) {
        return getCurrentLayerId();
    }
    // Sorted as the drawing pass sorts them, so a shape counts on the layer it burns on.
    LC_EngraveBuckets selected;
    for (RS_Entity* e : *drawing) {
        // Hidden shapes are left out even when they are marked selected, so they can't turn a
        // one-layer selection into a mixed one.
        if (e != nullptr && e->isSelected() && e->isVisible()) {
            selected.collect(e);
        }
    }
    // Also reached when the drawing has selected shapes but all of them are hidden: no bucket was
    // made, and the current layer answers.
    if (selected.size() == 0) {
        return getCurrentLayerId();
    }
    // One bucket means one layer, so the first entity speaks for all the others. With several
    // buckets no single layer is right and config stays null, which leads to the NoSelectionLayer
    // answer below.
    const RS_EngraveConfig* config =
        selected.size() == 1 ? selected.at(0).firstEntity(RS2::ResolveNone)->getEngraveConfig(true) : nullptr;
    return config != nullptr ? static_cast<int>(config->id) : NoSelectionLayer;
}

// The position of the active layer in the layer order, not its id: getCurrentLayerId gives the id,
// and the two may differ. 0 stands in when there is no active layer.
int QC_ApplicationWindow::getCurrentLayerIndex() const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    const RS_EngraveConfig* active = drawing != nullptr ? drawing->getEngraveLayerList()->getActive() : nullptr;
    return active != nullptr ? active->order : 0;
}

// ---------------------------------------------------------------------------------------------------------
// Zoom and edit

// The handler does nothing while no tab binds it.
void QC_ApplicationWindow::slotZoomIn() { actionHandler->slotZoomIn(); }
void QC_ApplicationWindow::slotZoomOut() { actionHandler->slotZoomOut(); }
// keepRule has to be set before the trigger, since the zoom is carried out there. The cast relies
// on currentToolOf having compared the type.
void QC_ApplicationWindow::slotZoomAuto(bool keepRule)
{
    if (auto* tool = static_cast<RS_ActionZoomAuto*>(currentToolOf(RS2::ActionZoomAuto))) {
        tool->setTargetKeepRule(keepRule);
        tool->trigger();
    }
}

// Two ways into the same tool. The direct one puts a new pan tool on the view itself; the other
// goes through the action handler.
void QC_ApplicationWindow::slotZoomPan(bool direct)
{
    QG_GraphicView* view = getCurrentWindowGraphicView();
    if (view == nullptr) {
        return;
    }
    if (direct) {
        // Nothing here keeps or deletes the new tool: the raw pointer is handed to the view, which
        // has it from then on. It is bound to this view and its container, so it can't be used for
        // another tab.
        view->setCurrentAction(new RS_ActionZoomPan(*view->getContainer(), *view));
    } else {
        actionHandler->slotZoomPan();
    }
}

void QC_ApplicationWindow::slotZoomPage() { actionHandler->slotZoomPage(); }

void QC_ApplicationWindow::slotEditKillAllActions() { actionHandler->slotEditKillAllActions(); }

// Undo and redo check for an open tab themselves before they reach the handler, which the zoom
// commands above leave to it.
void QC_ApplicationWindow::slotEditUndo()
{
    if (currentWindow() != nullptr) {
        actionHandler->slotEditUndo();
    }
}

void QC_ApplicationWindow::slotEditRedo()
{
    if (currentWindow() != nullptr) {
        actionHandler->slotEditRedo();
    }
}

// Needs no click on the canvas, so the tool is run as soon as it is current.
void QC_ApplicationWindow::slotSelectAll()
{
    if (RS_ActionInterface* tool = currentToolOf(RS2::ActionSelectAll)) {
        tool->trigger();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Drawing tools

void QC_ApplicationWindow::slotDrawLine() { currentToolOf(RS2::ActionDrawLine); }
// Only makes the tool current, like the line, Bezier and ellipse commands around it. There is no
// trigger, because the points are still to come: they reach the view through the mouse events
// above.
void QC_ApplicationWindow::slotDrawLineRectangle() { currentToolOf(RS2::ActionDrawLineRectangle); }
void QC_ApplicationWindow::slotDrawBezier() { currentToolOf(RS2::ActionDrawBezier); }
void QC_ApplicationWindow::slotDrawEllipse() { currentToolOf(RS2::ActionDrawEllipse); }

// Unlike the line and rectangle tools, this one is run at once and does not wait for a click.
void QC_ApplicationWindow::slotDrawLineTriangle()
{
    if (RS_ActionInterface* tool = currentToolOf(RS2::ActionDrawLineTriangle)) {
        tool->trigger();
    }
}

// All four properties are given to the tool before its one trigger, so the text is made once with
// its final font, size and style.
void QC_ApplicationWindow::slotDrawText(const std::string& family, const std::string& text, double size, int style)
{
    triggerTool<RS_ActionDrawText>(RS2::ActionDrawText, [&](auto& tool) {
        tool.requestFontFamily(family);
        tool.requestTextContent(text);
        tool.requestTextSize(size);
        tool.requestTextStyle(style);
    });
}

// Returns the image entity that the tool placed, or null when the tool could not start or placed
// nothing. The pointer refers to an entity the tool made, so the caller must not delete it.
RS_Entity* QC_ApplicationWindow::slotDrawImage(const std::string& path, const std::string& path2, double w, double h)
{
    const auto* tool = triggerTool<RS_ActionDrawImage>(RS2::ActionDrawImage,
                                                       [&](auto& tool) { tool.requestImageOpen(path, path2, w, h); });
    return tool ? tool->getPlaced() : nullptr;
}

// For callers that only need the shape. How the reading of the file went is lost here;
// slotOpenClipart gives both.
RS_Entity* QC_ApplicationWindow::slotDrawClipart(const std::string& path) { return slotOpenClipart(path).placed; }

// Pairs what was placed with what the reading of the file reported, so a caller can tell a file
// that failed from one that had nothing to place. Without a tool both parts have their default
// values.
QC_ApplicationWindow::ClipartOpened QC_ApplicationWindow::slotOpenClipart(const std::string& path)
{
    const auto* tool =
        triggerTool<RS_ActionDrawClipart>(RS2::ActionDrawClipart, [&](auto& tool) { tool.requestClipartOpen(path); });
    return tool ? ClipartOpened{tool->getPlaced(), tool->getRead()} : ClipartOpened();
}

// Hands every tracing setting over in one go before the trigger. A setting left out here would
// stay at whatever the tool holds, so a new parameter needs a line in this lambda as well.
void QC_ApplicationWindow::slotDrawPotrace(const std::string& path, float bright, float contrast, float whiten,
                                           int threshold, int turdSize, double alphaMax, bool checkImage)
{
    triggerTool<RS_ActionDrawPotrace>(RS2::ActionDrawPotrace, [&](auto& tool) {
        tool.requestPotraceOpen(path);
        tool.requestPotraceBright(bright);
        tool.requestPotraceContrast(contrast);
        tool.requestPotraceWhiten(whiten);
        tool.requestPotraceThreshold(threshold);
        tool.requestPotraceTurdSize(turdSize);
        tool.requestPotraceAlphaMax(alphaMax);
        tool.requestCheckImageEntity(checkImage);
    });
}

// The file is set before the trigger. No position is given here, so where the insert lands is up
// to the tool.
void QC_ApplicationWindow::slotLibraryInsert(const std::string& path)
{
    triggerTool<RS_ActionLibraryInsert>(RS2::ActionLibraryInsert, [&](auto& tool) { tool.setInsertFile(path); });
}

// ---------------------------------------------------------------------------------------------------------
// The default tool

void QC_ApplicationWindow::slotModifyAspectRatio(bool keep)
{
    // Works on the view's default tool and not on the current one, so the setting can be changed
    // while a drawing tool is active. currentToolOf would be wrong here: it would replace the tool
    // in use.
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        RS_ActionInterface* selectTool = view->getDefaultAction();
        // A view may have another default tool or none. Only after this comparison is the cast
        // below allowed.
        if (selectTool != nullptr && selectTool->rtti() == RS2::ActionDefault) {
            static_cast<RS_ActionDefault*>(selectTool)->toggleAspectRatio(keep);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Edits of the selection

void QC_ApplicationWindow::slotEditCopy() { currentToolOf(RS2::ActionEditCopy); }
// Copy and paste only make their tool current; there is no trigger in either command.
void QC_ApplicationWindow::slotEditPaste() { currentToolOf(RS2::ActionEditPaste); }

// One tool serves both directions: true groups the selection, false ungroups it.
void QC_ApplicationWindow::slotEditGroup(bool group)
{
    triggerTool<RS_ActionEditGroup>(RS2::ActionEditGroup, [&](auto& tool) { tool.setTargetGroup(group); });
}

void QC_ApplicationWindow::slotModifyDeleteQuick() { currentToolOf(RS2::ActionModifyDeleteQuick); }

// The target comes in machine coordinates, as the bar shows them, while the tool works in drawing
// coordinates, so the point goes through the inverse device matrix first. For example, if the
// device matrix adds 100 to x, a target of 130 becomes 30 in the drawing.
void QC_ApplicationWindow::slotModifyMove(double x, double y)
{
    const RS_Vector target = commandsFromMachine(x, y);
    triggerTool<RS_ActionModifyMove>(RS2::ActionModifyMove,
                                     [&](auto& tool) { tool.setTargetPoint(target.x, target.y); });
}

// Width and height are lengths and are passed on without the device matrix, unlike the target
// point of slotModifyMove. acrossX and upY also reach the tool as they came.
void QC_ApplicationWindow::slotModifyScale(double w, double h, double acrossX, double upY)
{
    triggerTool<RS_ActionModifyScale>(RS2::ActionModifyScale,
                                      [&](auto& tool) { tool.setTargetDimension(w, h, acrossX, upY); });
}

void QC_ApplicationWindow::slotModifyRotate(double angle)
{
    triggerTool<RS_ActionModifyRotate>(RS2::ActionModifyRotate, [&](auto& tool) { tool.setTargetAngle(angle); });
}

void QC_ApplicationWindow::slotModifyMirror(bool axis)
{
    triggerTool<RS_ActionModifyMirror>(RS2::ActionModifyMirror, [&](auto& tool) { tool.setTargetAxis(axis); });
}

// The code is passed on as it is; its meaning and its valid range belong to the align tool. The
// space and boolean commands below treat their codes alike.
void QC_ApplicationWindow::slotModifyAlign(int code)
{
    triggerTool<RS_ActionModifyAlign>(RS2::ActionModifyAlign, [&](auto& tool) { tool.setTargetAlign(code); });
}

void QC_ApplicationWindow::slotModifySpace(int code)
{
    triggerTool<RS_ActionModifySpace>(RS2::ActionModifySpace, [&](auto& tool) { tool.setTargetSpace(code); });
}

void QC_ApplicationWindow::slotModifyBoolean(int code)
{
    triggerTool<RS_ActionModifyBoolean>(RS2::ActionModifyBoolean, [&](auto& tool) { tool.setTargetBoolean(code); });
}

// Leads a tool that is steered by an open dialog through its steps. Start makes it current and
// returns null, Abort cancels it and returns null, and Preview and Apply return the running tool.
// A caller that gets a tool can therefore tell the two remaining cases apart with one comparison
// against Preview.
template <class T> T* QC_ApplicationWindow::dialogTool(RS2::ActionType type, int step)
{
    if (step == DialogStepStart) {
        currentToolOf(type);
        return nullptr;
    }
    // An unknown step number is turned away before anything is touched. Otherwise it would be
    // returned as a live tool, and the callers would treat it as Apply.
    if (step != DialogStepPreview && step != DialogStepAbort && step != DialogStepApply) {
        return nullptr;
    }
    if (currentWindow() == nullptr) {
        return nullptr;
    }
    // The later steps only look at the current tool and do not start it. If the user has picked
    // another tool while the dialog was open, the type differs and the dialog's call has no effect
    // on it.
    RS_ActionInterface* tool = actionHandler->getCurrentAction();
    if (tool == nullptr || tool->rtti() != type) {
        return nullptr;
    }
    if (step == DialogStepAbort) {
        static_cast<T*>(tool)->abort();
        return nullptr;
    }
    return static_cast<T*>(tool);
}

// Preview only hands the values over and can be sent repeatedly as the dialog changes; Apply sets
// them as the target and triggers the tool. Start and Abort have been dealt with in dialogTool,
// which returned null for them.
void QC_ApplicationWindow::slotModifyOffset(double distance, int join, bool keepSources, int step)
{
    auto* tool = dialogTool<RS_ActionModifyOffset>(RS2::ActionModifyOffset, step);
    if (tool == nullptr) {
        return;
    }
    if (step == DialogStepPreview) {
        tool->setPreviewOffset(distance, join, keepSources);
    } else {
        tool->setTargetOffset(distance, join, keepSources);
        tool->trigger();
    }
}

// Rows come before columns: nY and gapY are first in each pair, and the tool takes them in the
// same order. All four are plain numbers, so a swapped call would still compile.
void QC_ApplicationWindow::slotModifyArray(int nY, int nX, double gapY, double gapX, int step)
{
    auto* tool = dialogTool<RS_ActionModifyArray>(RS2::ActionModifyArray, step);
    if (tool == nullptr) {
        return;
    }
    if (step == DialogStepPreview) {
        tool->setPreviewArray(nY, nX, gapY, gapX);
    } else {
        tool->setTargetArray(nY, nX, gapY, gapX);
        tool->trigger();
    }
}

void QC_ApplicationWindow::slotModifyArrayCircular(double start, double end, double stepAngle, double copies, double cx,
                                                   double cy, int step)
{
    auto* tool = dialogTool<RS_ActionModifyArrayCircular>(RS2::ActionModifyArrayCircular, step);
    if (tool == nullptr) {
        return;
    }
    // The centre arrives in machine coordinates and is mapped back into the drawing. The angles
    // are not mapped. Preview and Apply share the same mapped point, so the result lands where the
    // preview showed it.
    const RS_Vector centre = commandsFromMachine(cx, cy);
    if (step == DialogStepPreview) {
        tool->setPreviewArrayCircular(start, end, stepAngle, copies, centre);
    } else {
        tool->setTargetArrayCircular(start, end, stepAngle, copies, centre);
        tool->trigger();
    }
}

void QC_ApplicationWindow::slotModifyRefPoint() { currentToolOf(RS2::ActionModifyRefPoint); }

// ---------------------------------------------------------------------------------------------------------
// Files

LC_FileResult QC_ApplicationWindow::importFile(const std::string& path, RS2::FormatType format)
{
    // The file replaces the contents of the drawing in the current tab, so an open tab is
    // required. This method makes none.
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr) {
        return LC_FileResult::failed(LC_FileFailure::Other, "no project is open to take the file");
    }
    // The tools, the selection and the overlays hold entities of the drawing about to be replaced: they let go
    // first, so that nothing of it stays painted or listed.
    QG_GraphicView* view = getCurrentWindowGraphicView();
    // The clean-up runs before open() and whatever its outcome: a failed import also ends the
    // running tools and empties the selection.
    view->killAllActions();
    RS_PreviewActionInterface::selectedEntities().clear();
    for (RS2::OverlayGraphics overlay : {RS2::OverlayHighlight, RS2::ActionPreview, RS2::Snapper}) {
        view->getOverlayContainer(overlay)->clear();
    }
    // The result is kept until the view and the bar are up to date, then returned. The redraw
    // below is not tied to success, since open() may have changed the drawing before it failed.
    LC_FileResult read = drawing->open(path, format);
    view->redraw(RS2::RedrawAll);
    // Nothing is selected now: the selection's values leave the bar.
    setAppWinParamsWidgetShow(false);
    return read;
}

LC_FileResult QC_ApplicationWindow::slotFileImportKEP(const std::string& path)
{
    return importFile(path, RS2::FormatKEP);
}

LC_FileResult QC_ApplicationWindow::slotFileImportDXF(const std::string& path)
{
    return importFile(path, RS2::FormatDXF);
}

// Closes nothing, in spite of its name: it answers whether the drawing has unsaved changes, so
// that the caller can ask the user first. Without a drawing the answer is false.
bool QC_ApplicationWindow::slotFileClose() const
{
    const RS_Graphic* drawing = getCurrentWindowDocument();
    return drawing != nullptr && drawing->isModified();
}

// The common run of the file exports, callable from any thread: the whole exchange with the tool
// happens on the GUI thread while the caller waits. The optional prepare sees the tool after its
// path is set and before it runs.
template <class T>
LC_ExportResult QC_ApplicationWindow::runExport(RS2::ActionType type, const std::string& path,
                                                const std::function<void(T&)>& prepare)
{
    // Lives on the caller's stack and is filled from the GUI thread. That works because
    // commandsOnGuiThread does not return before the lambda has finished.
    LC_ExportResult result;
    commandsOnGuiThread([&] {
        auto* tool = currentTool<T>(type);
        if (tool == nullptr) {
            result.error = "There is no drawing to export.";
            return;
        }
        tool->setExportPath(path);
        if (prepare) {
            prepare(*tool);
        }
        tool->trigger();
        // Copied while still on the GUI thread and right after the run; once the lambda is over,
        // another command may replace the tool.
        result = tool->getResult();
    });
    return result;
}

// Passes no prepare step, as the path is all this export needs. The SVG, KEP and G-code exports do
// the same.
LC_ExportResult QC_ApplicationWindow::slotFileExportDXF(const std::string& path)
{
    return runExport<LC_ActionFileExportDXF>(RS2::ActionFileExportDXF, path);
}

LC_ExportResult QC_ApplicationWindow::slotFileExportSVG(const std::string& path)
{
    return runExport<LC_ActionFileExportRivivIzeSVG>(RS2::ActionFileExportSVG, path);
}

LC_ExportResult QC_ApplicationWindow::slotFileExportKEP(const std::string& path)
{
    return runExport<LC_ActionFileExportKEP>(RS2::ActionFileExportKEP, path);
}

// The caller gets two answers: the return value is the estimated time, and result, when given, is
// the full report, also for a failed export. A return of 0 does not tell a failure from an
// estimate of zero; result->saved does.
std::int64_t QC_ApplicationWindow::slotFileExportGCode(const std::string& path, LC_ExportResult* result)
{
    const LC_ExportResult written = runExport<LC_ActionFileExportRivivIzeGCode>(RS2::ActionFileExportGCode, path);
    if (result != nullptr) {
        *result = written;
    }
    // An estimate for a job that was not written would be sent on as if it were.
    return written.saved ? written.estimatedTime : 0;
}

// Writes the G-code without holding up the GUI: the drawing is copied into a job first, and the
// worker saves that copy. read is called from inside the writer, so it runs on the worker and must
// hand its news over to the GUI thread itself. False means that no write was started, and read is
// then not called from here.
bool QC_ApplicationWindow::writeGCodeJobOnWorker(const std::string& path, JobRead read)
{
    RS_Graphic* graphic = getCurrentWindowDocument();
    if (graphic == nullptr) {
        return false;
    }
    // The outer lambda makes the writer and captures by reference, so it may only be used during
    // this call. The writer it returns outlives the call and for that reason owns all it needs:
    // the shared job, the path and read.
    return exportRunner->start(
        [&] {
            // Copied here, on the GUI thread, before the worker starts.
            auto job = std::make_shared<LC_GCodeJob>(*graphic);
            // The job is held by a shared pointer, so copies of the writer share one job instead
            // of copying the drawing again. read is moved in, which empties the parameter, so the
            // outer lambda can only serve for one writer.
            return QC_ExportRunner::Writer([job, path, read = std::move(read)] {
                // The view waits for its job's news: a write that fails by an exception is news too (no job).
                LC_GCodeJob::Result result;
                // An exception that left the writer would end the worker without read being
                // called. Both catch blocks therefore turn it into a result, and read runs on
                // every path.
                try {
                    result = job->save(path);
                } catch (const std::exception& e) {
                    // Starts again from an empty result, so that the report holds nothing but the
                    // error text. An exception of another type has no text to give, and its result
                    // stays at the default values.
                    result = LC_GCodeJob::Result{};
                    result.error = e.what();
                } catch (...) {
                    result = LC_GCodeJob::Result{};
                }
                // The last step of the writer and outside the try block: an exception thrown by
                // read itself is not caught here.
                read(result);
            });
        },
        QC_ExportRunner::Kind::Background);
}

// Taken from the drawing of the current tab. Comparing an earlier stamp with a new one shows
// whether a job written in the background still belongs to the drawing. Without a drawing it is a
// default stamp.
LC_DrawingSnapshot::Stamp QC_ApplicationWindow::gcodeJobStamp() const
{
    const RS_Graphic* graphic = getCurrentWindowDocument();
    return graphic != nullptr ? LC_DrawingSnapshot::stampOf(*graphic) : LC_DrawingSnapshot::Stamp{};
}

// The same contract as slotFileExportGCode: result is filled on failure too, and the estimate
// counts only when the file was written.
std::int64_t QC_ApplicationWindow::slotFileExportVeltra(const std::string& path, LC_ExportResult* result)
{
    const LC_ExportResult written = runExport<LC_ActionFileExportRivivIzeVeltra>(RS2::ActionFileExportVeltra, path);
    if (result != nullptr) {
        *result = written;
    }
    return written.saved ? written.estimatedTime : 0;
}

// Writes no file: the tool fills the caller's vectors with the path for the preview. time and
// placement are optional. When the tool can't start, 0 is returned and no output is touched, so
// vectors that are used again keep their old contents.
std::int64_t QC_ApplicationWindow::slotFileExportPosition(std::vector<float>* positions, std::vector<float>* colours,
                                                          long* time, std::vector<LC_PreviewPicture>* pictures,
                                                          LC_JobPlacement* placement)
{
    std::int64_t estimate = 0;
    commandsOnGuiThread([&] {
        auto* tool = currentTool<LC_ActionFileExportRivivIzePosition>(RS2::ActionFileExportPosition);
        if (tool == nullptr) {
            return;
        }
        // The tool gets the caller's own pointers. They stay valid during the run because the
        // caller is blocked until the lambda ends; they must not be used by the tool after that.
        tool->setExportPosition(positions, colours, pictures);
        tool->trigger();
        estimate = tool->getEstimatedTime();
        // Gives the same estimate as the return value, narrowed to long. On Windows long has 32
        // bits, so the returned 64-bit value is the one to rely on.
        if (time != nullptr) {
            *time = static_cast<long>(estimate);
        }
        if (placement != nullptr) {
            *placement = tool->getPlacement();
        }
    });
    return estimate;
}

// Reads the drawing directly and not through an export tool, so the tool that the user is working
// with stays current. Without a drawing the content is the empty default.
LC_ExportContent QC_ApplicationWindow::jobPreviewContent() const
{
    LC_ExportContent content;
    commandsOnGuiThread([&] {
        RS_Graphic* graphic = getCurrentWindowDocument();
        if (graphic == nullptr) {
            return;
        }
        // Replaces the whole content object, so onLayersOff has to be filled in after it; set
        // earlier, it would be overwritten.
        content = LC_RivivIzePosition().content(*graphic);
        content.onLayersOff = LC_ExportContent::shapesOnLayersOff(*graphic);
    });
    return content;
}

// ---------------------------------------------------------------------------------------------------------
// Engrave layers

void QC_ApplicationWindow::slotLayerActivate(unsigned id)
{
    // Like the other layer commands below, this goes through a tool and not straight to the layer
    // list, and does nothing without an open tab. The id is the layer's id, not its position in
    // the list.
    triggerTool<RS_ActionLayerActivate>(RS2::ActionLayerActivate, [&](auto& tool) { tool.setTargetId(id); });
}

void QC_ApplicationWindow::slotLayerModifyName(unsigned id, const std::string& name)
{
    triggerTool<RS_ActionLayerModifyName>(RS2::ActionLayerModifyName, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetName(name);
    });
}

// The number must be a valid RS2::EngraveMode, the same form in which getLayerMode hands it out;
// the cast does not check it.
void QC_ApplicationWindow::slotLayerModifyMode(unsigned id, int mode)
{
    triggerTool<RS_ActionLayerModifyMode>(RS2::ActionLayerModifyMode, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetMode(static_cast<RS2::EngraveMode>(mode));
    });
}

void QC_ApplicationWindow::slotLayerModifyImageMode(unsigned id, int ditheringMode)
{
    triggerTool<RS_ActionLayerModifyImageMode>(RS2::ActionLayerModifyImageMode, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetImageMode(static_cast<RS2::DitheringMode>(ditheringMode));
    });
}

// Takes mm/s and stores whole mm/min. A speed that is not a number, or is too large for an int
// after the conversion, leaves the layer as it was.
void QC_ApplicationWindow::slotLayerModifySpeed(unsigned id, double mmPerSecond)
{
    int mmPerMinute = 0;
    // A speed converted from another unit may land a hair below the whole mm/min the user meant (50.8 mm/s ×
    // 60 = 3047.99…); truncation must not turn it into the number below.
    const double slack = std::copysign(CommandsWholeNumberSlack, mmPerSecond);
    if (!commandsTruncate(RS_Units::perSecondToPerMinute(mmPerSecond) + slack, mmPerMinute)) {
        return;
    }
    triggerTool<RS_ActionLayerModifySpeed>(RS2::ActionLayerModifySpeed, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetSpeed(mmPerMinute);
    });
}

// A fraction is cut off, so 79.9 is stored as 79. No slack is added as for the speed, because the
// percentage is not converted from another unit. The range 0 to 100 is not checked here.
void QC_ApplicationWindow::slotLayerModifyPower(unsigned id, double percent)
{
    int power = 0;
    if (!commandsTruncate(percent, power)) {
        return;
    }
    triggerTool<RS_ActionLayerModifyPower>(RS2::ActionLayerModifyPower, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetPower(power);
    });
}

// Moves the layer in the order that getCurrentLayerIndex reports; the id stays the same.
void QC_ApplicationWindow::slotLayerModifyIndex(unsigned id, int index)
{
    triggerTool<RS_ActionLayerModifyIndex>(RS2::ActionLayerModifyIndex, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetIndex(index);
    });
}

// Switches the use of the offset only. The value itself is set on its own by
// slotLayerModifyZOffset.
void QC_ApplicationWindow::slotLayerModifyUseZOffset(unsigned id, bool use)
{
    triggerTool<RS_ActionLayerModifyUseZOffset>(RS2::ActionLayerModifyUseZOffset, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetUseZOffset(use);
    });
}

void QC_ApplicationWindow::slotLayerModifyZOffset(unsigned id, double offset)
{
    triggerTool<RS_ActionLayerModifyZOffset>(RS2::ActionLayerModifyZOffset, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetZOffset(offset);
    });
}

void QC_ApplicationWindow::slotLayerModifyNegativeImage(unsigned id, bool negative)
{
    triggerTool<RS_ActionLayerModifyNegativeImage>(RS2::ActionLayerModifyNegativeImage, [&](auto& tool) {
        tool.setTargetId(id);
        tool.setTargetNegativeImage(negative);
    });
}

// No new state is passed in: the tool flips what the layer has, so two calls cancel each other
// out. A caller that wants a certain state has to read getLayerView first. The output toggle below
// is to be used with getLayerOutput in the same way.
void QC_ApplicationWindow::slotLayerToggleView(unsigned id)
{
    triggerTool<RS_ActionLayerToggleView>(RS2::ActionLayerToggleView, [&](auto& tool) { tool.setTargetId(id); });
}

void QC_ApplicationWindow::slotLayerToggleOutput(unsigned id)
{
    triggerTool<RS_ActionLayerToggleOutput>(RS2::ActionLayerToggleOutput, [&](auto& tool) { tool.setTargetId(id); });
}

// Takes only the id; what becomes of the shapes on the layer is decided in the delete tool. Layer
// ids that the caller has kept should be fetched again with getAllValidLayerIds afterwards.
void QC_ApplicationWindow::slotLayerDelete(unsigned id)
{
    triggerTool<RS_ActionLayerDelete>(RS2::ActionLayerDelete, [&](auto& tool) { tool.setTargetId(id); });
}

// ---------------------------------------------------------------------------------------------------------
// The machine

void QC_ApplicationWindow::slotDeviceMove() { currentToolOf(RS2::ActionDeviceMove); }

// The origin is a setting of the machine, so it can be changed without a project: with no tab open
// it goes straight into LC_Device. With one open the tool makes the change. Job origin and process
// type below follow the same two ways.
void QC_ApplicationWindow::slotDeviceModifyCutOrigin(int origin)
{
    const auto value = static_cast<RS2::CutOrigin>(origin);
    if (currentWindow() == nullptr) {
        LC_Device::setCutOrigin(value);
    } else {
        triggerTool<RS_ActionDeviceModifyCutOrigin>(RS2::ActionDeviceModifyCutOrigin,
                                                    [&](auto& tool) { tool.setTargetCutOrigin(value); });
    }
}

// The int is cast to RS2::JobOrigin once, before the branch, so both ways store the same value. It
// is not checked for being a known origin.
void QC_ApplicationWindow::slotDeviceModifyJobOrigin(int origin)
{
    const auto value = static_cast<RS2::JobOrigin>(origin);
    if (currentWindow() == nullptr) {
        LC_Device::setJobOrigin(value);
    } else {
        triggerTool<RS_ActionDeviceModifyJobOrigin>(RS2::ActionDeviceModifyJobOrigin,
                                                    [&](auto& tool) { tool.setTargetJobOrigin(value); });
    }
}

// As with the two origins, a tool is only used when there is a tab for it to work on; otherwise
// the type is set on the device directly.
void QC_ApplicationWindow::slotDeviceModifyProcessType(int type)
{
    const auto value = static_cast<RS2::ProcessType>(type);
    if (currentWindow() == nullptr) {
        LC_Device::setProcessType(value);
    } else {
        triggerTool<RS_ActionDeviceModifyProcessType>(RS2::ActionDeviceModifyProcessType,
                                                      [&](auto& tool) { tool.setTargetProcessType(value); });
    }
}

// ---------------------------------------------------------------------------------------------------------
// The camera picture

void QC_ApplicationWindow::slotDeviceUpdateOverlay(const std::string& path)
{
    // The path goes to the view of the current tab only; other tabs keep the picture they have.
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->setDeviceOverlayPath(path);
    }
}

// The percentage is passed on without being limited to 0 to 100 here.
void QC_ApplicationWindow::slotDeviceUpdateTransparent(int percent)
{
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->setDeviceOverlayTransparent(percent);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Camera alignment

namespace {
// The target of the maker of the kind asked for, or null when there is none.
LC_CameraAlignTarget* commandsAlignTarget(const std::unique_ptr<LC_RivivIzeeraAlignGCode>& gcodeMaker,
                                          const std::unique_ptr<LC_RivivIzeeraAlignVeltra>& veltraMaker, bool gcode)
{
    // Both makers are looked up through this one place, and they are independent: preparing the
    // G-code target does not make a Veltra target available. The pointer belongs to the maker and
    // becomes invalid when slotCameraAlignPrepare replaces it.
    if (gcode) {
        return gcodeMaker ? &gcodeMaker->alignTarget() : nullptr;
    }
    return veltraMaker ? &veltraMaker->alignTarget() : nullptr;
}
} // namespace

// Must be the first call of an alignment. It makes a new maker of the kind asked for, so matrix,
// rectangle and engrave values given to an earlier one are gone and have to be set again. The
// maker of the other kind is left alone.
LC_CameraAlignTarget::Result QC_ApplicationWindow::slotCameraAlignPrepare(const std::string& svgPath, bool gcode)
{
    if (gcode) {
        alignGCode = std::make_unique<LC_RivivIzeeraAlignGCode>();
    } else {
        alignVeltra = std::make_unique<LC_RivivIzeeraAlignVeltra>();
    }
    // Needs no null check: the maker of this very kind was created a few lines above.
    return commandsAlignTarget(alignGCode, alignVeltra, gcode)->perpare(svgPath);
}

// Has an effect only after the target of this kind was prepared; earlier values are dropped
// without a message. The rectangle and the engrave settings below follow the same rule.
void QC_ApplicationWindow::slotCameraAlignDeviceMatrix(double a, double b, double c, double d, double e, double f,
                                                       bool gcode)
{
    if (LC_CameraAlignTarget* target = commandsAlignTarget(alignGCode, alignVeltra, gcode)) {
        target->setDeviceMatrix(a, b, c, d, e, f);
    }
}

void QC_ApplicationWindow::slotCameraAlignDeviceRect(double x, double y, double w, double h, bool gcode)
{
    if (LC_CameraAlignTarget* target = commandsAlignTarget(alignGCode, alignVeltra, gcode)) {
        target->setDeviceRect(x, y, w, h);
    }
}

// Cut and fill each have their own speed and power, in that order. The values are plain doubles
// side by side and reach the target without any conversion, so the order of the arguments is the
// only thing that tells them apart.
void QC_ApplicationWindow::slotCameraAlignEngrave(double a, double cutSpeed, double cutPower, double fillSpeed,
                                                  double fillPower, double f, bool flag, bool gcode)
{
    if (LC_CameraAlignTarget* target = commandsAlignTarget(alignGCode, alignVeltra, gcode)) {
        target->setEngrave(a, cutSpeed, cutPower, fillSpeed, fillPower, f, flag);
    }
}

// Without a prepared target the four outputs keep the caller's values, so a caller that has not
// initialised them should ask cameraAlignReady first. slotCameraAlignProducePoints behaves alike.
void QC_ApplicationWindow::slotCameraAlignBorder(double& x1, double& y1, double& x2, double& y2, bool gcode) const
{
    if (const LC_CameraAlignTarget* target = commandsAlignTarget(alignGCode, alignVeltra, gcode)) {
        target->getBorder(x1, y1, x2, y2);
    }
}

void QC_ApplicationWindow::slotCameraAlignProducePoints(double& x1, double& y1, double& x2, double& y2,
                                                        bool gcode) const
{
    if (const LC_CameraAlignTarget* target = commandsAlignTarget(alignGCode, alignVeltra, gcode)) {
        target->getPoints(x1, y1, x2, y2);
    }
}

// Stricter than being prepared: the maker may exist although its SVG could not be read, and then
// loaded() is false.
bool QC_ApplicationWindow::cameraAlignReady(bool gcode) const
{
    const LC_CameraAlignTarget* target = commandsAlignTarget(alignGCode, alignVeltra, gcode);
    return target != nullptr && target->loaded();
}

// The two kinds get their placement differently: the G-code maker works it out from the device
// settings of this moment, so it can change between calls, while the Veltra maker takes no
// settings. Without a maker the default placement is returned.
LC_JobPlacement QC_ApplicationWindow::cameraAlignPlacement(bool gcode) const
{
    if (gcode) {
        return alignGCode ? alignGCode->placement(LC_Device::snapshot()) : LC_JobPlacement();
    }
    return alignVeltra ? alignVeltra->placement() : LC_JobPlacement();
}

// Only the Veltra maker has such a job; null means that no target of that kind was prepared, or
// that it has no job to give. The shared pointer lets the job live on when a later prepare
// replaces the maker.
std::shared_ptr<const LC_VeltraRecording> QC_ApplicationWindow::cameraAlignVendorJob() const
{
    return alignVeltra ? alignVeltra->job() : nullptr;
}

// The last step, after prepare and the settings. If the maker of the kind asked for is missing,
// the result carries an error text, and the other kind is not used in its place.
LC_CameraAlignTarget::Result QC_ApplicationWindow::slotCameraAlignGenerate(const std::string& outputPath, bool gcode)
{
    if (gcode && alignGCode) {
        return alignGCode->generate(outputPath);
    }
    if (!gcode && alignVeltra) {
        return alignVeltra->generate(outputPath);
    }
    LC_CameraAlignTarget::Result result;
    result.error = "The camera alignment target was not prepared.";
    return result;
}

// ---------------------------------------------------------------------------------------------------------
// Box and gear creator

LC_GeneratorResult QC_ApplicationWindow::slotCreationBasedBox()
{
    // The generator is made on first use and then kept, so sizes that were set earlier survive
    // when the panel is opened again. It holds references to creationGraphic and creationView, so
    // both must exist first and must outlive it.
    if (!basedBox && creationGraphic && creationView) {
        basedBox = std::make_unique<LC_BasedBox>(*creationGraphic, *creationView);
    }
    return basedBox ? basedBox->createBox() : LC_GeneratorResult();
}

// Expects slotCreationBasedBox to have been called before: without a generator the sizes are
// dropped and an empty result comes back. Otherwise the box is rebuilt at once with the new sizes.
LC_GeneratorResult QC_ApplicationWindow::slotCreationBasedParams(double length, double width, double height,
                                                                 double groove, double thickness, double laserOffset)
{
    if (!basedBox) {
        return {};
    }
    commandsSetBoxSizes(*basedBox, length, width, height, groove, thickness, laserOffset);
    return basedBox->createBox();
}

LC_GeneratorResult QC_ApplicationWindow::slotCreationFlexBox()
{
    // As for the plain box, the generator is created once, and only when the creator's own drawing
    // and view are there.
    if (!flexBox && creationGraphic && creationView) {
        flexBox = std::make_unique<LC_FlexBox>(*creationGraphic, *creationView);
    }
    return flexBox ? flexBox->createBox() : LC_GeneratorResult();
}

// Sets the six sizes shared with the plain box first, then the four that only the flex box has,
// and builds once at the end. Nothing happens before slotCreationFlexBox has made the generator.
LC_GeneratorResult QC_ApplicationWindow::slotCreationFlexParams(double length, double width, double height,
                                                                double groove, double thickness, double laserOffset,
                                                                double round, double horizontalSeparate,
                                                                double verticalSeparate, double verticalCount)
{
    if (!flexBox) {
        return {};
    }
    commandsSetBoxSizes(*flexBox, length, width, height, groove, thickness, laserOffset);
    flexBox->setRound(round);
    flexBox->setHoriztonalSeparate(horizontalSeparate);
    flexBox->setVerticalSeparate(verticalSeparate);
    // A count that is not a number, or beyond int, must not reach the conversion.
    const double count = std::trunc(verticalCount);
    // The limit of 1e9 lies well inside a 32-bit int, so the cast is defined for whatever passes.
    // 12.7 becomes 12 and -3.2 becomes -3, while NaN, infinity and 5e9 become 0.
    flexBox->setVerticalCount(std::isfinite(count) && std::fabs(count) < 1e9 ? static_cast<int>(count) : 0);
    return flexBox->createBox();
}

LC_GeneratorResult QC_ApplicationWindow::slotCreationGear()
{
    // Follows the same pattern as the boxes: made on demand, kept afterwards, and drawn into the
    // creator's own drawing, not into the project.
    if (!gear && creationGraphic && creationView) {
        gear = std::make_unique<LC_Gear>(*creationGraphic, *creationView);
    }
    return gear ? gear->createGear() : LC_GeneratorResult();
}

// Every call sets all the values again, so nothing is left over from an earlier gear, and the
// drawing is rebuilt once at the end. Before slotCreationGear there is no generator and an empty
// result is returned.
LC_GeneratorResult QC_ApplicationWindow::slotCreationGearParams(double rotation, double teeth, double modulus,
                                                                double pressureAngle, double addendum, double dedendum,
                                                                double addendumSegments, double dedendumSegments,
                                                                bool drawAllTeeth, bool symmetricFace,
                                                                bool addendumCircle, bool pitchCircle, bool baseCircle,
                                                                bool rootCircle, bool pressureLine, bool pressureLimits,
                                                                bool calculateInterference, double interferenceSegments)
{
    if (!gear) {
        return {};
    }
    gear->setRotationAngle(rotation);
    gear->setTeethNumber(teeth);
    gear->setModulus(modulus);
    gear->setPressureAngle(pressureAngle);
    gear->setAddendum(addendum);
    gear->setDedendum(dedendum);
    // The dedendum segments are set before the addendum segments, while the parameters come the
    // other way round. Both are doubles, so the names are what must match here, not the order.
    gear->setDedendumSegments(dedendumSegments);
    gear->setAddendumSegments(addendumSegments);
    gear->setDrawAllTeeth(drawAllTeeth);
    gear->setDrawSymmetricFace(symmetricFace);
    gear->setDrawAddendumCircle(addendumCircle);
    gear->setDrawPitchCircle(pitchCircle);
    gear->setDrawBaseCircle(baseCircle);
    gear->setDrawRootCircle(rootCircle);
    gear->setDrawPressureLine(pressureLine);
    gear->setDrawPressureLimits(pressureLimits);
    gear->setCalculateInterference(calculateInterference);
    gear->setInterferenceSegments(interferenceSegments);
    return gear->createGear();
}

// Takes the generated shapes over into the project in two passes: the first clones them and
// measures their common box, the second moves each clone and adds it. The box must be complete
// before the first move, because all shapes share one offset and so keep their positions to each
// other.
void QC_ApplicationWindow::slotCreationInsert()
{
    if (!creationGraphic) {
        return;
    }
    if (RS_Graphic* drawing = getCurrentWindowDocument()) {
        RS_EngraveConfig* active = drawing->getEngraveLayerList()->getActive();
        // The generators draw about their own origin (a gear about its centre): the shapes are moved together so
        // that they land in the middle of the work area in view, as every new shape does.
        std::vector<RS_Entity*> copies;
        // The box starts inside out, so that the first shape sets both corners. lowest() is needed
        // for the upper one: min() of a double is the smallest positive number, and a drawing
        // wholly below zero would then end at about 0.
        RS_Vector low(std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
        RS_Vector high(std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest());
        for (const RS_Entity* e : *creationGraphic) {
            if (e == nullptr) {
                continue;
            }
            // The copy belongs to the drawing, on its layers: the preview and its layers go on being rebuilt.
            RS_Entity* copy = e->cloneAsNew();
            // The clone's borders are brought up to date before they are read; stale ones would
            // spoil the common box and with it the position of all the shapes.
            copy->calculateBorders();
            low = RS_Vector(std::min(low.x, copy->getMin().x), std::min(low.y, copy->getMin().y));
            high = RS_Vector(std::max(high.x, copy->getMax().x), std::max(high.y, copy->getMax().y));
            copies.push_back(copy);
        }
        QG_GraphicView* view = getCurrentWindowGraphicView();
        // The offset takes the low corner of the box to the place that pageCentred gives for its
        // size. With low (-10, -5) and high (10, 5) the size is 20 by 10; if its place is (90,
        // 95), every shape moves by (100, 100). Without copies the box is still inside out, so it
        // must not be used.
        const RS_Vector offset = !copies.empty() && view != nullptr
            ? LC_ActionDrawBase::pageCentred(*view, high - low) - low
            : RS_Vector(0.0, 0.0);
        // Opened once around the loop, so the inserted shapes belong to one undo section and are
        // taken back together.
        LC_UndoSection undo(drawing);
        for (RS_Entity* copy : copies) {
            // The clone gets its final position, parent and layers before it is added, so the
            // drawing receives a finished shape and the undo entry refers to that state.
            copy->move(offset);
            copy->setParent(drawing);
            drawing->adoptLayers(*copy);
            if (active != nullptr) {
                // Comes after adoptLayers, so the active engrave layer has the last word over the
                // one that came from the preview.
                copy->setEngraveConfig(active);
            }
            drawing->addEntity(copy);
            undo.addUndoable(copy);
        }
        if (view != nullptr) {
            view->redraw(RS2::RedrawAll);
        }
    }
    // Done whether or not there was a project to insert into. A second insert adds nothing until
    // one of the creator commands has drawn again. The inserted shapes are clones and are not
    // affected.
    creationGraphic->clear();
}

// ---------------------------------------------------------------------------------------------------------
// CNC

void QC_ApplicationWindow::slotStockSetup(double w, double h, double thickness, int zeroZ, int zeroXY,
                                          double safeHeight)
{
    // Starts from the present settings, so fields that this dialog does not show keep their
    // values; a freshly made Settings would reset them.
    LC_Stock::Settings stock = LC_Stock::snapshot();
    stock.width = w;
    stock.height = h;
    stock.thickness = thickness;
    // Both zero positions come as the numeric values of their enums and are cast without a check.
    stock.stockZeroZ = static_cast<RS2::StockZeroZ>(zeroZ);
    stock.stockZeroXY = static_cast<RS2::StockZeroXY>(zeroXY);
    stock.safeHeight = safeHeight;
    // The set-up places the work on the stock: the device station hears it below the pages.
    LC_Stock::placeWork(stock);
}

std::optional<LC_Stock::Settings> QC_ApplicationWindow::getStockSetUp() const
{
    // Reads one snapshot and tests and returns that same copy, so the flag and the sizes belong
    // together. No value means that the stock was not set up yet, whatever numbers the settings
    // hold.
    const LC_Stock::Settings stock = LC_Stock::snapshot();
    if (!stock.setUp) {
        return std::nullopt;
    }
    return stock;
}

// Gives the id of the last toolpath in the list, not how many there are: with the ids 0, 2 and 5
// the answer is 5. Without toolpaths out keeps the caller's value.
void QC_ApplicationWindow::slotPathGetCount(int& out) const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing != nullptr && drawing->getToolpathList()->count() > 0) {
        out = drawing->getToolpathList()->last()->getId();
    }
}

// Lists every toolpath of the drawing in list order, including those that no shape carries;
// getCarriedToolpathIds leaves these out.
std::vector<std::string> QC_ApplicationWindow::getToolpathNames() const
{
    std::vector<std::string> names;
    if (RS_Graphic* drawing = getCurrentWindowDocument()) {
        for (const RS_ToolpathConfig* config : *drawing->getToolpathList()) {
            names.push_back(config->name);
        }
    }
    return names;
}

// Lets a dialog test a name before it is used. A negative id stands for a toolpath still to be
// made. Without a drawing a new name meets no objection, but an existing toolpath can't be there,
// hence NoToolpath.
LC_ToolpathChanges::NameRefusal QC_ApplicationWindow::getToolpathNameRefusal(const std::string& name, int id) const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr) {
        return id < 0 ? LC_ToolpathChanges::NameRefusal::None : LC_ToolpathChanges::NameRefusal::NoToolpath;
    }
    return LC_ToolpathChanges::nameRefusal(*drawing, name, id);
}

// A new contour is an edit with the id -1, so both ways set up the tool alike. Whether anything
// came of it is not reported here; slotPathContourEdit tells.
void QC_ApplicationWindow::slotPathContour(const std::string& name, const LC_MillCut& cut, int featuresMode,
                                           double startDepth, double maxDepth, int direction, bool tabs,
                                           double tabWidth, double tabHeight, int tabCount)
{
    slotPathContourEdit(-1, name, cut, featuresMode, startDepth, maxDepth, direction, tabs, tabWidth, tabHeight,
                        tabCount);
}

// Goes through slotPathPocketEdit with -1 for the same reason, and drops its answer as well.
void QC_ApplicationWindow::slotPathPocket(const std::string& name, const LC_MillCut& cut, int featuresMode,
                                          double startDepth, double maxDepth, int direction, double scanAngle)
{
    slotPathPocketEdit(-1, name, cut, featuresMode, startDepth, maxDepth, direction, scanAngle);
}

namespace {
// What a contour and a pocket take alike: the toolpath edited (or -1 for a new one), its name, tool and depths.
void setPathCut(LC_ActionPath& path, int id, const std::string& name, const LC_MillCut& cut, int featuresMode,
                double startDepth, double maxDepth)
{
    // Takes the base class of both tools, so it can be used from either lambda. It only stores
    // values and must run before the trigger, which triggerTool sees to.
    path.setEdited(id);
    path.setPathName(name);
    path.setTool(cut);
    path.setFeaturesMode(static_cast<RS2::FeaturesMode>(featuresMode));
    path.setStartDepth(startDepth);
    path.setMaxDepth(maxDepth);
}
} // namespace

// Returns whether the run really changed something. False covers three cases: no open tab, a tool
// that could not start, and a run that left the toolpaths as they were.
bool QC_ApplicationWindow::slotPathContourEdit(int id, const std::string& name, const LC_MillCut& cut, int featuresMode,
                                               double startDepth, double maxDepth, int direction, bool tabs,
                                               double tabWidth, double tabHeight, int tabCount)
{
    const RS_ActionPathContour* tool = triggerTool<RS_ActionPathContour>(RS2::ActionPathContour, [&](auto& contour) {
        setPathCut(contour, id, name, cut, featuresMode, startDepth, maxDepth);
        contour.setContourDirection(static_cast<RS2::ContourDirection>(direction));
        contour.setEnableTabs(tabs);
        contour.setTabsWidth(tabWidth);
        contour.setTabsHeight(tabHeight);
        contour.setTabsCount(tabCount);
    });
    // changed() speaks about the run just made, so it is read after triggerTool has returned. The
    // null test covers the tool that did not start.
    return tool != nullptr && tool->changed();
}

// The counterpart for pockets: the shared part is set by setPathCut, and direction and scan angle
// are its own. The direction is cast to another enum than that of the contour, so the two numbers
// are not interchangeable.
bool QC_ApplicationWindow::slotPathPocketEdit(int id, const std::string& name, const LC_MillCut& cut, int featuresMode,
                                              double startDepth, double maxDepth, int direction, double scanAngle)
{
    const RS_ActionPathPocket* tool = triggerTool<RS_ActionPathPocket>(RS2::ActionPathPocket, [&](auto& pocket) {
        setPathCut(pocket, id, name, cut, featuresMode, startDepth, maxDepth);
        pocket.setPocketDirection(static_cast<RS2::PocketDirection>(direction));
        pocket.setScanAngle(scanAngle);
    });
    return tool != nullptr && tool->changed();
}

// The common end of the toolpath commands below, to be called only after a change took place. It
// marks the project as modified, which slotFileClose reports, and redraws the drawing. A missing
// view only skips the redraw.
void QC_ApplicationWindow::toolpathsChanged(RS_Graphic& drawing)
{
    drawing.setModified(true);
    if (QG_GraphicView* view = getCurrentWindowGraphicView()) {
        view->redraw(RS2::RedrawDrawing);
    }
}

// The drawing is marked and redrawn only when the move was carried out; a refused one returns
// false and leaves the modified flag alone. Remove and enable below are built in the same way.
bool QC_ApplicationWindow::slotPathMove(int id, bool toFront)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr || !LC_ToolpathChanges::move(*drawing, id, toFront)) {
        return false;
    }
    toolpathsChanged(*drawing);
    return true;
}

bool QC_ApplicationWindow::slotPathRemove(int id)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr || !LC_ToolpathChanges::remove(*drawing, id)) {
        return false;
    }
    toolpathsChanged(*drawing);
    return true;
}

bool QC_ApplicationWindow::slotPathEnable(int id, bool enabled)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr || !LC_ToolpathChanges::enable(*drawing, id, enabled)) {
        return false;
    }
    toolpathsChanged(*drawing);
    return true;
}

// Returns the id of the copy or -1 when none was made. 0 is a valid id, so callers must test for a
// negative number and not for zero.
int QC_ApplicationWindow::slotPathCopy(int id, const std::string& name)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    const int made = drawing != nullptr ? LC_ToolpathChanges::copy(*drawing, id, name) : -1;
    if (made >= 0) {
        toolpathsChanged(*drawing);
    }
    return made;
}

// Returns None for a rename to the name that the toolpath already has, but does not mark the
// project as modified for it. Any other answer names the reason for the refusal.
LC_ToolpathChanges::NameRefusal QC_ApplicationWindow::slotPathRename(int id, const std::string& name)
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr) {
        return LC_ToolpathChanges::NameRefusal::NoToolpath;
    }
    const RS_ToolpathConfig* config = drawing->toolpaths().find(id);
    // Has to be found out before rename(), because afterwards the old name is gone and the two
    // would be equal each time. The comparison uses nameOf(name), the form in which the name is
    // kept, and not the raw text typed in.
    const bool same = config != nullptr && config->name == LC_ToolpathChanges::nameOf(name);
    const LC_ToolpathChanges::NameRefusal refusal = LC_ToolpathChanges::rename(*drawing, id, name);
    if (refusal == LC_ToolpathChanges::NameRefusal::None && !same) {
        toolpathsChanged(*drawing);
    }
    return refusal;
}

// Hands out a copy that belongs to the caller: changing it does not touch the drawing, and it
// stays valid if the toolpath is removed. Null means no drawing or no such id.
std::unique_ptr<RS_ToolpathConfig> QC_ApplicationWindow::getToolpath(int id) const
{
    const RS_Graphic* drawing = getCurrentWindowDocument();
    const RS_ToolpathConfig* config = drawing != nullptr ? drawing->toolpaths().find(id) : nullptr;
    return config != nullptr ? config->copy() : nullptr;
}

// Lists only the toolpaths that shapes of the drawing carry, in the order given by carriedBy. One
// that has lost its shapes is still in getToolpathNames but not here.
std::vector<int> QC_ApplicationWindow::getCarriedToolpathIds() const
{
    std::vector<int> ids;
    if (RS_Graphic* drawing = getCurrentWindowDocument()) {
        for (const RS_ToolpathConfig* config : drawing->getToolpathList()->carriedBy(*drawing)) {
            ids.push_back(config->getId());
        }
    }
    return ids;
}

// One entry for each selected visible shape, not for each toolpath. Two shapes on toolpath 4 and
// one without any give 4, 4 and -1, in the order of the drawing, so the caller can see whether the
// selection is mixed.
std::vector<int> QC_ApplicationWindow::getSelectedToolpathIds() const
{
    std::vector<int> ids;
    if (RS_Graphic* drawing = getCurrentWindowDocument()) {
        // The shapes a toolpath tool gives its toolpath to.
        for (const RS_Entity* e : *drawing) {
            if (e != nullptr && e->isSelected() && e->isVisible()) {
                const RS_ToolpathConfig* own = e->getToolpathConfig(false);
                ids.push_back(own != nullptr ? own->getId() : -1);
            }
        }
    }
    return ids;
}

// True as soon as one selected visible shape has an open path; the search stops there. An empty
// selection gives false.
bool QC_ApplicationWindow::selectionHoldsOpenPath() const
{
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr) {
        return false;
    }
    // The shapes a toolpath tool gives its toolpath to, as the mill's job finds their paths.
    return std::any_of(drawing->begin(), drawing->end(), [](const RS_Entity* e) {
        return e != nullptr && e->isSelected() && e->isVisible() && LC_MillOutlines::holdsOpenPath(e);
    });
}

// Asks the same question for the shapes that carry a toolpath, whether or not they are selected.
// Hidden carriers are left out, and an unknown id gives false.
bool QC_ApplicationWindow::toolpathHoldsOpenPath(int id) const
{
    const RS_Graphic* drawing = getCurrentWindowDocument();
    const RS_ToolpathConfig* config = drawing != nullptr ? drawing->toolpaths().find(id) : nullptr;
    if (config == nullptr) {
        return false;
    }
    const std::vector<RS_Entity*> carriers = RS_ToolpathList::carriersOf(config, *drawing);
    return std::any_of(carriers.begin(), carriers.end(),
                       [](const RS_Entity* e) { return e->isVisible() && LC_MillOutlines::holdsOpenPath(e); });
}

// Collects the toolpaths whose tool the user should confirm before the job is cut. Toolpaths that
// no shape carries and disabled ones are not considered, as they do not take part in the job.
std::vector<QC_ApplicationWindow::ToolToCheck> QC_ApplicationWindow::getToolsToCheck() const
{
    std::vector<ToolToCheck> checks;
    RS_Graphic* drawing = getCurrentWindowDocument();
    if (drawing == nullptr) {
        return checks;
    }
    for (const RS_ToolpathConfig* config : drawing->getToolpathList()->carriedBy(*drawing)) {
        // A disabled toolpath cuts nothing in this job.
        if (!config->enabled) {
            continue;
        }
        const LC_MillTools::Match match = LC_MillTools::matchOf(config->tool);
        // Two separate reasons lead to a check: the tool was only guessed, or it does not match
        // the tool library exactly. A guessed tool is listed even when it matches. The last field
        // tells a tool missing from the library from one that is there but differs.
        if (config->toolGuessed || match != LC_MillTools::Match::Same) {
            checks.push_back({config->name, config->tool, config->toolGuessed, match == LC_MillTools::Match::Missing});
        }
    }
    return checks;
}

// Looks through all open tabs and not just the current one, so that a tool can be checked for use
// anywhere before it is changed. Names are not made unique: two projects with a toolpath of the
// same name give it twice.
std::vector<std::string> QC_ApplicationWindow::getToolpathsCutWith(int toolNumber) const
{
    std::vector<std::string> names;
    for (int k = 0; k < getWindowCount(); ++k) {
        const QC_MDIWindow* window = getMDIWindow(k);
        // A tab may have no drawing, and such a tab is skipped without ending the search.
        RS_Graphic* drawing = window != nullptr ? window->getGraphic() : nullptr;
        if (drawing == nullptr) {
            continue;
        }
        for (const RS_ToolpathConfig* config : drawing->getToolpathList()->carriedBy(*drawing)) {
            // Compares the tool number only; other properties of the cut may differ from those in
            // the library. Disabled toolpaths are included here, unlike in getToolsToCheck.
            if (config->tool.number == toolNumber) {
                names.push_back(config->name);
            }
        }
    }
    return names;
}

// Searches the whole list, carried or not. An empty string stands for no drawing and for an
// unknown id, and also for a toolpath whose name is empty.
std::string QC_ApplicationWindow::getToolpathName(int id) const
{
    if (RS_Graphic* drawing = getCurrentWindowDocument()) {
        for (const RS_ToolpathConfig* config : *drawing->getToolpathList()) {
            if (config->getId() == id) {
                return config->name;
            }
        }
    }
    return std::string();
}

// ---------------------------------------------------------------------------------------------------------
// Snapping

void QC_ApplicationWindow::slotSetSnaps(unsigned bits) { actionHandler->slotSetSnaps(RS_SnapMode::fromInt(bits)); }
// The reverse of slotSetSnaps: the modes are packed into one number, so a caller can store them
// and later put them back with a single call. The single queries below read one field each of the
// same handler state.
unsigned QC_ApplicationWindow::slotGetSnaps() const { return RS_SnapMode::toInt(actionHandler->getSnaps()); }
bool QC_ApplicationWindow::slotGetSnapFree() const { return actionHandler->getSnaps().snapFree; }
bool QC_ApplicationWindow::slotGetSnapGrid() const { return actionHandler->getSnaps().snapGrid; }
bool QC_ApplicationWindow::slotGetSnapEndpoint() const { return actionHandler->getSnaps().snapEndpoint; }
bool QC_ApplicationWindow::slotGetSnapOnEntity() const { return actionHandler->getSnaps().snapOnEntity; }
bool QC_ApplicationWindow::slotGetSnapCenter() const { return actionHandler->getSnaps().snapCenter; }
bool QC_ApplicationWindow::slotGetSnapMiddle() const { return actionHandler->getSnaps().snapMiddle; }
bool QC_ApplicationWindow::slotGetSnapDist() const { return actionHandler->getSnaps().snapDistance; }
bool QC_ApplicationWindow::slotGetSnapIntersection() const { return actionHandler->getSnaps().snapIntersection; }
bool QC_ApplicationWindow::slotGetSnapQuadrantpoint() const { return actionHandler->getSnaps().snapQuadrant; }
// Takes no on or off value, like the snap commands after it; the handler decides what the command
// does to the mode. To set several modes to known values at once, slotSetSnaps is the call to use.
void QC_ApplicationWindow::slotSnapFree() { actionHandler->slotSnapFree(); }
void QC_ApplicationWindow::slotSnapGrid() { actionHandler->slotSnapGrid(); }
void QC_ApplicationWindow::slotSnapEndpoint() { actionHandler->slotSnapEndpoint(); }
void QC_ApplicationWindow::slotSnapOnEntity() { actionHandler->slotSnapOnEntity(); }
void QC_ApplicationWindow::slotSnapCenter() { actionHandler->slotSnapCenter(); }
void QC_ApplicationWindow::slotSnapMiddle() { actionHandler->slotSnapMiddle(); }
void QC_ApplicationWindow::slotSnapDist() { actionHandler->slotSnapDist(); }
void QC_ApplicationWindow::slotSnapIntersection() { actionHandler->slotSnapIntersection(); }
void QC_ApplicationWindow::slotSnapQuadrantpoint() { actionHandler->slotSnapQuadrantpoint(); }

// Works on the caller's buffer in place and needs no open tab. It must hold width × height pixels,
// which can't be checked here; a null buffer or an empty size leaves everything as it is.
void QC_ApplicationWindow::slotPreviewDithering(int* pixels, int width, int height, int mode)
{
    if (pixels != nullptr && width > 0 && height > 0) {
        LC_ImageTransform::ditherImage(pixels, width, height, static_cast<RS2::DitheringMode>(mode));
    }
}
