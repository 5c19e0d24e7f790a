// The style sheets an SVG file holds in its <style> elements, applied as viewers apply them: each element takes
// the declarations of the rules that match it, by their weight and order, under its own style attribute.
#pragma once

#include <string>
#include <vector>

#include <libxml/tree.h>

class LC_SvgNotes;

class LC_SvgStyleSheet {
public:
    // Writes what the sheets under root give each element into its style attribute, where the reader takes its
    // properties from, and a CSS transform (the sheet's or the style attribute's) into its transform attribute.
    // Rules and transforms the reader cannot match or read are told in notes.
    static void apply(xmlDoc* doc, xmlNode* root, LC_SvgNotes& notes);
};
