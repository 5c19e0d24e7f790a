// SVG export: the file's frame and numbers, every visible kind, pictures, failed saves; xmllint and rsvg-convert.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <tinyxml2.h>

#include "bounded_run.h"
#include "lc_clipperpaths.h"
#include "lc_filefilters.h"
#include "lc_rivivizesvg.h"
#include "lc_xmlwriterqxmlstreamwriter.h"
#include "rs_arc.h"
#include "rs_block.h"
#include "rs_bezier.h"
#include "rs_character.h"
#include "rs_circle.h"
#include "rs_clipart.h"
#include "rs_ellipse.h"
#include "rs_filtersvg.h"
#include "rs_graphic.h"
#include "rs_group.h"
#include "rs_hatch.h"
#include "rs_image.h"
#include "rs_insert.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_spline.h"
#include "svg_raster.h"

namespace {

const char* const SvgExportSvgNamespace = "http://www.w3.org/2000/svg";

// mkpath creates the folder with its parents and succeeds when it is already there, so callers can
// write into it in whatever order the tests run.
QString svgExportOutputDir()
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    return QString(TK_TEST_OUTPUT_DIR);
}

// The file the export writes for a drawing, as text.
std::string svgExportText(RS_Graphic& drawing, double lineWidth = 0.2)
{
    // The raw pointer is kept next to the exporter because the text is read from the writer, not
    // from the exporter. It is copied into the returned string while the exporter still lives, so
    // nothing refers to the writer afterwards.
    auto* writer = new LC_XMLWriterQXmlStreamWriter();
    LC_RivivIzeSVG exporter(writer, true, lineWidth);
    exporter.generate(&drawing);
    return writer->text();
}

// The export saved into the test output folder under name; the file's path.
std::string svgExportFile(RS_Graphic& drawing, const std::string& name)
{
    const std::string file = (svgExportOutputDir() + "/" + QString::fromStdString(name)).toStdString();
    LC_RivivIzeSVG exporter(new LC_XMLWriterQXmlStreamWriter(), true, 0.2);
    exporter.generate(&drawing);
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and cannot be used
    // in a function that returns a string. The path therefore comes back after a failed save too,
    // with the test already marked as failed.
    EXPECT_TRUE(exporter.savedFile(file)) << exporter.lastError();
    return file;
}

// xmllint's verdict; skipped (true) where Debian's libxml2-utils is missing.
::testing::AssertionResult svgExportWellFormed(const std::string& file)
{
    const QString xmllint = QStandardPaths::findExecutable("xmllint");
    if (xmllint.isEmpty()) {
        return ::testing::AssertionSuccess() << "xmllint missing";
    }
    // With --noout xmllint prints complaints but not the document itself, so the report quoted on
    // failure stays short.
    const BoundedRun lint = runBounded(xmllint, {"--noout", QString::fromStdString(file)}, 60000);
    if (!lint.succeeded()) {
        return ::testing::AssertionFailure() << "xmllint on " << file << " " << lint.report();
    }
    return ::testing::AssertionSuccess();
}

// The elements of a parsed export, in document order, below the root.
void svgExportCollect(const tinyxml2::XMLElement* parent, std::vector<const tinyxml2::XMLElement*>& out)
{
    // Depth first, a parent pushed before its children: an outer group gets a lower index than the
    // groups inside it. Tests that look at groups[1] or paths[0] count on this order. The root
    // itself is not pushed by this function.
    for (const tinyxml2::XMLElement* e = parent->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
        out.push_back(e);
        svgExportCollect(e, out);
    }
}

// Parses the text into doc and picks out the elements of one name. The returned pointers belong to
// doc, so it has to outlive the vector. Parsing into the same doc again would clear it and leave
// earlier results dangling, which is why a test with several queries uses one document for each.
// Text that does not parse records a failure and yields an empty vector, so callers check the size
// before indexing.
std::vector<const tinyxml2::XMLElement*> svgExportElements(tinyxml2::XMLDocument& doc, const std::string& text,
                                                           const char* name)
{
    std::vector<const tinyxml2::XMLElement*> all;
    std::vector<const tinyxml2::XMLElement*> named;
    if (doc.Parse(text.c_str()) != tinyxml2::XML_SUCCESS || doc.RootElement() == nullptr) {
        ADD_FAILURE() << "the export does not parse:\n" << text;
        return named;
    }
    svgExportCollect(doc.RootElement(), all);
    for (const tinyxml2::XMLElement* e : all) {
        if (std::string(e->Name()) == name) {
            named.push_back(e);
        }
    }
    return named;
}

std::string svgExportAttr(const tinyxml2::XMLElement* e, const char* name)
{
    const char* value = e->Attribute(name);
    return value != nullptr ? value : "<none>";
}

// A drawing with one of every kind the canvas paints (pictures apart), placed within 0..100 × 0..60.
void svgExportEveryKind(RS_Graphic& g, const std::string& clipartFile)
{
    g.addEntity(new RS_Line(&g, RS_Vector(2, 2), RS_Vector(40, 12)));

    auto* open = new RS_Polyline(&g);
    open->addVertex(RS_Vector(5, 20));
    open->addVertex(RS_Vector(15, 20), 0.0);
    // The bulge set here shapes the segment that leads to the vertex added next, so it has to come
    // before that addVertex. A bulge is the tangent of a quarter of the swept angle: 0.6 bends the
    // segment from (15, 20) to (25, 25) through about 124 degrees.
    open->setNextBulge(0.6);
    open->addVertex(RS_Vector(25, 25));
    g.addEntity(open);

    auto* closed = new RS_Polyline(&g, RS_PolylineData(RS_Vector(), RS_Vector(), true));
    closed->addVertex(RS_Vector(30, 30));
    closed->addVertex(RS_Vector(45, 30), -0.4);
    closed->addVertex(RS_Vector(45, 45));
    closed->addVertex(RS_Vector(30, 45));
    closed->endPolyline();
    g.addEntity(closed);

    // One closed path mixes a straight side, a cubic, a quadratic and an elliptic arc, so a wrong
    // hand-over point between two kinds of segment shows up in the picture.
    auto* path = new RS_Polybezier(&g);
    path->moveTo(RS_Vector(50, 5));
    path->lineTo(RS_Vector(60, 5));
    path->cubicTo(RS_Vector(70, 5), RS_Vector(70, 20), RS_Vector(60, 20));
    path->quadTo(RS_Vector(50, 25), RS_Vector(50, 15));
    path->arcTo(4, 3, 20, 0, 1, RS_Vector(52, 9));
    path->closePath();
    g.addEntity(path);

    // Degree 3 goes with four control points, as degree 2 goes with three further down.
    RS_BezierData piece(3);
    piece.controlPoints = {RS_Vector(5, 50), RS_Vector(10, 60), RS_Vector(20, 40), RS_Vector(25, 55)};
    g.addEntity(new RS_Bezier(&g, piece));

    g.addEntity(new RS_Circle(&g, RS_CircleData(RS_Vector(80, 10), 6)));

    RS_EllipseData whole;
    whole.center = RS_Vector(80, 35);
    // The major axis is a vector from the centre, not a point in the drawing: length 8, tilted by
    // 0.5 radians. The ratio 0.5 then makes the minor half-axis 4.
    whole.majorP = RS_Vector(8 * std::cos(0.5), 8 * std::sin(0.5));
    whole.ratio = 0.5;
    g.addEntity(new RS_Ellipse(&g, whole));

    // Copied from the whole ellipse, so the tilt and the ratio carry over; the two differing
    // angles are what turn it into an arc.
    RS_EllipseData arc = whole;
    arc.center = RS_Vector(60, 50);
    arc.angle1 = 0.3;
    arc.angle2 = 4.0;
    g.addEntity(new RS_Ellipse(&g, arc));
    // The same angles again, but upright and with the direction reversed. An export that ignored
    // the flag would draw a different part of the ring.
    RS_EllipseData backwards = arc;
    backwards.center = RS_Vector(92, 52);
    backwards.majorP = RS_Vector(0, 6);
    backwards.reversed = true;
    g.addEntity(new RS_Ellipse(&g, backwards));

    auto* group = new RS_Group(&g, true);
    group->addEntity(new RS_Line(group, RS_Vector(30, 52), RS_Vector(45, 58)));
    group->addEntity(new RS_Circle(group, RS_CircleData(RS_Vector(40, 52), 2)));
    g.addEntity(group);

    auto* glyph = new RS_Character(&g);
    auto* contour = new RS_Polybezier(glyph);
    contour->moveTo(RS_Vector(88, 22));
    contour->lineTo(RS_Vector(96, 22));
    contour->lineTo(RS_Vector(92, 28));
    contour->closePath();
    glyph->addEntity(contour);
    g.addEntity(glyph);

    // The insert below refers to this block by its name "mark", so the block is put into the
    // drawing first. Its two shapes in a 2 by 2 array give eight placed copies.
    auto* block = new RS_Block(&g, RS_BlockData("mark", RS_Vector(0, 0), false));
    block->addEntity(new RS_Line(block, RS_Vector(0, 0), RS_Vector(3, 0)));
    block->addEntity(new RS_Circle(block, RS_CircleData(RS_Vector(1.5, 1.5), 1)));
    g.addBlock(block);
    g.addEntity(
        new RS_Insert(&g, RS_InsertData("mark", RS_Vector(60, 30), RS_Vector(1.5, 1.5), 0.3, 2, 2, RS_Vector(5, 5))));

    auto* clipart = new RS_Clipart(&g, RS_ClipartData(clipartFile, RS_Vector(0, 0)));
    clipart->update();
    clipart->move(RS_Vector(10, 30));
    g.addEntity(clipart);

    g.update();
}

// Writes a small SVG for the clipart to load. Its viewBox has the same numbers as its width and
// height, so the shapes are not scaled inside the file. The QFile closes when the function
// returns, so the contents are on disk before a caller uses the path.
std::string svgExportClipartFile()
{
    const QString file = svgExportOutputDir() + "/export_clipart.svg";
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='8' viewBox='0 0 10 8'>"
              "<path d='M1,1 L9,1 L5,7 Z'/><circle cx='5' cy='3' r='1.5'/></svg>");
    return file.toStdString();
}

// Our own flattening of what is visible, for stroking: a lone Bézier piece by its line children, and a closed
// path with its closing side (the flattening leaves that to the polygon).
void svgExportFlatten(RS_Entity* e, Clip::PathsD& out)
{
    // A hidden container returns here too, so nothing inside it is flattened, whatever its
    // children's own flags say. This has to agree with what the export leaves out, or the picture
    // comparison would report stray ink.
    if (e == nullptr || !e->isVisible()) {
        return;
    }
    // Containers are taken apart child by child, so a hidden child inside a visible group is still
    // skipped by the check above.
    switch (e->rtti()) {
    case RS2::EntityGroup:
    case RS2::EntityClipart:
    case RS2::EntityCharacter:
    case RS2::EntityText:
    case RS2::EntityInsert:
        for (RS_Entity* child : *static_cast<RS_EntityContainer*>(e)) {
            svgExportFlatten(child, out);
        }
        return;
    case RS2::EntityBezier: {
        Clip::PathD piece;
        for (RS_Entity* segment : *static_cast<RS_EntityContainer*>(e)) {
            // The first line gives its start and its end, the later ones just their end, so n
            // chained lines become n + 1 points without doubled joints.
            if (piece.empty()) {
                piece.emplace_back(segment->getStartpoint().x, segment->getStartpoint().y);
            }
            piece.emplace_back(segment->getEndpoint().x, segment->getEndpoint().y);
        }
        out.push_back(piece);
        return;
    }
    case RS2::EntityPolybezier: {
        auto* path = static_cast<RS_Polybezier*>(e);
        for (Clip::PathD& p : LC_ClipperPaths::breakPolybezier(path)) {
            // A triangle flattened to three points gets its first point again as a fourth. Without
            // it the stroked outline would lack its last side and differ from the rendered file.
            if (path->isClosed() && !p.empty()) {
                p.push_back(p.front());
            }
            out.push_back(std::move(p));
        }
        return;
    }
    default: {
        // A temporary container that does not own its contents (the false), so its destructor
        // leaves the entity to the drawing. It is there because the flattening function takes a
        // container and not a single entity.
        RS_EntityContainer one(nullptr, false);
        one.addEntity(e);
        for (Clip::PathD& p : LC_ClipperPaths::breakEntityContainer(&one)) {
            out.push_back(std::move(p));
        }
    }
    }
}

// Starts from the container's children, not the container itself, because a whole drawing is not
// one of the kinds the switch above takes apart.
Clip::PathsD svgExportFlattened(RS_EntityContainer& container)
{
    Clip::PathsD out;
    for (RS_Entity* e : container) {
        svgExportFlatten(e, out);
    }
    return out;
}

// gtest builds a new fixture for each test, so every test starts with its own empty drawing.
// Registering the file filters is repeated before each test as well, ahead of those that load
// clipart or import a file.
class SvgExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        LC_FileFilters::registerAll();
        drawing.newDoc();
    }
    RS_Graphic drawing;
};

} // namespace

TEST_F(SvgExport, OneLineGivesTheWholeFile)
{
    // The box is 10 by 5 and grows by half the 0.2 stroke on each side: the size becomes 10.2 by
    // 5.2 and the viewBox starts at -0.1. SVG's y axis points down, so y is written as 5 − y and
    // the line runs from (0, 5) to (10, 0). The comparison covers indentation and line ends too.
    drawing.addEntity(new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(10, 5)));
    EXPECT_EQ(svgExportText(drawing),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
              "width=\"10.2mm\" height=\"5.2mm\" viewBox=\"-0.1 -0.1 10.2 5.2\">\n"
              "    <g fill=\"none\" stroke=\"black\" stroke-width=\"0.2\">\n"
              "        <line x1=\"0\" y1=\"5\" x2=\"10\" y2=\"0\"/>\n"
              "    </g>\n"
              "</svg>\n");
}

TEST_F(SvgExport, NumbersKeepEightDecimalsWithoutTrailingZeros)
{
    struct Case {
        double value;
        const char* text;
    };
    // The less obvious cases: 0.123456789 is rounded at the eighth decimal, not cut off; -1e-12
    // rounds to zero and must lose its minus sign; a million must not turn into exponent notation.
    const Case cases[] = {
        {10, "10"},       {2.5, "2.5"},    {0.123456789, "0.12345679"}, {1.0 / 3.0, "0.33333333"}, {-1e-12, "0"},
        {-4.25, "-4.25"}, {1e6, "1000000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LC_RivivIzeSVG::numXml(c.value), c.text) << c.value;
    }
    drawing.addEntity(new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(12.5, 1.0 / 3.0)));
    tinyxml2::XMLDocument doc;
    // This call also fills doc, which the checks below read through its root. Stopping here on a
    // parse failure keeps them from using a null root.
    ASSERT_FALSE(svgExportElements(doc, svgExportText(drawing, 0.35), "g").empty());
    // The box and one stroke width.
    EXPECT_EQ(svgExportAttr(doc.RootElement(), "width"), "12.85mm");
    // One third of height plus the 0.35 stroke is 0.68333..., so the sum is rounded to eight
    // decimals like other numbers.
    EXPECT_EQ(svgExportAttr(doc.RootElement(), "height"), "0.68333333mm");
    EXPECT_EQ(svgExportAttr(doc.RootElement()->FirstChildElement("g"), "stroke-width"), "0.35");
}

TEST_F(SvgExport, ADrawingWithNothingToDrawWritesNoFileAndSaysSo)
{
    // An empty drawing, one whose only shape is hidden, one whose only container holds nothing: a file of size 0
    // with viewBox "0 0 0 0" would help nobody.
    RS_Graphic empty;
    empty.newDoc();
    RS_Graphic hiddenOnly;
    hiddenOnly.newDoc();
    auto* hidden = new RS_Line(&hiddenOnly, RS_Vector(0, 0), RS_Vector(10, 5));
    // The line has a real extent of 10 by 5, so this case can be told from the empty drawing just
    // by its visibility.
    hidden->setVisible(false);
    hiddenOnly.addEntity(hidden);
    RS_Graphic emptyGroup;
    emptyGroup.newDoc();
    emptyGroup.addEntity(new RS_Group(&emptyGroup, true));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The loop variable hides the fixture's member of the same name; after the loop, drawing means
    // the member again. The three rounds share one target path, which works because a refused save
    // must not create it.
    for (RS_Graphic* drawing : {&empty, &hiddenOnly, &emptyGroup}) {
        const std::string target = dir.filePath("out.svg").toStdString();
        LC_RivivIzeSVG exporter(new LC_XMLWriterQXmlStreamWriter(), true, 0.2);
        exporter.generate(drawing);
        EXPECT_FALSE(exporter.savedFile(target));
        EXPECT_EQ(exporter.lastError(), "There is nothing to export: the drawing is empty.");
        // The failure kind is checked besides the message, so code can tell an empty drawing from
        // a disk error without comparing texts.
        EXPECT_EQ(exporter.lastFailure(), LC_FileFailure::NothingToWrite);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(target)));
    }
    // The same exporter writes once the drawing has something to draw.
    LC_RivivIzeSVG exporter(new LC_XMLWriterQXmlStreamWriter(), true, 0.2);
    // Generating the empty drawing first puts this exporter into its nothing-to-export state; the
    // second generate has to clear that, or the save would still be refused.
    exporter.generate(&empty);
    drawing.addEntity(new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(10, 5)));
    exporter.generate(&drawing);
    EXPECT_TRUE(exporter.savedFile(dir.filePath("drawn.svg").toStdString())) << exporter.lastError();
}

TEST_F(SvgExport, PathDataOfPolylinesPathsAndPieces)
{
    auto* closed = new RS_Polyline(&drawing, RS_PolylineData(RS_Vector(), RS_Vector(), true));
    closed->addVertex(RS_Vector(0, 0));
    closed->addVertex(RS_Vector(10, 0));
    closed->addVertex(RS_Vector(10, 5));
    closed->endPolyline();
    drawing.addEntity(closed);
    auto* open = new RS_Polyline(&drawing);
    open->addVertex(RS_Vector(0, 0));
    // Bulge 1 is tan(45°), a sweep of 180 degrees. Going counter-clockwise from (0, 0) to (4, 0),
    // the arc passes below through (2, -2), which is where the lower edge of the box comes from.
    open->setNextBulge(1.0); // a half circle, counter-clockwise
    open->addVertex(RS_Vector(4, 0));
    drawing.addEntity(open);
    auto* path = new RS_Polybezier(&drawing);
    path->moveTo(RS_Vector(0, 0));
    path->lineTo(RS_Vector(2, 0));
    path->quadTo(RS_Vector(3, 1), RS_Vector(2, 2));
    path->cubicTo(RS_Vector(1, 3), RS_Vector(0, 3), RS_Vector(0, 2));
    path->closePath();
    drawing.addEntity(path);
    RS_BezierData quad(2);
    quad.controlPoints = {RS_Vector(0, 0), RS_Vector(5, 5), RS_Vector(10, 0)};
    drawing.addEntity(new RS_Bezier(&drawing, quad));

    tinyxml2::XMLDocument doc;
    const auto paths = svgExportElements(doc, svgExportText(drawing), "path");
    ASSERT_EQ(paths.size(), 4u);
    // The box is (0, −2) to (10, 5): SVG y = 5 − y.
    EXPECT_EQ(svgExportAttr(paths[0], "d"), "M0,5 L10,5 L10,0 L0,5 Z ");
    // Half of the chord of 4 gives the radius 2. The large-arc flag is 0 for an exact half circle.
    // The sweep flag is 0 because SVG's 1 means clockwise on the screen, and this arc runs
    // counter-clockwise.
    EXPECT_EQ(svgExportAttr(paths[1], "d"), "M0,5 A2,2 0 0,0 4,5 ");
    // Control points are flipped like end points: the quadratic's (3, 1) becomes 3,4 and the
    // cubic's (1, 3) becomes 1,2.
    EXPECT_EQ(svgExportAttr(paths[2], "d"), "M0,5 L2,5 Q3,4 2,3 C1,2 0,2 0,3 Z ");
    EXPECT_EQ(svgExportAttr(paths[3], "d"), "M0,5 Q5,0 10,5 ");
}

TEST_F(SvgExport, EllipsesCircleAndEllipticArcs)
{
    drawing.addEntity(new RS_Circle(&drawing, RS_CircleData(RS_Vector(10, 10), 2)));
    RS_EllipseData whole;
    whole.center = RS_Vector(10, 10);
    whole.majorP = RS_Vector(0, 4); // turned a quarter
    whole.ratio = 0.5;
    drawing.addEntity(new RS_Ellipse(&drawing, whole));
    // As large as anything in this drawing: radius 5 around (10, 10) sets the box to 5..15 both
    // ways. A point (x, y) is therefore written as (x − 5, 15 − y), which puts the common centre
    // at 5,5.
    RS_EllipseData circleFromDxf; // angles 0 and 2π mean the whole ring
    circleFromDxf.center = RS_Vector(10, 10);
    circleFromDxf.majorP = RS_Vector(0, 5);
    circleFromDxf.ratio = 1.0;
    // Start and end are the same point here. Written as a path arc it would vanish, since SVG
    // drops an arc whose end points coincide, so a complete ellipse element is expected.
    circleFromDxf.angle2 = 2.0 * M_PI;
    drawing.addEntity(new RS_Ellipse(&drawing, circleFromDxf));
    RS_EllipseData arc;
    arc.center = RS_Vector(10, 10);
    arc.majorP = RS_Vector(4, 0);
    arc.ratio = 0.5;
    arc.angle1 = 0.0;
    arc.angle2 = 1.5 * M_PI; // three quarters
    drawing.addEntity(new RS_Ellipse(&drawing, arc));

    tinyxml2::XMLDocument doc;
    const std::string text = svgExportText(drawing);
    const auto circles = svgExportElements(doc, text, "circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(svgExportAttr(circles[0], "r"), "2");
    // A second document, because parsing into the first again would free the elements that circles
    // points to.
    tinyxml2::XMLDocument doc2;
    const auto ellipses = svgExportElements(doc2, text, "ellipse");
    ASSERT_EQ(ellipses.size(), 2u);
    EXPECT_EQ(svgExportAttr(ellipses[0], "rx"), "4");
    EXPECT_EQ(svgExportAttr(ellipses[0], "ry"), "2");
    // The quarter turn is counter-clockwise with y up. SVG counts positive angles clockwise, so it
    // becomes -90, about the centre in page coordinates.
    EXPECT_EQ(svgExportAttr(ellipses[0], "transform"), "rotate(-90 5 5)");
    // Equal axes do not make it a circle element: the kind of entity decides the element, not its
    // shape.
    EXPECT_EQ(svgExportAttr(ellipses[1], "rx"), "5");
    EXPECT_EQ(svgExportAttr(ellipses[1], "transform"), "rotate(-90 5 5)");
    tinyxml2::XMLDocument doc3;
    const auto paths = svgExportElements(doc3, text, "path");
    ASSERT_EQ(paths.size(), 1u);
    // From (14, 10) the long way round to (10, 8): SVG (9, 5) to (5, 7).
    EXPECT_EQ(svgExportAttr(paths[0], "d"), "M9,5 A4,2 0 1,0 5,7 ");
}

TEST_F(SvgExport, ContainersAreWrittenWithTheirContentsAndHiddenEntitiesAreNot)
{
    auto* group = new RS_Group(&drawing, true);
    group->addEntity(new RS_Line(group, RS_Vector(0, 0), RS_Vector(1, 1)));
    group->addEntity(new RS_Line(group, RS_Vector(1, 1), RS_Vector(2, 0)));
    auto* hiddenChild = new RS_Line(group, RS_Vector(5, 5), RS_Vector(6, 6));
    hiddenChild->setVisible(false);
    group->addEntity(hiddenChild);
    drawing.addEntity(group);
    auto* glyph = new RS_Character(&drawing);
    auto* contour = new RS_Polybezier(glyph);
    contour->moveTo(RS_Vector(0, 0));
    contour->lineTo(RS_Vector(1, 0));
    glyph->addEntity(contour);
    drawing.addEntity(glyph);
    auto* hidden = new RS_Circle(&drawing, RS_CircleData(RS_Vector(3, 3), 1));
    hidden->setVisible(false);
    drawing.addEntity(hidden);
    auto* undone = new RS_Circle(&drawing, RS_CircleData(RS_Vector(3, 3), 2));
    // An undone entity stays in the drawing's list, so the export has to skip it just like a
    // hidden one.
    undone->setUndoState(true);
    drawing.addEntity(undone);
    drawing.update();

    const std::string text = svgExportText(drawing);
    tinyxml2::XMLDocument doc;
    const auto groups = svgExportElements(doc, text, "g");
    // The outline group around the whole drawing comes first, then the group entity, then the
    // glyph. Index 0 is thus the outline group and the two below are the entities' own.
    ASSERT_EQ(groups.size(), 3u) << text;
    EXPECT_EQ(svgExportAttr(groups[1], "stroke"), "<none>") << "a group inherits the outline style";
    EXPECT_EQ(groups[1]->FirstChildElement("line") != nullptr, true);
    EXPECT_EQ(svgExportAttr(groups[2], "fill"), "none") << "a glyph carries the outline style";
    tinyxml2::XMLDocument doc2;
    // Two of the group's three lines: the hidden child is left out although its parent is visible.
    EXPECT_EQ(svgExportElements(doc2, text, "line").size(), 2u);
    tinyxml2::XMLDocument doc3;
    EXPECT_TRUE(svgExportElements(doc3, text, "circle").empty()) << text;
}

TEST_F(SvgExport, HatchesAndSplinesAreWrittenAsTheCanvasShowsThem)
{
    // Two square loops, of side 10 and side 4, sharing one corner at the origin.
    auto* solid = new RS_Hatch(&drawing, RS_HatchData(true, 1.0, 0.0, "SOLID"));
    for (double side : {10.0, 4.0}) {
        auto* loop = new RS_EntityContainer(solid, true);
        const RS_Vector c[4] = {RS_Vector(0, 0), RS_Vector(side, 0), RS_Vector(side, side), RS_Vector(0, side)};
        for (int i = 0; i < 4; ++i) {
            // The modulo takes the fourth side back to the first corner, so the loop is closed.
            loop->addEntity(new RS_Line(loop, c[i], c[(i + 1) % 4]));
        }
        solid->addEntity(loop);
    }
    solid->update();
    drawing.addEntity(solid);
    RS_SplineData curve(2, false);
    curve.controlPoints = {RS_Vector(0, 0), RS_Vector(5, 10), RS_Vector(10, 0)};
    auto* spline = new RS_Spline(&drawing, curve);
    // The spline's line chain is built by update(), and that chain is what the path below is
    // checked against.
    spline->update();
    drawing.addEntity(spline);
    drawing.update();

    tinyxml2::XMLDocument doc;
    const std::string text = svgExportText(drawing);
    // The outline group, the hatch and one group per loop.
    EXPECT_EQ(svgExportElements(doc, text, "g").size(), 4u) << text;
    tinyxml2::XMLDocument doc2;
    // Two loops of four sides each.
    EXPECT_EQ(svgExportElements(doc2, text, "line").size(), 8u) << "the loops' edges, hidden children included";
    tinyxml2::XMLDocument doc3;
    const auto paths = svgExportElements(doc3, text, "path");
    ASSERT_EQ(paths.size(), 1u);
    const std::string d = svgExportAttr(paths[0], "d");
    // rfind from position 0 tests for a prefix. The curve starts at (0, 0), and the larger square
    // makes the box 10 high, so the path starts at 0,10 and goes on with straight segments.
    EXPECT_EQ(d.rfind("M0,10 L", 0), 0u) << d;
    EXPECT_GT(std::count(d.begin(), d.end(), 'L'), 4) << "the curve as its line chain";
}

TEST_F(SvgExport, AnInsertIsWrittenAsItsPlacedCopies)
{
    auto* block = new RS_Block(&drawing, RS_BlockData("B", RS_Vector(1, 1), false));
    block->addEntity(new RS_Line(block, RS_Vector(1, 1), RS_Vector(6, 1)));
    block->addEntity(new RS_Circle(block, RS_CircleData(RS_Vector(3, 3), 1)));
    auto* square = new RS_Polybezier(block);
    square->moveTo(RS_Vector(1, 1));
    square->lineTo(RS_Vector(5, 1));
    square->lineTo(RS_Vector(5, 5));
    square->closePath();
    block->addEntity(square);
    drawing.addBlock(block);
    // For the first copy, a block point is taken relative to the base (1, 1), scaled by 2, turned
    // by 90 degrees and moved to (20, 10). The circle's centre (3, 3) goes to (2, 2), then (4, 4),
    // then (-4, 4), and lands at (16, 14) with radius 2.
    auto* insert = new RS_Insert(
        &drawing, RS_InsertData("B", RS_Vector(20, 10), RS_Vector(2, 2), M_PI / 2.0, 2, 1, RS_Vector(30, 0)));
    drawing.addEntity(insert);
    drawing.update();
    // Three block entities times two columns times one row.
    ASSERT_EQ(insert->count(), 6u);

    // The same shapes, drawn one by one in a group.
    RS_Graphic direct;
    direct.newDoc();
    auto* group = new RS_Group(&direct, true);
    for (RS_Entity* child : *insert) {
        // Clones, because the insert keeps its own children and the group takes what it is given;
        // one entity must not end up in both. Reparenting then makes the copy belong to the group.
        RS_Entity* copy = child->clone();
        copy->reparent(group);
        group->addEntity(copy);
    }
    direct.addEntity(group);
    direct.update();

    const std::string text = svgExportText(drawing);
    // Comparing the whole text also proves that an insert is written as a plain group, with no
    // transform or attribute of its own.
    EXPECT_EQ(text, svgExportText(direct));
    tinyxml2::XMLDocument doc;
    const auto circles = svgExportElements(doc, text, "circle");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(svgExportAttr(circles[0], "r"), "2");
}

TEST_F(SvgExport, APictureIsEmbeddedWhereTheCanvasPaintsIt)
{
    // Red top-left, green top-right, blue bottom-left, yellow bottom-right.
    QImage picture(40, 20, QImage::Format_RGB32);
    for (int r = 0; r < 20; ++r) {
        for (int c = 0; c < 40; ++c) {
            // Four plain colours make a mirrored, turned or swapped picture visible: whichever way
            // it is flipped, at least two quadrants change colour.
            picture.setPixelColor(c, r, r < 10 ? (c < 20 ? Qt::red : Qt::green) : (c < 20 ? Qt::blue : Qt::yellow));
        }
    }
    const QString pictureFile = svgExportOutputDir() + "/export_picture.png";
    ASSERT_TRUE(picture.save(pictureFile));
    auto* image = new RS_Image(&drawing,
                               RS_ImageData(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1),
                                            pictureFile.toStdString(), 50, 50, 0));
    image->update();
    // One pixel is one unit at first, so halving makes the picture 20 by 10. Scaling and turning
    // both happen about the origin, where its corner sits, so the final move puts that corner
    // exactly at (3, 4).
    image->scale(RS_Vector(0, 0), RS_Vector(0.5, 0.5));
    image->rotate(RS_Vector(0, 0), M_PI / 6.0);
    image->move(RS_Vector(3, 4));
    drawing.addEntity(image);
    // Two dashes in opposite corners set the page.
    drawing.addEntity(new RS_Line(&drawing, RS_Vector(-10, -5), RS_Vector(-9, -5)));
    drawing.addEntity(new RS_Line(&drawing, RS_Vector(30, 25), RS_Vector(29, 25)));
    drawing.update();

    const std::string file = svgExportFile(drawing, "export_picture.svg");
    EXPECT_TRUE(svgExportWellFormed(file));
    QFile saved(QString::fromStdString(file));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const std::string text = saved.readAll().toStdString();
    tinyxml2::XMLDocument doc;
    const auto images = svgExportElements(doc, text, "image");
    ASSERT_EQ(images.size(), 1u);
    const std::string href = svgExportAttr(images[0], "xlink:href");
    const std::string prefix = "data:image/png;base64,";
    // Has to stop the test on failure, because the substr below cuts off the prefix by its length.
    ASSERT_EQ(href.rfind(prefix, 0), 0u);
    const QImage embedded =
        QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(href.substr(prefix.size()))));
    // PNG keeps pixels exactly, so equality is asked for and no tolerance. The conversion is there
    // because the decoder may choose another pixel format, and QImage compares formats too.
    EXPECT_EQ(embedded.convertToFormat(QImage::Format_RGB32), picture);

    // Placed after the checks of the embedded data, so those run on machines without the renderer
    // as well.
    if (svgraster::rsvgConvert().isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    }
    // 40 × 30 mm at 10 pixels a millimetre; a drawing point (x, y) is pixel ((x + 10)·10, (25 − y)·10).
    const QImage rendered = svgraster::rasterize(QString::fromStdString(file),
                                                 svgExportOutputDir() + "/export_picture.png.rsvg.png", 400, 300, true);
    ASSERT_FALSE(rendered.isNull());
    rendered.save(svgExportOutputDir() + "/export_picture_rsvg.png");
    // The centre of each quadrant, found through the corners the entity reports (bottom-left, bottom-right,
    // top-right, top-left), not through the matrix the export writes.
    const RS_VectorSolutions corners = image->getCorners();
    const auto at = [&](double u, double v) { // u right, v up, both 0..1
        const RS_Vector bottom = corners.get(0) + (corners.get(1) - corners.get(0)) * u;
        const RS_Vector top = corners.get(3) + (corners.get(2) - corners.get(3)) * u;
        const RS_Vector p = bottom + (top - bottom) * v;
        // The half stroke around the page is ignored here. It moves a point by no more than about
        // one pixel, while the centre of a quadrant, 100 by 50 pixels in size, is 25 pixels from
        // its nearest side.
        return rendered.pixelColor(static_cast<int>((p.x + 10) * 10), static_cast<int>((25 - p.y) * 10));
    };
    struct Quadrant {
        double u;
        double v;
        QColor colour;
    };
    for (const Quadrant& q : {Quadrant{0.25, 0.75, Qt::red}, Quadrant{0.75, 0.75, Qt::green},
                              Quadrant{0.25, 0.25, Qt::blue}, Quadrant{0.75, 0.25, Qt::yellow}}) {
        const QColor c = at(q.u, q.v);
        // The three channel differences are added up and must stay below 30, which allows for
        // resampling but not for a neighbouring colour: red and yellow already differ by 255.
        EXPECT_LT(std::abs(c.red() - q.colour.red()) + std::abs(c.green() - q.colour.green())
                      + std::abs(c.blue() - q.colour.blue()),
                  30)
            << q.u << "," << q.v << " is " << c.name().toStdString();
    }
    // 1.4 is beyond the right side by 40 percent of the width, still inside the page and clear of
    // the corner dashes.
    EXPECT_EQ(at(1.4, 0.5), QColor(Qt::white)) << "nothing is painted beside the picture";
}

TEST_F(SvgExport, AFailedSaveIsReportedAndLeavesTheTargetAlone)
{
    drawing.addEntity(new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(10, 5)));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    LC_RivivIzeSVG missingFolder(new LC_XMLWriterQXmlStreamWriter(), true, 0.2);
    missingFolder.generate(&drawing);
    const std::string nowhere = dir.filePath("no/such/folder/out.svg").toStdString();
    EXPECT_FALSE(missingFolder.savedFile(nowhere));
    // The message has to name the target path, so that a user can see which file failed.
    EXPECT_NE(missingFolder.lastError().find(nowhere), std::string::npos) << missingFolder.lastError();

    // A folder in the way cannot be replaced by the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir("taken.svg"));
    LC_RivivIzeSVG blocked(new LC_XMLWriterQXmlStreamWriter(), true, 0.2);
    blocked.generate(&drawing);
    EXPECT_FALSE(blocked.savedFile(dir.filePath("taken.svg").toStdString()));
    // The folder must still be there: a save that cleared the way first and failed afterwards
    // would have destroyed it.
    EXPECT_TRUE(QFileInfo(dir.filePath("taken.svg")).isDir());

    // A good save replaces the old file whole and leaves no temporary file behind.
    const QString target = dir.filePath("out.svg");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old content that is longer than the new file would ever be ............................."
              ".....................................................................................");
    // Closed before the export runs, so the old content is really on disk and not left in a buffer
    // that could be flushed over the new file.
    old.close();
    auto* writer = new LC_XMLWriterQXmlStreamWriter();
    LC_RivivIzeSVG good(writer, true, 0.2);
    good.generate(&drawing);
    ASSERT_TRUE(good.savedFile(target.toStdString())) << good.lastError();
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // What is on disk must equal the writer's text byte for byte, so remains of the old content
    // would show. The writer pointer is still usable because good is alive.
    EXPECT_EQ(written.readAll().toStdString(), writer->text());
    // The folder taken.svg from above is not counted, since the filter lists files alone. The one
    // file is out.svg.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file is left";

    // Generating again builds a new document instead of a second root.
    good.generate(&drawing);
    // The first and the last "<svg" are at the same position just when there is one root.
    // Appending to the earlier document would give two.
    EXPECT_EQ(writer->text().find("<svg"), writer->text().rfind("<svg"));
}

TEST_F(SvgExport, EveryKindRendersLikeOurOwnFlattening)
{
    svgExportEveryKind(drawing, svgExportClipartFile());
    // A diagonal across the whole page. Our flattening skips hidden entities, so if the export
    // wrote this line it would show as a long streak of stray ink.
    auto* hidden = new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(100, 60));
    hidden->setVisible(false);
    drawing.addEntity(hidden);
    const std::string file = svgExportFile(drawing, "export_every_kind.svg");
    EXPECT_TRUE(svgExportWellFormed(file));
    if (svgraster::rsvgConvert().isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    }
    // The box is computed anew because both the picture size and the mapping to pixels below are
    // taken from it.
    drawing.calculateBorders();
    const RS_Vector low = drawing.getMin();
    const RS_Vector high = drawing.getMax();
    constexpr double PixelsPerMm = 8.0;
    const int w = static_cast<int>(std::lround((high.x - low.x) * PixelsPerMm));
    const int h = static_cast<int>(std::lround((high.y - low.y) * PixelsPerMm));
    const QImage rendered = svgraster::rasterize(QString::fromStdString(file),
                                                 svgExportOutputDir() + "/export_every_kind_rsvg.png", w, h, true);
    ASSERT_FALSE(rendered.isNull());
    // Maps the box onto the full picture with y flipped. The file's page is larger by half a
    // stroke on each side, 0.1 mm or 0.8 pixels, so the two pictures can be that far apart even
    // when the export is exact. The reach of two pixels below covers it.
    const QImage ours = svgraster::strokePaths(
        svgExportFlattened(drawing),
        [&](double x, double y) {
            return QPointF((x - low.x) * w / (high.x - low.x), (high.y - y) * h / (high.y - low.y));
        },
        w, h, 0.2 * PixelsPerMm);
    ours.save(svgExportOutputDir() + "/export_every_kind_ours.png");
    const svgraster::Mask theirs = svgraster::inkMask(rendered);
    const svgraster::Mask mine = svgraster::inkMask(ours);
    svgraster::overlay(mine, theirs, w, h).save(svgExportOutputDir() + "/export_every_kind_overlay.png");
    // Two blank pictures would agree perfectly, so a minimum of ink is required before comparing.
    ASSERT_GT(svgraster::countSet(theirs), 2000);
    // Our flattening stays within a pixel and a bit of the exact curves, so two pixels of reach.
    EXPECT_LE(svgraster::strayPixels(mine, theirs, w, h, 2), 0);
    // Compared both ways round: one direction finds shapes the export lost, the other finds ink
    // that our flattening does not have.
    EXPECT_LE(svgraster::strayPixels(theirs, mine, w, h, 2), 0);
}

TEST_F(SvgExport, ExportThenImportGivesBackTheDrawing)
{
    svgExportEveryKind(drawing, svgExportClipartFile());
    const std::string file = svgExportFile(drawing, "export_round_trip.svg");
    drawing.calculateBorders();
    const RS_Vector low = drawing.getMin();
    const RS_Vector high = drawing.getMax();

    RS_Graphic back;
    back.newDoc();
    RS_FilterSVG reader;
    ASSERT_TRUE(reader.fileImport(back, file, RS2::FormatSVG)) << reader.lastError();
    back.calculateBorders();
    // The page's bottom-left corner comes back at the origin, the shapes half a stroke inside the page.
    constexpr double HalfStroke = 0.1;
    // The page begins half a stroke outside the shapes, so with its corner at the origin they
    // start at (0.1, 0.1). This shift takes their box to the origin, and the borders are computed
    // again because the old ones are out of date.
    back.move(RS_Vector(-HalfStroke, -HalfStroke));
    back.calculateBorders();
    EXPECT_NEAR(back.getMin().x, 0.0, 1e-6);
    EXPECT_NEAR(back.getMin().y, 0.0, 1e-6);
    EXPECT_NEAR(back.getMax().x, high.x - low.x, 0.05);
    EXPECT_NEAR(back.getMax().y, high.y - low.y, 0.05);

    constexpr double PixelsPerMm = 8.0;
    const int w = static_cast<int>(std::lround((high.x - low.x) * PixelsPerMm));
    const int h = static_cast<int>(std::lround((high.y - low.y) * PixelsPerMm));
    // Both drawings are stroked by our own code with the same pen, so this test needs no external
    // renderer and a difference comes from the export or the import.
    const QImage before = svgraster::strokePaths(
        svgExportFlattened(drawing),
        [&](double x, double y) { return QPointF((x - low.x) * PixelsPerMm, (high.y - y) * PixelsPerMm); }, w, h, 1.5);
    // The imported shapes already start at the origin, so there is no low to subtract and y is
    // flipped with the box height alone. Both pictures thus share one pixel grid.
    const QImage after = svgraster::strokePaths(
        svgExportFlattened(back),
        [&](double x, double y) { return QPointF(x * PixelsPerMm, (high.y - low.y - y) * PixelsPerMm); }, w, h, 1.5);
    const svgraster::Mask a = svgraster::inkMask(before);
    const svgraster::Mask b = svgraster::inkMask(after);
    svgraster::overlay(a, b, w, h).save(svgExportOutputDir() + "/export_round_trip_overlay.png");
    EXPECT_EQ(svgraster::strayPixels(a, b, w, h, 2), 0);
    EXPECT_EQ(svgraster::strayPixels(b, a, w, h, 2), 0);
}

TEST_F(SvgExport, StrokesOnTheDrawingsEdgeAreDrawnWhole)
{
    if (svgraster::rsvgConvert().isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    }
    // A 10 mm square whose outline is the drawing's box, drawn at 20 pixels per millimetre of the file's size.
    auto* square = new RS_Polyline(&drawing, RS_PolylineData(RS_Vector(), RS_Vector(), true));
    for (const RS_Vector& p : {RS_Vector(0, 0), RS_Vector(10, 0), RS_Vector(10, 10), RS_Vector(0, 10)}) {
        square->addVertex(p);
    }
    drawing.addEntity(square);
    constexpr double PixelsPerMm = 20.0;
    // A stroke of 0.4 makes the page 10.4 mm or 208 pixels wide, a stroke of 1.0 makes it 11 mm or
    // 220 pixels.
    for (double stroke : {0.4, 1.0}) {
        SCOPED_TRACE(stroke);
        // The stroke width is part of the name, so the second round does not overwrite the first
        // one's file and picture.
        const QString file = svgExportOutputDir() + QString("/export_edge_stroke_%1.svg").arg(stroke);
        {
            LC_RivivIzeSVG exporter(new LC_XMLWriterQXmlStreamWriter(), true, stroke);
            exporter.generate(&drawing);
            ASSERT_TRUE(exporter.savedFile(file.toStdString())) << exporter.lastError();
        }
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.Parse(written.readAll().constData()), tinyxml2::XML_SUCCESS);
        // The size keeps the millimetre scale: the box and one stroke width.
        const double size = std::stod(svgExportAttr(doc.RootElement(), "width"));
        // std::stod stops at the first character that is not part of a number, so "10.4mm" gives
        // 10.4.
        EXPECT_NEAR(size, 10 + stroke, 1e-9);
        EXPECT_EQ(svgExportAttr(doc.RootElement(), "height"), svgExportAttr(doc.RootElement(), "width"));
        const int side = static_cast<int>(std::lround(size * PixelsPerMm));
        const QImage rendered = svgraster::rasterize(file, QString(file).replace(".svg", ".png"), side, side, true);
        ASSERT_FALSE(rendered.isNull()) << "rsvg-convert could not draw " << file.toStdString();
        // Across the middle row: the left and right edges, each a whole stroke wide.
        int inked = 0;
        for (int x = 0; x < side; ++x) {
            // The middle row crosses the two upright sides and stays clear of the horizontal ones.
            // Pixels darker than mid-grey count as ink, which settles the blended ones at a
            // stroke's border.
            inked += qGray(rendered.pixel(x, side / 2)) < 128 ? 1 : 0;
        }
        // For 0.4 that is 2 · 0.4 · 20 = 16 pixels, for 1.0 it is 40. On a page as large as the
        // bare box, the outer half of each side would be cut off and just 8 or 20 would remain,
        // well outside the tolerance.
        EXPECT_NEAR(inked, 2 * stroke * PixelsPerMm, 2);
    }
}
