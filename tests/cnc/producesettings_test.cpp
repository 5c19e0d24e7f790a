// The produce settings against a stand-in main window: the spindle's percentage and commands, the fast moves,
// framing until the machine is idle, the read-outs, the dialogs it opens; against the real main window without a
// machine: every command asks to connect one and sends nothing. The work area's preview with the program and the
// head. Pictures in both themes and languages.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "alertrecorder.h"
#include "../shell/devicewindowtest.h"
#include "cnc_form_widgets.h"
#include "cnc_test_support.h"
#include "dlgchangetool.h"
#include "dlggcodecentering.h"
#include "dlggcodeproducesettings.h"
#include "flucheckbox.h"
#include "flueventbus.h"
#include "flulineedit.h"
#include "flutoolbutton.h"
#include "laserdevice.h"
#include "machineprogrammeasure.h"
#include "originpreview.h"
#include "page_pictures.h"

namespace {
class ProduceSettingsTest : public CncDialogTest {
protected:
    // A mill with a 300 mm X travel whose current mode (at index mode) has S scale 12000.
    void useMill(int mode = 0)
    {
        auto device = std::make_shared<LaserDevice>();
        device->setXAxisStroke(300);
        device->setYAxisStroke(200);
        LaserDeviceSettings settings = device->getDeviceSettings();
        LaserDeviceMode spindle;
        spindle.setSScale(12000);
        settings.setDeviceModes({spindle});
        settings.setCurrentMode(mode);
        device->setDeviceSettings(settings);
        window.device = device;
        window.devices = {device};
    }
};

// Runs answer on the next modal dialog of type Dialog once it is open.
template <typename Dialog> void answerNextModal(std::function<void(Dialog*)> answer, bool* seen)
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, seen] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        *seen = true;
        answer(dialog);
    });
    poll->start();
}
} // namespace

TEST_F(ProduceSettingsTest, SpindleSpeedPrecedesTheSwitchWhenTheModeGivesAScale)
{
    const struct {
        const char* shown;
        int mode;
        QStringList checking;   // what checking the box sends
        const char* shownAfter; // the percentage the edit shows after
    } cases[] = {
        {"40%", 0, {"onDeviceSpindleSpeedChanged(4800)", "onDeviceSpindleStateChanged(1)"}, "40%"},
        {"40", 0, {"onDeviceSpindleSpeedChanged(4800)", "onDeviceSpindleStateChanged(1)"}, "40%"},
        {"250%", 0, {"onDeviceSpindleSpeedChanged(12000)", "onDeviceSpindleStateChanged(1)"}, "100%"},
        {"-20", 0, {"onDeviceSpindleSpeedChanged(0)", "onDeviceSpindleStateChanged(1)"}, "0%"},
        {"abc", 0, {"onDeviceSpindleStateChanged(1)"}, "abc"},
        {"40%", 3, {"onDeviceSpindleStateChanged(1)"}, "40%"},
        {"40%", -1, {"onDeviceSpindleStateChanged(1)"}, "40%"},
    };
    for (const auto& c : cases) {
        useMill(c.mode);
        DlgGCodeProduceSettings panel;
        auto* spindle = formField<FluCheckBox>(&panel, "Spindle");
        auto* percent = formField<FluLineEdit>(&panel, "SpindlePercent");
        percent->setText(QLatin1String(c.shown));
        window.calls.clear();
        spindle->setChecked(true);
        EXPECT_EQ(window.calls, c.checking) << c.shown << " mode " << c.mode;
        EXPECT_EQ(percent->text(), QLatin1String(c.shownAfter)) << c.shown;
        // Unchecking sends the speed again, then switches off.
        window.calls.clear();
        spindle->setChecked(false);
        QStringList unchecking = c.checking;
        unchecking.last() = QStringLiteral("onDeviceSpindleStateChanged(0)");
        EXPECT_EQ(window.calls, unchecking) << c.shown;
    }
}

TEST_F(ProduceSettingsTest, TypingAPercentageShowsItHeldAndSendsNothing)
{
    useMill();
    DlgGCodeProduceSettings panel;
    panel.show();
    auto* percent = formField<FluLineEdit>(&panel, "SpindlePercent");
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"250", "100%"}, {"55", "55%"}, {"0", "0%"}, {"", ""}};
    for (const auto& c : cases) {
        percent->setFocus();
        percent->selectAll();
        QTest::keyClick(percent, Qt::Key_Backspace);
        QTest::keyClicks(percent, QLatin1String(c.typed));
        QTest::keyClick(percent, Qt::Key_Return);
        EXPECT_EQ(percent->text(), QLatin1String(c.shown)) << c.typed;
    }
    EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join(' ').toStdString();
}

// After a refused speed the percentage shows the speed the machine was last told, of the current mode's scale
// (S12000), and nothing is sent; a device whose current mode gives no scale leaves it as it is.
TEST_F(ProduceSettingsTest, ThePercentageShowsTheSpeedTheMachineWasLastTold)
{
    const struct {
        int mode;
        int speed;
        const char* shown;
    } cases[] = {{0, 0, "0%"}, {0, 4800, "40%"}, {0, 30000, "100%"}, {3, 4800, "70%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        useMill(c.mode);
        DlgGCodeProduceSettings panel;
        panel.show();
        auto* percent = formField<FluLineEdit>(&panel, "SpindlePercent");
        percent->setText(QStringLiteral("70%"));
        window.calls.clear();
        FluEventBus::getInstance()->post(QStringLiteral("SpindleSpeedInfo"), {{QStringLiteral("Speed"), c.speed}});
        QCoreApplication::processEvents();
        EXPECT_EQ(percent->text(), QLatin1String(c.shown));
        EXPECT_TRUE(window.calls.isEmpty()) << window.calls.join(' ').toStdString();
    }
}

TEST_F(ProduceSettingsTest, CommandButtonsGoToTheMainWindow)
{
    useMill();
    DlgGCodeProduceSettings panel;
    panel.show();
    const struct {
        const char* button;
        const char* call;
    } cases[] = {
        {"Home", "onDeviceHomeClicked"},
        {"ZeroXY0", "onDeviceZeroXYClicked"},
        {"ZeroZ0", "onDeviceZeroZClicked"},
        {"Change Material Pos", "onDeviceMovePositionClicked(0,0)"},
        {"Change Tool Pos", "onDeviceMovePositionClicked(150,0)"},
        {"Last Origin", "onDeviceMoveOriginClicked"},
        {"Calibrate", nullptr},
        {"Probe", nullptr},
    };
    for (const auto& c : cases) {
        window.calls.clear();
        clickFormButton(&panel, QLatin1String(c.button));
        EXPECT_EQ(window.calls, c.call ? QStringList{QLatin1String(c.call)} : QStringList()) << c.button;
    }
    // Without a current device the tool position is unknown: the window is asked to connect one.
    window.device.reset();
    window.deviceOpen = false;
    window.calls.clear();
    clickFormButton(&panel, QStringLiteral("Change Tool Pos"));
    EXPECT_EQ(window.calls, QStringList{"alertNotConnected"});
}

TEST_F(ProduceSettingsTest, FramingTracesTheProgramAndEndsOnTheNextIdle)
{
    useMill();
    DlgGCodeProduceSettings panel;
    panel.setMin(QVector3D(-10, -5, -2));
    panel.setMax(QVector3D(90, 45, 0));
    panel.setProgram(
        MachineProgramMeasure::programOf(QString(), {QStringLiteral("G0 X-10 Y-5"), QStringLiteral("G1 X90 Y45")}));
    panel.show();
    clickFormButton(&panel, QStringLiteral("Frame"));
    EXPECT_EQ(window.calls, QStringList{"onDeviceFrameProgramClicked(G0 X-10 Y-5|G1 X90 Y45)"});
    EXPECT_TRUE(panel.isFraming());
    // Reports go through the event bus; only Idle ends the framing.
    for (int state : {int(LaserDef::RUN), int(LaserDef::JOG), int(LaserDef::IDLE)}) {
        window.machineState = state;
        FluEventBus::getInstance()->post(QStringLiteral("MachineStateInfo"), {});
        QCoreApplication::processEvents();
        EXPECT_EQ(panel.isFraming(), state != LaserDef::IDLE) << state;
    }
    // No open device: nothing moves, so nothing is framing.
    window.deviceOpen = false;
    window.calls.clear();
    clickFormButton(&panel, QStringLiteral("Frame"));
    EXPECT_FALSE(panel.isFraming());
}

TEST_F(ProduceSettingsTest, CoordinatesShowWorkAboveMachineValues)
{
    DlgGCodeProduceSettings panel;
    panel.show();
    window.machineCoord = {12.5, -3.25, 4, 90};
    window.storedCoord = {2.5, 1, -1, 0};
    FluEventBus::getInstance()->post(QStringLiteral("DeviceCoordInfo"), {});
    QCoreApplication::processEvents();
    QStringList shown;
    for (const QWidget* cell : panel.findChildren<QWidget*>(QStringLiteral("CoordWidget")))
        for (const FluText* text : cell->findChildren<FluText*>())
            shown << text->text();
    EXPECT_EQ(shown,
              (QStringList{"X", "10.000", "12.500", "Y", "-4.250", "-3.250", "Z", "5.000", "4.000", "A", "0.00", "0.00",
                           "T", "Laser"}));
}

TEST_F(ProduceSettingsTest, ChangeToolAndCenteringOpenTheirDialogs)
{
    useMill();
    DlgGCodeProduceSettings panel;
    panel.show();
    bool seen = false;
    answerNextModal<DlgChangeTool>(
        [](DlgChangeTool* dialog) {
            QTest::mouseClick(dialog->findChildren<FluToolButton*>().first(), Qt::LeftButton);
            clickFormButton(dialog, QStringLiteral("Confirm"));
        },
        &seen);
    clickFormButton(&panel, QStringLiteral("Change Tool"));
    EXPECT_TRUE(seen);
    EXPECT_EQ(window.calls, QStringList{"onDeviceChangeToolClicked(1)"});

    seen = false;
    answerNextModal<DlgGCodeCentering>([](DlgGCodeCentering* dialog) { dialog->reject(); }, &seen);
    clickFormButton(&panel, QStringLiteral("Centering"));
    EXPECT_TRUE(seen);

    // Without an open device the head is not asked for: the window asks to connect first.
    window.deviceOpen = false;
    window.calls.clear();
    clickFormButton(&panel, QStringLiteral("Change Tool"));
    EXPECT_EQ(window.calls, QStringList{"alertNotConnected"});
}

TEST_F(ProduceSettingsTest, ThePreviewShowsTheWorkAreaTheProgramAndTheHead)
{
    // With no device the preview keeps its defaults: nothing to fit.
    {
        DlgGCodeProduceSettings panel;
        panel.show();
        QCoreApplication::processEvents();
        auto* preview = dynamic_cast<OriginPreview*>(formField<QWidget>(&panel, "PreviewArea"));
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->previewRect().isEmpty());
    }
    useMill();
    DlgGCodeProduceSettings panel;
    panel.setMin(QVector3D(-10, -5, 0));
    panel.setMax(QVector3D(90, 45, 0));
    panel.show();
    QCoreApplication::processEvents();
    auto* preview = dynamic_cast<OriginPreview*>(formField<QWidget>(&panel, "PreviewArea"));
    ASSERT_NE(preview, nullptr);
    // It fills the right column under its title, and the 300 x 200 mm work area fits in it to scale.
    const FluText* title = nullptr;
    for (const FluText* text : panel.findChildren<FluText*>())
        if (text->text() == QStringLiteral("Preview"))
            title = text;
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->parentWidget(), preview->parentWidget());
    EXPECT_GT(preview->y(), title->y());
    EXPECT_GT(preview->mapTo(&panel, QPoint()).x(),
              formField<FluCheckBox>(&panel, "Spindle")->mapTo(&panel, QPoint()).x());
    EXPECT_GT(preview->width(), panel.width() / 2);
    const QRectF area = preview->previewRect();
    ASSERT_FALSE(area.isEmpty());
    EXPECT_TRUE(QRectF(preview->rect()).contains(area));
    EXPECT_NEAR(area.width() / area.height(), 1.5, 0.01);

    // The head and the work origin, where the program's box is drawn, follow the reported positions.
    for (const QPointF head : {QPointF(100, 50), QPointF(120, 60)}) {
        window.machineCoord = {head.x(), head.y(), 0};
        window.storedCoord = {head.x() - 10, head.y() - 5, 0};
        FluEventBus::getInstance()->post(QStringLiteral("DeviceCoordInfo"), {});
        QCoreApplication::processEvents();
        EXPECT_EQ(preview->headPosition(), head);
        EXPECT_EQ(preview->workOrigin(), head - QPointF(10, 5));
    }
}

TEST_F(ProduceSettingsTest, PicturesInBothThemesAndLanguages)
{
    // A mill's work area with a program on it, the head away from the work zero.
    useMill();
    window.machineCoord = {150, 120, 0};
    window.storedCoord = {40, 30, 0};
    const auto make = [] {
        auto* panel = new DlgGCodeProduceSettings();
        panel->setMin(QVector3D(-10, -5, 0));
        panel->setMax(QVector3D(90, 45, 0));
        return panel;
    };
    const auto showHead = [] {
        FluEventBus::getInstance()->post(QStringLiteral("DeviceCoordInfo"), {});
        QCoreApplication::processEvents();
    };
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgproducesettings"), make, showHead).size(), 4);
}

namespace {
// The real main window with a mill in its list that is not connected.
class ProduceSettingsWindowTest : public DeviceWindowTest {
protected:
    void SetUp() override
    {
        DeviceWindowTest::SetUp();
        window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Mill"), 300, 200,
                                      LaserDef::FRONT_LEFT);
    }
};
} // namespace

TEST_F(ProduceSettingsWindowTest, WithoutAnOpenDeviceEveryCommandAsksToConnectAndSendsNothing)
{
    DlgGCodeProduceSettings panel;
    panel.setMax(QVector3D(50, 40, 0));
    panel.show();
    AlertRecorder alerts;
    const char* const buttons[] = {
        "Home", "Frame", "ZeroXY0", "ZeroZ0", "Change Tool", "Change Material Pos", "Change Tool Pos", "Last Origin"};
    int expected = 0;
    for (const char* button : buttons) {
        clickFormButton(&panel, QLatin1String(button));
        ++expected;
        ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() == expected; }, 5000)) << button;
        EXPECT_EQ(alerts.titles.last(), QStringLiteral("Device not connected")) << button;
    }
    // The spindle: one question for the one click, and the box back off.
    auto* spindle = formField<FluCheckBox>(&panel, "Spindle");
    spindle->setChecked(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.titles.size() == expected + 1; }, 5000));
    EXPECT_FALSE(spindle->isChecked());
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.titles.size(), expected + 1);
    EXPECT_FALSE(window->checkDeviceValid(false));
}
