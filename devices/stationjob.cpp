// The station's job: written, measured and started through the gate; paused or resumed while it is written.
#include "machinelinemeasure.h"
#include "machineprogrammeasure.h"
#include "machineroadmeasure.h"
#include "stationjob.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <string>

#include "controller.h"
#include "devicestationdrawing.h"
#include "devicestationwindow.h"
#include "gcodefilereader.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "lc_exportcontent.h"
#include "lc_device.h"
#include "lc_filefailure.h"
#include "lc_veltrajob.h"
#include "lc_veltrarecording.h"
#include "machineline.h"
#include "machinemodalstate.h"
#include "qc_exportrunner.h"
#include "rs_vector.h"
#include "stationcommand.h"
#include "stationdevicelist.h"
#include "stationgate.h"
#include "stationlasermode.h"
#include "stationrooms.h"

namespace {
// A program file's lines, as the pages load the programs they measure; a file that cannot be read moves nothing.
MachineProgramMeasure::Program programFile(const QString& path)
{
    GCodeFileReader reader(path);
    if (!reader.open())
        return MachineProgramMeasure::programOf(path, {});
    QStringList lines;
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    return MachineProgramMeasure::programOf(path, lines);
}
} // namespace

StationJob::StationJob(StationRooms& rooms) : rooms(rooms) {}

void StationJob::produceStart(const QString& filename)
{
    if (filename.isEmpty())
        startDesignJob();
    else
        startProgram(MachineRules::Path::ProgramFile, programFile(filename));
}

void StationJob::startProgram(MachineRules::Path from, const MachineProgramMeasure::Program& program)
{
    if (!rooms.list->isOpen())
        return;
    // Measured as the machine stands when its turn comes, and again when its lines begin: what the lines given before
    // it leave (a G91 or G20 typed, a startup line run at a reset) is what it runs in. The controller streams the
    // mode's lines around a program that holds none of them.
    StationRooms& here = rooms;
    const StationCommand::Measure measure = [&here, from, program] {
        const StationDeviceList::DevicePtr device = here.list->current();
        if (!device)
            return MachineRules::Command::of(from);
        const Controller* controller = device->getController();
        return controller ? MachineProgramMeasure::programWithScripts(
                   from, *device, program, controller->jobScripts().start, controller->jobScripts().end)
                          : MachineProgramMeasure::programCommand(from, *device, program);
    };
    // The lines the page measured are the job: a file changed since is not read again.
    const QStringList lines = program.lines;
    rooms.gate->pass(from, measure, [lines](LaserDevice& d, const MachinePass& p) {
        d.relay(&Controller::onCmdProduceProgramClicked, lines, p);
    });
}

bool StationJob::storeProgram(const MachineProgramMeasure::Program& program, const QString& target)
{
    if (!rooms.list->isOpen() || !storesFiles())
        return false;
    // The mill runs what it stores without the mode's lines around it: the program alone is measured, and the lines
    // measured are the ones stored, as the machine reads them, never the file read again.
    const QStringList lines = program.lines;
    const QString upload = rooms.window.getCacheDir() + QLatin1String(kUploadFile);
    const MachineRules::Command command =
        MachineProgramMeasure::programCommand(MachineRules::Path::FileUpload, *rooms.list->current(), program);
    return rooms.gate->pass(command, [this, lines, upload, target](LaserDevice& d, const MachinePass& p) {
        QString why;
        if (!writeUpload(lines, upload, why)) {
            rooms.gate->refuse(MachineRules::Path::FileUpload, why);
            return;
        }
        d.relay(&Controller::onCmdSendFileClicked, upload, target, p);
    });
}

bool StationJob::storesFiles()
{
    // Only the mill's controller sends files; any other would take the upload and send nothing.
    if (rooms.list->current()->getControlType() == LaserDef::DRUMLIN)
        return true;
    rooms.gate->refuse(MachineRules::Path::FileUpload,
                       tr("The file was not sent to the machine: its controller does not store files. Start the "
                          "program with Start instead."));
    return false;
}

bool StationJob::storeDesignJob(const QString& target)
{
    if (!rooms.list->isOpen() || !storesFiles())
        return false;
    // What holds before the job is written (a job on the machine, its settings not known); its lines are measured
    // once they are.
    const MachineRules::Command command = MachineRules::Command::of(MachineRules::Path::FileUpload);
    return rooms.gate->pass(command, [this, target](LaserDevice&, const MachinePass&) {
        const auto refuse = [this](const QString& why) { rooms.gate->refuse(MachineRules::Path::FileUpload, why); };
        if (rooms.drawing.isWriting()) {
            refuse(tr("Another file is still being written. Please try again when it is done."));
            return;
        }
        RS_Graphic* current = rooms.drawing.currentDrawing();
        if (!current) {
            refuse(MachineRules::refusalOf(MachineRules::Path::FileUpload, tr("there is no drawing to send")));
            return;
        }
        // Written where Start writes it, and as Start writes it.
        const QString path = rooms.window.getCacheDir() + QStringLiteral("/temp.nc");
        QFile::remove(path);
        writeJob(*current, path, Use{true, target});
    });
}

bool StationJob::writeUpload(const QStringList& lines, const QString& path, QString& why) const
{
    QByteArray text;
    for (const QString& line : lines) {
        // A tape mark only marks where the file starts and ends: the firmware would refuse it.
        const QString read = MachineLine::of(line);
        if (!read.isEmpty() && !MachineLine::isTapeMark(read))
            text += read.toLatin1() + '\n';
    }
    if (text.isEmpty()) {
        why = tr("The file was not sent to the machine: it holds no line the machine would read.");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        why = tr("The file was not sent to the machine: it could not be prepared in %1 (%2).")
                  .arg(path, file.errorString());
        return false;
    }
    return true;
}

void StationJob::startAlignment(const QString& path, const std::shared_ptr<const LC_VeltraRecording>& vendorJob,
                                const LC_JobPlacement& placement, QPointF low, QPointF high)
{
    const StationDeviceList::DevicePtr device = rooms.list->current();
    if (!rooms.list->isOpen())
        return;
    const MachineRules::Command command =
        MachineRules::Command::of(MachineRules::Path::AlignmentJob, MachineRoadMeasure::frameBox(placement, low, high));
    if (device->getControlType() != LaserDef::VELTRA) {
        rooms.gate->pass(command, [path](LaserDevice& d, const MachinePass& p) {
            d.relay(&Controller::onCmdProduceStartClicked, path, p);
        });
        return;
    }
    if (!vendorJob) {
        rooms.gate->refuse(MachineRules::Path::AlignmentJob,
                           tr("The camera alignment job was not written: it was not started."));
        return;
    }
    // The vendor controller takes the job's calls where its link calls run, as the drawing's job: only with the pass.
    rooms.gate->pass(command, [vendorJob](LaserDevice& d, const MachinePass& p) {
        const LC_VeltraRecording::Stream stream = LC_VeltraRecording::streamer(vendorJob, p);
        d.relay(
            &Controller::writeJob,
            [stream](QString& error) {
                std::string why;
                const bool streamed = stream(why);
                error = QString::fromStdString(why);
                return streamed;
            },
            p);
        d.relay(&Controller::onCmdProduceStartClicked, QString(), p);
    });
}

void StationJob::startDesignJob()
{
    const StationDeviceList::DevicePtr device = rooms.list->current();
    if (!rooms.list->isOpen())
        return;
    const LaserDef::ControlType type = device->getControlType();
    if (type == LaserDef::VELTRA) {
        startVeltraJob();
        return;
    }
    // The rules that hold before the job is written; its box is asked about once it is.
    const MachineRules::Command command = MachineRules::Command::of(MachineRules::Path::DesignJob);
    rooms.gate->pass(command, [this, type](LaserDevice& d, const MachinePass& p) {
        const bool exportsGCode =
            type == LaserDef::GRBL || type == LaserDef::ORREL || type == LaserDef::LASER || type == LaserDef::DRUMLIN;
        if (!exportsGCode) {
            d.relay(&Controller::onCmdProduceStartClicked, QString(), p);
            return;
        }
        // Only the GUI thread starts writes, so a free worker stays free until the start below.
        if (rooms.drawing.isWriting()) {
            refuseJob(tr("Another file is still being written. Please try again when it is done."));
            return;
        }
        const QString path = rooms.window.getCacheDir() + QStringLiteral("/temp.nc");
        // Whatever an earlier job left there must never be streamed in place of this drawing.
        QFile::remove(path);
        RS_Graphic* current = rooms.drawing.currentDrawing();
        if (!current) {
            refuseJob(tr("There is no drawing to send: the job was not started."));
            return;
        }
        writeJob(*current, path, Use());
    });
}

void StationJob::startVeltraJob()
{
    RS_Graphic* current = rooms.drawing.currentDrawing();
    if (!current) {
        refuseJob(tr("There is no drawing to send: the job was not started."));
        return;
    }
    // Copied here, written by the controller where its link calls run; its box is known before any record goes.
    auto job = std::make_shared<LC_VeltraJob>(*current);
    // By the rule a G-code job file keeps: a drawing that cuts nothing hands the controller nothing.
    if (job->content().holdsNothing()) {
        refuseJob(nothingToCutReason());
        return;
    }
    MachineRules::Command command = MachineRules::Command::of(MachineRules::Path::VendorJob);
    RS_Vector low;
    RS_Vector high;
    LC_JobPlacement placement;
    if (job->processBox(low, high, placement))
        command.box = MachineRules::Box{placement.from(), QPointF(low.x, low.y), QPointF(high.x, high.y)};
    QPointer<StationJob> room(this);
    rooms.gate->pass(command, [job, room](LaserDevice& d, const MachinePass& p) {
        const LC_VeltraJob::Stream stream = LC_VeltraJob::streamer(job, p);
        d.relay(
            &Controller::writeJob,
            [stream, room](QString& error) {
                const LC_VeltraJob::Result result = stream();
                error = QString::fromStdString(result.error);
                const long estimatedMs = static_cast<long>(result.estimatedTime * 1000.0);
                if (result.written && room) {
                    QMetaObject::invokeMethod(
                        room,
                        [room, estimatedMs] {
                            if (room)
                                room->rooms.window.updateProduceEstimatedInfo(estimatedMs);
                        },
                        Qt::QueuedConnection);
                }
                return result.written;
            },
            p);
        d.relay(&Controller::onCmdProduceStartClicked, QString(), p);
    });
}

void StationJob::enter(Writing next) { writing.enter(next, {}); }

void StationJob::refuseJob(const QString& reason) { rooms.gate->refuse(MachineRules::Path::DesignJob, reason); }

QString StationJob::nothingToCutReason() { return tr("The job has no moves: there is nothing to cut."); }

void StationJob::writeJob(RS_Graphic& graphic, const QString& path, const Use& use)
{
    // A large raster takes seconds to write: the drawing is copied here and written on the export worker, so
    // the window goes on answering; the machine gets the job once the file is whole.
    const quint64 ticket = writes + 1;
    const std::string target = path.toLocal8Bit().toStdString();
    // The mode's start and end lines the job is written with, measured with it once it is whole.
    const LC_Device::Settings written = LC_Device::snapshot();
    const QString startLines = QString::fromStdString(written.startGCode);
    const QString endLines = QString::fromStdString(written.endGCode);
    // The machine's state the job starts from: while the job is written nothing else reaches the machine.
    const MachineModalState planned = MachineLineMeasure::plannedState(*rooms.list->current());
    const bool started = rooms.drawing.startWriting([&] {
        auto job = std::make_shared<LC_GCodeJob>(graphic);
        return QC_ExportRunner::Writer([this, job, target, path, ticket, startLines, endLines, use, planned] {
            QElapsedTimer sinceLastPost;
            sinceLastPost.start();
            const LC_GCodeJob::Result result = job->save(target, [this, ticket, &sinceLastPost](double share) {
                if (sinceLastPost.elapsed() < kJobWritePostIntervalMs)
                    return;
                sinceLastPost.start();
                QMetaObject::invokeMethod(
                    this, [this, ticket, share] { onJobWriteProgress(ticket, share); }, Qt::QueuedConnection);
            });
            // Read back here, as the stream reads them: the lines measured are the lines sent. A job to run is measured
            // here, a line at a time (a large raster holds millions); one to store keeps its lines, which are stored.
            QStringList lines;
            MachineRules::Command measured = MachineRules::Command::of(MachineRules::Path::DesignJob);
            if (result.saved && use.store) {
                GCodeFileReader::readLines(path, lines);
            } else if (result.saved) {
                GCodeFileReader reader(path);
                // In what the mode's start lines leave, which the stream sends first.
                MachineModalState from = planned;
                for (const QString& start : startLines.split(u'\n'))
                    from.apply(start);
                if (reader.open())
                    measured = MachineProgramMeasure::programCommand(
                        MachineRules::Path::DesignJob, from,
                        [&reader](QString& line) { return reader.readLine(line); });
            }
            QMetaObject::invokeMethod(
                this,
                [this, ticket, result, path, lines, measured, startLines, endLines, use] {
                    if (use.store)
                        onUploadWritten(ticket, result, path, lines, use.target);
                    else
                        onJobWritten(ticket, result, path, measured, startLines, endLines);
                },
                Qt::QueuedConnection);
        });
    });
    const MachineRules::Path road = use.store ? MachineRules::Path::FileUpload : MachineRules::Path::DesignJob;
    if (!started) {
        rooms.gate->refuse(road, tr("Another file is still being written. Please try again when it is done."));
        return;
    }
    writes = ticket;
    if (use.store) {
        uploadTicket = ticket;
        return;
    }
    jobWriteTicket = ticket;
    enter(Writing::Running);
    rooms.window.updateJobWriteInfo(0.0);
}

void StationJob::onJobWriteProgress(quint64 ticket, double share)
{
    if (isJobWriting() && ticket == jobWriteTicket)
        rooms.window.updateJobWriteInfo(share);
}

void StationJob::onJobWritten(quint64 ticket, const LC_GCodeJob::Result& result, const QString& path,
                              const MachineRules::Command& measured, const QString& startLines, const QString& endLines)
{
    // A job stopped while it was written is dropped (its file may already be the next job's: left alone).
    if (!isJobWriting() || ticket != jobWriteTicket)
        return;
    const bool paused = writing == Writing::Paused;
    enter(Writing::None);
    rooms.window.updateJobWriteInfo(-1.0);
    if (!result.saved) {
        // A drawing that cuts nothing makes no job file: nothing failed, there is just no job.
        refuseJob(result.failure == LC_FileFailure::NothingToWrite
                      ? nothingToCutReason()
                      : tr("The job could not be written: %1")
                            .arg(rooms.window.fileFailureText(result.failure, result.error)));
        return;
    }
    // The machine may have gone while the job was written.
    if (!rooms.list->isOpen()) {
        QFile::remove(path);
        refuseJob(tr("The machine was disconnected while the job was written: the job was not started."));
        return;
    }
    // Every line of the written job measured as a loaded program's are (the stock, the S scale, stray characters,
    // its box), judged by the machine as it stands now (its laser mode may have been changed in the console while
    // the job was written): no question is asked of a job already written.
    MachineRules::Command command = measured;
    // A job whose Y turns a rotary axis goes over no box of the bed along Y.
    if (!result.movesKnown)
        command.box.reset();
    command = MachineProgramMeasure::withScripts(command, *rooms.list->current(), startLines, endLines);
    const long estimatedMs = static_cast<long>(result.estimatedTime * 1000.0);
    const bool started =
        rooms.gate->sendAsItStands(command, [this, path, estimatedMs](LaserDevice& d, const MachinePass& p) {
            rooms.window.updateProduceEstimatedInfo(estimatedMs);
            handedDesignFile = path;
            d.relay(&Controller::onCmdProduceStartClicked, path, p);
        });
    if (started && paused)
        rooms.list->current()->relay(&Controller::onCmdProducePauseClicked, true);
}

void StationJob::onUploadWritten(quint64 ticket, const LC_GCodeJob::Result& result, const QString& path,
                                 const QStringList& lines, const QString& target)
{
    // Dropped while it was written (the upload's notice closed).
    if (ticket != uploadTicket)
        return;
    uploadTicket = 0;
    const MachineRules::Path road = MachineRules::Path::FileUpload;
    if (!result.saved) {
        rooms.gate->refuse(road,
                           result.failure == LC_FileFailure::NothingToWrite
                               ? nothingToCutReason()
                               : tr("The job could not be written: %1")
                                     .arg(rooms.window.fileFailureText(result.failure, result.error)));
        return;
    }
    if (!rooms.list->isOpen()) {
        rooms.gate->refuse(road, tr("The machine was disconnected while the job was written: the file was not sent."));
        return;
    }
    // Measured and stored as a loaded program is.
    storeProgram(MachineProgramMeasure::programOf(path, lines), target);
}

void StationJob::producePause()
{
    if (!rooms.list->isOpen())
        return;
    // Nothing of the job has reached the machine yet: it is paused once it does.
    if (isJobWriting()) {
        enter(Writing::Paused);
        return;
    }
    rooms.list->current()->relay(&Controller::onCmdProducePauseClicked, true);
}

void StationJob::produceResume()
{
    if (!rooms.list->isOpen())
        return;
    if (isJobWriting()) {
        enter(Writing::Running);
        return;
    }
    rooms.list->current()->relay(&Controller::onCmdProducePauseClicked, false);
}

void StationJob::cancelJobWrite()
{
    // Stopped by the user, who needs no reason.
    rooms.laserMode->drop(QString());
    if (!isJobWriting())
        return;
    // The job being written never reaches the machine.
    enter(Writing::None);
    rooms.window.updateJobWriteInfo(-1.0);
}
