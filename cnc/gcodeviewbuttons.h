// The five view buttons the CNC page and the visualizer float over their 3D view, and what each shows: isometric,
// top, front, left and fit, in that order.
#pragma once

#include <QObject>
#include <array>

#include "flutoolbutton.h"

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
// Each button's click calls its owner's handler, the handlers given in the buttons' order.
template <class Owner>
void connect(const Buttons& buttons, Owner* owner, const std::array<void (Owner::*)(), Count>& handlers)
{
    for (int i = 0; i < Count; ++i)
        QObject::connect(buttons[i], &FluToolButton::clicked, owner, handlers[i]);
}
} // namespace GCodeViewButtons
