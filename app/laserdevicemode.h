// One named way of using a machine (laser, knife, pen, CNC): its power scale and the G-code around every job.
#pragma once

#include <QPair>
#include <QString>

class LaserDeviceMode {
public:
    // "Laser", S scale 12000, no start or end G-code, Z on, no finish move, PWM on.
    LaserDeviceMode() = default;

    QString name() const { return modeName; }
    void setName(const QString& name) { modeName = name; }
    int sScale() const { return scale; }
    void setSScale(int value) { scale = value; }
    QString startGCode() const { return startCode; }
    void setStartGCode(const QString& code) { startCode = code; }
    QString endGCode() const { return endCode; }
    void setEndGCode(const QString& code) { endCode = code; }
    bool enableZ() const { return zEnabled; }
    void setEnableZ(bool on) { zEnabled = on; }
    bool enableUserFinish() const { return userFinishEnabled; }
    void setEnableUserFinish(bool on) { userFinishEnabled = on; }
    QPair<double, double> userFinishPosition() const { return {finishX, finishY}; }
    void setUserFinishPosition(double x, double y)
    {
        finishX = x;
        finishY = y;
    }
    bool enablePWM() const { return pwmEnabled; }
    void setEnablePWM(bool on) { pwmEnabled = on; }

    bool operator==(const LaserDeviceMode& other) const;
    bool operator!=(const LaserDeviceMode& other) const { return !(*this == other); }

private:
    QString modeName = QStringLiteral("Laser");
    int scale = 12000;
    QString startCode;
    QString endCode;
    bool zEnabled = true;
    bool userFinishEnabled = false;
    double finishX = 0.0;
    double finishY = 0.0;
    bool pwmEnabled = true;
};
