// Settings of the currently selected machine, shared by every drawing and read by the job writers.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "lc_machinegeometry.h"
#include "lc_machinesettings.h"
#include "lc_motionlimits.h"
#include "rs.h"
#include "rs_matrix.h"
#include "rs_vector.h"

class LC_Device {
public:
    // One copyable set of values. Job writers on worker threads take a snapshot() on the GUI thread
    // before they start, so that later edits do not change a running export. The connected machine's values
    // (matrix, S scale, laser mode, limits) are its LC_MachineSettings part.
    struct Settings : LC_MachineSettings {
        // The machine the jobs are made for, as the device list names it; empty while none is chosen.
        std::string deviceName;
        // The machine runs the vendor controller's job records rather than G-code; the preview walks the
        // drawing in the order of the job the machine gets.
        bool veltraJobs = false;
        bool enableZAxis = true;
        std::string startGCode;
        std::string endGCode;
        bool enableFinish = false;
        RS_Vector finishPosition{false}; // machine mm
        bool enablePWM = true;
        bool enableMachineCoordinates = false;
        bool mirrorRotaryOutput = false;
        int rotaryAxis = 3;
        double rotaryDiameter = 63.75; // roller diameter, mm
        bool rotaryIsChuck = false;
        bool rotaryMode = false;
        double rotaryObjDiameter = 55.0; // object diameter, mm
        double rotarySteps = 360.0;
        RS2::CutOrigin cutOrigin = RS2::CutOriginAbsolute;
        RS2::JobOrigin jobOrigin = RS2::JobOriginBottomLeft;
        RS2::ProcessType processType = RS2::ProcessLaser;

        // The jobs are made for a mill's cutter: toolpaths are milled in depth passes, the head travels at the
        // stock's safe height, the spindle turns with M3. Otherwise they are a laser head's.
        bool mills() const { return processType == RS2::ProcessCNC; }

        // The rotary settings as the conversion of the job's moves.
        LC_MachineGeometry geometry() const
        {
            return LC_MachineGeometry(rotaryMode, rotaryIsChuck, rotaryDiameter, rotaryObjDiameter);
        }
    };

    LC_Device() = default;

    // What lets a caller replace the values at once, the connected machine's part included. The device station
    // alone holds it (its room that takes the values from the device and from what the machine answers), so no page
    // can leave a job a matrix or S scale the machine never gave; tests open the same door (LC_DeviceTestDoor).
    class Door {
        Door() {}
        friend class StationMachine;
        friend struct LC_DeviceTestDoor;
    };

    // A copy of all current values.
    static Settings snapshot();
    // Replaces all current values at once.
    static void restore(Settings const& settings, Door);
    // How many times values were set, any of them: what was made of the values (a job written with them) is of the
    // values in force while the count stays.
    static std::uint64_t changes();
    // The connected machine's values alone, read and replaced at once.
    static LC_MachineSettings machine();
    static void setMachine(LC_MachineSettings const& machine, Door);

    static std::string getDeviceName();
    static void setDeviceName(std::string const& name);
    static bool getVeltraJobs();
    static void setVeltraJobs(bool on);
    static RS_Matrix getMatrix();
    // Machine points back to drawing points: the inverse of the matrix, or the matrix itself when it has none, so
    // that a point still lands somewhere defined rather than on inf or NaN.
    static RS_Matrix getInverseMatrix();

    static bool getEnableZAxis();
    static void setEnableZAxis(bool on);
    static int getPowerValueMax();
    static std::string getStartGCode();
    static void setStartGCode(std::string const& text);
    static std::string getEndGCode();
    static void setEndGCode(std::string const& text);
    static bool getEnableFinish();
    static void setEnableFinish(bool on);
    static RS_Vector getFinishPosition();
    static void setFinishPosition(RS_Vector const& position);
    static bool getEnablePWM();
    static void setEnablePWM(bool on);
    static bool getEnableMachineCoordinates();
    static void setEnableMachineCoordinates(bool on);
    static bool getMirrorRotaryOutput();
    static void setMirrorRotaryOutput(bool on);
    static int getRotaryAxis();
    static void setRotaryAxis(int axis);
    static double getRotaryDiameter();
    static void setRotaryDiameter(double mm);
    static bool getRotaryIsChuck();
    static void setRotaryIsChuck(bool chuck);
    static bool getRotaryMode();
    static void setRotaryMode(bool on);
    static double getRotaryObjDiameter();
    static void setRotaryObjDiameter(double mm);
    static double getRotarySteps();
    static void setRotarySteps(double steps);
    static RS2::CutOrigin getCutOrigin();
    static void setCutOrigin(RS2::CutOrigin origin);
    static RS2::JobOrigin getJobOrigin();
    static void setJobOrigin(RS2::JobOrigin origin);
    static RS2::ProcessType getProcessType();
    static void setProcessType(RS2::ProcessType type);
    // Read from the page matrix: set with it, by the station, through the door.
    static bool getUsePositiveX();
    static bool getUsePositiveY();
    static LC_MotionLimits getMotionLimits();

private:
    // Export threads read while the GUI thread writes: every access goes through one lock.
    template <class T> static T read(T Settings::*field);
    template <class T> static void write(T Settings::*field, T const& value);
    static std::mutex& lock();
    static Settings& current();
    // Counted under the lock.
    static std::uint64_t& changeCount();
};
