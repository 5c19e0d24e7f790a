// Camera-alignment target: reading the SVG target, its border and marks on the machine, the G-code job line by
// line, and the vendor job's calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lc_cameraaligntarget.h"
#include "lc_jobplacement.h"
#include "lc_rivivizeeraaligngcode.h"
#include "lc_rivivizeeraalignveltra.h"
#include "lc_veltrarecording.h"
#include "rs_ellipse.h"
#include "rs_engraveconfig.h"
#include "rs_graphic.h"
#include "rs_polybezier.h"
#include "veltra_job_support.h"

namespace {

namespace fs = std::filesystem;
using R = LC_VeltraRecord;
using veltratest::call;
using veltratest::RecordingOutput;

// A file of this test's own name under the test output folder.
std::string alignPath(const std::string& extension)
{
    // The name depends on the running test and the extension alone, so a second call with the same
    // extension gives the same path, and a second write replaces the first file.
    const fs::path dir = fs::path(TK_TEST_OUTPUT_DIR) / "cameraalign";
    fs::create_directories(dir);
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
        // Parameterised tests have slashes in their names, which would otherwise turn the file
        // name into folders that do not exist.
        c = c == '/' ? '_' : c;
    }
    return (dir / (name + extension)).string();
}

std::string writeTarget(const std::string& svg)
{
    const std::string path = alignPath(".svg");
    // The stream is a temporary that closes at the end of this statement, so the whole text is in
    // the file before the path is handed on.
    std::ofstream(path) << svg;
    return path;
}

std::vector<std::string> fileLines(const std::string& path)
{
    // A file that cannot be opened gives an empty list. Blank lines are kept as empty strings,
    // since the expected jobs contain some.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A 40 × 30 mm target: an outline from the origin right and up, and one filled mark.
constexpr const char* SmallTarget = R"svg(<svg viewBox="0 0 40 30">
  <path style="fill:none;stroke:#000000;" d="M0,0 L40,0 L40,-30"/>
  <circle style="fill:#000000;stroke:none;" cx="10" cy="-10" r="1"/>
</svg>)svg";

// ---------------------------------------------------------------------------------------------------------
// Placement

struct PlacementCase {
    const char* name;
    // Handed over as six numbers in the order m11, m12, m21, m22, dx, dy.
    RS_Matrix device;
    bool centred;     // setDeviceRect(0, 0, 400, 300) given
    double border[4]; // x1 y1 x2 y2
    // The marks' corners in the same order as the border. They lie 10 inside it in the target's
    // own units, before the device matrix scales or turns them.
    double points[4];
};

class CameraAlignPlacement : public ::testing::TestWithParam<PlacementCase> {};

// The 200 by 150 view box is centred in 400 by 300 by adding (400 - 200) / 2 = 100 and (300 - 150)
// / 2 = 75, which gives the border (100, 75) to (300, 225). The marks follow at (110, 85) and
// (290, 215), and the device matrix is applied to these results.
TEST_P(CameraAlignPlacement, BorderAndMarksPassCentringThenDeviceMatrix)
{
    const PlacementCase& c = GetParam();
    LC_CameraAlignTarget target(3600, 60);
    ASSERT_TRUE(target.perpare(writeTarget(R"svg(<svg viewBox="5 7 200 150"/>)svg")).done);
    const RS_Matrix& m = c.device;
    // The matrix is set before the work area, yet centring still comes first in the result: the
    // order of the two calls does not set the order of the steps.
    target.setDeviceMatrix(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), m.dy());
    if (c.centred) {
        target.setDeviceRect(20, 30, 400, 300);
    }
    double b[4];
    double p[4];
    target.getBorder(b[0], b[1], b[2], b[3]);
    target.getPoints(p[0], p[1], p[2], p[3]);
    // The corners are compared as they come out, without sorting. A mirrored y gives y1 = 225 and
    // y2 = 75, so callers cannot take the first corner as the smaller one.
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(b[k], c.border[k], 1e-9) << "border " << k;
        EXPECT_NEAR(p[k], c.points[k], 1e-9) << "point " << k;
    }
}

// MirroredY turns y into 300 - y, so 75 becomes 225. DeviceAlone has no centring: 200 * 2 + 5 =
// 405. Turned maps (x, y) to (-y, x), so (100, 75) becomes (-75, 100). The case names become part
// of the test names, which GoogleTest requires to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraAlignPlacement,
    ::testing::Values(
        // The view box's own origin is not used; the work area's x and y are kept only.
        PlacementCase{"Identity", RS_Matrix(), true, {100, 75, 300, 225}, {110, 85, 290, 215}},
        PlacementCase{"MirroredY", RS_Matrix(1, 0, 0, -1, 0, 300), true, {100, 225, 300, 75}, {110, 215, 290, 85}},
        PlacementCase{"DeviceAlone", RS_Matrix(2, 0, 0, 2, 5, 5), false, {5, 5, 405, 305}, {25, 25, 385, 285}},
        PlacementCase{"Turned", RS_Matrix(0, 1, -1, 0, 0, 0), true, {-75, 100, -225, 300}, {-85, 110, -215, 290}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// Centring adds up over calls: the first gives (100, 75), the second adds (210 - 200) / 2 = 5 and
// (160 - 150) / 2 = 5, so the border starts at (105, 80). Its size stays 200 by 150. Code that
// wants one plain centring has to set the work area once on a new target.
TEST(CameraAlignTarget, SecondDeviceRectAddsItsCentring)
{
    LC_CameraAlignTarget target(3600, 60);
    ASSERT_TRUE(target.perpare(writeTarget(R"svg(<svg viewBox="0 0 200 150"/>)svg")).done);
    target.setDeviceRect(0, 0, 400, 300);
    target.setDeviceRect(0, 0, 210, 160);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    target.getBorder(x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, 105.0);
    EXPECT_DOUBLE_EQ(y1, 80.0);
    EXPECT_DOUBLE_EQ(x2, 305.0);
    EXPECT_DOUBLE_EQ(y2, 230.0);
}

TEST(CameraAlignTarget, InstalledTargetsMarksLieOnTheReportedPoints)
{
    LC_CameraAlignTarget target(3600, 60);
    ASSERT_TRUE(target.perpare(std::string(TK_SOURCE_DIR) + "/res/data/files/CameraAlign.svg").done);
    target.setDeviceMatrix(1, 0, 0, -1, 0, 300);
    target.setDeviceRect(0, 0, 400, 300);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    target.getPoints(x1, y1, x2, y2);
    // The four mark centres the wizard asks for, and the filled marks the job leaves on the material.
    std::vector<RS_Vector> wanted = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    std::vector<RS_Vector> marks;
    for (RS_Entity* e : target.drawing()) {
        // The fill layer tells the marks from the outline. The cast below is unchecked and relies
        // on this target having nothing but circles there, which are read as ellipses.
        if (e->getEngraveConfig(true) == &target.fillLayer()) {
            marks.push_back(target.map(static_cast<RS_Ellipse*>(e)->getCenter()));
        }
    }
    // With exactly four marks and one match for each of the four wanted points, no mark is left
    // over or used twice.
    ASSERT_EQ(marks.size(), 4u);
    for (const RS_Vector& w : wanted) {
        EXPECT_EQ(std::count_if(marks.begin(), marks.end(), [&](const RS_Vector& m) { return m.distanceTo(w) < 1e-9; }),
                  1)
            << w.x << ", " << w.y;
    }
    // The outline engraved is the border reported for framing.
    double bx1 = 0, by1 = 0, bx2 = 0, by2 = 0;
    // The border comes from the view box and the extent below from the shapes, so the two agree
    // only if the outline runs along the edge of the view box.
    target.getBorder(bx1, by1, bx2, by2);
    RS_Graphic& g = target.drawing();
    g.calculateBorders();
    const RS_Vector lo = target.map(g.getMin());
    const RS_Vector hi = target.map(g.getMax());
    // The matrix mirrors y, so the mapped minimum of the drawing has the larger y. Both sides are
    // sorted before they are compared.
    EXPECT_NEAR(std::min(lo.x, hi.x), std::min(bx1, bx2), 1e-9);
    EXPECT_NEAR(std::max(lo.x, hi.x), std::max(bx1, bx2), 1e-9);
    EXPECT_NEAR(std::min(lo.y, hi.y), std::min(by1, by2), 1e-9);
    EXPECT_NEAR(std::max(lo.y, hi.y), std::max(by1, by2), 1e-9);
}

// ---------------------------------------------------------------------------------------------------------
// Reading

TEST(CameraAlignTarget, FileThatCannotBeReadLeavesNoShapesAndSaysWhy)
{
    // This path is not written, so the first case is a file that does not exist; the second is one
    // cut off inside a tag.
    const std::string missing = alignPath("_missing.svg");
    const std::string broken = writeTarget("<svg viewBox=\"0 0 10 10\"><path");
    for (const std::string& path : {missing, broken}) {
        LC_CameraAlignTarget target(3600, 60);
        const LC_CameraAlignTarget::Result result = target.perpare(path);
        EXPECT_FALSE(result.done) << path;
        EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
        EXPECT_FALSE(target.loaded());
        EXPECT_EQ(target.drawing().count(), 0u);
        // The values start at 1, so a getBorder that left them alone would show. Without a view
        // box both corners are (0, 0), and the matrix moves them to (3, 4).
        double x1 = 1, y1 = 1, x2 = 1, y2 = 1;
        target.setDeviceMatrix(1, 0, 0, 1, 3, 4);
        target.getBorder(x1, y1, x2, y2);
        EXPECT_DOUBLE_EQ(x1, 3.0);
        EXPECT_DOUBLE_EQ(y1, 4.0);
        EXPECT_DOUBLE_EQ(x2, 3.0);
        EXPECT_DOUBLE_EQ(y2, 4.0);
    }
}

// A shape counts as filled when its style holds the literal text "stroke:none;" with its
// semicolon, wherever it stands. A missing semicolon, a blank after the colon or capitals leave it
// stroked.
TEST(CameraAlignTarget, StyleChoosesTheLayerOnlyByTheExactFilledMark)
{
    struct Case {
        const char* style;
        bool stroked;
    };
    const Case cases[] = {
        {"fill:#000;stroke:none;", false}, {"stroke:none;fill:#000", false}, {"fill:#000;stroke:none", true},
        {"fill:#000;stroke: none;", true}, {"STROKE:NONE;", true},           {"fill:none;stroke:#000;", true},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the call has to write the result in
        // both directions.
        bool stroked = !c.stroked;
        LC_CameraAlignTarget::parseStyle(c.style, stroked);
        EXPECT_EQ(stroked, c.stroked) << c.style;
    }
    bool stroked = false;
    // An element without a style attribute counts as stroked.
    LC_CameraAlignTarget::parseStyle(nullptr, stroked);
    EXPECT_TRUE(stroked);
}

// The start is the index of a command letter or of the blank before a further point. Reading ends
// on a blank or at the end of the text, but before a command letter it ends on the last digit: in
// "L1,2L3,4" that is index 3, and one step on is the next L.
TEST(CameraAlignTarget, PathPointsStopAtBlanksAndCommandLetters)
{
    struct Case {
        const char* d;
        int start;
        double x, y;
        int stop;
    };
    const Case cases[] = {
        {"M3,-10 L17,-10", 0, 3, -10, 6},   // on the blank
        {"M3,-10 L17,-10", 7, 17, -10, 14}, // at the end
        {"L1,2L3,4", 0, 1, 2, 3},           // just before the next command
        {"Q1.5,2 3,4", 6, 3, 4, 10},        // the second point after the blank
        {"M,7", 0, 0, 7, 3},                // an empty number is 0
        {"M5", 0, 5, 0, 2},
    };
    for (const Case& c : cases) {
        int pos = c.start;
        // Neither coordinate is expected to be -1, so a value that was not written would show; a
        // missing number has to come out as 0.
        double x = -1;
        double y = -1;
        LC_CameraAlignTarget::parsePathParams(c.d, pos, x, y);
        EXPECT_DOUBLE_EQ(x, c.x) << c.d << " from " << c.start;
        EXPECT_DOUBLE_EQ(y, c.y) << c.d << " from " << c.start;
        EXPECT_EQ(pos, c.stop) << c.d << " from " << c.start;
    }
}

// The element's matrix works on the SVG coordinates and y is flipped afterwards: (10, -10) becomes
// (2 * 10 + 5, 2 * -10 + 5) = (25, -15) and then (25, 15). A translate, a matrix on the group and
// a matrix of three numbers change nothing, so those circles stay at (10, 10).
TEST(CameraAlignTarget, OnlyAnElementsOwnMatrixMovesItAndNeverTheRadius)
{
    LC_CameraAlignTarget target(3600, 60);
    ASSERT_TRUE(target
                    .perpare(writeTarget(R"svg(<svg viewBox="0 0 100 100">
  <circle style="" transform="matrix(2,0,0,2,5,5)" cx="10" cy="-10" r="3"/>
  <circle style="" transform="translate(5,5)" cx="10" cy="-10" r="3"/>
  <g transform="matrix(2,0,0,2,5,5)"><circle style="" cx="10" cy="-10" r="3"/></g>
  <circle style="" transform="matrix(2,0,0)" cx="10" cy="-10" r="3"/>
  <rect x="1" y="1" width="5" height="5"/>
</svg>)svg"))
                    .done);
    RS_Graphic& g = target.drawing();
    // The four circles; the rectangle gives no shape.
    ASSERT_EQ(g.count(), 4u);
    const RS_Vector centres[] = {{25, 15}, {10, 10}, {10, 10}, {10, 10}};
    for (unsigned k = 0; k < 4; ++k) {
        auto* e = dynamic_cast<RS_Ellipse*>(g.entityAt(static_cast<int>(k)));
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(e->getCenter().x, centres[k].x, 1e-9) << k;
        EXPECT_NEAR(e->getCenter().y, centres[k].y, 1e-9) << k;
        // The radius stays 3 even under the matrix that doubles the centre's coordinates.
        EXPECT_DOUBLE_EQ(e->getMajorRadius(), 3.0) << k;
        EXPECT_EQ(e->getEngraveConfig(true), &target.cutLayer()) << k;
    }
}

TEST(CameraAlignTarget, PathsKeepTheirLayerAcrossSubPathsAndSkipUnknownCommands)
{
    LC_CameraAlignTarget target(3600, 60);
    ASSERT_TRUE(target
                    .perpare(writeTarget(R"svg(<svg viewBox="0 0 100 100">
  <path style="stroke:none;" d="M0,0 L10,0 M20,-20 L30,-20"/>
  <path style="" d="m1,1 l5,5 h3"/>
  <path style="" d="M0,0 Q5,-5 10,0 C10,-5 20,-5 20,0 Z"/>
</svg>)svg"))
                    .done);
    RS_Graphic& g = target.drawing();
    // The first path gives two shapes, one for each M, and the other two paths give one each.
    ASSERT_EQ(g.count(), 4u);
    EXPECT_EQ(g.entityAt(0)->getEngraveConfig(true), &target.fillLayer());
    EXPECT_EQ(g.entityAt(1)->getEngraveConfig(true), &target.fillLayer());
    // The second sub-path starts at its own M20,-20, with y flipped.
    EXPECT_EQ(g.entityAt(1)->getStartpoint(), RS_Vector(20, 20));
    // Relative commands are not read: a shape without segments.
    auto* relative = dynamic_cast<RS_Polybezier*>(g.entityAt(2));
    ASSERT_NE(relative, nullptr);
    // The shape is still added to the drawing, so code that walks the shapes must cope with a path
    // that has no segments.
    EXPECT_EQ(relative->count(), 0u);
    auto* curves = dynamic_cast<RS_Polybezier*>(g.entityAt(3));
    ASSERT_NE(curves, nullptr);
    EXPECT_TRUE(curves->isClosed());
    // The cubic sets the top: both of its control points are 5 high, so it reaches 0.75 * 5 =
    // 3.75, while the quadratic curve reaches just 0.5 * 5 = 2.5.
    EXPECT_NEAR(curves->getMax().y, 3.75, 0.05); // the cubic's top, flipped: 0.75 of its control height
}

// ---------------------------------------------------------------------------------------------------------
// The G-code job

LC_Device::Settings alignMachine(RS2::CutOrigin origin, bool zAxis)
{
    LC_Device::Settings d;
    d.cutOrigin = origin;
    d.enableZAxis = zAxis;
    // Power is written as a share of this value: 60 % becomes S600.
    d.powerValueMax = 1000;
    // The user's own scripts and finish move are not the target's.
    d.startGCode = "M7";
    d.endGCode = "M9";
    d.enableFinish = true;
    d.finishPosition = RS_Vector(50, 50);
    return d;
}

// The work area is as large as the target and the matrix changes nothing, so the job has the SVG's
// coordinates with y flipped. All runs write to the same path and the lines are read after the
// last one, so text left over from an earlier run would show.
std::vector<std::string> smallTargetJob(const LC_Device::Settings& machine, int runs = 1)
{
    LC_RivivIzeeraAlignGCode maker;
    EXPECT_TRUE(maker.alignTarget().perpare(writeTarget(SmallTarget)).done);
    maker.alignTarget().setDeviceMatrix(1, 0, 0, 1, 0, 0);
    maker.alignTarget().setDeviceRect(0, 0, 40, 30);
    const std::string path = alignPath(".nc");
    for (int k = 0; k < runs; ++k) {
        const LC_RivivIzeeraAlignGCode::Result result = maker.generate(path, machine);
        // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
        // returns one.
        EXPECT_TRUE(result.done) << result.error;
    }
    return fileLines(path);
}

// The bounds are those of the 40 by 30 target. The start script M7 from the machine settings has
// no line here.
const std::vector<std::string> HeaderLines = {
    "; TavrinKep job",
    "; GRBL device profile, absolute coords",
    "; Bounds:  X0 Y0 to X40 Y30",
    "",
    "; USER START SCRIPT",
    "[STREAM_START]",
    "; USER START SCRIPT",
    "",
    "G00 G17 G40 G21 G54",
    "G90",
    "M4",
};
// The M9 is the job's own; the user's end script would add a second one, and the finish position
// (50, 50) would add a move.
const std::vector<std::string> EndLines = {
    "M9", "G1 S0", "M5", "", "; USER END SCRIPT", "M30", "[STREAM_END]", "; USER END SCRIPT", "M2",
};

std::vector<std::string> joined(std::vector<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The small target's layers under absolute coordinates, without a Z axis.
const std::vector<std::string> AbsoluteLayerLines = {
    "; Cut @ 60 mm/sec, 60% power",
    "M8",
    "G0 X0Y0",
    "; Layer C00",
    "G1 X40F3600S600",
    "G1 Y30",
    // The marks' layer opens and closes with nothing between.
    "; Scan @ 60 mm/sec, 60% power",
    "M8",
    "G0 X11Y10",
    "; Layer C00",
    "G91",
    "G90",
};

// The outline starts at the origin and leaves out a coordinate that does not change, hence "G1
// Y30". The marks' layer travels to (11, 10), the point at angle 0 of the circle around (10, 10)
// with radius 1. The speed of 3600 mm/min appears as 60 mm/sec in the layer title.
TEST(CameraAlignGCode, SmallTargetInAbsoluteCoordinates)
{
    EXPECT_EQ(smallTargetJob(alignMachine(RS2::CutOriginAbsolute, false)),
              joined({HeaderLines, AbsoluteLayerLines, EndLines}));
}

TEST(CameraAlignGCode, ZAxisBringsEachLayerToTheSurface)
{
    // After each layer's travel to its first point.
    std::vector<std::string> layers = AbsoluteLayerLines;
    for (const char* travel : {"G0 X0Y0", "G0 X11Y10"}) {
        // Both travels must match a line of the list exactly: a search that failed would return
        // the end, and one past the end is not a valid place to insert. The search starts anew
        // each turn, as an insertion makes older iterators invalid.
        layers.insert(std::find(layers.begin(), layers.end(), travel) + 1, "G0 Z0");
    }
    EXPECT_EQ(smallTargetJob(alignMachine(RS2::CutOriginAbsolute, true)), joined({HeaderLines, layers, EndLines}));
}

// The camera is aligned by where the marks burn: the target goes to its own place whatever the user's jobs start
// from (a target from the head or the work zero would put its marks where the wizard does not look), and a second
// run on the same maker writes the same complete job.
TEST(CameraAlignGCode, TheTargetBurnsAtItsOwnPlaceWhereverTheUsersJobsStart)
{
    for (const RS2::CutOrigin origin : {RS2::CutOriginCurrent, RS2::CutOriginUser, RS2::CutOriginAbsolute}) {
        SCOPED_TRACE(origin);
        // Two runs of one maker, compared with the full job of a single run.
        EXPECT_EQ(smallTargetJob(alignMachine(origin, false), 2), joined({HeaderLines, AbsoluteLayerLines, EndLines}));
        LC_RivivIzeeraAlignGCode maker;
        const LC_JobPlacement placed = maker.placement(alignMachine(origin, false));
        // The placement starts from the work zero for all three origins and returns a job point
        // unchanged.
        EXPECT_EQ(placed.from(), LC_JobPlacement::From::FromWorkZero);
        EXPECT_EQ(placed.jobPoint(RS_Vector(11, 10)), RS_Vector(11, 10));
    }
}

TEST(CameraAlignGCode, SpeedAndPowerFromTheWizard)
{
    LC_RivivIzeeraAlignGCode maker;
    ASSERT_TRUE(maker.alignTarget().perpare(writeTarget(SmallTarget)).done);
    maker.alignTarget().setDeviceRect(0, 0, 40, 30);
    // Fractions are cut off and not rounded: 1200.9 becomes F1200, shown as 1200 / 60 = 20 mm/sec,
    // and 45.7 becomes 45 %. The marks get 600 mm/min, shown as 10 mm/sec, and 10 %.
    maker.alignTarget().setEngrave(1.0, 1200.9, 45.7, 600.0, 10.0, 2.0, true);
    const std::string path = alignPath(".nc");
    ASSERT_TRUE(maker.generate(path, alignMachine(RS2::CutOriginAbsolute, false)).done);
    const std::vector<std::string> lines = fileLines(path);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "; Cut @ 20 mm/sec, 45% power"), lines.end());
    // The power value comes from the whole percentage: 45 % of 1000 is S450, not S457.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "G1 X40F1200S450"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "; Scan @ 10 mm/sec, 10% power"), lines.end());
}

TEST(CameraAlignGCode, JobThatCannotBeWrittenLeavesNoFile)
{
    // Without a target nothing worth engraving is written; a file in a missing folder is not written at all.
    LC_RivivIzeeraAlignGCode unread;
    unread.alignTarget().perpare(alignPath("_missing.svg"));
    const std::string stale = alignPath(".nc");
    // An older job already lies at the path. A failed run has to remove it, or the machine could
    // be started with a job that does not belong to this target.
    std::ofstream(stale) << "G1 X1\n";
    LC_RivivIzeeraAlignGCode::Result result = unread.generate(stale, alignMachine(RS2::CutOriginAbsolute, false));
    EXPECT_FALSE(result.done);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(fs::exists(stale));

    LC_RivivIzeeraAlignGCode maker;
    ASSERT_TRUE(maker.alignTarget().perpare(writeTarget(SmallTarget)).done);
    // The folder in this path is not created, so the file cannot be opened for writing.
    const std::string nowhere = alignPath("_no_folder") + "/CameraAlign.nc";
    result = maker.generate(nowhere, alignMachine(RS2::CutOriginAbsolute, false));
    EXPECT_FALSE(result.done);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(fs::exists(nowhere));
}

// ---------------------------------------------------------------------------------------------------------
// The vendor job

TEST(CameraAlignVeltra, SmallTargetCalls)
{
    LC_RivivIzeeraAlignVeltra maker;
    ASSERT_TRUE(maker.alignTarget().perpare(writeTarget(SmallTarget)).done);
    maker.alignTarget().setDeviceMatrix(1, 0, 0, -1, 0, 300);
    // The 40 by 30 target in a 100 by 90 area moves by (100 - 40) / 2 = 30 and (90 - 30) / 2 = 30.
    // Its y range of 30 to 60 then becomes 270 down to 240, so the first corner has the larger y.
    maker.alignTarget().setDeviceRect(0, 0, 100, 90);
    RecordingOutput out;
    const std::string path = alignPath(".vt");
    const LC_RivivIzeeraAlignVeltra::Result result = maker.write(out);
    ASSERT_TRUE(result.done) << result.error;
    EXPECT_TRUE(out.streamed);
    // The calls go to the output object alone, and no job file appears under this test's name.
    EXPECT_FALSE(fs::exists(path));
    // Centred by (30, 30), then y turned over about 300.
    std::vector<LC_VeltraRecord> expected = {
        call(R::StrtWFile),
        call(R::SetRefPointMode, {2}),
        call(R::SetAbsProcess),
        call(R::StrtProcess),
        call(R::SetFeedRepeat, {0, 0}),
        call(R::SetProcessTopLeft, {30, 270}),
        call(R::SetProcessBottomRight, {70, 240}),
    };
    // Both layers are number 0, at 200 mm/s and 0 to 20 %.
    const auto layer = [&expected](int workMode, RS_Vector min, RS_Vector max, std::uint32_t colour) {
        // The order of the records is part of what is compared. The box is the mapped extent of
        // the layer's shapes: the mark around (10, 10) with radius 1 spans 39 to 41 in x and 261
        // to 259 in y. The colour is passed as a signed 32-bit number, so 0xFFFF0000 is expected
        // as -65536.
        const std::vector<LC_VeltraRecord> records = {
            call(R::SetLayerDevice, {0}),
            call(R::SetLayerBlower, {1}),
            call(R::SetLayerNum, {0}),
            call(R::EnLaserTube, {1, 0}),
            call(R::PListVel, {0, 200}),
            call(R::PListMinP, {0, 1, 0}),
            call(R::PListMaxP, {0, 1, 20}),
            call(R::SetWorkMode, {static_cast<double>(workMode)}),
            call(R::SetPListMinPoint, {0, min.x, min.y}),
            call(R::SetPListMaxPoint, {0, max.x, max.y}),
            call(R::PListColor, {0, static_cast<double>(static_cast<std::int32_t>(colour))}),
        };
        expected.insert(expected.end(), records.begin(), records.end());
    };
    layer(0, {30, 270}, {70, 240}, 0xFF000000u);
    // One open path of two sides: (0, 0), (40, 0) and (40, 30) become (30, 270), (70, 270) and
    // (70, 240). The array has one row and one column, so it is cut once.
    const std::vector<LC_VeltraRecord> outline = {
        call(R::ArrayStrt, {0}),
        call(R::ArrayMinPoint, {30, 270}),
        call(R::ArrayMaxPoint, {70, 240}),
        call(R::ArrayAdd, {0, 0}),
        call(R::ArrayMirror, {0, 0, 0, 0}),
        call(R::ArrayRepeat, {1, 1, 0, 0}),
        call(R::MoveTo, {30, 270}),
        call(R::LineTo, {70, 270}),
        call(R::LineTo, {70, 240}),
        call(R::ArrayEnd),
        call(R::SetBlockEnd),
    };
    expected.insert(expected.end(), outline.begin(), outline.end());
    // The marks' layer: its records and its end, no array.
    layer(1, {39, 261}, {41, 259}, 0xFFFF0000u);
    expected.push_back(call(R::SetBlockEnd));
    expected.push_back(call(R::SetFileEnd));
    EXPECT_EQ(out.calls, expected);
}

TEST(CameraAlignVeltra, CircleIsOneArrayFromAngleZeroBackToIt)
{
    LC_RivivIzeeraAlignVeltra maker;
    ASSERT_TRUE(maker.alignTarget()
                    .perpare(writeTarget(R"svg(<svg viewBox="0 0 40 30">
  <circle style="fill:none;stroke:#000;" cx="20" cy="-15" r="5"/></svg>)svg"))
                    .done);
    maker.alignTarget().setDeviceRect(0, 0, 40, 30);
    RecordingOutput out;
    ASSERT_TRUE(maker.write(out).done);
    std::vector<LC_VeltraRecord> path;
    for (const LC_VeltraRecord& r : out.calls) {
        // Keeps the path and leaves out the calls that set up the job and the layers.
        if (r.call == R::MoveTo || r.call == R::LineTo) {
            path.push_back(r);
        }
    }
    // The circle has to arrive as a row of short lines. The assertion also guards front and back
    // below against an empty list.
    ASSERT_GT(path.size(), 8u);
    EXPECT_EQ(path.front().call, R::MoveTo);
    // Angle 0 of the circle around (20, 15) with radius 5; the work area equals the view box, so
    // centring adds nothing.
    EXPECT_NEAR(path.front().args[0], 25.0, 1e-9);
    EXPECT_NEAR(path.front().args[1], 15.0, 1e-9);
    EXPECT_EQ(path.back().call, R::LineTo);
    // The last line ends where the path began, which closes the circle.
    EXPECT_NEAR(path.back().args[0], 25.0, 1e-6);
    EXPECT_NEAR(path.back().args[1], 15.0, 1e-6);
    EXPECT_EQ(std::count_if(out.calls.begin(), out.calls.end(), [](const auto& r) { return r.call == R::ArrayStrt; }),
              1);
}

TEST(CameraAlignVeltra, RefusedCallStopsTheJobWithItsReason)
{
    LC_RivivIzeeraAlignVeltra maker;
    ASSERT_TRUE(maker.alignTarget().perpare(writeTarget(SmallTarget)).done);
    RecordingOutput out;
    // Counted from 1: seven calls open the job, eleven describe the layer, six open the array, the
    // 25th is the MoveTo and the 26th the first LineTo, which is the call the error must name.
    out.failAt = 26;
    const LC_RivivIzeeraAlignVeltra::Result result = maker.write(out);
    EXPECT_FALSE(result.done);
    EXPECT_NE(result.error.find("VT_wLineTo"), std::string::npos) << result.error;
    // The refused call is recorded too, and nothing follows it, not even the calls that end the
    // block or the file.
    EXPECT_EQ(out.calls.size(), 26u);

    LC_RivivIzeeraAlignVeltra unread;
    unread.alignTarget().perpare(alignPath("_missing.svg"));
    RecordingOutput none;
    EXPECT_FALSE(unread.write(none).done);
    // A target that was not read is turned down before the first call goes out.
    EXPECT_TRUE(none.calls.empty());
}

// Generating reaches no controller: it keeps the job's calls, and the start streams them later. Streamed, they stop at
// the first the controller refuses, with the reason the writer gives for it. A target not read gives no job.
TEST(CameraAlignVeltra, GenerateKeepsTheCallsTheStartStreamsUpToARefusal)
{
    LC_RivivIzeeraAlignVeltra maker;
    ASSERT_TRUE(maker.alignTarget().perpare(writeTarget(SmallTarget)).done);
    // There is no job until generate has succeeded.
    EXPECT_EQ(maker.job(), nullptr);
    RecordingOutput direct;
    ASSERT_TRUE(maker.write(direct).done);
    const LC_RivivIzeeraAlignVeltra::Result generated = maker.generate(alignPath(".vt"));
    ASSERT_TRUE(generated.done) << generated.error;
    // The path given to generate does not become a file; the calls stay in memory.
    EXPECT_FALSE(fs::exists(alignPath(".vt")));
    const std::shared_ptr<const LC_VeltraRecording> job = maker.job();
    ASSERT_NE(job, nullptr);
    // The kept calls equal those of a direct write, so a replay gives the controller the same job.
    EXPECT_EQ(job->calls(), direct.calls);

    const struct {
        const char* name;
        // Counted from 1, like the failing call of the recording output.
        std::size_t refusedAt; // 0: every call taken
    } cases[] = {{"every call taken", 0}, {"the first refused", 1}, {"a line refused", 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOutput controller;
        controller.failAt = c.refusedAt;
        std::string error;
        EXPECT_EQ(job->replay(controller, error), c.refusedAt == 0);
        // The refused call is recorded as well, so a refusal at call 26 leaves 26 calls and not
        // 25.
        EXPECT_EQ(controller.calls.size(), c.refusedAt == 0 ? direct.calls.size() : c.refusedAt);
        RecordingOutput written;
        written.failAt = c.refusedAt;
        const LC_RivivIzeeraAlignVeltra::Result result = maker.write(written);
        // The replay and the direct write must report the same text, also when no call is refused.
        EXPECT_EQ(error, result.error);
    }

    LC_RivivIzeeraAlignVeltra unread;
    unread.alignTarget().perpare(alignPath("_missing.svg"));
    EXPECT_FALSE(unread.generate(alignPath(".vt")).done);
    // A failed generate leaves no job that a start could stream.
    EXPECT_EQ(unread.job(), nullptr);
}

} // namespace
