// The GRBL controller of the maker's USB laser family: a touch-off and a stop byte of their own.
#pragma once

#include "grblcontroller.h"

class OrrelUSBController : public GRBLController {
    Q_OBJECT
public:
    // Raw commands of these machines, answered by nothing the buffer counting would see.
    static constexpr const char* kTouchCommand = "[PROBE]\r";
    static constexpr char kStopByte = 0x19;

    explicit OrrelUSBController(QObject* parent = nullptr);

    // Its focus is a raw command of its own, no line: measured by its road.
    std::optional<QStringList> buttonLines(const MachineButton& button) const override;
    void onCmdTouchClicked(const MachinePass&) override;

protected:
    // The firmware's own stop byte goes with the reset that ends a stop.
    void resetStopped() override;
};
