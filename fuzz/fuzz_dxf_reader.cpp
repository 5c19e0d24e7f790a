// Fuzz target: any bytes as a DXF file, opened into a drawing and written back as DXF.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "rs_filterdxfrw.h"
#include "rs_graphic.h"

namespace {

QTemporaryDir* dxfWorkDir()
{
    // Lives for the whole run; removed with its contents at exit.
    static QTemporaryDir* dir = [] {
        const QString shm = QStringLiteral("/dev/shm");
        auto* d = QDir(shm).exists() ? new QTemporaryDir(shm + QStringLiteral("/tk-fuzz-XXXXXX")) : new QTemporaryDir();
        std::atexit([] { delete dxfWorkDir(); });
        return d;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = dxfWorkDir()->filePath(QStringLiteral("input.dxf"));
    const QString output = dxfWorkDir()->filePath(QStringLiteral("output.dxf"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::abort();
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    {
        RS_Graphic graphic;
        graphic.newDoc();
        RS_FilterDXFRW reader;
        if (reader.fileImport(graphic, input.toStdString(), RS2::FormatDXF)) {
            RS_FilterDXFRW writer;
            writer.fileExport(graphic, output.toStdString(), RS2::FormatDXF);
            RS_FilterDXFRW oldWriter;
            oldWriter.fileExport(graphic, output.toStdString(), RS2::FormatDXF_AC1009);
        }
    }
    return 0;
}
