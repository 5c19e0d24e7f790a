// A short self-closing popup in the middle of the main window: an icon and a line of text.
#pragma once

#include <QDialog>
#include <QPoint>
#include <memory>
#include <optional>

#include "msgtype.h"

class DlgToastPrivate;
class QTimer;

class DlgToast : public QDialog {
    Q_OBJECT
public:
    explicit DlgToast(QWidget* parent = nullptr);
    ~DlgToast() override;

    // Sets icon, text and the display time of the next showing; does not show the toast.
    void makeToast(int icon, const QString& text, int length);
    int getDisplayTime() const { return displayTime; }
    QString getText() const;
    QTimer* getTimer() const { return timer; }
    // Where its window places it; it shows there unless an open alert stands there.
    void setHome(const QPoint& topLeft);
    // Moves clear of the open alerts (above, below or beside them on its screen), or hides where there is no room: a
    // toast that covered an alert's text and buttons would hide what the alert asks. An alert calls it as it opens.
    void keepClear();
    void setVisible(bool visible) override;

public slots:
    void onTimerShow();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The card as tall as its wrapped text needs.
    void fitText();
    // Moves it home, or clear of the open alerts that stand there; false when no place on its screen is clear.
    bool placeClear();

    std::unique_ptr<DlgToastPrivate> d;
    QTimer* timer = nullptr;
    int displayTime = MsgLengthShort;
    std::optional<QPoint> home;
};
