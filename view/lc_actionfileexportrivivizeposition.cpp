// Job-preview position tool.
#include "lc_actionfileexportrivivizeposition.h"

#include <iterator>
#include <utility>

#include "lc_positionjob.h"

namespace {
// Appends from to into; an empty target takes the points over without copying them.
void positionAppend(std::vector<float>* into, std::vector<float>& from)
{
    if (into == nullptr) {
        return;
    }
    if (into->empty()) {
        *into = std::move(from);
        return;
    }
    // Floats are copied here, moved or not, so the points already in the target keep their places.
    into->insert(into->end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}
} // namespace

LC_ActionFileExportRivivIzePosition::LC_ActionFileExportRivivIzePosition(RS_EntityContainer& c, QG_GraphicView& view)
    : RS_ActionInterface("Export as CAM positions...", c, view)
{
    actionType = RS2::ActionFileExportPosition;
}

void LC_ActionFileExportRivivIzePosition::setExportPosition(std::vector<float>* p, std::vector<float>* c,
                                                            std::vector<LC_PreviewPicture>* kept)
{
    // Only the addresses are kept, so the caller's arrays must still exist when the tool is
    // triggered.
    positions = p;
    colors = c;
    pictures = kept;
}

void LC_ActionFileExportRivivIzePosition::trigger()
{
    if (graphic != nullptr) {
        LC_PositionJob::Result preview = LC_PositionJob::preview(*graphic);
        // The pictures come before the points are appended, because their shift needs the old
        // point count. With 12 floats in the positions, before is 12 / 3 = 4 and each picture
        // moves on by 4 points.
        if (pictures != nullptr) {
            // The runs follow the points the positions held before.
            const int before = positions != nullptr ? static_cast<int>(positions->size() / 3) : 0;
            for (LC_PreviewPicture& picture : preview.pictures) {
                picture.shift(before);
                pictures->push_back(std::move(picture));
            }
        }
        // Each array is optional by itself: a null one drops its own data and the other is still
        // filled.
        positionAppend(positions, preview.xyz);
        positionAppend(colors, preview.rgb);
        // Whole seconds, cut toward zero.
        estimatedTime = static_cast<std::int64_t>(preview.estimatedTime);
        // Without a drawing, time and placement keep the values of the trigger before.
        placement = preview.placement;
    }
    finish(false);
}
