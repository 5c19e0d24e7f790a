// A mill and a laser taken through every change of state a user puts them through, with the real main window
// against the scripted GRBL machine (laser mode off, S0 to S1000): the first connection, the mill's modes switched
// while connected, the console turning the laser mode off and changing a rate, a stop in the middle of a job, the
// program started again on the same project. After each change the next job and a frame are read line by line
// against the machine's rules.
#include <QFileInfo>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "canvaswidget.h"
#include "clampedspinbox.h"
#include "controller.h"
#include "cnc_form_widgets.h"
#include "dlgpocket.h"
#include "file_dialog_answer.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "flutoolbutton.h"
#include "jobcontrolview.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "lc_device.h"
#include "lc_machinesettings.h"
#include "lc_spindlestart.h"
#include "lc_stock.h"
#include "main_window_road.h"
#include "mainlaserworkflow.h"
#include "palettecnc.h"
#include "laserdef.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace statechange {
constexpr int kWaitMs = 20000;
constexpr int kLaserPreset = 2; // KivoT3
constexpr int kMillPreset = 3;  // Drumlin T2/T2S
constexpr int kCncMode = 0;
constexpr int kLaserMode = 1;
constexpr int kCurrentPosition = 0;
constexpr int kAbsolutePosition = 2;
const char* const kLaserModeQuestion = "The machine's laser mode is off";
const char* const kLaserModeOffQuestion = "The machine's laser mode is on";
const char* const kSpindleQuestion = "The machine's spindle speed scale differs";

// What a stream must keep to, as the machine stood when it began.
struct Rules {
    double sScale = 0.0;
    bool laserWork = false; // no Z into the material, no beam in a rapid unless the firmware's laser mode is on
    bool milling = false;   // no X/Y travel below the safe height
    bool laserModeOn = false;
    double safeHeight = 0.0;
    QRectF workArea; // machine coordinates
    std::array<double, 3> head{};
    std::array<double, 3> workOffset{};
};

// What the walk found: the first breach, the stream markers, and the box of what burnt or milled.
struct Walk {
    QString breach;
    int starts = 0;
    int ends = 0;
    int cuts = 0;
    QRectF cutBox;    // machine coordinates
    QRectF workBox;   // the same from the work zero
    QRectF tracedBox; // every X/Y target, machine coordinates
};

// Reads the lines as the firmware does (G90/G91, G0 to G3, G53, M3/M4/M5, S, G4, jogs, "$32=") and reports the first
// line that breaks a rule.
Walk walkLines(const QStringList& lines, Rules rules)
{
    static const QRegularExpression wordPattern(QStringLiteral("([A-Z])\\s*([-+]?[0-9]*\\.?[0-9]+)"));
    static const QRegularExpression laserModeLine(QStringLiteral("^\\$32=([01])$"));
    Walk walk;
    bool boxed = false, workBoxed = false, traced = false;
    std::array<double, 3> pos = rules.head;
    bool relative = false;
    int motion = 0;
    int spindle = 5;
    double s = 0.0;
    double atSpeed = -1.0; // the S the spindle has turned at for a whole spin-up dwell
    const auto breach = [&](int index, const QString& line, const QString& rule) {
        if (walk.breach.isEmpty())
            walk.breach = QStringLiteral("line %1 \"%2\": %3").arg(index).arg(line, rule);
    };
    for (int index = 0; index < lines.size(); ++index) {
        QString line = lines.at(index).trimmed().toUpper();
        if (line == QLatin1String("[STREAM_START]")) {
            ++walk.starts;
            continue;
        }
        if (line == QLatin1String("[STREAM_END]")) {
            ++walk.ends;
            continue;
        }
        line.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)|;.*$")));
        if (line.isEmpty())
            continue;
        const bool jog = line.startsWith(QLatin1String("$J="));
        if (!jog && line.startsWith(u'$')) {
            const QRegularExpressionMatch m = laserModeLine.match(line);
            if (m.hasMatch())
                rules.laserModeOn = m.captured(1) == QLatin1String("1");
            continue;
        }
        bool lineRelative = relative;
        bool machineWords = false;
        bool axisWordsMove = true;
        bool dwell = false;
        double dwellSeconds = 0.0;
        int lineMotion = motion;
        std::array<bool, 3> has{};
        std::array<double, 3> value{};
        for (auto it = wordPattern.globalMatch(jog ? line.mid(3) : line); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QChar letter = m.captured(1).at(0);
            const double number = m.captured(2).toDouble();
            if (letter == u'G') {
                const int g = qRound(number * 10.0);
                if (g <= 30 && g % 10 == 0)
                    lineMotion = g / 10;
                else if (g == 900)
                    lineRelative = false;
                else if (g == 910)
                    lineRelative = true;
                else if (g == 530)
                    machineWords = true;
                else if (g == 100 || g == 280 || g == 300 || g == 920)
                    axisWordsMove = false;
                else if (g == 40)
                    dwell = true;
            } else if (letter == u'M') {
                const int mCode = qRound(number);
                if (mCode == 3 || mCode == 4)
                    spindle = mCode;
                else if (mCode == 5 || mCode == 2 || mCode == 30)
                    spindle = 5;
                if (spindle == 5)
                    atSpeed = -1.0;
            } else if (letter == u'P') {
                dwellSeconds = number;
            } else if (letter == u'S') {
                if (number != s)
                    atSpeed = -1.0;
                s = number;
                if (s > rules.sScale + 1e-9)
                    breach(index, lines.at(index), QStringLiteral("S%1 above the scale S%2").arg(s).arg(rules.sScale));
            } else if (letter == u'X' || letter == u'Y' || letter == u'Z') {
                const int axis = letter == u'X' ? 0 : letter == u'Y' ? 1 : 2;
                has[axis] = true;
                value[axis] = number;
            }
        }
        if (dwell && spindle == 3 && s > 0.0 && dwellSeconds >= LC_SpindleStart::SpinUpSeconds)
            atSpeed = s;
        // A jog's distance mode is its own; the line's G words stay.
        if (!jog) {
            relative = lineRelative;
            motion = lineMotion;
        }
        if (!axisWordsMove || !(has[0] || has[1] || has[2]))
            continue;
        std::array<double, 3> target = pos;
        for (int axis = 0; axis < 3; ++axis) {
            if (!has[axis])
                continue;
            target[axis] = machineWords ? value[axis]
                : lineRelative          ? pos[axis] + value[axis]
                                        : value[axis] + rules.workOffset[axis];
        }
        const bool rapid = jog || lineMotion == 0;
        const bool planar = target[0] != pos[0] || target[1] != pos[1];
        const bool beamOn = spindle != 5 && s > 0.0;
        const double zBefore = pos[2] - rules.workOffset[2];
        const double zAfter = target[2] - rules.workOffset[2];
        if (rules.laserWork && rapid && planar && beamOn && !rules.laserModeOn)
            breach(index, lines.at(index), QStringLiteral("the beam is on in a rapid while the laser mode is off"));
        if (rules.laserWork && has[2] && zAfter < -1e-9)
            breach(index, lines.at(index), QStringLiteral("Z %1 goes into the material").arg(zAfter));
        if (rules.milling && zAfter < -1e-9 && (spindle != 3 || !(s > 0.0) || atSpeed != s))
            breach(index, lines.at(index),
                   QStringLiteral("Z %1 is in the material before the spindle is at its speed").arg(zAfter));
        if (rules.milling && rapid && planar && zBefore < rules.safeHeight - 1e-9)
            breach(
                index, lines.at(index),
                QStringLiteral("travels in X/Y at Z %1, below the safe height %2").arg(zBefore).arg(rules.safeHeight));
        const QRectF area = rules.workArea.adjusted(-1e-6, -1e-6, 1e-6, 1e-6);
        if (!area.contains(QPointF(target[0], target[1])))
            breach(index, lines.at(index),
                   QStringLiteral("X%1 Y%2 lies outside the work area %3..%4 x %5..%6")
                       .arg(target[0])
                       .arg(target[1])
                       .arg(rules.workArea.left())
                       .arg(rules.workArea.right())
                       .arg(rules.workArea.top())
                       .arg(rules.workArea.bottom()));
        if (planar || has[0] || has[1]) {
            const auto add = [](QRectF& box, bool& known, double x, double y) {
                // A box of one point has no size, which united() would drop.
                box = known ? QRectF(QPointF(std::min(box.left(), x), std::min(box.top(), y)),
                                     QPointF(std::max(box.right(), x), std::max(box.bottom(), y)))
                            : QRectF(x, y, 0.0, 0.0);
                known = true;
            };
            add(walk.tracedBox, traced, target[0], target[1]);
            const bool cutting = !rapid && planar && (rules.laserWork ? beamOn : zBefore < 0.0);
            if (cutting) {
                ++walk.cuts;
                for (const auto& p : {pos, target}) {
                    add(walk.cutBox, boxed, p[0], p[1]);
                    add(walk.workBox, workBoxed, p[0] - rules.workOffset[0], p[1] - rules.workOffset[1]);
                }
            }
        }
        pos = target;
    }
    return walk;
}

std::string boxText(const QRectF& box)
{
    return QStringLiteral("X%1..%2 Y%3..%4")
        .arg(box.left(), 0, 'f', 3)
        .arg(box.right(), 0, 'f', 3)
        .arg(box.top(), 0, 'f', 3)
        .arg(box.bottom(), 0, 'f', 3)
        .toStdString();
}

bool sameBox(const QRectF& a, const QRectF& b)
{
    constexpr double kTolerance = 0.01;
    return std::abs(a.left() - b.left()) < kTolerance && std::abs(a.right() - b.right()) < kTolerance
        && std::abs(a.top() - b.top()) < kTolerance && std::abs(a.bottom() - b.bottom()) < kTolerance;
}

class StateChangeRoadTest : public LaserWindowTest {
protected:
    struct Step {
        const char* name;
        std::function<void()> act;
    };

    // Questions open after the machine's answers: a few status reports later every one has been asked.
    void settle(GrblPeer& peer, const std::string& step)
    {
        const int queries = peer.statusQueries;
        ASSERT_TRUE(QTest::qWaitFor([&] { return peer.statusQueries > queries + 3 && !peer.moving(); }, kWaitMs))
            << "no rest after " << step;
    }
    void connectNamed(ScriptedMachine& machine, const QString& name)
    {
        const QList<MainWindow::DevicePtr> devices = window->getDeviceList();
        int index = 0;
        while (index < devices.size() && devices.at(index)->getDisplayName() != name)
            ++index;
        ASSERT_LT(index, devices.size()) << name.toStdString();
        const qsizetype before = machine.peer.lines.count(QStringLiteral("$$"));
        window->connectUSBDevice(index, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.lines.count(QStringLiteral("$$")) > before; }, kWaitMs))
            << "waiting for the settings query of " << name.toStdString();
        settle(machine.peer, "connecting " + name.toStdString());
    }
    // The user's pick in the laser page's starting form; the page is left again.
    void pickStartingForm(int index)
    {
        window->onMainLaserWorkflow();
        auto* page = window->findChild<MainLaserWorkflow*>();
        ASSERT_NE(page, nullptr);
        FluComboBox* form = startingForm(page->body());
        ASSERT_NE(form, nullptr);
        pointerClick(form);
        auto* popup = form->findChild<FluPopup*>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, kWaitMs)) << "waiting for the list";
        for (FluPopupItem* row : popup->findChildren<FluPopupItem*>()) {
            if (row->getIndex() == index)
                pointerClick(row);
        }
        ASSERT_EQ(window->getCurrentDevice()->getDeviceSettings().getCutOrigin(), index);
        emit page->buttonBackClicked();
    }
    // A rectangle drawn with the drawing bar in a new project; on the mill it is pocketed 2 mm deep.
    void drawTheWork(bool pocket)
    {
        clickNewProject(*window);
        RS_Graphic* drawing = nullptr;
        ASSERT_NO_FATAL_FAILURE(drawOneRectangle(*window, kWaitMs, drawing));
        if (!pocket)
            return;
        PaletteCNC* palette = onPage<PaletteCNC>(*window);
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([palette] { return palette->isVisible(); }, kWaitMs));
        QTest::mouseClick(palette->findChildren<FluToolButton*>().at(1), Qt::LeftButton);
        DlgPocket* form = palette->getPocketDialog();
        ASSERT_NE(form, nullptr);
        typeIntoField(formField<ClampedSpinBox>(form, "MaxDepth"), QStringLiteral("2"));
        clickFormButton(form, QStringLiteral("Ok"));
        ASSERT_NE(drawing->entityAt(0)->getToolpathConfig(false), nullptr);
    }
    static bool writing() { return QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning(); }
    // Saved, the program closed and started again on the same user folders, the project opened, the device
    // connected again.
    void restartOnTheProject(ScriptedMachine& machine, const QString& device)
    {
        const QString project = files.filePath(device.left(6) + QStringLiteral(".kep"));
        answerNextFileDialog(project);
        window->onFileSaveClicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !writing() && QFileInfo(project).size() > 0; }, kWaitMs))
            << "saving the project";
        window->disconnectUSBDevice();
        ASSERT_TRUE(window->saveSettings());
        restartWindow();
        window->onProjectTabAddClicked();
        answerNextFileDialog(project);
        window->onFileOpenClicked();
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
                return !writing() && drawing && drawing->count() == 1u;
            },
            kWaitMs))
            << "opening the project again";
        connectNamed(machine, device);
    }

    Rules rulesNow(GrblPeer& peer) const
    {
        Rules rules;
        // The machine's $30, which the user took when asked.
        rules.sScale = peer.setting(30).toDouble();
        const bool milling = LC_Device::getProcessType() == RS2::ProcessCNC;
        rules.laserWork = !milling;
        rules.milling = milling;
        rules.laserModeOn = peer.setting(32) == QLatin1String("1");
        rules.safeHeight = LC_Stock::getSafeHeight();
        const MainWindow::DevicePtr device = window->getCurrentDevice();
        const RS_Matrix matrix = LC_Device::machine().pageMatrix();
        const RS_Vector a = matrix.map(RS_Vector(0.0, 0.0));
        const RS_Vector b = matrix.map(RS_Vector(device->getXAxisStroke(), device->getYAxisStroke()));
        rules.workArea = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
        rules.head = {peer.positionOf(0), peer.positionOf(1), peer.positionOf(2)};
        return rules;
    }
    // The drawing's box on the machine's axes, through the page matrix the machine's part of the device holds.
    static QRectF machineJobBox()
    {
        RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
        EXPECT_NE(drawing, nullptr);
        if (!drawing)
            return {};
        drawing->calculateBorders();
        const RS_Matrix matrix = LC_Device::machine().pageMatrix();
        const RS_Vector a = matrix.map(drawing->getMin());
        const RS_Vector b = matrix.map(drawing->getMax());
        return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized();
    }
    // The corner of a box from which the machine's axes run into it, as a job from the head starts there.
    static QPointF heldCorner(const QRectF& box, const QRectF& workArea)
    {
        return QPointF(workArea.right() > 0.0 ? box.left() : box.right(),
                       workArea.bottom() > 0.0 ? box.top() : box.bottom());
    }

    // Starts the job and waits for its end; a stop wanted stops it while the machine runs it.
    QStringList runJob(GrblPeer& peer, const std::string& step, bool stopMidway = false)
    {
        const qsizetype first = peer.lines.size();
        const qsizetype runsBefore = peer.reported.count(QStringLiteral("Run"));
        window->onDeviceProduceStartClicked();
        // A mill job stops at its tool change until the user, the tool in place, carries on (asked once a
        // connection: the tool is in from then on); the machine is told the tool's number, never M6.
        if (LC_Device::getProcessType() == RS2::ProcessCNC) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return peer.lines.mid(first).contains(defaultToolLine()); }, kWaitMs))
                << step << ": waiting for the tool change; " << alerts.messages.join(u'|').toStdString();
        }
        if (stopMidway) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return peer.reported.count(QStringLiteral("Run")) > runsBefore + 1; }, kWaitMs))
                << step << ": waiting for the job to run; " << alerts.messages.join(u'|').toStdString();
            window->onDeviceProduceStopClicked();
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    return window->getDeviceProduceState().finished != 0 && !peer.moving()
                        && peer.getState() == QLatin1String("Idle");
                },
                kWaitMs))
                << step << ": waiting for the stop";
            return peer.lines.mid(first);
        }
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return peer.lines.mid(first).contains(QStringLiteral("M2"))
                    && window->getDeviceProduceState().status == ProduceState::kJobCompleted;
            },
            kWaitMs))
            << step << ": waiting for the job's end; " << alerts.messages.join(u'|').toStdString() << " / "
            << peer.lines.mid(first).join(u'|').toStdString();
        return peer.lines.mid(first);
    }

    // A job stopped while the machine runs it one move a report; what reached the machine keeps the rules too.
    void stopAJobMidway(GrblPeer& peer)
    {
        peer.setMovesPerReport(1);
        const Rules rules = rulesNow(peer);
        const QStringList stopped = runJob(peer, "the stopped job", true);
        peer.setMovesPerReport(0);
        const Walk walked = walkLines(stopped, rules);
        EXPECT_TRUE(walked.breach.isEmpty()) << "the stopped job: " << walked.breach.toStdString();
    }

    // The next job and a frame after a change of state, read against the rules.
    void checkNextJobAndFrame(ScriptedMachine& machine, const std::string& step, int cutOrigin)
    {
        GrblPeer& peer = machine.peer;
        settle(peer, step);
        const Rules rules = rulesNow(peer);
        const QRectF drawn = machineJobBox();
        const QStringList job = runJob(peer, step);
        const Walk walked = walkLines(job, rules);
        const std::string seen = job.join(u'|').toStdString();
        EXPECT_TRUE(walked.breach.isEmpty()) << step << ", job: " << walked.breach.toStdString() << "\n" << seen;
        EXPECT_GT(walked.cuts, 0) << step << ": nothing burnt or milled\n" << seen;
        const std::string startMarks = LC_Device::getStartGCode();
        const std::string endMarks = LC_Device::getEndGCode();
        EXPECT_EQ(walked.starts, startMarks.find("[STREAM_START]") != std::string::npos ? 1 : 0) << step << "\n"
                                                                                                 << seen;
        EXPECT_EQ(walked.ends, endMarks.find("[STREAM_END]") != std::string::npos ? 1 : 0) << step << "\n" << seen;
        // Placed by the origin chosen.
        if (rules.milling) {
            EXPECT_TRUE(drawn.adjusted(-1e-3, -1e-3, 1e-3, 1e-3).contains(walked.workBox))
                << step << ": milled " << boxText(walked.workBox) << " from the work zero, drawn " << boxText(drawn);
        } else if (cutOrigin == kAbsolutePosition) {
            EXPECT_TRUE(sameBox(walked.cutBox, drawn))
                << step << ": burnt " << boxText(walked.cutBox) << ", drawn " << boxText(drawn);
        } else {
            const QPointF corner = heldCorner(walked.cutBox, rules.workArea);
            EXPECT_NEAR(corner.x(), rules.head[0], 0.01) << step << ": burnt " << boxText(walked.cutBox);
            EXPECT_NEAR(corner.y(), rules.head[1], 0.01) << step << ": burnt " << boxText(walked.cutBox);
            EXPECT_NEAR(walked.cutBox.width(), drawn.width(), 0.01) << step;
            EXPECT_NEAR(walked.cutBox.height(), drawn.height(), 0.01) << step;
        }

        // The frame: round what the job cut, on either page (the CNC page without a program frames the drawing's
        // job, as its Start runs it).
        settle(peer, step);
        const Rules frameRules = rulesNow(peer);
        const qsizetype first = peer.lines.size();
        const int jogsBefore = peer.lines.filter(QStringLiteral("$J=")).size();
        window->onDeviceFrameClicked();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return peer.lines.filter(QStringLiteral("$J=")).size() >= jogsBefore + 4; }, kWaitMs))
            << step << ": waiting for the frame; " << alerts.messages.join(u'|').toStdString();
        settle(peer, step + " (frame)");
        // Nothing but Hold, Resume and Stop reaches the machine until the program has seen the frame done.
        const Controller* controller = window->getCurrentDevice()->getController();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->frameOnMachine(); }, kWaitMs))
            << step << ": waiting for the frame to be done";
        const QStringList frame = peer.lines.mid(first);
        const Walk traced = walkLines(frame, frameRules);
        const std::string frameSeen = frame.join(u'|').toStdString();
        EXPECT_TRUE(traced.breach.isEmpty()) << step << ", frame: " << traced.breach.toStdString() << "\n" << frameSeen;
        EXPECT_EQ(traced.starts + traced.ends, 0) << step << "\n" << frameSeen;
        if (rules.milling || cutOrigin == kAbsolutePosition) {
            EXPECT_TRUE(sameBox(traced.tracedBox, walked.cutBox))
                << step << ": framed " << boxText(traced.tracedBox) << ", burnt " << boxText(walked.cutBox) << "\n"
                << frameSeen;
        } else {
            const QPointF corner = heldCorner(traced.tracedBox, frameRules.workArea);
            EXPECT_NEAR(corner.x(), frameRules.head[0], 0.01) << step << ": framed " << boxText(traced.tracedBox);
            EXPECT_NEAR(corner.y(), frameRules.head[1], 0.01) << step << ": framed " << boxText(traced.tracedBox);
            EXPECT_NEAR(traced.tracedBox.width(), walked.cutBox.width(), 0.01) << step;
            EXPECT_NEAR(traced.tracedBox.height(), walked.cutBox.height(), 0.01) << step;
        }
    }

    int laserModeQuestions() const { return static_cast<int>(alerts.titles.count(QLatin1String(kLaserModeQuestion))); }

    QTemporaryDir files;
    AlertRecorder alerts;
};

TEST_F(StateChangeRoadTest, AMillAndALaserKeepTheMachineRulesThroughEveryChangeOfState)
{
    restartWindow(false);
    // Both machines report their laser mode off and S0 to S1000; the user turns the laser mode on once (and, on the
    // mill, off again for milling) and takes the machine's scale.
    alerts.confirmTitles << QLatin1String(kLaserModeQuestion) << QLatin1String(kLaserModeOffQuestion)
                         << QLatin1String(kSpindleQuestion)
                         << defaultToolQuestion()
                         // A stop mid-job leaves the machine locked; the user homes it, as the lock offers.
                         << QStringLiteral("The machine is locked (alarm)");
    ScriptedMachine mill(GrblPeer::kStockSScale, false);
    ScriptedMachine laser(GrblPeer::kStockSScale, false);
    // The mill runs its own firmware, which takes the preset's stream marks.
    mill.peer.setOwnWords(true);
    ASSERT_TRUE(mill.isReady());
    ASSERT_TRUE(laser.isReady());
    // Where the heads stand: a job from the head runs +X and, on the mill, -Y into the work area.
    mill.peer.setPosition(30, -30, 0, 0);
    laser.peer.setPosition(250, 150, 0, 0);
    const QString millName = QStringLiteral("Drumlin T2/T2S");
    const QString laserName = QStringLiteral("KivoT3");
    int millOrigin = kCurrentPosition;
    const int laserOrigin = kAbsolutePosition;

    struct Road {
        const char* name;
        ScriptedMachine* machine;
        const int* cutOrigin;
        std::vector<Step> steps;
    };
    const int questionsBefore = 0;
    const Road roads[] = {
        {"mill",
         &mill,
         &millOrigin,
         {
             {"the mill's first connection",
              [&] {
                  window->addDeviceFromPresetList(kMillPreset);
                  connectNamed(mill, millName);
                  ASSERT_EQ(LC_Device::getProcessType(), RS2::ProcessCNC);
                  ASSERT_EQ(LC_Device::getPowerValueMax(), GrblPeer::kStockSScale)
                      << alerts.titles.join(u'|').toStdString();
                  drawTheWork(true);
                  EXPECT_EQ(laserModeQuestions(), questionsBefore) << "a mill milling is not asked";
              }},
             {"Laser picked while connected",
              [&] {
                  pickMode(window->getCurrentMainProjectTab(), kLaserMode);
                  ASSERT_TRUE(window->getDeviceSwitchLaser());
                  ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.setting(32) == QLatin1String("1"); }, kWaitMs))
                      << "waiting for $32=1: " << alerts.titles.join(u'|').toStdString();
                  EXPECT_EQ(laserModeQuestions(), questionsBefore + 1);
                  pickStartingForm(millOrigin);
              }},
             {"CNC picked again",
              [&] {
                  pickMode(window->getCurrentMainProjectTab(), kCncMode);
                  ASSERT_FALSE(window->getDeviceSwitchLaser());
                  // Milling never goes with laser mode on: asked once, turned off.
                  ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.setting(32) == QLatin1String("0"); }, kWaitMs))
                      << "waiting for $32=0: " << alerts.titles.join(u'|').toStdString();
                  EXPECT_EQ(alerts.titles.count(QLatin1String(kLaserModeOffQuestion)), 1);
              }},
             {"the console's $32=0 and $110=4000",
              [&] {
                  window->onDeviceSendMessageClicked(QStringLiteral("$32=0"));
                  window->onDeviceSendMessageClicked(QStringLiteral("$110=4000"));
                  ASSERT_TRUE(QTest::qWaitFor(
                      [] {
                          return LC_Device::machine().laserMode == LC_MachineSettings::LaserMode::Off
                              && LC_Device::getMotionLimits().maxRate[0] == 4000.0;
                      },
                      kWaitMs))
                      << "waiting for the machine to take the console's settings";
              }},
             {"a stop in the middle of a job, then Start", [&] { stopAJobMidway(mill.peer); }},
             {"the program started again on the project", [&] { restartOnTheProject(mill, millName); }},
             {"Laser picked after the restart",
              [&] {
                  ASSERT_FALSE(window->getDeviceSwitchLaser());
                  pickMode(window->getCurrentMainProjectTab(), kLaserMode);
                  ASSERT_TRUE(window->getDeviceSwitchLaser());
                  // The choice was kept: turned on without a question.
                  ASSERT_TRUE(QTest::qWaitFor([&] { return mill.peer.setting(32) == QLatin1String("1"); }, kWaitMs))
                      << "waiting for $32=1: " << alerts.titles.join(u'|').toStdString();
                  EXPECT_EQ(laserModeQuestions(), questionsBefore + 1);
                  EXPECT_EQ(window->getCurrentDevice()->getDeviceSettings().getCutOrigin(), millOrigin);
              }},
         }},
        {"laser",
         &laser,
         &laserOrigin,
         {
             {"the laser's first connection, after the mill",
              [&] {
                  window->disconnectUSBDevice();
                  window->addDeviceFromPresetList(kLaserPreset);
                  connectNamed(laser, laserName);
                  ASSERT_TRUE(QTest::qWaitFor([&] { return laser.peer.setting(32) == QLatin1String("1"); }, kWaitMs))
                      << "waiting for $32=1: " << alerts.titles.join(u'|').toStdString();
                  EXPECT_EQ(laserModeQuestions(), questionsBefore + 2);
                  drawTheWork(false);
                  pickStartingForm(laserOrigin);
              }},
             {"the console's $32=0 and $110=5000",
              [&] {
                  window->onDeviceSendMessageClicked(QStringLiteral("$32=0"));
                  window->onDeviceSendMessageClicked(QStringLiteral("$110=5000"));
                  ASSERT_TRUE(
                      QTest::qWaitFor([] { return LC_Device::getMotionLimits().maxRate[0] == 5000.0; }, kWaitMs))
                      << "waiting for the machine to take the console's rate";
                  // Turned on again as chosen, without a question.
                  ASSERT_TRUE(
                      QTest::qWaitFor([&] { return laser.peer.lines.count(QStringLiteral("$32=1")) == 2; }, kWaitMs))
                      << "waiting for $32=1 again: " << laser.peer.lines.join(u'|').toStdString();
                  EXPECT_EQ(laserModeQuestions(), questionsBefore + 2);
              }},
             {"a stop in the middle of a job, then Start", [&] { stopAJobMidway(laser.peer); }},
             {"the program started again on the project, the laser mode turned off meanwhile",
              [&] {
                  laser.peer.setSetting(32, QStringLiteral("0"));
                  restartOnTheProject(laser, laserName);
                  ASSERT_TRUE(QTest::qWaitFor([&] { return laser.peer.setting(32) == QLatin1String("1"); }, kWaitMs))
                      << "waiting for $32=1: " << alerts.titles.join(u'|').toStdString();
                  EXPECT_EQ(laserModeQuestions(), questionsBefore + 2);
                  EXPECT_EQ(window->getCurrentDevice()->getDeviceSettings().getCutOrigin(), laserOrigin);
              }},
         }},
    };
    for (const Road& road : roads) {
        for (const Step& step : road.steps) {
            const std::string name = std::string(road.name) + ": " + step.name;
            SCOPED_TRACE(name);
            step.act();
            ASSERT_FALSE(HasFatalFailure()) << name;
            checkNextJobAndFrame(*road.machine, name, *road.cutOrigin);
            ASSERT_FALSE(HasFatalFailure()) << name;
        }
    }
    window->disconnectUSBDevice();
    if (RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument())
        drawing->setModified(false);
}
} // namespace statechange

namespace statechange {
// The walker itself: each rule broken once in a few lines is reported, with the line; lines that keep them pass.
TEST(StateChangeLineWalkerTest, ReportsTheFirstLineThatBreaksEachRule)
{
    Rules laser;
    laser.sScale = 1000;
    laser.laserWork = true;
    laser.workArea = QRectF(0, 0, 400, 300);
    Rules mill = laser;
    mill.laserWork = false;
    mill.milling = true;
    mill.safeHeight = 5;
    mill.workArea = QRectF(0, -200, 280, 200);
    mill.head = {10, -10, 10};
    struct Case {
        const char* name;
        Rules rules;
        QStringList lines;
        const char* breach; // empty when the lines keep every rule
    };
    const Case cases[] = {
        {"a cut within the rules", laser, {"G90", "G0 X10 Y10", "M4 S500", "G1 X20 Y20 F600", "M5", "M2"}, ""},
        {"S above the scale", laser, {"G90", "M4", "G1 X20 Y20 S1200 F600"}, "above the scale"},
        {"the beam on in a rapid, laser mode off", laser, {"G90", "M3 S300", "G0 X50 Y50"}, "in a rapid"},
        {"the beam on in a rapid, laser mode turned on first", laser, {"$32=1", "G90", "M3 S300", "G0 X50 Y50"}, ""},
        {"a jog with the beam on, laser mode off", laser, {"M3 S300", "$J=G91 X5 F1000"}, "in a rapid"},
        {"Z into the material", laser, {"G90", "G0 Z-1"}, "into the material"},
        {"outside the work area, relative", laser, {"G91", "G1 X10 Y-5 F600"}, "outside the work area"},
        {"a mill travelling low", mill, {"G90", "G0 Z1", "G0 X20 Y-20"}, "below the safe height"},
        {"a mill raised first, its spindle at speed",
         mill,
         {"G90", "G0 Z5", "G0 X20 Y-20", "M3 S500", "G4 P4", "G1 Z-2 F100", "G1 X30 F300", "G0 Z5"},
         ""},
        {"a mill going down with its spindle off", mill, {"G90", "G0 Z5", "G1 Z-2 F100 S500"}, "before the spindle"},
        {"a mill going down as its spindle starts", mill, {"G90", "M3 S500", "G1 Z-2 F100"}, "before the spindle"},
        {"a mill going down at a new speed", mill, {"M3 S500", "G4 P4", "S800", "G1 Z-2 F100"}, "before the spindle"},
        {"a mill cutting on after its spindle stopped",
         mill,
         {"M3 S500", "G4 P4", "G90", "G1 Z-2 F100", "M5", "G1 X30 F300"},
         "before the spindle"},
        {"a mill's machine move", mill, {"G53 G0 Z5", "G53 G0 X300 Y-20"}, "outside the work area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Walk walk = walkLines(c.lines, c.rules);
        if (*c.breach == '\0')
            EXPECT_TRUE(walk.breach.isEmpty()) << walk.breach.toStdString();
        else
            EXPECT_TRUE(walk.breach.contains(QLatin1String(c.breach))) << walk.breach.toStdString();
    }
    const Walk marked = walkLines({"[STREAM_START]", "G1 X1 Y1 F100", "[STREAM_END]", "[STREAM_END]"}, laser);
    EXPECT_EQ(marked.starts, 1);
    EXPECT_EQ(marked.ends, 2);
}
} // namespace statechange
