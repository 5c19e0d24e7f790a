// Plain integer enumerations shared by the devices, their controllers, the main window and the pages.
#pragma once

#include <cstdint>

namespace LaserDef {

// How a device is driven; chooses its controller.
enum ControlType : int {
    NONE = 0,
    GRBL = 1,
    ORREL = 2,
    LASER = 3,
    DRUMLIN = 4,
    VELTRA = 5,
};

// The machine state read from a status report; UNKNOWN before any report. Value 0 is not used.
enum MachineState : int {
    UNKNOWN = -1,
    IDLE = 1,
    ALARM = 2,
    RUN = 3,
    HOME = 4,
    HOLD0 = 5,
    HOLD1 = 6,
    QUEUE = 7,
    CHECK = 8,
    DOOR0 = 9,
    DOOR1 = 10,
    DOOR2 = 11,
    DOOR3 = 12,
    JOG = 13,
    SLEEP = 14,
};

// Where a job stands on its controller. Idle: none. Starting: Start was taken and nothing of the job has gone yet (a
// question is open, the machine's laser mode is being set, the job is being written). Resting: its lines are read
// and the machine is brought to rest before the first goes. Streaming: its lines go out as the machine answers.
// ToolChange: a tool change is written; no job line follows until it is answered. Held: paused by Pause or by a hold
// the machine reported (the door, the console's "!"); no job line goes until Resume, or until the machine runs again
// after a hold it reported. Refused: held by a line the machine refused, the user asked once. Ending: every job line answered,
// the machine's idle report ends it. Closing: it has ended, its end lines are still answered.
enum class JobPhase : int32_t { Idle, Starting, Resting, Streaming, ToolChange, Held, Refused, Ending, Closing };

// How a job that reached the machine ended, as the user is told once: run to its end, stopped, or by an alarm the
// machine raised.
enum class JobEnding : int32_t { Finished, Stopped, Alarm };

// Where a job or frame is placed.
enum CutOrigin : int {
    CURRENT_POSITION = 0,
    USER_ORIGIN = 1,
    ABSOLUTE_POSITION = 2,
};

// The corner of the machine's origin.
enum LaserOrigin : int {
    REAR_LEFT = 0,
    REAR_RIGHT = 1,
    FRONT_LEFT = 2,
    FRONT_RIGHT = 3,
};

// Probe feed choice of the pages.
enum ProbeSpeed : int {
    PROBE_SLOW = 0,
    PROBE_MEDIUM = 1,
    PROBE_FAST = 2,
};

enum ConnectType : int {
    DISCONNECTED = 0,
    CONNECTED = 1,
};

} // namespace LaserDef

// Three job flags every controller reports: moving, a status flag, finished (1 ends the job). A job that has
// started on the machine reports moving 1 without finished (the G-code controllers from its first streamed line).
// The G-code controllers set the status flag to kJobCompleted when a job ran to its end, and leave it 0 when a job
// was stopped or cut off; a job refused before any of it reached the machine ends with kJobNotStarted.
// The controller's job phase comes with them: while it says Starting the flags are those of the job before.
struct ProduceState {
    static constexpr int32_t kJobCompleted = 1;
    static constexpr int32_t kJobNotStarted = -1;
    int32_t moving = 0;
    int32_t status = 0;
    int32_t finished = 0;
    LaserDef::JobPhase phase = LaserDef::JobPhase::Idle;
    // The job's lines: all, sent, answered.
    int32_t linesAll = 0;
    int32_t linesSent = 0;
    int32_t linesAnswered = 0;
};
