// Brightness, contrast and a whitening band near white applied to an 8-bit grey picture, for the trace preview.
#include "imagetransform.h"

#include <algorithm>
#include <cmath>

namespace {
// Beyond this the level is clamped anyway; it keeps the conversion to int defined for any setting.
constexpr float LevelLimit = 4096.0f;
} // namespace

ImageTransform::ImageTransform(QObject* parent) : QThread(parent) {}

void ImageTransform::run()
{
    if (picture.isNull() || !picture.isGrayscale()) {
        return;
    }
    // One byte per pixel, whatever grey format the picture came in.
    if (picture.format() != QImage::Format_Grayscale8) {
        picture = picture.convertToFormat(QImage::Format_Grayscale8);
    }
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        uchar* line = picture.scanLine(y);
        for (int x = 0; x < width; ++x) {
            float level = line[x] * contrast + brightness;
            level = std::isnan(level) ? 0.0f : std::clamp(level, -LevelLimit, LevelLimit);
            int a = static_cast<int>(level);
            if (255 - whiten < a && a < 255 + whiten) {
                a = 510 - a;
            }
            line[x] = static_cast<uchar>(std::clamp(a, 0, 255));
        }
    }
    emit notify();
}
