// Number text of the writers, string helpers, density record and file-name helper.
#include <gtest/gtest.h>

#include <locale>
#include <regex>
#include <string>

#include "lc_fileinfo.h"
#include "rs_system.h"
#include "rs_utility.h"

// Pins down the exact texts and values that RS_Utility, RS_System and LC_FileInfo return, mostly
// as input and expected output side by side. Two tests change process-wide state, namely the
// global C++ locale and the RS_System singleton. Each puts it back before it ends, because the
// other tests in the same process read the same state.
TEST(Utility, DoubleToString)
{
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // The value is rounded to the precision, then trailing zeros and a bare point are dropped:
    // 1.23456 at 3 gives "1.235", 2.50 gives "2.5". The sign survives rounding to zero, so -0.0004
    // becomes "-0", and small values stay in fixed notation rather than 1e-7.
    const Case cases[] =
        {
            {12.5, 3, "12.5"},     {100, 3, "100"},  {1.23456, 3, "1.235"},  {0.0004, 3, "0"},
            {-0.0004, 3, "-0"},    {2.50, 3, "2.5"}, {-0.0001, 3, "-0"},     {1000000, 3, "1000000"},
            {-12.34, 6, "-12.34"}, {0.1, 8, "0.1"},  {1e-7, 8, "0.0000001"}, {120, 1, "120"},
            {2500.0, 3, "2500"},   {100, 0, "100"}, // no point: integer digits stay
        };
    for (auto const& c : cases)
        EXPECT_EQ(RS_Utility::doubleToString(c.value, c.precision), c.text) << c.value << " @" << c.precision;
}

namespace {
// Comma decimal point and digit grouping, like many desktop locales.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Group sizes are character values, not digits: "\3" means groups of three, while "3" would
    // mean 51.
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(Utility, DoubleToStringIgnoresGlobalLocale)
{
    // The new locale takes ownership of the facet, so it needs no delete. global() returns the
    // locale it replaces.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    const std::string text = RS_Utility::doubleToString(1234.5, 3);
    // Put back before the check, so neither a failure message nor a later test is formatted with
    // commas.
    std::locale::global(previous);
    EXPECT_EQ(text, "1234.5");
}

TEST(Utility, StringHelpers)
{
    // The top byte is dropped and the other three are written as six digits, padded with zeros as
    // the next line shows.
    EXPECT_EQ(RS_Utility::colorToHex(0xff10a0ffu), "#10a0ff");
    EXPECT_EQ(RS_Utility::colorToHex(0x00000001u), "#000001");
    EXPECT_EQ(RS_Utility::mid("abcdef", 1, 2), "bc");
    // A negative length means up to the end. A start that is negative or at the end gives an empty
    // string, and a length that is too large is cut.
    EXPECT_EQ(RS_Utility::mid("abcdef", 4, -1), "ef");
    EXPECT_EQ(RS_Utility::mid("abcdef", 6, 1), "");
    EXPECT_EQ(RS_Utility::mid("abcdef", -1, 2), "");
    EXPECT_EQ(RS_Utility::mid("abcdef", 4, 10), "ef");
    // A negative count returns the whole string, while zero returns nothing.
    EXPECT_EQ(RS_Utility::left("abc", -1), "abc");
    EXPECT_EQ(RS_Utility::left("abc", 0), "");
    EXPECT_EQ(RS_Utility::left("abc", 2), "ab");
    EXPECT_EQ(RS_Utility::left("abc", 9), "abc");
    // Only the ASCII letters change case; µ here and Ä below pass through unchanged.
    EXPECT_EQ(RS_Utility::toUpper("mm µm"), "MM µM");
    EXPECT_EQ(RS_Utility::toLower("ÄB.SVG"), "Äb.svg");
}

TEST(Utility, CurrentDateTimeForm)
{
    // regex_match must cover the whole text, so the brackets and the three millisecond digits are
    // required for both values of the flag.
    const std::regex form(R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}\])");
    EXPECT_TRUE(std::regex_match(RS_Utility::currentDateTime(true), form));
    EXPECT_TRUE(std::regex_match(RS_Utility::currentDateTime(false), form));
}

TEST(System, DensityAndDirectories)
{
    RS_System* sys = RS_System::instance();
    ASSERT_EQ(sys, RS_System::instance());
    // These lines expect the untouched defaults, so a test that changes the record and does not
    // restore it breaks them.
    EXPECT_EQ(sys->getLogicalDpi(), 160);
    EXPECT_FLOAT_EQ(sys->getLogicalDensity(), 1.0f);
    EXPECT_EQ(sys->getIconsDir(), "/resources/icons");
    EXPECT_EQ(sys->getResourcesDir(), "/resources");

    sys->setLogicalDpi(320);
    // The density is relative to 160 dpi: 320 / 160 = 2.
    EXPECT_FLOAT_EQ(sys->getLogicalDensity(), 2.0f);
    sys->setExternalFilesDir("/data/app");
    EXPECT_EQ(sys->getIconsDir(), "/data/app/resources/icons");
    // Put the process-wide record back for the other tests.
    sys->setLogicalDpi(160);
    sys->setExternalFilesDir("");
}

TEST(FileInfo, Parts)
{
    struct Case {
        const char* path;
        const char* stored;
        const char* name;
        const char* base;
        const char* suffix;
    };
    // The stored path keeps its case and only swaps backslashes, while the name parts are
    // lower-cased. The base name ends at the last dot of the file name, but the suffix starts
    // after the last dot of the whole path: "/dir.d2/file" gives "d2/file", and a path without a
    // dot is returned whole.
    const Case cases[] = {
        {"C:\\Art\\Logo.SVG", "C:/Art/Logo.SVG", "logo.svg", "logo", "svg"},
        {"/home/u/Photo.Final.PNG", "/home/u/Photo.Final.PNG", "photo.final.png", "photo.final", "png"},
        {"/x/.hidden", "/x/.hidden", ".hidden", "", "hidden"},
        {"/dir.d2/file", "/dir.d2/file", "file", "file", "d2/file"},
        {"README", "README", "readme", "readme", "readme"},
        {"", "", "", "", ""},
        {"dir/", "dir/", "", "", "dir/"},
    };
    for (auto const& c : cases) {
        LC_FileInfo info(c.path);
        EXPECT_EQ(info.filePath(), c.stored) << c.path;
        EXPECT_EQ(info.fileName(), c.name) << c.path;
        EXPECT_EQ(info.completeBaseName(), c.base) << c.path;
        EXPECT_EQ(info.suffix(), c.suffix) << c.path;
    }
    // Each backslash is replaced on its own, so a double one becomes a double slash.
    EXPECT_EQ(LC_FileInfo::convertSeparator("a\\b\\\\c"), "a/b//c");
    EXPECT_EQ(LC_FileInfo().fileName(), "");
}
