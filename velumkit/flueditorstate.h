// Pointer and focus state of a text editor, kept from the editor's own events.
#pragma once

#include <QEvent>

struct FluEditorState {
    bool hovered = false;
    bool focused = false;

    // Stores what the event says; true when it was one of the four events that change the look.
    bool track(QEvent::Type type)
    {
        switch (type) {
        case QEvent::FocusIn:
            focused = true;
            return true;
        case QEvent::FocusOut:
            focused = false;
            return true;
        case QEvent::Enter:
            hovered = true;
            return true;
        case QEvent::Leave:
            hovered = false;
            return true;
        default:
            return false;
        }
    }
};
