// CSS transforms as the SVG transform attribute writes them, and the origins transforms turn about.
#include "lc_svgcsstransform.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include "lc_svgxml.h"
#include "rs_math.h"

namespace {

// Pixels of one unit of absolute length, as CSS has them.
const std::map<std::string, double> SvgCssPxPerUnit = {
    {"", 1.0}, {"px", 1.0}, {"in", 96.0}, {"cm", 96.0 / 2.54}, {"mm", 96.0 / 25.4}, {"pt", 96.0 / 72.0}, {"pc", 16.0}};
// Degrees of one unit of angle; a bare number is taken as degrees, as the transform attribute takes it.
const std::map<std::string, double> SvgCssDegreesPerUnit = {
    {"", 1.0}, {"deg", 1.0}, {"grad", 0.9}, {"rad", RS_Math::rad2deg(1.0)}, {"turn", 360.0}};

// A number with its unit (letters or %), from text at i.
bool svgReadDimension(const std::string& text, std::size_t& i, double& number, std::string& unit)
{
    // Commas are skipped like white space, so "10,20" and "10 20" read alike. i is a reference and
    // stays past the separators even when no number follows, which the argument loop in
    // svgTransformOf counts on to tell a blank tail from bad text.
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) {
        ++i;
    }
    // Not strtod: the program's locale may write its numbers with a comma.
    const char* start = text.data() + i;
    // std::from_chars takes a leading minus but no plus, so the plus is stepped over here.
    if (i < text.size() && text[i] == '+') {
        ++start;
    }
    // An e counts as an exponent only when digits follow it: "1e2px" reads as 100 with unit px,
    // while "2em" reads as 2 and leaves "em" for the unit.
    const auto [end, failed] = std::from_chars(start, text.data() + text.size(), number);
    // std::from_chars also accepts "inf" and "nan", hence the check for a finite number.
    if (failed != std::errc() || !std::isfinite(number)) {
        return false;
    }
    i = static_cast<std::size_t>(end - text.data());
    const std::size_t unitStart = i;
    while (i < text.size() && (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '%')) {
        ++i;
    }
    // The tables hold their units in lower case; a bare number gives the empty unit, which they
    // list too.
    unit = LC_SvgXml::lowered(text.substr(unitStart, i - unitStart));
    return true;
}

// The table passed in decides which units are allowed: a percentage or an em fails against the
// pixel table. out is written only on success.
bool svgConverted(const std::map<std::string, double>& units, double number, const std::string& unit, double& out)
{
    const auto factor = units.find(unit);
    if (factor == units.end()) {
        return false;
    }
    out = number * factor->second;
    return true;
}

} // namespace

// Goes through the text function by function, turning each into one piece of SVG syntax and
// appending it to svg in the same order. After a false return svg may still hold the pieces
// finished before the failure, so use it only on true.
bool LC_SvgCssTransform::svgTransformOf(const std::string& css, std::string& svg)
{
    const std::string text = LC_SvgXml::trimmed(css);
    svg.clear();
    if (LC_SvgXml::lowered(text) == "none") {
        return true;
    }
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        }
        if (i == text.size()) {
            break;
        }
        const std::size_t open = text.find('(', i);
        const std::size_t close = text.find(')', i);
        // The first ")" ends a function, so nested parentheses are not followed:
        // "translate(calc(1px))" leaves "calc(1px" as arguments, which is no number and is refused
        // below.
        if (open == std::string::npos || close == std::string::npos || close < open) {
            return false;
        }
        // Names are compared in lower case from here on, so the tests below must spell translateX
        // as "translatex".
        const std::string function = LC_SvgXml::lowered(LC_SvgXml::trimmed(text.substr(i, open - i)));
        const std::string arguments = text.substr(open + 1, close - open - 1);
        i = close + 1;
        std::vector<std::pair<double, std::string>> values;
        for (std::size_t at = 0; at < arguments.size();) {
            double number = 0.0;
            std::string unit;
            if (!svgReadDimension(arguments, at, number, unit)) {
                // A failed read is fine when only white space was left; any other text makes the
                // whole transform fail.
                if (LC_SvgXml::trimmed(arguments.substr(at)).empty()) {
                    break;
                }
                return false;
            }
            values.emplace_back(number, unit);
        }
        // Converts every argument with one table and fails at the first unit the table lacks. The
        // result replaces what out held.
        const auto all = [&](const std::map<std::string, double>& units, std::vector<double>& out) {
            out.clear();
            for (const auto& [number, unit] : values) {
                double converted = 0.0;
                if (!svgConverted(units, number, unit, converted)) {
                    return false;
                }
                out.push_back(converted);
            }
            return true;
        };
        // Matrix entries take no units. With one, as in "10px", the matrix test fails and control
        // drops through to the final else, which refuses it.
        const std::map<std::string, double> plain = {{"", 1.0}};
        const std::map<std::string, double> factors = {{"", 1.0}, {"%", 0.01}};
        std::vector<double> v;
        std::string piece;
        // std::to_chars ignores the locale and writes the shortest text that reads back as the
        // same double, at most 24 characters, so 32 are enough. It adds no terminating null, hence
        // the string built from two pointers.
        const auto number = [](double x) {
            char written[32];
            const auto result = std::to_chars(written, written + sizeof written, x);
            return std::string(written, result.ptr);
        };
        if (function == "matrix" && values.size() == 6 && all(plain, v)) {
            piece = "matrix(" + number(v[0]) + " " + number(v[1]) + " " + number(v[2]) + " " + number(v[3]) + " "
                + number(v[4]) + " " + number(v[5]) + ")";
        } else if ((function == "translate" && (values.size() == 1 || values.size() == 2))
                   || ((function == "translatex" || function == "translatey") && values.size() == 1)) {
            // Lengths become pixels: "translate(1in, 1pc)" gives "translate(96 16)".
            if (!all(SvgCssPxPerUnit, v)) {
                return false;
            }
            const double x = function == "translatey" ? 0.0 : v[0];
            // A single translate argument moves along x only, so y is 0.
            const double y = function == "translatey" ? v[0] : (function == "translate" && v.size() == 2 ? v[1] : 0.0);
            piece = "translate(" + number(x) + " " + number(y) + ")";
        } else if ((function == "scale" && (values.size() == 1 || values.size() == 2))
                   || ((function == "scalex" || function == "scaley") && values.size() == 1)) {
            if (!all(factors, v)) {
                return false;
            }
            const double x = function == "scaley" ? 1.0 : v[0];
            // Unlike translate, a single scale argument holds for both axes: "scale(2)" gives
            // "scale(2 2)", while "scaleY(50%)" gives "scale(1 0.5)".
            const double y = function == "scalex" ? 1.0 : (function == "scaley" || v.size() == 1 ? v[0] : v[1]);
            piece = "scale(" + number(x) + " " + number(y) + ")";
        } else if ((function == "rotate" || function == "skewx" || function == "skewy") && values.size() == 1) {
            // Angles become degrees: "rotate(0.25turn)" gives "rotate(90)".
            if (!all(SvgCssDegreesPerUnit, v)) {
                return false;
            }
            // SVG function names are case-sensitive, so the capital lost in lowering is put back.
            const std::string svgName = function == "rotate" ? "rotate" : (function == "skewx" ? "skewX" : "skewY");
            piece = svgName + "(" + number(v[0]) + ")";
        } else if (function == "skew" && (values.size() == 1 || values.size() == 2)) {
            if (!all(SvgCssDegreesPerUnit, v)) {
                return false;
            }
            // SVG has no skew of two angles, so it is written as the matrix with x' = x + tanX * y
            // and y' = tanY * x + y. A skewX followed by a skewY would give a different matrix
            // when both angles are nonzero.
            const double tanX = std::tan(RS_Math::deg2rad(v[0]));
            const double tanY = v.size() == 2 ? std::tan(RS_Math::deg2rad(v[1])) : 0.0;
            piece = "matrix(1 " + number(tanY) + " " + number(tanX) + " 1 0 0)";
        } else {
            // Unknown names, 3D functions and wrong argument counts all end here.
            return false;
        }
        svg += (svg.empty() ? "" : " ") + piece;
    }
    return true;
}

namespace {

// One value of a transform-origin: a keyword of a side (or the centre) or a length along the axis it stands for.
struct SvgOriginValue {
    // Center belongs to neither axis alone, so both tests below are false for it and it may stand
    // in either place.
    enum Kind { Left, Right, Top, Bottom, Center, Length, Percent };
    Kind kind = Length;
    // Pixels for Length, a fraction of the side for Percent; not used for the keywords.
    double number = 0.0;

    bool horizontalOnly() const { return kind == Left || kind == Right; }
    bool verticalOnly() const { return kind == Top || kind == Bottom; }
    bool keyword() const { return kind != Length && kind != Percent; }
};

bool svgReadOriginValue(const std::string& word, double fontSize, SvgOriginValue& value)
{
    static const std::map<std::string, SvgOriginValue::Kind> keywords = {{"left", SvgOriginValue::Left},
                                                                         {"right", SvgOriginValue::Right},
                                                                         {"top", SvgOriginValue::Top},
                                                                         {"bottom", SvgOriginValue::Bottom},
                                                                         {"center", SvgOriginValue::Center}};
    const auto named = keywords.find(LC_SvgXml::lowered(word));
    if (named != keywords.end()) {
        value.kind = named->second;
        return true;
    }
    std::size_t at = 0;
    std::string unit;
    double number = 0.0;
    // The number and its unit must fill the whole word, so "10px20" is refused.
    if (!svgReadDimension(word, at, number, unit) || at != word.size()) {
        return false;
    }
    if (unit == "%") {
        // Kept as a fraction: 25% is stored as 0.25, and svgAlongAxis multiplies it by the side.
        value = {SvgOriginValue::Percent, number * 0.01};
        return true;
    }
    // An ex is half an em, as CSS takes it without a font at hand.
    const std::map<std::string, double> fontUnits = {{"em", fontSize}, {"ex", fontSize * 0.5}};
    // Font units depend on the box, so they are tried before the fixed table: with a font size of
    // 16, "2em" becomes 32.
    const auto relative = fontUnits.find(unit);
    if (relative != fontUnits.end()) {
        value = {SvgOriginValue::Length, number * relative->second};
        return true;
    }
    value.kind = SvgOriginValue::Length;
    return svgConverted(SvgCssPxPerUnit, number, unit, value.number);
}

// Where a value of an axis lies along a side of the given length.
double svgAlongAxis(const SvgOriginValue& value, double length)
{
    switch (value.kind) {
    case SvgOriginValue::Left:
    case SvgOriginValue::Top:
        return 0.0;
    case SvgOriginValue::Right:
    case SvgOriginValue::Bottom:
        return length;
    case SvgOriginValue::Center:
        return 0.5 * length;
    case SvgOriginValue::Percent:
        return value.number * length;
    default:
        return value.number;
    }
}

} // namespace

bool LC_SvgCssTransform::originOf(const std::string& css, const OriginBox& box, QPointF& origin)
{
    std::vector<SvgOriginValue> values;
    std::size_t at = 0;
    const std::string text = LC_SvgXml::trimmed(css);
    while (at < text.size()) {
        // With no further white space the search gives npos, which std::min turns into the end of
        // the text; the same holds for the next start below.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        SvgOriginValue value;
        if (!svgReadOriginValue(text.substr(at, end - at), box.fontSize, value)) {
            return false;
        }
        values.push_back(value);
        at = std::min(text.find_first_not_of(" \t\r\n", end), text.size());
    }
    if (values.empty() || values.size() > 3) {
        return false;
    }
    // The depth is a length, never a keyword or a percentage.
    if (values.size() == 3 && values[2].kind != SvgOriginValue::Length) {
        return false;
    }
    // An axis that is given no value stays centred: "top" alone sets y and leaves x in the middle.
    SvgOriginValue x{SvgOriginValue::Center};
    SvgOriginValue y{SvgOriginValue::Center};
    if (values.size() == 1) {
        (values[0].verticalOnly() ? y : x) = values[0];
    } else {
        x = values[0];
        y = values[1];
        // Two keywords may come in either order ("top left"); a length keeps its axis.
        if (x.verticalOnly() || y.horizontalOnly()) {
            // "top 10px" is refused here, because swapping would move the length to the other
            // axis.
            if (!x.keyword() || !y.keyword()) {
                return false;
            }
            std::swap(x, y);
        }
        // Checked again because a swap cannot mend two keywords of one axis: "top bottom" and
        // "left right" fail here, while "center left" has become left and center.
        if (x.verticalOnly() || y.horizontalOnly()) {
            return false;
        }
    }
    // With left 10, top 0, width 200 and height 100, "25% bottom" gives (60, 100). origin is set
    // before the check for finite values, so it counts only on true.
    origin = QPointF(box.left + svgAlongAxis(x, box.width), box.top + svgAlongAxis(y, box.height));
    return std::isfinite(origin.x()) && std::isfinite(origin.y());
}
