// Test entry point for suites that paint or build widgets: one QApplication on the offscreen platform.
#include <QApplication>
#include <gtest/gtest.h>

#include "test_user_dirs.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useScratchUserDirs();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
