// Number text of the writers, string helpers, density record and file-name helper.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include "lc_fileinfo.h"
#include "rs_system.h"
#include "rs_utility.h"

// Pins down the text that numbers, colours, dates and paths turn into, mostly by tables of inputs
// and expected strings. Number text gets the closest look: fixed examples, then a large comparison
// with the standard library, then a run under a foreign locale. The locale and the system record
// are shared by the whole process, so the tests that change them put them back before they end.
TEST(Utility, DoubleToString)
{
    struct Case {
        double value;
        int precision;
        const char* text;
    };
    // Rounding comes before trimming: 1.23456 at 3 digits becomes 1.235, and -0.0004 becomes
    // -0.000, which is cut to "-0" with its sign kept. Only zeros after a point go, so 120 at 1
    // digit is 120.0 and then "120".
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

TEST(Utility, DoubleToStringWritesWhatTheStandardFixedFormWrites)
{
    // The quick way to a number's text must agree with to_chars everywhere: on ties (which it leaves to
    // to_chars), on negatives that round to zero, on large values and on no numbers.
    auto standard = [](double value, int precision) {
        // Large enough for the longest text here: -1e300 with 12 decimals takes a sign, 301
        // digits, a point and 12 more, 315 characters.
        char buffer[512];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
        // to_chars writes no terminating zero, so the end has to come from the returned pointer.
        std::string text(buffer, result.ptr);
        // Without this test, "100" at precision 0 would be trimmed to "1". It also leaves the
        // texts for infinity and NaN alone.
        if (text.find('.') != std::string::npos) {
            // The point itself stops the search, so zeros before it are never reached: "2.500"
            // becomes "2.5", and "2.000" becomes "2." and loses the point next.
            text.erase(text.find_last_not_of('0') + 1);
            if (text.back() == '.') {
                text.pop_back();
            }
        }
        return text;
    };
    // 0.0625 is exact in binary and so a true tie at 3 digits, while 0.0005 is only close to one.
    // The values near 9e15 lie on both sides of 2^53, beyond which a double cannot hold every
    // whole number.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.0005,
                                  -0.0005,
                                  0.0015,
                                  0.0625,
                                  -0.0625,
                                  2.0625,
                                  1.0625,
                                  0.1015625,
                                  2.5e-4,
                                  1e-9,
                                  -1e-9,
                                  0.9995,
                                  -0.9995,
                                  4799.9995,
                                  8.99e15,
                                  9.0e15,
                                  -9.1e15,
                                  1e300,
                                  -1e300,
                                  1e-300,
                                  std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed lets a failure be repeated.
    std::mt19937_64 random(11);
    for (int k = 0; k < 20000; ++k) {
        // Multiples of 1/128 are exact in binary, so this sweep from -78.125 to just under 78.125
        // meets many real ties, such as 0.5 at precision 0.
        values.push_back((k - 10000) / 128.0);
        const double mantissa = std::uniform_real_distribution<double>(-1.0, 1.0)(random);
        // The exponent runs from -6 to 15, which spreads the random values over tiny and very
        // large sizes.
        values.push_back(mantissa * std::pow(10.0, k % 22 - 6));
    }
    for (int precision : {0, 1, 2, 3, 4, 6, 9, 12}) {
        for (double value : values) {
            // Stops at the first mismatch, as more than 320000 comparisons could otherwise flood
            // the log. Comparing texts also lets NaN match itself.
            ASSERT_EQ(RS_Utility::doubleToString(value, precision), standard(value, precision))
                << value << " @" << precision;
        }
    }
}

namespace {
// Comma decimal point and digit grouping, like many desktop locales.
struct CommaNumpunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3, not the digit "3": groups of three, so a stream using this
    // locale would write 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};
} // namespace

TEST(Utility, DoubleToStringIgnoresGlobalLocale)
{
    // The new locale owns the facet and deletes it, so there is no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumpunct));
    const std::string text = RS_Utility::doubleToString(1234.5, 3);
    // Restored before the check, so a failure cannot leave the comma locale to later tests.
    std::locale::global(previous);
    EXPECT_EQ(text, "1234.5");
}

TEST(Utility, StringHelpers)
{
    // The top byte is dropped, and small values are padded to six digits.
    EXPECT_EQ(RS_Utility::colorToHex(0xff10a0ffu), "#10a0ff");
    EXPECT_EQ(RS_Utility::colorToHex(0x00000001u), "#000001");
    EXPECT_EQ(RS_Utility::mid("abcdef", 1, 2), "bc");
    // A negative count means up to the end, but a negative start gives nothing.
    EXPECT_EQ(RS_Utility::mid("abcdef", 4, -1), "ef");
    EXPECT_EQ(RS_Utility::mid("abcdef", 6, 1), "");
    EXPECT_EQ(RS_Utility::mid("abcdef", -1, 2), "");
    EXPECT_EQ(RS_Utility::mid("abcdef", 4, 10), "ef");
    EXPECT_EQ(RS_Utility::left("abc", -1), "abc");
    EXPECT_EQ(RS_Utility::left("abc", 0), "");
    EXPECT_EQ(RS_Utility::left("abc", 2), "ab");
    EXPECT_EQ(RS_Utility::left("abc", 9), "abc");
    // Only ASCII letters change case; the micro sign here and the umlaut below stay as they are.
    EXPECT_EQ(RS_Utility::toUpper("mm µm"), "MM µM");
    EXPECT_EQ(RS_Utility::toLower("ÄB.SVG"), "Äb.svg");
}

TEST(Utility, CurrentDateTimeForm)
{
    // The time differs on every run, so only its form can be checked, the same for both arguments.
    const std::regex form(R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}\])");
    EXPECT_TRUE(std::regex_match(RS_Utility::currentDateTime(true), form));
    EXPECT_TRUE(std::regex_match(RS_Utility::currentDateTime(false), form));
}

TEST(System, DensityAndDirectories)
{
    RS_System* sys = RS_System::instance();
    ASSERT_EQ(sys, RS_System::instance());
    EXPECT_EQ(sys->getLogicalDpi(), 160);
    EXPECT_FLOAT_EQ(sys->getLogicalDensity(), 1.0f);
    EXPECT_EQ(sys->getIconsDir(), "/resources/icons");
    EXPECT_EQ(sys->getResourcesDir(), "/resources");

    // The density is the dpi over 160, so 320 gives 2.
    sys->setLogicalDpi(320);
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
    // The stored path keeps its case, while the parts come back in lower case. The suffix is what
    // follows the last point of the whole path, not of the name, so "/dir.d2/file" gives
    // "d2/file"; with no point at all the whole path is returned.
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
    // Each backslash is replaced one for one, so a doubled separator stays doubled.
    EXPECT_EQ(LC_FileInfo::convertSeparator("a\\b\\\\c"), "a/b//c");
    EXPECT_EQ(LC_FileInfo().fileName(), "");
}
