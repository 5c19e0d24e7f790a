// The barcode dialog's render worker.
#include "barcoderenderthread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

#include "barcodeprogram.h"
#include "ghostscript.h"

namespace {
// The page the symbol is drawn on, in points; the program starts drawing at 20, 10.
constexpr int kPageWidthPoints = 440;
// The picture's size in pixels follows the resolution: 144 dots per inch gives 880 x 300.
constexpr int kPageHeightPoints = 150;

} // namespace

BarcodeRenderThread::BarcodeRenderThread(QObject* parent)
    : QThread(parent), cacheDir(QDir::tempPath()), ghostscript(Ghostscript::findProgram())
{}

BarcodeRenderThread::~BarcodeRenderThread()
{
    {
        // The inner block releases the mutex before wait(): run() needs it to see abort, and
        // holding it here would leave both threads waiting for each other. The wake-up serves a
        // sleeping worker, stopRun one that is inside an interpreter run.
        QMutexLocker lock(&mutex);
        abort = true;
        stopRun = true;
        condition.wakeOne();
    }
    wait();
}

void BarcodeRenderThread::setCacheDir(const QString& dir)
{
    // A running round keeps the directory it copied at its start; the new one counts from the next
    // round. The file names in it are fixed, so two workers must not share a directory.
    QMutexLocker lock(&mutex);
    cacheDir = dir;
}

void BarcodeRenderThread::setGhostscript(const QString& program)
{
    QMutexLocker lock(&mutex);
    ghostscript = program;
}

void BarcodeRenderThread::render(const QString& newProgram, int newResolution)
{
    // There is one slot, not a queue. If A is being rendered when B and then C arrive, C
    // overwrites B, A's result is dropped and C is rendered next.
    QMutexLocker lock(&mutex);
    program = newProgram;
    resolution = newResolution;
    if (isRunning()) {
        // Tells run() two things: that the result in progress is out of date, and that it must not
        // sleep before the next round.
        restart = true;
        condition.wakeOne();
    } else {
        start(LowPriority);
    }
}

void BarcodeRenderThread::run()
{
    // Each round works on copies taken under the lock, so render() and the setters need not wait
    // for the interpreter. restart is cleared before the copy is taken; a program handed in
    // between is therefore copied at once and then rendered a second time, but it is not missed.
    forever
    {
        QString current;
        int dpi = 0;
        QString dir;
        QString interpreter;
        {
            QMutexLocker lock(&mutex);
            current = program;
            dpi = resolution;
            dir = cacheDir;
            interpreter = ghostscript;
        }
        const QString programPath = dir + QStringLiteral("/bcode.ps");
        const QString picturePath = dir + QStringLiteral("/bcode.png");
        const QString errorPath = dir + QStringLiteral("/bcode.err");
        const QString outputPath = dir + QStringLiteral("/bcode.out");

        QString error;
        QImage picture;
        QFile programFile(programPath);
        // An old program left in the file must never be rendered in place of this one.
        if (!programFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || programFile.write(current.toUtf8()) < 0
            || !programFile.flush()) {
            error = QCoreApplication::translate("DlgBarcode", "The barcode program could not be written to %1: %2")
                        .arg(programPath, programFile.errorString());
        } else {
            programFile.close();
            // Without this, a run that writes no picture would load the one left by the run
            // before.
            QFile::remove(picturePath);
            const QList<QString> arguments = {QStringLiteral("-dDEVICEWIDTHPOINTS=%1").arg(kPageWidthPoints),
                                              QStringLiteral("-dDEVICEHEIGHTPOINTS=%1").arg(kPageHeightPoints),
                                              QStringLiteral("-r%1").arg(dpi),
                                              QStringLiteral("-sOutputFile=") + picturePath, programPath};
            // Runs without the mutex, so the destructor can set stopRun meanwhile. A newer program
            // does not end the run; its result is only dropped afterwards.
            const GhostscriptResult result =
                Ghostscript::call(interpreter, arguments, QString(), errorPath, outputPath, &stopRun);
            // The exit code alone does not prove success: after an encoder error the program ends
            // itself with quit, and the absent picture is what shows the failure.
            if (result.exitCode == 0 && picture.load(picturePath) && !picture.isNull()) {
                error.clear();
            } else if (!result.failure.isEmpty()) {
                // A failure reported by the call itself goes before anything in the error file.
                error = result.failure;
            } else {
                QFile errors(errorPath);
                error = errors.open(QIODevice::ReadOnly) ? BarcodeProgram::encoderError(errors.readAll()) : QString();
                // Covers both an error file that cannot be opened and one without an encoder
                // error, so a failed run does not reach the receiver with an empty error text.
                if (error.isEmpty())
                    error = QCoreApplication::translate("DlgBarcode", "Barcode incomplete");
            }
        }

        bool overtaken = false;
        {
            QMutexLocker lock(&mutex);
            if (abort)
                return;
            overtaken = restart;
        }
        // Emitted without the lock: a receiver on this thread may hand in the next program at once.
        if (!overtaken)
            emit renderedImage(error, picture, dpi);
        QMutexLocker lock(&mutex);
        while (!restart && !abort)
            condition.wait(&mutex);
        if (abort)
            return;
        restart = false;
    }
}
