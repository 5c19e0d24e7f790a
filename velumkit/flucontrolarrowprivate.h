// Glyph label and state of a control arrow.
#pragma once

#include <QObject>

#include "flubuttonstate.h"
#include "fluthemetype.h"

// Holds what the arrow's methods share between events: the label to redraw and the inputs from
// which its colours are chosen.
class FluControlArrow;
class QLabel;

class FluControlArrowPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluControlArrowPrivate(FluControlArrow* q) : q_ptr(q) {}

    FluControlArrow* q_ptr = nullptr;
    // Null until the arrow's constructor creates it as a child, which Qt deletes.
    QLabel* glyphLabel = nullptr;
    bool enableHover = true;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    FluButtonState state;
};
