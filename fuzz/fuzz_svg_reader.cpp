// Fuzz target: any bytes opened as an SVG file into a drawing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QFile>

#include "fuzz_workdir.h"
#include "rs_filtersvg.h"
#include "rs_graphic.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString input = fuzzWorkDir()->filePath(QStringLiteral("input.svg"));
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::abort();
        }
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    RS_Graphic graphic;
    graphic.newDoc();
    RS_FilterSVG reader;
    reader.fileImport(graphic, input.toStdString(), RS2::FormatSVG);
    graphic.calculateBorders();
    return 0;
}
