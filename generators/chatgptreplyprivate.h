// Children of a chat answer.
#pragma once

#include <QObject>
#include <QPointer>

#include "chatgptdotwaitspinner.h"

class ChatGPTPreview;
class ChatGPTReply;
class FluGridLayout;

class ChatGPTReplyPrivate : public QObject {
    Q_OBJECT
public:
    explicit ChatGPTReplyPrivate(ChatGPTReply* q) : q_ptr(q) {}

    void setupUi();

    ChatGPTReply* q_ptr = nullptr;
    FluGridLayout* grid = nullptr;
    // Disposed of once a picture takes the cell.
    QPointer<ChatGPTDotWaitSpinner> spinners[4];
    ChatGPTPreview* previews[4] = {nullptr, nullptr, nullptr, nullptr};
};
