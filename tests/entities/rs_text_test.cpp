// Text entities: glyph placement, spacing, bold outlines that keep their counters, fonts that cannot be opened,
// UTF-8 decoding, alignment codes and transforms.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

#include "clipperd.h"
#include "rs_character.h"
#include "rs_constants.h"
#include "rs_font.h"
#include "rs_information.h"
#include "rs_polyline.h"
#include "rs_text.h"
#include "text_fakes.h"

namespace {

using textfakes::DejaVuSans;
using textfakes::haveDejaVu;

RS_TextData textData(const std::string& text, double size = 32.0, bool bold = false, bool italic = false,
                     const std::string& font = DejaVuSans, const RS_Vector& at = RS_Vector(0, 0))
{
    // NoUpdate means that constructing a text builds no glyphs, so the tests call update()
    // themselves and can look at the state before it. The second point stays at the origin unless
    // a test sets it.
    return RS_TextData(at, RS_Vector(0, 0), 1.0, 1.0, RS_TextData::VAlignBaseline, RS_TextData::HAlignLeft,
                       RS_TextData::None, text, font, 0.0, size, bold, italic, RS2::NoUpdate);
}

// The left-most outline x of a letter drawn alone with its pen at 0: its left side bearing.
double leftBearing(char32_t code, double size)
{
    RS_Font font(DejaVuSans);
    font.loadFont();
    font.setFontSize(size);
    // The letter has no parent text and no pen offset, so its smallest x is the bearing itself.
    // Subtracting this value from a placed glyph's smallest x gives back the pen position the text
    // used. The update has to come before the extent is read.
    RS_Character c(nullptr, font.findLetter(code));
    c.update();
    return c.getMin().x;
}

// Signed area of a closed polyline through its vertices (positive counter-clockwise).
double signedArea(RS_Polyline* p)
{
    // Collects the start point and then the end of each segment. On a closed polyline the last end
    // repeats the start, which adds nothing to the area. Segments count as straight chords. The
    // sign is what matters to callers: it tells outer outlines from holes.
    Clip::PathD ring;
    ring.emplace_back(p->getStartpoint().x, p->getStartpoint().y);
    for (RS_Entity* e : *p) {
        const RS_Vector v = e->getEndpoint();
        ring.emplace_back(v.x, v.y);
    }
    return Clip::Area(ring);
}

void paintText(RS_Text& text, QImage& img, RS_GraphicView& view, bool fill)
{
    // Filled with the even-odd rule, as a job fills outlines: counters must stay white.
    QPainterPath path;
    double offset = 0.0;
    text.createDrawPath(path, &view, offset);
    // The rule is set on the path before it is drawn. A point in a counter is enclosed by two
    // outlines, an even number, and stays unpainted.
    path.setFillRule(Qt::OddEvenFill);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fill ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    p.drawPath(path);
}

} // namespace

TEST(RS_Text, DecodesUtf8WithReplacementForIllFormedSequences)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> codes;
    };
    // One replacement stands for a sequence that began well but broke off, while bytes that can
    // never belong to a valid sequence are replaced one by one. So E4 B8 at the end gives one, but
    // the overlong C0 AF gives two and the surrogate ED A0 80 gives three.
    const char32_t R = RS_Text::ReplacementCharacter;
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // without the split, the b after \x80 would become part of the escape. In the second case C3
    // A9 decodes as (3 << 6) + 0x29 = 0xE9.
    const std::vector<Case> cases = {
        {"ascii", "Ab 1", {'A', 'b', ' ', '1'}},
        {"two, three and four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", {0xE9, 0x4E2D, 0x1F600}},
        {"stray continuation",
         "a\x80"
         "b",
         {'a', R, 'b'}},
        {"truncated at the end", "a\xE4\xB8", {'a', R}},
        {"truncated before ascii",
         "\xE4\xB8"
         "b",
         {R, 'b'}},
        {"overlong", "\xC0\xAF", {R, R}},
        {"overlong three-byte", "\xE0\x80\xAF", {R, R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead byte",
         "\xFF"
         "A",
         {R, 'A'}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RS_Text::decodeUtf8(c.bytes), c.codes);
    }
}

TEST(RS_Text, EmptyAndBlankTextsBuildNothing)
{
    // The glyph tests need a real font file from the machine. Where it is missing they are
    // skipped, since GTEST_SKIP returns from the test, and do not fail.
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RS_Text empty(nullptr, textData(""));
    empty.update();
    EXPECT_EQ(empty.count(), 0u);
    RS_Text blank(nullptr, textData("   "));
    blank.update();
    // Spaces move the pen but add no child entity, and a text without glyphs is not a font error.
    EXPECT_EQ(blank.count(), 0u);
    EXPECT_FALSE(blank.hasFontError());
}

TEST(RS_Text, PenAdvancesByOutlineWidthPlusLetterAndWordSpacing)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    const double size = 32.0;
    RS_Text ab(nullptr, textData("AB", size, false, false, DejaVuSans, RS_Vector(5, 7)));
    ab.update();
    ASSERT_EQ(ab.count(), 2u);
    RS_Entity* a = ab.entityAt(0);
    RS_Entity* b = ab.entityAt(1);
    EXPECT_EQ(a->rtti(), RS2::EntityCharacter);
    // A's pen origin is the insertion point; B's is A's right-most outline x plus 3.
    EXPECT_NEAR(a->getMin().x, 5 + leftBearing('A', size), 1e-9);
    // Takes B's own bearing off its left edge to find where the pen stood. The expected place is
    // measured from A's right-most outline, not from the advance width stored in the font.
    const double penB = b->getMin().x - leftBearing('B', size);
    EXPECT_NEAR(penB, a->getMax().x + 3.0, 1e-9);
    EXPECT_NEAR(a->getMin().y, 7.0, 1e-9); // A stands on the baseline

    // A space adds 6.75 and no letter step of its own.
    RS_Text spaced(nullptr, textData("A B", size));
    spaced.update();
    // The space is not a child, so B is at index 1. The gap from A's outline to B's pen is 3 +
    // 6.75 = 9.75; a second letter step for the space would make it 12.75.
    ASSERT_EQ(spaced.count(), 2u);
    const double penSpacedB = spaced.entityAt(1)->getMin().x - leftBearing('B', size);
    EXPECT_NEAR(penSpacedB, spaced.entityAt(0)->getMax().x + 3.0 + 6.75, 1e-9);

    // A combining mark lies left of its pen origin and takes no room.
    RS_Text marked(nullptr,
                   textData("A\xCC\x81"
                            "B",
                            size));
    marked.update();
    // The bytes CC 81 are U+0301, a combining acute accent, which becomes a child of its own
    // between A and B.
    ASSERT_EQ(marked.count(), 3u);
    // Precondition for the next check: the accent ends left of the pen position after A. B must
    // then start at A's right edge plus 3, as if the accent were not there.
    ASSERT_LT(marked.entityAt(1)->getMax().x, marked.entityAt(0)->getMax().x + 3.0);
    const double penMarkedB = marked.entityAt(2)->getMin().x - leftBearing('B', size);
    EXPECT_NEAR(penMarkedB, marked.entityAt(0)->getMax().x + 3.0, 1e-9);
}

TEST(RS_Text, UpdateBuildsOnceAndRebuildsOnlyAfterClear)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RS_Text t(nullptr, textData("Hi"));
    EXPECT_EQ(t.count(), 0u); // no glyph before update
    t.update();
    ASSERT_EQ(t.count(), 2u);
    // A text that already holds glyphs is left alone by update(), so a repeated call does not add
    // them twice.
    t.update();
    EXPECT_EQ(t.count(), 2u);
    // Changing the text only changes the record. Anyone who wants new glyphs must call clear() and
    // then update(), in that order; here that takes the count from 2 to 4.
    t.setText("Hey!");
    t.update();
    EXPECT_EQ(t.count(), 2u); // the old glyphs stay until cleared
    t.clear();
    t.update();
    EXPECT_EQ(t.count(), 4u);

    RS_TextData immediate = textData("xyz");
    // With this mode the constructor builds the glyphs itself, and no separate update() is needed.
    immediate.updateMode = RS2::Update;
    RS_Text now(nullptr, immediate);
    EXPECT_EQ(now.count(), 3u);
}

TEST(RS_Text, RegularAndItalicGiveCharactersBoldGivesClosedPolylines)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RS_Text regular(nullptr, textData("Ig"));
    RS_Text italic(nullptr, textData("Ig", 32.0, false, true));
    RS_Text bold(nullptr, textData("Ig", 32.0, true, false));
    regular.update();
    italic.update();
    bold.update();
    for (RS_Text* t : {&regular, &italic}) {
        ASSERT_EQ(t->count(), 2u);
        for (RS_Entity* e : *t) {
            EXPECT_EQ(e->rtti(), RS2::EntityCharacter);
        }
    }
    ASSERT_GE(bold.count(), 3u);
    for (RS_Entity* e : bold) {
        // A fatal check, because the cast on the next line is valid only for polylines. The
        // outlines hang directly under the text, with no entity per letter in between.
        ASSERT_EQ(e->rtti(), RS2::EntityPolyline);
        EXPECT_TRUE(static_cast<RS_Polyline*>(e)->isClosed());
        EXPECT_EQ(e->getParent(), &bold);
    }
    // Italic leans right by half the height: the top of the I moves right by half the cap height.
    const double capHeight = regular.entityAt(0)->getMax().y;
    EXPECT_NEAR(italic.entityAt(0)->getMax().x - regular.entityAt(0)->getMax().x, capHeight / 2, 0.05);
    // Bold is wider.
    EXPECT_GT(bold.getMax().x, regular.getMax().x);
}

TEST(RS_Text, BoldLettersKeepTheirCounters)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    struct Case {
        const char* text;
        unsigned outlines;
        unsigned holes;
    };
    // The second font is CFF-flavoured: its outer contours wind the other way round.
    const std::string cff = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
    std::vector<std::pair<std::string, Case>> cases;
    // Outlines count the outer contour plus the holes: an 8 has one outer and two counters, so 3
    // and 2. The l has no hole and shows that none is invented.
    for (const Case& c : {Case{"o", 2, 1}, Case{"8", 3, 2}, Case{"A", 2, 1}, Case{"B", 3, 2}, Case{"l", 1, 0}}) {
        cases.emplace_back(DejaVuSans, c);
    }
    // The second font is optional. Its cases are added only when the file loads, so a machine
    // without it still tests the first font.
    if (RS_Font(cff).loadFont()) {
        cases.emplace_back(cff, Case{"o", 2, 1});
        cases.emplace_back(cff, Case{"8", 3, 2});
    }
    for (const auto& [file, c] : cases) {
        SCOPED_TRACE(file + " " + c.text);
        RS_Text t(nullptr, textData(c.text, 64.0, true, false, file));
        t.update();
        // Bold letters come as polylines, and the count is checked before any child is cast to
        // one.
        ASSERT_EQ(t.count(), c.outlines);
        unsigned holes = 0;
        RS_Polyline* outer = nullptr;
        for (RS_Entity* e : t) {
            auto* ring = static_cast<RS_Polyline*>(e);
            // The expected signs are the same for both fonts: outer outlines positive, holes
            // negative, whichever way the font file winds its contours.
            if (signedArea(ring) < 0) {
                ++holes;
            } else {
                // The chosen letters have a single outer contour, so keeping the last one found is
                // enough. The fatal null check after the loop guards its use below.
                outer = ring;
            }
        }
        EXPECT_EQ(holes, c.holes);
        ASSERT_NE(outer, nullptr);
        // Every hole lies inside the outer outline, and the middle of a counter is not filled.
        for (RS_Entity* e : t) {
            if (e == outer) {
                continue;
            }
            // The centre of the hole's bounding box. It must lie within both the outer outline and
            // the hole, so two contours enclose it and the even-odd rule leaves it unfilled.
            const RS_Vector mid = (e->getMin() + e->getMax()) * 0.5;
            EXPECT_TRUE(RS_Information::isPointInsideContour(mid, outer));
            EXPECT_TRUE(RS_Information::isPointInsideContour(mid, static_cast<RS_EntityContainer*>(e)));
        }
    }
}

TEST(RS_Text, UnopenableFontBuildsNothingAndKeepsTheRecord)
{
    RS_TextData d = textData("Hello", 20.0, true, false, "/no/such/place/Missing.ttf", RS_Vector(12, 34));
    RS_Text t(nullptr, d);
    t.update();
    EXPECT_EQ(t.count(), 0u);
    EXPECT_TRUE(t.hasFontError());
    // The message has to name the file, so that a user can tell which font is missing.
    EXPECT_NE(t.getFontErrorMessage().find("Missing.ttf"), std::string::npos);
    EXPECT_EQ(t.getText(), "Hello");
    EXPECT_EQ(t.getStyle(), "/no/such/place/Missing.ttf");
    EXPECT_DOUBLE_EQ(t.getInsertionPoint().x, 12.0);
    EXPECT_DOUBLE_EQ(t.getInsertionPoint().y, 34.0);
    EXPECT_TRUE(t.getData().bold);
    // Still movable and copyable like any text.
    t.move(RS_Vector(1, 1));
    // Moving works on the record even without glyphs: 12 + 1 = 13. The clone likewise keeps the
    // path of the font that could not be opened.
    EXPECT_DOUBLE_EQ(t.getInsertionPoint().x, 13.0);
    std::unique_ptr<RS_Entity> copy(t.clone());
    EXPECT_EQ(static_cast<RS_Text*>(copy.get())->getStyle(), "/no/such/place/Missing.ttf");

    // Once the font is there the same entity builds its glyphs.
    if (haveDejaVu()) {
        // No clear() is needed here, because the failed attempt left no glyphs behind and update()
        // builds whenever there are none. The successful build also resets the error flag and
        // empties the message.
        t.setStyle(DejaVuSans);
        t.update();
        EXPECT_FALSE(t.hasFontError());
        EXPECT_EQ(t.getFontErrorMessage(), "");
        EXPECT_EQ(t.count(), 7u); // bold H, e, l, l, o: the e and the o have counters
    }
}

TEST(RS_Text, DegenerateSizesBuildTinyGlyphsWithoutTrouble)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Zero, negative, fractional and NaN sizes must still load and build. For the huge size the
    // test asks only that no font error is raised.
    for (double size : {0.0, -5.0, 0.5, std::nan(""), 1e12}) {
        SCOPED_TRACE(size);
        for (bool bold : {false, true}) {
            RS_Text t(nullptr, textData("Ok", size, bold));
            t.update();
            EXPECT_FALSE(t.hasFontError());
            // NaN needs its own test, because size < 1.0 is false for it. These four sizes end up
            // at the same smallest glyph size, with a top below 2.
            if (size < 1.0 || std::isnan(size)) {
                // FreeType's smallest size: one pixel.
                EXPECT_LT(t.getMax().y, 2.0);
            }
        }
    }
}

TEST(RS_Text, InvalidUtf8BuildsReplacementGlyphs)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // FF can never occur in UTF-8, so it becomes one replacement character between a and b. The
    // literal is split because b is a hex digit.
    RS_Text t(nullptr,
              textData("a\xFF"
                       "b"));
    t.update();
    ASSERT_EQ(t.count(), 3u);
    // EF BF BD is the valid encoding of U+FFFD, the replacement character itself, and gives a
    // reference glyph for comparison.
    RS_Text replacement(nullptr, textData("\xEF\xBF\xBD"));
    replacement.update();
    ASSERT_EQ(replacement.count(), 1u);
    // The middle glyph is the replacement character's shape.
    EXPECT_EQ(t.entityAt(1)->count(), replacement.entityAt(0)->count());
    // Compares widths and not positions, since the middle glyph is shifted by the pen position
    // after the a.
    EXPECT_NEAR(t.entityAt(1)->getSize().x, replacement.entityAt(0)->getSize().x, 1e-9);
}

TEST(RS_Text, AlignmentCodesAndNumbers)
{
    RS_TextData d = textData("\\A1;Centred");
    RS_Text t(nullptr, d);
    // The leading code is taken off the stored text and turned into the vertical alignment: 0 is
    // bottom, 1 middle and 2 top. Text made of the code alone becomes empty.
    EXPECT_EQ(t.getText(), "Centred");
    EXPECT_EQ(t.getVAlign(), RS_TextData::VAlignMiddle);
    t.setText("\\A0;x");
    EXPECT_EQ(t.getVAlign(), RS_TextData::VAlignBottom);
    t.setText("\\A2;");
    EXPECT_EQ(t.getText(), "");
    EXPECT_EQ(t.getVAlign(), RS_TextData::VAlignTop);
    // A code with an unknown digit, or one that is cut short, is ordinary text and stays as it is.
    t.setText("\\A3;x");
    EXPECT_EQ(t.getText(), "\\A3;x");
    t.setText("\\A");
    EXPECT_EQ(t.getText(), "\\A");

    // Pairs of alignment number and horizontal code. Numbers 1 to 12 repeat in threes, so the code
    // is (number - 1) % 3: 5 gives 1. Numbers 13 to 15 break the pattern with codes of their own.
    const std::vector<std::pair<int, int>> table = {{1, 0}, {2, 1},  {3, 2},  {4, 0},  {5, 1},  {6, 2},  {7, 0}, {8, 1},
                                                    {9, 2}, {10, 0}, {11, 1}, {12, 2}, {13, 5}, {14, 3}, {15, 4}};
    // The vertical code for each number, at index number - 1. Numbers 7 to 9 and 13 to 15 share
    // the value 0, so getAlignment() has to use the horizontal code to tell 8 from 14.
    const int valigns[] = {3, 3, 3, 2, 2, 2, 0, 0, 0, 1, 1, 1, 0, 0, 0};
    for (const auto& [number, halign] : table) {
        SCOPED_TRACE(number);
        t.setAlignment(number);
        EXPECT_EQ(t.getHAlign(), halign);
        EXPECT_EQ(t.getVAlign(), valigns[number - 1]);
        EXPECT_EQ(t.getAlignment(), number);
    }
    EXPECT_EQ(t.getNumberOfLines(), 1);
    t.setText("one\ntwo\nthree");
    // Two line breaks separate three lines; the text without a break before it counted as one.
    EXPECT_EQ(t.getNumberOfLines(), 3);
}

TEST(RS_Text, TransformsKeepTheRecordInStep)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RS_TextData d = textData("Te");
    d.secondPoint = RS_Vector(10, 0);
    d.height = 2.0;
    RS_Text t(nullptr, d);
    t.update();
    // The size before any transform, used as the reference for the rotated and scaled sizes below.
    const RS_Vector size = t.getSize();
    t.move(RS_Vector(3, 4));
    EXPECT_NEAR(t.getInsertionPoint().x, 3.0, 1e-12);
    EXPECT_NEAR(t.getSecondPoint().x, 13.0, 1e-12);
    double dist = 0.0;
    // The insertion point is now (3, 4), which is 10 away from (3, 14). The second point (13, 4)
    // is about 14.1 away and must not win.
    EXPECT_NEAR(t.getNearestEndpoint(RS_Vector(3, 14), &dist).y, 4.0, 1e-12);
    EXPECT_NEAR(dist, 10.0, 1e-12);
    EXPECT_EQ(t.getRefPoints().getNumber(), 2);

    // A quarter turn about the insertion point takes the second point from (13, 4) to (3, 14), and
    // the glyphs' old height becomes their width.
    t.rotate(RS_Vector(3, 4), RS_Const::HalfPi);
    EXPECT_NEAR(t.getAngle(), RS_Const::HalfPi, 1e-12);
    EXPECT_NEAR(t.getSecondPoint().y, 14.0, 1e-9);
    EXPECT_NEAR(t.getSize().x, size.y, 1e-6);
    // This overload takes the angle as a direction vector. 90 + 270 degrees is a full turn, and
    // the stored angle must come back as 0, not as two pi.
    t.rotate(RS_Vector(3, 4), RS_Vector(RS_Const::TwoPi - RS_Const::HalfPi));
    EXPECT_NEAR(t.getAngle(), 0.0, 1e-9);

    // Scaling about the insertion point leaves that point where it is. The height in the record
    // goes from 2 to 4 along with the glyphs.
    t.scale(RS_Vector(3, 4), RS_Vector(2, 2));
    EXPECT_DOUBLE_EQ(t.getHeight(), 4.0);
    EXPECT_NEAR(t.getSize().x, 2 * size.x, 1e-6);

    // Mirroring in the y axis turns x = 3 into -3. The text now extends to the other side of its
    // insertion point, so left alignment becomes right.
    t.mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    EXPECT_EQ(t.getHAlign(), RS_TextData::HAlignRight);
    EXPECT_NEAR(t.getInsertionPoint().x, -3.0, 1e-9);
    t.setHAlign(RS_TextData::HAlignFit);
    const RS_Vector before = t.getInsertionPoint();
    t.mirror(RS_Vector(0, 0), RS_Vector(0, 1));
    // The old insertion point at x = -3 is mirrored to 3 and ends up as the second point.
    EXPECT_NEAR(t.getSecondPoint().x, before.x * -1, 1e-9); // fit text swaps its two points

    const RS_Vector lo = t.getMin();
    // Stretching treats a text as a whole: a window that covers part of it moves nothing, and one
    // that covers all of it moves it by the full offset.
    t.stretch(lo - RS_Vector(1, 1), lo + RS_Vector(1, 1), RS_Vector(5, 0)); // window over a corner only
    EXPECT_NEAR(t.getMin().x, lo.x, 1e-12);
    t.stretch(RS_Vector(-1000, -1000), RS_Vector(1000, 1000), RS_Vector(5, 0));
    EXPECT_NEAR(t.getMin().x, lo.x + 5.0, 1e-9);
    // False even for a window around the whole text: a text offers no end points to this query,
    // although getNearestEndpoint() answers with its insertion point.
    EXPECT_FALSE(t.hasEndpointsWithinWindow(RS_Vector(-1000, -1000), RS_Vector(1000, 1000)));

    std::unique_ptr<RS_Entity> copy(t.clone());
    auto* c = static_cast<RS_Text*>(copy.get());
    // A clone gets an id of its own and its own copies of the glyphs, so changing or deleting one
    // text does not touch the other's children.
    EXPECT_NE(c->getId(), t.getId());
    ASSERT_EQ(c->count(), t.count());
    EXPECT_NE(c->entityAt(0), t.entityAt(0));
    EXPECT_EQ(c->getText(), "Te");
}

TEST(RS_Text, RenderedSample)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    textfakes::FixedView view(560, 300);
    QImage img = textfakes::blankImage(560, 300);
    const struct {
        const char* text;
        bool bold;
        bool italic;
        double y;
    } lines[] = {{"Regular o8AB ěž", false, false, 220},
                 {"Bold o8AB ěž", true, false, 130},
                 {"Italic o8AB ěž", false, true, 40}};
    for (const auto& l : lines) {
        RS_Text t(nullptr, textData(l.text, 48.0, l.bold, l.italic, DejaVuSans, RS_Vector(10, l.y)));
        t.update();
        // Bold text is filled, which makes its counters visible in the picture; regular and italic
        // text is drawn as outlines.
        paintText(t, img, view, l.bold);
        if (!l.bold) {
            // The entity's own painting: one stroked outline per glyph.
            textfakes::RecordingPainter painter(&img);
            double offset = 0.0;
            t.draw(&painter, &view, offset);
            // A new painter for each line starts with no recorded paths, so the number of paths
            // equals the number of glyphs. The space in the text adds neither.
            EXPECT_EQ(painter.paths.size(), t.count());
        }
    }
    // The picture is meant for looking at; the test asserts nothing about its pixels.
    img.save(QString::fromStdString(textfakes::outputPath("text_sample.png")));
}
