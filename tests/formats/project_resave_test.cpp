// A project opened and saved again holds the same layers, groups and shapes as the file it came from.
#include <gtest/gtest.h>

#include "project_test_support.h"
#include "rs_arc.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

using namespace kepfixture;

// Puts one drawing through three project files, the second and third each saved from a document
// that had opened the file before. The files are parsed as JSON and compared as printed text, so
// key order and number formatting count as well as values. Layers and groups must match between
// the first and second file, while shapes are compared between the second and third with their ids
// removed. A mismatch means that a round of reading and writing still changes the project.
class ProjectResave : public ProjectTest {};

namespace {

// The file's shapes without their UUIDs (shapes get new ones when read), printed for comparison.
std::string resaveShapesOf(cJSON* root)
{
    // Works on a deep copy, so removing the ids leaves the caller's parsed file whole. With no
    // displays array the copy is null, the loop does not run and the result is an empty string.
    cJSON* shapes = cJSON_Duplicate(cJSON_GetObjectItemCaseSensitive(panelOf(root), "displays"), true);
    for (cJSON* s = shapes != nullptr ? shapes->child : nullptr; s != nullptr; s = s->next) {
        cJSON_DeleteItemFromObjectCaseSensitive(s, "id");
    }
    char* text = cJSON_Print(shapes);
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    cJSON_Delete(shapes);
    return out;
}

std::string resavePrinted(cJSON* item)
{
    // cJSON allocates the printed text, so it is copied into the string before cJSON_free releases
    // it. A null item yields no text and gives an empty string.
    char* text = cJSON_Print(item);
    std::string out = text != nullptr ? text : "";
    cJSON_free(text);
    return out;
}

} // namespace

TEST_F(ProjectResave, SecondSaveWritesTheSameProject)
{
    RS_Graphic g;
    g.newDoc();
    addConfig(g, 2, RS2::EngraveLine, "Cut");
    addConfig(g, 3, RS2::EngraveImage, "Photo");
    addConfig(g, 4, RS2::EngraveFill, "Fill");

    auto* outer = new RS_Group(&g, true);
    g.addEntity(outer);
    auto* inner = new RS_Group(outer, true);
    outer->addEntity(inner);
    // One third has no finite decimal or binary form, so this coordinate would show a number that
    // drifts from one save to the next.
    auto* line = new RS_Line(inner, RS_LineData(RS_Vector(1.0 / 3.0, 2.5), RS_Vector(-3, 123.456789)));
    inner->addEntity(line);
    line->setEngraveLayerIndex(2);

    auto* open = new RS_Polyline(outer);
    open->addVertex(RS_Vector(0, 0));
    open->addVertex(RS_Vector(20, 0));
    open->addVertex(RS_Vector(20, 10));
    outer->addEntity(open);
    open->setEngraveLayerIndex(4);
    auto* closed = new RS_Polyline(&g);
    closed->addVertex(RS_Vector(0, 0));
    closed->addVertex(RS_Vector(10, 0));
    closed->addVertex(RS_Vector(10, 5));
    closed->addVertex(RS_Vector(0, 5));
    closed->setClosed(true);
    closed->endPolyline();
    g.addEntity(closed);

    auto* gapPath = new RS_Polybezier(&g);
    gapPath->moveTo(RS_Vector(0, 0));
    gapPath->lineTo(RS_Vector(10, 0));
    gapPath->quadTo(RS_Vector(15, 5), RS_Vector(10, 10));
    gapPath->cubicTo(RS_Vector(5, 12), RS_Vector(2, 8), RS_Vector(0, 1));
    // The path stands at (0, 1) but began at (0, 0), so closing it has a gap of one unit to
    // bridge.
    gapPath->closePath();
    g.addEntity(gapPath);
    auto* openPath = new RS_Polybezier(inner);
    openPath->moveTo(RS_Vector(1, 1));
    openPath->cubicTo(RS_Vector(2, 3), RS_Vector(4, 3), RS_Vector(5, 1));
    inner->addEntity(openPath);
    openPath->setEngraveLayerIndex(2);

    RS_EllipseData e;
    e.center = RS_Vector(30, 40);
    e.majorP = RS_Vector(6, 8);
    e.ratio = 0.25;
    e.angle1 = 0.5;
    e.angle2 = 4.0;
    g.addEntity(new RS_Ellipse(&g, e));
    g.addEntity(new RS_Circle(&g, RS_CircleData(RS_Vector(5, 6), 2)));
    g.addEntity(new RS_Arc(&g, RS_ArcData(RS_Vector(1, 2), 3, 0.5, 2.0, false)));

    const std::string picture = makePicture("p.png", 3, 2, Qt::red);
    RS_ImageData data;
    data.insertionPoint = RS_Vector(50, 50);
    // One pixel is 0.1 units, so the 3 by 2 picture covers 0.3 by 0.2. The matrix below repeats
    // this scale and the insertion point; change them together.
    data.uVector = RS_Vector(0.1, 0);
    data.vVector = RS_Vector(0, 0.1);
    data.file = picture;
    data.sourceFile = picture;
    data.matrix = RS_Matrix(0.1, 0, 0, 0.1, 50, 50);
    auto* image = new RS_Image(outer, data);
    image->update();
    outer->addEntity(image);
    image->setEngraveLayerIndex(3);

    ASSERT_TRUE(g.saveAs(path("first.kep"), RS2::FormatKEP, true));
    RS_Graphic opened;
    opened.newDoc();
    ASSERT_TRUE(opened.open(path("first.kep"), RS2::FormatKEP));
    ASSERT_TRUE(opened.saveAs(path("second.kep"), RS2::FormatKEP, true));
    RS_Graphic again;
    again.newDoc();
    ASSERT_TRUE(again.open(path("second.kep"), RS2::FormatKEP));
    ASSERT_TRUE(again.saveAs(path("third.kep"), RS2::FormatKEP, true));

    Json first = parseFile(path("first.kep"));
    Json second = parseFile(path("second.kep"));
    Json third = parseFile(path("third.kep"));
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(resavePrinted(cJSON_GetObjectItemCaseSensitive(panelOf(first.get()), "layerData")),
              resavePrinted(cJSON_GetObjectItemCaseSensitive(panelOf(second.get()), "layerData")));
    EXPECT_EQ(resavePrinted(cJSON_GetObjectItemCaseSensitive(panelOf(first.get()), "groupData")),
              resavePrinted(cJSON_GetObjectItemCaseSensitive(panelOf(second.get()), "groupData")));
    // The first file is left out because it is written from a circle and an arc, which open as
    // ellipses. From the second file on, the shapes are written from the types that reading
    // creates.
    EXPECT_EQ(resaveShapesOf(second.get()), resaveShapesOf(third.get()));
}
