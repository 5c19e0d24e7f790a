// Colour text forms, copy versus assignment, integer codes, distance; pens and their comparison.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <QColor>

#include "rs.h"
#include "rs_color.h"
#include "rs_pen.h"

// Eight digits are read with alpha first, six give an opaque colour, and three set the low half of
// each channel. The failures differ: a length that is not known gives opaque white, while a bad
// digit or a missing # gives 0.
TEST(Color, FromStringForms)
{
    struct Case {
        std::string text;
        std::uint32_t value;
    };
    const Case cases[] = {
        {"#80ff0000", 0x80ff0000u},
        {"#00FF00", 0xff00ff00u},
        {"#0f0", 0xff000f00u}, // digits not doubled
        {"#fff", 0xff0f0f0fu},
        {"#12345", 0xffffffffu},
        {"#", 0xffffffffu},
        {"#zz", 0xffffffffu}, // unknown length reads nothing
        {"#zz0000", 0u},
        {"#80ff00g0", 0u},
        {"#0g0", 0u},
        {"ff0000", 0u},
        {"", 0u},
    };
    // The factory function and the constructor from text must agree on every form, bad ones
    // included, and reading text sets no flags.
    for (auto const& c : cases) {
        RS_Color col = RS_Color::fromString(c.text);
        EXPECT_EQ(col.rgba(), c.value) << c.text;
        EXPECT_EQ(col.getFlags(), 0u) << c.text;
        EXPECT_EQ(RS_Color(c.text).rgba(), c.value) << c.text;
    }
    RS_Color half = RS_Color::fromString("#80ff0000");
    EXPECT_EQ(half.alpha(), 128);
    EXPECT_EQ(half.red(), 255);
    EXPECT_EQ(half.green(), 0);
    EXPECT_EQ(half.blue(), 0);
}

TEST(Color, CopyKeepsAlphaAssignmentMakesOpaque)
{
    const RS_Color half(10, 20, 30, 128);
    // Copy construction keeps the alpha of 128, so a colour built from another differs from one
    // that is assigned.
    RS_Color copy(half);
    EXPECT_EQ(copy.alpha(), 128);

    RS_Color assigned;
    // Has to be a statement of its own: written as an initialisation it would call the copy
    // constructor and keep the alpha.
    assigned = half;
    EXPECT_EQ(assigned.alpha(), 255);
    EXPECT_EQ(assigned.red(), 10);
    EXPECT_EQ(assigned.green(), 20);
    EXPECT_EQ(assigned.blue(), 30);

    RS_Pen pen;
    pen.setColor(half);
    EXPECT_EQ(pen.getColor().alpha(), 255);
    // A pen gives back an opaque colour whether it was set later or passed to the constructor.
    EXPECT_EQ(RS_Pen(half, RS2::LineWidth(0), RS2::LineType(1)).getColor().alpha(), 255);

    // Alpha is not compared; flags are.
    EXPECT_TRUE(copy == assigned);
    RS_Color byLayer(RS2::FlagByLayer);
    // Setting the channels leaves the by-layer flag in place, so the two colours differ by flag
    // alone.
    byLayer.setRgb(10, 20, 30, 255);
    EXPECT_FALSE(byLayer == assigned);
}

TEST(Color, ConstructionAndChannels)
{
    EXPECT_EQ(RS_Color().rgba(), 0u);
    EXPECT_EQ(RS_Color(256, 0, 0).rgba(), 0xff000000u); // red wraps to 0
    EXPECT_EQ(RS_Color(RS_Color::Black).rgba(), 0xff000000u);
    // The constructor wraps 256 to 0 and stays opaque, whereas fromRgb answers a channel out of
    // range with an all-zero colour.
    EXPECT_EQ(RS_Color::fromRgb(256, 0, 0, 255).rgba(), 0u);
    EXPECT_EQ(RS_Color::fromRgb(-1, 0, 0, 255).rgba(), 0u);
    EXPECT_EQ(RS_Color::fromRgb(1, 2, 3, 4).rgba(), 0x04010203u);
    // From a single integer fromRgb forces alpha to 255, while fromRgba takes the top byte as it
    // is.
    EXPECT_EQ(RS_Color::fromRgb(0x00123456u).rgba(), 0xff123456u);
    EXPECT_EQ(RS_Color::fromRgba(0x00123456u).rgba(), 0x00123456u);

    RS_Color c(RS2::FlagByBlock);
    EXPECT_EQ(c.rgba(), 0u);
    EXPECT_TRUE(c.isByBlock());
    // Only the low byte of each channel counts: 0x180 becomes an alpha of 0x80, and 0x1ff below
    // becomes a green of 0xff.
    c.setRgb(1, 2, 3, 0x180);
    EXPECT_EQ(c.rgba(), 0x80010203u);
    c.setGreen(0x1ff);
    EXPECT_EQ(c.green(), 255);
    // Stripping the flags also makes the colour opaque: 0x8001ff03 comes back as 0xff01ff03.
    RS_Color plain = c.stripFlags();
    EXPECT_EQ(plain.getFlags(), 0u);
    EXPECT_EQ(plain.rgba(), 0xff01ff03u);

    // QColor::rgb() reports alpha as 0xff whatever the colour holds, so this checks the three
    // channels and not alpha.
    EXPECT_EQ(RS_Color(0x12, 0x34, 0x56, 0x00).toColor().rgb(), 0xff123456u);
}

TEST(Color, IntegerCodes)
{
    RS_Color both(RS2::FlagByLayer | RS2::FlagByBlock);
    // By layer wins when both flags are set. Plain colours give 0xRRGGBB without alpha, so they
    // never clash with the negative codes.
    EXPECT_EQ(both.toIntColor(), -1);
    EXPECT_EQ(RS_Color(RS2::FlagByBlock).toIntColor(), -2);
    EXPECT_EQ(RS_Color(0x80, 0x10, 0xa0, 0x40).toIntColor(), 0x8010a0);

    // The selected flag is there to show that a code replaces all the flags and does not just add
    // its own.
    RS_Color byBlock(RS2::FlagByBlock | RS2::FlagSelected);
    byBlock.fromIntColor(-1);
    EXPECT_EQ(byBlock.getFlags(), unsigned(RS2::FlagByLayer));
    byBlock.fromIntColor(-2);
    EXPECT_EQ(byBlock.getFlags(), unsigned(RS2::FlagByBlock));

    RS_Color half(0, 0, 0, 0x80);
    half.fromIntColor(0x7f123456);
    EXPECT_EQ(half.rgba(), 0x80123456u); // alpha kept, top byte of the code ignored
}

TEST(Color, Distance)
{
    const RS_Color black(0, 0, 0), white(255, 255, 255), grey(128, 128, 128);
    EXPECT_EQ(black.colorDistance(white), 100);
    EXPECT_EQ(white.colorDistance(black), 100);
    EXPECT_EQ(grey.colorDistance(grey), 0);
    // Alpha and flags play no part.
    EXPECT_EQ(RS_Color(0, 0, 0, 0).colorDistance(RS_Color(255, 255, 255, 0)), 100);
    // The scale runs from 0 for equal colours to 100 for black against white; other pairs fall
    // between.
    const int redBlue = RS_Color(255, 0, 0).colorDistance(RS_Color(0, 0, 255));
    EXPECT_GT(redBlue, 0);
    EXPECT_LT(redBlue, 100);
}

TEST(Pen, DefaultsValidityAndEquality)
{
    RS_Pen pen;
    EXPECT_EQ(pen.getLineType(), 1);
    EXPECT_EQ(pen.getWidth(), 0);
    EXPECT_EQ(pen.getScreenWidth(), 0.0);
    // A new pen is opaque black, although a default colour on its own is all zero.
    EXPECT_EQ(pen.getColor().rgba(), 0xff000000u);
    EXPECT_FALSE(pen.isAntiAlias());
    EXPECT_EQ(pen.getPaintStyle(), 1);
    EXPECT_TRUE(pen.isValid());
    EXPECT_FALSE(RS_Pen(RS2::FlagInvalid).isValid());

    RS_Pen other;
    other.setScreenWidth(3.0);
    other.setAntiAlias(true);
    other.setFlag(RS2::FlagSelected);
    // Screen width, anti-aliasing and flags play no part in comparing pens; the paint style does.
    EXPECT_TRUE(pen == other);
    other.setPaintStyle(RS2::PaintStyle(0));
    EXPECT_TRUE(pen != other);

    RS_Pen wide(RS_Color(255, 0, 0), RS2::LineWidth(25), RS2::LineType(6));
    EXPECT_EQ(wide.getWidth(), 25);
    EXPECT_EQ(wide.getLineType(), 6);
    EXPECT_NE(wide, pen);
}
