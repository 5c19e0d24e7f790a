// Saves and exports that fail tell the user why, in the interface language: a full disk, a read-only folder, a
// folder that is gone. The read-only and full disks are small file systems of their own, mounted for a child run
// of this program in a mount namespace of its own.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include "bounded_run.h"
#include "shell_test_support.h"
#include "../velumkit/childrun.h"
#include "flulocale.h"
#include "lc_filefailure.h"
#include "lc_filefilters.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_line.h"

namespace {
// Set for the child run: the folders of the read-only and the full file system.
const char* const kReadOnlyMountVar = "TK_TEST_READONLY_MOUNT";
const char* const kFullMountVar = "TK_TEST_FULL_MOUNT";

// Writes the current drawing and returns what the alert said about it (nothing seen: an empty alert).
CaughtAlert writeAndCatch(MainWindow& window, const QString& path, MainWindow::FileKind kind)
{
    CaughtAlert caught;
    answerNextAlert(caught);
    EXPECT_TRUE(window.writeFile(path, kind)) << path.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return caught.seen; }, 30000)) << path.toStdString();
    EXPECT_TRUE(
        QTest::qWaitFor([] { return !QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); }, 30000));
    return caught;
}

class FileReasonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LC_FileFilters::registerAll();
        window = std::make_unique<MainWindow>();
        window->onProjectTabAddClicked();
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        auto* line = new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(40, 30));
        // On the active layers, as the drawing tools put it: a job holds what is on an engrave layer.
        line->setLayerToActive();
        line->calculateBorders();
        drawing->addEntity(line);
        // As after the user's own drawing.
        drawing->setModified(true);
    }
    void TearDown() override
    {
        window->switchLocale(FluLocaleType::en_US);
        QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument()->setModified(false);
    }

    // The alert of a failed write: its title, the reason and the file's path.
    static void expectReason(const CaughtAlert& alert, const QString& title, const QString& reason, const QString& path)
    {
        EXPECT_EQ(alert.title, title);
        EXPECT_TRUE(alert.message.contains(reason)) << alert.message.toStdString();
        EXPECT_TRUE(alert.message.contains(QDir::toNativeSeparators(path))) << alert.message.toStdString();
    }

    ScratchDataDir data;
    QTemporaryDir files;
    std::unique_ptr<MainWindow> window;
};
} // namespace

TEST_F(FileReasonsTest, AFailedSaveOrExportTellsWhyInBothLanguages)
{
    const QString missing = files.filePath(QStringLiteral("gone/plate.kep"));
    const QString full = QStringLiteral("/dev/full");
    struct Case {
        FluLocaleType::LocaleMode language;
        QString path;
        MainWindow::FileKind kind;
        const char* title;
        const char* reason;
    } cases[] = {
        {FluLocaleType::en_US, missing, MainWindow::FileKind::Project, "The file could not be written.",
         "The folder does not exist."},
        {FluLocaleType::en_US, full, MainWindow::FileKind::GCode, "The file could not be written.",
         "The disk is full. Free some space or choose another disk."},
        {FluLocaleType::zh_CN, missing, MainWindow::FileKind::Project, "无法写入该文件。", "文件夹不存在。"},
        {FluLocaleType::zh_CN, full, MainWindow::FileKind::GCode, "无法写入该文件。",
         "磁盘已满。请释放一些空间或选择其他磁盘。"},
    };
    for (const Case& c : cases) {
        window->switchLocale(c.language);
        const CaughtAlert alert = writeAndCatch(*window, c.path, c.kind);
        expectReason(alert, QString::fromUtf8(c.title), QString::fromUtf8(c.reason), c.path);
    }
    // The project that was not saved is still marked as modified.
    EXPECT_TRUE(QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument()->isModified());

    // A folder without write permission: only where permissions hold (not for the superuser).
    if (geteuid() != 0) {
        window->switchLocale(FluLocaleType::en_US);
        const QString locked = files.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkpath(locked));
        ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0555), 0);
        const QString path = locked + QStringLiteral("/plate.kep");
        expectReason(writeAndCatch(*window, path, MainWindow::FileKind::Project),
                     QStringLiteral("The file could not be written."),
                     QStringLiteral("The folder is read-only, or you may not write to it."), path);
        chmod(QFile::encodeName(locked).constData(), 0755);
    }
}

// A picture whose file is gone and whose pixels the drawing never held cannot go into the project: the save
// fails and says so, and no file is left.
TEST_F(FileReasonsTest, APictureThatCannotBeEmbeddedIsTheReason)
{
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    const std::string gone = files.filePath(QStringLiteral("gone.png")).toStdString();
    drawing->addEntity(new RS_Image(
        drawing,
        RS_ImageData(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(10, 10), gone, 50, 50, 0)));
    const QString path = files.filePath(QStringLiteral("plate.kep"));
    expectReason(writeAndCatch(*window, path, MainWindow::FileKind::Project),
                 QStringLiteral("The file could not be written."),
                 QStringLiteral("A picture of the drawing could not be embedded: its file cannot be read."), path);
    EXPECT_FALSE(QFile::exists(path));
}

// Runs in the child only, where a read-only and a full file system are mounted.
TEST_F(FileReasonsTest, ReadOnlyAndFullDisksInTheirOwnMounts)
{
    const QString readOnly = qEnvironmentVariable(kReadOnlyMountVar);
    const QString full = qEnvironmentVariable(kFullMountVar);
    if (readOnly.isEmpty() || full.isEmpty())
        GTEST_SKIP() << "runs in the child of ReadOnlyAndFullDisksTellTheirReason";
    const QString title = QStringLiteral("The file could not be written.");
    const QString readOnlyText = QStringLiteral("The folder is read-only, or you may not write to it.");
    const QString fullText = QStringLiteral("The disk is full.");
    const struct {
        QString path;
        MainWindow::FileKind kind;
        QString reason;
    } cases[] = {
        {readOnly + QStringLiteral("/plate.kep"), MainWindow::FileKind::Project, readOnlyText},
        {readOnly + QStringLiteral("/plate.dxf"), MainWindow::FileKind::Dxf, readOnlyText},
        {readOnly + QStringLiteral("/plate.nc"), MainWindow::FileKind::GCode, readOnlyText},
        {full + QStringLiteral("/plate.kep"), MainWindow::FileKind::Project, fullText},
        {full + QStringLiteral("/plate.svg"), MainWindow::FileKind::Svg, fullText},
        {full + QStringLiteral("/plate.dxf"), MainWindow::FileKind::Dxf, fullText},
        {full + QStringLiteral("/plate.nc"), MainWindow::FileKind::GCode, fullText},
    };
    for (const auto& c : cases) {
        expectReason(writeAndCatch(*window, c.path, c.kind), title, c.reason, c.path);
        EXPECT_FALSE(QFile::exists(c.path)) << c.path.toStdString();
    }
}

// A small file that fails only when it is flushed is the case a buffered write loses: nothing may be reported
// as saved, and no empty file is left where the project was meant to be.
TEST(FileReasonsMountTest, ReadOnlyAndFullDisksTellTheirReason)
{
    // A mount namespace of our own, as an unprivileged user may make one, holds the two small file systems.
    if (!runBounded(QStringLiteral("unshare"), {QStringLiteral("-rm"), QStringLiteral("true")}, 30000).succeeded())
        GTEST_SKIP() << "this system lets no user make a mount namespace";
    QTemporaryDir mounts;
    const QString readOnly = mounts.filePath(QStringLiteral("readonly"));
    const QString full = mounts.filePath(QStringLiteral("full"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_TRUE(QDir().mkpath(full));
    // The full disk is filled to its last block before the program writes.
    const QString script = QStringLiteral("mount -t tmpfs -o ro,size=64k tmpfs \"$0\" && "
                                          "mount -t tmpfs -o size=64k tmpfs \"$1\" && "
                                          "{ head -c 1048576 /dev/zero > \"$1/filler\" 2>/dev/null; true; } && "
                                          "shift && exec \"$@\"");
    const ChildRun run = runChild(QStringLiteral("FileReasonsTest.ReadOnlyAndFullDisksInTheirOwnMounts"),
                                  {{QLatin1String(kReadOnlyMountVar), readOnly}, {QLatin1String(kFullMountVar), full}},
                                  {QStringLiteral("unshare"), QStringLiteral("-rm"), QStringLiteral("sh"),
                                   QStringLiteral("-c"), script, readOnly, full});
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}
