// Children and state of a picker row.
#pragma once

#include <QObject>

#include "fluthemetype.h"

class FluPickerRow;
class QHBoxLayout;
class QLabel;

class FluPickerRowPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluPickerRowPrivate(FluPickerRow* q) : q_ptr(q) {}

    FluPickerRow* q_ptr = nullptr;
    const char* sheetTemplate = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    // Null in rows without a check mark.
    QLabel* checkLabel = nullptr;
    int index = 0;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
    bool hovered = false;
};
