// Window and dialog bases and the mask: the window's slots, the dialog's bar and centring, the mask's fade,
// and rendered frames of a window and a dialog in both themes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "childrun.h"
#include "fluappbar.h"
#include "flucheckbox.h"
#include "fludialog.h"
#include "fluiconbutton.h"
#include "flulineedit.h"
#include "flumaskwidget.h"
#include "flupushbutton.h"
#include "fluscale.h"
#include "flutext.h"
#include "fluwindow.h"
#include "fluwindowbutton.h"
#include "testoutput.h"
#include "widgettesting.h"

namespace {
using namespace WidgetTesting;

// Drives the window, dialog and mask through signals, clicks and clock steps, then reads back
// recorded calls, geometry and pixels. RecordingWindow and SampleDialog are the subjects for the
// slot, bar and rendering tests. Centring is split in two: one test starts a child process with a
// made-up screen, and CentredDialogChild measures the dialog there. This environment variable
// tells the two apart: the first skips when it is set and the second when it is not, so an
// ordinary run never checks the made-up geometry against the actual screen.
const char* const kCentreChildVariable = "TK_VELUMKIT_CENTRE_CHILD";

// Appends a word, with the index where there is one, for each overridden slot, so a single list
// comparison checks which slots ran, with what argument and in what order.
class RecordingWindow : public FluWindow {
public:
    QStringList calls;
    void onCloseButtonClicked() override { calls << QStringLiteral("close"); }
    void onProjectTabAddClicked() override { calls << QStringLiteral("add"); }
    void onProjectTabCurrentChanged(int index) override { calls << QStringLiteral("current:%1").arg(index); }
    void onProjectTabCloseRequested(int index) override { calls << QStringLiteral("closeTab:%1").arg(index); }
    void onWorkflowButtonClicked() override { calls << QStringLiteral("workflow"); }
};

// A dialog as the program builds one: title, a field, a check box and two buttons.
class SampleDialog : public FluDialog {
public:
    explicit SampleDialog(bool chinese)
    {
        // The escapes are UTF-8 bytes, so the text does not depend on the encoding the source file
        // is read with.
        setWindowTitle(chinese ? QString::fromUtf8("\xe8\xbf\x9e\xe6\x8e\xa5\xe8\xae\xbe\xe5\xa4\x87")
                               : QStringLiteral("Connect device"));
        resize(420, 230);
        // Passing the dialog installs the layout on it. The widgets below are created without a
        // parent and become the dialog's children, and so are owned by it, when they join the
        // layout.
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 12, 20, 16);
        auto* label = new FluText(chinese ? QString::fromUtf8("\xe8\xae\xbe\xe5\xa4\x87\xe5\x90\x8d\xe7\xa7\xb0")
                                          : QStringLiteral("Device name"));
        label->applyStyleSheet();
        auto* field = new FluLineEdit();
        field->setText(QStringLiteral("Laser K40"));
        FluScale::setFixedHeight(field, 32);
        field->applyStyleSheet();
        auto* remember = new FluCheckBox(chinese ? QString::fromUtf8("\xe8\xae\xb0\xe4\xbd\x8f\xe8\xae\xbe\xe5\xa4\x87")
                                                 : QStringLiteral("Remember this device"));
        remember->setChecked(true);
        auto* buttons = new QHBoxLayout();
        // The stretch comes first and takes the spare width, which pushes both buttons to the
        // right edge.
        buttons->addStretch();
        auto* cancel = new FluPushButton();
        cancel->setText(chinese ? QString::fromUtf8("\xe5\x8f\x96\xe6\xb6\x88") : QStringLiteral("Cancel"));
        FluScale::setFixedSize(cancel, 96, 32);
        cancel->applyStyleSheet();
        auto* ok = new FluPushButton();
        ok->setButtonType(FluPushButtonType::Highlight);
        ok->setText(chinese ? QString::fromUtf8("\xe8\xbf\x9e\xe6\x8e\xa5") : QStringLiteral("Connect"));
        FluScale::setFixedSize(ok, 96, 32);
        ok->applyStyleSheet();
        buttons->addWidget(cancel);
        buttons->addWidget(ok);
        layout->addWidget(label);
        layout->addWidget(field);
        layout->addWidget(remember);
        // Takes the spare height, so the fields stay at the top and the buttons at the bottom.
        layout->addStretch();
        // Until this call the button row has no parent; adding it also makes the two buttons
        // children of the dialog.
        layout->addLayout(buttons);
    }
};

class FluWindowDialogTest : public ThemedTest {};
} // namespace

TEST_F(FluWindowDialogTest, WindowBarSignalsReachTheOverriddenSlots)
{
    RecordingWindow window;
    FluAppBar* bar = window.getAppBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->parentWidget(), &window);
    EXPECT_FALSE(bar->getWindowButtonFlags().testFlag(FluAppBarType::WindowTitleHint));
    // The indexes used below follow the order of the bar's child objects: clicking 0 must record
    // "add" and clicking 1 "workflow". Creating the buttons in another order would break this
    // test.
    const auto buttons = bar->findChildren<FluWindowButton*>();
    EXPECT_FALSE(buttons.at(1)->isHidden()); // workflow shown

    bar->setIsDefaultClosed(false);
    // Adding the tab is itself expected to report a change of current tab, so "current:1" heads
    // the list before either click.
    bar->addProjectTab(QStringLiteral("Plate"));
    buttons.at(0)->click();
    buttons.at(1)->click();
    // The close signals are emitted directly, so this checks the connection to the window's slots
    // and not the bar's own buttons.
    emit bar->closeButtonClicked();
    emit bar->projectTabCloseRequested(1);
    EXPECT_EQ(window.calls,
              (QStringList{QStringLiteral("current:1"), QStringLiteral("add"), QStringLiteral("workflow"),
                           QStringLiteral("close"), QStringLiteral("closeTab:1")}));

    window.setIsFixedSize(true);
    EXPECT_TRUE(bar->getIsFixedSize());
}

TEST_F(FluWindowDialogTest, DialogHasTheLightBarWithTitleAndCloseOnly)
{
    SampleDialog dialog(false);
    auto* bar = dialog.findChild<FluAppBar*>();
    ASSERT_NE(bar, nullptr);
    // 33 is 32 + 1, so exactly two flags are set.
    EXPECT_EQ(int(bar->getWindowButtonFlags()), 33);
    EXPECT_EQ(bar->styleSheet(), QStringLiteral("#FluAppBar{background-color:#F7F7F7;}"));
    EXPECT_TRUE(bar->getIsDefaultClosed());
    EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    dialog.show();
    auto* title = bar->findChild<FluText*>();
    EXPECT_EQ(title->text(), QStringLiteral("Connect device"));
    EXPECT_FALSE(title->isHidden());
    for (FluWindowButton* button : bar->findChildren<FluWindowButton*>())
        EXPECT_TRUE(button->isHidden());

    dialog.setIsFixedSize(true);
    EXPECT_TRUE(bar->getIsFixedSize());
    // Changing a visible widget's window flags hides it in Qt, so this check notices if fixing the
    // size makes the dialog vanish.
    EXPECT_TRUE(dialog.isVisible());
    // The close button closes the dialog.
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    auto* close = bar->findChild<FluIconButton*>();
    ASSERT_NE(close, nullptr);
    close->click();
    EXPECT_FALSE(dialog.isVisible());
    // The signal shows that the dialog ended through QDialog's reject path and was not merely
    // hidden, and that this happened once.
    EXPECT_EQ(rejected.count(), 1);
}

TEST_F(FluWindowDialogTest, CentringUsesTheAvailableAreaOfTheScreen)
{
    if (qEnvironmentVariableIsSet(kCentreChildVariable))
        GTEST_SKIP() << "inside a child";
    // A screen whose usable area starts below a 25-pixel panel.
    const QString platform = offscreenPlatform(QStringLiteral("screens_centre.json"), QStringLiteral(R"({"screens":[
        {"name":"panelled","x":0,"y":25,"width":1440,"height":875,"logicalDpi":96,"dpr":1}]})"));
    // A running application cannot change its platform plugin, so the panelled screen needs a new
    // process with QT_QPA_PLATFORM set from the start. The filter limits the child to the
    // measuring test.
    const ChildRun run = runChild(QStringLiteral("CentredDialogChild.*"),
                                  {{QString::fromLatin1(kCentreChildVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), platform}});
    EXPECT_TRUE(run.passed(1)) << run.output.toStdString();
}

// A plain TEST in a suite of its own, so the child's filter can select it alone. It has no fixture
// and must set up the application itself.
TEST(CentredDialogChild, LandsInTheMiddleOfTheAvailableArea)
{
    if (!qEnvironmentVariableIsSet(kCentreChildVariable))
        GTEST_SKIP() << "runs in a child process";
    ensureFluApplication();
    // The expected position below holds only for this screen, so the test stops here if the
    // platform setting did not take effect.
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 25, 1440, 875));
    FluDialog dialog;
    dialog.resize(400, 300);
    // QRect's right() and bottom() name the last pixel inside, here 1439 and 899. Integer division
    // makes 1039 / 2 into 519, where a formula using the width would give (1440 - 400) / 2 = 520.
    dialog.moveToCenter();
    // x = (0 + 1439 - 400) / 2, y = (25 + 899 - 300) / 2
    EXPECT_EQ(dialog.geometry(), QRect(519, 312, 400, 300));

    dialog.showMaximized();
    // Kept for comparison: centring must leave a maximised dialog where it is.
    const QRect maximised = dialog.geometry();
    dialog.moveToCenter();
    EXPECT_EQ(dialog.geometry(), maximised);
}

TEST_F(FluWindowDialogTest, MaskFadesInAndHidesWhenFadedOut)
{
    ManualAnimationClock clock;
    QWidget host;
    host.resize(200, 100);
    auto* mask = new FluMaskWidget(&host);
    mask->setGeometry(host.rect());
    EXPECT_EQ(mask->objectName(), QStringLiteral("FluMaskWidget"));
    EXPECT_EQ(mask->getMaskAlpha(), 0);
    // A child counts as visible only while its ancestors are shown, so the isVisible() checks
    // below need the host on screen.
    host.show();

    QSignalSpy changed(mask, &FluMaskWidget::pMaskAlphaChanged);
    mask->setMaskAlpha(0);
    EXPECT_EQ(changed.count(), 0); // unchanged value: no signal

    mask->doMaskAnimation(128);
    clock.advanceBy(300);
    EXPECT_EQ(mask->getMaskAlpha(), 128);
    EXPECT_TRUE(mask->isVisible());
    // Black at alpha 128 over white.
    setBackdrop(&host, Qt::white);
    // Each channel keeps 255 x (1 - 128 / 255) = 127 of the white.
    const QImage dimmed = host.grab().toImage();
    EXPECT_TRUE(near(pixel(dimmed, QPoint(100, 50)), QColor(127, 127, 127), 2))
        << describe(pixel(dimmed, QPoint(100, 50))).toStdString();

    mask->doMaskAnimation(0);
    // Stops part way through the fade: the mask must stay visible until its alpha reaches 0, or
    // the fade-out would be cut off.
    clock.advanceBy(125);
    EXPECT_GT(mask->getMaskAlpha(), 0);
    EXPECT_TRUE(mask->isVisible());
    clock.advanceBy(200);
    EXPECT_EQ(mask->getMaskAlpha(), 0);
    EXPECT_FALSE(mask->isVisible());

    // An alpha outside 0..255 paints nothing.
    mask->show();
    // The fade-out hid the mask, so it had to be shown again first; with a hidden mask the white
    // pixel would prove nothing.
    mask->setMaskAlpha(300);
    EXPECT_TRUE(near(pixel(host.grab().toImage(), QPoint(100, 50)), Qt::white));
}

TEST_F(FluWindowDialogTest, RenderedFrameAndDialogInBothThemesAndLanguages)
{
    for (bool chinese : {false, true}) {
        for (FluThemeType::ThemeMode theme : {FluThemeType::Light, FluThemeType::Dark}) {
            // Set before the dialog is built, so its constructor already runs under this theme.
            // The last round leaves the dark theme on, and the fixture's TearDown restores the
            // light one.
            FluTheme::getInstance()->setThemeMode(theme);
            // Gives each of the four combinations its own image, for example dialog_dark_zh.png.
            const QString suffix = QStringLiteral("%1_%2").arg(theme == FluThemeType::Dark ? QStringLiteral("dark")
                                                                                           : QStringLiteral("light"),
                                                               chinese ? QStringLiteral("zh") : QStringLiteral("en"));
            SampleDialog dialog(chinese);
            // A QDialog type selector also matches subclasses, so it applies to SampleDialog and
            // sets the page colour for the theme.
            dialog.setStyleSheet(theme == FluThemeType::Dark ? QStringLiteral("QDialog{background:#2B2B2B;}")
                                                             : QStringLiteral("QDialog{background:#FFFFFF;}"));
            dialog.show();
            QCoreApplication::processEvents();
            const QImage image = dialog.grab().toImage();
            EXPECT_TRUE(saveTestImage(image, QStringLiteral("dialog_%1.png").arg(suffix)));
            // The dialog bar stays light in both themes.
            EXPECT_TRUE(near(pixel(image, QPoint(300, 3)), QColor("#F7F7F7")));
        }
    }
}
