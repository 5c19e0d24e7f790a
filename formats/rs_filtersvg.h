// SVG import: the shapes of an SVG file as path entities, at their real size and the right way up.
#pragma once

#include <string>

#include "rs_filterinterface.h"

class RS_EntityContainer;

// Every circle, ellipse, line, path, polygon, polyline and rect under the file's "svg" element becomes one
// RS_Polybezier per sub-path, on CAD layer "0" with a black solid pen; so does every shape a "use" draws (of a
// shape, a group, a nested "svg" or a "symbol" with its viewBox). Plain numbers and px are millimetres; mm, cm,
// in, pt and pc are converted to millimetres, em and ex follow the font size in force (16 by default, an ex half
// an em) and percentages the viewport the file declares; the root's width, height and viewBox, nested viewports
// and every transform place the shapes; y is turned upwards so that the page's bottom edge lies on the x axis.
// What a viewer does not display (display none, visibility hidden) is not drawn, and a nested "svg" or a "symbol"
// cuts what overflows its viewport unless its overflow shows it (the outermost page cuts nothing): a shape across
// the edge is cut along its flattened outline, a filled closed one to a closed outline, an outline (fill none)
// or an open one to the pieces of its line inside. So does a "clip-path" (attribute or style property) cut what
// its element draws, a group's everything in it: the "clipPath" is built from its shapes and uses, each filled by
// its clip-rule and cut to its own clip path, in its units (the element's user space or box, hidden members
// counted) and transforms, and cut to the clip path's own clip path. A clip path that holds text, refers back to
// itself or shows nothing leaves its element out, and is told; a reference to no clip path draws the element
// whole, as SVG has it, and is told. A masked element is left out and told: a mask shades what it shows, which
// cannot be cut. The file's own DTD entities are expanded; one that names another file, and parameter entities,
// are declared empty instead and told. The file's style sheets apply as viewers apply them (rules of types,
// classes, ids and attributes, their descendants and children, by weight and order, a CSS transform among their
// declarations); a rule the reader cannot match is told. An ellipse or rect that gives one radius takes it for
// both. Markers are not drawn: a line that would draw them is told. Text, images, links and switches are not
// read. The reader is lenient, as SVG viewers are: unknown attributes and style properties are passed over, path
// data and point lists are drawn up to their first error, and an element with a value it cannot use (a negative
// or missing size, a length it cannot read, a reference that leads nowhere or back to itself) is left out with
// what it holds; the rest of the file comes in, and importNotes() tells which elements were left out, why and on
// which line. Only a file that cannot be read, is not well-formed XML, holds no "svg" element or whose "svg"
// element itself is unusable fails, adding nothing.
class RS_FilterSVG : public RS_FilterInterface {
public:
    RS_FilterSVG() = default;
    ~RS_FilterSVG() override = default;

    bool canImport(const std::string& path, RS2::FormatType type) const override;
    bool canExport(const std::string& path, RS2::FormatType type) const override;
    // A failed import adds nothing.
    bool fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // Drawings are written as SVG by the SVG export writer, not through the registry: always false.
    bool fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // Why the last import or export failed, for the user; empty after a successful import.
    std::string lastError() const override { return errorText; }
    // What the last successful import left out, one line per element or kind; empty when it took everything.
    std::string importNotes() const override { return notesText; }

    static RS_FilterInterface* createFilter();

    // Appends the file's shapes to container (the clip-art's loader). False, adding nothing, when the file
    // fails as above. On failure *error (when given) receives the reason; on success *notes (when given) what
    // was left out, as importNotes() has it.
    static bool insertToContainer(RS_EntityContainer* container, const std::string& path, std::string* error = nullptr,
                                  std::string* notes = nullptr);

private:
    std::string errorText;
    std::string notesText;
};
