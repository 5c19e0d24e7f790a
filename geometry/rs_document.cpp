// Document root: undo hooks, modified state, and the drawing pass grouped by engrave layer.
#include "rs_document.h"

#include <atomic>
#include <utility>
#include <vector>

#include "lc_engravebuckets.h"
#include "rs_applicationservices.h"
#include "rs_color.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphicview.h"
#include "rs_painter.h"

namespace {

// Undone shapes and those on a hidden CAD layer take no part: they neither draw nor keep an engrave layer in use.
bool docTakesPart(const RS_Entity* e) { return e != nullptr && e->isVisible(); }

// Stamps are drawn from one count for every document (snapshots are copied on the GUI thread, jobs read them on
// workers), so that a document made where another was freed never shows that one's stamp.
std::uint64_t docNextStamp()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

RS_Document::RS_Document(RS_EntityContainer* parent)
    : RS_EntityContainer(parent, true),
      stamp(docNextStamp()),
      activePen(RS_Color(static_cast<unsigned>(RS2::FlagByLayer)), RS2::WidthByLayer, RS2::LineByLayer)
{
    activePen.setPaintStyle(RS2::PaintByLayer);
}

RS_Document::RS_Document(const RS_Document& other)
    : RS_EntityContainer(other),
      RS_Undo(),
      modified(other.modified),
      stamp(docNextStamp()),
      activePen(other.activePen),
      fileName(other.fileName),
      autosaveFileName(other.autosaveFileName),
      formatType(other.formatType),
      graphicView(other.graphicView)
{}

void RS_Document::setModified(bool m)
{
    modified = m;
    stamp = docNextStamp();
}

void RS_Document::clear()
{
    RS_EntityContainer::clear();
    // An undo or a dropped redo history must never reach the deleted entities.
    clearHistory();
    stamp = docNextStamp();
}

void RS_Document::removeUndoable(RS_Undoable* u)
{
    if (u == nullptr || u->undoRtti() != 1) {
        return;
    }
    auto* e = dynamic_cast<RS_Entity*>(u);
    if (e != nullptr && e->getFlag(RS2::FlagUndone)) {
        removeEntity(e);
    }
}

void RS_Document::endUndoCycle()
{
    if (hasUndoable()) {
        setModified(true);
    }
    RS_Undo::endUndoCycle();
}

void RS_Document::draw(RS_Painter* painter, RS_GraphicView* view, double& patternOffset)
{
    if (painter == nullptr || view == nullptr) {
        return;
    }
    LC_EngraveBuckets buckets;
    for (RS_Entity* child : *this) {
        if (docTakesPart(child)) {
            buckets.collect(child);
        }
    }

    RS_EngraveLayerList* layers = getEngraveLayerList();
    std::vector<RS_EntityContainer*> drawList;
    if (layers != nullptr) {
        for (RS_EngraveConfig* config : *layers) {
            config->valid = false;
        }
        for (RS_EngraveConfig* config : *layers) {
            if (RS_EntityContainer* bucket = buckets.find(config->id)) {
                drawList.push_back(bucket);
            }
        }
    }

    for (RS_EntityContainer* bucket : drawList) {
        bucket->rearrangeEntities();
    }
    for (RS_EntityContainer* bucket : drawList) {
        if (bucket->isEmpty()) {
            continue;
        }
        RS_EngraveConfig* config = bucket->firstEntity(RS2::ResolveNone)->getEngraveConfig(true);
        config->valid = true;
        if (!config->visible) {
            continue;
        }
        LC_EngraveBuckets::draw(painter, view, *bucket, config, patternOffset);
    }

    RS_ApplicationServices::current()->requestAppWinLayerInfos();
}
