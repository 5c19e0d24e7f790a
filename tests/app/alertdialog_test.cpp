// The alert dialog's buttons, their callbacks, its icons, its height for a long message, and the notice in each of the
// ways one shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "alert_answer.h"
#include "fluapplication.h"
#include "fludialog.h"
#include "fluscale.h"
#include "flutheme.h"

namespace {
QWidget* bodyOf(DlgAlertDialog& dialog) { return dialog.findChild<QWidget*>(QStringLiteral("Body")); }

FluPushButton* buttonAt(DlgAlertDialog& dialog, int index)
{
    return bodyOf(dialog)->findChildren<FluPushButton*>().value(index);
}

class AlertDialogTest : public ::testing::Test {
protected:
    void SetUp() override { FluApplication::getInstance()->init(); }
};
} // namespace

TEST_F(AlertDialogTest, SettingThePositiveButtonTwiceKeepsOnlyTheLastCallback)
{
    DlgAlertDialog dialog;
    int first = 0;
    int second = 0;
    dialog.setPositiveButton(QStringLiteral("One"), [&first] { ++first; });
    dialog.setPositiveButton(QStringLiteral("Two"), [&second] { ++second; });
    emit buttonAt(dialog, 2)->clicked();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(buttonAt(dialog, 2)->text(), QStringLiteral("Two"));
}

TEST_F(AlertDialogTest, ExtraButtonRejectsThenRunsItsCallback)
{
    DlgAlertDialog dialog;
    int dialogResultSeen = -1;
    dialog.setExtraButton(QStringLiteral("Don't Save"), [&] { dialogResultSeen = dialog.result(); });
    CaughtAlert caught;
    answerNextAlert(caught, AlertAnswer::Extra);
    EXPECT_EQ(dialog.exec(), 0);
    EXPECT_EQ(dialogResultSeen, QDialog::Rejected);
    EXPECT_EQ(caught.buttons, QStringList({"Don't Save", "Cancel", "Confirm"}));

    // Empty callbacks are skipped; the buttons still close the dialog.
    DlgAlertDialog plain;
    plain.setNegativeButton(QStringLiteral("No"), {});
    CaughtAlert second;
    answerNextAlert(second, AlertAnswer::Cancel);
    EXPECT_EQ(plain.exec(), 0);
    EXPECT_EQ(second.buttons, QStringList({"No", "Confirm"}));
}

TEST_F(AlertDialogTest, IconKindsOutsideTheTableShowNothing)
{
    DlgAlertDialog dialog;
    auto* icon = bodyOf(dialog)->findChildren<FluText*>().value(0);
    for (int kind = 0; kind <= 7; ++kind) {
        dialog.setIcon(kind);
        EXPECT_FALSE(icon->pixmap().isNull()) << kind;
    }
    for (int kind : {-1, 8, 9}) {
        dialog.setIcon(kind);
        EXPECT_TRUE(icon->pixmap().isNull()) << kind;
    }
}

TEST_F(AlertDialogTest, ALongMessageMakesTheAlertTallerInsteadOfBeingCut)
{
    DlgAlertDialog shortOne;
    shortOne.setTitle(QStringLiteral("Part of the file was not imported."));
    shortOne.setMessage(QStringLiteral("One line."));
    const int usualHeight = shortOne.height();

    // As an open that left many elements out tells them; grabbed in both looks for a person to see.
    QStringList lines{QStringLiteral("\"drawing.svg\" is open, but the program did not take all of it:")};
    for (int i = 0; i < 20; ++i)
        lines << QStringLiteral("line %1: <rect> left out: its \"width\" is not valid: \"44mmx\"").arg(i + 2);
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        FluTheme::getInstance()->setThemeMode(dark ? FluThemeType::Dark : FluThemeType::Light);
        DlgAlertDialog longOne;
        longOne.setTitle(QStringLiteral("Part of the file was not imported."));
        longOne.setMessage(lines.join(QLatin1Char('\n')));
        longOne.show();
        QApplication::processEvents();
        longOne.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/alert_long_message_%1.png")
                                .arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
        EXPECT_GT(longOne.height(), usualHeight);
        // The whole message shows above the buttons.
        const auto* message = bodyOf(longOne)->findChildren<FluText*>().value(2);
        EXPECT_GE(message->height(), message->heightForWidth(message->width()));
        EXPECT_LE(message->geometry().bottom(), buttonAt(longOne, 2)->geometry().top());
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
    EXPECT_EQ(shortOne.height(), usualHeight);
}

// Every length of message, in English and in Chinese, keeps a clear gap above the buttons: the lengths that just
// make the alert grow once left the last line touching them.
TEST_F(AlertDialogTest, NoLengthOfMessageSitsOnTheButtons)
{
    constexpr int kLeastGap = 12;
    const struct {
        const char* language;
        QString first;
        QString more;
    } cases[] = {
        {"English",
         QStringLiteral("Alarm 8: Homing fail. Cycle failed to clear limit switch when pulling off.\nIt moves again "
                        "once it is homed; homing is on in its settings ($22=1)."),
         QStringLiteral(" Unlocking lets it move without homing.")},
        {"Chinese",
         QStringLiteral(
             "报警 8：回零失败。回退时未能离开限位开关。\n回零后机器可再次移动；其设置中已开启回零（$22=1）。"),
         QStringLiteral("解锁后机器无需回零即可移动。")},
    };
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    for (const auto& language : cases) {
        SCOPED_TRACE(language.language);
        QString message = language.first;
        int grown = 0;
        for (int more = 0; more < 16; ++more, message += language.more) {
            SCOPED_TRACE(more);
            DlgAlertDialog dialog;
            dialog.setWindowTitle(QStringLiteral("Device Error"));
            dialog.setIcon(7);
            dialog.setTitle(QStringLiteral("The machine is locked (alarm)"));
            dialog.setMessage(message);
            dialog.setPositiveButton(QStringLiteral("Home"), {});
            dialog.setNegativeButton(QStringLiteral("Close"), {});
            dialog.show();
            QApplication::processEvents();
            const auto* text = bodyOf(dialog)->findChildren<FluText*>().value(2);
            EXPECT_GE(text->height(), text->heightForWidth(text->width()));
            const int textBottom = text->geometry().y() + text->height();
            for (int button = 1; button <= 2; ++button)
                EXPECT_GE(buttonAt(dialog, button)->geometry().top() - textBottom, FluScale::scaled(kLeastGap));
            if (dialog.height() > FluScale::scaled(246) && grown++ == 0)
                dialog.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/alert_just_grown_%1.png")
                                       .arg(QLatin1String(language.language)));
        }
        EXPECT_GT(grown, 0) << "the lengths reach past the usual room";
    }
}

namespace {
// The title bar's close button: the one visible button outside the body.
QPushButton* titleBarClose(DlgAlertDialog& dialog)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!bodyOf(dialog)->isAncestorOf(button) && button->isVisibleTo(&dialog))
            return button;
    }
    return nullptr;
}

// A question the machine waits on, as a tool change asks it, with each answer kept.
QPointer<DlgAlertDialog> standToolQuestion(QStringList& answers)
{
    auto* dialog = new DlgAlertDialog();
    dialog->setWindowTitle(QStringLiteral("Change Tool"));
    dialog->setTitle(QStringLiteral("Put in tool 2"));
    dialog->setMessage(QStringLiteral("Change the tool, then go on. Closing this box stops the job."));
    dialog->setPositiveButton(QStringLiteral("Go on"), [&answers] { answers << QStringLiteral("go on"); });
    dialog->setNegativeButton(QStringLiteral("Stop"), [&answers] { answers << QStringLiteral("stop"); });
    dialog->standAsking();
    return dialog;
}

void pressKey(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
} // namespace

// The question takes the keyboard when it opens; its buttons answer from it as from the mouse (Tab moves the focus
// and its ring, Space and Return press the focused button), and every other way of closing it answers Stop, as its
// text says: none leaves the job standing unanswered.
TEST_F(AlertDialogTest, AQuestionTheMachineWaitsOnIsAnsweredFromTheKeyboardAndByEveryClose)
{
    const struct {
        const char* name;
        std::function<void(DlgAlertDialog&)> act;
        QStringList answers;
    } cases[] = {
        {"Return", [](DlgAlertDialog&) { pressKey(Qt::Key_Return); }, {"go on"}},
        {"Enter", [](DlgAlertDialog&) { pressKey(Qt::Key_Enter); }, {"go on"}},
        {"Space", [](DlgAlertDialog&) { pressKey(Qt::Key_Space); }, {"go on"}},
        {"Tab, Space",
         [](DlgAlertDialog&) {
             pressKey(Qt::Key_Tab);
             pressKey(Qt::Key_Space);
         },
         {"stop"}},
        {"Tab, Return",
         [](DlgAlertDialog&) {
             pressKey(Qt::Key_Tab);
             pressKey(Qt::Key_Return);
         },
         {"stop"}},
        {"Tab, Tab, Return",
         [](DlgAlertDialog&) {
             pressKey(Qt::Key_Tab);
             pressKey(Qt::Key_Tab);
             pressKey(Qt::Key_Return);
         },
         {"go on"}},
        {"Escape", [](DlgAlertDialog&) { pressKey(Qt::Key_Escape); }, {"stop"}},
        {"the title bar's X",
         [](DlgAlertDialog& dialog) {
             QPushButton* close = titleBarClose(dialog);
             ASSERT_NE(close, nullptr);
             QTest::mouseClick(close, Qt::LeftButton);
         },
         {"stop"}},
        {"the window system's close", [](DlgAlertDialog& dialog) { dialog.close(); }, {"stop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList answers;
        QPointer<DlgAlertDialog> dialog = standToolQuestion(answers);
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.data())) << "waiting for the question to take the keyboard";
        FluPushButton* goOn = buttonAt(*dialog, 2);
        EXPECT_EQ(QApplication::focusWidget(), goOn);
        // The focus shows as a ring round the focused button.
        const auto* ring = bodyOf(*dialog)->findChild<QWidget*>(QStringLiteral("FocusRing"));
        ASSERT_NE(ring, nullptr);
        EXPECT_TRUE(ring->isVisible());
        EXPECT_TRUE(ring->geometry().contains(goOn->geometry()));
        c.act(*dialog);
        EXPECT_EQ(answers, c.answers);
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000))
            << "waiting for the answered question to go";
        EXPECT_EQ(answers, c.answers) << "answered once";
    }
}

// The default is where the keyboard starts and what Return presses: a question whose positive answer acts on the
// machine gives its negative one, so Return changes nothing.
TEST_F(AlertDialogTest, ReturnPressesTheDefaultTheQuestionGives)
{
    const struct {
        const char* name;
        DlgAlertDialog::Default which;
        const char* answer;
        int focused; // the button the keyboard starts on: 1 negative, 2 positive
    } cases[] = {
        {"positive", DlgAlertDialog::Default::Positive, "act", 2},
        {"negative", DlgAlertDialog::Default::Negative, "keep", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList answers;
        QPointer<DlgAlertDialog> dialog = new DlgAlertDialog();
        dialog->setTitle(QStringLiteral("Stop and close?"));
        dialog->setPositiveButton(QStringLiteral("Stop and Close"), [&answers] { answers << QStringLiteral("act"); });
        dialog->setNegativeButton(QStringLiteral("Cancel"), [&answers] { answers << QStringLiteral("keep"); });
        dialog->setDefault(c.which);
        dialog->standAsking();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.data())) << "waiting for the question to take the keyboard";
        EXPECT_EQ(QApplication::focusWidget(), buttonAt(*dialog, c.focused));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(answers, QStringList{QLatin1String(c.answer)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.isNull(); }, 5000))
            << "waiting for the answered question to go";
    }
}

// Tab shows where the focus went; the title bar's buttons take no focus, so Space never closes the question
// through them.
TEST_F(AlertDialogTest, TabMovesTheFocusRingBetweenTheButtonsOnly)
{
    QStringList answers;
    QPointer<DlgAlertDialog> dialog = standToolQuestion(answers);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.data())) << "waiting for the question to take the keyboard";
    const auto* ring = bodyOf(*dialog)->findChild<QWidget*>(QStringLiteral("FocusRing"));
    ASSERT_NE(ring, nullptr);
    const QList<FluPushButton*> expected{buttonAt(*dialog, 1), buttonAt(*dialog, 2), buttonAt(*dialog, 1)};
    for (FluPushButton* button : expected) {
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), button) << button->text().toStdString();
        EXPECT_TRUE(ring->isVisible());
        EXPECT_TRUE(ring->geometry().contains(button->geometry())) << button->text().toStdString();
    }
    EXPECT_EQ(titleBarClose(*dialog)->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(answers.isEmpty());
    dialog->close();
    EXPECT_EQ(answers, QStringList{QStringLiteral("stop")});
}

// The machine's news is no question: closing it answers nothing, only a question the machine waits on answers its
// close.
TEST_F(AlertDialogTest, ClosingTheMachinesNewsAnswersNothing)
{
    int negative = 0;
    QPointer<DlgAlertDialog> dialog = new DlgAlertDialog();
    dialog->setTitle(QStringLiteral("The job is held"));
    dialog->setNegativeButton(QStringLiteral("Stop"), [&negative] { ++negative; });
    dialog->stand();
    QApplication::processEvents();
    dialog->close();
    EXPECT_EQ(negative, 0);
}

// Only a click on its own button answers the alert: a release whose press was elsewhere (a press on the page that
// opened the alert under the pointer) answers nothing and leaves it open.
TEST_F(AlertDialogTest, AReleaseWithoutItsPressOnTheButtonAnswersNothing)
{
    QStringList answers;
    QPointer<DlgAlertDialog> dialog = standToolQuestion(answers);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.data()));
    FluPushButton* goOn = buttonAt(*dialog, 2);
    QTest::mouseRelease(goOn, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(answers.isEmpty());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_TRUE(dialog->isVisible());
    QTest::mouseClick(goOn, Qt::LeftButton);
    EXPECT_EQ(answers, QStringList{QStringLiteral("go on")});
}

namespace {
// The visible alerts that say what the notice says.
int showingAlike(const DlgAlertDialog::Notice& notice)
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* alert = qobject_cast<DlgAlertDialog*>(window);
        if (alert == nullptr || !alert->isVisible())
            continue;
        const QList<FluText*> texts = bodyOf(*alert)->findChildren<FluText*>();
        if (alert->windowTitle() == notice.windowTitle && texts.value(1)->text() == notice.title
            && texts.value(2)->text() == notice.message)
            ++count;
    }
    return count;
}

// The visible alert that says what the notice says.
DlgAlertDialog* openAlertLike(const DlgAlertDialog::Notice& notice)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* alert = qobject_cast<DlgAlertDialog*>(window);
        if (alert == nullptr || !alert->isVisible())
            continue;
        const QList<FluText*> texts = bodyOf(*alert)->findChildren<FluText*>();
        if (alert->windowTitle() == notice.windowTitle && texts.value(2)->text() == notice.message)
            return alert;
    }
    return nullptr;
}
} // namespace

// A notice, whichever way it shows, has one button, Confirm; told again while it shows it shows once; one Escape
// closes it and it is gone. (Whether it takes the keyboard as it opens is the window system's to show: the main
// window's suite holds that.)
TEST_F(AlertDialogTest, ANoticeHasOneButtonShowsOnceAndGoesWithOneEscape)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "waiting for the window";
    FluDialog form(&window);
    form.show();
    const DlgAlertDialog::Notice notice{QStringLiteral("Tool Library"), MsgWarningYellow,
                                        QStringLiteral("The tool was not deleted"),
                                        QStringLiteral("The library's first tool stays.")};
    const struct {
        const char* way;
        std::function<DlgAlertDialog*()> tell;
        bool waits; // tell returns once it is closed
    } ways[] = {
        {"in answer to the user",
         [&]() -> DlgAlertDialog* {
             DlgAlertDialog::tell(&window, notice);
             return nullptr;
         },
         true},
        {"over a form", [&] { return DlgAlertDialog::tellOver(&form, notice); }, false},
        {"beside the window", [&] { return DlgAlertDialog::tellBeside(&window, notice); }, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        QPointer<DlgAlertDialog> shown;
        QStringList buttons;
        int alike = 0;
        bool escaped = false;
        const auto meet = [&] {
            shown = openAlertLike(notice);
            ASSERT_FALSE(shown.isNull());
            EXPECT_TRUE(shown->isNotice());
            for (FluPushButton* button : bodyOf(*shown)->findChildren<FluPushButton*>()) {
                if (button->isVisibleTo(shown))
                    buttons << button->text();
            }
            way.tell();
            alike = showingAlike(notice);
            // The user clicks into it, if it did not take the keyboard.
            shown->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(shown.data())) << "waiting for the keyboard";
            QWidget* focused = QApplication::focusWidget();
            QTest::keyClick(focused != nullptr && focused->window() == shown ? focused : shown.data(), Qt::Key_Escape);
            escaped = shown.isNull() || !shown->isVisible();
        };
        if (way.waits) {
            QTimer::singleShot(0, [&] { meet(); });
            way.tell();
        } else {
            way.tell();
            meet();
        }
        EXPECT_EQ(buttons, QStringList{QStringLiteral("Confirm")});
        EXPECT_EQ(alike, 1);
        EXPECT_TRUE(escaped);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.isNull()) << "kept once closed";
        EXPECT_EQ(showingAlike(notice), 0);
    }
}
