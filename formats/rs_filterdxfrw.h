// DXF filter: the registry's face of the DXF format, which reads DXF drawings into the drawing (LC_DxfReader) and
// writes the drawing as DXF (LC_DxfWriter) through dxflib; DWG is refused.
#pragma once

#include <string>

#include "lc_dxfvalues.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "lc_fileresult.h"
#include "rs.h"
#include "rs_filterinterface.h"

class RS_Graphic;

// One filter object serves one import or one export, each done by a reader or a writer of its own; the filter keeps
// only what the last one came to. The format's value conversions (LC_DxfValues) are its words too.
class RS_FilterDXFRW : public RS_FilterInterface, public LC_DxfValues {
public:
    RS_FilterDXFRW() = default;
    ~RS_FilterDXFRW() override = default;

    static RS_FilterInterface* createFilter() { return new RS_FilterDXFRW(); }

    // DXF (2) and DWG (7); DWG is accepted so that it can be refused with a clear reason.
    bool canImport(const std::string& path, RS2::FormatType type) const override;
    // DXF in every version code (2 to 6).
    bool canExport(const std::string& path, RS2::FormatType type) const override;
    // False with the error code set when the file cannot be opened, is no DXF, is cut short, or is a DWG; false
    // too when it gives nothing to draw, whose notes say what it held.
    bool fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // Writes through a temporary file renamed over path; false (old file intact) when that fails. The drawing's
    // own file name and format stay as they are.
    bool fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    std::string lastError() const override;
    LC_FileFailure lastFailure() const override { return last.failure; }
    // What the drawing does not take, counted where the model places it: "not imported: 3 dimensions, 1 hatch".
    std::string importNotes() const override { return last.notes; }
    // What the last export wrote of the drawing's visible shapes, and the pictures it left out (DXF holds none).
    LC_ExportContent exportContent() const override { return last.content; }

private:
    // Keeps what a read or write came to for the questions above.
    bool took(const Outcome& outcome);

    LC_FileResult last;
};
