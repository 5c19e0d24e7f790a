// Number and string formatting shared by the writers.
#include "rs_utility.h"

#include "rs_math.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>

std::string RS_Utility::doubleToString(double value, int precision)
{
    // to_chars ignores the C locale and needs no stream: job files hold millions of these numbers.
    const int digits = precision < 0 ? 0 : precision;
    char buffer[128];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
    std::string text = ec == std::errc() ? std::string(buffer, end) : RS_Math::doubleToString(value, digits);
    // Only strip after a decimal point, so integer digits are never touched.
    if (text.find('.') != std::string::npos) {
        const auto last = text.find_last_not_of('0');
        text.erase(last + 1);
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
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
