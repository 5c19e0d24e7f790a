// The photo drawing of the raster benchmarks: a 2:3 photo-like picture at 10 pixels per mm on one image layer,
// one picture pixel per raster pixel, its file written once per run.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <QImage>
#include <QString>

#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"

namespace photobench {

inline constexpr double kResolution = 10.0; // pixels per mm, the layer's and the picture's
inline constexpr int kImageLayer = 3;

inline std::string rasterScratchPath(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("tk_bench_raster_" + name + "_" + std::to_string(getpid())))
        .string();
}

// A photo-like colour picture: smooth shading, edges and fine noise, so the dither makes many short runs.
inline QImage photoPicture(int w, int h)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    unsigned int state = 7;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<unsigned int*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const double shade = 0.5 + 0.3 * std::sin(x * 0.01) * std::cos(y * 0.013) + 0.2 * (x > w / 2 ? 1 : -1);
            const int noise = static_cast<int>((state >> 24) & 31) - 16;
            auto channel = [&](double k) {
                return std::max(0, std::min(255, static_cast<int>(shade * k * 255.0) + noise));
            };
            line[x] = 0xFF000000u | (channel(1.0) << 16) | (channel(0.9) << 8) | channel(0.8);
        }
    }
    return picture;
}

// Picture files written by this run, removed when it ends.
struct PictureFiles {
    std::map<int, std::string> paths;
    ~PictureFiles()
    {
        for (const auto& p : paths) {
            std::error_code ignored;
            std::filesystem::remove(p.second, ignored);
        }
    }
};

// The picture file of a width in mm, written once per run.
inline std::string pictureFile(int widthMm)
{
    static PictureFiles files;
    auto& path = files.paths[widthMm];
    if (path.empty()) {
        path = rasterScratchPath("photo_" + std::to_string(widthMm)) + ".bmp";
        const int w = static_cast<int>(widthMm * kResolution);
        photoPicture(w, w * 2 / 3).save(QString::fromStdString(path));
    }
    return path;
}

// One image layer, dithered by Floyd and Steinberg, holding the photo at one picture pixel per raster pixel.
inline std::unique_ptr<RS_Graphic> makePhotoDrawing(int widthMm)
{
    auto g = std::make_unique<RS_Graphic>(nullptr);
    auto* layer = new RS_EngraveConfig(kImageLayer);
    layer->mode = RS2::EngraveImage;
    layer->name = "C01";
    layer->resolution = kResolution;
    layer->imageMode = RS2::DitherFloydSteinberg;
    g->getEngraveLayerList()->add(layer);
    const RS_Vector corner(10.0, 10.0);
    auto* image = new RS_Image(
        g.get(),
        RS_ImageData(0, corner, RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1), pictureFile(widthMm), 50, 50, 0));
    image->update();
    image->scale(corner, RS_Vector(1.0 / kResolution, 1.0 / kResolution));
    image->setEngraveConfig(layer);
    g->addEntity(image);
    return g;
}

inline RS_Graphic& photoDrawingOf(int widthMm)
{
    static std::map<int, std::unique_ptr<RS_Graphic>> drawings;
    auto& g = drawings[widthMm];
    if (!g) {
        g = makePhotoDrawing(widthMm);
    }
    return *g;
}

} // namespace photobench
