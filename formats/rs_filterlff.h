// Filter of the LFF font format code: accepts the code, reads and writes nothing.
#pragma once

#include <fstream>
#include <string>

#include "rs_filterinterface.h"

class RS_FilterLFF : public RS_FilterInterface {
public:
    static RS_FilterInterface* createFilter() { return new RS_FilterLFF(); }

    bool canImport(const std::string&, RS2::FormatType type) const override { return type == RS2::FormatLFF; }
    bool canExport(const std::string&, RS2::FormatType type) const override { return type == RS2::FormatLFF; }
    // The format is known by its code only: nothing is read or written.
    bool fileImport(RS_Graphic&, const std::string&, RS2::FormatType) override { return false; }
    bool fileExport(RS_Graphic&, const std::string&, RS2::FormatType) override { return false; }

    int rtti() const { return RS2::FormatLFF; }
    // Writes value with six decimals, trailing zeros and a trailing point removed.
    void stream(std::ofstream& out, double value);
};
