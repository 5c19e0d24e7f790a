// Picture files served as cameras.
#include "filecapcontext.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cstring>

#include "camerapicturefile.h"
#include "lc_cameralog.h"

namespace {
// What a frame of a picture is delivered as.
constexpr char PictureFourcc[4] = {'R', 'G', 'B', '3'};
constexpr std::uint32_t PictureBits = 24;
} // namespace

FileCapContext::FileCapContext(const QStringList& files)
{
    for (const QString& path : files) {
        // Frames come turned upright as the orientation tag says, so the format is the upright size.
        QImageReader reader(path);
        QSize size = reader.size();
        // size() gives the size as stored, before the orientation is applied. The Rotate90 bit is
        // set in all four quarter-turn orientations, 270 degrees and the mirrored ones included,
        // so a 4000×3000 photo with such a tag is listed as 3000×4000.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            size.transpose();
        // A file that is missing or is no readable picture has an invalid size. It takes no device
        // number, so device numbers count the accepted pictures and can differ from positions in
        // files.
        if (!size.isValid()) {
            qCWarning(lcCamera) << "Not a picture, left out of the cameras:" << path;
            continue;
        }
        Picture picture;
        picture.path = path;
        picture.format.width = static_cast<std::uint32_t>(size.width());
        picture.format.height = static_cast<std::uint32_t>(size.height());
        picture.format.fourcc = fourccOf(PictureFourcc);
        picture.format.bpp = PictureBits;
        pictures.push_back(picture);
    }
}

QStringList FileCapContext::picturesIn(const QString& folder)
{
    QStringList files;
    const QDir dir(folder);
    // An empty path has to be caught by itself, because QDir takes it as the current directory,
    // which exists.
    if (folder.isEmpty() || !dir.exists()) {
        return files;
    }
    for (const QString& name :
         dir.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.png")}, QDir::Files,
                       QDir::Name | QDir::IgnoreCase)) {
        files << dir.filePath(name);
    }
    return files;
}

int FileCapContext::getDeviceCount() const { return static_cast<int>(pictures.size()); }

QString FileCapContext::getDeviceName(int device) const
{
    if (device < 0 || device >= getDeviceCount()) {
        return QString();
    }
    // Only the last suffix is dropped: "bed.left.jpg" is named "bed.left".
    return QFileInfo(pictures[device].path).completeBaseName();
}

int FileCapContext::getNumFormats(int device) const { return device >= 0 && device < getDeviceCount() ? 1 : 0; }

bool FileCapContext::getFormatInfo(int device, int format, CapFormatInfo& info) const
{
    if (format != 0 || getNumFormats(device) == 0) {
        return false;
    }
    info = pictures[device].format;
    return true;
}

int FileCapContext::openStream(int device, int format)
{
    if (format != 0 || getNumFormats(device) == 0) {
        return -1;
    }
    // The stream number is the index here, and closing only clears the flag, so numbers already
    // given out stay valid. No file is held open between frames.
    streams.push_back({device, true});
    return static_cast<int>(streams.size()) - 1;
}

void FileCapContext::closeStream(int stream)
{
    if (stream >= 0 && stream < static_cast<int>(streams.size())) {
        streams[stream].open = false;
    }
}

bool FileCapContext::captureFrame(int stream, unsigned char* buffer, std::size_t size)
{
    if (stream < 0 || stream >= static_cast<int>(streams.size()) || !streams[stream].open || buffer == nullptr) {
        return false;
    }
    const Picture& picture = pictures[streams[stream].device];
    // Read in the frame's own channel order: no swap to OpenCV's order and back on every frame.
    const QImage read = CameraPictureFile::readRgb(picture.path);
    const std::size_t row = static_cast<std::size_t>(picture.format.width) * 3;
    const std::size_t wanted = row * picture.format.height;
    // The file may have changed since the constructor measured it. The copy below relies on the
    // listed size, so a different picture or a buffer that is too small is refused before anything
    // is written. For 640×480 a row is 1920 bytes and the buffer needs at least 921600.
    if (read.isNull() || read.width() != static_cast<int>(picture.format.width)
        || read.height() != static_cast<int>(picture.format.height) || size < wanted) {
        qCWarning(lcCamera) << "No frame from the picture" << picture.path;
        return false;
    }
    for (int y = 0; y < read.height(); ++y) {
        // Copied row by row because QImage normally pads its scan lines to a multiple of 4 bytes
        // while the frame has no gaps: at a width of 641 a row is 1923 bytes but the scan line
        // takes 1924.
        std::memcpy(buffer + static_cast<std::size_t>(y) * row, read.constScanLine(y), row);
    }
    return true;
}
