// Fuzz target: any bytes opened as an SVG file into a drawing.
#include <cstddef>
#include <cstdint>

#include "fuzz_pools.h"
#include "fuzz_workdir.h"
#include "rs_filtersvg.h"
#include "rs_graphic.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzStartPools();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fuzzInputFile(QStringLiteral("input.svg"), data, size);
    RS_Graphic graphic;
    graphic.newDoc();
    RS_FilterSVG reader;
    reader.fileImport(graphic, input.toStdString(), RS2::FormatSVG);
    graphic.calculateBorders();
    fuzzSettlePools();
    return 0;
}
