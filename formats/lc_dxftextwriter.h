// A dxflib writer that collects the DXF text in memory, so that the export can save it whole or not at all.
#pragma once

#include <string>

#include <dl_writer_ascii.h>

#include "lc_dxfcodepage.h"

class LC_DxfTextWriter : public DL_WriterA {
public:
    // Text values go in the bytes of the code page named (the file's "$DWGCODEPAGE").
    LC_DxfTextWriter(DL_Codes::version version, const std::string& codePage);

    void dxfReal(int gc, double value) const;
    void dxfInt(int gc, int value) const;
    void dxfHex(int gc, int value) const;
    void dxfString(int gc, const char* value) const;
    void dxfString(int gc, const std::string& value) const;

    const std::string& text() const { return out; }
    DL_Codes::version getVersion() const { return version; }

private:
    void groupCode(int gc) const;

    LC_DxfCodePage codePage;
    mutable std::string out;
};
