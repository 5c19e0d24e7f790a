// Tests set the current machine's values through the door the device station writes them through.
#pragma once

#include "lc_device.h"
#include "lc_machinesettings.h"
#include "lc_motionlimits.h"
#include "rs_matrix.h"
#include "rs_vector.h"

struct LC_DeviceTestDoor {
    static void restore(LC_Device::Settings const& settings) { LC_Device::restore(settings, {}); }
    static void setMachine(LC_MachineSettings const& machine) { LC_Device::setMachine(machine, {}); }

    // A matrix alone, the sides of zero left as they were (the program lays both with layPage).
    static void setMatrix(LC_MachineSettings& machine, RS_Matrix const& matrix) { machine.matrix = matrix; }
    static void setMatrix(RS_Matrix const& matrix)
    {
        LC_MachineSettings machine = LC_Device::machine();
        setMatrix(machine, matrix);
        setMachine(machine);
    }
    static void setMatrix(double m11, double m12, double m21, double m22, double dx, double dy)
    {
        setMatrix(RS_Matrix(m11, m12, m21, m22, dx, dy));
    }
    static void layPage(RS_Matrix const& matrix, RS_Vector const& pageSize)
    {
        LC_MachineSettings machine = LC_Device::machine();
        machine.layPage(matrix, pageSize);
        setMachine(machine);
    }
    static void setPowerValueMax(int value)
    {
        LC_MachineSettings machine = LC_Device::machine();
        machine.powerValueMax = value;
        setMachine(machine);
    }
    static void setMotionLimits(LC_MotionLimits const& limits)
    {
        LC_MachineSettings machine = LC_Device::machine();
        machine.motionLimits = limits;
        setMachine(machine);
    }
};
