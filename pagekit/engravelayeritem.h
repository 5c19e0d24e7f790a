// One engrave-layer row of the laser palette: colour swatch with the slot number, visibility, mode, speed and
// power; every edit goes to the facade, which changes the layer of the current drawing.
#pragma once

#include <QWidget>
#include <memory>

class EngraveLayerItemPrivate;

class EngraveLayerItem : public QWidget {
    Q_OBJECT
public:
    explicit EngraveLayerItem(QWidget* parent = nullptr);
    ~EngraveLayerItem() override;

    void setRow(int row);
    int getRow() const { return row; }
    void setLayerId(int id);
    int getLayerId() const;
    // The pair's line or fill layer has a row of its own in the same list: this image layer's row shows a picture
    // on the pair's colour instead of the pair's number, so that no two rows read alike.
    void setPictureName(bool picture);
    void setLayerMode(int mode);
    // Millimetres per minute per shown speed unit: 60 for mm/s, 1 for mm/min, 25.4 × 60 for inch/s, 25.4 for
    // inch/min. Set before the speed.
    void setSpeedUnitScale(double mmPerMinutePerUnit);
    // The speed in the shown unit.
    void setLayerSpeed(double speed);
    void setLayerPower(double power);
    void setLayerView(bool visible);
    void setLayerOutput(bool output);

    // value × 10^decimals rounded half away from zero, ÷ 10^decimals.
    static double mRound(double value, int decimals);
    // The swatch colour of a layer id's colour slot (id >> 1).
    static QColor swatchColor(int id);

signals:
    void itemEntered(int row);

protected slots:
    void onParamsSpeedEditFinished(const QString& value);
    void onParamsPowerEditFinished(const QString& value);
    void onParamsSpeedFocusOut();
    void onParamsPowerFocusOut();

protected:
    void enterEvent(QEnterEvent* event) override;

private:
    void createConnections();

    std::unique_ptr<EngraveLayerItemPrivate> d;
    int row = -1;
};
