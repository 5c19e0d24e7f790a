// The project tabs' mode selector shows the mode the machine works in on every road: a tab opened before or after
// the device is laid out, a project opened again, a device chosen in the manager, a mode picked in another tab,
// the language switched, the program started again, a device connected; how the selector looks on the mill's tab; and
// a mode picked under a job or a frame, refused in words while the selector keeps the mode laid out.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "alertrecorder.h"
#include "connectusb.h"
#include "controller.h"
#include "dlgconnectdevice.h"
#include "file_dialog_answer.h"
#include "flulocale.h"
#include "flumodecombobox.h"
#include "flutheme.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "main_window_road.h"
#include "machineprogrammeasure.h"
#include "mainprojecttab.h"
#include "maintoolbar.h"
#include "open_alert.h"
#include "qc_applicationwindow.h"
#include "qc_exportrunner.h"
#include "rs_graphic.h"
#include "shell_test_support.h"
#include "../devices/scriptedmachine.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace modeselector {
constexpr int kQuenbyPresetRow = 1;
constexpr int kMillPresetRow = 3;
constexpr int kProjectSaveWaitMs = 30000;

// What one tab's selector shows: its entry index and the text beside the glyph.
struct Shown {
    int index;
    QString text;
    bool operator==(const Shown& other) const { return index == other.index && text == other.text; }
};

void PrintTo(const Shown& shown, std::ostream* out) { *out << shown.index << " \"" << shown.text.toStdString() << '"'; }

Shown shownBy(MainProjectTab* tab)
{
    FluModeComboBox* combo = modeSelectorOf(tab);
    // The glyph, the text and the arrow, in that order.
    const QList<QLabel*> labels = combo->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    return {combo->getIndex(), labels.at(1)->text()};
}

class ModeSelectorRoadTest : public LaserWindowTest {
protected:
    MainProjectTab* newTab()
    {
        window->onProjectTabAddClicked();
        QCoreApplication::processEvents();
        return window->getCurrentMainProjectTab();
    }
    void connectLast(ScriptedMachine& machine)
    {
        window->connectUSBDevice(static_cast<int>(window->getDeviceList().size()) - 1, machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1);
    }
    void connectMill(ScriptedMachine& machine)
    {
        window->addDeviceFromPresetList(kMillPresetRow);
        connectLast(machine);
    }
    // The first listed device connected as a person does it: the connect dialog the window runs, the port typed.
    void connectFirstThroughTheDialog(ScriptedMachine& machine)
    {
        QTimer answer;
        answer.setInterval(1);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<DlgConnectDevice*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
            answer.stop();
            ASSERT_EQ(dialog->getDeviceIndex(), 0);
            dialog->getUsbPage()->setTypedPath(machine.pty.programEnd());
            dialog->accept();
        });
        answer.start();
        window->onDlgConnectDevice();
        ASSERT_EQ(window->getDeviceConnectType(), 1);
    }
    // The project tabs in the order they were opened.
    QList<MainProjectTab*> tabs() const { return window->findChildren<MainProjectTab*>(); }

    QTemporaryDir files;
};
} // namespace modeselector

using namespace modeselector;

TEST_F(ModeSelectorRoadTest, EveryTabShowsTheModeTheMachineWorksIn)
{
    const QString cnc = QStringLiteral("CNC Mode");
    const QString laser = QStringLiteral("Laser Mode");
    struct Road {
        const char* name;
        std::function<void(ScriptedMachine&)> take;
        Shown shown;
        bool laserWork;
    };
    const Road roads[] = {
        {"a tab opened before the mill connects",
         [this](ScriptedMachine& machine) {
             newTab();
             connectMill(machine);
         },
         {0, cnc},
         false},
        {"a tab opened after the mill connected",
         [this](ScriptedMachine& machine) {
             newTab();
             connectMill(machine);
             newTab();
         },
         {0, cnc},
         false},
        {"the project opened again in a new tab",
         [this](ScriptedMachine& machine) {
             newTab();
             connectMill(machine);
             const QString project = files.filePath(QStringLiteral("plate.kep"));
             answerNextFileDialog(project);
             window->onFileSaveClicked();
             ASSERT_TRUE(QTest::qWaitFor(
                 [&] {
                     return !QC_ApplicationWindow::getAppWindow()->getExportRunner().isRunning()
                         && QFileInfo(project).size() > 0;
                 },
                 kProjectSaveWaitMs));
             newTab();
             answerNextFileDialog(project);
             window->onFileOpenClicked();
         },
         {0, cnc},
         false},
        // Choosing a device lays out its first mode: the index the selector had for another mode goes with it.
        {"the mill chosen in the manager while its laser mode was on",
         [this](ScriptedMachine&) {
             window->addDeviceFromPresetList(kMillPresetRow);
             window->selectDeviceFromDeviceList(static_cast<int>(window->getDeviceList().size()) - 1);
             pickMode(newTab(), 1);
             ASSERT_TRUE(window->getDeviceSwitchLaser());
             window->selectDeviceFromDeviceList(0);
             newTab();
         },
         {0, cnc},
         false},
        {"the laser mode picked in another tab",
         [this](ScriptedMachine& machine) {
             MainProjectTab* first = newTab();
             connectMill(machine);
             pickMode(newTab(), 1);
             window->onProjectTabCurrentChanged(window->findChildren<MainProjectTab*>().indexOf(first) + 1);
         },
         {1, laser},
         true},
        // The selector lists the connected mill's modes: a pick is one of them, whichever device was chosen since.
        {"the laser mode picked after another device was chosen",
         [this](ScriptedMachine& machine) {
             newTab();
             connectMill(machine);
             window->selectDeviceFromDeviceList(1);
             ASSERT_EQ(window->getDeviceList().first()->getDisplayName(), QStringLiteral("Bench laser"));
             pickMode(window->getCurrentMainProjectTab(), 1);
         },
         {1, laser},
         true},
        // The mode the user left is the one the program opens in, and connecting keeps it.
        {"the mill left in its laser mode, started again and connected",
         [this](ScriptedMachine& machine) {
             window->addDeviceFromPresetList(kMillPresetRow);
             window->selectDeviceFromDeviceList(static_cast<int>(window->getDeviceList().size()) - 1);
             pickMode(newTab(), 1);
             ASSERT_TRUE(window->saveSettings());
             restartWindow();
             newTab();
             ASSERT_EQ(shownBy(window->getCurrentMainProjectTab()), (Shown{1, QStringLiteral("Laser Mode")}));
             connectFirstThroughTheDialog(machine);
         },
         {1, laser},
         true},
        {"the Quenby started again in its pen mode",
         [this](ScriptedMachine&) {
             window->addDeviceFromPresetList(kQuenbyPresetRow);
             window->selectDeviceFromDeviceList(static_cast<int>(window->getDeviceList().size()) - 1);
             pickMode(newTab(), 2);
             ASSERT_TRUE(window->saveSettings());
             restartWindow();
             newTab();
         },
         {2, QStringLiteral("Pen Mode")},
         true},
    };
    // The questions on connecting (home, the power scale) are answered whenever they open.
    AlertRecorder alerts;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        // Each road starts from a program that has never seen the mill, with a laser chosen.
        restartWithALaserChosen();
        ScriptedMachine machine;
        ASSERT_TRUE(machine.isReady());
        road.take(machine);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->getDeviceSwitchLaser(), road.laserWork);
        ASSERT_FALSE(tabs().isEmpty());
        for (MainProjectTab* tab : tabs()) {
            EXPECT_TRUE(modeSelectorOf(tab)->isVisibleTo(tab));
            EXPECT_EQ(shownBy(tab), road.shown) << "tab " << tabs().indexOf(tab) + 1;
        }
        window->disconnectUSBDevice();
    }
}

// The mill connected against the scripted machine, then a new project: its selector shows the CNC mode in either
// language, and keeps showing it across a switch.
TEST_F(ModeSelectorRoadTest, ANewTabOnTheConnectedMillShowsItsCncModeInEveryLook)
{
    restartWindow(false);
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    newTab();
    connectMill(machine);
    MainProjectTab* tab = newTab();
    ASSERT_FALSE(window->getDeviceSwitchLaser());
    EXPECT_EQ(shownBy(tab), (Shown{0, QStringLiteral("CNC Mode")}));

    const struct {
        FluLocaleType::LocaleMode locale;
        FluThemeType::ThemeMode theme;
        const char* name;
        const char* text;
    } looks[] = {{FluLocaleType::en_US, FluThemeType::Light, "en_light", "CNC Mode"},
                 {FluLocaleType::en_US, FluThemeType::Dark, "en_dark", "CNC Mode"},
                 {FluLocaleType::zh_CN, FluThemeType::Light, "zh_light", "CNC 模式"},
                 {FluLocaleType::zh_CN, FluThemeType::Dark, "zh_dark", "CNC 模式"}};
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const auto& look : looks) {
        SCOPED_TRACE(look.name);
        window->switchLocale(look.locale);
        FluTheme::getInstance()->setThemeMode(look.theme);
        QCoreApplication::processEvents();
        // Every open tab, the one left behind included.
        for (MainProjectTab* open : tabs())
            EXPECT_EQ(shownBy(open), (Shown{0, QString::fromUtf8(look.text)}));
        const QString path = QStringLiteral(TK_TEST_OUTPUT_DIR "/modeselector_%1.png").arg(QLatin1String(look.name));
        EXPECT_TRUE(window->grab().save(path)) << path.toStdString();
        const QString bar = QStringLiteral(TK_TEST_OUTPUT_DIR "/modeselector_bar_%1.png").arg(QLatin1String(look.name));
        EXPECT_TRUE(tab->findChild<MainToolBar*>()->grab().save(bar)) << bar.toStdString();
    }
    window->switchLocale(FluLocaleType::en_US);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    window->disconnectUSBDevice();
}

// Another work mode picked while a job or a frame is on the machine is refused in words, in the window's language, and
// every tab's selector goes on showing the mode laid out: the job's lines were made, and the frame goes round what it
// would cut, in that mode. Once they are done the pick goes.
TEST_F(ModeSelectorRoadTest, AnotherModePickedUnderAJobOrAFrameIsRefusedAndTheSelectorStays)
{
    restartWindow(false);
    // Its laser mode off: milling meets nothing.
    ScriptedMachine machine(13000, false);
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    MainProjectTab* tab = newTab();
    connectMill(machine);
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs))
        << "waiting for the mill's settings";
    const Controller* controller = window->getCurrentDevice()->getController();
    const MachineProgramMeasure::Program program = MachineProgramMeasure::programOf(
        QStringLiteral("mode.nc"), {QStringLiteral("G0 X10 Y-10"), QStringLiteral("G1 X50 Y-10 F500")});
    const struct {
        const char* name;
        std::function<void()> start;
        std::function<bool()> onMachine;
        const char* en;
        const char* zh;
    } works[] = {
        {"job", [&] { window->onDeviceProduceProgramClicked(MachineRules::Path::ProgramFile, program); },
         [&] { return controller->jobPhase() != LaserDef::JobPhase::Idle; },
         "The work mode was not changed: a job is on the machine, and its lines were made for the work mode laid "
         "out; wait until the job has ended, or stop it.",
         "工作模式未更改：机器上正有任务，其代码行是为当前工作模式生成的；请等任务结束，或先停止任务。"},
        {"frame", [&] { window->onDeviceFrameProgramClicked(program); }, [&] { return controller->frameOnMachine(); },
         "The work mode was not changed: a frame is being traced for the work mode laid out; wait until the frame is "
         "done, or stop it.",
         "工作模式未更改：正在为当前工作模式走边框；请等边框走完，或先停止。"},
    };
    const struct {
        FluLocaleType::LocaleMode locale;
        const char* name;
        const char* cnc;
    } looks[] = {{FluLocaleType::en_US, "en", "CNC Mode"}, {FluLocaleType::zh_CN, "zh", "CNC 模式"}};
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const auto& look : looks) {
        window->switchLocale(look.locale);
        for (const auto& work : works) {
            SCOPED_TRACE(testing::Message() << work.name << ", " << look.name);
            // Its lines held unanswered: it stays on the machine.
            machine.peer.setAutoAnswer(false);
            const qsizetype first = machine.peer.lines.size();
            work.start();
            ASSERT_TRUE(QTest::qWaitFor([&] { return work.onMachine() && machine.peer.heldLines() > 0; }, kRoadWaitMs))
                << "waiting for the " << work.name << ": " << alerts.messages.join(u'|').toStdString();
            const QString picture = QStringLiteral(TK_TEST_OUTPUT_DIR "/modeselector_refused_%1_%2.png")
                                        .arg(QLatin1String(work.name), QLatin1String(look.name));
            alerts.beforeAnswer = [&](const QString&) { EXPECT_TRUE(openAlert()->grab().save(picture)); };
            const qsizetype told = alerts.messages.size();
            pickMode(tab, 1);
            ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.messages.size() > told; }, kRoadWaitMs))
                << "waiting to be told why";
            alerts.beforeAnswer = nullptr;
            EXPECT_EQ(alerts.messages.value(told),
                      QString::fromUtf8(look.locale == FluLocaleType::zh_CN ? work.zh : work.en));
            EXPECT_EQ(shownBy(tab), (Shown{0, QString::fromUtf8(look.cnc)}));
            EXPECT_FALSE(window->getDeviceSwitchLaser());
            machine.peer.setAutoAnswer(true);
            machine.peer.release(machine.peer.heldLines());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !work.onMachine(); }, kRoadWaitMs))
                << "waiting for the " << work.name
                << "'s end: " << machine.peer.lines.mid(first).join(u'|').toStdString();
            EXPECT_EQ(machine.peer.lines.mid(first).filter(QStringLiteral("$32")), QStringList());
        }
    }
    window->switchLocale(FluLocaleType::en_US);
    pickMode(tab, 1);
    EXPECT_EQ(shownBy(tab), (Shown{1, QStringLiteral("Laser Mode")}));
    EXPECT_TRUE(window->getDeviceSwitchLaser());
    window->disconnectUSBDevice();
}
