// A folder of the running test's own name under the suite's output folder, emptied first, so that tests run side
// by side never share files.
#pragma once

#include <QDir>
#include <QString>
#include <gtest/gtest.h>

inline QString testOutputFolder()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromLatin1(info->test_suite_name()) + QLatin1Char('_') + QString::fromLatin1(info->name());
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    QDir dir(QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name);
    dir.removeRecursively();
    QDir().mkpath(dir.path());
    return dir.path();
}
