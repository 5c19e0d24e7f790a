// The main window: settings at start and exit, language, tabs, menus, status topics, alerts and toasts.
#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QXmlStreamReader>
#include <cjson/cJSON.h>
#include <algorithm>

#include "bounded_run.h"
#include "shell_test_support.h"
#include "dlgnotification.h"
#include "dlgtoast.h"
#include "fluappbar.h"
#include "fluevent.h"
#include "flueventbus.h"
#include "flulocale.h"
#include "flumenu.h"
#include "designwidget.h"
#include "dlgconnectdevice.h"
#include "flulineedit.h"
#include "flutoolbutton.h"
#include "machineboxes.h"
#include "maincncworkflow.h"
#include "mainlaserworkflow.h"
#include "mainprojecttab.h"
#include "maintoolbar.h"
#include "palettelaser.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include <QStackedWidget>

namespace {
// Stands in for a page that listens to topics: it keeps the data of each event in order of
// arrival. Because the class has Q_OBJECT and lives in a .cpp file, mainwindow_test.moc has to be
// included after it, outside the unnamed namespace.
class TopicReceiver : public QObject {
    Q_OBJECT
public:
    // Found by its name, which StatusTopicsCarryTheirKeys hands to FluEvent as a string; a rename
    // here has to be made there too, and the compiler will not notice the difference.
    Q_INVOKABLE void onTopicEvent(QVariantMap data) { received.append(data); }
    QList<QVariantMap> received;
};

// Reads one top-level string from settings text. A text that does not parse, an absent key and a
// value that is not a string all give an empty QString, since the cJSON calls pass a null on;
// cJSON_GetObjectItem ignores the case of the key.
QString jsonText(const QByteArray& file, const char* key)
{
    cJSON* root = cJSON_Parse(file.constData());
    const char* text = cJSON_GetStringValue(cJSON_GetObjectItem(root, key));
    // The characters belong to the parsed tree, so they are copied before cJSON_Delete frees it.
    const QString result = text ? QString::fromUtf8(text) : QString();
    cJSON_Delete(root);
    return result;
}

// Asks the translators installed at the moment of the call, in the MainWindow context. When none
// has the text, Qt returns the source text itself, so an English result alone does not prove that
// a catalogue is loaded.
QString translated(const char* text) { return QCoreApplication::translate("MainWindow", text); }

class MainWindowTest : public ::testing::Test {
protected:
    // A test that needs certain settings writes them first, as the window takes them in while it
    // is constructed.
    std::unique_ptr<MainWindow> makeWindow() { return std::make_unique<MainWindow>(); }

    // Made afresh for each test and destroyed after the test body, so a window held in the body
    // can still write its settings here as it closes.
    ScratchDataDir data;
};
} // namespace

// Pins the border of the postponement: 259200 seconds is 3 * 86400, and at that age the notice
// still rests. One second more makes it pending, so the comparison is a strict "more than".
TEST_F(MainWindowTest, NoticePostponedForExactlyThreeDays)
{
    struct Case {
        // Seconds between the stored start and the moment the window is made.
        qint64 ago;
        bool pending;
    } cases[] = {{259200, false}, {259201, true}, {10, false}, {0, false}};
    for (const Case& c : cases) {
        // The window reads the clock itself: retry when a second boundary fell between the two readings.
        for (int attempt = 0; attempt < 5; ++attempt) {
            // Taken before the window is made, so that the stored start and the check below rest
            // on the same second.
            const qint64 before = QDateTime::currentSecsSinceEpoch();
            data.writeSettings(QStringLiteral("{\"UserNoticeStart\": %1}").arg(before - c.ago).toLatin1());
            auto window = makeWindow();
            // Had the clock moved on, the window may have seen an age one second greater: the
            // 259200 case would look like 259201 and turn pending. Such a round is thrown away and
            // repeated with a new start time.
            if (QDateTime::currentSecsSinceEpoch() != before)
                continue;
            EXPECT_EQ(window->isUserNoticePending(), c.pending) << c.ago;
            break;
        }
    }
    // Without the key the notice is pending.
    QFile::remove(data.settingsPath());
    // The windows of the loop are gone by now. That matters because a closing window writes its
    // settings, which would bring the removed file back.
    EXPECT_TRUE(makeWindow()->isUserNoticePending());
}

// Separates the language chosen from the catalogue in use: German shows English texts, yet the
// file must name de_DE so that the choice survives a restart.
TEST_F(MainWindowTest, SettingsWrittenAtExitKeepTheLanguageCode)
{
    auto window = makeWindow();
    window->switchLocale(FluLocaleType::zh_CN);
    EXPECT_EQ(translated("Open"), QStringLiteral("打开"));
    EXPECT_TRUE(QC_ApplicationWindow::getAppWindow()->getUseChinese());
    window->switchLocale(FluLocaleType::de_DE);
    // German has no catalogue of its own: the English one is installed.
    EXPECT_EQ(translated("Open"), QStringLiteral("Open"));
    EXPECT_FALSE(QC_ApplicationWindow::getAppWindow()->getUseChinese());
    // Destroying the window is what writes the settings, so the file is read after this and not
    // before.
    window.reset();
    EXPECT_EQ(jsonText(data.readSettings(), "Language"), QStringLiteral("de_DE"));
}

TEST_F(MainWindowTest, LocaleCodes)
{
    // The code must match exactly: "zh_cn" in lower case, "zh_CN " with a trailing blank, the name
    // with its enum prefix and an empty string all fall back to 3, while "zh_CN" gives 0.
    struct Case {
        const char* code;
        int mode;
    } cases[] = {
        {"zh_CN", 0}, {"zh_cn", 3}, {"my", 58}, {"", 3}, {"de_DE", 20}, {"vi_VN", 57}, {"FluLocaleType::zh_CN", 3},
        {"zh_CN ", 3}};
    for (const Case& c : cases)
        EXPECT_EQ(MainWindow::strToLocale(QString::fromLatin1(c.code)), c.mode) << c.code;
    EXPECT_EQ(MainWindow::localeToStr(FluLocaleType::de_DE), QStringLiteral("de_DE"));
    EXPECT_EQ(MainWindow::localeToStr(FluLocaleType::my), QStringLiteral("my"));
    EXPECT_EQ(MainWindow::localeToStr(FluLocaleType::iw_IL), QStringLiteral("iw_IL"));
}

TEST_F(MainWindowTest, LanguageSwitchAnnouncesTwiceOnceWithoutCatalogues)
{
    auto window = makeWindow();
    // Attached after the window is built, so announcements made during construction are not
    // counted.
    QSignalSpy announced(FluLocale::getInstance(), &FluLocale::localeModeChanged);
    window->switchLocale(FluLocaleType::en_US);
    EXPECT_EQ(announced.count(), 2);
    window->switchLocale(FluLocaleType::en_US);
    // Choosing the language already in use is not skipped: it announces twice again, which takes
    // the total from 2 to 4.
    EXPECT_EQ(announced.count(), 4);

    // With the folder gone there is no catalogue to load. The switch still records zh_CN as the
    // mode, but it announces once and the action goes on reading "Open".
    QDir(data.filesDir() + QStringLiteral("/i18n")).removeRecursively();
    announced.clear();
    window->switchLocale(FluLocaleType::zh_CN);
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(window->getAction(0)->text(), QStringLiteral("Open"));
    EXPECT_EQ(FluLocale::getInstance()->getLocaleMode(), FluLocaleType::zh_CN);
}

TEST_F(MainWindowTest, LanguageActionsCheckAndRetranslate)
{
    auto window = makeWindow();
    // Actions are fetched by number, here and in the other tests: 0 is Open, 19 and 20 the two
    // languages, 21 to 23 group, ungroup and trace. Renumbering them means changing these tests as
    // well.
    QAction* english = window->getAction(19);
    QAction* chinese = window->getAction(20);
    chinese->trigger();
    EXPECT_EQ(window->getAction(0)->text(), QStringLiteral("打开"));
    EXPECT_EQ(window->getMenuMain()->actions().at(0)->text(), QStringLiteral("文件"));
    english->trigger();
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(chinese->isChecked());
    EXPECT_EQ(window->getAction(0)->text(), QStringLiteral("Open"));
    // A second trigger of the checked action takes its check mark away and nothing sets it again,
    // so neither language is marked. The mode stays en_US: the marks cannot be read as the current
    // language.
    english->trigger();
    EXPECT_FALSE(english->isChecked());
    EXPECT_FALSE(chinese->isChecked());
    EXPECT_EQ(FluLocale::getInstance()->getLocaleMode(), FluLocaleType::en_US);
}

TEST_F(MainWindowTest, UnreadableSettingsAreKeptAndTheUserIsTold)
{
    // Cut off in the middle of the first device, with its brackets still open, as a write that
    // stopped halfway would leave it.
    const QByteArray damaged = "{\"DeviceList\": [ {\"DisplayName\": \"Shop\"";
    data.writeSettings(damaged);
    auto window = makeWindow();
    // Already there before the window is shown: the damaged text is put aside during construction,
    // byte for byte, and the user is told later.
    QFile kept(data.settingsPath() + QStringLiteral(".unreadable"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), damaged);

    CaughtAlert alert;
    // Set up before show, because the alert comes up by itself once the window is shown and has to
    // find its answer waiting.
    answerNextAlert(alert, AlertAnswer::Confirm);
    window->show();
    // The alert arrives through the event loop, not within show, so the test lets events run until
    // it has been seen.
    QTRY_VERIFY_WITH_TIMEOUT(alert.seen, 10000);
    EXPECT_TRUE(alert.message.contains(QStringLiteral("settings.json.unreadable"))) << alert.message.toStdString();
    EXPECT_TRUE(alert.message.contains(QStringLiteral("Its text is not a settings file.")))
        << alert.message.toStdString();
    window.reset();
    // The exit writes a fresh file beside the kept one.
    EXPECT_TRUE(data.readSettings().contains("DeviceList"));
}

// A settings file the system will not read is no missing file: it is kept, and the system's words are shown.
TEST_F(MainWindowTest, ASettingsFileThatCannotBeReadShowsWhy)
{
    // A folder in the place of the file cannot be read as one by any user, while taking away
    // permissions would not stop an administrator.
    ASSERT_TRUE(QDir().mkpath(data.settingsPath()));
    auto window = makeWindow();
    CaughtAlert alert;
    answerNextAlert(alert, AlertAnswer::Confirm);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(alert.seen, 10000);
    EXPECT_EQ(alert.title, QStringLiteral("Settings file unreadable"));
    EXPECT_TRUE(alert.message.contains(QStringLiteral("The system reported: it is a folder")))
        << alert.message.toStdString();
    // What stood at the settings path is found under the new name as it was, here a folder and not
    // a file.
    EXPECT_TRUE(QFileInfo(data.settingsPath() + QStringLiteral(".unreadable")).isDir());
}

TEST_F(MainWindowTest, SeventhProjectIsRefused)
{
    auto window = makeWindow();
    // Six is the limit, so these additions all succeed and no alert is expected yet.
    for (int i = 0; i < 6; ++i)
        window->onProjectTabAddClicked();
    EXPECT_EQ(window->getProjectTabCount(), 6);
    // The bar counts one tab more than there are projects: 7 against 6. For the same reason the
    // first project has index 1, not 0, in onProjectTabCurrentChanged.
    EXPECT_EQ(window->getAppBar()->getProjectTabCount(), 7);
    CaughtAlert alert;
    // Prepared before the click: the box opens and closes inside onProjectTabAddClicked, which is
    // why alert.seen can be checked straight after it without waiting.
    answerNextAlert(alert);
    window->onProjectTabAddClicked();
    ASSERT_TRUE(alert.seen);
    EXPECT_EQ(alert.windowTitle, QStringLiteral("Create prompt"));
    EXPECT_EQ(
        alert.message,
        QStringLiteral("You can open a maximum of 6 projects. Please close some projects before opening new ones."));
    EXPECT_EQ(window->getProjectTabCount(), 6);
    // The refusal must leave both counts alone; a tab added to the bar without its project would
    // shift the indexes of the two against each other.
    EXPECT_EQ(window->getAppBar()->getProjectTabCount(), 7);
}

TEST_F(MainWindowTest, CallbacksReachTheCurrentProjectTab)
{
    auto window = makeWindow();
    // Without a project tab the count is still cleared.
    window->setEntityParams(1, 2, 3, 4, 5, 0, 0);
    window->setParamsWidgetShow(false);
    EXPECT_EQ(window->getSelectedEntityCount(), 0);
    // With no project tab to ask, the coordinate falls back to the origin.
    EXPECT_EQ(window->getGraphicCoord(), QPointF(0, 0));

    window->onProjectTabAddClicked();
    MainProjectTab* tab = window->getCurrentMainProjectTab();
    // A hard stop, as the pointer is used in the lines that follow.
    ASSERT_NE(tab, nullptr);
    // The main bar's buttons: menu, save, undo, redo.
    const QList<FluToolButton*> bar = tab->findChild<MainToolBar*>()->findChildren<FluToolButton*>();
    // Undo and redo are picked by position below, so a button added to the bar has to stop the
    // test here before the wrong one is checked.
    ASSERT_EQ(bar.size(), 4);
    window->setUndoEnable(true);
    window->setRedoEnable(true);
    EXPECT_TRUE(bar[2]->isEnabled());
    EXPECT_TRUE(bar[3]->isEnabled());

    // The transform bar shows the selection's size.
    window->setParamsWidgetShow(true);
    // The numbers travel as doubles, the count among them: 2.9 is cut to 2, not rounded to 3, as
    // the check of the selected count shows. Width 30 and height 40 appear with two decimals.
    window->setEntityParams(10, 20, 30, 40, 2.9, 0, 0);
    auto* transform = tab->findChild<DesignWidget*>();
    ASSERT_NE(transform, nullptr);
    // The window was never shown, so isVisible would be false whatever the bar's state.
    // isVisibleTo asks whether it would show if the tab did.
    EXPECT_TRUE(transform->isVisibleTo(tab));
    QStringList fields;
    for (const FluLineEdit* edit : transform->findChildren<FluLineEdit*>())
        fields << edit->text();
    EXPECT_TRUE(fields.contains(QStringLiteral("30.00")) && fields.contains(QStringLiteral("40.00")))
        << fields.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(window->getSelectedEntityCount(), 2);

    // The palette lists the drawing's engrave layers when the window asks.
    RS_Graphic* drawing = QC_ApplicationWindow::getAppWindow()->getCurrentWindowDocument();
    ASSERT_NE(drawing, nullptr);
    const PaletteLaser* palette = tab->findChild<PropertiesPanel*>()->getPaletteLaser();
    // Asked once before the drawing changes, so that rows is a settled starting count and the
    // later check can ask for one more, whatever the palette lists at first.
    window->requestLayerInfos();
    const int rows = palette->getRowCount();
    auto* layer = new RS_EngraveConfig(6);
    drawing->getEngraveLayerList()->add(layer);
    auto* line = new RS_Line(drawing, RS_Vector(0, 0), RS_Vector(10, 0));
    // Ties the line to the new layer, so the layer is both in the drawing's list and in use by an
    // entity when the palette is filled again.
    line->setEngraveConfig(layer);
    drawing->addEntity(line);
    window->requestLayerInfos();
    EXPECT_EQ(palette->getRowCount(), rows + 1);
    EXPECT_EQ(window->getGraphicCoord(), tab->getGraphicCoord());
    drawing->setModified(false);
}

// Group needs more than one entity, ungroup follows the group flag and trace follows the image
// flag. With nothing selected all three are off.
TEST_F(MainWindowTest, SelectionEnablesTheContextActions)
{
    auto window = makeWindow();
    QAction* group = window->getAction(21);
    QAction* ungroup = window->getAction(22);
    QAction* trace = window->getAction(23);
    EXPECT_FALSE(group->isEnabled() || ungroup->isEnabled() || trace->isEnabled());
    // One selection and the actions it should enable. The numbers are doubles because
    // setEntityParams takes them so; the flags are given as 0 or 1.
    struct Case {
        double count, isUngroup, isImage;
        bool group, ungroup, trace;
    } cases[] = {{1, 0, 0, false, false, false},
                 {2, 0, 0, true, false, false},
                 {1, 1, 0, false, true, false},
                 {1, 0, 1, false, false, true},
                 {0, 0, 0, false, false, false}};
    // The same window goes through all rows, so a row also proves that the state of the one before
    // is undone: after the image row, the empty selection must switch trace off again.
    for (const Case& c : cases) {
        window->setEntityParams(0, 0, 1, 1, c.count, c.isUngroup, c.isImage);
        EXPECT_EQ(group->isEnabled(), c.group) << c.count;
        EXPECT_EQ(ungroup->isEnabled(), c.ungroup) << c.isUngroup;
        EXPECT_EQ(trace->isEnabled(), c.trace) << c.isImage;
    }
}

TEST_F(MainWindowTest, MenusOfferWhatTheyShould)
{
    auto window = makeWindow();
    // Fixes the language before texts are compared, so that the outcome does not hang on the
    // language the window starts in.
    window->switchLocale(FluLocaleType::en_US);
    QStringList titles;
    for (QAction* action : window->getMenuMain()->actions())
        titles << action->text();
    EXPECT_EQ(titles, QStringList({"File", "View", "Snapping", "Settings", "Help", "Language"}));
    QStringList file;
    for (QAction* action : window->getMenuMain()->actions().at(0)->menu()->actions()) {
        // Hidden entries stay in the menu's list of actions, so they are left out here: the test
        // is about what the user is offered.
        if (action->isVisible())
            file << action->text();
    }
    EXPECT_EQ(file, QStringList({"Open", "Save", "Export"}));
    QStringList context;
    // Text and shortcut are joined by a blank, so an action without a shortcut ends in one, as
    // "Image Trace " does in the expected list.
    for (QAction* action : window->getContextMenu()->actions())
        context << action->text() + QLatin1Char(' ') + action->shortcut().toString();
    EXPECT_EQ(context, QStringList({"Group Ctrl+G", "Ungroup Ctrl+U", "Image Trace "}));
    // Other tests resize to exactly 1300 by 984, the lower bounds asked for here.
    EXPECT_GE(window->minimumWidth(), 1300);
    EXPECT_GE(window->minimumHeight(), 984);
}

TEST_F(MainWindowTest, StatusTopicsCarryTheirKeys)
{
    auto window = makeWindow();
    TopicReceiver receiver;
    QList<FluEvent*> events;
    for (const char* topic : {"WindowConnect", "ProduceEstimatedInfo", "ProbeCoordInfo", "DeviceCoordInfo",
                              "TableDataInfo", "SendFileCountInfo"}) {
        // One event per topic, all leading to the same receiver, so the order of arrival across
        // topics can be checked in one list.
        auto* event = new FluEvent(QString::fromLatin1(topic), QStringLiteral("onTopicEvent"), &receiver);
        event->registerAndInit();
    }
    window->updateConnectStateInfo(LaserDef::CONNECTED);
    window->updateProduceEstimatedInfo(90000);
    window->updateProbeCoordInfo(1.5, -2, 0);
    // Called twice on purpose: both calls must deliver an event of their own, with an empty map.
    // That makes seven events from six topics, and they are r[3] and r[4] below.
    window->updateCoordInfo();
    window->updateCoordInfo();
    window->updateTableDataInfo(7, QStringLiteral("ok"));
    window->updateSendFileCountInfo(100, 40);
    // Waits for the number of events and not for a fixed time; after that, r[i] belongs to the
    // i-th update call above.
    QTRY_COMPARE(receiver.received.size(), 7);
    const QList<QVariantMap>& r = receiver.received;
    EXPECT_EQ(r[0].keys(), QStringList({"ConnectState"}));
    // The stored type is checked apart from the value, because QVariant converts freely: toInt
    // would also succeed on a long long or a double and hide a changed type.
    EXPECT_EQ(r[0].value("ConnectState").typeId(), QMetaType::Int);
    EXPECT_EQ(r[0].value("ConnectState").toInt(), 1);
    EXPECT_EQ(r[1].value("Estimated").typeId(), QMetaType::LongLong);
    EXPECT_EQ(r[1].value("Estimated").toLongLong(), 90000);
    EXPECT_EQ(r[2].value("X").typeId(), QMetaType::Double);
    EXPECT_EQ(r[2].value("Y").toDouble(), -2.0);
    EXPECT_TRUE(r[3].isEmpty());
    EXPECT_TRUE(r[4].isEmpty());
    EXPECT_EQ(r[5].value("TableIndex").toInt(), 7);
    EXPECT_EQ(r[6].value("Maximum").typeId(), QMetaType::LongLong);

    // What the window answers while no device is connected: a state of -1, three zero line counts,
    // connect type 0 and the picture for an unknown device.
    EXPECT_EQ(window->getDeviceMachineState(), -1);
    EXPECT_EQ(window->getDeviceFileLineCount(), QList<int>({0, 0, 0}));
    EXPECT_EQ(window->getDeviceConnectType(), 0);
    EXPECT_EQ(window->getDeviceThumbnailPath(), QStringLiteral(":/res/drawable/img_device_unknown.png"));
    // Starts at -1 so that a part left unwritten by appVersion cannot pass for a valid 0. The
    // expected version has to follow when the program's version is raised.
    int major = -1, minor = -1, patch = -1;
    MainWindow::appVersion(&major, &minor, &patch);
    EXPECT_EQ(QList<int>({major, minor, patch}), QList<int>({0, 9, 8}));
}

TEST_F(MainWindowTest, DeviceErrorTexts)
{
    // Known codes have texts of their own, and other codes fall to the closing text of their kind,
    // such as "Other alarm." for alarm 10. Kinds are told apart by case: "error" has words,
    // "Error" is shown as it came with its number.
    struct Case {
        const char* kind;
        int code;
        const char* message;
    } cases[] = {
        {"error", 22, "Error 22: Feed rate has not yet been set or is undefined."},
        {"error", 17, "Error 17: Laser mode requires PWM output."},
        {"error", 18, "Error 18: Other error."},
        {"error", 0, "Error 0: Other error."},
        {"error", 38, "Error 38: An invalid tool number sent to the parser."},
        {"alarm", 2,
         "Alarm 2: G-code motion target exceeds machine travel. Machine position safely retained. Alarm may "
         "be unlocked."},
        {"alarm", 10, "Alarm 10: Other alarm."},
        {"hold", 0, "Hold 0: Hold complete. Ready to resume."},
        {"hold", 2, "Hold 2: Other hold error."},
        {"door", 3, "Door 3: Door closed and resuming. Restoring from park, if applicable. Reset will throw an alarm."},
        {"door", -1, "Door -1: Other door error."},
        // A kind the program has no words for, as the machine named it.
        {"Error", 1, "Error: 1"},
    };
    auto window = makeWindow();
    window->switchLocale(FluLocaleType::en_US);
    for (const Case& c : cases)
        EXPECT_EQ(MachineBoxes::reportText(QString::fromLatin1(c.kind), c.code).toStdString(), c.message);

    // The machine's report opens on its own: it stands beside the window, not modal, and takes no keyboard.
    CaughtAlert alert;
    answerNextAlert(alert);
    window->getMachineBoxes().tellReport(QStringLiteral("error"), 20);
    // tellReport returns before the box has been seen, so events must run until it is; the modal
    // boxes in this file need no such wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return alert.seen; }, 5000)) << "waiting for the standing alert";
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_EQ(alert.windowTitle, QStringLiteral("Device Error"));
    EXPECT_EQ(alert.title, QStringLiteral("Error"));
    EXPECT_EQ(alert.message, QStringLiteral("Error 20: Unsupported or invalid g-code command found in block."));

    // Reconnect opens the connect dialog.
    CaughtAlert broken;
    answerNextAlert(broken, AlertAnswer::Confirm);
    int connectDialogs = 0;
    // Both answers are laid out before the call, since the alert and the connect dialog it leads
    // to open one after the other inside dialogDeviceBreakConnect.
    cancelNextConnectDialog(connectDialogs);
    // The result 1 stands for Reconnect, although the connect dialog that followed was cancelled.
    EXPECT_EQ(window->dialogDeviceBreakConnect(QSerialPort::ResourceError, QStringLiteral("Input/output error")), 1);
    // The port's error by its meaning, in the interface language.
    EXPECT_EQ(broken.message,
              QStringLiteral("Error%1: The port is gone: its cable was unplugged or the machine switched off.")
                  .arg(int(QSerialPort::ResourceError)));
    // The order of the buttons counts as well: Cancel stands before Reconnect.
    EXPECT_EQ(broken.buttons, QStringList({"Cancel", "Reconnect"}));
    EXPECT_EQ(connectDialogs, 1);
}

// A refusal only tells: its reason names what was not done, so the box has no heading of its own beside its window
// title, and one button closes it; modal when it answers a click, standing when the machine's news raised it.
TEST_F(MainWindowTest, ARefusalBoxTellsItsReasonOnceWithOneButton)
{
    auto window = makeWindow();
    window->switchLocale(FluLocaleType::en_US);
    const QString reason =
        QStringLiteral("The job was not started: the machine is in alarm. Unlock it or home it first.");
    // Both ways of telling must show the same box; they differ in whether the caller waits for it.
    for (const bool standing : {false, true}) {
        SCOPED_TRACE(standing ? "standing" : "modal");
        CaughtAlert told;
        answerNextAlert(told, AlertAnswer::Confirm);
        if (standing) {
            // Returns without waiting for the user, so the box has to be awaited.
            window->getMachineBoxes().tellProblem(reason);
            ASSERT_TRUE(QTest::qWaitFor([&] { return told.seen; }, 5000)) << "waiting for the standing box";
        } else {
            // Holds the caller until the box is closed, and gives 1 for Confirm.
            EXPECT_EQ(window->dialogDeviceProblem(reason), 1);
        }
        // Told of what the program did, not of an error of the machine's.
        EXPECT_EQ(told.windowTitle, QStringLiteral("Device"));
        EXPECT_TRUE(told.title.isEmpty());
        EXPECT_EQ(told.message, reason);
        EXPECT_EQ(told.buttons, QStringList{QStringLiteral("Confirm")});
    }
}

TEST_F(MainWindowTest, DeviceChecksWithoutADevice)
{
    auto window = makeWindow();
    // With false the checks merely answer. No reply to an alert is prepared for these two calls,
    // as none should open.
    EXPECT_FALSE(window->checkDeviceValid(false));
    EXPECT_FALSE(window->checkCameraValid(false));
    // The alert's Confirm opens the connect dialog, which is answered with Cancel here.
    int connectDialogs = 0;
    // Laid out first, because one call to checkDeviceValid brings up both the alert and the
    // connect dialog.
    cancelNextConnectDialog(connectDialogs);
    CaughtAlert alert;
    answerNextAlert(alert, AlertAnswer::Confirm);
    // Still false after Confirm: the connect dialog was cancelled, so there is no device, and the
    // check reports the state after the dialogs.
    EXPECT_FALSE(window->checkDeviceValid(true));
    EXPECT_EQ(alert.title, QStringLiteral("Device not connected"));
    EXPECT_EQ(connectDialogs, 1);
    EXPECT_EQ(window->getDeviceConnectType(), 0);

    CaughtAlert move;
    answerNextAlert(move);
    // A move asked for without a device ends in the same alert instead of the move.
    window->requestDeviceMove(1, 1);
    EXPECT_EQ(move.title, QStringLiteral("Device not connected"));
}

TEST_F(MainWindowTest, ASecondToastKeepsTheFirstEndTime)
{
    auto window = makeWindow();
    window->resize(1300, 984);
    window->makeToastText(MsgAgree, QStringLiteral("Connection successful"), MsgLengthShort);
    DlgToast* toast = window->getToast();
    ASSERT_NE(toast, nullptr);
    ASSERT_TRUE(toast->getTimer()->isActive());
    // Restarting a QTimer gives it a new id, so the same id later proves that the first countdown
    // ran on undisturbed.
    const int timerId = toast->getTimer()->timerId();
    const QPoint placed = toast->pos();
    // Comes while the first toast is still up. The text is replaced and 5000 is noted as the
    // display time, but the running timer keeps the first toast's interval, so the new text goes
    // away at the old end.
    window->makeToastText(9, QStringLiteral("Connection failed"), 5000);
    EXPECT_EQ(toast->getText(), QStringLiteral("Connection failed"));
    EXPECT_EQ(toast->getTimer()->timerId(), timerId);
    EXPECT_EQ(toast->getTimer()->interval(), MsgLengthShort);
    EXPECT_EQ(toast->getDisplayTime(), 5000);
    EXPECT_EQ(toast->pos(), placed);
    // The display timer closes the toast; a fresh showing runs for its own time.
    toast->onTimerShow();
    EXPECT_FALSE(toast->isVisible());
    // The toast is hidden now, so this is a new showing: the timer starts again with the 3000
    // passed here.
    window->makeToastText(MsgAgree, QStringLiteral("again"), 3000);
    EXPECT_EQ(toast->getTimer()->interval(), 3000);
}

// Notifications stand below each other from y = 100 with a gap of 10, centred across the window,
// and close ranks when one goes.
TEST_F(MainWindowTest, NotificationsStackAndSlideUp)
{
    auto window = makeWindow();
    window->resize(1300, 984);
    // The interface font of the widget library, which the bar's own text uses too.
    QFont font = window->font();
    font.setPixelSize(13);
    window->setFont(font);
    window->show();
    for (int i = 0; i < 3; ++i)
        window->notifySelectEntity();
    // The test's own copy of the list: it keeps all three after the first has left the window's
    // list, so the remaining two can still be reached as shown[1] and shown[2].
    const QList<DlgNotification*> shown = window->getNotifications();
    ASSERT_EQ(shown.size(), 3);
    const int h = shown[0]->height();
    for (int i = 0; i < 3; ++i) {
        // With the height of 64 checked below, the three stand at 100, 174 and 248.
        EXPECT_EQ(shown[i]->y(), 100 + i * (h + 10)) << i;
        EXPECT_EQ(shown[i]->x(), (window->width() - shown[i]->width()) / 2);
    }
    const QFontMetrics metrics(window->font());
    // The text's advance and the margins; the label may round its own width up by a pixel.
    EXPECT_NEAR(
        shown[0]->width(),
        metrics.horizontalAdvance(QStringLiteral("Please first select one or more elements on the canvas.")) + 78, 1);
    EXPECT_EQ(h, 64);

    // The first one's life ends: the other two slide up.
    shown[0]->accept();
    // The list is shorter at once, while the movement on screen takes time; hence the waiting
    // checks after this one. The second goes from 174 to 100 and the third from 248 to 174.
    EXPECT_EQ(window->getNotifications().size(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(shown[1]->y(), 100, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(shown[2]->y(), 100 + h + 10, 3000);
}

#include "mainwindow_test.moc"

TEST_F(MainWindowTest, TheFirstDeviceLaysTheDrawingOut)
{
    // One stored device and the state the window must take from it. The first entry of the mode
    // names is the mode used when no index is stored or the index is past the end of the list.
    struct Case {
        const char* devices;
        bool laser;
        // Starts at the origin with the device's width and height. It is empty for the device that
        // starts in CNC.
        QRectF rect;
        // Mirroring an axis also moves it back by the size of the bed. For 1000 by 585 with both
        // axes turned, x becomes 1000 - x and y becomes 585 - y, so the origin lands on the far
        // corner. The CNC case is not mirrored, just moved by -200, its height.
        QTransform matrix;
        // True in these cases where there is more than one mode to choose from.
        bool selector;
        QList<QString> names;
        // The index in use, not the one stored: 2 stays 2 in a list of three, while 9 in the same
        // list and 4 in a list of one become 0.
        int mode;
    } cases[] = {
        {R"([{"DeviceType":"Drumlin T2/T2S","Width":280,"Height":200,"Settings":{"UseCamera":false}}])",
         false,
         QRectF(0, 0, 0, 0),
         QTransform(1, 0, 0, 1, 0, -200),
         true,
         {"CNC", "Laser"},
         0},
        {R"([{"DeviceType":"KivoMax","Width":1000,"Height":585,"Settings":{"CurrentMode":4}}])",
         true,
         QRectF(0, 0, 1000, 585),
         QTransform(-1, 0, 0, -1, 1000, 585),
         false,
         {"Laser"},
         0},
        {R"([{"DeviceType":"Quenby","Width":500,"Height":300,"Settings":{"CurrentMode":2}}])",
         true,
         QRectF(0, 0, 500, 300),
         QTransform(),
         true,
         {"Laser", "Knife", "Pen"},
         2},
        // A stored index past the list starts the device in its first mode, and the selector shows that one.
        {R"([{"DeviceType":"Quenby","Width":500,"Height":300,"Settings":{"CurrentMode":9}}])",
         true,
         QRectF(0, 0, 500, 300),
         QTransform(),
         true,
         {"Laser", "Knife", "Pen"},
         0},
        {R"([{"DeviceType":"Own","Width":300,"Height":200,"MirrorY":true}])",
         true,
         QRectF(0, 0, 300, 200),
         QTransform(1, 0, 0, -1, 0, 200),
         false,
         {"Laser"},
         0},
    };
    for (const Case& c : cases) {
        // Written anew for each case: the window of the round before has already closed and left
        // its own settings in the file.
        data.writeSettings(QByteArray("{\"DeviceList\":") + c.devices + "}");
        auto window = makeWindow();
        EXPECT_EQ(window->getDeviceSwitchLaser(), c.laser) << c.devices;
        EXPECT_EQ(window->getDeviceRect(), c.rect) << c.devices;
        EXPECT_EQ(window->getDeviceMatrix(), c.matrix) << c.devices;
        EXPECT_EQ(window->getDeviceModeVisible(), c.selector) << c.devices;
        EXPECT_EQ(window->getDeviceModeNames(), c.names) << c.devices;
        EXPECT_EQ(window->getDeviceCurrentMode(), c.mode) << c.devices;
        ASSERT_EQ(window->getDeviceList().size(), 1);
    }
}

TEST_F(MainWindowTest, ShowingCentresOnTheScreen)
{
    auto window = makeWindow();
    window->resize(1300, 984);
    window->show();
    const QRect area = window->screen()->availableGeometry();
    EXPECT_EQ(window->pos(), QPoint((area.width() - window->width()) / 2, (area.height() - window->height()) / 2));
    // Hidden, moved away and shown again, to prove that centring happens at a later showing too
    // and a position set in between does not last.
    window->hide();
    window->move(5, 5);
    window->show();
    EXPECT_EQ(window->pos(), QPoint((area.width() - window->width()) / 2, (area.height() - window->height()) / 2));
}

// Pages of a project's stack: the design page is at 0 and the laser job page, made at the first
// click on the workflow button, at 1. There is one laser page in the whole window, and it stays in
// the project it was made in.
TEST_F(MainWindowTest, JobPagesLiveInTheProjectTheyWereMadeIn)
{
    auto window = makeWindow();
    window->onProjectTabAddClicked();
    window->onProjectTabAddClicked();
    window->onProjectTabCurrentChanged(1);
    // Kept in a variable because getCurrentProjectStack follows the current tab; the first
    // project's stack is needed again after the switch to the second.
    QStackedWidget* first = window->getCurrentProjectStack();
    window->onWorkflowButtonClicked();
    ASSERT_EQ(window->findChildren<MainLaserWorkflow*>().size(), 1);
    EXPECT_EQ(first->currentIndex(), 1);

    window->onProjectTabCurrentChanged(2);
    QStackedWidget* second = window->getCurrentProjectStack();
    window->onWorkflowButtonClicked();
    EXPECT_EQ(window->findChildren<MainLaserWorkflow*>().size(), 1);
    // The click in the second project makes no second laser page and leaves this project on its
    // design page.
    EXPECT_EQ(second->currentIndex(), 0);

    // Back returns to the design page of the first project.
    emit qobject_cast<MainLaserWorkflow*>(first->widget(1))->buttonBackClicked();
    EXPECT_EQ(first->currentIndex(), 0);

    // In CNC work the button shows the CNC job page, made beside the laser page in the project shown.
    window->onProjectTabCurrentChanged(1);
    // Changes the kind of work without a device, so that the next click on the workflow button
    // goes to the CNC page.
    window->setDeviceSwitchLaser(false);
    window->onWorkflowButtonClicked();
    ASSERT_NE(window->getCNCPage(), nullptr);
    EXPECT_EQ(first->currentWidget(), window->getCNCPage());
    emit window->getCNCPage()->buttonBackClicked();
    EXPECT_EQ(first->currentIndex(), 0);
    // Going back from the CNC page leads to the design page of the same project, which is the
    // project tab itself.
    EXPECT_EQ(window->getCurrentMainProjectTab(), first->widget(0));
}

namespace {
// Whether a text rightly reads the same in the Chinese interface: one already written in Chinese (some pages'
// sources are), one of no letters (a number, a symbol, "<%1> %2"), or one of the few that Chinese writes as English
// does: the units of length and speed, the machine's kind, and the name of the English language in the language menu,
// which names each language in itself.
bool readsTheSameInChinese(const QString& text)
{
    // Compared as whole texts, so "CNC" passes and a sentence with CNC in it does not.
    static const QStringList writtenAlike{QStringLiteral("mm"), QStringLiteral("mm/s"), QStringLiteral("mm/min"),
                                          QStringLiteral("CNC"), QStringLiteral("English")};
    // One Han character is enough, so a text that mixes Chinese and English counts as Chinese. Han
    // characters are letters to Qt as well, which is why the lack of letters is a separate way to
    // pass.
    const bool chinese =
        std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.script() == QChar::Script_Han; });
    const bool letters = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    return chinese || !letters || writtenAlike.contains(text);
}
} // namespace

TEST(TranslationCatalogueTest, EveryTextHasAFinishedChineseTranslation)
{
    QFile file(QStringLiteral(TK_SOURCE_DIR "/res/i18n/Tavrinkep_zh_CN.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    int messages = 0;
    QStringList untranslated;
    QStringList sameAsEnglish;
    // Outlives a round of the loop: in a message the source comes before its translation, and the
    // translation is judged against the source read last.
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            ++messages;
        } else if (xml.name() == QLatin1String("translation")) {
            // Read before readElementText, which moves the reader on to the end tag, where the
            // attributes are gone. A finished translation has no type attribute.
            const bool unfinished = xml.attributes().hasAttribute(QStringLiteral("type"));
            const QString translation = xml.readElementText();
            if (unfinished || translation.isEmpty())
                untranslated << source;
            else if (translation == source && !readsTheSameInChinese(source))
                sameAsEnglish << source;
        }
    }
    // A parse error also ends the loop, so without this check a damaged file would pass on the
    // messages read up to that point.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Guards against an empty pass: with no messages found, both lists would be empty too.
    EXPECT_GT(messages, 100);
    EXPECT_TRUE(untranslated.isEmpty()) << untranslated.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(sameAsEnglish.isEmpty()) << "left in English: "
                                         << sameAsEnglish.join(QStringLiteral(" | ")).toStdString();
}

namespace {
// A message of a translation catalogue: its translation, and whether it is finished (no type: not unfinished, not
// vanished).
struct CatalogueEntry {
    QString translation;
    bool finished = false;
};

// The messages of a ".ts" file by context and source text; empty when the file cannot be read.
QHash<QPair<QString, QString>, CatalogueEntry> catalogueEntries(const QString& path)
{
    QHash<QPair<QString, QString>, CatalogueEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            // The name element opens a context and holds for the messages after it until the next
            // one.
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            CatalogueEntry entry;
            entry.finished = !xml.attributes().hasAttribute(QStringLiteral("type"));
            entry.translation = xml.readElementText();
            // Messages alike in context and source share one key, even if their comments tell them
            // apart; the last one read replaces the others.
            entries.insert({context, source}, entry);
        }
    }
    // A file with a parse error yields nothing rather than the part read so far, so the callers'
    // checks on size catch it.
    return xml.hasError() ? decltype(entries)() : entries;
}

// The %1, %2, ... of a text, sorted.
QStringList placeholdersOf(const QString& text)
{
    QStringList found;
    // Takes all the digits that follow, so "%10" is one placeholder and not "%1" with a 0 behind
    // it.
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]+"));
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found << match.next().captured();
    // Translations may change the word order: "%2 of %1" and "%1 of %2" both give %1, %2. Repeats
    // are kept, so a placeholder used twice in the source must be used twice in the translation.
    found.sort();
    return found;
}
} // namespace

// Every text the sources mark for translation, read from them again, is in the Chinese catalogue with a finished
// translation that keeps its placeholders: a text added without updating the catalogue, or read at run time in a
// context the catalogue does not list it in, is found here rather than by a user meeting English in the Chinese
// interface.
TEST(TranslationCatalogueTest, EveryTextOfTheSourcesIsTranslatedIntoChinese)
{
    // A new folder each time, because lupdate merges into a .ts file that already exists and old
    // texts would mix with the ones just read.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString extracted = dir.filePath(QStringLiteral("extracted.ts"));
    // The argument with "@" names a file that lists the sources to read, so a source missing from
    // that list is not covered by this test.
    const BoundedRun run = runBounded(QStringLiteral(TK_LUPDATE),
                                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                       QStringLiteral("@" TK_CATALOGUE_SOURCES), QStringLiteral("-ts"), extracted},
                                      120000);
    ASSERT_TRUE(run.succeeded()) << "reading the texts of the sources with lupdate: " << run.report();
    // Just the keys count here: a catalogue newly written by lupdate has its translations
    // unfinished.
    const auto texts = catalogueEntries(extracted);
    // A wrong or shortened list of sources would leave little to compare and let the test pass, so
    // a low number stops it.
    ASSERT_GT(texts.size(), 1000) << "the texts read from the sources";
    const auto chinese = catalogueEntries(QStringLiteral(TK_SOURCE_DIR "/res/i18n/Tavrinkep_zh_CN.ts"));
    ASSERT_FALSE(chinese.isEmpty()) << "the Chinese catalogue could not be read";
    QStringList missing;
    QStringList unfinished;
    QStringList placeholders;
    // Goes from the sources to the catalogue and not back: an entry the sources no longer use is
    // not reported. A text lands in one list at most, the first fault found.
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
        const QString named = text.key().first + QStringLiteral(": ") + text.key().second;
        const auto entry = chinese.constFind(text.key());
        if (entry == chinese.cend())
            missing << named;
        else if (!entry->finished || entry->translation.isEmpty())
            unfinished << named;
        else if (placeholdersOf(entry->translation) != placeholdersOf(text.key().second))
            placeholders << named + QStringLiteral(" => ") + entry->translation;
    }
    const QString separator = QStringLiteral("\n  ");
    EXPECT_TRUE(missing.isEmpty()) << "not in the catalogue:" << separator.toStdString()
                                   << missing.join(separator).toStdString();
    EXPECT_TRUE(unfinished.isEmpty()) << "not translated:" << separator.toStdString()
                                      << unfinished.join(separator).toStdString();
    EXPECT_TRUE(placeholders.isEmpty()) << "placeholders lost or added:" << separator.toStdString()
                                        << placeholders.join(separator).toStdString();
}

TEST(TranslationCatalogueTest, TheEnglishUiReadsPlainEnglish)
{
    // Texts whose source is Chinese, or misspelt as the pages give it, read as a person writes them in English.
    QTranslator english;
    // Loads the compiled catalogue from the build folder, not the .ts file, so an edited
    // translation counts here once the catalogues have been built again.
    ASSERT_TRUE(english.load(QStringLiteral(TK_BUILD_DATA_DIR "/files/i18n/Tavrinkep_en_US.qm")));
    // The context belongs to the lookup: "Starting Form" is listed twice because each of its two
    // contexts needs an entry of its own.
    struct Case {
        const char* context;
        const char* source;
        const char* shown;
    };
    const Case cases[] = {
        {"MainWindow", "打开文件", "Open File"},
        {"MainWindow", "保存", "Save"},
        {"MainWindow", "导出为", "Export As"},
        {"MainWindow", "Rotarty Setup", "Rotary Setup"},
        {"MainWindow", "Is it need to home?", "Home the machine now?"},
        {"MainLaserWorkflow", "Starting Form", "Start From"},
        {"DlgDeviceMove", "Starting Form", "Start From"},
    };
    // Asks this translator directly, without installing it. A text it does not have comes back
    // empty instead of as the source, so a missing entry fails as well.
    for (const Case& c : cases)
        EXPECT_EQ(english.translate(c.context, c.source), QString::fromUtf8(c.shown)) << c.context << " " << c.source;
}
