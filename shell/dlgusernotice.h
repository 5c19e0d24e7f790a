// The user notice the main window lays over itself after start-up: its buttons wait out a 15-second countdown,
// and "Don't show in 3 days" postpones it.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class DlgUserNoticePrivate;

class DlgUserNotice : public QDialog {
    Q_OBJECT
public:
    // postpone receives the moment (seconds since the epoch) the user chose to postpone the notice.
    DlgUserNotice(QWidget* parent, std::function<void(qint64)> postpone);
    ~DlgUserNotice() override;

    int getCountdown() const { return countdown; }
    QString getAgreeText() const;
    bool buttonsEnabled() const;

public slots:
    void onBtnCloseClicked();
    void onBtnAgreeClicked();
    void onBtnDoNotRemindClicked();
    // One second of the countdown.
    void onTimerAgree();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // The window's resizes while the notice shows (maximized after a restart, as the window manager gets to it):
    // the mask covers the whole window and the notice stays in its middle.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideAndClose();
    // The mask over the whole window, the notice in its middle.
    void coverWindow();

    std::unique_ptr<DlgUserNoticePrivate> d;
    std::function<void(qint64)> postpone;
    int countdown = 15;
};
