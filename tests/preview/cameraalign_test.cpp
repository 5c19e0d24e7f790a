// The camera alignment wizard and the camera settings on a stand-in main window with picture-file cameras:
// pages and buttons, the target placed, framed and cut, the photo captured and corrected, four markers, the
// perspective stored; the camera choice and the overlay opacity.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "test_output_folder.h"

#include "cameraaligncapture.h"
#include "cameraalignmarker.h"
#include "cameraalignproduce.h"
#include "dlgcameraalign.h"
#include "dlgcamerasettings.h"
#include "fake_camera_window.h"
#include "flucheckbox.h"
#include "flucombobox.h"
#include "flulineedit.h"
#include "flutext.h"
#include "page_pictures.h"

namespace {


// A 60 × 40 mm target whose reference points, through the device matrix below, come out as (50, 40) and (10, 20):
// the page has to order them.
constexpr const char* caTarget = R"svg(<svg viewBox="0 0 60 40">
  <path style="fill:none;stroke:#000000;" d="M0,0 L60,0 L60,-40 L0,-40 Z"/>
  <circle style="fill:#000000;stroke:none;" cx="10" cy="-10" r="1"/>
</svg>)svg";

// Sends a left press and then a release straight to the widget. sendEvent returns only after the
// handlers have run, so a test can check the markers on the very next line.
void caClick(QWidget& w, QPointF pos)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The release names the left button as its cause but no button as still held, which is how
        // Qt describes a real release.
        QMouseEvent event(type, pos, w.mapToGlobal(pos), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&w, &event);
    }
}

// A stand-in window with one 1920 × 1080 picture camera, the target in "files", and an open GRBL device whose
// matrix mirrors both axes.
class CameraAlignTest : public ::testing::Test {
protected:
    // The photo and the target are on disk before the window is built on the folder. A test that
    // adds a picture afterwards has to call renewContext(), as the camera settings test does.
    void SetUp() override
    {
        folder = testOutputFolder();
        QDir().mkpath(folder + QStringLiteral("/files/camera"));
        QImage photo(1920, 1080, QImage::Format_RGB888);
        photo.fill(QColor(190, 190, 185));
        ASSERT_TRUE(photo.save(folder + QStringLiteral("/files/camera/bed.png")));
        writeTarget();
        window = std::make_unique<FakeCameraWindow>(folder);
        device = std::make_shared<LaserDevice>();
        device->setControlType(LaserDef::GRBL);
        device->setDeviceType(QStringLiteral("Quenby"));
        device->setXAxisStroke(60);
        device->setYAxisStroke(40);
        window->current = device;
        window->devices = {device};
        // Maps x to 60 - x and y to 50 - y. The corner (0, 0) becomes (60, 50) and (60, 40)
        // becomes (0, 10), which are the four numbers of the frame call expected further down.
        // Changing this matrix changes the produce points too.
        window->matrix = QTransform(-1, 0, 0, -1, 60, 50);
        window->rect = QRectF(0, 0, 60, 40);
    }
    void writeTarget()
    {
        QFile file(folder + QStringLiteral("/files/CameraAlign.svg"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed, and so flushed, when the QFile goes out of scope, so the target can
        // be read as soon as this helper returns.
        file.write(caTarget);
    }
    void openCamera()
    {
        // The steps run in this order: pick the camera, list its formats, open it. The check at
        // the end stops the helper with a failure if no usable stream came out of it.
        CameraStation& camera = window->getCamera();
        camera.setCameraDeviceID(0);
        camera.availableCameraFormats();
        camera.openCamera();
        ASSERT_TRUE(camera.checkCameraValid(false));
    }
    // A wizard shown as the main window's command shows it, and left open.
    std::unique_ptr<DlgCameraAlign> showWizard()
    {
        // The caller owns the wizard and has to keep the pointer. If the result is dropped, the
        // wizard is destroyed at the end of that statement.
        auto wizard = std::make_unique<DlgCameraAlign>();
        wizard->show();
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so
        // only compile in void functions.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(wizard.get()));
        return wizard;
    }

    QString folder;
    // One test replaces this window in the middle of its run, so references taken from it, such as
    // the camera station, must not be kept across such a change.
    std::unique_ptr<FakeCameraWindow> window;
    std::shared_ptr<LaserDevice> device;
};

// Walks all three pages and checks that Next follows the marker count: closed at three, open at
// four, closed again after an undo and after finishing.
TEST_F(CameraAlignTest, NextWaitsForFourMarkersAndFinishesOnce)
{
    openCamera();
    auto wizard = showWizard();
    EXPECT_EQ(wizard->currentPage(), 0);
    EXPECT_FALSE(wizard->previousEnabled());
    EXPECT_TRUE(wizard->nextEnabled());
    wizard->onPreviousClicked(); // nothing before the first page
    EXPECT_EQ(wizard->currentPage(), 0);

    wizard->onNextClicked();
    EXPECT_EQ(wizard->currentPage(), 1);
    // The photo is captured before the marker page opens, since the clicks made there are turned
    // into pixels of that photo.
    wizard->capturePage()->onButtonCaptureClicked();
    wizard->onNextClicked();
    EXPECT_EQ(wizard->currentPage(), 2);
    EXPECT_TRUE(wizard->previousEnabled());
    EXPECT_FALSE(wizard->nextEnabled()); // no marker yet

    CameraMarker2DPreview* preview = wizard->markerPage()->preview();
    // Widget positions, clockwise from the top left. The order matters: click k is paired with
    // produce point k when the perspective is computed, so (100, 60) belongs to (10, 20) and (540,
    // 340) to (50, 40).
    const QPointF clicks[] = {{100, 60}, {540, 60}, {540, 340}, {100, 340}};
    for (int k = 0; k < 3; ++k) {
        caClick(*preview, clicks[k]);
    }
    EXPECT_FALSE(wizard->nextEnabled());
    wizard->onNextClicked(); // refused: three markers
    // The refusal is silent: neither an alert nor any other call reaches the window.
    EXPECT_TRUE(window->calls.isEmpty()) << window->calls.join(", ").toStdString();
    caClick(*preview, clicks[3]);
    EXPECT_TRUE(wizard->nextEnabled());
    preview->undoMarker();
    EXPECT_FALSE(wizard->nextEnabled());
    preview->redoMarker();
    EXPECT_TRUE(wizard->nextEnabled());

    wizard->onNextClicked();
    // Comparing the whole list also proves that the alert came just once and that finishing sent
    // nothing else.
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("alert align finished")});
    EXPECT_EQ(wizard->currentPage(), 2);
    EXPECT_TRUE(wizard->previousEnabled());
    // Next stays closed although all four markers are still there, so the same result cannot be
    // stored twice in a row. Going back a page and forward again reopens it, as checked at the
    // end.
    EXPECT_FALSE(wizard->nextEnabled());
    // The clicked markers, in photo pixels, land on the produce points × 6.
    const QList<QPointF> markers = wizard->markerPage()->getMarkerPoints();
    // The target gives only two opposite points, (50, 40) and (10, 20). The page makes the
    // rectangle from their smallest and largest x and y, starting at the smallest pair and
    // changing x first.
    const QList<QPointF> produce{{10, 20}, {50, 20}, {50, 40}, {10, 40}};
    EXPECT_EQ(wizard->producePage()->getProducePoints(), produce);
    // The expected value comes from the same CameraCorrection function, so this checks which
    // points were used and that the result was stored, not the arithmetic.
    EXPECT_EQ(device->getDeviceSettings().getInversePerspective(), CameraCorrection::perspective(markers, produce));

    wizard->onPreviousClicked();
    EXPECT_EQ(wizard->currentPage(), 1);
    EXPECT_TRUE(wizard->nextEnabled());
    wizard->onNextClicked();
    EXPECT_TRUE(wizard->nextEnabled()); // the markers are kept
}

TEST_F(CameraAlignTest, TargetKindFollowsTheControlType)
{
    struct Case {
        const char* name;
        bool device;
        LaserDef::ControlType type;
        bool gcode;
    };
    // Having no device counts as G-code. Of the types listed, VELTRA alone takes the other kind of
    // target.
    const Case cases[] = {
        {"NoDevice", false, LaserDef::NONE, true},
        {"Grbl", true, LaserDef::GRBL, true},
        {"Drumlin", true, LaserDef::DRUMLIN, true},
        {"Veltra", true, LaserDef::VELTRA, false},
    };
    for (const Case& c : cases) {
        // A new window drops what SetUp gave the old one, so current and rect are set again. The
        // matrix is left at its default, as only readiness is checked here.
        window = std::make_unique<FakeCameraWindow>(folder);
        device->setControlType(c.type);
        window->current = c.device ? device : nullptr;
        window->rect = QRectF(0, 0, 60, 40);
        auto wizard = showWizard();
        EXPECT_EQ(CameraAlignProduce::alignIsGCode(), c.gcode) << c.name;
        EXPECT_EQ(window->getAppWindow().cameraAlignReady(c.gcode), true) << c.name;
        // In the Veltra pass this asks for the G-code target, which the passes before had made
        // ready, and it must not count any more.
        EXPECT_EQ(window->getAppWindow().cameraAlignReady(!c.gcode), false) << c.name;
    }
}

TEST_F(CameraAlignTest, FrameAndStartUseTheTargetAndOnlyTheTarget)
{
    // No camera is opened in this test: framing, focusing and starting work without one.
    auto wizard = showWizard();
    CameraAlignProduce* page = wizard->producePage();
    page->onBtnFrameClicked();
    page->onBtnFocusClicked();
    page->onBtnProduceStartClicked();
    page->onBtnProduceStopClicked();
    const QString job = window->cacheDir + QStringLiteral("/CameraAlign.nc");
    // The frame is the 60 × 40 rectangle sent through the device matrix, hence 60 50 0 10 and not
    // 0 0 60 40. The exact list also fixes the order and rules out extra calls.
    EXPECT_EQ(window->calls,
              (QStringList{QStringLiteral("frame 60 50 0 10"), QStringLiteral("focus"), QStringLiteral("start ") + job,
                           QStringLiteral("stop")}));
    EXPECT_EQ(window->callsOf(QStringLiteral("start ")), QStringList{QStringLiteral("start ") + job});
    QFile file(job);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[STREAM_START]"));
    EXPECT_TRUE(text.contains("[STREAM_END]"));

    // Without an open device nothing is written or sent.
    window->deviceOpen = false;
    window->calls.clear();
    // The job written by the first start is removed, otherwise the last check would find that old
    // file.
    QFile::remove(job);
    page->onBtnProduceStartClicked();
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("alert connect")});
    EXPECT_FALSE(QFile::exists(job));
}

TEST_F(CameraAlignTest, MissingTargetRefusesFrameStartAndFinishWithAReason)
{
    // A target read at an earlier opening must not stand in for the missing one.
    showWizard();
    // The first wizard is already gone, as its pointer was not kept, yet its target still counts
    // as ready. This makes sure there really is an earlier target that could be used by mistake.
    ASSERT_TRUE(window->getAppWindow().cameraAlignReady(true));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/files/CameraAlign.svg")));
    const QString job = window->cacheDir + QStringLiteral("/CameraAlign.nc");
    QFile stale(job);
    // A job left over from before lies where Start would write its own. If Start sent whatever
    // file it found there, the check for "start " calls below would show it.
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("G1 X500 Y500\n");
    stale.close();

    openCamera();
    auto wizard = showWizard();
    EXPECT_TRUE(wizard->producePage()->getProducePoints().isEmpty());
    wizard->producePage()->onBtnFrameClicked();
    wizard->producePage()->onBtnProduceStartClicked();
    // One report for Frame and one for Start. The loop then checks that each names the missing
    // file.
    ASSERT_EQ(window->calls.size(), 2);
    for (const QString& call : window->calls) {
        EXPECT_TRUE(call.startsWith(QStringLiteral("problem ")) && call.contains(QStringLiteral("CameraAlign.svg")))
            << call.toStdString();
    }
    EXPECT_TRUE(window->callsOf(QStringLiteral("start ")).isEmpty());

    // The missing target does not block the pages themselves: the photo and all four markers can
    // still be made, so the finish below is refused for the target alone.
    wizard->onNextClicked();
    wizard->capturePage()->onButtonCaptureClicked();
    wizard->onNextClicked();
    for (const QPointF& p : {QPointF(100, 60), QPointF(540, 60), QPointF(540, 340), QPointF(100, 340)}) {
        caClick(*wizard->markerPage()->preview(), p);
    }
    window->calls.clear();
    // Plain auto makes a copy, so the comparison after the refused finish is against the old value
    // and not against the device's live settings.
    const auto before = device->getDeviceSettings().getInversePerspective();
    wizard->onNextClicked();
    ASSERT_EQ(window->calls.size(), 1);
    EXPECT_TRUE(window->calls[0].startsWith(QStringLiteral("problem ")));
    EXPECT_EQ(device->getDeviceSettings().getInversePerspective(), before);
}

TEST_F(CameraAlignTest, CapturePageShowsBothPicturesFitted)
{
    openCamera();
    auto wizard = showWizard();
    CameraAlignCapture* page = wizard->capturePage();
    page->onButtonCaptureClicked();
    ASSERT_FALSE(page->captureLabel()->pixmap().isNull());
    // The 1920 × 1080 photo keeps its proportions and the height is cut to whole pixels: 360 ×
    // 1080 / 1920 = 202.5 gives 202, and 530 × 1080 / 1920 = 298.1 gives 298.
    EXPECT_EQ(page->captureLabel()->pixmap().size(), QSize(360, 202));
    EXPECT_EQ(page->undistortedLabel()->pixmap().size(), QSize(530, 298));
    EXPECT_TRUE(window->calls.isEmpty());

    // Without a stream both pictures stay and the camera alert comes once for each.
    window->getCamera().closeCamera();
    page->onButtonCaptureClicked();
    EXPECT_EQ(window->calls,
              (QStringList{QStringLiteral("alert change camera"), QStringLiteral("alert change camera")}));
    EXPECT_EQ(page->captureLabel()->pixmap().size(), QSize(360, 202));
    page->onButtonHomeClicked();
    EXPECT_EQ(window->calls.last(), QStringLiteral("home"));
}

TEST_F(CameraAlignTest, WizardOpensOnlyWithAUsableCamera)
{
    // Lets the window's align command run the real wizard, so the test covers the way from the
    // command to the dialog.
    window->alignHook = [] { DlgCameraAlign::run(nullptr); };
    // The closed case has to come first, because nothing closes the camera again once openCamera()
    // has run.
    for (const bool cameraOpen : {false, true}) {
        if (cameraOpen) {
            openCamera();
        }
        window->calls.clear();
        int opened = 0;
        // The wizard runs modally: close it once it shows.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            // With no modal widget the cast gets null and yields null, so an early tick does
            // nothing and the timer simply tries again 10 ms later.
            if (auto* wizard = qobject_cast<DlgCameraAlign*>(QApplication::activeModalWidget())) {
                ++opened;
                EXPECT_EQ(wizard->currentPage(), 0);
                wizard->reject();
            }
        });
        closer.start(10);
        // Blocks until the wizard is closed. The timer fires inside the wizard's own event loop;
        // without its reject() this call would not return.
        window->onDeviceCameraAlignClicked();
        EXPECT_EQ(opened, cameraOpen ? 1 : 0);
        QStringList expected{QStringLiteral("camera align")};
        if (!cameraOpen) {
            expected << QStringLiteral("alert change camera");
        }
        EXPECT_EQ(window->calls, expected);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Camera settings

class CameraSettingsTest : public CameraAlignTest {};

TEST_F(CameraSettingsTest, ChoosingNoneClosesAndACameraAfterItOpensAgain)
{
    QImage other(64, 48, QImage::Format_RGB888);
    other.fill(Qt::white);
    ASSERT_TRUE(other.save(folder + QStringLiteral("/files/camera/  side .png")));
    // The second picture was saved after SetUp had built the window, so the camera list has to be
    // renewed to include it.
    window->getCamera().renewContext();
    DlgCameraSettings dialog;
    EXPECT_EQ(dialog.currentCameraIndex(), 0);
    CameraStation& camera = window->getCamera();
    // Names trimmed, after "None", in the camera list's order.
    dialog.refreshCameraNames();
    // "side" stands before "bed" although it would sort after it once trimmed: the order is that
    // of the camera list, not of the shown names.
    const QStringList names{QStringLiteral("None"), QStringLiteral("side"), QStringLiteral("bed")};
    for (int k = 0; k < names.size(); ++k) {
        dialog.cameraCombo()->setIndex(k);
        EXPECT_EQ(dialog.cameraCombo()->getText(), names[k]);
    }
    dialog.cameraCombo()->setIndex(0);

    dialog.onComboCameraIndexChanged(1);
    // A stream ID of -1 means closed. The ID is kept to tell whether a later choice leaves the
    // stream alone or opens a new one.
    const int stream = camera.getCameraStreamID();
    EXPECT_NE(stream, -1);
    EXPECT_EQ(camera.getCurrentFormat().width, 64u);
    dialog.onComboCameraIndexChanged(1); // the same camera twice opens it once
    EXPECT_EQ(camera.getCameraStreamID(), stream);
    dialog.onComboCameraIndexChanged(0);
    EXPECT_EQ(camera.getCameraStreamID(), -1);
    EXPECT_EQ(camera.onDeviceCaptureClicked(), QString());
    dialog.onComboCameraIndexChanged(2);
    EXPECT_NE(camera.getCameraStreamID(), -1);
    EXPECT_EQ(camera.getCurrentFormat().width, 1920u);
    EXPECT_FALSE(camera.onDeviceCaptureClicked().isEmpty());

    // After a rescan the camera already open is opened again when picked.
    dialog.onComboCameraClicked();
    EXPECT_EQ(dialog.currentCameraIndex(), 0);
    // The rescan has put the choice back to "None" but left the stream open. Picking camera 2 now
    // counts as a change and gives a new ID, unlike the repeated pick of camera 1 above.
    const int before = camera.getCameraStreamID();
    dialog.onComboCameraIndexChanged(2);
    EXPECT_NE(camera.getCameraStreamID(), before);
}

TEST_F(CameraSettingsTest, OpacityIsClampedShownAndAppliedOnlyWhileChecked)
{
    DlgCameraSettings dialog;
    struct Case {
        const char* typed;
        const char* shown;
        int applied;
    };
    // The percent sign is optional and numbers are held within 0 to 100. 99999999999 does not fit
    // a 32-bit int and ends at 0 like "abc", not at 100 like "150%".
    const Case cases[] = {
        {"80", "80%", 80}, {"150%", "100%", 100}, {"-5", "0%", 0},
        {"abc", "0%", 0},  {"35%", "35%", 35},    {"99999999999", "0%", 0},
    };
    for (const Case& c : cases) {
        window->calls.clear();
        dialog.onTransparentEditFinished(QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog.opacityEdit()->text(), QString::fromLatin1(c.shown)) << c.typed;
        // Each edit sends exactly one call, even when the value stays the same, as from "-5" to
        // "abc".
        EXPECT_EQ(window->calls, QStringList{QStringLiteral("opacity %1").arg(c.applied)}) << c.typed;
    }
    dialog.opacityCheck()->setChecked(false);
    // Cleared after the box is unchecked, so that only calls caused by the edit are counted. The
    // typed 20 is kept and sent once the box is checked again.
    window->calls.clear();
    dialog.onTransparentEditFinished(QStringLiteral("20"));
    EXPECT_EQ(dialog.opacityEdit()->text(), QStringLiteral("20%"));
    EXPECT_TRUE(window->calls.isEmpty());
    dialog.opacityCheck()->setChecked(true);
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("opacity 20")});
}

} // namespace

namespace {
// Each page of the wizard with something on it, and the camera settings, in both themes and languages.
TEST_F(CameraAlignTest, PicturesForAPersonToLookAt)
{
    openCamera();
    for (int page = 0; page < 3; ++page) {
        const QStringList saved =
            grabWindowPictures(QStringLiteral("camera_align_page%1").arg(page + 1), [this, page]() -> QWidget* {
                auto* wizard = new DlgCameraAlign();
                wizard->show();
                // Page 0 needs no step, page 1 a capture and one Next, page 2 a capture and two.
                // The capture slot is called while the first page is still current.
                for (int k = 0; k < page; ++k) {
                    if (k == 0) {
                        wizard->capturePage()->onButtonCaptureClicked();
                    }
                    wizard->onNextClicked();
                }
                if (page == 2) {
                    for (const QPointF& p :
                         {QPointF(100, 60), QPointF(540, 60), QPointF(540, 340), QPointF(100, 340)}) {
                        caClick(*wizard->markerPage()->preview(), p);
                    }
                }
                return wizard;
            });
        // Two themes times two languages.
        EXPECT_EQ(saved.size(), 4);
    }
    EXPECT_EQ(grabWindowPictures(QStringLiteral("camera_settings"), [] { return new DlgCameraSettings(); }).size(), 4);
}
} // namespace
