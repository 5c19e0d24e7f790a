// The walk of an SVG document's elements: what the import reads, in what order, and how leniently.
#pragma once

#include <libxml/tree.h>

class LC_SvgContext;

class LC_SvgTraversal {
public:
    // Reads the outermost "svg" element and all it holds; false when the walk cannot start.
    static bool loadDocument(xmlNode* root, LC_SvgContext& context);
    // Reads the element a "use" draws or a clip path an element refers to, as a child of context.
    static void loadReferenced(xmlNode* element, LC_SvgContext& context);
};
