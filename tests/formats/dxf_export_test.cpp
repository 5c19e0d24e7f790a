// DXF export: what ezdxf reads back from every version, attribute conversions, failures, and the round trip.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QImage>
#include <QString>
#include <QStringList>

#include "bounded_run.h"
#include "dxf_test_support.h"
#include "ezdxf_read.h"
#include "rs_arc.h"
#include "rs_block.h"
#include "rs_circle.h"
#include "rs_constants.h"
#include "rs_constructionline.h"
#include "lc_exportcontent.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_insert.h"
#include "rs_layer.h"
#include "rs_line.h"
#include "rs_mtext.h"
#include "rs_point.h"
#include "rs_polyline.h"
#include "rs_solid.h"
#include "rs_spline.h"

using namespace dxffixture;

namespace {

// A drawing with an entity of every kind the file can hold, on three layers.
void buildEveryKind(RS_Graphic& g)
{
    // The colour is one the indexed palette does not hold exactly, and the pen has a width and a
    // dashed line, so an export that drops true colour, line weight or line type shows up when the
    // layer record is read back. release() hands the layer to the drawing.
    auto cut = std::make_unique<RS_Layer>("cut3");
    cut->setPen(RS_Pen(RS_Color(250, 10, 10), RS2::Width07, RS2::DashLine));
    g.addLayer(cut.release());
    auto helper = std::make_unique<RS_Layer>("helper");
    // The construction mark has to survive on a layer of its own; the tests compare it with
    // "cut3", which carries none.
    helper->setConstruction(true);
    g.addLayer(helper.release());
    RS_Layer* cutLayer = g.findLayer("cut3");

    // Entities take colour, width and line type from their layer, so those values are checked on
    // the layer record. The order of the add calls is the order in which the tests expect the
    // entities back, so a new entity here changes the expected type lists, the fixed indices of
    // the arcs and the counts of the round trip.
    auto add = [&g, cutLayer](RS_Entity* e) {
        e->setLayer(cutLayer);
        e->setPen(RS_Pen(RS_Color(static_cast<unsigned>(RS2::FlagByLayer)), RS2::WidthByLayer, RS2::LineByLayer));
        g.addEntity(e);
    };
    add(new RS_Line(&g, RS_LineData(RS_Vector(0, 0), RS_Vector(10, 5))));
    add(new RS_Arc(&g, RS_ArcData(RS_Vector(5, 5), 3.0, 0.0, RS_Const::HalfPi, false)));
    // The same quarter turn as the arc before it, but running backwards from 90 degrees to 0. A
    // DXF ARC runs counter-clockwise, so the export has to swap the two ends or it would write the
    // other three quarters.
    add(new RS_Arc(&g, RS_ArcData(RS_Vector(5, 5), 4.0, RS_Const::HalfPi, 0.0, true)));
    add(new RS_Circle(&g, RS_CircleData(RS_Vector(20, 20), 2.5)));
    RS_EllipseData ed;
    ed.center = RS_Vector(30, 30);
    ed.majorP = RS_Vector(6, 0);
    ed.ratio = 0.5;
    // The two angles are parameters in radians, not degrees, and leave the ellipse open.
    ed.angle1 = 0.25;
    ed.angle2 = 2.0;
    add(new RS_Ellipse(&g, ed));
    add(new RS_Point(&g, RS_PointData(RS_Vector(7, 8))));
    auto* polyline = new RS_Polyline(&g);
    polyline->addVertex(RS_Vector(0, 40), 0.0);
    // A bulge is the tangent of a quarter of the arc's angle and belongs to the segment that
    // starts at its vertex: 1.0 here makes the piece from (10, 40) to (20, 40) a half circle of
    // radius 5.
    polyline->addVertex(RS_Vector(10, 40), 1.0);
    polyline->addVertex(RS_Vector(20, 40), 0.0);
    polyline->addVertex(RS_Vector(20, 50), 0.0);
    polyline->setClosed(true);
    polyline->endPolyline();
    add(polyline);
    // Degree 3 with five control points, open. Newer versions hold it as a SPLINE, while R12 gets
    // a polyline in its place.
    RS_SplineData sd(3, false);
    sd.controlPoints = {RS_Vector(40, 0), RS_Vector(45, 10), RS_Vector(50, -10), RS_Vector(55, 0), RS_Vector(60, 5)};
    auto* spline = new RS_Spline(&g, sd);
    spline->update();
    add(spline);
    add(new RS_Solid(&g, RS_SolidData(RS_Vector(70, 0), RS_Vector(72, 0), RS_Vector(71, 2))));
    // The text has two lines on purpose: one MTEXT in newer versions, but two TEXT records in R12,
    // which is why the type list and the import notes differ between the versions.
    add(new RS_MText(&g,
                     RS_MTextData(RS_Vector(80, 10), 2.5, 30.0, RS_MTextData::VAlignTop, RS_MTextData::HAlignLeft,
                                  RS_MTextData::LeftToRight, RS_MTextData::AtLeast, 1.0, "two\nlines", "Standard",
                                  0.0)));

    // The line's parent is the block, not the drawing, and it lies on layer "0". The pointer is
    // passed on with release(), so the block must be filled before that call.
    auto block = std::make_unique<RS_Block>(&g, RS_BlockData("peg", RS_Vector(0, 0), false));
    auto* inBlock = new RS_Line(block.get(), RS_LineData(RS_Vector(0, 0), RS_Vector(1, 1)));
    inBlock->setLayer(g.findLayer("0"));
    block->addEntity(inBlock);
    g.addBlock(block.release(), false);
    // Three inserts of one block: the file must name "peg" three times and hold its single line
    // once.
    for (double x : {100.0, 110.0, 120.0}) {
        auto* insert =
            new RS_Insert(&g, RS_InsertData("peg", RS_Vector(x, 0), RS_Vector(1, 1), 0.0, 1, 1, RS_Vector(0, 0)));
        add(insert);
    }
}

// Keeps the order and repeats of the entities, so a comparison fails on a swapped or doubled
// record as well as on a lost one. An entity without a type gives an empty string.
std::vector<std::string> typesOf(const QJsonArray& entities)
{
    std::vector<std::string> types;
    for (const auto& e : entities) {
        types.push_back(e.toObject()["type"].toString().toStdString());
    }
    return types;
}

// Takes x and y and leaves a z coordinate out. A missing point or coordinate reads as 0 instead of
// crashing, because Qt returns an undefined value past the end of a constant array.
RS_Vector pointOf(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return RS_Vector(a[0].toDouble(), a[1].toDouble());
}

} // namespace

class DxfExport : public DxfTest {};

// Exports one drawing to four versions and compares ezdxf's reading of each with the values set in
// buildEveryKind. The export itself is asserted before ezdxf is needed.
TEST_F(DxfExport, EzdxfReadsEveryVersionCleanly)
{
    buildEveryKind(graphic);
    const struct {
        RS2::FormatType format;
        const char* version;
        // The expected types in file order; an empty list means that the order is not compared for
        // that version. In the R12 list the three POLYLINE records are, in turn, the ellipse, the
        // polyline and the spline.
        std::vector<std::string> types;
    } cases[] = {
        {RS2::FormatDXF_AC1009,
         "AC1009",
         {"LINE", "ARC", "ARC", "CIRCLE", "POLYLINE", "POINT", "POLYLINE", "POLYLINE", "SOLID", "TEXT", "TEXT",
          "INSERT", "INSERT", "INSERT"}},
        {RS2::FormatDXF,
         "AC1021",
         {"LINE", "ARC", "ARC", "CIRCLE", "ELLIPSE", "POINT", "LWPOLYLINE", "SPLINE", "SOLID", "MTEXT", "INSERT",
          "INSERT", "INSERT"}},
        // ezdxf reads R14 as R2000.
        {RS2::FormatDXF_AC1014, "AC1015", {}},
        {RS2::FormatDXF_AC1018, "AC1018", {}},
    };
    for (const auto& c : cases) {
        // The format's number in the name gives each version its own file, so a failed export
        // cannot be hidden by the file of the version before it.
        const std::string file = path(std::string("every-") + std::to_string(c.format) + ".dxf");
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, c.format)) << c.format;
        bool skip = false;
        const QJsonObject read = ezdxfRead(file, &skip);
        if (skip) {
            GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
        }
        EXPECT_EQ(read["version"].toString().toStdString(), c.version);
        EXPECT_TRUE(read["audit_errors"].toArray().isEmpty())
            << QJsonDocument(read["audit_errors"].toArray()).toJson().toStdString();
        const QJsonArray entities = read["entities"].toArray();
        if (!c.types.empty()) {
            EXPECT_EQ(typesOf(entities), c.types) << c.version;
        }
        // emplace keeps the entry already there, so this map holds the first entity of each type.
        // Looking up a type that is missing yields an empty object, whose values then fail the
        // checks below.
        std::map<std::string, QJsonObject> first;
        for (const auto& e : entities) {
            first.emplace(e.toObject()["type"].toString().toStdString(), e.toObject());
        }
        const QJsonObject line = first["LINE"];
        EXPECT_EQ(line["layer"].toString(), "cut3");
        EXPECT_LT(pointOf(line["points"].toArray()[1]).distanceTo(RS_Vector(10, 5)), 1e-6);
        // The arcs are taken by position, second and third after the line, because the map above
        // keeps just one entity of a type.
        const QJsonArray arcs[] = {entities[1].toObject()["angles"].toArray(),
                                   entities[2].toObject()["angles"].toArray()};
        EXPECT_NEAR(arcs[0][0].toDouble(), 0.0, 1e-6);
        EXPECT_NEAR(arcs[0][1].toDouble(), 90.0, 1e-6);
        // The reversed arc from 90 to 0 is the counter-clockwise one from 0 to 90.
        EXPECT_NEAR(arcs[1][0].toDouble(), 0.0, 1e-6);
        EXPECT_NEAR(arcs[1][1].toDouble(), 90.0, 1e-6);
        EXPECT_NEAR(first["CIRCLE"]["radius"].toDouble(), 2.5, 1e-6);
        EXPECT_LT(pointOf(first["POINT"]["points"].toArray()[0]).distanceTo(RS_Vector(7, 8)), 1e-6);
        EXPECT_EQ(first["INSERT"]["name"].toString(), "peg");
        // The block holds its one line, whatever the number of inserts that refer to it.
        EXPECT_EQ(read["blocks"].toObject()["peg"].toArray().size(), 1);
        // In R12 the first POLYLINE is the one that stands for the ellipse, so the vertex, closing
        // and bulge checks below are made on the LWPOLYLINE of the other versions.
        const QJsonObject polyline = first[std::string(c.format == RS2::FormatDXF_AC1009 ? "POLYLINE" : "LWPOLYLINE")];
        if (c.format != RS2::FormatDXF_AC1009) {
            // Four vertices and a closed flag: the first vertex is not repeated at the end.
            EXPECT_EQ(polyline["points"].toArray().size(), 4);
            EXPECT_TRUE(polyline["closed"].toBool());
            // Index 1 is the vertex at (10, 40), where the half circle starts.
            EXPECT_NEAR(polyline["bulges"].toArray()[1].toDouble(), 1.0, 1e-9);
        }
        std::map<std::string, QJsonObject> layers;
        for (const auto& l : read["layers"].toArray()) {
            layers.emplace(l.toObject()["name"].toString().toStdString(), l.toObject());
        }
        // This has to come before the lookups: operator[] would add an empty object for a missing
        // layer, and its "construction" would read as false, just what is expected of "cut3".
        ASSERT_EQ(layers.count("cut3"), 1u);
        EXPECT_TRUE(layers["helper"]["construction"].toBool());
        EXPECT_FALSE(layers["cut3"]["construction"].toBool());
        // R12 and R14 hold neither true colours nor line weights.
        if (c.format != RS2::FormatDXF_AC1009 && c.format != RS2::FormatDXF_AC1014) {
            // The colour packed as one number: 250 * 65536 + 10 * 256 + 10 = 16386570. The line
            // weight in the file is in hundredths of a millimetre, so 25 stands for 0.25 mm.
            EXPECT_EQ(layers["cut3"]["true_color"].toInt(), 16386570);
            EXPECT_EQ(layers["cut3"]["lineweight"].toInt(), 25);
        }
        EXPECT_EQ(layers["cut3"]["linetype"].toString(), "DASHED");
    }
}

// Checks the filter's conversions directly, without a file. colorToNumber gives its answer in two
// parts: the indexed colour as its result, and through the pointer the packed true colour, or -1
// when the index alone says it all.
TEST_F(DxfExport, AttributeConversions)
{
    int rgb = 0;
    // Black goes as index 7, the DXF colour that is drawn black or white depending on the
    // background, and needs no true colour beside it.
    EXPECT_EQ(RS_FilterDXFRW::colorToNumber(RS_Color(0, 0, 0), &rgb), 7);
    EXPECT_EQ(rgb, -1);
    EXPECT_EQ(RS_FilterDXFRW::colorToNumber(RS_Color(255, 0, 0), &rgb), 1);
    EXPECT_EQ(rgb, -1);
    // No index matches (250, 10, 10) exactly, so the nearest one, 1 for red, is returned and the
    // exact colour is packed into rgb. Versions without true colours are left with the index.
    const int nearest = RS_FilterDXFRW::colorToNumber(RS_Color(250, 10, 10), &rgb);
    EXPECT_EQ(rgb, 16386570);
    EXPECT_EQ(nearest, 1);
    // 256 and 0 are the DXF numbers for a colour taken from the layer and from the block; neither
    // is a colour of its own.
    EXPECT_EQ(RS_FilterDXFRW::colorToNumber(RS_Color(static_cast<unsigned>(RS2::FlagByLayer)), &rgb), 256);
    EXPECT_EQ(RS_FilterDXFRW::colorToNumber(RS_Color(static_cast<unsigned>(RS2::FlagByBlock)), &rgb), 0);
    // The result is a step in a list of widths, not a measure: Width07 gives 7 here, yet it stands
    // in the file as 25.
    EXPECT_EQ(RS_FilterDXFRW::widthToNumber(RS2::Width07), 7);
    // A width made from a bare number gives 31, which differs from the 29 of a width taken from
    // the layer.
    EXPECT_EQ(RS_FilterDXFRW::widthToNumber(static_cast<RS2::LineWidth>(26)), 31);
    EXPECT_EQ(RS_FilterDXFRW::widthToNumber(RS2::WidthByLayer), 29);
    // No pen and a solid line share one name, so the name alone cannot tell them apart after a
    // read.
    EXPECT_EQ(RS_FilterDXFRW::lineTypeToName(RS2::NoPen), "CONTINUOUS");
    EXPECT_EQ(RS_FilterDXFRW::lineTypeToName(RS2::SolidLine), "CONTINUOUS");
    EXPECT_EQ(RS_FilterDXFRW::lineTypeToName(RS2::LineByLayer), "ByLayer");
    // A DXF value ends with its line, so a line break within a text is written as the two
    // characters \P.
    EXPECT_EQ(RS_FilterDXFRW::toDxfString("a\nb"), "a\\Pb");
}

TEST_F(DxfExport, HeaderCodePageGridAndEscapedLayerNames)
{
    // The x spacing of 0 comes back as 10 in the checks below, while the y spacing of 5 comes back
    // unchanged. The last argument is the DXF group code, 10 for a point.
    graphic.addVariable("$GRIDUNIT", RS_Vector(0, 5), 10);
    // Written raw, the break in this name would split one value over two lines and shift every
    // pair of group code and value after it.
    auto odd = std::make_unique<RS_Layer>("two\nlines");
    // The pointer is taken before release() empties the unique_ptr; the line further down still
    // needs it.
    RS_Layer* oddLayer = odd.get();
    graphic.addLayer(odd.release());
    auto* line = new RS_Line(&graphic, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 0)));
    line->setLayer(oddLayer);
    graphic.addEntity(line);
    const std::string file = path("header.dxf");
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, RS2::FormatDXF));
    bool skip = false;
    const QJsonObject read = ezdxfRead(file, &skip);
    if (skip) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    EXPECT_TRUE(read["audit_errors"].toArray().isEmpty())
        << QJsonDocument(read["audit_errors"].toArray()).toJson().toStdString();
    // The drawing sets no code page up to this point, so this is the default.
    EXPECT_EQ(read["header"].toObject()["$DWGCODEPAGE"].toString(), "ISO8859-1");
    const QJsonArray grid = read["grid"].toArray();
    EXPECT_DOUBLE_EQ(grid[0].toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(grid[1].toDouble(), 5.0);
    // The layer and the entity on it carry the same name.
    bool listed = false;
    // The two names are compared with each other and not with a fixed spelling, so the test does
    // not depend on how the line break is escaped.
    for (const auto& l : read["layers"].toArray()) {
        listed = listed || l.toObject()["name"] == read["entities"].toArray()[0].toObject()["layer"];
    }
    EXPECT_TRUE(listed);

    // A drawing read from a file keeps its own code page.
    graphic.addVariable("$DWGCODEPAGE", std::string("ANSI_1252"), 3);
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, RS2::FormatDXF));
    EXPECT_EQ(ezdxfRead(file, &skip)["header"].toObject()["$DWGCODEPAGE"].toString(), "ANSI_1252");
}

// Exports three drawings to five versions each, checks the declared unit, then imports every file
// again to see that the lengths stay as they are.
TEST_F(DxfExport, EveryVersionSaysItsUnitIsTheMillimetre)
{
    // A new drawing has no unit variable; one read from inches holds millimetres after the read; one read from a
    // file without a unit holds the file's numbers, which the program takes as millimetres. Each is written so.
    const struct {
        const char* what;
        // Empty for the drawing built in place; otherwise the DXF text to import first.
        std::string file;
        // Where the line must end, in millimetres, after the read and after the round trip. From
        // inches, (10, 5) becomes (10 * 25.4, 5 * 25.4) = (254, 127).
        RS_Vector end;
    } drawings[] = {
        {"a new drawing", "", RS_Vector(10, 5)},
        {"read from inches", dxfFile({{9, "$INSUNITS"}, {70, "1"}}, {}, lineOn("0")), RS_Vector(254, 127)},
        {"read without a unit", dxfFile({{9, "$INSUNITS"}, {70, "0"}}, {}, lineOn("0")), RS_Vector(10, 5)},
    };
    for (const auto& d : drawings) {
        SCOPED_TRACE(d.what);
        // All cases share one drawing, so it is emptied first; a line left from the case before
        // would break the count of one below.
        graphic.newDoc();
        if (d.file.empty()) {
            graphic.addEntity(new RS_Line(&graphic, RS_LineData(RS_Vector(0, 0), d.end)));
        } else {
            ASSERT_TRUE(import(d.file));
        }
        for (RS2::FormatType format : {RS2::FormatDXF, RS2::FormatDXF_AC1018, RS2::FormatDXF_AC1015,
                                       RS2::FormatDXF_AC1014, RS2::FormatDXF_AC1009}) {
            SCOPED_TRACE(format);
            const std::string file = path("units-" + std::to_string(format) + ".dxf");
            ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, format));
            bool skip = false;
            const QJsonObject read = ezdxfRead(file, &skip);
            if (skip) {
                GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
            }
            // A missing variable reads as -1 instead of 0, since 0 is a valid value of its own,
            // meaning no unit.
            EXPECT_EQ(read["header"].toObject()["$INSUNITS"].toInt(-1), static_cast<int>(RS2::Millimeter));
            EXPECT_TRUE(read["audit_errors"].toArray().isEmpty())
                << QJsonDocument(read["audit_errors"].toArray()).toJson().toStdString();
            // Read back, nothing is scaled again.
            RS_Graphic back;
            // The file is read into a second drawing, so the one being exported stays the same for
            // the versions still to come.
            back.newDoc();
            ASSERT_TRUE(RS_FileIO::instance()->fileImport(back, file, RS2::FormatDXF));
            ASSERT_EQ(back.count(), 1u);
            EXPECT_LT(back.entityAt(0)->getEndpoint().distanceTo(d.end), 1e-9);
        }
    }
}

TEST_F(DxfExport, ArcsAndCirclesReadInGoToR12AsArcsAndCircles)
{
    // Read in, an arc and a circle are elliptic arcs of ratio 1: R12, which has no ELLIPSE, takes them as its own
    // ARC and CIRCLE, running as they run (the turned-over arc clockwise from 160 to 70 degrees is the arc from 70
    // to 160). A true ellipse goes as a polyline whose pieces stay within the splines' tolerance.
    ASSERT_TRUE(
        import(dxfFile({}, {},
                       joined({{{0, "ARC"}, {8, "0"}, {10, "50"}, {20, "60"}, {40, "100"}, {50, "0"}, {51, "90"}},
                               {{0, "ARC"},
                                {8, "0"},
                                {10, "5"},
                                {20, "5"},
                                {40, "4"},
                                {210, "0"},
                                {220, "0"},
                                {230, "-1"},
                                {50, "20"},
                                {51, "110"}},
                               {{0, "CIRCLE"}, {8, "0"}, {10, "20"}, {20, "20"}, {40, "6.35"}},
                               {{0, "ELLIPSE"},
                                {8, "0"},
                                {10, "0"},
                                {20, "0"},
                                {11, "300"},
                                {21, "0"},
                                {40, "0.4"},
                                {41, "0"},
                                {42, num(RS_Const::TwoPi)}}}))));
    ASSERT_EQ(graphic.count(), 4u);
    // R12 is the version at issue, as the newer ones could take all of these as ellipses without
    // losing their shape.
    const std::string file = path("curves-r12.dxf");
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, RS2::FormatDXF_AC1009));
    bool skip = false;
    const QJsonObject read = ezdxfRead(file, &skip);
    if (skip) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
    const QJsonArray entities = read["entities"].toArray();
    ASSERT_EQ(typesOf(entities), (std::vector<std::string>{"ARC", "ARC", "CIRCLE", "POLYLINE"}));
    const struct {
        // For the second arc the extrusion of (0, 0, -1) mirrors x: the centre (5, 5) becomes (-5,
        // 5), and the angles 20 and 110 become 180 - 20 = 160 and 180 - 110 = 70. Mirroring also
        // turns the direction round, so counter-clockwise it runs from 70 to 160.
        RS_Vector centre;
        double radius;
        double from;
        double to;
    } arcs[] = {{RS_Vector(50, 60), 100, 0, 90}, {RS_Vector(-5, 5), 4, 70, 160}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject arc = entities[i].toObject();
        EXPECT_LT(pointOf(arc["points"].toArray()[0]).distanceTo(arcs[i].centre), 1e-9) << i;
        EXPECT_NEAR(arc["radius"].toDouble(), arcs[i].radius, 1e-9) << i;
        EXPECT_NEAR(arc["angles"].toArray()[0].toDouble(), arcs[i].from, 1e-9) << i;
        EXPECT_NEAR(arc["angles"].toArray()[1].toDouble(), arcs[i].to, 1e-9) << i;
    }
    EXPECT_NEAR(entities[2].toObject()["radius"].toDouble(), 6.35, 1e-9);
    // The ellipse's pieces: their vertices on it, a parameter step h apart, so that each piece strays at most
    // 300 h^2 / 8 from it.
    const QJsonArray vertices = entities[3].toObject()["points"].toArray();
    ASSERT_GT(vertices.size(), 128);
    double widest = 0.0;
    for (int k = 0; k + 1 < vertices.size(); ++k) {
        const RS_Vector a = pointOf(vertices[k]);
        const RS_Vector b = pointOf(vertices[k + 1]);
        // The ellipse's half axes are 300 and 0.4 * 300 = 120. Dividing by them maps it onto the
        // unit circle, so a vertex on the ellipse has length 1.
        EXPECT_NEAR(std::hypot(a.x / 300.0, a.y / 120.0), 1.0, 1e-9);
        // On that unit circle atan2 gives the parameter of each vertex. The remainder removes the
        // jump where atan2 wraps: from 3.1 to -3.1 the difference is -6.2, which becomes a step of
        // about 0.083.
        const double step = std::remainder(std::atan2(b.y / 120.0, b.x / 300.0) - std::atan2(a.y / 120.0, a.x / 300.0),
                                           RS_Const::TwoPi);
        widest = std::max(widest, std::fabs(step));
    }
    // The widest step decides, as the largest stray grows with its square. The small factor leaves
    // room for rounding when a step sits right at the limit.
    EXPECT_LE(300.0 * widest * widest / 8.0, RS_Spline::ChordTolerance * (1.0 + 1e-9));
}

TEST_F(DxfExport, UnwritablePathFailsAndKeepsTheOldFileAndTheDrawingsName)
{
    buildEveryKind(graphic);
    const std::string old = write("old.dxf", "old content");
    // Binds the drawing to a file and format of its own, which the exports below must leave alone.
    graphic.saveAs(path("own.kep"), RS2::FormatKEP, true);
    ASSERT_EQ(graphic.getFilename(), path("own.kep"));
    // The folder does not exist, so the file cannot be created there.
    const std::string unwritable = path("no-such-folder/out.dxf");
    RS_FilterDXFRW filter;
    // The filter is called directly first, because its error code and message are read from the
    // filter object; the same export then goes through RS_FileIO.
    EXPECT_FALSE(filter.fileExport(graphic, unwritable, RS2::FormatDXF));
    EXPECT_EQ(filter.lastErrorCode(), RS_FilterDXFRW::WriteError);
    EXPECT_NE(filter.lastError().find("no-such-folder"), std::string::npos);
    EXPECT_FALSE(RS_FileIO::instance()->fileExport(graphic, unwritable, RS2::FormatDXF));
    // A successful export neither: the drawing stays bound to its own file and format.
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, old, RS2::FormatDXF));
    // Were the name or format taken over from the export, the next plain save would go to the DXF
    // instead of the drawing's own file.
    EXPECT_EQ(graphic.getFilename(), path("own.kep"));
    EXPECT_EQ(graphic.getFormatType(), RS2::FormatKEP);
}

// Exports, imports into an empty drawing and compares the extents of the entities pair by pair,
// once for the current version and once for R12, which replaces more kinds of entity by simpler
// ones.
TEST_F(DxfExport, RoundTripKeepsTheGeometry)
{
    buildEveryKind(graphic);
    for (RS2::FormatType format : {RS2::FormatDXF, RS2::FormatDXF_AC1009}) {
        const std::string file = path("round-" + std::to_string(format) + ".dxf");
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, format));
        RS_Graphic back;
        back.newDoc();
        const LC_FileResult opened = RS_FileIO::instance()->fileImport(back, file, RS2::FormatDXF);
        ASSERT_TRUE(opened) << format;
        EXPECT_TRUE(back.findLayer("helper")->isConstruction());
        if (format == RS2::FormatDXF) {
            EXPECT_EQ(back.findLayer("cut3")->getPen().getColor(), RS_Color(250, 10, 10));
            EXPECT_EQ(back.findLayer("cut3")->getPen().getWidth(), RS2::Width07);
        } else {
            // R12 holds neither true colours nor line weights: the nearest indexed colour stands in.
            EXPECT_EQ(back.findLayer("cut3")->getPen().getColor(), RS_Color(255, 0, 0));
        }
        ASSERT_NE(back.findBlock("peg"), nullptr);
        // Every outline keeps its extent; arcs and circles come back as polylines and ellipses of the same shape.
        std::vector<RS_Entity*> before(graphic.begin(), graphic.end());
        std::vector<RS_Entity*> after(back.begin(), back.end());
        // Points, solid fills and texts are written for other programs; the import leaves them out, as the canvas,
        // the exports and the job do, and says so.
        std::vector<RS_Entity*> drawn;
        // Leaves out the kinds the import skips, so the two lists can be paired by index: of the
        // 13 entities built, the point, the solid and the text drop out and 10 remain.
        for (RS_Entity* e : before) {
            if (e->rtti() != RS2::EntityMText && e->rtti() != RS2::EntityPoint && e->rtti() != RS2::EntitySolid) {
                drawn.push_back(e);
            }
        }
        // R12 counts two texts because the two-line text was written as one TEXT for each line.
        EXPECT_EQ(opened.notes,
                  format == RS2::FormatDXF ? "not imported: 1 multi-line text, 1 point, 1 solid fill"
                                           : "not imported: 2 texts, 1 point, 1 solid fill");
        std::vector<RS_Entity*> read(after);
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(read.size(), drawn.size()) << format;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // The extents are worked out afresh on both sides before they are compared.
            drawn[i]->calculateBorders();
            read[i]->calculateBorders();
            // Curves that may come back as polylines get a looser limit: 0.05 for arcs and
            // ellipses, 0.5 for the spline. The rest, the circle among them, must match to 1e-6.
            const double tolerance = drawn[i]->rtti() == RS2::EntityArc || drawn[i]->rtti() == RS2::EntityEllipse ? 0.05
                : drawn[i]->rtti() == RS2::EntitySpline                                                           ? 0.5
                                                        : 1e-6;
            EXPECT_LT(drawn[i]->getMin().distanceTo(read[i]->getMin()), tolerance) << format << " entity " << i;
            EXPECT_LT(drawn[i]->getMax().distanceTo(read[i]->getMax()), tolerance) << format << " entity " << i;
        }
    }
}

// Takes each name through three readers: the raw bytes in the file, the program's own import, and
// ezdxf.
TEST_F(DxfExport, NamesGoInTheBytesOfTheDeclaredCodePage)
{
    // A character the code page holds is its byte; only the rest is escaped. ezdxf finds the layer by its name
    // in the record and on the entity, and so does the import.
    struct Case {
        const char* codePage; // none: the default, Latin-1
        // The layer name as the program holds it, in UTF-8.
        std::string name;
        // The same name as it must stand in the file. For example, the u with two dots is C3 BC in
        // UTF-8 and the single byte FC in Latin-1, and the euro sign E2 82 AC is 80 in ANSI_1252.
        std::string bytes;
        // Set when the code page lacks a character: in the last case Latin-1 holds the first part
        // of the name, and the Chinese character goes as \U+5207.
        bool escaped;
    };
    const Case cases[] = {
        {nullptr, "Grav\xc3\xbcr", "Grav\xfcr", false},
        {"ANSI_1252", "Preis \xe2\x82\xac", "Preis \x80", false},
        {"ANSI_1251", "\xd0\xa0\xd0\xb5\xd0\xb7", "\xd0\xe5\xe7", false},
        {"ISO8859-1", "Grav\xc3\xbcr \xe5\x88\x87", "Grav\xfcr \\U+5207", true},
    };
    for (const Case& c : cases) {
        RS_Graphic drawing;
        drawing.newDoc();
        // Without a code page in the case the variable stays unset, so the export falls back to
        // its default.
        if (c.codePage != nullptr) {
            drawing.addVariable("$DWGCODEPAGE", std::string(c.codePage), 3);
        }
        auto named = std::make_unique<RS_Layer>(c.name);
        RS_Layer* layer = named.get();
        drawing.addLayer(named.release());
        auto* line = new RS_Line(&drawing, RS_LineData(RS_Vector(0, 0), RS_Vector(1, 0)));
        line->setLayer(layer);
        drawing.addEntity(line);
        const std::string file = path("codepage.dxf");
        // Code pages hold the text of the versions before AC1021.
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(drawing, file, RS2::FormatDXF_AC1015));
        QFile written(QString::fromStdString(file));
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // The file is read as bytes, since decoding it would hide which code page was used. The
        // search puts a line break on both sides of the name, so it counts whole values and not
        // parts of longer ones.
        const QByteArray text = written.readAll();
        // In the LAYER record and on the line.
        EXPECT_EQ(text.count(QByteArray::fromStdString("\n" + c.bytes + "\n")), 2) << c.name;

        RS_Graphic back;
        back.newDoc();
        ASSERT_TRUE(RS_FileIO::instance()->fileImport(back, file, RS2::FormatDXF)) << c.name;
        // The lookup uses the original UTF-8 name, so the import must undo both the code page and
        // the escape.
        EXPECT_NE(back.findLayer(c.name), nullptr) << c.name;

        bool skip = false;
        const QJsonObject read = ezdxfRead(file, &skip);
        if (skip) {
            GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
        }
        if (c.escaped) {
            continue; // the escape holds a backslash, which a layer name may not: other readers object to it
        }
        EXPECT_TRUE(read["audit_errors"].toArray().isEmpty())
            << c.name << QJsonDocument(read["audit_errors"].toArray()).toJson().toStdString();
        bool listed = false;
        for (const auto& l : read["layers"].toArray()) {
            listed = listed || l.toObject()["name"].toString().toStdString() == c.name;
        }
        EXPECT_TRUE(listed) << c.name;
        ASSERT_EQ(read["entities"].toArray().size(), 1) << c.name;
        EXPECT_EQ(read["entities"].toArray()[0].toObject()["layer"].toString().toStdString(), c.name);
    }
}

TEST_F(DxfExport, NamesPastAsciiAndClosedSplinesComeBack)
{
    // The literal is split before the 3 because a hex escape takes in all hex digits that follow:
    // joined, \xb2 and 3 would be read as one escape too large for a char.
    auto chinese = std::make_unique<RS_Layer>("\xe5\x88\x87\xe5\x89\xb2"
                                              "3");
    RS_Layer* layer = chinese.get();
    graphic.addLayer(chinese.release());
    // A closed spline of degree 3 through the import: it comes back as a closed polyline, not as a
    // spline.
    RS_SplineData sd(3, true);
    sd.controlPoints = {RS_Vector(0, 0), RS_Vector(10, 0), RS_Vector(10, 10), RS_Vector(0, 10)};
    auto* spline = new RS_Spline(&graphic, sd);
    spline->update();
    spline->setLayer(layer);
    graphic.addEntity(spline);
    const std::string file = path("names.dxf");
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, RS2::FormatDXF));
    // AC1021 holds text as UTF-8: the name goes as its own bytes.
    QFile written(QString::fromStdString(file));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The two places are the layer's record and the entity on it; the line breaks around the name
    // make sure that it stands alone and unescaped.
    EXPECT_EQ(written.readAll().count("\n\xe5\x88\x87\xe5\x89\xb2"
                                      "3\n"),
              2);
    RS_Graphic back;
    back.newDoc();
    ASSERT_TRUE(RS_FileIO::instance()->fileImport(back, file, RS2::FormatDXF));
    ASSERT_NE(back.findLayer("\xe5\x88\x87\xe5\x89\xb2"
                             "3"),
              nullptr);
    EXPECT_EQ(back.getEngraveLayerList()->getLayerParam(6)->name, "C03");
    std::vector<RS_Entity*> entities(back.begin(), back.end());
    ASSERT_EQ(entities.size(), 1u);
    // The kind is asserted before the cast to RS_Polyline below, which does not check it itself.
    ASSERT_EQ(entities[0]->rtti(), RS2::EntityPolyline);
    EXPECT_TRUE(static_cast<RS_Polyline*>(entities[0])->isClosed());
    spline->calculateBorders();
    entities[0]->calculateBorders();
    // The polyline follows the curve in straight pieces, so the corners of the two extents may
    // differ a little.
    EXPECT_LT(spline->getMin().distanceTo(entities[0]->getMin()), 0.2);
    EXPECT_LT(spline->getMax().distanceTo(entities[0]->getMax()), 0.2);
}

// Stricter than the audits of the other tests, which look at errors: here the repairs ezdxf makes
// on its own are counted too, and there must be none.
TEST_F(DxfExport, AnAuditOfSimpleShapesFindsNothingToRepair)
{
    graphic.addEntity(new RS_Line(&graphic, RS_LineData(RS_Vector(0, 0), RS_Vector(10, 5))));
    graphic.addEntity(new RS_Circle(&graphic, RS_CircleData(RS_Vector(20, 20), 2.5)));
    graphic.addEntity(new RS_Arc(&graphic, RS_ArcData(RS_Vector(5, 5), 3.0, 0.0, RS_Const::HalfPi, false)));
    auto* polyline = new RS_Polyline(&graphic);
    for (const RS_Vector& p : {RS_Vector(0, 40), RS_Vector(10, 40), RS_Vector(10, 50)})
        polyline->addVertex(p, 0.0);
    polyline->setClosed(true);
    polyline->endPolyline();
    graphic.addEntity(polyline);
    graphic.addEntity(
        new RS_MText(&graphic,
                     RS_MTextData(RS_Vector(30, 10), 2.5, 30.0, RS_MTextData::VAlignTop, RS_MTextData::HAlignLeft,
                                  RS_MTextData::LeftToRight, RS_MTextData::AtLeast, 1.0, "text", "Standard", 0.0)));
    // Checked before the loop, as without ezdxf the exports here would have nothing to judge them.
    if (!ezdxfInstalled())
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    for (RS2::FormatType format : {RS2::FormatDXF, RS2::FormatDXF_AC1018, RS2::FormatDXF_AC1014}) {
        SCOPED_TRACE(format);
        const std::string file = path("simple-" + std::to_string(format) + ".dxf");
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, file, format));
        // The script prints the number of errors and of repairs on its first line, then one line
        // for each repair, which the report shows on failure. The file name goes as an argument of
        // its own, so it needs no quoting inside the script.
        const BoundedRun audit =
            runBounded(kEzdxfPython,
                       {"-c",
                        "import sys, ezdxf; doc = ezdxf.readfile(sys.argv[1]); a = doc.audit(); "
                        "print(len(a.errors), len(a.fixes)); [print(f.code, f.message) for f in a.fixes]",
                        QString::fromStdString(file)},
                       60000);
        ASSERT_TRUE(audit.succeeded()) << "the ezdxf audit of " << file << " " << audit.report();
        // value(0) gives an empty string if there is no such line, so missing output fails the
        // comparison instead of crashing.
        const QStringList lines = audit.output.trimmed().split('\n');
        EXPECT_EQ(lines.value(0), QStringLiteral("0 0")) << audit.report();
    }
}

// DXF links a picture's file rather than holding it, and a frame standing for it would be cut as a line: pictures are
// left out and counted. A drawing with nothing else to write, like an empty one, makes no file; what was at the path
// stays.
TEST_F(DxfExport, PicturesAreLeftOutAndAFileOfNothingIsNotWritten)
{
    // The picture is a real file on disk, so it is left out for being a picture and not because
    // its file is missing.
    const QString pictureFile = QString::fromStdString(path("photo.png"));
    QImage pixels(40, 30, QImage::Format_RGB32);
    pixels.fill(Qt::gray);
    ASSERT_TRUE(pixels.save(pictureFile));
    // The parent is passed in because the same picture is placed both directly in a drawing and
    // inside a group. With u and v of length 1 and a size of 40 by 30, each pixel covers one unit.
    const auto photo = [&pictureFile](RS_EntityContainer* parent) {
        RS_ImageData data;
        data.insertionPoint = RS_Vector(5, 5);
        data.uVector = RS_Vector(1, 0);
        data.vVector = RS_Vector(0, 1);
        data.size = RS_Vector(40, 30);
        data.file = pictureFile.toStdString();
        auto* image = new RS_Image(parent, data);
        image->update();
        return image;
    };
    const auto line = [](RS_EntityContainer* parent) {
        return new RS_Line(parent, RS_LineData(RS_Vector(0, 0), RS_Vector(10, 5)));
    };
    using Nothing = LC_ExportContent::Nothing;
    const struct {
        const char* name;
        std::function<void(RS_Graphic&)> build;
        // The reason expected for writing no file, or None when the export must succeed.
        Nothing nothing;
        // Pictures left out are counted in a successful export as well as in one that fails for
        // having nothing else.
        std::size_t pictures;
    } cases[] = {
        {"empty", [](RS_Graphic&) {}, Nothing::EmptyDrawing, 0},
        {"empty group", [](RS_Graphic& g) { g.addEntity(new RS_Group(&g, true)); }, Nothing::EmptyDrawing, 0},
        {"hidden line",
         [&line](RS_Graphic& g) {
             auto layer = std::make_unique<RS_Layer>("off");
             // A line on a frozen layer does not count as content, so this drawing is reported as
             // empty although it holds an entity.
             layer->freeze(true);
             g.addLayer(layer.release());
             RS_Entity* e = line(&g);
             e->setLayer(g.findLayer("off"));
             g.addEntity(e);
         },
         Nothing::EmptyDrawing, 0},
        {"photo", [&photo](RS_Graphic& g) { g.addEntity(photo(&g)); }, Nothing::OnlyPictures, 1},
        {"photo and line",
         [&](RS_Graphic& g) {
             g.addEntity(photo(&g));
             g.addEntity(line(&g));
         },
         Nothing::None, 1},
        {"grouped photo and line",
         [&](RS_Graphic& g) {
             // Both the count and the export must look inside groups: the picture in it is
             // counted, and the line comes out as a plain LINE.
             auto* group = new RS_Group(&g, true);
             group->addEntity(photo(group));
             group->addEntity(line(group));
             g.addEntity(group);
         },
         Nothing::None, 1},
    };
    // Declared outside the loops so that, without ezdxf, the checks on results and kept files
    // still run for every case; the skip is reported at the very end.
    bool skip = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RS_Graphic drawing;
        drawing.newDoc();
        c.build(drawing);
        for (RS2::FormatType format : {RS2::FormatDXF, RS2::FormatDXF_AC1009}) {
            // Puts a file at the path before each export, so the test can tell an untouched file
            // from one that was emptied or replaced.
            const std::string file = write(std::string(c.name) + "-" + std::to_string(format) + ".dxf", "old content");
            const LC_FileResult written = RS_FileIO::instance()->fileExport(drawing, file, format);
            const LC_ExportContent content = written.content;
            EXPECT_EQ(content.nothing(), c.nothing);
            EXPECT_EQ(content.pictures, c.pictures);
            // With nothing to write, the export must fail with its own kind of failure, give the
            // same reason as the content record, and leave the old bytes in place. There is no new
            // file to read, so the case ends here.
            if (c.nothing != Nothing::None) {
                EXPECT_FALSE(written);
                EXPECT_EQ(written.failure, LC_FileFailure::NothingToWrite);
                EXPECT_EQ(written.error, content.nothingReason());
                QFile kept(QString::fromStdString(file));
                ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
                EXPECT_EQ(kept.readAll(), QByteArray("old content"));
                continue;
            }
            ASSERT_TRUE(written) << written.error;
            // For R12 the result and the picture count are enough; the entities are read back from
            // the current version.
            if (format != RS2::FormatDXF) {
                continue;
            }
            const QJsonObject read = ezdxfRead(file, &skip);
            if (skip) {
                continue;
            }
            // The line alone: no outline of the picture, no reference to its file.
            EXPECT_EQ(typesOf(read["entities"].toArray()), std::vector<std::string>{"LINE"});
        }
    }
    if (skip) {
        GTEST_SKIP() << "Debian's python3-ezdxf is not installed";
    }
}
