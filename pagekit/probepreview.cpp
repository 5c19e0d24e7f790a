// The probing panel's frame and axis legend.
#include "probepreview.h"

#include <QPainter>

#include "fludimension.h"
#include "previewlegend.h"

// Paints through the shared legend code: the logical pixel ratio is read afresh at each paint, and
// the painter is set up before drawing.
ProbePreview::ProbePreview(QWidget* parent) : QWidget(parent) {}

void ProbePreview::paintEvent(QPaintEvent*)
{
    const float ratio = FluDimension::getInstance()->getLogicPixelRatio();
    QPainter painter(this);
    PreviewLegend::setUpPainter(painter, *this, ratio);
    PreviewLegend::paintFrameAndAxes(painter, *this, ratio);
}
