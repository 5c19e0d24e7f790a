// Move, rotate, scale and reference-point edits of the selection, each one undo step.
#include "rs_modification.h"

#include <cmath>
#include <memory>

#include "lc_undosection.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_document.h"
#include "rs_ellipse.h"
#include "rs_graphicview.h"
#include "rs_math.h"

namespace {
// Factors closer than this count as equal: circles stay circles.
constexpr double ModifyEqualFactors = 1e-10;

// Passes of an operation: copies sets, or one for a replacement, or none for a negative count.
int modifyPasses(int copies) { return copies >= 1 ? copies : (copies == 0 ? 1 : 0); }

// The finishing steps every new entity gets.
void modifyFinish(RS_Entity* clone, bool toActivePen, bool toActiveLayer)
{
    if (toActiveLayer) {
        clone->setLayerToActive(false);
    }
    if (toActivePen) {
        clone->setPenToActive(false);
    }
    if (clone->rtti() == RS2::EntityInsert) {
        clone->update();
    }
    clone->setSelected(true);
}

// For each pass i = 1, 2, ...: a clone of every source, edited for that pass and finished.
template <class Edit>
std::vector<RS_Entity*> modifyClones(const std::vector<RS_Entity*>& sources, int copies, bool toActivePen,
                                     bool toActiveLayer, Edit edit)
{
    std::vector<RS_Entity*> added;
    for (int i = 1; i <= modifyPasses(copies); ++i) {
        for (RS_Entity* e : sources) {
            RS_Entity* clone = e->clone();
            edit(clone, i);
            modifyFinish(clone, toActivePen, toActiveLayer);
            added.push_back(clone);
        }
    }
    return added;
}

// A whole ellipse for a circle, an elliptic arc for an arc, on the source's layers and pen, so that
// unequal factors can stretch it; null for any other entity.
std::unique_ptr<RS_Entity> modifyEllipseFor(RS_Entity* e, RS_EntityContainer* parent)
{
    std::unique_ptr<RS_Entity> ellipse;
    if (e->rtti() == RS2::EntityCircle) {
        const auto* circle = static_cast<RS_Circle*>(e);
        ellipse = std::make_unique<RS_Ellipse>(
            parent, RS_EllipseData{circle->getCenter(), RS_Vector(circle->getRadius(), 0.0), 1.0, 0.0, 0.0, false});
    } else if (e->rtti() == RS2::EntityArc) {
        const RS_ArcData arc = static_cast<RS_Arc*>(e)->getData();
        ellipse = std::make_unique<RS_Ellipse>(
            parent, RS_EllipseData{arc.center, RS_Vector(arc.radius, 0.0), 1.0, arc.angle1, arc.angle2, arc.reversed});
    } else {
        return nullptr;
    }
    ellipse->setLayer(e->getLayer(false));
    ellipse->setEngraveConfig(e->getEngraveConfig(false));
    ellipse->setToolpathConfig(e->getToolpathConfig(false));
    ellipse->setPen(e->getPen(false));
    return ellipse;
}
} // namespace

RS_Modification::RS_Modification(RS_EntityContainer& c, RS_GraphicView* v, bool undo)
    : container(&c), graphic(c.getGraphic()), document(c.getDocument()), view(v), handleUndo(undo)
{}

std::vector<RS_Entity*> RS_Modification::selection() const
{
    std::vector<RS_Entity*> selected;
    for (RS_Entity* e : *container) {
        if (e != nullptr && e->isSelected()) {
            selected.push_back(e);
        }
    }
    return selected;
}

void RS_Modification::deselectOriginals(bool remove)
{
    LC_UndoSection section(document, handleUndo);
    for (RS_Entity* e : selection()) {
        e->setSelected(false);
        if (remove) {
            e->changeUndoState();
            section.addUndoable(e);
        }
    }
}

void RS_Modification::addNewEntities(std::vector<RS_Entity*>& list)
{
    LC_UndoSection section(document, handleUndo);
    for (RS_Entity* e : list) {
        if (e != nullptr) {
            container->addEntity(e);
            section.addUndoable(e);
        }
    }
    container->calculateBorders();
    if (view != nullptr) {
        view->redraw(RS2::RedrawAll);
    }
}

void RS_Modification::commit(std::vector<RS_Entity*>& list, bool remove)
{
    LC_UndoSection section(document, handleUndo);
    deselectOriginals(remove);
    addNewEntities(list);
}

bool RS_Modification::move(RS_MoveData& data)
{
    std::vector<RS_Entity*> added = modifyClones(selection(), data.copies, data.toActivePen, data.toActiveLayer,
                                                 [&](RS_Entity* clone, int pass) { clone->move(data.offset * pass); });
    commit(added, data.copies == 0);
    return true;
}

bool RS_Modification::rotate(RS_RotateData& data)
{
    std::vector<RS_Entity*> added =
        modifyClones(selection(), data.copies, data.toActivePen, data.toActiveLayer, [&](RS_Entity* clone, int pass) {
            clone->setSelected(true);
            clone->rotate(data.center, data.angle * pass);
        });
    commit(added, data.copies == 0);
    return true;
}

bool RS_Modification::scale(RS_ScaleData& data)
{
    const bool stretches = std::fabs(data.factor.x - data.factor.y) > ModifyEqualFactors;
    // Stand-ins for circles and arcs; only their clones enter the drawing.
    std::vector<std::unique_ptr<RS_Entity>> ellipses;
    std::vector<RS_Entity*> sources = selection();
    if (stretches) {
        for (RS_Entity*& e : sources) {
            if (std::unique_ptr<RS_Entity> ellipse = modifyEllipseFor(e, container)) {
                e = ellipse.get();
                ellipses.push_back(std::move(ellipse));
            }
        }
    }
    std::vector<RS_Entity*> added =
        modifyClones(sources, data.copies, data.toActivePen, data.toActiveLayer, [&](RS_Entity* clone, int pass) {
            clone->setSelected(true);
            clone->scale(data.origin, RS_Math::pow(data.factor, pass));
        });
    commit(added, data.copies == 0);
    return true;
}

bool RS_Modification::moveRef(RS_MoveRefData& data)
{
    if (!container->isVisible()) {
        return false;
    }
    std::vector<RS_Entity*> added;
    for (RS_Entity* e : selection()) {
        RS_Entity* clone = e->clone();
        clone->moveRef(data.ref, data.offset, data.tolerance);
        clone->setLayerToActive(false);
        clone->setPenToActive(false);
        clone->setSelected(true);
        added.push_back(clone);
    }
    commit(added, true);
    return true;
}
