// A main window with the machines registered, made in a scratch data folder.
#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "../app/app_test_support.h"
#include "devicesregistration.h"
#include "lc_filefilters.h"

class DeviceWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LC_FileFilters::registerAll();
        DevicesRegistration::registerMakers();
        window = std::make_unique<MainWindow>();
        DevicesRegistration::attachMainWindow(window.get());
    }
    void TearDown() override
    {
        DevicesRegistration::attachMainWindow(nullptr);
        window.reset();
    }

    ScratchDataDir data;
    std::unique_ptr<MainWindow> window;
};
