// One vendor controller job: a snapshot of the drawing and settings, written to a file or streamed.
#include "lc_veltrajob.h"

#include "lc_rivivizeveltra.h"

LC_VeltraJob::LC_VeltraJob(RS_Graphic& drawing) : snapshot(drawing) {}

LC_VeltraJob::Result LC_VeltraJob::save(const std::string& path)
{
    if (path.empty()) {
        Result result;
        result.error = "No file name was given for the job.";
        return result;
    }
    return run(true, path);
}

LC_VeltraJob::Stream LC_VeltraJob::streamer(const std::shared_ptr<LC_VeltraJob>& job, const MachinePass&)
{
    return [job] { return job->run(false, std::string()); };
}

bool LC_VeltraJob::processBox(RS_Vector& low, RS_Vector& high, LC_JobPlacement& placement)
{
    // A writer of its own: the job's writer still runs once, from the same copy.
    LC_RivivIzeVeltra writer(snapshot.device());
    const bool holds = writer.processBox(*snapshot.graphic(), low, high);
    placement = writer.placement();
    return holds;
}

LC_ExportContent LC_VeltraJob::content()
{
    const LC_RivivIzeVeltra writer(snapshot.device());
    return writer.contentOf(*snapshot.graphic());
}

LC_VeltraJob::Result LC_VeltraJob::run(bool toFile, const std::string& path)
{
    Result result;
    if (used) {
        // The writer changes the copy as it goes (borders, the record of the last picture): one job, one run.
        result.error = "This job has already been written.";
        return result;
    }
    used = true;
    LC_RivivIzeVeltra writer(snapshot.device());
    writer.setGenerateFile(toFile);
    writer.setFileName(path);
    result.written = writer.generate(snapshot.graphic());
    result.estimatedTime = writer.estimatedSeconds();
    result.error = writer.error();
    result.failure = result.written ? LC_FileFailure::None : writer.errorKind();
    result.content = writer.content();
    return result;
}

LC_VeltraJob::Result LC_VeltraJob::exportFile(RS_Graphic& drawing, const std::string& path)
{
    LC_VeltraJob job(drawing);
    return job.save(path);
}
