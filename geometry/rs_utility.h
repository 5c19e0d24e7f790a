// Small string helpers, above all the number text that every job and SVG writer prints.
#pragma once

#include <string>

class RS_Utility {
public:
    RS_Utility() = delete;

    // Fixed-point with `precision` decimals in the classic locale, trailing zeros and a bare point removed.
    static std::string doubleToString(double value, int precision);
    // "[YYYY-MM-DD hh:mm:ss.mmm]" in local time or UTC.
    static std::string currentDateTime(bool localTime);
    // "#rrggbb" in lower case; the top byte is ignored.
    static std::string colorToHex(unsigned rgb);
    static std::string left(std::string const& text, int n);
    static std::string mid(std::string const& text, int first, int count);
    static std::string toUpper(std::string text);
    static std::string toLower(std::string text);
};
