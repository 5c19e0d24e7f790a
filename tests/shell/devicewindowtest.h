// A main window made in a scratch data folder, with the file filters registered.
#pragma once

#include <gtest/gtest.h>
#include <memory>

#include "lc_filefilters.h"
#include "shell_test_support.h"

class DeviceWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LC_FileFilters::registerAll();
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override { window.reset(); }

    ScratchDataDir data;
    std::unique_ptr<MainWindow> window;
};
