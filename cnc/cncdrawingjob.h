// The drawing's job as the CNC page shows it while no program is loaded: written as Start writes it, on the export
// worker, read back there as the stream reads its file, and kept until what it is written from changes.
#pragma once

#include <QObject>
#include <QTimer>
#include <QVector3D>
#include <QtGlobal>
#include <memory>

#include "lc_drawingsnapshot.h"

class GCodeViewParse;

class CncDrawingJob : public QObject {
    Q_OBJECT
public:
    // While another export holds the worker, the write is tried again this often.
    static constexpr int RetryMs = 100;

    explicit CncDrawingJob(QObject* parent = nullptr);
    ~CncDrawingJob() override;

    // The drawing's job as it stands now: the one kept while nothing it is written from has changed, else written
    // anew (once the worker is free, if another export holds it); its moves start from start. Nothing without a
    // drawing.
    void follow(const QVector3D& start);
    // The job kept is of the drawing as it stood when last followed.
    bool current() const { return keptValid && kept == wanted; }
    // A job is wanted that is not kept yet: it is written, or waits for the worker.
    bool writing() const { return wanting && !current(); }
    // The moves of the job kept, from where they start; null while none is kept. A drawing that cuts nothing has
    // none.
    GCodeViewParse* moves() const { return keptMoves.get(); }
    // Jobs written so far, for a view that redraws only what is new.
    quint64 written() const { return taken; }

signals:
    // A job was written and is kept, or the worker is free to write one again: what shows the job follows it.
    void changed();

private:
    void startWriting();
    void take(quint64 ticket, const LC_DrawingSnapshot::Stamp& stamp, std::shared_ptr<GCodeViewParse> moves);

    QVector3D startPoint;
    // What the job is wanted of, and what the one kept is of.
    LC_DrawingSnapshot::Stamp wanted;
    LC_DrawingSnapshot::Stamp kept;
    bool wanting = false;
    bool keptValid = false;
    bool writingNow = false;
    std::shared_ptr<GCodeViewParse> keptMoves;
    quint64 tickets = 0;
    quint64 taken = 0;
    QTimer retry;
};
