// The connect dialog and the console against a stand-in main window in its machine role: what they list, return,
// send and log, and pictures of both in the two themes and the two languages.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSerialPortInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "connectusb.h"
#include "controller.h"
#include "dlgconnectdevice.h"
#include "dlgconsole.h"
#include "fake_device_list_window.h"
#include "fake_machine_command_window.h"
#include "flueventbus.h"
#include "flulineedit.h"
#include "fluplaintextedit.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "laserdevice.h"
#include "machinepasstestdoor.h"
#include "machinetranscript.h"
#include "page_pictures.h"
#include "recordinghost.h"

namespace {
std::shared_ptr<LaserDevice> namedDevice(const char* name, LaserDef::ControlType control)
{
    auto device = std::make_shared<LaserDevice>();
    device->setDisplayName(QLatin1String(name));
    device->setControlType(control);
    return device;
}

class DeviceDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.devices = {namedDevice("Mill", LaserDef::GRBL), namedDevice("KivoMax", LaserDef::VELTRA)};
    }

    // The first device made current and connected through a GRBL controller of its own that reports to reporter, as
    // a connection makes it.
    // Opened with a reset, the controller reads the machine's settings and work offsets once it is back.
    Controller& connectController(RecordingHost& reporter, bool reset = false)
    {
        window.device = window.devices.first();
        window.device->initController(LaserDef::GRBL, QSerialPortInfo(), &reporter, &reporter);
        Controller* controller = window.device->getController();
        reporter.controller = controller;
        controller->onCmdOpenClicked(reset);
        return *controller;
    }

    // Made before the devices, which report to them until they go.
    RecordingHost host;
    RecordingHost nextHost;
    FakeDeviceListWindow window;
    // The console's line goes out as a machine command, recorded in the same list.
    FakeMachineCommandWindow commands{&window.log};
};
} // namespace

TEST_F(DeviceDialogsTest, ConnectDialogListsPortsAndDevicesAndReturnsTheChoice)
{
    DlgConnectDevice dialog;
    dialog.show();
    QCoreApplication::processEvents();
    ConnectUSB* page = dialog.getUsbPage();
    EXPECT_EQ(page->getDeviceName(), QStringLiteral("Mill"));
    EXPECT_EQ(dialog.getPortList().size(), QSerialPortInfo::availablePorts().size());
    EXPECT_EQ(page->getSerialIndex(), 0);
    // "(Choose)" names no port.
    EXPECT_TRUE(dialog.getSerialPortInfo().isNull());
    EXPECT_EQ(dialog.getDeviceIndex(), 0);

    // The model with its own link offers the automatic choice and is handed no port.
    page->onDeviceIndexChanged(1);
    EXPECT_EQ(page->getSerialName(), QStringLiteral("(Auto)"));
    EXPECT_EQ(page->getSerialIndex(), 1);
    page->setDeviceNames({QStringLiteral("KivoMax")});
    EXPECT_TRUE(dialog.getSerialPortInfo().isNull());

    // Choosing no port again closes the link.
    page->onSerialIndexChanged(0);
    EXPECT_EQ(window.calls, QStringList{"disconnectUSBDevice"});

    forEachLook([&](bool dark, bool chinese) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(picturePath(QStringLiteral("connectdevice"), dark, chinese)));
    });
}

// Selecting a device from the program is not the user's choice: the serial list, its refresh button and the
// connection stay as they are, whether the device is the vendor's, a serial one or past the list.
TEST_F(DeviceDialogsTest, SelectingADeviceByIndexHasNoSideEffects)
{
    window.devices.append(namedDevice("Diode", LaserDef::LASER));
    ConnectUSB page;
    page.setDeviceNames({QStringLiteral("Mill"), QStringLiteral("KivoMax"), QStringLiteral("Diode")});
    page.setSerialNames({QStringLiteral("(Choose)"), QStringLiteral("ttyUSB0")});
    page.setSerialIndex(1);
    FluToolButton* serialRefresh = page.findChildren<FluToolButton*>().value(0);
    ASSERT_NE(serialRefresh, nullptr);
    ASSERT_TRUE(serialRefresh->isEnabled());
    QSignalSpy refreshes(&page, &ConnectUSB::refreshSerial);

    const struct {
        int index;
        const char* shown;
        const char* what;
    } cases[] = {
        {2, "Diode", "a serial device"},
        {1, "KivoMax", "the vendor's: no automatic choice offered for it"},
        {0, "Mill", "the first"},
        {3, "Mill", "one past the list: stored, the name shown before stays"},
        {-1, "Mill", "below the list"},
        {2, "Diode", "back inside it"},
        {1000, "Diode", "far past the list"},
    };
    for (const auto& c : cases) {
        page.setDeviceIndex(c.index);
        EXPECT_EQ(page.getDeviceIndex(), c.index) << c.what;
        EXPECT_EQ(page.getDeviceName(), QLatin1String(c.shown)) << c.what;
        EXPECT_EQ(page.getSerialIndex(), 1) << c.what;
        EXPECT_EQ(page.getSerialName(), QStringLiteral("ttyUSB0")) << c.what;
        EXPECT_TRUE(serialRefresh->isEnabled()) << c.what;
    }
    EXPECT_EQ(refreshes.count(), 0);
    EXPECT_TRUE(window.calls.isEmpty());

    // The dialog hands the stored index on as it is.
    DlgConnectDevice dialog;
    dialog.getUsbPage()->setDeviceNames({QStringLiteral("Mill"), QStringLiteral("KivoMax")});
    dialog.getUsbPage()->setDeviceIndex(1);
    EXPECT_EQ(dialog.getDeviceIndex(), 1);
    EXPECT_EQ(dialog.getDeviceName(), QStringLiteral("KivoMax"));
    dialog.getUsbPage()->setDeviceIndex(7);
    EXPECT_EQ(dialog.getDeviceIndex(), 7);
    EXPECT_EQ(dialog.getDeviceName(), QStringLiteral("KivoMax"));
}

TEST(SerialDevicePaths, NamesAUserKnowsFromTheCableAreListed)
{
    QTemporaryDir dev;
    const char* const files[] = {"ttyUSB1", "ttyUSB0", "ttyACM0", "ttyAMA0",   "rfcomm0",
                                 "ttyS0",   "tty",     "null",    "ttyprintk", "usbmon0"};
    for (const char* name : files) {
        QFile file(dev.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dev.path()).mkdir(QStringLiteral("pts")));
    QStringList expected;
    for (const char* name : {"rfcomm0", "ttyACM0", "ttyAMA0", "ttyUSB0", "ttyUSB1"})
        expected << dev.filePath(QLatin1String(name));
    EXPECT_EQ(DlgConnectDevice::serialDevicePaths(dev.path()), expected);
    EXPECT_TRUE(DlgConnectDevice::serialDevicePaths(dev.filePath(QStringLiteral("missing"))).isEmpty());
}

// A link the system does not list (a pseudo-terminal, a named link) is reached by typing its path.
TEST_F(DeviceDialogsTest, ATypedPortPathIsReturnedTrimmed)
{
    DlgConnectDevice dialog;
    const QString path = QStringLiteral("/tmp/tavrinkep-link");
    dialog.getUsbPage()->setTypedPath(QStringLiteral("  ") + path);
    EXPECT_EQ(dialog.getSerialPortPath(), path);
    EXPECT_EQ(dialog.getSerialIndex(), 0);
}

// Every kind of device takes a typed port, and the one typed for a device last time is offered when it is chosen;
// a port picked from the list afterwards is the one connected, not the typed one. The model reached over the
// vendor controller's own USB link has no port to type: its field is not offered, and nothing typed is taken for it.
TEST_F(DeviceDialogsTest, EveryDeviceTakesATypedPortAndOffersItsLastOne)
{
    window.devices.at(0)->setTypedPort(QStringLiteral("/dev/pts/7"));
    window.devices.at(1)->setTypedPort(QStringLiteral("192.168.1.20"));
    window.devices.append(namedDevice("Bench", LaserDef::GRBL));
    window.devices.append(namedDevice("Shop vendor", LaserDef::VELTRA));
    window.devices.last()->setTypedPort(QStringLiteral("192.168.1.30"));
    DlgConnectDevice dialog;
    dialog.show();
    QCoreApplication::processEvents();
    ConnectUSB* page = dialog.getUsbPage();
    auto* field = page->findChild<FluLineEdit*>();
    ASSERT_NE(field, nullptr);
    const struct {
        int index;
        const char* offered;
        bool typable;
    } cases[] = {{0, "/dev/pts/7", true},   {1, "", false}, {2, "", true},
                 {3, "192.168.1.30", true}, {1, "", false}, {0, "/dev/pts/7", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        page->setDeviceIndex(c.index);
        page->onDeviceIndexChanged(c.index);
        EXPECT_TRUE(field->isVisibleTo(&dialog));
        EXPECT_EQ(field->isEnabled(), c.typable);
        EXPECT_EQ(page->getTypedPath(), QLatin1String(c.offered));
        page->setTypedPath(QStringLiteral(" ttyUSB3 "));
        EXPECT_EQ(dialog.getSerialPortPath(), QLatin1String(c.typable ? "ttyUSB3" : ""));
    }
    // "(Auto)" picked for the vendor's controller: no typed address stands before it.
    page->setDeviceIndex(3);
    page->onDeviceIndexChanged(3);
    page->onSerialIndexChanged(1);
    EXPECT_TRUE(page->getTypedPath().isEmpty());
    EXPECT_TRUE(dialog.getSerialPortPath().isEmpty());
    EXPECT_TRUE(window.calls.isEmpty());
}

// The port chosen when the dialog last closed is offered when it opens again: chosen while it is listed, and typed
// once it is gone from the list (its cable out, its link closed: the connection broke), so that Ok connects it again
// rather than nothing. A port picked by hand or typed stays as the user left it.
TEST_F(DeviceDialogsTest, ThePortChosenLastStaysChosenOrTyped)
{
    QTemporaryDir dev;
    const QString port = dev.filePath(QStringLiteral("ttyUSB7"));
    QFile file(port);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    DlgConnectDevice dialog;
    dialog.setDeviceFolder(dev.path());
    ConnectUSB* page = dialog.getUsbPage();
    const auto reopen = [&] {
        dialog.hide();
        dialog.show();
        QCoreApplication::processEvents();
    };
    reopen();
    // Listed after the system's ports.
    const int position = 1 + static_cast<int>(dialog.getPortList().size());
    page->setSerialIndex(position);
    page->onSerialIndexChanged(position);
    ASSERT_EQ(page->getSerialName(), QStringLiteral("ttyUSB7"));
    ASSERT_EQ(dialog.getSerialPortPath(), port);

    reopen();
    EXPECT_EQ(page->getSerialName(), QStringLiteral("ttyUSB7")) << "still listed: still chosen";
    EXPECT_TRUE(page->getTypedPath().isEmpty());

    ASSERT_TRUE(QFile::remove(port));
    reopen();
    EXPECT_EQ(page->getSerialIndex(), 0);
    EXPECT_EQ(page->getTypedPath(), port) << "gone from the list: typed";
    EXPECT_EQ(dialog.getSerialPortPath(), port);
    forEachLook([&](bool dark, bool chinese) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(picturePath(QStringLiteral("connectdevice_port_kept"), dark, chinese)));
    });

    // Closed on "(Choose)" with nothing typed, nothing is offered; a path typed for the device stays its own.
    page->setTypedPath(QString());
    reopen();
    EXPECT_TRUE(page->getTypedPath().isEmpty());
    window.devices.first()->setTypedPort(QStringLiteral("/dev/pts/7"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    reopen();
    page->setSerialIndex(position);
    page->onSerialIndexChanged(position);
    ASSERT_TRUE(QFile::remove(port));
    reopen();
    EXPECT_EQ(page->getTypedPath(), QStringLiteral("/dev/pts/7"));
    EXPECT_TRUE(window.calls.isEmpty()) << "nothing disconnected";
}

TEST_F(DeviceDialogsTest, ConsoleEchoesSendsAndLogsReplies)
{
    DlgConsole console;
    console.show();
    console.getInput()->setText(QStringLiteral("$$"));
    console.onBtnSendClicked();
    // Without a current device the prompt names none; the window decides whether the line can go.
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("~% $$\n"));
    EXPECT_EQ(window.calls, QStringList{"onDeviceSendMessageClicked($$)"});

    // A connected machine: its controller keeps what goes to it and comes back.
    Controller& controller = connectController(host);
    commands.onSend = [this](const QString& line) {
        window.device->relay(&Controller::onCmdSendMessageClicked, line, testPass());
    };
    console.onBtnEraseClicked();
    console.getInput()->setText(QStringLiteral("$I"));
    console.onBtnSendClicked();
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("Mill:~% $I\n"));
    EXPECT_EQ(host.writtenLines(), QStringList{QStringLiteral("$I")});
    // The line sent left the input: sending again sends nothing.
    EXPECT_TRUE(console.getInput()->text().isEmpty());
    console.onBtnSendClicked();
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("Mill:~% $I\n"));
    EXPECT_EQ(window.calls.size(), 2);

    // The machine's answer, which the main window tells on the bus.
    controller.handleMessage(QStringLiteral("[VER:1.1h.20190825:]"));
    controller.handleMessage(QStringLiteral("ok"));
    FluEventBus::getInstance()->post(QStringLiteral("MessageResponseInfo"), {});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return console.getLog()->toPlainText().endsWith(QStringLiteral("\n\n")); }, 10000));
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("Mill:~% $I\n[VER:1.1h.20190825:]\nok\n\n"));

    // A line the program sent on its own stands apart from the typed ones, with why; its answer follows it.
    window.device->relay(&Controller::writeLaserMode, true,
                         QStringLiteral("laser mode kept on, as chosen for this device"), testPass());
    FluEventBus::getInstance()->post(QStringLiteral("MachineOwnLineInfo"), {});
    controller.handleMessage(QStringLiteral("ok"));
    FluEventBus::getInstance()->post(QStringLiteral("MessageResponseInfo"), {});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return console.getLog()->toPlainText().endsWith(QStringLiteral("ok\n\n")); }, 10000));
    EXPECT_EQ(console.getLog()->toPlainText(),
              QStringLiteral("Mill:~% $I\n[VER:1.1h.20190825:]\nok\n\n» $32=1 (laser mode kept on, as chosen for this "
                             "device)\nok\n\n"));

    // The macro buttons send nothing yet.
    for (FluPushButton* macro : console.findChildren<FluPushButton*>())
        emit macro->clicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.calls.size(), 2);

    // The console keeps the theme and language it was made with: one is made for each picture, showing the log
    // above (and no transcript of its own).
    const QString log = console.getLog()->toPlainText();
    window.device = nullptr;
    const QStringList saved = grabWindowPictures(QStringLiteral("console"), [&log] {
        auto* made = new DlgConsole();
        made->getLog()->setPlainText(log);
        made->getInput()->setText(QStringLiteral("$H"));
        return made;
    });
    EXPECT_EQ(saved.size(), 4);

    // Made in the dark theme, its input looks dark at once, not only once the pointer has passed over it.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    {
        DlgConsole dark;
        dark.show();
        QCoreApplication::processEvents();
        const QImage input = dark.getInput()->grab().toImage();
        EXPECT_LT(qGray(input.pixel(input.width() - 4, input.height() / 2)), 128);
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

// A line the machine was not sent is noted in the console under it, with why, as the station tells it while the line
// is handed over or later (after a laser-mode answer); nothing pops up, so the input keeps the focus and the next line
// typed goes as typed.
TEST_F(DeviceDialogsTest, ARefusedLineIsNotedInTheConsoleAndTheNextLineTypedGoes)
{
    window.device = window.devices.first();
    const QString refusal =
        QStringLiteral("The line was not sent: it would leave the work area by 20.00 mm past its X+ end.");
    commands.onSend = [&refusal](const QString& line) {
        if (line == QLatin1String("G0 X300"))
            FluEventBus::getInstance()->post(QStringLiteral("ConsoleRefusalInfo"),
                                             {{QStringLiteral("Reason"), refusal}});
    };
    DlgConsole console;
    console.show();
    console.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&console));
    console.getInput()->setFocus();
    QTest::keyClicks(console.getInput(), QStringLiteral("G0 X300"));
    QTest::keyClick(console.getInput(), Qt::Key_Return);
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("Mill:~% G0 X300\n") + refusal + QStringLiteral("\n\n"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(console.getInput()->hasFocus());

    QTest::keyClicks(console.getInput(), QStringLiteral("G0 X10"));
    QTest::keyClick(console.getInput(), Qt::Key_Return);
    EXPECT_EQ(window.calls, (QStringList{"onDeviceSendMessageClicked(G0 X300)", "onDeviceSendMessageClicked(G0 X10)"}));

    // A line refused once its turn came (it waited for the machine's laser mode) is noted when it is told.
    const QString late =
        QStringLiteral("The machine's laser mode is on ($32=1) and was not turned off: the line was not sent.");
    FluEventBus::getInstance()->post(QStringLiteral("ConsoleRefusalInfo"), {{QStringLiteral("Reason"), late}});
    EXPECT_TRUE(
        console.getLog()->toPlainText().endsWith(QStringLiteral("Mill:~% G0 X10\n") + late + QStringLiteral("\n\n")))
        << console.getLog()->toPlainText().toStdString();

    const QString log = console.getLog()->toPlainText();
    window.device = nullptr;
    const QStringList saved = grabWindowPictures(QStringLiteral("console_not_sent"), [&log] {
        auto* made = new DlgConsole();
        made->getLog()->setPlainText(log);
        return made;
    });
    EXPECT_EQ(saved.size(), 4);
}

// What went to the machine and came back since the connection, the program's own lines included, is kept whether
// the console was open or not: a console opened later shows it whole, the same console shown again adds only what
// came since, and what the user erased stays erased. The next connection's lines follow the last one's.
TEST_F(DeviceDialogsTest, TheConsoleShowsTheWholeConnectionWhenItOpens)
{
    // Connected as the program connects: back from its reset, the machine is asked its settings, then its build info,
    // modes and offsets (sent before any is answered); then its laser mode is met. Nothing unlocks it.
    Controller& controller = connectController(host, true);
    controller.handleMessage(QStringLiteral("<Idle|MPos:0.000,0.000,0.000|FS:0,0>"));
    controller.handleMessage(QStringLiteral("Grbl 1.1h ['$' for help]"));
    controller.handleMessage(QStringLiteral("$30=1000"));
    controller.handleMessage(QStringLiteral("ok"));
    controller.handleMessage(QStringLiteral("[VER:1.1h.20190830:]"));
    controller.handleMessage(QStringLiteral("ok"));
    controller.handleMessage(QStringLiteral("[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 S0]"));
    controller.handleMessage(QStringLiteral("ok"));
    controller.handleMessage(QStringLiteral("[G54:10.000,20.000,0.000]"));
    controller.handleMessage(QStringLiteral("ok"));
    window.device->relay(&Controller::writeLaserMode, false,
                         QStringLiteral("laser mode turned off for milling, as you chose for this device"), testPass());
    controller.handleMessage(QStringLiteral("ok"));
    const QString connected = QStringLiteral(
        "» $$ (reading the machine's settings)\n$30=1000\nok\n\n"
        "» $I (reading the machine's firmware)\n» $G (reading the machine's modes)\n» $# (reading the machine's work "
        "offsets)\n[VER:1.1h.20190830:]\nok\n\n[GC:G0 G54 G17 G21 G90 G94 M5 M9 T0 F0 "
        "S0]\nok\n\n[G54:10.000,20.000,0.000]\nok\n\n» $32=0 (laser mode turned "
        "off for milling, as you chose for this device)\nok\n\n");

    DlgConsole console;
    EXPECT_TRUE(console.getLog()->toPlainText().isEmpty());
    console.show();
    EXPECT_EQ(console.getLog()->toPlainText(), connected);
    // Shown again, nothing twice.
    console.hide();
    console.show();
    EXPECT_EQ(console.getLog()->toPlainText(), connected);

    // Typed while hidden elsewhere (the line reaches the machine however it was sent): shown on the next showing.
    console.hide();
    window.device->relay(&Controller::onCmdSendMessageClicked, QStringLiteral("G0 X5"), testPass());
    controller.handleMessage(QStringLiteral("ok"));
    console.show();
    EXPECT_EQ(console.getLog()->toPlainText(), connected + QStringLiteral("Mill:~% G0 X5\nok\n\n"));

    console.onBtnEraseClicked();
    console.hide();
    console.show();
    EXPECT_TRUE(console.getLog()->toPlainText().isEmpty());

    // The next connection (its controller is made anew) brings its own lines after what the log shows.
    console.getLog()->setPlainText(QStringLiteral("before\n"));
    connectController(nextHost);
    window.device->onOwn(QStringLiteral("unlocking after the reset"),
                         [](LaserDevice& d) { d.relay(&Controller::onCmdUnlockClicked, testPass()); });
    FluEventBus::getInstance()->post(QStringLiteral("MachineOwnLineInfo"), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return console.getLog()->toPlainText().contains(QStringLiteral("$X")); }, 10000));
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("before\n» $X (unlocking after the reset)\n"));
}

// A long connection keeps its latest lines: the oldest go first, and the console shows what is kept.
TEST(MachineTranscriptTest, KeepsTheLatestEntries)
{
    MachineTranscript transcript;
    MachineTranscript other;
    EXPECT_NE(transcript.serial(), other.serial());
    const qsizetype extra = 3;
    for (qsizetype i = 0; i < MachineTranscript::kKeptEntries + extra; ++i)
        transcript.addReply(QString::number(i));
    EXPECT_EQ(transcript.firstIndex(), extra);
    EXPECT_EQ(transcript.endIndex(), MachineTranscript::kKeptEntries + extra);
    EXPECT_EQ(transcript.at(extra).text, QString::number(extra));
    EXPECT_EQ(transcript.at(transcript.endIndex() - 1).text, QString::number(MachineTranscript::kKeptEntries + 2));
}

// Lines typed and sent with Return go out one by one, each alone: the input is empty again once a line is sent, and
// Up and Down walk back through the lines sent to the line being typed.
TEST_F(DeviceDialogsTest, ConsoleSendsEachTypedLineAloneAndUpAndDownBringThemBack)
{
    DlgConsole console;
    console.show();
    FluLineEdit* input = console.getInput();
    const auto typeAndSend = [&](const char* text) {
        QTest::keyClicks(input, QLatin1String(text));
        QTest::keyClick(input, Qt::Key_Return);
    };
    typeAndSend("G90 G0 Z-3");
    typeAndSend("$110=6000");
    typeAndSend("$111=6000");
    EXPECT_EQ(window.calls,
              (QStringList{"onDeviceSendMessageClicked(G90 G0 Z-3)", "onDeviceSendMessageClicked($110=6000)",
                           "onDeviceSendMessageClicked($111=6000)"}));
    EXPECT_TRUE(input->text().isEmpty());

    QTest::keyClicks(input, QStringLiteral("$1"));
    const struct {
        Qt::Key key;
        const char* shown;
    } steps[] = {{Qt::Key_Up, "$111=6000"},  {Qt::Key_Up, "$110=6000"},   {Qt::Key_Up, "G90 G0 Z-3"},
                 {Qt::Key_Up, "G90 G0 Z-3"}, {Qt::Key_Down, "$110=6000"}, {Qt::Key_Down, "$111=6000"},
                 {Qt::Key_Down, "$1"},       {Qt::Key_Down, "$1"}};
    for (const auto& step : steps) {
        QTest::keyClick(input, step.key);
        EXPECT_EQ(input->text(), QLatin1String(step.shown))
            << (step.key == Qt::Key_Up ? "Up to " : "Down to ") << step.shown;
    }
    // A line brought back is sent as it is, once.
    QTest::keyClick(input, Qt::Key_Up);
    QTest::keyClick(input, Qt::Key_Return);
    EXPECT_EQ(window.calls.last(), QStringLiteral("onDeviceSendMessageClicked($111=6000)"));
    EXPECT_EQ(window.calls.size(), 4);
    EXPECT_TRUE(input->text().isEmpty());
}
