// The alert dialog's buttons and callbacks, and pictures of the alert, toast and notification for a person.
#include <QDir>
#include <QLabel>
#include <gtest/gtest.h>

#include "app_test_support.h"
#include "dlgnotification.h"
#include "dlgtoast.h"
#include "fluapplication.h"
#include "flutheme.h"

namespace {
QString alertOutputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
    return QStringLiteral(TK_TEST_OUTPUT_DIR "/") + name;
}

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

// Alerts, a toast and a notification in both themes and both languages, for a person to look at.
TEST_F(AlertDialogTest, PicturesInBothThemesAndLanguages)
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
            alert.setTitle(QStringLiteral("ERROR"));
            alert.setMessage(MainWindow::deviceErrorText(QStringLiteral("error"), 33));
            alert.setExtraButton(MainWindow::tr("Don't Save"), {});
            alert.show();
            EXPECT_TRUE(alert.grab().save(alertOutputPath(QStringLiteral("alert_") + suffix)));

            DlgToast toast(window.get());
            toast.makeToast(MsgAgree, chinese ? QStringLiteral("连接成功") : QStringLiteral("Connection successful"),
                            MsgLengthShort);
            toast.show();
            EXPECT_TRUE(toast.grab().save(alertOutputPath(QStringLiteral("toast_") + suffix)));
            toast.close();

            DlgNotification notification(window.get());
            notification.build(MsgWarningBlue,
                               MainWindow::tr("Please first select one or more elements on the canvas."));
            notification.show();
            EXPECT_TRUE(notification.grab().save(alertOutputPath(QStringLiteral("notification_") + suffix)));
        }
    }
    FluTheme::getInstance()->setThemeMode(FluThemeType::Light);
}
