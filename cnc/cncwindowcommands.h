// The CNC views' buttons that each send one machine command of the main window, which shows the not-connected
// alert itself when no device is open.
#pragma once

#include <QObject>

#include "flutoolbutton.h"
#include "machinewindow.h"

namespace CncWindowCommands {
template <class Button> void bind(Button* button, QObject* context, void (MachineWindow::*command)())
{
    QObject::connect(button, &Button::clicked, context, [command] {
        if (MachineWindow* w = MachineWindow::get())
            (w->*command)();
    });
}

// The checkable Hold button holds the machine while checked.
inline void bindHold(FluToolButton* hold, QObject* context)
{
    QObject::connect(hold, &FluToolButton::toggled, context, [](bool on) {
        if (MachineWindow* w = MachineWindow::get())
            w->onDeviceHoldClicked(on);
    });
}
} // namespace CncWindowCommands
