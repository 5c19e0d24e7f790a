// SVG import: shapes, sub-paths, units (96 pixels to the inch unless the file gives a size), viewports and
// transforms, y turned up, strict failures with their reason.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <QDir>

#include "rs_clipart.h"
#include "rs_fileio.h"
#include "svg_test_support.h"

using namespace svgfixture;

namespace {

// The box around every path read.
void svgDrawingBox(const RS_EntityContainer& container, RS_Vector& low, RS_Vector& high)
{
    low = RS_Vector(1e300, 1e300);
    high = RS_Vector(-1e300, -1e300);
    for (RS_Polybezier* p : svgPathsOf(container)) {
        low = RS_Vector(std::min(low.x, p->getMin().x), std::min(low.y, p->getMin().y));
        high = RS_Vector(std::max(high.x, p->getMax().x), std::max(high.y, p->getMax().y));
    }
}

} // namespace

class SvgImport : public SvgImportTest {};

TEST_F(SvgImport, RectanglesRoundTheirCornersByBothRadii)
{
    // No page size: y turns about the x axis. The corners show in where each piece ends (in pixels).
    struct Case {
        const char* rect;
        std::vector<RS_Vector> ends;
        int curves;
    };
    const Case cases[] = {
        {"<rect width='10' height='5' rx='3'/>", // ry follows rx and is cut to half the height
         {{7, 0}, {10, -2.5}, {7, -5}, {3, -5}, {0, -2.5}, {3, 0}},
         4},
        {"<rect width='10' height='5' rx='0' ry='2'/>", {{10, 0}, {10, -5}, {0, -5}}, 0},
        {"<rect x='1' y='2' width='4' height='4' ry='1'/>",
         {{4, -2}, {5, -3}, {5, -5}, {4, -6}, {2, -6}, {1, -5}, {1, -3}, {2, -2}},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.rect))) << error;
        ASSERT_EQ(paths().size(), 1u);
        RS_Polybezier* rect = paths().front();
        EXPECT_TRUE(rect->isClosed());
        // An arc ends on its end point up to rounding, so a side of no length may leave a piece of none.
        std::vector<RS_Vector> ends;
        for (const RS_Vector& e : svgPieceEnds(*rect)) {
            if (ends.empty() || ends.back().distanceTo(e) > 1e-9) {
                ends.push_back(e);
            }
        }
        ASSERT_EQ(ends.size(), c.ends.size());
        for (std::size_t i = 0; i < ends.size(); ++i) {
            expectSvgPointNear(ends[i], svgPx(c.ends[i].x, c.ends[i].y), 1e-9);
        }
        int curves = 0;
        for (const RS_Bezier* piece : svgPiecesOf(*rect)) {
            curves += piece->getDegree() == 3 ? 1 : 0;
        }
        EXPECT_EQ(curves, c.curves);
    }
}

TEST_F(SvgImport, EverySubPathIsAnEntityOnLayerZeroWithTheBlackPen)
{
    ASSERT_TRUE(importText(svgDocument("<path d='M0,0 L10,0 M20,0 L30,0'/>"
                                       "<path d='m10,10 h5 v5 z m2,0 h1'/>")))
        << error;
    const std::vector<RS_Polybezier*> all = paths();
    ASSERT_EQ(all.size(), 4u);
    expectSvgPointNear(all[0]->getStartpoint(), RS_Vector(0, 0));
    expectSvgPointNear(all[1]->getStartpoint(), svgPx(20, 0));
    // After a close the relative move starts from the closed sub-path's start.
    EXPECT_TRUE(all[2]->isClosed());
    expectSvgPointNear(all[3]->getStartpoint(), svgPx(12, -10));
    for (RS_Polybezier* p : all) {
        ASSERT_NE(p->getLayer(false), nullptr) << "earlier sub-paths carry the layer too";
        EXPECT_EQ(p->getLayer(false)->getName(), "0");
        EXPECT_EQ(p->getPen().getColor(), RS_Color(0, 0, 0, 255));
        EXPECT_EQ(p->getPen().getLineType(), RS2::SolidLine);
    }
}

TEST_F(SvgImport, DrawingOnAfterACloseStartsANewSubPathAtTheClosedOnesStart)
{
    ASSERT_TRUE(importText(svgDocument("<path d='M0,0 L10,0 L10,10 Z L5,5'/>"))) << error;
    ASSERT_EQ(paths().size(), 2u);
    EXPECT_TRUE(paths()[0]->isClosed());
    EXPECT_FALSE(paths()[1]->isClosed());
    expectSvgPointNear(paths()[1]->getStartpoint(), RS_Vector(0, 0));
    expectSvgPointNear(paths()[1]->getEndpoint(), svgPx(5, -5));
}

TEST_F(SvgImport, ShapesWithoutExtentAndSkippedElementsGiveNoEntity)
{
    const char* const bodies[] = {
        "<polygon points='1,1'/>",
        "<circle cx='3' cy='3' r='0'/>",
        "<circle cx='3' cy='3'/>",
        "<ellipse rx='3'/>",
        "<line x1='2' y1='2' x2='2' y2='2'/>",
        "<rect width='0' height='5'/>",
        "<polyline points=''/>",
        "<text x='1' y='1'>Hi</text>",
        "<image width='5' height='5' xlink:href='a.png'/>",
        "<defs><circle id='c' r='4'/></defs><use xlink:href='#c'/>",
        "<symbol id='s'><rect width='2' height='2'/></symbol>",
        "<a xlink:href='x'><rect width='2' height='2'/></a>",
        "<switch><rect width='2' height='2'/></switch>",
        "<g><title>t</title><desc>d</desc></g>",
        "<path d='M1,1'/>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        drawing.clear();
        EXPECT_TRUE(importText(svgDocument(body))) << error;
        EXPECT_EQ(drawing.count(), 0u);
    }
    drawing.clear();
    EXPECT_TRUE(importText("<svg><circle r='5'/></svg>")) << "outside the SVG namespace nothing is read";
    EXPECT_EQ(drawing.count(), 0u);
    EXPECT_TRUE(importText(svgDocument("<circle r='5'/>", "width='0' height='10'"))) << "a page without area";
    EXPECT_EQ(drawing.count(), 0u);
}

TEST_F(SvgImport, BrokenFilesFailWithTheirReasonAndKeepWhatWasRead)
{
    struct Case {
        std::string text;
        const char* reason; // part of the message
        unsigned kept;
    };
    const Case cases[] = {
        {svgDocument("<circle r='-1'/>"), "\"r\"", 0},
        {svgDocument("<rect width='-2' height='3'/>"), "\"width\"", 0},
        {svgDocument("<rect height='3'/>"), "\"width\"", 0},
        {svgDocument("<line x2='5'/>\n<path d='M0,0 L1,1' style='fill:red;mix-blend-mode:multiply'/>"),
         "line 2: Unknown CSS property: \"mix-blend-mode\"", 1},
        {svgDocument("<circle r='1' bogus='1'/>"), "\"bogus\"", 0},
        {svgDocument("<blink/>"), "\"blink\"", 0},
        {svgDocument("<line x2='1'/>", "transform='scale(2)'"), "transform", 0},
        {svgDocument("<rect width='1' height='1' xlink:href='#a'/>"), "href", 0},
        {svgDocument("<circle r='ten'/>"), "\"r\"", 0},
        {svgDocument("<polyline points='0,0 10,0 10,10 x'/>"), "points", 1},
        {svgDocument("<path d='M0,0 L10,0 M20,0 L30,0 L'/>"), "\"d\"", 2},
        {svgDocument("<circle r='1'/>", "viewBox='0 0 -1 5'"), "viewBox", 0},
        // A curve a billion metres long would flatten into millions of pieces.
        {svgDocument("<line x2='3'/>\n\n<path d='M0,0 C1e12,0 0,1e12 1e12,1e12'/>"), "line 3: a coordinate", 1},
        {svgDocument("<line x2='1' transform='scale(1e200) scale(1e200)'/>"), "beyond 100 m", 0},
        {svgDocument("<path d='M0,0 A1e9,1e9 0 1,1 1,0'/>"), "beyond 100 m", 0},
        {"<svg xmlns='http://www.w3.org/2000/svg'><circle r='1'>", "not well-formed XML: line 1", 0},
        {"<html><svg xmlns='http://www.w3.org/2000/svg'/></html>", "no svg element", 0},
        {"", "not well-formed", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        drawing.clear();
        EXPECT_FALSE(importText(c.text));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(drawing.count(), c.kept);
    }
    RS_FilterSVG filter;
    EXPECT_FALSE(filter.fileImport(drawing, path("missing.svg"), RS2::FormatSVG));
    EXPECT_NE(filter.lastError().find("Cannot open"), std::string::npos) << filter.lastError();
}

TEST_F(SvgImport, LengthUnitsBecomeMillimetres)
{
    // A plain number is a pixel, 1/96 inch, as drawing programs write them; the absolute units keep their size.
    struct Case {
        const char* length;
        double millimetres;
    };
    const Case cases[] = {
        {"96", 25.4},
        {"96px", 25.4},
        {"10mm", 10},
        {"1cm", 10},
        {"1in", 25.4},
        {"72pt", 25.4},
        {"6pc", 25.4},
        {"1em", 10 * SvgMmPerPx},
        {"1ex", 10 * SvgMmPerPx},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(std::string("<line x2='") + c.length + "'/>"))) << error;
        ASSERT_EQ(paths().size(), 1u);
        expectSvgPointNear(paths().front()->getEndpoint(), RS_Vector(c.millimetres, 0), 1e-9);
    }
    // Percentages refer to the viewBox.
    drawing.clear();
    ASSERT_TRUE(importText(svgDocument("<line x2='50%' y2='25%'/>", "viewBox='0 0 200 100'"))) << error;
    expectSvgPointNear(paths().front()->getEndpoint(), svgPx(100, 75));

    drawing.clear();
    ASSERT_TRUE(importText(svgDocument("<circle r='10mm'/>"))) << error;
    ASSERT_EQ(paths().size(), 1u);
    expectSvgPointNear(paths().front()->getStartpoint(), RS_Vector(10, 0));
    expectSvgPointNear(paths().front()->getMax(), RS_Vector(10, 10), 0.05);
}

TEST_F(SvgImport, AFileInPixelsHasItsPrintedSizeAndOneInMillimetresKeepsIt)
{
    // The same A4-wide rectangle as a drawing program writes it in pixels, and in millimetres by its page.
    struct Case {
        const char* root;
        const char* body;
        double width; // mm
    };
    const Case cases[] = {
        {"width='793.7' height='100' viewBox='0 0 793.7 100'", "<rect width='793.7' height='10'/>", 210.0},
        {"", "<rect width='793.7' height='10'/>", 210.0},
        {"width='210mm' height='20mm' viewBox='0 0 210 20'", "<rect width='210' height='10'/>", 210.0},
        {"width='21cm' height='2cm' viewBox='0 0 2100 200'", "<rect width='2100' height='100'/>", 210.0},
        // A page in millimetres without a viewBox: its shapes are still in pixels.
        {"width='210mm' height='20mm'", "<rect width='793.7' height='10'/>", 210.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.body, c.root))) << error;
        RS_Vector low, high;
        svgDrawingBox(drawing, low, high);
        EXPECT_NEAR(high.x - low.x, c.width, 0.01);
    }
}

TEST_F(SvgImport, PageViewBoxAndTransformsPlaceTheShapes)
{
    // Corners in the file's pixels, or in millimetres where the page gives them.
    constexpr double Mm = 1.0;
    constexpr double Px = SvgMmPerPx;
    struct Case {
        const char* root;
        const char* body;
        RS_Vector low;
        RS_Vector high;
        double unit;
    };
    const Case cases[] = {
        // The page's bottom edge lies on the x axis.
        {"width='50mm' height='20mm' viewBox='0 0 100 40'", "<line x2='100' y2='40'/>", {0, 0}, {50, 20}, Mm},
        {"width='100' height='50' viewBox='0 0 10 10'", "<rect width='10' height='10'/>", {25, 0}, {75, 50}, Px},
        {"width='100' height='50' viewBox='0 0 10 10' preserveAspectRatio='none'",
         "<rect width='10' height='10'/>",
         {0, 0},
         {100, 50},
         Px},
        {"width='100' height='50' viewBox='0 0 10 10' preserveAspectRatio='xMinYMin slice'",
         "<rect width='10' height='10'/>",
         {0, -50},
         {100, 50},
         Px},
        {"width='20mm' viewBox='0 0 10 5'", "<rect width='10' height='5'/>", {0, 0}, {20, 10}, Mm},
        {"viewBox='10 10 20 20'", "<rect x='10' y='10' width='20' height='20'/>", {0, 0}, {20, 20}, Px},
        {"width='100%' height='100%' viewBox='0 0 16 16'", "<rect width='16' height='16'/>", {0, 0}, {16, 16}, Px},
        {"height='40'", "<rect y='10' width='5' height='10'/>", {0, 20}, {5, 30}, Px},
        {"", "<g transform='translate(10,5) scale(2)'><rect width='1' height='1'/></g>", {10, -7}, {12, -5}, Px},
        {"", "<rect width='10' height='5' transform='rotate(90)'/>", {-5, -10}, {0, 0}, Px},
        {"", "<g transform='translate(5)'><g transform='scale(3)'><line x2='1' y2='1'/></g></g>", {5, -3}, {8, 0}, Px},
        {"", "<line y2='10' transform='skewX(45)'/>", {0, -10}, {10, 0}, Px},
        // An arc under a squashing transform stays an arc of the squashed ellipse.
        {"", "<path d='M0,0 A10,10 0 0 1 20,0' transform='scale(1,0.5)'/>", {0, 0}, {20, 5}, Px},
        {"viewBox='0 0 100 100'",
         "<svg x='10' y='10' width='20' height='20' viewBox='0 0 10 10'><rect width='10' height='10'/></svg>",
         {10, 70},
         {30, 90},
         Px},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.body, c.root))) << error;
        ASSERT_FALSE(paths().empty());
        RS_Vector low, high;
        svgDrawingBox(drawing, low, high);
        expectSvgPointNear(low, c.low * c.unit, 1e-6);
        expectSvgPointNear(high, c.high * c.unit, 1e-6);
    }
}

TEST_F(SvgImport, ArcsTurnTheRightWayOnceYPointsUp)
{
    // Sweep 1 runs through the top of the page in the file, so the arc bulges upwards in the drawing.
    ASSERT_TRUE(importText(svgDocument("<path d='M0,10 A10,10 0 0 1 20,10'/>", "viewBox='0 0 20 20'"))) << error;
    ASSERT_EQ(paths().size(), 1u);
    expectSvgPointNear(paths().front()->getMax(), svgPx(20, 20), 0.05);
    expectSvgPointNear(paths().front()->getMin(), svgPx(0, 10), 0.05);
}

TEST_F(SvgImport, NeitherExternalEntitiesNorEntityBombsAreExpanded)
{
    const std::string secret = writeFile("secret.txt", "M0,0 L77,77");
    EXPECT_FALSE(importText("<?xml version='1.0'?>\n<!DOCTYPE svg [<!ENTITY x SYSTEM 'file://" + secret
                            + "'>]>\n<svg xmlns='http://www.w3.org/2000/svg'><path d='&x;'/></svg>"))
        << "an empty path data is no path data";
    for (RS_Polybezier* p : paths()) {
        EXPECT_LT(p->getMax().x, 77.0 * SvgMmPerPx) << "the file beside it was read";
    }

    std::string bomb = "<?xml version='1.0'?>\n<!DOCTYPE svg [<!ENTITY a0 '0 '>";
    for (int i = 1; i < 12; ++i) {
        bomb += "<!ENTITY a" + std::to_string(i) + " '";
        for (int k = 0; k < 10; ++k) {
            bomb += "&a" + std::to_string(i - 1) + ";";
        }
        bomb += "'>";
    }
    bomb += "]>\n<svg xmlns='http://www.w3.org/2000/svg'><polyline points='&a11;'/></svg>";
    drawing.clear();
    importText(bomb); // ends, whatever it reads
    EXPECT_LT(drawing.count(), 2u);
}

TEST_F(SvgImport, FilesOfMoreThanTenMegabytesAreReadToTheirEnd)
{
    // Traced artwork easily passes 10 MB, where the parser stops on a text held whole in memory.
    const std::string group = "<g>" + std::string(90, ' ') + "</g>\n";
    std::string body;
    while (body.size() < (11u << 20)) {
        body += group;
    }
    body += "<path d='M0,0 L10,0'/>";
    ASSERT_TRUE(importText(svgDocument(body))) << error;
    ASSERT_EQ(paths().size(), 1u);
    expectSvgPointNear(paths()[0]->getEndpoint(), svgPx(10, 0));
}

TEST_F(SvgImport, TheRegistryOpensSvgFilesButDoesNotWriteThem)
{
    const std::string file = writeFile("by-suffix.SVG", svgDocument("<circle r='4'/><line x2='3'/>"));
    RS_Graphic opened;
    opened.newDoc();
    ASSERT_TRUE(opened.open(file, RS2::FormatNone)) << "the code comes from the suffix";
    EXPECT_EQ(opened.count(), 2u);

    RS_FilterSVG filter;
    EXPECT_TRUE(filter.canImport("x", RS2::FormatSVG));
    EXPECT_TRUE(filter.canExport("x", RS2::FormatSVG));
    EXPECT_FALSE(filter.canImport("x.svg", RS2::FormatDXF));
    EXPECT_FALSE(filter.fileExport(opened, path("out.svg"), RS2::FormatSVG));
    EXPECT_FALSE(filter.lastError().empty());
    EXPECT_FALSE(RS_FileIO::instance()->fileExport(opened, path("out.svg"), RS2::FormatSVG));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("out.svg"))));
}

TEST_F(SvgImport, ClipArtLoadsItsPictureThroughTheReader)
{
    const std::string file = writeFile("art.svg",
                                       svgDocument("<rect width='10' height='4'/><circle cx='5' r='1'/>",
                                                   "width='10mm' height='4mm' viewBox='0 0 10 4'"));
    RS_Clipart art(nullptr, RS_ClipartData(file, RS_Vector(0, 0)));
    art.update();
    ASSERT_EQ(art.count(), 2u);
    for (RS_Entity* e : art) {
        EXPECT_EQ(e->rtti(), RS2::EntityPolybezier);
    }
    expectSvgPointNear(art.getMin(), RS_Vector(0, 0), 1e-6);
    expectSvgPointNear(art.getMax(), RS_Vector(10, 5), 0.05);

    std::string reason;
    RS_EntityContainer none;
    EXPECT_FALSE(RS_FilterSVG::insertToContainer(&none, path("missing.svg"), &reason));
    EXPECT_NE(reason.find("missing.svg"), std::string::npos) << reason;
    EXPECT_FALSE(RS_FilterSVG::insertToContainer(nullptr, file));
}

TEST_F(SvgImport, FixturesLookAsRsvgConvertDrawsThem)
{
    if (svgraster::rsvgConvert().isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    }
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    for (const char* name : {"shapes.svg", "transforms.svg", "units.svg"}) {
        SCOPED_TRACE(name);
        const QString file = QString(TK_TEST_DATA_DIR) + "/svg/" + name;
        RS_EntityContainer shapes;
        std::string reason;
        ASSERT_TRUE(RS_FilterSVG::insertToContainer(&shapes, file.toStdString(), &reason)) << reason;
        const std::optional<SvgPictureDifference> d =
            svgDifferenceFromRsvg(file, shapes, QString(TK_TEST_OUTPUT_DIR) + "/fixture_" + name + ".png", 240);
        ASSERT_TRUE(d.has_value());
        EXPECT_GT(d->covered, 2000);
        EXPECT_TRUE(d->matches(0.01)) << d->differ << " of " << d->covered << " pixels differ";
    }
}
