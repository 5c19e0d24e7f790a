// Nine-anchor picker: a 3 x 3 grid of rings; a click selects the anchor under it, also on a rotated grid.
#include "flubasepoint.h"

namespace {
constexpr int kNineAnchorLastIndex = 2;
} // namespace

FluBasePoint::FluBasePoint(QWidget* parent) : FluAnchorPicker(kNineAnchorLastIndex, parent) {}

void FluBasePoint::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    update();
}
