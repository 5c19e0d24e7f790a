// The tool-change question and the centering dialog: which tool goes out for which choice, buttons that do nothing,
// and pictures in both themes and languages.
#include <QSignalSpy>
#include <QTest>

#include "cnc_form_widgets.h"
#include "cnc_test_support.h"
#include "dlgchangetool.h"
#include "dlggcodecentering.h"
#include "flutoolbutton.h"
#include "page_pictures.h"

namespace {
// Gives these tests a suite name of their own; the recording window they check comes from the base
// fixture.
class ChangeToolTest : public CncDialogTest {};
} // namespace

TEST_F(ChangeToolTest, ConfirmSendsTheHeadLastCheckedOrNothing)
{
    // Clicks run from left to right before Confirm. The later head replaces the earlier one, and a
    // second click on the same head takes the choice back, so CNC twice sends nothing, just like
    // no click at all.
    const struct {
        std::vector<const char*> clicks;
        QStringList sent;
    } cases[] = {
        {{}, {}},
        {{"CNC"}, {"onDeviceChangeToolClicked(1)"}},
        {{"Laser"}, {"onDeviceChangeToolClicked(7)"}},
        {{"CNC", "Laser"}, {"onDeviceChangeToolClicked(7)"}},
        {{"Laser", "CNC"}, {"onDeviceChangeToolClicked(1)"}},
        {{"CNC", "CNC"}, {}},
    };
    for (const auto& c : cases) {
        // The window outlives each dialog, so calls left from the previous case would be counted
        // in this one.
        window.calls.clear();
        DlgChangeTool dialog;
        dialog.show();
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        for (const char* head : c.clicks) {
            // Heads are found by their shown text, so the cases depend on the interface being in
            // English.
            for (FluToolButton* button : dialog.findChildren<FluToolButton*>())
                if (button->text() == QLatin1String(head))
                    QTest::mouseClick(button, Qt::LeftButton);
        }
        clickFormButton(&dialog, QStringLiteral("Confirm"));
        EXPECT_EQ(window.calls, c.sent) << c.clicks.size();
        // Confirm accepts and closes the dialog even when no head is checked and nothing is sent.
        EXPECT_EQ(accepted.count(), 1);
        EXPECT_FALSE(dialog.isVisible());
    }
    DlgChangeTool dialog;
    dialog.show();
    window.calls.clear();
    clickFormButton(&dialog, QStringLiteral("Cancel"));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ChangeToolTest, CenteringSendsNothingAndFollowsTheTheme)
{
    DlgGCodeCentering dialog;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Set origin by centering"));
    EXPECT_EQ(dialog.size(), QSize(600, 600));
    for (const char* button : {"Mark X-", "Mark X+", "Mark Y-", "Mark Y+", "Move to XY midpoint (Z max)"})
        clickFormButton(&dialog, QLatin1String(button));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(window.calls.isEmpty());
    // Grabs the dialog anew on every call, so the second reading sees the changed theme. The point
    // lies 4 pixels inside the body's top left corner, which keeps it off the edge.
    const auto bodyColour = [&dialog] {
        return dialog.grab().toImage().pixelColor(
            dialog.findChild<QWidget*>(QStringLiteral("Body"))->geometry().topLeft() + QPoint(4, 4));
    };
    EXPECT_EQ(bodyColour(), QColor(0xFF, 0xFF, 0xFF));
    // The dialog is already open here, so it has to repaint itself on the theme change instead of
    // only reading the theme when it is built.
    FluTheme::getInstance()->setThemeMode(FluThemeType::Dark);
    EXPECT_EQ(bodyColour(), QColor(0x43, 0x43, 0x43));
}

TEST_F(ChangeToolTest, PicturesInBothThemesAndLanguages)
{
    // Two themes times two languages make four pictures for each dialog.
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgchangetool"), [] { return new DlgChangeTool(); }).size(), 4);
    EXPECT_EQ(grabWindowPictures(QStringLiteral("dlgcentering"), [] { return new DlgGCodeCentering(); }).size(), 4);
}
