// The drawing's job as the CNC page shows it: written and read back on the export worker, kept while it is current.
#include "cncdrawingjob.h"

#include <QCoreApplication>
#include <QList>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <utility>

#include "gcodefilereader.h"
#include "gcodeparser.h"
#include "gcodeviewparse.h"
#include "lc_cnclog.h"
#include "lc_gcodejob.h"
#include "projectwindow.h"
#include "qc_applicationwindow.h"

namespace {
// The job file's lines, as the stream reads them, parsed into moves from start; on the worker.
void drawingJobMoves(const QString& path, const QVector3D& start, GCodeViewParse& moves)
{
    QList<QString> lines;
    if (!GCodeFileReader::readLines(path, lines))
        return;
    GCodeParser parser;
    parser.reset(start);
    for (const QString& line : std::as_const(lines)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            parser.addCommand(trimmed);
    }
    moves.getLinesFromParser(&parser, 0, true);
}
} // namespace

CncDrawingJob::CncDrawingJob(QObject* parent) : QObject(parent)
{
    retry.setSingleShot(true);
    retry.setInterval(RetryMs);
    connect(&retry, &QTimer::timeout, this, &CncDrawingJob::changed);
}

CncDrawingJob::~CncDrawingJob() = default;

void CncDrawingJob::follow(const QVector3D& start)
{
    startPoint = start;
    const QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    wanted = facade ? facade->gcodeJobStamp() : LC_DrawingSnapshot::Stamp{};
    wanting = wanted.drawing != 0;
    if (!wanting) {
        keptValid = false;
        keptMoves.reset();
        retry.stop();
        return;
    }
    if (current()) {
        retry.stop();
        return;
    }
    // The job on the worker is taken when it is done; a later one is written after it.
    if (writingNow)
        return;
    startWriting();
}

void CncDrawingJob::startWriting()
{
    QC_ApplicationWindow* facade = ProjectWindow::installedFacade();
    auto folder = std::make_shared<QTemporaryDir>();
    if (!facade || !folder->isValid()) {
        // Nothing to write into: the job is none, rather than one written for ever.
        qCWarning(lcCnc) << "no folder to write the drawing's job into:" << folder->errorString();
        kept = wanted;
        keptValid = true;
        keptMoves.reset();
        return;
    }
    const QString path = folder->filePath(QStringLiteral("drawing.nc"));
    const quint64 ticket = ++tickets;
    const LC_DrawingSnapshot::Stamp stamp = wanted;
    const QVector3D start = startPoint;
    // Only looked at on the GUI thread: the page may be gone when the job is.
    const QPointer<CncDrawingJob> self(this);
    const bool started =
        facade->writeGCodeJobOnWorker(path.toLocal8Bit().toStdString(),
                                      [self, folder, path, start, ticket, stamp](const LC_GCodeJob::Result& result) {
                                          auto moves = std::make_shared<GCodeViewParse>();
                                          // A drawing that cuts nothing writes no file: its job has no moves; nor
                                          // has one that could not be read back, and the page is told either way.
                                          try {
                                              if (result.saved)
                                                  drawingJobMoves(path, start, *moves);
                                          } catch (...) {
                                              moves = std::make_shared<GCodeViewParse>();
                                          }
                                          QMetaObject::invokeMethod(
                                              QCoreApplication::instance(),
                                              [self, ticket, stamp, moves] {
                                                  if (self)
                                                      self->take(ticket, stamp, moves);
                                              },
                                              Qt::QueuedConnection);
                                      });
    if (!started) {
        // Another export holds the worker.
        retry.start();
        return;
    }
    writingNow = true;
}

void CncDrawingJob::take(quint64 ticket, const LC_DrawingSnapshot::Stamp& stamp, std::shared_ptr<GCodeViewParse> moves)
{
    if (ticket != tickets)
        return;
    writingNow = false;
    kept = stamp;
    keptValid = true;
    keptMoves = std::move(moves);
    ++taken;
    emit changed();
}
