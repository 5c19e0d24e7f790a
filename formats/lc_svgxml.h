// What every part of the SVG import asks of libxml2's tree.
#pragma once

#include <string>

#include <libxml/tree.h>

// A reference to another element as a clip-path or mask property gives it: the IRI as written (quotes and spaces
// around it taken off) and the id it names in this file, empty for one that names another file.
struct LC_SvgReference {
    std::string written;
    std::string id;
};

// Element names and namespaces, lines, values as a note quotes them, references and inherited values.
class LC_SvgXml {
public:
    static constexpr const char* SvgNamespaceUri = "http://www.w3.org/2000/svg";
    static constexpr const char* XlinkNamespaceUri = "http://www.w3.org/1999/xlink";

    static std::string nameOf(const xmlNode* node);
    static bool inSvgNamespace(const xmlNode* node);
    // "line N: " for a known line, nothing otherwise.
    static std::string linePrefix(long line);
    static long lineOf(const xmlNode* node);
    static std::string trimmed(const std::string& text);
    // CSS names and keywords are read in any case.
    static std::string lowered(std::string text);
    // A value as a note quotes it, cut when long.
    static std::string quoted(std::string value);
    static LC_SvgReference referenceOf(const std::string& value);
    // The value an inherited property has where node stands, as its ancestors set it (the nearest first; on each,
    // its style before its attribute); empty when none of them does.
    static std::string valueFromAncestors(const xmlNode* node, const std::string& property);
};
