// A job of a CNC view that the machine holds and lets go of, whoever held it (the Hold button, the console, a
// refused line, the door): the view's Start button after each step says what its next click does, and that click
// asks the machine for it.
#pragma once

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

#include "laserdef.h"

struct HoldStep {
    const char* what;
    // A report of this machine state; clickStart (no state a report carries) for a click on the Start button.
    int machineState;
    const char* shown;
    // The command the click sent, by its beginning; none for a report.
    const char* sent;
    static constexpr int clickStart = -1000;
};

inline std::vector<HoldStep> holdSteps()
{
    constexpr int click = HoldStep::clickStart;
    return {
        {"a hold without a job of the view", LaserDef::HOLD0, "Start", nullptr},
        {"the machine runs on its own", LaserDef::RUN, "Start", nullptr},
        {"idle", LaserDef::IDLE, "Start", nullptr},
        {"Start", click, "Pause", "onDeviceProduceProgramClicked"},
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
    };
}

// Walks the steps on a view: report(state) brings a machine state's report, click() clicks Start, shown() is the
// Start button's text, and calls() the commands sent so far.
template <class Report, class Click, class Shown, class Calls>
void walkHoldSteps(Report report, Click click, Shown shown, Calls calls)
{
    for (const HoldStep& step : holdSteps()) {
        SCOPED_TRACE(step.what);
        const int from = static_cast<int>(calls().size());
        if (step.machineState == HoldStep::clickStart)
            click();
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
