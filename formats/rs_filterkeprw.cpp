// Project file filter: what the writer and the reader share (the cache folder of the pictures read, the document
// being written, the reason of a failure) and the format's base64 and UUID texts.
#include "rs_filterkeprw.h"

#include <mutex>
#include <string>
#include <utility>

#include <QStandardPaths>

#include <boost/uuid/uuid_io.hpp>

#include <cJSON.h>
#include <simdjson.h>

#include "lc_kepbase64.h"

namespace {

std::mutex& cacheDirMutex()
{
    static std::mutex m;
    return m;
}

RS_FilterKEPRW::CacheDirProvider& cacheDirProvider()
{
    static RS_FilterKEPRW::CacheDirProvider provider;
    return provider;
}

} // namespace

RS_FilterKEPRW::RS_FilterKEPRW() = default;

RS_FilterKEPRW::~RS_FilterKEPRW() { clearDocument(); }

bool RS_FilterKEPRW::canImport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatKEP; }

bool RS_FilterKEPRW::canExport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatKEP; }

void RS_FilterKEPRW::setCacheDirProvider(CacheDirProvider provider)
{
    std::lock_guard<std::mutex> lock(cacheDirMutex());
    cacheDirProvider() = std::move(provider);
}

std::string RS_FilterKEPRW::cacheDir()
{
    CacheDirProvider provider;
    {
        std::lock_guard<std::mutex> lock(cacheDirMutex());
        provider = cacheDirProvider();
    }
    if (provider) {
        return provider();
    }
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
}

void RS_FilterKEPRW::clearDocument()
{
    if (document != nullptr) {
        cJSON_Delete(document);
    }
    document = nullptr;
    groupTable = nullptr;
}

void RS_FilterKEPRW::fail(const std::string& message) { errorText = message; }

std::string RS_FilterKEPRW::uuidToString(const boost::uuids::uuid& uuid) { return boost::uuids::to_string(uuid); }

std::string RS_FilterKEPRW::encodeBase64(const unsigned char* data, int length)
{
    return LC_KepBase64::encode(data, length);
}

std::string RS_FilterKEPRW::decodeBase64(const char* data, int length, int& outLength)
{
    return LC_KepBase64::decode(data, length, outLength);
}
