// Companion of the main-window base: its app bar.
#pragma once

#include <QObject>

class FluAppBar;
class FluWindow;

class FluWindowPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluWindowPrivate(FluWindow* q) : q_ptr(q) {}

    FluWindow* q_ptr = nullptr;
    FluAppBar* appBar = nullptr;
};
