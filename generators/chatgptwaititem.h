// Four chat spinners in a 2 x 2 grid.
#pragma once

#include <QWidget>
#include <memory>

class ChatGPTDotWaitSpinner;
class ChatGPTWaitItemPrivate;

class ChatGPTWaitItem : public QWidget {
    Q_OBJECT
public:
    explicit ChatGPTWaitItem(QWidget* parent = nullptr);
    ~ChatGPTWaitItem() override;

    // Shows and starts spinners 1 to count, for count from 1 to 4.
    void setPreviewPaht(int count);
    ChatGPTDotWaitSpinner* spinner(int cell) const;

private:
    std::unique_ptr<ChatGPTWaitItemPrivate> d;
};
