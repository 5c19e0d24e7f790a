// What one SVG import left out, as the user reads it after the open.
#include "lc_svgnotes.h"

#include <algorithm>
#include <cstddef>

#include "lc_svgxml.h"

namespace {

// The user is told about this many left-out elements one by one, then how many more there were.
constexpr std::size_t SvgMaxNoteLines = 20;
// Lines listed for one kind of content that is not read.
constexpr std::size_t SvgMaxKindLines = 5;

} // namespace

void LC_SvgNotes::add(const xmlNode* element, const std::string& what)
{
    add(LC_SvgXml::linePrefix(LC_SvgXml::lineOf(element)) + "<" + LC_SvgXml::nameOf(element) + "> " + what);
}

void LC_SvgNotes::add(const std::string& line)
{
    // An element repeated through <use> is told once.
    if (told.insert(line).second) {
        lines.push_back(line);
    }
}

void LC_SvgNotes::notRead(const xmlNode* element)
{
    const std::string name = LC_SvgXml::nameOf(element);
    auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.name == name; });
    if (kind == kinds.end()) {
        kinds.push_back(Kind{name, {}, {}});
        kind = kinds.end() - 1;
    }
    const long line = LC_SvgXml::lineOf(element);
    if (kind->elements.insert(element).second
        && std::find(kind->lines.begin(), kind->lines.end(), line) == kind->lines.end()) {
        kind->lines.push_back(line);
    }
}

std::string LC_SvgNotes::text() const
{
    std::string out;
    const auto append = [&out](const std::string& line) {
        if (!out.empty()) {
            out += '\n';
        }
        out += line;
    };
    for (std::size_t i = 0; i < lines.size() && i < SvgMaxNoteLines; ++i) {
        append(lines[i]);
    }
    if (lines.size() > SvgMaxNoteLines) {
        append("and " + std::to_string(lines.size() - SvgMaxNoteLines) + " more elements left out");
    }
    std::string notReadLine;
    for (const Kind& kind : kinds) {
        const std::size_t n = kind.elements.size();
        const std::size_t shownLines = std::min(kind.lines.size(), SvgMaxKindLines);
        std::string where = kind.lines.size() == 1 ? " (line " : " (lines ";
        for (std::size_t i = 0; i < shownLines; ++i) {
            where += (i > 0 ? ", " : "") + std::to_string(kind.lines[i]);
        }
        where += kind.lines.size() > shownLines ? ", ...)" : ")";
        notReadLine += (notReadLine.empty() ? "" : ", ") + std::to_string(n) + " <" + kind.name + "> element"
            + (n == 1 ? "" : "s") + where;
    }
    if (!notReadLine.empty()) {
        append("not imported (texts, pictures, links and switches are not read): " + notReadLine);
    }
    return out;
}
