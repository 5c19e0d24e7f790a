// Unit names, factors, conversion and linear formats; typed drawing variables.
#include <gtest/gtest.h>

#include <string>

#include "rs.h"
#include "rs_units.h"
#include "rs_variable.h"
#include "rs_variabledict.h"
#include "rs_vector.h"

// Checks the unit functions and the typed drawing variables through exact expected values. Unit
// names, signs and factors come first, since conversion rests on the factors and formatted lengths
// end in the signs. The variable tests then show that a value is read back by its type as well as
// its name, with the caller's default returned when either does not match. Each test builds its
// own data, so their order does not matter.
TEST(Units, NamesSignsAndFactors)
{
    EXPECT_EQ(RS_Units::unitToString(RS2::None), "unknown length unit");
    EXPECT_EQ(RS_Units::unitToString(RS2::None, false), "None");
    EXPECT_EQ(RS_Units::unitToString(RS2::Parsec), "Parsec");
    // The named units run from 0 to 20, so 21 and -1 are just outside at either end and give an
    // empty name.
    EXPECT_EQ(RS_Units::unitToString(RS2::Unit(21)), "");
    EXPECT_EQ(RS_Units::unitToString(RS2::Unit(-1)), "");
    // Names must match in case; an unknown one yields None, the same result as the name "None"
    // itself.
    EXPECT_EQ(RS_Units::stringToUnit("inch"), RS2::None);
    EXPECT_EQ(RS_Units::stringToUnit("Inch"), RS2::Inch);
    EXPECT_EQ(RS_Units::stringToUnit("Parsec"), RS2::Parsec);
    EXPECT_EQ(RS_Units::stringToUnit("None"), RS2::None);
    EXPECT_EQ(RS_Units::dxfint2unit(13), RS2::Micron);

    // Every name reads back as its unit.
    for (int u = 1; u <= 20; ++u)
        EXPECT_EQ(RS_Units::stringToUnit(RS_Units::unitToString(RS2::Unit(u))), u);

    EXPECT_TRUE(RS_Units::isMetric(RS2::Parsec));
    EXPECT_TRUE(RS_Units::isMetric(RS2::Millimeter));
    EXPECT_FALSE(RS_Units::isMetric(RS2::None));
    EXPECT_FALSE(RS_Units::isMetric(RS2::Yard));
    EXPECT_FALSE(RS_Units::isMetric(RS2::Unit(99)));

    EXPECT_EQ(RS_Units::unitToSign(RS2::Microinch), "\xc2\xb5\"");
    // The two bytes are the micro sign in UTF-8. The hex escape ends before "m" because that is no
    // hex digit; a letter from a to f there would be read as part of it.
    EXPECT_EQ(RS_Units::unitToSign(RS2::Micron), "\xc2\xb5m");
    EXPECT_EQ(RS_Units::unitToSign(RS2::Inch), "\"");
    EXPECT_EQ(RS_Units::unitToSign(RS2::None), "");
    EXPECT_EQ(RS_Units::unitToSign(RS2::Unit(21)), "");
    // An out-of-range unit counts as factor 1, so it leaves a number as it is.
    EXPECT_DOUBLE_EQ(RS_Units::getFactorToMM(RS2::Unit(-3)), 1.0);
    EXPECT_DOUBLE_EQ(RS_Units::getFactorToMM(RS2::Lightyear), 9.4607304725808e18);
}

TEST(Units, Convert)
{
    EXPECT_DOUBLE_EQ(RS_Units::convert(1.0, RS2::Inch, RS2::Millimeter), 25.4);
    EXPECT_DOUBLE_EQ(RS_Units::convert(25.4, RS2::Millimeter, RS2::Inch), 1.0);
    EXPECT_DOUBLE_EQ(RS_Units::convert(5.0, RS2::None, RS2::Millimeter), 5.0);
    // Both go through millimetres: 3 x 304.8 / 914.4 = 1.
    EXPECT_DOUBLE_EQ(RS_Units::convert(3.0, RS2::Foot, RS2::Yard), 1.0);
    EXPECT_DOUBLE_EQ(RS_Units::convert(1.0, RS2::Kilometer, RS2::Meter), 1000.0);

    const RS_Vector v = RS_Units::convert(RS_Vector(1.0, 2.0, 3.0), RS2::Centimeter, RS2::Millimeter);
    EXPECT_TRUE(v.valid);
    EXPECT_DOUBLE_EQ(v.x, 10.0);
    EXPECT_DOUBLE_EQ(v.y, 20.0);
    EXPECT_DOUBLE_EQ(v.z, 30.0);
    // The result is valid even for an invalid input, so a caller that cares has to test the vector
    // before converting.
    EXPECT_TRUE(RS_Units::convert(RS_Vector(false), RS2::Inch, RS2::Millimeter).valid);
}

TEST(Units, FeedsBetweenMinutesAndSeconds)
{
    struct Case {
        double perMinute;
        double perSecond;
        int wholePerSecond; // as the job notes print it
    };
    const Case cases[] = {
        {4800.0, 80.0, 80},
        {4830.0, 80.5, 80},
        {4799.0, 79.983333333333334, 79}, // just under a whole mm/s stays below it
        {59.0, 0.98333333333333328, 0},   // slower than 1 mm/s
        {0.0, 0.0, 0},
        {-61.0, -1.0166666666666666, -1}, // toward zero, never down to -2
    };
    for (const Case& c : cases) {
        // All rows share the same expectations, so the feed is added to a failure message to tell
        // which row failed.
        SCOPED_TRACE(c.perMinute);
        EXPECT_DOUBLE_EQ(RS_Units::perMinuteToPerSecond(c.perMinute), c.perSecond);
        EXPECT_DOUBLE_EQ(RS_Units::perSecondToPerMinute(c.perSecond), c.perMinute);
        // The feeds in the table are whole numbers, so the cast loses nothing; the cut happens in
        // the division, as in 4799 / 60 = 79.98, which gives 79.
        EXPECT_EQ(RS_Units::wholePerSecond(static_cast<int>(c.perMinute)), c.wholePerSecond);
    }
    // The inch of the unit table is the inch every read-out and G-code reader converts by.
    EXPECT_EQ(RS_Units::getFactorToMM(RS2::Inch), RS_Units::MillimetresPerInch);
    EXPECT_DOUBLE_EQ(RS_Units::convert(1.0, RS2::Foot, RS2::Inch), 12.0);
}

TEST(Units, FormatLinear)
{
    // Trailing zeros are kept here: precision 2 means exactly two decimals.
    EXPECT_EQ(RS_Units::formatLinear(15, RS2::Millimeter, RS2::Decimal, 2, true), "15.00mm");
    EXPECT_EQ(RS_Units::formatLinear(15, RS2::Millimeter, RS2::Decimal, 2, false), "15.00");
    EXPECT_EQ(RS_Units::formatLinear(15, RS2::Millimeter, RS2::Scientific, 3, true), "1.500E+01mm");
    EXPECT_EQ(RS_Units::formatLinear(15, RS2::Inch, RS2::Scientific, 3, false), "1.500E+01");
    // The precision counts the digits after the point of the mantissa: -0.00025 is -2.5 x 10^-4,
    // followed by the inch sign.
    EXPECT_EQ(RS_Units::formatLinear(-0.00025, RS2::Inch, RS2::Scientific, 1, true), "-2.5E-04\"");
    // A format that is not handled gives empty text, not a decimal fallback.
    EXPECT_EQ(RS_Units::formatLinear(15, RS2::Millimeter, RS2::Architectural, 2, true), "");
    EXPECT_EQ(RS_Units::formatLinear(15, RS2::Millimeter, RS2::LinearFormat(42), 2, true), "");
}

TEST(Variables, TypedValues)
{
    RS_Variable v(std::string("abc"), 1);
    EXPECT_EQ(v.getType(), RS2::VariableString);
    EXPECT_EQ(v.getCode(), 1);
    EXPECT_FALSE(v.getVector().valid);
    v.setDouble(2.5);
    EXPECT_EQ(v.getType(), RS2::VariableDouble);
    // Setting a value changes the type but leaves the group code alone.
    EXPECT_EQ(v.getCode(), 1);
    EXPECT_EQ(v.getString(), "abc"); // the other fields keep what they held
    EXPECT_EQ(RS_Variable(RS_Vector(1, 2), 10).getType(), RS2::VariableVector);
    EXPECT_EQ(RS_Variable(7, 70).getInt(), 7);
}

TEST(Variables, Dictionary)
{
    RS_VariableDict dict;
    // An empty name is refused, so the count stays at zero.
    dict.add("", 4, 70);
    EXPECT_EQ(dict.count(), 0);

    dict.add("$INSUNITS", 4, 70);
    dict.add("$INSUNITS", 1, 70);
    EXPECT_EQ(dict.count(), 1);
    EXPECT_EQ(dict.getInt("$INSUNITS", 0), 1);
    EXPECT_EQ(dict.getInt("$insunits", 0), 0); // names are case-sensitive

    dict.add("$GRIDSPACING", 2.5, 40);
    // The stored value is a double, so reading it as an int returns the default 7 and not a
    // rounded 2.
    EXPECT_EQ(dict.getInt("$GRIDSPACING", 7), 7);
    EXPECT_DOUBLE_EQ(dict.getDouble("$GRIDSPACING", 0), 2.5);

    // Adding under a known name replaces value, type and code together: the int read now falls
    // back to 9, and the code goes from 70 to 1.
    dict.add("$INSUNITS", std::string("mm"), 1);
    EXPECT_EQ(dict.getInt("$INSUNITS", 9), 9);
    EXPECT_EQ(dict.getString("$INSUNITS", ""), "mm");
    EXPECT_EQ(dict.getVariableDict().at("$INSUNITS").getCode(), 1);

    dict.add("$GRIDORIGIN", RS_Vector(1, 2), 10);
    EXPECT_DOUBLE_EQ(dict.getVector("$GRIDORIGIN", RS_Vector(false)).y, 2.0);
    EXPECT_FALSE(dict.getVector("$MISSING", RS_Vector(false)).valid);

    // The copy must not share storage with the original: one removal leaves two names here and
    // three in the copy. Removing an unknown name does nothing.
    RS_VariableDict copy = dict;
    dict.remove("$GRIDORIGIN");
    dict.remove("$MISSING");
    EXPECT_EQ(dict.count(), 2);
    EXPECT_EQ(copy.count(), 3);
    dict.clear();
    EXPECT_EQ(dict.count(), 0);
}
