// One job preview: a snapshot of the drawing and settings, turned into the preview's points, colours and time.
#pragma once

#include <map>
#include <vector>

#include "lc_drawingsnapshot.h"
#include "lc_jobplacement.h"
#include "lc_previewpicture.h"

class RS_Graphic;

// Used by the laser job page and the preview dialogs. Construct it on the GUI thread (it copies the drawing and
// the machine settings); run() may then be called on any thread, while the user goes on editing.
class LC_PositionJob {
public:
    struct Result {
        std::vector<float> xyz;        // x, y, z of every point, drawing millimetres: one line strip
        std::vector<float> rgb;        // red, green, blue (0 to 1) of every point
        double estimatedTime = 0.0;    // seconds
        std::map<int, int> layerOrder; // layer id to its place (from 0) in the job
        // the pictures as they burn, which the strip holds as runs too
        std::vector<LC_PreviewPicture> pictures;
        // where the job runs: the points lie where the drawing does, placement.drawingShift() away from there
        LC_JobPlacement placement;
    };

    explicit LC_PositionJob(RS_Graphic& drawing);

    Result run();

    // Snapshot and run in one call on the calling thread.
    static Result preview(RS_Graphic& drawing);

private:
    LC_DrawingSnapshot snapshot;
};
