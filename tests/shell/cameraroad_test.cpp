// The camera alignment road, once, through the real main window under Xvfb with a picture-file camera and the
// scripted GRBL machine over a socat pseudo-terminal pair: the camera picked in the camera settings from the laser
// palette's gear, the wizard started from there, the target framed and cut on the machine, the photo taken, its
// four markers clicked, the perspective stored in the device (and kept over a restart), and the corrected bed
// picture shown under the drawing by the palette's overlay button. And from a fresh home without a connected
// machine: a picture put into the camera folder is listed after Refresh, the photo is taken and corrected without
// any alert, and the marker page shows it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "../devices/grblpeer.h"
#include "../devices/scriptedmachine.h"
#include "alertrecorder.h"
#include "appdirs.h"
#include "cameraaligncapture.h"
#include "cameraalignmarker.h"
#include "cameraalignproduce.h"
#include "cameracorrection.h"
#include "camerastation.h"
#include "canvaswidget.h"
#include "dlgcameraalign.h"
#include "dlgcamerasettings.h"
#include "flucombobox.h"
#include "flupopup.h"
#include "flupopupitem.h"
#include "flupushbutton.h"
#include "flutext.h"
#include "flutoolbutton.h"
#include "controller.h"
#include "laserdevice.h"
#include "laserwindowtest.h"
#include "machineline.h"
#include "mainprojecttab.h"
#include "palettelaser.h"
#include "propertiespanel.h"
#include "qc_applicationwindow.h"
#include "qg_graphicview.h"

namespace {
constexpr int kCameraRoadWaitMs = 20000;
// The photo the picture camera serves: a pale bed with the cut target's marker rectangle in one strong colour,
// so that where the corrected picture puts it is plain to see on the canvas.
const QColor kBedColour(230, 120, 20);
const QColor kPaleBed(245, 245, 240);
constexpr const char* kAlignFinished = "Tip";
// Where the user finds the target's markers on the corrected photo, in its pixels, in their numbered order.
constexpr QPointF kPhotoMarkers[4] = {{400, 250}, {880, 250}, {880, 520}, {400, 520}};

// A press and a release where a pointer clicks, delivered to the widget itself: the wizard and the settings run
// modally, and a popup row takes its click this way too.
void cameraRoadClick(QWidget* widget, QPointF at)
{
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

template <typename T> T* cameraRoadButton(QWidget* root, const QString& text)
{
    for (T* b : root->findChildren<T*>()) {
        if (b->text() == text && b->isVisible())
            return b;
    }
    return nullptr;
}

// The strong colour laid half-transparent over the page.
bool isBedColoured(const QColor& c) { return c.red() - c.blue() > 60 && c.red() > c.green() + 25; }

int bedColouredPixels(QWidget* canvas)
{
    const QImage picture = canvas->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2)
            count += isBedColoured(picture.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

// Runs step once the next modal widget of type T is the active one; whatever step leaves, the widget is closed
// afterwards, so a failed step never leaves the road waiting on a modal loop. The watch ends with owner.
template <typename T> void onNextModal(QObject* owner, const std::function<void(T*)>& step)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal)
            return;
        poll->stop();
        poll->deleteLater();
        step(modal);
        if (modal->isVisible())
            modal->reject();
    });
    poll->start();
}

class CameraRoadTest : public LaserWindowTest {
protected:
    void SetUp() override
    {
        LaserWindowTest::SetUp();
        const QString files = window->getFilesDir();
        QDir().mkpath(files + QStringLiteral("/camera"));
        QImage photo(1280, 720, QImage::Format_RGB888);
        photo.fill(kPaleBed);
        QPainter paint(&photo);
        paint.fillRect(QRectF(kPhotoMarkers[0], kPhotoMarkers[2]), kBedColour);
        paint.end();
        ASSERT_TRUE(photo.save(files + QStringLiteral("/camera/bed.png")));
        // The target is the one the program ships, where the build put it beside the program; the user's folders
        // hold none.
        AppDirs::setProgramDir(QFileInfo(QStringLiteral(TK_PROGRAM_PATH)).absolutePath());
        ASSERT_FALSE(QFileInfo::exists(files + QStringLiteral("/CameraAlign.svg")));
    }

    PaletteLaser* palette() const
    {
        MainProjectTab* tab = window->getCurrentMainProjectTab();
        return tab ? tab->findChild<PropertiesPanel*>()->getPaletteLaser() : nullptr;
    }

    // The settings: the picture camera picked from the camera list as a user does, then the wizard.
    void driveSettings(DlgCameraSettings* settings, GrblPeer& peer)
    {
        FluComboBox* combo = settings->cameraCombo();
        cameraRoadClick(combo, QPointF(combo->width() / 2.0, combo->height() / 2.0));
        auto* popup = combo->findChild<FluPopup*>();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, kCameraRoadWaitMs));
        FluPopupItem* bedRow = nullptr;
        for (FluPopupItem* row : popup->findChildren<FluPopupItem*>()) {
            if (combo->getItemTexts().value(row->getIndex()) == QStringLiteral("bed"))
                bedRow = row;
        }
        ASSERT_NE(bedRow, nullptr) << combo->getItemTexts().join(u'|').toStdString();
        cameraRoadClick(bedRow, bedRow->rect().center());
        EXPECT_EQ(combo->getText(), QStringLiteral("bed"));
        CameraStation& camera = window->getCamera();
        ASSERT_NE(camera.getCameraStreamID(), -1);
        EXPECT_EQ(camera.getCurrentFormat().width, 1280u);

        FluPushButton* align = cameraRoadButton<FluPushButton>(settings, QStringLiteral("Camera alignment"));
        ASSERT_NE(align, nullptr);
        bool wizardRan = false;
        onNextModal<DlgCameraAlign>(window.get(), [&](DlgCameraAlign* wizard) {
            wizardRan = true;
            driveWizard(wizard, peer);
        });
        QTest::mouseClick(align, Qt::LeftButton);
        EXPECT_TRUE(wizardRan);
    }

    // The wizard's three pages as a user takes them.
    void driveWizard(DlgCameraAlign* wizard, GrblPeer& peer)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
        FluPushButton* next = cameraRoadButton<FluPushButton>(wizard, QStringLiteral("Next"));
        ASSERT_NE(next, nullptr);

        // Page 1: frame the target on the material, then cut it.
        CameraAlignProduce* produce = wizard->producePage();
        QTest::mouseClick(cameraRoadButton<FluPushButton>(produce, QStringLiteral("Frame")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return peer.lines.filter(QStringLiteral("$J=")).size() >= 4 && !peer.moving(); }, kCameraRoadWaitMs))
            << peer.lines.join(u'|').toStdString();
        EXPECT_FALSE(peer.beamOn());
        // The frame traces the target's border, centred on the 400 x 300 mm bed.
        const QString frame = peer.lines.filter(QStringLiteral("$J=")).join(u'|');
        for (const char* edge : {"X100", "X300", "Y75", "Y225"})
            EXPECT_TRUE(frame.contains(QLatin1String(edge))) << edge << " " << frame.toStdString();
        // Nothing but Hold, Resume and Stop reaches the machine until the program has seen the frame done.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const MainWindow::DevicePtr device = window->getCurrentDevice();
                return device && device->getController() && !device->getController()->frameOnMachine();
            },
            kCameraRoadWaitMs))
            << "waiting for the frame to be done";
        jobStart = static_cast<int>(peer.lines.size());
        QTest::mouseClick(cameraRoadButton<FluPushButton>(produce, QStringLiteral("Start")), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return window->getDeviceProduceState().finished == ProduceState::kJobCompleted; }, kCameraRoadWaitMs))
            << peer.lines.mid(jobStart).join(u'|').toStdString();
        producePoints = produce->getProducePoints();

        // Page 2: the photo, as taken and with the lens corrected.
        QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_EQ(wizard->currentPage(), 1);
        CameraAlignCapture* capture = wizard->capturePage();
        QTest::mouseClick(cameraRoadButton<FluPushButton>(capture, QStringLiteral("Image capture")), Qt::LeftButton);
        EXPECT_FALSE(capture->captureLabel()->pixmap().isNull());
        EXPECT_FALSE(capture->undistortedLabel()->pixmap().isNull());

        // Page 3: the four markers clicked where they lie on the corrected photo; Finish waits for the fourth.
        QTest::mouseClick(next, Qt::LeftButton);
        ASSERT_EQ(wizard->currentPage(), 2);
        CameraMarker2DPreview* preview = wizard->markerPage()->preview();
        ASSERT_TRUE(QTest::qWaitFor([preview] { return !preview->getShownImageSize().isEmpty(); }, kCameraRoadWaitMs));
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(next->isEnabled(), false) << k;
            cameraRoadClick(preview, preview->view().widgetPosition(kPhotoMarkers[k]));
        }
        markers = wizard->markerPage()->getMarkerPoints();
        ASSERT_EQ(markers.size(), 4);
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(markers[k].x(), kPhotoMarkers[k].x(), 1.0) << k;
            EXPECT_NEAR(markers[k].y(), kPhotoMarkers[k].y(), 1.0) << k;
        }
        ASSERT_TRUE(next->isEnabled());
        QTest::mouseClick(next, Qt::LeftButton);
        EXPECT_FALSE(next->isEnabled());
        QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
        EXPECT_TRUE(wizard->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/cameraroad_markers.png")));
        wizard->reject();
    }

    int jobStart = 0;
    QList<QPointF> producePoints;
    QList<QPointF> markers;
};
} // namespace

TEST_F(CameraRoadTest, TargetCutPhotoMarkedPerspectiveStoredAndOverlayShown)
{
    ScriptedMachine machine;
    ASSERT_TRUE(machine.isReady());
    GrblPeer& peer = machine.peer;
    AlertRecorder alerts;

    window->resize(1400, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->onProjectTabAddClicked();
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->connectUSBDevice(0, machine.pty.programEnd());
    ASSERT_EQ(window->getDeviceConnectType(), 1);
    // The link is open once the machine's settings are read and it reports its state; the machine homes, so its user
    // is asked to home it then.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return window->getDeviceMachineState() == LaserDef::IDLE
                && alerts.titles.contains(QStringLiteral("Device Home"));
        },
        kCameraRoadWaitMs));
    const std::shared_ptr<LaserDevice> device = window->getCurrentDevice();
    ASSERT_NE(device, nullptr);
    const auto before = device->getDeviceSettings().getInversePerspective();

    auto* canvas = window->getCurrentMainProjectTab()->findChild<CanvasWidget*>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return canvas->isInitialised(); }, kCameraRoadWaitMs));
    EXPECT_LT(bedColouredPixels(canvas), 50);

    // The laser palette's gear opens the camera settings.
    PaletteLaser* laserPalette = palette();
    ASSERT_NE(laserPalette, nullptr);
    FluPushButton* overlay = cameraRoadButton<FluPushButton>(laserPalette, QStringLiteral("Update Overlay"));
    ASSERT_NE(overlay, nullptr);
    const QList<FluToolButton*> gears =
        overlay->parentWidget()->findChildren<FluToolButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(gears.size(), 1);
    bool settingsShown = false;
    onNextModal<DlgCameraSettings>(window.get(), [&](DlgCameraSettings* settings) {
        settingsShown = true;
        driveSettings(settings, peer);
    });
    QTest::mouseClick(gears.first(), Qt::LeftButton);
    ASSERT_TRUE(settingsShown);
    ASSERT_FALSE(HasFatalFailure());

    // The target's job went to the machine as written, up to its program end, whose answer ended the job: each line as
    // the machine reads it (upper-cased, its comments gone), and no stream mark, which this plain firmware would
    // refuse.
    QFile job(CameraAlignProduce::jobPath());
    ASSERT_TRUE(job.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList written;
    for (const QByteArray& raw : job.readAll().split('\n')) {
        const QString line = MachineLine::of(QString::fromUtf8(raw));
        if (!line.isEmpty())
            written << line;
    }
    ASSERT_TRUE(written.contains(QStringLiteral("[STREAM_START]")));
    ASSERT_TRUE(written.contains(QStringLiteral("M30")));
    written = written.mid(0, written.indexOf(QStringLiteral("M30")) + 1);
    written.removeAll(QStringLiteral("[STREAM_START]"));
    EXPECT_EQ(peer.lines.mid(jobStart, written.size()), written);
    EXPECT_TRUE(peer.lockedOut.isEmpty()) << peer.lockedOut.join(u'|').toStdString();
    EXPECT_FALSE(peer.beamOn());

    // The perspective from the clicked markers to the target's points is the device's now, and the only alerts
    // were the home question on connecting and the wizard's own end.
    ASSERT_EQ(producePoints.size(), 4);
    const auto stored = device->getDeviceSettings().getInversePerspective();
    EXPECT_NE(stored, before);
    EXPECT_EQ(stored, CameraCorrection::perspective(markers, producePoints));
    EXPECT_EQ(alerts.titles, (QStringList{QStringLiteral("Device Home"), QLatin1String(kAlignFinished)}))
        << alerts.messages.join(u'|').toStdString();

    // The palette's overlay button lays the corrected bed picture under the drawing.
    QTest::mouseClick(overlay, Qt::LeftButton);
    QG_GraphicView* view = QC_ApplicationWindow::getAppWindow()->getCurrentWindowGraphicView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDeviceOverlayImage().size(),
              CameraCorrection::bedPictureSize(device->getXAxisStroke(), device->getYAxisStroke()));
    ASSERT_TRUE(QTest::qWaitFor([canvas] { return bedColouredPixels(canvas) > 2000; }, kCameraRoadWaitMs))
        << bedColouredPixels(canvas);
    // The marked rectangle lies on the target's marker rectangle (110..290 x 85..215 mm on the machine), with the
    // pale rest of the photo around it.
    const QImage shown = canvas->grab().toImage();
    struct Spot {
        double x;
        double y;
        bool marked;
    };
    // Spots between the grid's lines, which lie every 10 mm.
    for (const Spot& spot : {Spot{195, 145, true}, Spot{125, 95, true}, Spot{275, 205, true}, Spot{55, 45, false},
                             Spot{345, 45, false}, Spot{55, 255, false}, Spot{345, 255, false}}) {
        const RS_Vector gui = view->toGui(RS_Vector(spot.x, spot.y));
        double x = gui.x;
        double y = gui.y;
        QC_ApplicationWindow::getAppWindow()->getGraphicPosition(x, y);
        ASSERT_NEAR(x, spot.x, 1.0);
        ASSERT_NEAR(y, spot.y, 1.0);
        EXPECT_EQ(isBedColoured(shown.pixelColor(static_cast<int>(gui.x), static_cast<int>(gui.y))), spot.marked)
            << spot.x << ", " << spot.y;
    }
    EXPECT_TRUE(window->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/cameraroad_overlay.png")));

    // The calibration is kept with the device over a restart.
    window->disconnectUSBDevice();
    window.reset();
    window = std::make_unique<MainWindow>();
    const QList<std::shared_ptr<LaserDevice>> devices = window->getDeviceList();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.first()->getDeviceSettings().getInversePerspective(), stored);
}

TEST_F(CameraRoadTest, FromAFreshHomeRefreshListsANewPictureAndThePhotoIsMarkedWithoutAMachine)
{
    // A home of its own: nothing of the user's but the one photo in the camera folder.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    AlertRecorder alerts;
    window->resize(1400, 1000);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->onProjectTabAddClicked();
    // Chosen as the device manager's Ok does, never connected.
    window->addDeviceToDeviceList(QStringLiteral("GRBL"), QStringLiteral("Own"), QStringLiteral("Bench laser"), 400,
                                  300, LaserDef::FRONT_LEFT);
    window->selectDeviceFromDeviceList(0);
    ASSERT_EQ(window->getCurrentDevice(), nullptr);

    PaletteLaser* laserPalette = palette();
    ASSERT_NE(laserPalette, nullptr);
    FluPushButton* overlay = cameraRoadButton<FluPushButton>(laserPalette, QStringLiteral("Update Overlay"));
    ASSERT_NE(overlay, nullptr);
    const QList<FluToolButton*> gears =
        overlay->parentWidget()->findChildren<FluToolButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(gears.size(), 1);
    int photoPixels = 0;
    bool wizardRan = false;
    onNextModal<DlgCameraSettings>(window.get(), [&](DlgCameraSettings* settings) {
        FluComboBox* combo = settings->cameraCombo();
        ASSERT_FALSE(combo->getItemTexts().contains(QStringLiteral("side")));
        // A picture put into the folder while the settings are open is there after Refresh.
        QImage side(320, 240, QImage::Format_RGB888);
        side.fill(Qt::gray);
        ASSERT_TRUE(side.save(window->getFilesDir() + QStringLiteral("/camera/side.png")));
        QTest::mouseClick(settings->refreshButton(), Qt::LeftButton);
        EXPECT_TRUE(combo->getItemTexts().contains(QStringLiteral("side")))
            << combo->getItemTexts().join(u'|').toStdString();
        const int bed = static_cast<int>(combo->getItemTexts().indexOf(QStringLiteral("bed")));
        ASSERT_GT(bed, 0);
        combo->setIndex(bed);
        settings->onComboCameraIndexChanged(bed);
        ASSERT_NE(window->getCamera().getCameraStreamID(), -1);

        onNextModal<DlgCameraAlign>(window.get(), [&](DlgCameraAlign* wizard) {
            wizardRan = true;
            ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard));
            // The shipped target was read: its marker points are known before anything is cut.
            EXPECT_EQ(wizard->producePage()->getProducePoints().size(), 4);
            FluPushButton* next = cameraRoadButton<FluPushButton>(wizard, QStringLiteral("Next"));
            ASSERT_NE(next, nullptr);
            QTest::mouseClick(next, Qt::LeftButton);
            CameraAlignCapture* capture = wizard->capturePage();
            QTest::mouseClick(cameraRoadButton<FluPushButton>(capture, QStringLiteral("Image capture")),
                              Qt::LeftButton);
            EXPECT_FALSE(capture->captureLabel()->pixmap().isNull());
            EXPECT_FALSE(capture->undistortedLabel()->pixmap().isNull());
            QTest::mouseClick(next, Qt::LeftButton);
            ASSERT_EQ(wizard->currentPage(), 2);
            CameraMarker2DPreview* preview = wizard->markerPage()->preview();
            ASSERT_TRUE(QTest::qWaitFor([preview] { return bedColouredPixels(preview) > 0; }, kCameraRoadWaitMs));
            photoPixels = bedColouredPixels(preview);
            QDir().mkpath(QStringLiteral(TK_TEST_OUTPUT_DIR));
            EXPECT_TRUE(wizard->grab().save(QStringLiteral(TK_TEST_OUTPUT_DIR "/cameraroad_fresh_markers.png")));
            wizard->reject();
        });
        QTest::mouseClick(cameraRoadButton<FluPushButton>(settings, QStringLiteral("Camera alignment")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(gears.first(), Qt::LeftButton);
    qputenv("HOME", oldHome);
    EXPECT_TRUE(wizardRan);
    // The marked rectangle takes about a sixth of the photo; the preview shows it at about half size, and every
    // other pixel of every other row and column is counted.
    EXPECT_GT(photoPixels, 1000);
    EXPECT_TRUE(alerts.titles.isEmpty()) << alerts.titles.join(u'|').toStdString();
}
