// Four-anchor picker: a 2 x 2 grid of rings (top left, top, left, centre); a click selects the anchor under it.
#include "flubasefourpoint.h"

namespace {
constexpr int kFourAnchorLastIndex = 1;
} // namespace

// Turns about the centre of the whole widget, although its cells fill only the upper left part.
FluBaseFourPoint::FluBaseFourPoint(QWidget* parent) : FluAnchorPicker(kFourAnchorLastIndex, parent) {}
