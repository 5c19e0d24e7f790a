// SVG import of what styles and shape attributes decide beyond the geometry.
// Style sheets place and hide shapes, markers are told and not drawn, ellipses and rects take one radius for both;
// small files that show each are compared with rsvg-convert's pictures (svgelements' outlines in filter_svg_test).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <QDir>

#include "svg_test_support.h"

using namespace svgfixture;

namespace {

class SvgStyles : public SvgImportTest {
protected:
    // The box around every path read, in the file's pixels (y down) on a page 100 high.
    void expectFileBox(const RS_Vector& low, const RS_Vector& high, double tolerance)
    {
        RS_Vector min(1e300, 1e300);
        RS_Vector max(-1e300, -1e300);
        for (RS_Polybezier* p : paths()) {
            min = RS_Vector(std::min(min.x, p->getMin().x), std::min(min.y, p->getMin().y));
            max = RS_Vector(std::max(max.x, p->getMax().x), std::max(max.y, p->getMax().y));
        }
        expectSvgPointNear(min, svgPx(low.x, 100 - high.y), tolerance);
        expectSvgPointNear(max, svgPx(high.x, 100 - low.y), tolerance);
    }
};

} // namespace

TEST_F(SvgStyles, StyleSheetsPlaceAndHideShapesAsViewersDo)
{
    // A sheet, the shapes, how many paths come in, their box in the file's pixels on a page of 100, and the notes.
    struct Case {
        std::string sheet;
        std::string body;
        unsigned paths;
        RS_Vector low;
        RS_Vector high;
        std::string notes;
    };
    const std::string r = "<rect id='r' class='a b' x='10' y='10' width='20' height='20'/>";
    const std::string square = "<rect x='60' y='60' width='10' height='10'/>";
    const Case cases[] = {
        // A transform by id, by class, by type, and in a style attribute, with CSS's units.
        {"#r { transform: scale(2) }", r, 1, {20, 20}, {60, 60}, ""},
        {".b{transform:translate(10px,5px)}", r, 1, {20, 15}, {40, 35}, ""},
        {"rect { transform: translate(1in) }", r, 1, {106, 10}, {126, 30}, ""},
        {"",
         "<rect x='10' y='10' width='20' height='20' style='transform: rotate(0.25turn)'/>",
         1,
         {-30, 10},
         {-10, 30},
         ""},
        {"",
         "<rect x='10' y='10' width='20' height='20' style='transform: translateY(2.54cm) scale(50%)'/>",
         1,
         {5, 101},
         {15, 111},
         ""},
        {"", "<rect x='0' y='0' width='10' height='10' style='transform: skew(45deg)'/>", 1, {0, 0}, {20, 10}, ""},
        // The style's transform takes the attribute's place; "none" takes it away.
        {"",
         "<rect transform='translate(50,50)' style='transform:translate(5px)' width='10' height='10'/>",
         1,
         {5, 0},
         {15, 10},
         ""},
        {"rect { transform: none }",
         "<rect transform='translate(50,50)' width='10' height='10'/>",
         1,
         {0, 0},
         {10, 10},
         ""},
        // What cannot be placed without a layout leaves the attribute's transform, and is told.
        {"#r { transform: translate(10%) }",
         "<rect id='r' transform='translate(50,50)' width='10' height='10'/>",
         1,
         {50, 50},
         {60, 60},
         "line 1: <rect> drawn without its style's \"transform\" \"translate(10%)\", which the reader cannot place"},
        // The origin a sheet gives the transform turns it about that point of the viewport (200 by 100); the box
        // it refers to is not read, and told.
        {"#r { transform: scale(2); transform-origin: 50% 50% }", r, 1, {-80, -30}, {-40, 10}, ""},
        {"#r { transform: scale(2); transform-box: fill-box }",
         r,
         1,
         {20, 20},
         {60, 60},
         "line 1: <rect> drawn without its style's \"transform-box\", which is not read"},
        // Hidden by class; the sheet over the attribute, the style attribute over the sheet, important over both.
        {".a { display: none }", r + square, 1, {60, 60}, {70, 70}, ""},
        {"rect { visibility: hidden }", "<rect visibility='visible' width='5' height='5'/>" + square, 0, {}, {}, ""},
        {"rect { display: none }", "<rect style='display:inline' width='5' height='5'/>", 1, {0, 0}, {5, 5}, ""},
        {"rect { display: none !important }", "<rect style='display:inline' width='5' height='5'/>", 0, {}, {}, ""},
        // The weightier selector wins whatever the order; of two alike, the later.
        {"#r { display: inline } .a.b { display: none }", r, 1, {10, 10}, {30, 30}, ""},
        {".a { display: none } .b { display: inline }", r, 1, {10, 10}, {30, 30}, ""},
        {".b { display: inline } .a { display: none }", r, 0, {}, {}, ""},
        // Descendants, children, attributes, any element, lists.
        {"g rect { display: none }", "<g><g>" + r + "</g></g>" + square, 1, {60, 60}, {70, 70}, ""},
        {"g > rect { display: none }", "<g><g>" + r + "</g><svg>" + square + "</svg></g>", 1, {60, 60}, {70, 70}, ""},
        {"svg > rect { display: none }", "<g>" + r + "</g>" + square, 1, {10, 10}, {30, 30}, ""},
        {"[data-cut] { display: none } rect[data-cut='no'] { display: inline }",
         "<rect data-cut='yes' width='5' height='5'/><rect data-cut='no' x='60' y='60' width='10' height='10'/>",
         1,
         {60, 60},
         {70, 70},
         ""},
        {"* { display: none } svg { display: inline }", r, 0, {}, {}, ""},
        {"circle, .b { display: none }", r + square, 1, {60, 60}, {70, 70}, ""},
        // A clip path and an outline's fill from the sheet: the outline keeps the line inside.
        {".c { clip-path: url(#k) } .o { fill: none }",
         "<clipPath id='k'><rect width='20' height='100'/></clipPath><rect class='c o' x='10' y='10' width='40' "
         "height='40'/>",
         1,
         {10, 10},
         {20, 50},
         ""},
        // What the sheets hold that the reader cannot match or that names another file is told; a comment, a
        // sheet of another language and a pointer's pseudo-class match nothing.
        {"rect:first-child { display: none }",
         r,
         1,
         {10, 10},
         {30, 30},
         "line 1: <style> rule \"rect:first-child\" not read: its selector is not one the reader matches"},
        {"@import url(more.css); @media print { rect { display: none } }",
         r,
         1,
         {10, 10},
         {30, 30},
         "line 1: <style> rule \"@import url(more.css)\" not read: it names another file, which is not read\n"
         "line 1: <style> rule \"@media print\" not read: its kind of rule is not read"},
        {"/* #r { display: none } */ rect:hover { display: none }", r, 1, {10, 10}, {30, 30}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet + " " + c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument("<style>" + c.sheet + "</style>" + c.body, "width='200' height='100'")))
            << error;
        EXPECT_EQ(filterNotes, c.notes);
        ASSERT_EQ(paths().size(), c.paths);
        if (c.paths > 0) {
            expectFileBox(c.low, c.high, 1e-3);
        }
    }

    // A sheet in another language, and one a use's element takes where it stands.
    drawing.clear();
    ASSERT_TRUE(importText(svgDocument("<style type='text/xsl'>rect { display: none }</style>"
                                       "<style type='text/css'>#r { transform: translate(50px) }</style>"
                                       "<defs>"
                                           + r + "</defs><use xlink:href='#r' y='5'/>",
                                       "width='200' height='100'")))
        << error;
    ASSERT_EQ(paths().size(), 1u);
    expectFileBox(RS_Vector(60, 15), RS_Vector(80, 35), 1e-3);
}

TEST_F(SvgStyles, MarkersAreToldAndTheLinesTheyStandOnComeIn)
{
    struct Case {
        std::string body;
        std::string notes;
    };
    const std::string marker = "<marker id='m'><path d='M0,0 L4,2 L0,4 z'/></marker>"
                               "<marker id='n'><circle r='2'/></marker>";
    const std::string told = "line 1: <line> drawn without its markers ";
    const Case cases[] = {
        {"<line x2='50' marker-end='url(#m)'/>", told + "\"#m\": markers are not drawn"},
        {"<line x2='50' style='marker-start:url(#m);marker-end:url(#n)'/>",
         told + "\"#m\", \"#n\": markers are not drawn"},
        {"<g marker-mid='url(#m)'><line x2='50'/></g>", told + "\"#m\": markers are not drawn"},
        {"<line x2='50' style='marker:url(#n)'/>", told + "\"#n\": markers are not drawn"},
        {"<polyline points='0,0 50,0' marker-end='url(#m)'/>",
         "line 1: <polyline> drawn without its markers \"#m\": markers are not drawn"},
        // Every shape takes markers at its vertices, a rectangle, rounded or not, a circle and an ellipse too.
        {"<rect width='50' height='5' marker-end='url(#m)'/>",
         "line 1: <rect> drawn without its markers \"#m\": markers are not drawn"},
        {"<rect width='50' height='5' rx='2' marker-start='url(#n)'/>",
         "line 1: <rect> drawn without its markers \"#n\": markers are not drawn"},
        {"<circle cx='20' cy='20' r='10' style='marker:url(#m)'/>",
         "line 1: <circle> drawn without its markers \"#m\": markers are not drawn"},
        {"<ellipse cx='20' cy='20' rx='10' ry='5' marker-mid='url(#m)'/>",
         "line 1: <ellipse> drawn without its markers \"#m\": markers are not drawn"},
        // A path of no length draws nothing, but viewers draw its markers: they are told, and nothing is drawn.
        {"<path d='M 100 100 L 100 100' marker-start='url(#m)' marker-end='url(#n)'/><line x2='50'/>",
         "line 1: <path> left out: it has no length, and its markers \"#m\", \"#n\" are not drawn"},
        // Where no marker is drawn there is no marker to tell: none, a reference to no marker, a shape that gives
        // no segment (a circle without radius, told as of no length), a line that is not displayed.
        {"<g marker-end='url(#m)'><line x2='50' marker-end='none'/></g>", ""},
        {"<line x2='50' marker-end='url(#nothing)'/>", ""},
        {"<circle r='0' marker-end='url(#m)'/><line x2='50'/>", "line 1: <circle> left out: it has no length"},
        {"<line x2='50' marker-end='url(#m)' visibility='hidden'/><line y2='50'/>", ""},
        {"<line x2='50' marker-end='bogus'/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(marker + c.body))) << error;
        EXPECT_EQ(filterNotes, c.notes);
        ASSERT_EQ(paths().size(), 1u) << "the shape comes in, without a marker";
    }
}

TEST_F(SvgStyles, EllipsesAndRectsTakeOneRadiusForBothAndAShapeWithoutOneIsTold)
{
    struct Case {
        std::string body;
        unsigned paths;
        RS_Vector low;
        RS_Vector high;
        std::string notes;
    };
    const Case cases[] = {
        {"<ellipse cx='30' cy='30' rx='20'/>", 1, {10, 10}, {50, 50}, ""},
        {"<ellipse cx='30' cy='30' ry='15'/>", 1, {15, 15}, {45, 45}, ""},
        {"<ellipse cx='30' cy='30' rx='auto' ry='10'/>", 1, {20, 20}, {40, 40}, ""},
        {"<ellipse cx='30' cy='30' rx='20' ry=' AUTO '/>", 1, {10, 10}, {50, 50}, ""},
        {"<ellipse cx='30' cy='30' rx='10%'/>", 1, {10, 10}, {50, 50}, ""},
        {"<ellipse cx='30' cy='30' rx='20' ry='5'/>", 1, {10, 25}, {50, 35}, ""},
        // Without a radius, or with one of zero, an ellipse and a circle draw nothing, and say why.
        {"<ellipse cx='30' cy='30'/>", 0, {}, {}, "line 1: <ellipse> left out: it has neither \"rx\" nor \"ry\""},
        {"<ellipse cx='30' cy='30' rx='auto' ry='auto'/>",
         0,
         {},
         {},
         "line 1: <ellipse> left out: it has neither \"rx\" nor \"ry\""},
        {"<circle cx='30' cy='30'/>", 0, {}, {}, "line 1: <circle> left out: it has no \"r\""},
        {"<ellipse cx='30' cy='30' rx='0'/>", 0, {}, {}, "line 1: <ellipse> left out: it has no length"},
        // A negative or unreadable radius counts as not given: with no other, nothing is drawn.
        {"<ellipse cx='30' cy='30' ry='-4'/>", 0, {}, {}, "line 1: <ellipse> left out: its \"ry\" is negative"},
        {"<ellipse cx='30' cy='30' rx='-2' ry='-4'/>", 0, {}, {}, "line 1: <ellipse> left out: its \"rx\" is negative"},
        {"<ellipse cx='30' cy='30' rx='wide' ry='-4'/>",
         0,
         {},
         {},
         "line 1: <ellipse> left out: its \"rx\" is not valid: \"wide\""},
        {"<ellipse cx='30' cy='30' rx='-20' ry='5'/>", 1, {25, 25}, {35, 35}, ""},
        {"<ellipse cx='30' cy='30' rx='wide'/>",
         0,
         {},
         {},
         "line 1: <ellipse> left out: its \"rx\" is not valid: \"wide\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.body, "width='200' height='100'"))) << error;
        EXPECT_EQ(filterNotes, c.notes);
        ASSERT_EQ(paths().size(), c.paths);
        if (c.paths > 0) {
            expectFileBox(c.low, c.high, 1e-3);
        }
    }

    // A rect's automatic radius takes the other one: corners of 10 both ways.
    drawing.clear();
    ASSERT_TRUE(importText(svgDocument("<rect width='60' height='30' rx='auto' ry='10'/>"))) << error;
    ASSERT_EQ(paths().size(), 1u);
    const std::vector<RS_Vector> ends = svgPieceEnds(*paths()[0]);
    ASSERT_FALSE(ends.empty());
    expectSvgPointNear(ends.front(), svgPx(50, 0), 1e-9);
}

TEST_F(SvgStyles, FixturesLookAsRsvgConvertDrawsThem)
{
    if (svgraster::rsvgConvert().isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    }
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    // Filled shapes are compared as areas.
    for (const char* name : {"style-sheets.svg", "auto-radius.svg", "bounding-box-clips.svg"}) {
        expectSvgFixtureLooksAsRsvgConvertDrawsIt(name, QString(TK_TEST_OUTPUT_DIR) + "/styles_");
    }
    // Outlines are compared as strokes: what rsvg-convert strokes of a clipped outline is the line we keep.
    const QString file = QString(TK_TEST_DATA_DIR) + "/svg/clipped-outlines.svg";
    RS_EntityContainer shapes;
    std::string reason;
    ASSERT_TRUE(RS_FilterSVG::insertToContainer(&shapes, file.toStdString(), &reason)) << reason;
    const std::optional<SvgPictureDifference> d =
        svgStrokeDifferenceFromRsvg(file, shapes, QString(TK_TEST_OUTPUT_DIR) + "/styles_clipped-outlines.png", 600, 1);
    ASSERT_TRUE(d.has_value());
    EXPECT_GT(d->covered, 300) << "too little drawn to compare";
    EXPECT_TRUE(d->matches(0.03)) << d->differ << " of " << d->covered << " pixels differ";
}
