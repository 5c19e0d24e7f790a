// Companion of the zoom spin box: builds the edit commands of its menu.
#pragma once

#include <QObject>

class FluMenu;
class FluZoomSpinBox;

class FluZoomSpinBoxPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluZoomSpinBoxPrivate(FluZoomSpinBox* q) : q_ptr(q) {}

    // A new menu, owned by the spin box and deleted when it closes, with the edit commands for its line edit.
    FluMenu* _createStandardContextMenu();

    FluZoomSpinBox* q_ptr = nullptr;
};
