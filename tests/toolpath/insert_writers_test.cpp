// An insert goes through the G-code job, the project writer and the flattening exactly like the same
// entities drawn one by one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <cJSON.h>

#include "gcode_job_support.h"
#include "lc_clipperpaths.h"
#include "lc_drawingsnapshot.h"
#include "lc_filefilters.h"
#include "lc_gcodejob.h"
#include "rs_block.h"
#include "rs_circle.h"
#include "rs_fileio.h"
#include "rs_group.h"
#include "rs_insert.h"
#include "rs_polybezier.h"

using namespace gcodetest;

namespace {

// Runs counter-clockwise from the corner with y up: three lineTo calls draw three sides and
// closePath adds the fourth. The path is given its parent but is not added to it here; the caller
// does that.
RS_Polybezier* insertSquare(RS_EntityContainer* parent, const RS_Vector& corner, double side)
{
    auto* path = new RS_Polybezier(parent);
    path->moveTo(corner);
    path->lineTo(corner + RS_Vector(side, 0));
    path->lineTo(corner + RS_Vector(side, side));
    path->lineTo(corner + RS_Vector(0, side));
    path->closePath();
    path->update();
    return path;
}

// The shapes of a written project with what names them (id, group) left out.
std::vector<std::string> insertWrittenShapes(const std::string& path)
{
    std::vector<std::string> shapes;
    // A file that does not parse gives a null root, which the cJSON lookups pass on as null and
    // the loop takes as an empty array. The result is then an empty list, so a caller has to check
    // the size before it trusts that two lists are equal.
    cJSON* root = cJSON_Parse(readFile(path).c_str());
    cJSON* panel = cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(root, "canvas"), 0);
    cJSON* displays = cJSON_GetObjectItemCaseSensitive(panel, "displays");
    cJSON* shape = nullptr;
    cJSON_ArrayForEach(shape, displays)
    {
        // Both names go before the shape is printed, since they may differ between two projects of
        // the same geometry. Removing them changes the shape's own children, not the displays
        // array being walked.
        cJSON_DeleteItemFromObjectCaseSensitive(shape, "id");
        cJSON_DeleteItemFromObjectCaseSensitive(shape, "groupTag");
        char* text = cJSON_PrintUnformatted(shape);
        shapes.emplace_back(text);
        // The vector holds its own copy of the text by now, and the buffer cJSON printed into is
        // the caller's to free.
        cJSON_free(text);
    }
    cJSON_Delete(root);
    return shapes;
}

} // namespace

TEST(InsertWriters, InsertsWriteLikeTheSameEntitiesDrawnDirectly)
{
    LC_FileFilters::registerAll();
    // A block of a line, a circle and a square path, placed twice (two columns 30 apart) at double size on
    // a cut layer and once on a fill layer.
    Drawing placed;
    RS_EngraveConfig* cut = placed.layer(2, "C01");
    RS_EngraveConfig* fill = placed.layer(4, "C02", RS2::EngraveFill, 3000, 60);
    auto* block = new RS_Block(&placed.graphic, RS_BlockData("B", RS_Vector(0, 0), false));
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(5, 0)));
    block->addEntity(new RS_Circle(block, RS_CircleData(RS_Vector(2, 2), 1)));
    block->addEntity(insertSquare(block, RS_Vector(0, 0), 4));
    placed.graphic.addBlock(block);
    // Scaling comes before the shift: the block's point (5, 0) lands at x = 20 + 2 * 5 = 30, y =
    // 10. The column spacing is not scaled, so the second copy of that point lies at (60, 10).
    auto* twice = new RS_Insert(&placed.graphic,
                                RS_InsertData("B", RS_Vector(20, 10), RS_Vector(2, 2), 0.0, 2, 1, RS_Vector(30, 0)));
    placed.add(twice, cut);
    auto* filled = new RS_Insert(&placed.graphic,
                                 RS_InsertData("B", RS_Vector(0, 50), RS_Vector(1, 1), 0.0, 1, 1, RS_Vector(0, 0)));
    placed.add(filled, fill);
    // Three block shapes times two columns times one row.
    ASSERT_EQ(twice->count(), 6u);

    // The same shapes drawn one by one, in the order the insert holds them.
    Drawing direct;
    RS_EngraveConfig* directCut = direct.layer(2, "C01");
    RS_EngraveConfig* directFill = direct.layer(4, "C02", RS2::EngraveFill, 3000, 60);
    // The insert holds both copies of one block shape before it goes on to the next: two lines,
    // two circles, two squares. The outputs are compared in order, so these calls must keep that
    // order.
    direct.line({20, 10}, {30, 10}, directCut);
    direct.line({50, 10}, {60, 10}, directCut);
    // The centre is 20 + 2 * 2 = 24 and 10 + 2 * 2 = 14, and the radius doubles from 1 to 2.
    direct.add(new RS_Circle(&direct.graphic, RS_CircleData(RS_Vector(24, 14), 2)), directCut);
    direct.add(new RS_Circle(&direct.graphic, RS_CircleData(RS_Vector(54, 14), 2)), directCut);
    direct.add(insertSquare(&direct.graphic, RS_Vector(20, 10), 8), directCut);
    direct.add(insertSquare(&direct.graphic, RS_Vector(50, 10), 8), directCut);
    direct.line({0, 50}, {5, 50}, directFill);
    direct.add(new RS_Circle(&direct.graphic, RS_CircleData(RS_Vector(2, 52), 1)), directFill);
    direct.add(insertSquare(&direct.graphic, RS_Vector(0, 50), 4), directFill);

    // The G-code job (through its snapshot, which takes the blocks along).
    const std::string placedJob = outputPath("insert_placed.nc");
    const std::string directJob = outputPath("insert_direct.nc");
    ASSERT_TRUE(LC_GCodeJob::exportFile(placed.graphic, placedJob).saved);
    ASSERT_TRUE(LC_GCodeJob::exportFile(direct.graphic, directJob).saved);
    const std::string gcode = readFile(placedJob);
    // Without the two layer titles, a pair of jobs that both left out the shapes would still
    // compare as equal.
    EXPECT_NE(gcode.find("; Layer C01"), std::string::npos);
    EXPECT_NE(gcode.find("; Layer C02"), std::string::npos);
    EXPECT_EQ(gcode, readFile(directJob));

    // The project file: the same shapes, the insert's grouped under an "insert" group.
    const std::string placedProject = outputPath("insert_placed.kep");
    const std::string directProject = outputPath("insert_direct.kep");
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(placed.graphic, placedProject, RS2::FormatKEP));
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(direct.graphic, directProject, RS2::FormatKEP));
    const std::vector<std::string> shapes = insertWrittenShapes(placedProject);
    // Six shapes from the doubled insert and three from the one on the fill layer.
    EXPECT_EQ(shapes.size(), 9u);
    EXPECT_EQ(shapes, insertWrittenShapes(directProject));
    cJSON* root = cJSON_Parse(readFile(placedProject).c_str());
    cJSON* panel = cJSON_GetArrayItem(cJSON_GetObjectItemCaseSensitive(root, "canvas"), 0);
    cJSON* groups = cJSON_GetObjectItemCaseSensitive(panel, "groupData");
    int insertGroups = 0;
    cJSON* group = nullptr;
    cJSON_ArrayForEach(group, groups)
    {
        const cJSON* name = cJSON_GetObjectItemCaseSensitive(group, "groupName");
        // cJSON_IsString is false for a missing name, so the string is not built from a null
        // pointer.
        insertGroups += cJSON_IsString(name) && std::string(name->valuestring) == "insert" ? 1 : 0;
    }
    cJSON_Delete(root);
    // The groups go by insert and not by copy: the two columns of the first insert share one
    // group.
    EXPECT_EQ(insertGroups, 2);

    // The flattening: the insert's paths are those of its shapes, in order.
    Clip::PathsD expected;
    for (RS_Entity* e : direct.graphic) {
        // The insert flattened below lies on the cut layer, so the fill shapes have no counterpart
        // among its paths.
        if (e->getEngraveConfig(true) != directCut) {
            continue;
        }
        // The group borrows a shape that stays in the drawing. It is emptied again at the end of
        // the turn, before it goes out of scope.
        RS_Group one(nullptr, false);
        one.addEntity(e);
        const Clip::PathsD paths = LC_ClipperPaths::breakGroup(&one);
        expected.insert(expected.end(), paths.begin(), paths.end());
        one.clear();
    }
    const Clip::PathsD flattened = LC_ClipperPaths::breakInsert(twice);
    // Equal sizes are asserted here and for each path, as the loops index both lists by the
    // expected one.
    ASSERT_EQ(flattened.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(flattened[i].size(), expected[i].size()) << i;
        for (std::size_t k = 0; k < expected[i].size(); ++k) {
            // One side is scaled and moved from block coordinates, the other drawn at its final
            // place, so rounding may differ.
            EXPECT_NEAR(flattened[i][k].x, expected[i][k].x, 1e-9);
            EXPECT_NEAR(flattened[i][k].y, expected[i][k].y, 1e-9);
        }
    }
}

TEST(InsertWriters, TheSnapshotTakesTheBlocksAlong)
{
    Drawing d;
    RS_EngraveConfig* cut = d.layer(2, "C01");
    auto* block = new RS_Block(&d.graphic, RS_BlockData("B", RS_Vector(0, 0), false));
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(5, 0)));
    d.graphic.addBlock(block);
    d.add(new RS_Insert(&d.graphic, RS_InsertData("B", RS_Vector(1, 1), RS_Vector(1, 1), 0.0, 1, 1, RS_Vector(0, 0))),
          cut);
    // The copy has to be made while the block is still in the drawing.
    LC_DrawingSnapshot snapshot(d.graphic);
    // The user deletes the block after the snapshot: the snapshot's insert still finds its own copy.
    d.graphic.removeBlock(block);
    RS_Graphic* copy = snapshot.graphic();
    ASSERT_EQ(copy->count(), 1u);
    auto* insert = static_cast<RS_Insert*>(copy->entityAt(0));
    ASSERT_EQ(insert->rtti(), RS2::EntityInsert);
    RS_Block* own = insert->getBlockForInsert();
    ASSERT_NE(own, nullptr);
    // The block is found in the copy's own list and has the copy as its parent, so nothing leads
    // back to the source drawing.
    EXPECT_EQ(own, copy->findBlock("B"));
    EXPECT_EQ(own->getParent(), copy);
    // Updating builds the insert's shapes anew from its block, which works here after the source
    // has lost its own.
    insert->update();
    ASSERT_EQ(insert->count(), 1u);
    // The line's end (5, 0), moved by the insertion point (1, 1) at scale 1.
    EXPECT_EQ(insert->entityAt(0)->getEndpoint(), RS_Vector(6, 1));
    // The engrave layer is the copy's own as well, found under the number 2 that the source layer
    // was made with.
    EXPECT_EQ(insert->getEngraveConfig(true), copy->getEngraveLayerList()->getLayerParam(2));
}
