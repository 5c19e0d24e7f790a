// A short self-closing popup in the middle of the main window: an icon and a line of text.
#pragma once

#include <QDialog>
#include <memory>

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

public slots:
    void onTimerShow();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The card as tall as its wrapped text needs.
    void fitText();

    std::unique_ptr<DlgToastPrivate> d;
    QTimer* timer = nullptr;
    int displayTime = MsgLengthShort;
};
