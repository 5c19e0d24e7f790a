// Children and state of an origin picker item.
#pragma once

#include <QObject>

#include "fluthemetype.h"

// Holds an origin item's labels with the checked flag and theme that select its colours; the
// constructor only stores the back pointer, so the labels start null.
class FluOriginItem;
class QHBoxLayout;
class QLabel;

class FluOriginItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluOriginItemPrivate(FluOriginItem* q) : q_ptr(q) {}

    FluOriginItem* q_ptr = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* iconLabel = nullptr;
    QLabel* textLabel = nullptr;
    bool checked = false;
    FluThemeType::ThemeMode themeMode = FluThemeType::Light;
};
