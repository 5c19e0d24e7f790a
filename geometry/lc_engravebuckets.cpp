// Per-layer entity lists and the fill-then-outline drawing of one list.
#include "lc_engravebuckets.h"

#include <QColor>
#include <QPainterPath>
#include <vector>

#include "rs.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_entity.h"
#include "rs_entitycontainer.h"
#include "rs_graphicview.h"
#include "rs_painter.h"

LC_EngraveBuckets::~LC_EngraveBuckets()
{
    for (auto& bucket : buckets) {
        bucket->clear(); // not owning: the entities stay where they are
    }
}

void LC_EngraveBuckets::assign(RS_Entity* e)
{
    const RS_EngraveConfig* config = e->getEngraveConfig(true);
    // Entities without an engrave layer share the NoLayer list, so they too are found by a key.
    const int key = config != nullptr ? static_cast<int>(config->id) : NoLayer;
    auto it = byKey.find(key);
    if (it == byKey.end()) {
        // The map keeps an index into buckets, not a pointer. Layers met in the order 7, none, 7
        // give lists 0 and 1, and the third entity joins list 0.
        buckets.push_back(std::make_unique<RS_EntityContainer>(nullptr, false));
        it = byKey.emplace(key, buckets.size() - 1).first;
    }
    buckets[it->second]->addEntity(e);
}

void LC_EngraveBuckets::collect(RS_Entity* e)
{
    if (e->rtti() != RS2::EntityGroup) {
        assign(e);
        return;
    }
    // An explicit stack takes nested groups apart without recursion. The last member pushed is
    // popped first, so a group of A, B, C is assigned as C, B, A.
    std::vector<RS_Entity*> stack{e};
    while (!stack.empty()) {
        RS_Entity* part = stack.back();
        stack.pop_back();
        if (part->rtti() != RS2::EntityGroup) {
            assign(part);
            continue;
        }
        // Undone members and those on a hidden CAD layer take no part.
        for (RS_Entity* member : *static_cast<RS_EntityContainer*>(part)) {
            if (member != nullptr && member->isVisible()) {
                stack.push_back(member);
            }
        }
    }
}

RS_EntityContainer* LC_EngraveBuckets::find(int key) const
{
    const auto it = byKey.find(key);
    return it != byKey.end() ? buckets[it->second].get() : nullptr;
}

void LC_EngraveBuckets::draw(RS_Painter* painter, RS_GraphicView* view, RS_EntityContainer& bucket,
                             const RS_EngraveConfig* config, double& patternOffset)
{
    if (config != nullptr && config->mode == RS2::EngraveFill) {
        // All outlines go into one path, because the odd-even rule works only within a path: a
        // closed outline inside another leaves a hole, which filling them one by one would cover.
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill);
        for (RS_Entity* e : bucket) {
            if (e->isVisible()) {
                e->createDrawPath(path, view, patternOffset);
            }
        }
        painter->drawPath(path, RS2::Fill, QColor::fromRgba(RS_EngraveLayerList::getLayerColor(config->id)));
    }
    // Drawn after the fill, so that the outlines lie on top of it.
    for (RS_Entity* e : bucket) {
        view->drawEntity(painter, e);
    }
}
