// One main for the benchmarks that need a widget application: offscreen unless the caller chose a platform, and the
// user's folders in a scratch folder, as the tests have them.
#pragma once

#include <QApplication>
#include <benchmark/benchmark.h>
#include <functional>

#include "test_user_dirs.h"

// A first frame that has not come by then is a broken run, not a slow one.
constexpr int kFrameTimeoutMs = 120000;

inline int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& setUp = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    useScratchUserDirs();
    QApplication app(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
