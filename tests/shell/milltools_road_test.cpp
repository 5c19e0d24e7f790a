// A mill user's own tool and toolpaths as lasting work, through the real main window: a 6 mm end mill made in the
// tool library and a pocket cut with it, the project saved; at the next start (a new process, which reads the
// library's file as the program's start does) the library holds the tool again and the project opened cuts with it
// (its tool change, its offsets and its feed); opened where the library lacks the tool, it still cuts with it and says
// so first. A toolpath added to a saved drawing is work File ▸ Open and the window's X ask about.
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

#include "../velumkit/childrun.h"
#include "alert_answer.h"
#include "alertrecorder.h"
#include "canvaswidget.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "cnctoollibrary.h"
#include "dlgcontour.h"
#include "dlgpocket.h"
#include "dlgtooledit.h"
#include "dlgtoollibrary.h"
#include "flumaterialcombobox.h"
#include "flutoolbutton.h"
#include "lc_device.h"
#include "lc_filefilters.h"
#include "main_window_road.h"
#include "maintoolbar.h"
#include "palettecnc.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"
#include "rs_toolpathconfig.h"
#include "shell_test_support.h"
#include "test_user_dirs.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace milltools {
constexpr int kWriteWaitMs = 30000;
constexpr int kShowWaitMs = 5000;
// The user's tool: a 6 mm end mill cutting at 800 mm/min.
constexpr double kSixMm = 6.0;
constexpr double kSixMmFeed = 800.0;
// What the next start's process is handed: the user folders and the program's folder of the run before, the project
// saved there, the user's tool's number and the rectangle's width.
const char* const kNextStartHome = "TK_TEST_NEXT_START_HOME";
const char* const kNextStartProgram = "TK_TEST_NEXT_START_PROGRAM";
const char* const kNextStartProject = "TK_TEST_NEXT_START_PROJECT";
const char* const kNextStartTool = "TK_TEST_NEXT_START_TOOL";
const char* const kNextStartWidth = "TK_TEST_NEXT_START_WIDTH";

QC_ApplicationWindow* facade() { return QC_ApplicationWindow::getAppWindow(); }

void waitForWrite()
{
    QTRY_VERIFY_WITH_TIMEOUT(!facade()->getExportRunner().isRunning(), kWriteWaitMs);
    QCoreApplication::processEvents();
}

// A new project tab in CNC work on the mill with a rectangle drawn and selected; the palette is returned.
PaletteCNC* cncProjectWithRectangle(MainWindow& window)
{
    PaletteCNC* palette = newMillProject(window, kShowWaitMs);
    if (palette == nullptr)
        return nullptr;
    pickBasicShape(window, QStringLiteral("Rectangle"));
    dragOnCanvas(onPage<CanvasWidget>(window), QPoint(300, 300), QPoint(500, 420));
    EXPECT_EQ(window.getSelectedEntityCount(), 1);
    return palette;
}

void saveProjectAs(MainWindow& window, const QString& path)
{
    answerNextFileDialog(path);
    pickFileMenuItem(onPage<MainToolBar>(window), QStringLiteral("Save"));
    waitForWrite();
    ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
}

void openProject(MainWindow& window, const QString& path)
{
    answerNextFileDialog(path);
    pickFileMenuItem(onPage<MainToolBar>(window), QStringLiteral("Open"));
    QCoreApplication::processEvents();
}

// What the job file asks of the machine: its tool changes, and the width in X and the feeds of its cuts below the
// surface. The head's place is followed through absolute and relative words.
struct JobCuts {
    QStringList toolChanges;
    double minX = 1e300;
    double maxX = -1e300;
    QList<double> feeds;
};

JobCuts exportedJobCuts(MainWindow& window, const QString& path)
{
    answerNextFileDialog(path);
    window.onFileExportGCodeClicked();
    waitForWrite();
    JobCuts cuts;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    bool relative = false;
    double x = 0.0;
    double z = 0.0;
    double feed = 0.0;
    static const QRegularExpression word(QStringLiteral("([XZF])\\s*([-+]?[0-9]*\\.?[0-9]+)"));
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'$'))
            continue;
        if (line.startsWith(u'T'))
            cuts.toolChanges << line;
        relative = line.contains(QLatin1String("G91")) || (relative && !line.contains(QLatin1String("G90")));
        bool moved = false;
        for (auto m = word.globalMatch(line); m.hasNext();) {
            const QRegularExpressionMatch w = m.next();
            const double value = w.captured(2).toDouble();
            if (w.captured(1) == QLatin1String("F")) {
                feed = value;
            } else if (w.captured(1) == QLatin1String("X")) {
                x = relative ? x + value : value;
                moved = true;
            } else {
                z = relative ? z + value : value;
            }
        }
        if (moved && z < -1e-6) {
            cuts.minX = std::min(cuts.minX, x);
            cuts.maxX = std::max(cuts.maxX, x);
            if (!cuts.feeds.contains(feed))
                cuts.feeds << feed;
        }
    }
    return cuts;
}

// What the job asks for: the user's tool, its 3 mm offset from each side of the rectangle, at its own feed.
void expectCutWith(const JobCuts& cuts, int toolNumber, double rectangleWidth)
{
    EXPECT_EQ(cuts.toolChanges, QStringList{QStringLiteral("T%1M6").arg(toolNumber)});
    EXPECT_NEAR(cuts.maxX - cuts.minX, rectangleWidth - kSixMm, 1e-3);
    EXPECT_EQ(cuts.feeds, QList<double>{kSixMmFeed});
}

class MillToolsRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The user notice would lay its mask over the window the road drives.
        data.postponeUserNotice();
        LC_FileFilters::registerAll();
        ASSERT_TRUE(files.isValid());
        CncToolLibrary::getInstance()->reset();
    }
    void TearDown() override { CncToolLibrary::getInstance()->reset(); }
    QString file(const char* name) const { return files.filePath(QString::fromUtf8(name)); }

    ScratchDataDir data;
    QTemporaryDir files;
};

TEST_F(MillToolsRoadTest, APocketWithTheUsersToolCutsWithItAfterTheNextStartAndWhereTheLibraryLacksIt)
{
    int toolNumber = 0;
    double rectangleWidth = 0.0;
    const QString project = file("pocket.kep");
    {
        auto window = std::make_unique<MainWindow>();
        PaletteCNC* palette = cncProjectWithRectangle(*window);
        ASSERT_NE(palette, nullptr);
        RS_Graphic* drawing = facade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        ASSERT_EQ(drawing->count(), 1u);
        rectangleWidth = drawing->entityAt(0)->getMax().x - drawing->entityAt(0)->getMin().x;

        // The 6 mm end mill, made in the tool library under the next number.
        palette->onButtonToolLibraryClicked();
        DlgToolLibrary* library = palette->getToolLibraryDialog();
        ASSERT_NE(library, nullptr);
        clickFormButton(library, QStringLiteral("Add Tool"));
        auto* toolForm = library->findChild<DlgToolEdit*>();
        ASSERT_NE(toolForm, nullptr);
        typeIntoField(formField<ClampedSpinBox>(toolForm, "ToolDiameter"), QStringLiteral("6"));
        typeIntoField(formField<ClampedSpinBox>(toolForm, "ToolFeedRate"), QStringLiteral("800"));
        clickFormButton(toolForm, QStringLiteral("OK"));
        ASSERT_EQ(CncToolLibrary::getInstance()->count(), 2);
        toolNumber = CncToolLibrary::getInstance()->tool(1).number;
        clickFormButton(library, QStringLiteral("Cancel"));

        // A pocket of the rectangle with it.
        QTest::mouseClick(palette->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
        DlgPocket* pocket = palette->getPocketDialog();
        ASSERT_NE(pocket, nullptr);
        formField<FluMaterialComboBox>(pocket, "Tool")->setIndex(1);
        typeIntoField(formField<ClampedSpinBox>(pocket, "MaxDepth"), QStringLiteral("1"));
        clickFormButton(pocket, QStringLiteral("Ok"));
        const RS_ToolpathConfig* made = drawing->entityAt(0)->getToolpathConfig(false);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->tool.number, toolNumber);
        EXPECT_DOUBLE_EQ(made->tool.diameter, kSixMm);
        saveProjectAs(*window, project);
        EXPECT_FALSE(drawing->isModified());
    }

    // The next start: a process of its own, whose library is made and reads its file as the program's start does.
    const ChildRun next =
        runChild(QStringLiteral("MillToolsNextStartTest.TheLibraryAndTheProjectAreReadAtTheNextStart"),
                 {{QLatin1String(kNextStartHome), data.userRoot()},
                  {QLatin1String(kNextStartProgram), AppDirs::programDir()},
                  {QLatin1String(kNextStartProject), project},
                  {QLatin1String(kNextStartTool), QString::number(toolNumber)},
                  {QLatin1String(kNextStartWidth), QString::number(rectangleWidth, 'g', 17)}});
    EXPECT_TRUE(next.passed(1)) << next.output.toStdString();

    // Elsewhere, with the default tool alone: the project still cuts with its own tool, and says so at once.
    CncToolLibrary::getInstance()->reset();
    const auto expectCutWithTheUsersTool = [&](const JobCuts& cuts) {
        expectCutWith(cuts, toolNumber, rectangleWidth);
    };
    auto window = std::make_unique<MainWindow>();
    ASSERT_NE(cncProjectWithRectangle(*window), nullptr);
    facade()->getCurrentWindowDocument()->setModified(false);
    AlertRecorder alerts;
    openProject(*window, project);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.titles.isEmpty(); }, kShowWaitMs));
    EXPECT_EQ(alerts.titles, QStringList{MainWindow::tr("Check the tools before cutting")});
    const QString said = alerts.messages.value(0);
    EXPECT_TRUE(said.contains(QStringLiteral("#%1").arg(toolNumber))) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("does not hold"))) << said.toStdString();
    expectCutWithTheUsersTool(exportedJobCuts(*window, file("elsewhere.nc")));
    facade()->getCurrentWindowDocument()->setModified(false);
}

// Runs in the child of the test above only: the program starts over the user folders of the run before. Its tool
// library is made for the first time in this process, with the window, and reads its file before any project names
// its tools; the project opened then cuts with the user's tool and asks nothing.
TEST(MillToolsNextStartTest, TheLibraryAndTheProjectAreReadAtTheNextStart)
{
    const QString home = qEnvironmentVariable(kNextStartHome);
    if (home.isEmpty())
        GTEST_SKIP() << "runs in the child of MillToolsRoadTest.APocketWithTheUsersToolCutsWithItAfterTheNextStart"
                        "AndWhereTheLibraryLacksIt";
    pointUserDirsAt(home);
    AppDirs::setProgramDir(qEnvironmentVariable(kNextStartProgram));
    LC_FileFilters::registerAll();
    const int toolNumber = qEnvironmentVariableIntValue(kNextStartTool);
    const double rectangleWidth = qEnvironmentVariable(kNextStartWidth).toDouble();
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());

    auto window = std::make_unique<MainWindow>();
    ASSERT_EQ(CncToolLibrary::getInstance()->count(), 2);
    EXPECT_EQ(CncToolLibrary::getInstance()->tool(1).number, toolNumber);
    EXPECT_DOUBLE_EQ(CncToolLibrary::getInstance()->tool(1).diameter, kSixMm);
    ASSERT_NE(cncProjectWithRectangle(*window), nullptr);
    facade()->getCurrentWindowDocument()->setModified(false);
    AlertRecorder alerts;
    openProject(*window, qEnvironmentVariable(kNextStartProject));
    ASSERT_TRUE(QTest::qWaitFor([] { return facade()->getCurrentWindowDocument()->count() == 1u; }, kShowWaitMs));
    EXPECT_TRUE(alerts.titles.isEmpty()) << alerts.messages.join(u'|').toStdString();
    expectCutWith(exportedJobCuts(*window, files.filePath(QStringLiteral("next start.nc"))), toolNumber,
                  rectangleWidth);
    facade()->getCurrentWindowDocument()->setModified(false);
}

// A toolpath is work: added to a saved drawing, File ▸ Open and the window's X ask before it could be lost.
TEST_F(MillToolsRoadTest, AToolpathAddedToASavedDrawingIsAskedAboutByOpenAndClose)
{
    auto window = std::make_unique<MainWindow>();
    PaletteCNC* palette = cncProjectWithRectangle(*window);
    ASSERT_NE(palette, nullptr);
    RS_Graphic* drawing = facade()->getCurrentWindowDocument();
    saveProjectAs(*window, file("outline.kep"));
    ASSERT_FALSE(drawing->isModified());

    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(0), Qt::LeftButton);
    DlgContour* contour = palette->getContourDialog();
    ASSERT_NE(contour, nullptr);
    clickFormButton(contour, QStringLiteral("Ok"));
    ASSERT_NE(drawing->entityAt(0)->getToolpathConfig(false), nullptr);
    EXPECT_TRUE(drawing->isModified());

    CaughtAlert opening;
    answerNextAlert(opening, AlertAnswer::Cancel);
    openProject(*window, file("outline.kep"));
    EXPECT_TRUE(opening.seen) << "Open replaced the drawing's toolpath without asking";
    EXPECT_NE(drawing->entityAt(0)->getToolpathConfig(false), nullptr);

    CaughtAlert closing;
    answerNextAlert(closing, AlertAnswer::Cancel);
    window->onCloseButtonClicked();
    EXPECT_TRUE(closing.seen) << "the window closed over the drawing's toolpath without asking";
    EXPECT_EQ(closing.message, opening.message);
    EXPECT_TRUE(window->isVisible());
    drawing->setModified(false);
}
} // namespace milltools
