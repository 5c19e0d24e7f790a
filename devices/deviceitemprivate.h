// Children of a device-list row.
#pragma once

#include <QObject>

// Builds a row's glyph and name as children of its DeviceItem; setupUi must precede
// applyStyleSheet, which dereferences both.
class DeviceItem;
class FluText;

class DeviceItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit DeviceItemPrivate(DeviceItem* q) : q_ptr(q) {}

    void setupUi();
    void applyStyleSheet();
    void createConnections();

    DeviceItem* q_ptr = nullptr;
    FluText* icon = nullptr;
    FluText* name = nullptr;
};
