// Project file filter: the registry's face of the ".kep" JSON project format, which a writer of its own writes
// (LC_KepWriter) and a reader of its own reads (LC_KepReader); both share the format's words (LC_KepFormat).
#pragma once

#include <functional>
#include <string>

#include <boost/uuid/uuid.hpp>

#include "lc_filefailure.h"
#include "lc_fileresult.h"
#include "rs_filterinterface.h"

class RS_Graphic;

// One filter object serves one import or one export; it keeps only what the last one came to.
class RS_FilterKEPRW : public RS_FilterInterface {
public:
    // Where embedded pictures are decoded to; the application hands in its cache directory at start.
    using CacheDirProvider = std::function<std::string()>;

    RS_FilterKEPRW() = default;
    ~RS_FilterKEPRW() override = default;

    static RS_FilterInterface* createFilter() { return new RS_FilterKEPRW(); }

    bool canImport(const std::string& path, RS2::FormatType type) const override;
    bool canExport(const std::string& path, RS2::FormatType type) const override;
    // False, with graphic left as it was, when the file is missing, unreadable, not JSON or holds no panel.
    bool fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // Writes through a temporary file renamed over path; false (and the old file intact) when that fails.
    bool fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType type) override;
    // The reason of the last failed import or export; empty after a success.
    std::string lastError() const override { return last.error; }
    LC_FileFailure lastFailure() const override { return last.failure; }

    // Process-wide; without a provider the user's cache location is used.
    static void setCacheDirProvider(CacheDirProvider provider);
    static std::string cacheDir();

    // Base64 without "=" padding; decoding stops at the last whole byte and skips characters outside the alphabet.
    static std::string encodeBase64(const unsigned char* data, int length);
    static std::string decodeBase64(const char* data, int length, int& outLength);
    // 8-4-4-4-12 lower-case hexadecimal.
    static std::string uuidToString(const boost::uuids::uuid& uuid);

private:
    LC_FileResult last;
};
