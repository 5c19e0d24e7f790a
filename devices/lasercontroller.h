// The GRBL controller of the plain laser machines: unlocked after the resets of the link's opening and of a stop,
// and its own touch-off sequence.
#pragma once

#include "grblcontroller.h"

class LaserController : public GRBLController {
    Q_OBJECT
public:
    explicit LaserController(QObject* parent = nullptr);

    // Its focus is its own touch-off sequence, written as the GRBL controller writes a touch-off.
    std::optional<QStringList> buttonLines(const MachineButton& button) const override;
};
