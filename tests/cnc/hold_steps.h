// A job of a CNC view that the controller holds and lets go on, whoever held it (Pause, the machine's hold the
// controller follows, a refused line), or that a stop or a reset ends while it is held: the view's Start button after
// each step says what its next click does, read from the controller's job phase alone, and that click asks the
// machine for it.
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
    // The controller's job record: the job started on the machine (streaming), held (by the machine's hold it
    // followed, or by a refused line), going on again, or over (stopped, reset).
    static constexpr int jobStarted = -1001;
    static constexpr int jobEnded = -1002;
    static constexpr int jobHeld = -1003;
    static constexpr int jobRefused = -1004;
    static constexpr int jobGoesOn = -1005;

    // The controller's record a step brings; none for a report or a click.
    static bool isRecord(int step) { return step <= jobStarted && step >= jobGoesOn; }
    static ProduceState recordOf(int step)
    {
        switch (step) {
        case jobEnded:
            return ProduceState{0, 0, 1, LaserDef::JobPhase::Idle};
        case jobHeld:
            return ProduceState{1, 0, 0, LaserDef::JobPhase::Held};
        case jobRefused:
            return ProduceState{1, 0, 0, LaserDef::JobPhase::Refused};
        default:
            return ProduceState{1, 0, 0, LaserDef::JobPhase::Streaming};
        }
    }
};

inline std::vector<HoldStep> holdSteps()
{
    constexpr int click = HoldStep::clickStart;
    constexpr int started = HoldStep::jobStarted;
    constexpr int ended = HoldStep::jobEnded;
    constexpr int held = HoldStep::jobHeld;
    constexpr int refused = HoldStep::jobRefused;
    constexpr int goesOn = HoldStep::jobGoesOn;
    return {
        {"another view's job runs", started, "Start", nullptr},
        {"another view's job is held", held, "Start", nullptr},
        {"another view's job is over", ended, "Start", nullptr},
        {"a hold without a job", LaserDef::HOLD0, "Start", nullptr},
        {"the machine runs on its own", LaserDef::RUN, "Start", nullptr},
        {"idle", LaserDef::IDLE, "Start", nullptr},
        {"Start", click, "Start", "onDeviceProduceProgramClicked"},
        {"a hold before the job started", LaserDef::HOLD0, "Start", nullptr},
        {"idle again", LaserDef::IDLE, "Start", nullptr},
        {"the machine started the job", started, "Pause", nullptr},
        {"the job runs", LaserDef::RUN, "Pause", nullptr},
        {"a hold report: the controller decides, not the view", LaserDef::HOLD0, "Pause", nullptr},
        {"the controller holds the job with the machine", held, "Resume", nullptr},
        {"Resume", click, "Pause", "onDeviceProduceResumeClicked"},
        {"a report sent before the resume", LaserDef::HOLD0, "Pause", nullptr},
        {"running again", LaserDef::RUN, "Pause", nullptr},
        {"Pause", click, "Resume", "onDeviceProducePauseClicked"},
        {"a report sent before the pause", LaserDef::RUN, "Resume", nullptr},
        {"stopping", LaserDef::HOLD1, "Resume", nullptr},
        {"held", LaserDef::HOLD0, "Resume", nullptr},
        {"the controller lets the job go on with the machine", goesOn, "Pause", nullptr},
        {"the door opened", LaserDef::DOOR1, "Pause", nullptr},
        {"the controller holds the job for the door", held, "Resume", nullptr},
        {"no report", LaserDef::UNKNOWN, "Resume", nullptr},
        {"a value no machine reports", 0, "Resume", nullptr},
        {"Resume after the door", click, "Pause", "onDeviceProduceResumeClicked"},
        {"a line refused: the controller holds the job and asks", refused, "Resume", nullptr},
        {"resumed from the question", goesOn, "Pause", nullptr},
        {"held once more", held, "Resume", nullptr},
        {"reset while held: the machine's alarm", LaserDef::ALARM, "Resume", nullptr},
        {"a move of something else", LaserDef::RUN, "Resume", nullptr},
        {"the controller ends the reset job", ended, "Start", nullptr},
        {"idle after the reset", LaserDef::IDLE, "Start", nullptr},
        {"Start again", click, "Start", "onDeviceProduceProgramClicked"},
        {"started again", started, "Pause", nullptr},
        {"Pause again", click, "Resume", "onDeviceProducePauseClicked"},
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
        else if (HoldStep::isRecord(step.machineState))
            produce(HoldStep::recordOf(step.machineState));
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
