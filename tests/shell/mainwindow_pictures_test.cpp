// Pictures of the main window, its menus, alerts, toast and notification in both themes and both languages, for a
// person to look at.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include "dlgabout.h"
#include "dlgnotification.h"
#include "dlgpreferences.h"
#include "dlgtour.h"
#include "dlgusernotice.h"
#include "dlgtoast.h"
#include "filekind.h"
#include "laserdevice.h"
#include "lc_machinesettings.h"
#include "laserdevicesettings.h"
#include "flutext.h"
#include "flupushbutton.h"
#include "open_alert.h"
#include "flumenu.h"
#include "flutheme.h"
#include "lc_exportcontent.h"
#include "lc_filefailure.h"
#include "machineboxes.h"
#include "machinerules.h"
#include "mainprojecttab.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"
#include "rs_grid.h"
#include "rs_units.h"
#include "shell_test_support.h"
#include "stationlasermode.h"

namespace {
QString windowPicturePath(const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
}
} // namespace

TEST(MainWindowPicturesTest, WindowAndMenusInBothThemesAndLanguages)
{
    ScratchDataDir data;
    auto window = std::make_unique<MainWindow>();
    window->onProjectTabAddClicked();
    window->resize(1300, 984);
    window->show();
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            const QString suffix = QStringLiteral("%1_%2.png").arg(dark ? "dark" : "light").arg(chinese ? "zh" : "en");
            QCoreApplication::processEvents();
            EXPECT_TRUE(window->grab().save(windowPicturePath(QStringLiteral("mainwindow_") + suffix)));

            FluMenu* menu = window->getMenuMain();
            menu->popup(window->mapToGlobal(QPoint(40, 60)));
            QCoreApplication::processEvents();
            EXPECT_TRUE(menu->grab().save(windowPicturePath(QStringLiteral("mainmenu_") + suffix)));
            QMenu* file = menu->actions().at(0)->menu();
            file->popup(window->mapToGlobal(QPoint(260, 60)));
            QCoreApplication::processEvents();
            EXPECT_TRUE(file->grab().save(windowPicturePath(QStringLiteral("filemenu_") + suffix)));
            file->close();
            menu->close();
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

// Alerts, a toast and a notification in both themes and both languages, for a person to look at.
TEST(MainWindowPicturesTest, AlertToastAndNotificationInBothThemesAndLanguages)
{
    ScratchDataDir data;
    auto window = std::make_unique<MainWindow>();
    window->resize(1300, 984);
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            const QString suffix = QStringLiteral("%1_%2.png").arg(dark ? "dark" : "light").arg(chinese ? "zh" : "en");

            DlgAlertDialog alert(window.get());
            alert.setWindowTitle(MainWindow::tr("Device Error"));
            alert.setIcon(MsgWarningYellow);
            alert.setTitle(MachineBoxes::reportKindText(QStringLiteral("error")));
            alert.setMessage(MachineBoxes::reportText(QStringLiteral("error"), 33));
            alert.setExtraButton(MainWindow::tr("Don't Save"), {});
            alert.show();
            EXPECT_TRUE(alert.grab().save(windowPicturePath(QStringLiteral("alert_") + suffix)));

            // The longest refusal the machine rules give, as a device problem: the whole reason shows.
            MachineRules::Command startup{MachineRules::Path::ConsoleLine};
            startup.storesMotion = true;
            MachineRules::Machine known;
            known.settingsKnown = true;
            const QString refusal = MachineRules::check(startup, known).reason;
            QTimer::singleShot(0, [suffix] {
                QWidget* opened = QApplication::activeModalWidget();
                ASSERT_NE(opened, nullptr);
                EXPECT_TRUE(opened->grab().save(windowPicturePath(QStringLiteral("rules_refusal_") + suffix)));
                opened->close();
            });
            window->dialogDeviceProblem(refusal);

            // What an open left out, as a drawing from a CAD program gives it: the whole note shows.
            QTimer::singleShot(0, [suffix] {
                QWidget* opened = QApplication::activeModalWidget();
                ASSERT_NE(opened, nullptr);
                EXPECT_TRUE(opened->grab().save(windowPicturePath(QStringLiteral("opened_notes_") + suffix)));
                opened->close();
            });
            window->dialogFilePartlyOpened(
                QStringLiteral("/drawings/detail.dxf"),
                QStringLiteral(
                    "not imported: 293 dimensions, 65 hatches, 69 leaders, 12 texts\nnot imported from paper "
                    "space: 30 entities on 3 layouts\nhidden in the file, so not drawn or cut: layers "
                    "A-ANNO-TEXT, A-DETL-HTCH, A-FLOR-PATT\n2 curves drawn coarser than 0.01 mm to stay within "
                    "100000 points a curve: up to 0.0413 mm off the file's curve"));

            DlgToast toast(window.get());
            toast.makeToast(MsgAgree, chinese ? QStringLiteral("连接成功") : QStringLiteral("Connection successful"),
                            MsgLengthShort);
            toast.show();
            EXPECT_TRUE(toast.grab().save(windowPicturePath(QStringLiteral("toast_") + suffix)));
            toast.close();

            DlgNotification notification(window.get());
            notification.build(MsgWarningBlue,
                               MainWindow::tr("Please first select one or more elements on the canvas."));
            notification.show();
            EXPECT_TRUE(notification.grab().save(windowPicturePath(QStringLiteral("notification_") + suffix)));
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

// The machine's boxes in both themes and both languages, for a person to look at: the lock with homing on (alarm 8,
// a failed homing) and off, one that needs a reset first and one that lost the position, the cautions before an
// unlock without homing and without the position, the window's end questions, and the refusals of a jog with the beam
// on, of a laser job while the laser mode is kept off, modal and standing, and of the spindle's switch-off into a locked
// machine. Every text shows whole above the buttons.
TEST(MainWindowPicturesTest, MachineBoxesInBothThemesAndLanguages)
{
    ScratchDataDir data;
    auto window = std::make_unique<MainWindow>();
    window->resize(1300, 984);
    const LaserDevice bench;
    MachineRules::Machine beamOn;
    beamOn.device = &bench;
    beamOn.settingsKnown = true;
    beamOn.powered = true;
    // A jog key's step along X, as its line measures it.
    MachineRules::Command jog = MachineRules::Command::of(MachineRules::Path::Jog);
    MachineRules::Command::Travel step;
    step.jog = true;
    jog.travels.push_back(step);
    MachineRules::Machine keptOff;
    keptOff.device = &bench;
    keptOff.settingsKnown = true;
    keptOff.laserMode = LC_MachineSettings::LaserMode::Off;
    keptOff.laserModeChoice = LaserDeviceSettings::LaserModeChoice::KeepOff;
    const MachineRules::Command job = MachineRules::Command::of(MachineRules::Path::DesignJob);
    // The spindle's switch-off, its M5 a G-code line, into a locked machine.
    MachineRules::Machine locked;
    locked.device = &bench;
    locked.settingsKnown = true;
    locked.locked = true;
    MachineRules::Command off = MachineRules::Command::of(MachineRules::Path::Spindle);
    off.switchesOff = true;
    off.gcodeLine = true;
    // Each box as it opens: the whole message above the buttons, in a picture.
    const auto grabbed = [](DlgAlertDialog* box, const QString& name) {
        ASSERT_NE(box, nullptr) << name.toStdString();
        QCoreApplication::processEvents();
        const QWidget* body = box->findChild<QWidget*>(QStringLiteral("Body"));
        const QList<FluText*> texts = body->findChildren<FluText*>();
        const QList<FluPushButton*> buttons = body->findChildren<FluPushButton*>();
        const FluText* message = texts.value(2);
        EXPECT_GE(message->height(), message->heightForWidth(message->width())) << name.toStdString();
        for (const FluPushButton* button : buttons) {
            if (button->isVisibleTo(box))
                EXPECT_LT(message->geometry().bottom(), button->geometry().top()) << name.toStdString();
        }
        EXPECT_TRUE(box->grab().save(windowPicturePath(name)));
        box->reject();
    };
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            const QString suffix = QStringLiteral("%1_%2.png").arg(dark ? "dark" : "light").arg(chinese ? "zh" : "en");
            const QString jogRefused = MachineRules::check(jog, beamOn).reason;
            const QString jobRefused = MachineRules::check(job, keptOff).reason;
            ASSERT_TRUE(jogRefused.contains(QCoreApplication::translate(
                "MainWindow",
                "the laser is switched on, and the head would burn a line along the way; switch it off "
                "first")))
                << jogRefused.toStdString();
            ASSERT_TRUE(jobRefused.contains(QStringLiteral("$32=0"))) << jobRefused.toStdString();

            for (const bool homes : {true, false}) {
                window->getMachineBoxes().tellLock(nullptr, MachineLock{homes ? 8 : 3, homes, false});
                grabbed(openAlert(),
                        (homes ? QStringLiteral("locked_homes_") : QStringLiteral("locked_unlocks_")) + suffix);
            }
            // The lock an alarm raised in the middle of a job, which ended it.
            window->getMachineBoxes().tellLock(nullptr, MachineLock{4, false, true});
            grabbed(openAlert(), QStringLiteral("locked_endedjob_") + suffix);
            // A soft limit's alarm in a job: reset first; once reset, Unlock with the position lost.
            window->getMachineBoxes().tellLock(nullptr, MachineLock{2, false, true, true, true});
            grabbed(openAlert(), QStringLiteral("locked_resetfirst_") + suffix);
            window->getMachineBoxes().tellLock(nullptr, MachineLock{2, false, false, false, true});
            grabbed(openAlert(), QStringLiteral("locked_positionlost_") + suffix);
            QTimer::singleShot(0, [&] { grabbed(openAlert(), QStringLiteral("unlock_position_caution_") + suffix); });
            window->getMachineBoxes().askCaution(false);
            for (const bool frame : {false, true}) {
                QTimer::singleShot(0, [&] {
                    grabbed(openAlert(),
                            (frame ? QStringLiteral("close_frame_") : QStringLiteral("close_job_")) + suffix);
                });
                window->getWindowEnd().askStopWork(frame);
            }
            QTimer::singleShot(0, [&] { grabbed(openAlert(), QStringLiteral("unlock_caution_") + suffix); });
            window->getMachineBoxes().askCaution(true);
            QTimer::singleShot(0, [&] { grabbed(openAlert(), QStringLiteral("refused_jog_") + suffix); });
            window->dialogDeviceProblem(jogRefused);
            window->getMachineBoxes().tellProblem(jobRefused);
            grabbed(openAlert(), QStringLiteral("refused_keptoff_") + suffix);
            const MachineRules::Verdict offRefused = MachineRules::check(off, locked);
            ASSERT_TRUE(offRefused.locked) << offRefused.reason.toStdString();
            QTimer::singleShot(0, [&] { grabbed(openAlert(), QStringLiteral("refused_locked_gcode_") + suffix); });
            window->getMachineBoxes().offerUnlock(offRefused.reason);
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    window->switchLocale(FluLocaleType::en_US);
}

// The preferences, the user notice, the About box and the tour card in both themes and both languages, for a
// person to look at: each is built with the look and language of the moment.
TEST(MainWindowPicturesTest, PreferencesNoticeAboutAndTourInBothThemesAndLanguages)
{
    ScratchDataDir data;
    auto window = std::make_unique<MainWindow>();
    window->resize(1300, 984);
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            const QString suffix = QStringLiteral("%1_%2.png").arg(dark ? "dark" : "light").arg(chinese ? "zh" : "en");

            DlgPreferences preferences(window.get());
            preferences.setCanvasUnitMm(false);
            preferences.show();
            EXPECT_TRUE(preferences.grab().save(windowPicturePath(QStringLiteral("preferences_") + suffix)));
            preferences.close();

            DlgAbout about(window.get());
            about.show();
            EXPECT_TRUE(about.grab().save(windowPicturePath(QStringLiteral("about_") + suffix)));
            about.close();

            DlgUserNotice notice(window.get(), {});
            notice.show();
            EXPECT_TRUE(notice.grab().save(windowPicturePath(QStringLiteral("usernotice_") + suffix)));
            notice.close();

            DlgTour tour(window.get());
            tour.setSteps({{MainWindow::tr("Close Button"), MainWindow::tr("Close Window"), QRect(10, 10, 40, 30)},
                           {MainWindow::tr("Close Button"), MainWindow::tr("Close Window"), QRect(60, 10, 40, 30)}});
            tour.applyStepsData(true);
            tour.applyStepsData(true);
            tour.show();
            EXPECT_TRUE(tour.grab().save(windowPicturePath(QStringLiteral("tour_") + suffix)));
            tour.close();
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

// The design page with the canvas unit set to inches: the rulers count inches, on a grid of tenths of an inch;
// pictured in both themes and languages for a person to look at.
TEST(MainWindowPicturesTest, InInchesTheDesignPagesRulersCountInches)
{
    ScratchDataDir data;
    auto window = std::make_unique<MainWindow>();
    window->onProjectTabAddClicked();
    window->resize(1300, 984);
    window->show();
    window->setUnits(false, false, false);
    QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
    ASSERT_NE(view, nullptr);
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const bool chinese : {false, true}) {
            window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
            QCoreApplication::processEvents();
            MainProjectTab* page = window->getCurrentMainProjectTab();
            ASSERT_NE(page, nullptr);
            EXPECT_TRUE(page->grab().save(windowPicturePath(
                QStringLiteral("design_inch_%1_%2.png").arg(dark ? "dark" : "light").arg(chinese ? "zh" : "en"))));
            EXPECT_EQ(view->getGrid()->getUnitLength(), RS_Units::MillimetresPerInch);
        }
    }
    window->setUnits(true, false, false);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}

// The longest toast texts, those that say an export had nothing to write (a job of hidden layers the longest of them,
// four lines) and the note that a kept laser-mode answer decided, keep clear of their card's edges in both languages
// and show whole, first and last line: they wrap, and the card grows to hold them. Pictures for a person to look at.
TEST(MainWindowPicturesTest, TheLongestToastsKeepTheirTextInsideTheCard)
{
    ScratchDataDir data;
    auto window = std::make_unique<MainWindow>();
    window->resize(1300, 984);
    window->show();
    LC_ExportContent onlyPictures;
    onlyPictures.shapes = 1;
    onlyPictures.pictures = 1;
    ASSERT_EQ(onlyPictures.nothing(), LC_ExportContent::Nothing::OnlyPictures);
    LC_ExportContent hiddenLayers;
    hiddenLayers.onHiddenLayers = 2;
    ASSERT_EQ(hiddenLayers.nothing(), LC_ExportContent::Nothing::HiddenLayers);
    LC_ExportContent layersOff;
    layersOff.onLayersOff = 2;
    ASSERT_EQ(layersOff.nothing(), LC_ExportContent::Nothing::LayersOff);
    for (const bool chinese : {false, true}) {
        window->switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        const struct {
            const char* name;
            QString text;
        } toasts[] = {{"nothing_to_export", MainWindow::fileFailureText(LC_FileFailure::NothingToWrite, {})},
                      {"only_pictures", MainWindow::nothingToExportText(onlyPictures, FileKind::Dxf)},
                      {"hidden_layers", MainWindow::nothingToExportText(hiddenLayers, FileKind::GCode)},
                      {"layers_off", MainWindow::nothingToExportText(layersOff, FileKind::Svg)},
                      {"laser_mode_kept_off", StationLaserMode::noteOf(StationLaserMode::Kept::KeptOff)},
                      {"laser_mode_turned_off", StationLaserMode::noteOf(StationLaserMode::Kept::TurnedOff)}};
        for (const auto& shown : toasts) {
            const QString& text = shown.text;
            ASSERT_NE(text, QString()) << chinese;
            window->makeToastText(MsgWarningYellow, text, MsgLengthShort);
            DlgToast* toast = window->getToast();
            ASSERT_NE(toast, nullptr);
            QCoreApplication::processEvents();
            auto* body = toast->findChild<QWidget*>(QStringLiteral("Body"));
            QLabel* label = nullptr;
            for (QLabel* candidate : toast->findChildren<QLabel*>())
                if (candidate->text() == text)
                    label = candidate;
            ASSERT_TRUE(body && label) << chinese;
            // Clear of the card's rounded edges on both sides.
            const QRect onBody(label->mapTo(body, QPoint(0, 0)), label->size());
            EXPECT_GE(onBody.left(), 16) << chinese;
            EXPECT_LE(onBody.right(), body->width() - 1 - 16) << chinese;
            EXPECT_LE(onBody.bottom(), body->height() - 1) << chinese;
            // Every line of the text shows: none runs past the label, and the label is as tall as the wrapped lines.
            // Measured from the top, as the label measures itself: centred in the tall rectangle the height
            // rounds up a pixel the centred text never takes.
            const QRect needed = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 10000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
            EXPECT_LE(needed.width(), label->width()) << chinese;
            EXPECT_LE(needed.height(), label->height()) << chinese;
            for (const bool dark : {false, true}) {
                FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
                QCoreApplication::processEvents();
                EXPECT_TRUE(toast->grab().save(windowPicturePath(
                    QStringLiteral("toast_%1_%2_%3.png")
                        .arg(QLatin1String(shown.name), dark ? "dark" : "light", chinese ? "zh" : "en"))));
            }
            toast->close();
        }
    }
    window->switchLocale(FluLocaleType::en_US);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}
