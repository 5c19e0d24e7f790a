// SVG import through the file filter registry and the clip-art loader: both read the file through LC_SvgDocument.
#include "rs_filtersvg.h"

#include "lc_svgdocument.h"
#include "rs_entitycontainer.h"
#include "rs_graphic.h"

// Accepts SVG for both directions, but only importing does work. The member path keeps the reason
// and the notes in the object until the next call, while the static path hands them to its caller
// through optional pointers.
bool RS_FilterSVG::canImport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatSVG; }

bool RS_FilterSVG::canExport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatSVG; }

bool RS_FilterSVG::fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType)
{
    errorText.clear();
    notesText.clear();
    return LC_SvgDocument::import(graphic, path, errorText, notesText);
}

bool RS_FilterSVG::fileExport(RS_Graphic&, const std::string&, RS2::FormatType)
{
    errorText = "SVG files are written by the SVG export, not by the file filters";
    return false;
}

RS_FilterInterface* RS_FilterSVG::createFilter() { return new RS_FilterSVG(); }

bool RS_FilterSVG::insertToContainer(RS_EntityContainer* container, const std::string& path, std::string* error,
                                     std::string* notes)
{
    // Cleared before the first return, so a string the caller reuses holds no old notes after a
    // failure.
    if (notes != nullptr) {
        notes->clear();
    }
    if (container == nullptr) {
        if (error != nullptr) {
            *error = "no container to load " + path + " into";
        }
        return false;
    }
    std::string reason;
    std::string leftOut;
    const bool ok = LC_SvgDocument::import(*container, path, reason, leftOut);
    // On success *error keeps what the caller had in it, so the return value tells the outcome,
    // not an empty string.
    if (!ok && error != nullptr) {
        *error = reason;
    }
    if (ok && notes != nullptr) {
        *notes = leftOut;
    }
    return ok;
}
