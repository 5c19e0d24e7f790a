// The pocket toolpath form: tool, features, depths, the clearing pattern and its scan angle, and the toolpath's
// name. It only collects values; the CNC palette reads them once it is accepted ("Calculate").
#pragma once

#include <memory>

#include "fludialog.h"
#include "lc_millcut.h"

class DlgPocketPrivate;

class DlgPocket : public FluDialog {
    Q_OBJECT
public:
    explicit DlgPocket(QWidget* parent = nullptr);
    ~DlgPocket() override;

    QString getName() const;
    // The tool library's index of the chosen tool.
    int getToolId() const;
    // What the chosen tool cuts with, for the toolpath to keep.
    LC_MillCut getTool() const;
    // 0 current selection, 1 by layer.
    int getFeatureMode() const;
    // Millimetres below the surface, whatever unit the form shows.
    double getStartDepth() const;
    double getMaxDepth() const;
    // 0 fill, 1 offset fill; 0 when neither is checked.
    int getPocketMode() const;
    // Degrees.
    double getScanAngle() const;

public slots:
    void onBtnCurrentSelectionToggled(bool checked);
    void onBtnSelectByLayerToggled(bool checked);
    void onBtnPathFillToggled(bool checked);
    void onBtnPathOffsetFillToggled(bool checked);

protected:
    // Shows the lengths in the unit the user chose.
    void showEvent(QShowEvent* event) override;

private:
    friend class DlgPocketPrivate;
    void createConnections();

    std::unique_ptr<DlgPocketPrivate> d;
};
