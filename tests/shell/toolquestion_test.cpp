// The tool change's question as the program raises it, in both looks and both languages: its words and their
// translation, its default button ringed with the ring clear of the other, saved for a person to see; closed, it
// stops the job.
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "dlgalertdialog.h"
#include "flulocale.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutheme.h"
#include "machineboxes.h"
#include "mainwindow.h"
#include "open_alert.h"
#include "shell_test_support.h"

// Named, with its tests inside: a unity batch shares one unnamed namespace with the other window tests.
namespace toolquestion {
// Upper limit for the activation wait, which returns as soon as the dialog is active, so the full
// five seconds pass only when the test is about to fail.
constexpr int kQuestionWaitMs = 5000;

// One window serves four passes, two looks by two languages. Each pass raises the question anew,
// reads it while open, then closes it and checks the answer it gave.
TEST(ToolQuestionTest, TheProgramsToolQuestionInItsLooksAndLanguages)
{
    // Declared before the window so that it is destroyed after it: the window never outlives its
    // data directory.
    ScratchDataDir data;
    data.postponeUserNotice();
    auto window = std::make_unique<MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The expected words are written out in both languages instead of going through tr(), so a
    // missing translation fails here instead of matching itself.
    const struct {
        const char* language;
        FluLocaleType::LocaleMode locale;
        QString windowTitle, title, message, goOn, stop;
    } languages[] = {
        {"English", FluLocaleType::en_US, QStringLiteral("Change Tool"), QStringLiteral("Put in tool 2"),
         QStringLiteral("The job stands at its tool change: the machine is idle and the spindle stopped. Change the "
                        "tool, then go on: the spindle starts again at the job's speed before the next cut. Closing "
                        "this box stops the job."),
         QStringLiteral("Go on"), QStringLiteral("Stop")},
        {"Chinese", FluLocaleType::zh_CN, QStringLiteral("换刀"), QStringLiteral("装入刀具 2"),
         QStringLiteral("任务停在换刀处：机器已空闲，主轴已停止。请更换刀具，然后继续：下一次切削前主轴会按任务的"
                        "转速重新启动。关闭此框将停止任务。"),
         QStringLiteral("继续"), QStringLiteral("停止")},
    };
    // Saving a picture does not create its folder; mkpath does, and succeeds as well when the
    // folder is already there.
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const bool dark : {false, true}) {
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        for (const auto& language : languages) {
            SCOPED_TRACE(std::string(language.language) + (dark ? " dark" : " light"));
            window->switchLocale(language.locale);
            // A list instead of a single flag: the comparison at the end of the pass fails on no
            // answer and on a second one, as well as on a wrong one.
            QList<bool> answers;
            // The 2 passed here is the tool number that the expected titles carry, as in "Put in
            // tool 2".
            window->getMachineBoxes().standToolChange(2, [&answers](bool goOn) { answers << goOn; });
            QPointer<DlgAlertDialog> dialog = openAlert();
            ASSERT_FALSE(dialog.isNull()) << "the question did not open";
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.data(), kQuestionWaitMs))
                << "waiting for the question to take the keyboard";
            // The body's texts in their order: icon, title, message; its buttons: extra, stop, go on.
            const QWidget* body = dialog->findChild<QWidget*>(QStringLiteral("Body"));
            // The lookups below go through this pointer, so a missing body has to end the test
            // here.
            ASSERT_NE(body, nullptr);
            const QList<FluText*> texts = body->findChildren<FluText*>();
            const QList<FluPushButton*> buttons = body->findChildren<FluPushButton*>();
            ASSERT_GE(texts.size(), 3);
            // The buttons are read by position, so the count must be exact: one more or one fewer
            // would shift "stop" and "go on" to other indexes.
            ASSERT_EQ(buttons.size(), 3);
            EXPECT_EQ(dialog->windowTitle(), language.windowTitle);
            EXPECT_EQ(texts.at(1)->text(), language.title);
            EXPECT_EQ(texts.at(2)->text(), language.message);
            // The extra button exists but stays hidden. isVisibleTo asks whether it would show
            // along with the dialog, so the result does not depend on the dialog being on screen.
            EXPECT_FALSE(buttons.at(0)->isVisibleTo(dialog));
            EXPECT_EQ(buttons.at(1)->text(), language.stop);
            EXPECT_EQ(buttons.at(2)->text(), language.goOn);
            // Each button shows its whole text.
            for (const FluPushButton* button : {buttons.at(1), buttons.at(2)})
                EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->contentsRect().width())
                    << button->text().toStdString();
            const auto* ring = body->findChild<QWidget*>(QStringLiteral("FocusRing"));
            ASSERT_NE(ring, nullptr);
            EXPECT_TRUE(ring->isVisible());
            // geometry() is relative to a widget's parent, so this and the next check compare like
            // with like only while ring and buttons share one parent.
            EXPECT_TRUE(ring->geometry().contains(buttons.at(2)->geometry()));
            EXPECT_FALSE(ring->geometry().intersects(buttons.at(1)->geometry()));
            // Taken while the dialog is still open; the four passes write four files, such as
            // tool_question_English_dark.png.
            dialog->grab().save(
                QStringLiteral(TK_TEST_OUTPUT_DIR "/tool_question_%1_%2.png")
                    .arg(QLatin1String(language.language), dark ? QStringLiteral("dark") : QStringLiteral("light")));
            dialog->close();
            // Lets events still queued after the close be delivered before the answers are
            // counted.
            QCoreApplication::processEvents();
            EXPECT_EQ(answers, QList<bool>{false});
        }
    }
    // Language and theme reach beyond this window, the theme being held by a single shared
    // instance, so both are set back for tests that run later in the same process.
    window->switchLocale(FluLocaleType::en_US);
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}
} // namespace toolquestion
