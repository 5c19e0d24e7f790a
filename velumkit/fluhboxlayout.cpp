// H box layout whose spacing and margins are given unscaled and applied times the logical pixel ratio.
#include "fluhboxlayout.h"

#include "fluscale.h"

FluHBoxLayout::FluHBoxLayout() = default;

FluHBoxLayout::FluHBoxLayout(QWidget* parent) : QHBoxLayout(parent) {}

void FluHBoxLayout::setSpacing(int spacing) { QBoxLayout::setSpacing(FluScale::scaled(spacing)); }

void FluHBoxLayout::setContentsMargins(int left, int top, int right, int bottom)
{
    const float r = FluScale::ratio();
    QLayout::setContentsMargins(FluScale::scaled(left, r), FluScale::scaled(top, r), FluScale::scaled(right, r),
                                FluScale::scaled(bottom, r));
}
