// The dialogs of the folders below that the main window constructs itself: the menu's Text to Image and Barcode
// commands, the drawing bar's text-to-image button, the camera commands of the window in its camera role, and every
// notice the program raises.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

#include "cameraalignproduce.h"
#include "clampedspinbox.h"
#include "cnc_form_widgets.h"
#include "cnctoollibrary.h"
#include "dlgcamerasettings.h"
#include "dlgcontour.h"
#include "dlgdevicemanage.h"
#include "dlgtooledit.h"
#include "dlgtoollibrary.h"
#include "drawingtoolbar.h"
#include "flutoolbutton.h"
#include "gcodeprogramloader.h"
#include "lc_filefilters.h"
#include "mainlaserworkflow.h"
#include "mainwindowhost.h"
#include "notice_inspector.h"
#include "qc_applicationwindow.h"
#include "rs_circle.h"
#include "rs_graphic.h"
#include "rs_line.h"
#include "rs_toolpathconfig.h"
#include "shell_test_support.h"
#include "test_output_folder.h"
#include "transferkind.h"

namespace {
// Arms a check that runs inside the next modal loop: it names the dialog's class and closes it.
void closeNextModal(QString& seen)
{
    auto* poll = new QTimer();
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        seen = QString::fromLatin1(dialog->metaObject()->className());
        dialog->reject();
    });
    poll->start();
}

class MainWindowDialogsTest : public ::testing::Test {
protected:
    ScratchDataDir data;
};
} // namespace

TEST_F(MainWindowDialogsTest, MenuAndDrawingBarCommandsRunTheirDialogs)
{
    MainWindow window;
    window.onProjectTabAddClicked();
    // Text to Image and Barcode, in the order of the window's actions.
    const struct {
        int action;
        const char* dialog;
    } commands[] = {{7, "DlgChatGPT"}, {11, "DlgBarcode"}};
    for (const auto& c : commands) {
        QString seen;
        closeNextModal(seen);
        window.getAction(c.action)->trigger();
        EXPECT_EQ(seen, QLatin1String(c.dialog)) << c.action;
    }

    // The drawing bar's last button is text to image.
    const QList<FluToolButton*> bar = window.findChild<DrawingToolBar*>()->findChildren<FluToolButton*>();
    ASSERT_FALSE(bar.isEmpty());
    ASSERT_TRUE(bar.last()->isEnabled());
    QString seen;
    closeNextModal(seen);
    emit bar.last()->clicked();
    EXPECT_EQ(seen, QStringLiteral("DlgChatGPT"));
}

TEST_F(MainWindowDialogsTest, TheWindowIsTheCameraRoleAndChecksItsCamera)
{
    {
        MainWindow window;
        EXPECT_EQ(CameraWindow::get(), &window);
        EXPECT_EQ(&window.getAppWindow(), window.facade());
        EXPECT_FALSE(window.isDeviceOpen());

        // No camera stream: the alignment wizard is refused with the switch-camera alert.
        CaughtAlert alert;
        answerNextAlert(alert);
        window.onDeviceCameraAlignClicked();
        EXPECT_EQ(alert.title, QStringLiteral("Camera invalid"));

        // The camera settings are made once and kept.
        QString seen;
        closeNextModal(seen);
        window.onDeviceCameraSetingClicked();
        EXPECT_EQ(seen, QStringLiteral("DlgCameraSettings"));
        DlgCameraSettings* settings = window.findChild<DlgCameraSettings*>();
        closeNextModal(seen);
        window.onDeviceCameraSetingClicked();
        EXPECT_EQ(window.findChild<DlgCameraSettings*>(), settings);
        EXPECT_EQ(window.findChildren<DlgCameraSettings*>().size(), 1);
    }
    EXPECT_EQ(CameraWindow::get(), nullptr);
}

// A question asked while a mouse button is held on the page (the jog pad acts on its press, and a refused jog is told
// at once) opens only once the button is released: opened before, it would take the release meant for the page's
// button under the pointer, and the page's next click with it.
TEST_F(MainWindowDialogsTest, AQuestionAskedWhileAButtonIsHeldWaitsForItsRelease)
{
    MainWindow window;
    QWidget page;
    auto* row = new QHBoxLayout(&page);
    auto* jog = new QPushButton(QStringLiteral("X+"), &page);
    auto* start = new QPushButton(QStringLiteral("Start"), &page);
    row->addWidget(jog);
    row->addWidget(start);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page)) << "the page never showed";
    int asked = 0;
    int released = 0;
    int started = 0;
    QObject::connect(jog, &QPushButton::pressed, [&] { window.askInTurn([&asked] { ++asked; }); });
    QObject::connect(jog, &QPushButton::released, [&released] { ++released; });
    QObject::connect(start, &QPushButton::clicked, [&started] { ++started; });
    const auto centre = [&page](QWidget* button) { return button->mapTo(&page, button->rect().center()); };

    // Through the window system, as a person's press comes.
    QTest::mousePress(page.windowHandle(), Qt::LeftButton, {}, centre(jog));
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(asked, 0) << "asked while the button is held";
    QTest::mouseRelease(page.windowHandle(), Qt::LeftButton, {}, centre(jog));
    EXPECT_EQ(released, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, 5000)) << "waiting for the question after the release";
    QTest::mouseClick(page.windowHandle(), Qt::LeftButton, {}, centre(start));
    EXPECT_EQ(started, 1) << "the page's next click reaches its button";
}

namespace {
// A file of those bytes at path.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A tool file of the tools numbered from first to last, but the one numbered skip.
QByteArray toolFile(int first, int last, int skip = 0)
{
    QByteArray tools;
    for (int number = first; number <= last; ++number) {
        if (number == skip)
            continue;
        if (!tools.isEmpty())
            tools += ',';
        tools += QStringLiteral(R"({"number":%1,"name":"Mill %1","diameter":2,"lineSpace":1,"cutDepth":0.5,)"
                                R"("rpm":10000,"feedRate":300,"incisionRate":50})")
                     .arg(number)
                     .toUtf8();
    }
    return "{\"tools\":[" + tools + "]}";
}

// The alerts showing now that are notices.
int noticesShowing()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const auto* alert = qobject_cast<DlgAlertDialog*>(window);
        if (alert != nullptr && alert->isNotice() && alert->isVisible())
            ++count;
    }
    return count;
}
} // namespace

// Every notice the program raises, raised as the program raises it, in both languages: one button, Confirm; it takes
// the keyboard when the user's act raised it, and leaves it to the page when it opened on its own (the machine's
// news); raised again while it shows, it shows once; one Escape closes it, and it is gone: it does not come back, nor
// stand behind a later box. A question keeps its two buttons. Each is pictured in both languages.
TEST_F(MainWindowDialogsTest, NoticesThatOnlyTellHaveOneButton)
{
    data.postponeUserNotice();
    LC_FileFilters::registerAll();
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString garbage = files.filePath(QStringLiteral("garbage.json"));
    writeBytes(garbage, "{ this is no file of the program's");
    const QString fullLibrary = files.filePath(QStringLiteral("full.json"));
    writeBytes(fullLibrary,
               toolFile(CncToolLibrary::MinNumber, CncToolLibrary::MaxNumber, CncToolLibrary::defaultTool().number));
    int nextTool = 0;
    const auto newToolFile = [&] {
        const QString path = files.filePath(QStringLiteral("new%1.json").arg(++nextTool));
        writeBytes(path, toolFile(nextTool + 1, nextTool + 1));
        return path;
    };
    const QString firmwareWords = QCoreApplication::translate(
        "DrumlinController",
        "The machine's firmware does not store files: the file was not sent to it. Start the "
        "program from the CNC page instead.");

    const QString pictures = testOutputFolder() + QStringLiteral("/notices");
    for (const bool chinese : {false, true}) {
        SCOPED_TRACE(chinese ? "Chinese" : "English");
        const QString language = chinese ? QStringLiteral("zh") : QStringLiteral("en");
        // What a start tells of: a settings file and a tool library file that cannot be read.
        data.writeSettings("{\"DeviceList\": [ {");
        CncToolLibrary* tools = CncToolLibrary::getInstance();
        QFile::remove(CncToolLibrary::filePath());
        QDir().mkpath(QFileInfo(CncToolLibrary::filePath()).absolutePath());
        writeBytes(CncToolLibrary::filePath(), "{ not a tool file");
        ASSERT_FALSE(tools->load().isEmpty());
        MainWindow window;
        window.switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        window.onProjectTabAddClicked();
        RS_Graphic* drawing = window.facade()->getCurrentWindowDocument();
        ASSERT_NE(drawing, nullptr);
        // An open path, selected; and a shape whose toolpath cuts with a tool the library does not hold.
        auto* open = new RS_Line(drawing, RS_Vector(10, 10), RS_Vector(60, 30));
        drawing->addEntity(open);
        open->setSelected(true);
        auto* kept = new RS_ToolpathConfig();
        kept->name = "Contour 1";
        kept->tool.number = 77;
        drawing->getToolpathList()->add(kept);
        auto* ring = new RS_Circle(drawing, RS_CircleData({120, 60}, 20));
        ring->setToolpathConfig(kept);
        drawing->addEntity(ring);

        auto inspector = std::make_unique<NoticeInspector>(pictures);
        QString name;
        inspector->pictureName = [&] {
            // The two a start tells of come one after the other.
            const QString shown = name != QLatin1String("start") ? name
                : inspector->seen.isEmpty()                      ? QStringLiteral("settings_unreadable")
                                                                 : QStringLiteral("tool_library_unreadable");
            return shown + QLatin1Char('_') + language;
        };
        const auto expectNotice = [&](qsizetype at, bool takesKeyboard) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return inspector->seen.size() > at; }, 10000))
                << "waiting for the notice " << name.toStdString();
            const NoticeSeen& got = inspector->seen.at(at);
            SCOPED_TRACE(name.toStdString() + ": " + got.message.toStdString());
            EXPECT_TRUE(got.notice);
            EXPECT_EQ(got.buttons, QStringList{DlgAlertDialog::tr("Confirm")});
            EXPECT_EQ(got.tookKeyboard, takesKeyboard);
            EXPECT_EQ(got.showingAtOnce, 1);
            EXPECT_TRUE(got.closedByEscape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(got.box.isNull()) << "kept once closed";
            EXPECT_EQ(noticesShowing(), 0);
        };

        name = QStringLiteral("start");
        window.resize(1400, 1000);
        window.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return inspector->seen.size() == 2; }, 10000)) << "waiting for the start";
        for (const qsizetype at : {0, 1}) {
            name = at == 0 ? QStringLiteral("settings_unreadable") : QStringLiteral("tool_library_unreadable");
            expectNotice(at, true);
        }

        DlgToolLibrary library(&window);
        library.show();
        DlgContour contour(&window);
        DlgDeviceManage devices(&window);
        MainLaserWorkflow laserPage;
        MainWindowHost host(&window);
        const auto toolForm = [&library] { return library.findChild<DlgToolEdit*>(); };
        const auto contourOk = [&contour] {
            return formButton(&contour, QCoreApplication::translate("DlgContour", "Ok"));
        };
        const struct {
            const char* name;
            bool takesKeyboard;
            std::function<void()> raise;
            // Raises it again while it shows: as the program would (empty: as it was raised).
            std::function<void()> again;
        } notices[] = {
            {"camera_invalid", true, [&] { window.onDeviceCameraAlignClicked(); }, {}},
            {"camera_busy", true, [&] { window.dialogCapturingImage(); }, {}},
            {"alignment_done", true, [&] { window.dialogCameraAlignFinished(); }, {}},
            {"font_missing", true, [&] { window.dialogDefaultFontMissing(); }, {}},
            {"seventh_project", true, [&] { window.dialogTabMaxLimit(); }, {}},
            {"no_device", true, [&] { window.dialogDeviceListEmpty(); }, {}},
            {"material_library_refused",
             true,
             [&] { window.dialogMaterialLibraryRefused(QStringLiteral("line 2: no name")); },
             {}},
            {"file_not_written",
             true,
             [&] {
                 window.dialogFileNotWritten(files.filePath(QStringLiteral("a.kep")), LC_FileFailure::DiskFull, {});
             },
             {}},
            {"file_not_opened", true, [&] { window.loadFile(files.filePath(QStringLiteral("missing.svg"))); }, {}},
            {"file_partly_opened",
             true,
             [&] {
                 window.dialogFilePartlyOpened(files.filePath(QStringLiteral("a.svg")),
                                               QStringLiteral("line 2: <rect> left out: its \"width\" is not valid: "
                                                              "\"44mmx\""));
             },
             {}},
            {"tools_to_check", true, [&] { window.dialogToolsToCheck(files.filePath(QStringLiteral("a.kep"))); }, {}},
            {"file_partly_exported",
             true,
             [&] { window.dialogFilePartlyExported(files.filePath(QStringLiteral("a.dxf")), FileKind::Dxf, 2); },
             {}},
            {"gcode_not_opened", true, [&] { window.loadFile(files.filePath(QStringLiteral("program.nc"))); }, {}},
            {"machine_refusal", true, [&] { window.dialogDeviceProblem(CameraAlignProduce::targetMissingText()); }, {}},
            // After Send File, told in turn: the modal notice itself keeps the road that raised it closed.
            {"send_file_refused", true, [&] { host.transferEnded(TransferKind::Upload, false, firmwareWords); }, [] {}},
            {"machine_error", false, [&] { host.dialogDeviceError(QStringLiteral("error"), 20); }, {}},
            {"machine_problem",
             false,
             [&] {
                 host.reportProblem(
                     QCoreApplication::translate("GRBLController", "The frame was not traced: a job is running."));
             },
             {}},
            {"job_lines_refused",
             false,
             [&] {
                 host.jobEnded(LaserDef::JobEnding::Finished,
                               {{2, QStringLiteral("G1 X5"), 22}, {0, QStringLiteral("M5"), 20}});
             },
             {}},
            {"tool_not_deleted",
             true,
             [&] {
                 library.chooseTool(0);
                 library.onBtnDeleteClicked();
             },
             {}},
            {"tool_not_kept", true,
             [&] {
                 library.onBtnAddToolClicked();
                 ASSERT_NE(toolForm(), nullptr);
                 typeIntoField(formField<ClampedSpinBox>(toolForm(), "ToolNumber"),
                               QString::number(CncToolLibrary::defaultTool().number));
                 toolForm()->onBtnOkClicked();
             },
             [&] { toolForm()->onBtnOkClicked(); }},
            {"tool_file_not_imported", true, [&] { library.importToolFile(garbage); }, {}},
            {"tool_file_not_exported", true, [&] { library.exportToolFile(files.path()); }, {}},
            {"no_tool_number_left", true,
             [&] {
                 library.importToolFile(fullLibrary);
                 library.onBtnAddToolClicked();
             },
             [&] { library.onBtnAddToolClicked(); }},
            // The library's file is a folder: no change is kept.
            {"tool_library_not_kept", true,
             [&] {
                 tools->reset();
                 QFile::remove(CncToolLibrary::filePath());
                 QDir().mkpath(CncToolLibrary::filePath());
                 library.importToolFile(newToolFile());
             },
             [&] { library.importToolFile(newToolFile()); }},
            {"no_toolpath_made", true,
             [&] {
                 contour.show();
                 QTest::mouseClick(formField<FluToolButton>(&contour, "PathOutside"), Qt::LeftButton);
                 QTest::mouseClick(contourOk(), Qt::LeftButton);
             },
             [&] { emit contourOk()->clicked(); }},
            {"device_profile_not_imported", true, [&] { devices.importProfile(garbage); }, {}},
            {"laser_program_not_opened",
             true,
             [&] { laserPage.loadFile(files.filePath(QStringLiteral("missing.nc"))); },
             {}},
            {"cnc_program_not_opened",
             true,
             [&] {
                 QList<QString> lines;
                 GCodeProgramLoader::openProgram(files.filePath(QStringLiteral("missing.nc")), &window,
                                                 "MainCNCWorkflow", lines);
             },
             {}},
        };
        for (const auto& notice : notices) {
            name = QLatin1String(notice.name);
            const qsizetype at = inspector->seen.size();
            inspector->raiseAgain = notice.again ? notice.again : notice.raise;
            notice.raise();
            expectNotice(at, notice.takesKeyboard);
            if (toolForm() != nullptr && toolForm()->isVisible())
                toolForm()->reject();
        }
        contour.hide();
        QDir().rmdir(CncToolLibrary::filePath());
        tools->reset();
        EXPECT_EQ(inspector->seen.size(), static_cast<qsizetype>(std::size(notices)) + 2) << "a notice came back";
        inspector.reset();

        // A question keeps its two answers, and no notice stands behind it.
        int behind = -1;
        QTimer::singleShot(0, [&behind] { behind = noticesShowing(); });
        CaughtAlert question;
        answerNextAlert(question, AlertAnswer::Cancel);
        window.dialogImageResize();
        EXPECT_EQ(question.buttons, QStringList({DlgAlertDialog::tr("Cancel"), DlgAlertDialog::tr("Confirm")}));
        EXPECT_EQ(behind, 0);
        drawing->setModified(false);
    }
}
