// Nine-anchor picker: a 3 x 3 grid of rings; a click selects the anchor under it, also on a rotated grid.
#include "flubasepoint.h"

#include "fluscale.h"

namespace {
constexpr int kNineAnchorLastIndex = 2;
} // namespace

FluBasePoint::FluBasePoint(QWidget* parent) : FluAnchorPicker(kNineAnchorLastIndex, parent) {}

void FluBasePoint::setEnabled(bool enabled)
{
    QWidget::setEnabled(enabled);
    update();
}

void FluBasePoint::setFixedWidth(int width) { FluScale::setFixedWidth(this, width); }

void FluBasePoint::setFixedHeight(int height) { FluScale::setFixedHeight(this, height); }

void FluBasePoint::setFixedSize(int width, int height) { FluScale::setFixedSize(this, width, height); }
