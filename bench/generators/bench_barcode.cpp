// The barcode dialog's costs on the shipped "barcode.ps" (672 KB, 106 encoders): the catalogue is built on every
// opening of the dialog, so it must stay far below what a person notices (aim: under 200 ms); a preview is one
// Ghostscript run over the encoder's resources (aim: under 1 s).
//
// Figures on the development machine (busy, 8 cores shared): the catalogue in about 1 ms, one pass over the lines,
// linear in the file's size, 106 encoders; a block pattern with a dot that crosses lines and a back-reference,
// matched over the whole file, takes about 40 ms and with Qt's engine finds no block at all (the back-tracking of
// its greedy groups runs into the engine's limit). One preview of EAN-13 in about 0.35 s to 0.45 s, nearly all of
// it the interpreter starting and reading the resources.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "barcodecatalogue.h"
#include "barcodeprogram.h"
#include "ghostscript.h"

namespace {
QString shippedText()
{
    QFile file(QStringLiteral(TK_BUILD_DATA_DIR "/files/barcode.ps"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void BM_CatalogueBuild(benchmark::State& state)
{
    const QString text = shippedText();
    if (text.isEmpty()) {
        state.SkipWithError("barcode.ps is missing from the build's data folder");
        return;
    }
    qsizetype encoders = 0;
    for (auto _ : state) {
        BarcodeCatalogue catalogue;
        catalogue.build(text);
        encoders = catalogue.encoders().size();
        benchmark::DoNotOptimize(encoders);
    }
    state.counters["encoders"] = static_cast<double>(encoders);
    state.SetBytesProcessed(state.iterations() * text.size() * 2);
}
BENCHMARK(BM_CatalogueBuild)->Unit(benchmark::kMillisecond);

// The trap, for comparison: one pattern over the whole file, each match scanning ahead to its END line.
void BM_CatalogueBlockPattern(benchmark::State& state)
{
    const QString text = shippedText();
    if (text.isEmpty()) {
        state.SkipWithError("barcode.ps is missing from the build's data folder");
        return;
    }
    const QRegularExpression blocks(
        QStringLiteral("[\\r\\n]+% --BEGIN (RESOURCE|RENDERER|ENCODER) ([\\w-]+)--[\\r\\n]+(.*[\\r\\n]+)?"
                       "(%%BeginResource.*[\\r\\n]+)% --END \\1 \\2--[\\r\\n]+"),
        QRegularExpression::DotMatchesEverythingOption);
    int found = 0;
    int encoders = 0;
    for (auto _ : state) {
        found = 0;
        encoders = 0;
        for (auto it = blocks.globalMatch(text); it.hasNext();) {
            ++found;
            encoders += it.next().captured(1) == QLatin1String("ENCODER") ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["blocks"] = found;
    state.counters["encoders"] = encoders;
}
BENCHMARK(BM_CatalogueBlockPattern)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PreviewRender(benchmark::State& state)
{
    BarcodeCatalogue catalogue;
    const QString program = Ghostscript::findProgram();
    if (!catalogue.load(QStringLiteral(TK_BUILD_DATA_DIR "/files/barcode.ps")) || program.isEmpty()) {
        state.SkipWithError("barcode.ps or Ghostscript is missing");
        return;
    }
    QTemporaryDir dir;
    const QString ps = dir.filePath(QStringLiteral("bcode.ps"));
    const QString png = dir.filePath(QStringLiteral("bcode.png"));
    QFile file(ps);
    file.open(QIODevice::WriteOnly);
    file.write(BarcodeProgram::assemble(catalogue, QStringLiteral("ean13"), QStringLiteral("2112345678900"),
                                        QStringLiteral("includetext"), BarcodeColours())
                   .toUtf8());
    file.close();
    for (auto _ : state) {
        const GhostscriptResult result =
            Ghostscript::call(program,
                              {QStringLiteral("-dDEVICEWIDTHPOINTS=440"), QStringLiteral("-dDEVICEHEIGHTPOINTS=150"),
                               QStringLiteral("-r72"), QStringLiteral("-sOutputFile=") + png, ps},
                              QString(), QString(), QString());
        QImage picture(png);
        if (result.exitCode != 0 || picture.isNull())
            state.SkipWithError("Ghostscript did not render");
    }
}
BENCHMARK(BM_PreviewRender)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace
