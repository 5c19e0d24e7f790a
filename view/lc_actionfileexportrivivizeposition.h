// Turns the drawing into the job preview's points and colours, handed to the caller's two arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "rs_actioninterface.h"

class LC_ActionFileExportRivivIzePosition : public RS_ActionInterface {
public:
    LC_ActionFileExportRivivIzePosition(RS_EntityContainer& container, QG_GraphicView& graphicView);

    // The arrays belong to the caller: x, y, z of every point and red, green, blue (0 to 1) of every point are
    // appended to them. Either may be null.
    void setExportPosition(std::vector<float>* positions, std::vector<float>* colors);
    // Fills the arrays (without a drawing, nothing) and finishes.
    void trigger() override;
    // Whole seconds the job would run.
    std::int64_t getEstimatedTime() const { return estimatedTime; }

private:
    std::vector<float>* positions = nullptr;
    std::vector<float>* colors = nullptr;
    std::int64_t estimatedTime = 0;
};
