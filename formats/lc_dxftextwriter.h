// A dxflib writer that collects the DXF text in memory, so that the export can save it whole or not at all.
#pragma once

#include <string>
#include <utility>
#include <vector>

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

    // Groups with a code from first to last are left out: a version older than dxflib's records lacks them.
    void omitGroupCodes(int first, int last) { omitted.emplace_back(first, last); }
    bool omits(int gc) const;

    // Adds the entry (a name and the handle of the object it names) to the end of the dictionary that the
    // root dictionary written so far lists under the key; *dictionary gets that dictionary's handle. False when
    // the text holds no such dictionary.
    bool addDictionaryEntry(const std::string& key, const std::string& name, unsigned long handle,
                            unsigned long* dictionary);

    // Every object of the OBJECTS section written so far that names no owner gets the dictionary that lists it
    // (the root dictionary none, 0): readers take an object without one for a damaged file.
    void writeObjectOwners();

    const std::string& text() const { return out; }
    DL_Codes::version getVersion() const { return version; }

private:
    void groupCode(int gc) const;

    LC_DxfCodePage codePage;
    std::vector<std::pair<int, int>> omitted;
    mutable std::string out;
};
