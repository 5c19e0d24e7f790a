// The road a user takes with a new machine: created through the device manager's dialogs, made current and kept
// in the settings file, connected through the connection page to the scripted GRBL peer, exported, removed and
// imported back with the same settings; and removing or choosing a device while another is connected.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QTest>
#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include "main_window_road.h"
#include "alertrecorder.h"
#include "connectusb.h"
#include "devicewindowtest.h"
#include "dlgconnectdevice.h"
#include "dlgcreatedevice.h"
#include "dlgcreatedeviceabstract.h"
#include "dlgdevicemanage.h"
#include "dlgselectpresetdevice.h"
#include "file_dialog_answer.h"
#include "flupushbutton.h"
#include "laserdevice.h"
#include "modalanswer.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "../devices/scriptedmachine.h"

namespace {

void clickRow(DlgDeviceManage& manage, int row) { emit manage.getList()->itemClicked(manage.getList()->item(row)); }

using DeviceRoadTest = DeviceWindowTest;
} // namespace

TEST_F(DeviceRoadTest, ANewMachineIsCreatedConnectedExportedRemovedAndImportedBack)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    alerts.confirmTitles << QStringLiteral("Remove device");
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs));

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

TEST_F(DeviceRoadTest, RemovingAsksFirstAndTheCanvasKeepsTheConnectedMachinesWorkArea)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    window->show();
    window->onProjectTabAddClicked();
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    const MainWindow::DevicePtr bench = window->getCurrentDevice();
    ASSERT_TRUE(QTest::qWaitFor([&] { return machine.peer.statusQueries > 0; }, kRoadWaitMs));
    QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
    ASSERT_NE(view, nullptr);
    const RS_RectF benchArea = view->getPageRect();
    EXPECT_DOUBLE_EQ(benchArea.width, 400.0);
    EXPECT_DOUBLE_EQ(benchArea.height, 300.0);
    const MainWindow::DevicePtr preset = window->getPresetDeviceList().first();
    ASSERT_FALSE(preset->getXAxisStroke() == 400.0 && preset->getYAxisStroke() == 300.0);

    // A preset added and chosen with Ok while the bench laser is connected: it is the selected device for the next
    // connection, but the canvas goes on showing the work area jobs go to.
    answerNextModal<DlgDeviceManage>([](DlgDeviceManage& manage) {
        answerNextModal<DlgSelectPresetDevice>(
            [](DlgSelectPresetDevice& presets) { pressButton(presets, QStringLiteral("Ok")); });
        pressButton(manage, QStringLiteral("Select Preset Laser"));
        ASSERT_EQ(manage.getList()->count(), 2);
        EXPECT_EQ(manage.getSelectedRow(), 1);
        pressButton(manage, QStringLiteral("Ok"));
    });
    DlgDeviceManage::runFor(window.get());
    ASSERT_EQ(window->getDeviceList().size(), 2);
    EXPECT_EQ(window->getDeviceList().first()->getDisplayName(), preset->getDisplayName());
    EXPECT_EQ(window->getCurrentDevice(), bench);
    EXPECT_EQ(window->getDeviceConnectType(), 1);
    EXPECT_DOUBLE_EQ(view->getPageRect().width, benchArea.width);
    EXPECT_DOUBLE_EQ(view->getPageRect().height, benchArea.height);

    // Remove asks first, naming the device; Cancel keeps it, connected.
    answerNextModal<DlgDeviceManage>([&](DlgDeviceManage& manage) {
        clickRow(manage, 1);
        pressButton(manage, QStringLiteral("Remove"));
        EXPECT_EQ(manage.getList()->count(), 2);
        manage.reject();
    });
    DlgDeviceManage::runFor(window.get());
    // Connecting asked about homing; the removal asked once, naming the device.
    const qsizetype asked = alerts.titles.indexOf(QStringLiteral("Remove device"));
    ASSERT_GE(asked, 0) << alerts.titles.join(u'|').toStdString();
    EXPECT_EQ(alerts.titles.count(QStringLiteral("Remove device")), 1);
    EXPECT_TRUE(alerts.messages.at(asked).contains(QStringLiteral("Bench laser")))
        << alerts.messages.at(asked).toStdString();
    EXPECT_EQ(window->getDeviceList().size(), 2);
    EXPECT_EQ(window->getDeviceConnectType(), 1);

    // Confirmed, the connected device is disconnected before it goes.
    alerts.confirmTitles << QStringLiteral("Remove device");
    answerNextModal<DlgDeviceManage>([&](DlgDeviceManage& manage) {
        clickRow(manage, 1);
        pressButton(manage, QStringLiteral("Remove"));
        EXPECT_EQ(manage.getList()->count(), 1);
        manage.reject();
    });
    DlgDeviceManage::runFor(window.get());
    EXPECT_EQ(alerts.titles.count(QStringLiteral("Remove device")), 2);
    EXPECT_EQ(window->getDeviceList().size(), 1);
    EXPECT_NE(window->getDeviceConnectType(), 1);
    EXPECT_FALSE(bench->isOpen());
    EXPECT_EQ(window->getCurrentDevice(), nullptr);
}
