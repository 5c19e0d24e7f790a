// The stock form: the block of material on the mill (its material, width, height and thickness), where the work
// zero lies in XY and Z, and the safe height of travel moves. The CNC palette reads it once it is accepted.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgStockSetupPrivate;

class DlgStockSetup : public FluDialog {
    Q_OBJECT
public:
    explicit DlgStockSetup(QWidget* parent = nullptr);
    ~DlgStockSetup() override;

    // Millimetres.
    double getStockWidth() const;
    double getStockHeight() const;
    double getStockThickness() const;
    double getStockSafeHeight() const;
    // 0 "Center", 1 "Front Left".
    int getStockZeroXYIndex() const;
    // 0 "Top", 1 "Bottom".
    int getStockZeroZIndex() const;

public slots:
    void onCmbZeroZIndexChanged(int index);
    void onCmbZeroXYIndexChanged(int index);

private:
    friend class DlgStockSetupPrivate;
    void createConnections();

    std::unique_ptr<DlgStockSetupPrivate> d;
};
