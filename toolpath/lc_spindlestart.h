// How a mill's spindle is brought to its cutting speed before the cutter enters the stock: switched on clockwise
// at the speed, then a dwell that lets it get there.
#pragma once

#include <array>
#include <string>

class LC_SpindleStart {
public:
    // Seconds a desktop spindle (a brushed DC motor, or a small air-cooled spindle on its speed controller) needs
    // from rest to its speed; the firmware itself waits as long for a spindle it restarts after a safety door.
    // No device or tool setting holds a time of its own.
    static constexpr int SpinUpSeconds = 4;
    static constexpr const char* ClockwiseWord = "M3";
    static constexpr const char* CounterClockwiseWord = "M4";
    // The firmware's dwell, whose P is in seconds.
    static constexpr const char* DwellWord = "G4";

    // The lines that start the spindle at an S value (its text as the job writes it) and wait for it: "M3 S400",
    // "G4 P4"; a job that turns it the other way starts it with "M4".
    static std::array<std::string, 2> lines(const std::string& sValue, const char* directionWord = ClockwiseWord)
    {
        return {std::string(directionWord) + " S" + sValue,
                std::string(DwellWord) + " P" + std::to_string(SpinUpSeconds)};
    }
};
