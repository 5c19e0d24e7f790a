// The device control panel: the laser job page's body in a fixed-size dialog, opened by the main window.
#pragma once

#include <memory>

#include "fludialog.h"

class DlgDeviceMovePrivate;
class JobControlView;

class DlgDeviceMove : public FluDialog {
    Q_OBJECT
public:
    explicit DlgDeviceMove(QWidget* parent = nullptr);
    ~DlgDeviceMove() override;

    void setCutOrigin(int cutOrigin);
    void setJobOrigin(int alignH, int alignV);
    void produceFinish();
    void setEstimatedTime(long seconds);
    void setMachineState(int state);

    JobControlView* body() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Hidden, not deleted: the job, its clock and the subscriptions go on.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<DlgDeviceMovePrivate> d;
};
