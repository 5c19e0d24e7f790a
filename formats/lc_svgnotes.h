// What one SVG import left out, for the user.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <libxml/tree.h>

// One line for each element left out or cut short (the first few), and one for the kinds of content that are not
// read at all.
class LC_SvgNotes {
public:
    // what follows the element's line and name.
    void add(const xmlNode* element, const std::string& what);
    void add(const std::string& line);
    // Content of a kind the import does not read (text, pictures, ...).
    void notRead(const xmlNode* element);
    std::string text() const;

private:
    struct Kind {
        std::string name;
        std::set<const xmlNode*> elements;
        std::vector<long> lines;
    };
    std::vector<std::string> lines;
    std::set<std::string> told;
    std::vector<Kind> kinds;
};
