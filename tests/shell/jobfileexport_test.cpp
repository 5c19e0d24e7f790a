// The job file exports of the main window, with their file dialogs answered: the G-code and the vendor controller's
// job written where the user chose, the dialog starting in the folder the user was last in and making the chosen
// file's folder the last one, a name typed without an extension given the job's, a cancel writing nothing, a failure
// told with its reason; and the laser job page's Save GCode, whose folder the next dialog and the settings file keep.
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "appdirs.h"
#include "job_page_reading.h"
#include "laserdef.h"
#include "mainlaserworkflow.h"
#include "lc_filefilters.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "shell_test_support.h"

namespace {
class JobFileExportTest : public ::testing::Test {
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
        // Where the user last opened a project.
        ASSERT_TRUE(QDir().mkpath(projects()));
        window->setLastFolderName(projects());
    }
    void TearDown() override { QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument()->setModified(false); }

    QString projects() const { return files.filePath(QStringLiteral("projects")); }
    static bool writing() { return QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); }

    struct Command {
        const char* name;
        std::function<void(MainWindow&)> run;
        const char* file;
    };
    const Command commands[2] = {{"G-code", [](MainWindow& w) { w.onFileExportGCodeClicked(); }, "job.nc"},
                                 {"vendor job", [](MainWindow& w) { w.onFileExportVTClicked(); }, "job.vt"}};

    ScratchDataDir data;
    QTemporaryDir files;
    std::unique_ptr<MainWindow> window;
};
} // namespace

TEST_F(JobFileExportTest, TheJobIsWrittenWhereChosenWhichBecomesTheLastFolder)
{
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        window->setLastFolderName(projects());
        const QString path = files.filePath(QLatin1String(c.file));
        answerNextFileDialog(path);
        c.run(*window);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writing() && QFileInfo(path).size() > 0; }, 30000));
        EXPECT_EQ(window->getLastFolderName(), QDir(files.path()).absolutePath());
    }
    QFile gcode(files.filePath(QStringLiteral("job.nc")));
    ASSERT_TRUE(gcode.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gcode.readAll().contains("G1"));
}

TEST_F(JobFileExportTest, ACancelledDialogWritesNothing)
{
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        answerNextFileDialog(QString(), &seen);
        c.run(*window);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(writing());
        QCoreApplication::processEvents();
        EXPECT_EQ(QDir(files.path()).entryList(QDir::Files), QStringList());
        EXPECT_EQ(window->getLastFolderName(), projects());
    }
}

TEST_F(JobFileExportTest, AJobThatCannotBeWrittenIsToldWithItsReason)
{
    // The vendor's link library says only that it could not create the file.
    const char* const reasons[] = {"The folder does not exist.", "The job file could not be created"};
    for (int k = 0; k < 2; ++k) {
        const Command& c = commands[k];
        SCOPED_TRACE(c.name);
        // A name typed into the dialog, below the folder it starts in, in a folder that is not there.
        const QString typed = QStringLiteral("gone/") + QLatin1String(c.file);
        const QString path = QDir(projects()).filePath(typed);
        answerNextFileDialog(typed);
        c.run(*window);
        CaughtAlert alert;
        answerNextAlert(alert);
        ASSERT_TRUE(QTest::qWaitFor([&] { return alert.seen; }, 30000));
        EXPECT_EQ(alert.title, QStringLiteral("The file could not be written."));
        EXPECT_TRUE(alert.message.contains(QLatin1String(reasons[k]))) << alert.message.toStdString();
        EXPECT_TRUE(alert.message.endsWith(QDir::toNativeSeparators(path))) << alert.message.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_EQ(window->getLastFolderName(), projects());
    }
}

// A name typed without an extension is written with the job's, in the folder the dialog starts in: the user's last
// one, never the program's.
TEST_F(JobFileExportTest, ANameTypedWithoutExtensionGetsTheJobsInTheLastFolder)
{
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        SeenFileDialog seen;
        answerNextFileDialog(QStringLiteral("plate"), &seen);
        c.run(*window);
        EXPECT_EQ(seen.folder, projects());
        const QString path =
            QDir(projects()).filePath(QStringLiteral("plate.") + QFileInfo(QLatin1String(c.file)).suffix());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writing() && QFileInfo(path).size() > 0; }, 30000))
            << path.toStdString();
        EXPECT_FALSE(QFileInfo::exists(QDir(projects()).filePath(QStringLiteral("plate"))));
        EXPECT_FALSE(QFileInfo::exists(QDir(AppDirs::programDir()).filePath(QFileInfo(path).fileName())));
        EXPECT_EQ(window->getLastFolderName(), projects());
    }
}

// The laser job page's Save GCode asks in the last folder and adds the extension to a bare name.
TEST_F(JobFileExportTest, TheJobPagesSaveGCodeWritesANamedJob)
{
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->selectDeviceFromDeviceList(0);
    window->resize(1400, 1000);
    window->show();
    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    ASSERT_NE(page, nullptr);
    FluPushButton* save = pageButton(page->body(), FluPushButtonType::General, "Save GCode");
    ASSERT_NE(save, nullptr);
    SeenFileDialog seen;
    answerNextFileDialog(QStringLiteral("bench job"), &seen);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(seen.folder, projects());
    const QString path = QDir(projects()).filePath(QStringLiteral("bench job.nc"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !writing() && QFileInfo(path).size() > 0; }, 30000));
    QFile gcode(path);
    ASSERT_TRUE(gcode.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gcode.readAll().contains("G1"));

    // Saved into another folder, typed below the one shown: every later dialog starts there, and the settings file
    // keeps it for the next start.
    const QString jobs = files.filePath(QStringLiteral("jobs"));
    ASSERT_TRUE(QDir().mkpath(jobs));
    answerNextFileDialog(QStringLiteral("../jobs/second"));
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !writing() && QFileInfo(QDir(jobs).filePath(QStringLiteral("second.nc"))).size() > 0; }, 30000));
    SeenFileDialog open;
    answerNextFileDialog(QString(), &open);
    window->onFileOpenClicked();
    EXPECT_EQ(open.folder, jobs);
    ASSERT_TRUE(window->saveSettings());
    EXPECT_EQ(QJsonDocument::fromJson(data.readSettings()).object().value(QStringLiteral("LastFolder")).toString(),
              jobs);
}
