// Slider painted by its own style: thin groove, blue filled part, round handle with a dot that grows under the pointer.
#include "fluslider.h"

#include "flusliderstyle.h"

FluSlider::FluSlider(QWidget* parent) : FluSlider(Qt::Horizontal, parent) {}

FluSlider::FluSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent)
{
    auto* sliderStyle = new FluSliderStyle(style());
    // One style per slider, going with it.
    sliderStyle->setParent(this);
    setStyle(sliderStyle);
}
