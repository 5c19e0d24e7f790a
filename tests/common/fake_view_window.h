// A stand-in main window in its view role for page tests: the units and the menu from fields the test sets, the
// commands recorded. Installed while it lives.
#pragma once

#include "recorded_calls.h"
#include "viewwindow.h"

class FakeViewWindow : public RecordingFake<ViewWindow> {
public:
    using RecordingFake::RecordingFake;

    bool mm = true;
    bool feedSec = true;
    FluMenu* menuMain = nullptr;

    bool canvasUnitMm() const override { return mm; }
    bool laserFeedUnitSec() const override { return feedSec; }
    FluMenu* getMenuMain() const override { return menuMain; }
    void canvasMouseEnter() override { log.record("canvasMouseEnter"); }
    void canvasMouseLeave() override { log.record("canvasMouseLeave"); }
    void onMainLaserWorkflow() override { log.record("onMainLaserWorkflow"); }
    void onViewChatGPTClicked() override { log.record("onViewChatGPTClicked"); }
};
