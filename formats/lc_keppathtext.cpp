// The path text of the project format, written and read.
#include "lc_keppathtext.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "lc_kepformat.h"

void LC_KepPathText::appendNumber(std::string& out, double value)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general,
                                      LC_KepFormat::PathDigits);
    out.append(buffer.data(), result.ptr);
}

void LC_KepPathText::appendPoint(std::string& out, const RS_Vector& p)
{
    appendNumber(out, p.x);
    out += ',';
    appendNumber(out, p.y);
}

bool LC_KepPathText::parseNumber(const char* first, const char* last, double& out)
{
    if (first == last) {
        return false;
    }
    // A leading "+" is no part of the number grammar that from_chars takes.
    if (*first == '+') {
        ++first;
    }
    const auto result = std::from_chars(first, last, out);
    return result.ec == std::errc() && result.ptr == last && std::isfinite(out)
        && std::fabs(out) <= LC_KepFormat::MaxCoordinate;
}

bool LC_KepPathText::Reader::readPoint(RS_Vector& out)
{
    if (pos >= text.size()) {
        return false;
    }
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) {
        end = text.size();
    }
    const char* first = text.data() + pos;
    const char* last = text.data() + end;
    const char* comma = first;
    while (comma != last && *comma != ',') {
        ++comma;
    }
    // The scan goes on after the point's space whatever became of the point.
    pos = end < text.size() ? end + 1 : end;
    double x = 0.0;
    double y = 0.0;
    if (comma == last || !parseNumber(first, comma, x) || !parseNumber(comma + 1, last, y)) {
        return false;
    }
    out = RS_Vector(x, y);
    return true;
}
