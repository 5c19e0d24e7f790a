// SVG curves as a job cuts them and a DXF export writes them: every point they pass through lies on the curve the
// file draws, evaluated here from the file's own numbers, and so does every stretch between two of them, within a
// hundredth of a millimetre. A tenth-of-a-millimetre loop is not cut through its control points; a circle of 200 mm
// is cut round, not up to its control points' polygon.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gcode_job_support.h"
#include "lc_filefilters.h"
#include "rs_filtersvg.h"
#include "rs_fileio.h"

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
    // The vertices as the file holds them: every 10 and 20 group of the entities section.
    std::istringstream in(readFile(file));
    std::string code;
    std::string value;
    bool entities = false;
    std::vector<RS_Vector> vertices;
    double x = 0.0;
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
