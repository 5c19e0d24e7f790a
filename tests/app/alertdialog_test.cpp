// The alert dialog's buttons, their callbacks, its icons, and its height for a long message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QStringList>

#include "alert_answer.h"
#include "fluapplication.h"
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
