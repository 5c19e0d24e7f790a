// The trace tool through the facade's handler: which pixels are ink, outlines as the potrace command-line
// tool traces the same bitmap, laid over the selected image or stretched over the page, and the requests it
// refuses.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "facade_tool_support.h"
#include "rs_math.h"
#include "lc_potrace.h"
#include "potrace_outlines.h"
#include "rs_actiondrawpotrace.h"
#include "rs_bezier.h"
#include "rs_creation.h"
#include "rs_group.h"
#include "rs_image.h"
#include "rs_polybezier.h"
#include "util.h"

namespace {

// A disc, a frame with a hole and a small square, black on a transparent ground.
QImage traceToolPicture()
{
    QImage picture(120, 80, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(QRectF(6, 8, 40, 30));
    QPainterPath frame;
    frame.addRect(60, 8, 50, 40);
    frame.addRect(70, 16, 30, 24);
    frame.setFillRule(Qt::OddEvenFill);
    p.drawPath(frame);
    p.drawRect(QRectF(20, 55, 12, 12));
    p.end();
    return picture;
}

// The outlines of a traced group: each path's start and its segments, in pixels of the bitmap.
std::vector<Subpath> traceSubpathsOf(const RS_EntityContainer& group)
{
    std::vector<Subpath> out;
    for (RS_Entity* path : group) {
        Subpath sub;
        bool first = true;
        for (RS_Entity* e : *static_cast<RS_EntityContainer*>(path)) {
            if (e->rtti() != RS2::EntityBezier) {
                continue;
            }
            const std::vector<RS_Vector>& c = static_cast<RS_Bezier*>(e)->getControlPoints();
            if (first) {
                sub.start = QPointF(c.front().x, c.front().y);
                first = false;
            }
            sub.kinds.push_back(c.size() == 2 ? 'L' : 'C');
            for (std::size_t i = 1; i < c.size(); ++i) {
                sub.points.emplace_back(c[i].x, c[i].y);
            }
        }
        out.push_back(sub);
    }
    return out;
}

class TraceTool : public FacadeToolTest {
protected:
    std::string savePicture(const QImage& picture, const QString& name)
    {
        const QString path = viewOutputPath(name);
        EXPECT_TRUE(picture.save(path));
        return path.toStdString();
    }
    // Runs the tool with the settings; the group it added, or null.
    RS_Group* trace(const std::string& file, bool overSelectedImage, int turdSize = 0, double alphaMax = 1.0)
    {
        auto* tool = start<RS_ActionDrawPotrace>(RS2::ActionDrawPotrace);
        if (tool == nullptr) {
            return nullptr;
        }
        tool->requestPotraceOpen(file);
        tool->requestPotraceTurdSize(turdSize);
        tool->requestPotraceAlphaMax(alphaMax);
        tool->requestCheckImageEntity(overSelectedImage);
        tool->trigger();
        RS_Entity* last = graphic->last();
        return last != nullptr && last->isVisible() && last->rtti() == RS2::EntityGroup ? static_cast<RS_Group*>(last)
                                                                                        : nullptr;
    }
};

} // namespace

TEST(TracePixels, InkIsWhatStaysDarkerThanTheThresholdOnWhite)
{
    const RS_ActionDrawPotrace::Request plain;
    RS_ActionDrawPotrace::Request brighter;
    brighter.brightness = 60.0f;
    RS_ActionDrawPotrace::Request harder;
    harder.contrast = 2.0f;
    RS_ActionDrawPotrace::Request darkOnly;
    darkOnly.threshold = 40;
    const struct {
        QRgb pixel;
        const RS_ActionDrawPotrace::Request& settings;
        bool ink;
    } cases[] = {
        {qRgba(0, 0, 0, 255), plain, true},           {qRgba(0, 0, 0, 0), plain, false}, // transparent is white
        {qRgba(0, 0, 0, 128), plain, true}, // half-covered black is mid grey, just below 128
        {qRgba(100, 100, 100, 255), plain, true},     {qRgba(127, 127, 127, 255), plain, true},
        {qRgba(128, 128, 128, 255), plain, false},    {qRgba(255, 0, 0, 255), plain, true}, // red weighs 0.344: grey 87
        {qRgba(0, 0, 255, 255), plain, true},    // blue weighs 0.156: grey 39
        {qRgba(255, 255, 0, 255), plain, false}, // yellow: grey 215
        {qRgba(100, 100, 100, 255), brighter, false}, {qRgba(70, 70, 70, 255), harder, false},
        {qRgba(60, 60, 60, 255), harder, true},       {qRgba(50, 50, 50, 255), darkOnly, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RS_ActionDrawPotrace::isInk(c.pixel, c.settings), c.ink)
            << qRed(c.pixel) << "," << qGreen(c.pixel) << "," << qBlue(c.pixel) << " alpha " << qAlpha(c.pixel);
    }
    // Near-white folds over white: 252 becomes 258, which counts as 255, ink at no threshold up to 255.
    RS_ActionDrawPotrace::Request all;
    all.threshold = 255;
    EXPECT_FALSE(RS_ActionDrawPotrace::isInk(qRgba(252, 252, 252, 255), all));
    all.whiten = 0.0f;
    EXPECT_TRUE(RS_ActionDrawPotrace::isInk(qRgba(252, 252, 252, 255), all));
}

// Every pixel of the picture meets the rule, whatever format the picture loaded in and wherever its pixels fall
// in the bitmap's machine words; the bitmap holds the picture bottom row first.
TEST(TracePixels, TheInkBitmapIsTheRuleAppliedToEveryPixelBottomRowFirst)
{
    RS_ActionDrawPotrace::Request darker;
    darker.brightness = -40.0f;
    darker.contrast = 1.4f;
    darker.threshold = 200;
    RS_ActionDrawPotrace::Request noWhiten;
    noWhiten.whiten = 0.0f;
    noWhiten.threshold = 255;
    RS_ActionDrawPotrace::Request none;
    none.threshold = 0;
    const RS_ActionDrawPotrace::Request settings[] = {RS_ActionDrawPotrace::Request(), darker, noWhiten, none};
    const QImage::Format formats[] = {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGBA8888,
                                      QImage::Format_Grayscale8, QImage::Format_RGB888};
    for (const int width : {1, 64, 67}) {
        // Every grey level opaque, then colours of every kind with a quarter of them partly transparent.
        QImage picture(width, 260, QImage::Format_ARGB32);
        unsigned seed = 12345;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < width; ++x) {
                seed = seed * 1103515245u + 12345u;
                const int level = (y * width + x) % 256;
                const int alpha = (seed >> 24) % 4 == 0 ? static_cast<int>((seed >> 8) & 0xFF) : 255;
                picture.setPixel(x, y,
                                 y < 256 / width + 1
                                     ? qRgb(level, level, level)
                                     : qRgba((seed >> 4) & 0xFF, (seed >> 12) & 0xFF, (seed >> 20) & 0xFF, alpha));
            }
        }
        for (const QImage::Format format : formats) {
            const QImage loaded = picture.convertToFormat(format);
            for (const RS_ActionDrawPotrace::Request& rule : settings) {
                SCOPED_TRACE(QString("width %1, format %2, threshold %3")
                                 .arg(width)
                                 .arg(int(format))
                                 .arg(rule.threshold)
                                 .toStdString());
                const std::unique_ptr<LC_Potrace> bitmap = RS_ActionDrawPotrace::inkBitmap(loaded, rule);
                ASSERT_NE(bitmap, nullptr);
                ASSERT_EQ(bitmap->width(), width);
                ASSERT_EQ(bitmap->height(), loaded.height());
                int wrong = 0;
                for (int y = 0; y < loaded.height(); ++y) {
                    for (int x = 0; x < width; ++x) {
                        const bool expected = RS_ActionDrawPotrace::isInk(loaded.pixel(x, y), rule);
                        if (bitmap->isInk(x, loaded.height() - 1 - y) != expected && ++wrong <= 5) {
                            ADD_FAILURE() << "pixel " << x << "," << y << " of " << std::hex << loaded.pixel(x, y);
                        }
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

TEST_F(TraceTool, OutlinesMatchTheCommandLineToolOnTheSameBitmap)
{
    const QString tool = QStandardPaths::findExecutable("potrace");
    if (tool.isEmpty()) {
        GTEST_SKIP() << "the potrace command-line tool is not installed (scripts/setup.sh installs it)";
    }
    const QImage picture = traceToolPicture();
    const std::string file = savePicture(picture, "trace_tool_picture.png");
    // A page of the picture's size keeps one unit per pixel.
    view->setPageRect(RS_RectF{0.0, 0.0, double(picture.width()), double(picture.height())});

    // The same ink, top row first as the file format has it.
    const RS_ActionDrawPotrace::Request rule;
    QByteArray pbm = QString("P1\n%1 %2\n").arg(picture.width()).arg(picture.height()).toLatin1();
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            pbm += RS_ActionDrawPotrace::isInk(picture.pixel(x, y), rule) ? "1 " : "0 ";
        }
        pbm += '\n';
    }
    const QString bitmap = viewOutputPath("trace_tool.pbm");
    QFile out(bitmap);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(pbm);
    out.close();

    const struct {
        int turdSize;
        double alphaMax;
    } cases[] = {{0, 1.0}, {2, 0.5}, {200, 1.3334}};
    constexpr double unit = 1000.0;
    for (const auto& c : cases) {
        SCOPED_TRACE("turd size " + std::to_string(c.turdSize));
        RS_Group* group = trace(file, false, c.turdSize, c.alphaMax);
        ASSERT_NE(group, nullptr);
        const QString svg = viewOutputPath(QString("trace_tool_t%1.svg").arg(c.turdSize));
        ASSERT_EQ(Util::System(tool,
                               {"-b", "svg", "-u", QString::number(unit), "-t", QString::number(c.turdSize), "-a",
                                QString::number(c.alphaMax), "-o", svg, bitmap},
                               QString(), QString()),
                  0);
        QFile result(svg);
        ASSERT_TRUE(result.open(QIODevice::ReadOnly));
        expectSameOutlines(traceSubpathsOf(*group), subpathsOfSvg(QString::fromLatin1(result.readAll()), unit),
                           1.0 / unit);
        for (RS_Entity* path : *group) {
            EXPECT_EQ(path->getEngraveConfig(false), cut);
        }
    }
    // Speckles up to 200 pixels go: the small square (144 pixels) is not traced.
    EXPECT_EQ(traceSubpathsOf(*static_cast<RS_Group*>(graphic->last())).size(), 3u);
}

TEST_F(TraceTool, OverTheSelectedImageTheOutlinesLieOnThePicture)
{
    const QImage picture = traceToolPicture();
    const std::string file = savePicture(picture, "trace_over_image.png");
    const struct {
        double scale, degrees;
        RS_Vector at;
    } placements[] = {{1.0, 0.0, RS_Vector(10, 20)}, {0.5, 0.0, RS_Vector(30, 5)}, {0.25, 90.0, RS_Vector(60, 40)}};
    for (const auto& place : placements) {
        SCOPED_TRACE(place.degrees);
        RS_ImageData data(0, RS_Vector(0, 0), RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1), file, 50, 50, 0);
        RS_Image* image = RS_Creation(graphic, view, true).createImage(&data);
        ASSERT_NE(image, nullptr);
        image->scale(RS_Vector(0, 0), RS_Vector(place.scale, place.scale));
        image->rotate(RS_Vector(0, 0), RS_Math::deg2rad(place.degrees));
        image->move(place.at - image->getMin());
        image->setSelected(true);

        RS_Group* group = trace(file, true);
        ASSERT_NE(group, nullptr);
        // The small square, 20..32 across and 55..67 down the picture, lies on the picture's place for it.
        const RS_VectorSolutions corners = image->getCorners(); // bottom-left, bottom-right, top-right, top-left
        const RS_Vector across = (corners.get(1) - corners.get(0)) / picture.width();
        const RS_Vector up = (corners.get(3) - corners.get(0)) / picture.height();
        const RS_Vector squareMiddle = corners.get(0) + across * 26.0 + up * (picture.height() - 61.0);
        RS_Entity* square = nullptr;
        double best = 1e9;
        for (RS_Entity* path : *group) {
            const double d = ((path->getMin() + path->getMax()) * 0.5).distanceTo(squareMiddle);
            if (d < best) {
                best = d;
                square = path;
            }
        }
        ASSERT_NE(square, nullptr);
        EXPECT_NEAR(best, 0.0, 1e-6);
        const RS_Vector size = square->getMax() - square->getMin();
        EXPECT_NEAR(size.x, 12.0 * place.scale, 1e-6);
        EXPECT_NEAR(size.y, 12.0 * place.scale, 1e-6);
        // The whole tracing lies on the picture.
        EXPECT_GE(group->getMin().x, image->getMin().x - 1e-6);
        EXPECT_GE(group->getMin().y, image->getMin().y - 1e-6);
        EXPECT_LE(group->getMax().x, image->getMax().x + 1e-6);
        EXPECT_LE(group->getMax().y, image->getMax().y + 1e-6);
        EXPECT_EQ(selected(), std::vector<RS_Entity*>{group});
        EXPECT_EQ(view->getRelativeZero(), image->getInsertionPoint());
        EXPECT_TRUE(onlyDefaultToolLeft());
        EXPECT_TRUE(graphic->undo());
        EXPECT_TRUE(graphic->undo());
    }
}

TEST_F(TraceTool, WithoutAPageTheTracingKeepsOnePixelPerUnitElseItFillsThePage)
{
    const QImage picture = traceToolPicture();
    const std::string file = savePicture(picture, "trace_page.png");
    view->setPageRect(RS_RectF{10.0, 20.0, 240.0, 40.0});
    RS_Group* stretched = trace(file, false);
    ASSERT_NE(stretched, nullptr);
    // The disc spans x 6..46 of 120 pixels and y 42..72 of 80 (counted from the bottom).
    const RS_Vector scale(240.0 / 120.0, 40.0 / 80.0);
    RS_Entity* disc = static_cast<RS_EntityContainer*>(stretched)->first();
    double minX = 1e9;
    for (RS_Entity* path : *stretched) {
        minX = std::min(minX, path->getMin().x);
    }
    EXPECT_NEAR(minX, 10.0 + 6.0 * scale.x, 0.5);
    EXPECT_GT(disc->getMax().y, 20.0);
    EXPECT_LE(stretched->getMax().y, 60.0 + 1e-9);
    EXPECT_EQ(mainWindow.params.size(), 1u);
}

// Stretched over a page, every point of the tracing is the point traced at one unit per pixel scaled and moved
// onto the page, and each curve is flattened where it lies in the drawing.
TEST_F(TraceTool, OverThePageEveryPointIsTheTracedPointPlacedAndCurvesAreFlattenedThere)
{
    const QImage picture = traceToolPicture();
    const std::string file = savePicture(picture, "trace_placed.png");
    view->setPageRect(RS_RectF{0.0, 0.0, double(picture.width()), double(picture.height())});
    RS_Group* unit = trace(file, false);
    ASSERT_NE(unit, nullptr);
    // Ten units per pixel across, half a unit up: curves that flatten into more pieces across.
    view->setPageRect(RS_RectF{10.0, 20.0, 10.0 * picture.width(), 0.5 * picture.height()});
    RS_Group* placed = trace(file, false);
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed, unit);
    auto onPage = [](const RS_Vector& p) { return RS_Vector(10.0 * p.x + 10.0, 0.5 * p.y + 20.0); };

    // The box the group kept while its paths came is the one worked out afresh.
    const RS_Vector min = placed->getMin();
    const RS_Vector max = placed->getMax();
    placed->calculateBorders();
    EXPECT_EQ(placed->getMin(), min);
    EXPECT_EQ(placed->getMax(), max);

    ASSERT_EQ(placed->count(), unit->count());
    std::size_t curves = 0;
    for (unsigned i = 0; i < unit->count(); ++i) {
        auto* from = static_cast<RS_Polybezier*>(unit->entityAt(static_cast<int>(i)));
        auto* to = static_cast<RS_Polybezier*>(placed->entityAt(static_cast<int>(i)));
        ASSERT_EQ(to->count(), from->count()) << "path " << i;
        EXPECT_EQ(to->getStartpoint(), onPage(from->getStartpoint()));
        EXPECT_EQ(to->getEndpoint(), onPage(from->getEndpoint()));
        for (unsigned j = 0; j < from->count(); ++j) {
            const std::vector<RS_Vector>& a =
                static_cast<RS_Bezier*>(from->entityAt(static_cast<int>(j)))->getControlPoints();
            auto* curve = static_cast<RS_Bezier*>(to->entityAt(static_cast<int>(j)));
            const std::vector<RS_Vector>& b = curve->getControlPoints();
            ASSERT_EQ(b.size(), a.size());
            for (std::size_t k = 0; k < a.size(); ++k) {
                EXPECT_EQ(b[k], onPage(a[k])) << "path " << i << ", piece " << j << ", point " << k;
            }
            if (b.size() != 4) {
                continue;
            }
            ++curves;
            const std::vector<RS_Vector> flat =
                RS_Bezier::flattenTo(b, 0, RS_Bezier::MaxSplitDepth, RS_Bezier::FlatnessTolerance);
            ASSERT_EQ(curve->count(), flat.size() - 1);
            unsigned n = 0;
            for (RS_Entity* line : *curve) {
                EXPECT_EQ(line->getStartpoint(), flat[n]);
                EXPECT_EQ(line->getEndpoint(), flat[n + 1]);
                ++n;
            }
        }
    }
    EXPECT_GT(curves, 0u);
}

TEST_F(TraceTool, RequestsItCannotCarryOutAddNothing)
{
    const std::string file = savePicture(traceToolPicture(), "trace_refused.png");
    // Asked to trace over a selected image while none is selected: the tool waits.
    auto* tool = start<RS_ActionDrawPotrace>(RS2::ActionDrawPotrace);
    ASSERT_NE(tool, nullptr);
    EXPECT_TRUE(tool->getRequest().useSelectedImage);
    tool->requestPotraceOpen(file);
    tool->trigger();
    EXPECT_EQ(handler().getCurrentAction(), tool);
    // A file that is not a picture: the tool waits too.
    tool->requestCheckImageEntity(false);
    tool->requestPotraceOpen(viewOutputPath("no_such_trace.png").toStdString());
    tool->trigger();
    EXPECT_EQ(handler().getCurrentAction(), tool);
    EXPECT_TRUE(visible().empty());

    // A picture without ink is traced to nothing: nothing is added and the tool ends.
    QImage blank(40, 30, QImage::Format_RGB32);
    blank.fill(Qt::white);
    tool->requestPotraceOpen(savePicture(blank, "trace_blank.png"));
    tool->trigger();
    EXPECT_TRUE(visible().empty());
    EXPECT_TRUE(onlyDefaultToolLeft());
    EXPECT_FALSE(graphic->undo());
}
