// Fixed sizes in logical pixels, scaled by the current ratio; a widget that keeps its logical width is told.
#include "fluscale.h"

FluFixedWidthListener::~FluFixedWidthListener() = default;

namespace {
void tellLogicalWidth(QWidget* widget, int width)
{
    if (auto* listener = dynamic_cast<FluFixedWidthListener*>(widget))
        listener->logicalFixedWidthSet(width);
}
} // namespace

namespace FluScale {
void setFixedWidth(QWidget* widget, int width)
{
    widget->setFixedWidth(scaled(width));
    tellLogicalWidth(widget, width);
}

void setFixedHeight(QWidget* widget, int height) { widget->setFixedHeight(scaled(height)); }

void setFixedSize(QWidget* widget, int width, int height)
{
    const float r = ratio();
    widget->setFixedSize(scaled(width, r), scaled(height, r));
    tellLogicalWidth(widget, width);
}
} // namespace FluScale
