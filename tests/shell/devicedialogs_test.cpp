// The create-device dialogs, the device manager, the preset list, the device settings form and the connection
// pages: what each shows and adds, the faults they must not have, and pictures of each in both themes and languages.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QSerialPort>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "alertrecorder.h"
#include "connectip.h"
#include "connectusb.h"
#include "connectwifi.h"
#include "devicesettingsbase.h"
#include "devicesettingsgcode.h"
#include "devicewindowtest.h"
#include "dlgconnectdevice.h"
#include "dlgcreatedevice.h"
#include "dlgcreatedeviceabstract.h"
#include "dlgdevicemanage.h"
#include "dlgdevicesettings.h"
#include "dlgselectpresetdevice.h"
#include "file_dialog_answer.h"
#include "flucombobox.h"
#include "fluorigin.h"
#include "flulineedit.h"
#include "flupushbutton.h"
#include "flutheme.h"
#include "flutoolbutton.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lasermodeanswers.h"
#include "modalanswer.h"
#include "open_alert.h"
#include "settingsfile.h"
#include "../devices/scriptedmachine.h"

namespace {
QString picturePath(const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
}

FluPushButton* buttonOf(const QWidget& dialog, const QString& text)
{
    for (FluPushButton* button : dialog.findChildren<FluPushButton*>()) {
        if (button->text() == text)
            return button;
    }
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// A click as the user makes it: a disabled button does nothing.
void press(FluPushButton* button)
{
    if (button && button->isEnabled())
        emit button->clicked();
}

// The create dialog's name, width and height fields, in that order.
QList<FluLineEdit*> createFields(const DlgCreateDevice& dialog) { return dialog.findChildren<FluLineEdit*>(); }

class DeviceDialogTest : public DeviceWindowTest {
protected:
    void TearDown() override
    {
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        window->switchLocale(FluLocaleType::en_US);
        DeviceWindowTest::TearDown();
    }
    // Grabs the widget in light and dark, English and Chinese.
    void grabAll(QWidget& widget, const QString& name)
    {
        widget.show();
        for (const bool dark : {false, true}) {
            FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
            for (const bool chinese : {false, true}) {
                window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
                QCoreApplication::processEvents();
                const QString file =
                    QStringLiteral("%1_%2_%3.png").arg(name, dark ? "dark" : "light", chinese ? "zh" : "en");
                EXPECT_TRUE(widget.grab().save(picturePath(file))) << file.toStdString();
            }
        }
    }
};

// A job file of that many short moves along X in the window's cache folder; its path.
QString writeJob(const MainWindow& window, int lines)
{
    QString job;
    for (int i = 0; i < lines; ++i)
        job += QStringLiteral("G1X%1F500\n").arg(i);
    const QString path = window.getCacheDir() + QStringLiteral("/dialogjob.nc");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(job.toLatin1());
    return path;
}
} // namespace

TEST_F(DeviceDialogTest, CreatingWithTheDefaultsShowsTheSummaryAndAddsTheDeviceOnlyWhenConfirmed)
{
    DlgCreateDevice dialog(window.get());
    dialog.show();
    EXPECT_EQ(dialog.findChild<FluComboBox*>()->getText(), QStringLiteral("GRBL"));
    QStringList seen;
    answerNextModal<DlgCreateDeviceAbstract>([&](DlgCreateDeviceAbstract& summary) {
        seen << summary.getControl() << summary.getName() << summary.getDimension() << summary.getOrigin();
        press(buttonOf(summary, QStringLiteral("Cancel")));
    });
    dialog.onBtnConfirmClicked();
    EXPECT_EQ(seen,
              QStringList({QStringLiteral("GRBL"), QStringLiteral("Kivo-K20"), QStringLiteral("400.000mm X 400.000mm"),
                           QStringLiteral("Front Left")}));
    // A cancelled summary leaves the dialog open with its inputs, and adds nothing.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(window->getDeviceList().isEmpty());

    answerNextModal<DlgCreateDeviceAbstract>(
        [](DlgCreateDeviceAbstract& summary) { press(buttonOf(summary, QStringLiteral("Ok"))); });
    dialog.onBtnConfirmClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(window->getDeviceList().size(), 1);
    const MainWindow::DevicePtr device = window->getDeviceList().first();
    EXPECT_EQ(device->getDisplayName(), QStringLiteral("Kivo-K20"));
    EXPECT_EQ(device->getDeviceType(), QStringLiteral("Custome"));
    EXPECT_EQ(device->getControlType(), LaserDef::GRBL);
    EXPECT_EQ(device->getXAxisStroke(), 400.0);
    EXPECT_EQ(device->getYAxisStroke(), 400.0);
    EXPECT_EQ(device->getLaserOrigin(), LaserDef::FRONT_LEFT);

    // A width left empty makes a device 0 mm wide: nothing is checked beyond the validators.
    DlgCreateDevice second(window.get());
    second.show();
    createFields(second).at(1)->clear();
    answerNextModal<DlgCreateDeviceAbstract>([](DlgCreateDeviceAbstract& summary) { summary.accept(); });
    second.onBtnConfirmClicked();
    ASSERT_EQ(window->getDeviceList().size(), 2);
    EXPECT_EQ(window->getDeviceList().last()->getXAxisStroke(), 0.0);
}

TEST_F(DeviceDialogTest, EditingShowsTheDeviceAndKeepsAMillAMill)
{
    window->addDeviceFromPresetList(3); // the mill, 280 × 200
    window->addDeviceToDeviceList(QStringLiteral("LASER"), QStringLiteral("Own"), QStringLiteral("Rear"), 300, 200,
                                  LaserDef::REAR_LEFT);
    const struct {
        int index;
        const char* controller;
        const char* width;
        const char* height;
        int origin;
    } kCases[] = {{0, "GRBL", "280.00", "200.00", LaserDef::REAR_LEFT},
                  {1, "Laser", "300.00", "200.00", LaserDef::REAR_LEFT}};
    for (const auto& c : kCases) {
        DlgCreateDevice dialog(window.get());
        dialog.setModifyDeviceIndex(c.index);
        dialog.show();
        EXPECT_EQ(dialog.getModifyDeviceIndex(), c.index);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modify Device"));
        EXPECT_EQ(dialog.findChild<FluComboBox*>()->getText(), QLatin1String(c.controller));
        EXPECT_EQ(createFields(dialog).at(1)->text(), QLatin1String(c.width));
        EXPECT_EQ(createFields(dialog).at(2)->text(), QLatin1String(c.height));
        EXPECT_EQ(dialog.findChild<FluOrigin*>()->getCurrentItem(), c.origin);
        EXPECT_TRUE(buttonOf(dialog, QStringLiteral("Ok")));
    }
    // Renaming the mill leaves it a mill: its list position showed "GRBL" only because the mill speaks it.
    DlgCreateDevice dialog(window.get());
    dialog.setModifyDeviceIndex(0);
    dialog.show();
    createFields(dialog).at(0)->setText(QStringLiteral("Shop mill"));
    dialog.onBtnConfirmClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(window->getDeviceList().first()->getDisplayName(), QStringLiteral("Shop mill"));
    EXPECT_EQ(window->getDeviceList().first()->getControlType(), LaserDef::DRUMLIN);
    EXPECT_EQ(window->getDeviceList().first()->getLaserOrigin(), LaserDef::REAR_LEFT);
    EXPECT_EQ(window->getDeviceList().first()->getDeviceType(), QStringLiteral("Drumlin"));

    // Indexes outside the list leave the dialog in create mode.
    for (const int index : {-1, 2}) {
        DlgCreateDevice outside(window.get());
        outside.setModifyDeviceIndex(index);
        EXPECT_EQ(outside.getModifyDeviceIndex(), -1);
        EXPECT_EQ(buttonOf(outside, DlgCreateDevice::tr("Next"))->isVisibleTo(&outside), true);
    }
}

TEST_F(DeviceDialogTest, TheManagerFollowsTheListAndForgetsARemovedRow)
{
    AlertRecorder alerts;
    // Each removal asks first; the user confirms.
    alerts.confirmTitles << QStringLiteral("Remove device");
    DlgDeviceManage manage(window.get());
    manage.show();
    QListWidget* list = manage.getList();
    FluPushButton* edit = buttonOf(manage, QStringLiteral("Edit"));
    FluPushButton* remove = buttonOf(manage, QStringLiteral("Remove"));
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    // The preset dialog's Ok without a click adds the first preset, as a copy of its own each time.
    for (int n = 1; n <= 2; ++n) {
        answerNextModal<DlgSelectPresetDevice>([](DlgSelectPresetDevice& presets) {
            EXPECT_EQ(presets.getList()->count(), 4);
            press(buttonOf(presets, QStringLiteral("Ok")));
        });
        press(buttonOf(manage, QStringLiteral("Select Preset Laser")));
        ASSERT_EQ(list->count(), n);
        EXPECT_EQ(list->currentRow(), n - 1);
        // The added row is highlighted, so it is the chosen one.
        EXPECT_EQ(manage.getSelectedRow(), n - 1);
        EXPECT_TRUE(edit->isEnabled());
        EXPECT_TRUE(remove->isEnabled());
    }
    const QList<MainWindow::DevicePtr> presets = window->getDeviceList();
    EXPECT_EQ(presets.at(0)->getDisplayName(), window->getPresetDeviceList().first()->getDisplayName());
    EXPECT_NE(presets.at(0)->getUuid(), presets.at(1)->getUuid());
    EXPECT_NE(presets.at(0).get(), presets.at(1).get());

    answerNextModal<DlgCreateDevice>([](DlgCreateDevice& create) {
        answerNextModal<DlgCreateDeviceAbstract>([](DlgCreateDeviceAbstract& summary) { summary.accept(); });
        create.onBtnConfirmClicked();
    });
    press(buttonOf(manage, QStringLiteral("Create")));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(manage.getSelectedRow(), 2);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    // Each change reached the settings file.
    EXPECT_TRUE(data.readSettings().contains("Kivo-K20"));

    // Removed: the row that moves up is not chosen by it, so Ok then selects nothing.
    const MainWindow::DevicePtr first = window->getDeviceList().first();
    manage.getList()->setCurrentRow(1);
    emit list->itemClicked(list->item(1));
    press(remove);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(manage.getSelectedRow(), -1);
    EXPECT_FALSE(edit->isEnabled());
    // Export with no row chosen writes nothing.
    const QString path = window->getCacheDir() + QStringLiteral("/none.tkdev");
    EXPECT_FALSE(manage.exportProfile(manage.getSelectedRow(), path));
    EXPECT_FALSE(QFile::exists(path));
    press(buttonOf(manage, QStringLiteral("Ok")));
    EXPECT_EQ(manage.result(), QDialog::Accepted);
    EXPECT_EQ(window->getDeviceList().first(), first);
    EXPECT_EQ(alerts.titles, QStringList{QStringLiteral("Remove device")});

    // Removing the last remaining devices disables Edit and Remove.
    DlgDeviceManage again(window.get());
    again.show();
    for (int row = again.getList()->count() - 1; row >= 0; --row) {
        emit again.getList()->itemClicked(again.getList()->item(row));
        press(buttonOf(again, QStringLiteral("Remove")));
    }
    EXPECT_TRUE(window->getDeviceList().isEmpty());
    EXPECT_FALSE(buttonOf(again, QStringLiteral("Remove"))->isEnabled());
}

// The chosen row is the highlighted one, however it came to be highlighted: Edit opens on it (after an edit left
// with Esc too) and shows its work area; the preset dialog adds the preset highlighted with the keys.
TEST_F(DeviceDialogTest, TheManagerAndThePresetsFollowTheHighlightedRow)
{
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Small"), 100, 50,
                                  LaserDef::FRONT_LEFT);
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Large"), 600, 400,
                                  LaserDef::FRONT_LEFT);
    DlgDeviceManage manage(window.get());
    manage.show();
    QListWidget* list = manage.getList();
    FluPushButton* edit = buttonOf(manage, QStringLiteral("Edit"));
    QStringList areas;
    const auto editThenEscape = [&] {
        answerNextModal<DlgCreateDevice>([&](DlgCreateDevice& create) {
            areas << createFields(create).at(1)->text() + QStringLiteral("x") + createFields(create).at(2)->text();
            QTest::keyClick(&create, Qt::Key_Escape);
        });
        press(edit);
    };
    emit list->itemClicked(list->item(0));
    list->setCurrentRow(0);
    editThenEscape();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(manage.getSelectedRow(), 1);
    editThenEscape();
    EXPECT_EQ(areas, QStringList({QStringLiteral("100.00x50.00"), QStringLiteral("600.00x400.00")}));

    const QString second = window->getPresetDeviceList().at(1)->getDisplayName();
    answerNextModal<DlgSelectPresetDevice>([](DlgSelectPresetDevice& presets) {
        // The preset Ok adds without a choice shows highlighted.
        EXPECT_EQ(presets.getList()->currentRow(), 0);
        presets.getList()->setFocus();
        QTest::keyClick(presets.getList(), Qt::Key_Down);
        EXPECT_EQ(presets.getSelectedIndex(), 1);
        press(buttonOf(presets, QStringLiteral("Ok")));
    });
    press(buttonOf(manage, QStringLiteral("Select Preset Laser")));
    ASSERT_EQ(window->getDeviceList().size(), 3);
    EXPECT_EQ(window->getDeviceList().last()->getDisplayName(), second);
    EXPECT_EQ(manage.getSelectedRow(), 2);
}

TEST_F(DeviceDialogTest, ASettingsFileThatCannotBeWrittenIsToldAndTheListKept)
{
    AlertRecorder alerts;
    // A folder where the file should be: no write can replace it.
    QDir().mkpath(data.settingsPath());
    DlgDeviceManage manage(window.get());
    manage.show();
    answerNextModal<DlgSelectPresetDevice>([](DlgSelectPresetDevice& presets) { presets.accept(); });
    press(buttonOf(manage, QStringLiteral("Select Preset Laser")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.titles.isEmpty(); }, 10000));
    EXPECT_EQ(alerts.titles.first(), QStringLiteral("Device list not saved"));
    EXPECT_TRUE(alerts.messages.first().contains(QDir::toNativeSeparators(data.settingsPath())));
    QDir(data.settingsPath()).removeRecursively();
}

// The mill exported from the device manager and imported again through its file dialogs is the mill: its control
// type, corner, axes and modes as the preset's, and a Z jog goes the way the preset's goes.
TEST_F(DeviceDialogTest, TheMillExportedAndImportedThroughTheManagerIsTheMillAgain)
{
    constexpr int kMillPreset = 3;
    window->addDeviceFromPresetList(kMillPreset);
    DlgDeviceManage manage(window.get());
    manage.show();
    emit manage.getList()->itemClicked(manage.getList()->item(0));
    QTemporaryDir folder;
    // Typed without the extension, as a person may.
    answerNextFileDialog(folder.filePath(QStringLiteral("shop mill")));
    press(buttonOf(manage, QStringLiteral("Export")));
    const QString profile = folder.filePath(QStringLiteral("shop mill.tkdev"));
    ASSERT_TRUE(QFile::exists(profile));
    answerNextFileDialog(profile);
    press(buttonOf(manage, QStringLiteral("Import")));
    ASSERT_EQ(window->getDeviceList().size(), 2);
    EXPECT_EQ(manage.getList()->count(), 2);
    const MainWindow::DevicePtr preset = window->getDeviceList().at(0);
    const MainWindow::DevicePtr imported = window->getDeviceList().at(1);
    EXPECT_EQ(imported->getDisplayName(), preset->getDisplayName());
    EXPECT_EQ(imported->getDeviceType(), preset->getDeviceType());
    EXPECT_EQ(imported->getControlType(), LaserDef::DRUMLIN);
    EXPECT_EQ(imported->getLaserOrigin(), preset->getLaserOrigin());
    EXPECT_EQ(imported->getReverseXAxis(), preset->getReverseXAxis());
    EXPECT_EQ(imported->getReverseYAxis(), preset->getReverseYAxis());
    EXPECT_TRUE(imported->getReverseZAxis());
    EXPECT_EQ(imported->getDeviceSettings().getDeviceModes(), preset->getDeviceSettings().getDeviceModes());
    manage.close();

    // Each connected in turn to the machine and jogged up once (its pad's Z- on the mill's reversed Z: the machine's
    // Z+, away from the stock).
    AlertRecorder alerts;
    QStringList jogs;
    for (const int row : {0, 1}) {
        ScriptedMachine machine;
        ASSERT_TRUE(machine.isReady());
        const MainWindow::DevicePtr device = window->getDeviceList().at(row);
        window->connectUSBDevice(static_cast<int>(window->getDeviceList().indexOf(device)), machine.pty.programEnd());
        ASSERT_EQ(window->getDeviceConnectType(), 1) << row;
        ASSERT_TRUE(QTest::qWaitFor([&] { return device->getMachineState() == LaserDef::IDLE; }, kRoadWaitMs))
            << "waiting for the machine at rest, row " << row;
        window->onJogZMinusPressed();
        window->onJogZMinusReleased();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return !machine.peer.lines.filter(QStringLiteral("$J=")).isEmpty(); }, kRoadWaitMs))
            << "waiting for the jog, row " << row << ": " << machine.peer.lines.join(u'|').toStdString();
        jogs << machine.peer.lines.filter(QStringLiteral("$J=")).first();
        window->disconnectUSBDevice();
    }
    EXPECT_EQ(jogs.at(1), jogs.at(0));
}

TEST_F(DeviceDialogTest, ARefusedProfileIsToldAndChangesNothing)
{
    AlertRecorder alerts;
    window->addDeviceFromPresetList(0);
    DlgDeviceManage manage(window.get());
    manage.show();
    const QString path = window->getCacheDir() + QStringLiteral("/bad.tkdev");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"DeviceList": [{"ControlType": "GRBL", "Width": -5, "Height": 300}]})");
    file.close();
    EXPECT_FALSE(manage.importProfile(path));
    EXPECT_EQ(window->getDeviceList().size(), 1);
    EXPECT_EQ(manage.getList()->count(), 1);
    ASSERT_EQ(alerts.titles.size(), 1);
    EXPECT_EQ(alerts.titles.first(), QStringLiteral("Device profile not imported"));
    EXPECT_TRUE(alerts.messages.first().contains(QStringLiteral("bad.tkdev")));
    EXPECT_TRUE(alerts.messages.first().contains(QStringLiteral("\"Width\"")));
}

TEST_F(DeviceDialogTest, TheSettingsFormShowsTheSelectedDeviceAndItsGCode)
{
    AlertRecorder alerts;
    DlgDeviceSettings::runFor(window.get());
    ASSERT_EQ(alerts.titles.size(), 1);

    window->addDeviceFromPresetList(3); // the mill: its first mode frames each job in stream marks
    DlgDeviceSettings dialog(window.get());
    dialog.showSelectedDevice();
    EXPECT_EQ(dialog.getBasePage()->getWorkWidth(), 280.0);
    EXPECT_EQ(dialog.getBasePage()->getWorkHeight(), 200.0);
    EXPECT_EQ(dialog.getGCodePage()->getStartGCode(), QStringLiteral("[STREAM_START]"));
    EXPECT_EQ(dialog.getGCodePage()->getEndGCode(), QStringLiteral("[STREAM_END]"));
    grabAll(dialog, QStringLiteral("devicesettings_base"));
    dialog.findChild<QStackedWidget*>()->setCurrentIndex(1);
    grabAll(dialog, QStringLiteral("devicesettings_gcode"));
    press(buttonOf(dialog, QString::fromUtf8("取消")));
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// The selected device's kept answers about the machine's laser mode show on the basic page; Ask again forgets them
// at once, so that the next laser mode that does not fit the work asks, and is offered only while something is kept.
TEST_F(DeviceDialogTest, TheSettingsFormShowsTheKeptLaserModeAnswersAndAsksAgain)
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    using OffChoice = LaserDeviceSettings::LaserModeOffChoice;
    const struct {
        Choice laserWork;
        OffChoice milling;
        const char* laserShown;
        const char* millingShown;
    } cases[] = {
        {Choice::TurnOn, OffChoice::TurnOff, "Turn on laser mode ($32=1)", "Turn off laser mode ($32=0)"},
        {Choice::KeepOff, OffChoice::Ask, "Keep it off", "Ask each time"},
        {Choice::Ask, OffChoice::TurnOff, "Ask each time", "Turn off laser mode ($32=0)"},
        {Choice::Ask, OffChoice::Ask, "Ask each time", "Ask each time"},
    };
    window->addDeviceFromPresetList(3);
    window->addDeviceFromPresetList(0);
    const std::shared_ptr<LaserDevice> selected = window->getDeviceList().first();
    const std::shared_ptr<LaserDevice> other = window->getDeviceList().last();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.laserShown + std::string(" / ") + c.millingShown);
        for (const std::shared_ptr<LaserDevice>& device : {selected, other}) {
            LaserDeviceSettings settings = device->getDeviceSettings();
            settings.setLaserModeChoice(c.laserWork);
            settings.setLaserModeOffChoice(c.milling);
            device->setDeviceSettings(settings);
        }
        DlgDeviceSettings dialog(window.get());
        dialog.showSelectedDevice();
        LaserModeAnswers* answers = dialog.getBasePage()->getLaserModeAnswers();
        EXPECT_EQ(answers->shownLaserWork(), QLatin1String(c.laserShown));
        EXPECT_EQ(answers->shownMilling(), QLatin1String(c.millingShown));
        FluPushButton* askAgain = buttonOf(dialog, QStringLiteral("Ask again"));
        ASSERT_NE(askAgain, nullptr);
        const bool kept = c.laserWork != Choice::Ask || c.milling != OffChoice::Ask;
        EXPECT_EQ(askAgain->isEnabled(), kept);
        if (c.laserWork == Choice::TurnOn) {
            grabAll(dialog, QStringLiteral("devicesettings_answers"));
            // The longest answers show whole inside the fixed-size dialog in every look.
            for (const bool dark : {false, true}) {
                FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
                for (const bool chinese : {false, true}) {
                    window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
                    QCoreApplication::processEvents();
                    for (const QLabel* text : answers->findChildren<QLabel*>()) {
                        const QRect onDialog(text->mapTo(&dialog, QPoint(0, 0)), text->size());
                        EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString() << dark;
                        EXPECT_LE(onDialog.right(), dialog.width() - 1) << text->text().toStdString() << dark;
                    }
                }
            }
            FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        }
        window->switchLocale(FluLocaleType::en_US);
        press(askAgain);
        EXPECT_EQ(answers->shownLaserWork(), QStringLiteral("Ask each time"));
        EXPECT_EQ(answers->shownMilling(), QStringLiteral("Ask each time"));
        EXPECT_FALSE(askAgain->isEnabled());
        EXPECT_EQ(selected->getDeviceSettings().getLaserModeChoice(), Choice::Ask);
        EXPECT_EQ(selected->getDeviceSettings().getLaserModeOffChoice(), OffChoice::Ask);
        // Only the selected device forgets.
        EXPECT_EQ(other->getDeviceSettings().getLaserModeChoice(), c.laserWork);
        EXPECT_EQ(other->getDeviceSettings().getLaserModeOffChoice(), c.milling);
    }
}

// The device's edit dialog, where the device manager's Edit leads, shows the edited device's kept answers about the
// machine's laser mode (a device being created has none); Ask again forgets them for that device, at once and in the
// settings file, so that the next laser mode that does not fit the work asks.
TEST_F(DeviceDialogTest, TheEditDialogShowsTheDevicesKeptLaserModeAnswersAndAsksAgain)
{
    using Choice = LaserDeviceSettings::LaserModeChoice;
    using OffChoice = LaserDeviceSettings::LaserModeOffChoice;
    window->addDeviceFromPresetList(0);
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    for (const std::shared_ptr<LaserDevice>& device : window->getDeviceList()) {
        LaserDeviceSettings settings = device->getDeviceSettings();
        settings.setLaserModeChoice(Choice::TurnOn);
        settings.setLaserModeOffChoice(OffChoice::TurnOff);
        device->setDeviceSettings(settings);
    }
    const std::shared_ptr<LaserDevice> other = window->getDeviceList().at(0);
    const std::shared_ptr<LaserDevice> edited = window->getDeviceList().at(1);
    ASSERT_EQ(other->getControlType(), LaserDef::VELTRA);
    {
        DlgCreateDevice create(window.get());
        create.show();
        EXPECT_FALSE(create.findChild<LaserModeAnswers*>()->isVisible()) << "a new device has no answers";
    }
    {
        // The vendor controller has no laser mode to answer about.
        DlgCreateDevice vendor(window.get());
        vendor.setModifyDeviceIndex(0);
        vendor.show();
        EXPECT_FALSE(vendor.findChild<LaserModeAnswers*>()->isVisible());
    }

    DlgDeviceManage manage(window.get());
    manage.show();
    emit manage.getList()->itemClicked(manage.getList()->item(1));
    bool shown = false;
    answerNextModal<DlgCreateDevice>([&](DlgCreateDevice& dialog) {
        shown = true;
        auto* answers = dialog.findChild<LaserModeAnswers*>();
        ASSERT_NE(answers, nullptr);
        EXPECT_TRUE(answers->isVisible());
        EXPECT_EQ(answers->shownLaserWork(), QStringLiteral("Turn on laser mode ($32=1)"));
        EXPECT_EQ(answers->shownMilling(), QStringLiteral("Turn off laser mode ($32=0)"));
        grabAll(dialog, QStringLiteral("editdevice_answers"));
        // Every text shows whole, above the buttons, in every look.
        FluPushButton* cancel = buttonOf(dialog, DlgCreateDevice::tr("Cancel"));
        ASSERT_NE(cancel, nullptr);
        // A button's own label stands in its row.
        const auto insideButton = [&dialog](const QWidget* widget) {
            for (; widget && widget != &dialog; widget = widget->parentWidget()) {
                if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const FluPushButton*>(widget))
                    return true;
            }
            return false;
        };
        for (const bool dark : {false, true}) {
            FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
            for (const bool chinese : {false, true}) {
                window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
                QCoreApplication::processEvents();
                for (const QLabel* text : dialog.findChildren<QLabel*>()) {
                    if (!text->isVisible() || text->text().isEmpty() || insideButton(text))
                        continue;
                    const QRect onDialog(text->mapTo(&dialog, QPoint(0, 0)), text->size());
                    EXPECT_GE(text->width(), text->sizeHint().width()) << text->text().toStdString();
                    EXPECT_LE(onDialog.right(), dialog.width() - 1) << text->text().toStdString();
                    EXPECT_LT(onDialog.bottom(), cancel->mapTo(&dialog, QPoint(0, 0)).y())
                        << text->text().toStdString();
                }
            }
        }
        FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
        window->switchLocale(FluLocaleType::en_US);
        press(buttonOf(dialog, QStringLiteral("Ask again")));
        EXPECT_EQ(answers->shownLaserWork(), QStringLiteral("Ask each time"));
        EXPECT_EQ(answers->shownMilling(), QStringLiteral("Ask each time"));
        // Forgotten whether the edit is confirmed or not.
        dialog.reject();
    });
    press(buttonOf(manage, QStringLiteral("Edit")));
    ASSERT_TRUE(shown);
    EXPECT_EQ(edited->getDeviceSettings().getLaserModeChoice(), Choice::Ask);
    EXPECT_EQ(edited->getDeviceSettings().getLaserModeOffChoice(), OffChoice::Ask);
    EXPECT_EQ(other->getDeviceSettings().getLaserModeChoice(), Choice::TurnOn);
    EXPECT_EQ(other->getDeviceSettings().getLaserModeOffChoice(), OffChoice::TurnOff);

    // The settings file holds it already, as the next start reads it.
    SettingsFile::Values stored;
    ASSERT_EQ(SettingsFile::read(data.settingsPath(), stored), SettingsFile::ReadResult::Read);
    ASSERT_EQ(stored.devices.size(), 2);
    EXPECT_EQ(stored.devices.at(0)->getDeviceSettings().getLaserModeChoice(), Choice::TurnOn);
    EXPECT_EQ(stored.devices.at(1)->getDeviceSettings().getLaserModeChoice(), Choice::Ask);
    EXPECT_EQ(stored.devices.at(1)->getDeviceSettings().getLaserModeOffChoice(), OffChoice::Ask);
}

TEST_F(DeviceDialogTest, TheSerialPageFollowsTheDeviceAndKeepsAChosenPortByName)
{
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Mill"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    window->addDeviceToDeviceList(QStringLiteral("VELTRA"), QStringLiteral("KivoMax"), QStringLiteral("KivoMax"), 1000,
                                  585, LaserDef::REAR_RIGHT);
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    DlgConnectDevice dialog(window.get());
    ConnectUSB* page = dialog.getUsbPage();
    page->setDeviceNames({QStringLiteral("Mill"), QStringLiteral("KivoMax"), QStringLiteral("Bench")});
    auto* serialRefresh = page->findChildren<FluToolButton*>(QString(), Qt::FindDirectChildrenOnly).first();
    dialog.showPortNames({QStringLiteral("(Choose)"), QStringLiteral("p1"), QStringLiteral("p2")}, false);
    EXPECT_EQ(page->getSerialIndex(), 0);
    EXPECT_EQ(page->getSerialName(), QStringLiteral("(Choose)"));

    QSignalSpy refreshes(page, &ConnectUSB::refreshSerial);
    page->onDeviceIndexChanged(1);
    EXPECT_EQ(page->getSerialName(), QStringLiteral("(Auto)"));
    EXPECT_FALSE(serialRefresh->isEnabled());
    EXPECT_EQ(refreshes.count(), 0);
    page->onDeviceIndexChanged(0);
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_TRUE(serialRefresh->isEnabled());
    page->onDeviceIndexChanged(2);
    page->onDeviceIndexChanged(7);
    EXPECT_EQ(refreshes.count(), 1);

    const struct {
        QList<QString> names;
        int index;
    } kRefills[] = {
        // A port plugged in before the chosen one moves it down; the choice stays.
        {{QStringLiteral("(Choose)"), QStringLiteral("p0"), QStringLiteral("p1"), QStringLiteral("p2")}, 3},
        // The chosen port gone: nothing is chosen.
        {{QStringLiteral("(Choose)"), QStringLiteral("p0"), QStringLiteral("p1")}, 0},
    };
    dialog.showPortNames({QStringLiteral("(Choose)"), QStringLiteral("p1"), QStringLiteral("p2")}, false);
    page->setSerialIndex(2);
    for (const auto& refill : kRefills) {
        dialog.showPortNames(refill.names, true);
        EXPECT_EQ(page->getSerialIndex(), refill.index);
    }
}

// Choosing no port while a job is on the machine is refused in words as every change of the link is: the port stays
// shown and the job runs on; once the job has ended it disconnects at once, asking nothing.
TEST_F(DeviceDialogTest, ChoosingNoPortWhileAJobRunsIsRefusedAndTheJobRunsOn)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Mill"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    AlertRecorder alerts;
    window->connectUSBDevice(0, machine.pty.programEnd());
    // Its settings and offsets read: nothing of the connection is left outstanding.
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs));
    // The machine stops answering: the job stays running until the test ends it.
    peer.setAutoAnswer(false);
    window->onDeviceProduceStartClicked(writeJob(*window, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.heldLines() > 2; }, kRoadWaitMs));
    ASSERT_EQ(window->getDeviceProduceState().finished, 0);
    const int told = static_cast<int>(alerts.messages.size());

    DlgConnectDevice dialog(window.get());
    ConnectUSB* page = dialog.getUsbPage();
    dialog.showPortNames({QStringLiteral("(Choose)"), QStringLiteral("p1"), QStringLiteral("p2")}, false);
    page->setSerialIndex(2);
    page->onSerialIndexChanged(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.messages.size() == told + 1; }, kRoadWaitMs))
        << "waiting for the refusal";
    EXPECT_EQ(alerts.messages.last(),
              QStringLiteral("The connection was not changed: a job is on the machine, and a new connection resets "
                             "the machine (a closed one leaves the job half sent); wait until the job has ended, or "
                             "stop it."));
    EXPECT_TRUE(window->getCurrentDevice()->isOpen());
    EXPECT_EQ(page->getSerialIndex(), 2);

    // The job ends: the link is the user's again, and goes at once.
    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceProduceState().finished != 0; }, kRoadWaitMs))
        << "waiting for the job's end";
    const int asked = static_cast<int>(alerts.messages.size());
    page->onSerialIndexChanged(0);
    EXPECT_FALSE(window->getCurrentDevice()->isOpen());
    EXPECT_EQ(alerts.messages.size(), asked);
}

// While a job runs the connected device is neither rewritten nor removed, and the manager says why at the click, over
// its own dialogs: Edit's Ok tells and leaves the edit open with what was typed; Remove, after its own question,
// tells and keeps the row. The job runs on to its end, and the manager is the user's again.
TEST_F(DeviceDialogTest, TheManagerSaysWhyTheConnectedDeviceStaysWhileAJobRuns)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    AlertRecorder alerts;
    alerts.confirmTitles << QStringLiteral("Remove device");
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_TRUE(QTest::qWaitFor([&] { return machineRead(*window); }, kRoadWaitMs));
    const MainWindow::DevicePtr bench = window->getCurrentDevice();
    peer.setAutoAnswer(false);
    window->onDeviceProduceStartClicked(writeJob(*window, 200));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.heldLines() > 2; }, kRoadWaitMs)) << "waiting for the job";
    const QString told = QStringLiteral("The connection was not changed: a job is on the machine, and a new connection "
                                        "resets the machine (a closed one leaves the job half sent); wait until the "
                                        "job has ended, or stop it.");
    // The refusal's box as it stands over the dialog clicked in, in the window's language.
    QString language = QStringLiteral("en");
    alerts.beforeAnswer = [&](const QString& title) {
        if (title != QStringLiteral("Remove device") && title != QString::fromUtf8("删除设备"))
            EXPECT_TRUE(openAlert()->grab().save(picturePath(QStringLiteral("device_refused_%1.png").arg(language))));
    };
    // The manager as the user opens it: modal, over the window.
    bool walked = false;
    answerNextModal<DlgDeviceManage>([&](DlgDeviceManage& manage) {
        emit manage.getList()->itemClicked(manage.getList()->item(0));
        bool edited = false;
        answerNextModal<DlgCreateDevice>([&](DlgCreateDevice& edit) {
            createFields(edit).at(0)->setText(QStringLiteral("Renamed"));
            const qsizetype before = alerts.messages.size();
            press(buttonOf(edit, QStringLiteral("Ok")));
            EXPECT_TRUE(QTest::qWaitFor([&] { return alerts.messages.size() > before; }, kRoadWaitMs))
                << "waiting to be told why over the edit";
            EXPECT_EQ(alerts.messages.value(before), told);
            // Still open, with what was typed.
            EXPECT_TRUE(edit.isVisible());
            EXPECT_EQ(createFields(edit).at(0)->text(), QStringLiteral("Renamed"));
            edit.reject();
            edited = true;
        });
        press(buttonOf(manage, QStringLiteral("Edit")));
        EXPECT_TRUE(edited);
        EXPECT_EQ(bench->getDisplayName(), QStringLiteral("Bench"));

        language = QStringLiteral("en_remove");
        const qsizetype before = alerts.messages.size();
        press(buttonOf(manage, QStringLiteral("Remove")));
        EXPECT_TRUE(QTest::qWaitFor([&] { return alerts.messages.size() > before + 1; }, kRoadWaitMs))
            << "waiting to be told why over the manager: " << alerts.messages.join(u'|').toStdString();
        EXPECT_TRUE(alerts.messages.value(before).startsWith(QStringLiteral("Remove Bench from the device list? It is "
                                                                            "connected")));
        EXPECT_EQ(alerts.messages.value(before + 1), told);
        EXPECT_TRUE(manage.isVisible());
        EXPECT_EQ(manage.getList()->count(), 1);
        walked = true;
        manage.reject();
    });
    DlgDeviceManage::runFor(window.get());
    EXPECT_TRUE(walked);
    EXPECT_EQ(window->getDeviceList(), QList<MainWindow::DevicePtr>{bench});
    EXPECT_TRUE(bench->isOpen());

    // In Chinese, the same refusal over the edit.
    window->switchLocale(FluLocaleType::zh_CN);
    language = QStringLiteral("zh");
    answerNextModal<DlgDeviceManage>([&](DlgDeviceManage& manage) {
        emit manage.getList()->itemClicked(manage.getList()->item(0));
        answerNextModal<DlgCreateDevice>([&](DlgCreateDevice& edit) {
            const qsizetype before = alerts.messages.size();
            press(buttonOf(edit, QString::fromUtf8("确定")));
            EXPECT_TRUE(QTest::qWaitFor([&] { return alerts.messages.size() > before; }, kRoadWaitMs))
                << "waiting to be told why in Chinese";
            EXPECT_TRUE(alerts.messages.value(before).startsWith(QString::fromUtf8("连接未更改：")))
                << alerts.messages.value(before).toStdString();
            edit.reject();
        });
        press(buttonOf(manage, QString::fromUtf8("编辑")));
        manage.reject();
    });
    DlgDeviceManage::runFor(window.get());
    window->switchLocale(FluLocaleType::en_US);

    // The job runs on to its end: then the device is the user's to remove.
    peer.setAutoAnswer(true);
    peer.release(peer.heldLines());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->getDeviceProduceState().finished != 0; }, kRoadWaitMs))
        << "waiting for the job's end";
    EXPECT_EQ(window->getDeviceProduceState().status, ProduceState::kJobCompleted);
    EXPECT_TRUE(window->removeDeviceFromDeviceList(0));
    EXPECT_TRUE(window->getDeviceList().isEmpty());
}

TEST_F(DeviceDialogTest, TheWiFiPageOffersTheAutomaticChoiceForTheVendorsControllers)
{
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Mill"), 300, 200,
                                  LaserDef::FRONT_LEFT);
    window->addDeviceToDeviceList(QStringLiteral("VELTRA"), QStringLiteral("KivoMax"), QStringLiteral("KivoMax"), 1000,
                                  585, LaserDef::REAR_RIGHT);
    ConnectWiFi page;
    QSignalSpy refreshes(&page, &ConnectWiFi::refreshNetwork);
    page.setNetworkNames({QStringLiteral("eth0"), QStringLiteral("wlan0")});
    page.setDeviceNames({QStringLiteral("Mill"), QStringLiteral("KivoMax")});
    EXPECT_EQ(page.getNetworkName(), QStringLiteral("eth0"));
    EXPECT_TRUE(page.isNetworkEnabled());
    // The vendor's controller first in the list.
    window->selectDeviceFromDeviceList(1);
    page.setDeviceNames({QStringLiteral("KivoMax"), QStringLiteral("Mill")});
    EXPECT_EQ(page.getNetworkName(), QStringLiteral("(Auto)"));
    EXPECT_FALSE(page.isNetworkEnabled());
    EXPECT_FALSE(page.isNetworkRefreshEnabled());
    page.setNetworkNames({QStringLiteral("eth0")});
    EXPECT_EQ(page.getNetworkName(), QStringLiteral("(Auto)"));
    EXPECT_EQ(refreshes.count(), 0);

    ConnectIP ip;
    EXPECT_TRUE(ip.getAddress().isEmpty());
}

// A language switch while Create Device is open renames its captions, title and buttons, in the form it was
// opened in.
TEST_F(DeviceDialogTest, CreateDeviceFollowsALanguageSwitchWhileOpen)
{
    DlgCreateDevice create(window.get());
    create.show();
    const auto captions = [&] {
        QStringList texts;
        for (const QLabel* label : create.findChildren<QLabel*>())
            texts << label->text();
        return texts;
    };
    window->switchLocale(FluLocaleType::zh_CN);
    QCoreApplication::processEvents();
    EXPECT_TRUE(captions().contains(QStringLiteral("设备名称"))) << captions().join('|').toStdString();
    EXPECT_FALSE(captions().contains(QStringLiteral("Device name")));
    EXPECT_EQ(create.windowTitle(), QStringLiteral("创建设备"));
    window->switchLocale(FluLocaleType::en_US);
    QCoreApplication::processEvents();
    EXPECT_TRUE(captions().contains(QStringLiteral("Device name")));
    EXPECT_EQ(create.windowTitle(), QStringLiteral("Create Device"));
}

// In the Chinese interface the controller list reads its words in Chinese (the controllers' own names stay), the
// summary shows the word picked, and the device gets the control type at that place; a serial port's error reads in
// the interface language, in the system's words only where its code names no cause.
TEST_F(DeviceDialogTest, ControllerWordsAndPortErrorsReadInTheInterfaceLanguage)
{
    window->switchLocale(FluLocaleType::zh_CN);
    const struct {
        int position;
        const char* shown;
        LaserDef::ControlType control;
    } kCases[] = {{0, "GRBL", LaserDef::GRBL},
                  {1, "Veltra", LaserDef::VELTRA},
                  {2, "激光器", LaserDef::LASER},
                  {3, "Orrel", LaserDef::ORREL},
                  {4, "无", LaserDef::NONE}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.position);
        DlgCreateDevice create(window.get());
        create.show();
        auto* list = create.findChild<FluComboBox*>();
        EXPECT_EQ(list->getItemTexts(),
                  QStringList({QStringLiteral("GRBL"), QStringLiteral("Veltra"), QStringLiteral("激光器"),
                               QStringLiteral("Orrel"), QStringLiteral("无")}));
        list->setIndex(c.position);
        QString summarised;
        answerNextModal<DlgCreateDeviceAbstract>([&](DlgCreateDeviceAbstract& summary) {
            summarised = summary.getControl();
            summary.accept();
        });
        create.onBtnConfirmClicked();
        EXPECT_EQ(summarised, QString::fromUtf8(c.shown));
        EXPECT_EQ(window->getDeviceList().last()->getControlType(), c.control);
    }

    const QString system = QStringLiteral("Input/output error");
    EXPECT_EQ(MainWindow::serialPortErrorText(QSerialPort::ResourceError, system),
              QStringLiteral("串口已不可用：数据线被拔出或机器已关闭。"));
    EXPECT_EQ(MainWindow::serialPortErrorText(QSerialPort::PermissionError, system),
              QStringLiteral("该串口被其他程序占用，或没有打开它的权限。"));
    EXPECT_EQ(MainWindow::serialPortErrorText(QSerialPort::UnknownError, system), system);
}

TEST_F(DeviceDialogTest, PicturesOfEveryDialog)
{
    for (int i = 0; i < 3; ++i)
        window->addDeviceFromPresetList(i);
    DlgCreateDevice create(window.get());
    grabAll(create, QStringLiteral("createdevice"));
    DlgCreateDevice edit(window.get());
    edit.setModifyDeviceIndex(1);
    grabAll(edit, QStringLiteral("createdevice_edit"));
    // The turned laser's controller, a word in the interface language.
    DlgCreateDevice editLaser(window.get());
    editLaser.setModifyDeviceIndex(2);
    grabAll(editLaser, QStringLiteral("createdevice_edit_laser"));
    DlgCreateDeviceAbstract summary(window.get());
    summary.setControl(QStringLiteral("GRBL"));
    summary.setName(QStringLiteral("Kivo-K20"));
    summary.setDimension(400, 400);
    summary.setOrigin(LaserDef::FRONT_LEFT);
    grabAll(summary, QStringLiteral("createdevice_summary"));
    // The manager is made anew for each opening, in the language and theme of the moment.
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            DlgDeviceManage manage(window.get());
            manage.show();
            // A highlighted row: Edit and Remove show enabled.
            manage.getList()->setCurrentRow(1);
            QCoreApplication::processEvents();
            const QString file = QStringLiteral("devicemanage_%1_%2.png")
                                     .arg(QLatin1String(dark ? "dark" : "light"), QLatin1String(chinese ? "zh" : "en"));
            EXPECT_TRUE(manage.grab().save(picturePath(file))) << file.toStdString();
        }
    }
    DlgSelectPresetDevice presets(window.get());
    grabAll(presets, QStringLiteral("presetdevice"));
    // The first device is the model reached over its own link: no port to type. The dialog is modal, so a language
    // is switched before it shows, and each showing lists the ports and devices anew.
    DlgConnectDevice usb(window.get());
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            usb.show();
            QCoreApplication::processEvents();
            const QString file = QStringLiteral("connect_usb_ownlink_%1_%2.png")
                                     .arg(QLatin1String(dark ? "dark" : "light"), QLatin1String(chinese ? "zh" : "en"));
            EXPECT_TRUE(usb.grab().save(picturePath(file))) << file.toStdString();
            usb.hide();
        }
    }
    DlgConnectDevice connect(window.get());
    connect.getWiFiPage()->setNetworkNames({QStringLiteral("eth0")});
    connect.getWiFiPage()->setDeviceNames({QStringLiteral("KivoMax")});
    connect.findChild<QStackedWidget*>()->setCurrentIndex(1);
    grabAll(connect, QStringLiteral("connect_wifi"));
    connect.findChild<QStackedWidget*>()->setCurrentIndex(2);
    grabAll(connect, QStringLiteral("connect_ip"));
}
