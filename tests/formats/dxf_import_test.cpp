// DXF import: layers and engrave layers, entity mapping, attributes, units, blocks and inserts, failures.
#include <algorithm>
#include <cmath>
#include <string>

#include "clipperd.h"
#include "dxf_test_support.h"
#include "lc_clipperpaths.h"
#include "rs_block.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_math.h"
#include "rs_polyline.h"
#include "rs_spline.h"

using namespace dxffixture;

namespace {} // namespace

// Builds small DXF files from pairs of group code and value, reads them into a drawing and checks
// the layers, entities, units, blocks and notes that come out. A test hands dxfFile() its header,
// layer records, entities and blocks in that order. import() then reads the text into the shared
// drawing, and the test inspects it through findLayer(), topLevel() or the returned result. Tests
// that import one case after another begin each with an empty drawing, since leftovers would
// change the counts. Where a failure or its message matters, they call the drawing's open() or a
// filter object directly.
class DxfImport : public DxfTest {};

// An engrave layer's id is twice the slot read from the end of the layer's name, so the three
// names ending in 3 share id 3 x 2 = 6. "10" ends in 0 and "A" has no digit: both fall to slot 0,
// whose engrave layer the new drawing already has.
TEST_F(DxfImport, LayerNamesGiveEngraveLayersBySlot)
{
    // A line to draw: a file of tables alone gives nothing, and is refused.
    ASSERT_TRUE(import(dxfFile({},
                               joined({layerRecord("3"), layerRecord("cut3"), layerRecord("cut layer 3"),
                                       layerRecord("10"), layerRecord("A"), layerRecord("")}),
                               lineOn("0"))));
    // The reader passes over a LAYER record without a name.
    for (const char* name : {"3", "cut3", "cut layer 3", "10", "A"}) {
        // The layers stay apart even where they share an engrave layer: sharing a slot doesn't
        // merge the names.
        EXPECT_NE(graphic.findLayer(name), nullptr) << name;
    }
    RS_EngraveLayerList* configs = graphic.getEngraveLayerList();
    ASSERT_EQ(configs->count(), 2); // 0 from the new drawing, 6 from the three names ending in 3
    const RS_EngraveConfig* six = configs->getLayerParam(6);
    ASSERT_NE(six, nullptr);
    // Named by its colour slot, as every engrave layer is.
    EXPECT_EQ(six->name, "C03");
    // Order counts from 0, so the engrave layer made by the import stands second, behind the one
    // the new drawing came with.
    EXPECT_EQ(six->order, 1);
}

// The name holds half the id in two digits: 18 gives "C09" and 40 gives "C20". An odd id rounds
// down, so 7 gets the same name as 6.
TEST_F(DxfImport, EngraveConfigNamesFollowTheSlot)
{
    const struct {
        int id;
        const char* name;
    } cases[] = {{0, "C00"}, {6, "C03"}, {18, "C09"}, {7, "C03"}, {40, "C20"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RS_FilterDXFRW::engraveConfigName(c.id), c.name) << c.id;
    }
}

// The drawing already has a layer "0", so the file's record for it updates that layer instead of
// adding one. For a name given twice in the file the first record counts.
TEST_F(DxfImport, LayerZeroMergesAndRepeatedNamesChangeNothing)
{
    ASSERT_TRUE(
        import(dxfFile({}, joined({layerRecord("0", 1), layerRecord("cut", 3), layerRecord("cut", 5)}), lineOn("0"))));
    // Two layers from three records: "0" merged into the existing one, and the second "cut" was
    // dropped.
    EXPECT_EQ(graphic.countLayers(), 2u);
    // Colour number 1 is red: the existing layer "0" took the file's pen.
    EXPECT_EQ(graphic.findLayer("0")->getPen().getColor(), RS_Color(255, 0, 0));
    // Green is colour 3, from the first "cut" record. Blue here would mean that the second record,
    // with colour 5, had overwritten it.
    EXPECT_EQ(graphic.findLayer("cut")->getPen().getColor(), RS_Color(0, 255, 0));
}

// Group 70 of a layer is a set of bits: 5 = 1 + 4, frozen and locked together. Whether a layer is
// for construction comes from extended data, which counts only under the expected application
// name.
TEST_F(DxfImport, LayerFlagsAndConstructionData)
{
    const Pairs ownData = {{1001, "Quillmer"}, {1070, "1"}};
    // The same value under another application's name, so a reader that looks at the 1070 alone
    // and ignores the 1001 before it would be caught.
    const Pairs otherData = {{1001, "OTHER"}, {1070, "1"}};
    ASSERT_TRUE(import(dxfFile({},
                               joined({{{0, "LAYER"}, {2, "frozen"}, {70, "5"}, {62, "7"}},
                                       layerRecord("helper", 7, ownData),
                                       layerRecord("other", 7, otherData),
                                       layerRecord("noplot", 7, {{290, "0"}})}),
                               lineOn("0"))));
    EXPECT_TRUE(graphic.findLayer("frozen")->isFrozen());
    EXPECT_TRUE(graphic.findLayer("frozen")->isLocked());
    EXPECT_TRUE(graphic.findLayer("helper")->isConstruction());
    EXPECT_FALSE(graphic.findLayer("other")->isConstruction());
    EXPECT_FALSE(graphic.findLayer("noplot")->isPrint());
    // With no version comment in the file, not plotting (group 290 set to 0) and construction are
    // separate properties. The next test has the files where the first implies the second.
    EXPECT_FALSE(graphic.findLayer("noplot")->isConstruction());
}

// Files whose leading comment names dxfrw 0.5.12 stored construction layers by switching plotting
// off, so there group 290 set to 0 is read as construction. From 0.5.13 on it means not plotting
// and no more. Another writer, a missing version or one that isn't a number doesn't bring the old
// rule in.
TEST_F(DxfImport, OldWriterStoredConstructionAsNotPlotting)
{
    const struct {
        const char* comment;
        bool oldRule;
    } cases[] = {{"dxfrw 0.5.12", true},
                 {"dxfrw 0.5.13", false},
                 {"dxflib 3.26", false},
                 {"dxfrw", false},
                 {"dxfrw x.y.z", false}};
    for (const auto& c : cases) {
        graphic.newDoc();
        // Group 999 is a DXF comment. It has to come ahead of the first section, as the writer's
        // name must be known before the layers are read.
        std::string text = "999\n" + std::string(c.comment) + "\n";
        text += dxfFile({}, joined({layerRecord("a", 7, {{290, "0"}}), layerRecord("b", 7)}), lineOn("0"));
        ASSERT_TRUE(import(text)) << c.comment;
        EXPECT_EQ(graphic.findLayer("a")->isConstruction(), c.oldRule) << c.comment;
        // Layer "b" has no group 290, so even under the old rule it's an ordinary layer: the rule
        // needs the plot flag to be off, not just an old writer.
        EXPECT_FALSE(graphic.findLayer("b")->isConstruction()) << c.comment;
    }
}

// The LAYER table is left empty, so the layer has to be made when the line that names it is read.
// Its engrave layer follows the same rule as for a declared one: "engrave5" ends in 5, which gives
// id 10 and the name "C05".
TEST_F(DxfImport, EntityOnUndeclaredLayerMakesLayerAndEngraveLayer)
{
    ASSERT_TRUE(import(dxfFile({}, {}, lineOn("engrave5"))));
    const RS_Layer* layer = graphic.findLayer("engrave5");
    ASSERT_NE(layer, nullptr);
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 1u);
    // Compares pointers, so the line must lie on the very layer that the drawing lists, not on a
    // second one of the same name.
    EXPECT_EQ(entities[0]->getLayer(false), layer);
    ASSERT_NE(entities[0]->getEngraveConfig(false), nullptr);
    EXPECT_EQ(entities[0]->getEngraveConfig(false)->id, 10);
    EXPECT_EQ(entities[0]->getEngraveConfig(false)->name, "C05");
}

// Group 62 is the colour number, 420 a true colour, 370 the line weight and 6 the line type. An
// attribute left out falls back to the layer's. Where both colours are given, 420 wins over 62:
// its value packs 16, 32 and 48 into one number, and red from the 62 beside it must not show.
TEST_F(DxfImport, EntityColoursWeightsAndLineTypes)
{
    const struct {
        Pairs attributes;
        RS_Color color;
        // Weights of 0 and up are in hundredths of a millimetre, so 25 is 0.25 mm and becomes
        // Width07. Negative ones are markers: -2 stands for the block's width and -3 for the
        // default.
        RS2::LineWidth width;
        RS2::LineType type;
    } cases[] = {
        {{{62, "0"}}, RS_Color(static_cast<unsigned>(RS2::FlagByBlock)), RS2::WidthByLayer, RS2::LineByLayer},
        {{{62, "256"}}, RS_Color(static_cast<unsigned>(RS2::FlagByLayer)), RS2::WidthByLayer, RS2::LineByLayer},
        {{{62, "7"}, {370, "-2"}}, RS_Color(0, 0, 0), RS2::WidthByBlock, RS2::LineByLayer},
        {{{62, "1"}, {370, "-3"}, {6, "hidden"}}, RS_Color(255, 0, 0), RS2::WidthDefault, RS2::DashLine},
        {{{62, "1"}, {420, std::to_string((16 << 16) | (32 << 8) | 48)}, {370, "25"}},
         RS_Color(16, 32, 48),
         RS2::Width07,
         RS2::LineByLayer},
        {{{6, "Continuous"}}, RS_Color(static_cast<unsigned>(RS2::FlagByLayer)), RS2::WidthByLayer, RS2::SolidLine},
    };
    for (const auto& c : cases) {
        graphic.newDoc();
        ASSERT_TRUE(import(dxfFile({}, {}, lineOn("0", c.attributes))));
        const auto entities = topLevel(graphic);
        ASSERT_EQ(entities.size(), 1u);
        // Asks for the pen as stored. A resolved pen would have "by layer" and "by block" replaced
        // by real values, and these cases could not tell them apart.
        const RS_Pen pen = entities[0]->getPen(false);
        EXPECT_EQ(pen.getColor(), c.color) << c.attributes.front().second;
        EXPECT_EQ(pen.getWidth(), c.width) << c.attributes.front().second;
        EXPECT_EQ(pen.getLineType(), c.type) << c.attributes.front().second;
    }
}

// Calls the conversions directly, to reach numbers and names that the entity cases don't: a
// negative colour, widths outside the table and unknown line types.
TEST_F(DxfImport, ConversionTables)
{
    EXPECT_TRUE(RS_FilterDXFRW::numberToColor(0).isByBlock());
    EXPECT_TRUE(RS_FilterDXFRW::numberToColor(256).isByLayer());
    // A negative number isn't a colour of its own: -5 falls back to the layer's colour instead of
    // being read as 5.
    EXPECT_TRUE(RS_FilterDXFRW::numberToColor(-5).isByLayer());
    EXPECT_EQ(RS_FilterDXFRW::numberToColor(7), RS_Color(0, 0, 0));
    EXPECT_EQ(RS_FilterDXFRW::numberToColor(1), RS_Color(255, 0, 0));
    // These are places in the table of widths, not hundredths of a millimetre. Real widths end at
    // 23, while 29 and 30 are the markers for layer and block. The numbers tried in the gap
    // between them, 24 and 28, and beyond them, 31 and 40, give the default width.
    const std::pair<int, RS2::LineWidth> widths[] = {
        {0, RS2::Width00},       {7, RS2::Width07},       {23, RS2::Width23},
        {24, RS2::WidthDefault}, {28, RS2::WidthDefault}, {29, RS2::WidthByLayer},
        {30, RS2::WidthByBlock}, {31, RS2::WidthDefault}, {40, RS2::WidthDefault}};
    for (const auto& [index, width] : widths) {
        EXPECT_EQ(RS_FilterDXFRW::numberToWidth(index), width) << index;
    }
    // Case doesn't matter in a line type's name, and a name that isn't known gives a solid line,
    // so the entity stays visible.
    const std::pair<const char*, RS2::LineType> types[] = {
        {"hidden", RS2::DashLine},   {"Continuous", RS2::SolidLine}, {"no such type", RS2::SolidLine},
        {"", RS2::LineByLayer},      {"BYBLOCK", RS2::LineByBlock},  {"acad_iso04w100", RS2::DashDotLineX2},
        {"HIDDEN2", RS2::DashLine2}, {"borderx2", RS2::BorderLineX2}};
    for (const auto& [name, type] : types) {
        EXPECT_EQ(RS_FilterDXFRW::nameToLineType(name), type) << name;
    }
    // Just the last character counts, and only if it is a digit: "10" gives 0, not 10, and "A"
    // gives 0 as well.
    const std::pair<const char*, int> endings[] = {{"3", 3}, {"cut3", 3}, {"10", 0}, {"A", 0}, {"", 0}, {"x9", 9}};
    for (const auto& [name, slot] : endings) {
        EXPECT_EQ(RS_FilterDXFRW::layerNameToId(name), slot) << name;
    }
}

// A circle comes in as an ellipse of ratio 1, so later code handles one kind of curve for both.
TEST_F(DxfImport, CircleBecomesWholeEllipse)
{
    ASSERT_TRUE(import(dxfFile({}, {}, {{0, "CIRCLE"}, {8, "0"}, {10, "10"}, {20, "20"}, {40, "5"}})));
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 1u);
    ASSERT_EQ(entities[0]->rtti(), RS2::EntityEllipse);
    const auto* e = static_cast<RS_Ellipse*>(entities[0]);
    EXPECT_EQ(e->getCenter(), RS_Vector(10, 20));
    // The major axis is a vector from the centre, not a point in the drawing: straight up, as long
    // as the radius.
    EXPECT_EQ(e->getMajorP(), RS_Vector(0, 5));
    EXPECT_DOUBLE_EQ(e->getRatio(), 1.0);
    EXPECT_DOUBLE_EQ(e->getAngle1(), 0.0);
    // A circle keeps the full turn as its end angle. A whole ELLIPSE ends at 0 instead, as a later
    // test shows, so code that looks for whole curves has to accept both forms.
    EXPECT_DOUBLE_EQ(e->getAngle2(), RS_Const::TwoPi);
}

TEST_F(DxfImport, ArcsComeInAsArcsThatJobsCutWithinTheSplinesTolerance)
{
    // An arc is an elliptic arc of ratio 1, as a circle is a whole one: the curve itself, counter-clockwise from
    // its start angle to its end angle. What a job cuts of it (the flattening jobs, fills and offsets share) keeps
    // within 0.01 mm: cut into pieces of 2 mm, the bolt hole of radius 4 strayed 0.12 mm.
    const struct {
        double radius;
        double start;
        double end;
        // Set where start and end fall in the same direction, as with 45 to 45 or 0 to 360: such
        // an arc is a full turn, not an empty one.
        bool whole;
    } cases[] = {
        {100.0, 0.0, 90.0, false}, {4.0, 10.0, 300.0, false}, {3.0, 300.0, 30.0, false},
        {6.35, 45.0, 45.0, true},  {10.0, 0.0, 360.0, true},  {1.27, 90.0, 180.0, false},
    };
    const RS_Vector centre(20, -7);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.radius) + " from " + std::to_string(c.start) + " to " + std::to_string(c.end));
        graphic.newDoc();
        ASSERT_TRUE(import(dxfFile({}, {},
                                   {{0, "ARC"},
                                    {8, "0"},
                                    {10, num(centre.x)},
                                    {20, num(centre.y)},
                                    {40, num(c.radius)},
                                    {50, num(c.start)},
                                    {51, num(c.end)}})));
        const auto entities = topLevel(graphic);
        ASSERT_EQ(entities.size(), 1u);
        ASSERT_EQ(entities[0]->rtti(), RS2::EntityEllipse);
        auto* arc = static_cast<RS_Ellipse*>(entities[0]);
        EXPECT_LT(arc->getCenter().distanceTo(centre), 1e-12);
        EXPECT_NEAR(arc->getMajorRadius(), c.radius, 1e-12);
        EXPECT_DOUBLE_EQ(arc->getRatio(), 1.0);
        // Adding 360 before the remainder carries the sweep over the zero direction: from 300 to
        // 30 is 30 - 300 + 360 = 90 degrees. A full turn would come out as 0 this way, which is
        // why it's set apart.
        const double sweep = c.whole ? 360.0 : std::fmod(c.end - c.start + 360.0, 360.0);
        EXPECT_NEAR(arc->getAngleLength(), RS_Math::deg2rad(sweep), 1e-12);
        // A full turn has no start or end worth comparing, so direction and end points are checked
        // for open arcs alone.
        if (!c.whole) {
            EXPECT_FALSE(arc->isReversed());
            const RS_Vector from = centre + RS_Vector::polar(c.radius, RS_Math::deg2rad(c.start));
            EXPECT_LT(arc->getStartpoint().distanceTo(from), 1e-9);
            EXPECT_LT(arc->getEndpoint().distanceTo(centre + RS_Vector::polar(c.radius, RS_Math::deg2rad(c.end))),
                      1e-9);
        }
        // Cuts the arc into the points that a job follows. It must come back as one connected
        // path, since a second would mean a gap in the cut.
        const Clip::PathsD cut = LC_ClipperPaths::breakEllipse(arc);
        ASSERT_EQ(cut.size(), 1u);
        ASSERT_GE(cut[0].size(), 2u);
        // The largest distance between the arc and the straight pieces that replace it, over the
        // whole path.
        double worst = 0.0;
        for (std::size_t k = 0; k + 1 < cut[0].size(); ++k) {
            const RS_Vector a(cut[0][k].x, cut[0][k].y);
            const RS_Vector b(cut[0][k + 1].x, cut[0][k + 1].y);
            // The points themselves must lie on the circle, so what error there is comes from the
            // chords between them.
            EXPECT_NEAR(a.distanceTo(centre), c.radius, 1e-9);
            // A chord of a circle is farthest from it at its middle.
            worst = std::max(worst, c.radius - ((a + b) * 0.5).distanceTo(centre));
        }
        // Small circles need short pieces: at radius 4 a chord may be about 0.56 mm long before
        // its middle strays 0.01 mm. The added 1e-12 takes up rounding, as a path may use the
        // tolerance to the full.
        EXPECT_LE(worst, RS_Spline::ChordTolerance + 1e-12);
    }
    // An arc of no radius a machine could follow adds nothing: a file of nothing else is refused.
    graphic.newDoc();
    EXPECT_EQ(import(dxfFile({}, {}, {{0, "ARC"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "5e-7"}, {50, "0"}, {51, "90"}}))
                  .failure,
              LC_FileFailure::NothingToRead);
    EXPECT_TRUE(topLevel(graphic).empty());
}

// Groups 11 and 21 give the end of the major axis relative to the centre, 40 the ratio, and 41 and
// 42 the start and end parameters. The full turn in 42, two pi, is brought down to 0, so the whole
// ellipse ends at the angle where it starts.
TEST_F(DxfImport, WholeEllipseGetsEndAngleZero)
{
    ASSERT_TRUE(import(dxfFile({}, {},
                               {{0, "ELLIPSE"},
                                {8, "0"},
                                {10, "1"},
                                {20, "2"},
                                {11, "4"},
                                {21, "0"},
                                {40, "0.5"},
                                {41, "0"},
                                {42, "6.283185307179586"}})));
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 1u);
    const auto* e = static_cast<RS_Ellipse*>(entities[0]);
    EXPECT_EQ(e->getMajorP(), RS_Vector(4, 0));
    EXPECT_DOUBLE_EQ(e->getRatio(), 0.5);
    EXPECT_DOUBLE_EQ(e->getAngle2(), 0.0);
}

// Six polylines go in and two come out. Flag 16 marks a polygon mesh and 64 a polyface mesh: both
// are left out as meshes. Flag 8 marks a 3D polyline, which is kept but laid flat. The two without
// vertices are counted as shapes of no length, whether they are LWPOLYLINE or POLYLINE.
TEST_F(DxfImport, PolylinesWithBulgesAndSkippedMeshes)
{
    // A bulge is the tangent of a quarter of the arc's sweep, so 1 means a half circle. Over the
    // chord from (0, 0) to (10, 0) that gives radius 5 about (5, 0).
    const Pairs lw = {{0, "LWPOLYLINE"}, {8, "0"},  {90, "2"},  {70, "0"}, {10, "0"},
                      {20, "0"},         {42, "1"}, {10, "10"}, {20, "0"}};
    const Pairs lwEmpty = {{0, "LWPOLYLINE"}, {8, "0"}, {90, "0"}, {70, "1"}};
    // Both vertices carry a height, 7 and 9, so that the flattening has something to remove.
    auto polyline = [](int flags, bool vertices) {
        Pairs p = {{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, std::to_string(flags)}};
        if (vertices) {
            p.insert(p.end(),
                     {{0, "VERTEX"},
                      {8, "0"},
                      {10, "0"},
                      {20, "0"},
                      {30, "7"},
                      {0, "VERTEX"},
                      {8, "0"},
                      {10, "5"},
                      {20, "5"},
                      {30, "9"}});
        }
        p.insert(p.end(), {{0, "SEQEND"}});
        return p;
    };
    const LC_FileResult opened = import(dxfFile(
        {}, {}, joined({lw, lwEmpty, polyline(16, true), polyline(64, true), polyline(8, true), polyline(0, false)})));
    ASSERT_TRUE(opened.ok());
    // The meshes are surfaces; the polylines without vertices have no length.
    EXPECT_EQ(opened.notes, "not imported: 2 meshes, 2 shapes of no length");
    const auto entities = topLevel(graphic);
    // The bulged LWPOLYLINE and the 3D polyline.
    ASSERT_EQ(entities.size(), 2u);
    auto* half = static_cast<RS_Polyline*>(entities[0]);
    // An open polyline of two vertices has one segment. The second vertex has no bulge and must
    // not add a closing piece.
    ASSERT_EQ(half->count(), 1u);
    RS_Entity* arc = half->firstEntity();
    // Inside a polyline a bulge stays a true arc, unlike an ARC entity of the file, which comes in
    // as an ellipse.
    ASSERT_EQ(arc->rtti(), RS2::EntityArc);
    EXPECT_NEAR(arc->getRadius(), 5.0, 1e-9);
    EXPECT_EQ(arc->getCenter(), RS_Vector(5, 0));
    auto* threeD = static_cast<RS_Polyline*>(entities[1]);
    EXPECT_EQ(threeD->getEndpoint(), RS_Vector(5, 5));
    // The vertex had height 9: the drawing is flat, so the height is dropped and does not tilt or
    // shift the shape.
    EXPECT_DOUBLE_EQ(threeD->getEndpoint().z, 0.0);
}

// A spline comes in as a polyline. It may be given by control points (group 10, counted in 73) or
// by points it passes through (group 11, counted in 74). The one of degree 4 gives no entity, and
// the rest of the file still opens.
TEST_F(DxfImport, SplinesOfDegreeOneToThree)
{
    auto spline = [](int degree, bool fit) {
        Pairs p = {{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, std::to_string(degree)}};
        // A zigzag of five points, so a curve that was really followed differs from straight legs
        // between the points.
        const char* xs[] = {"0", "10", "20", "30", "40"};
        const char* ys[] = {"0", "10", "0", "10", "0"};
        if (fit) {
            p.push_back({74, "5"});
            for (int i = 0; i < 5; ++i) {
                p.insert(p.end(), {{11, xs[i]}, {21, ys[i]}, {31, "0"}});
            }
        } else {
            p.push_back({73, "5"});
            for (int i = 0; i < 5; ++i) {
                p.insert(p.end(), {{10, xs[i]}, {20, ys[i]}, {30, "0"}});
            }
        }
        return p;
    };
    ASSERT_TRUE(import(dxfFile({}, {}, joined({spline(3, false), spline(4, false), spline(3, true)}))));
    const auto entities = topLevel(graphic);
    // Two from three splines: the one of degree 4 is missing, while its neighbours before and
    // after it came in.
    ASSERT_EQ(entities.size(), 2u);
    for (RS_Entity* e : entities) {
        ASSERT_EQ(e->rtti(), RS2::EntityPolyline);
        // Straight legs between five points would be 4 segments. More than that shows that the
        // curve was sampled, not its points joined up.
        EXPECT_GT(static_cast<RS_Polyline*>(e)->count(), 4u);
        // Both kinds must start at the first point given and end at the last, although the control
        // points in between are not on the curve.
        EXPECT_EQ(e->getStartpoint(), RS_Vector(0, 0));
        EXPECT_NEAR(e->getEndpoint().x, 40.0, 1e-9);
    }
}

TEST_F(DxfImport, PointsAndTextsAreLeftOutAndSaidSo)
{
    // The canvas, the exports and the job take neither: a file of nothing else gives nothing to draw, and is refused
    // naming them.
    const LC_FileResult opened = import(dxfFile({}, {},
                                                {{0, "POINT"},
                                                 {8, "0"},
                                                 {10, "3"},
                                                 {20, "4"},
                                                 {0, "TEXT"},
                                                 {8, "0"},
                                                 {10, "1"},
                                                 {20, "2"},
                                                 {40, "2.5"},
                                                 {1, "Hello"},
                                                 {7, "../../etc/font"}}));
    EXPECT_EQ(opened.failure, LC_FileFailure::NothingToRead);
    EXPECT_TRUE(topLevel(graphic).empty());
    // The notes have an order of their own: the text is named first although the point comes first
    // in the file.
    EXPECT_EQ(opened.notes, "not imported: 1 text, 1 point");
}

// A file whose shapes all have no length gives nothing to draw: refused as the SVG reader refuses one, naming them,
// and the drawing open before stays as it was. One shape of length beside them is enough to open it.
TEST_F(DxfImport, AFileOfOnlyShapesOfNoLengthIsRefusedNamingThem)
{
    // Both ends at (3, 4).
    const Pairs dot = {{0, "LINE"}, {8, "0"}, {10, "3"}, {20, "4"}, {11, "3"}, {21, "4"}};
    const Pairs ring = {{0, "CIRCLE"}, {8, "0"}, {10, "3"}, {20, "4"}, {40, "0"}};
    // Only the head of the block: the case adds the line and the ENDBLK that closes it.
    const Pairs block = {{0, "BLOCK"}, {8, "0"}, {2, "dot"}, {70, "0"}, {10, "0"}, {20, "0"}};
    // Two placements of a block with nothing to draw don't make the file worth opening, and the
    // line in the block is counted where it is defined, once.
    const Pairs placed = {{0, "INSERT"}, {8, "0"}, {2, "dot"}, {10, "10"}, {20, "0"}};
    const struct {
        const char* what;
        std::string file;
        bool refused;
        std::string notes;
    } cases[] = {
        {"lines of no length", dxfFile({}, {}, joined({dot, dot})), true, "not imported: 2 shapes of no length"},
        {"a line and a circle of no length", dxfFile({}, {}, joined({dot, ring})), true,
         "not imported: 2 shapes of no length"},
        {"a block of one placed twice",
         dxfFile({}, {}, joined({placed, placed}), joined({block, dot, {{0, "ENDBLK"}}})), true,
         "not imported: 1 shape of no length"},
        {"one line of length among them", dxfFile({}, {}, joined({dot, lineOn("0"), ring})), false,
         "not imported: 2 shapes of no length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        graphic.newDoc();
        // Plays the drawing that was open before. It ends at (1, 1), while the line that lineOn()
        // writes ends at (10, 5), so the checks below can tell which of them is there.
        graphic.addEntity(new RS_Line(&graphic, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
        const LC_FileResult opened = graphic.open(write("nolength.dxf", c.file), RS2::FormatDXF);
        EXPECT_EQ(opened.ok(), !c.refused);
        EXPECT_EQ(opened.failure, c.refused ? LC_FileFailure::NothingToRead : LC_FileFailure::None);
        EXPECT_EQ(opened.notes, c.notes);
        if (c.refused) {
            ASSERT_EQ(graphic.count(), 1u) << "the drawing open before stays as it was";
            EXPECT_EQ(graphic.entityAt(0)->getEndpoint(), RS_Vector(1, 1));
        } else {
            // One entity, not two: a file that opens replaces the earlier line instead of being
            // added to it.
            EXPECT_EQ(topLevel(graphic).size(), 1u);
        }
    }
}

// A shape of no length carries nothing to cut: each is left out and counted once, beside a line that comes in;
// a shape just long enough comes in.
TEST_F(DxfImport, ShapesOfNoLengthAreLeftOutAndSaidOnce)
{
    // Goes ahead of the shapes in each case. Without a line that has length, the file would be
    // refused and there would be no drawing left to count in.
    const Pairs line = lineOn("0");
    // From (4, 4) to (x2, 4), so the length is x2 - 4: nothing for "4", and 0.001 mm for "4.001",
    // which is already enough to be kept.
    auto lwpolyline = [](const char* x2) {
        return Pairs{{0, "LWPOLYLINE"}, {8, "0"}, {90, "2"}, {70, "0"}, {10, "4"}, {20, "4"}, {10, x2}, {20, "4"}};
    };
    // The block's line runs from (1, 1) to itself, so the block exists but draws nothing.
    const Pairs block = {{0, "BLOCK"}, {8, "0"},  {2, "dot"}, {70, "0"}, {10, "0"}, {20, "0"},    {0, "LINE"},
                         {8, "0"},     {10, "1"}, {20, "1"},  {11, "1"}, {21, "1"}, {0, "ENDBLK"}};
    const Pairs placed = {{0, "INSERT"}, {8, "0"}, {2, "dot"}, {10, "10"}, {20, "0"}};
    const struct {
        const char* what;
        Pairs entities;
        Pairs blocks;
        // Includes the line that goes ahead: 1 means that the shapes of the case were left out, 2
        // that one came in. The block placed twice gives 3, the line and two inserts.
        std::size_t shapes;
        std::string notes;
    } cases[] = {
        {"a line from a point to itself",
         {{0, "LINE"}, {8, "0"}, {10, "3"}, {20, "4"}, {11, "3"}, {21, "4"}},
         {},
         1,
         "not imported: 1 shape of no length"},
        {"a line seen end on, along the height",
         {{0, "LINE"}, {8, "0"}, {10, "3"}, {20, "4"}, {30, "0"}, {11, "3"}, {21, "4"}, {31, "25"}},
         {},
         1,
         "not imported: 1 shape of no length"},
        {"a circle of no radius",
         {{0, "CIRCLE"}, {8, "0"}, {10, "3"}, {20, "4"}, {40, "0"}},
         {},
         1,
         "not imported: 1 shape of no length"},
        {"an arc of a ten-millionth of a millimetre",
         {{0, "ARC"}, {8, "0"}, {10, "3"}, {20, "4"}, {40, "0.0000001"}, {50, "0"}, {51, "90"}},
         {},
         1,
         "not imported: 1 shape of no length"},
        {"an ellipse of no axis",
         {{0, "ELLIPSE"}, {8, "0"}, {10, "3"}, {20, "4"}, {11, "0"}, {21, "0"}, {40, "0.5"}, {41, "0"}, {42, "1"}},
         {},
         1,
         "not imported: 1 shape of no length"},
        // In a plane turned on its edge, its major axis along the height: a line seen from above, not a shape of none.
        {"an ellipse seen edge on",
         {{0, "ELLIPSE"},
          {8, "0"},
          {10, "3"},
          {20, "4"},
          {11, "0"},
          {21, "0"},
          {31, "10"},
          {210, "1"},
          {220, "0"},
          {230, "0"},
          {40, "0.5"},
          {41, "0"},
          {42, "6.283185307179586"}},
         {},
         2,
         ""},
        {"a polyline whose vertices meet", lwpolyline("4"), {}, 1, "not imported: 1 shape of no length"},
        {"a polyline a thousandth of a millimetre long", lwpolyline("4.001"), {}, 2, ""},
        {"two lines of no length and a circle of none",
         joined({{{0, "LINE"}, {8, "0"}, {10, "3"}, {20, "4"}, {11, "3"}, {21, "4"}},
                 {{0, "LINE"}, {8, "0"}, {10, "7"}, {20, "1"}, {11, "7"}, {21, "1"}},
                 {{0, "CIRCLE"}, {8, "0"}, {10, "3"}, {20, "4"}, {40, "0"}}}),
         {},
         1,
         "not imported: 3 shapes of no length"},
        // The block's line of no length counts once, however often the block is placed; the inserts stay.
        {"a block placed twice", joined({placed, placed}), block, 3, "not imported: 1 shape of no length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        graphic.newDoc();
        const LC_FileResult opened = import(dxfFile({}, {}, joined({line, c.entities}), c.blocks));
        ASSERT_TRUE(opened);
        EXPECT_EQ(topLevel(graphic).size(), c.shapes);
        EXPECT_EQ(opened.notes, c.notes);
    }
}

TEST_F(DxfImport, FileUnitsScaleToMillimetresInEveryVersion)
{
    // One rule whatever the version: "$INSUNITS" scales, even in an R12 header, which has no such variable of its
    // own; "$MEASUREMENT" names the metric or imperial line types and hatches, not the unit of the coordinates.
    // The drawing's unit afterwards; -1: the file stated none, so the drawing's own stays.
    const struct {
        Pairs header;
        // Millimetres in one unit of the file: 25.4 for inches (1), 10 for centimetres (5), 1000
        // for metres (6). A file that says it has no unit (0) isn't scaled.
        double factor;
        // After scaling, the drawing must say millimetres (4). If it kept the file's unit, the
        // numbers would be converted a second time by whoever trusts it. The 0 for no unit is kept
        // as it is.
        int unitsAfter;
    } cases[] = {
        {{{9, "$INSUNITS"}, {70, "1"}}, 25.4, 4},
        {{{9, "$INSUNITS"}, {70, "4"}}, 1.0, 4},
        {{{9, "$INSUNITS"}, {70, "0"}}, 1.0, 0},
        {{{9, "$INSUNITS"}, {70, "5"}}, 10.0, 4},
        {{{9, "$MEASUREMENT"}, {70, "1"}, {9, "$INSUNITS"}, {70, "6"}}, 1000.0, 4},
        {{{9, "$MEASUREMENT"}, {70, "0"}}, 1.0, -1},
        {{{9, "$MEASUREMENT"}, {70, "1"}}, 1.0, -1},
    };
    // An old file may give no version at all: it reads as R12.
    for (const char* version : {"", "AC1009", "AC1015", "AC1032"}) {
        for (const auto& c : cases) {
            const std::string what = std::string(version) + " " + dxfText(c.header);
            graphic.newDoc();
            // Read before the import, which may overwrite it: it's the value expected afterwards
            // where the file states no unit.
            const int own = graphic.getVariableInt("$INSUNITS", -1);
            ASSERT_TRUE(
                import(dxfFile(*version ? joined({{{9, "$ACADVER"}, {1, version}}, c.header}) : c.header, {},
                               joined({lineOn("0"), {{0, "CIRCLE"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2"}}}))))
                << what;
            const auto entities = topLevel(graphic);
            ASSERT_EQ(entities.size(), 2u);
            // The line ends at (10, 5) in the file's units, so a file in inches must give (254,
            // 127).
            EXPECT_NEAR(entities[0]->getEndpoint().x, 10.0 * c.factor, 1e-9) << what;
            EXPECT_NEAR(entities[0]->getEndpoint().y, 5.0 * c.factor, 1e-9) << what;
            // Lengths scale as well as positions: a radius of 2 inches becomes 50.8 mm.
            EXPECT_NEAR(static_cast<RS_Ellipse*>(entities[1])->getMajorP().y, 2.0 * c.factor, 1e-9) << what;
            EXPECT_EQ(graphic.getVariableInt("$INSUNITS", -1), c.unitsAfter < 0 ? own : c.unitsAfter) << what;
        }
    }
}

// The group code after a variable's name decides its kind: 3 gives text, 40 a number, and 10 with
// 20 a vector. Each is read back through the getter of that kind.
TEST_F(DxfImport, HeaderVariablesAreKept)
{
    ASSERT_TRUE(import(dxfFile(
        {{9, "$DWGCODEPAGE"}, {3, "ANSI_1252"}, {9, "$LTSCALE"}, {40, "2.5"}, {9, "$GRIDUNIT"}, {10, "5"}, {20, "7"}},
        {}, lineOn("0"))));
    EXPECT_EQ(graphic.getVariableString("$DWGCODEPAGE", ""), "ANSI_1252");
    EXPECT_DOUBLE_EQ(graphic.getVariableDouble("$LTSCALE", 0.0), 2.5);
    EXPECT_EQ(graphic.getVariableVector("$GRIDUNIT", RS_Vector(0, 0)), RS_Vector(5, 7));
    // The file doesn't set this one, so the import must leave the drawing with a usable default.
    EXPECT_EQ(graphic.getVariableString("$DIMSTYLE", ""), "Standard");
}

// The block's base point is (1, 1), and so is the start of its line. Placing it at (10, 0) shifts
// it by (9, -1), which puts the line from (10, 0) to (11, 0).
TEST_F(DxfImport, BlockPlacedThreeTimesAppearsThreeTimes)
{
    const Pairs block = {{0, "BLOCK"}, {8, "0"},  {2, "peg"}, {70, "0"}, {10, "1"}, {20, "1"},    {0, "LINE"},
                         {8, "0"},     {10, "1"}, {20, "1"},  {11, "2"}, {21, "1"}, {0, "ENDBLK"}};
    auto insert = [](const char* x, const char* y) {
        return Pairs{{0, "INSERT"}, {8, "0"}, {2, "peg"}, {10, x}, {20, y}};
    };
    ASSERT_TRUE(import(dxfFile({}, {}, joined({insert("10", "0"), insert("20", "0"), insert("30", "5")}), block)));
    // The block is stored once, however often it's placed. Each insert then holds its own placed
    // line, which the loop below checks.
    ASSERT_EQ(graphic.countBlocks(), 1u);
    ASSERT_EQ(graphic.findBlock("peg")->count(), 1u);
    const auto entities = topLevel(graphic);
    ASSERT_EQ(entities.size(), 3u);
    const RS_Vector starts[] = {RS_Vector(10, 0), RS_Vector(20, 0), RS_Vector(30, 5)};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(entities[i]->rtti(), RS2::EntityInsert);
        auto* insertEntity = static_cast<RS_Insert*>(entities[i]);
        ASSERT_EQ(insertEntity->count(), 1u);
        // The block's base point lands on the insertion point.
        EXPECT_EQ(insertEntity->firstEntity()->getStartpoint(), starts[i]);
        EXPECT_EQ(insertEntity->firstEntity()->getEndpoint(), starts[i] + RS_Vector(1, 0));
    }
}

TEST_F(DxfImport, InsertsThatWouldPlaceTooMuchAreRefused)
{
    // Each level places the one below 1000 times: a billion lines from a few hundred bytes.
    Pairs blocks = {{0, "BLOCK"}, {2, "a"},  {10, "0"}, {20, "0"}, {0, "LINE"},  {8, "0"},
                    {10, "0"},    {20, "0"}, {11, "1"}, {21, "1"}, {0, "ENDBLK"}};
    const char* names[] = {"a", "b", "c"};
    // Each new block holds an insert of the one before it, in 100 columns and 10 rows: "b" places
    // "a" 1000 times, and "c" does the same with "b".
    for (int i = 1; i < 3; ++i) {
        blocks.insert(blocks.end(),
                      {{0, "BLOCK"},
                       {2, names[i]},
                       {10, "0"},
                       {20, "0"},
                       {0, "INSERT"},
                       {8, "0"},
                       {2, names[i - 1]},
                       {10, "0"},
                       {20, "0"},
                       {70, "100"},
                       {71, "10"},
                       {0, "ENDBLK"}});
    }
    RS_FilterDXFRW filter;
    // The drawing itself places "c" 1000 times, the third level: 1000 x 1000 x 1000 lines. The
    // import has to refuse by working out the number, since building the copies first would use up
    // the memory.
    const std::string file = write(
        "bomb.dxf",
        dxfFile({}, {}, {{0, "INSERT"}, {8, "0"}, {2, "c"}, {10, "0"}, {20, "0"}, {70, "100"}, {71, "10"}}, blocks));
    EXPECT_FALSE(filter.fileImport(graphic, file, RS2::FormatDXF));
    EXPECT_EQ(filter.lastErrorCode(), RS_FilterDXFRW::EntitiesError);
}

// Each bad file is tried in two ways: through the drawing's open(), which must leave the line
// already there, and through a filter, which must fail and say why.
TEST_F(DxfImport, FailuresLeaveTheOpenedDrawingAsItWas)
{
    graphic.addEntity(new RS_Line(&graphic, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1))));
    // Only a path is made here and no file is written to it, so opening is what fails.
    const std::string missing = path("missing.dxf");
    RS_FilterDXFRW filter;
    EXPECT_FALSE(filter.fileImport(graphic, missing, RS2::FormatDXF));
    EXPECT_EQ(filter.lastErrorCode(), 2);
    EXPECT_EQ(filter.lastError(), "error opening DXF/DWG file");

    const struct {
        const char* name;
        // The binary case passes its length, 32, because the text holds zero bytes: without it the
        // string would end at the first of them. The one cut short stops in the middle of a LINE,
        // with no end of section or of file.
        std::string text;
        RS2::FormatType type;
    } bad[] = {
        {"missing.dxf", "", RS2::FormatDXF},
        {"words.dxf", "just some words\nin a text file\n", RS2::FormatDXF},
        {"cut.dxf", dxfText({{0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"}, {8, "0"}, {10, "0"}}), RS2::FormatDXF},
        {"drawing.dwg", "AC1032 binary", RS2::FormatDWG},
        {"binary.dxf", std::string("AutoCAD Binary DXF\r\n\x1a\0\0\0SECTION\0", 32), RS2::FormatDXF},
    };
    for (const auto& c : bad) {
        // An empty text means that the file is not to be written, so the missing one stays
        // missing.
        const std::string file = c.text.empty() ? path(c.name) : write(c.name, c.text);
        EXPECT_FALSE(graphic.open(file, c.type)) << c.name;
        // Still the one line from the start of the test. Since the count is repeated on each pass,
        // it also notices anything that the direct import of the pass before left behind.
        EXPECT_EQ(graphic.count(), 1u) << c.name;
        RS_FilterDXFRW direct;
        EXPECT_FALSE(direct.fileImport(graphic, file, c.type)) << c.name;
        EXPECT_FALSE(direct.lastError().empty()) << c.name;
    }
    RS_FilterDXFRW dwg;
    EXPECT_FALSE(dwg.fileImport(graphic, write("x.dwg", "x"), RS2::FormatDWG));
    EXPECT_NE(dwg.lastError().find("DWG"), std::string::npos);
    // A binary DXF is told as what it is, not as a file that holds no DXF.
    RS_FilterDXFRW binary;
    // Reads the file that the loop above wrote, so this has to stay after it.
    EXPECT_FALSE(binary.fileImport(graphic, path("binary.dxf"), RS2::FormatDXF));
    EXPECT_NE(binary.lastError().find("binary DXF"), std::string::npos) << binary.lastError();
}

TEST_F(DxfImport, TextsOfOlderFilesAreReadAsTheirCodePage)
{
    // Latin-1 bytes of an R2000 file and a character the code page lacks, escaped.
    ASSERT_TRUE(import(dxfFile({{9, "$ACADVER"}, {1, "AC1015"}}, {}, lineOn(std::string("caf\xe9") + "\\U+4E2D"))));
    // Names are held as UTF-8: the single byte E9 has become two, and the escaped character three.
    EXPECT_NE(graphic.findLayer("caf\xc3\xa9\xe4\xb8\xad"), nullptr);

    // The declared code page's own bytes and the escape read as the same character, in the header (the current
    // layer's name, after the code page) as in the entities.
    struct Case {
        const char* codePage;
        // As they stand in the file. The same byte means different characters by code page: D0 is
        // a Cyrillic letter in 1251, so the three bytes there become six in UTF-8.
        std::string bytes;
        std::string name;
    };
    const Case cases[] = {
        {"ANSI_1252", "Preis \x80", "Preis \xe2\x82\xac"},
        {"ANSI_1252", "Preis \\U+20AC", "Preis \xe2\x82\xac"},
        {"ansi_1251", "\xd0\xe5\xe7", "\xd0\xa0\xd0\xb5\xd0\xb7"},
        {"ISO8859-1", "Grav\xfcr", "Grav\xc3\xbcr"},
        // A byte the code page leaves undefined keeps its Latin-1 reading; an unknown code page reads as Latin-1.
        {"ANSI_1252", "x\x81", "x\xc2\x81"},
        {"NO_SUCH_PAGE", "Grav\xfcr", "Grav\xc3\xbcr"},
    };
    for (const Case& c : cases) {
        RS_Graphic read;
        read.newDoc();
        // One text serves twice, as the header's current layer and as the layer of a line, so both
        // ways of reading have to decode it alike. The code page's own name is also tried in lower
        // case.
        const std::string file = write(
            "cp.dxf",
            dxfFile(
                {{9, "$ACADVER"}, {1, "AC1015"}, {9, "$DWGCODEPAGE"}, {3, c.codePage}, {9, "$CLAYER"}, {8, c.bytes}},
                {}, lineOn(c.bytes)));
        ASSERT_TRUE(RS_FileIO::instance()->fileImport(read, file, RS2::FormatDXF)) << c.codePage;
        EXPECT_NE(read.findLayer(c.name), nullptr) << c.codePage << " " << c.bytes;
        // The header's value must match the layer's name byte for byte, or the current layer could
        // not be found by it.
        EXPECT_EQ(read.getVariableString("$CLAYER", ""), c.name) << c.codePage << " " << c.bytes;
    }
}
