// One job preview: a snapshot of the drawing and settings, turned into points, colours and time.
#include "lc_positionjob.h"

#include <string>

#include "lc_rivivizegcode.h"
#include "lc_rivivizeposition.h"

LC_PositionJob::LC_PositionJob(RS_Graphic& drawing) : snapshot(drawing) {}

LC_PositionJob::Result LC_PositionJob::run()
{
    Result result;
    LC_RivivIzePosition writer(snapshot.device());
    writer.generate(snapshot.graphic());
    writer.savedPosition(&result.xyz, &result.rgb);
    result.pictures = writer.takePictures();
    result.estimatedTime = writer.estimatedSeconds();
    result.layerOrder = writer.layerOrder();
    result.placement = writer.placement();
    if (snapshot.device().motionLimits.known() && !snapshot.device().veltraJobs) {
        // At the machine's limits every move of the job counts, its rapids and the rows' run-ons too: the job
        // itself is walked for its time, its lines dropped.
        LC_RivivIzeGCode timing(snapshot.device(), snapshot.stock());
        timing.saveJob(snapshot.graphic(), std::string());
        result.estimatedTime = timing.getEstimatedTime();
    }
    return result;
}

LC_PositionJob::Result LC_PositionJob::preview(RS_Graphic& drawing)
{
    LC_PositionJob job(drawing);
    return job.run();
}
