// The dialogs of the folders below that the main window constructs itself: the menu's Text to Image and Barcode
// commands, the drawing bar's text-to-image button, and the camera commands of the window in its camera role.
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "dlgcamerasettings.h"
#include "drawingtoolbar.h"
#include "flutoolbutton.h"
#include "shell_test_support.h"
#include "test_output_folder.h"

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

// A notice that only tells has one button, which closes it; a question keeps its two. Pictured in both languages.
TEST_F(MainWindowDialogsTest, NoticesThatOnlyTellHaveOneButton)
{
    MainWindow window;
    const struct {
        const char* name;
        std::function<void()> run;
    } notices[] = {
        {"camera invalid", [&] { window.dialogChangeCamera(); }},
        {"camera busy", [&] { window.dialogCapturingImage(); }},
        {"alignment done", [&] { window.dialogCameraAlignFinished(); }},
        {"font missing", [&] { window.dialogDefaultFontMissing(); }},
        {"six projects", [&] { window.dialogTabMaxLimit(); }},
        {"no device", [&] { window.dialogDeviceListEmpty(); }},
        {"library refused", [&] { window.dialogMaterialLibraryRefused(QStringLiteral("line 2: no name")); }},
        {"open failed", [&] { window.dialogFileNotOpened(QStringLiteral("/tmp/a.svg"), QStringLiteral("why")); }},
        {"G-code opened", [&] { window.dialogGCodeNotOpened(QStringLiteral("/tmp/a.nc")); }},
    };
    for (const auto& notice : notices) {
        SCOPED_TRACE(notice.name);
        CaughtAlert caught;
        answerNextAlert(caught, AlertAnswer::Confirm);
        notice.run();
        ASSERT_TRUE(caught.seen);
        EXPECT_EQ(caught.buttons, QStringList{QStringLiteral("Confirm")});
    }
    CaughtAlert question;
    answerNextAlert(question, AlertAnswer::Cancel);
    window.dialogImageResize();
    EXPECT_EQ(question.buttons, QStringList({QStringLiteral("Cancel"), QStringLiteral("Confirm")}));

    for (const bool chinese : {false, true}) {
        window.switchLocale(chinese ? FluLocaleType::zh_CN : FluLocaleType::en_US);
        CaughtAlert shown;
        grabThenAnswerNextAlert(
            shown, testOutputFolder() + QStringLiteral("/one_button_notice_%1.png").arg(chinese ? "zh" : "en"),
            AlertAnswer::Confirm);
        window.dialogFileNotOpened(QStringLiteral("/tmp/a.svg"), MainWindow::tr("There is no such file."));
        ASSERT_TRUE(shown.seen);
        EXPECT_EQ(shown.buttons.size(), 1);
    }
    window.switchLocale(FluLocaleType::en_US);
}
