// Up to four generated pictures in one chat row, each with its own button frame shown while the pointer is
// over the picture.
#pragma once

#include <QFrame>
#include <memory>

class ChatGPTAiItemPrivate;
class QLabel;

class ChatGPTAiItem : public QFrame {
    Q_OBJECT
public:
    explicit ChatGPTAiItem(QWidget* parent = nullptr);
    ~ChatGPTAiItem() override;

    // Shows pictures 1 to count (1 to 3, else all four) and gives the path to the first picture without one.
    void setPreviewPath(const QString& path, int count);
    QString previewPath(int cell) const;
    QLabel* picture(int cell) const;
    QFrame* buttonFrame(int cell) const;
    // Called once, by the constructor.
    void createConnections();

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<ChatGPTAiItemPrivate> d;
};
