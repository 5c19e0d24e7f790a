// Glyph outlines as path contours: contour counts, segment degrees, single build, copies and painting.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include "rs_bezier.h"
#include "rs_character.h"
#include "rs_font.h"
#include "rs_polybezier.h"
#include "text_fakes.h"

namespace {

using textfakes::DejaVuSans;
// A CFF-flavoured OpenType font, whose curves are cubic.
const std::string CffFont = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";

// Returns null when the font file cannot be loaded, which the callers turn into a skipped test.
// The font object is local, so the character has to keep working with its glyph after that font is
// destroyed.
std::unique_ptr<RS_Character> glyphOf(const std::string& file, unsigned long code, double size = 64.0)
{
    RS_Font font(file);
    if (!font.loadFont()) {
        return nullptr;
    }
    // The size is set before the letter is fetched, because tests that measure in pixels, such as
    // the height of 'o' against 64 * 0.56, depend on it.
    font.setFontSize(size);
    auto c = std::make_unique<RS_Character>(nullptr, font.findLetter(code));
    return c;
}

// Degrees of every segment of every contour.
std::set<std::uint64_t> degreesOf(RS_Character& c)
{
    std::set<std::uint64_t> degrees;
    for (RS_Entity* contour : c) {
        // The cast is unchecked, so this helper may only be given characters whose children are
        // containers.
        for (RS_Entity* piece : *static_cast<RS_EntityContainer*>(contour)) {
            // Pieces of another type are skipped, and the set folds repeats: a letter made of many
            // straight pieces gives just {1}.
            if (piece->rtti() == RS2::EntityBezier) {
                degrees.insert(static_cast<RS_Bezier*>(piece)->getDegree());
            }
        }
    }
    return degrees;
}

} // namespace

TEST(RS_Character, LetterOHasTwoContoursBuiltOnce)
{
    auto o = glyphOf(DejaVuSans, 'o');
    if (!o) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    EXPECT_EQ(o->rtti(), RS2::EntityCharacter);
    EXPECT_EQ(o->count(), 0u); // no contour before the first update
    o->update();
    ASSERT_EQ(o->count(), 2u);
    for (RS_Entity* e : *o) {
        ASSERT_EQ(e->rtti(), RS2::EntityPolybezier);
        EXPECT_EQ(e->getParent(), o.get());
        EXPECT_GT(e->count(), 0u);
        // FreeType closes each contour back to its first point.
        auto* contour = static_cast<RS_Polybezier*>(e);
        EXPECT_NEAR(contour->getStartpoint().distanceTo(contour->getEndpoint()), 0.0, 1e-9);
    }
    EXPECT_EQ(o->getLastContour(), o->entityAt(1));
    // Contours come in the font's order: compare which one reaches further left with the outline's points.
    const FT_Outline& outline = reinterpret_cast<FT_OutlineGlyph>(o->getGlyph().get())->outline;
    ASSERT_EQ(outline.n_contours, 2);
    FT_Pos firstLeft = outline.points[0].x;
    // FreeType stores the index of a contour's last point, so the second contour starts one past
    // contours[0].
    FT_Pos secondLeft = outline.points[outline.contours[0] + 1].x;
    for (int i = 0; i < outline.n_points; ++i) {
        (i <= outline.contours[0] ? firstLeft : secondLeft) =
            std::min(i <= outline.contours[0] ? firstLeft : secondLeft, outline.points[i].x);
    }
    // Only the left-to-right order is compared, not the values: the outline's points include
    // off-curve control points, and these can lie outside the curve that the borders measure.
    EXPECT_EQ(firstLeft < secondLeft, o->entityAt(0)->getMin().x < o->entityAt(1)->getMin().x);
    // The x-height of DejaVu Sans is about 0.55 em; one pixel is one drawing unit.
    EXPECT_NEAR(o->getMax().y, 64 * 0.56, 2.0);

    // A second update must not append the contours again, which would give 4 here.
    o->update();
    EXPECT_EQ(o->count(), 2u);
    // TrueType outlines are lines and quadratic curves.
    const auto degrees = degreesOf(*o);
    EXPECT_TRUE(degrees.count(2));
    EXPECT_FALSE(degrees.count(3));
}

TEST(RS_Character, StraightGlyphsGiveLinesAndCffGlyphsGiveCubics)
{
    auto l = glyphOf(DejaVuSans, 'L');
    if (!l) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    l->update();
    ASSERT_EQ(l->count(), 1u);
    // Comparing the whole set rules out curves of every degree, not just quadratics.
    EXPECT_EQ(degreesOf(*l), std::set<std::uint64_t>({1}));

    auto cffO = glyphOf(CffFont, 'o');
    // The checks on 'L' have already run by now, so a missing CFF font only leaves out the cubic
    // half.
    if (!cffO) {
        GTEST_SKIP() << "no CFF font installed";
    }
    cffO->update();
    EXPECT_EQ(cffO->count(), 2u);
    EXPECT_TRUE(degreesOf(*cffO).count(3));
    EXPECT_FALSE(degreesOf(*cffO).count(2));
}

TEST(RS_Character, WithoutGlyphNoContours)
{
    // A null glyph handle and the constructor's default argument must both survive an update and
    // stay empty.
    RS_Character none(nullptr, RS_GlyphPtr());
    none.update();
    EXPECT_EQ(none.count(), 0u);
    RS_Character empty(nullptr);
    empty.update();
    EXPECT_EQ(empty.count(), 0u);
}

TEST(RS_Character, CloneOwnsItsContoursAndSharesTheGlyph)
{
    auto b = glyphOf(DejaVuSans, 'B');
    if (!b) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    b->update();
    // 'B' has an outer contour and two holes, so the last contour, at index 2, differs from the
    // first.
    ASSERT_EQ(b->count(), 3u);
    std::unique_ptr<RS_Entity> copy(b->clone());
    auto* cb = static_cast<RS_Character*>(copy.get());
    EXPECT_NE(cb->getId(), b->getId());
    // The copy gets a fresh id but keeps the uuid, so the uuid alone cannot tell a copy from its
    // source.
    EXPECT_EQ(cb->getUuid(), b->getUuid());
    EXPECT_EQ(cb->getGlyph(), b->getGlyph());
    ASSERT_EQ(cb->count(), 3u);
    EXPECT_NE(cb->entityAt(0), b->entityAt(0));
    // The last contour must be the copy's own entity; a pointer carried over from the source would
    // refer to a contour the copy does not own.
    EXPECT_EQ(cb->getLastContour(), cb->entityAt(2));
    cb->move(RS_Vector(100, 0));
    EXPECT_NEAR(cb->getMin().x - b->getMin().x, 100.0, 1e-9);
    // The copy is destroyed first, so contours shared by mistake would be gone when the source is
    // used again.
    copy.reset();
    EXPECT_EQ(b->count(), 3u);
}

TEST(RS_Character, PaintsOneStrokedPathWithAllContours)
{
    auto a = glyphOf(DejaVuSans, 'a', 96.0);
    if (!a) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    a->update();
    // The shift keeps the glyph inside the 120-pixel image and puts its baseline at y = 20, which
    // is screen row 120 - 20 = 100.
    a->move(RS_Vector(20, 20));
    textfakes::FixedView view(120, 120);
    QImage img = textfakes::blankImage(120, 120);
    textfakes::RecordingPainter painter(&img);
    double offset = 5.0;
    a->draw(&painter, &view, offset);
    // The offset is passed by reference, and painting a character must leave it as it was.
    EXPECT_EQ(offset, 5.0);
    ASSERT_EQ(painter.paths.size(), 1u);
    EXPECT_EQ(painter.paths[0].style, RS2::Outline);
    // Each contour has to start its own subpath, otherwise the counts differ.
    EXPECT_EQ(painter.paths[0].path.toSubpathPolygons().size(), a->count());
    // Screen y grows downwards: the glyph sits above the 20-unit baseline, so above screen row 100.
    EXPECT_LE(painter.paths[0].path.boundingRect().bottom(), 101.0);
    // Without a view nothing is painted, so the count stays at the one path recorded before.
    a->draw(&painter, nullptr, offset);
    EXPECT_EQ(painter.paths.size(), 1u);
    img.save(QString::fromStdString(textfakes::outputPath("glyph_a.png")));
}
