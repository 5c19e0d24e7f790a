// Pointer and check state of a self-styled button, kept from the button's own press, release, enter and leave.
#include "flubuttonstate.h"

#include <QObject>
#include <QPointer>

bool FluButtonState::follows(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::Enter
        || type == QEvent::Leave;
}

bool FluButtonState::handle(QObject* button, QEvent::Type type, const FluButtonHooks& hooks)
{
    // Once a hook deleted the button, this state is gone too: nothing below may touch it then.
    const QPointer<QObject> alive(button);
    auto run = [&alive](const std::function<void()>& hook) {
        if (alive && hook)
            hook();
    };
    switch (type) {
    case QEvent::MouseButtonPress:
        pressed = true;
        run(hooks.restyle);
        run(hooks.pressed);
        break;
    case QEvent::MouseButtonRelease:
        pressed = false;
        if (checkable) {
            checked = !checked;
            if (hooks.toggled)
                hooks.toggled(checked);
        }
        run(hooks.restyle);
        run(hooks.released);
        run(hooks.clicked);
        break;
    case QEvent::Enter:
        hovered = true;
        run(hooks.restyle);
        break;
    case QEvent::Leave:
        hovered = false;
        run(hooks.restyle);
        break;
    default:
        break;
    }
    return !alive.isNull();
}
