// A DXF of arcs, circles, ellipse arcs and bulged polylines that ezdxf writes, read in and exported again: each comes
// back as the record it was (ARC as ARC, CIRCLE as CIRCLE, ELLIPSE as ELLIPSE with parameters within one turn, bulges
// as bulges), as ezdxf reads the export, at the same extents, and the export passes ezdxf's audit; so do circles,
// ellipses and arcs after any chain of edits.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "bounded_run.h"
#include "dxf_test_support.h"
#include "lc_dxfconic.h"
#include "rs_constants.h"
#include "rs_ellipse.h"
#include "rs_fileio.h"
#include "rs_graphic.h"
#include "rs_math.h"
#include "rs_spline.h"

using namespace dxffixture;

namespace {

// ezdxf measures both files' curves alike; the numbers written carry more digits than this.
constexpr double CurvesSameExtent = 1e-6;
// How far ezdxf's Bezier outlines of these curves (radii up to 100 mm) may stray from them.
constexpr double CurvesBezierOutlineOff = 0.05;

// What tests/tools/dxf_round_trip.py prints of a file (written first with "write"), named by its step on failure.
QJsonObject curvesRoundTrip(const char* mode, const std::string& file, const char* step)
{
    const BoundedRun run = runBounded(kEzdxfPython,
                                      {QString(TK_SOURCE_DIR) + "/tests/tools/dxf_round_trip.py",
                                       QString::fromUtf8(mode), QString::fromStdString(file)},
                                      120000);
    EXPECT_TRUE(run.succeeded()) << step << ": " << run.report();
    const QJsonObject read = QJsonDocument::fromJson(run.output.toUtf8()).object();
    EXPECT_FALSE(read.isEmpty()) << step << ": ezdxf's record is no JSON object: " << run.report();
    return read;
}

// Degrees from the first angle to the second, counter-clockwise, in (0, 360].
double curvesSweepDegrees(double from, double to)
{
    const double sweep = std::fmod(to - from + 720.0, 360.0);
    return sweep > 0.0 ? sweep : 360.0;
}

std::map<std::string, int> curvesCounts(const QJsonArray& entities)
{
    std::map<std::string, int> counts;
    for (const QJsonValue& e : entities) {
        ++counts[e.toObject()["type"].toString().toStdString()];
    }
    return counts;
}

} // namespace

class DxfExportCurves : public DxfTest {};

TEST_F(DxfExportCurves, ArcsCirclesEllipsesAndBulgesComeBackAsTheyWereRead)
{
    if (!ezdxfInstalledOrFail()) {
        return;
    }
    const std::string input = path("curves-in.dxf");
    const QJsonObject theirs = curvesRoundTrip("write", input, "writing the curves with ezdxf");
    const QJsonArray given = theirs["entities"].toArray();
    ASSERT_EQ(given.size(), 9);
    const LC_FileResult opened = RS_FileIO::instance()->fileImport(graphic, input, RS2::FormatDXF);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened.notes, "");

    for (const RS2::FormatType format : {RS2::FormatDXF, RS2::FormatDXF_AC1015}) {
        SCOPED_TRACE("format " + std::to_string(static_cast<int>(format)));
        const std::string output = path("curves-out-" + std::to_string(static_cast<int>(format)) + ".dxf");
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, output, format));
        const QJsonObject ours = curvesRoundTrip("read", output, "reading the export with ezdxf");
        EXPECT_TRUE(ours["audit_errors"].toArray().isEmpty())
            << QJsonDocument(ours["audit_errors"].toArray()).toJson().toStdString();
        const QJsonArray back = ours["entities"].toArray();
        ASSERT_EQ(curvesCounts(back), curvesCounts(given));
        ASSERT_EQ(back.size(), given.size());
        for (int i = 0; i < given.size(); ++i) {
            const QJsonObject was = given[i].toObject();
            const QJsonObject is = back[i].toObject();
            const std::string type = was["type"].toString().toStdString();
            SCOPED_TRACE(type + " " + std::to_string(i));
            ASSERT_EQ(is["type"].toString().toStdString(), type);
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(is["box"].toArray()[k].toDouble(), was["box"].toArray()[k].toDouble(), CurvesSameExtent)
                    << "extent " << k;
            }
            if (type == "ARC") {
                EXPECT_NEAR(is["radius"].toDouble(), was["radius"].toDouble(), 1e-9);
                for (int k = 0; k < 2; ++k) {
                    const double angle = is["angles"].toArray()[k].toDouble();
                    EXPECT_GE(angle, 0.0);
                    EXPECT_LT(angle, 360.0);
                    EXPECT_NEAR(angle, was["angles"].toArray()[k].toDouble(), 1e-9);
                }
            } else if (type == "ELLIPSE") {
                // Within one turn, as the format gives them, the end below the start where the arc passes 0.
                for (int k = 0; k < 2; ++k) {
                    const double parameter = is["angles"].toArray()[k].toDouble();
                    EXPECT_GE(parameter, 0.0);
                    EXPECT_LE(parameter, RS_Const::TwoPi + 1e-12);
                }
                EXPECT_NEAR(is["ratio"].toDouble(), was["ratio"].toDouble(), 1e-9);
            } else if (type == "LWPOLYLINE") {
                EXPECT_EQ(is["closed"].toBool(), was["closed"].toBool());
                const QJsonArray bulges = is["bulges"].toArray();
                ASSERT_EQ(bulges.size(), was["bulges"].toArray().size());
                for (int k = 0; k < bulges.size(); ++k) {
                    EXPECT_NEAR(bulges[k].toDouble(), was["bulges"].toArray()[k].toDouble(), 1e-9) << "bulge " << k;
                }
            }
        }
    }
}

// The one place that names the record: a circle or circular arc of the drawing, however it is turned, mirrored or
// made (its ratio above 1), is a CIRCLE or an ARC; an ellipse's parameters lie within one turn, the end below the
// start where it passes the zero direction.
TEST(DxfConic, TheRecordFollowsTheShape)
{
    struct Case {
        const char* name;
        RS_EllipseData data;
        LC_DxfConic::Kind kind;
        double radius;       // circle and arc
        double start, end;   // arc: degrees; ellipse: parameters
        RS_Vector majorAxis; // ellipse
        double ratio;        // ellipse
    };
    const double pi = RS_Const::Pi;
    const Case cases[] = {
        {"whole circle", {{0, 0}, {0, 5}, 1.0, 0.0, RS_Const::TwoPi, false}, LC_DxfConic::Kind::Circle, 5, 0, 0, {}, 1},
        {"circle of no sweep", {{0, 0}, {5, 0}, 1.0, 0.0, 0.0, false}, LC_DxfConic::Kind::Circle, 5, 0, 0, {}, 1},
        // Edits find a whole one's ends again a little apart: a sweep within the drawing's angle tolerance of a
        // turn is whole, either way round.
        {"circle a hair short of a turn",
         {{0, 0}, {5, 0}, 1.0, 1.0, 1.0 + RS_Const::TwoPi - 1e-12, false},
         LC_DxfConic::Kind::Circle,
         5,
         0,
         0,
         {},
         1},
        {"reversed circle a hair short of a turn",
         {{0, 0}, {5, 0}, 1.0, 1.0 + RS_Const::TwoPi - 1e-12, 1.0, true},
         LC_DxfConic::Kind::Circle,
         5,
         0,
         0,
         {},
         1},
        {"ellipse a hair short of a turn",
         {{0, 0}, {8, 0}, 0.5, 2.0, 2.0 + RS_Const::TwoPi - 1e-12, false},
         LC_DxfConic::Kind::Ellipse,
         0,
         0,
         RS_Const::TwoPi,
         {8, 0},
         0.5},
        // Past the drawing's angle tolerance an arc keeps its sweep.
        {"arc a little short of a turn",
         {{0, 0}, {5, 0}, 1.0, 1.0, 1.0 - 1e-6, false},
         LC_DxfConic::Kind::Arc,
         5,
         RS_Math::rad2deg(1.0),
         RS_Math::rad2deg(1.0 - 1e-6),
         {},
         1},
        {"arc from 10 to 250 degrees",
         {{0, 0}, {4, 0}, 1.0, RS_Math::deg2rad(10), RS_Math::deg2rad(250), false},
         LC_DxfConic::Kind::Arc,
         4,
         10,
         250,
         {},
         1},
        {"arc with its parameter past a turn (200 to 340 degrees)",
         {{0, 0}, {50, 0}, 1.0, RS_Math::deg2rad(200), RS_Math::deg2rad(340) + RS_Const::TwoPi, false},
         LC_DxfConic::Kind::Arc,
         50,
         200,
         340,
         {},
         1},
        {"turned arc", {{0, 0}, {0, 3}, 1.0, 0.0, pi / 2, false}, LC_DxfConic::Kind::Arc, 3, 90, 180, {}, 1},
        {"reversed arc", {{0, 0}, {3, 0}, 1.0, pi / 2, 0.0, true}, LC_DxfConic::Kind::Arc, 3, 0, 90, {}, 1},
        {"arc through zero",
         {{0, 0}, {6, 0}, 1.0, 5.0, 1.0, false},
         LC_DxfConic::Kind::Arc,
         6,
         RS_Math::rad2deg(5.0),
         RS_Math::rad2deg(1.0),
         {},
         1},
        {"ellipse arc past a turn",
         {{0, 0}, {12, 5}, 0.3, pi, 6.4806, false},
         LC_DxfConic::Kind::Ellipse,
         0,
         pi,
         6.4806 - RS_Const::TwoPi,
         {12, 5},
         0.3},
        {"whole ellipse",
         {{0, 0}, {8, 0}, 0.5, 0.0, 0.0, false},
         LC_DxfConic::Kind::Ellipse,
         0,
         0,
         RS_Const::TwoPi,
         {8, 0},
         0.5},
        {"reversed ellipse arc",
         {{0, 0}, {8, 0}, 0.5, 1.0, 5.0, true},
         LC_DxfConic::Kind::Ellipse,
         0,
         5.0,
         1.0,
         {8, 0},
         0.5},
        {"ellipse taller than wide",
         {{0, 0}, {2, 0}, 2.0, 0.0, pi, false},
         LC_DxfConic::Kind::Ellipse,
         0,
         RS_Const::TwoPi - pi / 2,
         pi / 2,
         {0, 4},
         0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RS_Ellipse ellipse(nullptr, c.data);
        const LC_DxfConic conic = LC_DxfConic::of(ellipse);
        EXPECT_EQ(conic.kind, c.kind);
        if (conic.kind != c.kind) {
            continue;
        }
        EXPECT_LT(conic.centre.distanceTo(c.data.center), 1e-12);
        switch (c.kind) {
        case LC_DxfConic::Kind::Circle:
            EXPECT_NEAR(conic.radius, c.radius, 1e-12);
            break;
        case LC_DxfConic::Kind::Arc:
            EXPECT_NEAR(conic.radius, c.radius, 1e-12);
            EXPECT_NEAR(conic.startAngle, c.start, 1e-9);
            EXPECT_NEAR(conic.endAngle, c.end, 1e-9);
            break;
        case LC_DxfConic::Kind::Ellipse:
            EXPECT_LT(conic.majorAxis.distanceTo(c.majorAxis), 1e-12);
            EXPECT_NEAR(conic.ratio, c.ratio, 1e-12);
            EXPECT_NEAR(conic.startParameter, c.start, 1e-9);
            EXPECT_NEAR(conic.endParameter, c.end, 1e-9);
            break;
        }
        // The record's curve runs through the shape's ends.
        if (c.kind == LC_DxfConic::Kind::Ellipse && ellipse.isEllipticArc() && ellipse.getAngleLength() < 6.28) {
            const RS_Vector minor = RS_Vector(-conic.majorAxis.y, conic.majorAxis.x) * conic.ratio;
            const auto at = [&](double t) {
                return conic.centre + conic.majorAxis * std::cos(t) + minor * std::sin(t);
            };
            const RS_Vector from = ellipse.isReversed() ? ellipse.getEndpoint() : ellipse.getStartpoint();
            const RS_Vector to = ellipse.isReversed() ? ellipse.getStartpoint() : ellipse.getEndpoint();
            EXPECT_LT(at(conic.startParameter).distanceTo(from), 1e-9);
            EXPECT_LT(at(conic.endParameter).distanceTo(to), 1e-9);
        }
    }
    // A polyline's or hatch's arc, clockwise from 100 degrees (given past a turn) to -30: the ARC from 330 to 100.
    const LC_DxfConic arc =
        LC_DxfConic::arc(RS_Vector(1, 2), 3, RS_Math::deg2rad(100) + RS_Const::TwoPi, RS_Math::deg2rad(-30), true);
    EXPECT_EQ(arc.kind, LC_DxfConic::Kind::Arc);
    EXPECT_NEAR(arc.radius, 3.0, 1e-12);
    EXPECT_NEAR(arc.startAngle, 330.0, 1e-9);
    EXPECT_NEAR(arc.endAngle, 100.0, 1e-9);
}

// A circle, a whole ellipse and arcs read from a file (a circle read in runs from parameter 0 to a whole turn), and
// a circle drawn here (parameters 0 and 0), each moved, turned, scaled and mirrored in many orders: a whole one
// stays a CIRCLE or a whole ELLIPSE, an arc an ARC or an ELLIPSE of its sweep, and ezdxf measures each record, and
// the drawing, as the drawing measures itself.
TEST_F(DxfExportCurves, ShapesKeepTheirRecordThroughEveryChainOfEdits)
{
    using Edit = std::function<void(RS_Entity&)>;
    const RS_Vector pivot(7, -3);
    const Edit move = [](RS_Entity& e) { e.move(RS_Vector(35, -12)); };
    const Edit turn = [&](RS_Entity& e) { e.rotate(pivot, RS_Math::deg2rad(30)); };
    const Edit twice = [&](RS_Entity& e) { e.scale(pivot, RS_Vector(2, 2)); };
    const Edit half = [&](RS_Entity& e) { e.scale(pivot, RS_Vector(0.5, 0.5)); };
    const Edit mirror = [](RS_Entity& e) { e.mirror(RS_Vector(0, 0), RS_Vector(0, 1)); };
    const Edit mirrorSlanted = [](RS_Entity& e) { e.mirror(RS_Vector(1, 2), RS_Vector(4, -3)); };
    struct Chain {
        const char* name;
        std::vector<Edit> edits;
        double factor; // how much the chain scales
    };
    const Chain chains[] = {
        {"moved, turned 30 degrees, scaled x2, mirrored", {move, turn, twice, mirror}, 2.0},
        {"mirrored, scaled x0.5, turned, moved", {mirror, half, turn, move}, 0.5},
        {"turned, mirrored, moved, scaled x2", {turn, mirror, move, twice}, 2.0},
        {"scaled x0.5, mirrored across a slanted line, turned, moved", {half, mirrorSlanted, turn, move}, 0.5},
        {"mirrored twice, scaled x2, turned", {mirror, mirrorSlanted, twice, turn}, 2.0},
        {"turned, scaled x2, mirrored, scaled x0.5, mirrored again, moved",
         {turn, twice, mirror, half, mirrorSlanted, move},
         1.0},
    };
    struct Shape {
        const char* name;
        LC_DxfConic::Kind kind;
        double size;  // radius, or the major radius
        double sweep; // arc: degrees; ellipse: radians; whole: 0
    };
    const Shape shapes[] = {
        {"circle read in", LC_DxfConic::Kind::Circle, 29, 0},
        {"whole ellipse read in", LC_DxfConic::Kind::Ellipse, 13, 0},
        {"arc read in", LC_DxfConic::Kind::Arc, 12, 240},
        {"ellipse arc read in", LC_DxfConic::Kind::Ellipse, 13, 3.6},
        {"circle drawn", LC_DxfConic::Kind::Circle, 9, 0},
    };
    // All of them inside the circle's box, which is the drawing's size.
    const std::string input =
        dxfFile({}, {},
                joined({{{0, "CIRCLE"}, {8, "0"}, {10, "48"}, {20, "12"}, {40, "29"}},
                        {{0, "ELLIPSE"},
                         {8, "0"},
                         {10, "40"},
                         {20, "14"},
                         {11, "12"},
                         {21, "5"},
                         {40, "0.4"},
                         {41, "0"},
                         {42, num(RS_Const::TwoPi)}},
                        {{0, "ARC"}, {8, "0"}, {10, "50"}, {20, "15"}, {40, "12"}, {50, "10"}, {51, "250"}},
                        {{0, "ELLIPSE"},
                         {8, "0"},
                         {10, "55"},
                         {20, "8"},
                         {11, "12"},
                         {21, "5"},
                         {40, "0.3"},
                         {41, "0.4"},
                         {42, "4.0"}}}));
    const bool compare = ezdxfInstalledOrFail();
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.name);
        graphic.clear();
        ASSERT_TRUE(import(input));
        graphic.addEntity(new RS_Ellipse(&graphic, {{45, 20}, {9, 0}, 1.0, 0.0, 0.0, false}));
        ASSERT_EQ(graphic.count(), std::size(shapes));
        for (RS_Entity* e : graphic) {
            for (const Edit& edit : chain.edits) {
                edit(*e);
            }
        }
        for (std::size_t i = 0; i < std::size(shapes); ++i) {
            const Shape& shape = shapes[i];
            SCOPED_TRACE(shape.name);
            ASSERT_EQ(graphic.entityAt(static_cast<int>(i))->rtti(), RS2::EntityEllipse);
            const LC_DxfConic conic = LC_DxfConic::of(*static_cast<RS_Ellipse*>(graphic.entityAt(static_cast<int>(i))));
            EXPECT_EQ(conic.kind, shape.kind);
            if (conic.kind != shape.kind) {
                continue;
            }
            switch (shape.kind) {
            case LC_DxfConic::Kind::Circle:
                EXPECT_NEAR(conic.radius, shape.size * chain.factor, 1e-9);
                break;
            case LC_DxfConic::Kind::Arc:
                EXPECT_NEAR(conic.radius, shape.size * chain.factor, 1e-9);
                EXPECT_NEAR(curvesSweepDegrees(conic.startAngle, conic.endAngle), shape.sweep, 1e-9);
                break;
            case LC_DxfConic::Kind::Ellipse:
                EXPECT_NEAR(conic.majorAxis.magnitude(), shape.size * chain.factor, 1e-9);
                if (shape.sweep == 0.0) {
                    EXPECT_EQ(conic.startParameter, 0.0);
                    EXPECT_EQ(conic.endParameter, RS_Const::TwoPi);
                } else {
                    const double sweep = conic.endParameter - conic.startParameter;
                    EXPECT_NEAR(sweep > 0.0 ? sweep : sweep + RS_Const::TwoPi, shape.sweep, 1e-9);
                }
                break;
            }
        }
        if (!compare) {
            continue;
        }
        graphic.calculateBorders();
        // R12 has no ELLIPSE: its ellipses go as polylines through points on them.
        for (const RS2::FormatType format : {RS2::FormatDXF, RS2::FormatDXF_AC1009}) {
            SCOPED_TRACE(format == RS2::FormatDXF ? "current version" : "R12");
            const std::string output = path("edited.dxf");
            ASSERT_TRUE(RS_FileIO::instance()->fileExport(graphic, output, format));
            const QJsonObject ours = curvesRoundTrip("read", output, "reading the edited shapes with ezdxf");
            EXPECT_TRUE(ours["audit_errors"].toArray().isEmpty())
                << QJsonDocument(ours["audit_errors"].toArray()).toJson().toStdString();
            const QJsonArray back = ours["entities"].toArray();
            ASSERT_EQ(back.size(), static_cast<int>(std::size(shapes)));
            for (std::size_t i = 0; i < std::size(shapes); ++i) {
                SCOPED_TRACE(shapes[i].name);
                const QJsonObject is = back[static_cast<int>(i)].toObject();
                const bool polyline = format == RS2::FormatDXF_AC1009 && shapes[i].kind == LC_DxfConic::Kind::Ellipse;
                const char* const type = polyline                 ? "POLYLINE"
                    : shapes[i].kind == LC_DxfConic::Kind::Circle ? "CIRCLE"
                    : shapes[i].kind == LC_DxfConic::Kind::Arc    ? "ARC"
                                                                  : "ELLIPSE";
                EXPECT_EQ(is["type"].toString().toStdString(), type);
                // A polyline's corners lie on the curve, its pieces within the chord tolerance inside it.
                const QJsonArray box = is[polyline ? "box" : "curve_box"].toArray();
                const double off = polyline ? RS_Spline::ChordTolerance : CurvesSameExtent;
                ASSERT_EQ(box.size(), 4);
                const RS_Entity* e = graphic.entityAt(static_cast<int>(i));
                EXPECT_NEAR(box[0].toDouble(), e->getMin().x, off);
                EXPECT_NEAR(box[1].toDouble(), e->getMin().y, off);
                EXPECT_NEAR(box[2].toDouble(), e->getMax().x, off);
                EXPECT_NEAR(box[3].toDouble(), e->getMax().y, off);
            }
            // The drawing's width and height, as the size fields show them, are the file's extents as ezdxf
            // measures them (along its Bezier outlines of the curves).
            const QJsonArray extents = ours["extents"].toArray();
            ASSERT_EQ(extents.size(), 4);
            EXPECT_NEAR(extents[2].toDouble() - extents[0].toDouble(), graphic.getSize().x, CurvesBezierOutlineOff);
            EXPECT_NEAR(extents[3].toDouble() - extents[1].toDouble(), graphic.getSize().y, CurvesBezierOutlineOff);
        }
    }
}
