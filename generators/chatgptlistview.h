// The chat as a list view over ChatGPTModel painted by ChatGPTDelegate; a press on a picture toggles its
// action box.
#pragma once

#include <QListView>
#include <memory>

class ChatGPTDelegate;
class ChatGPTListViewPrivate;
class ChatGPTModel;

class ChatGPTListView : public QListView {
    Q_OBJECT
public:
    explicit ChatGPTListView(QWidget* parent = nullptr);
    ~ChatGPTListView() override;

    void addChatItem(const QString& sender, const QString& content);
    ChatGPTModel* chatModel() const;
    ChatGPTDelegate* chatDelegate() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<ChatGPTListViewPrivate> d;
};
