// What the chat list view holds: its model and delegate.
#pragma once

#include <QObject>

class ChatGPTDelegate;
class ChatGPTListView;
class ChatGPTModel;

class ChatGPTListViewPrivate : public QObject {
    Q_OBJECT
public:
    explicit ChatGPTListViewPrivate(ChatGPTListView* q) : q_ptr(q) {}

    ChatGPTListView* q_ptr = nullptr;
    ChatGPTModel* model = nullptr;
    ChatGPTDelegate* delegate = nullptr;
};
