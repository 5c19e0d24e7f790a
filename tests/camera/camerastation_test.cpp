// The main window's camera commands on picture-file cameras: choosing and opening a camera, taking pictures,
// the camera checks, the bed picture under the drawing or to the trace, the perspective stored in the devices,
// and the correction against the library's own Python binding.
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <gtest/gtest.h>

#include "bounded_run.h"
#include "camera_test_support.h"
#include "fake_camera_window.h"

namespace {

using cameratest::format;

// Gives camera commands to the CameraStation of a FakeCameraWindow, which notes alerts, overlays
// and traces as texts in calls. A station test chooses a camera and opens it where a stream is
// needed, gives a command, then compares the calls, the files in the cache folder and the
// station's state. The last two tests use CameraCorrection without a window, once against OpenCV
// in Python and once without a lens calibration. The helper here makes the machines whose stroke
// and perspective those commands use.
std::shared_ptr<LaserDevice> device(const QString& type, double xStroke = 400.0, double yStroke = 300.0)
{
    auto d = std::make_shared<LaserDevice>();
    d->setDeviceType(type);
    d->setXAxisStroke(xStroke);
    d->setYAxisStroke(yStroke);
    return d;
}

// A window whose "files/camera" folder holds one 320 × 240 photo, with an open device of 400 × 300 mm.
class CameraStationTest : public ::testing::Test {
protected:
    // The photo is written before the window is made, so the folder already holds a camera
    // whenever the context reads it. The current device is also the only listed one, and both
    // places share the same object.
    void SetUp() override
    {
        folder = cameratest::testFolder();
        photo = cameratest::savePhoto(folder + QStringLiteral("/files/camera"), QStringLiteral("bed.png"),
                                      cameratest::bedPhoto(320, 240));
        window = std::make_unique<FakeCameraWindow>(folder);
        window->current = device(QStringLiteral("Quenby"));
        window->devices = {window->current};
    }
    CameraStation& camera() { return window->getCamera(); }
    void openFirstCamera()
    {
        camera().setCameraDeviceID(0);
        camera().availableCameraFormats();
        camera().openCamera();
        // A failed ASSERT leaves this helper only; the test that called it runs on.
        ASSERT_NE(camera().getCameraStreamID(), -1);
    }
    QString cache(const char* file) const { return window->cacheDir + QLatin1Char('/') + QLatin1String(file); }

    QString folder;
    QString photo;
    std::unique_ptr<FakeCameraWindow> window;
};

TEST_F(CameraStationTest, ChoosingACameraOpensItsStreamWithTheChosenFormat)
{
    // The camera's name is the file name without its suffix: bed.png is listed as "bed".
    EXPECT_EQ(camera().availableCameraNames(), QList<QString>{QStringLiteral("bed")});
    EXPECT_EQ(camera().getCameraStreamID(), -1);
    openFirstCamera();
    // No test step chose a format, so 0 is what the station takes by itself; its size is that of
    // the photo.
    EXPECT_EQ(camera().getCameraFormatID(), 0);
    EXPECT_EQ(camera().getCurrentFormat().width, 320u);
    EXPECT_EQ(camera().getCurrentFormat().height, 240u);
    EXPECT_TRUE(camera().checkCameraValid(true));
    EXPECT_TRUE(window->calls.isEmpty());
}

TEST_F(CameraStationTest, CameraCanBeOpenedAgainAfterItWasClosed)
{
    openFirstCamera();
    camera().closeCamera();
    EXPECT_EQ(camera().onDeviceCaptureClicked(), QString());
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("alert change camera")});
    // The context outlives the stream: "None" then the camera again in one opening of the settings.
    camera().setCameraDeviceID(0);
    camera().availableCameraFormats();
    camera().openCamera();
    const QString path = camera().onDeviceCaptureClicked();
    EXPECT_EQ(path, cache(CameraStation::CaptureFile));
    EXPECT_EQ(QImageReader(path).size(), QSize(320, 240));
}

TEST_F(CameraStationTest, RenewedContextListsNewCamerasAndKeepsTheChosenOneOpen)
{
    openFirstCamera();
    cameratest::savePhoto(folder + QStringLiteral("/files/camera"), QStringLiteral("another.png"),
                          cameratest::bedPhoto(64, 64));
    // Still one camera although the second file is on disk: the list is read anew only by
    // renewContext.
    EXPECT_EQ(camera().availableCameraNames().size(), 1);
    camera().renewContext();
    // The new file comes first, so "bed" moves from place 0 to place 1 while it is the chosen
    // camera.
    EXPECT_EQ(camera().availableCameraNames(), (QList<QString>{QStringLiteral("another"), QStringLiteral("bed")}));
    EXPECT_NE(camera().getCameraStreamID(), -1);
    EXPECT_FALSE(camera().onDeviceCaptureClicked().isEmpty());
}

TEST_F(CameraStationTest, EmptyPictureGivesNothingAndLeavesTheCameraUsable)
{
    // The second argument replaces the picture files by a scripted context; its camera opens
    // normally but its format is 0 × 0.
    auto window0x0 = std::make_unique<FakeCameraWindow>(folder + QStringLiteral("/empty"), [] {
        return std::make_unique<cameratest::ScriptedContext>(
            std::vector<cameratest::ScriptedContext::Camera>{{QStringLiteral("blind"), {format("RGB3", 0, 0)}}});
    });
    // From here on camera(), cache() and openFirstCamera() must not be used, as they all go
    // through window.
    window.reset();
    CameraStation& blind = window0x0->getCamera();
    blind.setCameraDeviceID(0);
    blind.setCameraFormatID(0);
    blind.openCamera();
    EXPECT_EQ(blind.onDeviceCaptureClicked(), QString());
    // The capturing mark has to be down again after the empty picture. If it stayed up, the second
    // capture would raise the "camera busy" alert and calls would no longer be empty.
    EXPECT_FALSE(blind.isCapturing());
    EXPECT_EQ(blind.onDeviceCaptureClicked(), QString());
    EXPECT_TRUE(window0x0->calls.isEmpty()) << window0x0->calls.join(", ").toStdString();
}

TEST_F(CameraStationTest, CameraChecksComeFirstThenTheDevice)
{
    // Here calls is what overlay and trace must raise, and undistortCalls what the lens correction
    // must raise. The row that lacks both stream and device fixes the order of the checks: only
    // the camera alert comes.
    struct Case {
        const char* name;
        bool stream;
        bool device;
        QStringList calls;
        // The lens correction needs no machine: without a device it asks for none.
        QStringList undistortCalls;
    };
    const Case cases[] = {
        {"NoStream", false, true, {QStringLiteral("alert change camera")}, {QStringLiteral("alert change camera")}},
        {"NoStreamNoDevice",
         false,
         false,
         {QStringLiteral("alert change camera")},
         {QStringLiteral("alert change camera")}},
        {"NoDevice", true, false, {QStringLiteral("alert connect")}, {}},
    };
    for (const Case& c : cases) {
        // A new window for each row, so that no stream stays open from the row before.
        window = std::make_unique<FakeCameraWindow>(folder);
        window->current = c.device ? device(QStringLiteral("Quenby")) : nullptr;
        if (c.stream) {
            openFirstCamera();
        }
        window->calls.clear();
        // Nothing has been captured in this test, so the path is empty even in the NoDevice row,
        // where no alert comes.
        EXPECT_EQ(camera().onDeviceUndistortedClicked(), QString()) << c.name;
        EXPECT_EQ(window->calls, c.undistortCalls) << c.name;
        for (const auto& command : std::vector<std::function<void()>>{[&] { camera().onDeviceOverlayClicked(); },
                                                                      [&] { camera().onDeviceTraceClicked(); }}) {
            window->calls.clear();
            command();
            EXPECT_EQ(window->calls, c.calls) << c.name;
            // A refused trace must not leave its request behind, or a later picture could be taken
            // for the trace.
            EXPECT_FALSE(camera().isTraceRequested()) << c.name;
        }
    }
}

TEST_F(CameraStationTest, ThePhotoIsCorrectedWithoutAConnectedMachine)
{
    // No current device: the selected one's calibration, then none at all (the default one).
    const std::shared_ptr<LaserDevice> selected = device(QStringLiteral("Quenby"));
    struct Case {
        const char* name;
        QList<std::shared_ptr<LaserDevice>> listed;
        std::shared_ptr<LaserDevice> calibrated;
    };
    // In the first row the listed device is found although none is current; in the second the list
    // is empty and the answer is null.
    const Case cases[] = {{"SelectedDevice", {selected}, selected}, {"NoDevice", {}, nullptr}};
    for (const Case& c : cases) {
        window->current = nullptr;
        window->devices = c.listed;
        EXPECT_EQ(camera().calibrationDevice(), c.calibrated) << c.name;
        openFirstCamera();
        ASSERT_EQ(camera().onDeviceCaptureClicked(), cache(CameraStation::CaptureFile)) << c.name;
        // Removed so that the file of the row before cannot pass for the result of this one.
        QFile::remove(cache(CameraStation::UndistortedFile));
        window->calls.clear();
        EXPECT_EQ(camera().onDeviceUndistortedClicked(), cache(CameraStation::UndistortedFile)) << c.name;
        EXPECT_EQ(QImageReader(cache(CameraStation::UndistortedFile)).size(), QSize(320, 240)) << c.name;
        EXPECT_TRUE(window->calls.isEmpty()) << c.name << ": " << window->calls.join(", ").toStdString();
    }
}

TEST_F(CameraStationTest, OverlayIsTheBedPictureAtSixPixelsPerMillimetre)
{
    window->current = device(QStringLiteral("Quenby"), 400.5, 300.2);
    openFirstCamera();
    camera().onDeviceOverlayClicked();
    const QString bed = cache(CameraStation::BedFile);
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("overlay ") + bed});
    // 400.5 × 6 is exactly 2403, while 300.2 × 6 is 1801.2 and loses its fraction. The stroke in
    // millimetres sets the size, not the 320 × 240 photo.
    EXPECT_EQ(QImageReader(bed).size(), QSize(2403, 1801));
    // The overlay makes the corrected photo on its way to the bed picture, still in the camera's
    // own size.
    EXPECT_EQ(QImageReader(cache(CameraStation::UndistortedFile)).size(), QSize(320, 240));
    EXPECT_FALSE(camera().isCapturing());
}

TEST_F(CameraStationTest, TracedPictureGoesToTheTraceWhileTheCameraStaysBusy)
{
    openFirstCamera();
    // A marker that differs from the empty answer, so the test fails if the hook never runs.
    QString busyAnswer = QStringLiteral("not asked");
    // The hook runs while the picture is being handed over, which lets the test give a second
    // command in the middle of the first.
    window->traceHook = [&](const QString&) {
        EXPECT_TRUE(camera().isTraceRequested());
        busyAnswer = camera().onDeviceCaptureClicked();
    };
    camera().onDeviceTraceClicked();
    const QString bed = cache(CameraStation::BedFile);
    // The trace is noted before the hook runs, so the busy alert of the inner capture comes
    // second.
    EXPECT_EQ(window->calls, (QStringList{QStringLiteral("trace ") + bed, QStringLiteral("alert camera busy")}));
    EXPECT_EQ(busyAnswer, QString());
    EXPECT_FALSE(camera().isTraceRequested());
    EXPECT_FALSE(camera().isCapturing());

    // The next overlay lays the picture under the drawing again.
    window->calls.clear();
    camera().onDeviceOverlayClicked();
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("overlay ") + bed});
}

TEST_F(CameraStationTest, UnpluggedCameraSaysCameraInvalidAndLeavesTheOverlayAlone)
{
    openFirstCamera();
    // Taking the file away plays the unplugging: the stream is already open, but no further frame
    // can be read.
    ASSERT_TRUE(QFile::remove(photo));
    camera().onDeviceOverlayClicked();
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("alert change camera")});
    // The failed frame also ends the stream; -1 is what makes the next capture refuse at once.
    EXPECT_EQ(camera().getCameraStreamID(), -1);
    EXPECT_FALSE(camera().isCapturing());
    EXPECT_FALSE(QFile::exists(cache(CameraStation::BedFile)));
    // From then on the camera checks refuse until a camera is chosen again.
    window->calls.clear();
    EXPECT_EQ(camera().onDeviceCaptureClicked(), QString());
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("alert change camera")});
}

TEST_F(CameraStationTest, FrameThatCannotBeReadNeverReachesTheTrace)
{
    auto scripted = std::make_unique<FakeCameraWindow>(folder + QStringLiteral("/scripted"), [] {
        auto context = std::make_unique<cameratest::ScriptedContext>(
            std::vector<cameratest::ScriptedContext::Camera>{{QStringLiteral("flaky"), {format("RGB3", 16, 16)}}});
        // Set before the context is handed over, since the window owns it afterwards. The stream
        // still opens; only its frames fail.
        context->framesFail = true;
        return context;
    });
    window.reset();
    scripted->current = device(QStringLiteral("Quenby"));
    CameraStation& flaky = scripted->getCamera();
    flaky.setCameraDeviceID(0);
    flaky.availableCameraFormats();
    flaky.openCamera();
    flaky.onDeviceTraceClicked();
    // The list holds the alert alone, so no "trace" entry was made from the failed frame.
    EXPECT_EQ(scripted->calls, QStringList{QStringLiteral("alert change camera")});
    EXPECT_FALSE(flaky.isTraceRequested());
}

TEST_F(CameraStationTest, PerspectiveIsStoredInTheDeviceAndTheFirstListedOfItsType)
{
    const auto other = device(QStringLiteral("Drumlin"));
    const auto sameFirst = device(QStringLiteral("Quenby"));
    const auto sameSecond = device(QStringLiteral("Quenby"));
    const auto current = device(QStringLiteral("Quenby"));
    // The current device is not in the list, so a listed one can only be matched by its type. The
    // other type stands first, which shows that the first entry is not simply taken.
    window->devices = {other, sameFirst, sameSecond};
    window->current = current;
    // The two lists pair up by position: the first picture point belongs to the first bed point.
    // The bed points span 180 × 130 mm.
    const QList<QPointF> picture{{100, 80}, {1180, 90}, {1170, 650}, {110, 640}};
    const QList<QPointF> bed{{110, 85}, {290, 85}, {290, 215}, {110, 215}};
    // Taken from one device but compared with all of them, as they start with the same settings.
    const CameraCorrection::Matrix3 before = sameSecond->getDeviceSettings().getInversePerspective();

    // The current device stays set, so the alert comes from its not being open.
    window->deviceOpen = false;
    camera().onDeviceCalculatePerspectiveClicked(picture, bed);
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("alert connect")});
    EXPECT_EQ(current->getDeviceSettings().getInversePerspective(), before);

    window->deviceOpen = true;
    window->calls.clear();
    // Three picture points against four bed points. A refused calculation must leave the stored
    // matrix as it was.
    camera().onDeviceCalculatePerspectiveClicked(picture.mid(0, 3), bed);
    ASSERT_EQ(window->calls.size(), 1);
    EXPECT_TRUE(window->calls[0].startsWith(QStringLiteral("problem Four markers"))) << window->calls[0].toStdString();
    EXPECT_EQ(current->getDeviceSettings().getInversePerspective(), before);

    window->calls.clear();
    camera().onDeviceCalculatePerspectiveClicked(picture, bed);
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("alert align finished")});
    const CameraCorrection::Matrix3 stored = current->getDeviceSettings().getInversePerspective();
    EXPECT_EQ(stored, CameraCorrection::perspective(picture, bed));
    EXPECT_NE(stored, before);
    EXPECT_EQ(sameFirst->getDeviceSettings().getInversePerspective(), stored);
    // Only the first listed device of the type is written; the second keeps its starting matrix.
    EXPECT_EQ(sameSecond->getDeviceSettings().getInversePerspective(), before);
    EXPECT_EQ(other->getDeviceSettings().getInversePerspective(), before);
    // Each picture point lands on its bed point × 6.
    for (int k = 0; k < 4; ++k) {
        const double x = picture[k].x();
        const double y = picture[k].y();
        // A perspective needs the division by w. The first point, (100, 80), belongs to (110, 85)
        // on the bed and has to come out at (660, 510).
        const double w = stored(2, 0) * x + stored(2, 1) * y + stored(2, 2);
        EXPECT_NEAR((stored(0, 0) * x + stored(0, 1) * y + stored(0, 2)) / w, bed[k].x() * 6.0, 1e-2) << k;
        EXPECT_NEAR((stored(1, 0) * x + stored(1, 1) * y + stored(1, 2)) / w, bed[k].y() * 6.0, 1e-2) << k;
    }
}

// The system's interpreter, which Debian's python3-opencv belongs to (another python3 may come first on PATH).
const QString DebianPython = QStringLiteral("/usr/bin/python3");

TEST(CameraCorrectionReference, MatchesTheLibrarysPythonBinding)
{
    const QString script = QStringLiteral(TK_SOURCE_DIR "/tests/camera/data/fisheye_reference.py");
    QProcess probe;
    probe.start(DebianPython, {QStringLiteral("-c"), QStringLiteral("import cv2")});
    // waitForFinished is also false when the interpreter cannot be started, so a system without it
    // skips the test as well.
    if (!probe.waitForFinished(60000) || probe.exitCode() != 0) {
        GTEST_SKIP() << "python3 with OpenCV's binding (python3-opencv) is not installed";
    }
    const QString folder = cameratest::testFolder();
    const QString picture =
        cameratest::savePhoto(folder, QStringLiteral("capture.jpg"), cameratest::bedPhoto(1280, 720));
    LaserDeviceSettings settings;
    CameraCorrection::Matrix3 k;
    // Row by row: entry 5 goes to k(1, 2) = 358.5. The two focal lengths differ, 700.5 and 702, so
    // axes that were mixed up would not give the same picture.
    const float kValues[9] = {700.5f, 0.0f, 641.25f, 0.0f, 702.0f, 358.5f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 9; ++i) {
        k(i / 3, i % 3) = kValues[i];
    }
    settings.setCameraMatrix(k);
    settings.setDistortionMatrix(QVector4D(-0.052f, 0.013f, -0.0021f, 0.00047f));
    settings.setMapScale(0.35f);
    const QList<QPointF> source{{101.25, 80.5}, {1180.75, 92.0}, {1166.0, 650.25}, {112.5, 641.0}};
    const QList<QPointF> bed{{110.5, 85.25}, {290.75, 85.0}, {290.0, 215.5}, {110.0, 215.125}};

    CameraCorrection correction;
    const QString ours = folder + QStringLiteral("/capture_undistorted.jpg");
    ASSERT_TRUE(correction.undistortFile(picture, ours, CameraCorrection::Calibration::of(settings)))
        << correction.lastError().toStdString();
    const CameraCorrection::Matrix3 m = CameraCorrection::perspective(source, bed);

    // The script gets its numbers in groups led by a letter: nine after k, four after d, one after
    // b and sixteen after p. A change of order here has to be made in the script too.
    QStringList args{script, picture, ours, folder + QStringLiteral("/reference.jpg"), QStringLiteral("k")};
    for (float v : kValues) {
        // Nine significant digits bring a float back unchanged; the double coordinates below need
        // 17.
        args << QString::number(v, 'g', 9);
    }
    const QVector4D d = settings.getDistortionMatrix();
    args << QStringLiteral("d") << QString::number(d.x(), 'g', 9) << QString::number(d.y(), 'g', 9)
         << QString::number(d.z(), 'g', 9) << QString::number(d.w(), 'g', 9);
    args << QStringLiteral("b") << QString::number(settings.getMapScale(), 'g', 9) << QStringLiteral("p");
    // The four picture points come first, then the four bed points, two numbers each.
    for (const QPointF& p : source + bed) {
        args << QString::number(p.x(), 'g', 17) << QString::number(p.y(), 'g', 17);
    }
    const BoundedRun reference = runBounded(DebianPython, args, 120000);
    ASSERT_TRUE(reference.succeeded()) << "OpenCV's reference correction " << reference.report();
    // Stays at -1 when the output has no psnr line, so the check below fails instead of passing
    // unnoticed.
    double psnr = -1;
    QList<double> matrix;
    for (const QString& line : reference.output.split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // value(0) gives an empty text for a blank line, where words[0] would be out of range.
        if (words.value(0) == QLatin1String("psnr")) {
            psnr = words.value(1).toDouble();
        } else if (words.value(0) == QLatin1String("matrix")) {
            for (int i = 1; i < words.size(); ++i) {
                matrix << words[i].toDouble();
            }
        }
    }
    // A limit and not equality, because the pictures go through JPEG. For 8-bit channels 40 dB
    // means a mean squared error of about 6.5.
    EXPECT_GE(psnr, 40.0) << reference.report();
    ASSERT_EQ(matrix.size(), 9) << reference.report();
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(m(i / 3, i % 3), matrix[i], 1e-4) << i;
    }
}

// A device starts with the identity camera matrix: no lens was ever calibrated. The fisheye model would take it
// for a focal length of one pixel and paint the whole picture in the colour of its corner; the picture is kept.
TEST(CameraCorrectionReference, WithoutALensCalibrationThePictureIsKeptAsTaken)
{
    const QString folder = cameratest::testFolder();
    const QString picture =
        cameratest::savePhoto(folder, QStringLiteral("uncalibrated.jpg"), cameratest::bedPhoto(320, 240));
    const CameraCorrection::Calibration fresh = CameraCorrection::Calibration::of(LaserDeviceSettings());
    // Makes sure that the case is the one meant: default settings must count as having no lens
    // calibration.
    ASSERT_FALSE(fresh.hasLens());
    CameraCorrection correction;
    const QString corrected = folder + QStringLiteral("/uncalibrated_undistorted.jpg");
    ASSERT_TRUE(correction.undistortFile(picture, corrected, fresh)) << correction.lastError().toStdString();
    // Both pictures are brought to the same pixel format, so that only colours are compared.
    const QImage taken = QImage(picture).convertToFormat(QImage::Format_RGB888);
    const QImage kept = QImage(corrected).convertToFormat(QImage::Format_RGB888);
    ASSERT_EQ(kept.size(), taken.size());
    double difference = 0.0;
    for (int y = 0; y < taken.height(); ++y) {
        for (int x = 0; x < taken.width(); ++x) {
            const QColor a = taken.pixelColor(x, y);
            const QColor b = kept.pixelColor(x, y);
            // Adds up the three channel differences of each pixel, which is why the sum is divided
            // by 3 × 320 × 240 = 230400 below. The limit is thus a mean of 3 steps out of 255 per
            // channel.
            difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        }
    }
    // Only the second JPEG encoding apart.
    EXPECT_LT(difference / (3.0 * taken.width() * taken.height()), 3.0);
}

} // namespace
