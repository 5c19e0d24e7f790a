// Exports copy the drawing on the calling thread and write on a worker, one at a time.
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "gcode_job_support.h"
#include "lc_gcodejob.h"
#include "qc_exportrunner.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"

namespace {

// Drives an export runner through its two-step start: the function given to start takes the copy
// on the calling thread and returns a writer, which then runs on a worker. Promises and shared
// futures hold a writer at a known point, so the checks made meanwhile do not depend on timing.
// Each test has its own runner, and waits for a writer to end before it checks that the runner is
// free.
std::string exportPath(const char* suffix)
{
    // The running test's name goes into the file name, so tests do not overwrite each other's
    // output: "before" gives the test name followed by "_before.nc".
    return gcodetest::outputPath(std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_"
                                 + suffix + ".nc");
}

// Generous: only a broken run waits this long.
constexpr auto ExportPatience = std::chrono::seconds(30);

} // namespace

TEST(ExportRunner, OneExportAtATime)
{
    QC_ExportRunner runner;
    std::promise<void> go;
    // A shared future can be copied into the writer and waited on from a const lambda; a plain
    // future allows neither.
    std::shared_future<void> released = go.get_future().share();
    std::promise<void> firstDone;
    std::future<void> firstFinished = firstDone.get_future();

    ASSERT_TRUE(runner.start([&] {
        return [released, &firstDone] {
            released.wait();
            firstDone.set_value();
        };
    }));
    EXPECT_TRUE(runner.isRunning());

    // Stays false only if a refused start never calls its copy step, so a refusal costs no copy of
    // the drawing.
    bool secondTaken = false;
    EXPECT_FALSE(runner.start([&] {
        secondTaken = true;
        return QC_ExportRunner::Writer([] {});
    }));
    EXPECT_FALSE(secondTaken);

    go.set_value();
    ASSERT_EQ(firstFinished.wait_for(ExportPatience), std::future_status::ready);
    // The promise is set inside the writer, before it has returned, so the runner may still count
    // as running until this wait is over.
    runner.wait();
    EXPECT_FALSE(runner.isRunning());

    std::promise<void> thirdDone;
    std::future<void> thirdFinished = thirdDone.get_future();
    EXPECT_TRUE(runner.start([&] { return [&thirdDone] { thirdDone.set_value(); }; }));
    ASSERT_EQ(thirdFinished.wait_for(ExportPatience), std::future_status::ready);
}

// A view's background write never stands in the user's way: the user's save waits for it to end and then goes; a
// background write asked for while the user's runs is refused (the view tries again later), as is a second one.
TEST(ExportRunner, AUsersExportWaitsForABackgroundWriteInsteadOfBeingRefused)
{
    QC_ExportRunner runner;
    std::promise<void> go;
    std::shared_future<void> released = go.get_future().share();
    bool backgroundDone = false;
    ASSERT_TRUE(runner.start(
        [&] {
            return [released, &backgroundDone] {
                released.wait();
                backgroundDone = true;
            };
        },
        QC_ExportRunner::Kind::Background));
    EXPECT_FALSE(runner.isRunning()) << "a background write counts as no export of the user's";
    EXPECT_FALSE(runner.start([] { return QC_ExportRunner::Writer([] {}); }, QC_ExportRunner::Kind::Background));

    // The user's save comes while the background write still runs: it waits, then goes.
    std::promise<void> starting;
    // The returned future has to be kept in a variable: a discarded one would block here in its
    // destructor, waiting for a signal that is only given further down.
    auto freeing = std::async(std::launch::async, [&go, asked = starting.get_future()]() mutable {
        asked.wait();
        go.set_value();
    });
    // Must come before the user's start, which holds this thread until the background writer ends;
    // the release can then only come from the helper thread.
    starting.set_value();
    std::promise<bool> userDone;
    std::future<bool> userFinished = userDone.get_future();
    ASSERT_TRUE(runner.start([&] {
        EXPECT_TRUE(backgroundDone) << "the user's copy was taken before the background write ended";
        return [&userDone, &backgroundDone] { userDone.set_value(backgroundDone); };
    }));
    EXPECT_TRUE(runner.isRunning());
    EXPECT_FALSE(runner.start([] { return QC_ExportRunner::Writer([] {}); }, QC_ExportRunner::Kind::Background));
    ASSERT_EQ(userFinished.wait_for(ExportPatience), std::future_status::ready);
    EXPECT_TRUE(userFinished.get());
    runner.wait();
}

TEST(ExportRunner, NothingRunsWithoutAWriterAndAFailingWriterFreesTheNext)
{
    QC_ExportRunner runner;
    // A copy step that returns an empty writer makes start fail, and the runner stays free.
    EXPECT_FALSE(runner.start([] { return QC_ExportRunner::Writer(); }));
    EXPECT_FALSE(runner.isRunning());

    // The exception is thrown on the worker; it must neither end the program nor leave the runner
    // taken.
    ASSERT_TRUE(runner.start([] { return [] { throw std::runtime_error("disk full"); }; }));
    runner.wait();
    EXPECT_FALSE(runner.isRunning());
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    EXPECT_TRUE(runner.start([&] { return [&done] { done.set_value(); }; }));
    ASSERT_EQ(finished.wait_for(ExportPatience), std::future_status::ready);
}

TEST(ExportRunner, TheFileShowsTheDrawingAsItWasWhenTheExportStarted)
{
    RS_Graphic drawing;
    auto* layer = new RS_EngraveConfig(2);
    drawing.getEngraveLayerList()->add(layer);
    auto* line = new RS_Line(&drawing, RS_Vector(10, 10), RS_Vector(40, 10));
    line->setEngraveConfig(layer);
    drawing.addEntity(line);
    const std::string before = exportPath("before");
    ASSERT_TRUE(LC_GCodeJob::exportFile(drawing, before).saved);

    QC_ExportRunner runner;
    std::promise<void> edited;
    std::shared_future<void> editDone = edited.get_future().share();
    const std::string exported = exportPath("exported");
    ASSERT_TRUE(runner.start([&] {
        // The job is built in the copy step, before the edits below, and shared with the writer
        // that saves it later.
        auto job = std::make_shared<LC_GCodeJob>(drawing);
        return [job, exported, editDone] {
            // Holds the save back until both edits are done, so a job still reading the live
            // drawing would write the line at (110, 60) to (140, 60).
            editDone.wait();
            job->save(exported);
        };
    }));
    // The user goes on editing while the worker writes.
    line->move(RS_Vector(100, 50));
    drawing.addEntity(new RS_Line(&drawing, RS_Vector(0, 0), RS_Vector(5, 5)));
    edited.set_value();
    runner.wait();

    const std::string after = exportPath("after");
    ASSERT_TRUE(LC_GCodeJob::exportFile(drawing, after).saved);
    // Two missing or empty files would also compare equal.
    EXPECT_FALSE(gcodetest::readFile(before).empty());
    EXPECT_EQ(gcodetest::readFile(exported), gcodetest::readFile(before));
    // Shows that the edits do change the output, without which the equality above would prove
    // nothing.
    EXPECT_NE(gcodetest::readFile(exported), gcodetest::readFile(after));
}
