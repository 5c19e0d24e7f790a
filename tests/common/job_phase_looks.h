// What a job view shows for each phase of the controller's job it asked for: its state (the views' shared numbering:
// idle 0, running 1, paused 2, starting 3) and Start's caption, which names what the next click does.
#pragma once

#include <vector>

#include "laserdef.h"

struct JobPhaseLook {
    LaserDef::JobPhase phase;
    int state;
    const char* caption;
};

inline std::vector<JobPhaseLook> jobPhaseLooks()
{
    using Phase = LaserDef::JobPhase;
    constexpr int idle = 0;
    constexpr int running = 1;
    constexpr int paused = 2;
    constexpr int starting = 3;
    return {
        {Phase::Idle, idle, "Start"},          {Phase::Starting, starting, "Start"},
        {Phase::Resting, starting, "Start"},   {Phase::Streaming, running, "Pause"},
        {Phase::ToolChange, running, "Pause"}, {Phase::Held, paused, "Resume"},
        {Phase::Refused, paused, "Resume"},    {Phase::Ending, running, "Pause"},
        {Phase::Closing, running, "Pause"},
    };
}
