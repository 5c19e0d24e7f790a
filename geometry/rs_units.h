// Drawing units: names, signs, factors to millimetres, conversion and linear number formats.
#pragma once

#include <string>

#include "rs.h"
#include "rs_vector.h"

class RS_Units {
public:
    RS_Units() = delete;

    // Millimetres in an inch, exact by the inch's definition. Every inch conversion (the unit table, read-outs,
    // jog steps, SVG pixels, G-code in inches) goes through this one value, so they all print the same digits.
    static constexpr double MillimetresPerInch = 25.4;

    // Feeds are kept in mm/min, the unit of G-code's F word and of the engrave layers; the user may type them
    // per second, and the vendor controller takes them per second.
    static constexpr double SecondsPerMinute = 60.0;
    static constexpr double perMinuteToPerSecond(double perMinute) { return perMinute / SecondsPerMinute; }
    static constexpr double perSecondToPerMinute(double perSecond) { return perSecond * SecondsPerMinute; }
    // Whole mm/s of a feed in mm/min, rounded toward zero, as the job notes print it and raster timing counts it.
    static constexpr int wholePerSecond(int perMinute) { return perMinute / static_cast<int>(SecondsPerMinute); }

    // The DXF unit code is the unit's own value.
    static RS2::Unit dxfint2unit(int code);
    // Empty for values outside 0 to 20; unit 0 is "unknown length unit" with t, else "None".
    static std::string unitToString(RS2::Unit unit, bool t = true);
    // Exact, case-sensitive; 0 for unknown names.
    static RS2::Unit stringToUnit(std::string const& name);
    static bool isMetric(RS2::Unit unit);
    // Length of one unit in mm; 1 outside 1 to 20.
    static double getFactorToMM(RS2::Unit unit);
    static double convert(double value, RS2::Unit from, RS2::Unit to);
    static RS_Vector convert(RS_Vector const& value, RS2::Unit from, RS2::Unit to);
    static std::string unitToSign(RS2::Unit unit);

    // Scientific (0) or decimal (1); any other format gives an empty text.
    static std::string formatLinear(double length, RS2::Unit unit, RS2::LinearFormat format, int precision,
                                    bool showUnit);
    static std::string formatScientific(double length, RS2::Unit unit, int precision, bool showUnit);
    static std::string formatDecimal(double length, RS2::Unit unit, int precision, bool showUnit);
};
