// Engrave layers of the uncoloured slots (ids 12 and up) keep their own settings through a project save and open.
#include <gtest/gtest.h>

#include "project_test_support.h"
#include "rs_line.h"

using namespace kepfixture;

class ProjectSlots : public ProjectTest {};

TEST_F(ProjectSlots, UncolouredSlotsStayApart)
{
    RS_Graphic g;
    g.newDoc();
    const int ids[] = {12, 18, 40};
    for (int id : ids) {
        auto config = std::make_unique<RS_EngraveConfig>(id);
        config->speed = 100 * id;
        config->name = "C" + std::to_string(id / 2);
        RS_EngraveConfig* placed = config.get();
        g.getEngraveLayerList()->add(config.release());
        auto* line = new RS_Line(&g, RS_LineData(RS_Vector(0, id), RS_Vector(10, id)));
        line->setEngraveConfig(placed);
        g.addEntity(line);
    }
    ASSERT_TRUE(save(g, "slots.kep"));
    RS_Graphic back;
    ASSERT_TRUE(back.open(path("slots.kep"), RS2::FormatKEP));
    for (int id : ids) {
        const RS_EngraveConfig* config = back.getEngraveLayerList()->getLayerParam(id);
        ASSERT_NE(config, nullptr) << id;
        EXPECT_EQ(config->speed, 100 * id) << id;
    }
    // Each line is on the layer it was drawn on.
    for (RS_Entity* e : back) {
        ASSERT_NE(e->getEngraveConfig(true), nullptr);
        EXPECT_EQ(e->getEngraveConfig(true)->id, static_cast<int>(e->getStartpoint().y));
    }
    // The coloured slots and slot 0 keep the tags older readers know.
    const Json root = parseFile(path("slots.kep"));
    EXPECT_EQ(keysOf(cJSON_GetObjectItemCaseSensitive(panelOf(root.get()), "layerData")),
              (std::vector<std::string>{"#000000", "#000000:6", "#000000:9", "#000000:20"}));
}
