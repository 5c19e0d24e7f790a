// One marker point.
#include "selectiondrawer.h"

#include "util.h"

namespace {
// Rebuilds a one-vertex point list from the end position and colour at each upload, the point size
// travelling inside the vertex.
constexpr double kSelectionMarkerPixels = 6.0;
} // namespace

SelectionDrawer::SelectionDrawer() { setPointSize(kSelectionMarkerPixels); }

bool SelectionDrawer::updateData()
{
    points = {{endAt, Util::colorToVector(markerColor), DrawableVertex::pointSprite(static_cast<float>(pointSize()))}};
    return true;
}
