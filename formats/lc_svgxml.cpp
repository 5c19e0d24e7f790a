// What every part of the SVG import asks of libxml2's tree.
#include "lc_svgxml.h"

#include <algorithm>
#include <cctype>
#include <cstddef>

#include <svgpp/parser/css_style_iterator.hpp>

namespace {

// Longer attribute values are cut when a note quotes them.
constexpr std::size_t SvgMaxQuotedValue = 40;

} // namespace

// Gives the local name: libxml2 keeps the prefix apart, so <svg:rect> and <rect> both give "rect".
// A name alone therefore doesn't show that an element is SVG; inSvgNamespace tells that.
std::string LC_SvgXml::nameOf(const xmlNode* node)
{
    return node != nullptr && node->name != nullptr ? reinterpret_cast<const char*>(node->name) : std::string();
}

bool LC_SvgXml::inSvgNamespace(const xmlNode* node)
{
    // The type is tested before ns, because libxml2's other node kinds don't all share this
    // layout.
    return node != nullptr && node->type == XML_ELEMENT_NODE && node->ns != nullptr && node->ns->href != nullptr
        && std::string(reinterpret_cast<const char*>(node->ns->href)) == SvgNamespaceUri;
}

std::string LC_SvgXml::linePrefix(long line)
{
    // Zero, which lineOf gives for null, and negative numbers mean the line is unknown, and the
    // note then starts without one.
    return line > 0 ? "line " + std::to_string(line) + ": " : std::string();
}

long LC_SvgXml::lineOf(const xmlNode* node) { return node != nullptr ? xmlGetLineNo(node) : 0; }

std::string LC_SvgXml::trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string LC_SvgXml::lowered(std::string text)
{
    // The characters are taken as unsigned because std::tolower is undefined for negative values,
    // which bytes beyond ASCII can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string LC_SvgXml::quoted(std::string value)
{
    // A value of 50 bytes comes out as its first 40 and three dots, inside the quotes.
    if (value.size() > SvgMaxQuotedValue) {
        value = value.substr(0, SvgMaxQuotedValue) + "...";
    }
    return "\"" + value + "\"";
}

LC_SvgReference LC_SvgXml::referenceOf(const std::string& value)
{
    std::string iri = trimmed(value);
    // CSS lets url() quote its IRI.
    if (iri.size() >= 2 && (iri.front() == '\'' || iri.front() == '"') && iri.back() == iri.front()) {
        iri = iri.substr(1, iri.size() - 2);
    }
    // The second part is the id within this file: "'#a'" gives "#a" and "a", while "b.svg#a"
    // leaves it empty.
    return LC_SvgReference{iri, !iri.empty() && iri.front() == '#' ? iri.substr(1) : std::string()};
}

std::string LC_SvgXml::valueFromAncestors(const xmlNode* node, const std::string& property)
{
    // Starts at the parent, so the node's own value is not considered, and ends at the document
    // node, which is no element.
    for (const xmlNode* up = node != nullptr ? node->parent : nullptr; up != nullptr && up->type == XML_ELEMENT_NODE;
         up = up->parent) {
        std::string value;
        if (xmlChar* style = xmlGetNoNsProp(up, reinterpret_cast<const xmlChar*>("style"))) {
            const std::string text(reinterpret_cast<const char*>(style));
            xmlFree(style);
            for (svgpp::css_style_iterator<std::string::const_iterator> it(text.begin(), text.end()); !it.eof(); ++it) {
                if (std::string(it->first.begin(), it->first.end()) == property) {
                    // No break here: when a style names the property twice, the later declaration
                    // wins, as in CSS.
                    value.assign(it->second.begin(), it->second.end());
                }
            }
        }
        // The style goes before the attribute, which is read only when the style gives no value.
        if (value.empty()) {
            if (xmlChar* attribute = xmlGetNoNsProp(up, reinterpret_cast<const xmlChar*>(property.c_str()))) {
                value = reinterpret_cast<const char*>(attribute);
                xmlFree(attribute);
            }
        }
        value = trimmed(value);
        // "inherit" sends the search on to the next ancestor, just as a missing value does. If
        // none settles it, the result is empty.
        if (!value.empty() && value != "inherit") {
            return value;
        }
    }
    return {};
}
