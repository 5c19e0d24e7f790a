// SVG curves as a job cuts them and a DXF export writes them: every point they pass through lies on the curve the
// file draws, evaluated here from the file's own numbers, and so does every stretch between two of them, within a
// hundredth of a millimetre. A tenth-of-a-millimetre loop is not cut through its control points; a circle of 200 mm
// is cut round, not up to its control points' polygon; an elliptic arc, which the reader first cuts into curve
// pieces and then into straight ones, stays within the same hundredth in all, whatever its size, turn, sweep or
// placement.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gcode_job_support.h"
#include "lc_filefilters.h"
#include "rs_filtersvg.h"
#include "rs_fileio.h"
#include "rs_math.h"

using namespace gcodetest;

namespace {

// How far a cut or exported point may lie off the drawn curve.
constexpr double kOnCurve = 0.01;
// The job writes three decimals.
constexpr double kJobRounding = 0.0005 * M_SQRT2;

// A page of a metre square, in millimetres, y down as SVG has it: the drawing turns y up about the page's height.
constexpr double kPage = 1000.0;
const RS_Vector kCentre(500.0, kPage - 500.0);
constexpr double kRadius = 100.0;
// The loop as a file had it, in the page's units, y down.
const std::vector<RS_Vector> kLoop{{127.6, 543.7}, {127.8, 543.7}, {127.7, 543.6}, {127.7, 543.7}};

const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='1000mm' height='1000mm' "
                         "viewBox='0 0 1000 1000'><circle cx='500' cy='500' r='100' fill='none' stroke='black'/>"
                         "<path d='M127.6,543.7 C127.8,543.7 127.7,543.6 127.7,543.7' fill='none' stroke='black'/>"
                         "</svg>";

RS_Vector loopAt(double t)
{
    const double u = 1.0 - t;
    RS_Vector p =
        kLoop[0] * (u * u * u) + kLoop[1] * (3.0 * u * u * t) + kLoop[2] * (3.0 * u * t * t) + kLoop[3] * (t * t * t);
    return RS_Vector(p.x, kPage - p.y);
}

// How far q is from the loop: the nearest of many samples, narrowed down about it.
double offLoop(const RS_Vector& q)
{
    constexpr int samples = 2000;
    int nearest = 0;
    for (int k = 1; k <= samples; ++k) {
        if (q.distanceTo(loopAt(double(k) / samples)) < q.distanceTo(loopAt(double(nearest) / samples))) {
            nearest = k;
        }
    }
    double low = std::max(0.0, (nearest - 1.0) / samples);
    double high = std::min(1.0, (nearest + 1.0) / samples);
    for (int i = 0; i < 100; ++i) {
        const double a = low + (high - low) / 3.0;
        const double b = high - (high - low) / 3.0;
        if (q.distanceTo(loopAt(a)) < q.distanceTo(loopAt(b))) {
            high = b;
        } else {
            low = a;
        }
    }
    return q.distanceTo(loopAt((low + high) / 2.0));
}

double offCircle(const RS_Vector& q) { return std::fabs(q.distanceTo(kCentre) - kRadius); }

// How far each point of a polyline through the shapes, and the middle of each of its stretches, is from the curve
// it follows (the circle or the loop, whichever is near); and how many points follow the loop.
struct Off {
    double circle = 0.0;
    double loop = 0.0;
    int loopPoints = 0;
    int circlePoints = 0;

    void take(const RS_Vector& p, bool point)
    {
        // The loop is a tenth of a millimetre across, far from the circle.
        if (p.distanceTo(loopAt(0.0)) > 1.0) {
            circle = std::max(circle, offCircle(p));
            circlePoints += point ? 1 : 0;
        } else {
            loop = std::max(loop, offLoop(p));
            loopPoints += point ? 1 : 0;
        }
    }
};

class SvgCurveCut : public ::testing::Test {
protected:
    void SetUp() override
    {
        LC_FileFilters::registerAll();
        const std::string file = outputPath("curves.svg");
        std::ofstream(file) << kSvg;
        RS_FilterSVG filter;
        ASSERT_TRUE(filter.fileImport(d.graphic, file, RS2::FormatSVG)) << filter.lastError();
        EXPECT_EQ(filter.importNotes(), "");
        RS_EngraveConfig* layer = d.layer(2, "C01");
        for (RS_Entity* e : d.graphic) {
            e->setEngraveConfig(layer);
        }
    }

    Drawing d;
};

// The vertices as a DXF file holds them: every 10 and 20 group of its entities section.
std::vector<RS_Vector> dxfVertices(const std::string& text)
{
    std::istringstream in(text);
    std::string code;
    std::string value;
    bool entities = false;
    double x = 0.0;
    std::vector<RS_Vector> vertices;
    while (std::getline(in, code) && std::getline(in, value)) {
        code.erase(0, code.find_first_not_of(' '));
        if (!value.empty() && value.back() == '\r') {
            value.pop_back();
        }
        if (code == "2" && value == "ENTITIES") {
            entities = true;
        } else if (code == "0" && value == "ENDSEC") {
            entities = false;
        } else if (entities && code == "10") {
            x = std::stod(value);
        } else if (entities && code == "20") {
            vertices.emplace_back(x, std::stod(value));
        }
    }
    return vertices;
}
} // namespace

TEST_F(SvgCurveCut, TheJobCutsThroughPointsOfTheCurveOnly)
{
    LC_Device::Settings laser;
    laser.processType = RS2::ProcessLaser;
    laser.cutOrigin = RS2::CutOriginAbsolute;
    const std::vector<std::string> lines = generate(d.graphic, laser);
    const std::vector<Move> moves = trace(lines);
    Off off;
    for (const Move& m : moves) {
        if (m.motion != 1 || (m.x0 == m.x1 && m.y0 == m.y1)) {
            continue;
        }
        off.take(RS_Vector(m.x1, m.y1), true);
        off.take(RS_Vector((m.x0 + m.x1) / 2.0, (m.y0 + m.y1) / 2.0), false);
    }
    EXPECT_GT(off.circlePoints, 100);
    EXPECT_GE(off.loopPoints, 2);
    EXPECT_LE(off.circle, kOnCurve + kJobRounding);
    EXPECT_LE(off.loop, kOnCurve + kJobRounding);
}

TEST_F(SvgCurveCut, TheDxfExportPassesThroughPointsOfTheCurveOnly)
{
    const std::string file = outputPath("curves.dxf");
    ASSERT_TRUE(RS_FileIO::instance()->fileExport(d.graphic, file, RS2::FormatDXF).ok());
    const std::vector<RS_Vector> vertices = dxfVertices(readFile(file));
    Off off;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        off.take(vertices[i], true);
        // Consecutive vertices of one shape: the loop's and the circle's are far apart.
        if (i > 0 && vertices[i].distanceTo(vertices[i - 1]) < kRadius / 4.0) {
            off.take((vertices[i] + vertices[i - 1]) / 2.0, false);
        }
    }
    EXPECT_GT(off.circlePoints, 100);
    EXPECT_GE(off.loopPoints, 2);
    EXPECT_LE(off.circle, kOnCurve);
    EXPECT_LE(off.loop, kOnCurve);
}

namespace {

// An elliptic arc as the file means it, in drawing millimetres: centre + cos t · u + sin t · v.
struct TrueEllipse {
    RS_Vector centre;
    RS_Vector u;
    RS_Vector v;

    RS_Vector at(double t) const { return centre + u * std::cos(t) + v * std::sin(t); }

    // How far q is from the ellipse: the nearest of many samples, narrowed down about it.
    double off(const RS_Vector& q) const
    {
        constexpr int samples = 4000;
        const double step = 2.0 * M_PI / samples;
        int nearest = 0;
        double best = q.distanceTo(at(0.0));
        for (int k = 1; k < samples; ++k) {
            const double d = q.distanceTo(at(k * step));
            if (d < best) {
                best = d;
                nearest = k;
            }
        }
        double low = (nearest - 2) * step;
        double high = (nearest + 2) * step;
        for (int i = 0; i < 100; ++i) {
            const double a = low + (high - low) / 3.0;
            const double b = high - (high - low) / 3.0;
            if (q.distanceTo(at(a)) < q.distanceTo(at(b))) {
                high = b;
            } else {
                low = a;
            }
        }
        return q.distanceTo(at((low + high) / 2.0));
    }
};

// One arc of a file: the ellipse in user units (centre, radii, turn of its x-axis in degrees), the angles it runs
// between, and the transform of the group around it ("a b c d e f" of an SVG matrix). The page is a metre square
// in millimetres, y down.
struct ArcCase {
    const char* name;
    double cx, cy, rx, ry, degrees;
    double from, to;
    double matrix[6];
};

std::string number(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The point at angle t of the case's ellipse, in its user units.
RS_Vector userPoint(const ArcCase& c, double t)
{
    const double phi = RS_Math::deg2rad(c.degrees);
    const double x = c.rx * std::cos(t);
    const double y = c.ry * std::sin(t);
    return RS_Vector(c.cx + x * std::cos(phi) - y * std::sin(phi), c.cy + x * std::sin(phi) + y * std::cos(phi));
}

// The arc written as the path an SVG editor writes, from its start to its end.
std::string arcFile(const ArcCase& c)
{
    const RS_Vector start = userPoint(c, c.from);
    const RS_Vector end = userPoint(c, c.to);
    const bool large = std::fabs(c.to - c.from) > M_PI;
    const bool sweep = c.to > c.from;
    const double* m = c.matrix;
    return "<svg xmlns='http://www.w3.org/2000/svg' width='1000mm' height='1000mm' viewBox='0 0 1000 1000'><g "
           "transform='matrix("
        + number(m[0]) + " " + number(m[1]) + " " + number(m[2]) + " " + number(m[3]) + " " + number(m[4]) + " "
        + number(m[5]) + ")'><path fill='none' stroke='black' d='M" + number(start.x) + "," + number(start.y) + " A"
        + number(c.rx) + "," + number(c.ry) + " " + number(c.degrees) + " " + (large ? "1" : "0") + " "
        + (sweep ? "1" : "0") + " " + number(end.x) + "," + number(end.y) + "'/></g></svg>";
}

// The case's ellipse placed by its group's transform on the page, and turned y up as the drawing has it.
TrueEllipse placedEllipse(const ArcCase& c)
{
    const double* m = c.matrix;
    const auto onPage = [&](const RS_Vector& p, bool direction) {
        const double x = m[0] * p.x + m[2] * p.y + (direction ? 0.0 : m[4]);
        const double y = m[1] * p.x + m[3] * p.y + (direction ? 0.0 : m[5]);
        return RS_Vector(x, direction ? -y : kPage - y);
    };
    const double phi = RS_Math::deg2rad(c.degrees);
    return TrueEllipse{onPage(RS_Vector(c.cx, c.cy), false),
                       onPage(RS_Vector(c.rx * std::cos(phi), c.rx * std::sin(phi)), true),
                       onPage(RS_Vector(-c.ry * std::sin(phi), c.ry * std::cos(phi)), true)};
}

} // namespace

// Each arc is read, cut into curve pieces and then into straight ones by the job: the points the job cuts through
// and every stretch between them (at its quarters and middle) lie within a hundredth of a millimetre of the arc,
// and so do the DXF export's vertices.
TEST(SvgArcCut, EveryArcIsCutWithinAHundredthOfItsCurve)
{
    const ArcCase cases[] = {
        {"most of a circle of 800 mm", 500, 500, 400, 400, 0, 0.0, 5.9, {1, 0, 0, 1, 0, 0}},
        {"most of a circle of a millimetre", 50, 50, 0.5, 0.5, 0, 0.2, 6.0, {1, 0, 0, 1, 0, 0}},
        {"a turned ellipse, large arc", 500, 500, 300, 40, 30, 0.3, 4.0, {1, 0, 0, 1, 0, 0}},
        {"a narrow sweep the other way", 500, 500, 250, 250, 0, 1.35, 1.0, {1, 0, 0, 1, 0, 0}},
        {"a flat ellipse turned nearly upright", 480, 520, 450, 3, 95, -1.0, 2.9, {1, 0, 0, 1, 0, 0}},
        {"a circle under a sheared, squeezed group", 300, 400, 150, 150, 0, -1.0, 2.5, {1.5, 0.3, -0.2, 0.6, 100, 50}},
        {"an ellipse under a mirroring group", 400, 300, 200, 90, -20, 0.5, 5.5, {-1, 0, 0, 1.2, 900, 100}},
    };
    LC_FileFilters::registerAll();
    for (const ArcCase& c : cases) {
        SCOPED_TRACE(c.name);
        Drawing d;
        const std::string file = outputPath("arc.svg");
        std::ofstream(file) << arcFile(c);
        RS_FilterSVG filter;
        ASSERT_TRUE(filter.fileImport(d.graphic, file, RS2::FormatSVG)) << filter.lastError();
        EXPECT_EQ(filter.importNotes(), "");
        RS_EngraveConfig* layer = d.layer(2, "C01");
        for (RS_Entity* e : d.graphic) {
            e->setEngraveConfig(layer);
        }
        const TrueEllipse truth = placedEllipse(c);

        LC_Device::Settings laser;
        laser.processType = RS2::ProcessLaser;
        laser.cutOrigin = RS2::CutOriginAbsolute;
        double worstPoint = 0.0;
        double worstBetween = 0.0;
        int points = 0;
        for (const Move& m : trace(generate(d.graphic, laser))) {
            if (m.motion != 1 || (m.x0 == m.x1 && m.y0 == m.y1)) {
                continue;
            }
            ++points;
            worstPoint = std::max(worstPoint, truth.off(RS_Vector(m.x1, m.y1)));
            for (const double f : {0.25, 0.5, 0.75}) {
                const RS_Vector between(m.x0 + f * (m.x1 - m.x0), m.y0 + f * (m.y1 - m.y0));
                worstBetween = std::max(worstBetween, truth.off(between));
            }
        }
        EXPECT_GT(points, 8);
        EXPECT_LE(worstPoint, kOnCurve + kJobRounding);
        EXPECT_LE(worstBetween, kOnCurve + kJobRounding);

        const std::string exported = outputPath("arc.dxf");
        ASSERT_TRUE(RS_FileIO::instance()->fileExport(d.graphic, exported, RS2::FormatDXF).ok());
        const std::vector<RS_Vector> vertices = dxfVertices(readFile(exported));
        ASSERT_GT(vertices.size(), 8u);
        double worstExported = 0.0;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            worstExported = std::max(worstExported, truth.off(vertices[i]));
            if (i > 0) {
                worstExported = std::max(worstExported, truth.off((vertices[i] + vertices[i - 1]) / 2.0));
            }
        }
        EXPECT_LE(worstExported, kOnCurve);
        std::cout << c.name << ": cut points within " << worstPoint << " mm, between them within " << worstBetween
                  << " mm, exported within " << worstExported << " mm of the arc\n";
    }
}
