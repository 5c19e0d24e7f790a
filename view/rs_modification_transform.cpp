// Grouping, moves, turns, scaling, mirroring, reference-point moves, explode and engrave-layer changes.
#include <cmath>
#include <memory>

#include "lc_undosection.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_layer.h"
#include "rs_layerlist.h"
#include "rs_math.h"
#include "rs_modification.h"

namespace {
// What the pieces of an exploded container take: which children are visited, and whether their CAD layer
// and pen come from the exploded container (else each keeps its own).
struct ModificationExplodeRule {
    RS2::ResolveLevel level = RS2::ResolveAll;
    bool containerLayer = true;
    bool containerPen = false;
};

ModificationExplodeRule modificationExplodeRuleFor(RS2::EntityType type)
{
    switch (type) {
    case RS2::EntityDimAligned:
    case RS2::EntityDimLinear:
    case RS2::EntityDimRadial:
    case RS2::EntityDimDiametric:
    case RS2::EntityDimAngular:
        return {RS2::ResolveNone, true, false};
    case RS2::EntityPolyline:
    case RS2::EntityMText:
    case RS2::EntityText:
    case RS2::EntityHatch:
        return {RS2::ResolveAll, true, true};
    case RS2::EntityInsert:
        return {RS2::ResolveNone, false, false};
    default:
        return {RS2::ResolveAll, true, false};
    }
}

// Gives the children of a container piece the layer and pen its rule names, down to the atomic entities.
void modificationApplyExplodeRule(RS_EntityContainer* piece, const ModificationExplodeRule& rule)
{
    for (RS_Entity* child : *piece) {
        if (child == nullptr) {
            continue;
        }
        if (rule.containerLayer) {
            child->setLayer(piece->getLayer(true));
        }
        if (rule.containerPen) {
            child->setPen(piece->getPen(false));
        }
        child->update();
        if (child->isContainer()) {
            modificationApplyExplodeRule(static_cast<RS_EntityContainer*>(child), rule);
        }
    }
}

// Puts e on a CAD layer and an engrave layer pair: images on the pair's image configuration, everything else
// on its vector configuration; a group hands the rule to its members. Null parts are left as they were.
void modificationAssignLayerPair(RS_Entity* e, RS_Layer* cad, RS_EngraveConfig* vector, RS_EngraveConfig* image)
{
    if (cad != nullptr) {
        e->setLayer(cad);
    }
    if (e->rtti() == RS2::EntityGroup) {
        if (vector != nullptr) {
            e->RS_Entity::setEngraveConfig(vector);
        }
        for (RS_Entity* member : *static_cast<RS_EntityContainer*>(e)) {
            if (member != nullptr) {
                modificationAssignLayerPair(member, nullptr, vector, image);
            }
        }
        return;
    }
    RS_EngraveConfig* config = e->rtti() == RS2::EntityImage ? image : vector;
    if (config != nullptr) {
        e->setEngraveConfig(config);
    }
}
} // namespace

bool RS_Modification::group(RS_GroupData& data)
{
    std::vector<RS_Entity*> list;
    const std::vector<RS_Entity*> selected = selectedEntities();
    if (data.makeGroup) {
        auto grp = std::make_unique<RS_Group>(container, true);
        RS_Layer* firstLayer = nullptr;
        RS_EngraveConfig* firstConfig = nullptr;
        for (int pass = 0; pass < passes(data.copies); ++pass) {
            for (RS_Entity* e : selected) {
                // The members are new objects of the drawing, whatever the count of copies.
                RS_Entity* clone = e->cloneAsNew();
                clone->setParent(grp.get());
                clone->setLayer(e->getLayer(true));
                clone->setEngraveConfig(e->getEngraveConfig(true));
                if (grp->isEmpty()) {
                    firstLayer = e->getLayer(true);
                    firstConfig = e->getEngraveConfig(true);
                }
                finishClone(clone, data);
                grp->addEntity(clone);
            }
        }
        // An empty selection makes no empty group.
        if (!grp->isEmpty()) {
            // A container hands both on to its members: everything ends on the first entity's layers.
            grp->setLayer(firstLayer);
            grp->setEngraveConfig(firstConfig);
            if (data.toActiveLayer) {
                grp->setLayerToActive(false);
            }
            if (data.toActivePen) {
                grp->setPenToActive(false);
            }
            grp->setSelected(true);
            list.push_back(grp.release());
        }
    } else {
        for (int pass = 0; pass < passes(data.copies); ++pass) {
            for (RS_Entity* e : selected) {
                if (!e->isUngroup()) {
                    continue;
                }
                for (RS_Entity* member : *static_cast<RS_EntityContainer*>(e)) {
                    // Members deleted inside the group stay deleted.
                    if (member == nullptr || member->isUndone()) {
                        continue;
                    }
                    RS_Entity* clone = cloneFor(member, data);
                    // Only the clone's own layers: members below it keep any layers of their own.
                    clone->RS_Entity::setLayer(member->getLayer(true));
                    clone->RS_Entity::setEngraveConfig(member->getEngraveConfig(true));
                    clone->setParent(container);
                    finishClone(clone, data);
                    list.push_back(clone);
                }
            }
        }
    }
    commit(list, data.copies == 0);
    return true;
}

bool RS_Modification::move(RS_MoveData& data)
{
    // An edit that leaves everything where it is makes no undo step (a value typed again, a key-step of nothing).
    if (changesNothing(data, data.offset.squared() >= RS_Const::SquaredTolerance)) {
        return false;
    }
    std::vector<RS_Entity*> list =
        clonesOf(selectedEntities(), data, [&data](RS_Entity* clone, int pass) { clone->move(data.offset * pass); });
    commit(list, data.copies == 0);
    return true;
}

bool RS_Modification::rotate(RS_RotateData& data)
{
    if (changesNothing(data, std::fabs(std::remainder(data.angle, RS_Const::TwoPi)) >= RS_Const::AngleTolerance)) {
        return false;
    }
    std::vector<RS_Entity*> list = clonesOf(selectedEntities(), data, [&data](RS_Entity* clone, int pass) {
        clone->setSelected(true);
        clone->rotate(data.center, data.angle * pass);
    });
    commit(list, data.copies == 0);
    return true;
}

bool RS_Modification::scale(RS_ScaleData& data)
{
    // A factor that is not a number (a size divided by a zero extent) leaves that axis alone.
    RS_Vector factor = data.factor;
    if (!std::isfinite(factor.x)) {
        factor.x = 1.0;
    }
    if (!std::isfinite(factor.y)) {
        factor.y = 1.0;
    }
    const bool uneven = std::fabs(factor.x - factor.y) > 1e-10;
    if (changesNothing(data,
                       std::fabs(factor.x - 1.0) >= RS_Const::Tolerance
                           || std::fabs(factor.y - 1.0) >= RS_Const::Tolerance)) {
        return false;
    }

    // Circles and arcs cannot stretch unevenly: they take part as ellipses that stand in for them.
    std::vector<std::unique_ptr<RS_Entity>> standIns;
    std::vector<RS_Entity*> sources;
    for (RS_Entity* e : selectedEntities()) {
        const bool circle = e->rtti() == RS2::EntityCircle;
        if (!uneven || (!circle && e->rtti() != RS2::EntityArc)) {
            sources.push_back(e);
            continue;
        }
        RS_EllipseData d;
        d.center = e->getCenter();
        d.majorP = RS_Vector(e->getRadius(), 0.0);
        d.ratio = 1.0;
        if (!circle) {
            const auto* arc = static_cast<const RS_Arc*>(e);
            d.angle1 = arc->getAngle1();
            d.angle2 = arc->getAngle2();
            d.reversed = arc->isReversed();
        }
        auto ellipse = std::make_unique<RS_Ellipse>(container, d);
        // The stand-in is the same object of the drawing: same identity, layers and pen.
        ellipse->setUuid(e->getUuid());
        ellipse->setLayer(e->getLayer(false));
        ellipse->setEngraveConfig(e->getEngraveConfig(false));
        ellipse->setToolpathConfig(e->getToolpathConfig(false));
        ellipse->setPen(e->getPen(false));
        sources.push_back(ellipse.get());
        standIns.push_back(std::move(ellipse));
    }

    std::vector<RS_Entity*> list = clonesOf(sources, data, [&](RS_Entity* clone, int pass) {
        clone->setSelected(true);
        clone->scale(data.origin, RS_Math::pow(factor, pass));
    });
    commit(list, data.copies == 0);
    return true;
}

bool RS_Modification::mirror(RS_MirrorData& data)
{
    RS_ModificationHead head;
    head.copies = data.keepSources ? 1 : 0;
    head.toActivePen = data.toActivePen;
    head.toActiveLayer = data.toActiveLayer;
    // One pass: kept sources make the clones new objects beside them.
    std::vector<RS_Entity*> list = clonesOf(selectedEntities(), head, [&data](RS_Entity* clone, int) {
        clone->setSelected(true);
        clone->mirror(data.axisStart, data.axisEnd);
    });
    commit(list, !data.keepSources);
    return true;
}

bool RS_Modification::moveRef(RS_MoveRefData& data)
{
    if (!container->isVisible()) {
        return false;
    }
    // Moving a point keeps the entity on its own layers and pen: dragging a vertex must not change how the
    // shape is engraved.
    std::vector<RS_Entity*> list = clonesOf(selectedEntities(), RS_ModificationHead(), [&data](RS_Entity* clone, int) {
        clone->moveRef(data.ref, data.offset, data.tolerance);
    });
    commit(list, true);
    return true;
}

bool RS_Modification::explode(bool remove)
{
    if (container->isLocked() || !container->isVisible()) {
        return false;
    }
    std::vector<RS_Entity*> list;
    for (RS_Entity* e : selectedEntities()) {
        if (!e->isContainer()) {
            e->setSelected(false);
            continue;
        }
        auto* exploded = static_cast<RS_EntityContainer*>(e);
        const ModificationExplodeRule rule = modificationExplodeRuleFor(e->rtti());
        for (RS_Entity* piece = exploded->firstEntity(rule.level); piece != nullptr;
             piece = exploded->nextEntity(rule.level)) {
            RS_Entity* clone = piece->clone();
            clone->setSelected(false);
            // The piece's engrave layer may have come from the container it leaves.
            clone->RS_Entity::setEngraveConfig(piece->getEngraveConfig(true));
            clone->setParent(container);
            clone->setLayer((rule.containerLayer ? e : piece)->getLayer(true));
            clone->setPen((rule.containerPen ? e : piece)->getPen(false));
            clone->update();
            if (clone->isContainer()) {
                modificationApplyExplodeRule(static_cast<RS_EntityContainer*>(clone), rule);
            }
            list.push_back(clone);
        }
    }
    LC_UndoSection undo(document, handleUndo);
    deselectOriginals(remove);
    addNewEntities(list);
    container->updateInserts();
    return true;
}

bool RS_Modification::changeEngraveLayer(RS_ChangeEngraveLayerData& data)
{
    RS_Layer* cad = nullptr;
    RS_EngraveConfig* vector = nullptr;
    RS_EngraveConfig* image = nullptr;
    if (data.targetLayer >= 0 && graphic != nullptr) {
        cad = graphic->getLayerList()->find(static_cast<unsigned>(data.targetLayer));
        vector = graphic->getEngraveLayerList()->getLayerParam(data.targetLayer);
        image = graphic->getEngraveLayerList()->getLayerParam(data.targetLayer | 1);
    }
    std::vector<RS_Entity*> list = clonesOf(selectedEntities(), data);
    for (RS_Entity* clone : list) {
        modificationAssignLayerPair(clone, cad, vector, image);
    }
    commit(list, data.copies == 0);
    return true;
}
