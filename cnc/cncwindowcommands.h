// The CNC views' buttons that each send one machine command of the main window (in the role that has it), which
// shows the not-connected alert itself when no device is open.
#pragma once

#include <QObject>

#include "flutoolbutton.h"
#include "machinecommandwindow.h"

namespace CncWindowCommands {
template <class Role, class Button> void bind(Button* button, QObject* context, void (Role::*command)())
{
    QObject::connect(button, &Button::clicked, context, [command] {
        if (Role* w = Role::get())
            (w->*command)();
    });
}

// The checkable Hold button holds the machine while checked.
inline void bindHold(FluToolButton* hold, QObject* context)
{
    QObject::connect(hold, &FluToolButton::toggled, context, [](bool on) {
        if (MachineCommandWindow* w = MachineCommandWindow::get())
            w->onDeviceHoldClicked(on);
    });
}

// The machine runs again: the Hold button shows it, so that its next click holds; setting it sends nothing.
inline void showHoldReleased(FluToolButton* hold)
{
    hold->setChecked(false);
    hold->applyStyleSheet();
}
} // namespace CncWindowCommands
