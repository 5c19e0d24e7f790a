// A command on its way to the machine as the station's gate and the laser-mode queue hold it: its road, what it
// would do (measured when its turn comes) and what it sends once the machine rules let it go.
#pragma once

#include <functional>

#include "machinepass.h"
#include "machinerules.h"

class LaserDevice;

struct StationCommand {
    // What a command sends once the check lets it go: on the device, with the pass that lives for that call alone.
    using Send = std::function<void(LaserDevice&, const MachinePass&)>;
    // What a command would do, measured when its turn comes.
    using Measure = std::function<MachineRules::Command()>;

    MachineRules::Path path;
    Measure measure;
    Send send;
};
