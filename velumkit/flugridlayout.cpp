// Grid layout whose spacings and margins are given unscaled and applied times the logical pixel ratio.
#include "flugridlayout.h"

#include "fluscale.h"

FluGridLayout::FluGridLayout() = default;

FluGridLayout::FluGridLayout(QWidget* parent) : QGridLayout(parent) {}

void FluGridLayout::setSpacing(int spacing) { QGridLayout::setSpacing(FluScale::scaled(spacing)); }

void FluGridLayout::setHorizontalSpacing(int spacing) { QGridLayout::setHorizontalSpacing(FluScale::scaled(spacing)); }

void FluGridLayout::setVerticalSpacing(int spacing) { QGridLayout::setVerticalSpacing(FluScale::scaled(spacing)); }

void FluGridLayout::setContentsMargins(int left, int top, int right, int bottom)
{
    const float r = FluScale::ratio();
    QLayout::setContentsMargins(FluScale::scaled(left, r), FluScale::scaled(top, r), FluScale::scaled(right, r),
                                FluScale::scaled(bottom, r));
}
