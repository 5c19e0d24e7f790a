// The main window's camera commands.
#include "camerastation.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <algorithm>

#include "filecapcontext.h"
#include "laserdevice.h"
#include "laserdevicesettings.h"
#include "lc_cameralog.h"
#include "v4l2capcontext.h"

namespace {
// The capture format the rule looks for on the platform it was made for: the 4:2:0 bi-planar video-range pixel
// format, whose code '420v' reads "v024" least significant byte first. No V4L2 camera reports that code, so on
// this system the rule takes the formats that V4L2 (through libv4l2) delivers as RGB instead, by the same
// larger-width-or-height rule.
const QString BiPlanarFourcc = QStringLiteral("v024");
// The rest of the class counts on this layout: openCamera() sizes the frame at three bytes per
// pixel and grabToFile() reads it as RGB888.
const QString RgbFourcc = QStringLiteral("RGB3");

// Sets a mark for as long as it lives, also when a modal dialog inside returns by another way.
class MarkWhile {
public:
    explicit MarkWhile(bool& mark) : mark(mark) { mark = true; }
    // The mark is cleared, not put back to its earlier value. When marks nest, as in takeImage()
    // and imageSaved(), the end of the inner one already clears it.
    ~MarkWhile() { mark = false; }
    MarkWhile(const MarkWhile&) = delete;
    MarkWhile& operator=(const MarkWhile&) = delete;

private:
    bool& mark;
};
} // namespace

std::unique_ptr<CapContext> CameraStation::systemContext(const QString& pictureFolder)
{
    std::vector<std::unique_ptr<CapContext>> parts;
    parts.push_back(std::make_unique<V4l2CapContext>());
    parts.push_back(std::make_unique<FileCapContext>(FileCapContext::picturesIn(pictureFolder)));
    return std::make_unique<CapContextList>(std::move(parts));
}

// Returns an index into formats, or current when no format has a wanted code. A format wins if
// either side exceeds that of the last winner, so the result need not have the largest area: after
// 1280 × 720, a format of 800 × 800 wins by its height. An equal size leaves the earlier one in
// place.
int CameraStation::chooseFormat(const std::vector<CapFormatInfo>& formats, int current)
{
    std::uint32_t bestWidth = 0;
    std::uint32_t bestHeight = 0;
    for (int i = 0; i < static_cast<int>(formats.size()); ++i) {
        const CapFormatInfo& f = formats[i];
        const QString code = CapContext::fourccText(f.fourcc);
        if (code != BiPlanarFourcc && code != RgbFourcc) {
            continue;
        }
        if (f.width > bestWidth || f.height > bestHeight) {
            current = i;
            bestWidth = f.width;
            bestHeight = f.height;
        }
    }
    return current;
}

CameraStation::CameraStation(CameraStationWindow& owner, ContextFactory factory)
    : window(owner), makeContext(std::move(factory))
{
    if (!makeContext) {
        // The folder is asked for on each call, so a renewed context works from the folder as it
        // is then. The lambda holds this, so it must not outlive the station.
        makeContext = [this] {
            return systemContext(window.getFilesDir() + QLatin1Char('/') + QLatin1String(PictureCameraFolder));
        };
    }
    context = makeContext();
}

// The stream is closed while the context still exists, since members are destroyed only after this
// body.
CameraStation::~CameraStation() { closeCamera(); }

QString CameraStation::cachePath(const char* file) const
{
    return window.getCacheDir() + QLatin1Char('/') + QLatin1String(file);
}

QList<QString> CameraStation::availableCameraNames() const
{
    QList<QString> names;
    for (int i = 0; i < context->getDeviceCount(); ++i) {
        names << context->getDeviceName(i);
    }
    return names;
}

// Each format is added even if its details could not be had, so that positions in the list stay
// equal to the context's format numbers. The previous formatId remains when none fits.
void CameraStation::availableCameraFormats()
{
    std::vector<CapFormatInfo> formats;
    for (int i = 0; i < context->getNumFormats(cameraId); ++i) {
        CapFormatInfo info;
        context->getFormatInfo(cameraId, i, info);
        formats.push_back(info);
    }
    formatId = chooseFormat(formats, formatId);
}

void CameraStation::openCamera()
{
    if (streamId != -1) {
        context->closeStream(streamId);
    }
    streamId = context->openStream(cameraId, formatId);
    // Reset before the result is known: after a failed opening the size is 0 × 0, the frame below
    // becomes empty, and grabToFile() stops at its first test.
    currentFormat = CapFormatInfo();
    if (streamId < 0) {
        // Any negative result becomes -1, the one value the other methods compare with to see that
        // no camera is open.
        streamId = -1;
        qCWarning(lcCamera) << "Camera" << cameraId << "format" << formatId << "could not be opened";
    } else {
        context->getFormatInfo(cameraId, formatId, currentFormat);
    }
    // Widened before the multiplication so that it is not done in 32 bits; 1920 × 1080 needs
    // 6,220,800 bytes.
    frame.resize(static_cast<qsizetype>(currentFormat.width) * currentFormat.height * 3);
}

void CameraStation::closeCamera()
{
    if (streamId != -1) {
        context->closeStream(streamId);
        streamId = -1;
    }
}

void CameraStation::renewContext()
{
    const bool wasOpen = streamId != -1;
    // A stream number means something only to the context that gave it, so the stream is closed
    // before that context is replaced. It is reopened with the same camera and format numbers.
    closeCamera();
    context = makeContext();
    if (wasOpen) {
        openCamera();
    }
}

// True only with an open stream and no capture under way. The alert flag decides whether the user
// is told why not.
bool CameraStation::checkCameraValid(bool alert)
{
    if (streamId == -1) {
        if (alert) {
            window.dialogChangeCamera();
        }
        return false;
    }
    if (capturing) {
        if (alert) {
            window.dialogCapturingImage();
        }
        return false;
    }
    return true;
}

QString CameraStation::grabToFile()
{
    if (frame.isEmpty()) {
        return QString();
    }
    if (!context->captureFrame(streamId, reinterpret_cast<unsigned char*>(frame.data()),
                               static_cast<std::size_t>(frame.size()))) {
        // Unplugged, or a frame that cannot be read: the camera is no longer usable as it was chosen.
        closeCamera();
        // The camera is closed before the dialog appears, so checkCameraValid() already reports it
        // as closed while the dialog is open.
        window.dialogChangeCamera();
        return QString();
    }
    // The image borrows the frame's memory, which must stay unchanged until the save is done. The
    // line length is given because QImage otherwise expects lines padded to four bytes: a width of
    // 1366 has 4098 bytes here, not 4100.
    const QImage picture(reinterpret_cast<const uchar*>(frame.constData()), static_cast<int>(currentFormat.width),
                         static_cast<int>(currentFormat.height), static_cast<qsizetype>(currentFormat.width) * 3,
                         QImage::Format_RGB888);
    const QString path = cachePath(CaptureFile);
    if (picture.isNull()) {
        return QString();
    }
    if (!QDir().mkpath(window.getCacheDir()) || !picture.save(path)) {
        qCWarning(lcCamera) << "The camera picture could not be saved as" << path;
        return QString();
    }
    return path;
}

QString CameraStation::onDeviceCaptureClicked()
{
    if (!checkCameraValid(true)) {
        return QString();
    }
    // Set only after the check, which would otherwise refuse this very capture as busy.
    MarkWhile busy(capturing);
    return grabToFile();
}

QString CameraStation::onDeviceUndistortedClicked()
{
    if (!checkCameraValid(true)) {
        return QString();
    }
    // The lens belongs to the camera, not to a link: the photo is corrected without a connected machine.
    const CameraStationWindow::DevicePtr device = calibrationDevice();
    const CameraCorrection::Calibration calibration =
        CameraCorrection::Calibration::of(device ? device->getDeviceSettings() : LaserDeviceSettings());
    const QString corrected = cachePath(UndistortedFile);
    // No picture is taken here: the input is the capture file that an earlier grabToFile() left in
    // the cache folder.
    if (!correction.undistortFile(cachePath(CaptureFile), corrected, calibration)) {
        qCWarning(lcCamera).noquote() << correction.lastError();
        return QString();
    }
    return corrected;
}

// The current device comes first, then the first of the list; null when there is neither.
CameraStationWindow::DevicePtr CameraStation::calibrationDevice() const
{
    if (CameraStationWindow::DevicePtr device = window.getCurrentDevice()) {
        return device;
    }
    const QList<CameraStationWindow::DevicePtr> devices = window.getDeviceList();
    return devices.isEmpty() ? nullptr : devices.first();
}

void CameraStation::onDeviceCalculatePerspectiveClicked(const QList<QPointF>& srcPoints,
                                                        const QList<QPointF>& disPoints)
{
    const CameraStationWindow::DevicePtr device = window.getCurrentDevice();
    if (!device || !window.isDeviceOpen()) {
        window.dialogConnectDevice();
        return;
    }
    // perspective() reads four points from each list without a test of its own. The message names
    // the shorter list: 4 and 3 points report 3.
    if (srcPoints.size() < 4 || disPoints.size() < 4) {
        window.dialogDeviceProblem(
            QCoreApplication::translate("CameraStation", "Four markers are needed to align the camera; %1 were marked.")
                .arg(std::min(srcPoints.size(), disPoints.size())));
        return;
    }
    // A copy of all the settings is changed in one value and stored whole, so the lens calibration
    // is kept.
    LaserDeviceSettings settings = device->getDeviceSettings();
    settings.setInversePerspective(CameraCorrection::perspective(srcPoints, disPoints));
    device->setDeviceSettings(settings);
    // The first listed device of the same type gets the same settings, unless it is the very
    // object just updated; later entries of that type are left as they are.
    for (const CameraStationWindow::DevicePtr& listed : window.getDeviceList()) {
        if (listed && listed->getDeviceType() == device->getDeviceType()) {
            if (listed != device) {
                listed->setDeviceSettings(settings);
            }
            break;
        }
    }
    window.dialogCameraAlignFinished();
}

void CameraStation::onDeviceOverlayClicked()
{
    if (!checkCameraValid(true)) {
        return;
    }
    // Asked before the capture, because imageSaved() needs the device's calibration and its work
    // area.
    if (!window.getCurrentDevice()) {
        window.dialogConnectDevice();
        return;
    }
    takeImage();
}

void CameraStation::onDeviceTraceClicked()
{
    if (!checkCameraValid(true)) {
        return;
    }
    if (!window.getCurrentDevice()) {
        window.dialogConnectDevice();
        return;
    }
    // Tells imageSaved() to trace instead of showing the overlay. It must be cleared on every way
    // out, or a later overlay request would open the trace dialog.
    traceRequest = true;
    takeImage();
}

void CameraStation::takeImage()
{
    MarkWhile busy(capturing);
    const QString path = grabToFile();
    if (path.isEmpty()) {
        traceRequest = false;
        return;
    }
    imageSaved(0, path);
}

void CameraStation::imageSaved(int, const QString& fileName)
{
    MarkWhile busy(capturing);
    const CameraStationWindow::DevicePtr device = window.getCurrentDevice();
    const QString bed = cachePath(BedFile);
    // The device is tested first, so its settings and strokes are read only when there is one.
    if (!device
        || !correction.correctOntoBed(
            fileName, cachePath(UndistortedFile), bed, CameraCorrection::Calibration::of(device->getDeviceSettings()),
            CameraCorrection::bedPictureSize(device->getXAxisStroke(), device->getYAxisStroke()))) {
        // Without a device no correction ran, and lastError() would give the reason of an earlier
        // call.
        if (device) {
            qCWarning(lcCamera).noquote() << correction.lastError();
        }
        traceRequest = false;
        return;
    }
    if (traceRequest) {
        // The trace dialog runs modally here, while the camera stays busy.
        window.onImageTrace(bed);
        traceRequest = false;
    } else {
        window.showCameraOverlay(bed);
    }
}
