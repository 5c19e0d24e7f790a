// Barcodes rendered by Ghostscript from the shipped encoders and read back by outside decoders (zbarimg,
// dmtxread); the render worker's one-run-at-a-time rule against a scripted interpreter; the interpreter's start
// failure, time limit and kill.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "barcode_fixture.h"
#include "bounded_run.h"
#include <signal.h>

#include "barcodecatalogue.h"
#include "barcodeprogram.h"
#include "barcoderenderthread.h"
#include "ghostscript.h"

namespace {
// Loads the shipped file on the first call and hands the same catalogue to each later one. The
// load's outcome is not looked at here, so a test that depends on the contents checks isEmpty()
// first.
const BarcodeCatalogue& shippedCatalogue()
{
    static const BarcodeCatalogue catalogue = [] {
        BarcodeCatalogue c;
        c.load(shippedBarcodeFile());
        return c;
    }();
    return catalogue;
}

// The results a worker reported, received on this thread.
struct Results {
    explicit Results(BarcodeRenderThread& worker)
    {
        // The receiver lives on the test's thread, so a signal emitted on another thread is queued
        // and the lists are touched on this thread alone. Nothing arrives until the event loop
        // runs, which the QTRY macros see to.
        QObject::connect(&worker, &BarcodeRenderThread::renderedImage, &receiver,
                         [this](const QString& error, const QImage& image, int) {
                             errors << error;
                             images << image;
                         });
    }
    QObject receiver;
    // Both lists grow together: the same index in errors and images belongs to one result, and an
    // empty error means success.
    QStringList errors;
    QList<QImage> images;
};

// An outside decoder's reading of the picture: the text on its standard output, nothing when it reads none.
BoundedRun decode(const QString& tool, const QStringList& arguments)
{
    return runBounded(tool, arguments, kBarcodeRenderTimeoutMs);
}

// Writes an executable shell script that stands in for Ghostscript. It lives in the caller's
// directory and vanishes with it.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QString& body)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(("#!/bin/sh\n" + body).toUtf8());
    // Closing writes out the buffered text and has to come before the script is run: Linux refuses
    // to execute a file that is still open for writing.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

// A missing file reads as empty, so a test can poll for a file that a script has yet to create.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int linesIn(const QString& path) { return static_cast<int>(contentsOf(path).count('\n')); }

// Signal 0 delivers nothing and only asks whether the process exists. The test for a positive
// number matters, since kill takes 0 and negative values as process groups. A process that has
// ended but was not waited for still counts as alive.
bool processAlive(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }
} // namespace

// Each case goes the whole way: program, worker, image, PNG file, outside decoder. The decoder's
// text has to equal the contents that went in, so an error in encoding, scaling or colour shows up
// as an unreadable symbol.
TEST(BarcodeRender, SymbolsDecodeBackToTheirContents)
{
    ASSERT_FALSE(shippedCatalogue().isEmpty());
    ASSERT_FALSE(Ghostscript::findProgram().isEmpty()) << "scripts/setup.sh installs ghostscript";
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    const QString dmtx = QStandardPaths::findExecutable(QStringLiteral("dmtxread"));
    ASSERT_FALSE(zbar.isEmpty() || dmtx.isEmpty()) << "scripts/setup.sh installs zbar-tools and dmtx-utils";

    struct Case {
        const char* description;
        QString contents;
        const char* options;
        // zbar has no Data Matrix reader.
        bool matrix;
    };
    const Case cases[] = {
        {"EAN-13", QStringLiteral("9780201379624"), "includetext guardwhitespace", false},
        {"Code 128", QStringLiteral("TavrinKep-42"), "includetext", false},
        {"QR Code", QStringLiteral("https://example.org/\u00e9t\u00e9"), "eclevel=M", false},
        {"QR Code", QStringLiteral("\u6fc0\u5149\u96d5\u523b"), "", false},
        {"Data Matrix", QStringLiteral("Laser 0.1mm"), "", true},
    };
    QTemporaryDir dir;
    BarcodeRenderThread worker;
    worker.setCacheDir(dir.path());
    Results results(worker);
    for (const Case& c : cases) {
        const BarcodeType type = shippedCatalogue().type(QLatin1String(c.description));
        worker.render(BarcodeProgram::assemble(shippedCatalogue(), type.encoder, c.contents, QLatin1String(c.options),
                                               BarcodeColours()));
        // Reading the count after render() is no race: the result is queued to this thread and
        // cannot be added before the wait below runs the event loop.
        const qsizetype before = results.errors.size();
        QTRY_VERIFY_WITH_TIMEOUT(results.errors.size() > before, kBarcodeRenderTimeoutMs);
        // Stops the test here, since a failed render leaves no picture to save and decode.
        ASSERT_EQ(results.errors.last(), QString()) << c.description;
        const QImage image = results.images.last();
        EXPECT_EQ(image.size(), QSize(440, 150));
        EXPECT_TRUE(image.hasAlphaChannel());
        const QString png = dir.filePath(QStringLiteral("decoded.png"));
        ASSERT_TRUE(image.save(png));
        // With --raw zbarimg prints the data without the symbology name in front, and -q
        // suppresses its statistics, so the output can be compared directly.
        const BoundedRun read =
            c.matrix ? decode(dmtx, {png}) : decode(zbar, {QStringLiteral("-q"), QStringLiteral("--raw"), png});
        // Trimming removes a line break after the decoded text, so contents that begin or end with
        // a space could not be compared this way.
        EXPECT_EQ(read.output.trimmed(), c.contents) << c.description << ", the decoder " << read.report();
    }
}

TEST(BarcodeRender, EveryEncoderRendersItsExample)
{
    const BarcodeCatalogue& catalogue = shippedCatalogue();
    ASSERT_FALSE(catalogue.isEmpty());
    const QStringList& encoders = catalogue.encoders();
    // One interpreter run over the encoders' own programs, a page each; an encoder that fails ends its run, and
    // the next run starts after it.
    QTemporaryDir dir;
    QStringList failing;
    for (int first = 0; first < encoders.size();) {
        QString all;
        for (int i = first; i < encoders.size(); ++i) {
            // The catalogue finds a type by its description, so the encoder's name is first turned
            // into that.
            const BarcodeType type = catalogue.type(catalogue.description(encoders.at(i)));
            // Each assembled program ends in its own showpage, which makes page n of a run the
            // picture of encoder first + n - 1.
            all += BarcodeProgram::assemble(catalogue, encoders.at(i), type.exampleContents, type.exampleOptions,
                                            BarcodeColours());
        }
        // The run's start index is part of the script's and the pages' names, so pages left by an
        // earlier run are not counted for this one.
        QFile file(dir.filePath(QStringLiteral("from%1.ps").arg(first)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(all.toUtf8());
        file.close();
        // Ghostscript numbers the pages through the %03d of the name.
        const QString pages =
            dir.filePath(QStringLiteral("from") + QString::number(first) + QStringLiteral("_page%03d.png"));
        // At 72 dots per inch a page of 440 by 150 points gives as many pixels. The limit is
        // 300000 ms because one run may draw the whole catalogue.
        const GhostscriptResult result =
            Ghostscript::call(Ghostscript::findProgram(),
                              {QStringLiteral("-dDEVICEWIDTHPOINTS=440"), QStringLiteral("-dDEVICEHEIGHTPOINTS=150"),
                               QStringLiteral("-r72"), QStringLiteral("-sOutputFile=") + pages, file.fileName()},
                              QString(), QString(), QString(), nullptr, 5 * 60 * 1000);
        // An exit code of -1 means the run did not start or ran out of time, which says nothing
        // about an encoder. Other codes apart from 0 are taken as one encoder's failure.
        ASSERT_NE(result.exitCode, -1) << qPrintable(result.failure);
        int drawnPages = 0;
        // Pages are read in order up to the first one missing, so drawnPages is also the offset of
        // the encoder that stopped the run.
        for (int page = 1; first + page <= encoders.size(); ++page) {
            const QImage image(QString(pages).replace(QStringLiteral("%03d"),
                                                      QStringLiteral("%1").arg(page, 3, 10, QLatin1Char('0'))));
            if (image.isNull())
                break;
            ++drawnPages;
            // A page counts as drawn once one pixel is fully opaque and darker than grey level 64;
            // an empty or merely white page does not pass.
            bool drawn = false;
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height() && !drawn; ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
                for (int x = 0; x < argb.width() && !drawn; ++x)
                    drawn = qAlpha(row[x]) == 255 && qGray(row[x]) < 64;
            }
            EXPECT_TRUE(drawn) << qPrintable(encoders.at(first + page - 1)) << " drew nothing";
        }
        if (result.exitCode == 0) {
            // A run that ended normally has to have produced a page for each encoder from first to
            // the end.
            EXPECT_EQ(first + drawnPages, encoders.size());
            break;
        }
        // With first = 5 and three pages drawn, encoders 5 to 7 worked, 8 is recorded as failing
        // and the next run starts at 9.
        failing << encoders.at(first + drawnPages);
        first += drawnPages + 1;
    }
    // JAB Code, which no family offers, stops this interpreter inside the resource file's own code.
    EXPECT_EQ(failing, QStringList({QStringLiteral("jabcode")}));
}

// One worker takes all three requests in turn, so a failure has to leave it ready for the next.
TEST(BarcodeRender, FailuresCarryTheirReason)
{
    QTemporaryDir dir;
    BarcodeRenderThread worker;
    worker.setCacheDir(dir.path());
    Results results(worker);
    const BarcodeCatalogue& catalogue = shippedCatalogue();

    // The encoder's own error, from its handler's line on standard error.
    worker.render(BarcodeProgram::assemble(catalogue, QStringLiteral("ean13"), QStringLiteral("abc"), QString(),
                                           BarcodeColours()));
    QTRY_COMPARE_WITH_TIMEOUT(results.errors.size(), 1, kBarcodeRenderTimeoutMs);
    EXPECT_FALSE(results.errors.last().isEmpty());
    // "Barcode incomplete" is the text for a failure without an encoder message, so it must not
    // replace the encoder's own words here.
    EXPECT_NE(results.errors.last(), QStringLiteral("Barcode incomplete"));
    EXPECT_FALSE(results.errors.last().contains(QLatin1String("BWIPP ERROR")));

    // An encoder the file lacks: the interpreter fails without the encoder's word.
    worker.render(BarcodeProgram::assemble(catalogue, QString(), QStringLiteral("1"), QString(), BarcodeColours()));
    QTRY_COMPARE_WITH_TIMEOUT(results.errors.size(), 2, kBarcodeRenderTimeoutMs);
    EXPECT_EQ(results.errors.last(), QStringLiteral("Barcode incomplete"));

    // No interpreter: the reason, not a bare failure.
    worker.setGhostscript(QStringLiteral("/nonexistent/gs"));
    worker.render(QStringLiteral("showpage\n"));
    QTRY_COMPARE_WITH_TIMEOUT(results.errors.size(), 3, kBarcodeRenderTimeoutMs);
    EXPECT_TRUE(results.errors.last().contains(QLatin1String("could not be started")))
        << qPrintable(results.errors.last());
    // A failure still reports an image, a null one, which keeps the two lists in step.
    EXPECT_TRUE(results.images.last().isNull());
}

// Three requests have to give two runs and one result: "second" is replaced before it starts, and
// the picture of "first" is out of date when its run ends, so it is not reported.
TEST(BarcodeRender, RequestsDuringARunCollapseIntoOneMoreRun)
{
    // The scripted interpreter records each run and its program, then waits for the test to release it.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("runs.log"));
    const QString picture = dir.filePath(QStringLiteral("fixture.png"));
    // A size unlike that of a real page shows later that the reported image is the script's.
    QImage(10, 10, QImage::Format_ARGB32).save(picture);
    // The script numbers its run by the lines in the log, saves its last argument, the program
    // file, as program.n, and blocks until release.n exists. Only then does it copy the picture to
    // the path given in -sOutputFile.
    const QString gs =
        writeScript(dir, QStringLiteral("gs"),
                    QStringLiteral("echo run >> '%1'\n"
                                   "n=$(wc -l < '%1')\n"
                                   "for a; do last=$a; done\n"
                                   "cp \"$last\" '%2/program.'$n\n"
                                   "while [ ! -e '%2/release.'$n ]; do sleep 0.01; done\n"
                                   "for a; do case $a in -sOutputFile=*) cp '%3' \"${a#-sOutputFile=}\";; esac; done\n")
                        .arg(log, dir.path(), picture));
    QTemporaryDir cache;
    BarcodeRenderThread worker;
    worker.setCacheDir(cache.path());
    worker.setGhostscript(gs);
    Results results(worker);

    worker.render(QStringLiteral("first\n"));
    // The first run has to be under way before the next requests. Otherwise they could replace
    // "first" before it started, and there would be a single run.
    QTRY_COMPARE_WITH_TIMEOUT(linesIn(log), 1, kBarcodeRenderTimeoutMs);
    worker.render(QStringLiteral("second\n"));
    worker.render(QStringLiteral("third\n"));
    // Creating the empty file is the whole signal. The second run waits for its own file, so its
    // program can be examined while it is held.
    QFile(dir.filePath(QStringLiteral("release.1"))).open(QIODevice::WriteOnly);
    // The log line comes before the copy of the program in the script, so seeing two lines does
    // not yet mean program.2 is complete; it gets a wait of its own.
    QTRY_COMPARE_WITH_TIMEOUT(linesIn(log), 2, kBarcodeRenderTimeoutMs);
    // Only the newest program survives.
    QTRY_COMPARE_WITH_TIMEOUT(contentsOf(dir.filePath(QStringLiteral("program.2"))), QByteArray("third\n"),
                              kBarcodeRenderTimeoutMs);
    QFile(dir.filePath(QStringLiteral("release.2"))).open(QIODevice::WriteOnly);

    QTRY_COMPARE_WITH_TIMEOUT(results.errors.size(), 1, kBarcodeRenderTimeoutMs);
    EXPECT_EQ(results.errors.first(), QString());
    EXPECT_EQ(results.images.first().size(), QSize(10, 10));
    // The worker now waits: no third run, no second result.
    QCoreApplication::processEvents();
    // The pass over the events has delivered any result already queued, so a surplus one would
    // show in these counts.
    EXPECT_EQ(linesIn(log), 2);
    EXPECT_EQ(results.errors.size(), 1);
}

TEST(BarcodeRender, AStuckInterpreterIsStopped)
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath(QStringLiteral("pid"));
    // exec lets sleep take over the shell's process number, so the number in the file is that of
    // the process to be stopped. Without exec, killing the shell could leave sleep running.
    const QString stuck =
        writeScript(dir, QStringLiteral("gs"), QStringLiteral("echo $$ > '%1'\nexec sleep 600\n").arg(pidFile));
    // Gives 0 while the file is missing or still empty, which processAlive() takes as not running.
    auto pidOf = [&] {
        QFile file(pidFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    };

    // Past its time limit.
    const GhostscriptResult late = Ghostscript::call(stuck, {}, QString(), QString(), QString(), nullptr, 200);
    EXPECT_EQ(late.exitCode, -1);
    EXPECT_TRUE(late.failure.contains(QLatin1String("longer than"))) << qPrintable(late.failure);
    // Checked without waiting: call() may return only after the process has gone.
    EXPECT_FALSE(processAlive(pidOf()));

    // Its owner going away ends the run at once.
    QFile::remove(pidFile);
    {
        // The worker is declared after its cache directory and so is destroyed first, while the
        // directory still exists. The old number was removed beforehand so that the wait below
        // sees the new process.
        QTemporaryDir cache;
        BarcodeRenderThread worker;
        worker.setCacheDir(cache.path());
        worker.setGhostscript(stuck);
        worker.render(QStringLiteral("showpage\n"));
        // Makes sure there is a running process for the worker's destructor to end.
        QTRY_VERIFY_WITH_TIMEOUT(processAlive(pidOf()), kBarcodeRenderTimeoutMs);
    }
    // The script would sleep for 600 seconds, so reaching this line quickly with the process gone
    // shows that the destructor stopped it and waited for its end.
    EXPECT_FALSE(processAlive(pidOf()));

    const GhostscriptResult missing =
        Ghostscript::call(QStringLiteral("/nonexistent/gs"), {}, QString(), QString(), QString());
    EXPECT_EQ(missing.exitCode, -1);
    EXPECT_FALSE(missing.failure.isEmpty());
    // An empty path, which stands for no interpreter found, gets its own message instead of an
    // attempt to start it.
    const GhostscriptResult none = Ghostscript::call(QString(), {}, QString(), QString(), QString());
    EXPECT_EQ(none.exitCode, -1);
    EXPECT_TRUE(none.failure.contains(QLatin1String("not found")));
}
