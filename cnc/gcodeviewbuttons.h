// The five view buttons the CNC page and the visualizer float over their 3D view, and what each shows: isometric,
// top, front, left and fit, in that order.
#pragma once

#include <array>

class FluToolButton;
class FluVBoxLayout;
class GLGCodeWidget;
class QWidget;

namespace GCodeViewButtons {
enum Button { Isometric, Top, Front, Left, Fit };
constexpr int Count = 5;
using Buttons = std::array<FluToolButton*, Count>;

// Icon-only 24 by 24 buttons on the panel, added to its column; the two font icons at iconSize.
Buttons make(QWidget* panel, FluVBoxLayout* column, int iconSize);
// What a button shows in the view: its preset turned to, or for fit the empty scene's framing.
void show(GLGCodeWidget& view, Button button);
// Each button's click shows its view in the given one (none without a view).
void connect(const Buttons& buttons, GLGCodeWidget* view);
} // namespace GCodeViewButtons
