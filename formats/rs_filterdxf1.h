// Filter of the old DXF format code: accepts it for import, reads nothing, exports nothing.
#pragma once

#include <string>

#include "rs_filterinterface.h"

class RS_FilterDXF1 : public RS_FilterInterface {
public:
    static RS_FilterInterface* createFilter() { return new RS_FilterDXF1(); }

    bool canImport(const std::string&, RS2::FormatType type) const override { return type == RS2::FormatDXF1; }
    bool canExport(const std::string&, RS2::FormatType) const override { return false; }
    // The format is known by its code only: nothing is read or written.
    bool fileImport(RS_Graphic&, const std::string&, RS2::FormatType) override { return false; }
    bool fileExport(RS_Graphic&, const std::string&, RS2::FormatType) override { return false; }
};
