// Abstract file-format filter: says which format codes it reads and writes, and does one import or export.
#pragma once

#include <cstdint>
#include <string>

#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "rs.h"

class RS_Graphic;

// Filters are made by the registry for one call and deleted after it through this base.
class RS_FilterInterface {
public:
    RS_FilterInterface() = default;
    virtual ~RS_FilterInterface() = default;
    RS_FilterInterface(const RS_FilterInterface&) = delete;
    RS_FilterInterface& operator=(const RS_FilterInterface&) = delete;

    // Only the format code decides; the path is there for filters that want it.
    virtual bool canImport(const std::string& path, RS2::FormatType type) const = 0;
    virtual bool canExport(const std::string& path, RS2::FormatType type) const = 0;
    // Reads the file at path into graphic; true on success.
    virtual bool fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) = 0;
    // Writes graphic to path; true on success.
    virtual bool fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) = 0;
    virtual std::string lastError() const { return "undefined error"; }
    virtual int lastErrorCode() const { return errorCode; }
    // What kind of failure lastError() describes, for the user.
    virtual LC_FileFailure lastFailure() const { return failure; }
    // What a successful import left out, in the user's words, one line per kind; empty when it took everything.
    virtual std::string importNotes() const { return {}; }
    // What the last export found to write and left out, for the exports that count it (DXF); others count nothing.
    virtual LC_ExportContent exportContent() const { return {}; }

protected:
    std::int32_t errorCode = 0;
    LC_FileFailure failure = LC_FileFailure::Other;
};
