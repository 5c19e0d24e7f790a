// The station's job: the drawing's job written on the export worker and started once it is whole, the vendor
// controller's job streamed where its link calls run, the programs the pages measured, and pause and resume while
// a job is still being written. Each start passes the gate.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <memory>

#include "enteronly.h"
#include "lc_gcodejob.h"
#include "lc_jobplacement.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"

class LC_VeltraRecording;
class RS_Graphic;
struct StationRooms;

class StationJob : public QObject {
    // Its messages are the main window's, as the users' translations know them.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)
public:
    // Progress of a job being written is posted at most this often.
    static constexpr qint64 kJobWritePostIntervalMs = 100;
    // The program the mill stores is written here, in the cache folder, from the lines that were measured.
    static constexpr const char* kUploadFile = "/upload.nc";

    explicit StationJob(StationRooms& rooms);

    // Writes the current drawing's job (the G-code machines) and starts it once it is whole, or lets the vendor
    // controller write it; a file given is a program, measured here. Needs an open device.
    void produceStart(const QString& filename);
    // A program a page loaded and measured (the CNC page's, the visualizer's).
    void startProgram(MachineRules::Path from, const MachineProgramMeasure::Program& program);
    // The mill's upload of such a program, which it runs from its storage as a job: checked as its Start is, and
    // only for the controller that stores files. Returns whether it was sent (or waits).
    bool storeProgram(const MachineProgramMeasure::Program& program, const QString& target);
    // The same of the drawing's job, written as Start writes it (the cache's job file), then measured and stored.
    // Returns whether it is on its way.
    bool storeDesignJob(const QString& target);
    // An upload of the drawing's job still being written is dropped: nothing of it is sent.
    void cancelUploadWrite() { uploadTicket = 0; }
    // The camera-alignment target's job, which goes over the box (output points) placed as placement says: its file
    // at path on the G-code machines, its calls (vendorJob) streamed to the vendor controller.
    void startAlignment(const QString& path, const std::shared_ptr<const LC_VeltraRecording>& vendorJob,
                        const LC_JobPlacement& placement, QPointF low, QPointF high);
    // Pause and resume of the job; a job paused while it is still being written reaches the machine paused.
    void producePause();
    void produceResume();
    // A job still being written never reaches the machine.
    void cancelJobWrite();
    bool isJobWriting() const { return writing != Writing::None; }
    // The file of the drawing's job last handed to the machine, whose lines it streams; empty before one.
    QString designJobFile() const { return handedDesignFile; }

private:
    // The lines as the machine reads them, one a line, into the file the upload sends; false with why when there is
    // nothing to send or the file cannot be written.
    bool writeUpload(const QStringList& lines, const QString& path, QString& why) const;
    // Only the mill's controller stores files: any other is refused on the upload's road (false).
    bool storesFiles();
    void startDesignJob();
    void startVeltraJob();
    // What a job written from the drawing is for: run at once, or stored on the mill under target.
    struct Use {
        bool store = false;
        QString target;
    };
    // Writes the drawing's job to path on the export worker; once it is whole it is run or stored as use says.
    void writeJob(RS_Graphic& graphic, const QString& path, const Use& use);
    void onJobWriteProgress(quint64 ticket, double share);
    // The job written to path, measured as every program is (its lines read back as the stream reads them), with the
    // mode's start and end lines it was written with: judged, then run.
    void onJobWritten(quint64 ticket, const LC_GCodeJob::Result& result, const QString& path,
                      const MachineRules::Command& measured, const QString& startLines, const QString& endLines);
    // The same of a job written to be stored.
    void onUploadWritten(quint64 ticket, const LC_GCodeJob::Result& result, const QString& path,
                         const QStringList& lines, const QString& target);
    // Tells the pages that the job ended before it started, and the user why.
    void refuseJob(const QString& reason);
    // Why a drawing that cuts nothing starts no job, on every kind of machine.
    static QString nothingToCutReason();

    // Where the job for the machine stands while it is written: paused, it reaches the machine paused.
    enum class Writing { None, Running, Paused };
    // The one place where it changes.
    void enter(Writing next);

    StationRooms& rooms;
    struct WritingKey {
    private:
        WritingKey() {}
        friend void StationJob::enter(Writing);
    };
    EnterOnly<Writing, WritingKey> writing{Writing::None};
    // The job being written; a stop or a newer start makes an older ticket's job void.
    quint64 jobWriteTicket = 0;
    // The same of a job written to be stored; 0 while none is.
    quint64 uploadTicket = 0;
    // Every write counts here, so that no two share a ticket.
    quint64 writes = 0;
    QString handedDesignFile;
};
