// Shared pieces of the SVG import tests: a scratch folder, an SVG document builder and a look at the paths read.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "bounded_run.h"
#include "lc_clipperpaths.h"
#include "lc_filefilters.h"
#include "rs_bezier.h"
#include "rs_filtersvg.h"
#include "rs_graphic.h"
#include "rs_layer.h"
#include "rs_polybezier.h"
#include "svg_raster.h"

namespace svgfixture {

// An SVG document in the SVG namespace; body goes inside the root, rootAttributes into its start tag.
inline std::string svgDocument(const std::string& body, const std::string& rootAttributes = std::string())
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
        + (rootAttributes.empty() ? std::string() : " " + rootAttributes) + ">" + body + "</svg>";
}

inline std::vector<RS_Polybezier*> svgPathsOf(const RS_EntityContainer& container)
{
    std::vector<RS_Polybezier*> paths;
    for (RS_Entity* e : container) {
        if (e != nullptr && e->rtti() == RS2::EntityPolybezier) {
            paths.push_back(static_cast<RS_Polybezier*>(e));
        }
    }
    return paths;
}

// The Bézier pieces of a path, in order.
inline std::vector<const RS_Bezier*> svgPiecesOf(const RS_Polybezier& path)
{
    std::vector<const RS_Bezier*> pieces;
    for (const RS_Entity* e : path) {
        if (e != nullptr && e->rtti() == RS2::EntityBezier) {
            pieces.push_back(static_cast<const RS_Bezier*>(e));
        }
    }
    return pieces;
}

// Where each piece of a path ends.
inline std::vector<RS_Vector> svgPieceEnds(const RS_Polybezier& path)
{
    std::vector<RS_Vector> ends;
    for (const RS_Bezier* piece : svgPiecesOf(path)) {
        ends.push_back(piece->getControlPoints().back());
    }
    return ends;
}

inline void expectSvgPointNear(const RS_Vector& actual, const RS_Vector& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
}

// Millimetres of one CSS pixel, the user unit of a file that gives no size of its own: 96 pixels to the inch.
constexpr double SvgMmPerPx = 25.4 / 96.0;

// A point given in a file's user units (CSS pixels), in drawing millimetres.
inline RS_Vector svgPx(double x, double y) { return RS_Vector(x * SvgMmPerPx, y * SvgMmPerPx); }

// The page of a file as a browser sizes it, in CSS pixels.
struct SvgPage {
    double width = 0.0;
    double height = 0.0;
};

// A length in CSS pixels; nothing for a percentage or a missing value.
inline std::optional<double> svgCssLength(const QString& text)
{
    static const QRegularExpression form("^\\s*([-+0-9.eE]+)\\s*(px|mm|cm|in|pt|pc)?\\s*$");
    const QRegularExpressionMatch m = form.match(text);
    if (text.isEmpty() || !m.hasMatch()) {
        return std::nullopt;
    }
    const double value = m.captured(1).toDouble();
    const QString unit = m.captured(2);
    const double perInch = 96.0;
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

// Read from the root's width, height and viewBox without our reader; nothing when they give no size.
inline std::optional<SvgPage> svgPageOf(const QString& file)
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
    std::optional<double> w = svgCssLength(a.value("width").toString());
    std::optional<double> h = svgCssLength(a.value("height").toString());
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
    return SvgPage{*w, *h};
}

// How far the shapes read from a file are from rsvg-convert's picture of it: both filled on a transparent
// ground, pixelsAlong pixels along the longer side.
struct SvgPictureDifference {
    int differ = 0;  // pixels of either picture with none of the other near
    int covered = 0; // pixels the larger of the two covers
    bool matches(double tolerance) const { return differ <= tolerance * std::max(covered, 1); }
};

// Translucent parts count as drawn: a pixel of at least this alpha (of 255) is covered.
constexpr int SvgMinAlpha = 16;

// A file's page as its pictures are drawn: pixelsAlong pixels along the longer side, and where a point of our
// drawing (millimetres, the page's bottom edge on the x axis) lands on them.
struct SvgPagePixels {
    int w = 0;
    int h = 0;
    double scale = 1.0; // pixels per CSS pixel
    svgraster::PixelMap toPixel;
};

inline std::optional<SvgPagePixels> svgPagePixels(const QString& file, int pixelsAlong)
{
    const std::optional<SvgPage> page = svgPageOf(file);
    if (!page) {
        return std::nullopt;
    }
    SvgPagePixels pixels;
    pixels.scale = pixelsAlong / std::max(page->width, page->height);
    pixels.w = std::max(1, static_cast<int>(std::lround(page->width * pixels.scale)));
    pixels.h = std::max(1, static_cast<int>(std::lround(page->height * pixels.scale)));
    const double pageWidth = page->width * SvgMmPerPx;
    const double pageHeight = page->height * SvgMmPerPx;
    const int w = pixels.w;
    const int h = pixels.h;
    pixels.toPixel = [=](double x, double y) { return QPointF(x * w / pageWidth, (pageHeight - y) * h / pageHeight); };
    return pixels;
}

inline std::optional<SvgPictureDifference> svgDifferenceFromRsvg(const QString& file, RS_EntityContainer& shapes,
                                                                 const QString& pngFile, int pixelsAlong)
{
    const std::optional<SvgPagePixels> pixels = svgPagePixels(file, pixelsAlong);
    if (!pixels) {
        return std::nullopt;
    }
    const int w = pixels->w;
    const int h = pixels->h;
    const svgraster::PixelMap& toPixel = pixels->toPixel;
    const QImage theirs = svgraster::rasterize(file, pngFile, w, h, false);
    if (theirs.isNull()) {
        ADD_FAILURE() << "rsvg-convert failed on " << file.toStdString();
        return std::nullopt;
    }
    const Clip::PathsD outline = LC_ClipperPaths::breakEntityContainer(&shapes);
    const svgraster::Mask reference = svgraster::coverMask(theirs, SvgMinAlpha);
    // Fill rules and which sub-paths made one shape are not read: the closest of the three readings counts.
    std::optional<SvgPictureDifference> best;
    for (svgraster::FillReading reading :
         {svgraster::FillReading::NonZero, svgraster::FillReading::EvenOdd, svgraster::FillReading::EachOnItsOwn}) {
        const svgraster::Mask ours =
            svgraster::coverMask(svgraster::fillPaths(outline, toPixel, w, h, reading), SvgMinAlpha);
        const SvgPictureDifference d{svgraster::strayPixels(ours, reference, w, h)
                                         + svgraster::strayPixels(reference, ours, w, h),
                                     std::max(svgraster::countSet(ours), svgraster::countSet(reference))};
        if (!best || d.differ < best->differ) {
            best = d;
            // Ours red, rsvg-convert's blue, both black.
            svgraster::overlay(ours, reference, w, h).save(pngFile + ".overlay.png");
        }
    }
    return best;
}

// How far the outlines read from a file are from rsvg-convert's strokes of them: both drawn on white, pixelsAlong
// pixels along the longer side, ours with a pen of penWidth user units, as the file strokes them.
inline std::optional<SvgPictureDifference> svgStrokeDifferenceFromRsvg(const QString& file, RS_EntityContainer& shapes,
                                                                       const QString& pngFile, int pixelsAlong,
                                                                       double penWidth)
{
    const std::optional<SvgPagePixels> pixels = svgPagePixels(file, pixelsAlong);
    if (!pixels) {
        return std::nullopt;
    }
    const int w = pixels->w;
    const int h = pixels->h;
    const QImage theirs = svgraster::rasterize(file, pngFile, w, h, true);
    if (theirs.isNull()) {
        return std::nullopt;
    }
    const svgraster::Mask reference = svgraster::inkMask(theirs);
    const svgraster::Mask ours = svgraster::inkMask(svgraster::strokePaths(
        LC_ClipperPaths::breakEntityContainer(&shapes), pixels->toPixel, w, h, penWidth * pixels->scale));
    svgraster::overlay(ours, reference, w, h).save(pngFile + ".overlay.png");
    // Our round caps reach half a pen past a cut end, where the file's stroke stops at the clip: two pixels apart.
    return SvgPictureDifference{svgraster::strayPixels(ours, reference, w, h, 2)
                                    + svgraster::strayPixels(reference, ours, w, h, 2),
                                std::max(svgraster::countSet(ours), svgraster::countSet(reference))};
}

// A fixture of tests/formats/data/svg read and compared with rsvg-convert's picture of it as filled areas; the
// overlay is kept as pngPrefix + name.
inline void expectSvgFixtureLooksAsRsvgConvertDrawsIt(const char* name, const QString& pngPrefix)
{
    SCOPED_TRACE(name);
    const QString file = QString(TK_TEST_DATA_DIR) + "/svg/" + name;
    RS_EntityContainer shapes;
    std::string reason;
    ASSERT_TRUE(RS_FilterSVG::insertToContainer(&shapes, file.toStdString(), &reason)) << reason;
    const std::optional<SvgPictureDifference> d = svgDifferenceFromRsvg(file, shapes, pngPrefix + name + ".png", 240);
    ASSERT_TRUE(d.has_value());
    EXPECT_GT(d->covered, 1000) << "too little drawn to compare";
    EXPECT_TRUE(d->matches(0.01)) << d->differ << " of " << d->covered << " pixels differ";
}

// Outlines as point lists in drawing millimetres.
using SvgOutlines = std::vector<std::vector<RS_Vector>>;

// What svgelements, a reader of its own, makes of a file (tests/tools/read_svg.py): every sub-path sampled along
// its curves, in millimetres with y turned up about the page's height as ours is, and how many shapes it could not
// resolve. skipped without Debian's Python and svgelements.
struct SvgOtherReading {
    bool skipped = false;
    SvgOutlines outlines;
    int unread = 0;
};

inline SvgOtherReading svgOtherReading(const QString& file)
{
    SvgOtherReading reading;
    const QString python = QStringLiteral("/usr/bin/python3");
    const BoundedRun probe = runBounded(python, {QStringLiteral("-c"), QStringLiteral("import svgelements")}, 60000);
    if (!probe.succeeded()) {
        reading.skipped = true;
        return reading;
    }
    QTemporaryDir out;
    const QString json = out.filePath(QStringLiteral("read.json"));
    const BoundedRun run =
        runBounded(python, {QString(TK_SOURCE_DIR) + "/tests/tools/read_svg.py", file, json}, 120000);
    QFile written(json);
    if (!run.succeeded() || !written.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "svgelements reading " << file.toStdString() << ": " << run.report();
        return reading;
    }
    const QJsonObject read = QJsonDocument::fromJson(written.readAll()).object();
    const double pageHeight = read.value("height").toDouble();
    for (const QJsonValue& path : read.value("paths").toArray()) {
        std::vector<RS_Vector> outline;
        for (const QJsonValue& point : path.toArray()) {
            const QJsonArray xy = point.toArray();
            outline.emplace_back(xy.at(0).toDouble() * SvgMmPerPx, (pageHeight - xy.at(1).toDouble()) * SvgMmPerPx);
        }
        reading.outlines.push_back(outline);
    }
    reading.unread = read.value("unread").toInt();
    return reading;
}

// Our shapes as the canvas flattens them.
inline SvgOutlines svgOutlinesOf(const RS_EntityContainer& shapes)
{
    SvgOutlines outlines;
    for (const Clip::PathD& path : LC_ClipperPaths::breakEntityContainer(&shapes)) {
        std::vector<RS_Vector> outline;
        for (const Clip::PointD& p : path) {
            outline.emplace_back(p.x, p.y);
        }
        outlines.push_back(outline);
    }
    return outlines;
}

inline double svgDistanceToSegment(const RS_Vector& p, const RS_Vector& a, const RS_Vector& b)
{
    const RS_Vector ab = b - a;
    const double length2 = ab.x * ab.x + ab.y * ab.y;
    const double t = length2 > 0.0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / length2, 0.0, 1.0) : 0.0;
    return p.distanceTo(a + ab * t);
}

inline double svgDistanceToOutlines(const RS_Vector& p, const SvgOutlines& outlines)
{
    double nearest = 1e300;
    for (const std::vector<RS_Vector>& outline : outlines) {
        for (std::size_t i = 0; i < outline.size(); ++i) {
            const RS_Vector& b = outline[std::min(i + 1, outline.size() - 1)];
            nearest = std::min(nearest, svgDistanceToSegment(p, outline[i], b));
        }
    }
    return nearest;
}

// The lower left corner of each outline of from that does not lie on onto: one of its points is further than
// tolerance from every outline of onto.
inline std::vector<RS_Vector> svgOutlinesNotOn(const SvgOutlines& from, const SvgOutlines& onto, double tolerance)
{
    std::vector<RS_Vector> corners;
    for (const std::vector<RS_Vector>& outline : from) {
        RS_Vector low(1e300, 1e300);
        bool on = true;
        for (const RS_Vector& p : outline) {
            low = RS_Vector(std::min(low.x, p.x), std::min(low.y, p.y));
            on = on && svgDistanceToOutlines(p, onto) <= tolerance;
        }
        if (!on) {
            corners.push_back(low);
        }
    }
    return corners;
}

// Each test writes its files into a folder of its own and reads them into a fresh drawing.
class SvgImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        LC_FileFilters::registerAll();
        drawing.newDoc();
    }
    std::string path(const std::string& name) const { return dir.filePath(QString::fromStdString(name)).toStdString(); }

    std::string writeFile(const std::string& name, const std::string& text)
    {
        const std::string file = path(name);
        QFile out(QString::fromStdString(file));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file;
        out.write(text.data(), static_cast<qint64>(text.size()));
        return file;
    }

    // Reads text through the filter into the drawing; the reason of a failure lands in error, what a success left
    // out in filterNotes.
    bool importText(const std::string& text)
    {
        RS_FilterSVG filter;
        const bool ok = filter.fileImport(drawing, writeFile("drawing.svg", text), RS2::FormatSVG);
        error = filter.lastError();
        filterNotes = filter.importNotes();
        return ok;
    }

    std::vector<RS_Polybezier*> paths() const { return svgPathsOf(drawing); }

    QTemporaryDir dir;
    RS_Graphic drawing;
    std::string error;
    std::string filterNotes;
};

} // namespace svgfixture
