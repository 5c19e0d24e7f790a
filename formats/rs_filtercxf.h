// Filter of the CXF font format code: accepts the code, reads and writes nothing.
#pragma once

#include <string>

#include "rs_filterinterface.h"

class RS_FilterCXF : public RS_FilterInterface {
public:
    static RS_FilterInterface* createFilter() { return new RS_FilterCXF(); }

    bool canImport(const std::string&, RS2::FormatType type) const override { return type == RS2::FormatCXF; }
    bool canExport(const std::string&, RS2::FormatType type) const override { return type == RS2::FormatCXF; }
    // The format is known by its code only: nothing is read or written.
    bool fileImport(RS_Graphic&, const std::string&, RS2::FormatType) override { return false; }
    bool fileExport(RS_Graphic&, const std::string&, RS2::FormatType) override { return false; }
};
