// The G-code visualizer window against a stand-in main window: loading and its read-outs, the override edits,
// run control with its clock, the status topics, the table's highlighting, and the window in the four looks.

#include <QMatrix4x4>
#include <QVector4D>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

#include "alert_answer.h"
#include "dlggcodeproducesettings.h"
#include "dlggcodevisualizer.h"
#include "dlggcodevisualizerprivate.h"
#include "cnc_program_file.h"
#include "fake_windows.h"
#include "fluappbar.h"
#include "flueventbus.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "gcodedrawer.h"
#include "laserdef.h"
#include "laserdevice.h"
#include "laserdevicemode.h"
#include "laserdevicesettings.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "glgcodewidget.h"
#include "hold_steps.h"
#include "job_phase_looks.h"
#include "linesegment.h"
#include "modalanswer.h"
#include "page_pictures.h"

namespace {

// The topic goes out with an empty payload, so the dialog has to take the news from the fake main
// window. A test therefore sets the field on window first and posts afterwards; posted the other
// way round, the dialog would read the old value.
void postVisualizerTopic(const char* topic) { FluEventBus::getInstance()->post(QLatin1String(topic), {}); }

// Each test gets its own dialog, fake windows, temporary folder and clock. Members are destroyed
// in reverse order of declaration, so dialog goes first, while the fakes, the folder and the time
// it may still use are alive. Keep dialog below them.
class VisualizerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = std::make_unique<DlgGCodeVisualizer>();
        f = dialog->form();
        // The dialog's clock reads the fixture's now, so a test passes time by adding to it and
        // needs no waiting.
        dialog->setClock([this] { return now; });
    }

    QString writeProgram(const QString& name, const QByteArray& text) const
    {
        return writeCncProgram(folder, name, text);
    }
    // The fakes append to one running list of calls. A test notes the list's size before it acts
    // and gets from here just what came after that point.
    QStringList callsSince(int from) const { return fakes.calls.mid(from); }
    // The machine has started the job, as the controller reports it with its first line.
    void machineStarts()
    {
        // The state must be in place before the post, as the dialog looks it up while handling the
        // topic.
        window.produce = ProduceState{1, 0, 0, LaserDef::JobPhase::Streaming};
        postVisualizerTopic("ProduceStateInfo");
    }

    FakeWindows fakes;
    // A reference into fakes, so it has to be declared after it.
    FakeMachineRoles& window = fakes.machine;
    QTemporaryDir folder;
    // Milliseconds. Only differences count, so the starting value has no meaning of its own.
    qint64 now = 1'000'000;
    std::unique_ptr<DlgGCodeVisualizer> dialog;
    // Points into dialog and is valid only as long as that lives.
    DlgGCodeVisualizerPrivate* f = nullptr;
};

TEST_F(VisualizerTest, OverrideEditsClampToAWholePercentWithOneDecimal)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    // Above the range gives the top and below it the bottom, the percent sign may be left out,
    // text that is no number counts as 0, and further decimals are cut to one: 12.34 shows as
    // 12.3.
    const Case cases[] = {{"150", "100.0%"}, {"-5", "0.0%"}, {"55.0%", "55.0%"}, {"abc", "0.0%"}, {"12.34%", "12.3%"}};
    for (FluLineEdit* edit : {f->speedEdit, f->spindleEdit}) {
        for (const Case& c : cases) {
            // Emitting the signal stands for typing and leaving the field; the dialog's handler
            // then writes the corrected text back into the edit.
            edit->editFinished(QLatin1String(c.typed));
            EXPECT_EQ(edit->text(), QLatin1String(c.shown)) << c.typed;
        }
    }
    const int from = fakes.calls.size();
    // Restoring writes a plain 100% without the decimal that a typed value gets.
    f->restoreButton->clicked();
    EXPECT_EQ(f->speedEdit->text(), QStringLiteral("100%"));
    EXPECT_EQ(f->spindleEdit->text(), QStringLiteral("100%"));
    // The overrides stay on the window.
    EXPECT_TRUE(callsSince(from).isEmpty());
}

TEST_F(VisualizerTest, LineCountsAndProgressFollowTheMachine)
{
    struct Case {
        QList<int> counts;
        const char* lines;
        const char* percent;
    };
    // The machine reports the total first and the lines done second, while the window shows them
    // the other way round: {200, 50} reads 50|200, and 50 / 200 is 25.00%. A total of 0 must give
    // 0.00% and not a division by zero.
    for (const Case& c : {Case{{200, 50}, "50|200", "25.00%"}, Case{{0, 0}, "0|0", "0.00%"}}) {
        window.lineCounts = c.counts;
        postVisualizerTopic("FileLineCountInfo");
        EXPECT_EQ(f->linesValue->text(), QLatin1String(c.lines));
        EXPECT_EQ(f->progressValue->text(), QLatin1String(c.percent));
    }
    // With the stored origin at the machine's own position the work coordinate is the difference,
    // 12.5 - 12.5 = 0.000, while the machine read-out keeps 12.500 and the sign of -3.000.
    window.machineCoord = {12.5, -3, 4, 0};
    window.storedCoord = {12.5, -3, 4, 0};
    postVisualizerTopic("DeviceCoordInfo");
    EXPECT_EQ(f->workValues[0]->text(), QStringLiteral("0.000"));
    EXPECT_EQ(f->machineValues[0]->text(), QStringLiteral("12.500"));
    EXPECT_EQ(f->machineValues[1]->text(), QStringLiteral("-3.000"));
}

TEST_F(VisualizerTest, LoadingShowsTheLineCountAndEstimateAndKeepsItOnAFailedOpen)
{
    const QString good = writeProgram(QStringLiteral("one.nc"), "G1 X100 F100\n\n(note)\n");
    dialog->loadFile(good);
    // The file's lines, the blank one too.
    EXPECT_EQ(f->linesValue->text(), QStringLiteral("0|3"));
    // 100 mm at 100 mm/min is one minute; the blank line and the comment add no time.
    EXPECT_EQ(f->estimatedValue->text(), QStringLiteral("00:01:00"));
    // Only the command column shows.
    for (int column = 0; column < GCodeTableModel::ColumnCount; ++column)
        EXPECT_EQ(f->tableView->isColumnHidden(column), column != GCodeTableModel::ColumnCommand) << column;
    CaughtAlert told;
    // The answer has to be arranged before the load, because the alert comes up inside loadFile.
    // told.seen then proves that the failed open was reported, and the checks after it that the
    // earlier program's name and estimate stayed.
    answerNextAlert(told, AlertAnswer::Confirm);
    dialog->loadFile(folder.filePath(QStringLiteral("none.nc")));
    EXPECT_TRUE(told.seen);
    EXPECT_EQ(dialog->fileName(), good);
    EXPECT_EQ(f->estimatedValue->text(), QStringLiteral("00:01:00"));
    // 1500 mm at 1 mm/min is 1500 minutes. The hours run on past 24 instead of starting again at
    // 0. This overload takes the lines directly, without a file.
    dialog->loadFile(QList<QString>{QStringLiteral("G1 X1500 F1")});
    EXPECT_EQ(f->estimatedValue->text(), QStringLiteral("25:00:00"));
}

TEST_F(VisualizerTest, StartPausesResumesAndTheClockRunsUntilStop)
{
    dialog->loadFile(writeProgram(QStringLiteral("job.nc"), "G1 X10 F100\n"));
    const int from = fakes.calls.size();
    // Nothing says the job runs until the machine has started it; a click meanwhile asks for nothing more.
    f->startButton->clicked();
    EXPECT_EQ(dialog->produceState(), DlgGCodeVisualizer::Starting);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_FALSE(f->startButton->isEnabled());
    // Emitting clicked() reaches the handler even though the button is disabled, so this tests the
    // dialog's own guard in the Starting state and not just the greyed button.
    f->startButton->clicked();
    EXPECT_EQ(callsSince(from).size(), 1);
    // The clock counts from the machine's start.
    now += 10 * 1000;
    // The ten seconds just added passed while the dialog was still Starting and must not be
    // counted: the elapsed time below would otherwise read 01:02:15.
    machineStarts();
    QStringList texts{f->startButton->text()};
    // The caption is noted once before the first press and once after each, which gives three
    // texts for two presses: the first pauses, the second resumes.
    for (int press = 0; press < 2; ++press) {
        f->startButton->clicked();
        texts << f->startButton->text();
    }
    EXPECT_EQ(texts, QStringList({"Pause", "Resume", "Pause"}));
    // mid(1) leaves out the call that started the job.
    EXPECT_EQ(callsSince(from).mid(1), QStringList({"onDeviceProducePauseClicked", "onDeviceProduceResumeClicked"}));
    // 3725 s is 3600 + 2 * 60 + 5, shown as 01:02:05. The pause adds or takes nothing here, since
    // now stood still between the two presses.
    now += 3725 * 1000;
    // The timer's slot is called by name, so the read-out is refreshed at once and the test
    // doesn't depend on a real tick.
    QMetaObject::invokeMethod(dialog.get(), "onTimerStartTimeOut");
    EXPECT_EQ(f->elapsedValue->text(), QStringLiteral("01:02:05"));
    // Stopping returns the dialog to Idle on the click itself, with no status topic needed in
    // between.
    f->stopButton->clicked();
    EXPECT_EQ(dialog->produceState(), DlgGCodeVisualizer::Idle);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_EQ(fakes.calls.last(), QStringLiteral("onDeviceProduceStopClicked"));
}

// Start names what its next click does as the controller's job phase says; another view's job, in any phase, leaves
// the dialog idle.
TEST_F(VisualizerTest, StartFollowsTheControllersJobPhase)
{
    dialog->loadFile(writeProgram(QStringLiteral("phases.nc"), "G1 X10 F100\n"));
    // The dialog must have started the job itself for the phases to concern it. The first loop
    // runs with its own job, the second, after the stop, goes through the same phases with none.
    f->startButton->clicked();
    machineStarts();
    for (const JobPhaseLook& look : jobPhaseLooks()) {
        SCOPED_TRACE(static_cast<int>(look.phase));
        window.produce.phase = look.phase;
        postVisualizerTopic("ProduceStateInfo");
        EXPECT_EQ(dialog->produceState(), look.state);
        EXPECT_EQ(f->startButton->text(), QLatin1String(look.caption));
    }
    f->stopButton->clicked();
    for (const JobPhaseLook& look : jobPhaseLooks()) {
        SCOPED_TRACE(static_cast<int>(look.phase));
        window.produce.phase = look.phase;
        postVisualizerTopic("ProduceStateInfo");
        EXPECT_EQ(dialog->produceState(), DlgGCodeVisualizer::Idle);
        EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    }
}

TEST_F(VisualizerTest, TheJobsEndReturnsToStartWithoutACommand)
{
    dialog->loadFile(writeProgram(QStringLiteral("job.nc"), "G1 X10 F100\n"));
    f->startButton->clicked();
    machineStarts();
    window.produce = ProduceState{0, ProduceState::kJobCompleted, 1};
    // Counted after the start, so an empty list below means that the job's end sent no stop or
    // other command.
    const int from = fakes.calls.size();
    postVisualizerTopic("ProduceStateInfo");
    EXPECT_EQ(dialog->produceState(), DlgGCodeVisualizer::Idle);
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    EXPECT_TRUE(callsSince(from).isEmpty());
}

TEST_F(VisualizerTest, WithoutADeviceOrAProgramNothingStarts)
{
    window.deviceOpen = false;
    // A program is loaded so that the closed device is the one thing that holds the start back.
    dialog->loadFile(writeProgram(QStringLiteral("job.nc"), "G1 X10 F100\n"));
    int from = fakes.calls.size();
    f->startButton->clicked();
    f->homeButton->clicked();
    // Start stops at the alert, while Home is handed to the main window even without a device.
    EXPECT_EQ(callsSince(from), QStringList({"alertNotConnected", "onDeviceHomeClicked"}));
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Start"));
    window.deviceOpen = true;
    // The opposite case: the device is open but this second dialog has no program. It shares the
    // fakes, so its calls would land in the same list.
    DlgGCodeVisualizer empty;
    from = fakes.calls.size();
    empty.form()->startButton->clicked();
    EXPECT_TRUE(callsSince(from).isEmpty());
    EXPECT_EQ(empty.produceState(), DlgGCodeVisualizer::Idle);
}

TEST_F(VisualizerTest, ProduceSettingsOpenOverTheWindowModally)
{
    dialog->loadFile(QList<QString>{QStringLiteral("G1 X10 Y5 F100")});
    bool opened = false;
    // Arranged before the click, because the modal dialog blocks inside it. The reject() in the
    // answer is what lets the click return.
    answerNextModal<DlgGCodeProduceSettings>([&](DlgGCodeProduceSettings& settings) {
        opened = settings.parentWidget() == dialog.get();
        settings.reject();
    });
    f->produceSettingsButton->clicked();
    EXPECT_TRUE(opened);
    // The settings dialog must be gone once closed; otherwise one more would pile up under the
    // window with each opening.
    EXPECT_TRUE(dialog->findChildren<DlgGCodeProduceSettings*>().isEmpty());
}

// The greys are measured against the S scale the jobs are written with (the one the machine's answers set), not a
// mode's own: after "Use S1000" on a 12000 device a program at S400 is drawn as the 40 % it burns.
TEST_F(VisualizerTest, GreyRangeIsTheScaleTheJobsAreWrittenWith)
{
    // The S scale is shared by the whole program, so it is saved here and put back at the end for
    // the tests that follow.
    const LC_Device::Settings before = LC_Device::snapshot();
    auto device = std::make_shared<LaserDevice>();
    // This is a copy: the modes set on it reach the device only through setDeviceSettings.
    LaserDeviceSettings settings = device->getDeviceSettings();
    LaserDeviceMode first;
    // The mode's own scale stays 12000 in both passes. In the pass with 1000 the two differ, and a
    // drawer that took the mode's would draw S400 at about 3 % instead of 40 %.
    first.setSScale(12000);
    settings.setDeviceModes({first});
    device->setDeviceSettings(settings);
    window.devices = {device};
    for (const int scale : {12000, 1000}) {
        LC_DeviceTestDoor::setPowerValueMax(scale);
        // Built after the scale is set, so each pass checks what a newly opened window takes over.
        DlgGCodeVisualizer withDevice;
        EXPECT_EQ(withDevice.codeDrawer()->grayscaleMax(), scale);
    }
    LC_DeviceTestDoor::restore(before);
}

TEST_F(VisualizerTest, MovingDownTheTableLightsThePassedLinesAndUpClearsThem)
{
    dialog->loadFile(
        QList<QString>{QStringLiteral("G1 X10 F100"), QStringLiteral("G1 X20 F100"), QStringLiteral("G1 X30 F100")});
    dialog->resize(1400, 700);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    // The drawer builds its geometry some time after the window shows, so the test waits for it
    // before it moves through the table.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->codeDrawer()->geometryUpdated(); }));
    const QList<LineSegment*>& segments = dialog->viewParser().getLines();
    const auto lit = [&] {
        int count = 0;
        for (const LineSegment* segment : segments)
            count += segment->isHighlight() ? 1 : 0;
        return count;
    };
    GCodeTableModel& model = dialog->tableModel();
    // The first index is the new current row and the second the one left, as in Qt's
    // currentChanged signal: from row 0 down to row 2.
    QMetaObject::invokeMethod(dialog.get(), "onTableCurrentChanged", Q_ARG(QModelIndex, model.index(2, 0)),
                              Q_ARG(QModelIndex, model.index(0, 0)));
    EXPECT_EQ(lit(), 2);
    // The blank entry row stands for the last program row.
    QMetaObject::invokeMethod(dialog.get(), "onTableCurrentChanged", Q_ARG(QModelIndex, model.index(0, 0)),
                              Q_ARG(QModelIndex, model.index(3, 0)));
    // Row 3 is the blank one after the three program rows 0 to 2. Going from there to row 0 has to
    // clear both lit segments, though the last move had ended on row 2.
    EXPECT_EQ(lit(), 0);
}

TEST_F(VisualizerTest, ViewButtonsFloatInTheViewsCorner)
{
    dialog->resize(1400, 700);
    // The second round shows the window again after hiding it: the panel must be back in its
    // corner and the view must take updates again.
    for (int round = 0; round < 2; ++round) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const QRect view = f->view->geometry();
        const QRect panel = f->cameraWidget->geometry();
        // QRect's right() is one less than left plus width for both rectangles, so the difference
        // is still the true 12 pixel margin.
        EXPECT_EQ(panel.right(), view.right() - 12);
        EXPECT_EQ(panel.top(), view.top() + 12);
        EXPECT_TRUE(f->view->updatesEnabled());
        dialog->hide();
        EXPECT_FALSE(f->view->updatesEnabled());
    }
}

TEST_F(VisualizerTest, AProgramLoadedBeforeTheWindowShowsIsFramedAtTheViewsSize)
{
    // A strip far wider than deep: framed for the view's size before the layout (wide and low), its ends fall
    // outside the view as it shows.
    dialog->loadFile(writeProgram(QStringLiteral("strip.nc"), "G0 X0 Y0\nG1 X200 Y0 F500\nG1 X200 Y10\nG1 X0 Y10\n"));
    // The size is set only after the load, so a framing worked out while loading would be for
    // other proportions than the shown view has.
    dialog->resize(1400, 700);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    GLGCodeWidget* view = f->view;
    const QVector3D low = view->minimumExtremes();
    const QVector3D high = view->maximumExtremes();
    // The program runs from X0 to X200. This makes sure that the corners tested below are those of
    // the whole strip.
    ASSERT_EQ(high.x() - low.x(), 200.0f);
    // The view matrix acts first and the projection second. After division by w, a point is inside
    // the view when x and y lie between -1 and 1.
    const QMatrix4x4 toClip = view->projectionMatrix() * view->viewMatrix();
    for (const float x : {low.x(), high.x()}) {
        for (const float y : {low.y(), high.y()}) {
            for (const float z : {low.z(), high.z()}) {
                const QVector4D clip = toClip * QVector4D(x, y, z, 1.0f);
                // Inside the view, and not drawn as a speck in its middle either.
                EXPECT_LT(std::fabs(clip.x() / clip.w()), 1.0f) << x << " " << y << " " << z;
                EXPECT_LT(std::fabs(clip.y() / clip.w()), 1.0f) << x << " " << y << " " << z;
            }
        }
    }
    // The length of the strip's lower edge as seen on screen. The view is 2 units across in these
    // coordinates, so 0.4 asks for at least a fifth of it.
    const float wide = ((toClip * QVector4D(high.x(), low.y(), 0, 1)).toVector2DAffine()
                        - (toClip * QVector4D(low.x(), low.y(), 0, 1)).toVector2DAffine())
                           .length();
    EXPECT_GT(wide, 0.4f);
}

TEST_F(VisualizerTest, WindowPictures)
{
    const QString program = writeProgram(QStringLiteral("pocket.nc"), kPocketProgram);
    window.lineCounts = {9, 4};
    // Set by the first function for each new window, so that the second can check the window being
    // pictured.
    DlgGCodeVisualizer* current = nullptr;
    const QStringList saved = grabWindowPictures(
        QStringLiteral("DlgGCodeVisualizer"),
        [&] {
            current = new DlgGCodeVisualizer();
            current->loadFile(program);
            postVisualizerTopic("FileLineCountInfo");
            return current;
        },
        [&] {
            // The column captions stand whole below the window's title strip and above their columns.
            const auto* strip = current->findChild<FluAppBar*>();
            ASSERT_NE(strip, nullptr);
            // The positions are mapped to the window because the strip, the captions and the
            // columns may have different parents. This is the first pixel row below the strip.
            const int stripBottom = strip->mapTo(current, QPoint(0, strip->height())).y();
            // In the same order as columnTitles, since one index serves both.
            const QWidget* columns[3] = {current->form()->tableView, current->form()->control, current->form()->view};
            for (int i = 0; i < 3; ++i) {
                const FluText* caption = current->form()->columnTitles[i];
                const QRect at(caption->mapTo(current, QPoint()), caption->size());
                EXPECT_GE(at.top(), stripBottom) << caption->text().toStdString();
                EXPECT_LE(at.bottom(), columns[i]->mapTo(current, QPoint()).y()) << caption->text().toStdString();
                // The words' lengths change with the language, so the width is checked in each
                // look.
                EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
            }
        });
    EXPECT_EQ(saved.size(), 4);
}

} // namespace

// The visualizer's Start button follows the controller's job into and out of a hold as the CNC page's does.
TEST_F(VisualizerTest, TheStartButtonFollowsTheMachineIntoAndOutOfAHold)
{
    dialog->loadFile(writeProgram(QStringLiteral("held.nc"), "G1 X10 F100\n"));
    // The steps are run through these functions alone: report a machine state, report the job's
    // state, click Start, read its caption and list the calls made.
    walkHoldSteps(
        [&](int state) {
            window.machineState = state;
            postVisualizerTopic("MachineStateInfo");
        },
        [&](const ProduceState& produce) {
            window.produce = produce;
            postVisualizerTopic("ProduceStateInfo");
        },
        [&] { f->startButton->clicked(); }, [&] { return f->startButton->text(); }, [&] { return fakes.calls; });
    // Held by its Hold button and resumed with Start: the Hold button is released with the machine.
    f->startButton->clicked();
    machineStarts();
    dialog->show();
    // A real mouse click and not an emitted clicked(): only this changes the button's checked
    // state, which the end of the test relies on.
    QTest::mouseClick(f->holdButton, Qt::LeftButton);
    window.machineState = LaserDef::HOLD0;
    postVisualizerTopic("MachineStateInfo");
    // The controller follows the machine into its hold.
    window.enterPhase(LaserDef::JobPhase::Held);
    f->startButton->clicked();
    window.machineState = LaserDef::RUN;
    postVisualizerTopic("MachineStateInfo");
    // Nobody clicked Hold a second time; the button has to come up because the machine runs again.
    EXPECT_FALSE(f->holdButton->isChecked());
    EXPECT_EQ(f->startButton->text(), QStringLiteral("Pause"));
}
