// Our G-code reader against one we did not write: for every kind of job the G-code writer makes, and for a job of
// a million lines, the moves end where the outside reader says and the path spans the same extent.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include "bounded_run.h"
#include "gcode_file_load.h"
#include "gcode_job_support.h"
#include "gcodeparser.h"
#include "gcodeviewparse.h"
#include "lc_device.h"
#include "lc_devicetestdoor.h"
#include "lc_gcodejob.h"
#include "lc_stock.h"
#include "rs_circle.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polybezier.h"
#include "rs_polyline.h"
#include "rs_toolpathconfig.h"

namespace {

using ReaderPoint = std::array<double, 3>;

// Named after the running test: other tests write jobs of the same kinds at the same time.
QString readerOutputPath(const std::string& name)
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString("%1/%2_%3_%4")
        .arg(TK_TEST_OUTPUT_DIR, info->test_suite_name(), info->name(), QString::fromStdString(name));
}

// Consecutive moves to the same place are one: the readers differ in which lines that move nothing they count.
std::vector<ReaderPoint> withoutRepeats(const std::vector<ReaderPoint>& ends)
{
    std::vector<ReaderPoint> out;
    for (const ReaderPoint& p : ends) {
        if (out.empty() || out.back() != p) {
            out.push_back(p);
        }
    }
    return out;
}

struct ReaderResult {
    std::vector<ReaderPoint> ends;
    ReaderPoint min{}, max{};
    std::size_t moves = 0;
};

// Ours, as the job pages load a file (from the machine origin, where the outside reader starts too).
ReaderResult readWithOurs(const QString& path)
{
    GCodeParser parser;
    GCodeViewParse view;
    EXPECT_TRUE(readGCodeFile(path, parser, view)) << path.toStdString();

    ReaderResult r;
    const QList<LineSegment*>& lines = view.getLines();
    for (qsizetype k = 0; k < lines.size(); ++k) {
        // An arc's chords share its line number: the move ends where its last chord does.
        if (k + 1 == lines.size() || lines[k + 1]->getLineNumber() != lines[k]->getLineNumber()) {
            const QVector3D e = lines[k]->getEnd();
            r.ends.push_back({e.x(), e.y(), e.z()});
        }
    }
    r.moves = r.ends.size();
    r.ends = withoutRepeats(r.ends);
    const QVector3D mn = view.getMinimumExtremes();
    const QVector3D mx = view.getMaximumExtremes();
    r.min = {mn.x(), mn.y(), mn.z()};
    r.max = {mx.x(), mx.y(), mx.z()};
    return r;
}

struct OutsideResult {
    bool available = false;
    std::string why;
    ReaderResult reading;
};

// How long the outside reader may take over the largest job read here.
constexpr int kLargeReaderBoundMs = 600000;

OutsideResult readWithOutside(const QString& path)
{
    OutsideResult out;
    const QString node = QStandardPaths::findExecutable("node");
    const QString script = QString(TK_SOURCE_DIR) + "/tests/tools/gcode_moves.js";
    if (node.isEmpty() || !QFile::exists(QString(TK_SOURCE_DIR) + "/tests/tools/node_modules/gcode-toolpath")) {
        out.why = "Node.js or the npm package gcode-toolpath is not installed (scripts/setup.sh installs them)";
        return out;
    }
    out.available = true;
    const QString endsPath = readerOutputPath(QFileInfo(path).fileName().toStdString() + ".ends");
    const BoundedRun run =
        runBounded(node, {QStringLiteral("--max-old-space-size=4096"), script, path, endsPath}, kLargeReaderBoundMs);
    if (!run.succeeded()) {
        out.why = "the outside reader of " + path.toStdString() + " " + run.report();
        return out;
    }
    const QJsonObject o = QJsonDocument::fromJson(run.output.toUtf8()).object();
    QFile ends(endsPath);
    if (!ends.open(QIODevice::ReadOnly)) {
        out.why = "the outside reader wrote no move ends";
        return out;
    }
    const QByteArray bytes = ends.readAll();
    std::vector<ReaderPoint> points(static_cast<std::size_t>(bytes.size()) / sizeof(ReaderPoint));
    std::memcpy(points.data(), bytes.constData(), points.size() * sizeof(ReaderPoint));
    out.reading.moves = points.size();
    out.reading.ends = withoutRepeats(points);
    const QJsonObject e = o["extent"].toObject();
    for (int k = 0; k < 3; ++k) {
        out.reading.min[k] = e["min"].toArray().at(k).toDouble();
        out.reading.max[k] = e["max"].toArray().at(k).toDouble();
    }
    ends.close();
    QFile::remove(endsPath);
    return out;
}

// Ours keeps single-precision coordinates; arcs are chords of 0.1 mm, which may fall short of an arc's extreme by
// a hundredth of a millimetre on the smallest arcs.
constexpr double kEndTolerance = 1e-3;
constexpr double kExtentTolerance = 0.015;

void expectSameReading(const QString& path)
{
    const OutsideResult theirs = readWithOutside(path);
    if (!theirs.available) {
        GTEST_SKIP() << theirs.why;
    }
    ASSERT_TRUE(theirs.why.empty()) << theirs.why;
    const ReaderResult ours = readWithOurs(path);
    ASSERT_GT(ours.ends.size(), 1u);
    ASSERT_EQ(ours.ends.size(), theirs.reading.ends.size()) << path.toStdString();
    int reported = 0;
    for (std::size_t i = 0; i < ours.ends.size() && reported < 10; ++i) {
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(ours.ends[i][k] - theirs.reading.ends[i][k]) > kEndTolerance) {
                ADD_FAILURE() << "move " << i << " axis " << k << ": ours " << ours.ends[i][k] << ", theirs "
                              << theirs.reading.ends[i][k] << " in " << path.toStdString();
                ++reported;
            }
        }
    }
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(ours.min[k], theirs.reading.min[k], kExtentTolerance) << "axis " << k;
        EXPECT_NEAR(ours.max[k], theirs.reading.max[k], kExtentTolerance) << "axis " << k;
    }
}

// Puts the process-wide machine settings back after a job.
class ReaderDeviceGuard {
public:
    explicit ReaderDeviceGuard(const LC_Device::Settings& job) : saved(LC_Device::snapshot())
    {
        LC_DeviceTestDoor::restore(job);
    }
    ~ReaderDeviceGuard() { LC_DeviceTestDoor::restore(saved); }

private:
    LC_Device::Settings saved;
};

using ReaderDrawing = gcodetest::Drawing;

// Lines, bulged polylines, circles (one too small for an arc), an ellipse and a curved path on two cut layers;
// with a Z offset every layer moves the head by it.
void vectorShapes(ReaderDrawing& d, double zOffset = 0.0)
{
    RS_EngraveConfig* cut = d.layer(2, "C01");
    RS_EngraveConfig* other = d.layer(4, "C02", RS2::EngraveLine, 1200, 80);
    for (RS_EngraveConfig* c : {cut, other}) {
        c->useZOffset = zOffset != 0.0;
        c->zOffset = zOffset;
    }
    d.line({3, 4}, {40, 4}, cut);
    auto* p = new RS_Polyline(&d.graphic, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    p->appendVertexs(
        {{RS_Vector(10, 10), 0.4}, {RS_Vector(30, 10), -0.7}, {RS_Vector(30, 25), 0.0}, {RS_Vector(12, 28), 1.0}});
    d.add(p, other);
    d.add(new RS_Circle(&d.graphic, RS_CircleData({60, 30}, 7.5)), cut);
    d.add(new RS_Circle(&d.graphic, RS_CircleData({75, 8}, 0.3)), cut);
    d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{{80, 20}, {12, 5}, 0.4, 0.3, 4.0, false}), other);
    auto* path = new RS_Polybezier(&d.graphic);
    path->moveTo({5, 40});
    path->cubicTo({15, 55}, {25, 30}, {35, 45});
    path->quadTo({40, 60}, {20, 58});
    path->closePath();
    path->update();
    d.add(path, cut);
}

void withFill(ReaderDrawing& d)
{
    vectorShapes(d);
    RS_EngraveConfig* fill = d.layer(6, "F01", RS2::EngraveFill);
    d.add(new RS_Circle(&d.graphic, RS_CircleData({60, 30}, 7.5)), fill);
    auto* p = new RS_Polyline(&d.graphic, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    p->appendVertexs({{RS_Vector(12, 12), 0.2}, {RS_Vector(28, 12), 0.0}, {RS_Vector(28, 22), 0.0}});
    d.add(p, fill);
}

void cncPasses(ReaderDrawing& d)
{
    RS_EngraveConfig* cut = d.layer(2, "C01");
    d.line({5, 5}, {15, 5}, cut);
    auto* ellipse = d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{{20, 20}, {10, 0}, 0.5, 0, 0, false}), cut);
    // Read by the writer while the job is exported; the entity keeps only a pointer.
    static RS_ToolpathConfig pocket;
    pocket.type = 0;
    pocket.startDepth = 0.0;
    pocket.maxDepth = 3.0;
    ellipse->setToolpathConfig(&pocket);
}

// A photo-like picture: shading, edges and noise, so the dither makes many short runs of equal power.
QImage readerPhoto(int w, int h)
{
    QImage picture(w, h, QImage::Format_RGB32);
    unsigned int state = 11;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            const double shade = 0.5 + 0.3 * std::sin(x * 0.01) * std::cos(y * 0.013) + 0.2 * (x > w / 2 ? 1 : -1);
            const int level =
                std::clamp(static_cast<int>(shade * 255) + static_cast<int>((state >> 24) & 31) - 16, 0, 255);
            line[x] = qRgb(level, level, level);
        }
    }
    return picture;
}

// A picture on an image layer, at 10 pixels per millimetre.
std::function<void(ReaderDrawing&)> pictureJob(int width, int height, const std::string& name)
{
    return [=](ReaderDrawing& d) {
        RS_EngraveConfig* layer = d.layer(3, "I01", RS2::EngraveImage);
        layer->resolution = 10.0;
        layer->imageMode = RS2::DitherFloydSteinberg;
        const QString file = readerOutputPath(name + ".png");
        EXPECT_TRUE(readerPhoto(width, height).save(file));
        const RS_Vector corner(12.0, 8.0);
        auto* image = new RS_Image(
            &d.graphic,
            RS_ImageData(0, corner, RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1), file.toStdString(), 50, 50, 0));
        image->update();
        image->scale(corner, RS_Vector(0.1, 0.1));
        d.add(image, layer);
    };
}

struct ReaderJob {
    std::string name;
    LC_Device::Settings device;
    std::function<void(ReaderDrawing&)> build;
};

LC_Device::Settings readerDevice(RS2::CutOrigin origin, std::function<void(LC_Device::Settings&)> change = {})
{
    LC_Device::Settings s;
    s.cutOrigin = origin;
    if (change) {
        change(s);
    }
    return s;
}

QString exportJob(const ReaderJob& job)
{
    ReaderDrawing d;
    job.build(d);
    ReaderDeviceGuard guard(job.device);
    const QString path = readerOutputPath(job.name + ".nc");
    const LC_GCodeJob::Result r = LC_GCodeJob::exportFile(d.graphic, path.toStdString());
    EXPECT_TRUE(r.saved) << r.error;
    return path;
}

} // namespace

TEST(GCodeReaderOutside, EveryKindOfWriterJob)
{
    using S = LC_Device::Settings;
    const auto shapes = [](ReaderDrawing& d) { vectorShapes(d); };
    const std::vector<ReaderJob> jobs = {
        {"absolute", readerDevice(RS2::CutOriginAbsolute), shapes},
        {"absolute_no_pwm", readerDevice(RS2::CutOriginAbsolute, [](S& s) { s.enablePWM = false; }), shapes},
        {"absolute_fill", readerDevice(RS2::CutOriginAbsolute), withFill},
        {"mirrored",
         readerDevice(RS2::CutOriginAbsolute,
                      [](S& s) { LC_DeviceTestDoor::setMatrix(s, RS_Matrix(1, 0, 0, -1, 0, 300)); }),
         shapes},
        {"scaled",
         readerDevice(RS2::CutOriginAbsolute,
                      [](S& s) { LC_DeviceTestDoor::setMatrix(s, RS_Matrix(2, 0, 0, 2, 10, 5)); }),
         shapes},
        {"z_offset", readerDevice(RS2::CutOriginAbsolute), [](ReaderDrawing& d) { vectorShapes(d, 1.25); }},
        {"machine_coordinates", readerDevice(RS2::CutOriginAbsolute, [](S& s) { s.enableMachineCoordinates = true; }),
         shapes},
        {"user_origin", readerDevice(RS2::CutOriginUser), withFill},
        {"current_position", readerDevice(RS2::CutOriginCurrent), withFill},
        {"rotary", readerDevice(RS2::CutOriginAbsolute, [](S& s) { s.rotaryMode = true; }), shapes},
        {"scripts_and_finish",
         readerDevice(RS2::CutOriginAbsolute,
                      [](S& s) {
                          s.startGCode = "g0 x5 (start)\nG1 Y2 F300";
                          s.endGCode = "; park\nG0 X0";
                          s.enableFinish = true;
                          s.finishPosition = RS_Vector(10, 20);
                      }),
         shapes},
        {"mill", readerDevice(RS2::CutOriginAbsolute, [](S& s) { s.processType = RS2::ProcessCNC; }), cncPasses},
        {"picture", readerDevice(RS2::CutOriginAbsolute), pictureJob(240, 160, "picture")},
        {"picture_current_position", readerDevice(RS2::CutOriginCurrent), pictureJob(120, 80, "picture_relative")},
    };
    for (const ReaderJob& job : jobs) {
        SCOPED_TRACE(job.name);
        expectSameReading(exportJob(job));
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
    }
}

TEST(GCodeReaderOutside, HandWrittenArcs) { expectSameReading(TK_TEST_DATA_DIR "/gcode/arcs.nc"); }

TEST(GCodeReaderOutside, MillionLineJob)
{
    // 165 x 110 mm at 10 pixels per mm: a raster job of just over a million lines.
    const ReaderJob job{"million_lines", readerDevice(RS2::CutOriginAbsolute), pictureJob(1650, 1100, "million_lines")};
    const QString path = exportJob(job);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qsizetype lines = 0;
    while (!file.atEnd()) {
        file.readLine();
        ++lines;
    }
    file.close();
    EXPECT_GE(lines, 1000000);
    expectSameReading(path);
    QFile::remove(path);
}
