// The jog pad: direction buttons for X, Y, Z and A around Stop, a step choice and a feed field; it hands the
// main window steps in millimetres and feeds in millimetres per minute, whatever units it shows.
#pragma once

#include <QWidget>
#include <memory>

class JogWidgetPrivate;

class JogWidget : public QWidget {
    Q_OBJECT
public:
    explicit JogWidget(QWidget* parent = nullptr);
    ~JogWidget() override;

    // Shows feeds per second (true) or per minute, in the canvas unit; refills the field, sends nothing.
    void setJogSpeedSec(bool perSecond);
    // Millimetres of a step-combo index; any other index gives 10.
    static double getStepFromIndex(int index);
    // The last feed handed to the main window (or the initial one), mm/min.
    double getJogFeed() const { return jogFeed; }

protected slots:
    void onJogXYStepIndexChanged(int index);
    void onJogSpeedValueChanged(double value);

private:
    friend class JogWidgetPrivate;
    void createConnections();

    std::unique_ptr<JogWidgetPrivate> d;
    bool feedPerSecond = true;
    double jogFeed = 6000.0;
};
