// A dxflib writer that collects the DXF text in memory, so that the export can save it whole or not at all.
#include "lc_dxftextwriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {
// The base class opens a file of this name; an empty name opens nothing.
const char* const DxfTextWriterNoFile = "";
} // namespace

LC_DxfTextWriter::LC_DxfTextWriter(DL_Codes::version version) : DL_WriterA(DxfTextWriterNoFile, version) {}

void LC_DxfTextWriter::groupCode(int gc) const
{
    // Group codes are right-aligned in three columns, as DXF files carry them.
    std::array<char, 16> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%3d\n", gc);
    out.append(buffer.data(), static_cast<std::size_t>(n));
}

void LC_DxfTextWriter::dxfReal(int gc, double value) const
{
    groupCode(gc);
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    // The shortest text that reads back as the same double.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
    out += '\n';
}

void LC_DxfTextWriter::dxfInt(int gc, int value) const
{
    groupCode(gc);
    out += std::to_string(value);
    out += '\n';
}

void LC_DxfTextWriter::dxfHex(int gc, int value) const
{
    groupCode(gc);
    std::array<char, 16> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%X\n", static_cast<unsigned>(value));
    out.append(buffer.data(), static_cast<std::size_t>(n));
}

void LC_DxfTextWriter::dxfString(int gc, const char* value) const { dxfString(gc, std::string(value ? value : "")); }

void LC_DxfTextWriter::dxfString(int gc, const std::string& value) const
{
    groupCode(gc);
    // A line break inside a value would end it early and let the rest read as group codes of their own.
    // The versions written keep text in a code page: characters past ASCII go as "\U+XXXX".
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c == '\n') {
            out += "\\P";
        } else if (c == '\r') {
            continue;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            const std::size_t extra = c >= 0xF0 ? 3 : (c >= 0xE0 ? 2 : (c >= 0xC0 ? 1 : 0));
            char32_t code = extra == 0 ? c : (c & (0x3F >> extra));
            bool whole = extra > 0 && i + extra < value.size();
            for (std::size_t k = 1; whole && k <= extra; ++k) {
                const auto next = static_cast<unsigned char>(value[i + k]);
                whole = (next & 0xC0) == 0x80;
                code = (code << 6) | (next & 0x3F);
            }
            if (!whole || code > 0xFFFF) {
                // A broken sequence, or a character past what the escape can name.
                out += '?';
                continue;
            }
            std::array<char, 16> buffer{};
            const int n = std::snprintf(buffer.data(), buffer.size(), "\\U+%04X", static_cast<unsigned>(code));
            out.append(buffer.data(), static_cast<std::size_t>(n));
            i += extra;
        }
    }
    out += '\n';
}
