// Project file filter: which codes it takes, one import or export handed to a reader or writer of its own, the cache
// folder of the pictures read, and the format's base64 and UUID texts.
#include "rs_filterkeprw.h"

#include <mutex>
#include <string>
#include <utility>

#include <QStandardPaths>

#include "lc_kepbase64.h"
#include "lc_kepformat.h"
#include "lc_kepreader.h"
#include "lc_kepwriter.h"

namespace {

// Function-local statics are built on first use, and thread-safely, so a provider may be set even
// while other files' statics are still being initialised.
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

// The type alone decides; the path is ignored, so a file's extension has no say here.
bool RS_FilterKEPRW::canImport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatKEP; }

bool RS_FilterKEPRW::canExport(const std::string&, RS2::FormatType type) const { return type == RS2::FormatKEP; }

bool RS_FilterKEPRW::fileImport(RS_Graphic& graphic, const std::string& path, RS2::FormatType)
{
    // The folder goes in as a function, not a path, so nothing is looked up at this point.
    last = LC_KepReader(graphic, &RS_FilterKEPRW::cacheDir).read(path);
    return last.ok();
}

bool RS_FilterKEPRW::fileExport(RS_Graphic& graphic, const std::string& path, RS2::FormatType)
{
    last = LC_KepWriter(graphic).write(path);
    return last.ok();
}

void RS_FilterKEPRW::setCacheDirProvider(CacheDirProvider provider)
{
    std::lock_guard<std::mutex> lock(cacheDirMutex());
    cacheDirProvider() = std::move(provider);
}

std::string RS_FilterKEPRW::cacheDir()
{
    // Copied under the lock but called after its release: the mutex is not recursive, so a
    // provider that itself called cacheDir or setCacheDirProvider would otherwise deadlock.
    CacheDirProvider provider;
    {
        std::lock_guard<std::mutex> lock(cacheDirMutex());
        provider = cacheDirProvider();
    }
    // Calling an empty std::function throws; setting an empty provider therefore brings the
    // fallback back.
    if (provider) {
        return provider();
    }
    // Qt returns an empty string when it cannot determine the location.
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
}

std::string RS_FilterKEPRW::uuidToString(const boost::uuids::uuid& uuid) { return LC_KepFormat::uuidText(uuid); }

std::string RS_FilterKEPRW::encodeBase64(const unsigned char* data, int length)
{
    return LC_KepBase64::encode(data, length);
}

std::string RS_FilterKEPRW::decodeBase64(const char* data, int length, int& outLength)
{
    return LC_KepBase64::decode(data, length, outLength);
}
