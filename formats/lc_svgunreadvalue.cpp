// Values CSS allows that the SVG import does not take.
#include "lc_svgunreadvalue.h"

#include <cctype>
#include <charconv>
#include <cstddef>
#include <set>
#include <system_error>

#include "lc_svgxml.h"

namespace {

// Recognises, by spelling alone, lengths, clip shapes and transforms that are CSS but not read by
// the import. Each check trims its value and compares in lower case, so case and outer blanks
// don't matter. Lengths are single words: a whole value is cut at whitespace and each word is
// tested by itself. The clip and transform checks scan from left to right, jump over bracketed
// arguments without looking into them, and give up at the first word they don't know.
bool svgIsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

} // namespace

bool LC_SvgUnreadValue::isLength(const std::string& value)
{
    static const std::set<std::string> units = {"q", "rem", "ch", "vw", "vh", "vmin", "vmax"};
    const std::string word = LC_SvgXml::trimmed(value);
    // A number (from_chars takes no plus sign) straight followed by the unit.
    const std::size_t from = !word.empty() && word[0] == '+' ? 1 : 0;
    double number = 0.0;
    // Parsing stops at the first character that is no part of the number, and what is left must be
    // exactly one of the units: "2.5REM" leaves "rem" and passes, while "10px" leaves "px" and a
    // bare "10" leaves nothing, so both fail. A number out of double's range fails too.
    const auto [end, failed] = std::from_chars(word.data() + from, word.data() + word.size(), number);
    return failed == std::errc() && units.count(LC_SvgXml::lowered(std::string(end, word.data() + word.size()))) > 0;
}

std::string LC_SvgUnreadValue::withLengthsAsZero(const std::string& value)
{
    std::string out;
    std::size_t at = 0;
    while (at < value.size()) {
        if (svgIsSpace(value[at])) {
            // Whitespace is copied as it stands, so only the words change: "1rem 20 5vw" becomes
            // "0 20 0".
            out += value[at++];
            continue;
        }
        std::size_t end = at;
        while (end < value.size() && !svgIsSpace(value[end])) {
            ++end;
        }
        const std::string word = value.substr(at, end - at);
        out += isLength(word) ? "0" : word;
        at = end;
    }
    return out;
}

// Accepts at most one shape and one box, in either order, with at least one of them present.
// "circle(calc(1px + 2px)) border-box" passes; "circle(1px) inset(2px)" fails at the second shape,
// and an empty value fails at the end.
bool LC_SvgUnreadValue::isClipShape(const std::string& value)
{
    static const std::set<std::string> shapes = {"circle", "ellipse", "inset", "polygon", "path", "rect", "xywh"};
    static const std::set<std::string> boxes = {"border-box", "padding-box", "content-box", "margin-box",
                                                "fill-box",   "stroke-box",  "view-box"};
    const std::string text = LC_SvgXml::lowered(LC_SvgXml::trimmed(value));
    bool shape = false;
    bool box = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (svgIsSpace(text[at])) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < text.size() && !svgIsSpace(text[end]) && text[end] != '(') {
            ++end;
        }
        const std::string name = text.substr(at, end - at);
        if (end < text.size() && text[end] == '(') {
            // A shape's arguments run to its closing bracket, past those of the functions inside them.
            int depth = 0;
            std::size_t close = end;
            for (; close < text.size(); ++close) {
                depth += text[close] == '(' ? 1 : text[close] == ')' ? -1 : 0;
                if (depth == 0) {
                    break;
                }
            }
            // A close still at the end of the text means the bracket was never closed.
            if (shape || shapes.count(name) == 0 || close == text.size()) {
                return false;
            }
            shape = true;
            at = close + 1;
            continue;
        }
        if (box || boxes.count(name) == 0) {
            return false;
        }
        box = true;
        at = end;
    }
    return shape || box;
}

bool LC_SvgUnreadValue::isTransform(const std::string& value)
{
    static const std::set<std::string> functions = {
        "matrix",  "matrix3d", "translate", "translatex", "translatey", "translatez", "translate3d",
        "scale",   "scalex",   "scaley",    "scalez",     "scale3d",    "rotate",     "rotatex",
        "rotatey", "rotatez",  "rotate3d",  "skew",       "skewx",      "skewy",      "perspective"};
    const std::string text = LC_SvgXml::lowered(LC_SvgXml::trimmed(value));
    bool any = false;
    std::size_t at = 0;
    while (at < text.size()) {
        if (svgIsSpace(text[at])) {
            ++at;
            continue;
        }
        const std::size_t open = text.find('(', at);
        // The name is all the text up to the bracket, so a blank before the bracket or a comma
        // between two functions makes it unknown: "rotate(45deg) scale(2)" passes, "rotate
        // (45deg)" does not. A word with no bracket after it, such as "none", fails here as well.
        if (open == std::string::npos || functions.count(text.substr(at, open - at)) == 0) {
            return false;
        }
        // Its arguments run to its closing bracket, past those of the functions inside them (calc()).
        int depth = 0;
        std::size_t close = open;
        for (; close < text.size(); ++close) {
            depth += text[close] == '(' ? 1 : text[close] == ')' ? -1 : 0;
            if (depth == 0) {
                break;
            }
        }
        if (close == text.size()) {
            return false;
        }
        any = true;
        at = close + 1;
    }
    // Still false for an empty value, which never enters the loop.
    return any;
}
