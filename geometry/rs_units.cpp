// Unit table and the text forms of lengths.
#include "rs_units.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "rs_math.h"

namespace {

// Answers unit questions from one constant table whose row number is the unit value. Lookups by
// unit first pass a range test, so a value outside the table gets a neutral answer: empty text,
// not metric, or factor 1. Conversion goes through millimetres with two factors from the table.
// The linear formats print the length as given, without converting it, and append the sign on
// request.
struct UnitRow {
    const char* name;
    const char* sign;
    double factorToMM;
    bool metric;
};

// Indexed by unit value 0..20.
constexpr UnitRow kUnitRows[] = {
    {"None", "", 1.0, false},
    {"Inch", "\"", RS_Units::MillimetresPerInch, false},
    {"Foot", "'", 304.8, false},
    {"Mile", "mi", 1609344.0, false},
    {"Millimeter", "mm", 1.0, true},
    {"Centimeter", "cm", 10.0, true},
    {"Meter", "m", 1000.0, true},
    {"Kilometer", "km", 1e6, true},
    {"Microinch", "\xc2\xb5\"", 2.54e-5, false},
    {"Mil", "mil", 0.0254, false},
    {"Yard", "yd", 914.4, false},
    {"Angstrom", "A", 1e-7, true},
    {"Nanometer", "nm", 1e-6, true},
    {"Micron", "\xc2\xb5m", 0.001, true},
    {"Decimeter", "dm", 100.0, true},
    {"Decameter", "dam", 10000.0, true},
    {"Hectometer", "hm", 100000.0, true},
    {"Gigameter", "Gm", 1e9, true},
    {"Astro", "astro", 149597870700000.0, true},
    {"Lightyear", "ly", 9.4607304725808e18, true},
    {"Parsec", "pc", 3.0856776e19, true},
};
// Derived from the table, so a new row at the end extends both the range test and the name search.
constexpr int kUnitCount = sizeof(kUnitRows) / sizeof(kUnitRows[0]);
constexpr const char* kUnknownUnitText = "unknown length unit";

bool unitKnown(RS2::Unit u) { return u >= 0 && u < kUnitCount; }

} // namespace

// The code is not checked here; a value outside the table is caught later by unitKnown in each
// lookup.
RS2::Unit RS_Units::dxfint2unit(int code) { return static_cast<RS2::Unit>(code); }

std::string RS_Units::unitToString(RS2::Unit unit, bool t)
{
    if (!unitKnown(unit))
        return std::string();
    if (unit == RS2::None)
        return t ? kUnknownUnitText : kUnitRows[0].name;
    return kUnitRows[unit].name;
}

RS2::Unit RS_Units::stringToUnit(std::string const& name)
{
    // Row 0 is left out because the name "None" ends in the same result as an unknown name.
    for (int u = 1; u < kUnitCount; ++u)
        if (name == kUnitRows[u].name)
            return static_cast<RS2::Unit>(u);
    return RS2::None;
}

bool RS_Units::isMetric(RS2::Unit unit) { return unitKnown(unit) && kUnitRows[unit].metric; }

double RS_Units::getFactorToMM(RS2::Unit unit) { return unitKnown(unit) ? kUnitRows[unit].factorToMM : 1.0; }

double RS_Units::convert(double value, RS2::Unit from, RS2::Unit to)
{
    // For example, 2 inches to centimetres is 2 * 25.4 / 10 = 5.08.
    return value * getFactorToMM(from) / getFactorToMM(to);
}

RS_Vector RS_Units::convert(RS_Vector const& value, RS2::Unit from, RS2::Unit to)
{
    return RS_Vector(convert(value.x, from, to), convert(value.y, from, to), convert(value.z, from, to));
}

std::string RS_Units::unitToSign(RS2::Unit unit) { return unitKnown(unit) ? kUnitRows[unit].sign : ""; }

std::string RS_Units::formatLinear(double length, RS2::Unit unit, RS2::LinearFormat format, int precision,
                                   bool showUnit)
{
    switch (format) {
    case RS2::Scientific:
        return formatScientific(length, unit, precision, showUnit);
    case RS2::Decimal:
        return formatDecimal(length, unit, precision, showUnit);
    default:
        return std::string();
    }
}

std::string RS_Units::formatScientific(double length, RS2::Unit unit, int precision, bool showUnit)
{
    std::ostringstream out;
    // The classic locale keeps the decimal point a point, whatever global locale the program has
    // set.
    out.imbue(std::locale::classic());
    out << std::scientific << std::setprecision(precision < 0 ? 0 : precision) << length;
    std::string text = out.str();
    // Infinity and NaN print without an exponent, so there may be no letter to replace. With
    // precision 2, 1234.5 goes from "1.23e+03" to "1.23E+03".
    const auto e = text.find('e');
    if (e != std::string::npos)
        text[e] = 'E';
    if (showUnit)
        text += unitToSign(unit);
    return text;
}

std::string RS_Units::formatDecimal(double length, RS2::Unit unit, int precision, bool showUnit)
{
    std::string text = RS_Math::doubleToString(length, precision);
    if (showUnit)
        text += unitToSign(unit);
    return text;
}
