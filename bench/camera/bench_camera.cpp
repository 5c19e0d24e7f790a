// Taking a camera picture and laying it onto a 1000 × 585 mm bed at 6 px/mm (6000 × 3510, 21 MP): the whole
// overlay command on a picture-file camera, and its costs apart (the lens correction with its maps kept or made
// anew for every picture, and the bed picture). The maps cost grows with the camera's pixels; the bed picture
// with the work area's.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "camera_photo.h"
#include "fake_camera_window.h"

namespace {

// Qt's picture plugins want an application object.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench_camera";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

QString benchFolder(const QString& name)
{
    const QString folder = QDir::tempPath() + QStringLiteral("/tk_bench_camera_%1_%2").arg(name).arg(getpid());
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/files/camera"));
    return folder;
}

void savePhoto(const QString& folder, int width, int height)
{
    bedPhoto(width, height).save(folder + QStringLiteral("/files/camera/bed.jpg"), nullptr, 90);
}

// A calibration of a wide lens, as a lens calibration gives it.
LaserDeviceSettings wideLens(int width, int height)
{
    LaserDeviceSettings s;
    CameraCorrection::Matrix3 k;
    k(0, 0) = 0.55f * static_cast<float>(width);
    k(1, 1) = 0.55f * static_cast<float>(width);
    k(0, 2) = 0.5f * static_cast<float>(width);
    k(1, 2) = 0.5f * static_cast<float>(height);
    s.setCameraMatrix(k);
    s.setDistortionMatrix(QVector4D(-0.05f, 0.012f, -0.002f, 0.0004f));
    s.setMapScale(0.4f);
    CameraCorrection::Matrix3 p;
    p(0, 0) = 6000.0f / static_cast<float>(width);
    p(1, 1) = 3510.0f / static_cast<float>(height);
    s.setInversePerspective(p);
    return s;
}

// The whole command: grab, save "capture.jpg", read it, correct, lay onto the bed, write both pictures.
void BM_OverlayPicture(benchmark::State& state)
{
    ensureApplication();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const QString folder = benchFolder(QStringLiteral("overlay"));
    savePhoto(folder, width, height);
    FakeCameraWindow window(folder);
    auto device = std::make_shared<LaserDevice>();
    device->setXAxisStroke(1000.0);
    device->setYAxisStroke(585.0);
    device->setDeviceSettings(wideLens(width, height));
    window.current = device;
    CameraStation& camera = window.getCamera();
    camera.setCameraDeviceID(0);
    camera.availableCameraFormats();
    camera.openCamera();
    for (auto _ : state) {
        camera.onDeviceOverlayClicked();
    }
    if (window.calls.filter(QStringLiteral("overlay")).size() != window.calls.size()) {
        state.SkipWithError("the overlay command did not lay a picture");
    }
    state.counters["bedMP"] = 6000.0 * 3510.0 / 1e6;
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_OverlayPicture)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond)->UseRealTime();

// The lens correction alone: maps kept from the picture before (what the commands do), or made for each.
void BM_LensCorrection(benchmark::State& state)
{
    ensureApplication();
    const bool keepMaps = state.range(0) != 0;
    const QString folder = benchFolder(QStringLiteral("lens"));
    savePhoto(folder, 1920, 1080);
    const QString picture = folder + QStringLiteral("/files/camera/bed.jpg");
    const QString corrected = folder + QStringLiteral("/corrected.jpg");
    const CameraCorrection::Calibration calibration = CameraCorrection::Calibration::of(wideLens(1920, 1080));
    CameraCorrection kept;
    for (auto _ : state) {
        if (keepMaps) {
            kept.undistortFile(picture, corrected, calibration);
        } else {
            CameraCorrection fresh;
            fresh.undistortFile(picture, corrected, calibration);
        }
    }
    state.SetLabel(keepMaps ? "maps kept" : "maps made per picture");
    QDir(folder).removeRecursively();
}
BENCHMARK(BM_LensCorrection)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
