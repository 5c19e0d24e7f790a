// SVG import: shapes, sub-paths, units (96 pixels to the inch unless the file gives a size), lengths relative to
// the font size and viewport, viewports and clip paths and what they cut, masks, transforms and <use>, what is not
// displayed, the file's own entities, y turned up; elements left out as viewers leave them out, and told; files that
// cannot be read fail with their reason and add nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <QDir>

#include "clipperd.h"
#include "lc_clipperpaths.h"
#include "rs_bezier.h"
#include "rs_clipart.h"
#include "rs_constants.h"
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

// The box around every path read is the given box in the pixels of a file whose page is 100 high: y turns about
// the page's height.
void expectSvgPageBox(const RS_EntityContainer& container, const RS_Vector& fileLow, const RS_Vector& fileHigh,
                      double tolerance)
{
    RS_Vector low, high;
    svgDrawingBox(container, low, high);
    expectSvgPointNear(low, svgPx(fileLow.x, 100 - fileHigh.y), tolerance);
    expectSvgPointNear(high, svgPx(fileHigh.x, 100 - fileLow.y), tolerance);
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
        "<ellipse cx='3'/>",
        "<line x1='2' y1='2' x2='2' y2='2'/>",
        "<rect width='0' height='5'/>",
        "<polyline points=''/>",
        "<text x='1' y='1'>Hi</text>",
        "<image width='5' height='5' xlink:href='a.png'/>",
        "<defs><circle id='c' r='4'/></defs>",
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

TEST_F(SvgImport, AnElementWithAValueItCannotUseIsLeftOutAndTheRestComesIn)
{
    // Each bad element stands on line 2, between a good line before it and a good circle after it.
    struct Case {
        std::string bad;
        unsigned drawn; // entities of the bad element
        const char* note;
    };
    const Case cases[] = {
        {"<rect width='-2' height='3'/>", 0, "line 2: <rect> left out: its \"width\" is negative"},
        {"<rect width='2' height='3' rx='-1'/>", 0, "line 2: <rect> left out: its \"rx\" is negative"},
        {"<rect height='3'/>", 0, "line 2: <rect> left out: it has no \"width\""},
        {"<rect width='3'/>", 0, "line 2: <rect> left out: it has no \"height\""},
        {"<rect width='44mmx' height='3'/>", 0, "line 2: <rect> left out: its \"width\" is not valid: \"44mmx\""},
        // Lengths CSS allows in units the reader does not take, and clips of CSS shapes, are told as not read.
        {"<rect width='4' height='2vw'/>", 0, "line 2: <rect> left out: its \"height\" is not read: \"2vw\""},
        {"<rect width='10Q' height='2'/>", 0, "line 2: <rect> left out: its \"width\" is not read: \"10Q\""},
        {"<circle r='1.5rem'/>", 0, "line 2: <circle> left out: its \"r\" is not read: \"1.5rem\""},
        {"<rect width='3ch' height='2'/>", 0, "its \"width\" is not read: \"3ch\""},
        {"<rect width='4' height='2vh'/>", 0, "its \"height\" is not read: \"2vh\""},
        {"<circle r='5vmin'/>", 0, "its \"r\" is not read: \"5vmin\""},
        {"<circle r=' +5VMAX '/>", 0, "its \"r\" is not read: \" +5VMAX \""},
        {"<g font-size='2rem'><rect width='1' height='1'/></g>", 0,
         "line 2: <g> left out: its \"font-size\" is not read: \"2rem\""},
        {"<rect width='4' height='2' clip-path='circle(50%)'/>", 0,
         "line 2: <rect> left out: its \"clip-path\" is not read: \"circle(50%)\""},
        {"<rect width='4' height='2' style='clip-path: inset(1px round calc(1px + 2%)) fill-box'/>", 0,
         "its \"clip-path\" is not read"},
        {"<rect width='4' height='2' clip-path='view-box'/>", 0, "its \"clip-path\" is not read: \"view-box\""},
        // What is no CSS value stays not valid.
        {"<rect width='4' height='2' clip-path='squircle(5px)'/>", 0,
         "its \"clip-path\" is not valid: \"squircle(5px)\""},
        {"<rect width='4' height='2' clip-path='circle(50%'/>", 0, "its \"clip-path\" is not valid"},
        {"<rect width='4' height='2vw3'/>", 0, "its \"height\" is not valid: \"2vw3\""},
        {"<circle r='-1'/>", 0, "line 2: <circle> left out: its \"r\" is negative"},
        {"<circle r='ten'/>", 0, "\"r\" is not valid"},
        {"<ellipse rx='-2' ry='-1'/>", 0, "line 2: <ellipse> left out: its \"rx\" is negative"},
        // A transform in CSS's words, which the attribute's syntax does not take.
        {"<line x2='5' transform='rotate(45deg)'/>", 0,
         "line 2: <line> left out: its \"transform\" is not read: \"rotate(45deg)\""},
        {"<g transform='translateX(3px) scale(2)'><rect width='1' height='1'/></g>", 0,
         "line 2: <g> left out: its \"transform\" is not read"},
        {"<rect width='1' height='1' transform='translate(calc(1px + 2px))'/>", 0, "its \"transform\" is not read"},
        {"<g font-size='-3'><rect width='1' height='1'/></g>", 0, "\"font-size\""},
        {"<svg width='-5' height='4'><rect width='1' height='1'/></svg>", 0, "<svg> left out: its \"width\""},
        {"<blink/>", 0, "line 2: <blink> left out: not an SVG element"},
        {"<g><stop/></g>", 0, "line 2: <stop> left out: not allowed inside <g>"},
        // Path data and point lists are drawn up to their first error.
        {"<path d='L10,10 L20,0'/>", 0, "line 2: <path> left out: its path data has an error before the first segment"},
        {"<path d='M0,0 L10,0 M20,0 L30,0 L'/>", 2, "line 2: <path> drawn only up to the first error in its path data"},
        {"<path d='M0,0 L10,0 L10,10 Z L5'/>", 1, "drawn only up to the first error in its path data"},
        {"<polyline points='0,0 10,0 10,10 x 0,10'/>", 1,
         "<polyline> drawn only up to the first error in its point list"},
        // A curve a billion metres long would flatten into millions of pieces.
        {"<path d='M0,0 L1,1 M0,0 C1e12,0 0,1e12 1e12,1e12'/>", 0, "a coordinate or radius lies beyond 100 m"},
        {"<line x2='1' transform='scale(1e200) scale(1e200)'/>", 0, "beyond 100 m"},
        {"<path d='M0,0 A1e9,1e9 0 1,1 1,0'/>", 0, "beyond 100 m"},
        // Unknown attributes and style properties are passed over, as viewers do.
        {"<path d='M0,0 L1,1' bogus='1' style='fill:red;mix-blend-mode:multiply'/>", 1, nullptr},
        {"<rect width='1' height='1' xlink:href='#a' x='0' href='x'/>", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument("<line x2='7'/>\n" + c.bad + "\n<circle cx='50' r='2'/>"))) << error;
        EXPECT_EQ(drawing.count(), c.drawn + 2u);
        const std::string notes = filterNotes;
        if (c.note == nullptr) {
            EXPECT_EQ(notes, "");
        } else {
            EXPECT_NE(notes.find(c.note), std::string::npos) << notes;
            EXPECT_EQ(notes.find('\n'), std::string::npos) << "one line: " << notes;
        }
        // The good shapes on either side come in whole.
        const std::vector<RS_Polybezier*> all = paths();
        ASSERT_GE(all.size(), 2u);
        expectSvgPointNear(all.front()->getEndpoint(), svgPx(7, 0));
        expectSvgPointNear(all.back()->getStartpoint(), svgPx(52, 0));
    }
}

// A value that cannot be read counts as not given, as SVG 2 has it for what CSS cannot read, and as viewers draw it:
// a transform that is no transform at all (the whole list, however much of it reads), an ellipse's radius that is
// negative or no length, which then takes the other one. Nothing is left out, so nothing is told.
TEST_F(SvgImport, AValueThatCannotBeReadCountsAsNotGiven)
{
    const struct {
        const char* body;
        RS_Vector low;
        RS_Vector high;
    } cases[] = {
        {"<path transform='qwe' d='M10,10 L50,10 L50,40 Z'/>", {10, 10}, {50, 40}},
        {"<path transform='translate(20) qwe' d='M10,10 L50,10 L50,40 Z'/>", {10, 10}, {50, 40}},
        {"<path transform='rotate(45' d='M10,10 L50,10 L50,40 Z'/>", {10, 10}, {50, 40}},
        {"<g transform='scale('><rect x='5' y='5' width='8' height='8'/></g>", {5, 5}, {13, 13}},
        {"<g transform='translate(5,5)'><rect transform='none' width='8' height='8'/></g>", {5, 5}, {13, 13}},
        {"<ellipse cx='30' cy='30' rx='-10' ry='15'/>", {15, 15}, {45, 45}},
        {"<ellipse cx='30' cy='30' rx='20' ry='-5'/>", {10, 10}, {50, 50}},
        {"<ellipse cx='30' cy='30' rx='wide' ry='15'/>", {15, 15}, {45, 45}},
        {"<ellipse cx='30' cy='30' rx='12' ry='2x'/>", {18, 18}, {42, 42}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.body, "width='100' height='100'"))) << error;
        EXPECT_EQ(filterNotes, "");
        ASSERT_EQ(paths().size(), 1u);
        expectSvgPageBox(drawing, c.low, c.high, 1e-3);
    }
}

TEST_F(SvgImport, WhatIsLeftOutIsToldOnceWithItsLinesAndKindsOfContentNotRead)
{
    std::string body;
    for (int i = 0; i < 25; ++i) {
        body += "\n<rect width='-1' height='1'/>";
    }
    body += "\n<text>a</text><text>b</text>\n<image width='1' height='1'/><a><rect width='1' height='1'/></a>";
    ASSERT_TRUE(importText(svgDocument(body))) << error;
    EXPECT_EQ(drawing.count(), 0u);
    const QStringList lines = QString::fromStdString(filterNotes).split('\n');
    ASSERT_EQ(lines.size(), 22) << filterNotes;
    EXPECT_EQ(lines[0], "line 2: <rect> left out: its \"width\" is negative");
    EXPECT_EQ(lines[19], "line 21: <rect> left out: its \"width\" is negative");
    EXPECT_EQ(lines[20], "and 5 more elements left out");
    EXPECT_EQ(lines[21],
              "not imported (texts, pictures, links and switches are not read): 2 <text> elements (line 27), "
              "1 <image> element (line 28), 1 <a> element (line 28)");

    // A shape repeated through <use> is told once; a file that took everything tells nothing.
    ASSERT_TRUE(importText(svgDocument("<defs><rect id='r' width='-1' height='1'/></defs>\n<use xlink:href='#r'/>"
                                       "<use xlink:href='#r' x='5'/>")))
        << error;
    EXPECT_EQ(filterNotes, "line 1: <rect> left out: its \"width\" is negative");
    ASSERT_TRUE(importText(svgDocument("<rect width='1' height='1'/>"))) << error;
    EXPECT_EQ(filterNotes, "");
}

TEST_F(SvgImport, FilesThatCannotBeReadFailWithTheirReasonAndAddNothing)
{
    struct Case {
        std::string text;
        const char* reason; // part of the message
    };
    const Case cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg'><circle r='1'>", "not well-formed XML: line 1"},
        {"<html><svg xmlns='http://www.w3.org/2000/svg'/></html>", "no svg element"},
        {"", "not well-formed"},
        // The page itself is unusable: nothing could be placed on it.
        {svgDocument("<circle r='1'/>", "width='-10' height='5'"), "line 1: <svg>: its \"width\" is negative"},
        {svgDocument("<circle r='1'/>", "viewBox='0 0 -1 5'"), "\"viewBox\""},
        {svgDocument("<circle r='1'/>", "width='44mmx'"), "\"width\" is not valid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        drawing.clear();
        drawing.addEntity(new RS_Polybezier(&drawing));
        EXPECT_FALSE(importText(c.text));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(drawing.count(), 1u) << "a failed read adds nothing";
    }
    RS_FilterSVG filter;
    EXPECT_FALSE(filter.fileImport(drawing, path("missing.svg"), RS2::FormatSVG));
    EXPECT_NE(filter.lastError().find("Cannot open"), std::string::npos) << filter.lastError();
    // The root's transform, which SVG 1.1 does not allow there, is told but does not stop the file.
    drawing.clear();
    ASSERT_TRUE(importText(svgDocument("<line x2='1'/>", "transform='scale(2)'"))) << error;
    EXPECT_EQ(drawing.count(), 1u);
    EXPECT_NE(filterNotes.find("<svg> drawn without its \"transform\""), std::string::npos) << filterNotes;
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
        // Without a font size, CSS's medium: 16, an ex half of it.
        {"1em", 16 * SvgMmPerPx},
        {"1ex", 8 * SvgMmPerPx},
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

TEST_F(SvgImport, EmAndExFollowTheFontSizeInForce)
{
    // The x2 of a line in the innermost element, in pixels.
    struct Case {
        const char* outer; // attributes of an outer group
        const char* inner; // attributes of the line
        const char* x2;
        double pixels;
    };
    const Case cases[] = {
        {"font-size='20'", "", "1em", 20},
        {"font-size='20'", "", "3ex", 30},
        {"style='font-size:20px'", "", "1em", 20},
        {"font-size='10' style='font-size:20'", "", "1em", 20}, // the style wins
        {"font-size='20'", "font-size='5'", "2em", 10},         // the element's own size is in force
        {"font-size='20'", "font-size='150%'", "1em", 30},      // a percentage of the inherited size
        {"font-size='20'", "style='font-size:2em'", "1em", 40}, // an em in the size is the inherited one
        {"font-size='0.5in'", "", "1em", 48},
        {"font-size='20'", "font-size='inherit'", "1em", 20},
        {"font-size='20'", "font-size='larger'", "1em", 24},
        {"", "font-size='x-large'", "1em", 24},
        {"font-size='20' transform='scale(2)'", "", "1em", 40}, // the size is in the group's own units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.outer) + " | " + c.inner + " | " + c.x2);
        drawing.clear();
        ASSERT_TRUE(
            importText(svgDocument(std::string("<g ") + c.outer + "><line " + c.inner + " x2='" + c.x2 + "'/></g>")))
            << error;
        ASSERT_EQ(paths().size(), 1u);
        expectSvgPointNear(paths().front()->getEndpoint(), svgPx(c.pixels, 0), 1e-9);
    }
}

TEST_F(SvgImport, PercentagesFollowTheViewportTheFileDeclares)
{
    // A rect's box and a circle's radius, in pixels of a file whose page is 1:1 with its user units.
    struct Case {
        const char* root;
        const char* body;
        RS_Vector low;
        RS_Vector high;
    };
    const double diagonal = std::sqrt((200.0 * 200.0 + 100.0 * 100.0) / 2.0);
    const Case cases[] = {
        {"viewBox='0 0 200 100'", "<rect x='10%' y='10%' width='50%' height='50%'/>", {20, -60}, {120, -10}},
        // Without a viewBox the page's width and height are the viewport.
        {"width='200' height='100'", "<rect x='10%' y='10%' width='50%' height='50%'/>", {20, -60}, {120, -10}},
        // A radius is neither across nor down: a share of the viewport's diagonal.
        {"viewBox='0 0 200 100'",
         "<circle cx='100' cy='50' r='10%'/>",
         {100 - 0.1 * diagonal, -50 - 0.1 * diagonal},
         {100 + 0.1 * diagonal, -50 + 0.1 * diagonal}},
        // A nested viewport's percentages refer to its own viewBox.
        {"viewBox='0 0 200 100'",
         "<svg x='100' width='100' height='100' viewBox='0 0 10 10'><rect width='50%' height='20%'/></svg>",
         {100, -20},
         {150, 0}},
        // A symbol drawn by a use refers to its own viewBox too.
        {"viewBox='0 0 200 100'",
         "<symbol id='s' viewBox='0 0 10 10'><rect width='50%' height='20%'/></symbol>"
         "<use xlink:href='#s' x='100' width='100' height='100'/>",
         {100, -20},
         {150, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.body, c.root))) << error;
        ASSERT_EQ(paths().size(), 1u);
        // y turns about the page's height (100).
        expectSvgPointNear(paths().front()->getMin(), svgPx(c.low.x, c.low.y + 100), 0.02);
        expectSvgPointNear(paths().front()->getMax(), svgPx(c.high.x, c.high.y + 100), 0.02);
    }
}

TEST_F(SvgImport, UseDrawsTheReferencedShapesWhereTheFilePlacesThem)
{
    // Boxes in pixels of a page 100 high whose user units are pixels; y as the file has it (down).
    struct Case {
        const char* body;
        unsigned count;
        RS_Vector low;
        RS_Vector high;
    };
    const char* const defs =
        "<defs><rect id='r' width='10' height='6'/>"
        "<g id='g' transform='translate(2,0)'><rect width='4' height='4'/>"
        "<rect x='6' width='4' height='4'/></g>"
        "<symbol id='s' viewBox='0 0 20 10'><rect width='20' height='10'/></symbol>"
        "<svg id='v' width='30' height='15' viewBox='0 0 60 30'><rect width='60' height='30'/></svg>"
        "</defs>";
    const Case cases[] = {
        {"<use xlink:href='#r' x='5' y='7'/>", 1, {5, 7}, {15, 13}},
        {"<use href='#r' x='5' y='7'/>", 1, {5, 7}, {15, 13}}, // SVG 2's plain href
        {"<use xlink:href='#r' x='5' transform='translate(10,20) scale(2)'/>", 1, {20, 20}, {40, 32}},
        {"<use xlink:href='#g' x='1' y='1'/>", 2, {3, 1}, {13, 5}},
        {"<g transform='translate(50,50)'><use xlink:href='#g'/></g>", 2, {52, 50}, {62, 54}},
        {"<use id='u' xlink:href='#r' x='5'/><use xlink:href='#u' y='30'/>", 2, {5, 0}, {15, 36}},
        // A symbol: its viewBox fitted into the use's size, centred, or 100 % of the viewport without one.
        {"<use xlink:href='#s' x='10' y='10' width='40' height='20'/>", 1, {10, 10}, {50, 30}},
        {"<use xlink:href='#s' x='10' y='10' width='20' height='20'/>", 1, {10, 15}, {30, 25}},
        {"<use xlink:href='#s'/>", 1, {0, 25}, {100, 75}},
        {"<use xlink:href='#s' width='0' height='10'/>", 0, {0, 0}, {0, 0}},
        // A nested svg: its own size, or the use's.
        {"<use xlink:href='#v' x='10' y='10'/>", 1, {10, 10}, {40, 25}},
        {"<use xlink:href='#v' x='10' y='10' width='60' height='60'/>", 1, {10, 25}, {70, 55}},
        // What is not drawn where it stands is drawn through a use only.
        {"<symbol viewBox='0 0 1 1'><rect width='1' height='1'/></symbol>", 0, {0, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(std::string(defs) + c.body, "width='100' height='100'"))) << error;
        EXPECT_EQ(filterNotes, "");
        ASSERT_EQ(paths().size(), c.count);
        if (c.count == 0) {
            continue;
        }
        expectSvgPageBox(drawing, c.low, c.high, 1e-6);
    }
}

TEST_F(SvgImport, ReferencesThatLoopOrLeadNowhereAreLeftOutAndTold)
{
    struct Case {
        const char* uses; // on line 2
        const char* note;
    };
    const Case cases[] = {
        {"<use id='me' xlink:href='#me'/>", "line 2: <use> left out: \"#me\" refers to an element that holds it"},
        {"<g id='up'><use xlink:href='#up'/></g>", "\"#up\" refers to an element that holds it"},
        {"<g id='a'><use xlink:href='#b'/></g><g id='b'><use xlink:href='#a'/></g>",
         "leads back to itself through other references"},
        {"<use xlink:href='#nowhere'/>", "line 2: <use> left out: \"#nowhere\" refers to no element of the file"},
        {"<use xlink:href='parts.svg#a'/>", "\"parts.svg#a\" refers to another file, which is not read"},
        {"<use/>", "line 2: <use> left out: it refers to nothing"},
        {"<linearGradient id='grad'/><use xlink:href='#grad'/>",
         "line 2: <use> left out: it refers to a <linearGradient> element, which draws nothing"},
        {"<use xlink:href='#r' width='-1'/>", "its \"width\" is negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.uses);
        drawing.clear();
        ASSERT_TRUE(
            importText(svgDocument(std::string("<defs><rect id='r' width='1' height='1'/></defs><line x2='3'/>\n")
                                   + c.uses + "\n<circle r='2'/>")))
            << error;
        EXPECT_NE(filterNotes.find(c.note), std::string::npos) << filterNotes;
        // The line before and the circle after come in.
        EXPECT_GE(drawing.count(), 2u);
    }

    // Uses that repeat each other tenfold over ten levels would draw ten billion copies: the import stops
    // copying at a bound, says so, and ends.
    std::string bomb = "<defs><rect id='l0' width='1' height='1'/>";
    for (int level = 1; level <= 10; ++level) {
        bomb += "<g id='l" + std::to_string(level) + "'>";
        for (int i = 0; i < 10; ++i) {
            bomb += "<use xlink:href='#l" + std::to_string(level - 1) + "'/>";
        }
        bomb += "</g>";
    }
    bomb += "</defs><use xlink:href='#l10'/>";
    drawing.clear();
    ASSERT_TRUE(importText(svgDocument(bomb))) << error;
    EXPECT_GT(drawing.count(), 1000u);
    EXPECT_LE(drawing.count(), 100000u);
    EXPECT_NE(filterNotes.find("repeat more than 100000 elements"), std::string::npos) << filterNotes;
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

TEST_F(SvgImport, WhatTheFileDoesNotDisplayIsNotDrawn)
{
    // Beside a rect "r" and a hidden rect "h" in the defs.
    struct Case {
        const char* body;
        unsigned drawn;
    };
    const Case cases[] = {
        {"<rect width='4' height='4' display='none'/>", 0},
        {"<rect width='4' height='4' style='fill:red; display : none'/>", 0},
        {"<g display='none'><rect width='4' height='4'/><circle r='2'/></g>", 0},
        {"<svg display='none'><rect width='4' height='4'/></svg>", 0},
        {"<use xlink:href='#r' display='none'/>", 0},
        // A use whose display is inherited as none.
        {"<g style='display:none'><g><use xlink:href='#r'/></g></g>", 0},
        {"<use xlink:href='#h'/>", 0},
        {"<rect width='4' height='4' visibility='hidden'/>", 0},
        {"<path d='M0,0 h4 v4 z' style='visibility:collapse'/>", 0},
        {"<use xlink:href='#r' visibility='hidden'/>", 0},
        // Neither is a text that is not displayed told as not read.
        {"<g display='none'><text>cut me</text><image width='1' height='1'/></g>", 0},
        // What a use draws takes its display from the use, not from where it stands.
        {"<g display='none'><rect id='x' width='4' height='4'/></g><use xlink:href='#x'/>", 1},
        // A symbol is drawn where a use places it, whatever its own display or its ancestors': a sprite sheet.
        {"<svg display='none'><symbol id='icon'><rect width='4' height='4'/></symbol></svg><use xlink:href='#icon'/>",
         1},
        {"<symbol id='icon' display='none'><rect width='4' height='4'/></symbol><use xlink:href='#icon'/>", 1},
        // Visibility is inherited, and a child may take it back.
        {"<g visibility='hidden'><rect width='4' height='4'/><circle r='2' visibility='visible'/></g>", 1},
        {"<rect width='4' height='4' display='inline' visibility='inherit'/>", 1},
        // A value CSS does not know is passed over, as a style sheet's would be.
        {"<rect width='4' height='4' display='flex' visibility='blurred'/>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument("<defs><rect id='r' width='4' height='4'/>"
                                           "<rect id='h' width='4' height='4' display='none'/></defs>"
                                           + std::string(c.body))))
            << error;
        EXPECT_EQ(drawing.count(), c.drawn);
        EXPECT_EQ(filterNotes, "");
    }
}

TEST_F(SvgImport, NestedViewportsAndSymbolsCutWhatOverflowsThem)
{
    // On a page of 100 pixels square: how many paths come in, how many of them closed, and their box in the
    // file's pixels (y down).
    struct Case {
        std::string body;
        unsigned paths;
        unsigned closed;
        RS_Vector low;
        RS_Vector high;
    };
    const std::string acrossTheCorner = "<rect x='-10' y='10' width='30' height='40'/></svg>";
    const Case cases[] = {
        // A rect across a nested viewport's corner: the part inside, closed along the viewport's edges.
        {"<svg x='5' y='5' width='40' height='30'>" + acrossTheCorner, 1, 1, {5, 15}, {25, 35}},
        {"<svg x='5' y='5' width='40' height='30' overflow='scroll'>" + acrossTheCorner, 1, 1, {5, 15}, {25, 35}},
        {"<svg x='5' y='5' width='40' height='30' style='overflow:hidden'>" + acrossTheCorner, 1, 1, {5, 15}, {25, 35}},
        // Only a viewport whose overflow shows lets it out.
        {"<svg x='5' y='5' width='40' height='30' overflow='visible'>" + acrossTheCorner, 1, 1, {-5, 15}, {25, 55}},
        {"<svg x='5' y='5' width='40' height='30' style='overflow:auto'>" + acrossTheCorner, 1, 1, {-5, 15}, {25, 55}},
        // A line across keeps its piece inside, open; a path that leaves and comes back, both pieces.
        {"<svg x='10' y='10' width='20' height='20'><line x1='-10' y1='5' x2='40' y2='5'/></svg>",
         1,
         0,
         {10, 15},
         {30, 15}},
        {"<svg width='20' height='20'><polyline points='5,5 30,5 30,15 5,15'/></svg>", 2, 0, {5, 5}, {20, 15}},
        // Sizes in percentages of the page; what lies outside the viewBox is cut.
        {"<svg x='50%' width='25%' height='25%' viewBox='0 0 10 10'><rect x='5' y='-5' width='10' height='10'/></svg>",
         1,
         1,
         {62.5, 0},
         {75, 12.5}},
        // A viewport in a viewport shows what both show; two apart show nothing.
        {"<svg x='10' y='10' width='40' height='40'><svg x='20' y='-10' width='40' height='40'>"
         "<rect width='40' height='40'/></svg></svg>",
         1,
         1,
         {30, 10},
         {50, 40}},
        {"<svg width='10' height='10'><svg x='20' width='10' height='10'><rect width='5' height='5'/></svg></svg>",
         0,
         0,
         {},
         {}},
        // A symbol placed by a turned use: its line cut at the turned viewport.
        {"<symbol id='s' viewBox='0 0 10 10'><line x1='-5' y1='5' x2='15' y2='5'/></symbol>"
         "<use xlink:href='#s' x='10' y='10' width='20' height='20' transform='rotate(90 20 20)'/>",
         1,
         0,
         {20, 10},
         {20, 30}},
        // A nested svg drawn by a use, in the use's size.
        {"<defs><svg id='v' width='10' height='10'><rect x='5' width='10' height='10'/></svg></defs>"
         "<use xlink:href='#v' x='50' y='50' width='8' height='20'/>",
         1,
         1,
         {55, 50},
         {58, 60}},
        // The outermost viewport cuts nothing: a drawing may reach beyond its page.
        {"<rect x='-10' y='90' width='30' height='40'/>", 1, 1, {-10, 90}, {20, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.body, "width='100' height='100'"))) << error;
        EXPECT_EQ(filterNotes, "");
        ASSERT_EQ(paths().size(), c.paths);
        unsigned closed = 0;
        for (RS_Polybezier* p : paths()) {
            closed += p->isClosed() ? 1 : 0;
        }
        EXPECT_EQ(closed, c.closed);
        if (c.paths == 0) {
            continue;
        }
        expectSvgPageBox(drawing, c.low, c.high, 1e-3);
    }

    // A circle within its viewport keeps its curves; one across the edge is cut along its outline, to half of
    // the same circle outside.
    drawing.clear();
    ASSERT_TRUE(importText(svgDocument("<svg width='20' height='20'><circle cx='10' cy='10' r='5'/>"
                                       "<circle cx='20' cy='10' r='5'/></svg><circle cx='50' cy='10' r='5'/>",
                                       "width='100' height='100'")))
        << error;
    ASSERT_EQ(paths().size(), 3u);
    for (const RS_Bezier* piece : svgPiecesOf(*paths()[0])) {
        EXPECT_EQ(piece->getDegree(), 3u) << "the circle inside is not flattened";
    }
    const auto areaOf = [](RS_Polybezier* path) {
        return std::fabs(Clip::Area(LC_ClipperPaths::breakPolybezier(path).front()));
    };
    EXPECT_NEAR(areaOf(paths()[1]), areaOf(paths()[2]) / 2.0, areaOf(paths()[2]) * 1e-3);
    EXPECT_NEAR(paths()[1]->getMax().x, svgPx(20, 0).x, 1e-3);
    EXPECT_NEAR(paths()[1]->getMin().x, svgPx(15, 0).x, 1e-3);

    // Where the viewport lies beyond the clipping's reach, what it holds is left out and told.
    drawing.clear();
    ASSERT_TRUE(
        importText(svgDocument("<line x2='1'/>\n<svg width='1e15' height='10'><rect width='5' height='5'/></svg>",
                               "width='100' height='100'")))
        << error;
    EXPECT_EQ(paths().size(), 1u);
    EXPECT_EQ(filterNotes,
              "line 2: <svg> left out: its viewport reaches beyond 1000 km, where what it shows cannot be cut to it");
}

TEST_F(SvgImport, ClipPathsCutWhatTheyHide)
{
    // On a page of 100 pixels square: how many paths come in, how many of them closed, their box in the file's
    // pixels (y down), the area their closed outlines enclose (square pixels, each outline counted whole), and
    // what the notes say.
    struct Case {
        std::string body;
        unsigned paths;
        unsigned closed;
        RS_Vector low;
        RS_Vector high;
        double area;
        std::string notes;
    };
    const std::string clips = "<defs><rect id='sq' width='40' height='40'/><g id='grp'><rect width='9' height='9'/></g>"
                              "<clipPath id='c'><rect x='10' y='10' width='20' height='20'/></clipPath>"
                              "<clipPath id='d'><rect x='20' y='20' width='30' height='30'/></clipPath>"
                              "<clipPath id='far'><rect x='40' width='30' height='100'/></clipPath>"
                              "<mask id='m'><rect width='10' height='10' fill='white'/></mask></defs>";
    const std::string ring = "d='M0,0 h40 v40 h-40 z M10,10 h20 v20 h-20 z'";
    const std::string square = "<rect width='40' height='40' clip-path='url(#e)'/>";
    const std::string told = "line 1: <rect> ";
    const Case cases[] = {
        // On a shape, as an attribute or a style property, its reference quoted or not.
        {"<rect width='40' height='40' clip-path='url(#c)'/>", 1, 1, {10, 10}, {30, 30}, 400, ""},
        {"<rect width='40' height='40' style='fill:red;clip-path: url(\"#c\")'/>", 1, 1, {10, 10}, {30, 30}, 400, ""},
        {"<rect width='40' height='40' clip-path=\" url( '#c' ) \"/>", 1, 1, {10, 10}, {30, 30}, 400, ""},
        // CSS reads url() and none in any case.
        {"<rect width='40' height='40' clip-path='URL(#c)'/>", 1, 1, {10, 10}, {30, 30}, 400, ""},
        {"<rect width='40' height='40' clip-path=' None '/>", 1, 1, {0, 0}, {40, 40}, 1600, ""},
        // On a group: everything in it, however deep; an open line keeps its piece inside.
        {"<g clip-path='url(#c)'><rect width='40' height='40'/><line x1='0' y1='20' x2='40' y2='20'/></g>",
         2,
         1,
         {10, 10},
         {30, 30},
         400,
         ""},
        {"<g clip-path='url(#c)'><g><g><circle cx='20' cy='20' r='30'/></g></g></g>",
         1,
         1,
         {10, 10},
         {30, 30},
         400,
         ""},
        // A line that leaves the clip and comes back keeps both pieces inside.
        {"<polyline points='0,15 40,15 40,25 0,25' clip-path='url(#c)'/>", 2, 0, {10, 15}, {30, 25}, 0, ""},
        // The clip is given in the element's user space: its transform moves it, and so does a use's x, which
        // SVG appends to the use's transform; a nested viewport's place does not.
        {"<rect transform='translate(50,50)' width='40' height='40' clip-path='url(#c)'/>",
         1,
         1,
         {60, 60},
         {80, 80},
         400,
         ""},
        {"<use xlink:href='#sq' x='50' clip-path='url(#c)'/>", 1, 1, {60, 10}, {80, 30}, 400, ""},
        {"<svg x='50' width='40' height='40' clip-path='url(#far)'><rect width='40' height='40'/></svg>",
         1,
         1,
         {50, 0},
         {70, 40},
         800,
         ""},
        // Fractions of the element's box, the clip path's transform applying after them, in the element's user
        // space.
        {"<clipPath id='b' clipPathUnits='objectBoundingBox'><rect x='0.5' width='0.5' height='0.5'/></clipPath>"
         "<rect x='20' y='20' width='40' height='20' clip-path='url(#b)'/>",
         1,
         1,
         {40, 20},
         {60, 30},
         200,
         ""},
        {"<clipPath id='b' clipPathUnits='objectBoundingBox' transform='translate(20 0)'><rect width='0.5' "
         "height='0.5'/></clipPath><rect x='20' y='20' width='40' height='20' clip-path='url(#b)'/>",
         1,
         1,
         {40, 20},
         {60, 30},
         200,
         ""},
        // A group's box is what it draws, in its own user space.
        {"<clipPath id='b' clipPathUnits='objectBoundingBox'><rect x='0.5' y='0.5' width='0.5' height='0.5'/>"
         "</clipPath><g transform='translate(10,10)' clip-path='url(#b)'><rect width='10' height='10'/>"
         "<rect x='30' y='30' width='10' height='10'/></g>",
         1,
         1,
         {40, 40},
         {50, 50},
         100,
         ""},
        // The clip path's own transform and its children's.
        {"<clipPath id='t' transform='translate(20,0)'><rect width='20' height='20'/></clipPath>"
         "<rect width='100' height='10' clip-path='url(#t)'/>",
         1,
         1,
         {20, 0},
         {40, 10},
         200,
         ""},
        {"<clipPath id='t' transform='translate(20,0)'><rect width='10' height='10' transform='scale(2)'/></clipPath>"
         "<rect width='100' height='10' clip-path='url(#t)'/>",
         1,
         1,
         {20, 0},
         {40, 10},
         200,
         ""},
        // Nested clips show what both show: a group's and its child's, a clip path's own, a clip path child's,
        // a viewport's.
        {"<g clip-path='url(#c)'><rect width='40' height='40' clip-path='url(#d)'/></g>",
         1,
         1,
         {20, 20},
         {30, 30},
         100,
         ""},
        {"<clipPath id='e' clip-path='url(#d)'><rect width='30' height='30'/></clipPath>" + square,
         1,
         1,
         {20, 20},
         {30, 30},
         100,
         ""},
        {"<clipPath id='e'><rect width='30' height='30' clip-path='url(#d)'/><rect x='35' y='35' width='5' "
         "height='5'/></clipPath>"
             + square,
         2,
         2,
         {20, 20},
         {40, 40},
         125,
         ""},
        {"<svg width='25' height='25'><rect width='40' height='40' clip-path='url(#c)'/></svg>",
         1,
         1,
         {10, 10},
         {25, 25},
         225,
         ""},
        // clip-rule: on the child, on the clip path, on an ancestor of the clip path; the clipped element's does
        // not reach the clip path. Even-odd leaves the ring: its outline and its hole's.
        {"<clipPath id='e'><path clip-rule='evenodd' " + ring + "/></clipPath>" + square,
         2,
         2,
         {0, 0},
         {40, 40},
         2000,
         ""},
        {"<clipPath id='e'><path " + ring + "/></clipPath>" + square, 1, 1, {0, 0}, {40, 40}, 1600, ""},
        {"<clipPath id='e' clip-rule='evenodd'><path " + ring + "/></clipPath>" + square,
         2,
         2,
         {0, 0},
         {40, 40},
         2000,
         ""},
        {"<g style='clip-rule:evenodd'><clipPath id='e'><path " + ring + "/></clipPath></g>" + square,
         2,
         2,
         {0, 0},
         {40, 40},
         2000,
         ""},
        {"<clipPath id='e'><path " + ring
             + "/></clipPath><rect width='40' height='40' clip-rule='evenodd' "
               "clip-path='url(#e)'/>",
         1,
         1,
         {0, 0},
         {40, 40},
         1600,
         ""},
        // A use in a clip path draws its shape there; one that refers to a group adds nothing, as SVG allows
        // only shapes and texts.
        {"<clipPath id='e'><use xlink:href='#sq' x='5' y='5'/></clipPath><rect width='100' height='100' "
         "clip-path='url(#e)'/>",
         1,
         1,
         {5, 5},
         {45, 45},
         1600,
         ""},
        {"<clipPath id='e'><use xlink:href='#grp'/></clipPath>" + square,
         0,
         0,
         {},
         {},
         0,
         "line 1: <use> left out: it refers to a <g> element inside a <clipPath>, where only shapes and texts count\n"
             + told + "left out: its clip path \"#e\" shows nothing"},
        // What a clip path's child does not display adds nothing; the clip path itself clips whatever its display.
        {"<clipPath id='e'><rect width='10' height='10' visibility='hidden'/><rect x='10' width='10' height='10' "
         "display='none'/><text display='none'>A</text><rect y='20' width='5' height='5'/></clipPath>"
             + square,
         1,
         1,
         {0, 20},
         {5, 25},
         25,
         ""},
        {"<g display='none'><clipPath id='e' display='none'><rect width='20' height='20'/></clipPath></g>" + square,
         1,
         1,
         {0, 0},
         {20, 20},
         400,
         ""},
        // Units SVG does not know are passed over; a mask where a clip path stands is not told, and one on a clip
        // path's child changes nothing: a clip takes outlines.
        {"<clipPath id='e' clipPathUnits='fractions' mask='url(#m)'><rect width='20' height='20'/></clipPath>" + square,
         1,
         1,
         {0, 0},
         {20, 20},
         400,
         ""},
        {"<clipPath id='e'><rect width='20' height='20' mask='url(#m)'/></clipPath>" + square,
         1,
         1,
         {0, 0},
         {20, 20},
         400,
         ""},
        // A clip apart from the element hides it all, as a viewer does.
        {"<rect x='50' y='50' width='10' height='10' clip-path='url(#c)'/>", 0, 0, {}, {}, 0, ""},
        {"<rect width='40' height='40' clip-path='none'/>", 1, 1, {0, 0}, {40, 40}, 1600, ""},
        // A reference to no clip path: SVG draws the element as if it named none.
        {"<rect width='40' height='40' clip-path='url(#nothing)'/>",
         1,
         1,
         {0, 0},
         {40, 40},
         1600,
         told + "drawn whole: its \"clip-path\" \"#nothing\" refers to no <clipPath> element of the file"},
        {"<rect width='40' height='40' clip-path='url(#sq)'/>",
         1,
         1,
         {0, 0},
         {40, 40},
         1600,
         told + "drawn whole: its \"clip-path\" \"#sq\" refers to no <clipPath> element of the file"},
        {"<rect width='40' height='40' clip-path='url(other.svg#c)'/>",
         1,
         1,
         {0, 0},
         {40, 40},
         1600,
         told + "drawn whole: its \"clip-path\" \"other.svg#c\" refers to no <clipPath> element of the file"},
        // Where no region can be built, the element is left out and told: a clip of text, an empty clip, a clip
        // that refers back to itself.
        {"<clipPath id='e'><rect width='5' height='5'/><text x='5' y='20'>cut</text></clipPath>" + square,
         0,
         0,
         {},
         {},
         0,
         told + "left out: its clip path \"#e\" holds text, which is not read"},
        {"<text id='tx'>A</text><clipPath id='e'><use xlink:href='#tx'/></clipPath>"
         "<g clip-path='url(#e)'><rect width='40' height='40'/></g>",
         0,
         0,
         {},
         {},
         0,
         "line 1: <g> left out: its clip path \"#e\" holds text, which is not read\n"
         "not imported (texts, pictures, links and switches are not read): 1 <text> element (line 1)"},
        {"<clipPath id='e'/>" + square, 0, 0, {}, {}, 0, told + "left out: its clip path \"#e\" shows nothing"},
        // A reference back into the clip path being built is not valid, and counts as none, as viewers draw it:
        // the clip path that clips itself, a child that refers to it, another clip path that refers back, and the
        // clipped element drawn inside its own clip path.
        {"<clipPath id='e' clip-path='url(#e)'><rect width='20' height='20'/></clipPath>" + square,
         1,
         1,
         {0, 0},
         {20, 20},
         400,
         ""},
        {"<clipPath id='e'><rect width='20' height='30' clip-path='url(#e)'/></clipPath>" + square,
         1,
         1,
         {0, 0},
         {20, 30},
         600,
         ""},
        {"<clipPath id='e' clip-path='url(#f)'><rect width='20' height='20'/></clipPath>"
         "<clipPath id='f'><rect width='10' height='30' clip-path='url(#e)'/></clipPath>"
             + square,
         1,
         1,
         {0, 0},
         {10, 20},
         200,
         ""},
        {"<clipPath id='e'><use xlink:href='#me'/></clipPath><rect id='me' width='30' height='20' "
         "clip-path='url(#e)'/>",
         1,
         1,
         {0, 0},
         {30, 20},
         600,
         ""},
        // What is not displayed is not told either.
        {"<clipPath id='e'><text>A</text></clipPath><rect display='none' width='4' height='4' clip-path='url(#e)'/>",
         0,
         0,
         {},
         {},
         0,
         ""},
        // A clip path draws nothing where it stands, nor where a use refers to it.
        {"<use xlink:href='#c'/>",
         0,
         0,
         {},
         {},
         0,
         "line 1: <use> left out: it refers to a <clipPath> element, which draws nothing"},
        // A mask's shades cannot be cut: a masked element is left out and told, with what it holds.
        {"<rect width='40' height='40' mask='url(#m)'/>",
         0,
         0,
         {},
         {},
         0,
         told + "left out: its mask \"#m\" is not read, as a mask's shades cannot be cut"},
        {"<g style='mask:url(#m)'><rect width='4' height='4'/><text>A</text></g>",
         0,
         0,
         {},
         {},
         0,
         "line 1: <g> left out: its mask \"#m\" is not read, as a mask's shades cannot be cut"},
        {"<use xlink:href='#sq' mask='url(#m)'/>",
         0,
         0,
         {},
         {},
         0,
         "line 1: <use> left out: its mask \"#m\" is not read, as a mask's shades cannot be cut"},
        {"<rect width='40' height='40' mask='none'/>", 1, 1, {0, 0}, {40, 40}, 1600, ""},
        {"<rect width='40' height='40' mask='url(#c)'/>",
         1,
         1,
         {0, 0},
         {40, 40},
         1600,
         told + "drawn unmasked: its \"mask\" \"#c\" refers to no <mask> element of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(clips + c.body, "width='100' height='100'"))) << error;
        EXPECT_EQ(filterNotes, c.notes);
        ASSERT_EQ(paths().size(), c.paths);
        unsigned closed = 0;
        double area = 0.0;
        for (RS_Polybezier* p : paths()) {
            if (p->isClosed()) {
                ++closed;
                area += std::fabs(Clip::Area(LC_ClipperPaths::breakPolybezier(p).front()));
            }
        }
        EXPECT_EQ(closed, c.closed);
        EXPECT_NEAR(area / (SvgMmPerPx * SvgMmPerPx), c.area, 0.01);
        if (c.paths == 0) {
            continue;
        }
        expectSvgPageBox(drawing, c.low, c.high, 1e-3);
    }

    // The page's own clip is given in the page's pixels, before its viewBox scales what it holds.
    drawing.clear();
    ASSERT_TRUE(importText(svgDocument("<clipPath id='c'><rect width='30' height='30'/></clipPath>"
                                       "<rect width='50' height='50'/>",
                                       "width='100' height='100' viewBox='0 0 50 50' clip-path='url(#c)'")))
        << error;
    ASSERT_EQ(paths().size(), 1u);
    expectSvgPageBox(drawing, RS_Vector(0, 0), RS_Vector(30, 30), 1e-3);
}

TEST_F(SvgImport, ClippedCurvesKeepTheirCurvesWhereNothingOfThemIsHidden)
{
    // In a clip of a ring (not convex): a circle within the ring keeps its curves; a curve whose control points
    // reach beyond a clip but whose line does not keeps them too; a circle across the clip's edge is cut along
    // its outline to half of the same circle outside.
    ASSERT_TRUE(importText(svgDocument(
        "<clipPath id='ring' clip-rule='evenodd'><path d='M0,0 h40 v40 h-40 z M10,10 h20 v20 h-20 z'/></clipPath>"
        "<clipPath id='c'><rect x='10' y='10' width='20' height='20'/></clipPath>"
        "<circle cx='5' cy='5' r='3' clip-path='url(#ring)'/>"
        "<path d='M12,28 C12,8 28,8 28,28' clip-path='url(#c)'/>"
        "<circle cx='30' cy='20' r='5' clip-path='url(#c)'/><circle cx='60' cy='20' r='5'/>",
        "width='100' height='100'")))
        << error;
    EXPECT_EQ(filterNotes, "");
    ASSERT_EQ(paths().size(), 4u);
    for (int i : {0, 1}) {
        for (const RS_Bezier* piece : svgPiecesOf(*paths()[i])) {
            EXPECT_EQ(piece->getDegree(), 3u) << "shape " << i << " is flattened";
        }
    }
    const auto areaOf = [](RS_Polybezier* path) {
        return std::fabs(Clip::Area(LC_ClipperPaths::breakPolybezier(path).front()));
    };
    EXPECT_NEAR(areaOf(paths()[2]), areaOf(paths()[3]) / 2.0, areaOf(paths()[3]) * 1e-3);
    EXPECT_NEAR(paths()[2]->getMax().x, svgPx(30, 0).x, 1e-3);

    // A box of fractions is taken from the curve itself, not from its control points: the cubic arch rises to
    // 12.5, the quadratic one to 25, their control points to 0, so the upper half of the box ends halfway down.
    struct Arch {
        const char* d;
        double top;
    };
    for (const Arch& arch : {Arch{"M0,50 C0,0 40,0 40,50 z", 12.5}, Arch{"M0,50 Q20,0 40,50 z", 25.0}}) {
        SCOPED_TRACE(arch.d);
        drawing.clear();
        ASSERT_TRUE(importText(
            svgDocument("<clipPath id='b' clipPathUnits='objectBoundingBox'><rect width='1' height='0.5'/></clipPath>"
                        "<path d='"
                            + std::string(arch.d) + "' clip-path='url(#b)'/>",
                        "width='100' height='100'")))
            << error;
        ASSERT_EQ(paths().size(), 1u);
        EXPECT_NEAR(paths()[0]->getMax().y, svgPx(0, 100 - arch.top).y, 1e-3);
        EXPECT_NEAR(paths()[0]->getMin().y, svgPx(0, 100 - (arch.top + 50.0) / 2.0).y, 1e-3);
    }
}

TEST_F(SvgImport, ClippedOutlinesKeepTheLinesInsideAndFilledShapesTheirArea)
{
    // On a page of 100 pixels square: how many paths come in, how many closed, their box in the file's pixels and
    // how long their open lines are (pixels). An outline's piece inside a clip is a line of the outline, never the
    // clip's edge; a filled shape, with or without an outline, keeps the area the clip leaves of it.
    struct Case {
        std::string body;
        unsigned paths;
        unsigned closed;
        RS_Vector low;
        RS_Vector high;
        double openLength;
    };
    const std::string clips = "<clipPath id='round'><circle cx='50' cy='50' r='30'/></clipPath>"
                              "<clipPath id='corner'><circle cx='10' cy='10' r='30'/></clipPath>"
                              "<clipPath id='band'><rect y='40' width='100' height='20'/></clipPath>";
    const std::string square = "x='10' y='10' width='80' height='80'";
    const double bandArc = 2.0 * 25.0 * std::asin(10.0 / 25.0);
    const Case cases[] = {
        // A square outline around a round clip: nothing of it is inside, as nothing shows in a viewer. The fill
        // may come from the attribute, the style, a group around it or CSS's transparent.
        {"<rect " + square + " fill='none' stroke='black' clip-path='url(#round)'/>", 0, 0, {}, {}, 0},
        {"<rect " + square + " style='fill:none' clip-path='url(#round)'/>", 0, 0, {}, {}, 0},
        {"<g fill='none'><rect " + square + " clip-path='url(#round)'/></g>", 0, 0, {}, {}, 0},
        {"<g fill='none' clip-path='url(#round)'><rect " + square + "/></g>", 0, 0, {}, {}, 0},
        {"<rect " + square + " fill='Transparent' clip-path='url(#round)'/>", 0, 0, {}, {}, 0},
        // Filled, with an outline or not, it keeps the clip's disc: where the fill ends is a cut too.
        {"<rect " + square + " clip-path='url(#round)'/>", 1, 1, {20, 20}, {80, 80}, 0},
        {"<rect " + square + " fill='red' stroke='black' clip-path='url(#round)'/>", 1, 1, {20, 20}, {80, 80}, 0},
        {"<g fill='none'><rect " + square + " fill='inherit' style='fill:#000' clip-path='url(#round)'/></g>",
         1,
         1,
         {20, 20},
         {80, 80},
         0},
        // A corner inside the clip is one line round the corner, though the outline starts there.
        {"<rect " + square + " fill='none' clip-path='url(#corner)'/>", 1, 0, {10, 10}, {40, 40}, 60},
        {"<polygon points='90,90 10,90 10,10 90,10' fill='none' clip-path='url(#corner)'/>",
         1,
         0,
         {10, 10},
         {40, 40},
         60},
        // A circle across a band: two arcs, and no piece of the band's edges.
        {"<circle cx='50' cy='50' r='25' fill='none' clip-path='url(#band)'/>", 2, 0, {25, 40}, {75, 60}, 2 * bandArc},
        // An outline inside the clip keeps its curves and stays closed.
        {"<circle cx='50' cy='50' r='10' fill='none' clip-path='url(#round)'/>", 1, 1, {40, 40}, {60, 60}, 0},
        // A nested viewport cuts an outline the same way.
        {"<svg width='50' height='50'><rect " + square + " fill='none'/></svg>", 1, 0, {10, 10}, {50, 50}, 80},
        {"<svg width='50' height='50'><rect " + square + "/></svg>", 1, 1, {10, 10}, {50, 50}, 0},
        // A fill that cannot be read is passed over, as a style sheet's would be: the shape stays filled.
        {"<rect " + square + " fill='bogus(1)' clip-path='url(#round)'/>", 1, 1, {20, 20}, {80, 80}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(clips + c.body, "width='100' height='100'"))) << error;
        EXPECT_EQ(filterNotes, "");
        ASSERT_EQ(paths().size(), c.paths);
        unsigned closed = 0;
        double openLength = 0.0;
        for (RS_Polybezier* p : paths()) {
            if (p->isClosed()) {
                ++closed;
                continue;
            }
            const Clip::PathD line = LC_ClipperPaths::breakPolybezier(p).front();
            for (std::size_t i = 1; i < line.size(); ++i) {
                openLength += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
            }
        }
        EXPECT_EQ(closed, c.closed);
        EXPECT_NEAR(openLength / SvgMmPerPx, c.openLength, 0.01 * c.openLength + 1e-6);
        if (c.paths > 0) {
            expectSvgPageBox(drawing, c.low, c.high, 0.02);
        }
    }
}

TEST_F(SvgImport, BoxClipsTakeTheirClipPathsTransformAndTheGroupsHiddenMembers)
{
    // Fractions of the clipped element's box, on a page of 100 pixels square.
    struct Case {
        std::string body;
        RS_Vector low;
        RS_Vector high;
        double area;
    };
    const std::string half = "<clipPath id='half' clipPathUnits='objectBoundingBox'><rect width='0.5' "
                             "height='0.5'/></clipPath>";
    const std::string shown = "<rect x='10' y='10' width='80' height='40'/>";
    // A rounded square of 48 with corners of 8, turned an eighth of a turn about its middle (which the clip path's
    // transform names in the element's user space): its corners' arcs reach 16·√2 + 8 from the middle.
    const double reach = 16.0 * std::sqrt(2.0) + 8.0;
    const double rounded = 48.0 * 48.0 - (4.0 - M_PI) * 8.0 * 8.0;
    const Case cases[] = {
        {"<clipPath id='t' clipPathUnits='objectBoundingBox' transform='rotate(45 50 50)'><rect x='0.2' y='0.2' "
         "width='0.6' height='0.6' rx='0.1'/></clipPath><rect x='10' y='10' width='80' height='80' "
         "clip-path='url(#t)'/>",
         {50 - reach, 50 - reach},
         {50 + reach, 50 + reach},
         rounded},
        {"<clipPath id='t' clipPathUnits='objectBoundingBox' transform='rotate(45 50 50)'><rect x='0.2' y='0.2' "
         "width='0.6' height='0.6' rx='0.1'/></clipPath><g clip-path='url(#t)'><rect x='10' y='10' width='80' "
         "height='80'/></g>",
         {50 - reach, 50 - reach},
         {50 + reach, 50 + reach},
         rounded},
        // A member that is not visible still takes room in the box; one that is not displayed takes none.
        {half + "<g clip-path='url(#half)'>" + shown
             + "<rect x='10' y='50' width='80' height='40' visibility='hidden'/>"
               "<rect width='100' height='100' display='none'/></g>",
         {10, 10},
         {50, 50},
         1600},
        {half + "<g clip-path='url(#half)'>" + shown
             + "<g visibility='hidden'><g><circle cx='50' cy='70' r='20'/></g></g></g>",
         {10, 10},
         {50, 50},
         1600},
        {half + "<defs><rect id='low' x='10' y='50' width='80' height='40'/></defs><g clip-path='url(#half)'>" + shown
             + "<use xlink:href='#low' style='visibility:hidden'/></g>",
         {10, 10},
         {50, 50},
         1600},
        {half + "<g clip-path='url(#half)'>" + shown + "</g>", {10, 10}, {50, 30}, 800},
        // A member's own clip does not shrink the group's box: the turned square above, inside a group that
        // takes its upper left quarter, is cut by the quarter of the whole square.
        {"<clipPath id='t' clipPathUnits='objectBoundingBox' transform='rotate(45 50 50)'><rect x='0.2' y='0.2' "
         "width='0.6' height='0.6' rx='0.1'/></clipPath>"
             + half + "<g clip-path='url(#half)'><rect x='10' y='10' width='80' height='80' clip-path='url(#t)'/></g>",
         {50 - reach, 50 - reach},
         {50, 50},
         rounded / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.body, "width='100' height='100'"))) << error;
        EXPECT_EQ(filterNotes, "");
        ASSERT_EQ(paths().size(), 1u);
        expectSvgPageBox(drawing, c.low, c.high, 0.05);
        EXPECT_NEAR(std::fabs(Clip::Area(LC_ClipperPaths::breakPolybezier(paths()[0]).front()))
                        / (SvgMmPerPx * SvgMmPerPx),
                    c.area, 0.005 * c.area);
    }
}

TEST_F(SvgImport, TransformOriginTurnsAClipPathAndAnyElementAboutThePointItNames)
{
    // On a page of 100 pixels square. A band of the page, 20 wide, turned a quarter about the page's middle, lies
    // across it: each way of naming the middle cuts the page to that band. Around the corner (0, 0) it would lie
    // off the page.
    const std::string page = "<rect width='100' height='100' clip-path='url(#k)'/>";
    const std::string band = "<rect x='40' width='20' height='100'/>";
    const struct {
        std::string body;
        RS_Vector low;
        RS_Vector high;
        std::string notes;
    } cases[] = {
        {"<clipPath id='k' transform='rotate(90)' transform-origin='center'>" + band + "</clipPath>" + page,
         {0, 40},
         {100, 60},
         ""},
        {"<clipPath id='k' transform='rotate(90)' transform-origin='50% 50%'>" + band + "</clipPath>" + page,
         {0, 40},
         {100, 60},
         ""},
        {"<clipPath id='k' transform='rotate(90)' transform-origin='50px 50px 0'>" + band + "</clipPath>" + page,
         {0, 40},
         {100, 60},
         ""},
        {"<clipPath id='k' transform='rotate(90)' style='transform-origin: center center'>" + band + "</clipPath>"
             + page,
         {0, 40},
         {100, 60},
         ""},
        {"<style>#k { transform-origin: 50% }</style><clipPath id='k' transform='rotate(90)'>" + band + "</clipPath>"
             + page,
         {0, 40},
         {100, 60},
         ""},
        // In the clipped element's box, the box's middle: the page's lower right quarter, cut to the band turned
        // about the quarter's middle.
        {"<clipPath id='k' clipPathUnits='objectBoundingBox' transform='rotate(90)' transform-origin='center'><rect "
         "x='0.4' width='0.2' height='1'/></clipPath><rect x='50' y='50' width='50' height='50' clip-path='url(#k)'/>",
         {50, 70},
         {100, 80},
         ""},
        // Keywords name sides, in either order: the band turned a quarter about the page's upper right corner
        // lies above the page, which shows nothing of it.
        {"<clipPath id='k' transform='rotate(90)' transform-origin='top right'>" + band + "</clipPath>" + page
             + "<rect x='10' y='10' width='5' height='5'/>",
         {10, 10},
         {15, 15},
         ""},
        {"<clipPath id='k' transform='rotate(90)' transform-origin='right top'>" + band + "</clipPath>" + page
             + "<rect x='10' y='10' width='5' height='5'/>",
         {10, 10},
         {15, 15},
         ""},
        // On any element: a shape turned about its own middle.
        {"<rect x='40' width='20' height='100' transform='rotate(90)' transform-origin='50 50'/>",
         {0, 40},
         {100, 60},
         ""},
        // A value that names no point is told, and the transform turns about the origin; so is one in lengths the
        // reader does not take.
        {"<rect x='40' width='20' height='100' transform='translate(10)' transform-origin='middle'/>",
         {50, 0},
         {70, 100},
         "line 1: <rect> drawn without its \"transform-origin\" \"middle\", which is not valid"},
        {"<rect x='40' width='20' height='100' transform='translate(10)' transform-origin='left 2rem'/>",
         {50, 0},
         {70, 100},
         "line 1: <rect> drawn without its \"transform-origin\" \"left 2rem\", which is not read"},
        {"<rect x='40' width='20' height='100' transform='translate(10)' transform-origin='middle 2rem'/>",
         {50, 0},
         {70, 100},
         "line 1: <rect> drawn without its \"transform-origin\" \"middle 2rem\", which is not valid"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(c.body, "width='100' height='100'"))) << error;
        EXPECT_EQ(filterNotes, c.notes);
        ASSERT_EQ(paths().size(), 1u);
        expectSvgPageBox(drawing, c.low, c.high, 1e-3);
    }
}

// A star cut by a clip path turned 36 degrees about the page's middle, named by transform-origin, is the star
// cut by the clip path turned about that point by the rotation's own centre, in the user space and in the clipped
// element's box alike (whose middle is the page's).
TEST_F(SvgImport, AClipTurnedAboutItsOriginIsTheClipTurnedAboutThatPoint)
{
    const std::string star = "<polygon points='100,20 124,74 180,74 136,108 152,164 100,130 48,164 64,108 20,74 "
                             "76,74'/>";
    const std::string boxStar = "<polygon points='0.5,0.1 0.62,0.37 0.9,0.37 0.68,0.54 0.76,0.82 0.5,0.65 0.24,0.82 "
                                "0.32,0.54 0.1,0.37 0.38,0.37'/>";
    const std::string shown = "<rect x='10' y='10' width='180' height='180' clip-path='url(#k)'/>";
    const struct {
        std::string withOrigin;
        std::string withCentre;
    } cases[] = {
        {"<clipPath id='k' transform='rotate(36)' transform-origin='center'>" + star + "</clipPath>" + shown,
         "<clipPath id='k' transform='rotate(36 100 100)'>" + star + "</clipPath>" + shown},
        {"<clipPath id='k' clipPathUnits='objectBoundingBox' transform='rotate(36)' transform-origin='center'>"
             + boxStar + "</clipPath>" + shown,
         "<clipPath id='k' clipPathUnits='objectBoundingBox' transform='rotate(36 100 100)'>" + boxStar + "</clipPath>"
             + shown},
    };
    const auto read = [this](const std::string& body, RS_Vector& low, RS_Vector& high, double& area) {
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(body, "width='200' height='200'"))) << error;
        EXPECT_EQ(filterNotes, "");
        ASSERT_EQ(paths().size(), 1u);
        svgDrawingBox(drawing, low, high);
        area = std::fabs(Clip::Area(LC_ClipperPaths::breakPolybezier(paths()[0]).front()));
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withOrigin);
        RS_Vector low, high, centreLow, centreHigh;
        double area = 0.0;
        double centreArea = 0.0;
        read(c.withOrigin, low, high, area);
        read(c.withCentre, centreLow, centreHigh, centreArea);
        expectSvgPointNear(low, centreLow, 1e-3);
        expectSvgPointNear(high, centreHigh, 1e-3);
        EXPECT_NEAR(area, centreArea, 1e-3 * centreArea);
    }
}

// A clip path in fractions of the clipped element's box takes its own transform after them, in the element's user
// space, as browsers draw it: moved and turned, turned about a point, scaled, slanted, each comes in as rsvg-convert
// draws the same clip written in user units, the box's fractions under the transform (Debian's rsvg-convert applies
// such a transform within the box: it is not shown the file itself). The units alone, and a transform in user units
// alone, come in as rsvg-convert draws the file.
TEST_F(SvgImport, ABoxClipsOwnTransformAppliesAfterTheBoxInTheElementsUserSpace)
{
    if (svgraster::rsvgConvert().isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    }
    struct Case {
        const char* name;
        std::string clipped; // clipped by url(#k)
        QRectF box;          // what it draws, in its user space
        std::string transform;
        std::string children; // in fractions of the box, or in user units
        bool boxUnits;
    };
    const std::string square = "<rect x='50' y='50' width='100' height='100' clip-path='url(#k)'/>";
    const Case cases[] = {
        {"moved and turned",
         square,
         {50, 50, 100, 100},
         "translate(100 -40) rotate(45)",
         "<rect width='0.5' height='0.5'/>",
         true},
        {"turned about a point of the page, on a box wider than high",
         "<ellipse cx='150' cy='140' rx='80' ry='50' clip-path='url(#k)'/>",
         {70, 90, 160, 100},
         "rotate(20 150 140)",
         "<rect x='0.25' y='-0.5' width='0.5' height='2'/>",
         true},
        {"scaled and moved, on a group's box",
         "<g clip-path='url(#k)'><rect x='40' y='180' width='60' height='80'/><circle cx='160' cy='220' r='40'/></g>",
         {40, 180, 160, 80},
         "translate(-60 -50) scale(1.3)",
         "<circle cx='0.5' cy='0.5' r='0.45'/>",
         true},
        {"slanted",
         "<rect x='160' y='20' width='120' height='60' clip-path='url(#k)'/>",
         {160, 20, 120, 60},
         "matrix(1 0.2 -0.3 1 10 -20)",
         "<polygon points='0,0 1,0 0.5,1'/>",
         true},
        {"the box's units alone", square, {50, 50, 100, 100}, "", "<circle cx='0.5' cy='0.5' r='0.5'/>", true},
        {"a transform in user units alone",
         "<rect x='50' y='50' width='200' height='200' clip-path='url(#k)'/>",
         {50, 50, 200, 200},
         "translate(100 -40) rotate(45)",
         "<rect width='100' height='100'/>",
         false},
    };
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    int picture = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string units = c.boxUnits ? " clipPathUnits='objectBoundingBox'" : "";
        const std::string own = c.transform.empty() ? "" : " transform='" + c.transform + "'";
        const std::string page = "width='300' height='300'";
        const std::string file =
            svgDocument("<clipPath id='k'" + units + own + ">" + c.children + "</clipPath>" + c.clipped, page);
        drawing.clear();
        ASSERT_TRUE(importText(file)) << error;
        EXPECT_EQ(filterNotes, "");
        if (paths().empty()) {
            ADD_FAILURE() << "the clipped element vanished";
            continue;
        }
        // The same clip in user units: the box's fractions, then the clip path's transform.
        const QRectF& b = c.box;
        const std::string inBox = c.boxUnits ? "matrix(" + std::to_string(b.width()) + " 0 0 "
                + std::to_string(b.height()) + " " + std::to_string(b.x()) + " " + std::to_string(b.y()) + ")"
                                             : "";
        const std::string userUnits = c.transform + " " + inBox;
        const std::string drawn = svgDocument(
            "<clipPath id='k' transform='" + userUnits + "'>" + c.children + "</clipPath>" + c.clipped, page);
        const QString reference = QString::fromStdString(writeFile("box-clip-in-user-units.svg", drawn));
        const std::optional<SvgPictureDifference> d = svgDifferenceFromRsvg(
            reference, drawing, QString(TK_TEST_OUTPUT_DIR "/box_clip_%1.png").arg(++picture), 300);
        ASSERT_TRUE(d.has_value());
        EXPECT_GT(d->covered, 1000) << "too little drawn to compare";
        EXPECT_TRUE(d->matches(0.01)) << d->differ << " of " << d->covered << " pixels differ";
    }
}

TEST_F(SvgImport, TheFilesOwnEntitiesAreExpandedAndNoneReadsAnotherFile)
{
    // A drawing program names its namespaces, a style and pieces of artwork through entities, beside the DTD it
    // refers to, which is not read.
    const std::string declarations =
        "<?xml version='1.0'?>\n<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' "
        "'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd' [\n"
        "<!ENTITY ns_svg 'http://www.w3.org/2000/svg'>\n<!ENTITY ns_xlink 'http://www.w3.org/1999/xlink'>\n"
        "<!ENTITY st0 'fill:none;stroke:#000000;'>\n"
        "<!ENTITY part \"<rect id='p' width='4' height='4'/><g><circle cx='20' r='2'/></g>\">\n"
        "<!ENTITY again \"<use xlink:href='#p' x='30'/>\">\n";
    ASSERT_TRUE(importText(declarations
                           + "]>\n<svg xmlns='&ns_svg;' xmlns:xlink='&ns_xlink;'>"
                             "<line style='&st0;' x2='3'/>&part;&again;</svg>"))
        << error;
    EXPECT_EQ(filterNotes, "");
    ASSERT_EQ(paths().size(), 4u);
    RS_Vector low, high;
    svgDrawingBox(drawing, low, high);
    expectSvgPointNear(high, svgPx(34, 2), 1e-6);

    // An entity that names a file is declared empty and told; so is a parameter entity, which could build such
    // declarations. The rest of the file comes in.
    const std::string secret = writeFile("secret.txt", "M0,0 L77,77");
    const std::string parts = writeFile("parts.dtd", "<!ENTITY far \"<rect width='77' height='77'/>\">");
    drawing.clear();
    ASSERT_TRUE(importText("<?xml version='1.0'?>\n<!DOCTYPE svg [\n<!ENTITY x SYSTEM 'file://" + secret
                           + "'>\n<!ENTITY % p \"<!ENTITY inner '<rect width=&#39;77&#39; height=&#39;7&#39;/>'>\">\n"
                             "<!ENTITY % ext SYSTEM '"
                           + parts
                           + "'>\n%p;%ext;]>\n<svg xmlns='http://www.w3.org/2000/svg'>"
                             "<path d='M0,0 L1,1 &x;'/>&x;&inner;&far;<circle r='2'/></svg>"))
        << error;
    EXPECT_EQ(filterNotes,
              "line 3: <!ENTITY x> left out: it names another file, which is not read\n"
              "line 4: <!ENTITY % p> left out: parameter entities are not read\n"
              "line 5: <!ENTITY % ext> left out: parameter entities are not read");
    EXPECT_EQ(paths().size(), 2u);
    for (RS_Polybezier* p : paths()) {
        EXPECT_LT(p->getMax().x, 10.0) << "a file beside it was read";
    }

    // Entities that repeat each other tenfold over eleven levels would expand to a hundred billion numbers:
    // libxml2's bounds stop the file, and the import says why.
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
    EXPECT_FALSE(importText(bomb));
    EXPECT_NE(error.find("not well-formed XML"), std::string::npos) << error;
    EXPECT_EQ(drawing.count(), 0u);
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
    for (const char* name : {"shapes.svg", "transforms.svg", "units.svg", "reuse.svg", "reuse-nested.svg",
                             "relative-lengths.svg", "hidden.svg", "viewports.svg", "entities.svg", "clip-paths.svg"}) {
        expectSvgFixtureLooksAsRsvgConvertDrawsIt(name, QString(TK_TEST_OUTPUT_DIR) + "/fixture_");
    }
}

// What a viewer draws of values that cannot be read and of clip paths whose references loop is read so, and the notes
// say nothing: nothing is left out. Compared with rsvg-convert only: Debian's svgelements applies the part of a
// transform list it reads and draws a negative radius, and recurses without end on a reference loop.
TEST_F(SvgImport, ValuesNotGivenAndClipLoopsAreReadAsRsvgConvertDrawsThem)
{
    if (svgraster::rsvgConvert().isEmpty()) {
        GTEST_SKIP() << "rsvg-convert (Debian librsvg2-bin) is not installed";
    }
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    const struct {
        const char* name;
        std::size_t paths;
    } fixtures[] = {{"not-given.svg", 6}, {"clip-loops.svg", 3}};
    for (const auto& f : fixtures) {
        SCOPED_TRACE(f.name);
        const QString file = QString(TK_TEST_DATA_DIR) + "/svg/" + f.name;
        RS_EntityContainer shapes;
        std::string reason;
        std::string notes;
        ASSERT_TRUE(RS_FilterSVG::insertToContainer(&shapes, file.toStdString(), &reason, &notes)) << reason;
        EXPECT_EQ(notes, "");
        EXPECT_EQ(svgPathsOf(shapes).size(), f.paths);
        expectSvgFixtureLooksAsRsvgConvertDrawsIt(f.name, QString(TK_TEST_OUTPUT_DIR) + "/viewers_");
    }
}

TEST_F(SvgImport, FixturesAgreeWithAnotherReaderExceptWhereOneLeavesOutWhatViewersDo)
{
    // Within this distance (mm) every point of one reading lies on the other's outlines: our curves are the
    // canvas's flattening, theirs are points on the curve.
    constexpr double Tolerance = 0.05;
    // Lower left corners (mm, y up) of the outlines only one reader has, each explained.
    struct Case {
        const char* name;
        std::vector<RS_Vector> onlyTheirs;
        std::vector<RS_Vector> onlyOurs;
    };
    const Case cases[] = {
        {"reuse.svg", {}, {}},
        {"broken-parts.svg",
         {
             {20, 50},   // path data that does not start with a move: we draw none of it
             {34, 50},   // a rect of negative width, drawn mirrored
             {42, 50},   // a rect of negative rx, drawn square
             {54, -169}, // a rect without a height, drawn as high as the page
             {66, 50},   // a width of "44mmx", read as 44
             {86, 50},   // a circle of negative radius, drawn with its size
             {2, 32},    // a point list with an error: its points after the error are drawn too
         },
         {
             {30, 50}, // path data with an error: the other reader draws none of it, we draw up to the error
             {30, 50},
         }},
        // The other reader takes no "!important": it shows the rect the sheet hides over its style attribute, which
        // rsvg-convert hides too.
        {"style-sheets.svg", {{39.7, 7.9}}, {}},
        // Neither reader's outlines hold the markers.
        {"markers.svg", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = QString(TK_TEST_DATA_DIR) + "/svg/" + c.name;
        const SvgOtherReading theirs = svgOtherReading(file);
        if (theirs.skipped) {
            GTEST_SKIP() << "svgelements (Debian python3-svgelements) is not installed";
        }
        RS_EntityContainer shapes;
        std::string reason;
        ASSERT_TRUE(RS_FilterSVG::insertToContainer(&shapes, file.toStdString(), &reason)) << reason;
        const SvgOutlines ours = svgOutlinesOf(shapes);
        ASSERT_FALSE(ours.empty());
        ASSERT_FALSE(theirs.outlines.empty());
        const auto expectCorners = [](std::vector<RS_Vector> found, const std::vector<RS_Vector>& expected,
                                      const char* whose) {
            for (const RS_Vector& e : expected) {
                const auto match =
                    std::find_if(found.begin(), found.end(), [&](const RS_Vector& f) { return f.distanceTo(e) < 1.0; });
                EXPECT_NE(match, found.end()) << whose << " outline at (" << e.x << ", " << e.y << ") not found";
                if (match != found.end()) {
                    found.erase(match);
                }
            }
            for (const RS_Vector& f : found) {
                ADD_FAILURE() << whose << " outline at (" << f.x << ", " << f.y << ") not on the other reading";
            }
        };
        expectCorners(svgOutlinesNotOn(theirs.outlines, ours, Tolerance), c.onlyTheirs, "their");
        expectCorners(svgOutlinesNotOn(ours, theirs.outlines, Tolerance), c.onlyOurs, "our");
        // For the record: how far apart the outlines both readers have are.
        double largest = 0.0;
        for (const std::vector<RS_Vector>& outline : theirs.outlines) {
            double far = 0.0;
            for (const RS_Vector& p : outline) {
                far = std::max(far, svgDistanceToOutlines(p, ours));
            }
            largest = far <= Tolerance ? std::max(largest, far) : largest;
        }
        std::cout << c.name << ": shared outlines lie within " << largest << " mm of each other\n";
    }
}

// A shape whose segments all have no length, or that gives none, draws nothing to cut: it is left out and told
// once, beside what is drawn. A sub-path of no length in a path that draws is dropped alone; a rectangle with a
// side of no length draws nothing as viewers have it, and is no shape of no length.
TEST_F(SvgImport, ShapesOfNoLengthAreLeftOutAndTold)
{
    const char* const told = "line 1: <path> left out: it has no length";
    const struct {
        const char* shape;
        std::string note;
        std::size_t paths;
    } cases[] = {
        {"<path d='M30 30 L30 30'/>", told, 1},
        {"<path d='M45 10 Z'/>", told, 1},
        {"<path d='M45 10 z m5 5 l0 0'/>", told, 1},
        {"<path d='M 100 100'/>", told, 1},
        {"<path d='M 30 40 M 50 60'/>", told, 1},
        {"<path d=''/>", told, 1},
        {"<path/>", told, 1},
        // A ten-millionth of a user unit is less than a machine could follow.
        {"<path d='M 10 10 l 0.0000001 0'/>", told, 1},
        {"<path d='M 10 10 C 10 10 10 10 10 10'/>", told, 1},
        {"<line x1='5' y1='5' x2='5' y2='5'/>", "line 1: <line> left out: it has no length", 1},
        {"<polyline points='5,5 5,5'/>", "line 1: <polyline> left out: it has no length", 1},
        {"<polyline points='5,5'/>", "line 1: <polyline> left out: it has no length", 1},
        {"<polygon points=''/>", "line 1: <polygon> left out: it has no length", 1},
        {"<circle cx='5' cy='5' r='0'/>", "line 1: <circle> left out: it has no length", 1},
        {"<ellipse cx='5' cy='5' rx='0' ry='0'/>", "line 1: <ellipse> left out: it has no length", 1},
        // Used twice, told once.
        {"<defs><path id='p' d='M 3 3'/></defs><use href='#p'/><use href='#p' x='5'/>",
         "line 1: <path> left out: it has no length", 1},
        {"<path d='M 0 20 L 10 20 M 5 5 Z'/>", "", 2},
        {"<rect width='0' height='10'/>", "", 1},
        {"<ellipse cx='5' cy='5' rx='0' ry='3'/>", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        drawing.clear();
        ASSERT_TRUE(importText(svgDocument(std::string(c.shape) + "<rect width='10' height='10'/>"))) << error;
        EXPECT_EQ(filterNotes, c.note);
        EXPECT_EQ(paths().size(), c.paths);
    }
}
