// Vendor controller jobs: the calls of a job in order, job coordinates, layer numbers and order, pictures that burn
// only their dark pixels, every refused call stopping the job, and job files read back as the calls that made them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>

#include "job_drawing.h"
#include "lc_devicetestdoor.h"
#include "lc_rasterchain.h"
#include "lc_rivivizeveltra.h"
#include "lc_veltrajob.h"
#include "lc_veltralink.h"
#include "machinepasstestdoor.h"
#include "rs_clipart.h"
#include "rs_ellipse.h"
#include "rs_toolpathconfig.h"
#include "linklock.h"
#include "test_wait.h"
#include "veltra_job_support.h"
#include "veltralink.h"

namespace {

namespace fs = std::filesystem;
using R = LC_VeltraRecord;
using jobtest::JobDrawing;
using veltratest::call;
using veltratest::RecordingOutput;

// Builds the path from the running test's suite and name, so tests never write over each other's
// job files; the tag keeps apart the files of one test. The folder is created here, so the job
// writer finds it in place.
std::string jobPath(const std::string& tag = "")
{
    const fs::path dir = fs::path(TK_TEST_OUTPUT_DIR) / "veltra";
    fs::create_directories(dir);
    // Null outside a running test, so jobPath() can only be called from a test body or its
    // fixture.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return (dir / (std::string(info->test_suite_name()) + "_" + info->name() + tag + ".vt")).string();
}

// Each test gets a fresh fixture with its own drawing and device settings. A test fills the
// drawing, calls record() and then checks both the returned calls and the fields record() sets; a
// second record() overwrites those fields.
class VeltraJobTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The library keeps these settings outside the fixture, so values left by an earlier test
        // would carry over. A quit flag still set would make it refuse the records of the next
        // job.
        VT_SetQuitProcess(0);
        VT_SetRotateRatio(0, 1.0);
    }
    // Runs also when a failed assertion has left the test early, so a stop asked for in one test
    // can't reach the next.
    void TearDown() override { VT_SetQuitProcess(0); }

    // The job's calls as a recording output takes them.
    RecordingOutput record(RS2::CutOrigin origin = RS2::CutOriginAbsolute)
    {
        // The origin stays in the fixture's device after the call, so a writer the test builds
        // later starts from it too.
        device.cutOrigin = origin;
        LC_RivivIzeVeltra writer(device);
        writer.setFileName("job.vt");
        RecordingOutput out;
        // The writer lives only as long as this call, so its results are copied into the fixture
        // for the test to check.
        written = writer.write(&d.graphic, out);
        seconds = writer.estimatedSeconds();
        wholeSeconds = writer.getEstimatedTime();
        error = writer.error();
        return out;
    }

    // Keeps the order of the job. The result is empty when the call was never made, which is how
    // the tests show that a record is absent.
    static std::vector<R> ofCall(const RecordingOutput& out, R::Call c)
    {
        std::vector<R> found;
        std::copy_if(out.calls.begin(), out.calls.end(), std::back_inserter(found),
                     [c](const R& r) { return r.call == c; });
        return found;
    }

    JobDrawing d;
    LC_Device::Settings device;
    // Values that stand until record() has run; no job takes -1 seconds, so a forgotten record()
    // can't pass for a short job.
    bool written = false;
    double seconds = -1.0;
    long wholeSeconds = -1;
    std::string error;
};

// The cast to a signed 32-bit number comes before the widening to double, so a colour with its top
// bit set is negative in the record: 0xFF000000 gives -16777216, not 4278190080.
double colourOf(int id) { return static_cast<std::int32_t>(RS_EngraveLayerList::getLayerColor(id)); }

// The records of every array block: the calls between its start and its end (its box first, its moves from the
// sixth on).
std::vector<std::vector<R>> arrays(const RecordingOutput& out)
{
    std::vector<std::vector<R>> blocks;
    // False between blocks, so layer settings and the job's closing records are left out of the
    // result.
    bool inside = false;
    for (const R& r : out.calls) {
        if (r.call == R::ArrayStrt) {
            // Opened at the start record, so an array without any moves still counts as a block.
            // The tests rely on this to tell an empty array from a missing one.
            blocks.emplace_back();
            inside = true;
        } else if (r.call == R::ArrayEnd) {
            inside = false;
        } else if (inside) {
            blocks.back().push_back(r);
        }
    }
    return blocks;
}

} // namespace

// The reference job for the tests below: one layer, one entity, one cut. Other tests count on its
// order, such as the refused calls 12 and 26, so a record added or moved here shifts their numbers
// as well.
TEST_F(VeltraJobTest, OneLineInAbsoluteCoordinatesGivesTheTwentyNineCalls)
{
    RS_EngraveConfig* cut = d.layer(2, "C01", 1);
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), cut);
    const RecordingOutput out = record();

    const std::vector<R> expected = {
        call(R::StrtWFile),
        call(R::SetRefPointMode, {2}),
        call(R::SetAbsProcess),
        call(R::StrtProcess),
        call(R::SetFeedRepeat, {0, 0}),
        call(R::SetProcessTopLeft, {0, 0}),
        call(R::SetProcessBottomRight, {10, 0}),
        call(R::SetLayerDevice, {0}),
        call(R::SetLayerBlower, {1}),
        call(R::SetLayerNum, {1}),
        call(R::EnLaserTube, {1, 0}),
        call(R::PListVel, {1, 80}),
        call(R::PListMinP, {1, 1, 0}),
        call(R::PListMaxP, {1, 1, 40}),
        call(R::SetWorkMode, {0}),
        call(R::SetPListMinPoint, {1, 0, 0}),
        call(R::SetPListMaxPoint, {1, 10, 0}),
        call(R::PListColor, {1, colourOf(2)}),
        call(R::ArrayStrt, {0}),
        call(R::ArrayMinPoint, {0, 0}),
        call(R::ArrayMaxPoint, {10, 0}),
        call(R::ArrayAdd, {0, 0}),
        call(R::ArrayMirror, {0, 0, 0, 0}),
        call(R::ArrayRepeat, {1, 1, 0, 0}),
        call(R::MoveTo, {0, 0}),
        call(R::LineTo, {10, 0}),
        call(R::ArrayEnd),
        call(R::SetBlockEnd),
        call(R::SetFileEnd),
    };
    // Compares length, order and arguments together, so an extra, missing or swapped record fails
    // even when every other value is right.
    EXPECT_EQ(out.calls, expected);
    EXPECT_TRUE(written) << error;
    EXPECT_EQ(out.startPath, "job.vt");
    EXPECT_FALSE(out.streamed);
    // 10 mm at 80 mm/s.
    EXPECT_DOUBLE_EQ(seconds, 0.125);
    // The whole-second estimate is an integer, so a job of 0.125 s reports 0.
    EXPECT_EQ(wholeSeconds, 0);
}

// The drawing's lower corner (5, 5) is taken off every position: (15, 5) becomes (10, 0) and (15,
// 15) becomes (10, 10). The process box, the layer box, the array box and the moves must all shift
// alike, or the job would burn outside the box it announces.
TEST_F(VeltraJobTest, UserOriginMeasuresEveryPositionFromTheDrawingsLowerCorner)
{
    RS_EngraveConfig* cut = d.layer(2, "C01", 1);
    d.polyline({{5, 5}, {15, 5}, {15, 15}}, cut);
    const RecordingOutput out = record(RS2::CutOriginUser);

    EXPECT_EQ(ofCall(out, R::SetRefPointMode), std::vector<R>{call(R::SetRefPointMode, {1})});
    EXPECT_TRUE(ofCall(out, R::SetAbsProcess).empty());
    EXPECT_EQ(ofCall(out, R::SetProcessTopLeft), std::vector<R>{call(R::SetProcessTopLeft, {0, 0})});
    EXPECT_EQ(ofCall(out, R::SetProcessBottomRight), std::vector<R>{call(R::SetProcessBottomRight, {10, 10})});
    EXPECT_EQ(ofCall(out, R::SetPListMaxPoint), std::vector<R>{call(R::SetPListMaxPoint, {1, 10, 10})});
    const std::vector<R> moves = {call(R::MoveTo, {0, 0}), call(R::LineTo, {10, 0}), call(R::LineTo, {10, 10})};
    const std::vector<std::vector<R>> blocks = arrays(out);
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0][0], call(R::ArrayMinPoint, {0, 0}));
    // Skips the five opening records (two box corners, add, mirror and repeat) to leave the moves
    // alone.
    EXPECT_EQ(std::vector<R>(blocks[0].begin() + 5, blocks[0].end()), moves);
}

// Each expected header runs up to StrtProcess, so the comparison also proves that nothing extra
// stands before it: SetAbsProcess comes with the absolute origin and with none of the others.
TEST_F(VeltraJobTest, ReferenceModeFollowsTheDevicesCutOrigin)
{
    d.line(RS_Vector(1, 1), RS_Vector(2, 1), d.layer(2, "C01", 1));
    const struct {
        RS2::CutOrigin origin;
        std::vector<R> header;
    } cases[] = {
        {RS2::CutOriginCurrent, {call(R::StrtWFile), call(R::SetRefPointMode, {0}), call(R::StrtProcess)}},
        {RS2::CutOriginUser, {call(R::StrtWFile), call(R::SetRefPointMode, {1}), call(R::StrtProcess)}},
        {RS2::CutOriginAbsolute,
         {call(R::StrtWFile), call(R::SetRefPointMode, {2}), call(R::SetAbsProcess), call(R::StrtProcess)}},
        // A value no device has: no reference record at all.
        {static_cast<RS2::CutOrigin>(7), {call(R::StrtWFile), call(R::StrtProcess)}},
    };
    for (const auto& c : cases) {
        const RecordingOutput out = record(c.origin);
        // Must stop the test when the job is too short, since the next line builds a range of that
        // length from the start of the calls.
        ASSERT_GE(out.calls.size(), c.header.size());
        EXPECT_EQ(std::vector<R>(out.calls.begin(), out.calls.begin() + static_cast<long>(c.header.size())), c.header)
            << "origin " << c.origin;
    }
}

// The process box is known before any record goes, for the machine rules' work-area check: the box the header gives,
// placed as the cut origin places the job (machine points, or distances from where the job starts); a job that
// holds nothing gives none.
TEST_F(VeltraJobTest, TheProcessBoxIsKnownBeforeTheJobIsWritten)
{
    LC_RivivIzeVeltra empty(device);
    RS_Vector low;
    RS_Vector high;
    // Has to come before the polyline is added, while the drawing is still empty.
    EXPECT_FALSE(empty.processBox(d.graphic, low, high));
    d.polyline({{5, 5}, {40, 5}, {40, 25}}, d.layer(2, "C01", 1));
    // The controller's absolute points; from the head; from its own user origin, the job's corner set on it.
    const std::pair<RS2::CutOrigin, LC_JobPlacement::From> origins[] = {
        {RS2::CutOriginAbsolute, LC_JobPlacement::From::Machine},
        {RS2::CutOriginCurrent, LC_JobPlacement::From::FromHead},
        {RS2::CutOriginUser, LC_JobPlacement::From::FromWorkZero},
    };
    for (const auto& [origin, from] : origins) {
        SCOPED_TRACE(origin);
        device.cutOrigin = origin;
        LC_RivivIzeVeltra writer(device);
        // Asked before record() writes the same drawing, so the box can't be something left over
        // from writing.
        ASSERT_TRUE(writer.processBox(d.graphic, low, high));
        EXPECT_EQ(writer.placement().from(), from);
        const RecordingOutput out = record(origin);
        // at() throws when the record is missing, which fails the test instead of reading past an
        // empty vector.
        const R topLeft = ofCall(out, R::SetProcessTopLeft).at(0);
        const R bottomRight = ofCall(out, R::SetProcessBottomRight).at(0);
        // The header names its corners top left and bottom right, so the lower and upper values
        // are picked per axis; the check holds whichever corner carries the smaller y.
        EXPECT_DOUBLE_EQ(low.x, std::min(topLeft.args[0], bottomRight.args[0]));
        EXPECT_DOUBLE_EQ(low.y, std::min(topLeft.args[1], bottomRight.args[1]));
        EXPECT_DOUBLE_EQ(high.x, std::max(topLeft.args[0], bottomRight.args[0]));
        EXPECT_DOUBLE_EQ(high.y, std::max(topLeft.args[1], bottomRight.args[1]));
        // The size doesn't depend on the origin: 40 - 5 = 35 wide and 25 - 5 = 20 high in all
        // three placements.
        EXPECT_DOUBLE_EQ(high.x - low.x, 35.0);
        EXPECT_DOUBLE_EQ(high.y - low.y, 20.0);
    }
}

// Order 300 is 256 + 44, so its low byte is 44. The number must be the same in every record of the
// layer, because it ties the speed, power, box and colour to that layer.
TEST_F(VeltraJobTest, LayerNumberIsTheOrdersLowByteInEveryLayerRecord)
{
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), d.layer(2, "C01", 300));
    const RecordingOutput out = record();
    EXPECT_EQ(ofCall(out, R::SetLayerNum), std::vector<R>{call(R::SetLayerNum, {44})});
    // These records carry the layer number as their first argument and are made once each for a
    // single layer.
    for (const R::Call c :
         {R::PListVel, R::PListMinP, R::PListMaxP, R::SetPListMinPoint, R::SetPListMaxPoint, R::PListColor}) {
        const std::vector<R> found = ofCall(out, c);
        ASSERT_EQ(found.size(), 1u) << R::exportName(c);
        EXPECT_EQ(found[0].args[0], 44) << R::exportName(c);
    }
}

// The line on C02 is drawn first, so layer number 2 goes out before number 1: the order value
// names a layer but doesn't sort it. The third line is pulled forward to join its layer, which
// gives blocks at y 0, 9 and 5.
TEST_F(VeltraJobTest, LayersComeInTheOrderTheDrawingFirstMeetsThem)
{
    RS_EngraveConfig* c01 = d.layer(2, "C01", 1);
    RS_EngraveConfig* c02 = d.layer(4, "C02", 2);
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), c02);
    d.line(RS_Vector(0, 5), RS_Vector(10, 5), c01);
    d.line(RS_Vector(0, 9), RS_Vector(10, 9), c02);
    const RecordingOutput out = record();
    const std::vector<R> expected = {call(R::SetLayerNum, {2}), call(R::SetLayerNum, {1})};
    EXPECT_EQ(ofCall(out, R::SetLayerNum), expected);
    // Each entity of a layer is an array block of its own, in the order met, and each opens with its own travel.
    const std::vector<std::vector<R>> blocks = arrays(out);
    // Guards the fixed indexes below; without it a missing block would be read out of range.
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(blocks[0][5], call(R::MoveTo, {0, 0}));
    EXPECT_EQ(blocks[1][5], call(R::MoveTo, {0, 9}));
    EXPECT_EQ(blocks[2][5], call(R::MoveTo, {0, 5}));
    // The layers' orders are read, never written.
    EXPECT_EQ(c01->order, 1);
    EXPECT_EQ(c02->order, 2);
}

// The controller gets no circle record, only straight cuts, so the circle is checked through the
// end points of its chords.
TEST_F(VeltraJobTest, CircleIsOneTravelAndManyShortCutsAroundIt)
{
    d.circle(RS_Vector(20, 20), 5, d.layer(2, "C01", 1));
    const RecordingOutput out = record();
    const std::vector<std::vector<R>> blocks = arrays(out);
    ASSERT_EQ(blocks.size(), 1u);
    const std::vector<R>& block = blocks[0];
    EXPECT_EQ(block[0], call(R::ArrayMinPoint, {15, 15}));
    EXPECT_EQ(block[1], call(R::ArrayMaxPoint, {25, 25}));
    // Five opening records, one travel and at least sixteen cuts. It also keeps the index 5 below
    // in range.
    ASSERT_GT(block.size(), 5u + 16u);
    EXPECT_EQ(block[5].call, R::MoveTo);
    for (std::size_t k = 6; k < block.size(); ++k) {
        ASSERT_EQ(block[k].call, R::LineTo) << k;
        EXPECT_NEAR(std::hypot(block[k].args[0] - 20, block[k].args[1] - 20), 5.0, 1e-9) << k;
    }
    // Compared without a tolerance: the last cut has to end on exactly the point the travel went
    // to, or the circle would stay open by a rounding error.
    EXPECT_EQ(block.back().args, block[5].args); // closed
}

// A fill differs from cuts in that the whole layer shares one array, however many shapes it holds.
// The first shape, 0.05 mm high, yields no row, yet its layer and its empty array are still
// written.
TEST_F(VeltraJobTest, FillLayerIsOneArrayOfRowsWithoutOverscanEvenWhenItHasNoRows)
{
    RS_EngraveConfig* fill = d.layer(2, "C01", 1, RS2::EngraveFill);
    // Flatter than one row.
    d.polyline({{0, 0}, {10, 0}, {10, 0.05}, {0, 0.05}}, fill, true);
    {
        const RecordingOutput out = record();
        const std::vector<std::vector<R>> blocks = arrays(out);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].size(), 5u) << "an array holding only its opening records";
        EXPECT_EQ(ofCall(out, R::SetWorkMode), std::vector<R>{call(R::SetWorkMode, {1})});
    }
    // Joins the flat shape on the same layer. The box then spans both, x from 0 to 30, while the
    // rows lie only in the second shape, x from 20 to 30.
    d.polyline({{20, 0}, {30, 0}, {30, 1}, {20, 1}}, fill, true);
    const RecordingOutput out = record();
    const std::vector<std::vector<R>> blocks = arrays(out);
    ASSERT_EQ(blocks.size(), 1u);
    // The array's box is the layer's.
    EXPECT_EQ(blocks[0][0], call(R::ArrayMinPoint, {0, 0}));
    EXPECT_EQ(blocks[0][1], call(R::ArrayMaxPoint, {30, 1}));
    int rows = 0;
    // Below the lowest possible row, so the first row passes the rising check too.
    double previousY = -1;
    for (std::size_t k = 5; k < blocks[0].size(); ++k) {
        const R& r = blocks[0][k];
        EXPECT_GE(r.args[0], 20.0 - 1e-9) << "no overscan: " << r.toString();
        EXPECT_LE(r.args[0], 30.0 + 1e-9) << "no overscan: " << r.toString();
        if (r.call == R::LineTo) {
            // The loop starts at 5, so k - 1 is always a valid index; a cut that came first would
            // find the repeat record here and fail the next check.
            const R& from = blocks[0][k - 1];
            EXPECT_EQ(from.call, R::MoveTo);
            // Rows alternate: even rows burn to the right, odd rows to the left.
            EXPECT_EQ(r.args[0] > from.args[0], rows % 2 == 0) << r.toString();
            EXPECT_GT(r.args[1], previousY);
            previousY = r.args[1];
            ++rows;
        }
    }
    EXPECT_EQ(rows, 9);
}

// The writer takes the layer from the outermost entity and only the outline from what is inside
// it. A shape's own fill layer or toolpath must therefore leave no trace in the job.
TEST_F(VeltraJobTest, ShapesAreCutAsOutlinesWhateverTheirOwnLayerOrToolpath)
{
    RS_EngraveConfig* cut = d.layer(2, "C01", 1);
    RS_EngraveConfig* fill = d.layer(4, "C02", 2, RS2::EngraveFill);
    // A square on a fill layer of its own inside a clip-art on the cut layer: no fill inside the cut layer's block.
    auto* clipart = new RS_Clipart(&d.graphic, RS_ClipartData("", RS_Vector(0, 0)));
    auto* square = new RS_Polyline(clipart);
    for (const RS_Vector& v : {RS_Vector(0, 0), RS_Vector(4, 0), RS_Vector(4, 4), RS_Vector(0, 4)}) {
        square->addVertex(v);
    }
    square->setClosed(true, 0.0);
    // The conflict under test: the child says fill while the clip-art that holds it sits on the
    // cut layer.
    square->setEngraveConfig(fill);
    clipart->addEntity(square);
    d.add(clipart, cut);
    // An ellipse with a CNC toolpath: its outline once, no passes.
    auto* ellipse = d.add(new RS_Ellipse(&d.graphic, RS_EllipseData{{20, 20}, {10, 0}, 0.5, 0, 0, false}), cut);
    RS_ToolpathConfig toolpath;
    toolpath.type = 0;
    toolpath.startDepth = 0;
    toolpath.maxDepth = 3;
    ellipse->setToolpathConfig(&toolpath);

    const RecordingOutput out = record();
    const std::vector<std::vector<R>> blocks = arrays(out);
    // One block for each entity added to the drawing; the square inside the clip-art doesn't get
    // one of its own beyond that.
    ASSERT_EQ(blocks.size(), 2u);
    const std::vector<R> outline = {call(R::MoveTo, {0, 0}), call(R::LineTo, {4, 0}), call(R::LineTo, {4, 4}),
                                    call(R::LineTo, {0, 4}), call(R::LineTo, {0, 0})};
    EXPECT_EQ(std::vector<R>(blocks[0].begin() + 5, blocks[0].end()), outline);
    // A second pass or a fill would need another travel, so a single MoveTo shows that the outline
    // is run once.
    EXPECT_EQ(std::count_if(blocks[1].begin(), blocks[1].end(), [](const R& r) { return r.call == R::MoveTo; }), 1);
    for (std::size_t k = 6; k < blocks[1].size(); ++k) {
        // The major axis is (10, 0) and the ratio 0.5, so the half axes are 10 and 5. Scaled by
        // them, each point on the outline satisfies u² + v² = 1.
        const double u = (blocks[1][k].args[0] - 20) / 10;
        const double v = (blocks[1][k].args[1] - 20) / 5;
        EXPECT_NEAR(u * u + v * v, 1.0, 1e-9) << "on the outline: " << blocks[1][k].toString();
    }
    // A single work mode record, 0 for cutting: the fill layer, used only by the inner square,
    // never becomes a layer of the job.
    EXPECT_EQ(ofCall(out, R::SetWorkMode), std::vector<R>{call(R::SetWorkMode, {0})});
}

namespace {

// Replays a job's moves over a picture at 10 pixels per mm placed at the origin, and returns the pixels its cuts
// burn as (column, row from the bottom).
std::set<std::pair<int, int>> burntPixels(const RecordingOutput& out)
{
    // A set, so the order and direction of the runs don't matter, only which pixels are burnt. A
    // pixel burnt twice isn't noticed.
    std::set<std::pair<int, int>> burnt;
    double x = 0;
    double y = 0;
    for (const R& r : out.calls) {
        if (r.call != R::MoveTo && r.call != R::LineTo) {
            continue;
        }
        if (r.call == R::LineTo) {
            EXPECT_NEAR(r.args[1], y, 1e-9) << "picture runs go along rows";
            // Rounded, not truncated: a product that falls just under a whole number would
            // otherwise land one row or column too low.
            const int row = static_cast<int>(std::lround(y * 10));
            const long from = std::lround(std::min(x, r.args[0]) * 10);
            const long to = std::lround(std::max(x, r.args[0]) * 10);
            // The end column is left out, as a run ends at the far edge of its last pixel: a cut
            // from x 0.5 to 1.0 mm burns columns 5 to 9, five pixels. Taking the smaller x as the
            // start lets runs to the left count the same.
            for (long c = from; c < to; ++c) {
                burnt.emplace(static_cast<int>(c), row);
            }
        }
        x = r.args[0];
        y = r.args[1];
    }
    return burnt;
}

// The dark pixels of a raster as (column, row from the bottom).
std::set<std::pair<int, int>> darkPixels(const QImage& raster)
{
    std::set<std::pair<int, int>> dark;
    // Reads the pixels as one block of 32-bit values, so the raster must be in a 32-bit format;
    // its rows then follow each other without padding, and row * width + column finds the pixel.
    const auto* pixels = reinterpret_cast<const int*>(raster.constBits());
    for (int row = 0; row < raster.height(); ++row) {
        for (int column = 0; column < raster.width(); ++column) {
            if (LC_RasterChain::pixelLevel(pixels[row * raster.width() + column]) > 0) {
                dark.emplace(column, row);
            }
        }
    }
    return dark;
}

} // namespace

// The layer asks for Floyd-Steinberg while the job dithers with newsprint. The expected pixels are
// painted through LC_RasterChain with the mode given outright, then compared with what the job's
// moves burn.
TEST_F(VeltraJobTest, PicturesAreDitheredWithTheJobsModeWhateverTheLayersMode)
{
    // A grey ramp: every dithering draws it differently.
    QImage ramp(60, 20, QImage::Format_ARGB32);
    for (int x = 0; x < ramp.width(); ++x) {
        for (int y = 0; y < ramp.height(); ++y) {
            // Integer division gives 0 at the left edge and 250 at column 59, so the ramp has
            // almost the full range of greys without reaching pure white.
            const int g = 255 * x / ramp.width();
            ramp.setPixel(x, y, qRgb(g, g, g));
        }
    }
    RS_EngraveConfig* layer = d.layer(3, "C01", 1, RS2::EngraveImage);
    layer->imageMode = RS2::DitherFloydSteinberg;
    const RS_Image* image = d.image(ramp, RS_Vector(0, 0), 0.1, layer);
    auto rasterWith = [&](RS2::DitheringMode mode) {
        return LC_RasterChain::paint(*image, image->getMin(), image->getMax(), 10.0, false, mode);
    };
    const std::set<std::pair<int, int>> newsprint = darkPixels(rasterWith(RS2::DitherNewsprint));
    // A precondition of the test: if both ditherings gave the same pixels, the comparison below
    // would pass whichever one the job used.
    ASSERT_NE(newsprint, darkPixels(rasterWith(RS2::DitherFloydSteinberg)));

    EXPECT_EQ(burntPixels(record()), newsprint);
    EXPECT_EQ(layer->imageMode, RS2::DitherFloydSteinberg);
}

// Replays the moves and compares the burnt pixels with the black ones exactly, so both a missed
// dark pixel and a burnt white one fail. The cases run from no run at all to runs of a single
// pixel and pixels in opposite corners.
TEST_F(VeltraJobTest, PictureRunsBurnTheirDarkPixelsAndNoWhiteOne)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> black; // picture (column, row from the top)
    };
    std::vector<std::pair<int, int>> block;
    for (int c = 5; c < 10; ++c) {
        for (int r = 1; r < 3; ++r) {
            block.emplace_back(c, r);
        }
    }
    // No two neighbours in a row are both black, so every run is one pixel wide and an error of
    // one column at either end shows up.
    std::vector<std::pair<int, int>> checker;
    for (int c = 0; c < 20; ++c) {
        for (int r = 0; r < 4; ++r) {
            if ((c + r) % 2 == 0) {
                checker.emplace_back(c, r);
            }
        }
    }
    const Case cases[] = {{"white", {}}, {"block", block}, {"checker", checker}, {"edges", {{0, 0}, {19, 3}}}};
    for (const Case& c : cases) {
        // A new drawing for each case; in the fixture's drawing the pictures of earlier cases
        // would still be part of the job.
        JobDrawing drawing;
        RS_EngraveConfig* layer = drawing.layer(3, "C01", 1, RS2::EngraveImage);
        QImage picture = jobtest::filledPicture(20, 4, Qt::white);
        std::set<std::pair<int, int>> expected;
        for (const auto& p : c.black) {
            picture.setPixel(p.first, p.second, qRgb(0, 0, 0));
            // Picture rows count from the top and burnt rows from the bottom: with 4 rows, the
            // black pixel (19, 3) is expected at (19, 0) and (0, 0) at (0, 3).
            expected.emplace(p.first, picture.height() - 1 - p.second);
        }
        drawing.image(picture, RS_Vector(0, 0), 0.1, layer, c.name);
        LC_RivivIzeVeltra writer(device);
        RecordingOutput out;
        ASSERT_TRUE(writer.write(&drawing.graphic, out)) << c.name;
        EXPECT_EQ(burntPixels(out), expected) << c.name;
        if (c.black.empty()) {
            EXPECT_TRUE(ofCall(out, R::LineTo).empty()) << "a white picture burns nothing";
            // The rows are still run, with their overscan of 0.025 s at 80 mm/s beyond both ends.
            EXPECT_GT(ofCall(out, R::MoveTo).size(), 8u);
            double least = 1e9;
            for (const R& r : ofCall(out, R::MoveTo)) {
                least = std::min(least, r.args[0]);
            }
            // 0.025 s at 80 mm/s is 2 mm, so the leftmost travel starts 2 mm before the picture's
            // left edge at x = 0.
            EXPECT_NEAR(least, -2.0, 1e-9);
        }
    }
}

// Uses the one-line job, whose call numbers are fixed: 12 sets the speed, 26 is the cut and 29
// ends the file. The last case shows that a refusal of the very last record still fails the job.
TEST_F(VeltraJobTest, TheFirstRefusedCallEndsTheJobAndIsReported)
{
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), d.layer(2, "C01", 1));
    // The wording depends on the target. A refused first call means the file couldn't be created
    // when writing to a file, while a streamed job passes null as its name, although a file name
    // was set.
    const struct {
        std::size_t failAt;
        bool toFile;
        const char* says;
    } cases[] = {
        {1, true, "The job file could not be created: job.vt"},
        {1, false, "VT_StrtWFile(null), call 1 of the job, was refused"},
        {12, true, "Writing the job file failed: VT_wPListVel(1, 80), call 12 of the job, was refused."},
        {26, false, "The controller did not take the job: VT_wLineTo(10, 0), call 26 of the job, was refused."},
        {29, false, "VT_wSetFileEnd(), call 29 of the job, was refused"},
    };
    for (const auto& c : cases) {
        LC_RivivIzeVeltra writer(device);
        writer.setFileName("job.vt");
        writer.setGenerateFile(c.toFile);
        RecordingOutput out;
        out.failAt = c.failAt;
        EXPECT_FALSE(writer.write(&d.graphic, out)) << c.failAt;
        // The refused call is recorded too, so the number of calls equals failAt and not one less.
        EXPECT_EQ(out.calls.size(), c.failAt) << "no call after the refused one";
        EXPECT_NE(writer.error().find(c.says), std::string::npos) << writer.error();
        EXPECT_EQ(writer.callCount(), c.failAt);
    }
}

TEST_F(VeltraJobTest, AJobFileThatCannotBeCreatedIsReported)
{
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), d.layer(2, "C01", 1));
    // jobPath() creates the folder above, so only the last folder is missing and the library can't
    // open the file.
    const std::string path = (fs::path(jobPath()).parent_path() / "no such folder" / "job.vt").string();
    LC_VeltraJob job(d.graphic);
    const LC_VeltraJob::Result result = job.save(path);
    EXPECT_FALSE(result.written);
    EXPECT_EQ(result.error, "The job file could not be created: " + path);
    EXPECT_FALSE(fs::exists(path));
    // One job, one run.
    EXPECT_EQ(job.save(jobPath()).error, "This job has already been written.");
    // Refused for want of a name, with an error of its own instead of the one for a file that
    // can't be created.
    EXPECT_EQ(LC_VeltraJob::exportFile(d.graphic, "").error, "No file name was given for the job.");
}

TEST_F(VeltraJobTest, AJobStoppedPartWayLeavesNoFileBehind)
{
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), d.layer(2, "C01", 1));
    const std::string path = jobPath();
    // A stop asked for while the job is being written: the library refuses every record from then on.
    ASSERT_EQ(VT_SetQuitProcess(1), 0);
    // Call 1 still goes through and starts the file, and call 2 is the first one refused. There is
    // thus a started file to remove, which the last check of this test looks for.
    const LC_VeltraJob::Result result = LC_VeltraJob::exportFile(d.graphic, path);
    // Cleared before the checks, so the library takes jobs again whatever they find.
    VT_SetQuitProcess(0);
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.error.find("VT_wSetRefPointMode(2), call 2 of the job, was refused"), std::string::npos)
        << result.error;
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(VeltraJobTest, StreamingWithoutALinkReportsThatTheControllerDidNotTakeTheJob)
{
    d.line(RS_Vector(0, 0), RS_Vector(10, 0), d.layer(2, "C01", 1));
    // Closes any link an earlier test may have left open, so the refusal doesn't depend on the
    // order of the tests.
    VT_Close();
    const auto job = std::make_shared<LC_VeltraJob>(d.graphic);
    // streamer() only returns a function; the second pair of parentheses calls it and gives the
    // result. The job is handed over as a shared pointer, so it can be held beyond the caller's
    // scope.
    const LC_VeltraJob::Result result = LC_VeltraJob::streamer(job, testPass())();
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.error.find("The controller did not take the job"), std::string::npos) << result.error;
}

// Sends one job both to a recording and to the library, then decodes the file and compares it
// record by record with the wire form of the recorded calls. Cut, fill and picture layers are all
// present, so their different records pass through the file format.
TEST_F(VeltraJobTest, AJobFileReadsBackAsTheCallsThatMadeIt)
{
    RS_EngraveConfig* cut = d.layer(2, "C01", 300);
    RS_EngraveConfig* fill = d.layer(4, "C02", 1, RS2::EngraveFill);
    RS_EngraveConfig* image = d.layer(5, "C02", 2, RS2::EngraveImage);
    // Coordinates with digits finer than a thousandth of a millimetre, one of them negative, so
    // the comparison covers how numbers are rounded and signed in the file.
    d.line(RS_Vector(0.0004, -0.0005), RS_Vector(30, 12.34567), cut);
    d.circle(RS_Vector(50, 50), 20, cut);
    d.polyline({{100, 0}, {140, 0}, {140, 30}, {100, 30}}, fill, true);
    QImage picture = jobtest::filledPicture(120, 40, Qt::white);
    // Dark pixels stand only in every third column, so each run is a single pixel and the picture
    // alone gives a large number of records.
    for (int x = 0; x < 120; x += 3) {
        for (int y = (x / 3) % 5; y < 40; y += 2) {
            picture.setPixel(x, y, qRgb(0, 0, 0));
        }
    }
    d.image(picture, RS_Vector(10, 80), 0.1, image);
    LC_DeviceTestDoor::setMatrix(device, RS_Matrix(1, 0, 0, 1, 3.5, 2.25));

    for (const RS2::CutOrigin origin : {RS2::CutOriginAbsolute, RS2::CutOriginUser}) {
        device.cutOrigin = origin;
        const std::string path = jobPath(origin == RS2::CutOriginUser ? "_user" : "");
        RecordingOutput recorded;
        // Both outputs at once: the calls as made, and the link library writing the file.
        class Both : public LC_VeltraOutput {
        public:
            Both(RecordingOutput& r) : recording(r) {}
            int put(const LC_VeltraRecord& record) override
            {
                recording.put(record);
                // The library's answer is the one passed back, so a record it refuses stops the
                // job as it would in normal use.
                return link.put(record);
            }
            RecordingOutput& recording;
            LC_VeltraLink link;
        } both(recorded);
        LC_RivivIzeVeltra writer(device);
        writer.setFileName(path);
        ASSERT_TRUE(writer.write(&d.graphic, both)) << writer.error();

        std::string why;
        const std::vector<veltratest::Wire> read = veltratest::decodeJobFile(veltratest::fileBytes(path), why);
        EXPECT_TRUE(why.empty()) << why;
        const std::vector<veltratest::Wire> expected = veltratest::expectedWire(recorded.calls);
        // The sizes must agree before the loop indexes both lists with the same k.
        ASSERT_EQ(read.size(), expected.size());
        for (std::size_t k = 0; k < read.size(); ++k) {
            ASSERT_EQ(read[k], expected[k]) << "record " << k;
        }
        // Keeps the comparison from passing on two short lists, should the drawing ever stop
        // giving a large job.
        EXPECT_GT(read.size(), 1000u);

        // The writer on its own through the library gives the same file.
        const std::string again = jobPath("_again");
        // Without the recording in between, the file must be the same byte for byte, which shows
        // that the wrapper above didn't alter the job.
        LC_RivivIzeVeltra alone(device);
        alone.setFileName(again);
        ASSERT_TRUE(alone.generate(&d.graphic)) << alone.error();
        EXPECT_EQ(veltratest::fileBytes(again), veltratest::fileBytes(path));
        EXPECT_DOUBLE_EQ(alone.estimatedSeconds(), writer.estimatedSeconds());
    }
}

// One thread polls the status without pause while the job is written. The link must be held from
// before the first record until the job is over, since a poll in between would put foreign traffic
// among the records.
TEST_F(VeltraJobTest, NoStatusPollGetsBetweenTheRecordsOfAJob)
{
    RS_EngraveConfig* cut = d.layer(2, "C01", 1);
    // Each line is a block of nine records, from array start to array end, so fifty lines give 450
    // and many chances for a poll to slip in.
    for (int k = 0; k < 50; ++k) {
        d.line(RS_Vector(k, 0), RS_Vector(k, 10), cut);
    }
    std::atomic<bool> stop{false};
    std::atomic<int> polls{0};
    std::thread poller([&] {
        while (!stop) {
            structMachineStatus status{};
            VT_GetMachineStauts(&status);
            ++polls;
        }
    });

    // Watches the link from the job's side: after the start, the poll must be waiting for the link and must not
    // get through until the end.
    class Watching : public LC_VeltraOutput {
    public:
        explicit Watching(std::atomic<int>& p) : polls(p) {}
        int put(const LC_VeltraRecord& record) override
        {
            if (record.call == LC_VeltraRecord::StrtWFile) {
                // The link is held before the job starts: the poll is already kept waiting.
                waited = tktest::eventually([] { return LinkLock::waitingThreads() >= 1; });
                // Read only once the poller is waiting for the link. With a single polling thread,
                // its previous poll has then been counted, so any later change means that one got
                // through.
                pollsAtStart = polls;
            } else if (polls != pollsAtStart) {
                slipped = true;
            }
            // Counted so the test can show that the job was long enough for the check to mean
            // something.
            ++records;
            return link.put(record);
        }
        std::atomic<int>& polls;
        LC_VeltraLink link;
        int pollsAtStart = -1;
        int records = 0;
        bool waited = false;
        bool slipped = false;
    };
    {
        // Lives in a block of its own, so the output and the writer are gone before the test waits
        // for polling to go on.
        Watching watching(polls);
        LC_RivivIzeVeltra writer(device);
        writer.setFileName(jobPath());
        EXPECT_TRUE(writer.write(&d.graphic, watching)) << writer.error();
        EXPECT_TRUE(watching.waited) << "the poll was never kept waiting";
        EXPECT_FALSE(watching.slipped) << "a poll got in between the records";
        // Still inside the block, before the link is given back; one line after it the count may
        // rise again.
        EXPECT_EQ(polls, watching.pollsAtStart);
        EXPECT_GT(watching.records, 300);
    }
    // Released with the job: the poll goes on.
    const int after = polls;
    EXPECT_TRUE(tktest::eventually([&] { return polls > after; }));
    // Must come before join(), or the poller would loop on and join() would never return.
    stop = true;
    poller.join();
}

// Uses the library's total length as a witness: it holds the old job's value until a new job
// starts and grows with each cut. A poll that got in during the job would read a value that is
// neither the old total nor the new one.
TEST_F(VeltraJobTest, AStatusPollDuringGenerateSeesTheLinkBeforeOrAfterTheJobNeverInIt)
{
    RS_EngraveConfig* cut = d.layer(2, "C01", 1);
    for (int k = 0; k < 200; ++k) {
        d.line(RS_Vector(k, 0), RS_Vector(k, 10), cut);
    }
    // A job before, whose total length the library keeps until the next job starts.
    const std::string path = jobPath();
    ASSERT_EQ(VT_StrtWFile(path.c_str()), 0);
    // One cut from (0, 0) to (3, 0). The library counts in thousandths of a millimetre, so the old
    // total is 3000, well apart from the new job's.
    VT_wLineTo(3, 0);
    ASSERT_EQ(VT_wSetFileEnd(), 0);
    double before = 0;
    VT_GetTotalXYLength(before);
    ASSERT_EQ(before, 3000.0);

    std::atomic<bool> stop{false};
    std::atomic<bool> polled{false};
    // Not locked: only the poller writes to it, and the test reads it only after join().
    std::set<double> seen;
    std::thread poller([&] {
        while (!stop) {
            double length = 0;
            VT_GetTotalXYLength(length);
            seen.insert(length);
            polled = true;
        }
    });
    // Waits for a first finished poll, so the thread is known to be running before the job starts;
    // otherwise the job could be over before it had polled once.
    ASSERT_TRUE(tktest::eventually([&] { return polled.load(); }));
    LC_RivivIzeVeltra writer(device);
    writer.setFileName(path);
    EXPECT_TRUE(writer.generate(&d.graphic)) << writer.error();
    double after = 0;
    VT_GetTotalXYLength(after);
    stop = true;
    poller.join();
    // 200 cuts of 10 mm, each 10000 in the library's unit, make 2000000. The travels between the
    // lines add nothing to the total.
    EXPECT_EQ(after, 200 * 10000.0);
    // A poll between the records would see the job's length part way (0 after its start, then growing).
    for (const double length : seen) {
        EXPECT_TRUE(length == before || length == after) << length;
    }
}
