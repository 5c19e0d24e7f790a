// Camera pictures through Qt's picture formats: OpenCV's own file codecs bring some hundred libraries into the
// program at start, for the few pictures a camera session reads and writes.
#include "camerapicturefile.h"

#include <cstddef>

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <opencv2/imgproc.hpp>

namespace {
// The JPEG quality the corrected pictures have always been written at.
constexpr int PictureJpegQuality = 95;
} // namespace

QImage CameraPictureFile::readRgb(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB888);
}

cv::Mat CameraPictureFile::read(const QString& path)
{
    const QImage image = readRgb(path);
    if (image.isNull()) {
        return cv::Mat();
    }
    const cv::Mat rgb(image.height(), image.width(), CV_8UC3, const_cast<uchar*>(image.constBits()),
                      static_cast<std::size_t>(image.bytesPerLine()));
    cv::Mat bgr;
    cv::cvtColor(rgb, bgr, cv::COLOR_RGB2BGR);
    return bgr;
}

bool CameraPictureFile::write(const QString& path, const cv::Mat& picture)
{
    if (picture.empty() || picture.type() != CV_8UC3) {
        return false;
    }
    cv::Mat rgb;
    cv::cvtColor(picture, rgb, cv::COLOR_BGR2RGB);
    const QImage image(rgb.data, rgb.cols, rgb.rows, static_cast<qsizetype>(rgb.step), QImage::Format_RGB888);
    QImageWriter writer(path);
    // The writer takes its format from the suffix only when it writes.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        writer.setQuality(PictureJpegQuality);
    }
    return writer.write(image);
}
