// Process-wide file-format registry: picks a filter by format code (or file suffix) for an import or export.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "lc_fileresult.h"
#include "rs.h"
#include "rs_filterinterface.h"

class RS_EntityContainer;
class RS_Graphic;

// The file formats register their filter factories once at start, in the order in which they are to be
// asked; every import and export then makes its own filter from that list, uses it once and deletes it.
class RS_FileIO {
public:
    // Makes a new filter; ownership passes to the caller. May yield null.
    using FilterFactory = std::function<RS_FilterInterface*()>;
    // The SVG import's loading of a picture into a container as path entities (true when an "svg"
    // element was found and loaded); on failure *error gets the reason, on success *notes what was left out
    // (both may be null). The file formats register it, the clip-art entity calls it.
    using SvgLoader = bool (*)(RS_EntityContainer* container, const std::string& path, std::string* error,
                               std::string* notes);

    // Created on the first call, never released.
    static RS_FileIO* instance();

    RS_FileIO(const RS_FileIO&) = delete;
    RS_FileIO& operator=(const RS_FileIO&) = delete;

    // Appends a factory to the list.
    void registerFilter(FilterFactory factory);
    // Replaces the whole list (the file formats set their fixed list with it).
    void setFilters(std::vector<FilterFactory> factories);
    // A fresh copy of the list, in registration order.
    std::vector<FilterFactory> getFilters() const;

    // The first filter in list order that accepts the code, or null.
    std::unique_ptr<RS_FilterInterface> getImportFilter(const std::string& path, RS2::FormatType type) const;
    std::unique_ptr<RS_FilterInterface> getExportFilter(const std::string& path, RS2::FormatType type) const;

    // Type 0 is detected from the suffix (DWG allowed). A code that is not detected, or that no filter imports,
    // fails and imports nothing; otherwise the filter's outcome with what it left out. A filter that throws fails.
    // Every result is the call's own: imports and exports run on several threads at once.
    LC_FileResult fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type);
    // No detection: without a filter that exports the code it fails and nothing is written; otherwise the filter's
    // outcome with what it found to write and left out, as it counts it (DXF).
    LC_FileResult fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type);
    // The kind of a failure the system reported with this error number (errno): the one mapping every writer
    // uses, so that a full disk reads the same from every format.
    static LC_FileFailure failureOf(int systemError);

    // The code of the lower-cased text after the last "." of path; 0 when no known suffix matches.
    static RS2::FormatType detectFormat(const std::string& path, bool allowDwg);

    // Expected once at start; null unregisters.
    static void setSvgLoader(SvgLoader loader);
    // Fails, adding nothing, while no loader is registered or without a container; otherwise the loader's outcome
    // as an import's: why it failed, or what it left out.
    static LC_FileResult insertSvgToContainer(RS_EntityContainer* container, const std::string& path);

private:
    RS_FileIO() = default;
    ~RS_FileIO() = default;

    // Export runs on worker threads while the list may in principle be set; the lock covers only the list.
    mutable std::mutex filtersMutex;
    std::vector<FilterFactory> filters;
};
