// What the CNC palette reads of the stock set-up dialog; the CNC folder provides it and registers its maker.
#pragma once

#include <QString>
#include <functional>

#include "fludialog.h"

class StockSetupDialogBase : public FluDialog {
    Q_OBJECT
public:
    using Factory = std::function<StockSetupDialogBase*(QWidget* parent)>;

    explicit StockSetupDialogBase(QWidget* parent = nullptr) : FluDialog(parent) {}

    static void setFactory(Factory factory);
    // Null while no maker is registered.
    static StockSetupDialogBase* create(QWidget* parent);

    // Millimetres.
    virtual double getStockWidth() const = 0;
    virtual double getStockHeight() const = 0;
    virtual double getStockThickness() const = 0;
    virtual double getStockSafeHeight() const = 0;
    // 0 "Center", 1 "Front Left".
    virtual int getStockZeroXYIndex() const = 0;
    // 0 "Top", 1 "Bottom".
    virtual int getStockZeroZIndex() const = 0;
};
