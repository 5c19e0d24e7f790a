// Font loading and glyph lookup through FreeType: sizes, bold, italic and fonts that cannot be opened.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "text_fakes.h"

#include "rs_font.h"

#include FT_OUTLINE_H

namespace {

using textfakes::DejaVuSans;
using textfakes::haveDejaVu;

// The cast holds only for a glyph whose format is FT_GLYPH_FORMAT_OUTLINE. The reference points
// into the glyph, so the caller must keep its pointer alive while using it.
FT_Outline& outlineOf(const RS_GlyphPtr& g) { return reinterpret_cast<FT_OutlineGlyph>(g.get())->outline; }

// The control box encloses off-curve control points too, so it can exceed the visible shape. Its
// values are in 1/64 pixel.
FT_BBox boxOf(const RS_GlyphPtr& g)
{
    FT_BBox box;
    FT_Outline_Get_CBox(&outlineOf(g), &box);
    return box;
}

} // namespace

TEST(RS_Font, DefaultsAndUnopenableFile)
{
    RS_Font font("/nonexistent/dir/NoSuchFont.ttf", true);
    EXPECT_EQ(font.getFileName(), "/nonexistent/dir/NoSuchFont.ttf");
    EXPECT_DOUBLE_EQ(font.getLetterSpacing(), 3.0);
    EXPECT_DOUBLE_EQ(font.getWordSpacing(), 6.75);
    EXPECT_DOUBLE_EQ(font.getLineSpacingFactor(), 1.0);
    EXPECT_DOUBLE_EQ(font.getFontSize(), 16.0);
    EXPECT_FALSE(font.getBold());
    EXPECT_FALSE(font.getItalic());
    // Failure is reported through the return value, and the getters above work without a loaded
    // face.
    EXPECT_FALSE(font.loadFont());
    EXPECT_FALSE(font.isLoaded());
    // Asking an unloaded font for a letter is safe and gives nothing.
    EXPECT_EQ(font.findLetter('A'), nullptr);

    // This file is there to be read but holds no font, unlike the missing path above.
    RS_Font notAFont(TK_SOURCE_DIR "/CMakeLists.txt");
    EXPECT_FALSE(notAFont.loadFont());
    EXPECT_EQ(notAFont.findLetter('A'), nullptr);
}

TEST(RS_Font, PixelSizeIsTruncated)
{
    EXPECT_EQ(RS_Font::pixelSizeFor(16.9), 16u);
    EXPECT_EQ(RS_Font::pixelSizeFor(1.0), 1u);
    EXPECT_EQ(RS_Font::pixelSizeFor(0.5), 0u);
    EXPECT_EQ(RS_Font::pixelSizeFor(-4.0), 0u);
    // NaN and values outside the range need handling before the conversion, since casting them to
    // an unsigned integer is undefined in C++.
    EXPECT_EQ(RS_Font::pixelSizeFor(std::nan("")), 0u);
    EXPECT_EQ(RS_Font::pixelSizeFor(1e30), 0xFFFFu);
}

TEST(RS_Font, GlyphSizeFollowsTruncatedPixelSize)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RS_Font font(DejaVuSans);
    ASSERT_TRUE(font.loadFont());
    // Loading again must succeed and leave the font usable.
    EXPECT_TRUE(font.loadFont());
    // The size is changed after loading, so each lookup must use the size set at that moment.
    font.setFontSize(16.9);
    RS_GlyphPtr g169 = font.findLetter('H');
    font.setFontSize(16.0);
    RS_GlyphPtr g16 = font.findLetter('H');
    font.setFontSize(32.0);
    RS_GlyphPtr g32 = font.findLetter('H');
    ASSERT_TRUE(g169 && g16 && g32);
    ASSERT_EQ(g16->format, FT_GLYPH_FORMAT_OUTLINE);
    EXPECT_EQ(boxOf(g169).yMax, boxOf(g16).yMax);
    // A capital is about 0.73 em tall; 26.6 units.
    EXPECT_NEAR(boxOf(g16).yMax / 64.0, 16 * 0.73, 0.5);
    // The tolerance of 64 units is one pixel, leaving room for rounding at either size.
    EXPECT_NEAR(boxOf(g32).yMax, 2 * boxOf(g16).yMax, 64);
}

TEST(RS_Font, BoldGrowsByHalfAPixelAndItalicSlantsByHalfTheHeight)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    RS_Font font(DejaVuSans);
    ASSERT_TRUE(font.loadFont());
    RS_GlyphPtr regular = font.findLetter('I');
    font.setBold(true);
    RS_GlyphPtr bold = font.findLetter('I');
    // Bold is switched off first, so that the italic glyph differs from the regular one by the
    // slant alone.
    font.setBold(false);
    font.setItalic(true);
    RS_GlyphPtr italic = font.findLetter('I');
    ASSERT_TRUE(regular && bold && italic);

    const FT_BBox r = boxOf(regular);
    const FT_BBox b = boxOf(bold);
    // 32 units are half a pixel, counted over the full width or height and not per side.
    EXPECT_NEAR((b.xMax - b.xMin) - (r.xMax - r.xMin), 32, 2);
    EXPECT_NEAR((b.yMax - b.yMin) - (r.yMax - r.yMin), 32, 2);

    const FT_Outline& ro = outlineOf(regular);
    const FT_Outline& io = outlineOf(italic);
    // The loop pairs points by index, so both outlines must have the same number of them.
    ASSERT_EQ(ro.n_points, io.n_points);
    for (int i = 0; i < ro.n_points; ++i) {
        EXPECT_EQ(io.points[i].y, ro.points[i].y);
        // The shift grows with height above the baseline: a point at y = 640 moves 320 units
        // right, while one at y = 0 stays.
        EXPECT_NEAR(io.points[i].x, ro.points[i].x + ro.points[i].y / 2.0, 1.0);
    }
}

TEST(RS_Font, GlyphsOutliveTheirFont)
{
    if (!haveDejaVu()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Declared outside the block, so the glyph is read only after the font has been destroyed.
    RS_GlyphPtr kept;
    {
        RS_Font font(DejaVuSans);
        ASSERT_TRUE(font.loadFont());
        kept = font.findLetter(0x4E2D); // not in DejaVu Sans: the missing-glyph shape
        ASSERT_TRUE(kept);
    }
    ASSERT_EQ(kept->format, FT_GLYPH_FORMAT_OUTLINE);
    EXPECT_GT(outlineOf(kept).n_contours, 0);
}
