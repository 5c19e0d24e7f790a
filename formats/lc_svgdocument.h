// An SVG file read into path entities.
#pragma once

#include <string>

class RS_EntityContainer;

// libxml2 parses it (the file's own entities expanded, nothing outside it read) and the traversal draws its "svg"
// element.
class LC_SvgDocument {
public:
    // Appends the file's shapes to target; false, adding nothing, with *error saying why, when the file cannot be
    // read, is not well-formed XML, holds no "svg" element or its "svg" element is unusable. On success *notes
    // tells what was left out.
    static bool import(RS_EntityContainer& target, const std::string& path, std::string& error, std::string& notes);
};
