// State of a window button: its style object.
#pragma once

#include <QObject>

class FluWindowButton;
class FluWindowButtonStyle;

class FluWindowButtonPrivate : public QObject {
    Q_OBJECT
public:
    explicit FluWindowButtonPrivate(FluWindowButton* q) : q_ptr(q) {}

    FluWindowButton* q_ptr = nullptr;
    FluWindowButtonStyle* style = nullptr;
};
