// One generated picture in the chat, with a button over its top-right corner, shown while the pointer is over
// it, that places the picture in the drawing.
#pragma once

#include <QFrame>
#include <memory>

class ChatGPTPreviewPrivate;
class FluToolButton;

class ChatGPTPreview : public QFrame {
    Q_OBJECT
public:
    explicit ChatGPTPreview(QWidget* parent = nullptr);
    ~ChatGPTPreview() override;

    void setPreviewPath(const QString& path);
    QString previewPath() const;
    bool hasImage() const { return image; }
    FluToolButton* insertButton() const;
    // Called once, by the constructor.
    void createConnections();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<ChatGPTPreviewPrivate> d;
    bool image = false;
};
