// Children of the four-spinner grid.
#pragma once

#include <QObject>

// Holds plain pointers to a grid and four spinners, null until they are filled, beside a back
// pointer to the owning widget.
class ChatGPTDotWaitSpinner;
class ChatGPTWaitItem;
class FluGridLayout;

class ChatGPTWaitItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit ChatGPTWaitItemPrivate(ChatGPTWaitItem* q) : q_ptr(q) {}

    void setupUi();

    ChatGPTWaitItem* q_ptr = nullptr;
    FluGridLayout* grid = nullptr;
    ChatGPTDotWaitSpinner* spinners[4] = {nullptr, nullptr, nullptr, nullptr};
};
