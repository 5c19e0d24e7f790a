// SVG import of files the project did not make: the icon themes Debian ships, against rsvg-convert's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "lc_clipperpaths.h"
#include "rs_entitycontainer.h"
#include "rs_filtersvg.h"
#include "svg_raster.h"

namespace {

// Where Debian's icon themes (adwaita-icon-theme, hicolor-icon-theme) put their pictures.
const char* const CorpusRoot = "/usr/share/icons";
// Files are spread over this many test cases, so that CTest runs them side by side.
constexpr int CorpusShards = 8;
// Pixels along the longer side of each comparison.
constexpr int CorpusPixels = 96;
// Outline pixels further than this from the other picture count as differences.
constexpr int CorpusReach = 1;
// Translucent parts count as drawn: a pixel of at least this alpha (of 255) is covered.
constexpr int CorpusMinAlpha = 16;
// A file matches when at most this share of the pixels either picture covers differ.
constexpr double CorpusTolerance = 0.03;

std::vector<QString> corpusFiles()
{
    std::vector<QString> files;
    QDirIterator it(CorpusRoot, {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files.push_back(it.next());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The page of a file as a browser sizes it, in CSS pixels, and how many of them make one of our millimetres.
struct CorpusPage {
    double width = 0.0;
    double height = 0.0;
    double pixelsPerMm = 1.0;
};

// A length with its unit in CSS pixels; nothing for a percentage or a missing value.
std::optional<double> corpusLength(const QString& text, bool& absolute)
{
    static const QRegularExpression form("^\\s*([-+0-9.eE]+)\\s*(px|mm|cm|in|pt|pc)?\\s*$");
    const QRegularExpressionMatch m = form.match(text);
    if (text.isEmpty() || !m.hasMatch()) {
        return std::nullopt;
    }
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    const double perInch = 96.0;
    absolute = absolute || (!unit.isEmpty() && unit != "px");
    if (unit == "mm") {
        return value * perInch / 25.4;
    }
    if (unit == "cm") {
        return value * perInch / 2.54;
    }
    if (unit == "in") {
        return value * perInch;
    }
    if (unit == "pt") {
        return value * perInch / 72.0;
    }
    if (unit == "pc") {
        return value * perInch / 6.0;
    }
    return value;
}

std::optional<CorpusPage> corpusPage(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QXmlStreamReader xml(&in);
    while (!xml.atEnd() && !xml.isStartElement()) {
        xml.readNext();
    }
    if (!xml.isStartElement()) {
        return std::nullopt;
    }
    const QXmlStreamAttributes a = xml.attributes();
    bool absolute = false;
    std::optional<double> w = corpusLength(a.value("width").toString(), absolute);
    std::optional<double> h = corpusLength(a.value("height").toString(), absolute);
    const QStringList box = a.value("viewBox").toString().split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts);
    if (box.size() == 4) {
        const double bw = box[2].toDouble();
        const double bh = box[3].toDouble();
        if (!w) {
            w = h ? bw * *h / bh : bw;
        }
        if (!h) {
            h = bh * *w / bw;
        }
    }
    if (!w || !h || *w <= 0.0 || *h <= 0.0) {
        return std::nullopt;
    }
    return CorpusPage{*w, *h, absolute ? 96.0 / 25.4 : 1.0};
}

struct CorpusOutcome {
    int opened = 0;
    int refused = 0;
    int matched = 0;
};

class SvgCorpus : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(SvgCorpus, FilesOpenAndLookAsRsvgConvertDrawsThemOrAreRefusedWithAReason)
{
    const std::vector<QString> files = corpusFiles();
    if (files.empty()) {
        GTEST_SKIP() << "no icon theme under " << CorpusRoot << " (Debian adwaita-icon-theme)";
    }
    const bool compare = !svgraster::rsvgConvert().isEmpty();
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    CorpusOutcome outcome;
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < files.size(); i += CorpusShards) {
        const QString& file = files[i];
        SCOPED_TRACE(file.toStdString());
        RS_EntityContainer shapes;
        std::string reason;
        if (!RS_FilterSVG::insertToContainer(&shapes, file.toStdString(), &reason)) {
            ++outcome.refused;
            // The reason names the file and what in it is not SVG 1.1.
            EXPECT_NE(reason.find(file.toStdString()), std::string::npos) << reason;
            EXPECT_GT(reason.size(), static_cast<std::size_t>(file.size()) + 20) << reason;
            continue;
        }
        ++outcome.opened;
        const std::optional<CorpusPage> page = corpusPage(file);
        if (!compare || !page) {
            continue;
        }
        const double scale = CorpusPixels / std::max(page->width, page->height);
        const int w = std::max(1, static_cast<int>(std::lround(page->width * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(page->height * scale)));
        const QString png = QString(TK_TEST_OUTPUT_DIR) + "/corpus_" + QString::number(GetParam()) + ".png";
        const QImage theirs = svgraster::rasterize(file, png, w, h, false);
        ASSERT_FALSE(theirs.isNull()) << "rsvg-convert failed";
        // Our page: the bottom edge on the x axis, in millimetres.
        const double pageWidth = page->width / page->pixelsPerMm;
        const double pageHeight = page->height / page->pixelsPerMm;
        const svgraster::PixelMap toPixel = [&](double x, double y) {
            return QPointF(x * w / pageWidth, (pageHeight - y) * h / pageHeight);
        };
        const Clip::PathsD outline = LC_ClipperPaths::breakEntityContainer(&shapes);
        const svgraster::Mask reference = svgraster::coverMask(theirs, CorpusMinAlpha);
        // Fill rules and which sub-paths made one shape are not read: the closest of the three readings counts.
        const QImage readings[] = {
            svgraster::fillPaths(outline, toPixel, w, h, Qt::WindingFill),
            svgraster::fillPaths(outline, toPixel, w, h, Qt::OddEvenFill),
            svgraster::fillPathsSeparately(outline, toPixel, w, h),
        };
        int best = -1;
        int covered = 0;
        for (const QImage& reading : readings) {
            const svgraster::Mask ours = svgraster::coverMask(reading, CorpusMinAlpha);
            const int differ = svgraster::strayPixels(ours, reference, w, h, CorpusReach)
                + svgraster::strayPixels(reference, ours, w, h, CorpusReach);
            if (best < 0 || differ < best) {
                best = differ;
                covered = std::max(svgraster::countSet(ours), svgraster::countSet(reference));
            }
        }
        const bool matches = best <= CorpusTolerance * std::max(covered, 1);
        EXPECT_TRUE(matches) << best << " of " << covered << " pixels differ from rsvg-convert's";
        outcome.matched += matches ? 1 : 0;
    }
    std::cout << "shard " << GetParam() << ": " << outcome.opened << " opened (" << outcome.matched
              << " compared and matched), " << outcome.refused << " refused\n";
}

INSTANTIATE_TEST_SUITE_P(IconThemes, SvgCorpus, ::testing::Range(0, CorpusShards));
