// The chat's answer to one request: a spinner for each awaited picture, each replaced by the picture when it
// arrives, filling cells 1 to 4 (top row first) in the order the pictures arrive.
#pragma once

#include <QWidget>
#include <memory>

class ChatGPTDotWaitSpinner;
class ChatGPTPreview;
class ChatGPTReplyPrivate;
class FluGridLayout;

class ChatGPTReply : public QWidget {
    Q_OBJECT
public:
    explicit ChatGPTReply(QWidget* parent = nullptr);
    ~ChatGPTReply() override;

    // Shows and starts spinners 1 to n, for n from 1 to 4.
    void setWaitNum(int n);
    int waitNum() const { return waitCount; }
    // The next cell without a picture shows this one; nothing once all four have one.
    void setPreviewPath(const QString& path);
    // Ends the wait: the spinners whose picture never came stop and hide.
    void stopWaiting();
    // Cell k's spinner until its picture arrives (then null), and its preview (1 to 4).
    ChatGPTDotWaitSpinner* spinner(int cell) const;
    ChatGPTPreview* preview(int cell) const;
    void replaceWidgetInGrid(FluGridLayout* grid, int row, int column, QWidget* widget);

private:
    std::unique_ptr<ChatGPTReplyPrivate> d;
    int waitCount = 0;
};
