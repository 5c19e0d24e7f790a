// The device card: the connection look and the name and picture from "WindowConnect" and from showing.
#include <QTest>
#include <gtest/gtest.h>
#include <iterator>

#include "fake_device_list_window.h"
#include "fake_machine_roles.h"
#include "fludimension.h"
#include "flueventbus.h"
#include "flulocale.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "laserdef.h"
#include "page_pictures.h"
#include "palettecard.h"

namespace {
FluToolButton* connectButton(PaletteCard& card) { return card.findChildren<FluToolButton*>().value(0); }
QString shownName(PaletteCard& card) { return card.findChildren<FluText*>().value(1)->text(); }
QImage shownPicture(PaletteCard& card) { return card.findChildren<FluText*>().value(0)->pixmap().toImage(); }
QString shownStatus(PaletteCard& card) { return card.findChildren<FluText*>().value(2)->text(); }

std::shared_ptr<LaserDevice> makeDevice(const QString& type, const QString& name)
{
    auto device = std::make_shared<LaserDevice>();
    device->setDeviceType(type);
    device->setDisplayName(name);
    return device;
}

QImage pictureAt(const QString& path, int side)
{
    return QPixmap(path).scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
}
} // namespace

TEST(PaletteCardTest, ConnectionEventsSetTheButtonNameAndPicture)
{
    struct Case {
        QVariantMap payload;
        FluToolButtonType::ButtonMode look;
    };
    const Case cases[] = {
        {{{QStringLiteral("ConnectState"), 1}}, FluToolButtonType::ConnectWiFi},
        {{{QStringLiteral("ConnectState"), 0}}, FluToolButtonType::ConnectNone},
        {{}, FluToolButtonType::ConnectNone},
        {{{QStringLiteral("Other"), 1}}, FluToolButtonType::ConnectNone},
    };
    FakeDeviceListWindow window;
    for (const Case& c : cases) {
        PaletteCard card;
        // Start from the other look so that a no-change is visible.
        FluEventBus::getInstance()->post(
            QStringLiteral("WindowConnect"),
            {{QStringLiteral("ConnectState"), c.look == FluToolButtonType::ConnectNone ? 1 : 0}});
        FluEventBus::getInstance()->post(QStringLiteral("WindowConnect"), c.payload);
        EXPECT_EQ(connectButton(card)->getButtonType(), c.look) << c.payload.size();
        EXPECT_EQ(shownName(card), QStringLiteral("连接设备"));
    }

    // A value other than 0 or 1 leaves the look alone; the name and picture still follow the device.
    PaletteCard card;
    FluEventBus::getInstance()->post(QStringLiteral("WindowConnect"), {{QStringLiteral("ConnectState"), 1}});
    window.device = makeDevice(QStringLiteral("Drumlin T2"), QStringLiteral("Mill in the garage"));
    window.thumbnail = QStringLiteral(":/res/drawable/img_device_kivomax.png");
    FluEventBus::getInstance()->post(QStringLiteral("WindowConnect"), {{QStringLiteral("ConnectState"), 7}});
    EXPECT_EQ(connectButton(card)->getButtonType(), FluToolButtonType::ConnectWiFi);
    EXPECT_EQ(shownName(card), QStringLiteral("Mill in the garage"));
    const int side = static_cast<int>(96 * FluDimension::getInstance()->getLogicPixelRatio());
    EXPECT_EQ(shownPicture(card), pictureAt(window.thumbnail, side));

    window.device->setDisplayName(QString());
    FluEventBus::getInstance()->post(QStringLiteral("WindowConnect"), {{QStringLiteral("ConnectState"), 0}});
    EXPECT_EQ(shownName(card), QStringLiteral("连接设备"));
}

TEST(PaletteCardTest, ShowingRecognisesTheTwoKnownMachinesOnly)
{
    FakeDeviceListWindow window;
    const int side = static_cast<int>(96 * FluDimension::getInstance()->getLogicPixelRatio());
    {
        PaletteCard card;
        card.show();
        EXPECT_EQ(shownName(card), QStringLiteral("连接设备"));
        EXPECT_EQ(shownPicture(card), pictureAt(LaserDevice::unknownThumbnailPath(), side));
    }
    // The model as every model rule tells it, by the lower-cased type's word; only two models change the card.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"KivoMax", "My KivoMax", ":/res/drawable/img_device_kivomax.png"},
        {"Quenby", "Quenby 20W", ":/res/drawable/img_device_quenby.png"},
        {"kivomax", "My KivoMax", ":/res/drawable/img_device_kivomax.png"},
        {"Kivo", "连接设备", ":/res/drawable/img_device_unknown.png"},
        {"Drumlin T2", "连接设备", ":/res/drawable/img_device_unknown.png"},
    };
    for (const auto& [type, name, picture] : cases) {
        window.device = makeDevice(QLatin1String(type), QStringLiteral("My KivoMax"));
        if (QLatin1String(type) == QLatin1String("Quenby"))
            window.device->setDisplayName(QStringLiteral("Quenby 20W"));
        PaletteCard card;
        card.show();
        EXPECT_EQ(shownName(card), QString::fromUtf8(name)) << type;
        EXPECT_EQ(shownPicture(card), pictureAt(QLatin1String(picture), side)) << type;
    }
}

// The card follows the device list: a renamed current device, and one that is no longer current, show at once.
TEST(PaletteCardTest, TheCardFollowsChangesOfTheDeviceList)
{
    FakeDeviceListWindow window;
    window.device = makeDevice(QStringLiteral("Own"), QStringLiteral("Bench laser"));
    window.thumbnail = QStringLiteral(":/res/drawable/img_device_kivomax.png");
    PaletteCard card;
    FluEventBus::getInstance()->post(QStringLiteral("WindowConnect"), {{QStringLiteral("ConnectState"), 1}});
    ASSERT_EQ(shownName(card), QStringLiteral("Bench laser"));

    window.device->setDisplayName(QStringLiteral("Garage laser"));
    FluEventBus::getInstance()->post(QStringLiteral("DeviceListInfo"), {});
    EXPECT_EQ(shownName(card), QStringLiteral("Garage laser"));
    // The connection look is the connect topic's alone.
    EXPECT_EQ(connectButton(card)->getButtonType(), FluToolButtonType::ConnectWiFi);

    window.device.reset();
    window.thumbnail = LaserDevice::unknownThumbnailPath();
    FluEventBus::getInstance()->post(QStringLiteral("DeviceListInfo"), {});
    EXPECT_EQ(shownName(card), QStringLiteral("连接设备"));
    const int side = static_cast<int>(96 * FluDimension::getInstance()->getLogicPixelRatio());
    EXPECT_EQ(shownPicture(card), pictureAt(LaserDevice::unknownThumbnailPath(), side));
}

// A machine's name is the same in every language: a language switch keeps it, and translates only the
// invitation to connect.
TEST(PaletteCardTest, TheMachinesNameOutlivesALanguageSwitch)
{
    FakeDeviceListWindow window;
    PaletteCard card;
    window.device = makeDevice(QStringLiteral("Own"), QStringLiteral("Bench laser"));
    FluEventBus::getInstance()->post(QStringLiteral("WindowConnect"), {{QStringLiteral("ConnectState"), 1}});
    for (const FluLocaleType::LocaleMode locale : {FluLocaleType::zh_CN, FluLocaleType::en_US}) {
        FluLocale::getInstance()->setLocaleMode(locale);
        EXPECT_EQ(shownName(card), QStringLiteral("Bench laser")) << locale;
    }
    // Without a device the card invites to connect in the same words at start, after a connection event and
    // after the language went there and back.
    window.device.reset();
    PaletteCard fresh;
    const QString atStart = shownName(fresh);
    EXPECT_EQ(atStart, QStringLiteral("连接设备"));
    FluEventBus::getInstance()->post(QStringLiteral("WindowConnect"), {{QStringLiteral("ConnectState"), 0}});
    EXPECT_EQ(shownName(card), atStart);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::zh_CN);
    FluLocale::getInstance()->setLocaleMode(FluLocaleType::en_US);
    EXPECT_EQ(shownName(card), atStart);
    EXPECT_EQ(shownName(fresh), atStart);
}

// The status line says what the connected machine last reported, or that none is connected, in the interface
// language: from a connect or disconnect, a state report, and when the card is made.
TEST(PaletteCardTest, TheStatusIsTheMachinesStateOrThatNoneIsConnected)
{
    struct Case {
        bool connected;
        int state;
        const char* topic;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {true, LaserDef::UNKNOWN, "WindowConnect", "Unknown", "未知"},
        {true, LaserDef::IDLE, "MachineStateInfo", "Idle", "空闲"},
        {true, LaserDef::RUN, "MachineStateInfo", "Run", "运行"},
        {true, LaserDef::HOLD0, "MachineStateInfo", "Hold", "保持"},
        {true, LaserDef::HOLD1, "MachineStateInfo", "Hold: stopping", "保持：停止中"},
        {true, LaserDef::ALARM, "MachineStateInfo", "Alarm", "报警"},
        {true, LaserDef::DOOR1, "MachineStateInfo", "Door Open", "门已打开"},
        {true, LaserDef::DOOR2, "MachineStateInfo", "Door: stopping", "门：停止中"},
        // Disconnected, the last report no longer stands.
        {false, LaserDef::IDLE, "WindowConnect", "Offline", "离线"},
        {false, LaserDef::UNKNOWN, "MachineStateInfo", "Offline", "离线"},
    };
    FakeMachineRoles machine;
    machine.deviceOpen = false;
    PaletteCard card;
    forEachLook([&](bool dark, bool chinese) {
        if (dark)
            return;
        // The language switch has put the last status into this language.
        const Case& last = cases[std::size(cases) - 1];
        EXPECT_EQ(shownStatus(card), QString::fromUtf8(chinese ? last.chinese : last.english));
        for (const Case& c : cases) {
            machine.deviceOpen = c.connected;
            machine.machineState = c.state;
            FluEventBus::getInstance()->post(QLatin1String(c.topic), {});
            const QString expected = QString::fromUtf8(chinese ? c.chinese : c.english);
            EXPECT_EQ(shownStatus(card), expected) << c.topic << " " << c.state;
            // A card made now says the same.
            PaletteCard made;
            EXPECT_EQ(shownStatus(made), expected) << c.state;
        }
    });
}

TEST(PaletteCardTest, TheConnectButtonOpensTheConnectDialog)
{
    FakeDeviceListWindow window;
    PaletteCard card;
    card.show();
    QTest::mouseClick(connectButton(card), Qt::LeftButton);
    EXPECT_EQ(window.calls, QStringList{"onDlgConnectDevice"});
}

TEST(PaletteCardTest, PicturesInBothThemesAndLanguages)
{
    // A connected machine that reports Idle.
    FakeMachineRoles window;
    window.machineState = LaserDef::IDLE;
    window.device = makeDevice(QStringLiteral("Quenby"), QStringLiteral("Quenby 20W"));
    const QStringList saved =
        grabPagePictures(QStringLiteral("palettecard"), QSize(360, 150), [] { return new PaletteCard(); });
    EXPECT_EQ(saved.size(), 4);
    // No device and nothing connected.
    window.device.reset();
    window.deviceOpen = false;
    const QStringList offline =
        grabPagePictures(QStringLiteral("palettecard_offline"), QSize(360, 150), [] { return new PaletteCard(); });
    EXPECT_EQ(offline.size(), 4);
}
