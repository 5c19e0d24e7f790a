// One G-code job export: a snapshot of the drawing and settings, written to a job file with its estimated time.
#include "lc_gcodejob.h"

#include <utility>

#include "lc_rivivizegcode.h"

LC_GCodeJob::LC_GCodeJob(RS_Graphic& drawing) : snapshot(drawing) {}

LC_GCodeJob::Result LC_GCodeJob::save(const std::string& path, Progress progress)
{
    Result result;
    if (used) {
        // The writer changes the copy as it goes (borders, the record of the last picture): one job, one file.
        result.error = "This job has already been written.";
        return result;
    }
    used = true;
    if (path.empty()) {
        result.error = "No file name was given for the job.";
        return result;
    }
    LC_RivivIzeGCode writer(snapshot.device(), snapshot.stock());
    writer.setProgress(std::move(progress));
    result.saved = writer.saveJob(snapshot.graphic(), path);
    result.estimatedTime = writer.getEstimatedTime();
    result.content = writer.content();
    if (result.saved) {
        result.lineCount = writer.lineCount();
        result.failure = LC_FileFailure::None;
        result.placement = writer.placement();
        result.movesKnown = writer.movesBox(result.movesMin, result.movesMax);
    } else {
        result.error = writer.saveError();
        result.failure = writer.saveFailure();
    }
    return result;
}

LC_GCodeJob::Result LC_GCodeJob::exportFile(RS_Graphic& drawing, const std::string& path)
{
    LC_GCodeJob job(drawing);
    return job.save(path);
}
