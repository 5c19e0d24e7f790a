// A grey-scale picture as a relief of flat triangles.
#include "materialdrawer.h"

#include <algorithm>

namespace {
constexpr float kPixelsPerUnit = 10.0f;
constexpr float kFullHeight = 10.0f;
} // namespace

void MaterialDrawer::setImage(const QString& path) { picture = QImage(path); }

bool MaterialDrawer::updateData()
{
    if (picture.isNull())
        return false;
    // A picture's row 0 is its top while the relief's y grows upwards, so every build turns a copy over; turning
    // the kept picture itself would flip the relief at each rebuild.
    const QImage heights = picture.mirrored(false, true);
    triangles.clear();
    const QVector3D grey(128 / 255.0f, 128 / 255.0f, 128 / 255.0f);
    const QVector3D solid = DrawableVertex::solid();
    auto x = [](int i) { return static_cast<float>(i) / kPixelsPerUnit; };
    auto z = [&heights](int i, int j) { return static_cast<float>(qRed(heights.pixel(i, j))) / 255.0f * kFullHeight; };
    const int w = heights.width();
    const int h = heights.height();
    triangles.reserve(static_cast<qsizetype>(std::max(w - 1, 0)) * std::max(h - 1, 0) * 6);
    for (int i = 0; i + 1 < w; ++i) {
        for (int j = 0; j + 1 < h; ++j) {
            const float z1 = z(i, j);
            const float z2 = z(i + 1, j + 1);
            triangles.append({{x(i), x(j), z1}, grey, solid});
            triangles.append({{x(i + 1), x(j), z1}, grey, solid});
            triangles.append({{x(i), x(j + 1), z1}, grey, solid});
            triangles.append({{x(i + 1), x(j), z2}, grey, solid});
            triangles.append({{x(i + 1), x(j + 1), z2}, grey, solid});
            triangles.append({{x(i), x(j + 1), z2}, grey, solid});
        }
    }
    return true;
}
