// One engrave-layer row of the laser palette: colour swatch with the slot number, visibility, mode, speed and
// power; every edit goes to the facade, which changes the layer of the current drawing.
#pragma once

#include <memory>

#include "engravelayerrowbase.h"

class EngraveLayerItemPrivate;

class EngraveLayerItem : public EngraveLayerRowBase {
    Q_OBJECT
public:
    explicit EngraveLayerItem(QWidget* parent = nullptr);
    ~EngraveLayerItem() override;

    void setRow(int row) override;
    int getRow() const { return row; }
    void setLayerId(int id) override;
    int getLayerId() const override;
    void setLayerMode(int mode) override;
    void setSpeedUnitScale(double mmPerMinutePerUnit) override;
    void setLayerSpeed(double speed) override;
    void setLayerPower(double power) override;
    void setLayerView(bool visible) override;
    void setLayerOutput(bool output) override;

    // value × 10^decimals rounded half away from zero, ÷ 10^decimals.
    static double mRound(double value, int decimals);
    // The swatch colour of a layer id's colour slot (id >> 1).
    static QColor swatchColor(int id);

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
