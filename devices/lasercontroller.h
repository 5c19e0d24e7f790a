// The GRBL controller of the plain laser machines: unlocked after every reset it asks for, and its own
// touch-off sequence.
#pragma once

#include "grblcontroller.h"

class LaserController : public GRBLController {
    Q_OBJECT
public:
    explicit LaserController(QObject* parent = nullptr);

    void onCmdOpenClicked(bool reset) override;
    void onCmdTouchClicked(const MachinePass&) override;
    void onCmdProduceStopClicked() override;
};
