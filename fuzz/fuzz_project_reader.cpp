// Fuzz target: any bytes as a project file, opened into a drawing and saved back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "rs_filterkeprw.h"
#include "rs_graphic.h"

namespace {

QTemporaryDir* workDir()
{
    // Lives for the whole run; removed with its contents at exit.
    static QTemporaryDir* dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto* d = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/tk-fuzz-XXXXXX")) : new QTemporaryDir();
        std::atexit([] { delete workDir(); });
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string cache = workDir()->filePath(QStringLiteral("cache")).toStdString();
    RS_FilterKEPRW::setCacheDirProvider([cache] { return cache; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = workDir()->filePath(QStringLiteral("input.kep"));
    const QString output = workDir()->filePath(QStringLiteral("output.kep"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::abort();
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    {
        RS_Graphic graphic;
        RS_FilterKEPRW reader;
        if (reader.fileImport(graphic, input.toStdString(), RS2::FormatKEP)) {
            RS_FilterKEPRW writer;
            writer.fileExport(graphic, output.toStdString(), RS2::FormatKEP);
        }
    }
    // Pictures of one input must not pile up over millions of runs.
    QDir(workDir()->filePath(QStringLiteral("cache"))).removeRecursively();
    return 0;
}
