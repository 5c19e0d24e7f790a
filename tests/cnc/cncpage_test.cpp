// The CNC job page against a stand-in main window: loading, the table and the estimate; job control and the
// job's end; coordinates, state and the cut part of the path; spindle, probing, centre finding and tool change;
// the tabs; and the page in the four looks.
#include <QCoreApplication>
#include <QImage>
#include <QPointF>
#include <QProgressDialog>
#include <QRectF>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

#include "alert_answer.h"
#include "dlgchangetool.h"
#include "dlgfiletransfer.h"
#include "dlggcodetable.h"
#include "facade_tab.h"
#include "flucombobox.h"
#include "fludoublespinbox.h"
#include "cnc_program_file.h"
#include "fake_windows.h"
#include "gcode_file_cases.h"
#include "flueventbus.h"
#include "flulineedit.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "fluslider.h"
#include "flutabbar.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "gcodedrawer.h"
#include "glgcodewidget.h"
#include "hold_steps.h"
#include "job_phase_looks.h"
#include "laserdef.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_millcut.h"
#include "lc_stock.h"
#include "linesegment.h"
#include "machineprogrammeasure.h"
#include "machinerules.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "fluprogressbar.h"
#include "modalanswer.h"
#include "originpreview.h"
#include "qc_exportrunner.h"
#include "top_view_tints.h"
#include "page_pictures.h"

namespace {

void postCncTopic(const char* topic, const QVariantMap& payload = {})
{
    FluEventBus::getInstance()->post(QLatin1String(topic), payload);
}

QList<QString> commandsOf(const GCodeTableModel& model)
{
    QList<QString> commands;
    for (int row = 0; row < model.rowCount(); ++row)
        commands.append(model.command(row));
    return commands;
}

QList<QString> repeatedLines(int count, const QString& line)
{
    QList<QString> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(line);
    return lines;
}

std::shared_ptr<LaserDevice> cncDevice(const char* type, int sScale)
{
    auto device = std::make_shared<LaserDevice>();
    device->setDeviceType(QLatin1String(type));
    device->setXAxisStroke(300);
    LaserDeviceSettings settings = device->getDeviceSettings();
    LaserDeviceMode mode;
    mode.setSScale(sScale);
    settings.setDeviceModes({mode});
    device->setDeviceSettings(settings);
    return device;
}

// Whether the top view's picture shows the program's blue within a pixel of a machine point.
bool topViewBlueNear(const OriginPreview& preview, const QImage& shown, QPointF machine)
{
    const QPoint at = (preview.calculatePreviewPosition(machine) * shown.devicePixelRatio()).toPoint();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QColor c = shown.pixelColor(at + QPoint(dx, dy));
            if (c.blue() > c.red() + 40 && c.blue() > c.green() + 20)
                return true;
        }
    return false;
}

// The drawing's job is written on the export worker for the top view; a run that never gets it is broken.
constexpr int kDrawingJobWaitMs = 20000;

// The top view shows the drawing's job: it says nothing of one being written, and Start may take it.
bool drawingJobShown(const MainCNCWorkflowPrivate& form)
{
    return form.originPreview->note().isEmpty() && form.startButton->isEnabled();
}

// The export worker held by another export, as a save of a large project holds it, until released; released, in any
// case, when it goes, and waited for.
class HeldWorker {
public:
    explicit HeldWorker(QC_ExportRunner& runner) : runner(runner), gate(std::make_shared<Gate>())
    {
        held = runner.start([gate = gate] {
            return QC_ExportRunner::Writer([gate] {
                std::unique_lock<std::mutex> lock(gate->mutex);
                // Bounded: a test that forgets to release it fails on its own waits, not here.
                gate->opened.wait_for(lock, std::chrono::seconds(60), [&gate] { return gate->open; });
            });
        });
    }
    ~HeldWorker()
    {
        release();
        runner.wait();
    }
    HeldWorker(const HeldWorker&) = delete;
    HeldWorker& operator=(const HeldWorker&) = delete;

    void release()
    {
        {
            std::lock_guard<std::mutex> lock(gate->mutex);
            gate->open = true;
        }
        gate->opened.notify_all();
    }

    bool held = false;

private:
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    QC_ExportRunner& runner;
    std::shared_ptr<Gate> gate;
};

class CncPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.device = cncDevice("Custome", 12000);
        window.devices = {window.device};
        window.currentMode = 0;
        page = std::make_unique<MainCNCWorkflow>();
        f = page->form();
    }
    void TearDown() override { page.reset(); }

    QString writeProgram(const QString& name, const QByteArray& text) const
    {
        return writeCncProgram(folder, name, text);
    }
    QStringList callsSince(int from) const { return fakes.calls.mid(from); }
    // The machine has started the job, as the controller reports it with its first line.
    void machineStarts()
    {
        window.produce = ProduceState{1, 0, 0, LaserDef::JobPhase::Streaming};
        postCncTopic("ProduceStateInfo");
    }
    // Start clicked, and the machine started the job.
    void startJob()
    {
        f->startButton->clicked();
        machineStarts();
    }

    FakeWindows fakes;
    FakeMachineRoles& window = fakes.machine;
    QTemporaryDir folder;
    std::unique_ptr<MainCNCWorkflow> page;
    MainCNCWorkflowPrivate* f = nullptr;
};

// --- Loading, table and estimate ---

TEST_F(CncPageTest, ProgramsGiveTheirRowsAndEstimate)
{
    struct Case {
        const char* name;
        QList<QString> lines;
        int rows;
        qint64 seconds;
    };
    const Case cases[] = {
        {"one move of 100 mm at 100 mm/min", {QStringLiteral("G1 X100 F100")}, 2, 60},
        {"no lines", {}, 1, 0},
        // A row for every line, the blank ones too.
        {"blank lines only", {QString(), QStringLiteral("   "), QStringLiteral("\t")}, 4, 0},
        {"a move without feed", {QStringLiteral("G1 X100 F0")}, 2, 0},
        // 1500 minutes: the estimate keeps its 25 hours.
        {"a day and an hour", {QStringLiteral("G1 X1500 F1")}, 2, 90000},
        {"moves between blank lines",
         {QStringLiteral("G1 X30 F60"), QString(), QStringLiteral("G1 X30 Y45 F60")},
         4,
         75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->loadFile(c.lines);
        EXPECT_EQ(page->tableModel().rowCount(), c.rows);
        EXPECT_EQ(page->estimatedSeconds(), c.seconds);
        EXPECT_EQ(f->view->estimatedTime(), c.seconds);
        // The entry row is blank.
        EXPECT_TRUE(page->tableModel().index(c.rows - 1, GCodeTableModel::ColumnCommand).data().toString().isEmpty());
    }
}

// What the jobs are written and timed with reaches a loaded program at once: its time at the machine's limits, its
// shading by the S scale the device writes with (the machine's, taken for a device whose first mode says 12000).
TEST_F(CncPageTest, ALoadedProgramFollowsTheJobSettingsAtOnce)
{
    const LC_Device::Settings saved = LC_Device::snapshot();
    page->loadFile({QStringLiteral("G0 X100"), QStringLiteral("G1 X0 S400 F600")});
    // Rapids at 2000 mm/min while the limits are not known: 3 s, and 10 s back at the feed.
    EXPECT_EQ(page->estimatedSeconds(), 13);
    LC_MotionLimits limits;
    limits.maxRate[0] = limits.maxRate[1] = 1200.0;
    limits.acceleration[0] = limits.acceleration[1] = 1e9;
    LC_DeviceTestDoor::setMotionLimits(limits);
    LC_DeviceTestDoor::setPowerValueMax(1000);
    postCncTopic("MachineSettingsInfo");
    QCoreApplication::processEvents();
    // 100 mm at 20 mm/s, and back at 10 mm/s.
    EXPECT_EQ(page->estimatedSeconds(), 15);
    EXPECT_EQ(f->view->estimatedTime(), 15);
    EXPECT_EQ(page->codeDrawer()->grayscaleMax(), 1000);
    LC_DeviceTestDoor::restore(saved);
}

// The top view shows where a program loaded on the shown page will be cut, at once: its toolpath and its extent at
// the work origin, and nothing of it at the head, where nothing will be cut.
TEST_F(CncPageTest, ALoadedProgramShowsItsToolpathWhereItWillBeCutAtOnce)
{
    window.device->setYAxisStroke(200);
    window.device->setLaserOrigin(LaserDef::FRONT_LEFT);
    // The head stands away from the work origin.
    window.machineCoord = {150, 100, 0, 0};
    window.storedCoord = {20, 30, 0, 0};
    page->resize(1400, 900);
    page->show();
    postCncTopic("DeviceCoordInfo");
    QCoreApplication::processEvents();
    OriginPreview* preview = f->originPreview;
    ASSERT_TRUE(preview->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawingJobShown(*f); }, kDrawingJobWaitMs))
        << "the drawing's job was not written for the top view";
    const int blueBefore = topViewTintCount(*preview, false);
    // A square and its diagonal.
    page->loadFile(QList<QString>{QStringLiteral("G0 X0 Y0"), QStringLiteral("G1 X60 Y0 F600"),
                                  QStringLiteral("G1 X60 Y40"), QStringLiteral("G1 X0 Y40"), QStringLiteral("G1 X0 Y0"),
                                  QStringLiteral("G1 X60 Y40")});
    QCoreApplication::processEvents();
    const QImage shown = preview->grab().toImage();
    const auto blueNear = [&](QPointF machine) { return topViewBlueNear(*preview, shown, machine); };
    // Half of the square's outline and diagonal at least, in the work origin's blue.
    const int outline = static_cast<int>(100 * preview->scale());
    ASSERT_GT(outline, 50);
    EXPECT_GT(topViewTintCount(*preview, false) - blueBefore, outline);
    // The diagonal's middle, from the work origin; nothing where the head stands.
    EXPECT_TRUE(blueNear({20 + 30, 30 + 20}));
    EXPECT_FALSE(blueNear({150 + 30, 100 + 20}));
    EXPECT_FALSE(blueNear({150 + 60, 100}));
}

TEST_F(CncPageTest, AFileGivesTheRowsOfItsLinesFromADiskOrAPipe)
{
    for (const GCodeFileCase& c : gcodeFileCases()) {
        SCOPED_TRACE(c.what);
        // Every line trimmed, the blank ones too, then the blank entry row.
        QList<QString> rows = gcodeRowsOf(c.lines);
        rows.append(QString());
        page->loadFile(writeProgram(QStringLiteral("program.nc"), c.bytes));
        EXPECT_EQ(commandsOf(page->tableModel()), rows);

        GCodePipe pipe(folder.filePath(QStringLiteral("program.fifo")), c.bytes);
        ASSERT_TRUE(pipe.made);
        page->loadFile(pipe.path);
        EXPECT_EQ(commandsOf(page->tableModel()), rows);
    }
}

// Opening a program changes nothing of the device: the laser page's starting form stays the user's (the CNC page's
// frame traces the program in its own coordinates, whatever that form says).
TEST_F(CncPageTest, OpeningAProgramLeavesTheDevicesStartingFormAlone)
{
    const int from = fakes.calls.size();
    page->loadFile(writeProgram(QStringLiteral("program.nc"), "G0 X0 Y0\nG1 X10 Y-5 F100\n"));
    ASSERT_EQ(commandsOf(page->tableModel()).size(), 3);
    EXPECT_TRUE(callsSince(from).filter(QStringLiteral("CutOrigin")).isEmpty())
        << callsSince(from).join(u'|').toStdString();
}

TEST_F(CncPageTest, ARowKeepsItsCommentAndItsLineFindsItsSegments)
{
    page->loadFile({QStringLiteral("  G0 X10  "), QStringLiteral("G1 X20 F100 (cut the edge)")});
    GCodeTableModel& model = page->tableModel();
    EXPECT_EQ(model.index(0, GCodeTableModel::ColumnCommand).data().toString(), QStringLiteral("G0 X10"));
    EXPECT_EQ(model.index(1, GCodeTableModel::ColumnCommand).data().toString(),
              QStringLiteral("G1 X20 F100 (cut the edge)"));
    EXPECT_EQ(GCodeTableModel::argsOf(model.item(1)), QList<QString>({"G1", "X20", "F100"}));
    // The extent is that of the moves' ends.
    EXPECT_EQ(page->codeMaximum().x(), 20.0f);
    EXPECT_EQ(page->codeMinimum().x(), 10.0f);
}

TEST_F(CncPageTest, ProgressDialogOnlyAboveTenThousandLinesAndAbortKeepsWhatWasRead)
{
    for (const int lines : {10000, 10001}) {
        SCOPED_TRACE(lines);
        bool shown = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QProgressDialog* dialog : page->findChildren<QProgressDialog*>())
                shown = shown || dialog->isVisible();
        });
        watch.start();
        page->loadFile(repeatedLines(lines, QStringLiteral("G1 X1 F100")));
        watch.stop();
        EXPECT_EQ(shown, lines > 10000);
        EXPECT_EQ(page->tableModel().rowCount(), lines + 1);
    }
    // Abort at the first refresh: the lines read so far are the program.
    QTimer abort;
    abort.setInterval(0);
    QObject::connect(&abort, &QTimer::timeout, [&] {
        for (QProgressDialog* dialog : page->findChildren<QProgressDialog*>())
            dialog->cancel();
    });
    abort.start();
    page->loadFile(repeatedLines(30000, QStringLiteral("G1 X1 F100")));
    abort.stop();
    EXPECT_GT(page->tableModel().rowCount(), 1);
    EXPECT_LT(page->tableModel().rowCount(), 30001);
}

TEST_F(CncPageTest, AnUnreadableFileIsReportedAndThePreviousProgramStays)
{
    const QString good = writeProgram(QStringLiteral("good.nc"), "G1 X100 F100\n");
    page->loadFile(good);
    ASSERT_EQ(page->tableModel().rowCount(), 2);
    const QString missing = folder.filePath(QStringLiteral("missing.nc"));
    CaughtAlert told;
    answerNextAlert(told, AlertAnswer::Confirm);
    page->loadFile(missing);
    EXPECT_EQ(told.message, QStringLiteral("Can't open file:\n") + missing);
    EXPECT_EQ(told.buttons, QStringList{QStringLiteral("Confirm")});
    EXPECT_EQ(page->fileName(), good);
    EXPECT_EQ(page->tableModel().rowCount(), 2);
    EXPECT_EQ(page->estimatedSeconds(), 60);
    // Start runs the program on screen, not the path that failed.
    const int from = fakes.calls.size();
    f->startButton->clicked();
    EXPECT_TRUE(
        callsSince(from).contains(QStringLiteral("onDeviceProduceProgramClicked(CNC page program|%1)").arg(good)));
}

TEST_F(CncPageTest, ControllerRepliesFillOnlyRowsThatExist)
{
    // Before any program the replies have no table to go to.
    postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), 0}, {QStringLiteral("Response"), "ok"}});
    page->loadFile({QStringLiteral("G1 X1 F100"), QStringLiteral("G1 X2 F100")});
    for (const int row : {-1, 3, 100})
        page->setTableData(row, QStringLiteral("ok"));
    postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), 1}, {QStringLiteral("Response"), "ok"}});
    GCodeTableModel& model = page->tableModel();
    EXPECT_EQ(model.item(0).state, GCodeTableItem::InQueue);
    EXPECT_EQ(model.item(1).state, GCodeTableItem::Processed);
    EXPECT_EQ(model.item(1).response, QStringLiteral("ok"));
}

// The rows that give the machine nothing (a comment alone, a tape mark) are skipped from the start; those the job passes
// without an answer (a stream mark a plain firmware is not sent) are done once a later row is answered; a command never
// answered stays in queue.
TEST_F(CncPageTest, RowsTheJobPassesWithoutAnAnswerAreDone)
{
    page->loadFile({QStringLiteral("[STREAM_START]"), QStringLiteral("%"),
                    QStringLiteral("(Tiefe\u00A0"
                                   "3 mm)"),
                    QStringLiteral("G1 X1 F100"), QStringLiteral("; next"), QStringLiteral("G1 X2 F100"),
                    QStringLiteral("M30"), QStringLiteral("(end)"), QStringLiteral("%"), QStringLiteral("G1 X3 F100")});
    GCodeTableModel& model = page->tableModel();
    startJob();
    const auto states = [&model] {
        QList<int> shown;
        for (int row = 0; row < model.rowCount() - 1; ++row)
            shown << model.item(row).state;
        return shown;
    };
    constexpr int Q = GCodeTableItem::InQueue;
    constexpr int P = GCodeTableItem::Processed;
    constexpr int S = GCodeTableItem::Skipped;
    // What gives the machine nothing is skipped from the start.
    EXPECT_EQ(states(), QList<int>({Q, S, S, Q, S, Q, Q, S, S, Q}));
    postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), 3}, {QStringLiteral("Response"), "ok"}});
    EXPECT_EQ(states(), QList<int>({S, S, S, P, S, Q, Q, S, S, Q}));
    postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), 5}, {QStringLiteral("Response"), "ok"}});
    postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), 6}, {QStringLiteral("Response"), "ok"}});
    EXPECT_EQ(states(), QList<int>({S, S, S, P, S, P, P, S, S, Q}));
    EXPECT_EQ(model.index(2, GCodeTableModel::ColumnState).data().toString(), QStringLiteral("Skipped"));
    window.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    postCncTopic("ProduceStateInfo");
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
    EXPECT_EQ(states(), QList<int>({S, S, S, P, S, P, P, S, S, Q}));
    // The Latin-1 comment shows as written.
    EXPECT_EQ(model.index(2, GCodeTableModel::ColumnCommand).data().toString(),
              QStringLiteral("(Tiefe\u00A0"
                             "3 mm)"));
}

TEST_F(CncPageTest, RepliesReachTheTableAsOneChangePerTick)
{
    QList<QString> lines;
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("G1 X%1 F100").arg(i);
    page->loadFile(lines);
    GCodeTableModel& model = page->tableModel();
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    // Out of order, as a row may be answered again: the span covers the lowest to the highest row.
    for (const int row : {40, 41, 42, 10, 250})
        postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), row}, {QStringLiteral("Response"), "ok"}});
    // The rows hold the replies at once; the table hears of them at the tick.
    EXPECT_EQ(model.item(10).state, GCodeTableItem::Processed);
    EXPECT_EQ(model.item(250).response, QStringLiteral("ok"));
    EXPECT_EQ(model.item(11).state, GCodeTableItem::InQueue);
    EXPECT_EQ(changes.size(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() > 0; }));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 10);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 250);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().column(), GCodeTableModel::ColumnCount - 1);

    // A reply pending when another program loads is of a row that is gone: the next change spans only the
    // new program's replies.
    page->setTableData(200, QStringLiteral("ok"));
    page->loadFile({QStringLiteral("G1 X1 F100"), QStringLiteral("G1 X2 F100")});
    changes.clear();
    page->setTableData(1, QStringLiteral("ok"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.size() > 0; }));
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(changes.at(0).at(1).toModelIndex().row(), 1);
}

// --- Job control ---

// The program goes to the window with what the machine rules measure when it starts, in the modes the machine is in
// then: its file and its lines as loaded. A start refused before anything reached the machine, right after a job that
// ran to its end, returns the page to idle at once and marks nothing of the path machined.
TEST_F(CncPageTest, AStartGoesMeasuredAndOneRefusedAtOnceLeavesThePathUncut)
{
    const QString program =
        writeProgram(QStringLiteral("measured.nc"), "G1 X10 Y-5 S900 F100\nG1 X20 Y-15 S400 F100\n");
    page->loadFile(program);
    window.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    window.onStart = [this] {
        window.produce = ProduceState{0, ProduceState::kJobNotStarted, 1};
        postCncTopic("ProduceStateInfo");
    };
    f->startButton->clicked();
    const MachineProgramMeasure::Program& sent = window.command.lastProgram;
    EXPECT_EQ(sent.path, program);
    EXPECT_EQ(sent.lines,
              (QStringList{QStringLiteral("G1 X10 Y-5 S900 F100"), QStringLiteral("G1 X20 Y-15 S400 F100")}));
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    for (const LineSegment* segment : page->viewParser().getLines())
        EXPECT_FALSE(segment->drawn());
}

TEST_F(CncPageTest, StartPausesAndResumesAndTheJobsEndSendsNothing)
{
    const QString program = writeProgram(QStringLiteral("job.nc"), "G1 X10 F100\nG1 X20 F100\n");
    page->loadFile(program);
    const int from = fakes.calls.size();
    // Nothing says the job runs until the machine has started it; Start waits meanwhile.
    f->startButton->clicked();
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Starting);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_FALSE(f->startButton->isEnabled());
    EXPECT_FALSE(f->sendFileButton->isEnabled());
    EXPECT_FALSE(page->elapsedTimer().isActive());
    machineStarts();
    EXPECT_TRUE(f->startButton->isEnabled());
    QStringList texts{f->startButton->text()};
    for (int press = 0; press < 2; ++press) {
        f->startButton->clicked();
        texts << f->startButton->text();
    }
    EXPECT_EQ(texts, QStringList({"Pause", "Resume", "Pause"}));
    EXPECT_EQ(callsSince(from),
              QStringList({QStringLiteral("onDeviceProduceProgramClicked(CNC page program|%1)").arg(program),
                           "onDeviceProducePauseClicked", "onDeviceProduceResumeClicked"}));
    // A report of a job still going changes nothing; the end returns the page to idle without a stop.
    window.produce = ProduceState{1, 0, 0, LaserDef::JobPhase::Streaming};
    postCncTopic("ProduceStateInfo");
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Running);
    window.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    const int beforeEnd = fakes.calls.size();
    postCncTopic("ProduceStateInfo");
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_TRUE(callsSince(beforeEnd).isEmpty()) << callsSince(beforeEnd).join(',').toStdString();
}

TEST_F(CncPageTest, ElapsedTimeRunsWithTheJobAndStopEmptiesTheProgressBar)
{
    qint64 now = 5000000;
    page->setClock([&] { return now; });
    page->loadFile(writeProgram(QStringLiteral("job.nc"), "G1 X10 F100\nG1 X20 F100\nG1 X30 F100\n"));
    GLGCodeWidget* view = f->view;
    // One tick of the page's running timer: its slot, as the timeout calls it.
    const auto tick = [&] {
        ASSERT_TRUE(page->elapsedTimer().isActive());
        ASSERT_TRUE(QMetaObject::invokeMethod(page.get(), "onTimerElapsedTimeout"));
    };

    f->startButton->clicked();
    // The time counts from the machine's start, not from the click.
    now += 20000;
    machineStarts();
    EXPECT_EQ(page->elapsedTimer().interval(), MainCNCWorkflow::ElapsedTickMs);
    EXPECT_EQ(view->spendTime(), 0);
    now += 65400;
    tick();
    EXPECT_EQ(view->spendTime(), 65);
    // The machine reports its progress and that the job still runs: the time goes on.
    window.lineCounts = {3, 2, 2};
    postCncTopic("FileLineCountInfo");
    EXPECT_FLOAT_EQ(f->progressBar->value(), 2.0f);
    window.produce = ProduceState{1, 0, 0, LaserDef::JobPhase::Streaming};
    postCncTopic("ProduceStateInfo");
    now += 3600000;
    tick();
    EXPECT_EQ(view->spendTime(), 3665);

    // Stop: the bar is empty, the time stays what the job took and no longer runs.
    f->stopButton->clicked();
    EXPECT_FLOAT_EQ(f->progressBar->value(), 0.0f);
    EXPECT_FALSE(page->elapsedTimer().isActive());
    now += 50000;
    EXPECT_EQ(page->jobTime().elapsedSeconds(), 3665);
    EXPECT_EQ(view->spendTime(), 3665);

    // The next job counts from zero; its end, reported by the machine, keeps its time and its full bar.
    startJob();
    EXPECT_EQ(view->spendTime(), 0);
    now += 12000;
    tick();
    window.lineCounts = {3, 3, 3};
    postCncTopic("FileLineCountInfo");
    now += 1000;
    window.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    postCncTopic("ProduceStateInfo");
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
    EXPECT_FALSE(page->elapsedTimer().isActive());
    EXPECT_EQ(view->spendTime(), 13);
    EXPECT_FLOAT_EQ(f->progressBar->value(), 3.0f);
}

TEST_F(CncPageTest, StartNeedsAnOpenDeviceAndRunsTheDrawingsJobWithoutAProgram)
{
    // Nothing loaded: Start asks the window for the drawing's job, which it writes itself (an empty path); Send File
    // stores that job, which the window writes anew too.
    EXPECT_TRUE(f->startButton->isEnabled());
    EXPECT_TRUE(f->sendFileButton->isEnabled());
    EXPECT_FALSE(f->drawingButton->isEnabled());
    const int from = fakes.calls.size();
    f->startButton->clicked();
    EXPECT_EQ(callsSince(from), QStringList({"onDeviceProduceStartClicked()"}));
    // Asked once: Start waits until the machine runs the job, then pauses it.
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Starting);
    EXPECT_FALSE(f->startButton->isEnabled());
    f->startButton->clicked();
    EXPECT_EQ(callsSince(from).size(), 1);
    machineStarts();
    f->startButton->clicked();
    EXPECT_EQ(callsSince(from).last(), QStringLiteral("onDeviceProducePauseClicked"));
    f->stopButton->clicked();
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);

    page->loadFile(writeProgram(QStringLiteral("job.nc"), "G1 X10 F100\n"));
    EXPECT_TRUE(f->startButton->isEnabled());
    window.deviceOpen = false;
    const int closed = fakes.calls.size();
    f->startButton->clicked();
    EXPECT_EQ(callsSince(closed), QStringList({"alertNotConnected"}));
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
    // Stop always reaches the machine, also while idle.
    const int stop = fakes.calls.size();
    f->stopButton->clicked();
    EXPECT_EQ(callsSince(stop), QStringList({"onDeviceProduceStopClicked"}));
}

// A drawing whose job would cut nothing, no program loaded: Start and Send File ask the machine nothing and say why
// over the page, once each, with Start left as it was; a loaded program is started whatever the drawing holds.
TEST_F(CncPageTest, StartAndSendFileOfADrawingThatCutsNothingSayWhyAndAskNothing)
{
    const QString why = QStringLiteral("There is nothing to export: none of the drawing's shapes has a toolpath.");
    fakes.project.cutsNothing = why;
    const struct {
        FluPushButton* button;
        QString title;
    } acts[] = {{f->startButton, QStringLiteral("The job was not started.")},
                {f->sendFileButton, QStringLiteral("No file was sent.")}};
    for (const auto& act : acts) {
        SCOPED_TRACE(act.title.toStdString());
        const int from = fakes.calls.size();
        CaughtAlert told;
        answerNextAlert(told, AlertAnswer::Confirm);
        act.button->clicked();
        ASSERT_TRUE(told.seen) << "nothing was said";
        EXPECT_EQ(told.title, act.title);
        EXPECT_EQ(told.message, why);
        EXPECT_EQ(told.buttons, QStringList{QStringLiteral("Confirm")});
        EXPECT_EQ(callsSince(from), QStringList()) << "the machine was asked";
        EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
        EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
        EXPECT_TRUE(f->startButton->isEnabled());
        EXPECT_TRUE(f->sendFileButton->isEnabled());
    }

    page->loadFile(writeProgram(QStringLiteral("job.nc"), "G1 X10 F100\n"));
    const int from = fakes.calls.size();
    f->startButton->clicked();
    EXPECT_EQ(callsSince(from).size(), 1);
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Starting);
}

// Use Drawing puts a loaded program aside: the page shows none, and Start runs the drawing's job again. While a job
// of the page is under way its program stays.
TEST_F(CncPageTest, UseDrawingLeadsBackFromALoadedProgramToTheDrawingsJob)
{
    const QString program = writeProgram(QStringLiteral("job.nc"), "G1 X10 F100\nG1 X20 F100\n");
    page->loadFile(program);
    EXPECT_TRUE(f->drawingButton->isEnabled());
    startJob();
    EXPECT_FALSE(f->drawingButton->isEnabled());
    page->metaObject()->invokeMethod(page.get(), "onBtnDrawingClicked");
    EXPECT_TRUE(page->programLoaded());
    EXPECT_EQ(page->fileName(), program);
    f->stopButton->clicked();
    EXPECT_TRUE(f->drawingButton->isEnabled());

    QTest::mouseClick(f->drawingButton, Qt::LeftButton);
    EXPECT_FALSE(page->programLoaded());
    EXPECT_TRUE(page->fileName().isEmpty());
    EXPECT_TRUE(page->viewParser().getLines().isEmpty());
    EXPECT_EQ(page->estimatedSeconds(), 0);
    EXPECT_FALSE(f->drawingButton->isEnabled());
    EXPECT_TRUE(f->sendFileButton->isEnabled());
    const int from = fakes.calls.size();
    f->startButton->clicked();
    EXPECT_EQ(callsSince(from), QStringList({"onDeviceProduceStartClicked()"}));
    f->stopButton->clicked();
    // A program loaded again is what Start runs then.
    page->loadFile(program);
    const int again = fakes.calls.size();
    f->startButton->clicked();
    EXPECT_EQ(callsSince(again),
              QStringList({QStringLiteral("onDeviceProduceProgramClicked(CNC page program|%1)").arg(program)}));
}

// Without a program the top view shows what Start runs then, the drawing's job as it is written now: when the page
// shows, and again when Use Drawing puts a loaded program aside.
TEST_F(CncPageTest, WithoutAProgramTheTopViewShowsTheDrawingsJob)
{
    FacadeTab tab;
    LC_Device::Settings mill = LC_Device::snapshot();
    mill.processType = RS2::ProcessCNC;
    LC_DeviceTestDoor::restore(mill);
    LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
    // A 40 x 30 mm rectangle and its diagonal milled along their lines, 1 mm deep.
    tab.addRectangle(RS_Vector(10, 10), 40, 30);
    tab.addLine(RS_Vector(10, 10), RS_Vector(50, 40));
    tab.facade->slotPathContour("Outline", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 1.0, RS2::ContourOnPath, false,
                                0.0, 0.0, 0);
    tab.graphic->setModified(false);

    window.device->setYAxisStroke(200);
    window.device->setLaserOrigin(LaserDef::FRONT_LEFT);
    window.machineCoord = {150, 100, 0, 0};
    window.storedCoord = {20, 30, 0, 0};
    page->resize(1400, 900);
    page->show();
    postCncTopic("DeviceCoordInfo");
    QCoreApplication::processEvents();
    OriginPreview* preview = f->originPreview;
    ASSERT_TRUE(preview->isVisible());
    // The rectangle's sides and the diagonal's middle, away from the job's extent, from the work origin; a program's
    // cut far from them.
    const QList<QPointF> drawn = {
        {20 + 30, 30 + 10}, {20 + 50, 30 + 25}, {20 + 30, 30 + 40}, {20 + 10, 30 + 25}, {20 + 30, 30 + 25}};
    const QPointF programCut(20 + 120, 30 + 100);
    const auto shows = [preview](QPointF machine) {
        QCoreApplication::processEvents();
        return topViewBlueNear(*preview, preview->grab().toImage(), machine);
    };
    const auto showsTheDrawing = [&] {
        for (const QPointF& point : drawn) {
            if (!shows(point))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(showsTheDrawing());
    EXPECT_FALSE(shows(programCut));
    EXPECT_NEAR(page->codeMaximum().x(), 50.0, 0.01);
    EXPECT_NEAR(page->codeMaximum().y(), 40.0, 0.01);

    // A loaded program takes its place.
    page->loadFile(QList<QString>{QStringLiteral("G0 X100 Y100"), QStringLiteral("G1 X140 F600")});
    EXPECT_TRUE(shows(programCut));
    for (const QPointF& point : drawn)
        EXPECT_FALSE(shows(point));

    QTest::mouseClick(f->drawingButton, Qt::LeftButton);
    ASSERT_FALSE(page->programLoaded());
    EXPECT_TRUE(showsTheDrawing());
    EXPECT_FALSE(shows(programCut));
    EXPECT_NEAR(page->codeMaximum().x(), 50.0, 0.01);
    // Showing the job changes nothing of the drawing.
    EXPECT_FALSE(tab.graphic->isModified());
}

// The drawing's job for the top view is written on the export worker, not on the window's thread: while another
// export holds the worker the page shows no job, says it is being written, and Start and Send File (which write on
// that worker) wait; the worker free, the job shows. Shown again with nothing changed, the page shows the job it
// kept at once, writing nothing, even with the worker held; a change to the drawing, its toolpaths, the machine's or
// the stock's settings has it written anew.
TEST_F(CncPageTest, TheDrawingsJobIsWrittenOnTheWorkerAndKeptUntilWhatItIsWrittenFromChanges)
{
    FacadeTab tab;
    LC_Device::Settings mill = LC_Device::snapshot();
    mill.processType = RS2::ProcessCNC;
    LC_DeviceTestDoor::restore(mill);
    LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 0, 0);
    const LC_Stock::Settings stockBefore = LC_Stock::snapshot();
    tab.addRectangle(RS_Vector(10, 10), 40, 30);
    tab.facade->slotPathContour("Outline", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 1.0, RS2::ContourOnPath, false,
                                0.0, 0.0, 0);
    QC_ExportRunner& runner = tab.facade->getExportRunner();
    window.device->setYAxisStroke(200);
    page->resize(1400, 900);
    OriginPreview* preview = f->originPreview;
    const QString writing = QStringLiteral("Writing the drawing's job...");

    {
        HeldWorker other(runner);
        ASSERT_TRUE(other.held);
        page->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(preview->note(), writing);
        EXPECT_TRUE(std::isnan(page->codeMaximum().x())) << "a job was shown that the worker did not write";
        EXPECT_FALSE(f->startButton->isEnabled());
        EXPECT_FALSE(f->sendFileButton->isEnabled());
        other.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return drawingJobShown(*f); }, kDrawingJobWaitMs))
            << "the job was not written once the worker was free";
    }
    EXPECT_NEAR(page->codeMaximum().x(), 50.0, 0.01);
    EXPECT_TRUE(f->sendFileButton->isEnabled());

    // Shown again, nothing changed: the job kept, at once, and nothing started on the worker.
    const auto showAgainKept = [&] {
        const QVector3D shown = page->codeMaximum();
        page->hide();
        const std::uint64_t exports = runner.startedCount();
        page->show();
        QCoreApplication::processEvents();
        return drawingJobShown(*f) && page->codeMaximum() == shown && runner.startedCount() == exports;
    };
    for (int again = 0; again < 2; ++again)
        EXPECT_TRUE(showAgainKept()) << "shown again, the page wrote the job again";

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a shape of the drawing moved", [&] { tab.facade->slotModifyMove(0.0, 0.0); }},
        {"a toolpath made",
         [&] {
             tab.addLine(RS_Vector(60, 10), RS_Vector(90, 10));
             tab.facade->slotPathContour("Slot", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 1.0, RS2::ContourOnPath,
                                         false, 0.0, 0.0, 0);
         }},
        {"the machine's settings", [] { LC_DeviceTestDoor::setMatrix(1, 0, 0, 1, 5, 0); }},
        {"the stock's settings", [] { LC_Stock::setSafeHeight(LC_Stock::getSafeHeight() + 5.0); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        page->hide();
        change.make();
        {
            HeldWorker other(runner);
            ASSERT_TRUE(other.held);
            page->show();
            QCoreApplication::processEvents();
            // The job kept is of the drawing as it was: not shown as the drawing's.
            EXPECT_EQ(preview->note(), writing);
            EXPECT_TRUE(std::isnan(page->codeMaximum().x()));
            other.release();
            ASSERT_TRUE(QTest::qWaitFor([&] { return drawingJobShown(*f); }, kDrawingJobWaitMs));
        }
        EXPECT_TRUE(showAgainKept());
    }

    // While another page's job runs, a change is not written for the view: a user's save would wait for that write on
    // the thread that feeds the machine. It is written once the job has ended.
    page->hide();
    tab.facade->slotModifyMove(0.0, 0.0);
    window.enterPhase(LaserDef::JobPhase::Streaming);
    const std::uint64_t exports = runner.startedCount();
    page->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(runner.startedCount(), exports);
    window.enterPhase(LaserDef::JobPhase::Idle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return drawingJobShown(*f); }, kDrawingJobWaitMs))
        << "the job was not written once the machine's job had ended";
    EXPECT_EQ(runner.startedCount(), exports + 1);
    page->hide();
    runner.wait();
    LC_Stock::restore(stockBefore);
}

// Without a program, the table shows the lines of the drawing's job while it runs, as it shows a loaded program's:
// from the job file the machine was handed, one row per line, blank ones too, those that give the machine nothing
// skipped from the start, each answer on its line's row; a program loaded afterwards has the table again.
TEST_F(CncPageTest, TheTableShowsTheDrawingsJobWhileItRuns)
{
    // The file's lines: a comment, a blank line and another comment among the moves, as the job writer leaves them.
    window.jobFile = writeProgram(QStringLiteral("temp.nc"),
                                  "; TavrinKep job\n"
                                  "G21 G90\n"
                                  "\n"
                                  "G0 X10 Y10\n"
                                  "; Layer C01\n"
                                  "G1 X20 F600\n"
                                  "M2\n");
    const auto rowsShown = [&] {
        QStringList rows;
        QAbstractItemModel* model = page->tableDialog()->getTableView()->model();
        for (int row = 0; model && row < model->rowCount(); ++row)
            rows << model->index(row, GCodeTableModel::ColumnCommand).data().toString();
        return rows;
    };
    const auto statesShown = [&] {
        QStringList states;
        QAbstractItemModel* model = page->tableDialog()->getTableView()->model();
        for (int row = 0; model && row < model->rowCount() - 1; ++row)
            states << model->index(row, GCodeTableModel::ColumnState).data().toString();
        return states;
    };
    const QStringList before = rowsShown();
    EXPECT_LE(before.size(), 1);
    f->startButton->clicked();
    // Asked for, not started on the machine: nothing of it is shown yet.
    EXPECT_EQ(rowsShown(), before);
    machineStarts();
    EXPECT_EQ(rowsShown(),
              QStringList({QStringLiteral("; TavrinKep job"), QStringLiteral("G21 G90"), QString(),
                           QStringLiteral("G0 X10 Y10"), QStringLiteral("; Layer C01"), QStringLiteral("G1 X20 F600"),
                           QStringLiteral("M2"), QString()}));
    QTableView* table = page->tableDialog()->getTableView();
    EXPECT_FALSE(table->isColumnHidden(GCodeTableModel::ColumnState));
    EXPECT_FALSE(table->isColumnHidden(GCodeTableModel::ColumnResponse));
    EXPECT_EQ(statesShown(),
              QStringList({"Skipped", "In queue", "Skipped", "In queue", "Skipped", "In queue", "In queue"}));

    // The machine answers the file's lines by their place in the file, which is their row.
    for (const int line : {1, 3})
        postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), line}, {QStringLiteral("Response"), "ok"}});
    EXPECT_EQ(statesShown(),
              QStringList({"Skipped", "Processed", "Skipped", "Processed", "Skipped", "In queue", "In queue"}));
    EXPECT_EQ(page->tableDialog()->getTableView()->model()->index(3, GCodeTableModel::ColumnResponse).data(),
              QStringLiteral("ok"));
    for (const int line : {5, 6})
        postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), line}, {QStringLiteral("Response"), "ok"}});
    window.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    postCncTopic("ProduceStateInfo");
    EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
    EXPECT_EQ(statesShown(),
              QStringList({"Skipped", "Processed", "Skipped", "Processed", "Skipped", "Processed", "Processed"}));

    page->loadFile(QList<QString>{QStringLiteral("G1 X5 F100")});
    EXPECT_EQ(rowsShown(), QStringList({QStringLiteral("G1 X5 F100"), QString()}));
    EXPECT_EQ(page->tableDialog()->getTableView()->model(), &page->tableModel());
}

TEST_F(CncPageTest, ToolSpinsWhileAJobRuns)
{
    page->loadFile(QList<QString>{QStringLiteral("G1 X10 F100")});
    startJob();
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->toolDrawer().rotationAngle() != 0.0; }));
}

TEST_F(CncPageTest, UploadGoesUnderATimeStampedNameAndShowsItsProgress)
{
    const QString program = writeProgram(QStringLiteral("part.nc"), "G1 X10 F100\n");
    page->loadFile(program);
    const int from = fakes.calls.size();
    f->sendFileButton->clicked();
    ASSERT_EQ(callsSince(from).size(), 1);
    const QRegularExpression name(
        QStringLiteral("^onDeviceSendFileClicked\\(%1\\|\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.nc\\)$")
            .arg(QRegularExpression::escape(program)));
    EXPECT_TRUE(name.match(callsSince(from).first()).hasMatch()) << callsSince(from).first().toStdString();
    DlgFileTransfer* dialog = page->fileTransferDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // A maximum of 0 has no share sent.
    postCncTopic("SendFileCountInfo", {{QStringLiteral("Maximum"), 0}, {QStringLiteral("Value"), 0}});
    const auto percentShown = [dialog](const QString& percent) {
        for (FluText* label : dialog->findChildren<FluText*>()) {
            if (label->text() == percent)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(percentShown(QStringLiteral("0.00%")));
    postCncTopic("SendFileCountInfo", {{QStringLiteral("Maximum"), 200}, {QStringLiteral("Value"), 50}});
    EXPECT_TRUE(percentShown(QStringLiteral("25.00%")));
    // The upload's end closes the notice without stopping anything.
    const int ended = fakes.calls.size();
    postCncTopic("SendFileEndInfo", {{QStringLiteral("Stored"), false}});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(callsSince(ended), QStringList());
    // The next upload reuses it, counting from nothing.
    f->sendFileButton->clicked();
    EXPECT_EQ(page->fileTransferDialog(), dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(percentShown(QStringLiteral("25.00%")));
}

// With no program loaded Send File stores the drawing's job, which the window writes as Start writes it (never a
// stale file of an earlier job): the window is asked for it under a time-stamped name, and the notice shows. While
// the page's job is under way it waits.
TEST_F(CncPageTest, SendFileWithoutAProgramStoresTheDrawingsJob)
{
    ASSERT_FALSE(page->programLoaded());
    ASSERT_TRUE(f->sendFileButton->isEnabled());
    const int from = fakes.calls.size();
    QTest::mouseClick(f->sendFileButton, Qt::LeftButton);
    ASSERT_EQ(callsSince(from).size(), 1);
    const QRegularExpression name(
        QStringLiteral("^onDeviceSendDrawingJobClicked\\(\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.nc\\)$"));
    EXPECT_TRUE(name.match(callsSince(from).first()).hasMatch()) << callsSince(from).first().toStdString();
    EXPECT_TRUE(window.mill.sentPrograms.isEmpty());
    ASSERT_NE(page->fileTransferDialog(), nullptr);
    EXPECT_TRUE(page->fileTransferDialog()->isVisible());
    postCncTopic("SendFileEndInfo", {{QStringLiteral("Stored"), true}});
    EXPECT_FALSE(page->fileTransferDialog()->isVisible());

    startJob();
    EXPECT_FALSE(f->sendFileButton->isEnabled());
    const int running = fakes.calls.size();
    page->metaObject()->invokeMethod(page.get(), "onBtnSendFileClicked");
    EXPECT_TRUE(callsSince(running).filter(QStringLiteral("SendDrawing")).isEmpty())
        << callsSince(running).join(',').toStdString();
}

// The program is handed over as loaded, its lines as Start hands them; closing the notice
// while the upload runs stops it at once, by its close button and by Escape alike.
TEST_F(CncPageTest, SendFileHandsTheMeasuredProgramAndClosingTheNoticeStopsIt)
{
    const QString program = writeProgram(QStringLiteral("part.nc"), "G0 X10 Y-10\nG1 X300 Y-10 S800 F500\n");
    page->loadFile(program);
    f->sendFileButton->clicked();
    ASSERT_EQ(window.mill.sentPrograms.size(), 1);
    const MachineProgramMeasure::Program& sent = window.mill.sentPrograms.first();
    EXPECT_EQ(sent.path, program);
    EXPECT_EQ(sent.lines, (QStringList{QStringLiteral("G0 X10 Y-10"), QStringLiteral("G1 X300 Y-10 S800 F500")}));

    DlgFileTransfer* dialog = page->fileTransferDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const struct {
        const char* name;
        std::function<void()> close;
    } closings[] = {
        {"Escape", [dialog] { QTest::keyClick(dialog, Qt::Key_Escape); }},
        {"the close button", [dialog] { dialog->close(); }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.name);
        if (!dialog->isVisible()) {
            f->sendFileButton->clicked();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        }
        const int from = fakes.calls.size();
        c.close();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(callsSince(from), QStringList{QStringLiteral("onDeviceSendFileCancelClicked")});
    }
}

// --- Position, state and the cut part of the path ---

TEST_F(CncPageTest, CoordinatesFollowTheCanvasUnitButTheRotaryAxisKeepsDegrees)
{
    EXPECT_EQ(f->machineValues[0]->text(), QStringLiteral("0.00"));
    struct Case {
        bool mm;
        QString machineX, workX, machineA;
    };
    window.machineCoord = {25.4, 0, -2.54, 25.4};
    window.storedCoord = {12.7, 0, 0, 10};
    for (const Case& c : {Case{false, "1.000", "0.500", "25.400"}, Case{true, "25.400", "12.700", "25.400"}}) {
        fakes.view.mm = c.mm;
        postCncTopic("DeviceCoordInfo");
        EXPECT_EQ(f->machineValues[0]->text(), c.machineX);
        EXPECT_EQ(f->workValues[0]->text(), c.workX);
        EXPECT_EQ(f->machineValues[3]->text(), c.machineA);
        EXPECT_EQ(f->workValues[3]->text(), QStringLiteral("15.400"));
        // The tool is drawn in millimetres whatever the read-outs show.
        EXPECT_EQ(page->toolDrawer().toolPosition(), QVector3D(12.7f, 0, -2.54f));
    }
}

TEST_F(CncPageTest, MachineStateTextsAndTheFramesEnd)
{
    struct Case {
        int state;
        const char* shown;
    };
    // 0 and values outside the list leave the last text.
    const Case cases[] = {{5, "Hold"}, {0, "Hold"},     {6, "Hold: stopping"}, {13, "Jog"},
                          {99, "Jog"}, {-1, "Unknown"}, {9, "Door: closed"}};
    for (const Case& c : cases) {
        window.machineState = c.state;
        postCncTopic("MachineStateInfo");
        EXPECT_EQ(f->statusText->text(), QLatin1String(c.shown)) << c.state;
    }
    page->loadFile({QStringLiteral("G0 X5 Y5"), QStringLiteral("G1 X40 Y30 F100")});
    const int from = fakes.calls.size();
    f->frameButton->clicked();
    EXPECT_EQ(callsSince(from), QStringList({"onDeviceFrameProgramClicked(G0 X5 Y5|G1 X40 Y30 F100)"}));
    EXPECT_TRUE(page->isFraming());
    page->setMachineState(LaserDef::ALARM);
    EXPECT_TRUE(page->isFraming());
    page->setMachineState(LaserDef::IDLE);
    EXPECT_FALSE(page->isFraming());
}

// The state label names the machine's state only while one is connected; without one it says so, from the page's
// start, after a disconnect and across a language switch.
TEST_F(CncPageTest, TheStateLabelSaysWhetherAMachineIsConnected)
{
    window.deviceOpen = false;
    window.machineState = LaserDef::IDLE;
    MainCNCWorkflow fresh;
    EXPECT_EQ(fresh.form()->statusText->text(), QStringLiteral("Offline"));

    struct Case {
        bool connected;
        int state;
        const char* topic;
        const char* shown;
    };
    const Case cases[] = {
        {true, LaserDef::UNKNOWN, "WindowConnect", "Unknown"},
        {true, LaserDef::IDLE, "MachineStateInfo", "Idle"},
        {true, LaserDef::HOLD1, "MachineStateInfo", "Hold: stopping"},
        // A state the table does not name keeps the last word.
        {true, 0, "MachineStateInfo", "Hold: stopping"},
        {false, LaserDef::HOLD1, "WindowConnect", "Offline"},
        {false, LaserDef::RUN, "MachineStateInfo", "Offline"},
        {true, LaserDef::RUN, "WindowConnect", "Run"},
    };
    for (const Case& c : cases) {
        window.deviceOpen = c.connected;
        window.machineState = c.state;
        postCncTopic(c.topic);
        EXPECT_EQ(f->statusText->text(), QLatin1String(c.shown)) << c.topic << " " << c.state;
    }
    // A language switch keeps the machine's word.
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
    EXPECT_EQ(f->statusText->text(), QStringLiteral("Run"));
}

// Every state's word fits the title bar's status box whole, in both languages.
TEST_F(CncPageTest, EveryStateWordFitsTheStatusBox)
{
    page->resize(1400, 900);
    page->show();
    window.deviceOpen = true;
    for (const FluLocaleType::LocaleMode locale : {FluLocaleType::en_US, FluLocaleType::zh_CN}) {
        FluLocale::getInstance()->setLocaleMode(locale);
        for (int state = LaserDef::UNKNOWN; state <= LaserDef::SLEEP; ++state) {
            if (state == 0)
                continue;
            window.machineState = state;
            postCncTopic("MachineStateInfo");
            QCoreApplication::processEvents();
            const QString shown = f->statusText->text();
            EXPECT_LE(f->statusText->fontMetrics().horizontalAdvance(shown), f->statusText->contentsRect().width())
                << shown.toStdString();
        }
    }
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
}

TEST_F(CncPageTest, SegmentsAreMarkedCutOnlyUpToTheLineAfterTheLastAnswered)
{
    // Four moves along X, one per line.
    page->loadFile({QStringLiteral("G1 X10 F100"), QStringLiteral("G1 X20 F100"), QStringLiteral("G1 X30 F100"),
                    QStringLiteral("G1 X40 F100")});
    const QList<LineSegment*>& segments = page->viewParser().getLines();
    ASSERT_GE(segments.size(), 4);
    const auto drawn = [&] {
        QList<bool> marks;
        for (const LineSegment* segment : segments)
            marks << segment->drawn();
        return marks;
    };
    const QList<bool> none = drawn();
    // Positions while no job runs move the tool but mark nothing.
    page->setPositions(QVector3D(35, 0, 0), QVector3D());
    EXPECT_EQ(drawn(), none);
    startJob();
    const int firstMove = segments.indexOf(
        *std::find_if(segments.begin(), segments.end(), [](const LineSegment* s) { return s->getEnd().x() == 10; }));
    // The machine has answered only the first row: the tool seen at X 35 cannot be trusted that far.
    page->setFileProcessedCommandIndex(0);
    page->setPositions(QVector3D(35, 0, 0), QVector3D());
    EXPECT_EQ(drawn(), none);
    // On the second move, everything before it is cut; the move it is on is not yet.
    page->setPositions(QVector3D(15, 0, 0), QVector3D());
    for (int i = 0; i < segments.size(); ++i)
        EXPECT_EQ(segments.at(i)->drawn(), i <= firstMove) << i;
    // Paused, the tracking goes on.
    f->startButton->clicked();
    page->setFileProcessedCommandIndex(3);
    page->setPositions(QVector3D(40, 0, 0), QVector3D());
    for (int i = 0; i < segments.size() - 1; ++i)
        EXPECT_TRUE(segments.at(i)->drawn()) << i;
}

// The machine's replies name the row of the line answered; the machine's count of lines answered is of those streamed,
// fewer than the rows before them where blank lines and comments stand. The path is cut up to the line after the
// answered row, whatever the count says.
TEST_F(CncPageTest, TheRowAnsweredBoundsTheCutPathPastBlankLinesAndComments)
{
    page->loadFile({QStringLiteral("G1 X10 F100"), QString(), QStringLiteral("(the second move)"),
                    QStringLiteral("G1 X20 F100"), QStringLiteral("G1 X30 F100"), QStringLiteral("G1 X40 F100")});
    const QList<LineSegment*>& segments = page->viewParser().getLines();
    startJob();
    // "G1 X20" answered: its row is 3, and it is the second line streamed (1).
    postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), 3}, {QStringLiteral("Response"), "ok"}});
    window.lineCounts = {4, 3, 1};
    postCncTopic("FileLineCountInfo");
    // On the move to X30, the line after the one answered: what lies before it is cut.
    page->setPositions(QVector3D(25, 0, 0), QVector3D());
    for (const LineSegment* segment : segments)
        EXPECT_EQ(segment->drawn(), segment->getEnd().x() <= 20.0f) << segment->getEnd().x();
    // On the move to X40, two lines past the answer: not trusted, nothing more is cut.
    page->setPositions(QVector3D(35, 0, 0), QVector3D());
    for (const LineSegment* segment : segments)
        EXPECT_EQ(segment->drawn(), segment->getEnd().x() <= 20.0f) << segment->getEnd().x();
}

// --- Spindle, probing, centre finding, tool change ---

TEST_F(CncPageTest, SpindleSpeedFromTheSliderTheEditAndTheToggle)
{
    int from = fakes.calls.size();
    f->spindleSlider->setValue(55);
    EXPECT_EQ(f->spindleEdit->text(), QStringLiteral("55%"));
    EXPECT_EQ(callsSince(from), QStringList({"onDeviceSpindleSpeedChanged(6600)"}));
    for (const char* typed : {"40%", "40"}) {
        f->spindleSlider->setValue(0);
        from = fakes.calls.size();
        f->spindleEdit->editFinished(QLatin1String(typed));
        EXPECT_EQ(f->spindleSlider->value(), 40) << typed;
        EXPECT_EQ(callsSince(from), QStringList({"onDeviceSpindleSpeedChanged(4800)"})) << typed;
    }
    from = fakes.calls.size();
    f->spindleEdit->editFinished(QStringLiteral("fast"));
    EXPECT_EQ(f->spindleSlider->value(), 40);
    EXPECT_TRUE(callsSince(from).isEmpty());
    from = fakes.calls.size();
    QTest::mouseClick(f->spindleToggle, Qt::LeftButton);
    QTest::mouseClick(f->spindleToggle, Qt::LeftButton);
    EXPECT_EQ(callsSince(from),
              QStringList({"onDeviceSpindleSpeedChanged(4800)", "onDeviceSpindleStateChanged(1)",
                           "onDeviceSpindleStateChanged(0)"}));
    // A mode outside the device's list gives no speed; the spindle still switches.
    window.currentMode = 3;
    from = fakes.calls.size();
    f->spindleSlider->setValue(70);
    QTest::mouseClick(f->spindleToggle, Qt::LeftButton);
    EXPECT_EQ(callsSince(from), QStringList({"onDeviceSpindleStateChanged(1)"}));
}

// The spindle's switch shows what the machine was last told, in its look as well: a job's or the console's M3
// lights it, M5 puts it out.
TEST_F(CncPageTest, TheSpindleSwitchLooksAsTheMachineWasLastTold)
{
    const QImage off = f->spindleToggle->grab().toImage();
    for (const bool on : {true, false}) {
        postCncTopic("SpindleStateInfo", {{QStringLiteral("On"), on}});
        QCoreApplication::processEvents();
        EXPECT_EQ(f->spindleToggle->isChecked(), on);
        EXPECT_EQ(f->spindleToggle->grab().toImage() != off, on);
    }
}

// After a refused speed the slider and its field show the speed the machine was last told, as a share of the mode's
// scale (S12000), and send nothing; in a mode that gives no scale they are left as they are.
TEST_F(CncPageTest, TheSpeedSliderShowsTheSpeedTheMachineWasLastTold)
{
    const struct {
        int mode;
        int speed; // S, as the station tells it
        int shown; // percent
    } cases[] = {{0, 0, 0}, {0, 6000, 50}, {0, 5950, 50}, {0, 12000, 100}, {0, 24000, 100}, {3, 0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        window.currentMode = c.mode;
        f->spindleSlider->setValue(100);
        const int from = fakes.calls.size();
        postCncTopic("SpindleSpeedInfo", {{QStringLiteral("Speed"), c.speed}});
        QCoreApplication::processEvents();
        EXPECT_EQ(f->spindleSlider->value(), c.shown);
        EXPECT_EQ(f->spindleEdit->text(), QStringLiteral("%1%").arg(c.shown));
        EXPECT_TRUE(callsSince(from).isEmpty()) << callsSince(from).join(u' ').toStdString();
    }
    window.currentMode = 0;
}

// The machine's S scale, once taken for the device, is the spindle's scale in every mode: 50 % is S500 of S1000.
TEST_F(CncPageTest, TheSpindleSpeedFollowsTheMachinesScaleTakenForTheDevice)
{
    LaserDeviceSettings settings = window.device->getDeviceSettings();
    settings.setMachineSScale(1000);
    window.device->setDeviceSettings(settings);
    const int from = fakes.calls.size();
    f->spindleSlider->setValue(50);
    EXPECT_EQ(callsSince(from), QStringList({"onDeviceSpindleSpeedChanged(500)"}));
}

TEST_F(CncPageTest, CentreFromTheOutsideProbes)
{
    struct Probe {
        int button;
        QVector3D at;
    };
    struct Case {
        const char* name;
        QList<Probe> probes;
        QStringList shown;
        QStringList sent;
        bool centreX, centreY, centreXY;
    };
    const Case cases[] = {
        {"nothing probed", {}, {"X: \u2013", "Y: \u2013", "Z: \u2013"}, {}, false, false, false},
        {"both X edges",
         {{0, {10, 5, 0}}, {1, {30, 5, 0}}},
         {"X: 20.000", "Y: \u2013", "Z: \u2013"},
         {"onDeviceZeroXClicked(20)"},
         true,
         false,
         false},
        // A real result at the origin counts as probed.
        {"all four edges, one at the origin",
         {{0, {0, 0, 0}}, {1, {30, 5, 0}}, {2, {0, 40, 0}}, {3, {0, 0, 0}}},
         {"X: 15.000", "Y: 20.000", "Z: \u2013"},
         {"onDeviceZeroXClicked(15)", "onDeviceZeroYClicked(20)"},
         true,
         true,
         true},
        {"the surface alone",
         {{8, {3, 4, -12.5}}},
         {"X: \u2013", "Y: \u2013", "Z: -12.500"},
         {"onDeviceZeroZClicked(-12.5)", "onDeviceMoveOriginZClicked", "onDeviceZeroZClicked"},
         false,
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainCNCWorkflow fresh;
        MainCNCWorkflowPrivate* form = fresh.form();
        // Nothing is known before a probe: a dash, never a word such as "null".
        for (FluText* value : form->centreValues)
            EXPECT_TRUE(value->text().endsWith(QChar(0x2013))) << value->text().toStdString();
        for (const Probe& probe : c.probes) {
            FluToolButton* button =
                probe.button == MainCNCWorkflow::ZProbeIndex ? form->zProbeButton : form->probeButtons[probe.button];
            button->clicked();
            postCncTopic("ProbeCoordInfo",
                         {{QStringLiteral("X"), probe.at.x()},
                          {QStringLiteral("Y"), probe.at.y()},
                          {QStringLiteral("Z"), probe.at.z()}});
        }
        const int from = fakes.calls.size();
        form->applyButton->clicked();
        EXPECT_EQ(
            QStringList({form->centreValues[0]->text(), form->centreValues[1]->text(), form->centreValues[2]->text()}),
            c.shown);
        EXPECT_EQ(callsSince(from), c.sent);
        EXPECT_EQ(form->centerXButton->isEnabled(), c.centreX);
        EXPECT_EQ(form->centerYButton->isEnabled(), c.centreY);
        EXPECT_EQ(form->centerXYButton->isEnabled(), c.centreXY);
    }
}

TEST_F(CncPageTest, ProbeButtonsProbeTowardsTheirEdgeAndShowTheirResult)
{
    const QStringList expected = {"onDeviceProbeXPlusClicked",  "onDeviceProbeXMinusClicked",
                                  "onDeviceProbeYMinusClicked", "onDeviceProbeYPlusClicked",
                                  "onDeviceProbeXMinusClicked", "onDeviceProbeXPlusClicked",
                                  "onDeviceProbeYPlusClicked",  "onDeviceProbeYMinusClicked"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(f->probeLabels[i]->text(), QStringLiteral("X:\u2013\nY:\u2013")) << i;
        const int from = fakes.calls.size();
        f->probeButtons[i]->clicked();
        EXPECT_EQ(callsSince(from), QStringList({expected.at(i)})) << i;
        page->setProbePosition(i, 2.5, 1);
        EXPECT_EQ(f->probeLabels[i]->text(), QString::asprintf("X:%d.000\nY:2.500", i)) << i;
    }
    // Only changes of the settings are sent, none at construction.
    EXPECT_FALSE(fakes.calls.join(',').contains(QStringLiteral("onDeviceProbeStep")));
    const int from = fakes.calls.size();
    f->probeDistanceSpin->setValue(5);
    f->probeSpeedCombo->indexChanged(2);
    EXPECT_EQ(callsSince(from), QStringList({"onDeviceProbeStepChanged(5)", "onDeviceProbeSpeedChanged(2)"}));
}

TEST_F(CncPageTest, ToolChangeGoesStraightToTheMillAndAsksOtherMachines)
{
    struct Case {
        const char* type;
        bool asks;
    };
    // A type names the mill as every model rule reads it: the lower-cased type holds the model's word.
    for (const Case& c :
         {Case{"Drumlin", false}, Case{"drumlin", false}, Case{"Drumlin X", false}, Case{"Own", true}}) {
        SCOPED_TRACE(c.type);
        window.device = cncDevice(c.type, 1000);
        bool asked = false;
        if (c.asks) {
            answerNextModal<DlgChangeTool>([&](DlgChangeTool& dialog) {
                asked = true;
                dialog.reject();
            });
        }
        const int from = fakes.calls.size();
        f->changeToolButton->clicked();
        EXPECT_EQ(asked, c.asks);
        EXPECT_EQ(callsSince(from), c.asks ? QStringList() : QStringList({"onDeviceChangeToolClicked(1)"}));
    }
    window.device.reset();
    const int from = fakes.calls.size();
    f->changeToolButton->clicked();
    f->toolButton->clicked();
    EXPECT_TRUE(callsSince(from).isEmpty());
}

// --- Tabs and looks ---

TEST_F(CncPageTest, ProbeTabShowsTheProbePanelAndMainGoesBackToTheChosenPreview)
{
    page->resize(1400, 900);
    page->show();
    f->previewTabs->setCurrentIndex(1);
    f->previewTabs->currentChanged(1);
    EXPECT_EQ(f->previewStack->currentWidget(), f->view);
    EXPECT_TRUE(f->viewPanel->isVisible());
    EXPECT_TRUE(f->view->updatesEnabled());
    f->controlTabs->currentChanged(1);
    EXPECT_EQ(f->previewStack->currentIndex(), 2);
    EXPECT_TRUE(f->centrePanel->isVisible());
    EXPECT_FALSE(f->previewTabs->isVisible());
    f->controlTabs->currentChanged(0);
    EXPECT_EQ(f->previewStack->currentWidget(), f->view);
    EXPECT_TRUE(f->viewPanel->isVisible());
    // The table dialog goes with the page.
    f->gcodeButton->clicked();
    EXPECT_TRUE(page->tableDialog()->isVisible());
    page->hide();
    EXPECT_FALSE(page->tableDialog()->isVisible());
    EXPECT_FALSE(f->view->updatesEnabled());
}

TEST_F(CncPageTest, LanguageChangeKeepsTheTabsAndTheJobsButton)
{
    page->loadFile(QList<QString>{QStringLiteral("G1 X10 F100")});
    f->controlTabs->setCurrentIndex(1);
    f->probeSpeedCombo->setIndex(2);
    startJob();
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
    EXPECT_EQ(f->controlTabs->currentIndex(), 1);
    EXPECT_EQ(f->probeSpeedCombo->getIndex(), 2);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Pause"));
}

TEST_F(CncPageTest, PagePictures)
{
    const QString program = writeProgram(QStringLiteral("pocket.nc"), kPocketProgram);
    window.device->setYAxisStroke(200);
    window.device->setLaserOrigin(LaserDef::FRONT_LEFT);
    enum Look { ThreeD, Probe, TwoDHeld, Starting };
    for (const Look look : {ThreeD, Probe, TwoDHeld, Starting}) {
        const QString name = look == ThreeD ? QStringLiteral("MainCNCWorkflow_3d")
            : look == Probe                 ? QStringLiteral("MainCNCWorkflow_probe")
            : look == TwoDHeld              ? QStringLiteral("MainCNCWorkflow_2d_held")
                                            : QStringLiteral("MainCNCWorkflow_starting_spindle_on");
        const QStringList saved = grabPagePictures(name, QSize(1400, 900), [&] {
            // The 3D look with an idle machine, the probe look with none connected, and the top view of a job the
            // machine holds, the head away from the work origin.
            window.deviceOpen = look != Probe;
            window.machineCoord = {150, 100, 0, 0};
            window.storedCoord = {40, 30, 0, 0};
            auto* shown = new MainCNCWorkflow();
            shown->loadFile(program);
            window.machineState = 1;
            postCncTopic("MachineStateInfo");
            postCncTopic("DeviceCoordInfo");
            if (look == ThreeD) {
                shown->form()->previewTabs->setCurrentIndex(1);
                shown->form()->previewTabs->currentChanged(1);
            } else if (look == Probe) {
                shown->form()->controlTabs->setCurrentIndex(1);
                shown->form()->controlTabs->currentChanged(1);
            } else if (look == Starting) {
                // Start clicked and the job not started yet: Start waits; the spindle switch shows it turning.
                shown->form()->startButton->clicked();
                postCncTopic("SpindleStateInfo", {{QStringLiteral("On"), true}});
            } else {
                shown->form()->startButton->clicked();
                window.produce = ProduceState{1, 0, 0, LaserDef::JobPhase::Streaming};
                postCncTopic("ProduceStateInfo");
                window.machineState = LaserDef::HOLD0;
                postCncTopic("MachineStateInfo");
                // The controller follows the machine into its hold.
                window.produce.phase = LaserDef::JobPhase::Held;
                postCncTopic("ProduceStateInfo");
            }
            return shown;
        });
        EXPECT_EQ(saved.size(), 4);
    }
}

// The page while the drawing's job is written for its top view (another export holds the worker), and its table
// while that job runs, in the four looks.
TEST_F(CncPageTest, DrawingJobPictures)
{
    FacadeTab tab;
    LC_Device::Settings mill = LC_Device::snapshot();
    mill.processType = RS2::ProcessCNC;
    LC_DeviceTestDoor::restore(mill);
    tab.addRectangle(RS_Vector(10, 10), 40, 30);
    tab.facade->slotPathContour("Outline", LC_MillCut{}, RS2::FeaturesSelection, 0.0, 1.0, RS2::ContourOnPath, false,
                                0.0, 0.0, 0);
    window.device->setYAxisStroke(200);
    window.device->setLaserOrigin(LaserDef::FRONT_LEFT);
    window.jobFile = writeProgram(QStringLiteral("temp.nc"),
                                  "; TavrinKep job\nG21 G90\nG0 Z10\nG0 X10 Y10\n"
                                  "; Layer C01\nG1 Z-1 F100\nG1 X50 F500\nG1 Y40\n"
                                  "G1 X10\nG1 Y10\nG0 Z10\nM2\n");
    {
        HeldWorker other(tab.facade->getExportRunner());
        ASSERT_TRUE(other.held);
        EXPECT_EQ(grabPagePictures(QStringLiteral("MainCNCWorkflow_writing_job"), QSize(1400, 900),
                                   [] { return new MainCNCWorkflow(); })
                      .size(),
                  4);
    }
    tab.facade->getExportRunner().wait();
    QCoreApplication::processEvents();

    int saved = 0;
    forEachLook([&](bool dark, bool chinese) {
        MainCNCWorkflow shown;
        shown.form()->startButton->clicked();
        machineStarts();
        for (const int line : {1, 2, 3, 5})
            postCncTopic("TableDataInfo", {{QStringLiteral("TableIndex"), line}, {QStringLiteral("Response"), "ok"}});
        DlgGCodeTable* table = shown.tableDialog();
        table->resize(640, 420);
        table->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table));
        saved += table->grab().save(picturePath(QStringLiteral("MainCNCWorkflow_drawing_job_table"), dark, chinese));
        table->hide();
        shown.form()->stopButton->clicked();
        window.produce = ProduceState{};
        postCncTopic("ProduceStateInfo");
    });
    EXPECT_EQ(saved, 4);
}

} // namespace

// A job the controller holds offers Resume, whoever held it, and goes back to Pause when the controller lets it go on;
// a machine's report alone changes nothing, nor does another page's job.
TEST_F(CncPageTest, TheStartButtonFollowsTheMachineIntoAndOutOfAHold)
{
    page->loadFile(writeProgram(QStringLiteral("held.nc"), "G1 X10 F100\nG1 X20 F100\n"));
    walkHoldSteps(
        [&](int state) {
            window.machineState = state;
            postCncTopic("MachineStateInfo");
        },
        [&](const ProduceState& produce) {
            window.produce = produce;
            postCncTopic("ProduceStateInfo");
        },
        [&] { f->startButton->clicked(); }, [&] { return f->startButton->text(); }, [&] { return fakes.calls; });
}

// Start names what its next click does as the controller's job phase says, and can be clicked once the job is on the
// machine; another page's job, in any phase, leaves Start as the page's own idle look has it.
TEST_F(CncPageTest, StartFollowsTheControllersJobPhase)
{
    page->loadFile(writeProgram(QStringLiteral("phases.nc"), "G1 X10 F100\nG1 X20 F100\n"));
    startJob();
    for (const JobPhaseLook& look : jobPhaseLooks()) {
        SCOPED_TRACE(static_cast<int>(look.phase));
        window.produce.phase = look.phase;
        postCncTopic("ProduceStateInfo");
        EXPECT_EQ(page->produceState(), look.state);
        EXPECT_EQ(f->startButton->text(), QLatin1String(look.caption));
        EXPECT_EQ(f->startButton->isEnabled(),
                  look.state == MainCNCWorkflow::Running || look.state == MainCNCWorkflow::Paused);
    }
    f->stopButton->clicked();
    for (const JobPhaseLook& look : jobPhaseLooks()) {
        SCOPED_TRACE(static_cast<int>(look.phase));
        window.produce.phase = look.phase;
        postCncTopic("ProduceStateInfo");
        EXPECT_EQ(page->produceState(), MainCNCWorkflow::Idle);
        EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
        EXPECT_TRUE(f->startButton->isEnabled());
    }
}

// Held with the Hold button and resumed with Start: the Hold button shows the machine running again, so that its
// next click holds, and sends nothing of its own.
TEST_F(CncPageTest, ResumingAHoldWithStartReleasesTheHoldButton)
{
    page->show();
    page->loadFile(writeProgram(QStringLiteral("held.nc"), "G1 X10 F100\nG1 X20 F100\n"));
    startJob();
    window.machineState = LaserDef::RUN;
    postCncTopic("MachineStateInfo");
    QTest::mouseClick(f->holdButton, Qt::LeftButton);
    ASSERT_TRUE(f->holdButton->isChecked());
    window.machineState = LaserDef::HOLD0;
    postCncTopic("MachineStateInfo");
    // The controller follows the machine into its hold.
    window.enterPhase(LaserDef::JobPhase::Held);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Resume"));
    f->startButton->clicked();
    const int from = fakes.calls.size();
    window.machineState = LaserDef::RUN;
    postCncTopic("MachineStateInfo");
    EXPECT_FALSE(f->holdButton->isChecked());
    EXPECT_TRUE(callsSince(from).isEmpty()) << callsSince(from).join(',').toStdString();
    QTest::mouseClick(f->holdButton, Qt::LeftButton);
    EXPECT_EQ(callsSince(from), QStringList{QStringLiteral("onDeviceHoldClicked(1)")});
}
