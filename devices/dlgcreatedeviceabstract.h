// The summary page that follows the create-device dialog: controller, name, work area and origin, confirmed
// before the device is added.
#pragma once

#include <memory>

#include "fludialog.h"
#include "laserdef.h"

class DlgCreateDeviceAbstractPrivate;

class DlgCreateDeviceAbstract : public FluDialog {
    Q_OBJECT
public:
    explicit DlgCreateDeviceAbstract(QWidget* parent = nullptr);
    ~DlgCreateDeviceAbstract() override;

    void setControl(const QString& text);
    void setName(const QString& text);
    // "%.3fmm X %.3fmm".
    void setDimension(double width, double height);
    void setOrigin(LaserDef::LaserOrigin origin);

    QString getControl() const;
    QString getName() const;
    QString getDimension() const;
    QString getOrigin() const;

private:
    friend class DlgCreateDeviceAbstractPrivate;
    std::unique_ptr<DlgCreateDeviceAbstractPrivate> d;
};
