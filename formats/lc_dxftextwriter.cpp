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

LC_DxfTextWriter::LC_DxfTextWriter(DL_Codes::version version, const std::string& codePageName)
    : DL_WriterA(DxfTextWriterNoFile, version), codePage(codePageName)
{}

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
    if (value.find_first_of("\r\n") == std::string::npos) {
        codePage.appendEncoded(out, value);
        out += '\n';
        return;
    }
    std::string line;
    line.reserve(value.size());
    for (char c : value) {
        if (c == '\n') {
            line += "\\P";
        } else if (c != '\r') {
            line += c;
        }
    }
    codePage.appendEncoded(out, line);
    out += '\n';
}
