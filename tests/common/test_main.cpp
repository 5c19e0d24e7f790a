// Test entry point for suites that need no GUI objects.
#include <gtest/gtest.h>

#include "test_user_dirs.h"

int main(int argc, char** argv)
{
    useScratchUserDirs();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
