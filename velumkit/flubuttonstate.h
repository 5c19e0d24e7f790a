// Pointer and check state of a self-styled button, kept from the button's own press, release, enter and leave.
#pragma once

#include <QEvent>
#include <functional>

class QObject;

// What a button does around its own events; empty hooks are skipped.
struct FluButtonHooks {
    std::function<void()> restyle;
    std::function<void()> pressed;
    // A checkable button flips its state on release; without this hook it flips silently.
    std::function<void(bool)> toggled;
    std::function<void()> released;
    std::function<void()> clicked;
};

struct FluButtonState {
    bool hovered = false;
    bool pressed = false;
    bool checkable = false;
    bool checked = false;

    // Pressed, or checkable and checked: the look of an active button.
    bool active() const { return pressed || (checkable && checked); }

    static bool follows(QEvent::Type type);

    // Sets the state for the event and runs the hooks in the order every button of the library keeps:
    // a press restyles, then pressed; a release flips a checkable button (toggled), restyles, then released and
    // clicked; enter and leave restyle. Returns false when a hook deleted the button (and with it this state),
    // so the event must not travel on.
    bool handle(QObject* button, QEvent::Type type, const FluButtonHooks& hooks);
};
