// SVG import: the shapes of an SVG file as path entities, at their real size and the right way up.
#pragma once

#include <string>

#include "rs_filterinterface.h"

class RS_EntityContainer;

// Every circle, ellipse, line, path, polygon, polyline and rect under the file's "svg" element becomes one
// RS_Polybezier per sub-path, on CAD layer "0" with a black solid pen. Plain numbers and px are
// millimetres; mm, cm, in, pt and pc are converted to millimetres; the root's width, height and viewBox,
// nested viewports and every transform place the shapes; y is turned upwards so that the page's bottom
// edge lies on the x axis. Styles, text, images and references are not read. The reader is strict: an
// element, attribute or style property that SVG 1.1 does not know fails the import with the reason.
class RS_FilterSVG : public RS_FilterInterface {
public:
    RS_FilterSVG() = default;
    ~RS_FilterSVG() override = default;

    bool canImport(const std::string& path, RS2::FormatType type) const override;
    bool canExport(const std::string& path, RS2::FormatType type) const override;
    // Shapes read before a failure stay in the drawing (the drawing's open discards a failed read).
    bool fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // Drawings are written as SVG by the SVG export writer, not through the registry: always false.
    bool fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // Why the last import or export failed, for the user; empty after a successful import.
    std::string lastError() const override { return errorText; }

    static RS_FilterInterface* createFilter();

    // Appends the file's shapes to container (the clip-art's loader). False when the file cannot be read,
    // is not well-formed XML, holds no "svg" element or breaks the SVG rules above; shapes appended before
    // the failure stay. On failure *error (when given) receives the reason; on success *notes (when given)
    // what was left out.
    static bool insertToContainer(RS_EntityContainer* container, const std::string& path, std::string* error = nullptr,
                                  std::string* notes = nullptr);

private:
    std::string errorText;
};
