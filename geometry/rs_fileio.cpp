// File-format registry: suffix detection, filter lookup by code, one filter per import or export.
#include "rs_fileio.h"

#include <atomic>
#include <cerrno>
#include <exception>
#include <map>
#include <utility>

#include "lc_fileinfo.h"
#include "lc_geometrylog.h"

namespace {

// File suffixes (lower case) of the formats that are told by their suffix.
const char* const FileIoSuffixDxf = "dxf";
const char* const FileIoSuffixCxf = "cxf";
const char* const FileIoSuffixLff = "lff";
const char* const FileIoSuffixSvg = "svg";
const char* const FileIoSuffixKep = "kep";
const char* const FileIoSuffixDwg = "dwg";

// Null until setSvgLoader stores a function; insertSvgToContainer reports a failure as long as it
// is null.
std::atomic<RS_FileIO::SvgLoader> fileIoSvgLoader{nullptr};

// Runs one import or export of a filter: its own reason when it fails; a throwing filter fails too.
template <class Call> LC_FileResult fileIoRun(RS_FilterInterface& filter, const std::string& failed, Call call)
{
    std::string reason;
    try {
        if (call()) {
            return LC_FileResult::done();
        }
        // The filter is asked for its reason only after the call returned false; when it gives no
        // text, the general message in failed stands in.
        reason = filter.lastError();
        return LC_FileResult::failed(filter.lastFailure(), reason.empty() ? failed : reason);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unexpected error";
    }
    // Only the two handlers lead here, as both outcomes of the call return inside the try block.
    // With failed "Cannot open a.dxf" and an exception text "bad group", the message reads "Cannot
    // open a.dxf: bad group".
    return LC_FileResult::failed(LC_FileFailure::Other, failed + ": " + reason);
}

template <class Accepts>
std::unique_ptr<RS_FilterInterface> fileIoFindFilter(const std::vector<RS_FileIO::FilterFactory>& factories,
                                                     Accepts accepts)
{
    for (const auto& factory : factories) {
        // An empty factory cannot be called, so it is passed over and the search goes on.
        if (!factory) {
            continue;
        }
        // The unique_ptr owns each candidate, so a filter that does not accept is destroyed before
        // the next one is made. The first that accepts wins, which makes the order of registration
        // the order of priority.
        std::unique_ptr<RS_FilterInterface> filter(factory());
        if (filter != nullptr && accepts(*filter)) {
            return filter;
        }
    }
    return nullptr;
}

} // namespace

RS_FileIO* RS_FileIO::instance()
{
    // Never released: filters may still be asked for during the exit of detached export threads.
    static RS_FileIO* const registry = new RS_FileIO();
    // The static local is initialised exactly once, even when several threads make the first call
    // together.
    return registry;
}

void RS_FileIO::registerFilter(FilterFactory factory)
{
    std::lock_guard<std::mutex> lock(filtersMutex);
    filters.push_back(std::move(factory));
}

void RS_FileIO::setFilters(std::vector<FilterFactory> factories)
{
    std::lock_guard<std::mutex> lock(filtersMutex);
    filters = std::move(factories);
}

std::vector<RS_FileIO::FilterFactory> RS_FileIO::getFilters() const
{
    // The list is copied under the lock and searched afterwards without it. Factories and filters
    // thus run unlocked, and one that registers another filter neither deadlocks on the mutex nor
    // invalidates the running loop.
    std::lock_guard<std::mutex> lock(filtersMutex);
    return filters;
}

std::unique_ptr<RS_FilterInterface> RS_FileIO::getImportFilter(const std::string& path, RS2::FormatType type) const
{
    return fileIoFindFilter(getFilters(), [&](const RS_FilterInterface& f) { return f.canImport(path, type); });
}

std::unique_ptr<RS_FilterInterface> RS_FileIO::getExportFilter(const std::string& path, RS2::FormatType type) const
{
    return fileIoFindFilter(getFilters(), [&](const RS_FilterInterface& f) { return f.canExport(path, type); });
}

LC_FileResult RS_FileIO::fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type)
{
    // Nothing read is no success: the caller would take the untouched drawing for the file's content.
    if (type == RS2::FormatNone) {
        // Only an unspecified type is looked up from the suffix, with DWG allowed; a type given by
        // the caller goes to the filters unchanged.
        type = detectFormat(path, true);
        if (type == RS2::FormatNone) {
            return LC_FileResult::failed(LC_FileFailure::Other,
                                         "Cannot open " + path + ": the type of the file is not known");
        }
    }
    std::unique_ptr<RS_FilterInterface> filter = getImportFilter(path, type);
    if (filter == nullptr) {
        return LC_FileResult::failed(LC_FileFailure::Other,
                                     "Cannot open " + path + ": files of this type cannot be read");
    }
    LC_FileResult result =
        fileIoRun(*filter, "Cannot open " + path, [&] { return filter->fileImport(graphic, path, type); });
    // A file refused for holding nothing the drawing takes still says what it held.
    if (result.ok() || result.failure == LC_FileFailure::NothingToRead) {
        result.notes = filter->importNotes();
    }
    return result;
}

LC_FileResult RS_FileIO::fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type)
{
    // Unlike the import, no type is detected here: FormatNone reaches canExport as it is, and the
    // filter decides what to make of it.
    std::unique_ptr<RS_FilterInterface> filter = getExportFilter(path, type);
    if (filter == nullptr) {
        return LC_FileResult::failed(LC_FileFailure::Other,
                                     "Cannot save " + path + ": files of this type cannot be written");
    }
    LC_FileResult result =
        fileIoRun(*filter, "Cannot save " + path, [&] { return filter->fileExport(graphic, path, type); });
    // Taken whether or not the export succeeded, and before the filter is destroyed on return.
    result.content = filter->exportContent();
    return result;
}

LC_FileFailure RS_FileIO::failureOf(int systemError)
{
    // Takes errno values; those not listed, 0 included, end up as Other.
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
        return LC_FileFailure::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
        return LC_FileFailure::ReadOnly;
    case ENOENT:
    case ENOTDIR:
        return LC_FileFailure::NoFolder;
    default:
        return LC_FileFailure::Other;
    }
}

RS2::FormatType RS_FileIO::detectFormat(const std::string& path, bool allowDwg)
{
    std::map<std::string, RS2::FormatType> bySuffix = {
        {FileIoSuffixDxf, RS2::FormatDXF}, {FileIoSuffixCxf, RS2::FormatCXF}, {FileIoSuffixLff, RS2::FormatLFF},
        {FileIoSuffixSvg, RS2::FormatSVG}, {FileIoSuffixKep, RS2::FormatKEP},
    };
    if (allowDwg) {
        // Without allowDwg the suffix stays unknown: "plan.dwg" gives FormatDWG when it is set and
        // FormatNone when it is not.
        bySuffix.emplace(FileIoSuffixDwg, RS2::FormatDWG);
    }
    // The keys are lower case and the lookup is exact, so a suffix matches only if it arrives in
    // lower case.
    const auto it = bySuffix.find(LC_FileInfo(path).suffix());
    return it != bySuffix.end() ? it->second : RS2::FormatNone;
}

void RS_FileIO::setSvgLoader(SvgLoader loader) { fileIoSvgLoader.store(loader); }

LC_FileResult RS_FileIO::insertSvgToContainer(RS_EntityContainer* container, const std::string& path)
{
    const SvgLoader loader = fileIoSvgLoader.load();
    if (loader == nullptr || container == nullptr) {
        return LC_FileResult::failed(LC_FileFailure::Other, "Cannot open " + path + ": pictures cannot be read");
    }
    std::string reason;
    try {
        std::string notes;
        // The loader fills reason and notes through pointers. Notes are passed on only after
        // success, the reason only after a failure.
        if (loader(container, path, &reason, &notes)) {
            LC_FileResult loaded = LC_FileResult::done();
            loaded.notes = std::move(notes);
            return loaded;
        }
        return LC_FileResult::failed(LC_FileFailure::Other, reason);
    } catch (const std::exception& e) {
        // Replaces whatever the loader had written to reason before it threw, so the result
        // carries the exception's own text.
        reason = e.what();
        qCWarning(lcGeometry) << "picture" << QString::fromStdString(path) << "not loaded:" << e.what();
    } catch (...) {
        qCWarning(lcGeometry) << "picture" << QString::fromStdString(path) << "not loaded";
    }
    return LC_FileResult::failed(LC_FileFailure::Other, reason);
}
