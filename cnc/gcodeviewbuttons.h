// The five view buttons the CNC page and the visualizer float over their 3D view: isometric, top, front, left
// and fit, in that order.
#pragma once

#include <array>

class FluToolButton;
class FluVBoxLayout;
class QWidget;

namespace GCodeViewButtons {
constexpr int Count = 5;
// Icon-only 24 by 24 buttons on the panel, added to its column; the two font icons at iconSize.
std::array<FluToolButton*, Count> make(QWidget* panel, FluVBoxLayout* column, int iconSize);
} // namespace GCodeViewButtons
