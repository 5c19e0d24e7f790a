// The connect dialog and the console: what they list, return and log, and pictures of both in the two themes
// and the two languages.
#include <QDir>
#include <QFile>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "alertrecorder.h"
#include "connectusb.h"
#include "devicewindowtest.h"
#include "dlgconnectdevice.h"
#include "dlgconsole.h"
#include "fluplaintextedit.h"
#include "laserdevicebase.h"
#include "scriptedmachine.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "flutoolbutton.h"

namespace {
QString dialogPicturePath(const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
}

class DeviceDialogsTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        DeviceWindowTest::SetUp();
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Mill"), 300, 200,
                                      LaserDef::FRONT_LEFT);
        window->addDeviceToDeviceList(QStringLiteral("VELTRA"), QStringLiteral("KivoMax"), QStringLiteral("KivoMax"),
                                      1000, 585, LaserDef::REAR_RIGHT);
    }
    void TearDown() override
    {
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        window->switchLocale(FluLocaleType::en_US);
        DeviceWindowTest::TearDown();
    }
};
} // namespace

TEST_F(DeviceDialogsTest, ConnectDialogListsPortsAndDevicesAndReturnsTheChoice)
{
    DlgConnectDevice dialog(window.get());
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

    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            QCoreApplication::processEvents();
            const QString suffix = QStringLiteral("%1_%2.png").arg(dark ? "dark" : "light").arg(chinese ? "zh" : "en");
            EXPECT_TRUE(dialog.grab().save(dialogPicturePath(QStringLiteral("connectdevice_") + suffix)));
        }
    }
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
TEST_F(DeviceDialogsTest, ATypedPortPathIsConnected)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    QTimer answer;
    answer.setInterval(1);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<DlgConnectDevice*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        dialog->getUsbPage()->setTypedPath(QStringLiteral("  ") + machine.pty.programLinkPath());
        EXPECT_EQ(dialog->getSerialPortPath(), machine.pty.programLinkPath());
        EXPECT_EQ(dialog->getSerialIndex(), 0);
        dialog->accept();
    });
    answer.start();
    DlgConnectDevice::runFor(window.get());
    EXPECT_EQ(window->getDeviceConnectType(), 1);
    EXPECT_EQ(window->getCurrentDevice()->getDisplayName(), QStringLiteral("Mill"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.lines.contains(QStringLiteral("$X")); }, 10000));
    EXPECT_EQ(machine.peer.realtime.at(0), char(0x18));
    window->disconnectUSBDevice();
}

TEST_F(DeviceDialogsTest, ConsoleEchoesSendsAndLogsReplies)
{
    AlertRecorder alerts;
    DlgConsole console(window.get());
    console.show();
    console.getInput()->setText(QStringLiteral("$$"));
    console.onBtnSendClicked();
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("~% $$\n"));
    // No machine is connected: the window asks to connect one instead of sending.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.titles.isEmpty(); }, 10000));
    EXPECT_EQ(alerts.titles.first(), QStringLiteral("Device not connected"));

    // A device of no control type becomes current without a link.
    window->connectUSBDevice(0, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() == 2; }, 10000));
    console.onBtnEraseClicked();
    console.onBtnSendClicked();
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("Mill:~% $$\n"));
    console.getInput()->clear();
    console.onBtnSendClicked();
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("Mill:~% $$\n"));

    window->updateMessageResponseInfo(QStringLiteral("$$"), QStringLiteral("ok; done"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return console.getLog()->toPlainText().endsWith(QStringLiteral("\n\n")); }, 10000));
    EXPECT_EQ(console.getLog()->toPlainText(), QStringLiteral("Mill:~% $$\nok\ndone\n\n"));

    for (FluPushButton* macro : console.findChildren<FluPushButton*>())
        emit macro->clicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.titles.size(), 3);

    // The console keeps the theme and language it was made with: one is made for each picture.
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            DlgConsole made(window.get());
            made.getLog()->setPlainText(console.getLog()->toPlainText());
            made.getInput()->setText(QStringLiteral("$H"));
            made.show();
            QCoreApplication::processEvents();
            const QString suffix = QStringLiteral("%1_%2.png").arg(dark ? "dark" : "light").arg(chinese ? "zh" : "en");
            EXPECT_TRUE(made.grab().save(dialogPicturePath(QStringLiteral("console_") + suffix)));
        }
    }
}
