// A dxflib writer that collects the DXF text in memory, so that the export can save it whole or not at all.
#include "lc_dxftextwriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {
// The base class opens a file of this name; an empty name opens nothing.
const char* const DxfTextWriterNoFile = "";
} // namespace

LC_DxfTextWriter::LC_DxfTextWriter(DL_Codes::version version, const std::string& codePageName)
    : DL_WriterA(DxfTextWriterNoFile, version), codePage(codePageName)
{}

bool LC_DxfTextWriter::omits(int gc) const
{
    for (const auto& [first, last] : omitted) {
        if (gc >= first && gc <= last) {
            return true;
        }
    }
    return false;
}

void LC_DxfTextWriter::groupCode(int gc) const
{
    // Group codes are right-aligned in three columns, as DXF files carry them.
    std::array<char, 16> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%3d\n", gc);
    out.append(buffer.data(), static_cast<std::size_t>(n));
}

void LC_DxfTextWriter::dxfReal(int gc, double value) const
{
    if (omits(gc)) {
        return;
    }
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
    if (omits(gc)) {
        return;
    }
    groupCode(gc);
    out += std::to_string(value);
    out += '\n';
}

void LC_DxfTextWriter::dxfHex(int gc, int value) const
{
    if (omits(gc)) {
        return;
    }
    groupCode(gc);
    std::array<char, 16> buffer{};
    const int n = std::snprintf(buffer.data(), buffer.size(), "%X\n", static_cast<unsigned>(value));
    out.append(buffer.data(), static_cast<std::size_t>(n));
}

void LC_DxfTextWriter::dxfString(int gc, const char* value) const { dxfString(gc, std::string(value ? value : "")); }

void LC_DxfTextWriter::dxfString(int gc, const std::string& value) const
{
    if (omits(gc)) {
        return;
    }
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

bool LC_DxfTextWriter::addDictionaryEntry(const std::string& key, const std::string& name, unsigned long handle,
                                          unsigned long* dictionary)
{
    // The text is this writer's own: every group is a code line and a value line.
    auto lineEnd = [this](std::size_t at) {
        const std::size_t end = out.find('\n', at);
        return end == std::string::npos ? out.size() : end;
    };
    const std::string entry = "  3\n" + codePage.encode(key) + "\n350\n";
    std::size_t at = 0;
    for (; at < out.size(); at = lineEnd(lineEnd(at) + 1) + 1) {
        if (out.compare(at, entry.size(), entry) == 0) {
            break;
        }
    }
    if (at >= out.size()) {
        return false;
    }
    const std::size_t valueAt = at + entry.size();
    const std::string hex = out.substr(valueAt, lineEnd(valueAt) - valueAt);
    const std::string record = "  0\nDICTIONARY\n  5\n" + hex + "\n";
    for (at = lineEnd(valueAt) + 1; at < out.size(); at = lineEnd(lineEnd(at) + 1) + 1) {
        if (out.compare(at, record.size(), record) == 0) {
            break;
        }
    }
    if (at >= out.size()) {
        return false;
    }
    // The dictionary's groups run to the next record.
    for (at += record.size(); at < out.size(); at = lineEnd(lineEnd(at) + 1) + 1) {
        if (out.compare(at, 4, "  0\n") == 0) {
            break;
        }
    }
    std::string tail = out.substr(at);
    out.resize(at);
    dxfString(3, name);
    dxfHex(350, static_cast<int>(handle));
    out += tail;
    *dictionary = std::strtoul(hex.c_str(), nullptr, 16);
    return true;
}

void LC_DxfTextWriter::writeObjectOwners()
{
    const std::string section = "  0\nSECTION\n  2\nOBJECTS\n";
    const std::size_t start = out.find(section);
    if (start == std::string::npos) {
        return;
    }
    // The section as group pairs: the offset of each code line, its code and its value.
    struct Group {
        std::size_t at;
        int code;
        std::string value;
    };
    std::vector<Group> groups;
    for (std::size_t at = start + section.size(); at < out.size();) {
        const std::size_t codeEnd = out.find('\n', at);
        if (codeEnd == std::string::npos) {
            break;
        }
        const std::size_t valueEnd = out.find('\n', codeEnd + 1);
        const std::size_t end = valueEnd == std::string::npos ? out.size() : valueEnd;
        groups.push_back({at, std::atoi(out.c_str() + at), out.substr(codeEnd + 1, end - codeEnd - 1)});
        at = end + 1;
    }
    // Who lists whom: a dictionary owns the objects of its entries; the first dictionary is the root.
    std::map<std::string, std::string> ownerOf;
    std::string record;
    std::string handle;
    bool rootSeen = false;
    for (const Group& g : groups) {
        if (g.code == 0) {
            record = g.value;
            handle.clear();
        } else if (g.code == 5) {
            handle = g.value;
            if (record == "DICTIONARY" && !rootSeen) {
                ownerOf.emplace(handle, "0");
                rootSeen = true;
            }
        } else if (g.code == 350 && (record == "DICTIONARY" || record == "ACDBDICTIONARYWDFLT") && !handle.empty()) {
            ownerOf.emplace(g.value, handle);
        }
    }
    // Each record without a 330 before its first subclass marker gets one after its handle.
    std::string result = out.substr(0, start + section.size());
    std::size_t copied = result.size();
    for (std::size_t k = 0; k < groups.size(); ++k) {
        if (groups[k].code != 5) {
            continue;
        }
        bool owned = false;
        for (std::size_t j = k + 1; j < groups.size() && groups[j].code != 0 && groups[j].code != 100; ++j) {
            owned = owned || groups[j].code == 330;
        }
        const auto owner = ownerOf.find(groups[k].value);
        if (owned || owner == ownerOf.end()) {
            continue;
        }
        const std::size_t next = k + 1 < groups.size() ? groups[k + 1].at : out.size();
        result.append(out, copied, next - copied);
        result += "330\n" + owner->second + "\n";
        copied = next;
    }
    result.append(out, copied, std::string::npos);
    out.swap(result);
}
