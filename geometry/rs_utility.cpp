// Number and string formatting shared by the writers.
#include "rs_utility.h"

#include "rs_math.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
// Powers of ten that a double holds exactly, for the quick form of a number.
constexpr double UtilityPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// Below this a double holds every whole number, and so does a 64-bit integer.
constexpr double UtilityExactWholes = 9.0e15;

// Writes value with digits decimals as the fixed form of to_chars does, and returns the end; null when the quick
// way cannot be sure (a value too large, or one too close to half way between two results), which to_chars then
// settles. Job files hold millions of these numbers, and the general conversion costs several times this.
char* quickFixed(double value, int digits, char* out)
{
    if (digits >= static_cast<int>(std::size(UtilityPowersOfTen))) {
        return nullptr;
    }
    const double scale = UtilityPowersOfTen[digits];
    const double scaled = value * scale;
    if (!(std::fabs(scaled) < UtilityExactWholes)) {
        return nullptr; // also no number
    }
    // A whole number next to the scaled value (the conversion truncates); whichever it is, the test below decides.
    const long long near = static_cast<long long>(scaled + (scaled < 0.0 ? -0.5 : 0.5));
    const double whole = static_cast<double>(near);
    // value·scale - whole with a single rounding: clearly below one half, whole is the correctly rounded result.
    if (!(std::fabs(std::fma(value, scale, -whole)) < 0.49)) {
        return nullptr;
    }
    char reversed[24];
    int count = 0;
    auto rest = static_cast<unsigned long long>(near < 0 ? -near : near);
    do {
        reversed[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (count <= digits) {
        reversed[count++] = '0';
    }
    // A negative value keeps its sign when it rounds to zero, as to_chars writes it.
    if (std::signbit(value)) {
        *out++ = '-';
    }
    for (int k = count - 1; k >= digits; --k) {
        *out++ = reversed[k];
    }
    if (digits > 0) {
        *out++ = '.';
        for (int k = digits - 1; k >= 0; --k) {
            *out++ = reversed[k];
        }
    }
    return out;
}

// The text without the zeros that end its decimals, nor a bare point.
std::string withoutTrailingZeros(std::string text)
{
    if (text.find('.') != std::string::npos) {
        const auto last = text.find_last_not_of('0');
        text.erase(last + 1);
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}
} // namespace

std::string RS_Utility::doubleToString(double value, int precision)
{
    // to_chars ignores the C locale and needs no stream.
    const int digits = precision < 0 ? 0 : precision;
    char buffer[128];
    char* end = quickFixed(value, digits, buffer);
    if (end == nullptr) {
        const std::to_chars_result result =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
        if (result.ec != std::errc()) {
            return withoutTrailingZeros(RS_Math::doubleToString(value, digits));
        }
        end = result.ptr;
    }
    // Only strip after a decimal point, so integer digits are never touched.
    if (digits > 0 && std::find(buffer, end, '.') != end) {
        while (end[-1] == '0') {
            --end;
        }
        if (end[-1] == '.') {
            --end;
        }
    }
    return std::string(buffer, end);
}

std::string RS_Utility::currentDateTime(bool localTime)
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    if (localTime)
        localtime_r(&seconds, &parts);
    else
        gmtime_r(&seconds, &parts);
    char buf[64];
    std::snprintf(buf, sizeof buf, "[%04d-%02d-%02d %02d:%02d:%02d.%03d]", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<int>(millis));
    return buf;
}

std::string RS_Utility::colorToHex(unsigned rgb)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", (rgb >> 16) & 0xffu, (rgb >> 8) & 0xffu, rgb & 0xffu);
    return buf;
}

std::string RS_Utility::left(std::string const& text, int n)
{
    if (n < 0 || static_cast<std::size_t>(n) >= text.size())
        return text;
    return text.substr(0, static_cast<std::size_t>(n));
}

std::string RS_Utility::mid(std::string const& text, int first, int count)
{
    if (first < 0 || static_cast<std::size_t>(first) >= text.size())
        return std::string();
    if (count < 0)
        return text.substr(static_cast<std::size_t>(first));
    return text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(count));
}

std::string RS_Utility::toUpper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string RS_Utility::toLower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}
