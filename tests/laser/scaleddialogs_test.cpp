// The laser dialogs and the job page at the logical pixel ratios 1 and 2: the material library and the two small
// entry forms, sized through a QDialog*, scale with their contents, and so does the job preview's overlay once the
// page is laid out; pictures at ratio 2 for a person to compare with the ratio-one ones.
// The ratio follows the screen, so this runs in a child process with a 1080-line and a 2880-line screen.
#include <QDialog>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QScreen>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "../velumkit/childrun.h"
#include "dlgcutsettings.h"
#include "dlgmateriallibrary.h"
#include "fake_material_window.h"
#include "fake_windows.h"
#include "fludimension.h"
#include "layer_drawing.h"
#include "mainlaserworkflow.h"
#include "page_pictures.h"
#include "paletteengravelayer.h"

namespace {
// Only the presence of this variable is tested, so its value carries no meaning. It splits the
// file in two: the parent test runs where it is unset, the LaserScaledDialogsChild tests where it
// is set, and each side skips itself in the other process.
const char* const kScaledDialogsChildVariable = "TK_LASER_SCALED_DIALOGS";

bool inScaledDialogsChild() { return qEnvironmentVariableIsSet(kScaledDialogsChildVariable); }

// Switches the library's ratio to the screen with the given number of lines.
bool useScreenOfHeight(int height)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->size().height() == height) {
            // The slot is called directly, so no window has to move between screens. FluDimension
            // is a singleton, so the ratio stays switched for later tests in the process; the
            // child tests therefore end by going back to 1080 lines.
            FluDimension::getInstance()->onCurrentScreenChanged(screen);
            return true;
        }
    // No screen has that height and the ratio is untouched. Tests assert on this result before
    // they measure, or they would judge sizes at the previous ratio.
    return false;
}
} // namespace

TEST(LaserScaledDialogs, AtRatiosOneAndTwoInAChild)
{
    if (inScaledDialogsChild())
        GTEST_SKIP() << "inside a child";
    // Qt reads the platform once, when the application object starts, so the two screens have to
    // be handed to a new process through its environment.
    const QString platform =
        offscreenPlatform(QStringLiteral("screens_laser_dialogs.json"), QString::fromLatin1(kRatioOneAndTwoScreens));
    const ChildRun run = runChild(QStringLiteral("LaserScaledDialogsChild.*"),
                                  {{QString::fromLatin1(kScaledDialogsChildVariable), QStringLiteral("1")},
                                   {QStringLiteral("QT_QPA_PLATFORM"), platform},
                                   // Away from the suite's X server: the job preview finds no OpenGL there.
                                   {QStringLiteral("DISPLAY"), QString()},
                                   {QStringLiteral("WAYLAND_DISPLAY"), QString()}});
    // The 3 stands for the three LaserScaledDialogsChild tests matched by the filter; it has to
    // change when one is added or removed.
    EXPECT_TRUE(run.passed(3)) << run.output.toStdString();
}

TEST(LaserScaledDialogsChild, DialogsSizedThroughAQDialogPointerScale)
{
    if (!inScaledDialogsChild())
        GTEST_SKIP() << "runs in a child process";
    FakeMaterialWindow materials;
    const struct {
        const char* name;
        // A factory rather than a ready dialog, so that each one is constructed after the ratio
        // has been switched.
        std::function<QDialog*()> make;
        QSize logical;
    } dialogs[] = {
        {"DlgMaterialAppend", [] { return new DlgMaterialAppend; }, QSize(560, 320)},
        {"DlgScanOffsetAdd", [] { return new DlgScanOffsetAdd; }, QSize(560, 320)},
        {"DlgMaterialLibrary", [] { return new DlgMaterialLibrary; }, QSize(560, 520)},
    };
    for (const int ratio : {1, 2}) {
        ASSERT_TRUE(useScreenOfHeight(ratio == 1 ? 1080 : 2880));
        ASSERT_EQ(FluDimension::getInstance()->getLogicPixelRatio(), static_cast<float>(ratio));
        for (const auto& d : dialogs) {
            const std::unique_ptr<QDialog> dialog(d.make());
            // Equal minimum and maximum mean a fixed size. For DlgMaterialAppend that is 560 x 320
            // at ratio 1 and 1120 x 640 at ratio 2.
            EXPECT_EQ(dialog->minimumSize(), d.logical * ratio) << d.name << " at " << ratio;
            EXPECT_EQ(dialog->maximumSize(), d.logical * ratio) << d.name << " at " << ratio;
        }
    }
    useScreenOfHeight(1080);
}

TEST(LaserScaledDialogsChild, PicturesAtRatioTwo)
{
    if (!inScaledDialogsChild())
        GTEST_SKIP() << "runs in a child process";
    ASSERT_TRUE(useScreenOfHeight(2880));
    FakeMaterialWindow materials;
    EXPECT_EQ(grabWindowPictures(QStringLiteral("materialappend_ratio2"), [] { return new DlgMaterialAppend; }).size(),
              4);
    EXPECT_EQ(grabWindowPictures(QStringLiteral("scanoffset_ratio2"), [] { return new DlgScanOffsetAdd; }).size(), 4);
    EXPECT_EQ(grabWindowPictures(QStringLiteral("materiallibrary_ratio2"),
                                 [] {
                                     auto* d = new DlgMaterialLibrary;
                                     d->setRecordFile(QStringLiteral(TK_BUILD_DATA_DIR "/files/StandardMaterials.psh"));
                                     return d;
                                 })
                  .size(),
              4);
    {
        FakeWindows window;
        // Each entry gives id, speed in mm/min, power in percent and mode; what is left out takes
        // a default. Layer 2 is thus a fill layer at 1200 and 80 percent, layer 5 an image layer
        // at 3000 and 30 percent.
        LayerDrawing drawing({{0}, {2, 1200, 80, 1}, {5, 3000, 30, 2}});
        EXPECT_EQ(grabWindowPictures(QStringLiteral("cutsettings_ratio2"), [] { return new DlgCutSettings; }).size(),
                  4);
        EXPECT_EQ(grabPagePictures(QStringLiteral("paletteengravelayer_ratio2"), QSize(720, 440),
                                   [] {
                                       auto* palette = new PaletteEngraveLayer();
                                       palette->updateLayerInfos();
                                       return palette;
                                   })
                      .size(),
                  4);
    }
    useScreenOfHeight(1080);
}

TEST(LaserScaledDialogsChild, JobPreviewOverlayKeepsItsScaledHeightWhenThePageIsLaidOut)
{
    if (!inScaledDialogsChild())
        GTEST_SKIP() << "runs in a child process";
    FakeWindows windows;
    for (const int ratio : {1, 2}) {
        ASSERT_TRUE(useScreenOfHeight(ratio == 1 ? 1080 : 2880));
        MainLaserWorkflow page;
        // The page grows with the ratio, to 2560 x 1600 at 2, so the overlay has the same share of
        // room in both rounds.
        page.resize(QSize(1280, 800) * ratio);
        page.show();
        // Layout requests still queued after show() are handled here; the geometry read below
        // could otherwise be from before the layout.
        QCoreApplication::processEvents();
        QWidget* wrap = page.findChild<QWidget*>(QStringLiteral("PreviewWrap"));
        QWidget* overlay = page.findChild<QWidget*>(QStringLiteral("PreviewControl"));
        ASSERT_NE(wrap, nullptr);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->height(), 80 * ratio) << "at " << ratio;
        // geometry() is in the parent's coordinates, so this comparison relies on PreviewWrap
        // being the direct parent of PreviewControl.
        EXPECT_TRUE(wrap->rect().contains(overlay->geometry())) << "at " << ratio;
        if (ratio == 2)
            EXPECT_TRUE(page.grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/MainLaserWorkflow_ratio2.png")));
    }
    useScreenOfHeight(1080);
}
