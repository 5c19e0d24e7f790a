// V box layout whose spacing and margins are given unscaled and applied times the logical pixel ratio.
#include "fluvboxlayout.h"

#include "fluscale.h"

FluVBoxLayout::FluVBoxLayout() = default;

FluVBoxLayout::FluVBoxLayout(QWidget* parent) : QVBoxLayout(parent) {}

void FluVBoxLayout::setSpacing(int spacing) { QBoxLayout::setSpacing(FluScale::scaled(spacing)); }

void FluVBoxLayout::setContentsMargins(int left, int top, int right, int bottom)
{
    const float r = FluScale::ratio();
    QLayout::setContentsMargins(FluScale::scaled(left, r), FluScale::scaled(top, r), FluScale::scaled(right, r),
                                FluScale::scaled(bottom, r));
}
