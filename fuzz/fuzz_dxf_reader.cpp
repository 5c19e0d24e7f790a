// Fuzz target: any bytes as a DXF file, opened into a drawing and written back as DXF.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_pools.h"
#include "fuzz_workdir.h"
#include "rs_filterdxfrw.h"
#include "rs_graphic.h"

// Starts the pool threads once, then writes each input to a file, imports it into a fresh drawing
// and, only if that succeeds, exports it twice to one output path.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzStartPools();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fuzzInputFile(QStringLiteral("input.dxf"), data, size);
    const QString output = fuzzWorkDir()->filePath(QStringLiteral("output.dxf"));
    {
        // The inner scope destroys drawing and filters before the pools are settled, so work
        // handed over on destruction is waited for too.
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
    fuzzSettlePools();
    return 0;
}
