// The thin grey frame along a CNC preview panel's edge and the X/Y axis legend in its lower-left corner, which
// the origin and probe previews share.
#pragma once

class QColor;
class QPainter;
class QWidget;

namespace PreviewLegend {
// The painter as both previews paint: antialiased shapes and text, the widget's font at 14·r pixels and a solid
// pen r wide (r the logical pixel ratio).
void setUpPainter(QPainter& painter, const QWidget& widget, float ratio);
// Changes the pen's colour only.
void setPenColor(QPainter& painter, const QColor& color);
// The frame and the legend; the pen keeps its width, its colour changes.
void paintFrameAndAxes(QPainter& painter, const QWidget& widget, float ratio);
} // namespace PreviewLegend
