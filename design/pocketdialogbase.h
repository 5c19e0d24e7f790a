// What the CNC palette reads of the pocket toolpath dialog; the CNC folder provides it and registers its maker.
#pragma once

#include <QString>
#include <functional>

#include "fludialog.h"

class PocketDialogBase : public FluDialog {
    Q_OBJECT
public:
    using Factory = std::function<PocketDialogBase*(QWidget* parent)>;

    explicit PocketDialogBase(QWidget* parent = nullptr) : FluDialog(parent) {}

    static void setFactory(Factory factory);
    // Null while no maker is registered.
    static PocketDialogBase* create(QWidget* parent);

    virtual QString getName() const = 0;
    virtual int getToolId() const = 0;
    // 0 current selection, 1 by layer.
    virtual int getFeatureMode() const = 0;
    virtual double getStartDepth() const = 0;
    virtual double getMaxDepth() const = 0;
    // 0 fill, 1 offset fill.
    virtual int getPocketMode() const = 0;
    // Degrees.
    virtual double getScanAngle() const = 0;
};
