// The CNC page reached from the design page through the real main window: Workflow on a mill's drawing that cuts
// nothing opens the page and says why over it, until read (an empty drawing, shapes without a toolpath), in English
// and Chinese, and says nothing once a shape carries one; the page's Start and Send File then say why too, and ask
// nothing of the machine; and the drawing's job started from the page's Start against the scripted GRBL
// machine over a socat pseudo-terminal pair fills the page's G-code table as it runs, so that it shows where the job
// is.
#include <QAbstractItemModel>
#include <QDir>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

#include "../devices/grblpeer.h"
#include "alertrecorder.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "cncprogram_open.h"
#include "dlgcontour.h"
#include "dlggcodetable.h"
#include "alert_answer.h"
#include "cncpageparts.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "flutoolbutton.h"
#include "fluwindowbutton.h"
#include "gcodefilereader.h"
#include "gcodetablemodel.h"
#include "laserwindowtest.h"
#include "lc_device.h"
#include "main_window_road.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "mill_road_steps.h"
#include "originpreview.h"
#include "palettecnc.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_polyline.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace cncpageroad {
constexpr int kWaitMs = 20000;
// A contour's job with its tool change, answered line by line over the pseudo-terminal.
constexpr int kJobEndWaitMs = 120000;
// "Drumlin T2/T2S" in the preset list: a mill without a laser mode.
constexpr int kDrumlin = 3;

class CncPageRoadTest : public LaserWindowTest {};
using CncPageJobRoadTest = MillWindowTest;

// The app bar's Workflow button, as the user sees it.
FluWindowButton* workflowButton(MainWindow& window)
{
    for (FluWindowButton* button : window.getAppBar()->findChildren<FluWindowButton*>()) {
        if (button->text() == FluAppBar::tr("Workflow") && button->isVisible())
            return button;
    }
    return nullptr;
}

// The page the current project shows, if it is the CNC page.
MainCNCWorkflow* shownCncPage(MainWindow& window)
{
    QStackedWidget* stack = window.getCurrentProjectStack();
    return stack ? qobject_cast<MainCNCWorkflow*>(stack->currentWidget()) : nullptr;
}

// The page shows the drawing's job it wrote: it says nothing of one being written, and Start may take it.
bool drawingJobShown(const MainCNCWorkflow& page)
{
    return page.form()->originPreview->note().isEmpty() && page.form()->startButton->isEnabled();
}

// The notice standing over the page now, its title and message, read and confirmed (pictured as picture when
// named); empty while none stands.
QStringList toldNow(const QString& picture = QString())
{
    const QStringList said = confirmOpenNotice(picture);
    EXPECT_EQ(openAlert(), nullptr) << "a second notice stands";
    return said;
}

void grabWindow(MainWindow& window, const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    window.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/%1.png").arg(name));
}

// Workflow on a mill's drawing opens the CNC page whatever the drawing holds, and says over it why its job would cut
// nothing, in the interface's language, as Produce Preview does on a laser's; with a toolpath it says nothing.
TEST_F(CncPageRoadTest, WorkflowOnAMillDrawingThatCutsNothingSaysWhyOverTheCncPage)
{
    restartWindow(false);
    window->addDeviceFromPresetList(kDrumlin);
    window->selectDeviceFromDeviceList(0);
    clickNewProject(*window);
    ASSERT_NE(shownCanvas(*window, kWaitMs), nullptr);
    ASSERT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
    FluWindowButton* workflow = workflowButton(*window);
    ASSERT_NE(workflow, nullptr);

    // Workflow clicked on the design page: what the notice over the page says once the page has settled (its job of
    // nothing written), then Start's and Send File's notices on the page; back to the design page with its Back.
    struct Said {
        QStringList workflow;
        QStringList start;
        QStringList sendFile;
    };
    const auto workflowSays = [&](const QString& picture) {
        Said said;
        QTest::mouseClick(workflow, Qt::LeftButton);
        MainCNCWorkflow* page = shownCncPage(*window);
        EXPECT_NE(page, nullptr) << "Workflow brought no CNC page";
        if (!page)
            return said;
        // It stays over the page as the page settles, until read.
        EXPECT_TRUE(QTest::qWaitFor([page] { return drawingJobShown(*page); }, kWaitMs));
        grabWindow(*window, picture);
        said.workflow = toldNow(QStringLiteral(TK_TEST_OUTPUT_DIR "/%1_notice.png").arg(picture));
        // Start and Send File ask the machine nothing (no device is even connected) and say why, each once.
        CaughtAlert start;
        grabThenAnswerNextAlert(start, QStringLiteral(TK_TEST_OUTPUT_DIR "/%1_start.png").arg(picture),
                                AlertAnswer::Confirm);
        QTest::mouseClick(page->form()->startButton, Qt::LeftButton);
        said.start = {start.windowTitle, start.title, start.message};
        CaughtAlert sendFile;
        answerNextAlert(sendFile, AlertAnswer::Confirm);
        QTest::mouseClick(page->form()->sendFileButton, Qt::LeftButton);
        said.sendFile = {sendFile.windowTitle, sendFile.title, sendFile.message};
        EXPECT_EQ(openAlert(), nullptr) << "a second notice stands";
        EXPECT_EQ(page->form()->startButton->text(), CncPage::text("Start"));
        EXPECT_TRUE(page->form()->startButton->isEnabled()) << "Start waits for a job it never asked for";
        QTest::mouseClick(page->form()->backButton, Qt::LeftButton);
        return said;
    };
    const char* const empty = "There is nothing to export: the drawing is empty.";
    const char* const noToolpath =
        "There is nothing to export: none of the drawing's shapes has a toolpath. Select shapes and give "
        "them a contour or pocket toolpath to mill them.";
    for (const char* why : {empty, noToolpath}) {
        SCOPED_TRACE(why);
        if (why == noToolpath) {
            RS_Graphic* drawing = nullptr;
            ASSERT_NO_FATAL_FAILURE(drawOneRectangle(*window, kWaitMs, drawing));
        }
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            const QString shown = MainWindow::tr(why);
            if (chinese)
                EXPECT_NE(shown, QLatin1String(why)) << "said in English under the Chinese interface";
            const Said said = workflowSays(
                QStringLiteral("CncWorkflow_%1_%2")
                    .arg(QLatin1String(why == empty ? "empty" : "notoolpath"), QLatin1String(chinese ? "zh" : "en")));
            EXPECT_EQ(said.workflow, (QStringList{MainWindow::tr("There is no job to run."), shown}));
            EXPECT_EQ(said.start,
                      (QStringList{CncPage::text("Start"), CncPage::text("The job was not started."), shown}));
            EXPECT_EQ(said.sendFile,
                      (QStringList{CncPage::text("Send File"), CncPage::text("No file was sent."), shown}));
        }
        window->switchLocale(FluLocaleType::en_US);
    }
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();

    // A contour on the rectangle: the page opens on its job, saying nothing.
    PaletteCNC* palette = onPage<PaletteCNC>(*window);
    ASSERT_NE(palette, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([palette] { return palette->isVisible(); }, kWaitMs));
    QTest::mouseClick(palette->findChildren<FluToolButton*>().at(0), Qt::LeftButton);
    DlgContour* contour = palette->getContourDialog();
    ASSERT_NE(contour, nullptr);
    ASSERT_TRUE(contour->isVisible());
    typeIntoField(formField<ClampedSpinBox>(contour, "MaxDepth"), QStringLiteral("1"));
    clickFormButton(contour, QStringLiteral("Ok"));
    QTest::mouseClick(workflow, Qt::LeftButton);
    MainCNCWorkflow* page = shownCncPage(*window);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(toldNow(), QStringList());
    ASSERT_TRUE(QTest::qWaitFor([page] { return drawingJobShown(*page); }, kWaitMs))
        << "the page did not show the drawing's job";
    EXPECT_GT(page->codeMaximum().x(), page->codeMinimum().x());
    grabWindow(*window, QStringLiteral("CncWorkflow_job_en"));

    // Back on the design page and the page again, nothing changed: the job it kept shows at once, nothing written.
    const QC_ExportRunner& runner = QC_ApplicationWindow::getAppWindow()->getExportRunner();
    for (int again = 0; again < 2; ++again) {
        QTest::mouseClick(page->form()->backButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        const std::uint64_t exports = runner.startedCount();
        QTest::mouseClick(workflow, Qt::LeftButton);
        ASSERT_EQ(shownCncPage(*window), page);
        EXPECT_TRUE(drawingJobShown(*page));
        EXPECT_EQ(runner.startedCount(), exports) << "shown again, the page wrote the drawing's job again";
    }
    drawing->setModified(false);
}

// The drawing's job started from the CNC page's Start, no program loaded: the G-code table holds the lines of the job
// file the machine streams and shows each answered as the machine answers it, part of the job done and part in queue
// at its tool change, and every line done or passed at its end.
TEST_F(CncPageJobRoadTest, TheTableShowsTheDrawingsJobAsTheMachineRunsIt)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    AlertRecorder alerts;
    ASSERT_TRUE(connectMillInCncMode(*window, machine, alerts));
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    RS_Polyline* square = addCircleAndSquare(*drawing).square;
    for (RS_Entity* e : *drawing)
        e->setSelected(e == square);
    QC_ApplicationWindow::getAppWindow()->slotPathContour("Outline", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 1.0,
                                                          RS2::ContourOnPath, false, 0.0, 0.0, 0);
    ASSERT_NE(square->getToolpathConfig(false), nullptr);

    FluWindowButton* workflow = workflowButton(*window);
    ASSERT_NE(workflow, nullptr);
    QTest::mouseClick(workflow, Qt::LeftButton);
    MainCNCWorkflow* page = shownCncPage(*window);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([page] { return drawingJobShown(*page); }, kWaitMs));
    MainCNCWorkflowPrivate* f = page->form();
    QTest::mouseClick(f->gcodeButton, Qt::LeftButton);
    QTableView* table = page->tableDialog()->getTableView();
    ASSERT_TRUE(page->tableDialog()->isVisible());
    const auto states = [table] {
        QStringList shown;
        const QAbstractItemModel* rows = table->model();
        for (int row = 0; rows && row < rows->rowCount() - 1; ++row)
            shown << rows->index(row, GCodeTableModel::ColumnState).data().toString();
        return shown;
    };

    // At the tool change the machine has answered the lines before it, and those after wait.
    QStringList atToolChange;
    alerts.confirmTitles << defaultToolQuestion();
    alerts.beforeAnswer = [&](const QString& title) {
        if (title != defaultToolQuestion())
            return;
        atToolChange = states();
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        page->tableDialog()->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/CncPage_drawing_job_table_en.png"));
    };
    const qsizetype received = peer.lines.size();
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->produceState() == MainCNCWorkflow::Running; }, kWaitMs))
        << alerts.messages.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return page->produceState() == MainCNCWorkflow::Idle
                && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
        },
        kJobEndWaitMs))
        << alerts.titles.join(u'|').toStdString() << " / " << peer.lines.mid(received).join(u'|').toStdString();
    EXPECT_FALSE(page->programLoaded());

    // The rows are the lines of the file the machine was handed, a row for each.
    QList<QString> fileLines;
    ASSERT_TRUE(GCodeFileReader::readLines(window->getDeviceJobFile(), fileLines));
    QStringList expected;
    for (const QString& line : fileLines)
        expected << line.trimmed();
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount() - 1; ++row)
        rows << table->model()->index(row, GCodeTableModel::ColumnCommand).data().toString();
    EXPECT_EQ(rows, expected);
    ASSERT_FALSE(atToolChange.isEmpty()) << "the job asked for no tool change";
    EXPECT_TRUE(atToolChange.contains(QStringLiteral("Processed")));
    EXPECT_TRUE(atToolChange.contains(QStringLiteral("In queue")));
    const QStringList atEnd = states();
    EXPECT_EQ(atEnd.size(), expected.size());
    EXPECT_EQ(atEnd.count(QStringLiteral("Processed")) + atEnd.count(QStringLiteral("Skipped")), atEnd.size())
        << atEnd.join(u'|').toStdString();
    drawing->setModified(false);
}

// A program with blank lines, comments and tape marks, written with carriage returns and line feeds and no line end
// after its last line, opened on the CNC page and run on the scripted machine: the table has a row for each of its
// lines, numbered as the file; what gives the machine nothing shows skipped from the start, and each line the machine
// answers shows its answer on its own row. The table is seen in English and Chinese.
TEST_F(CncPageJobRoadTest, AProgramsAnswersLandOnTheRowsOfItsLinesPastBlankLinesAndComments)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    AlertRecorder alerts;
    ASSERT_TRUE(connectMillInCncMode(*window, machine, alerts));
    const QList<QByteArray> lines{"%",
                                  "(rows as the file numbers them)",
                                  "G21 G90",
                                  "",
                                  "G0 Z5",
                                  "; to the start",
                                  "G0 X10 Y10",
                                  "",
                                  "G1 X30 Y10 F600 (along the edge)",
                                  "   ",
                                  "G1 X30 Y20",
                                  "G0 X0 Y0",
                                  "%"};
    MainCNCWorkflow* page = openCncProgram(*window, QStringLiteral("rows_as_lines.nc"), lines.join("\r\n"), kWaitMs);
    ASSERT_NE(page, nullptr);
    MainCNCWorkflowPrivate* f = page->form();
    QTest::mouseClick(f->gcodeButton, Qt::LeftButton);
    QTableView* table = page->tableDialog()->getTableView();
    ASSERT_TRUE(page->tableDialog()->isVisible());
    const auto cell = [table](int row, int column) { return table->model()->index(row, column).data().toString(); };
    // The machine is given only what it reads: the commands, in the file's order.
    QStringList given;
    QList<int> commandRows;
    for (int row = 0; row < lines.size(); ++row) {
        const QString line = QString::fromLatin1(lines.at(row)).trimmed();
        if (line.isEmpty() || line.startsWith(u'(') || line.startsWith(u';') || line == QStringLiteral("%"))
            continue;
        commandRows << row;
        given << line.section(QStringLiteral(" ("), 0, 0);
    }
    ASSERT_EQ(table->model()->rowCount(), lines.size() + 1);
    for (int row = 0; row < lines.size(); ++row) {
        EXPECT_EQ(cell(row, GCodeTableModel::ColumnNumber), QString::number(row + 1));
        EXPECT_EQ(cell(row, GCodeTableModel::ColumnCommand), QString::fromLatin1(lines.at(row)).trimmed());
        EXPECT_EQ(cell(row, GCodeTableModel::ColumnState),
                  commandRows.contains(row) ? QStringLiteral("In queue") : QStringLiteral("Skipped"))
            << "row " << row + 1 << " before Start";
    }

    const qsizetype received = peer.lines.size();
    const qsizetype told = alerts.messages.size();
    QTest::mouseClick(f->startButton, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return page->produceState() == MainCNCWorkflow::Idle
                && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
        },
        kJobEndWaitMs))
        << "waiting for the job's end: " << alerts.messages.mid(told).join(u'|').toStdString() << " / "
        << peer.lines.mid(received).join(u'|').toStdString();
    // As the peer read them: the commands alone, in order, among the mode's own lines around them.
    const QStringList sent = peer.lines.mid(received);
    qsizetype from = 0;
    for (const QString& command : std::as_const(given)) {
        from = sent.indexOf(command, from);
        ASSERT_GE(from, 0) << command.toStdString() << " was not given: " << sent.join(u'|').toStdString();
        ++from;
    }
    for (int row = 0; row < lines.size(); ++row) {
        const bool command = commandRows.contains(row);
        EXPECT_EQ(cell(row, GCodeTableModel::ColumnState),
                  command ? QStringLiteral("Processed") : QStringLiteral("Skipped"))
            << "row " << row + 1 << " after the job";
        EXPECT_EQ(cell(row, GCodeTableModel::ColumnResponse), command ? QStringLiteral("ok") : QString())
            << "row " << row + 1 << " after the job";
    }

    // The table as the user sees it, in both languages.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    page->tableDialog()->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/CncPage_program_table_en.png"));
    window->switchLocale(FluLocaleType::zh_CN);
    EXPECT_EQ(cell(1, GCodeTableModel::ColumnState), GCodeTableModel::tr("Skipped"));
    EXPECT_NE(cell(1, GCodeTableModel::ColumnState), QStringLiteral("Skipped")) << "said in English under Chinese";
    EXPECT_EQ(table->model()->headerData(GCodeTableModel::ColumnState, Qt::Horizontal).toString(),
              GCodeTableModel::tr("State"));
    EXPECT_EQ(page->tableDialog()->windowTitle(), DlgGCodeTable::tr("GCode Table"));
    EXPECT_NE(page->tableDialog()->windowTitle(), QStringLiteral("GCode Table")) << "titled in English under Chinese";
    page->tableDialog()->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/CncPage_program_table_zh.png"));
    window->switchLocale(FluLocaleType::en_US);
}
} // namespace cncpageroad
