// Children of a chat row of four pictures.
#pragma once

#include <QObject>
#include <QString>

#include "chatpicturebuttons.h"

// Holds the state behind ChatGPTAiItem, which owns it through a unique_ptr and is reached back
// through q_ptr; the label pointers start null and the picture paths empty.
class ChatGPTAiItem;
class FluGridLayout;
class QLabel;

class ChatGPTAiItemPrivate : public QObject {
    Q_OBJECT
public:
    explicit ChatGPTAiItemPrivate(ChatGPTAiItem* q) : q_ptr(q) {}

    void setupUi();

    ChatGPTAiItem* q_ptr = nullptr;
    FluGridLayout* grid = nullptr;
    QLabel* pictures[4] = {nullptr, nullptr, nullptr, nullptr};
    ChatPictureButtons::Frame buttons[4];
    QString imagePaths[4];
};
