// Shared set-up of the selection-edit tests: a drawing with engrave layers 2 and 4 and small shapes on it.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "clipperd.h"
#include "rs_circle.h"
#include "rs_clipboard.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_modification.h"
#include "rs_polyline.h"

class ModificationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        graphic.newDoc();
        config2 = addConfig(2);
        config4 = addConfig(4);
        layer1 = addLayer("1", 2);
        layer2 = addLayer("2", 4);
    }

    void TearDown() override { RS_Clipboard::instance()->clear(); }

    RS_EngraveConfig* addConfig(int id)
    {
        auto* config = new RS_EngraveConfig(id);
        graphic.getEngraveLayerList()->add(config);
        return config;
    }

    RS_Layer* addLayer(const std::string& name, unsigned short id)
    {
        auto* layer = new RS_Layer(name);
        layer->setId(id);
        graphic.addLayer(layer);
        return layer;
    }

    // Adds e to the drawing on the engrave layer, selected or not.
    template <class T> T* add(T* e, RS_EngraveConfig* config = nullptr, bool select = true)
    {
        graphic.addEntity(e);
        if (config != nullptr) {
            e->setEngraveConfig(config);
        }
        e->setSelected(select);
        return e;
    }

    RS_Line* line(RS_Vector a, RS_Vector b, RS_EngraveConfig* config = nullptr, bool select = true)
    {
        return add(new RS_Line(&graphic, a, b), config, select);
    }

    // A closed rectangle from (x, y) of size w × h.
    RS_Polyline* box(double x, double y, double w, double h, RS_EngraveConfig* config = nullptr, bool select = true)
    {
        auto* p = new RS_Polyline(&graphic);
        p->addVertex(RS_Vector(x, y));
        p->addVertex(RS_Vector(x + w, y));
        p->addVertex(RS_Vector(x + w, y + h));
        p->addVertex(RS_Vector(x, y + h));
        p->setClosed(true);
        p->endPolyline();
        return add(p, config, select);
    }

    RS_Circle* circle(RS_Vector c, double r, RS_EngraveConfig* config = nullptr, bool select = true)
    {
        return add(new RS_Circle(&graphic, RS_CircleData(c, r)), config, select);
    }

    RS_Modification modification() { return RS_Modification(graphic, nullptr, true); }

    // The visible, or the selected, top-level entities in order.
    std::vector<RS_Entity*> shown() { return children(&RS_Entity::isVisible); }
    std::vector<RS_Entity*> selection() { return children(&RS_Entity::isSelected); }

    std::vector<RS_Entity*> children(bool (RS_Entity::*test)() const)
    {
        std::vector<RS_Entity*> out;
        for (RS_Entity* e : graphic) {
            if (e != nullptr && (e->*test)()) {
                out.push_back(e);
            }
        }
        return out;
    }

    RS_Graphic graphic;
    RS_EngraveConfig* config2 = nullptr;
    RS_EngraveConfig* config4 = nullptr;
    RS_Layer* layer1 = nullptr;
    RS_Layer* layer2 = nullptr;
};

// The outline of a polyline as a closed path (the last vertex repeats the first).
inline Clip::PathD modificationOutline(const RS_Entity* polyline)
{
    Clip::PathD path{{polyline->getStartpoint().x, polyline->getStartpoint().y}};
    for (const RS_Entity* piece : *static_cast<const RS_EntityContainer*>(polyline)) {
        path.emplace_back(piece->getEndpoint().x, piece->getEndpoint().y);
    }
    return path;
}

// Every entity of the list has a UUID of its own, none shared with the others.
inline bool modificationUuidsDistinct(const std::vector<RS_Entity*>& entities)
{
    std::set<std::string> seen;
    for (const RS_Entity* e : entities) {
        const auto& u = e->getUuid();
        if (!seen.insert(std::string(u.begin(), u.end())).second) {
            return false;
        }
    }
    return true;
}
