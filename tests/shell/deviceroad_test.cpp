// The road a user takes with a new machine: created through the device manager's dialogs, made current and kept
// in the settings file, connected through the connection page to the scripted GRBL peer, exported, removed and
// imported back with the same settings.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTest>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "alertrecorder.h"
#include "connectusb.h"
#include "devicewindowtest.h"
#include "dlgconnectdevice.h"
#include "dlgcreatedevice.h"
#include "dlgcreatedeviceabstract.h"
#include "dlgdevicemanage.h"
#include "file_dialog_answer.h"
#include "flupushbutton.h"
#include "laserdevice.h"
#include "modalanswer.h"
#include "../devices/scriptedmachine.h"

namespace {

void pressButton(QWidget& dialog, const QString& text)
{
    for (FluPushButton* button : dialog.findChildren<FluPushButton*>()) {
        if (button->text() == text && button->isEnabled()) {
            emit button->clicked();
            return;
        }
    }
    ADD_FAILURE() << "no enabled button " << text.toStdString();
}

void clickRow(DlgDeviceManage& manage, int row) { emit manage.getList()->itemClicked(manage.getList()->item(row)); }

using DeviceRoadTest = DeviceWindowTest;
} // namespace

TEST_F(DeviceRoadTest, ANewMachineIsCreatedConnectedExportedRemovedAndImportedBack)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    window->addDeviceFromPresetList(0);

    // Created with the defaults, then chosen with Ok: it becomes the current device and is written down.
    answerNextModal<DlgDeviceManage>([](DlgDeviceManage& manage) {
        answerNextModal<DlgCreateDevice>([](DlgCreateDevice& create) {
            answerNextModal<DlgCreateDeviceAbstract>(
                [](DlgCreateDeviceAbstract& summary) { pressButton(summary, QStringLiteral("Ok")); });
            pressButton(create, DlgCreateDevice::tr("Next"));
        });
        pressButton(manage, QStringLiteral("Create"));
        EXPECT_EQ(manage.getList()->currentRow(), 1);
        pressButton(manage, QStringLiteral("Ok"));
    });
    DlgDeviceManage::runFor(window.get());
    ASSERT_EQ(window->getDeviceList().size(), 2);
    const MainWindow::DevicePtr created = window->getDeviceList().first();
    EXPECT_EQ(created->getDisplayName(), QStringLiteral("Kivo-K20"));
    const QJsonObject stored = QJsonDocument::fromJson(data.readSettings()).object();
    EXPECT_EQ(
        stored.value(QStringLiteral("DeviceList")).toArray().first().toObject().value(QStringLiteral("DisplayName")),
        QStringLiteral("Kivo-K20"));

    // Connected through the serial page to the machine's port.
    answerNextModal<DlgConnectDevice>([&](DlgConnectDevice& connect) {
        EXPECT_EQ(connect.getUsbPage()->getDeviceName(), QStringLiteral("Kivo-K20"));
        connect.getUsbPage()->setTypedPath(machine.pty.programEnd());
        pressButton(connect, QStringLiteral("Ok"));
    });
    window->onDlgConnectDevice();
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    EXPECT_EQ(window->getCurrentDevice(), created);
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.lines.contains(QStringLiteral("$X")); }, kRoadWaitMs));

    // Exported, removed, and imported back.
    const QString profile = window->getCacheDir() + QStringLiteral("/kivo");
    answerNextModal<DlgDeviceManage>([&](DlgDeviceManage& manage) {
        clickRow(manage, 0);
        answerNextFileDialog(profile);
        pressButton(manage, QStringLiteral("Export"));
        pressButton(manage, QStringLiteral("Remove"));
        EXPECT_EQ(manage.getList()->count(), 1);
        answerNextFileDialog(profile + QStringLiteral(".tkdev"));
        pressButton(manage, QStringLiteral("Import"));
        EXPECT_EQ(manage.getList()->count(), 2);
        EXPECT_EQ(manage.getList()->currentRow(), 1);
        pressButton(manage, QStringLiteral("Ok"));
    });
    DlgDeviceManage::runFor(window.get());
    // A name typed without the extension became a profile.
    ASSERT_TRUE(QFile::exists(profile + QStringLiteral(".tkdev")));
    ASSERT_EQ(window->getDeviceList().size(), 2);
    const MainWindow::DevicePtr back = window->getDeviceList().first();
    EXPECT_NE(back, created);
    EXPECT_EQ(back->getUuid(), created->getUuid());
    EXPECT_EQ(back->getDisplayName(), created->getDisplayName());
    EXPECT_EQ(back->getDeviceType(), created->getDeviceType());
    EXPECT_EQ(back->getControlType(), LaserDef::GRBL);
    EXPECT_EQ(back->getXAxisStroke(), created->getXAxisStroke());
    EXPECT_EQ(back->getYAxisStroke(), created->getYAxisStroke());
    EXPECT_EQ(back->getLaserOrigin(), created->getLaserOrigin());
    EXPECT_EQ(back->getReverseXAxis(), created->getReverseXAxis());
    EXPECT_EQ(back->getReverseYAxis(), created->getReverseYAxis());
    EXPECT_EQ(back->getDeviceSettings().getDeviceModes(), created->getDeviceSettings().getDeviceModes());
    EXPECT_TRUE(data.readSettings().contains(boost::uuids::to_string(created->getUuid()).c_str()));
    window->disconnectUSBDevice();
}
