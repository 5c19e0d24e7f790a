// Pixel comparisons with an independent SVG renderer: rsvg-convert's picture against our own drawing of paths.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "bounded_run.h"
#include "clipperd.h"

namespace svgraster {

// Empty when Debian's librsvg2-bin is not installed.
inline QString rsvgConvert() { return QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")); }

// The file drawn at exactly width × height pixels (stretched to fill them), transparent or on white; a null
// image, with a failure that shows what it printed, when rsvg-convert fails.
inline QImage rasterize(const QString& svgFile, const QString& pngFile, int width, int height, bool onWhite)
{
    QStringList args{QStringLiteral("-w"),    QString::number(width), QStringLiteral("-h"),
                     QString::number(height), QStringLiteral("-o"),   pngFile};
    if (onWhite) {
        args << QStringLiteral("-b") << QStringLiteral("white");
    }
    args << svgFile;
    const BoundedRun rsvg = runBounded(rsvgConvert(), args, 60000);
    if (!rsvg.succeeded()) {
        ADD_FAILURE() << "rsvg-convert drawing " << svgFile.toStdString() << " " << rsvg.report();
        return QImage();
    }
    return QImage(pngFile).convertToFormat(QImage::Format_ARGB32);
}

using Mask = std::vector<bool>;

// Pixels darker than half grey (outlines on white).
inline Mask inkMask(const QImage& img)
{
    Mask mask(static_cast<std::size_t>(img.width()) * static_cast<std::size_t>(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            mask[static_cast<std::size_t>(y) * img.width() + x] = qGray(img.pixel(x, y)) < 128;
        }
    }
    return mask;
}

// Pixels covered at least to minAlpha (shapes on a transparent ground).
inline Mask coverMask(const QImage& img, int minAlpha = 128)
{
    Mask mask(static_cast<std::size_t>(img.width()) * static_cast<std::size_t>(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            mask[static_cast<std::size_t>(y) * img.width() + x] = qAlpha(img.pixel(x, y)) >= minAlpha;
        }
    }
    return mask;
}

inline int countSet(const Mask& mask) { return static_cast<int>(std::count(mask.begin(), mask.end(), true)); }

// Pixels set in a with no pixel of b within reach (a square of 2·reach + 1 pixels).
inline int strayPixels(const Mask& a, const Mask& b, int w, int h, int reach = 1)
{
    int stray = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!a[static_cast<std::size_t>(y) * w + x]) {
                continue;
            }
            bool near = false;
            for (int dy = -reach; dy <= reach && !near; ++dy) {
                for (int dx = -reach; dx <= reach && !near; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < w && ny < h && b[static_cast<std::size_t>(ny) * w + nx];
                }
            }
            stray += near ? 0 : 1;
        }
    }
    return stray;
}

// Where the two differ: a only red, b only blue, both black.
inline QImage overlay(const Mask& a, const Mask& b, int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (a[i] && b[i]) {
                picture.setPixel(x, y, qRgb(0, 0, 0));
            } else if (a[i]) {
                picture.setPixel(x, y, qRgb(255, 0, 0));
            } else if (b[i]) {
                picture.setPixel(x, y, qRgb(0, 0, 255));
            }
        }
    }
    return picture;
}

// Drawing point to pixel.
using PixelMap = std::function<QPointF(double x, double y)>;

inline QPainterPath painterPath(const Clip::PathsD& paths, const PixelMap& toPixel)
{
    QPainterPath out;
    for (const Clip::PathD& path : paths) {
        for (std::size_t i = 0; i < path.size(); ++i) {
            const QPointF p = toPixel(path[i].x, path[i].y);
            if (i == 0) {
                out.moveTo(p);
            } else {
                out.lineTo(p);
            }
        }
    }
    return out;
}

// Paths stroked in black on white, pen width in pixels.
inline QImage strokePaths(const Clip::PathsD& paths, const PixelMap& toPixel, int w, int h, double penWidth)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(painterPath(paths, toPixel));
    return picture;
}

// How paths are filled: all together by one of the two rules, or each on its own (their union).
enum class FillReading { NonZero, EvenOdd, EachOnItsOwn };

// Paths filled in black on a transparent ground, every path closed.
inline QImage fillPaths(const Clip::PathsD& paths, const PixelMap& toPixel, int w, int h, FillReading reading)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    if (reading == FillReading::EachOnItsOwn) {
        for (const Clip::PathD& path : paths) {
            painter.drawPath(painterPath({path}, toPixel));
        }
        return picture;
    }
    QPainterPath path = painterPath(paths, toPixel);
    path.setFillRule(reading == FillReading::NonZero ? Qt::WindingFill : Qt::OddEvenFill);
    painter.drawPath(path);
    return picture;
}

} // namespace svgraster
