// A message bubble of the image-generation chat: the user's prompt, or the panel's own notice.
#pragma once

#include <QFrame>
#include <memory>

class ChatGPTUserItemPrivate;

class ChatGPTUserItem : public QFrame {
    Q_OBJECT
public:
    explicit ChatGPTUserItem(QWidget* parent = nullptr);
    ~ChatGPTUserItem() override;

    void setText(const QString& text);
    QString text() const;

private:
    std::unique_ptr<ChatGPTUserItemPrivate> d;
};
