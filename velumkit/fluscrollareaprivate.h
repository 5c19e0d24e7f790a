// Companion of the scroll area.
#pragma once

#include <QObject>

class FluScrollArea;

class FluScrollAreaPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluScrollAreaPrivate(FluScrollArea* q) : q_ptr(q) {}

    FluScrollArea* q_ptr = nullptr;
};
