// A small bar laid over the top of the main window that disappears after three seconds; several stack.
#pragma once

#include <QDialog>
#include <QSize>
#include <memory>

class DlgNotificationPrivate;
class QTimer;

class DlgNotification : public QDialog {
    Q_OBJECT
public:
    // The parent (the main window) hosts the bar as a frameless child.
    explicit DlgNotification(QWidget* parent = nullptr);
    ~DlgNotification() override;

    // Fills and sizes the bar and starts its life; when the life ends the bar is accepted.
    void build(int icon, const QString& text);
    // The size the text needs in the parent's font, wrapped within the parent's width less the margins.
    QSize measureContent(const QString& text) const;
    void move(int x, int y, bool animate);
    void move(const QPoint& position, bool animate);
    QString getText() const;
    QTimer* getLifeTimer() const { return lifeTimer; }

private:
    std::unique_ptr<DlgNotificationPrivate> d;
    QTimer* lifeTimer = nullptr;
};
