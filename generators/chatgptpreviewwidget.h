// Four chat pictures in a 2 x 2 grid, filled in order.
#pragma once

#include <QWidget>
#include <memory>

class ChatGPTPreview;
class ChatGPTPreviewWidgetPrivate;

class ChatGPTPreviewWidget : public QWidget {
    Q_OBJECT
public:
    explicit ChatGPTPreviewWidget(QWidget* parent = nullptr);
    ~ChatGPTPreviewWidget() override;

    // Shows pictures 1 to count (1 to 3, else all four) and gives the path to the first without a picture.
    void setPreviewPath(const QString& path, int count);
    ChatGPTPreview* preview(int cell) const;

private:
    std::unique_ptr<ChatGPTPreviewWidgetPrivate> d;
};
