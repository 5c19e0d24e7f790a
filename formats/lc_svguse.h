// What an SVG "use" element may draw.
#pragma once

#include <string>

#include <libxml/tree.h>

class LC_SvgImportState;

// The element its reference names in this file, unless that would never end, names another file or draws nothing
// where it stands.
class LC_SvgUse {
public:
    // The element use draws, or null with *refusal saying why it is left out. inClip: the use stands in a clip
    // path, where it stands for one outline.
    static xmlNode* target(LC_SvgImportState& import, xmlNode* use, bool inClip, std::string* refusal);

private:
    // xlink:href, or SVG 2's plain href.
    static std::string reference(xmlNode* use);
};
