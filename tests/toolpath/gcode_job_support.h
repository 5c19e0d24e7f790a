// Helpers of the job-writer tests: drawings on engrave layers, a small reader of the written moves, and the
// outside G-code reader run through Node.js.
#pragma once

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <gtest/gtest.h>
#include <QString>

#include "bounded_run.h"
#include "lc_device.h"
#include "lc_rivivizegcode.h"
#include "lc_stock.h"
#include "rs_arc.h"
#include "rs_constants.h"
#include "rs_engraveconfig.h"
#include "rs_engravelayerlist.h"
#include "rs_graphic.h"
#include "rs_image.h"
#include "rs_line.h"
#include "rs_polyline.h"

namespace gcodetest {

// A drawing with engrave layers, built the way the drawing tools build one.
struct Drawing {
    RS_Graphic graphic{nullptr};

    RS_EngraveConfig* layer(int id, const std::string& name, RS2::EngraveMode mode = RS2::EngraveLine, int speed = 4800,
                            int power = 40)
    {
        auto* c = new RS_EngraveConfig(id);
        c->name = name;
        c->mode = mode;
        c->speed = speed;
        c->maxPower = power;
        graphic.getEngraveLayerList()->add(c);
        return c;
    }

    template <class E> E* add(E* e, RS_EngraveConfig* layer)
    {
        e->setEngraveConfig(layer);
        e->calculateBorders();
        graphic.addEntity(e);
        return e;
    }

    RS_Line* line(const RS_Vector& a, const RS_Vector& b, RS_EngraveConfig* layer)
    {
        return add(new RS_Line(&graphic, a, b), layer);
    }
};

inline QImage filledPicture(int w, int h, QColor colour)
{
    QImage picture(w, h, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// The picture, saved as "<prefix>_<suite>_<test><tag>.png" among the test's output, placed in the drawing with its
// bottom-left at insertion and mmPerPixel a pixel, on the layer.
inline RS_Image* addPicture(RS_Graphic& graphic, const QImage& picture, const RS_Vector& insertion, double mmPerPixel,
                            RS_EngraveConfig* layer, const std::string& prefix, const std::string& tag = "")
{
    QDir().mkpath(TK_TEST_OUTPUT_DIR);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString path = QString("%1/%2_%3_%4%5.png")
                             .arg(TK_TEST_OUTPUT_DIR, QString::fromStdString(prefix), info->test_suite_name(),
                                  info->name(), QString::fromStdString(tag));
    EXPECT_TRUE(picture.save(path));
    auto* image = new RS_Image(
        &graphic,
        RS_ImageData(0, insertion, RS_Vector(1, 0), RS_Vector(0, 1), RS_Vector(1, 1), path.toStdString(), 50, 50, 0));
    image->update();
    EXPECT_NE(image->getOriginalImage(), nullptr);
    image->scale(insertion, RS_Vector(mmPerPixel, mmPerPixel));
    image->setEngraveConfig(layer);
    graphic.addEntity(image);
    return image;
}

// Words of one line, letter to value (the first of each letter); comments dropped.
// A closed square of that side, its lower left corner at (x, x).
inline RS_Polyline* squareOutline(RS_EntityContainer* parent, double x, double side)
{
    auto* p = new RS_Polyline(parent, RS_PolylineData(RS_Vector(false), RS_Vector(false), true));
    p->appendVertexs({{RS_Vector(x, x), 0.0},
                      {RS_Vector(x + side, x), 0.0},
                      {RS_Vector(x + side, x + side), 0.0},
                      {RS_Vector(x, x + side), 0.0}});
    return p;
}

inline std::map<char, double> words(const std::string& line)
{
    std::map<char, double> out;
    const std::string bare = line.substr(0, line.find(';'));
    for (std::size_t k = 0; k < bare.size();) {
        const char c = bare[k];
        if (c >= 'A' && c <= 'Z') {
            std::size_t used = 0;
            const std::string rest = bare.substr(k + 1);
            double value = 0.0;
            try {
                value = std::stod(rest, &used);
            } catch (...) {
                used = 0;
            }
            out.emplace(c, value);
            k += 1 + used;
        } else {
            ++k;
        }
    }
    return out;
}

inline bool has(const std::map<char, double>& w, char letter) { return w.find(letter) != w.end(); }

// One straight move as the controller makes it (arcs by their end points only).
struct Move {
    double x0, y0, x1, y1;
    int motion; // 0, 1, 2, 3
    double s;   // power in force during the move
};

// Follows G90/G91, motion, X/Y and S words from the machine origin.
inline std::vector<Move> trace(const std::vector<std::string>& lines, double startX = 0.0, double startY = 0.0)
{
    std::vector<Move> moves;
    bool relative = false;
    int motion = 0;
    double x = startX;
    double y = startY;
    double s = 0.0;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == ';') {
            continue;
        }
        const auto w = words(line);
        // G words: a line may hold two (G53 G1); the motion is the last of 0 to 3.
        std::istringstream in(line.substr(0, line.find(';')));
        std::string token;
        bool moveLine = false;
        while (in >> token) {
            for (std::size_t k = 0; k < token.size(); ++k) {
                if (token[k] != 'G') {
                    continue;
                }
                const int code = std::atoi(token.c_str() + k + 1);
                if (code == 90) {
                    relative = false;
                } else if (code == 91) {
                    relative = true;
                } else if (code >= 0 && code <= 3 && (k + 1 < token.size() && std::isdigit(token[k + 1]))) {
                    motion = code;
                    moveLine = true;
                }
            }
        }
        if (has(w, 'S')) {
            s = w.at('S');
        }
        if (!moveLine || (!has(w, 'X') && !has(w, 'Y') && !has(w, 'A'))) {
            continue;
        }
        double nx = x;
        double ny = y;
        if (has(w, 'X')) {
            nx = relative ? x + w.at('X') : w.at('X');
        }
        if (has(w, 'Y')) {
            ny = relative ? y + w.at('Y') : w.at('Y');
        }
        moves.push_back({x, y, nx, ny, motion, s});
        x = nx;
        y = ny;
    }
    return moves;
}

inline std::string outputPath(const std::string& name)
{
    const std::string dir = TK_TEST_OUTPUT_DIR;
    QDir().mkpath(QString::fromStdString(dir));
    return dir + "/" + name;
}

// The whole file as it is on disk; empty when it cannot be read.
inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool writeLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines) {
        out << l << '\n';
    }
    return bool(out);
}

// What the outside reader made of a job file; available false (with why) when it cannot run here.
struct OutsideReading {
    bool available = false;
    std::string why;
    QJsonObject result;
};

// How long the outside reader may take over one job.
constexpr int kOutsideReaderBoundMs = 60000;

// The script is one of tests/tools that reads a job with the outside reader and prints one JSON record.
inline OutsideReading readWithOutsideReader(const std::string& path, const char* scriptName = "gcode_extent.js")
{
    OutsideReading r;
    const QString node = QStandardPaths::findExecutable("node");
    const QString script = QString(TK_SOURCE_DIR) + "/tests/tools/" + scriptName;
    const QString package = QString(TK_SOURCE_DIR) + "/tests/tools/node_modules/gcode-toolpath/package.json";
    if (node.isEmpty()) {
        r.why = "Node.js is not installed: the outside G-code reader check is skipped";
        return r;
    }
    if (!QFile::exists(package)) {
        r.why = "the npm package gcode-toolpath is not installed in tests/tools (run scripts/setup.sh): "
                "the outside G-code reader check is skipped";
        return r;
    }
    const BoundedRun run = runBounded(node, {script, QString::fromStdString(path)}, kOutsideReaderBoundMs);
    // Present but broken: a failure, not a skip.
    r.available = true;
    if (!run.succeeded()) {
        r.why = "the outside reader of " + path + " " + run.report();
        return r;
    }
    r.result = QJsonDocument::fromJson(run.output.toUtf8()).object();
    return r;
}

// How the extent of a job's cuts must compare with its bounds line.
enum class BoundsCheck { None, Within, Exact };

// Exact when every cut lies on the box of the entities the job holds (the shapes of a hidden layer, of a layer
// missing from the list and of none are no part of it); within it when some entity is sampled (ellipses miss their
// extremes by up to a chord); no check with fill layers (whose bounds make room for overscan), CNC toolpaths (whose
// rings lie outside the outline), relative jobs and rotary axes.
inline BoundsCheck boundsCheckFor(RS_Graphic& graphic, const LC_Device::Settings& device)
{
    if (device.processType != RS2::ProcessLaser || device.cutOrigin != RS2::CutOriginAbsolute || device.rotaryMode) {
        return BoundsCheck::None;
    }
    RS_EngraveLayerList* list = graphic.getEngraveLayerList();
    // Machine-coordinate jobs sample their arcs.
    BoundsCheck check = device.enableMachineCoordinates ? BoundsCheck::Within : BoundsCheck::Exact;
    for (RS_EngraveConfig* c : *list) {
        if (c->mode != RS2::EngraveLine) {
            return BoundsCheck::None;
        }
    }
    for (RS_Entity* e : graphic) {
        if (e->getToolpathConfig(true) != nullptr) {
            return BoundsCheck::None;
        }
        if (e->rtti() == RS2::EntityEllipse) {
            check = BoundsCheck::Within;
        }
        // A loop between two points closer than a G-code arc's chord may be (a few micrometres) is cut as short
        // lines, which miss its extremes by up to a chord's stray too.
        if (e->rtti() == RS2::EntityPolyline) {
            for (RS_Entity* segment : *static_cast<RS_Polyline*>(e)) {
                if (segment->rtti() == RS2::EntityArc
                    && segment->getStartpoint().distanceTo(segment->getEndpoint()) < 0.01
                    && static_cast<RS_Arc*>(segment)->getAngleLength() > RS_Const::Pi) {
                    check = BoundsCheck::Within;
                }
            }
        }
    }
    return check;
}

// Every job a test makes is also handed to the outside reader, which must read all of it.
inline void checkWithOutsideReader(const std::vector<std::string>& lines, BoundsCheck check)
{
    static int serial = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info != nullptr ? info->test_suite_name() : "job") + "_"
        + (info != nullptr ? info->name() : "") + "_" + std::to_string(serial++) + ".nc";
    const std::string path = outputPath(name);
    ASSERT_TRUE(writeLines(path, lines));
    const OutsideReading reading = readWithOutsideReader(path);
    if (!reading.available) {
        return; // the dedicated reader test reports the skip
    }
    ASSERT_FALSE(reading.result.isEmpty()) << reading.why;
    const QJsonObject& o = reading.result;
    EXPECT_EQ(o["read"].toInt(), o["fileLines"].toInt()) << path;
    EXPECT_EQ(o["unread"].toInt(), 0) << path;
    if (check == BoundsCheck::None || o["extent"].isNull()) {
        return;
    }
    double b[4] = {0, 0, 0, 0};
    const std::string bounds = o["bounds"].toString().toStdString();
    ASSERT_EQ(std::sscanf(bounds.c_str(), "; Bounds: X%lf Y%lf to X%lf Y%lf", &b[0], &b[1], &b[2], &b[3]), 4) << bounds;
    const QJsonObject e = o["extent"].toObject();
    // The bounds line has six significant digits.
    const double tolerance = 0.001 + 1e-5 * std::max(std::fabs(b[2]), std::fabs(b[3]));
    if (check == BoundsCheck::Exact) {
        EXPECT_NEAR(e["minX"].toDouble(), b[0], tolerance) << path;
        EXPECT_NEAR(e["minY"].toDouble(), b[1], tolerance) << path;
        EXPECT_NEAR(e["maxX"].toDouble(), b[2], tolerance) << path;
        EXPECT_NEAR(e["maxY"].toDouble(), b[3], tolerance) << path;
    } else {
        EXPECT_GE(e["minX"].toDouble(), b[0] - tolerance) << path;
        EXPECT_GE(e["minY"].toDouble(), b[1] - tolerance) << path;
        EXPECT_LE(e["maxX"].toDouble(), b[2] + tolerance) << path;
        EXPECT_LE(e["maxY"].toDouble(), b[3] + tolerance) << path;
    }
}

inline std::vector<std::string> generate(RS_Graphic& graphic, const LC_Device::Settings& device,
                                         const LC_Stock::Settings& stock = LC_Stock::Settings())
{
    LC_RivivIzeGCode writer(device, stock);
    writer.generate(&graphic);
    std::vector<std::string> lines;
    for (const LC_GrblCommand& c : writer.commands()) {
        lines.push_back(c.toString());
    }
    checkWithOutsideReader(lines, boundsCheckFor(graphic, device));
    return lines;
}

} // namespace gcodetest
