// Turns the drawing into the job preview's points and colours, handed to the caller's two arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "lc_jobplacement.h"
#include "lc_previewpicture.h"
#include "rs_actioninterface.h"

class LC_ActionFileExportRivivIzePosition : public RS_ActionInterface {
public:
    LC_ActionFileExportRivivIzePosition(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The arrays belong to the caller: x, y, z of every point and red, green, blue (0 to 1) of every point are
    // appended to them, and the job's pictures as they burn, their points counted in the appended positions. Any
    // may be null.
    void setExportPosition(std::vector<float>* positions, std::vector<float>* colors,
                           std::vector<LC_PreviewPicture>* pictures = nullptr);
    // Fills the arrays (without a drawing, nothing) and finishes.
    void trigger() override;
    // Whole seconds the job would run.
    std::int64_t getEstimatedTime() const { return estimatedTime; }
    // Where the job runs, which its points are drawn away from (LC_JobPlacement::drawingShift).
    const LC_JobPlacement& getPlacement() const { return placement; }

private:
    std::vector<float>* positions = nullptr;
    std::vector<float>* colors = nullptr;
    std::vector<LC_PreviewPicture>* pictures = nullptr;
    std::int64_t estimatedTime = 0;
    LC_JobPlacement placement;
};
