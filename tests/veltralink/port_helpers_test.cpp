// The port helpers: a busy wait on the processor clock and a debug line on standard output, both kept out of the
// library's exports.
#include "stdafx.h"

#include "library_symbols.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>


#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// What standard output received while call ran, read from the descriptor before anything else flushes it.
template <typename Call> std::string capturedStdout(Call call)
{
    std::fflush(stdout);
    char pattern[] = "/tmp/veltralink-stdout-XXXXXX";
    const int file = mkstemp(pattern);
    if (file < 0) {
        ADD_FAILURE() << "no scratch file for standard output";
        return {};
    }
    unlink(pattern);
    const int saved = dup(STDOUT_FILENO);
    dup2(file, STDOUT_FILENO);
    call();
    std::string received;
    char buffer[256];
    lseek(file, 0, SEEK_SET);
    for (ssize_t n; (n = read(file, buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(n));
    }
    // Whatever a missing flush left behind goes to the scratch file, not to the test's own output.
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
    close(file);
    return received;
}

} // namespace

TEST(PortHelpers, MyDelayReturnsAReadingAtLeastTheTicksPastItsStart)
{
    // A hundredth of a second of processor time.
    const long ticks = CLOCKS_PER_SEC / 100;
    const std::clock_t before = std::clock();
    ASSERT_NE(before, static_cast<std::clock_t>(-1)) << "the processor clock cannot be read here";
    const std::clock_t reading = MyDelay(ticks);
    const std::clock_t after = std::clock();
    EXPECT_GE(reading - before, ticks);
    // A reading of the clock, not the start plus the ticks worked out.
    EXPECT_LE(reading, after);
}

TEST(PortHelpers, MyDelayOfNoTicksOrNegativeTicksReturnsAtOnce)
{
    // In a child with a bound of its own: a wait that took a negative count for a far end would never return.
    // The child's end of the pipe closes when it exits.
    int ended[2];
    ASSERT_EQ(pipe(ended), 0) << "no pipe to the child";
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        close(ended[0]);
        for (const long ticks : {0L, -1L, -static_cast<long>(CLOCKS_PER_SEC), LONG_MIN}) {
            const std::clock_t before = std::clock();
            if (MyDelay(ticks) < before) {
                _exit(2);
            }
        }
        _exit(0);
    }
    close(ended[1]);
    constexpr int kChildBoundMs = 10000;
    pollfd closed{ended[0], POLLIN, 0};
    const bool exited = poll(&closed, 1, kChildBoundMs) > 0;
    close(ended[0]);
    if (!exited) {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(exited) << "MyDelay with no or negative ticks: still waiting after " << kChildBoundMs << " ms";
    ASSERT_TRUE(WIFEXITED(status)) << "the child waiting on MyDelay crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "MyDelay returned a reading before its start";
}

TEST(PortHelpers, NeitherHelperIsAmongTheLibrarysExportedSymbols)
{
    const std::vector<LibrarySymbol> exported = librarySymbols();
    const auto exports = [&](const std::string& function) {
        return std::any_of(exported.begin(), exported.end(),
                           [&](const LibrarySymbol& symbol) { return symbol.name.rfind(function + "(", 0) == 0; });
    };
    // The table was read: a function the library does export is in it.
    ASSERT_TRUE(exports("HexToShortData")) << exported.size() << " symbols read";
    EXPECT_FALSE(exports("MyDelay"));
    EXPECT_FALSE(exports("DebugMessagex"));
}

TEST(PortHelpers, DebugMessagexWritesTheTextAndALineFeedFlushed)
{
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"a plain line", "link open on /dev/ttyUSB0"},
        {"nothing", ""},
        {"a Chinese text", "连接成功"},
        // The whole string, not the text up to its first zero byte.
        {"a zero byte inside",
         std::string("DA\0"
                     "01",
                     5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(capturedStdout([&] { DebugMessagex(c.text); }), c.text + "\n");
    }
}
