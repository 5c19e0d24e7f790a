// Project writer: document layout, layer tags, group table, shapes, path texts and embedded pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "messagecatcher.h"
#include "project_test_support.h"
#include "rs_arc.h"
#include "rs_bezier.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"

using namespace kepfixture;

namespace {


// Adds a w by h rectangle with a corner at the origin, its corners running (0,0), (w,0), (w,h),
// (0,h), and returns it so that a test can set more on it. The parent holds the polyline
// afterwards, so callers must not delete it.
RS_Polyline* addRectangle(RS_EntityContainer* parent, double w, double h)
{
    auto* p = new RS_Polyline(parent);
    p->addVertex(RS_Vector(0, 0));
    p->addVertex(RS_Vector(w, 0));
    p->addVertex(RS_Vector(w, h));
    p->addVertex(RS_Vector(0, h));
    // The flag has to be set before endPolyline(), which adds the closing segment from (0,h) back
    // to (0,0) for a closed polyline. The path text of the rectangle test depends on that fifth
    // point.
    p->setClosed(true);
    p->endPolyline();
    parent->addEntity(p);
    return p;
}

// Containers of the kinds that the group table names by their type.
class KindContainer : public RS_EntityContainer {
public:
    // Passing true makes the container own its children, so the shapes that the tests allocate
    // with new and add here are freed along with it.
    KindContainer(RS_EntityContainer* parent, RS2::EntityType kind) : RS_EntityContainer(parent, true), kind(kind) {}
    // Overriding the type is enough to pass for a text, a character or a hatch, so the tests need
    // no fonts or real hatch data. Code that casts by this type to the real class would fail,
    // since the object is a plain container.
    RS2::EntityType rtti() const override { return kind; }

private:
    RS2::EntityType kind;
};

} // namespace

// Fixture for the tests that save a drawing and look into the resulting JSON tree. The cJSON
// pointers its helpers return belong to that tree, so a test must keep the Json it got from
// written() alive while it uses them.
class ProjectWriter : public ProjectTest {
protected:
    // Writes g and returns the parsed file.
    Json written(RS_Graphic& g, const std::string& name)
    {
        // EXPECT is used here because gtest's ASSERT macros return without a value and so do not
        // compile in a function that returns one. After a failed save the test carries on, and a
        // null result is possible.
        EXPECT_TRUE(save(g, name));
        Json root = parseFile(path(name));
        EXPECT_NE(root, nullptr) << "the file is JSON";
        return root;
    }
    // cJSON answers a lookup in a null object with null and gives a null array the size 0. A count
    // of 0 therefore does not prove that the key exists, while a count above 0 does.
    cJSON* displays(cJSON* root) { return cJSON_GetObjectItemCaseSensitive(panelOf(root), "displays"); }
    cJSON* groupData(cJSON* root) { return cJSON_GetObjectItemCaseSensitive(panelOf(root), "groupData"); }
};

// Builds text > character > outline and clipart > insert, saves them, checks the group table and
// the outline's tag, then opens the file again to see how the nesting comes back.
TEST_F(ProjectWriter, TextCharactersClipartAndInsertsAreGroupsOfTheirKind)
{
    RS_Graphic g;
    g.newDoc();
    auto* text = new KindContainer(&g, RS2::EntityText);
    g.addEntity(text);
    auto* character = new KindContainer(text, RS2::EntityCharacter);
    text->addEntity(character);
    auto* outline = new RS_Polybezier(character);
    // The outline is the one drawable shape in this drawing, so it has to be item 0 of the shape
    // list further down.
    outline->moveTo(RS_Vector(0, 0));
    outline->lineTo(RS_Vector(1, 2));
    outline->closePath();
    character->addEntity(outline);
    auto* clipart = new KindContainer(&g, RS2::EntityClipart);
    g.addEntity(clipart);
    auto* insert = new KindContainer(clipart, RS2::EntityInsert);
    clipart->addEntity(insert);

    Json root = written(g, "text.kep");
    cJSON* table = groupData(root.get());
    const std::string textId = RS_FilterKEPRW::uuidToString(text->getUuid());
    const std::string charId = RS_FilterKEPRW::uuidToString(character->getUuid());
    // The assertion stops the test before the lookups by position below, which rely on four
    // entries being there.
    ASSERT_EQ(keysOf(table).size(), 4u);
    EXPECT_EQ(str(cJSON_GetObjectItemCaseSensitive(table, textId.c_str()), "groupName"), "text");
    cJSON* ch = cJSON_GetObjectItemCaseSensitive(table, charId.c_str());
    EXPECT_EQ(str(ch, "groupName"), "character");
    EXPECT_EQ(str(ch, "groupTag"), textId);
    // cJSON_GetArrayItem also walks the members of an object by position. The table lists a
    // container, then its contents, then the next container: text is 0, character 1, clipart 2 and
    // insert 3.
    EXPECT_EQ(str(cJSON_GetArrayItem(table, 2), "groupName"), "clipart");
    EXPECT_EQ(str(cJSON_GetArrayItem(table, 3), "groupName"), "insert");
    cJSON* shape = cJSON_GetArrayItem(displays(root.get()), 0);
    EXPECT_EQ(str(shape, "type"), "POLYBEZIER");
    EXPECT_EQ(str(shape, "groupTag"), charId);

    // Read back, every container is a plain group holding the outline where it was.
    RS_Graphic opened;
    opened.newDoc();
    // The drawing is read into a second graphic, so nothing checked below can come from the
    // objects that were saved.
    ASSERT_TRUE(opened.open(path("text.kep"), RS2::FormatKEP));
    // The two top-level containers are text and clipart. Clipart survives although the insert
    // inside it holds no shape.
    ASSERT_EQ(opened.count(), 2u);
    auto* textGroup = static_cast<RS_EntityContainer*>(*opened.begin());
    EXPECT_EQ(textGroup->rtti(), RS2::EntityGroup);
    // The count is asserted before begin() is dereferenced, since an empty container has no first
    // entity to read.
    ASSERT_EQ(textGroup->count(), 1u);
    auto* charGroup = static_cast<RS_EntityContainer*>(*textGroup->begin());
    // The id survives the round trip, although the type does not: a character comes back as a
    // group.
    EXPECT_EQ(charGroup->getUuid(), character->getUuid());
    ASSERT_EQ(charGroup->count(), 1u);
    EXPECT_EQ((*charGroup->begin())->rtti(), RS2::EntityPolybezier);
}

// Pins the smallest file the writer makes: the exact keys in their order at root, panel and layer
// level, and the values of the default layer. Adding, dropping or moving a key in the writer
// breaks these comparisons on purpose.
TEST_F(ProjectWriter, EmptyDrawingWritesTheRootPanelAndDefaultLayer)
{
    RS_Graphic g;
    g.newDoc();
    Json root = written(g, "empty.kep");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(keysOf(root.get()), (std::vector<std::string>{"canvasId", "canvas", "version", "created", "modify"}));
    const std::string id = RS_FilterKEPRW::uuidToString(g.getUuid());
    // A UUID in text form has 32 hexadecimal digits and 4 hyphens, which makes 36 characters. The
    // next check also rules out capitals and braces.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ(str(root.get(), "canvasId"), id);
    EXPECT_EQ(str(root.get(), "version"), "0.0.4");
    // One save has to use a single time stamp for both keys; two separate clock readings could
    // differ by a millisecond.
    EXPECT_EQ(num(root.get(), "created"), num(root.get(), "modify"));
    // The bound also catches a wrong unit: the present time in seconds is near 1.7e9, far below
    // 1.6e12.
    EXPECT_GT(num(root.get(), "created"), 1.6e12) << "milliseconds since 1970";
    EXPECT_EQ(cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(root.get(), "canvas")), 1);

    cJSON* panel = panelOf(root.get());
    EXPECT_EQ(keysOf(panel), (std::vector<std::string>{"id", "title", "layerData", "groupData", "displays"}));
    // The panel carries the same id as canvasId, both taken from the graphic.
    EXPECT_EQ(str(panel, "id"), id);
    EXPECT_EQ(str(panel, "title"), "{panel}1");
    cJSON* layers = cJSON_GetObjectItemCaseSensitive(panel, "layerData");
    EXPECT_EQ(keysOf(layers), (std::vector<std::string>{"#000000"}));
    cJSON* layer = layers->child;
    EXPECT_EQ(keysOf(layer),
              (std::vector<std::string>{"name", "mode", "minPower", "maxPower", "speed", "order", "visible",
                                        "useZOffset", "zOffset"}));
    EXPECT_EQ(str(layer, "name"), "C00");
    EXPECT_EQ(str(layer, "mode"), "line");
    EXPECT_EQ(num(layer, "maxPower"), 40);
    EXPECT_EQ(num(layer, "speed"), 4800);
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(layer, "visible")));
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItemCaseSensitive(layer, "useZOffset")));
    EXPECT_EQ(keysOf(groupData(root.get())).size(), 0u);
    // The key list of the panel above has already shown that the array exists, so 0 means an empty
    // array here and not an absent one.
    EXPECT_EQ(cJSON_GetArraySize(displays(root.get())), 0);
    EXPECT_EQ(readText(path("empty.kep")).substr(0, 1), "{") << "no byte-order mark";
}

// Checks how layer tags are formed when two configs share a colour, and when a config has no
// colour of its own.
TEST_F(ProjectWriter, VectorAndImageConfigOfOneColourShareTheTag)
{
    RS_Graphic g;
    g.newDoc();
    // Two neighbouring indices share a colour slot, the index divided by 2: 2 and 3 both fall in
    // slot 1, which is #ff0000, and 12 falls in slot 6. The first tag, #000000, belongs to the
    // layer that newDoc() supplies.
    addConfig(g, 2, RS2::EngraveLine);
    addConfig(g, 3, RS2::EngraveImage);
    // The cast makes a mode value for which the writer has no name, to see what becomes of the
    // mode key.
    addConfig(g, 12, static_cast<RS2::EngraveMode>(7));
    Json root = written(g, "tags.kep");
    cJSON* layers = cJSON_GetObjectItemCaseSensitive(panelOf(root.get()), "layerData");
    // Slot 6 has no colour of its own: its tag numbers the slot, so that it does not merge with slot 0.
    EXPECT_EQ(keysOf(layers), (std::vector<std::string>{"#000000", "#ff0000", "#ff0000", "#000000:6"}));
    // The tag #ff0000 occurs twice as a key of one object, and a cJSON lookup by name returns the
    // first match. The entries are therefore read by position.
    EXPECT_EQ(str(cJSON_GetArrayItem(layers, 1), "mode"), "line");
    EXPECT_EQ(str(cJSON_GetArrayItem(layers, 2), "mode"), "image");
    EXPECT_EQ(str(cJSON_GetArrayItem(layers, 3), "mode"), "<none>") << "an unknown mode leaves the key out";
}

// Covers three shapes in one file: a filled closed rectangle, a line without engrave settings and
// an open path whose numbers test rounding.
TEST_F(ProjectWriter, ClosedRectanglePathAndPrecision)
{
    RS_Graphic g;
    g.newDoc();
    addConfig(g, 4, RS2::EngraveFill);
    RS_Polyline* rect = addRectangle(&g, 10, 5);
    rect->setEngraveLayerIndex(4);
    auto* precise = new RS_Line(&g, RS_LineData(RS_Vector(123.456789, 0.5), RS_Vector(1, 2)));
    g.addEntity(precise);
    // This path is neither closed nor ended, so its text has no Z and no return to the start.
    auto* path = new RS_Polyline(&g);
    path->addVertex(RS_Vector(123.456789, -0.000012345678));
    path->addVertex(RS_Vector(1234567.0, 2));
    g.addEntity(path);

    Json root = written(g, "rect.kep");
    cJSON* shapes = displays(root.get());
    ASSERT_EQ(cJSON_GetArraySize(shapes), 3);
    cJSON* r = cJSON_GetArrayItem(shapes, 0);
    EXPECT_EQ(keysOf(r),
              (std::vector<std::string>{"id", "name", "type", "x", "y", "width", "height", "layerTag", "layerMode",
                                        "groupTag", "dPath"}));
    EXPECT_EQ(str(r, "type"), "POLYLINE");
    // The closing side is written as a segment of its own, L0,0, and Z follows it. A closed
    // polybezier differs: its closing line is left to the Z.
    EXPECT_EQ(str(r, "dPath"), "M0,0 L10,0 L10,5 L0,5 L0,0 Z");
    EXPECT_EQ(num(r, "width"), 10);
    EXPECT_EQ(num(r, "height"), 5);
    // Config index 4 lies in slot 2, whose colour is #ff8000.
    EXPECT_EQ(str(r, "layerTag"), "#ff8000");
    EXPECT_EQ(str(r, "layerMode"), "fill");
    // The key is present with a null value; a missing key would make cJSON_IsNull return false.
    EXPECT_TRUE(cJSON_IsNull(cJSON_GetObjectItemCaseSensitive(r, "name")));
    EXPECT_EQ(str(r, "groupTag"), "") << "a shape of the drawing has an empty tag, not null";

    cJSON* line = cJSON_GetArrayItem(shapes, 1);
    EXPECT_EQ(keysOf(line),
              (std::vector<std::string>{"id", "name", "type", "x", "y", "width", "height", "endPoint", "groupTag"}))
        << "no engrave config: no layer keys";
    // The comparison is exact, so the number must be written with enough digits to read back as
    // the same double.
    EXPECT_EQ(num(line, "x"), 123.456789) << "full precision outside path texts";
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(line, "endPoint"), "y"), 2);
    // Path numbers keep six significant digits: 123.456789 becomes 123.457, and 1234567 becomes
    // 1.23457e+06, which reads back as 1234570. Small and large values switch to exponent form, so
    // a reader of path texts must accept it.
    EXPECT_EQ(str(cJSON_GetArrayItem(shapes, 2), "dPath"), "M123.457,-1.23457e-05 L1.23457e+06,2");
}

// Checks that a polyline with an arc keeps its straight path text and carries the curvature in a
// separate array.
TEST_F(ProjectWriter, ArcSegmentsAreWrittenByTheirEndPoint)
{
    RS_Graphic g;
    g.newDoc();
    auto* p = new RS_Polyline(&g);
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle. It applies
    // to the segment that starts at this vertex, here from (0,0) to (10,0).
    p->addVertex(RS_Vector(0, 0), 1.0);
    p->addVertex(RS_Vector(10, 0), 0.0);
    p->addVertex(RS_Vector(10, 5), 0.0);
    p->setClosed(true);
    p->endPolyline();
    g.addEntity(p);
    addRectangle(&g, 4, 2);
    Json root = written(g, "arc.kep");
    cJSON* bulged = cJSON_GetArrayItem(displays(root.get()), 0);
    // The path holds the chord of the arc: L10,0 looks like a straight line, and the first bulge
    // alone tells that it is curved.
    EXPECT_EQ(str(bulged, "dPath"), "M0,0 L10,0 L10,5 L0,0 Z");
    // The arc's bulge goes beside the path, one for each segment in its order, closing segment included; a
    // polyline without arcs is written as before.
    cJSON* bulges = cJSON_GetObjectItemCaseSensitive(bulged, "bulges");
    ASSERT_TRUE(cJSON_IsArray(bulges));
    // Three vertices of a closed polyline give three segments: (0,0) to (10,0), (10,0) to (10,5),
    // and the closing one back to (0,0).
    ASSERT_EQ(cJSON_GetArraySize(bulges), 3);
    EXPECT_DOUBLE_EQ(cJSON_GetNumberValue(cJSON_GetArrayItem(bulges, 0)), 1.0);
    EXPECT_DOUBLE_EQ(cJSON_GetNumberValue(cJSON_GetArrayItem(bulges, 1)), 0.0);
    EXPECT_DOUBLE_EQ(cJSON_GetNumberValue(cJSON_GetArrayItem(bulges, 2)), 0.0);
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(displays(root.get()), 1), "bulges"), nullptr);
}

TEST_F(ProjectWriter, ShapesOnHiddenLayersAreWrittenAndNameTheirLayer)
{
    // A hidden CAD layer hides a shape from the canvas and the job, not from the user's file.
    RS_Graphic g;
    g.newDoc();
    auto* off = new RS_Layer("notes");
    off->freeze(true);
    g.addLayer(off);
    auto* onOff = new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1)));
    g.addEntity(onOff);
    onOff->setLayer(off);
    // The group is put on the frozen layer while its line gets no layer of its own, so the line's
    // hiddenLayer value has to come from the group.
    auto* group = new RS_Group(&g, true);
    g.addEntity(group);
    group->setLayer(off);
    auto* inGroup = new RS_Line(group, RS_LineData(RS_Vector(0, 0), RS_Vector(3, 3)));
    group->addEntity(inGroup);
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(4, 4))));

    Json root = written(g, "hidden-layer.kep");
    cJSON* shapes = displays(root.get());
    ASSERT_EQ(cJSON_GetArraySize(shapes), 3);
    EXPECT_EQ(str(cJSON_GetArrayItem(shapes, 0), "hiddenLayer"), "notes");
    EXPECT_EQ(str(cJSON_GetArrayItem(shapes, 1), "hiddenLayer"), "notes") << "hidden by its group's layer";
    EXPECT_EQ(cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(shapes, 2), "hiddenLayer"), nullptr);
    // The id is a temporary string whose c_str() stays valid until the end of this full
    // expression, which covers the lookup.
    cJSON* groupItem =
        cJSON_GetObjectItemCaseSensitive(groupData(root.get()), RS_FilterKEPRW::uuidToString(group->getUuid()).c_str());
    ASSERT_NE(groupItem, nullptr);
    EXPECT_EQ(str(groupItem, "hiddenLayer"), "notes");
}

// Gives every line a different end point, from (1,1) to (5,5), so that the one surviving shape can
// be told apart by its end.
TEST_F(ProjectWriter, HiddenShapesGroupsAndUnwrittenTypesAreLeftOut)
{
    RS_Graphic g;
    g.newDoc();
    auto* hidden = new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1)));
    hidden->setVisible(false);
    g.addEntity(hidden);
    auto* undone = new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(2, 2)));
    // An undone entity stays in the container and is merely marked, so the writer has to test the
    // mark itself.
    undone->setUndoState(true);
    g.addEntity(undone);
    auto* hiddenGroup = new RS_Group(&g, true);
    hiddenGroup->addEntity(new RS_Line(hiddenGroup, RS_LineData(RS_Vector(0, 0), RS_Vector(3, 3))));
    hiddenGroup->setVisible(false);
    g.addEntity(hiddenGroup);
    // A type the format does not hold is passed over together with what it holds.
    auto* hatch = new KindContainer(&g, RS2::EntityHatch);
    hatch->addEntity(new RS_Line(hatch, RS_LineData(RS_Vector(0, 0), RS_Vector(5, 5))));
    g.addEntity(hatch);
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(4, 4))));

    Json root = written(g, "hidden.kep");
    ASSERT_EQ(cJSON_GetArraySize(displays(root.get())), 1);
    // Only the line to (4,4) is visible, not undone and outside both the hidden group and the
    // hatch.
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(displays(root.get()), 0), "endPoint"), "x"), 4);
    EXPECT_EQ(keysOf(groupData(root.get())).size(), 0u) << "a hidden group is absent from the group table";
}

// Nests a line in two groups and sets the engrave layer on the outer one alone, to check table
// order, parent tags and the inherited layer.
TEST_F(ProjectWriter, NestedGroupsComeBeforeTheirMembersWithParentTags)
{
    RS_Graphic g;
    g.newDoc();
    addConfig(g, 2, RS2::EngraveLine);
    auto* outer = new RS_Group(&g, true);
    g.addEntity(outer);
    outer->setEngraveLayerIndex(2);
    auto* inner = new RS_Group(outer, true);
    outer->addEntity(inner);
    auto* line = new RS_Line(inner, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 0)));
    inner->addEntity(line);

    Json root = written(g, "groups.kep");
    cJSON* table = groupData(root.get());
    const std::string outerId = RS_FilterKEPRW::uuidToString(outer->getUuid());
    const std::string innerId = RS_FilterKEPRW::uuidToString(inner->getUuid());
    // The order matters as well as the content: a reader going through the table in sequence meets
    // a parent before the group that names it in groupTag.
    EXPECT_EQ(keysOf(table), (std::vector<std::string>{outerId, innerId}));
    cJSON* first = cJSON_GetObjectItemCaseSensitive(table, outerId.c_str());
    EXPECT_EQ(keysOf(first), (std::vector<std::string>{"groupName", "groupTag", "visible", "enableTransform"}));
    EXPECT_EQ(str(first, "groupName"), "");
    EXPECT_EQ(str(first, "groupTag"), "");
    EXPECT_EQ(str(cJSON_GetObjectItemCaseSensitive(table, innerId.c_str()), "groupTag"), outerId);
    cJSON* shape = cJSON_GetArrayItem(displays(root.get()), 0);
    EXPECT_EQ(str(shape, "groupTag"), innerId);
    EXPECT_EQ(str(shape, "layerTag"), "#ff0000") << "the engrave layer is found up the parent chain";
}

// Covers the three curve shapes: a path that mixes line, quadratic and cubic pieces, a partial
// reversed ellipse, and a Bezier that is not part of a path.
TEST_F(ProjectWriter, PathsEllipsesAndLooseBeziers)
{
    RS_Graphic g;
    g.newDoc();
    auto* path = new RS_Polybezier(&g);
    path->moveTo(RS_Vector(0, 0));
    path->lineTo(RS_Vector(10, 0));
    path->quadTo(RS_Vector(15, 5), RS_Vector(10, 10));
    // The curve ends at (0,1), not at the start, so closing the path needs one more line to (0,0).
    // That makes it visible whether the line is written.
    path->cubicTo(RS_Vector(5, 12), RS_Vector(2, 8), RS_Vector(0, 1));
    path->closePath();
    g.addEntity(path);
    RS_EllipseData data;
    data.center = RS_Vector(3, 4);
    data.majorP = RS_Vector(5, 0);
    data.ratio = 0.5;
    data.angle1 = 0.25;
    data.angle2 = 2.5;
    data.reversed = true;
    g.addEntity(new RS_Ellipse(&g, data));
    RS_BezierData curve;
    curve.appendPoint(RS_Vector(0, 0));
    curve.appendPoint(RS_Vector(5, 0));
    auto* bezier = new RS_Bezier(&g, curve);
    bezier->update();
    g.addEntity(bezier);

    Json root = written(g, "paths.kep");
    cJSON* shapes = displays(root.get());
    ASSERT_EQ(cJSON_GetArraySize(shapes), 3);
    EXPECT_EQ(str(cJSON_GetArrayItem(shapes, 0), "type"), "POLYBEZIER");
    EXPECT_EQ(str(cJSON_GetArrayItem(shapes, 0), "dPath"), "M0,0 L10,0 Q15,5 10,10 C5,12 2,8 0,1 Z")
        << "the closing line is not written";
    cJSON* e = cJSON_GetArrayItem(shapes, 1);
    EXPECT_EQ(keysOf(e),
              (std::vector<std::string>{"id", "name", "type", "x", "y", "width", "height", "center", "majorP", "ratio",
                                        "angle1", "angle2", "reversed", "groupTag"}));
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(e, "center"), "x"), 3);
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(e, "majorP"), "x"), 5);
    EXPECT_EQ(num(e, "ratio"), 0.5);
    EXPECT_EQ(num(e, "angle2"), 2.5);
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(e, "reversed")));
    cJSON* b = cJSON_GetArrayItem(shapes, 2);
    EXPECT_EQ(str(b, "type"), "BEZIER");
    EXPECT_EQ(str(b, "dPath").substr(0, 4), "M0,0");
    // In SVG path syntax, bare coordinate pairs after an M are read as lines, so the text remains
    // a valid path without the letter L.
    EXPECT_EQ(str(b, "dPath").find('L'), std::string::npos) << "flattened pieces carry no letter";
}

TEST_F(ProjectWriter, PicturesAreEmbeddedAsUnpaddedDataUrls)
{
    RS_Graphic g;
    g.newDoc();
    const std::string file = makePicture("dot.png", 3, 2, Qt::red);
    RS_ImageData data;
    data.insertionPoint = RS_Vector(1, 2);
    data.uVector = RS_Vector(0.1, 0);
    data.vVector = RS_Vector(0, 0.1);
    data.file = file;
    data.sourceFile = file;
    // The last row and the sign are chosen to be unlike each other, so that swapped entries show
    // up: -1 belongs at position 3 and 8 at position 5.
    data.matrix = RS_Matrix(1, 0, 0, -1, 7, 8);
    auto* image = new RS_Image(&g, data);
    image->update();
    g.addEntity(image);
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));

    Json root = written(g, "image.kep");
    cJSON* shapes = displays(root.get());
    ASSERT_EQ(cJSON_GetArraySize(shapes), 2);
    cJSON* bitmap = cJSON_GetArrayItem(shapes, 0);
    EXPECT_EQ(keysOf(bitmap),
              (std::vector<std::string>{"id", "name", "type", "x", "y", "width", "height", "base64", "insertionPoint",
                                        "uVector", "vVector", "originWidth", "originHeight", "matrix", "groupTag"}));
    const std::string url = str(bitmap, "base64");
    const std::string prefix = "data:image/png;base64,";
    ASSERT_EQ(url.substr(0, prefix.size()), prefix);
    // The expected text is built from the bytes of the file on disk. The writer must embed them
    // unchanged; decoding the PNG and encoding it again could give other bytes.
    const QByteArray bytes = QByteArray::fromStdString(readText(file));
    EXPECT_EQ(url.substr(prefix.size()),
              bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals).toStdString());
    EXPECT_EQ(num(bitmap, "originWidth"), 3);
    EXPECT_EQ(num(bitmap, "originHeight"), 2);
    cJSON* matrix = cJSON_GetObjectItemCaseSensitive(bitmap, "matrix");
    ASSERT_EQ(cJSON_GetArraySize(matrix), 6);
    EXPECT_EQ(cJSON_GetArrayItem(matrix, 3)->valuedouble, -1);
    EXPECT_EQ(cJSON_GetArrayItem(matrix, 5)->valuedouble, 8);
}

TEST_F(ProjectWriter, APictureWhoseFileIsGoneIsEmbeddedFromTheDrawing)
{
    RS_Graphic g;
    g.newDoc();
    // Not a PNG on disk: the copy in memory is embedded as PNG, and the data URL says so.
    const std::string file = path("dot.bmp");
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // A single blue corner in a red picture reveals a flip or a mix-up of rows and columns, which
    // one plain colour would hide.
    picture.setPixelColor(2, 1, Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(file), "BMP"));
    RS_ImageData data;
    data.uVector = RS_Vector(0.1, 0);
    data.vVector = RS_Vector(0, 0.1);
    data.file = data.sourceFile = file;
    auto* image = new RS_Image(&g, data);
    image->update();
    g.addEntity(image);
    // The file may be deleted only after update() has run above; from here the picture exists in
    // memory alone.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(file)));

    // The catcher must exist before the save, since the message is emitted while the picture is
    // written.
    MessageCatcher catcher;
    Json root = written(g, "gone.kep");
    EXPECT_EQ(catcher.inCategory(QStringLiteral("tk.formats")).size(), 1) << "the fallback is noted in the log";
    cJSON* shapes = displays(root.get());
    ASSERT_EQ(cJSON_GetArraySize(shapes), 1);
    const std::string url = str(cJSON_GetArrayItem(shapes, 0), "base64");
    const std::string prefix = "data:image/png;base64,";
    ASSERT_EQ(url.substr(0, prefix.size()), prefix);
    const QImage embedded =
        QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(url.substr(prefix.size()))));
    ASSERT_EQ(embedded.size(), QSize(3, 2));
    EXPECT_EQ(embedded.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(embedded.pixelColor(2, 1), QColor(Qt::blue));

    RS_Graphic opened;
    ASSERT_TRUE(opened.open(path("gone.kep"), RS2::FormatKEP));
    ASSERT_EQ(opened.count(), 1u);
    // The BMP no longer exists, so these pixels can come only from the data embedded in the
    // project.
    const QImage* back = static_cast<RS_Image*>(*opened.begin())->getOriginalImage();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->pixelColor(2, 1), QColor(Qt::blue));
}

TEST_F(ProjectWriter, APictureWithNeitherFileNorCopyFailsTheSaveWithItsReason)
{
    const std::string target = path("kept.kep");
    // A file already stands at the target, so the test can tell a failed save that leaves it alone
    // from one that truncates it first.
    writeText(target, "the previous project");
    RS_Graphic g;
    g.newDoc();
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
    RS_ImageData gone;
    gone.uVector = RS_Vector(0.1, 0);
    gone.vVector = RS_Vector(0, 0.1);
    // This path is never created and update() is not called, so there is neither a file nor a
    // loaded copy to embed.
    gone.file = gone.sourceFile = path("deleted.png");
    g.addEntity(new RS_Image(&g, gone));

    // Calls save() directly because written() expects success. The result converts to bool and
    // carries the reason, which must name both the project and the picture.
    const LC_FileResult saved = save(g, "kept.kep");
    EXPECT_FALSE(saved);
    const std::string reason = saved.error;
    EXPECT_NE(reason.find(target), std::string::npos) << reason;
    EXPECT_NE(reason.find(gone.sourceFile), std::string::npos) << reason;
    EXPECT_EQ(readText(target), "the previous project") << "the file on disk is left as it was";
}

// Runs without the fixture, as the two base64 functions are called on the class and need no
// drawing or file.
TEST(ProjectBase64, EncodesWithoutPaddingAndDecodesTolerantly)
{
    struct Case {
        std::string bytes;
        std::string text;
    };
    // The lengths 0 to 4 cover each remainder of a division by 3: one byte left over gives two
    // characters, two give three. The last case needs its explicit length because of the zero
    // byte; ff 00 80 splits into the values 63, 48, 2, 0, which are /, w, C, A.
    const Case cases[] = {{"", ""},        {"f", "Zg"},        {"fo", "Zm8"},
                          {"foo", "Zm9v"}, {"foob", "Zm9vYg"}, {std::string("\xff\x00\x80", 3), "/wCA"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RS_FilterKEPRW::encodeBase64(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                               static_cast<int>(c.bytes.size())),
                  c.text);
        // Starting at -1 shows that the decoder sets the length itself, even for empty input.
        int n = -1;
        EXPECT_EQ(RS_FilterKEPRW::decodeBase64(c.text.data(), static_cast<int>(c.text.size()), n), c.bytes);
        EXPECT_EQ(n, static_cast<int>(c.bytes.size()));
    }
    int n = 0;
    // Padding, line breaks and a lone character left over (4n+1) decode without harm.
    EXPECT_EQ(RS_FilterKEPRW::decodeBase64("Zm8=", 4, n), std::string("fo\0", 3));
    EXPECT_EQ(RS_FilterKEPRW::decodeBase64("Zm\n9v", 5, n), "foo");
    // The lone Y brings 6 bits, too few for a byte, and is dropped after the full group Zm9v.
    EXPECT_EQ(RS_FilterKEPRW::decodeBase64("Zm9vY", 5, n), "foo");
    EXPECT_EQ(RS_FilterKEPRW::decodeBase64("*", 1, n), "");
}

// Checks that round shapes reuse the ellipse form, with the radius as the length of majorP and a
// ratio of 1.
TEST_F(ProjectWriter, CirclesAndArcsAreWrittenAsEllipsesOfRatioOne)
{
    RS_Graphic g;
    g.newDoc();
    addConfig(g, 2, RS2::EngraveLine);
    auto* circle = new RS_Circle(&g, RS_CircleData(RS_Vector(5, 6), 2));
    g.addEntity(circle);
    circle->setEngraveLayerIndex(2);
    g.addEntity(new RS_Arc(&g, RS_ArcData(RS_Vector(1, 2), 3, 0.5, 2.0, true)));

    Json root = written(g, "round.kep");
    cJSON* shapes = displays(root.get());
    ASSERT_EQ(cJSON_GetArraySize(shapes), 2) << "neither is dropped";
    const std::vector<std::string> ellipseKeys{"id",       "name",     "type",      "x",       "y",      "width",
                                               "height",   "center",   "majorP",    "ratio",   "angle1", "angle2",
                                               "reversed", "layerTag", "layerMode", "groupTag"};
    cJSON* c = cJSON_GetArrayItem(shapes, 0);
    EXPECT_EQ(keysOf(c), ellipseKeys) << "the keys of an ellipse, nothing new";
    EXPECT_EQ(str(c, "type"), "ELLIPSE");
    EXPECT_EQ(str(c, "id"), RS_FilterKEPRW::uuidToString(circle->getUuid()));
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(c, "center"), "x"), 5);
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(c, "center"), "y"), 6);
    // majorP is measured from the centre, so a radius of 2 gives (2,0) and not (7,6). The width is
    // the diameter, 4.
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(c, "majorP"), "x"), 2);
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(c, "majorP"), "y"), 0);
    EXPECT_EQ(num(c, "ratio"), 1);
    EXPECT_EQ(num(c, "angle1"), 0) << "a whole ellipse";
    // Equal angles of 0 stand for the full turn, not for an arc of no length.
    EXPECT_EQ(num(c, "angle2"), 0);
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItemCaseSensitive(c, "reversed")));
    EXPECT_EQ(num(c, "width"), 4);
    EXPECT_EQ(str(c, "layerTag"), "#ff0000");

    cJSON* a = cJSON_GetArrayItem(shapes, 1);
    EXPECT_EQ(str(a, "type"), "ELLIPSE");
    EXPECT_EQ(num(cJSON_GetObjectItemCaseSensitive(a, "majorP"), "x"), 3);
    EXPECT_EQ(num(a, "ratio"), 1);
    EXPECT_EQ(num(a, "angle1"), 0.5);
    EXPECT_EQ(num(a, "angle2"), 2.0);
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(a, "reversed")));
    // For this arc x and y are its start point and not a corner of its box: centre (1,2), radius 3
    // and angle 0.5 give about (3.633, 3.438). The point is computed with cosine and sine, hence
    // the small tolerance.
    EXPECT_NEAR(num(a, "x"), 1 + 3 * std::cos(0.5), 1e-12) << "starts where the arc starts";
    EXPECT_NEAR(num(a, "y"), 2 + 3 * std::sin(0.5), 1e-12);
}
