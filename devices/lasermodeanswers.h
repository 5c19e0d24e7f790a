// The device's kept answers about the machine's laser mode ($32), for laser work and for milling, and the button
// that forgets them, so that the user is asked again.
#pragma once

#include <QWidget>
#include <memory>

#include "laserdevicesettings.h"

class LaserModeAnswersPrivate;

class LaserModeAnswers : public QWidget {
    Q_OBJECT
public:
    explicit LaserModeAnswers(QWidget* parent = nullptr);
    ~LaserModeAnswers() override;

    // Ask again is offered only while an answer is kept.
    void showAnswers(LaserDeviceSettings::LaserModeChoice laserWork, LaserDeviceSettings::LaserModeOffChoice milling);
    QString shownLaserWork() const;
    QString shownMilling() const;

signals:
    // The user wants to be asked again.
    void askAgainClicked();

private:
    std::unique_ptr<LaserModeAnswersPrivate> d;
};
