// Asks which tool head is to be changed, the CNC spindle or the laser module, and sends that tool change to the
// current device. Run modally for one change.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgChangeToolPrivate;

class DlgChangeTool : public FluDialog {
    Q_OBJECT
public:
    // The tool numbers the machine takes for the two heads.
    static constexpr int ToolCNC = 1;
    static constexpr int ToolLaser = 7;

    explicit DlgChangeTool(QWidget* parent = nullptr);
    ~DlgChangeTool() override;

protected slots:
    void onBtnToolCNCToggled(bool checked);
    void onBtnToolLaserToggled(bool checked);
    // Sends the chosen head's tool change, nothing without a choice, and closes.
    void onBtnConfirmClicked();

private:
    std::unique_ptr<DlgChangeToolPrivate> d;
};
