// What the laser palette needs of an engrave-layer row and of the rows' column header; the laser folder
// provides both and registers their makers at start.
#pragma once

#include <QWidget>
#include <functional>

class EngraveLayerRowBase : public QWidget {
    Q_OBJECT
public:
    using RowFactory = std::function<EngraveLayerRowBase*(QWidget* parent)>;
    using HeaderFactory = std::function<QWidget*(QWidget* parent)>;

    explicit EngraveLayerRowBase(QWidget* parent = nullptr) : QWidget(parent) {}

    static void setFactories(RowFactory row, HeaderFactory header);
    // Null while no maker is registered.
    static EngraveLayerRowBase* createRow(QWidget* parent);
    static QWidget* createHeader(QWidget* parent);

    virtual void setRow(int row) = 0;
    virtual void setLayerId(int id) = 0;
    virtual int getLayerId() const = 0;
    virtual void setLayerMode(int mode) = 0;
    // Millimetres per minute per shown speed unit: 60 for mm/s, 1 for mm/min, 25.4 × 60 for inch/s, 25.4 for
    // inch/min. Set before the speed.
    virtual void setSpeedUnitScale(double mmPerMinutePerUnit) = 0;
    // The speed in the shown unit.
    virtual void setLayerSpeed(double speed) = 0;
    virtual void setLayerPower(double power) = 0;
    virtual void setLayerView(bool visible) = 0;
    virtual void setLayerOutput(bool output) = 0;

signals:
    void itemEntered(int row);
};
