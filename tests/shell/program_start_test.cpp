// The real program under Xvfb: a copy with scratch user folders shows its main window (after the 5-second splash), is
// pictured, and writes its settings into the user's folders when its close button is pressed. Each step of the script
// has a bound of its own and says when it starts; how soon the window shows is measured by bench/first_window.sh.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bounded_run.h"

namespace {
// Generous on a busy machine: the bounds only keep a stuck step from holding the run.
const char* const kScript = R"SH(
set -u
root="$1"; program="$2"; shot="$3"
step() { echo "$(date +%T.%3N) $*"; }
fail() { local code=$1; shift; echo "$(date +%T.%3N) failed: $*"; echo "--- program output:"; cat "$root/program.log"; kill -KILL $pid 2>/dev/null; exit "$code"; }
bounded() { local seconds=$1; shift; timeout -k 5 "$seconds" "$@"; }
step "start the program"
"$root/bin/TavrinKep" > "$root/program.log" 2>&1 &
pid=$!
# Shown means mapped on the screen; the window manager-less server maps it as soon as the program shows it.
step "wait for the main window to show"
win=$(bounded 90 xdotool search --sync --onlyvisible --name '^Tavrinkep$' | head -n 1)
[ -n "$win" ] || fail 3 "not shown within 90 s"
step "read the window's place"
geometry=$(bounded 30 xdotool getwindowgeometry --shell "$win") || fail 5 "no geometry"
eval "$geometry"
step "picture the screen"
bounded 60 import -window root "$shot" || fail 6 "no picture"
# The close button sits at the right end of the app bar.
step "click the close button"
bounded 30 xdotool mousemove $((X + WIDTH - 18)) $((Y + 16)) click 1 || fail 7 "the click was not made"
step "wait for the program to end"
bounded 60 tail --pid=$pid -f /dev/null || fail 4 "did not close within 60 s"
wait $pid
step "ended with $?"
)SH";
// Above the sum of the script's and the X server's bounds, so that one of theirs says which step it was.
constexpr int kRunMs = 420000;
} // namespace

TEST(ProgramStartTest, ShowsTheMainWindowAndWritesIntoTheUserFolders)
{
    for (const char* tool : {"Xvfb", "xdotool", "import"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed";
    }
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("bin"));
    QDir(root.path()).mkpath(QStringLiteral("Resources/data/files/i18n"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TK_PROGRAM_PATH), root.filePath(QStringLiteral("bin/TavrinKep"))));
    for (const char* name : {"Tavrinkep_zh_CN.qm", "Tavrinkep_en_US.qm"}) {
        QFile::copy(QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n/") + QLatin1String(name),
                    root.filePath(QStringLiteral("Resources/data/files/i18n/")) + QLatin1String(name));
    }
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    const QString shot = QStringLiteral(TK_TEST_OUTPUT_DIR "/program_start.png");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The user's folders, where the program keeps what it writes.
    for (const char* home : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.insert(QLatin1String(home), root.filePath(QStringLiteral("home/") + QLatin1String(home)));
    // The user notice was postponed just now: nothing lies over the close button.
    const QString config = root.filePath(QStringLiteral("home/XDG_CONFIG_HOME/TavrinKep"));
    QDir().mkpath(config);
    QFile settings(config + QStringLiteral("/settings.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("{\"UserNoticeStart\":%1}").arg(QDateTime::currentSecsSinceEpoch()).toUtf8());
    settings.close();
    const BoundedRun run =
        runBounded(QStringLiteral(TK_SOURCE_DIR "/tests/tools/xvfb_run_free.sh"),
                   {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
                    QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(kScript), QStringLiteral("run"),
                    root.path(), QStringLiteral(TK_PROGRAM_PATH), shot},
                   kRunMs, env);
    ASSERT_TRUE(run.succeeded()) << run.report();
    EXPECT_TRUE(QFile::exists(shot));
    // The destructor wrote the settings into the user's folders, and nothing was written beside the program, even
    // where that folder is writable (the build tree).
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("home/XDG_CONFIG_HOME/TavrinKep/settings.json"))));
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("home/XDG_DATA_HOME/TavrinKep/databases/app.db3"))));
    EXPECT_TRUE(QDir(root.filePath(QStringLiteral("home/XDG_CACHE_HOME/TavrinKep"))).exists());
    EXPECT_EQ(QDir(root.filePath(QStringLiteral("Resources/data"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("files")});
    EXPECT_EQ(
        QDir(root.filePath(QStringLiteral("Resources/data/files"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList{QStringLiteral("i18n")});
}
