// The real program under Xvfb: a copy with scratch user folders shows its main window within 10 s, is pictured,
// and writes its settings into the user's folders when its close button is pressed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
const char* const kScript = R"SH(
set -u
root="$1"; program="$2"; shot="$3"
"$root/bin/TavrinKep" > "$root/program.log" 2>&1 &
pid=$!
# Shown means mapped on the screen; the window manager-less server maps it as soon as the program shows it.
win=$(timeout 10 xdotool search --sync --onlyvisible --name '^Tavrinkep$' | head -n 1)
if [ -z "$win" ]; then echo "not shown within 10 s"; kill $pid; exit 3; fi
eval "$(xdotool getwindowgeometry --shell "$win")"
import -window root "$shot"
# The close button sits at the right end of the app bar.
xdotool mousemove $((X + WIDTH - 18)) $((Y + 16)) click 1
timeout 20 tail --pid=$pid -f /dev/null || { echo "did not close"; kill $pid; exit 4; }
wait $pid
)SH";
} // namespace

TEST(ProgramStartTest, ShowsTheMainWindowWithinTenSeconds)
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

    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // The user's folders, where the program keeps what it writes.
    for (const char* home : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.insert(QLatin1String(home), root.filePath(QStringLiteral("home/") + QLatin1String(home)));
    run.setProcessEnvironment(env);
    run.start(QStringLiteral(TK_SOURCE_DIR "/tests/tools/xvfb_run_free.sh"),
              {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1600x1000x24"),
               QStringLiteral("bash"), QStringLiteral("-c"), QString::fromLatin1(kScript), QStringLiteral("run"),
               root.path(), QStringLiteral(TK_PROGRAM_PATH), shot});
    ASSERT_TRUE(run.waitForFinished(90000));
    const QString output = QString::fromUtf8(run.readAll());
    ASSERT_EQ(run.exitCode(), 0) << output.toStdString();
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
