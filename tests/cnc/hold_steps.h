// A job of a CNC view that the machine holds and lets go of, whoever held it (the Hold button, the console, a
// refused line, the door), or that a stop or a reset ends while it is held: the view's Start button after each step
// says what its next click does, and that click asks the machine for it.
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "laserdef.h"

struct HoldStep {
    const char* what;
    // A report of this machine state, or one of the steps below, which no report carries.
    int machineState;
    const char* shown;
    // The command the click sent, by its beginning; none for a report.
    const char* sent;
    // A click on the Start button.
    static constexpr int clickStart = -1000;
    // The controller reports that the job started on the machine, or that it is over (stopped, reset).
    static constexpr int jobStarted = -1001;
    static constexpr int jobEnded = -1002;
};

inline std::vector<HoldStep> holdSteps()
{
    constexpr int click = HoldStep::clickStart;
    constexpr int started = HoldStep::jobStarted;
    constexpr int ended = HoldStep::jobEnded;
    return {
        {"a hold without a job of the view", LaserDef::HOLD0, "Start", nullptr},
        {"the machine runs on its own", LaserDef::RUN, "Start", nullptr},
        {"idle", LaserDef::IDLE, "Start", nullptr},
        {"Start", click, "Start", "onDeviceProduceProgramClicked"},
        {"a hold before the job started", LaserDef::HOLD0, "Start", nullptr},
        {"idle again", LaserDef::IDLE, "Start", nullptr},
        {"the machine started the job", started, "Pause", nullptr},
        {"the job runs", LaserDef::RUN, "Pause", nullptr},
        {"held from elsewhere", LaserDef::HOLD0, "Resume", nullptr},
        {"Resume", click, "Pause", "onDeviceProduceResumeClicked"},
        {"a report sent before the resume", LaserDef::HOLD0, "Pause", nullptr},
        {"running again", LaserDef::RUN, "Pause", nullptr},
        {"Pause", click, "Resume", "onDeviceProducePauseClicked"},
        {"a report sent before the pause", LaserDef::RUN, "Resume", nullptr},
        {"stopping", LaserDef::HOLD1, "Resume", nullptr},
        {"held", LaserDef::HOLD0, "Resume", nullptr},
        {"resumed from elsewhere", LaserDef::RUN, "Pause", nullptr},
        {"the door opened", LaserDef::DOOR1, "Resume", nullptr},
        {"no report", LaserDef::UNKNOWN, "Resume", nullptr},
        {"a value no machine reports", 0, "Resume", nullptr},
        {"the door closed", LaserDef::DOOR0, "Resume", nullptr},
        {"Resume after the door", click, "Pause", "onDeviceProduceResumeClicked"},
        {"running after the door", LaserDef::RUN, "Pause", nullptr},
        {"held from the console", LaserDef::HOLD0, "Resume", nullptr},
        {"resumed from the console with nothing planned yet", LaserDef::IDLE, "Resume", nullptr},
        {"its next lines move the machine", LaserDef::RUN, "Pause", nullptr},
        {"held once more", LaserDef::HOLD0, "Resume", nullptr},
        {"reset while held: the machine's alarm", LaserDef::ALARM, "Resume", nullptr},
        {"unlocked", LaserDef::IDLE, "Resume", nullptr},
        {"a move of something else", LaserDef::RUN, "Resume", nullptr},
        {"the controller ends the reset job", ended, "Start", nullptr},
        {"idle after the reset", LaserDef::IDLE, "Start", nullptr},
        {"Start again", click, "Start", "onDeviceProduceProgramClicked"},
        {"started again", started, "Pause", nullptr},
        {"the job runs again", LaserDef::RUN, "Pause", nullptr},
        {"Pause again", click, "Resume", "onDeviceProducePauseClicked"},
        {"held by the pause", LaserDef::HOLD0, "Resume", nullptr},
        {"stopped elsewhere while held: idle", LaserDef::IDLE, "Resume", nullptr},
        {"the controller ends the stopped job", ended, "Start", nullptr},
    };
}

// Walks the steps on a view: report(state) brings a machine state's report, produce(state) the controller's job
// record, click() clicks Start, shown() is the Start button's text, and calls() the commands sent so far.
template <class Report, class Produce, class Click, class Shown, class Calls>
void walkHoldSteps(Report report, Produce produce, Click click, Shown shown, Calls calls)
{
    for (const HoldStep& step : holdSteps()) {
        SCOPED_TRACE(step.what);
        const int from = static_cast<int>(calls().size());
        if (step.machineState == HoldStep::clickStart)
            click();
        else if (step.machineState == HoldStep::jobStarted)
            produce(ProduceState{1, 0, 0});
        else if (step.machineState == HoldStep::jobEnded)
            produce(ProduceState{0, 0, 1});
        else
            report(step.machineState);
        EXPECT_EQ(shown(), QLatin1String(step.shown));
        const QStringList sent = calls().mid(from);
        if (step.sent) {
            ASSERT_EQ(sent.size(), 1);
            EXPECT_TRUE(sent.first().startsWith(QLatin1String(step.sent))) << sent.first().toStdString();
        } else {
            EXPECT_TRUE(sent.isEmpty()) << sent.join(',').toStdString();
        }
    }
}
