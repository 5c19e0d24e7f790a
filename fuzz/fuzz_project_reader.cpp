// Fuzz target: any bytes as a project file, opened into a drawing and saved back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <QDir>

#include "fuzz_pools.h"
#include "fuzz_workdir.h"
#include "rs_filterkeprw.h"
#include "rs_graphic.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::string cache = fuzzWorkDir()->filePath(QStringLiteral("cache")).toStdString();
    RS_FilterKEPRW::setCacheDirProvider([cache] { return cache; });
    fuzzStartPools();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fuzzInputFile(QStringLiteral("input.kep"), data, size);
    const QString output = fuzzWorkDir()->filePath(QStringLiteral("output.kep"));
    {
        // The drawing's layer list owns and frees its layers.
        RS_Graphic graphic;
        RS_FilterKEPRW reader;
        if (reader.fileImport(graphic, input.toStdString(), RS2::FormatKEP)) {
            RS_FilterKEPRW writer;
            writer.fileExport(graphic, output.toStdString(), RS2::FormatKEP);
        }
    }
    // Pictures of one input must not pile up over millions of runs.
    QDir(fuzzWorkDir()->filePath(QStringLiteral("cache"))).removeRecursively();
    fuzzSettlePools();
    return 0;
}
