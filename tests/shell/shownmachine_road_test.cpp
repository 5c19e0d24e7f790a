// What the user is shown about the machine, through the real main window against the scripted GRBL machine over a
// socat pseudo-terminal pair: the device card and the CNC page name the machine's state while it is connected and
// say that none is once it is not; the card follows the device list when the device manager removes the connected
// device.
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "main_window_road.h"
#include "alertrecorder.h"
#include "devicewindowtest.h"
#include "dlgdevicemanage.h"
#include "file_dialog_answer.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "laserdevice.h"
#include "maincncworkflow.h"
#include "maincncworkflowprivate.h"
#include "mainprojecttab.h"
#include "modalanswer.h"
#include "page_pictures.h"
#include "palettecard.h"
#include "../devices/scriptedmachine.h"

namespace {
constexpr int kShownWaitMs = 20000;

class ShownMachineRoadTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        // The user notice would lay its mask over the window the road drives.
        data.postponeUserNotice();
        DeviceWindowTest::SetUp();
    }
    // A project tab shown, with its device card.
    PaletteCard* showTheCard()
    {
        window->resize(1400, 1000);
        window->show();
        window->onProjectTabAddClicked();
        MainProjectTab* tab = window->getCurrentMainProjectTab();
        PaletteCard* card = tab ? tab->findChild<PaletteCard*>() : nullptr;
        EXPECT_NE(card, nullptr);
        return card;
    }
    // The CNC page with a small program, opened as the user opens it.
    MainCNCWorkflow* openTheCncPage()
    {
        const QString program = window->getCacheDir() + QStringLiteral("/shown_square.nc");
        QFile file(program);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("G0 X0 Y0\nG1 X10 Y0 F600\nG1 X10 Y10\n");
        file.close();
        answerNextFileDialog(program);
        window->onMainCNCWorkflow();
        return window->getCNCPage();
    }
    static QString cardName(PaletteCard* card) { return card->findChildren<FluText*>().value(1)->text(); }
    static QString cardStatus(PaletteCard* card) { return card->findChildren<FluText*>().value(2)->text(); }
    static QImage cardPicture(PaletteCard* card) { return card->findChildren<FluText*>().value(0)->pixmap().toImage(); }
    static QString pageStatus(MainCNCWorkflow* page) { return page->form()->statusText->text(); }
};

} // namespace

TEST_F(ShownMachineRoadTest, TheCardAndTheCncPageShowTheStateOfAConnectedMachineOnly)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    // Connecting asks about homing: not now.
    AlertRecorder alerts;
    PaletteCard* card = showTheCard();
    ASSERT_NE(card, nullptr);
    MainCNCWorkflow* page = openTheCncPage();
    ASSERT_NE(page, nullptr);
    // Nothing connected: neither claims a state.
    EXPECT_EQ(cardStatus(card), QStringLiteral("Offline"));
    EXPECT_EQ(pageStatus(page), QStringLiteral("Offline"));

    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench mill"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    // The machine's status report says Idle.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cardStatus(card) == QStringLiteral("Idle") && pageStatus(page) == QStringLiteral("Idle"); },
        kShownWaitMs))
        << cardStatus(card).toStdString() << " / " << pageStatus(page).toStdString();
    EXPECT_EQ(cardName(card), QStringLiteral("Bench mill"));

    window->disconnectUSBDevice();
    EXPECT_EQ(cardStatus(card), QStringLiteral("Offline"));
    EXPECT_EQ(pageStatus(page), QStringLiteral("Offline"));
}

TEST_F(ShownMachineRoadTest, TheCardForgetsTheConnectedDeviceTheManagerRemoves)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    PaletteCard* card = showTheCard();
    ASSERT_NE(card, nullptr);
    const QImage unknown = cardPicture(card);
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Spare laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardStatus(card) == QStringLiteral("Idle"); }, kShownWaitMs));
    ASSERT_EQ(cardName(card), QStringLiteral("Bench laser"));

    // Removed through the card's device-manager button, the removal confirmed.
    alerts.confirmTitles << QStringLiteral("Remove device");
    answerNextModal<DlgDeviceManage>([](DlgDeviceManage& manage) {
        ASSERT_EQ(manage.getList()->count(), 2);
        emit manage.getList()->itemClicked(manage.getList()->item(0));
        pressButton(manage, QStringLiteral("Remove"));
        EXPECT_EQ(manage.getList()->count(), 1);
        manage.reject();
    });
    FluToolButton* manageButton = card->findChildren<FluToolButton*>().value(1);
    ASSERT_NE(manageButton, nullptr);
    QTest::mouseClick(manageButton, Qt::LeftButton);
    ASSERT_TRUE(alerts.titles.contains(QStringLiteral("Remove device"))) << alerts.titles.join(u'|').toStdString();
    ASSERT_EQ(window->getCurrentDevice(), nullptr);

    // No device is current any more: the card invites to connect one, with the unknown machine's picture.
    EXPECT_EQ(cardName(card), QCoreApplication::translate("PaletteCardPrivate", "连接设备"));
    EXPECT_EQ(cardPicture(card), unknown);
    EXPECT_EQ(cardStatus(card), QStringLiteral("Offline"));
}

// The mill preset connected: the card shows the mill's picture beside its name and state.
TEST_F(ShownMachineRoadTest, TheConnectedMillsCardShowsItsPicture)
{
    ScriptedMachine machine(13000);
    ASSERT_TRUE(machine.isReady());
    AlertRecorder alerts;
    PaletteCard* card = showTheCard();
    ASSERT_NE(card, nullptr);
    window->addDeviceFromPresetList(3);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cardStatus(card) == QStringLiteral("Idle"); }, kShownWaitMs));
    EXPECT_EQ(cardName(card), QStringLiteral("Drumlin T2/T2S"));
    const QImage shown = cardPicture(card);
    ASSERT_FALSE(shown.isNull());
    const QImage mill(window->getCurrentDevice()->getThumbnailPath());
    ASSERT_FALSE(mill.isNull());
    EXPECT_EQ(shown,
              QPixmap::fromImage(mill)
                  .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .toImage()
                  .convertToFormat(shown.format()));

    // The card as the user sees it, in the four looks.
    int saved = 0;
    forEachLook([&](bool dark, bool chinese) {
        window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        QCoreApplication::processEvents();
        saved += card->grab().save(picturePath(QStringLiteral("ShownMachine_mill_card"), dark, chinese)) ? 1 : 0;
    });
    window->switchLocale(FluLocaleType::en_US);
    EXPECT_EQ(saved, 4);
    window->disconnectUSBDevice();
}
