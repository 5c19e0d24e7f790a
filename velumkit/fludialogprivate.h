// Companion of the dialog base: its app bar.
#pragma once

#include <QObject>

class FluAppBar;
class FluDialog;

class FluDialogPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluDialogPrivate(FluDialog* q) : q_ptr(q) {}

    FluDialog* q_ptr = nullptr;
    FluAppBar* appBar = nullptr;
};
