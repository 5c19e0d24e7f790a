// Camera pictures read from and written to files through Qt's picture formats, as OpenCV matrices.
#pragma once

#include <QImage>
#include <QString>
#include <opencv2/core.hpp>

namespace CameraPictureFile {
// The picture in three 8-bit channels in red, green, blue order, turned upright as its orientation tag says;
// null when the file cannot be read as a picture.
QImage readRgb(const QString& path);
// The picture in three 8-bit channels in blue, green, red order, turned upright as its orientation tag says;
// empty when the file cannot be read as a picture.
cv::Mat read(const QString& path);
// Writes a picture of three 8-bit channels in blue, green, red order in the format its suffix names, JPEG at
// quality 95; false when it cannot be written.
bool write(const QString& path, const cv::Mat& picture);
} // namespace CameraPictureFile
