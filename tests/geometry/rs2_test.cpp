// Fixed enumeration values: they are written to files and settings, so a changed number breaks old files.
#include "rs.h"

#include <gtest/gtest.h>

// The table is a sample across many enumerations. An enumerator inserted without an explicit value
// shifts those that follow it by one, so a sampled value further down catches the change.
TEST(RS2, ValuesWrittenToFilesStayFixed)
{
    struct Case {
        // Plain integers let enumerators of different types share one table. Brace initialisation
        // accepts the conversion because each is a constant that fits 32 bits.
        std::int32_t actual;
        std::int32_t expected;
    };
    const Case cases[] = {
        {RS2::EntityContainer, 1},
        {RS2::EntityInsert, 4},
        {RS2::EntityGraphic, 5},
        {RS2::EntityLine, 7},
        {RS2::EntityPolybezier, 10},
        {RS2::EntityArc, 13},
        {RS2::EntityEllipse, 15},
        {RS2::EntityMText, 19},
        {RS2::EntityText, 20},
        {RS2::EntityHatch, 27},
        {RS2::EntitySplinePoints, 30},
        {RS2::EntitySelectedOverlayBox, 35},
        {RS2::EntityClipart, 37},
        {RS2::EntityHighlight, 41},
        {RS2::FlagVisible, 0x2},
        {RS2::FlagInvalid, 0x80},
        {RS2::FlagEndpointSelected, 0x2000},
        {RS2::FlagEditable, 0x20000},
        {RS2::ResolveAll, 4},
        {RS2::Millimeter, 4},
        {RS2::Parsec, 20},
        {RS2::LineByBlock, -2},
        {RS2::SolidLine, 1},
        {RS2::BorderLineX2, 25},
        {RS2::Width12, 53},
        {RS2::Width23, 211},
        {RS2::WidthDefault, -3},
        {RS2::PaintByLayer, -2},
        {RS2::FormatDWG, 7},
        {RS2::FormatSVG, 12},
        {RS2::FormatKEP, 13},
        {RS2::EngraveImage, 2},
        {RS2::DitherNewsprint, 5},
        {RS2::DitherSierraLite, 11},
        {RS2::CutOriginAbsolute, 2},
        {RS2::JobOriginBottomLeft, 7},
        {RS2::ProcessLaser, 1},
        {RS2::ContourInside, 2},
        {RS2::VariableVoid, 4},
        {RS2::RedrawAll, 0xffff},
        {RS2::BezierPenCursor, 33},
    };
    // A failure prints just the two numbers, and several rows expect the same one, such as 4, so
    // compare the printed pair with the table.
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    // Checked while compiling, so a changed underlying type stops the build before any value is
    // compared.
    static_assert(sizeof(RS2::EntityType) == 4 && sizeof(RS2::Flags) == 4, "held as 32-bit integers");
}
