// Projects saved and opened through the document: layers, groups, every written shape type and pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
#include "rs_text.h"

using namespace kepfixture;

// Saves drawings as projects, opens them in a fresh document and compares the two object by
// object, where the resave test compares file text. The tests cover layers, nested groups,
// pictures, text outlines, arcs and hidden layers, and also hand-written files that are damaged or
// cannot be read. Expected positions rest on the order in which a project is read: within a
// container the groups come first, then the other shapes in file order. Groups keep their UUIDs,
// while some shapes come back as another type, such as a circle as an ellipse. A failed open must
// report its error and leave the document as it was.
class ProjectRoundTrip : public ProjectTest {};

namespace {

// Compares x and y only. The default tolerance absorbs rounding; callers pass a wider one where
// the values come from longer calculations.
void expectNear(const RS_Vector& a, const RS_Vector& b, double tolerance = 1e-9)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

// Places a picture at 0.1 units per pixel with its insertion point at the given position, so a 5
// by 4 picture covers 0.5 by 0.4 units. The scale stands both in the two vectors and in the
// matrix, and the position both in the insertion point and in the matrix, so a change to one needs
// the same change to the other. The returned pointer lets the caller set the engrave layer; the
// entity itself has already been added to the parent.
RS_Image* addImage(RS_EntityContainer* parent, const std::string& file, const RS_Vector& at)
{
    RS_ImageData data;
    data.insertionPoint = at;
    data.uVector = RS_Vector(0.1, 0);
    data.vVector = RS_Vector(0, 0.1);
    data.file = file;
    data.sourceFile = file;
    data.matrix = RS_Matrix(0.1, 0, 0, 0.1, at.x, at.y);
    auto* image = new RS_Image(parent, data);
    image->update();
    parent->addEntity(image);
    return image;
}

// A drawing with three engrave layers, nested groups, every written shape type and two pictures.
void buildDrawing(RS_Graphic& g, const std::string& pictureA, const std::string& pictureB)
{
    g.newDoc();
    RS_EngraveLayerList* configs = g.getEngraveLayerList();
    // Empties the list that newDoc leaves, so it holds just the three configs added here and the
    // layer count checked after opening is exact.
    configs->clear();
    // The unique_ptr holds the config while its fields are filled in; release then hands the raw
    // pointer to the list.
    auto red = std::make_unique<RS_EngraveConfig>(2);
    red->name = "Cut";
    red->minPower = 10;
    red->maxPower = 90;
    red->speed = 600;
    red->order = 2;
    configs->add(red.release());
    auto fill = std::make_unique<RS_EngraveConfig>(4);
    fill->mode = RS2::EngraveFill;
    fill->name = "Fill";
    // The order numbers run against the order of adding: Cut is added first with 2, Fill second
    // with 1. The opened list is compared position by position, so a mix-up of the two would show.
    fill->order = 1;
    fill->visible = false;
    fill->useZOffset = true;
    fill->zOffset = 0.75;
    configs->add(fill.release());
    // Power, speed and order are left at their defaults here, so the comparison also covers values
    // that were never set.
    auto photo = std::make_unique<RS_EngraveConfig>(5);
    photo->mode = RS2::EngraveImage;
    photo->name = "Photo";
    configs->add(photo.release());

    auto* outer = new RS_Group(&g, true);
    g.addEntity(outer);
    auto* inner = new RS_Group(outer, true);
    outer->addEntity(inner);
    auto* line = new RS_Line(inner, RS_LineData(RS_Vector(1.25, 2.5), RS_Vector(-3, 4.125)));
    inner->addEntity(line);
    line->setEngraveLayerIndex(2);

    auto* poly = new RS_Polyline(outer);
    poly->addVertex(RS_Vector(0, 0));
    poly->addVertex(RS_Vector(20, 0));
    poly->addVertex(RS_Vector(20, 10));
    poly->setClosed(true);
    // Closing adds the segment from (20, 10) back to (0, 0), which makes three segments from three
    // vertices. The test counts on that number after reading.
    poly->endPolyline();
    outer->addEntity(poly);
    poly->setEngraveLayerIndex(4);

    auto* path = new RS_Polybezier(&g);
    path->moveTo(RS_Vector(0, 0));
    path->lineTo(RS_Vector(10, 0));
    path->quadTo(RS_Vector(15, 5), RS_Vector(10, 10));
    path->cubicTo(RS_Vector(5, 12), RS_Vector(2, 8), RS_Vector(0, 1));
    // The last curve ends at (0, 1), one unit short of the start, so the closing has a real gap to
    // cover. The pieces before it have degrees 1, 2 and 3, one of each kind the path can be given
    // here.
    path->closePath();
    g.addEntity(path);
    path->setEngraveLayerIndex(2);

    RS_EllipseData e;
    e.center = RS_Vector(30, 40);
    // The major axis vector (6, 8) is 10 long and tilted, and the ratio of 0.25 makes the minor
    // radius 2.5. With angles from 0.5 to 4.0 this is a partial ellipse, so centre, tilt, ratio
    // and both angles all have to survive.
    e.majorP = RS_Vector(6, 8);
    e.ratio = 0.25;
    e.angle1 = 0.5;
    e.angle2 = 4.0;
    e.reversed = false;
    auto* ellipse = new RS_Ellipse(inner, e);
    inner->addEntity(ellipse);
    ellipse->setEngraveLayerIndex(4);

    addImage(&g, pictureA, RS_Vector(50, 50))->setEngraveLayerIndex(5);
    addImage(outer, pictureB, RS_Vector(70, 50))->setEngraveLayerIndex(5);
}

// Lists the direct children only, in container order, so nested groups need a call of their own.
// The pointers still belong to the container and are valid only as long as it keeps the entities.
std::vector<RS_Entity*> shapesOf(RS_EntityContainer* c)
{
    std::vector<RS_Entity*> out;
    for (RS_Entity* e : *c) {
        out.push_back(e);
    }
    return out;
}

} // namespace

TEST_F(ProjectRoundTrip, SaveAndOpenThroughTheDocumentKeepTheDrawing)
{
    const std::string pictureA = makePicture("a.png", 5, 4, Qt::green);
    const std::string pictureB = makePicture("b.png", 2, 7, Qt::yellow);
    RS_Graphic saved;
    buildDrawing(saved, pictureA, pictureB);
    ASSERT_TRUE(saved.saveAs(path("all.kep"), RS2::FormatKEP, true));

    RS_Graphic g;
    g.newDoc();
    // This line is in the document before the open and must be gone afterwards: the top level is
    // expected to hold three entities, not four.
    g.addEntity(new RS_Line(&g, RS_LineData(RS_Vector(9, 9), RS_Vector(8, 8))));
    ASSERT_TRUE(g.open(path("all.kep"), RS2::FormatKEP));
    EXPECT_FALSE(g.isModified());
    EXPECT_EQ(g.getFilename(), path("all.kep"));

    // Engrave configs: the same, in the same order.
    std::vector<RS_EngraveConfig*> a(saved.getEngraveLayerList()->begin(), saved.getEngraveLayerList()->end());
    std::vector<RS_EngraveConfig*> b(g.getEngraveLayerList()->begin(), g.getEngraveLayerList()->end());
    ASSERT_EQ(a.size(), b.size());
    // Numbers are compared exactly, without a tolerance, so a value such as the Z offset of 0.75
    // must be read back as the very same double.
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a[i]->id, b[i]->id);
        EXPECT_EQ(a[i]->mode, b[i]->mode);
        EXPECT_EQ(a[i]->name, b[i]->name);
        EXPECT_EQ(a[i]->minPower, b[i]->minPower);
        EXPECT_EQ(a[i]->maxPower, b[i]->maxPower);
        EXPECT_EQ(a[i]->speed, b[i]->speed);
        EXPECT_EQ(a[i]->order, b[i]->order);
        EXPECT_EQ(a[i]->visible, b[i]->visible);
        EXPECT_EQ(a[i]->useZOffset, b[i]->useZOffset);
        EXPECT_EQ(a[i]->zOffset, b[i]->zOffset);
    }
    // Opening gives each of the three engrave configs one CAD layer, found by the config's name
    // and carrying its id.
    EXPECT_EQ(g.countLayers(), 3u);
    ASSERT_NE(g.findLayer("Photo"), nullptr);
    EXPECT_EQ(g.findLayer("Photo")->getId(), 5);

    // Structure: outer group (inner group, polyline, picture B), then the path and picture A.
    const auto top = shapesOf(&g);
    ASSERT_EQ(top.size(), 3u);
    auto* outer = static_cast<RS_Group*>(top[0]);
    ASSERT_EQ(outer->rtti(), RS2::EntityGroup);
    const auto savedTop = shapesOf(&saved);
    // The UUID is compared with that of the saved group because groups keep theirs through the
    // file, unlike the shapes inside them.
    EXPECT_EQ(outer->getUuid(), savedTop[0]->getUuid());
    const auto inOuter = shapesOf(outer);
    ASSERT_EQ(inOuter.size(), 3u);
    auto* inner = static_cast<RS_Group*>(inOuter[0]);
    ASSERT_EQ(inner->rtti(), RS2::EntityGroup);
    EXPECT_EQ(inner->getUuid(), shapesOf(static_cast<RS_Group*>(savedTop[0]))[0]->getUuid());
    EXPECT_EQ(inner->getParent(), outer);

    const auto inInner = shapesOf(inner);
    ASSERT_EQ(inInner.size(), 2u);
    ASSERT_EQ(inInner[0]->rtti(), RS2::EntityLine);
    expectNear(inInner[0]->getStartpoint(), RS_Vector(1.25, 2.5));
    expectNear(inInner[0]->getEndpoint(), RS_Vector(-3, 4.125));
    EXPECT_EQ(inInner[0]->getEngraveConfig(false)->id, 2);
    // The shape must hang on the CAD layer that belongs to its engrave config, not just carry the
    // right config id.
    EXPECT_EQ(inInner[0]->getLayer(false), g.findLayer("Cut"));
    ASSERT_EQ(inInner[1]->rtti(), RS2::EntityEllipse);
    const RS_EllipseData e = static_cast<RS_Ellipse*>(inInner[1])->getData();
    expectNear(e.center, RS_Vector(30, 40));
    expectNear(e.majorP, RS_Vector(6, 8));
    EXPECT_EQ(e.ratio, 0.25);
    EXPECT_EQ(e.angle1, 0.5);
    EXPECT_EQ(e.angle2, 4.0);
    EXPECT_EQ(inInner[1]->getEngraveConfig(false)->id, 4);

    ASSERT_EQ(inOuter[1]->rtti(), RS2::EntityPolyline);
    auto* poly = static_cast<RS_Polyline*>(inOuter[1]);
    EXPECT_TRUE(poly->isClosed());
    EXPECT_EQ(poly->count(), 3u);
    // The closing segment's end comes back as the last vertex; the zero-length closing segment is left out.
    expectNear(poly->getEndpoint(), RS_Vector(0, 0));
    // The second segment runs from (20, 0) to (20, 10), so its end shows that the middle vertices
    // kept their order.
    expectNear((*(poly->begin() + 1))->getEndpoint(), RS_Vector(20, 10));
    EXPECT_EQ(poly->getPen(false).getPaintStyle(), RS2::Fill) << "the fill layer sets the paint style";
    ASSERT_EQ(inOuter[2]->rtti(), RS2::EntityImage);
    // addImage never sets a size, so the 2 by 7 has to come from the picture's own pixels.
    EXPECT_EQ(static_cast<RS_Image*>(inOuter[2])->getData().size, RS_Vector(2, 7));

    ASSERT_EQ(top[1]->rtti(), RS2::EntityPolybezier);
    auto* bezierPath = static_cast<RS_Polybezier*>(top[1]);
    EXPECT_TRUE(bezierPath->isClosed());
    std::vector<std::uint64_t> degrees;
    for (RS_Entity* child : *bezierPath) {
        if (child->rtti() == RS2::EntityBezier) {
            degrees.push_back(static_cast<RS_Bezier*>(child)->getDegree());
        }
    }
    // Only Bezier children are collected, in path order. The line keeps degree 1 and the quadratic
    // curve stays quadratic instead of being raised to a cubic; the closing piece adds no fourth
    // entry.
    EXPECT_EQ(degrees, (std::vector<std::uint64_t>{1, 2, 3}));
    ASSERT_EQ(top[2]->rtti(), RS2::EntityImage);
    auto* image = static_cast<RS_Image*>(top[2]);
    EXPECT_EQ(image->getData().size, RS_Vector(5, 4));
    expectNear(image->getData().insertionPoint, RS_Vector(50, 50));
    EXPECT_EQ(image->getData().matrix.m11(), 0.1);
    EXPECT_EQ(image->getEngraveConfig(false)->id, 5);
    EXPECT_NE(image->getOriginalImage(), nullptr);
    EXPECT_EQ(image->getOriginalImage()->pixelColor(0, 0), QColor(Qt::green));
    // One cache file for each of the two pictures.
    EXPECT_EQ(cacheFileCount(), 2);

    // Saved again, the picture is written with the same bytes: its source file is the cache file.
    ASSERT_TRUE(g.saveAs(path("again.kep"), RS2::FormatKEP, true));
    Json first = parseFile(path("all.kep"));
    Json second = parseFile(path("again.kep"));
    // Returns the data of the first BITMAP with an empty groupTag, which passes over a picture
    // that is tagged with a group. Without a match it returns an empty string.
    auto bitmapOf = [](cJSON* root) {
        cJSON* shapes = cJSON_GetObjectItemCaseSensitive(panelOf(root), "displays");
        for (cJSON* s = shapes->child; s != nullptr; s = s->next) {
            if (str(s, "type") == "BITMAP" && str(s, "groupTag").empty()) {
                return str(s, "base64");
            }
        }
        return std::string();
    };
    // Two files without a matching picture would give two equal empty strings, so the first must
    // be shown to hold data before the comparison means anything.
    EXPECT_FALSE(bitmapOf(first.get()).empty());
    EXPECT_EQ(bitmapOf(first.get()), bitmapOf(second.get()));
}

TEST_F(ProjectRoundTrip, FailedOpenKeepsTheFileNameOfTheDocument)
{
    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(g.saveAs(path("mine.kep"), RS2::FormatKEP, true));
    // The text breaks off inside the canvas array, so it is not valid JSON and the open has to
    // fail while parsing.
    writeText(path("broken.kep"), "{\"canvas\": [");
    const LC_FileResult failed = g.open(path("broken.kep"), RS2::FormatKEP);
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.find("broken.kep"), std::string::npos) << failed.error;
    EXPECT_NE(g.getFilename(), path("broken.kep")) << "a failed open does not bind the drawing to the file";
}

TEST_F(ProjectRoundTrip, TextComesBackAsNestedGroupsOfItsOutlines)
{
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The outlines come from the installed font, so without it the test is skipped rather than
    // failed.
    if (!QFile::exists(QString::fromStdString(font))) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RS_Graphic g;
    g.newDoc();
    addConfig(g, 2, RS2::EngraveLine);
    auto* text = new RS_Text(&g,
                             RS_TextData(RS_Vector(5, 5), RS_Vector(0, 0), 1.0, 1.0, RS_TextData::VAlignBaseline,
                                         RS_TextData::HAlignLeft, RS_TextData::None, "Ao", font, 0.0, 20.0, false,
                                         false, RS2::NoUpdate));
    // The text is created with RS2::NoUpdate, so it is updated by hand before its characters are
    // counted and saved.
    text->update();
    g.addEntity(text);
    text->setEngraveLayerIndex(2);

    // Count what the text holds: characters and the outlines inside them.
    int characters = 0;
    int outlines = 0;
    for (RS_Entity* c : *text) {
        if (c->rtti() == RS2::EntityCharacter) {
            ++characters;
            // Each character is itself a container, and its count is the number of outlines in it.
            // These totals are taken from the source text and serve as the expected values after
            // opening.
            outlines += static_cast<int>(static_cast<RS_EntityContainer*>(c)->count());
        }
    }
    ASSERT_EQ(characters, 2);
    ASSERT_GE(outlines, 3) << "an A with its counter and an o with its counter";

    ASSERT_TRUE(g.saveAs(path("text.kep"), RS2::FormatKEP, true));
    RS_Graphic opened;
    opened.newDoc();
    ASSERT_TRUE(opened.open(path("text.kep"), RS2::FormatKEP));
    ASSERT_EQ(opened.count(), 1u);
    auto* textGroup = static_cast<RS_EntityContainer*>(*opened.begin());
    ASSERT_EQ(textGroup->rtti(), RS2::EntityGroup);
    // The text becomes a group under its own UUID, with one subgroup per character and the
    // outlines inside those. It can no longer be edited as text, so only the structure and the
    // layer are compared.
    EXPECT_EQ(textGroup->getUuid(), text->getUuid());
    ASSERT_EQ(static_cast<int>(textGroup->count()), characters);
    int readOutlines = 0;
    for (RS_Entity* c : *textGroup) {
        ASSERT_EQ(c->rtti(), RS2::EntityGroup);
        for (RS_Entity* o : *static_cast<RS_EntityContainer*>(c)) {
            EXPECT_EQ(o->rtti(), RS2::EntityPolybezier);
            EXPECT_EQ(o->getEngraveConfig(false)->id, 2) << "the text's layer reaches every outline";
            ++readOutlines;
        }
    }
    EXPECT_EQ(readOutlines, outlines);
}

TEST_F(ProjectRoundTrip, CirclesAndArcsComeBackAsEllipsesOfTheSameGeometry)
{
    RS_Graphic saved;
    saved.newDoc();
    addConfig(saved, 2, RS2::EngraveLine);
    auto* circle = new RS_Circle(&saved, RS_CircleData(RS_Vector(5, 6), 2));
    saved.addEntity(circle);
    circle->setEngraveLayerIndex(2);
    auto* group = new RS_Group(&saved, true);
    saved.addEntity(group);
    const RS_ArcData counterClockwise(RS_Vector(1, 2), 3, 0.5, 2.0, false);
    // The reversed arc runs clockwise from 5.5 down to 1.0, a sweep of 4.5 radians and a length of
    // 1.5 * 4.5 = 6.75. The other runs from 0.5 up to 2.0 and is 3 * 1.5 = 4.5 long. A lost
    // direction flag would turn the reversed arc into its shorter complement.
    const RS_ArcData clockwise(RS_Vector(-4, 1), 1.5, 5.5, 1.0, true);
    auto* arcA = new RS_Arc(group, counterClockwise);
    auto* arcB = new RS_Arc(group, clockwise);
    group->addEntity(arcA);
    group->addEntity(arcB);
    // An arc segment of a polyline comes back the arc it was, and a straight one straight.
    auto* polyline = new RS_Polyline(&saved);
    // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
    // starts at its vertex. A bulge of 1 over the chord from (0, 0) to (10, 0) is a half circle of
    // radius 5; -0.25 bends the next segment the other way, with a radius of 10.625. The third
    // segment has no bulge and stays a line.
    polyline->addVertex(RS_Vector(0, 0), 1.0);
    polyline->addVertex(RS_Vector(10, 0), -0.25);
    polyline->addVertex(RS_Vector(10, 10));
    polyline->addVertex(RS_Vector(0, 10));
    saved.addEntity(polyline);
    ASSERT_EQ(shapesOf(polyline).at(0)->rtti(), RS2::EntityArc);
    ASSERT_TRUE(saved.saveAs(path("round.kep"), RS2::FormatKEP, true));

    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(g.open(path("round.kep"), RS2::FormatKEP));
    const auto top = shapesOf(&g);
    ASSERT_EQ(top.size(), 3u) << "the group, the circle and the polyline";
    // The circle was added before the group, yet the group is read back first.
    ASSERT_EQ(top[0]->rtti(), RS2::EntityGroup);
    EXPECT_EQ(top[0]->getUuid(), group->getUuid());

    ASSERT_EQ(top[1]->rtti(), RS2::EntityEllipse);
    auto* readCircle = static_cast<RS_Ellipse*>(top[1]);
    expectNear(readCircle->getCenter(), RS_Vector(5, 6));
    EXPECT_DOUBLE_EQ(readCircle->getMajorRadius(), 2);
    EXPECT_DOUBLE_EQ(readCircle->getRatio(), 1);
    EXPECT_FALSE(readCircle->isEllipticArc()) << "a whole ellipse";
    ASSERT_NE(readCircle->getEngraveConfig(true), nullptr);
    EXPECT_EQ(readCircle->getEngraveConfig(true)->id, 2);
    EXPECT_NEAR(readCircle->getLength(), circle->getLength(), 1e-6);
    expectNear(readCircle->getMin(), circle->getMin());
    expectNear(readCircle->getMax(), circle->getMax());

    const auto inGroup = shapesOf(static_cast<RS_Group*>(top[0]));
    ASSERT_EQ(inGroup.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The order inside the group is kept, so the index picks the saved arc to compare with.
        const RS_Arc* arc = i == 0 ? arcA : arcB;
        ASSERT_EQ(inGroup[i]->rtti(), RS2::EntityEllipse);
        auto* e = static_cast<RS_Ellipse*>(inGroup[i]);
        EXPECT_TRUE(e->isEllipticArc());
        expectNear(e->getCenter(), arc->getCenter());
        EXPECT_DOUBLE_EQ(e->getMajorRadius(), arc->getRadius());
        EXPECT_DOUBLE_EQ(e->getRatio(), 1);
        EXPECT_DOUBLE_EQ(e->getAngle1(), arc->getAngle1());
        EXPECT_DOUBLE_EQ(e->getAngle2(), arc->getAngle2());
        EXPECT_EQ(e->isReversed(), arc->isReversed());
        expectNear(e->getStartpoint(), arc->getStartpoint());
        expectNear(e->getEndpoint(), arc->getEndpoint());
        // The same side of the circle, not its complement.
        EXPECT_NEAR(e->getLength(), arc->getLength(), 1e-6);
        expectNear(e->getMin(), arc->getMin(), 1e-6);
        expectNear(e->getMax(), arc->getMax(), 1e-6);
    }

    ASSERT_EQ(top[2]->rtti(), RS2::EntityPolyline);
    const auto segments = shapesOf(static_cast<RS_Polyline*>(top[2]));
    const auto savedSegments = shapesOf(polyline);
    ASSERT_EQ(segments.size(), 3u);
    for (std::size_t i = 0; i < segments.size(); ++i) {
        SCOPED_TRACE(i);
        // Types are compared with those of the saved segments: inside a polyline an arc stays an
        // arc, while the free arcs above became ellipses.
        ASSERT_EQ(segments[i]->rtti(), savedSegments[i]->rtti());
        expectNear(segments[i]->getStartpoint(), savedSegments[i]->getStartpoint());
        expectNear(segments[i]->getEndpoint(), savedSegments[i]->getEndpoint());
        if (segments[i]->rtti() == RS2::EntityArc) {
            const auto* arc = static_cast<RS_Arc*>(segments[i]);
            const auto* savedArc = static_cast<RS_Arc*>(savedSegments[i]);
            EXPECT_NEAR(arc->getBulge(), savedArc->getBulge(), 1e-12);
            expectNear(arc->getCenter(), savedArc->getCenter(), 1e-9);
            EXPECT_NEAR(arc->getLength(), savedArc->getLength(), 1e-9);
        }
    }
    EXPECT_EQ(segments[2]->rtti(), RS2::EntityLine);
    expectNear(top[2]->getMin(), polyline->getMin(), 1e-9);
    expectNear(top[2]->getMax(), polyline->getMax(), 1e-9);
}

TEST_F(ProjectRoundTrip, BulgesThatDoNotMatchTheSegmentsAreNotGuessedAt)
{
    // A file whose bulges are fewer than its segments (a damaged one): the arcs cannot be placed, so the segments
    // come back straight, as a file without bulges reads, rather than bent where they were not.
    writeText(path("bulges.kep"), R"({"canvas": [{"layerData": {}, "displays": [
        {"type": "POLYLINE", "dPath": "M0,0 L10,0 L10,10", "bulges": [1]},
        {"type": "POLYLINE", "dPath": "M0,0 L10,0 L10,10", "bulges": [1, "x"]}]}]})");
    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(g.open(path("bulges.kep"), RS2::FormatKEP));
    const auto top = shapesOf(&g);
    ASSERT_EQ(top.size(), 2u);
    // The expected type of the first segment also picks the shape. The first polyline has one
    // bulge for two segments, so its bulge is dropped and it starts with a line. The second has
    // two entries, so the 1 is used and it starts with an arc, while the "x" counts as straight.
    for (RS2::EntityType first : {RS2::EntityLine, RS2::EntityArc}) {
        RS_Entity* shape = top[first == RS2::EntityLine ? 0 : 1];
        const auto segments = shapesOf(static_cast<RS_Polyline*>(shape));
        ASSERT_EQ(segments.size(), 2u);
        EXPECT_EQ(segments[0]->rtti(), first) << "a bulge that is no number is a straight segment's";
        EXPECT_EQ(segments[1]->rtti(), RS2::EntityLine);
    }
}

TEST_F(ProjectRoundTrip, ShapesOnHiddenLayersComeBackHiddenUnderTheirLayersNames)
{
    // As a CAD file gives them: shapes on a layer switched off, one on a shown layer, a block placed on the hidden
    // layer whose shape takes the insert's layer, and a hidden layer named as an engrave layer's CAD layer is.
    RS_Graphic saved;
    saved.newDoc();
    addConfig(saved, 2, RS2::EngraveLine, "C01");
    auto* shownLayer = new RS_Layer("cut");
    saved.addLayer(shownLayer);
    auto* notes = new RS_Layer("notes");
    notes->freeze(true);
    saved.addLayer(notes);
    auto* sameName = new RS_Layer("C01");
    sameName->freeze(true);
    saved.addLayer(sameName);
    // Adds the entity to the drawing and gives it both a CAD layer and engrave layer 2. Visibility
    // follows the CAD layer, so the two must be kept apart for a hidden shape to have a working
    // engrave layer.
    const auto add = [&saved](RS_Entity* e, RS_Layer* layer) {
        saved.addEntity(e);
        e->setLayer(layer);
        e->setEngraveLayerIndex(2);
        return e;
    };
    add(new RS_Line(&saved, RS_LineData(RS_Vector(0, 0), RS_Vector(50, 0))), shownLayer);
    add(new RS_Line(&saved, RS_LineData(RS_Vector(0, 40), RS_Vector(50, 40))), notes);
    auto* outline = new RS_Polyline(&saved);
    outline->addVertex(RS_Vector(90, 40), 1.0);
    outline->addVertex(RS_Vector(100, 40));
    add(outline, notes);
    add(new RS_Line(&saved, RS_LineData(RS_Vector(0, 80), RS_Vector(50, 80))), sameName);
    auto* placed = new RS_Group(&saved, true);
    // The inner line is given no layer of its own; it has to be hidden through the group it sits
    // in.
    placed->addEntity(new RS_Line(placed, RS_LineData(RS_Vector(120, 40), RS_Vector(125, 45))));
    add(placed, notes);
    saved.calculateBorders();
    // Checks the setup before saving: of the five top-level entities only the first line lies on a
    // shown layer.
    ASSERT_EQ(saved.countVisible(), 1u);
    ASSERT_TRUE(saved.saveAs(path("hidden.kep"), RS2::FormatKEP, true));

    RS_Graphic g;
    g.newDoc();
    ASSERT_TRUE(g.open(path("hidden.kep"), RS2::FormatKEP));
    const auto top = shapesOf(&g);
    ASSERT_EQ(top.size(), 5u) << "the project keeps all it was given";
    EXPECT_EQ(g.countVisible(), 1u) << "and shows what was shown";
    // Groups come first, then the shapes in the order of the file.
    ASSERT_EQ(top[0]->rtti(), RS2::EntityGroup);
    EXPECT_TRUE(top[1]->isVisible());
    const RS_Layer* readNotes = g.findLayer("notes");
    ASSERT_NE(readNotes, nullptr);
    EXPECT_TRUE(readNotes->isFrozen());
    // The reading order is the group, the shown line, the line and the polyline on notes, then the
    // line on the hidden C01. The first two hidden shapes are taken here, and the group's single
    // part makes the third.
    std::vector<RS_Entity*> hiddenShapes = {top[2], top[3]};
    for (RS_Entity* part : shapesOf(static_cast<RS_Group*>(top[0]))) {
        hiddenShapes.push_back(part);
    }
    ASSERT_EQ(hiddenShapes.size(), 3u);
    EXPECT_EQ(top[0]->getLayer(false), readNotes);
    for (const RS_Entity* e : hiddenShapes) {
        EXPECT_FALSE(e->isVisible());
        EXPECT_EQ(e->getLayer(true), readNotes);
        ASSERT_NE(e->getEngraveConfig(true), nullptr);
        EXPECT_EQ(e->getEngraveConfig(true)->id, 2) << "its engrave layer stays";
    }
    ASSERT_EQ(top[3]->rtti(), RS2::EntityPolyline);
    EXPECT_EQ(shapesOf(static_cast<RS_Polyline*>(top[3])).at(0)->rtti(), RS2::EntityArc);
    // The engrave layer's CAD layer of that name stays shown; the hidden one takes a name beside it.
    const RS_Layer* engraveNamed = g.findLayer("C01");
    ASSERT_NE(engraveNamed, nullptr);
    EXPECT_FALSE(engraveNamed->isFrozen());
    EXPECT_FALSE(top[4]->isVisible());
    EXPECT_EQ(top[4]->getLayer(true)->getName(), "C01 (hidden)");
    // New shapes on the engrave layer land on its shown CAD layer, never on a hidden one.
    EXPECT_EQ(g.getLayerList()->find(2u), engraveNamed);
    g.calculateBorders();
    // The extents of the opened drawing must match the saved one's, whose borders were calculated
    // before saving.
    expectNear(g.getMax(), saved.getMax());

    // Saved and opened again, the drawing is the same: the hidden layers are found again by their names.
    ASSERT_TRUE(g.saveAs(path("hidden-again.kep"), RS2::FormatKEP, true));
    RS_Graphic again;
    again.newDoc();
    ASSERT_TRUE(again.open(path("hidden-again.kep"), RS2::FormatKEP));
    EXPECT_EQ(shapesOf(&again).size(), 5u);
    EXPECT_EQ(again.countVisible(), 1u);
    EXPECT_EQ(again.findLayer("C01 (hidden)")->isFrozen(), true);
    // A second suffix would mean that the renamed layer was taken for a new clash on each round,
    // so its name would grow with every save.
    EXPECT_EQ(again.findLayer("C01 (hidden) (hidden)"), nullptr);
}

TEST_F(ProjectRoundTrip, AnUnreadableProjectLeavesTheOpenDrawingAsItWas)
{
    RS_Graphic g;
    g.newDoc();
    addConfig(g, 4, RS2::EngraveFill, "Fill");
    g.addLayer(new RS_Layer("cut"));
    auto* line = new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1)));
    g.addEntity(line);
    line->setEngraveLayerIndex(4);
    ASSERT_TRUE(g.saveAs(path("mine.kep"), RS2::FormatKEP, true));
    // Marks the drawing as changed after the save, so that a failed open which cleared the flag
    // would be noticed.
    g.setModified(true);
    writeText(path("text.kep"), "not a project");
    writeText(path("nopanel.kep"), "{\"canvas\": []}");

    // Three ways to fail: no file at all, text that is not JSON, and valid JSON whose canvas holds
    // no panel. They run against the same document, so each pass also starts from what the failure
    // before it left behind.
    for (const char* name : {"missing.kep", "text.kep", "nopanel.kep"}) {
        SCOPED_TRACE(name);
        const LC_FileResult failed = g.open(path(name), RS2::FormatKEP);
        EXPECT_FALSE(failed);
        EXPECT_NE(failed.error.find(path(name)), std::string::npos) << "the failure is reported";
        EXPECT_EQ(g.getFilename(), path("mine.kep"));
        EXPECT_TRUE(g.isModified());
        ASSERT_EQ(g.count(), 1u);
        // Compares the pointer, not the geometry: the line must be the same object, not an equal
        // one built anew.
        EXPECT_EQ(g.entityAt(0), line);
        EXPECT_EQ(g.countLayers(), 2u);
        EXPECT_NE(g.findLayer("cut"), nullptr);
        ASSERT_EQ(g.getEngraveLayerList()->count(), 2);
        // The line's config must still be the object in the list under id 4, which shows that the
        // list was not replaced beneath the entities that refer to it.
        EXPECT_EQ(line->getEngraveConfig(false), g.getEngraveLayerList()->getLayerParam(4));
    }
}
