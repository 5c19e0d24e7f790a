// Cameras through V4L2 and libv4l2.
#include "v4l2capcontext.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <libv4l2.h>
#include <linux/videodev2.h>
#include <sys/select.h>

#include "lc_cameralog.h"

namespace {
// A camera that sends no frame for this long is taken as unplugged.
constexpr int FrameTimeoutSeconds = 2;
// Bits per pixel of the formats we know; others report 0.
std::uint32_t bitsOf(std::uint32_t fourcc)
{
    switch (fourcc) {
    case V4L2_PIX_FMT_RGB24:
    case V4L2_PIX_FMT_BGR24:
        return 24;
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY:
        return 16;
    case V4L2_PIX_FMT_NV12:
    case V4L2_PIX_FMT_YUV420:
        // Every 2×2 block of pixels has four brightness bytes and two shared colour bytes, 48 bits
        // for 4 pixels.
        return 12;
    default:
        return 0;
    }
}

int xioctl(int fd, unsigned long request, void* arg)
{
    int result = 0;
    // A signal can interrupt the call before it has done its work; that is no answer from the
    // camera, so the request is repeated. Any other error goes back to the caller with errno set.
    do {
        result = v4l2_ioctl(fd, request, arg);
    } while (result == -1 && errno == EINTR);
    return result;
}

// Frames per second of the first interval the camera gives for a size; 0 when it gives none.
std::uint32_t framesPerSecond(int fd, std::uint32_t fourcc, std::uint32_t width, std::uint32_t height)
{
    v4l2_frmivalenum interval{};
    interval.pixel_format = fourcc;
    interval.width = width;
    interval.height = height;
    if (xioctl(fd, VIDIOC_ENUM_FRAMEINTERVALS, &interval) != 0) {
        return 0;
    }
    // V4L2 gives the time per frame, so the rate is the fraction turned over: 1/30 s gives 30, and
    // 1001/30000 s gives 29 because the division drops the rest. For a range, the shortest
    // interval, and so the highest rate, is taken.
    const v4l2_fract f = interval.type == V4L2_FRMIVAL_TYPE_DISCRETE ? interval.discrete : interval.stepwise.min;
    return f.numerator != 0 ? f.denominator / f.numerator : 0;
}

std::vector<CapFormatInfo> formatsOf(int fd)
{
    std::vector<CapFormatInfo> formats;
    // The driver ends the list by failing the request for the first index it does not have. The
    // buffer type is set in the condition so that it is in place before every request, the first
    // included.
    for (v4l2_fmtdesc desc{}; desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE, xioctl(fd, VIDIOC_ENUM_FMT, &desc) == 0;
         ++desc.index) {
        v4l2_frmsizeenum size{};
        size.pixel_format = desc.pixelformat;
        // A pixel format for which the driver lists no sizes adds no entry.
        for (; xioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
            CapFormatInfo info;
            info.fourcc = desc.pixelformat;
            info.bpp = bitsOf(desc.pixelformat);
            if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                info.width = size.discrete.width;
                info.height = size.discrete.height;
            } else {
                // A range of sizes: its largest stands for it.
                info.width = size.stepwise.max_width;
                info.height = size.stepwise.max_height;
            }
            info.fps = framesPerSecond(fd, info.fourcc, info.width, info.height);
            formats.push_back(info);
            // A range is described in full by its first entry, so there is no further size to ask
            // for.
            if (size.type != V4L2_FRMSIZE_TYPE_DISCRETE) {
                break;
            }
        }
    }
    return formats;
}
} // namespace

V4l2CapContext::V4l2CapContext()
{
    const QDir dev(QStringLiteral("/dev"));
    // Device nodes are not regular files; QDir lists them only with the System filter.
    QStringList nodes = dev.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files | QDir::Readable);
    const QRegularExpression number(QStringLiteral("^video(\\d+)$"));
    nodes.erase(
        std::remove_if(nodes.begin(), nodes.end(), [&](const QString& n) { return !number.match(n).hasMatch(); }),
        nodes.end());
    std::sort(nodes.begin(), nodes.end(), [&](const QString& a, const QString& b) {
        // Compared as numbers, since by name video10 would come before video2. The order fixes the
        // device numbers.
        return number.match(a).captured(1).toInt() < number.match(b).captured(1).toInt();
    });
    for (const QString& node : nodes) {
        const QString path = dev.filePath(node);
        const int fd = v4l2_open(path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);
        if (fd < 0) {
            qCInfo(lcCamera) << "Camera" << path << "could not be opened:" << std::strerror(errno);
            continue;
        }
        v4l2_capability caps{};
        if (xioctl(fd, VIDIOC_QUERYCAP, &caps) == 0) {
            // capabilities covers the whole physical device, device_caps just this node. One
            // camera often has several nodes, such as an extra one for metadata; judged by the
            // first field, that node would be listed as a camera too.
            const std::uint32_t what =
                (caps.capabilities & V4L2_CAP_DEVICE_CAPS) != 0 ? caps.device_caps : caps.capabilities;
            if ((what & V4L2_CAP_VIDEO_CAPTURE) != 0) {
                Camera camera;
                camera.node = path;
                // The card name sits in an array of fixed size, so the search for its end is
                // bounded by that size.
                camera.name = QString::fromUtf8(
                    reinterpret_cast<const char*>(caps.card),
                    static_cast<int>(strnlen(reinterpret_cast<const char*>(caps.card), sizeof(caps.card))));
                camera.formats = formatsOf(fd);
                cameras.push_back(camera);
            }
        }
        // The descriptor serves only the queries. openStream opens the node again by its path, so
        // listing the cameras keeps none of them in use.
        v4l2_close(fd);
    }
}

V4l2CapContext::~V4l2CapContext()
{
    for (int k = 0; k < static_cast<int>(streams.size()); ++k) {
        closeStream(k);
    }
}

int V4l2CapContext::getDeviceCount() const { return static_cast<int>(cameras.size()); }

QString V4l2CapContext::getDeviceName(int device) const
{
    return device >= 0 && device < getDeviceCount() ? cameras[device].name : QString();
}

int V4l2CapContext::getNumFormats(int device) const
{
    return device >= 0 && device < getDeviceCount() ? static_cast<int>(cameras[device].formats.size()) : 0;
}

bool V4l2CapContext::getFormatInfo(int device, int format, CapFormatInfo& info) const
{
    if (format < 0 || format >= getNumFormats(device)) {
        return false;
    }
    info = cameras[device].formats[format];
    return true;
}

int V4l2CapContext::openStream(int device, int format)
{
    CapFormatInfo wanted;
    // This also turns away a device number out of range, because getNumFormats gives 0 for it.
    if (!getFormatInfo(device, format, wanted)) {
        return -1;
    }
    const Camera& camera = cameras[device];
    // A blocking descriptor: libv4l2 starts the stream on the first read, which a poll beforehand cannot see.
    const int fd = v4l2_open(camera.node.toLocal8Bit().constData(), O_RDWR);
    if (fd < 0) {
        qCWarning(lcCamera) << "Camera" << camera.node << "could not be opened:" << std::strerror(errno);
        return -1;
    }
    // Whatever the chosen format, frames are asked as RGB of that size; libv4l2 converts.
    v4l2_format fmt{};
    fmt.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    fmt.fmt.pix.width = wanted.width;
    fmt.fmt.pix.height = wanted.height;
    fmt.fmt.pix.pixelformat = V4L2_PIX_FMT_RGB24;
    fmt.fmt.pix.field = V4L2_FIELD_ANY;
    // VIDIOC_S_FMT may succeed and still change the request to the nearest format it can give,
    // writing the result back into fmt. The returned values are therefore compared: callers size
    // their buffer from the listed format, and a frame of another size would not match it.
    if (xioctl(fd, VIDIOC_S_FMT, &fmt) != 0 || fmt.fmt.pix.pixelformat != V4L2_PIX_FMT_RGB24
        || fmt.fmt.pix.width != wanted.width || fmt.fmt.pix.height != wanted.height) {
        qCWarning(lcCamera) << "Camera" << camera.node << "gives no RGB frames of" << wanted.width << "×"
                            << wanted.height;
        v4l2_close(fd);
        return -1;
    }
    streams.push_back({fd, false});
    return static_cast<int>(streams.size()) - 1;
}

void V4l2CapContext::closeStream(int stream)
{
    if (stream >= 0 && stream < static_cast<int>(streams.size()) && streams[stream].fd >= 0) {
        v4l2_close(streams[stream].fd);
        // The system reuses descriptor numbers, so closing the same one twice could close a file
        // opened since. With -1 here, a repeated close, or the one from the destructor, does
        // nothing.
        streams[stream].fd = -1;
    }
}

bool V4l2CapContext::captureFrame(int stream, unsigned char* buffer, std::size_t size)
{
    if (stream < 0 || stream >= static_cast<int>(streams.size()) || streams[stream].fd < 0 || buffer == nullptr) {
        return false;
    }
    Stream& s = streams[stream];
    // Before the first read the stream is not running and nothing would become readable, so the
    // wait would just run out. Only later frames are waited for.
    if (s.started) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(s.fd, &readable);
        timeval timeout{FrameTimeoutSeconds, 0};
        // Linux changes both the set and the timeout during the call, which is why they are built
        // anew for each frame. The result is 0 when the time ran out and -1 on an error; both mean
        // no frame.
        if (select(s.fd + 1, &readable, nullptr, nullptr, &timeout) <= 0) {
            qCWarning(lcCamera) << "No frame from the camera within" << FrameTimeoutSeconds << "s";
            return false;
        }
    }
    const int fd = s.fd;
    // Set before the read and kept even if it fails, so the next call goes through the timed wait.
    s.started = true;
    const ssize_t got = v4l2_read(fd, buffer, size);
    // size is both the limit of the read and the byte count expected, so it has to be that of one
    // frame, 921600 for 640×480. With a larger size a whole frame would count as short.
    if (got < 0 || static_cast<std::size_t>(got) < size) {
        qCWarning(lcCamera) << "The camera's frame could not be read:" << (got < 0 ? std::strerror(errno) : "short");
        return false;
    }
    return true;
}
