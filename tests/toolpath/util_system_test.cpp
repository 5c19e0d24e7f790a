// Running an outside program: exit codes, arguments that never meet a shell, output files, and the ways a run
// ends without an exit code (could not start, crashed, aborted, timed out).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <thread>

#include "util.h"

namespace {

QString systemOutputPath(const char* name)
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString("%1/%2_%3_%4").arg(TK_TEST_OUTPUT_DIR, info->test_suite_name(), info->name(), name);
}

QByteArray fileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(UtilSystem, ExitCodesAndOutputFiles)
{
    const QString out = systemOutputPath("out.txt");
    const QString err = systemOutputPath("err.txt");
    // The words reach the program as they are: no shell splits, expands or chains them.
    EXPECT_EQ(Util::System("printf", {"%s|", "a b", "$HOME", "; exit 7"}, err, out), 0);
    EXPECT_EQ(fileText(out), QByteArray("a b|$HOME|; exit 7|"));
    EXPECT_EQ(Util::System("sh", {"-c", "echo oops >&2; exit 3"}, err, out), 3);
    EXPECT_EQ(fileText(err), QByteArray("oops\n"));
    EXPECT_EQ(fileText(out), QByteArray("")); // truncated, not appended to
    // Without file names the output goes nowhere.
    EXPECT_EQ(Util::System("sh", {"-c", "echo hidden; exit 0"}, QString(), QString()), 0);
    // Standard input is empty, so a program reading it does not hang.
    EXPECT_EQ(Util::System("cat", {}, err, out), 0);
}

TEST(UtilSystem, RunsThatGiveNoExitCode)
{
    // A program that does not exist never started: -1, not 0.
    EXPECT_EQ(Util::System("/nonexistent/tavrinkep-no-such-program", {}, QString(), QString()), -1);
    // A crash is no success.
    EXPECT_EQ(Util::System("sh", {"-c", "kill -SEGV $$"}, QString(), QString()), -1);

    // Aborted: the flag is already set when the wait begins.
    std::atomic_bool abort{true};
    EXPECT_EQ(Util::System("sleep", {"60"}, QString(), QString(), &abort), -1);

    // Aborted from another thread while the program runs; the program says when it runs.
    const QString ready = systemOutputPath("ready.txt");
    QFile::remove(ready);
    std::atomic_bool later{false};
    std::thread watcher([&] {
        while (!QFile::exists(ready)) {
            std::this_thread::yield();
        }
        later = true;
    });
    EXPECT_EQ(Util::System("sh", {"-c", "echo up; exec sleep 60"}, QString(), ready, &later), -1);
    watcher.join();

    // Hung: the time limit ends it.
    EXPECT_EQ(Util::System("sleep", {"60"}, QString(), QString(), nullptr, 200), -1);
}
