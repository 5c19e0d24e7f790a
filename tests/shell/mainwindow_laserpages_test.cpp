// The main window's way into the laser job page and the device control panel: made once, seeded from the selected
// device, and refilled from the current drawing at every showing.
#include <QDir>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "alertrecorder.h"
#include "dlgdevicemove.h"
#include "flubasepoint.h"
#include "flucombobox.h"
#include "flutheme.h"
#include "jobcontrolview.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "laserwindowtest.h"
#include "main_window_road.h"
#include "mainlaserworkflow.h"
#include "qc_applicationwindow.h"

namespace {
// The "Starting Form" choice (the jog pad has a combo box of its own).
FluComboBox* startingForm(QWidget* panel)
{
    for (FluComboBox* combo : panel->findChildren<FluComboBox*>()) {
        if (combo->getText() == QStringLiteral("User Origin") || combo->getText() == QStringLiteral("Current Position"))
            return combo;
    }
    return nullptr;
}

class LaserPagesWindowTest : public LaserWindowTest {};
} // namespace

// On the very first start there is no device yet: "Start From" shows where the job the page previews and saves
// starts from, and a pick that no device can keep goes back to it; once a device is added its own shows, and a pick
// is the device's.
TEST_F(LaserPagesWindowTest, StartFromShowsWhatTheJobUsesBeforeAnyDeviceIsAdded)
{
    restartWindow(false);
    ASSERT_TRUE(window->getDeviceList().isEmpty());
    window->onProjectTabAddClicked();
    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    ASSERT_NE(page, nullptr);
    FluComboBox* form = startingForm(page->body());
    ASSERT_NE(form, nullptr);
    const int used = QC_ApplicationWindow::getAppWindow()->getDeviceCutOrigin();
    EXPECT_EQ(used, LaserDef::ABSOLUTE_POSITION);
    EXPECT_EQ(form->getIndex(), used);
    EXPECT_EQ(form->getText(), QStringLiteral("Absolute Position"));
    pickEntry(form, LaserDef::CURRENT_POSITION);
    EXPECT_EQ(form->getText(), QStringLiteral("Absolute Position"));
    EXPECT_EQ(QC_ApplicationWindow::getAppWindow()->getDeviceCutOrigin(), used);
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            QCoreApplication::processEvents();
            EXPECT_EQ(form->getIndex(), used);
            const QString shot = QStringLiteral(TK_TEST_OUTPUT_DIR "/startfrom_nodevice_%1_%2.png")
                                     .arg(QLatin1String(dark ? "dark" : "light"), QLatin1String(chinese ? "zh" : "en"));
            EXPECT_TRUE(window->grab().save(shot)) << shot.toStdString();
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    window->switchLocale(FluLocaleType::en_US);

    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->selectDeviceFromDeviceList(0);
    window->onMainLaserWorkflow();
    EXPECT_EQ(form->getIndex(), window->getDeviceList().first()->getDeviceSettings().getCutOrigin());
    pickEntry(form, LaserDef::CURRENT_POSITION);
    EXPECT_EQ(form->getText(), QStringLiteral("Current Position"));
    EXPECT_EQ(window->getDeviceList().first()->getDeviceSettings().getCutOrigin(), LaserDef::CURRENT_POSITION);
    EXPECT_EQ(QC_ApplicationWindow::getAppWindow()->getDeviceCutOrigin(), LaserDef::CURRENT_POSITION);
}

TEST_F(LaserPagesWindowTest, ControlPanelIsMadeOnceWithTheSelectedDevicesOrigins)
{
    AlertRecorder alerts;
    window->onDeviceProduceMoveClicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.titles.isEmpty(); }, 5000));
    EXPECT_EQ(alerts.titles.first(), QStringLiteral("No available device"));
    EXPECT_EQ(window->findChild<DlgDeviceMove*>(), nullptr);

    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    LaserDeviceSettings settings = window->getDeviceList().first()->getDeviceSettings();
    settings.setCutOrigin(LaserDef::USER_ORIGIN);
    settings.setAlignH(2);
    settings.setAlignV(0);
    window->getDeviceList().first()->setDeviceSettings(settings);
    window->onDeviceProduceMoveClicked();
    auto* panel = window->findChild<DlgDeviceMove*>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->isModal());
    EXPECT_EQ(startingForm(panel)->getIndex(), 1);
    EXPECT_EQ(panel->findChild<FluBasePoint*>()->selectedAnchor(), FluAnchorPoint::TopRight);
    // Seeding the anchor writes the same job origin back to the device.
    EXPECT_EQ(window->getDeviceList().first()->getDeviceSettings().getAlignH(), 2);

    // Later calls show the same panel and do not seed it again.
    panel->close();
    settings.setCutOrigin(LaserDef::ABSOLUTE_POSITION);
    window->getDeviceList().first()->setDeviceSettings(settings);
    window->onDeviceProduceMoveClicked();
    EXPECT_EQ(window->findChildren<DlgDeviceMove*>().size(), 1);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(startingForm(panel)->getIndex(), 1);
}

// The page is hidden by a switch of the project's page stack, not closed: every visit still shows one copy of
// the drawing's job.
TEST_F(LaserPagesWindowTest, EveryVisitOfTheJobPageShowsTheDrawingOnce)
{
    window->onProjectTabAddClicked();
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    addCutLines(drawing, 4800, {{RS_Vector(10, 10), RS_Vector(40, 30)}});
    window->show();

    window->onMainLaserWorkflow();
    auto* page = window->findChild<MainLaserWorkflow*>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    const size_t first = page->body()->previewPositions().size();
    ASSERT_GT(first, 0u);
    for (int visit = 0; visit < 2; ++visit) {
        window->getCurrentProjectStack()->setCurrentIndex(0);
        EXPECT_FALSE(page->isVisible());
        window->onMainLaserWorkflow();
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->body()->previewPositions().size(), first);
    }
    EXPECT_EQ(window->findChildren<MainLaserWorkflow*>().size(), 1);
}
