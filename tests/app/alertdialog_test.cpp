// The alert dialog's buttons, their callbacks and its icons.
#include <gtest/gtest.h>

#include "alert_answer.h"
#include "fluapplication.h"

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
